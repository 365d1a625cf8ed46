// Stock statistics on five stock rows: device A in two warehouses, a row at
// 0, a row whose warehouse is missing, a row whose device is missing. Every
// group and total below is worked out by hand from the rows.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/registry.h"
#include "forms/groupstats.h"
#include "forms/spreadsheet.h"
#include "stock/stockstats.h"
#include "tests/workbook.h"
#include "tests/stats_support.h"
#include "tests/support.h"

using namespace forms;
using namespace testing_support;

namespace {

// ypbh, pi_no, yx_date, in_danj, sl, yshj, ckbh
//   A  in 01: 2 × 10.00 = 20.00, 2 × 12.50 = 25.00
//   A  in 02: 3 × 10.00 = 30.00, 3 × 13.00 = 39.00
//   B  in 01: 0 × 5.00  =  0.00, 0 × 6.00  =  0.00   (empty row)
//   B  in 99: 4 × 1.25  =  5.00, 4 × 2.005 =  8.02   (warehouse missing)
//   Z  in 01: 1 × 7.00  =  7.00, 1 × 9.00  =  9.00   (device missing)
// all rows: 62.00 and 81.02
void Fixture() {
    Exec("delete from dm_kucun");
    Exec("delete from dm_yp");
    Exec("delete from dm_ck");
    Exec("delete from dm_yplb");
    Exec("insert into dm_yplb (lbbh,lbmc) values ('L1','敷料'),('L2','器具')");
    Exec("insert into dm_yp (ypbh,ypmc,lbbh) values ('A','纱布','L1'),('B','镊子','L2')");
    Exec("insert into dm_ck (ckbh,ckmc) values ('01','一号库'),('02','二号库')");
    Exec("insert into dm_kucun values ('A','p1','2027-01-01',10,2,12.5,'01'),"
         "('A','p2','2027-01-01',10,3,13,'02'),('B','p3','',5,0,6,'01'),"
         "('B','p4','',1.25,4,2.005,'99'),('Z','p5','',7,1,9,'01')");
}

QStringList GridRows(const app::FlexGrid* grid) {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid->Cols(); ++c) cells << grid->TextMatrix(r, c);
        out << cells.join('|');
    }
    return out;
}

}  // namespace

class TestStockStats : public QObject {
    Q_OBJECT
    TempDatabase db;
    app::RecordingSeams seams;
    std::unique_ptr<app::ScopedSeams> scoped;

    GroupStatsWindow* OpenFromChooser(GroupChooser* chooser, int mode) {
        QTest::mouseClick(chooser->Button(mode), Qt::LeftButton);
        return chooser->findChild<GroupStatsWindow*>(QStringLiteral("frmkucunquiretj1"));
    }

private slots:
    void initTestCase() {
        scoped = std::make_unique<app::ScopedSeams>(&seams);
        app::RegisterAllWindows();
    }
    void init() {
        seams.clear();
        Fixture();
    }

    void groupings_data();
    void groupings();
    void groupSums_data();
    void groupSums();
    void largeTotalsReadWhole_data();
    void largeTotalsReadWhole();
    void emptyStockAndExport();
    void failedStatementWarns();
    void registeredCommand();
};

void TestStockStats::groupings_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QStringList>("rows");
    // Z is missing from dm_yp but its warehouse exists; 99 is in no group.
    QTest::newRow("warehouse") << 1 << "各  仓  库   统  计"
                               << QStringList{"仓库编号", "仓库名称", "金额（按进货）", "金额（按预售）"}
                               << QStringList{"01|一号库|27.00|34.00", "02|二号库|30.00|39.00"};
    // Z's rows belong to no device group; B's empty row still forms its group.
    QTest::newRow("device") << 2 << "各  器  械  编  号  统  计"
                            << QStringList{"器械编号", "器械名称", "数量", "金额（按进货）", "金额（按预售）"}
                            << QStringList{"A|纱布|5|50.00|64.00", "B|镊子|4|5.00|8.02"};
    QTest::newRow("category") << 3 << "各  器  械  类  别  统  计"
                              << QStringList{"分类编号", "分类名称", "金额（按进货）", "金额（按预售）"}
                              << QStringList{"L1|敷料|50.00|64.00", "L2|器具|5.00|8.02"};
}

