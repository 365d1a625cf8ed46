// Reads 100,000 joined rows through RunSql and compares the time with the
// sqlite3 command line running the same statement. Target: at most 2x.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "app/shared.h"
#include "bench/generator.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    bench::GeneratorSizes sizes;
    QString error;
    if (!bench::GenerateDatabase(path, sizes, &error)) {
        std::fprintf(stderr, "generator failed: %s\n", qPrintable(error));
        return 1;
    }
    app::SetDatabasePath(path);
    const QString sql = QStringLiteral(
        "select k.ypbh, y.ypmc, y.gg, y.dw, k.pi_no, k.yx_date, k.in_danj, k.sl, k.yshj, c.ckmc "
        "from dm_kucun k, dm_yp y, dm_ck c where k.ypbh = y.ypbh and k.ckbh = c.ckbh order by k.ypbh");
    double best = -1;
    int rows = 0;
    for (int i = 0; i < 3; ++i) {
        const long long t0 = bench::NowNs();
        QString status;
        auto rs = app::RunSql(sql, {}, status);
        const double secs = double(bench::NowNs() - t0) / 1e9;
        rows = rs ? rs->RecordCount() : -1;
        if (best < 0 || secs < best) best = secs;
    }
    const double cli = bench::TimeSqliteCli(path, sql);
    std::printf("RunSql: %d rows in %.3f s\n", rows, best);
    if (cli > 0)
        std::printf("sqlite3 command line: %.3f s\nratio: %.2f (target at most 2.00)\n", cli, best / cli);
    else
        std::printf("sqlite3 command line not available\n");
    return 0;
}
