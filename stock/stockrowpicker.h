// The stock-row picker (frmouth1kcyp) of the sales line dialog and the
// write-off entry: every stock row with its device, category and warehouse,
// handing the opener the row's identity with its cells.
#pragma once

#include "forms/lookuppicker.h"

#include <QStringList>
#include <functional>

namespace stock {

// Stock-row picker (frmouth1kcyp): every stock row with its device, category
// and warehouse. Grid columns 1..15 hold the fields of the stock list in its
// order (code, short code, name, batch, quantity, maker, 规格, unit, expiry,
// category, reg. no., purchase price, planned sale price, warehouse code and
// name); a hidden column 16 holds the row's identity (dm_kucun rowid).
enum StockPickerColumn {
    kStockCode = 1, kStockShortCode, kStockName, kStockBatch, kStockQuantity, kStockMaker, kStockSpec,
    kStockUnit, kStockExpiry, kStockCategory, kStockRegNo, kStockPurchasePrice, kStockSalePrice,
    kStockWarehouse, kStockWarehouseName, kStockRowId
};

// The stock rows as the picker lists them (and its show-all), rowid last.
forms::ViewStatement StockPickerStatement();
forms::GridColumns StockPickerColumns(bool hidePurchasePrice);

// What a pick hands to the opener: the stock row's identity and its cells
// (trimmed; cells[i - 1] is grid column i, the prices as "##0.00").
struct PickedStockRow {
    long long rowid = 0;
    QStringList cells;
    QString Cell(int column) const { return cells.value(column - 1); }
};

// Opens the stock-row picker modal over opener (non-blocking). target is the
// StockPickerTarget (1 the sales line dialog, 2 the write-off entry); the
// purchase price column is hidden when hidePurchasePrice. A pick sets
// SalesLinePickState to 1 first (also when there is nothing to pick), then
// calls chosen and closes; after runs when the picker has closed, picked or not.
forms::LookupPicker* OpenStockRowPicker(QWidget* opener, int target, bool hidePurchasePrice,
                                        std::function<void(const PickedStockRow&)> chosen,
                                        std::function<void()> after = {});

}  // namespace stock
