// Purchase statistics and the purchase plan.
#pragma once

#include "forms/tradestats.h"

namespace purchase {

// The purchase kind of the slip-line statistics.
const forms::TradeStatsKind& PurchaseStatsKind();

}  // namespace purchase
