/*
 * Deletes zero-quantity stock rows, each rule as one SQL statement through ExecSql, which returns
 * false and fills error when the statement fails.
 */
#include "stock/zerostock.h"

#include "app/shared.h"

namespace stock {

// Example for one device: rows with pi_no A at 0, B at 0 and C at 5 lose A and B, because a
// nonzero row exists. With only A and B at 0, A goes (A < max B) and B stays.
bool DeleteSurplusZeroStock(QString* error) {
    return app::ExecSql(
        app::SqlText(QStringLiteral(
            "delete from dm_kucun where sl=0 and ("
            "exists (select 1 from dm_kucun k where k.ypbh=dm_kucun.ypbh and k.sl<>0) or "
            "pi_no < (select max(k.pi_no) from dm_kucun k where k.ypbh=dm_kucun.ypbh and k.sl=0))")),
        error);
}

bool DeleteAllZeroStock(QString* error) {
    return app::ExecSql(app::SqlText(QStringLiteral("delete from dm_kucun where sl = 0")), error);
}

}  // namespace stock
