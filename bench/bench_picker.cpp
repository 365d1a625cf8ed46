// One keystroke of the type-ahead in the device picker over 100,000 devices:
// the search box's change runs the prefix statement and refills the grid,
// painted. Every prefix is timed, down to one letter that matches about a
// fifth of the devices. Target: under 50 ms each. Beside each figure, the
// sqlite3 command line counting the same match (the work an exact count needs).
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <cstdio>

#include "app/grid.h"
#include "bench/harness.h"
#include "purchase/pickers.h"

int main(int argc, char** argv) {
    app::TuneHeapForLargeLists();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // A path as the first argument keeps the database for a look afterwards.
    bench::GeneratorSizes sizes;
    sizes.stockRows = 1000;
    sizes.purchaseLines = 1000;
    sizes.salesLines = 1000;
    const QString path = bench::OpenGeneratedDatabase(dir, sizes, argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    if (path.isEmpty()) return 1;

    QWidget opener;
    opener.resize(900, 600);
    opener.show();
    forms::LookupPicker picker(purchase::DevicePickerConfig(), &opener);
    picker.txtSQL = purchase::DevicePickerConfig().showAll.Text();
    const long long open0 = bench::NowNs();
    picker.show();
    app.processEvents();
    bench::FigureMs(QStringLiteral("device picker opened on all devices (%1 rows)").arg(picker.Grid()->Rows() - 1),
                    double(bench::NowNs() - open0) / 1e9);

    struct Key {
        int column;          // position in the search column list
        const char* typed;
    };
    // 0 器械名称, 1 器械编号, 2 拼音简码, 8 进价
    const Key keys[] = {{2, "Y"}, {2, "YC"}, {2, "YCX"}, {2, "YCXZSQ12"}, {2, "D"}, {2, "Q"}, {1, "0"},
                        {1, "0001"}, {1, "00012"}, {1, "X"}, {0, "一"}, {0, "一次性"}, {0, "医"}, {0, "无此"},
                        {8, "1"}, {8, "12.5"}};
    for (const Key& k : keys) {
        picker.SearchColumnList()->setCurrentIndex(k.column);
        const QString typed = QString::fromUtf8(k.typed);
        // Time only the keystroke itself: from the change of the box to the
        // grid painted.
        const double best = bench::BestOf(5, [&] {
            picker.SearchBox()->setText(QString());
            app.processEvents();
            const long long t0 = bench::NowNs();
            picker.SearchBox()->setText(typed);
            app.processEvents();
            return bench::NowNs() - t0;
        });
        const int rows = picker.Grid()->Rows() - 1;
        const QString column = picker.SearchColumnList()->currentData().toString();
        const bool number = purchase::DevicePickerConfig().searchColumns[size_t(k.column)].number;
        const QString match = (number ? QStringLiteral("numtext(%1)").arg(column) : column);
        const double cli = bench::TimeSqliteCli(
            path,
            QStringLiteral("select count(*) from dm_yp, dm_yplb where dm_yp.lbbh=dm_yplb.lbbh and %1 like '%2%'")
                .arg(number ? QStringLiteral("cast(%1 as text)").arg(column) : match, typed),
            3);
        std::printf("(%s begins with \"%s\": sqlite3 count of the match %.1f ms)\n", qPrintable(column), k.typed,
                    cli * 1000);
        bench::FigureMs(QStringLiteral("keystroke, %1 begins with \"%2\" (%3 rows; target under 50 ms)")
                            .arg(column, typed)
                            .arg(rows),
                        best);
    }
    return bench::PrintFigures();
}
