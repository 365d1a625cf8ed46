/*
 * Implements the stock-row rule on dm_kucun. Each movement first finds the one row of its key with
 * FindStockRow (through Find, which turns a failed look-up into false with the reason). It then
 * works out the new quantity with MovedQuantity and writes it by rowid, or inserts a row.
 * MovedQuantity does the arithmetic in app::NumberSum and refuses a result it cannot store
 * exactly, before any statement runs. RepriceStock either merges into a row already at the new
 * price or changes the price in place. The rowid functions work on a row a picker named, reading
 * it back first.
 */
#include "ledger/stockrows.h"

#include "app/money.h"
#include "app/shared.h"
#include "app/textutil.h"

#include <cmath>

namespace ledger {

namespace {

// Stores the reason only when error is given; it always returns false, so callers can return it
// directly.
bool Fail(QString* error, const QString& reason) {
    if (error) *error = reason;
    return false;
}

bool Exec(const QString& sql, const QVariantList& values, QString* error) {
    return app::ExecSql(app::SqlText(sql, values), error);
}

// Finds the row of the key, reporting a failed look-up through error.
bool Find(const StockKey& key, StockLookup* row, QString* error) {
    *row = FindStockRow(key);
    if (!row->ok) return Fail(error, row->error);
    return true;
}

// Writes a row's quantity moved by q.
bool WriteMoved(long long rowid, double stored, double q, bool out, QString* error) {
    double n;
    // Nothing is written when the moved quantity cannot be stored exactly.
    if (!MovedQuantity(stored, q, out, &n, error)) return false;
    return Exec(QStringLiteral("update dm_kucun set sl = ? where rowid = ?"), {n, rowid}, error);
}

}  // namespace

bool MovedQuantity(double stored, double q, bool out, double* result, QString* error) {
    app::NumberSum sum;
    sum.Add(stored);
    if (out) sum.Subtract(q);
    else sum.Add(q);
    if (sum.Stored(result)) return true;
    // The figure names the stored quantity, the direction and q, e.g. "库存数量80减去…".
    return Fail(error, InexactQuantityText(QStringLiteral("库存数量%1%2%3").arg(
                           app::NumberText(stored), out ? QStringLiteral("减去") : QStringLiteral("加上"),
                           app::NumberText(q))));
}

QString InexactQuantityText(const QString& figure) {
    return figure + QStringLiteral("得出的数量超过15位有效数字，不能准确保存");
}

StockKey StockKey::FromTexts(const QString& device, const QString& batch, const QString& expiry,
                             const QString& purchasePrice, const QString& salePrice,
                             const QString& warehouse) {
    StockKey k;
    k.device = app::TrimBlanks(device);
    k.batch = app::TrimBlanks(batch);
    k.expiry = app::TrimBlanks(expiry);
    k.purchasePrice = app::Val(purchasePrice);
    k.salePrice = app::Val(salePrice);
    k.warehouse = app::TrimBlanks(warehouse);
    return k;
}

StockKey StockKey::InWarehouse(const QString& otherWarehouse) const {
    // Copies every field; only the warehouse is replaced, trimmed.
    StockKey k = *this;
    k.warehouse = app::TrimBlanks(otherWarehouse);
    return k;
}

bool StockKey::SameRow(const StockKey& other) const {
    using app::SameText;
    // Texts compare by SameText; prices compare as doubles with ==, so 12.5 read from "12.50"
    // matches 12.5.
    return SameText(device, other.device) && SameText(batch, other.batch) && SameText(expiry, other.expiry) &&
           purchasePrice == other.purchasePrice && salePrice == other.salePrice && SameText(warehouse, other.warehouse);
}

StockLookup FindStockRow(const StockKey& key) {
    StockLookup r;
    QString status;
    // The trimmed key values are bound as parameters; limit 1 means that when several rows share a
    // key, only the first is used.
    app::ResultSetPtr rs = app::RunSql(
        app::SqlText(QStringLiteral("select rowid, sl from dm_kucun where ypbh = ? and pi_no = ? and "
                                    "yx_date = ? and in_danj = ? and yshj = ? and ckbh = ? limit 1"),
                     {app::TrimBlanks(key.device), app::TrimBlanks(key.batch),
                      app::TrimBlanks(key.expiry), key.purchasePrice, key.salePrice,
                      app::TrimBlanks(key.warehouse)}),
        status);
    if (!rs) {
        r.error = app::FailureReason(status);
        return r;
    }
    // ok true with found false means the key has no row, which is not an error.
    r.ok = true;
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        r.found = true;
        r.rowid = rs->Field(0).toLongLong();
        r.quantity = rs->Number(1);
    }
    return r;
}

