// The stock list over 50,000 stock rows: the whole list with its totals, a
// field query, a quantity comparison and a two-word fuzzy search, each one
// refill of the stock list window (statement, grid and totals), side by side
// with the sqlite3 command line running the same statement with the same
// values written in (target: at most 1.5x).
#include <QApplication>
#include <QLineEdit>
#include <cstdio>

#include "app/grid.h"
#include "bench/harness.h"
#include "forms/querydialogs.h"
#include "stock/stock.h"
#include "stock/stockqueries.h"

int main(int argc, char** argv) {
    app::TuneHeapForLargeLists();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const bench::GeneratorSizes sizes{.devices = 20000, .stockRows = 50000, .purchaseLines = 1000, .salesLines = 1000};
    const QString path = bench::OpenGeneratedDatabase(dir, sizes);
    if (path.isEmpty()) return 1;

    forms::ListWindow* list = forms::MakeListWindow(stock::StockListConfig(), nullptr);
    list->resize(1200, 800);
    list->show();
    app.processEvents();

    const forms::ViewStatement all = stock::StockListConfig().showAll;
    if (qEnvironmentVariableIsSet("BENCH_PARTS")) {
        const double run = bench::BestOf(3, [&] { app::RunSql(all.Text()); });
        app::ResultSetPtr rs = app::RunSql(all.Text());
        const double totals = bench::BestOf(3, [&] { stock::StockTotals(rs.get()); });
        const double fill = bench::BestOf(3, [&] { list->txtSQL = all.Text(); list->ShowData(); });
        const double paint = bench::BestOf(3, [&] { list->txtSQL = all.Text(); list->ShowData(); app.processEvents(); });
        std::printf("parts: RunSql %.3f, totals %.3f, ShowData %.3f, with paint %.3f\n", run, totals, fill, paint);
    }
    struct Work {
        const char* name;
        app::SqlText sql;
    };
    const std::vector<Work> works = {
        {"stock list with totals", all.Text()},
        {"field query (器械名称)", all.Filtered(QStringLiteral("dm_yp.ypmc=?"), {QStringLiteral("一次性注射器1型")})},
        {"quantity comparison (大于 250)", all.Filtered(QStringLiteral("dm_kucun.sl>?"), {250.0})},
        {"two-word fuzzy search", forms::FuzzySearchBox::BuildSearch(stock::StockSearchConfig(), all,
                                                                     QStringLiteral("注射  B0001"))},
    };
    for (const Work& w : works) {
        const double ours = bench::BestOf(5, [&] {
            list->txtSQL = w.sql;
            list->ShowData();
            app.processEvents();
        });
        std::printf("(%s: %d rows, totals %s / %s)\n", w.name, list->Grid()->Rows() - 1,
                    qPrintable(list->SummaryBox(1)->text()), qPrintable(list->SummaryBox(2)->text()));
        bench::Figure(QString::fromUtf8(w.name), ours, bench::TimeSqliteCli(path, bench::Inline(w.sql), 5));
    }
    delete list;
    return bench::PrintFigures();
}