void TestStockStats::groupings() {
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, rows);
    auto* chooser = stock::MakeStockStatsChooser(nullptr);
    chooser->show();
    GroupStatsWindow* w = OpenFromChooser(chooser, mode);
    QVERIFY(w);
    QCOMPARE(app::StockStatsMode, mode);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("库存统计"));
    QCOMPARE(w->Title()->text(), title);
    QStringList heads;
    for (int c = 1; c < w->Grid()->Cols(); ++c) heads << w->Grid()->TextMatrix(0, c);
    QCOMPARE(heads, headings);
    QCOMPARE(GridRows(w->Grid()), rows);
    // Totals take every stock row.
    QCOMPARE(w->TotalBox(0)->text(), QStringLiteral("62.00"));
    QCOMPARE(w->TotalBox(1)->text(), QStringLiteral("81.02"));

    // Export: title C1, headings row 2, groups from row 3, totals after them.
    w->ExportAction()->trigger();
    QCOMPARE(seams.openedDocuments.size(), size_t(1));
    QHash<QString, SheetCell> cells;
    QVERIFY(ReadFirstSheet(seams.openedDocuments.back(), cells));
    QCOMPARE(cells.value("C1").text, title);
    QCOMPARE(cells.value("A2").text, headings[0]);
    QCOMPARE(cells.value("A3").text, rows[0].section('|', 0, 0));
    QCOMPARE(cells.value(CellRef(3, headings.size())).number, rows[0].section('|', -1).toDouble());
    const int totalsRow = 2 + 1 + rows.size();
    QCOMPARE(cells.value(CellRef(totalsRow, 1)).text, QStringLiteral("合计金额（按进货）："));
    QCOMPARE(cells.value(CellRef(totalsRow, 2)).number, 62.0);
    QCOMPARE(cells.value(CellRef(totalsRow, 3)).text, QStringLiteral("合计金额（按预售)："));
    QCOMPARE(cells.value(CellRef(totalsRow, 4)).number, 81.02);
    QVERIFY(!cells.contains(CellRef(totalsRow + 1, 1)));

    // 退回 brings the chooser back; the next button builds a fresh window.
    w->ExitAction()->trigger();
    QVERIFY(!w->isVisible());
    QVERIFY(chooser->isVisible());
    delete chooser;
}

// Each group is its exact sum rounded half away from zero, and the totals
// line adds the groups as shown; a stored quantity counts as its cell shows it.
// Products that end in half a cent:
//   A in 01: 1.5 × 1.15 = 1.725, 1.5 × 2.55 = 3.825
//   A in 02: 0.7 × 1.15 = 0.805, 0.7 × 2.55 = 1.785
// Quantities left by binary sums: A's 0.7 + 0.2 stored as 0.8999999999999999
// is 0.9, B's 10000000000.1 and -10000000000 add up to 0.1:
//   A in 01: 0.9 × 0.05 = 0.045, 0.9 × 0.15 = 0.135
//   B in 01: 10000000000.1 × 1, B in 02: -10000000000 × 1
void TestStockStats::groupSums_data() {
    QTest::addColumn<QString>("stock");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("atPurchase");
    QTest::addColumn<QString>("atSale");
    const QString halves = QStringLiteral("('A','p1','',1.15,1.5,2.55,'01'),('A','p2','',1.15,0.7,2.55,'02')");
    QTest::newRow("half cents, warehouse") << halves << 1 << QStringList{"01|一号库|1.73|3.83", "02|二号库|0.81|1.79"}
                                           << "2.54" << "5.62";
    QTest::newRow("half cents, device") << halves << 2 << QStringList{"A|纱布|2.2|2.53|5.61"} << "2.53" << "5.61";
    QTest::newRow("half cents, category") << halves << 3 << QStringList{"L1|敷料|2.53|5.61"} << "2.53" << "5.61";
    const QString shown = QStringLiteral("('A','p1','',0.05,0.8999999999999999,0.15,'01'),"
                                         "('B','p2','',1,10000000000.1,1,'01'),('B','p3','',1,-10000000000,1,'02')");
    QTest::newRow("quantities as shown, warehouse")
        << shown << 1 << QStringList{"01|一号库|10000000000.15|10000000000.24", "02|二号库|-10000000000.00|-10000000000.00"}
        << "0.15" << "0.24";
    QTest::newRow("quantities as shown, device")
        << shown << 2 << QStringList{"A|纱布|0.9|0.05|0.14", "B|镊子|0.1|0.10|0.10"} << "0.15" << "0.24";
    QTest::newRow("quantities as shown, category")
        << shown << 3 << QStringList{"L1|敷料|0.05|0.14", "L2|器具|0.10|0.10"} << "0.15" << "0.24";
}

void TestStockStats::groupSums() {
    QFETCH(QString, stock);
    QFETCH(int, mode);
    QFETCH(QStringList, rows);
    QFETCH(QString, atPurchase);
    QFETCH(QString, atSale);
    Exec("delete from dm_kucun");
    Exec("insert into dm_kucun values " + stock);
    auto* chooser = stock::MakeStockStatsChooser(nullptr);
    chooser->show();
    GroupStatsWindow* w = OpenFromChooser(chooser, mode);
    QVERIFY(w);
    QCOMPARE(GridRows(w->Grid()), rows);
    QCOMPARE(w->TotalBox(0)->text(), atPurchase);
    QCOMPARE(w->TotalBox(1)->text(), atSale);
    delete chooser;
}

