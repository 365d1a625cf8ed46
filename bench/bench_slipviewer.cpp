// The slip viewers and returns, on 200,000 purchase lines and 1,000,000 sales
// lines:
//   each header list (all slips, one month, one partner name) and the customer
//   choice list: its first screen, drawn from the rows it reads (target: at
//   most 0.1 s), and its statement read whole against the best statement an
//   engineer would write by hand for the same rows, run by the sqlite3 command
//   line (written out below; target: at most 1.5x);
//   opening one slip's view and committing a 100-line return (target: under
//   50 ms each).
// The database is generated into a temporary folder, or kept at the path
// BENCH_DB names (and reused by the next run).
#include <QApplication>
#include <cstdio>

#include "app/grid.h"
#include "app/textutil.h"
#include "app/seams.h"
#include "bench/harness.h"
#include "forms/returnwindow.h"
#include "purchase/purchasereturns.h"
#include "sales/salesreturns.h"

namespace {

// The headers of the lines first (distinct, in slip-number order), then the
// names of those few; %1 is the condition on the lines.
const char* kBestPurchaseHeaders =
    "select distinct h.inhbh,h.in_date,h.gybh,gy.gymc,h.ywybh,dm_ywy.ywymc from (select distinct "
    "inhbh,in_date,gybh,ywybh from dm_inh %1 order by inhbh limit -1) h cross join gy cross join dm_ywy "
    "where h.gybh=gy.gybh and h.ywybh=dm_ywy.ywybh %2";
const char* kBestSalesHeaders =
    "select distinct h.outhbh,h.xsh_date,h.khbh,kh.khmc,h.ywybh,dm_ywy.ywymc from (select distinct "
    "outhbh,xsh_date,khbh,ywybh from dm_outh %1 order by outhbh limit -1) h left join kh on h.khbh=kh.khbh "
    "left join dm_ywy on h.ywybh=dm_ywy.ywybh %2";

QString Best(const char* sql, const QString& lines, const QString& names = {}) {
    return QString::fromUtf8(sql).arg(lines, names);
}

void Compare(QApplication& app, const QString& path, const QString& work, forms::SlipListDialog& list,
             const app::SqlText& sql, const QString& best) {
    list.txtSQL = sql;
    // The first screen: the list filled and its grid drawn, before the count
    // that is read apart.
    const double first = bench::BestOf(3, [&] {
        list.ShowData();
        list.Grid()->viewport()->repaint();
    });
    app.processEvents();
    int rows = 0;
    const double whole = bench::BestOf(3, [&] {
        app::ResultSetPtr rs = app::RunSql(sql);
        rows = rs ? rs->RecordCount() : -1;
    });
    const double cli = bench::TimeSqliteCli(path, best, 3);
    bench::FigureMs(QStringLiteral("%1, first screen (%2 rows; target at most 100 ms)").arg(work).arg(rows), first);
    bench::Figure(QStringLiteral("%1, statement read whole").arg(work), whole, cli);
}

// A slip of 100 lines with their stock rows, for one commit.
QString MakeHundredLineSlip(bool sales, int n) {
    const QString number = QStringLiteral("BENCH%1").arg(n);
    app::Transaction tx;
    for (int i = 0; i < 100; ++i) {
        const QString device = QStringLiteral("%1").arg(1 + i, 6, 10, QLatin1Char('0'));
        const QString batch = QStringLiteral("R%1-%2").arg(n).arg(i);
        if (sales)
            app::ExecSql(app::SqlText(
                "insert into dm_outh values (?,'2026-01-05','0001','001',?,?,'',12,5,'',3.333,13,'01','admin')",
                {number, device, batch}));
        else
            app::ExecSql(app::SqlText(
                "insert into dm_inh values (?,'2026-01-05','0001','001',?,?,'',3.333,5,13,'01','','','admin')",
                {number, device, batch}));
        app::ExecSql(app::SqlText("insert into dm_kucun values (?,?,'',3.333,50,13,'01')", {device, batch}));
    }
    tx.Commit();
    return number;
}

// The commit as the user runs it: Space in the return window (the engine's
// transaction around the return, the window closed, the confirmation).
void BenchReturn(QApplication& app, const forms::ReturnKind& kind, bool sales) {
    app::RecordingSeams seams;
    app::ScopedSeams scoped(&seams);
    int run = 0;
    const double best = bench::BestOf(3, [&] {
        const QString number = MakeHundredLineSlip(sales, run++);
        forms::SlipWindow window(forms::ReturnWindowConfig(kind));
        window.show();
        app.processEvents();
        window.SetHeaderText(QStringLiteral("Text1(0)"), number);
        app::FlexGrid& grid = *window.Grid();
        app::ResultSetPtr rs = app::RunSql(app::SqlText(
            QStringLiteral("select rowid,ypbh,pi_no from %1 where %2=? order by rowid").arg(kind.slip.table, kind.slip.numberColumn),
            {number}));
        grid.SetRows(rs->RecordCount() + 1);
        for (int r = 0; r < rs->RecordCount(); ++r) {
            grid.SetTextMatrix(r + 1, 1, rs->TextAt(r, 1));
            grid.SetTextMatrix(r + 1, kind.returnBatchColumn, rs->TextAt(r, 2));
            grid.SetTextMatrix(r + 1, kind.returnQuantityColumn, QStringLiteral("2"));
            grid.SetTextMatrix(r + 1, kind.returnTargetColumn, QStringLiteral("01"));
            if (kind.returnNewPriceColumn > 0) grid.SetTextMatrix(r + 1, kind.returnNewPriceColumn, "13.00");
            grid.SetTextMatrix(r + 1, kind.IdentityColumn(), rs->TextAt(r, 0));
        }
        seams.clear();
        const long long t0 = bench::NowNs();
        window.Commit();
        const long long ns = bench::NowNs() - t0;
        if (seams.lastText() != QStringLiteral("器械已成功退货！"))
            std::printf("commit failed: %s\n", qPrintable(seams.lastText()));
        return ns;
    });
    bench::FigureMs(QStringLiteral("%1 100-line return commit").arg(sales ? "sales" : "purchase"), best);
}

void BenchView(QApplication& app, const forms::SlipFinderConfig& finder, const QString& number, const char* what) {
    forms::SlipFinder f(finder);
    const double secs = bench::BestOf(5, [&] {
        std::unique_ptr<QDialog> view(finder.makeView(nullptr, f.ViewSelection(number)));
        view->show();
        app.processEvents();
    });
    bench::FigureMs(QStringLiteral("%1 slip view open").arg(QString::fromUtf8(what)), secs);
}

}  // namespace

