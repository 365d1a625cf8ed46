// The statistics over a year of 1,000,000 purchase lines and 1,000,000 sales
// lines (10,000 devices, 50,000 stock rows). Each figure is the program's work
// against the best statement an engineer would write by hand for the same
// result, run by the sqlite3 command line on the same file in the same run
// (written out below):
//   purchase statistics by device and by supplier: the result window's load
//     (grouping and period total) - target at most 1.5x;
//   sales statistics by device, customer and salesperson: the result window's
//     load - at most 1.5x;
//   the purchase plan over 50,000 stock rows - at most 1.5x;
//   the profit settlement of the year (four sums) - at most 1.5x;
//   the long lists, every line of the year and the year by slip number: the
//     first screen (ms), the last page (ms) and the count and totals read
//     after the first screen against the best statement for the same figures.
// The database is generated into a temporary folder, or kept at the path
// BENCH_DB names (and reused by the next run).
#include <QApplication>
#include <QDateEdit>
#include <cstdio>
#include <functional>
#include <tuple>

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

// Runs of each side of a comparison; the best counts (the machine is shared:
// a run that another process slowed says nothing of either side).
constexpr int kRuns = 5;

// A hand-written statement with the period written in for %1 and %2.
QString Best(const char* sql) { return QString::fromUtf8(sql).arg(kFrom, kTo); }

// The lines of the period summed by key first; the few groups then get their
// names. %3 is the key, %4 the join of the names, %5 the name.
const char* kBestSalesGrouping =
    "select o.k,%5,o.c,o.r from (select %3 k,sum(in_danj*sl) c,sum(xsh_danj*sl) r from dm_outh "
    "where xsh_date between '%1' and '%2' group by %3) o %4 order by o.k";

QString BestSales(const QString& key, const QString& join, const QString& name) {
    return Best(kBestSalesGrouping).arg(key, join, name);
}

double GroupLoad(const forms::GroupStatsConfig& config, int mode, int* rows) {
    return bench::BestOf(kRuns, [&] {
        forms::GroupStatsWindow w(config, mode);
        w.SetPeriod(kFrom, kTo);
        w.txtSQL = app::SqlText(config.modes[size_t(mode - 1)].statement, {kFrom, kTo});
        w.Load();
        *rows = w.Grid()->Rows() - 1;
    });
}

void CompareGrouping(const QString& path, const forms::GroupStatsConfig& config, int mode, const QString& work,
                     const QString& best) {
    int rows = 0;
    const double limit = bench::TimeSqliteCli(path, best, kRuns);
    const double ours = GroupLoad(config, mode, &rows);
    bench::Figure(QStringLiteral("%1 (%2 groups)").arg(work).arg(rows), ours, limit);
}