// Totals of 22 and 34 digits and one of 11 read whole in every grouping, at
// the window's design size, clear of each other, of the grid and of the
// toolbars (which go below the totals when the line cannot hold them all).
void TestStockStats::largeTotalsReadWhole_data() {
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("salePrice");
    QTest::addColumn<QString>("atPurchase");
    QTest::addColumn<QString>("atSale");
    // 62.00 and 81.02 from the fixture's rows
    QTest::newRow("22 and 11 digits") << 999999999999.0 << 9999999999.0 << 2.5 << "9999999998990000000063.00"
                                      << "25000000078.52";
    QTest::newRow("34 digits") << 1e33 << 9.99 << 1e33 << "9990000000000000000000000000000062.00"
                               << "9990000000000000000000000000000081.02";
}

void TestStockStats::largeTotalsReadWhole() {
    QFETCH(double, price);
    QFETCH(double, quantity);
    QFETCH(double, salePrice);
    QFETCH(QString, atPurchase);
    QFETCH(QString, atSale);
    QVERIFY(Exec("insert into dm_kucun values ('A','big','',?,?,?,'01')", {price, quantity, salePrice}));
    auto* chooser = stock::MakeStockStatsChooser(nullptr);
    chooser->show();
    const GroupStatsConfig& config = stock::StockStatsConfig();
    for (int mode = 1; mode <= 3; ++mode) {
        QTest::mouseClick(chooser->Button(mode), Qt::LeftButton);
        auto* w = stats_testing::Shown<GroupStatsWindow>(chooser, QStringLiteral("frmkucunquiretj1"));
        QVERIFY(w);
        QCOMPARE(w->TotalBox(0)->text(), atPurchase);
        QCOMPARE(w->TotalBox(1)->text(), atSale);
        const QString hidden = stats_testing::HiddenAtDesignSize(w, config.width, config.height);
        QVERIFY2(hidden.isEmpty(), qPrintable(QStringLiteral("mode %1: %2").arg(mode).arg(hidden)));
        w->ExitAction()->trigger();
    }
    delete chooser;
}

void TestStockStats::emptyStockAndExport() {
    Exec("delete from dm_kucun");
    auto* chooser = stock::MakeStockStatsChooser(nullptr);
    GroupStatsWindow* w = OpenFromChooser(chooser, 1);
    QVERIFY(w);
    QCOMPARE(w->Grid()->Rows(), 1);
    QCOMPARE(w->TotalBox(0)->text(), QStringLiteral("0.00"));
    QCOMPARE(w->TotalBox(1)->text(), QStringLiteral("0.00"));
    w->ExportAction()->trigger();
    QHash<QString, SheetCell> cells;
    QVERIFY(ReadFirstSheet(seams.openedDocuments.back(), cells));
    QCOMPARE(cells.value("A2").text, QStringLiteral("仓库编号"));
    QCOMPARE(cells.value("A3").text, QStringLiteral("合计金额（按进货）："));
    QCOMPARE(cells.value("B3").number, 0.0);
    delete chooser;
}

void TestStockStats::failedStatementWarns() {
    // A broken grouping shows a warning and no window with zeros.
    GroupStatsConfig config = stock::StockStatsConfig();
    config.modes[0].statement = QStringLiteral("select code from nowhere");
    QWidget owner;
    GroupStatsWindow* w = OpenGroupStats(config, 1, QString(), QString(), &owner);
    QVERIFY(!w);
    QCOMPARE(seams.messages.size(), size_t(1));
    QCOMPARE(seams.messages[0].title, QStringLiteral("警告"));
    QVERIFY2(seams.messages[0].text.contains(QStringLiteral("nowhere")), qPrintable(seams.messages[0].text));
    QVERIFY(!owner.findChild<GroupStatsWindow*>());
}

void TestStockStats::registeredCommand() {
    const app::CommandWindow* cw = app::FindCommandWindow(QStringLiteral("memuct"));
    QVERIFY(cw && cw->create);
    QVERIFY(!cw->child);
    QWidget* w = cw->create(nullptr);
    QCOMPARE(w->objectName(), QStringLiteral("frmkucunquiretj"));
    QCOMPARE(w->windowTitle(), QStringLiteral("选择条件统计"));
    delete w;
}

QTEST_MAIN(TestStockStats)
#include "tst_stockstats.moc"
