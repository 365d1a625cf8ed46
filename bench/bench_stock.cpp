// The stock list over 50,000 stock rows: the whole list with its totals, a
// field query, a quantity comparison and a two-word fuzzy search, each one
// refill of the stock list window (statement, grid and totals), side by side
// with the sqlite3 command line running the same statement with the same
// values written in (target: at most 1.5x).
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "app/grid.h"
#include "bench/generator.h"
#include "forms/querydialogs.h"
#include "stock/stock.h"
#include "stock/stockqueries.h"

namespace {

template <typename F>
double BestOf(int repeat, F&& f) {
    double best = -1;
    for (int i = 0; i < repeat; ++i) {
        const long long t0 = bench::NowNs();
        f();
        const double secs = double(bench::NowNs() - t0) / 1e9;
        if (best < 0 || secs < best) best = secs;
    }
    return best;
}

// The statement with its values written in, for the command line; numtext()
// (registered by the program on its connections) becomes a plain cast there.
QString Inline(const app::SqlText& sql) {
    QString out;
    int v = 0;
    for (const QChar ch : sql.text) {
        if (ch == QLatin1Char('?') && v < sql.values.size()) {
            const QVariant value = sql.values[v++];
            if (value.typeId() == QMetaType::QString)
                out += QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                       QLatin1Char('\'');
            else
                out += QString::number(value.toDouble(), 'g', 17);
        } else {
            out += ch;
        }
    }
    out.replace(QStringLiteral("numtext("), QStringLiteral("cast("));
    return out.replace(QRegularExpression(QStringLiteral("cast\\(([a-z_.]+)\\)")), QStringLiteral("cast(\\1 as text)"));
}

}  // namespace

int main(int argc, char** argv) {
    app::TuneHeapForLargeLists();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    bench::GeneratorSizes sizes;
    sizes.devices = 20000;
    sizes.stockRows = 50000;
    sizes.purchaseLines = 1000;
    sizes.salesLines = 1000;
    QString error;
    if (!bench::GenerateDatabase(path, sizes, &error)) {
        std::fprintf(stderr, "generator failed: %s\n", qPrintable(error));
        return 1;
    }
    app::SetDatabasePath(path);

    forms::ListWindow* list = forms::MakeListWindow(stock::StockListConfig(), nullptr);
    list->resize(1200, 800);
    list->show();
    app.processEvents();

    const forms::ViewStatement all = stock::StockListConfig().showAll;
    if (qEnvironmentVariableIsSet("BENCH_PARTS")) {
        const double run = BestOf(3, [&] { app::RunSql(all.Text()); });
        app::ResultSetPtr rs = app::RunSql(all.Text());
        const double totals = BestOf(3, [&] { stock::StockTotals(rs.get()); });
        const double fill = BestOf(3, [&] { list->txtSQL = all.Text(); list->ShowData(); });
        const double paint = BestOf(3, [&] { list->txtSQL = all.Text(); list->ShowData(); app.processEvents(); });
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
        const double ours = BestOf(5, [&] {
            list->txtSQL = w.sql;
            list->ShowData();
            app.processEvents();
        });
        const int rows = list->Grid()->Rows() - 1;
        const double cli = bench::TimeSqliteCli(path, Inline(w.sql), 5);
        std::printf("(%d rows, totals %s / %s)\n", rows, qPrintable(list->SummaryBox(1)->text()),
                    qPrintable(list->SummaryBox(2)->text()));
        if (cli > 0)
            std::printf("%s: ours %.3f s, limit %.3f s, ratio %.2f\n", w.name, ours, cli, ours / cli);
        else
            std::printf("%s: %.0f ms\n", w.name, ours * 1000);
    }
    delete list;
    return 0;
}
