// One keystroke of the type-ahead in the device picker over 100,000 devices:
// the search box's change runs the prefix statement and refills the grid,
// painted. Every prefix is timed, down to one letter that matches about a
// fifth of the devices. Target: under 50 ms each. Beside each figure, the
// sqlite3 command line counting the same match (the work an exact count needs).
// On the same database: saving a 100-line purchase slip through the purchase
// slip window (checks, default prices, stock rows and slip lines in one
// transaction, the window reset), target under 50 ms, against the sqlite3
// command line running the same statements in one transaction.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <cstdio>

#include "app/grid.h"
#include "bench/harness.h"
#include "app/textutil.h"
#include "catalogue/devicepicker.h"
#include "purchase/purchase.h"

namespace {

// A 100-line purchase slip saved through the window: each run takes new
// batches (so every line inserts its stock row) and new prices (so every line
// writes the device's two default prices).
void PurchaseSave(QApplication& app, const QString& path) {
    app::CurrentUserName = QStringLiteral("admin");
    app::ResultSetPtr devices =
        app::RunSql(app::SqlText("select rowid, ypbh, inj, yshj from dm_yp order by rowid limit 100"));
    const int n = devices ? devices->RecordCount() : 0;
    forms::SlipWindow* w = purchase::MakePurchaseSlipWindow(nullptr);
    w->show();
    app.processEvents();
    // Slip numbers and batches go on from the runs before on a kept database.
    app::ResultSetPtr earlier = app::RunSql(app::SqlText(
        "select count(distinct inhbh) from dm_inh where inhbh like 'BENCH%' or inhbh like 'CLI%'"));
    int serial = earlier && earlier->RecordCount() ? int(earlier->Value(0, 0).toLongLong()) : 0;
    auto price = [](double base, int run) { return app::FormatMoney(base + 0.01 * run); };
    auto line = [&](int r, int run) {
        const double in = devices->Value(r, 2).toDouble(), sale = devices->Value(r, 3).toDouble();
        QStringList cells(purchase::kPurchaseSlipColumns - 1);
        cells[purchase::kLineCode - 1] = devices->TextAt(r, 1);
        cells[purchase::kLineBatch - 1] = QStringLiteral("P%1").arg(run);
        cells[purchase::kLineQuantity - 1] = QStringLiteral("10");
        cells[purchase::kLinePrice - 1] = price(in, run);
        cells[purchase::kLineAmount - 1] = app::FormatMoney(app::Val(price(in, run)) * 10);
        cells[purchase::kLineSalePrice - 1] = price(sale, run);
        cells[purchase::kLineExpiry - 1] = QStringLiteral("2028-06-30");
        cells[purchase::kLineWarehouse - 1] = QStringLiteral("01");
        return cells;
    };
    const double save = bench::BestOf(5, [&] {
        ++serial;
        w->SetHeaderText(QStringLiteral("Text1(0)"), QStringLiteral("BENCH%1").arg(serial));
        w->SetHeaderText(QStringLiteral("Text1(3)"), QStringLiteral("001"));
        w->SetHeaderText(QStringLiteral("Text1(1)"), QStringLiteral("0001"));
        for (int r = 0; r < n; ++r) w->AppendLine(line(r, serial));
        w->LinesChanged();
        const long long t0 = bench::NowNs();
        w->Commit();
        const long long ns = bench::NowNs() - t0;
        app::ResultSetPtr saved = app::RunSql(
            app::SqlText(QStringLiteral("select count(*) from dm_inh where inhbh=?"), {QStringLiteral("BENCH%1").arg(serial)}));
        if (!saved || (saved->MoveFirst(), int(saved->Number(0))) != n || w->LineCount() != 0)
            std::fprintf(stderr, "purchase slip BENCH%d was not saved\n", serial);
        return ns;
    });
    delete w;

    // The same statements, values written in, in one transaction.
    const int run = ++serial;
    QString script = QStringLiteral("BEGIN;select inhbh from dm_inh where inhbh='CLI%1' limit 1;").arg(run);
    for (int r = 0; r < n; ++r) {
        const QStringList c = line(r, run);
        const QString device = c[purchase::kLineCode - 1];
        script += QStringLiteral("select inj, yshj from dm_yp where ypbh='%1';"
                                 "update dm_yp set inj=%2 where rowid=%4;update dm_yp set yshj=%3 where rowid=%4;")
                      .arg(device, c[purchase::kLinePrice - 1], c[purchase::kLineSalePrice - 1],
                           devices->TextAt(r, 0));
        script += QStringLiteral("select rowid, sl from dm_kucun where ypbh='%1' and pi_no='%2' and yx_date='2028-06-30' "
                                 "and in_danj=%3 and yshj=%4 and ckbh='01';"
                                 "insert into dm_kucun (ypbh, pi_no, yx_date, in_danj, sl, yshj, ckbh) "
                                 "values ('%1','%2','2028-06-30',%3,10,%4,'01');")
                      .arg(device, c[purchase::kLineBatch - 1], c[purchase::kLinePrice - 1],
                           c[purchase::kLineSalePrice - 1]);
        script += QStringLiteral("insert into dm_inh (inhbh, in_date, gybh, ywybh, ypbh, pi_no, yx_date, in_danj, "
                                 "in_sl, yshj, ckbh, yshouzl, bz, user_id) values ('CLI%1','2026-12-16','0001','001',"
                                 "'%2','%3','2028-06-30',%4,10,%5,'01','','','admin');")
                      .arg(QString::number(run), device, c[purchase::kLineBatch - 1], c[purchase::kLinePrice - 1],
                           c[purchase::kLineSalePrice - 1]);
    }
    script += QStringLiteral("COMMIT;");
    const double cli = bench::TimeSqliteCli(path, script, 3);
    std::printf("(purchase slip: %d lines, %d devices' default prices changed, %d stock rows inserted per save)\n", n,
                n, n);
    bench::Figure(QStringLiteral("saving a 100-line purchase slip on 100,000 devices (target under 50 ms)"), save, cli);
}

}  // namespace

int main(int argc, char** argv) {
    app::TuneHeapForLargeLists();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // A path as the first argument (or in BENCH_DB) keeps the database for a
    // look afterwards and for the next run.
    const bench::GeneratorSizes sizes{.stockRows = 1000, .purchaseLines = 1000, .salesLines = 1000};
    const QString path = bench::OpenGeneratedDatabase(dir, sizes, argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    if (path.isEmpty()) return 1;

    QWidget opener;
    opener.resize(900, 600);
    opener.show();
    forms::LookupPicker picker(catalogue::DevicePickerConfig(), &opener);
    picker.txtSQL = catalogue::DevicePickerConfig().showAll.Text();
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
    double worst = 0;
    QString worstKey;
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
        const bool number = catalogue::DevicePickerConfig().searchColumns[size_t(k.column)].number;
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
        if (best > worst) {
            worst = best;
            worstKey = QStringLiteral("%1 \"%2\"").arg(column, typed);
        }
    }
    bench::FigureMs(QStringLiteral("worst keystroke (%1; target under 50 ms)").arg(worstKey), worst);
    picker.close();
    PurchaseSave(app, path);
    return bench::PrintFigures();
}