int main(int argc, char** argv) {
    app::TuneHeapForLargeLists();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const bench::GeneratorSizes sizes{
        .devices = 2000,
        .stockRows = 2000,
        .purchaseLines = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 200000,
        .salesLines = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 1000000,
    };
    const QString path = bench::OpenGeneratedDatabase(dir, sizes);
    if (path.isEmpty()) return 1;
    std::printf("(%d purchase and %d sales lines)\n", sizes.purchaseLines, sizes.salesLines);

    const forms::SlipFinderConfig& pf = purchase::PurchaseFinderConfig();
    const forms::SlipFinderConfig& sf = sales::SalesFinderConfig();
    forms::SlipFinder pfinder(pf);
    forms::SlipFinder sfinder(sf);
    forms::SlipListDialog plist(pf.listFormName, pf.listCaption, pf.listTitle, true, 14.25, pf.listColumns, 10395,
                                6900, nullptr);
    plist.show();
    forms::SlipListDialog slist(sf.listFormName, sf.listCaption, sf.listTitle, false, 14.25, sf.listColumns, 10395,
                                6900, nullptr);
    slist.show();
    forms::SlipListDialog choice(sf.choiceFormName, sf.choices[0].caption, sf.choices[0].titlePrefix, false, 12,
                                 sf.choices[0].columns, 5655, 5760, nullptr);
    choice.show();
    app.processEvents();

    const QString month = QStringLiteral("between '2025-03-01' and '2025-03-31'");
    Compare(app, path, "purchase header list, all slips", plist, pfinder.HeaderSelection({}, {}),
            Best(kBestPurchaseHeaders, {}));
    Compare(app, path, "purchase header list, one month", plist,
            pfinder.HeaderSelection(pf.dateCondition, {"2025-03-01", "2025-03-31"}),
            Best(kBestPurchaseHeaders, "where in_date " + month));
    const QString supplier = QStringLiteral("医疗器械供应公司7");
    Compare(app, path, "purchase header list, supplier name", plist,
            pfinder.HeaderSelection("dm_inh.gybh in (select gybh from gy where gymc=?)", {supplier, supplier},
                                    "gy.gymc=?"),
            Best(kBestPurchaseHeaders, "where gybh in (select gybh from gy where gymc='" + supplier + "')",
                 "and gy.gymc='" + supplier + "'"));
    Compare(app, path, "sales header list, all slips", slist, sfinder.HeaderSelection({}, {}),
            Best(kBestSalesHeaders, {}));
    Compare(app, path, "sales header list, one month", slist,
            sfinder.HeaderSelection(sf.dateCondition, {"2025-03-01", "2025-03-31"}),
            Best(kBestSalesHeaders, "where xsh_date " + month));
    const QString customer = QStringLiteral("第7人民医院");
    Compare(app, path, "sales header list, customer name", slist,
            sfinder.HeaderSelection("dm_outh.khbh in (select khbh from kh where khmc=?)", {customer, customer},
                                    "kh.khmc=?"),
            Best(kBestSalesHeaders, "where khbh in (select khbh from kh where khmc='" + customer + "')",
                 "where kh.khmc='" + customer + "' order by h.outhbh"));
    // Each customer of the slips once, by an index seek per code, with its name.
    Compare(app, path, "sales customer choice list", choice, app::SqlText(sf.choices[0].statement),
            QStringLiteral("with recursive c(k) as (select min(khbh) from dm_outh union all select (select min(khbh) "
                           "from dm_outh where khbh>c.k) from c where c.k is not null) select c.k,kh.khmc from c "
                           "left join kh on kh.khbh=c.k where c.k is not null order by c.k"));

    const QString pnumber = plist.Grid()->Rows() > 1 ? plist.Grid()->TextMatrix(1, 1) : QString();
    app::ResultSetPtr first = app::RunSql(app::SqlText("select inhbh from dm_inh limit 1"));
    BenchView(app, pf, first ? first->TextAt(0, 0) : pnumber, "purchase");
    first = app::RunSql(app::SqlText("select outhbh from dm_outh limit 1"));
    BenchView(app, sf, first ? first->TextAt(0, 0) : QString(), "sales");

    BenchReturn(app, purchase::PurchaseReturnKind(), false);
    BenchReturn(app, sales::SalesReturnKind(), true);
    return bench::PrintFigures();
}
