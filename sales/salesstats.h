// Sales statistics and the profit settlement.
#pragma once

#include "forms/tradestats.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace sales {

// The sales kind of the slip-line statistics.
const forms::TradeStatsKind& SalesStatsKind();

}  // namespace sales
