// The statistics over a year of 1,000,000 purchase lines and 1,000,000 sales
// lines (10,000 devices, 50,000 stock rows), each against the sqlite3 command
// line running the same statements on the same file in the same run:
//   purchase statistics by device: the result window's load (grouping and
//     period total) - target at most 1.2x;
//   sales statistics by device: the result window's load - at most 1.2x;
//   the purchase plan over 50,000 stock rows - at most 1.5x;
//   the profit settlement of the year (four sums) - at most 2x.
// The database is generated once per run into a temporary folder.
#include <QApplication>
#include <QDateEdit>
#include <cstdio>

#include "app/grid.h"
#include "bench/harness.h"
#include "forms/groupstats.h"
#include "forms/tradestats.h"
#include "purchase/purchaseplan.h"
#include "purchase/purchasestats.h"
#include "sales/profit.h"
#include "sales/salesstats.h"

namespace {

const QString kFrom = QStringLiteral("2025-01-01");
const QString kTo = QStringLiteral("2025-12-31");

// The statement as the command line gets it: the period written in.
QString WithPeriod(const QString& sql) { return bench::Inline(app::SqlText(sql, {kFrom, kTo})); }

double GroupLoad(const forms::GroupStatsConfig& config, int mode, int* rows) {
    return bench::BestOf(3, [&] {
        forms::GroupStatsWindow w(config, mode);
        w.SetPeriod(kFrom, kTo);
        w.txtSQL = app::SqlText(config.modes[size_t(mode - 1)].statement, {kFrom, kTo});
        w.Load();
        *rows = w.Grid()->Rows() - 1;
    });
}

}  // namespace

int main(int argc, char** argv) {
    app::TuneHeapForLargeLists();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const bench::GeneratorSizes sizes{
        .devices = 10000,
        .stockRows = 50000,
        .purchaseLines = 1000000,
        .salesLines = 1000000,
    };
    const long long g0 = bench::NowNs();
    const QString path = bench::OpenGeneratedDatabase(dir, sizes);
    if (path.isEmpty()) return 1;
    // One year of lines; lower limits that put about half the devices in the plan.
    app::ExecSql(app::SqlText("update dm_inh set in_date='2025'||substr(in_date,5)"));
    app::ExecSql(app::SqlText("update dm_outh set xsh_date='2025'||substr(xsh_date,5)"));
    app::ExecSql(app::SqlText("update dm_yp set kcxx=1250"));
    app::ExecSql(app::SqlText("analyze"));
    std::printf("(database ready in %.1f s)\n", double(bench::NowNs() - g0) / 1e9);

    // Purchase statistics by device: the grouping and the period's total.
    const forms::GroupStatsConfig& purchaseConfig = purchase::PurchaseStatsKind().result;
    int rows = 0;
    const double cliPurchase = bench::TimeSqliteCli(
        path, WithPeriod(purchaseConfig.modes[0].statement) + QStringLiteral(";") +
                  WithPeriod(purchaseConfig.totalsStatement),
        3);
    const double purchaseLoad = GroupLoad(purchaseConfig, 1, &rows);
    std::printf("(purchase statistics by device: %d groups)\n", rows);
    bench::Figure(QStringLiteral("purchase statistics by device, load"), purchaseLoad, cliPurchase);

    // Sales statistics by device: the grouping (totals are the grid's sums).
    const forms::GroupStatsConfig& salesConfig = sales::SalesStatsKind().result;
    const double cliSales = bench::TimeSqliteCli(path, WithPeriod(salesConfig.modes[0].statement), 3);
    const double salesLoad = GroupLoad(salesConfig, 1, &rows);
    std::printf("(sales statistics by device: %d groups)\n", rows);
    bench::Figure(QStringLiteral("sales statistics by device, load"), salesLoad, cliSales);

    // The purchase plan.
    const double cliPlan = bench::TimeSqliteCli(path, purchase::PurchasePlanQuery().text, 3);
    const double planLoad = bench::BestOf(3, [&] {
        purchase::PurchasePlanWindow w;
        w.txtSQL = purchase::PurchasePlanQuery();
        w.Load();
        rows = w.Grid()->Rows() - 1;
    });
    std::printf("(purchase plan: %d rows)\n", rows);
    bench::Figure(QStringLiteral("purchase plan over 50,000 stock rows"), planLoad, cliPlan);

    // The profit settlement of the year.
    const QString sums = WithPeriod(QStringLiteral(
                             "select sum(xsh_danj*sl),sum(in_danj*sl) from dm_outh where xsh_date>=? and xsh_date<=?")) +
                         QStringLiteral(";") +
                         WithPeriod(QStringLiteral("select sum(in_danj*sl) from dm_ypbx where bx_date>=? and bx_date<=?")) +
                         QStringLiteral(";") +
                         WithPeriod(QStringLiteral("select sum(i_zke) from dm_ltfy where lt_date>=? and lt_date<=?")) +
                         QStringLiteral(";") +
                         WithPeriod(QStringLiteral(
                             "select sum(in_danj*(xsl-sl)) from dm_kucuntsh where tsh_date>=? and tsh_date<=?"));
    const double cliProfit = bench::TimeSqliteCli(path, sums, 3);
    sales::ProfitSettlement settlement;
    settlement.StartPicker()->setDate(QDate(2025, 1, 1));
    settlement.EndPicker()->setDate(QDate(2025, 12, 31));
    const double profit = bench::BestOf(3, [&] { settlement.Settle(); });
    bench::Figure(QStringLiteral("profit settlement of the year"), profit, cliProfit);
    return bench::PrintFigures();
}
