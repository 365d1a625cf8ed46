// The device list with 100,000 devices: ShowData (statement, result set and
// grid fill, painted) against the sqlite3 command line running the same
// statement (target: at most 3x, aim 1.5x); and one search-as-you-type
// keystroke in the device look-up picker (target: under 50 ms).
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "app/grid.h"
#include "bench/generator.h"
#include "catalogue/catalogue.h"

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

}  // namespace

int main(int argc, char** argv) {
    app::TuneHeapForLargeLists();   // as the program does at start-up
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    bench::GeneratorSizes sizes;
    sizes.devices = 100000;
    sizes.stockRows = 1000;
    sizes.purchaseLines = 1000;
    sizes.salesLines = 1000;
    QString error;
    if (!bench::GenerateDatabase(path, sizes, &error)) {
        std::fprintf(stderr, "generator failed: %s\n", qPrintable(error));
        return 1;
    }
    app::SetDatabasePath(path);

    // The device list window's fill.
    forms::ListWindow* list = forms::MakeListWindow(catalogue::DeviceListConfig(), nullptr);
    list->resize(1200, 800);
    list->show();
    app.processEvents();
    const double fill = BestOf(5, [&] {
        list->ShowData();
        app.processEvents();
    });
    const int rows = list->Grid()->Rows() - 1;
    const QString statement = catalogue::DeviceListQuery().Text().text;
    const double cli = bench::TimeSqliteCli(path, statement, 5);
    std::printf("device list ShowData: %d rows in %.3f s\n", rows, fill);
    if (cli > 0)
        std::printf("sqlite3 command line, same statement: %.3f s\nratio: %.2f (target at most 3, aim 1.5)\n", cli,
                    fill / cli);
    else
        std::printf("sqlite3 command line not available\n");

    // The add dialog's proposal of the next code reads every code.
    QString next;
    const double propose = BestOf(5, [&] { next = catalogue::NextDeviceCode(); });
    std::printf("next device code (%s): %.1f ms\n", qPrintable(next), propose * 1000);

    // One keystroke of search-as-you-type in the device look-up picker: the
    // prefix of the typed short code (or code) selects the picker's rows.
    forms::PickerConfig config;
    config.formName = QStringLiteral("frminh1yp");
    config.columns = catalogue::DeviceLookupColumns();
    config.showAll = catalogue::DeviceLookupQuery();
    forms::LookupPicker picker(config);
    picker.txtSQL = app::SqlText(catalogue::DeviceLookupQuery().Filtered("dm_yp.ypbh=?", {"none"}));
    picker.show();
    app.processEvents();
    struct Key {
        const char* column;
        const char* typed;
    };
    // Short codes are built from the names, so a first letter selects a share of
    // the devices as it would in a real catalogue ("Y" about a fifth of them).
    for (const Key& k : {Key{"dm_yp.ypjm", "YCXZSQ12"}, Key{"dm_yp.ypjm", "YCX"}, Key{"dm_yp.ypjm", "D"},
                         Key{"dm_yp.ypbh", "00012"}, Key{"dm_yp.ypbh", "0001"}, Key{"dm_yp.ypjm", "Y"}}) {
        const QString column = QString::fromUtf8(k.column);
        const double secs = BestOf(5, [&] {
            picker.txtSQL = catalogue::DeviceLookupQuery().Filtered(
                column + QStringLiteral(" like ?"), {QString::fromUtf8(k.typed) + QLatin1Char('%')},
                QStringLiteral("order by ") + column);
            picker.ShowData();
            app.processEvents();
        });
        std::printf("keystroke, %s begins with \"%s\": %d rows in %.1f ms (target under 50 ms)\n", k.column, k.typed,
                    picker.Grid()->Rows() - 1, secs * 1000);
    }
    delete list;
    return 0;
}