bool AddStock(const StockKey& key, double q, QString* error) {
    StockLookup row;
    if (!Find(key, &row, error)) return false;
    // The quantity of a new row also goes through MovedQuantity (0 + q), so it is stored as its
    // decimal text reads. The insert lists sl before yshj, unlike the key's order.
    if (row.found) return WriteMoved(row.rowid, row.quantity, q, false, error);
    double n;
    if (!MovedQuantity(0, q, false, &n, error)) return false;
    return Exec(QStringLiteral("insert into dm_kucun (ypbh, pi_no, yx_date, in_danj, sl, yshj, ckbh) "
                               "values (?, ?, ?, ?, ?, ?, ?)"),
                {app::TrimBlanks(key.device), app::TrimBlanks(key.batch), app::TrimBlanks(key.expiry),
                 key.purchasePrice, n, key.salePrice, app::TrimBlanks(key.warehouse)},
                error);
}

bool SubtractStock(const StockKey& key, double q, QString* error, bool* found) {
    StockLookup row;
    // found is cleared first, so it is also false when the look-up fails.
    if (found) *found = false;
    if (!Find(key, &row, error)) return false;
    if (found) *found = row.found;
    if (!row.found) return true;
    return WriteMoved(row.rowid, row.quantity, q, true, error);
}

bool SetStockQuantity(const StockKey& key, double n, QString* error, bool* found) {
    StockLookup row;
    if (found) *found = false;
    if (!Find(key, &row, error)) return false;
    if (found) *found = row.found;
    if (!row.found) return true;
    // The counted quantity as its cell shows it, read back so.
    double counted;
    // MovedQuantity(0, n) gives the double that reads back as n's decimal text, or a refusal.
    if (!MovedQuantity(0, n, false, &counted, error)) return false;
    return Exec(QStringLiteral("update dm_kucun set sl = ? where rowid = ?"), {counted, row.rowid}, error);
}

bool RepriceStock(const StockKey& key, double newSalePrice, double q, QString* error, bool* found) {
    if (found) *found = false;
    // With the same price, the row is only looked up to report found.
    if (newSalePrice == key.salePrice) {
        StockLookup row;
        if (!Find(key, &row, error)) return false;
        if (found) *found = row.found;
        return true;
    }
    StockKey target = key;
    target.salePrice = newSalePrice;
    StockLookup merge;
    if (!Find(target, &merge, error)) return false;
    // Merge: the row at the new price gains q, then every row of the old key is deleted, not only
    // the first. Example: old key at 12 holding 5, a row at 15 holding 3, reprice to 15 with q 5:
    // the 15-row becomes 8 and the 12-rows go.
    if (merge.found) {
        if (found) *found = true;
        if (!WriteMoved(merge.rowid, merge.quantity, q, false, error)) return false;
        return Exec(QStringLiteral("delete from dm_kucun where ypbh = ? and pi_no = ? and yx_date = ? and "
                                   "in_danj = ? and yshj = ? and ckbh = ?"),
                    {app::TrimBlanks(key.device), app::TrimBlanks(key.batch), app::TrimBlanks(key.expiry),
                     key.purchasePrice, key.salePrice, app::TrimBlanks(key.warehouse)},
                    error);
    }
    StockLookup row;
    if (!Find(key, &row, error)) return false;
    if (found) *found = row.found;
    // No row at the new price: the first row of the old key gets its price changed in place, with
    // its quantity untouched.
    if (!row.found) return true;
    return Exec(QStringLiteral("update dm_kucun set yshj = ? where rowid = ?"), {newSalePrice, row.rowid}, error);
}

bool ReadStockRow(long long rowid, StockKey* key, double* quantity, bool* found, QString* error) {
    *found = false;
    QString status;
    app::ResultSetPtr rs = app::RunSql(
        app::SqlText(QStringLiteral("select ypbh, pi_no, yx_date, in_danj, sl, yshj, ckbh from dm_kucun "
                                    "where rowid = ?"),
                     {rowid}),
        status);
    if (!rs) return Fail(error, app::FailureReason(status));
    // A missing row is not a failure: true with *found false.
    if (rs->RecordCount() == 0) return true;
    rs->MoveFirst();
    *found = true;
    if (key) {
        key->device = rs->Text(0);
        key->batch = rs->Text(1);
        key->expiry = rs->Text(2);
        key->purchasePrice = rs->Number(3);
        key->salePrice = rs->Number(5);
        key->warehouse = rs->Text(6);
    }
    if (quantity) *quantity = rs->Number(4);
    return true;
}

bool ChangeStockRowQuantity(long long rowid, double delta, QString* error, bool* found) {
    double quantity = 0;
    bool exists = false;
    if (!ReadStockRow(rowid, nullptr, &quantity, &exists, error)) return false;
    if (found) *found = exists;
    if (!exists) return true;
    // The sign of delta chooses the direction: delta −2 on a stored 5 moves 2 out, leaving 3.
    return WriteMoved(rowid, quantity, std::fabs(delta), delta < 0, error);
}

}  // namespace ledger
