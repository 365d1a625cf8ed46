#include "sales/salessave.h"

#include "app/grid.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "sales/salesline.h"
#include "ledger/stockrows.h"

namespace sales {

SaveResult CheckSalesSlip(const SalesSlipData& slip, QString* error) {
    const QString number = app::TrimBlanks(slip.number);
    if (number.isEmpty()) return SaveResult::EmptyNumber;
    QString status;
    app::ResultSetPtr found =
        app::RunSql(app::SqlText(QStringLiteral("select outhbh from dm_outh where outhbh=? limit 1"), {number}), status);
    if (!found) {
        if (error) *error = status;
        return SaveResult::Failed;
    }
    if (!found->IsEmpty()) return SaveResult::NumberExists;
    if (slip.grid->Rows() < 2) return SaveResult::NoLines;
    return SaveResult::Saved;
}

SaveResult SaveSalesSlip(const SalesSlipData& slip, QString* error) {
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
    for (int r = 1; r < grid->Rows() && !transaction.Failed(); ++r) {
        auto cell = [grid, r](int c) { return grid->TextMatrix(r, c); };
        const double quantity = app::Val(app::TrimBlanks(cell(kLineQuantity)));
        if (!app::ExecSql(app::SqlText(insert, {number, date, customer, salesperson, cell(kLineCode), cell(kLineBatch),
                                               cell(kLineExpiry), app::Val(cell(kLinePrice)), quantity,
                                               cell(kLineRemark), app::Val(cell(kLinePurchasePrice)),
                                               app::Val(cell(kLinePlannedPrice)), cell(kLineWarehouse),
                                               app::CurrentUserName})))
            break;
        // A stock row that is gone since the line was entered changes nothing.
        const ledger::StockKey key = ledger::StockKey::FromTexts(cell(kLineCode), cell(kLineBatch), cell(kLineExpiry),
                                                               cell(kLinePurchasePrice), cell(kLinePlannedPrice),
                                                               cell(kLineWarehouse));
        QString stockError;
        bool stockFound = false;
        if (!ledger::SubtractStock(key, quantity, &stockError, &stockFound)) {
            transaction.Fail(stockError);
            break;
        }
    }
    if (!transaction.Commit()) {
        if (error) *error = transaction.Error();
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

}  // namespace sales
