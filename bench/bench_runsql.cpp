// Reads 100,000 joined rows through RunSql and compares the time with the
// sqlite3 command line running the same statement. Target: at most 2x.
#include <QCoreApplication>
#include <cstdio>

#include "app/shared.h"
#include "bench/harness.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = bench::OpenGeneratedDatabase(dir, bench::GeneratorSizes());
    if (path.isEmpty()) return 1;
    const QString sql = QStringLiteral(
        "select k.ypbh, y.ypmc, y.gg, y.dw, k.pi_no, k.yx_date, k.in_danj, k.sl, k.yshj, c.ckmc "
        "from dm_kucun k, dm_yp y, dm_ck c where k.ypbh = y.ypbh and k.ckbh = c.ckbh order by k.ypbh");
    int rows = 0;
    const double ours = bench::BestOf(3, [&] {
        QString status;
        auto rs = app::RunSql(sql, {}, status);
        rows = rs ? rs->RecordCount() : -1;
    });
    bench::Figure(QStringLiteral("RunSql of %1 joined rows (target at most 2x)").arg(rows), ours,
                  bench::TimeSqliteCli(path, sql));
    return bench::PrintFigures();
}
