// The sales entry over 50,000 stock rows: one keystroke in the line dialog's
// stock-row search (statement and list fill, target under 50 ms) against the
// sqlite3 command line running the same statement (the list reads a screenful
// and takes its row count from the counts the dialog read when it opened; a
// keystroke that comes before them is timed too); and saving a 100-line
// sales slip (lines and stock in one transaction, target under 50 ms) against
// the command line running the same statements in one transaction.
#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <cstdio>

#include "app/grid.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "bench/harness.h"
#include "sales/salesline.h"
#include "sales/salessave.h"

int main(int argc, char** argv) {
    app::TuneHeapForLargeLists();
    QApplication application(argc, argv);
    QTemporaryDir dir;
    const bench::GeneratorSizes sizes{.devices = 20000, .stockRows = 50000, .purchaseLines = 1000, .salesLines = 1000};
    // A path as the first argument keeps the database for a look afterwards.
    const QString path =
        bench::OpenGeneratedDatabase(dir, sizes, argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    if (path.isEmpty()) return 1;
    app::CurrentUserName = QStringLiteral("admin");
    app::BatchColumnWidth = app::ExpiryColumnWidth = 1500;
    app::MakerColumnWidth = app::RegNoColumnWidth = 3000;

    // The slip grid the dialog and the save work on.
    QWidget host;
    auto* slip = new app::FlexGrid(&host);
    slip->SetCols(sales::kSalesSlipColumns);
    sales::SalesLineContext context;
    context.slipGrid = slip;
    // The dialog reads the stock-row counts while it waits for its first key:
    // the keystrokes below come, as a person's would, a moment after it opened.
    auto* dialog = new sales::SalesLineDialog(context, &host);
    dialog->show();
    for (const long long t0 = bench::NowNs(); bench::NowNs() - t0 < 300'000'000;)
        application.processEvents(QEventLoop::AllEvents, 10);
    auto* code = qobject_cast<QLineEdit*>(dialog->Box(sales::kCode));
    auto* shortCode = qobject_cast<QLineEdit*>(dialog->Box(sales::kShort));

    struct Key {
        QLineEdit* box;
        const char* typed;
    };
    double worst = 0, worstCli = 0;
    QString worstWork;
    for (const Key& k : {Key{code, "0"}, Key{code, "00"}, Key{code, "0001"}, Key{code, "000123"},
                         Key{shortCode, "Y"}, Key{shortCode, "YC"}, Key{shortCode, "YCX"}}) {
        const QString typed = QString::fromUtf8(k.typed);
        // The keystroke: the box holds all but the last character, then gets it.
        const double keystroke = bench::BestOf(5, [&] {
            {
                QSignalBlocker quiet(k.box);
                k.box->setText(typed.chopped(1));
            }
            const long long t0 = bench::NowNs();
            k.box->setText(typed);
            application.processEvents();
            return bench::NowNs() - t0;
        });
        const double cli = bench::TimeSqliteCli(path, bench::Inline(dialog->txtSQL), 3);
        std::printf("  keystroke, %s begins with \"%s\": %d rows, %.1f ms (sqlite3: %.1f ms)\n",
                    k.box == code ? "code" : "short code", k.typed, dialog->SearchList()->Rows() - 1,
                    keystroke * 1000, cli * 1000);
        if (keystroke >= worst) {
            worst = keystroke;
            worstCli = cli;
            worstWork = typed;
        }
    }

    // The worst case of a quick typist: the first key comes before the dialog
    // was idle, so the keystroke reads the counts itself.
    double early = 0;
    {
        auto* fresh = new sales::SalesLineDialog(context, &host);
        fresh->show();
        auto* box = qobject_cast<QLineEdit*>(fresh->Box(sales::kCode));
        const long long t0 = bench::NowNs();
        box->setText(QStringLiteral("0"));
        application.processEvents();
        early = double(bench::NowNs() - t0) / 1e9;
        delete fresh;
    }

    // A 100-line slip over 100 stock rows.
    app::ResultSetPtr rows = app::RunSql(app::SqlText(
        "select ypbh,pi_no,yx_date,in_danj,yshj,ckbh,rowid from dm_kucun where sl>=10 order by rowid limit 100"));
    const int n = rows ? rows->RecordCount() : 0;
    slip->SetRows(n + 1);
    for (int r = 0; r < n; ++r) {
        slip->SetTextMatrix(r + 1, sales::kLineCode, rows->TextAt(r, 0));
        slip->SetTextMatrix(r + 1, sales::kLineBatch, rows->TextAt(r, 1));
        slip->SetTextMatrix(r + 1, sales::kLineExpiry, rows->TextAt(r, 2));
        slip->SetTextMatrix(r + 1, sales::kLinePurchasePrice, app::FormatMoney(rows->Value(r, 3).toDouble()));
        slip->SetTextMatrix(r + 1, sales::kLinePlannedPrice, app::FormatMoney(rows->Value(r, 4).toDouble()));
        slip->SetTextMatrix(r + 1, sales::kLineWarehouse, rows->TextAt(r, 5));
        slip->SetTextMatrix(r + 1, sales::kLinePrice, QStringLiteral("10.00"));
        slip->SetTextMatrix(r + 1, sales::kLineQuantity, QStringLiteral("1"));
        slip->SetTextMatrix(r + 1, sales::kLineAmount, QStringLiteral("10.00"));
        // Taken from its stock row, as the line dialog records it.
        slip->SetTextMatrix(r + 1, sales::kLineStockRow, rows->TextAt(r, 6));
    }
    int serial = 0;
    bool saved = true;
    const double save = bench::BestOf(5, [&] {
        sales::SalesSlipData data;
        data.number = QStringLiteral("B%1-%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(++serial);
        data.date = QDate(2026, 12, 16);
        data.customerCode = QStringLiteral("0001");
        data.salespersonCode = QStringLiteral("001");
        data.grid = slip;
        QString err;
        if (sales::SaveSalesSlip(data, &err) != sales::SaveResult::Saved) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(err));
            saved = false;
        }
    });
    // A save that failed did not do the work: no figure for it.
    if (!saved) return 1;
    // The same statements in one transaction through the command line.
    QString script = QStringLiteral("BEGIN;");
    for (int r = 0; r < n; ++r) {
        script += QStringLiteral(
                      "insert into dm_outh values ('C%1','2026-12-16','0001','001','%2','%3','%4',10,1,'',%5,%6,'%7','admin');"
                      "update dm_kucun set sl=sl-1 where rowid=(select rowid from dm_kucun where ypbh='%2' and pi_no='%3' "
                      "and yx_date='%4' and in_danj=%5 and yshj=%6 and ckbh='%7' limit 1);")
                      .arg(r)
                      .arg(rows->TextAt(r, 0), rows->TextAt(r, 1), rows->TextAt(r, 2))
                      .arg(rows->Value(r, 3).toDouble(), 0, 'g', 17)
                      .arg(rows->Value(r, 4).toDouble(), 0, 'g', 17)
                      .arg(rows->TextAt(r, 5));
    }
    script += QStringLiteral("COMMIT;");
    const double saveCli = bench::TimeSqliteCli(path, script, 3);

    std::printf("stock rows: 50000, slip lines: %d\n", n);
    bench::FigureMs(QStringLiteral("first keystroke \"0\" before the dialog was idle (counts read by the keystroke)"),
                    early);
    bench::Figure(QStringLiteral("one keystroke in the stock-row search (worst, \"%1\"; target under 50 ms)").arg(worstWork),
                  worst, worstCli);
    bench::Figure(QStringLiteral("saving a 100-line sales slip (target under 50 ms)"), save, saveCli);
    return bench::PrintFigures();
}
