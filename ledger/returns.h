// The commit of a return: lines of a saved purchase or sales slip go back.
// Each return line lowers its slip line (found by its row identity, never by
// its values; a line that reaches 0 is deleted) and moves its stock through
// the stock-row rule: a purchase return takes the stock out of the warehouse
// it leaves from, a sales return brings it into the warehouse it comes into
// at its new planned sale price. All lines together in one transaction, or
// nothing, the refusal naming the line at fault.
#pragma once

#include "ledger/stockrows.h"

#include <QString>
#include <vector>

namespace ledger {

// The slip table a return draws on.
struct ReturnSlip {
    QString table;            // "dm_inh"
    QString numberColumn;     // "inhbh"
    QString quantityColumn;   // "in_sl"
    bool stockOut = true;     // purchase: the stock leaves; sales: it comes back
};
const ReturnSlip& PurchaseReturnSlip();
const ReturnSlip& SalesReturnSlip();

// The stored values of one slip line, read by its row identity.
struct SlipLine {
    bool ok = false;      // the statement ran
    bool found = false;
    QString number, device, batch, expiry;
    double purchasePrice = 0, salePrice = 0, quantity = 0;
    QString error;
};
SlipLine ReadSlipLine(const ReturnSlip& slip, long long rowid);
// Said of a return line whose slip line is no longer stored.
inline const QString kSlipLineGoneText = QStringLiteral("此单已没有这条器械记录，退货没有进行！");

// The stock row a return line draws on or goes into: the slip line's stored
// values, the return line's warehouse and (coming back) its new sale price.
StockKey ReturnStockKey(const ReturnSlip& slip, const SlipLine& line, const QString& warehouse,
                        const QString& newPrice);

// One line of a return, as the return grid holds it (row r of the grid is
// lines[r - 1], and a refusal names it by that row).
struct ReturnLine {
    long long slipLine = 0;   // the slip line's row identity
    QString device;           // its device code as shown: the identity must still name it
    QString name, batch;      // named in a refusal
    double quantity = 0;
    QString warehouse;        // left from (purchase) or come into (sales)
    QString newPrice;         // sales: the new planned sale price
};

// The beginning of every failure of the commit that is not a refusal naming
// a line: a statement failed, or the file could not be written (held by
// another program ...), and nothing was changed.
inline const QString kReturnFailedPrefix = QStringLiteral("退货没有完成，数据没有改变：");

// Commits the return of slipNumber's lines. Refused as a whole (message names
// the line) when a slip line is gone, would go below 0, or (stock out) its
// stock row is missing or short; a failed statement rolls everything back.
// Returns true when written; *message then is empty, else the warning to show.
bool CommitReturn(const ReturnSlip& slip, const QString& slipNumber, const std::vector<ReturnLine>& lines,
                  QString* message);

}  // namespace ledger
