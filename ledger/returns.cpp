/*
 * Commits a return of slip lines in one transaction, or refuses it before anything is written. The
 * first pass reads every stored line of the slip by rowid and folds each return line into a
 * SlipWork per slip row (summed returned quantity, what is left) and a StockWork per stock key
 * (summed quantity). The second pass looks up each stock row and works out its new quantity. Only
 * when neither pass refused are the slip rows lowered or deleted and the stock rows set or
 * inserted, and the transaction committed. ReadSlipLine and ReturnStockKey give the single-line
 * read and the stock-key rule.
 */
#include "ledger/returns.h"

#include "app/money.h"
#include "app/shared.h"
#include "app/textutil.h"

#include <algorithm>
#include <unordered_map>

namespace ledger {

using app::SameText;

// Purchase slips: the quantity is in in_sl, and a return takes stock out of the warehouse.
const ReturnSlip& PurchaseReturnSlip() {
    static const ReturnSlip slip{QStringLiteral("dm_inh"), QStringLiteral("inhbh"), QStringLiteral("in_sl"), true};
    return slip;
}

const ReturnSlip& SalesReturnSlip() {
    static const ReturnSlip slip{QStringLiteral("dm_outh"), QStringLiteral("outhbh"), QStringLiteral("sl"), false};
    return slip;
}

// ok stays false with the reason when the statement fails; ok true with found false when no row
// has this rowid.
SlipLine ReadSlipLine(const ReturnSlip& kind, long long rowid) {
    SlipLine line;
    QString status;
    app::ResultSetPtr rs = app::RunSql(
        app::SqlText(QStringLiteral("select %1,ypbh,pi_no,yx_date,in_danj,yshj,%2 from %3 where rowid=?")
                         .arg(kind.numberColumn, kind.quantityColumn, kind.table),
                     {qlonglong(rowid)}),
        status);
    if (!rs) {
        line.error = app::FailureReason(status);
        return line;
    }
    line.ok = true;
    if (rs->RecordCount() == 0) return line;
    line.found = true;
    line.number = rs->TextAt(0, 0);
    line.device = rs->TextAt(0, 1);
    line.batch = rs->TextAt(0, 2);
    line.expiry = rs->TextAt(0, 3);
    line.purchasePrice = rs->Value(0, 4).toDouble();
    line.salePrice = rs->Value(0, 5).toDouble();
    line.quantity = rs->Value(0, 6).toDouble();
    return line;
}

StockKey ReturnStockKey(const ReturnSlip& kind, const SlipLine& line, const QString& warehouse,
                        const QString& newPrice) {
    StockKey key;
    key.device = app::TrimBlanks(line.device);
    key.batch = app::TrimBlanks(line.batch);
    key.expiry = app::TrimBlanks(line.expiry);
    key.purchasePrice = line.purchasePrice;
    // A purchase return leaves the row at its stored sale price. A sales return comes back at the
    // new price typed, read by its leading number, so "12.50" and "12.5" give one key.
    key.salePrice = kind.stockOut ? line.salePrice : app::Val(app::TrimBlanks(newPrice));
    key.warehouse = app::TrimBlanks(warehouse);
    return key;
}

bool CommitReturn(const ReturnSlip& kind, const QString& slipNumber, const std::vector<ReturnLine>& lines,
                  QString* message) {
    message->clear();
    // r is the 1-based grid row, so lines[r - 1] is the line a refusal names.
    auto lineName = [&](int r) {
        const ReturnLine& l = lines[size_t(r - 1)];
        return QStringLiteral("第%1行（器械编号%2，%3，批号%4）")
            .arg(r)
            .arg(app::TrimBlanks(l.device), app::TrimBlanks(l.name), app::TrimBlanks(l.batch));
    };
    // Quantities are counted in decimal as their cells show them (app::NumberSum),
    // and a result that cannot be stored exactly refuses the return.
    struct SlipWork {
        int row;                  // in the slip's result set
        double stored;
        // The sum of every return line drawing on this slip row, so two lines on one slip line are
        // checked together.
        app::NumberSum returned;
        double left = 0;          // what stays on the slip line
    };
    struct StockWork {
        StockKey key;
        app::NumberSum quantity;
        int firstRow;
        StockLookup row;
        double after = 0;         // the row's quantity once the return is in
    };
    std::vector<SlipWork> slipLines;
    std::vector<StockWork> stockRows;
    const auto inexact = [&](int r, const QString& figure) {
        return lineName(r) + QStringLiteral("：") + InexactQuantityText(figure) + QStringLiteral("，退货没有进行！");
    };

    app::Transaction tx;
    // Every stored line of the slip, by row identity, in one statement; the
    // result set writes each lowered quantity back on its own row.
    app::ResultSetPtr slip = app::RunSql(app::SqlText(
        QStringLiteral("select rowid,ypbh,pi_no,yx_date,in_danj,yshj,%1 from %2 where %3=?")
            .arg(kind.quantityColumn, kind.table, kind.numberColumn),
        {app::TrimBlanks(slipNumber)}));
    // Maps rowid to its index in the result set; when the select fails, slip is null and the
    // checking loop below does not run.
    std::unordered_map<long long, int> rowOf;
    if (slip)
        for (int i = 0; i < slip->RecordCount(); ++i) rowOf.emplace(slip->Value(i, 0).toLongLong(), i);
    QString refusal;
    for (int r = 1; slip && r <= int(lines.size()); ++r) {
        const ReturnLine& l = lines[size_t(r - 1)];
        const double q = l.quantity;
        const auto found = rowOf.find(l.slipLine);
        // The row identity must still exist and still name the device the grid shows, compared by
        // SameText.
        if (found == rowOf.end() || !SameText(slip->TextAt(found->second, 1), l.device)) {
            refusal = lineName(r) + QStringLiteral("：") + kSlipLineGoneText;
            break;
        }
        const int at = found->second;
        SlipLine line;
        line.device = slip->TextAt(at, 1);
        line.batch = slip->TextAt(at, 2);
        line.expiry = slip->TextAt(at, 3);
        line.purchasePrice = slip->Value(at, 4).toDouble();
        line.salePrice = slip->Value(at, 5).toDouble();
        line.quantity = slip->Value(at, 6).toDouble();
        // Return lines on the same slip row share one SlipWork, so the check uses the running
        // total: stored 10, lines of 6 and then 5 leave 10 − 11 = −1, and the second line is
        // refused.
        auto it = std::find_if(slipLines.begin(), slipLines.end(), [&](const SlipWork& s) { return s.row == at; });
        if (it == slipLines.end()) {
            slipLines.push_back({at, line.quantity, {}});
            it = slipLines.end() - 1;
        }
        it->returned.Add(q);
        app::NumberSum left;
        left.Add(it->stored);
        left.Subtract(it->returned);
        if (left.Sign() < 0) {
            refusal = lineName(r) + QStringLiteral("：退货数量合计%1大于此单剩余的数量%2，退货没有进行！")
                                        .arg(it->returned.Text(), app::NumberText(it->stored));
            break;
        }
        if (!left.Stored(&it->left)) {
            refusal = inexact(r, QStringLiteral("此单剩余的数量%1减去退货数量合计%2")
                                     .arg(app::NumberText(it->stored), it->returned.Text()));
            break;
        }
        const StockKey key = ReturnStockKey(kind, line, l.warehouse, l.newPrice);
        // Lines landing on one stock key share a StockWork; firstRow is the line named if that row
        // is refused.
        auto st = std::find_if(stockRows.begin(), stockRows.end(), [&](const StockWork& s) { return s.key.SameRow(key); });
        if (st == stockRows.end()) {
            stockRows.push_back({key, {}, r, {}});
            st = stockRows.end() - 1;
        }
        st->quantity.Add(q);
    }
    for (StockWork& s : stockRows) {
        // The stock pass is skipped once the slip pass has refused.
        if (!refusal.isEmpty() || tx.Failed()) break;
        s.row = FindStockRow(s.key);
        if (!s.row.ok) {
            tx.Fail(s.row.error);
            break;
        }
        // Taking stock out needs an existing row; bringing it back may create one.
        if (kind.stockOut && !s.row.found) {
            refusal = QStringLiteral("保存失败：") + lineName(s.firstRow) +
                      QStringLiteral("：出库仓库%1已没有这批器械的库存，退货没有进行！").arg(s.key.warehouse);
            break;
        }
        app::NumberSum after;
        // A missing row counts from 0, so a sales return into a new row gives after = the returned
        // sum.
        if (s.row.found) after.Add(s.row.quantity);
        if (kind.stockOut) after.Subtract(s.quantity);
        else after.Add(s.quantity);
        if (kind.stockOut && after.Sign() < 0) {
            refusal = lineName(s.firstRow) + QStringLiteral("：出库仓库%1的库存量%2不足退货数量%3，退货没有进行！")
                                                 .arg(s.key.warehouse, app::NumberText(s.row.quantity),
                                                      s.quantity.Text());
            break;
        }
        if (!after.Stored(&s.after)) {
            refusal = inexact(s.firstRow, QStringLiteral("库存数量%1%2退货数量%3")
                                              .arg(app::NumberText(s.row.found ? s.row.quantity : 0),
                                                   kind.stockOut ? QStringLiteral("减去") : QStringLiteral("加上"),
                                                   s.quantity.Text()));
            break;
        }
    }
    if (!refusal.isEmpty()) {
        *message = refusal;
        return false;   // rolled back: nothing changes
    }
    for (const SlipWork& s : slipLines) {
        if (tx.Failed()) break;
        // Column 6 is the quantity column of the select, written back on the slip line's own row.
        slip->Move(s.row);
        slip->SetField(6, s.left);
        if (!slip->Update()) break;
        // An emptied line goes, that line alone.
        if (s.left <= 0 && !app::ExecSql(app::SqlText(QStringLiteral("delete from %1 where rowid=?").arg(kind.table),
                                                      {slip->Value(s.row, 0)})))
            break;
    }
    for (const StockWork& s : stockRows) {
        if (tx.Failed()) break;
        QString error;
        // An existing row gets its quantity set to after; a missing one is inserted by AddStock
        // with after, which equals the returned sum.
        const bool ok = s.row.found ? SetStockQuantity(s.key, s.after, &error) : AddStock(s.key, s.after, &error);
        if (!ok) {
            tx.Fail(error);
            break;
        }
    }
    // The message then starts with kReturnFailedPrefix, followed by the transaction's error.
    if (!tx.Commit()) {
        *message = kReturnFailedPrefix + tx.Error();
        return false;
    }
    return true;
}

}  // namespace ledger
