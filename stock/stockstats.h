// Stock statistics: the value of the stock at purchase price and at planned
// sale price, grouped by warehouse, device or category.
#pragma once

#include "forms/groupstats.h"

namespace stock {

const forms::GroupStatsConfig& StockStatsConfig();
// The chooser "选择条件统计" (frmkucunquiretj); it stays open under the result.
forms::GroupChooser* MakeStockStatsChooser(QWidget* parent);

}  // namespace stock