// Opens a long list as its window does and reports its first screen, its
// count and totals (read after the first screen: the window's timer runs)
// against the best statement, and the reading of its last page.
void CompareLongList(const QString& path, forms::StatsResultWindow& w, const std::function<bool()>& load,
                     const QString& work, const QString& best) {
    const double limit = bench::TimeSqliteCli(path, best, 3);
    const long long t0 = bench::NowNs();
    load();
    const long long t1 = bench::NowNs();
    while (w.TotalsPending()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    const long long t2 = bench::NowNs();
    const int rows = w.Grid()->Rows() - 1;
    const long long t3 = bench::NowNs();
    (void)w.Grid()->TextMatrix(rows, 1);
    const long long t4 = bench::NowNs();
    bench::FigureMs(QStringLiteral("%1, first screen (%2 rows; target at most 100 ms)").arg(work).arg(rows),
                    double(t1 - t0) / 1e9);
    bench::FigureMs(QStringLiteral("%1, last page").arg(work), double(t4 - t3) / 1e9);
    bench::Figure(QStringLiteral("%1, count and totals after the first screen").arg(work), double(t2 - t1) / 1e9,
                  limit);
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
    bool generated = false;
    const QString path = bench::OpenGeneratedDatabase(dir, sizes, {}, &generated);
    if (path.isEmpty()) return 1;
    if (generated) {
        // One year of lines; lower limits that put about half the devices in the plan.
        app::ExecSql(app::SqlText("update dm_inh set in_date='2025'||substr(in_date,5)"));
        app::ExecSql(app::SqlText("update dm_outh set xsh_date='2025'||substr(xsh_date,5)"));
        app::ExecSql(app::SqlText("update dm_yp set kcxx=1250"));
        app::ExecSql(app::SqlText("analyze"));
    }
    std::printf("(database ready in %.1f s)\n", double(bench::NowNs() - g0) / 1e9);

    // Purchase statistics: the grouping and the period's total.
    const forms::GroupStatsConfig& purchase = purchase::PurchaseStatsKind().result;
    // The total line adds the groups of the lines' own key (so the groups shown add up to it).
    const char* purchaseTotal = ";select sum(a) from (select sum(in_danj*in_sl) a from dm_inh "
                                "where in_date between '%1' and '%2' group by %3)";
    CompareGrouping(path, purchase, 1, QStringLiteral("purchase statistics by device, load"),
                    Best("select o.k,dm_yp.ypmc,o.q,o.a from (select ypbh k,sum(in_sl) q,sum(in_danj*in_sl) a "
                         "from dm_inh where in_date between '%1' and '%2' group by ypbh) o "
                         "join dm_yp on dm_yp.ypbh=o.k order by o.k") +
                        Best(purchaseTotal).arg(QStringLiteral("ypbh")));
    CompareGrouping(path, purchase, 2, QStringLiteral("purchase statistics by supplier, load"),
                    Best("select o.k,gy.gymc,o.a from (select gybh k,sum(in_danj*in_sl) a from dm_inh "
                         "where in_date between '%1' and '%2' group by gybh) o join gy on gy.gybh=o.k order by o.k") +
                        Best(purchaseTotal).arg(QStringLiteral("gybh")));

    // Sales statistics (the totals are the grid's sums).
    const forms::GroupStatsConfig& sales = sales::SalesStatsKind().result;
    CompareGrouping(path, sales, 1, QStringLiteral("sales statistics by device, load"),
                    BestSales("ypbh", "join dm_yp on dm_yp.ypbh=o.k", "dm_yp.ypmc"));
    CompareGrouping(path, sales, 2, QStringLiteral("sales statistics by customer, load"),
                    BestSales("khbh", "left join kh on kh.khbh=o.k", "kh.khmc"));
    CompareGrouping(path, sales, 3, QStringLiteral("sales statistics by salesperson, load"),
                    BestSales("ywybh", "left join dm_ywy on dm_ywy.ywybh=o.k", "dm_ywy.ywymc"));

    // The purchase plan: the program's own statement is the one to beat.
    int rows = 0;
    const double cliPlan = bench::TimeSqliteCli(path, bench::Inline(purchase::PurchasePlanQuery()), kRuns);
    const double planLoad = bench::BestOf(kRuns, [&] {
        purchase::PurchasePlanWindow w;
        w.txtSQL = purchase::PurchasePlanQuery();
        w.Load();
        rows = w.Grid()->Rows() - 1;
    });
    std::printf("(purchase plan: %d rows)\n", rows);
    bench::Figure(QStringLiteral("purchase plan over 50,000 stock rows"), planLoad, cliPlan);

    // The profit settlement of the year: four sums over the period.
    const QString sums =
        Best("select sum(xsh_danj*sl),sum(in_danj*sl) from dm_outh where xsh_date between '%1' and '%2';"
             "select sum(in_danj*sl) from dm_ypbx where bx_date between '%1' and '%2';"
             "select sum(i_zke) from dm_ltfy where lt_date between '%1' and '%2';"
             "select sum(in_danj*(xsl-sl)) from dm_kucuntsh where tsh_date between '%1' and '%2'");
    const double cliProfit = bench::TimeSqliteCli(path, sums, kRuns);
    sales::ProfitSettlement settlement;
    settlement.StartPicker()->setDate(QDate(2025, 1, 1));
    settlement.EndPicker()->setDate(QDate(2025, 12, 31));
    const double profit = bench::BestOf(kRuns, [&] { settlement.Settle(); });
    bench::Figure(QStringLiteral("profit settlement of the year"), profit, cliProfit);

    // The long lists: every line of the year, and the year by slip number.
    {
        forms::LineResultWindow w(sales::SalesStatsKind().lineResult);
        w.txtSQL = sales::SalesStatsKind().lines.Text();
        CompareLongList(path, w, [&] { return w.Load(); }, QStringLiteral("every sales line"),
                        QStringLiteral("select count(*),total(dm_outh.sl),total(round(dm_outh.xsh_danj,2)*dm_outh.sl),"
                                       "total((round(dm_outh.yshj,2)-round(dm_outh.xsh_danj,2))*dm_outh.sl) from "
                                       "dm_outh left join dm_yp using(ypbh) left join dm_yplb on "
                                       "dm_yplb.lbbh=dm_yp.lbbh left join dm_ck on dm_ck.ckbh=dm_outh.ckbh left join "
                                       "dm_ywy on dm_ywy.ywybh=dm_outh.ywybh left join kh on kh.khbh=dm_outh.khbh"));
    }
    {
        forms::LineResultWindow w(purchase::PurchaseStatsKind().lineResult);
        w.txtSQL = purchase::PurchaseStatsKind().lines.Text();
        CompareLongList(path, w, [&] { return w.Load(); }, QStringLiteral("every purchase line"),
                        QStringLiteral("select count(*),total(in_sl),total(round(in_danj,2)*in_sl) from dm_inh "
                                       "join dm_yp using(ypbh) join dm_yplb on dm_yplb.lbbh=dm_yp.lbbh join dm_ck "
                                       "using(ckbh) join gy using(gybh) join dm_ywy using(ywybh)"));
    }
    for (const auto& [config, best, work] :
         {std::tuple{&sales, Best("select count(*),total(c),total(r) from (select sum(in_danj*sl) c,sum(xsh_danj*sl) r "
                                  "from dm_outh where xsh_date between '%1' and '%2' group by outhbh)"),
                     QStringLiteral("sales statistics by slip number")},
          std::tuple{&purchase, Best("select count(*),total(a) from (select sum(in_danj*in_sl) a from dm_inh "
                                     "where in_date between '%1' and '%2' group by inhbh)"),
                     QStringLiteral("purchase statistics by slip number")}}) {
        forms::GroupStatsWindow w(*config, 5);
        w.SetPeriod(kFrom, kTo);
        w.txtSQL = app::SqlText(config->modes[4].statement, {kFrom, kTo});
        CompareLongList(path, w, [&] { return w.Load(); }, work, best);
    }
    return bench::PrintFigures();
}
