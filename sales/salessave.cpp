/*
 * Checks a sales slip and saves it. CheckSalesSlip refuses the slip if its number is empty, if
 * that number is already in dm_outh, or if the grid holds only its heading row. SaveSalesSlip runs
 * the check again and then, inside one app::Transaction, works through the grid lines in order.
 * For each line it inserts a dm_outh row and lowers the stock row the line was taken from,
 * stopping at the first line that fails. Nothing counts as saved unless the commit succeeds.
 */
#include "sales/salessave.h"

#include "app/grid.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "sales/salesline.h"
#include "ledger/stockrows.h"

namespace sales {

namespace {

// Whether the stored row still is the line's: device, batch, expiry and
// warehouse equal as the database compares them, the prices as the line shows them.
bool SameStockRow(const ledger::StockKey& stored, const ledger::StockKey& line) {
    using app::SameText;
    // Prices are compared by their FormatMoney text, not as doubles, so two values that differ
    // only below the shown precision count as the same row.
    return SameText(stored.device, line.device) && SameText(stored.batch, line.batch) &&
           SameText(stored.expiry, line.expiry) && SameText(stored.warehouse, line.warehouse) &&
           app::FormatMoney(stored.purchasePrice) == app::FormatMoney(line.purchasePrice) &&
           app::FormatMoney(stored.salePrice) == app::FormatMoney(line.salePrice);
}

// Lowers the stock row that line r was taken from (by its identity; a line
// without one finds its row by its values). A row that is gone or no longer
// the line's fails the save, naming the line.
bool LowerStockRow(const app::FlexGrid* grid, int r, double quantity, QString* error) {
    // Rows count from 1 (row 0 is the headings), so r is also the line's number in the message
    // below.
    auto cell = [grid, r](int c) { return grid->TextMatrix(r, c); };
    const ledger::StockKey line = ledger::StockKey::FromTexts(cell(kLineCode), cell(kLineBatch), cell(kLineExpiry),
                                                            cell(kLinePurchasePrice), cell(kLinePlannedPrice),
                                                            cell(kLineWarehouse));
    // An empty or non-numeric identity cell gives 0, which takes the lookup-by-values branch.
    long long rowid = app::TrimBlanks(cell(kLineStockRow)).toLongLong();
    bool found = false;
    if (rowid > 0) {
        ledger::StockKey stored;
        if (!ledger::ReadStockRow(rowid, &stored, nullptr, &found, error)) return false;
        // A row that still exists under this identity but now holds other values is treated as
        // gone.
        found = found && SameStockRow(stored, line);
    } else {
        const ledger::StockLookup row = ledger::FindStockRow(line);
        if (!row.ok) {
            *error = row.error;
            return false;
        }
        found = row.found;
        rowid = row.rowid;
    }
    if (!found) {
        *error = QStringLiteral("第%1行（器械编号%2）：所选的库存记录已经不存在（库存已被修改），销售单没有保存，"
                                "请删除此行后重新选择库存器械！")
                     .arg(r)
                     .arg(line.device);
        return false;
    }
    // The quantity is passed negated, so selling 3 changes the row's quantity by -3.
    return ledger::ChangeStockRowQuantity(rowid, -quantity, error);
}

}  // namespace

// The checks run in this order, and the first one that fails decides the result. error is only
// written on Failed and may be null.
SaveResult CheckSalesSlip(const SalesSlipData& slip, QString* error) {
    const QString number = app::TrimBlanks(slip.number);
    if (number.isEmpty()) return SaveResult::EmptyNumber;
    QString status;
    app::ResultSetPtr found =
        app::RunSql(app::SqlText(QStringLiteral("select outhbh from dm_outh where outhbh=? limit 1"), {number}), status);
    if (!found) {
        if (error) *error = app::FailureReason(status);
        return SaveResult::Failed;
    }
    if (!found->IsEmpty()) return SaveResult::NumberExists;
    // Fewer than 2 rows means only the heading row is there, with no line to save.
    if (slip.grid->Rows() < 2) return SaveResult::NoLines;
    return SaveResult::Saved;
}

SaveResult SaveSalesSlip(const SalesSlipData& slip, QString* error) {
    // The check runs again here, so a number that was taken after an earlier check is still
    // refused.
    const SaveResult checked = CheckSalesSlip(slip, error);
    if (checked != SaveResult::Saved) return checked;
    const app::FlexGrid* grid = slip.grid;
    const QString number = app::TrimBlanks(slip.number);
    const QString date = slip.date.toString(QStringLiteral("yyyy-MM-dd"));
    const QString customer = app::TrimBlanks(slip.customerCode);
    const QString salesperson = app::TrimBlanks(slip.salespersonCode);
    const QString insert = QStringLiteral(
        "insert into dm_outh (outhbh,xsh_date,khbh,ywybh,ypbh,pi_no,yx_date,xsh_danj,sl,bz,in_danj,yshj,ckbh,user_id) "
        "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    app::Transaction transaction;
    // The loop also ends as soon as the transaction reports failure. An insert or stock change for
    // a later line is never attempted after an earlier one failed.
    for (int r = 1; r < grid->Rows() && !transaction.Failed(); ++r) {
        auto cell = [grid, r](int c) { return grid->TextMatrix(r, c); };
        // The same quantity goes into the inserted row and into the stock change, so the two
        // always agree.
        const double quantity = app::Val(app::TrimBlanks(cell(kLineQuantity)));
        if (!app::ExecSql(app::SqlText(insert, {number, date, customer, salesperson, cell(kLineCode), cell(kLineBatch),
                                               cell(kLineExpiry), app::Val(cell(kLinePrice)), quantity,
                                               cell(kLineRemark), app::Val(cell(kLinePurchasePrice)),
                                               app::Val(cell(kLinePlannedPrice)), cell(kLineWarehouse),
                                               app::CurrentUserName})))
            break;
        QString stockError;
        if (!LowerStockRow(grid, r, quantity, &stockError)) {
            transaction.Fail(stockError);
            break;
        }
    }
    // The caller sees only Saved or Failed from here on, with the transaction's message in error
    // when error is given.
    if (!transaction.Commit()) {
        if (error) *error = transaction.Error();
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

}  // namespace sales
