// The device list with 100,000 devices, against the sqlite3 command line
// running the same statement:
//   the first fill, as a user sees it when the window opens (window made,
//     shown, statement run, grid filled and painted) - target at most 1.5x;
//   a refill of the open window (ShowData, painted);
//   the memory the 100,000 devices take in the grid above the empty window;
//   the add dialog's proposal of the next device code, which reads every code.
// (The type-ahead keystroke in the device picker is bench_picker's.)
#include <QApplication>
#include <cstdio>

#include "app/grid.h"
#include "bench/harness.h"
#include "catalogue/catalogue.h"

int main(int argc, char** argv) {
    app::TuneHeapForLargeLists();   // as the program does at start-up
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const bench::GeneratorSizes sizes{.devices = 100000, .stockRows = 1000, .purchaseLines = 1000, .salesLines = 1000};
    const QString path = bench::OpenGeneratedDatabase(dir, sizes);
    if (path.isEmpty()) return 1;
    const forms::ListConfig& config = catalogue::DeviceListConfig();

    // Memory first, while the heap has not grown yet: the window open on no
    // rows, then the same window filled with every device.
    long long grid = 0;
    {
        forms::ListWindow* list = forms::MakeListWindow(config, nullptr);
        list->txtSQL = config.showAll.Filtered(QStringLiteral("0=1"), {});
        list->resize(1200, 800);
        list->show();
        app.processEvents();
        const long long empty = bench::ResidentBytes();
        list->txtSQL = config.showAll.Text();
        list->ShowData();
        app.processEvents();
        grid = bench::ResidentBytes() - empty;
        std::printf("(%d devices in the grid)\n", list->Grid()->Rows() - 1);
        delete list;
    }

    // The first fill: the window as the command opens it.
    const double open = bench::BestOf(5, [&] {
        forms::ListWindow* list = forms::MakeListWindow(config, nullptr);
        list->resize(1200, 800);
        const long long t0 = bench::NowNs();
        list->show();
        app.processEvents();
        const long long ns = bench::NowNs() - t0;
        delete list;
        app.processEvents();
        return ns;
    });

    // A refill of the open window.
    forms::ListWindow* list = forms::MakeListWindow(config, nullptr);
    list->resize(1200, 800);
    list->show();
    app.processEvents();
    const double refill = bench::BestOf(5, [&] {
        list->ShowData();
        app.processEvents();
    });
    delete list;

    const double cli = bench::TimeSqliteCli(path, bench::Inline(config.showAll.Text()), 5);
    QString next;
    const double propose = bench::BestOf(5, [&] { next = catalogue::NextDeviceCode(); });
    std::printf("(next device code %s)\n", qPrintable(next));

    bench::Figure(QStringLiteral("device list, first fill as the window opens"), open, cli);
    bench::Figure(QStringLiteral("device list, refill"), refill, cli);
    bench::FigureMb(QStringLiteral("device list, 100,000 devices in the grid above the empty window"), grid);
    bench::FigureMs(QStringLiteral("next device code"), propose);
    return bench::PrintFigures();
}
