// Purchase statistics on eight purchase lines, every figure worked out by
// hand below: the period check, the six groupings with the period's total,
// the condition builder (precedence, text order, typed numbers, quotes) and
// the line result with its totals, and each export read back.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/money.h"
#include "app/registry.h"
#include "app/textutil.h"
#include "forms/perioddialog.h"
#include "forms/tradestats.h"
#include "purchase/purchasestats.h"
#include "tests/stats_support.h"
#include "tests/support.h"

using namespace forms;
using namespace testing_support;
using namespace stats_testing;

namespace {

// The period is March 2026. Amount = price × quantity.
//  L1 20260228001 02-28 G1 Y1 A 10.00 × 5    = 50.00   before the period
//  L2 20260301001 03-01 G1 Y1 A 10.00 × 2    = 20.00   first day   K1 admin
//  L3 20260301001 03-01 G1 Y1 B  3.20 × 12.5 = 40.00               K1 admin
//  L4 20260315001 03-15 G3 Y2 A 10.00 × 4    = 40.00   G3 deleted  K2 clerk
//  L5 20260315002 03-15 G2 Y2 C 12.346 × 3   = 37.038              K2 clerk  bz "10"
//  L6 HAND-7      03-20 G2 Y1 A 10.00 × 1.5  = 15.00   typed number K2 admin bz "9"
//  L7 20260331001 03-31 G1 Y2 B  3.20 × 2.5  =  8.00   last day    K1 ""     yshouzl "O'Neil"
//  L8 20260401001 04-01 G1 Y1 C  2.50 × 10   = 25.00   after the period
// In the period: 20 + 40 + 40 + 37.038 + 15 + 8 = 160.038, shown 160.04.
void Fixture() {
    // Empties every table the statistics read before filling them, so the hand-worked figures
    // above hold whatever an earlier case or run left behind.
    for (const char* t : {"dm_inh", "dm_yp", "dm_yplb", "gy", "dm_ywy", "dm_ck"})
        Exec(QStringLiteral("delete from %1").arg(t));
    // Every device names one of these two categories; the list of every line also joins dm_yplb,
    // so a device whose category were missing would drop out of that list.
    Exec("insert into dm_yplb (lbbh,lbmc) values ('L1','敷料'),('L2','器具')");
    // Three devices; the device grouping puts each name beside its summed quantity and amount,
    // e.g. A in March is 2 + 4 + 1.5 = 7.5 and 20 + 40 + 15 = 75.00, L4 included because its
    // device row exists.
    Exec("insert into dm_yp (ypbh,ypmc,lbbh,dw,gg,fac_name,pzwh) values ('A','纱布','L1','包','10cm','甲厂','Z1'),"
         "('B','镊子','L2','把','12cm','乙厂','Z2'),('C','剪刀','L2','把','14cm','丙厂','Z3')");
    // G3 is left out on purpose: L4 keeps a supplier key without a master row, so the supplier
    // grouping has no row for it, the period total still counts its 40.00, and the list of every
    // line leaves L4 out.
    Exec("insert into gy (gybh,gymc) values ('G1','甲公司'),('G2','乙公司')");
    // Salesperson sums in March: Y1 has L2, L3 and L6 for 20 + 40 + 15 = 75.00; Y2 has L4, L5 and
    // L7 for 40 + 37.038 + 8 = 85.038, shown 85.04.
    Exec("insert into dm_ywy (ywybh,ywymc) values ('Y1','张三'),('Y2','李四')");
    // Warehouse sums in March: K1 has L2, L3 and L7 for 20 + 40 + 8 = 68.00; K2 has L4, L5 and L6
    // for 40 + 37.038 + 15 = 92.038, shown 92.04.
    Exec("insert into dm_ck (ckbh,ckmc) values ('K1','一号库'),('K2','二号库')");
    // L2 and L3 share one slip number, so the slip grouping adds them to 60.00; L7's empty user_id
    // becomes the operator grouping's empty key; the doubled quote stores O'Neil; bz holds "10"
    // and "9" as text for the text-order case.
    Exec("insert into dm_inh (inhbh,in_date,gybh,ywybh,ypbh,pi_no,yx_date,in_danj,in_sl,yshj,ckbh,yshouzl,bz,"
         "user_id) values "
         "('20260228001','2026-02-28','G1','Y1','A','P1','',10,5,12,'K1','','','admin'),"
         "('20260301001','2026-03-01','G1','Y1','A','P1','2028-01-01',10,2,12,'K1','合格','','admin'),"
         "('20260301001','2026-03-01','G1','Y1','B','P2','',3.2,12.5,4,'K1','','','admin'),"
         "('20260315001','2026-03-15','G3','Y2','A','P3','',10,4,12,'K2','','','clerk'),"
         "('20260315002','2026-03-15','G2','Y2','C','P4','',12.346,3,15,'K2','','10','clerk'),"
         "('HAND-7','2026-03-20','G2','Y1','A','P1','',10,1.5,12,'K2','','9','admin'),"
         "('20260331001','2026-03-31','G1','Y2','B','P2','',3.2,2.5,4,'K1','O''Neil','',''),"
         "('20260401001','2026-04-01','G1','Y1','C','P4','',2.5,10,3,'K1','','','admin')");
}

// Both bounds are inclusive: L2 on the first day and L7 on the last are inside the period, L1 and
// L8 one day either side are outside.
const QDate kStart(2026, 3, 1);
const QDate kEnd(2026, 3, 31);

}  // namespace

// Runs against one temporary database filled once by Fixture; each case opens a fresh chooser, and
// cases that add lines undo them with a rolled-back transaction or a delete so later cases see the
// fixture alone.
class TestPurchaseStats : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Records the warnings and exported sheets in place of showing or writing them; seams.texts(),
    // messages and LastSheet read what a case produced.
    app::RecordingSeams seams;
    // Installs the recording seams for the whole run, before any window is registered or opened.
    std::unique_ptr<app::ScopedSeams> scoped;
    // Parent that Shown searches for the windows each step opens; created in init and deleted in
    // cleanup.
    TradeStatsChooser* chooser = nullptr;

    // 常用汇总统计 with a period, 确定.
    void ConfirmPeriod(const QDate& start, const QDate& end) {
        // Button 0 is the common summary; it must show the period dialog, whose start picker has
        // to default to today before SetPeriod overrides it.
        QTest::mouseClick(chooser->Button(0), Qt::LeftButton);
        // A failing QVERIFY in this helper returns only from the helper; callers then check for
        // the window they expect next, so the failure is still reported there.
        auto* period = Shown<PeriodDialog>(chooser, "frminhquiretimes");
        QVERIFY(period);
        QCOMPARE(period->StartPicker()->date(), QDate::currentDate());
        period->SetPeriod(start, end);
        QTest::mouseClick(period->OkButton(), Qt::LeftButton);
        // The dialog hides after OK whether the period is accepted or refused; periodCheck tells
        // the two apart by the grouping chooser and the warning.
        QVERIFY(!period->isVisible());
    }

    // 常用汇总统计 over a period, then a grouping: its result window.
    GroupStatsWindow* OpenGrouping(int mode, const QDate& start, const QDate& end) {
        // A refused period leaves no grouping chooser; returning nullptr lets the caller's QVERIFY
        // report it rather than clicking through a null pointer.
        ConfirmPeriod(start, end);
        auto* grouping = Shown<GroupChooser>(chooser, "frminhquirexztj");
        if (!grouping) return nullptr;
        QTest::mouseClick(grouping->Button(mode), Qt::LeftButton);
        // The result window of the clicked grouping, looked up under the chooser.
        return Shown<GroupStatsWindow>(chooser, "frminhquiretj");
    }

    // Button 1 opens the condition builder; null if it did not appear.
    ConditionBuilder* OpenBuilder() {
        QTest::mouseClick(chooser->Button(1), Qt::LeftButton);
        return Shown<ConditionBuilder>(chooser, "frminhwnquire");
    }

private slots:
    // Seams go in first so every message raised while registering windows or filling the database
    // is recorded; the fixture is built once for all cases.
    void initTestCase() {
        scoped = std::make_unique<app::ScopedSeams>(&seams);
        app::RegisterAllWindows();
        Fixture();
    }
    // Clearing the recorded messages makes each case's checks on seams.texts() and messages see
    // only its own warnings.
    void init() {
        seams.clear();
        chooser = OpenCommand<TradeStatsChooser>("menutjcx");
        QVERIFY(chooser);
    }
    // Deletes the chooser opened by init so the next case starts from a fresh one.
    void cleanup() {
        delete chooser;
        chooser = nullptr;
    }

    void chooser_();
    void periodCheck_data();
    void periodCheck();
    void groupings_data();
    void groupings();
    void exactAmounts_data();
    void exactAmounts();
    void largeTotalsReadWhole_data();
    void largeTotalsReadWhole();
    void groupingExport();
    void builder_data();
    void builder();
    void builderRefusesEmpty();
    void allLinesAndTotals();
    void lineExport();
    void quantitiesAddExactly();
    void deviceQuantityAddsExactly();
    void groupingsMatchPlainJoin();
    void longListsShowTheirFirstPageAtOnce();
};

// The helpers above rely on this button order: 0 for the period and groupings, 1 for the builder,
// 2 for every line.
void TestPurchaseStats::chooser_() {
    QCOMPARE(chooser->windowTitle(), QStringLiteral("进货统计查询"));
    QCOMPARE(chooser->Button(0)->text(), QStringLiteral("常用汇总统计"));
    QCOMPARE(chooser->Button(1)->text(), QStringLiteral("万能查询"));
    QCOMPARE(chooser->Button(2)->text(), QStringLiteral("查看所有进货数据"));
}

// A period passes only if at least one purchase line falls inside it: 2 to 14 March lies between
// L2 and L4 and holds none, a start after the end is refused, and today is expected to hold no
// fixture line.
void TestPurchaseStats::periodCheck_data() {
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("passes");
    QTest::newRow("today only") << QDate::currentDate() << QDate::currentDate() << false;
    QTest::newRow("first day only") << kStart << kStart << true;
    QTest::newRow("last day only") << kEnd << kEnd << true;
    QTest::newRow("start after end") << kEnd << kStart << false;
    QTest::newRow("no line") << QDate(2026, 3, 2) << QDate(2026, 3, 14) << false;
}

void TestPurchaseStats::periodCheck() {
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, passes);
    // Seeds the shared period with 2025 so a refused period can be seen to leave it alone while an
    // accepted one overwrites it.
    app::PurchaseStatsFrom = QStringLiteral("2025-01-01");
    app::PurchaseStatsTo = QStringLiteral("2025-12-31");
    ConfirmPeriod(start, end);
    auto* grouping = Shown<GroupChooser>(chooser, "frminhquirexztj");
    // An accepted period is copied both to the shared values and to the grouping chooser, with no
    // warning.
    if (passes) {
        QVERIFY(seams.messages.empty());
        QVERIFY(grouping);
        QCOMPARE(app::PurchaseStatsFrom, DateText(start));
        QCOMPARE(app::PurchaseStatsTo, DateText(end));
        QCOMPARE(grouping->From(), DateText(start));
        QCOMPARE(grouping->To(), DateText(end));
        // 退回 changes nothing.
        const int mode = app::PurchaseStatsMode;
        // Leaving the grouping chooser without picking a grouping must not touch the shared mode.
        grouping->ExitAction()->trigger();
        QCOMPARE(app::PurchaseStatsMode, mode);
    } else {
        // A refused period opens no grouping chooser and raises exactly one warning.
        QVERIFY(!grouping);
        QCOMPARE(seams.texts(), QStringList{QStringLiteral("没有数据！")});
        QCOMPARE(seams.messages[0].title, QStringLiteral("警告"));
        // The last accepted period stays.
        QCOMPARE(app::PurchaseStatsFrom, QStringLiteral("2025-01-01"));
        QCOMPARE(app::PurchaseStatsTo, QStringLiteral("2025-12-31"));
    }
    // The chooser stays open either way, ready for another period.
    QVERIFY(chooser->isVisible());
}

// Mode numbers are the grouping chooser's buttons; every amount is the exact sum of the fixture's
// March lines rounded to cents, and rows come in key order.
void TestPurchaseStats::groupings_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("rows");
    // Device B is L3 and L7: 12.5 + 2.5 = 15 and 40 + 8 = 48.00; C is L5 alone, 37.038 shown
    // 37.04.
    QTest::newRow("device") << 1 << "各  医  疗  器  械  进  货   统  计"
                            << QStringList{"A|纱布|7.5|75.00", "B|镊子|15|48.00", "C|剪刀|3|37.04"};
    // G3 is no longer in gy: its 40.00 is in the total only.
    QTest::newRow("supplier") << 2 << "各  供  应  商  进  货  统  计"
                              << QStringList{"G1|甲公司|68.00", "G2|乙公司|52.04"};
    // Sums are worked out beside the dm_ywy rows in Fixture.
    QTest::newRow("salesperson") << 3 << "各  业  务  员  进  货  统  计"
                                 << QStringList{"Y1|张三|75.00", "Y2|李四|85.04"};
    // Sums are worked out beside the dm_ck rows in Fixture.
    QTest::newRow("warehouse") << 4 << "各  仓  库  进  货  统  计"
                               << QStringList{"K1|一号库|68.00", "K2|二号库|92.04"};
    // The slip grouping joins no supplier, so 20260315001 (L4, whose supplier is gone) keeps its
    // 40.00; HAND-7 sorts after the digit slips.
    QTest::newRow("slip") << 5 << "各  单  号  进  货  统  计"
                          << QStringList{"20260301001|60.00", "20260315001|40.00", "20260315002|37.04",
                                         "20260331001|8.00", "HAND-7|15.00"};
    // L7's empty operator sorts first; admin is L2 + L3 + L6 = 75.00, clerk is L4 + L5 = 77.038,
    // shown 77.04.
    QTest::newRow("operator") << 6 << "各  操  作  员  统  计"
                              << QStringList{"|8.00", "admin|75.00", "clerk|77.04"};
}

// Clicking a grouping stores its number in the shared mode, hides the grouping chooser and opens
// the result with the chosen period in its boxes.
void TestPurchaseStats::groupings() {
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QStringList, rows);
    ConfirmPeriod(kStart, kEnd);
    auto* grouping = Shown<GroupChooser>(chooser, "frminhquirexztj");
    QVERIFY(grouping);
    QTest::mouseClick(grouping->Button(mode), Qt::LeftButton);
    QCOMPARE(app::PurchaseStatsMode, mode);
    QVERIFY(!grouping->isVisible());
    auto* result = Shown<GroupStatsWindow>(chooser, "frminhquiretj");
    QVERIFY(result);
    QCOMPARE(result->windowTitle(), QStringLiteral("进货统计"));
    QCOMPARE(result->Title()->text(), title);
    QCOMPARE(result->FromBox()->text(), QStringLiteral("2026-03-01"));
    QCOMPARE(result->ToBox()->text(), QStringLiteral("2026-03-31"));
    QCOMPARE(GridRows(result->Grid()), rows);
    // The total is the period's 160.04 in every grouping, even the supplier one whose rows add
    // only to 68.00 + 52.04 = 120.04, because L4's 40.00 counts there without a row.
    QCOMPARE(result->TotalBox(0)->text(), QStringLiteral("160.04"));
    // Leaving the result goes back to the chooser itself, not to the grouping chooser.
    result->ExitAction()->trigger();
    QVERIFY(chooser->isVisible());
    QVERIFY(!Shown<GroupChooser>(chooser, "frminhquirexztj"));
}

// Two May lines, M1 from G1 and M2 (0.7 × 1.15 = 0.805) from G2, grouped by
// device and by supplier, and the same lines in the list of every line.
// - half cents: M1 1.5 × 1.15 = 1.725; each group is its exact sum rounded
//   half away from zero, and the total adds the groups as shown;
// - beyond range: M1 stored by another program at 10^33 × 1000, an amount of
//   10^34 yuan, cannot be counted: its cell, its group and every total over it
//   show "超出范围", never a number; the other groups count as before;
// - stored numbers: a price stored as 1e23, or near 10^25, counts as its
//   shortest decimal in the line's amount as in the groups, and one stored as
//   10^34 is "超出范围" in both.
void TestPurchaseStats::exactAmounts_data() {
    // M1's price and quantity vary per row; M2 stays 1.15 × 0.7 = 0.805 from G2, so its line
    // always shows 0.81.
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("lineAmount");
    // One device group holds both lines: 1.725 + 0.805 = 2.53 exactly and 1.5 + 0.7 = 2.2; M1's
    // own line rounds 1.725 half away from zero to 1.73.
    QTest::newRow("half cents, device") << 1.15 << 1.5 << 1 << QStringList{"A|纱布|2.2|2.53"} << "2.53" << "1.73";
    // Two supplier groups round alone, 1.725 to 1.73 and 0.805 to 0.81, and the total adds them as
    // shown: 1.73 + 0.81 = 2.54, a cent above the device case's 2.53.
    QTest::newRow("half cents, supplier") << 1.15 << 1.5 << 2 << QStringList{"G1|甲公司|1.73", "G2|乙公司|0.81"}
                                          << "2.54" << "1.73";
    // The quantity still adds to 1000 + 0.7 = 1000.7, but the amount and the total over it show
    // the out-of-range text.
    QTest::newRow("beyond range, device") << 1e33 << 1000.0 << 1 << QStringList{"A|纱布|1000.7|超出范围"}
                                          << app::kOutOfRangeText << app::kOutOfRangeText;
    // Only G1's group holds M1 and shows the out-of-range text; G2 keeps 0.81, and the total over
    // both is out of range.
    QTest::newRow("beyond range, supplier") << 1e33 << 1000.0 << 2 << QStringList{"G1|甲公司|超出范围", "G2|乙公司|0.81"}
                                            << app::kOutOfRangeText << app::kOutOfRangeText;
    // The stored double 1e23 counts as its shortest decimal, a 1 with 23 zeros; adding M2's 0.805
    // gives the .81 of the group and total while M1's own line ends .00.
    QTest::newRow("stored 1e23") << 1e23 << 1.0 << 1 << QStringList{"A|纱布|1.7|100000000000000000000000.81"}
                                 << "100000000000000000000000.81" << "100000000000000000000000.00";
    // The shortest decimal 37163072504805467 × 10^9 times 3 is 111489217514416401 × 10^9, the
    // 27-digit figure in the group, and .81 comes again from M2.
    QTest::newRow("stored near 10^25")
        << 3.7163072504805467e25 << 3.0 << 1 << QStringList{"A|纱布|3.7|111489217514416401000000000.81"}
        << "111489217514416401000000000.81" << "111489217514416401000000000.00";
    // A 35-digit amount, one integer digit more than the 34 that largeTotalsReadWhole reads in
    // full, shows the out-of-range text in the group and the total.
    QTest::newRow("stored 10^34") << 1e34 << 1.0 << 1 << QStringList{"A|纱布|1.7|超出范围"} << app::kOutOfRangeText
                                  << app::kOutOfRangeText;
}

// Both lines go in inside a transaction that is rolled back at the end, so the May lines never
// reach other cases or data rows.
void TestPurchaseStats::exactAmounts() {
    QFETCH(double, price);
    QFETCH(double, quantity);
    QFETCH(int, mode);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    QFETCH(QString, lineAmount);
    app::Transaction tx;
    // Price and quantity are bound as parameters so the stored values are exactly the data row's
    // doubles.
    QVERIFY(Exec("insert into dm_inh (inhbh,in_date,gybh,ywybh,ypbh,in_danj,in_sl,ckbh,user_id) values "
                 "('M1','2026-05-02','G1','Y1','A',?,?,'K1','admin'),"
                 "('M2','2026-05-03','G2','Y1','A',1.15,0.7,'K1','admin')",
                 {price, quantity}));
    // May holds only M1 and M2, so the grouping shows just these two lines.
    GroupStatsWindow* result = OpenGrouping(mode, QDate(2026, 5, 1), QDate(2026, 5, 31));
    QVERIFY(result);
    QCOMPARE(GridRows(result->Grid()), rows);
    QCOMPARE(result->TotalBox(0)->text(), total);
    result->close();

    // The list of every line has no period, so it holds the fixture too; only slips starting with
    // M are kept, none of the fixture's slips do, and column 12 is the amount.
    QTest::mouseClick(chooser->Button(2), Qt::LeftButton);
    auto* lines = Shown<LineResultWindow>(chooser, "frminhquirewnqb");
    QVERIFY(lines);
    const app::FlexGrid* g = lines->Grid();
    QStringList amounts;
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 1).startsWith(QLatin1Char('M'))) amounts << g->TextMatrix(r, 1) + "|" + g->TextMatrix(r, 12);
    QCOMPARE(amounts, (QStringList{"M1|" + lineAmount, "M2|0.81"}));
    // When M1's amount is out of range, so is the amount total in box 2.
    if (lineAmount == app::kOutOfRangeText) QCOMPARE(lines->TotalBox(2)->text(), app::kOutOfRangeText);
    lines->close();
    tx.Rollback();
}

// The period's total of 22 or 34 digits reads whole in every grouping, and
// the line result's totals, at the window's design size, clear of each
// other, of the grid and of the toolbars.
void TestPurchaseStats::largeTotalsReadWhole_data() {
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("total");
    QTest::newRow("two lines of 22 digits") << 999999999999.0 << 9999999999.0 << "19999999997980000000002.00";
    QTest::newRow("34 digits") << 1e33 << 9.99 << "9990000000000000000000000000000000.00";
}

// Two lines of the 22-digit case each hold (10^12 − 1)(10^10 − 1) = 9999999998990000000001, and
// together 19999999997980000000002; the 34-digit case inserts one line of 1e33 × 9.99.
void TestPurchaseStats::largeTotalsReadWhole() {
    QFETCH(double, price);
    QFETCH(double, quantity);
    QFETCH(QString, total);
    app::Transaction tx;
    // the 22-digit line twice, as a slip of two such lines
    for (int line = 0; line < (total.size() < 30 ? 2 : 1); ++line)
        QVERIFY(Exec("insert into dm_inh (inhbh,in_date,gybh,ywybh,ypbh,in_danj,in_sl,ckbh,user_id) values "
                     "('M1','2026-05-02','G1','Y1','A',?,?,'K1','admin')",
                     {price, quantity}));
    // The result window's design width and height, at which every figure must read whole.
    const GroupStatsConfig& config = purchase::PurchaseStatsKind().result;
    // The lines share one device, supplier, salesperson, warehouse, slip and operator, so each of
    // the six groupings has one row and the same total.
    for (int mode = 1; mode <= 6; ++mode) {
        GroupStatsWindow* result = OpenGrouping(mode, QDate(2026, 5, 1), QDate(2026, 5, 31));
        QVERIFY(result);
        QCOMPARE(result->TotalBox(0)->text(), total);
        // Names every figure that is clipped or overlapped at the design size, with the mode added
        // so a failure tells which grouping it was.
        const QString hidden = HiddenAtDesignSize(result, config.width, config.height);
        QVERIFY2(hidden.isEmpty(), qPrintable(QStringLiteral("mode %1: %2").arg(mode).arg(hidden)));
        result->close();
    }
    // Opens the list of every line and reports any of its totals that does not read whole.
    const QString hidden = AllLinesHiddenFigures(chooser, purchase::PurchaseStatsKind().lineResult);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    tx.Rollback();
}

// Button 2 of the grouping chooser is the supplier grouping.
void TestPurchaseStats::groupingExport() {
    ConfirmPeriod(kStart, kEnd);
    QTest::mouseClick(Shown<GroupChooser>(chooser, "frminhquirexztj")->Button(2), Qt::LeftButton);
    auto* result = Shown<GroupStatsWindow>(chooser, "frminhquiretj");
    QVERIFY(result);
    result->ExportAction()->trigger();
    const auto cells = LastSheet(seams);
    // Row 1 holds the title, row 2 the period, row 3 the headings, rows 4 and 5 the two suppliers
    // and row 6 the total.
    QCOMPARE(CellText(cells, 1, 3), QStringLiteral("各  供  应  商  进  货  统  计"));
    QCOMPARE(CellText(cells, 2, 1), QStringLiteral("统计时段："));
    QCOMPARE(CellText(cells, 2, 2), QStringLiteral("2026-03-01"));
    QCOMPARE(CellText(cells, 2, 3), QStringLiteral("至"));
    QCOMPARE(CellText(cells, 2, 4), QStringLiteral("2026-03-31"));
    QCOMPARE(CellText(cells, 3, 1), QStringLiteral("供应商编号"));
    QCOMPARE(CellText(cells, 3, 3), QStringLiteral("进货金额"));
    QCOMPARE(CellText(cells, 4, 1), QStringLiteral("G1"));
    QCOMPARE(CellText(cells, 5, 3), QStringLiteral("52.04"));
    QCOMPARE(CellText(cells, 6, 1), QStringLiteral("合计进货金额:"));
    QCOMPARE(CellText(cells, 6, 2), QStringLiteral("160.04"));
    // The sheet ends with the total row: nothing is written below it.
    QVERIFY(!cells.contains(QStringLiteral("A7")));
}

// A step of the builder: connective ("并且"/"或者"), field, comparison, value;
// an empty field adds without ticking the box.
struct Step {
    // The connective picks the or/and option, field and comparison are chosen by displayed text,
    // and value is typed as is.
    QString connective, field, comparison, value;
    // Whether the box must be ticked when the step is added; the builder clicks the box only when
    // its state differs.
    bool tick = true;
};
// Lets a QTest data column hold a list of steps.
Q_DECLARE_METATYPE(std::vector<Step>)

void TestPurchaseStats::builder_data() {
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<QString>("expressionEnd");
    QTest::addColumn<QStringList>("lines");   // slip|device of each listed line, in order
    // The five March lines whose masters all exist, in the result's order; L4 is missing because
    // its supplier is gone.
    const QStringList period{"20260301001|A", "20260301001|B", "20260315002|C", "HAND-7|A", "20260331001|B"};
    // An unticked box and no field: adding puts only the period into the expression, so nothing
    // follows the prefix.
    QTest::newRow("period alone") << std::vector<Step>{{"", "", "", "", false}} << "" << period;
    QTest::newRow("supplier") << std::vector<Step>{{"并且", "供应商编号", "等于", "G1"}} << " 并且 供应商编号等于G1"
                              << QStringList{"20260301001|A", "20260301001|B", "20260331001|B"};
    // and before or: (period and A) or C of any date.
    QTest::newRow("precedence") << std::vector<Step>{{"并且", "器械编号", "等于", "A"},
                                                     {"或者", "器械编号", "等于", "C"}}
                                << " 并且 器械编号等于A 或者 器械编号等于C"
                                << QStringList{"20260301001|A", "20260315002|C", "HAND-7|A", "20260401001|C"};
    // An or joins the period as one condition, so every period line stays and February's A line is
    // added; L4 is still missing without its supplier.
    QTest::newRow("first or") << std::vector<Step>{{"或者", "器械编号", "等于", "A"}} << " 或者 器械编号等于A"
                              << QStringList{"20260228001|A"} + period;
    // Text order: "9" is greater than "10".
    QTest::newRow("text order") << std::vector<Step>{{"并且", "备注", "大于", "10"}} << " 并且 备注大于10"
                                << QStringList{"HAND-7|A"};
    // The value is compared by its leading number 12, so only L3's 12.5 is greater.
    QTest::newRow("leading number") << std::vector<Step>{{"并且", "数量", "大于", "12abc"}}
                                    << " 并且 数量大于12abc" << QStringList{"20260301001|B"};
    // The apostrophe is matched as part of the value and does not end the statement.
    QTest::newRow("quote") << std::vector<Step>{{"并且", "经收结论", "等于", "O'Neil"}}
                           << " 并且 经收结论等于O'Neil" << QStringList{"20260331001|B"};
    // Spaces around the value are dropped in the expression and in the match.
    QTest::newRow("trimmed") << std::vector<Step>{{"并且", "批号", "等于", "  P4  "}} << " 并且 批号等于P4"
                             << QStringList{"20260315002|C"};
    // Unticked after the first addition: nothing changes.
    QTest::newRow("unticked add") << std::vector<Step>{{"并且", "器械编号", "等于", "B"},
                                                       {"或者", "器械编号", "等于", "C", false}}
                                  << " 并且 器械编号等于B" << QStringList{"20260301001|B", "20260331001|B"};
}

void TestPurchaseStats::builder() {
    QFETCH(std::vector<Step>, steps);
    QFETCH(QString, expressionEnd);
    QFETCH(QStringList, lines);
    ConditionBuilder* b = OpenBuilder();
    QVERIFY(b);
    QCOMPARE(b->windowTitle(), QStringLiteral("入货万能查询"));
    QCOMPARE(b->AddButton()->text(), QStringLiteral("加入查询条件"));
    // The builder offers 22 fields to compare, and its box starts unticked.
    QCOMPARE(b->FieldList()->count(), 22);
    QVERIFY(!b->Check()->isChecked());
    b->StartPicker()->setDate(kStart);
    b->EndPicker()->setDate(kEnd);
    for (const Step& s : steps) {
        // Clicks the box only when its state differs from the step's, so each step sets it and
        // never toggles it blindly.
        if (b->Check()->isChecked() != s.tick) QTest::mouseClick(b->Check(), Qt::LeftButton);
        if (!s.field.isEmpty()) {
            (s.connective == QStringLiteral("或者") ? b->OrOption() : b->AndOption())->setChecked(true);
            // findText picks the entry by its displayed text, as a user would read it.
            b->FieldList()->setCurrentIndex(b->FieldList()->findText(s.field));
            b->ComparisonList()->setCurrentIndex(b->ComparisonList()->findText(s.comparison));
            b->ValueBox()->setText(s.value);
        }
        QTest::mouseClick(b->AddButton(), Qt::LeftButton);
    }
    // The expression always starts with the period in the pickers' short date text.
    const QString prefix = QStringLiteral("查询入库时段为:") + ShortDateText(b->StartPicker()) + QStringLiteral("至") +
                           ShortDateText(b->EndPicker());
    QCOMPARE(b->Expression(), prefix + expressionEnd);
    // After the first addition the start date is locked, so the period in the prefix cannot change
    // under the conditions.
    QVERIFY(!b->StartPicker()->isEnabled());
    // The box stays ticked after a ticked addition; only a last unticked step leaves it clear.
    QVERIFY(b->Check()->isChecked() || !steps.back().tick);

    QTest::mouseClick(b->RunButton(), Qt::LeftButton);
    auto* result = Shown<LineResultWindow>(b, "frminhquirewnqb");
    QVERIFY(result);
    // Row count first, so a missing or extra line fails before the order check.
    QCOMPARE(GridRows(result->Grid(), 1, 1).size(), lines.size());
    QStringList got;
    // Column 1 is the slip number and column 7 the device code.
    for (int r = 1; r < result->Grid()->Rows(); ++r)
        got << result->Grid()->TextMatrix(r, 1) + QLatin1Char('|') + result->Grid()->TextMatrix(r, 7);
    QCOMPARE(got, lines);
    // Closing the result leaves the builder with its expression.
    result->ExitAction()->trigger();
    QVERIFY(b->isVisible());
    QCOMPARE(b->Expression(), prefix + expressionEnd);
}

// Running before any condition is added only warns, and no result window opens.
void TestPurchaseStats::builderRefusesEmpty() {
    ConditionBuilder* b = OpenBuilder();
    QTest::mouseClick(b->RunButton(), Qt::LeftButton);
    QCOMPARE(seams.texts(), QStringList{QStringLiteral("查询条件表达式不能为空，请加入查询条件！")});
    QVERIFY(!Shown<LineResultWindow>(b, "frminhquirewnqb"));
}

void TestPurchaseStats::allLinesAndTotals() {
    QTest::mouseClick(chooser->Button(2), Qt::LeftButton);
    auto* result = Shown<LineResultWindow>(chooser, "frminhquirewnqb");
    QVERIFY(result);
    QCOMPARE(result->windowTitle(), QStringLiteral("入库信息查询结果"));
    const app::FlexGrid* g = result->Grid();
    // The list has 25 columns, and column 12 holds the amount.
    QCOMPARE(g->Cols(), 25);
    QCOMPARE(g->TextMatrix(0, 12), QStringLiteral("金额"));
    // Every line whose masters exist (L4's supplier is gone), earliest first.
    QCOMPARE(GridRows(g, 1, 1),
             (QStringList{"20260228001", "20260301001", "20260301001", "20260315002", "HAND-7", "20260331001",
                          "20260401001"}));
    // 12.346 shows 12.35; 3 × 12.35 = 37.05.
    QCOMPARE(GridRows(g, 10, 13)[3], QStringLiteral("3|12.35|37.05|15.00"));
    // L3 shows 3.20 × 12.5 = 40.00, with 4.00 in the next column.
    QCOMPARE(GridRows(g, 10, 13)[2], QStringLiteral("12.5|3.20|40.00|4.00"));
    // Only L2 has an expiry date and an acceptance conclusion, so its row shows both.
    QCOMPARE(g->TextMatrix(2, 14), QStringLiteral("2028-01-01"));
    QCOMPARE(g->TextMatrix(2, 22), QStringLiteral("合格"));
    // 5 + 2 + 12.5 + 3 + 1.5 + 2.5 + 10 = 36.5;
    // 50.00 + 20.00 + 40.00 + 37.05 + 15.00 + 8.00 + 25.00 = 195.05.
    QCOMPARE(result->TotalBox(0)->text(), QStringLiteral("7"));
    QCOMPARE(result->TotalBox(1)->text(), QStringLiteral("36.5"));
    QCOMPARE(result->TotalBox(2)->text(), QStringLiteral("195.05"));
}

// The period is 31 March alone, so only L7 is listed.
void TestPurchaseStats::lineExport() {
    ConditionBuilder* b = OpenBuilder();
    b->StartPicker()->setDate(kEnd);
    b->EndPicker()->setDate(kEnd);
    QTest::mouseClick(b->AddButton(), Qt::LeftButton);
    QTest::mouseClick(b->RunButton(), Qt::LeftButton);
    auto* result = Shown<LineResultWindow>(b, "frminhquirewnqb");
    QVERIFY(result);
    result->ExportAction()->trigger();
    const auto cells = LastSheet(seams);
    // Row 1 holds the title, row 2 the headings, row 3 L7 and row 4 the totals; amounts are
    // written as numbers, so 8.00 reads 8.
    QCOMPARE(CellText(cells, 1, 5), QStringLiteral("入库信息查询结果"));
    QCOMPARE(CellText(cells, 2, 1), QStringLiteral("入库单号"));
    QCOMPARE(CellText(cells, 2, 24), QStringLiteral("操作员"));
    QCOMPARE(CellText(cells, 3, 1), QStringLiteral("20260331001"));
    QCOMPARE(CellText(cells, 3, 12), QStringLiteral("8"));
    QCOMPARE(CellText(cells, 4, 1), QStringLiteral("记录数:"));
    QCOMPARE(CellText(cells, 4, 2), QStringLiteral("1"));
    QCOMPARE(CellText(cells, 4, 3), QStringLiteral("合计数量:"));
    QCOMPARE(CellText(cells, 4, 4), QStringLiteral("2.5"));
    QCOMPARE(CellText(cells, 4, 5), QStringLiteral("合计进货金额:"));
    QCOMPARE(CellText(cells, 4, 6), QStringLiteral("8"));
    // Nothing is written below the totals row.
    QVERIFY(!cells.contains(QStringLiteral("A5")));
}

void TestPurchaseStats::quantitiesAddExactly() {
    // Quantities 0.1 and 0.2 at 1.00: 合计数量 0.3, 金额 0.10 + 0.20 = 0.30.
    QString line = QStringLiteral("select 'S','2026-01-01','','','','','','',''");
    const QString rest = QStringLiteral(",1,1,'','','','','','','','','','','',''");
    const app::SqlText sql(line + QStringLiteral(",0.1") + rest + QStringLiteral(" union all ") + line +
                           QStringLiteral(",0.2") + rest);
    // Opens the line result straight from this statement, without the builder or the database's
    // lines.
    LineResultWindow* result = OpenLineResult(purchase::PurchaseStatsKind().lineResult, sql, chooser);
    QVERIFY(result);
    QCOMPARE(result->TotalBox(0)->text(), QStringLiteral("2"));
    // The quantities add in decimal to 0.3, not the binary sum of 0.1 and 0.2.
    QCOMPARE(result->TotalBox(1)->text(), QStringLiteral("0.3"));
    QCOMPARE(result->TotalBox(2)->text(), QStringLiteral("0.30"));
}

// A device's 进货数量 adds its lines in decimal: 100,000 lines of 0.1 are
// 10000 (summed in binary, 10000.0000000188).
void TestPurchaseStats::deviceQuantityAddsExactly() {
    // A recursive CTE makes 100,000 lines M1 to M100000 dated 1 June 2025, each 1 × 0.1.
    QVERIFY(Exec("insert into dm_inh (inhbh,in_date,gybh,ywybh,ypbh,in_danj,in_sl,ckbh,user_id) "
                 "with recursive c(i) as (select 1 union all select i + 1 from c where i < 100000) "
                 "select 'M'||i,'2025-06-01','G1','Y1','A',1,0.1,'K1','admin' from c"));
    // The destructor runs even when a QVERIFY returns early, so the lines are always deleted.
    struct Gone {
        ~Gone() { Exec("delete from dm_inh where in_date='2025-06-01'"); }
    } gone;   // whatever the outcome, the other cases see the fixture alone
    ConfirmPeriod(QDate(2025, 6, 1), QDate(2025, 6, 1));
    auto* grouping = Shown<GroupChooser>(chooser, "frminhquirexztj");
    QVERIFY(grouping);
    QTest::mouseClick(grouping->Button(1), Qt::LeftButton);
    auto* result = Shown<GroupStatsWindow>(chooser, "frminhquiretj");
    QVERIFY(result);
    // One device group: quantity 100,000 × 0.1 = 10000 and amount 10000.00.
    QCOMPARE(GridRows(result->Grid()), QStringList{"A|纱布|10000|10000.00"});
}

// Slips defined after this point still run; main and the moc file refer only to the declarations
// in the class.
QTEST_MAIN(TestPurchaseStats)
#include "tst_purchasestats.moc"

// The groupings sum the period's lines by key first and join the names after.
// On duplicate master rows (one name twice, or two names), a key without its
// master row, codes in other letter case than their master row and lines
// outside the period, each grouping gives exactly the rows of the plain join
// over every line, in the same order.
void TestPurchaseStats::groupingsMatchPlainJoin() {
    // All the extra masters and lines are rolled back at the end.
    app::Transaction tx;
    // G7 appears twice with one name, G8 twice with two names, g9 differs in case from its lines'
    // G9; lines also use y7, e, k7 and g8 against upper-case masters, K9, Y9 and Z have no master
    // rows, and Q4 and Q5 fall outside January 2027.
    const char* rows[] = {
        "insert into gy (gybh,gymc) values ('G7','丁公司'),('G7','丁公司'),('G8','戊公司'),('G8','戊公司二'),"
        "('g9','己公司')",
        "insert into dm_yp (ypbh,ypmc,lbbh) values ('E','棉签','L1'),('E','棉签','L1'),('F','绷带','L1'),"
        "('F','绷带二','L2')",
        "insert into dm_ywy (ywybh,ywymc) values ('Y7','王五'),('Y7','王五二')",
        "insert into dm_ck (ckbh,ckmc) values ('K7','七号库'),('K7','七号库')",
        "insert into dm_inh (inhbh,in_date,gybh,ywybh,ypbh,in_danj,in_sl,ckbh,user_id) values "
        "('Q1','2027-01-01','G7','y7','e',1.25,3,'k7','a'),('Q1','2027-01-01','G7','y7','F',2.5,1,'K7','a'),"
        "('Q2','2027-01-15','g8','Y7','E',0.35,7,'K9','b'),('Q3','2027-01-31','G9','Y9','Z',4,2,'K7','b'),"
        "('Q4','2027-02-01','G7','Y7','E',100,1,'K7','a'),('Q5','2026-12-31','G8','Y7','F',100,1,'K7','a')",
    };
    // Each insert has to succeed, or the comparison below would run on missing rows.
    for (const char* r : rows) QVERIFY(Exec(QString::fromUtf8(r)));
    // One grouping's plain form: its key and name columns, its master table, the join condition
    // and whether it also sums quantity.
    struct Plain {
        const char* keys;
        const char* master;
        const char* join;
        bool quantity;
    };
    // Only the device grouping has a quantity column.
    const Plain plain[] = {{"dm_inh.ypbh,dm_yp.ypmc", "dm_yp", "dm_inh.ypbh=dm_yp.ypbh", true},
                           {"dm_inh.gybh,gy.gymc", "gy", "dm_inh.gybh=gy.gybh", false},
                           {"dm_inh.ywybh,dm_ywy.ywymc", "dm_ywy", "dm_inh.ywybh=dm_ywy.ywybh", false},
                           {"dm_inh.ckbh,dm_ck.ckmc", "dm_ck", "dm_inh.ckbh=dm_ck.ckbh", false}};
    // January 2027 holds Q1 to Q3; Q4 and Q5 lie just outside it.
    const QVariantList period{QStringLiteral("2027-01-01"), QStringLiteral("2027-01-31")};
    const GroupStatsConfig& config = purchase::PurchaseStatsKind().result;
    // Index m is mode m + 1: device, supplier, salesperson, warehouse.
    for (int m = 0; m < 4; ++m) {
        const Plain& p = plain[m];
        // For the supplier: select dm_inh.gybh,gy.gymc,moneysum(...) from dm_inh,gy where
        // dm_inh.gybh=gy.gybh and the period, grouped by both columns and ordered by dm_inh.gybh,
        // the first key.
        const QString statement =
            QStringLiteral("select %1,%2moneysum(dm_inh.in_danj,dm_inh.in_sl) from dm_inh,%3 where %4 and "
                           "dm_inh.in_date>=? and dm_inh.in_date<=? group by %1 order by %5")
                .arg(QString::fromLatin1(p.keys), p.quantity ? QStringLiteral("sum(dm_inh.in_sl),") : QString(),
                     QString::fromLatin1(p.master), QString::fromLatin1(p.join),
                     QString::fromLatin1(p.keys).section(QLatin1Char(','), 0, 0));
        const QStringList expected = Rows(statement, period);
        // A plain join with no rows would make the comparison pass for nothing.
        QVERIFY2(!expected.isEmpty(), p.keys);
        // The grouping's own statement over the same period must give these rows, in this order.
        QCOMPARE(Rows(config.modes[size_t(m)].statement, period), expected);
    }
    // Every line: the lines lead the join, the rows are those of the plain
    // join over the same tables, in the order of date, device, batch, expiry.
    const QString lines = purchase::PurchaseStatsKind().lines.Text().text;
    QString plainLines = lines;
    // Swaps its cross joins, which keep the lines first, for a plain comma join over the same
    // tables.
    plainLines.replace(QStringLiteral("From dm_inh cross join dm_yp cross join dm_yplb cross join dm_ck cross join gy "
                                      "cross join dm_ywy"),
                       QStringLiteral("From dm_yp, dm_yplb,dm_inh,dm_ck,gy,dm_ywy"));
    // The replacement must have matched, or both statements would be the same text.
    QVERIFY(plainLines != lines);
    QStringList got = Rows(lines), want = Rows(plainLines);
    // More than the fixture's seven lines, so the added lines count.
    QVERIFY(got.size() > 7);
    // Takes, by position, the fields that order the rows: date, device, batch and expiry.
    const auto keys = [](const QStringList& rows) {
        QStringList out;
        for (const QString& r : rows)
            out << QStringList{r.section('|', 1, 1), r.section('|', 6, 6), r.section('|', 8, 8), r.section('|', 12, 12)}
                       .join('|');
        return out;
    };
    // The order keys must match in sequence; rows tied on them may come in either order, so full
    // rows are compared after sorting.
    QCOMPARE(keys(got), keys(want));
    got.sort();
    want.sort();
    QCOMPARE(got, want);
    tx.Rollback();
}

// A long list must show its first page at once and then grow to every row, with the same rows and
// totals as the full statement.
void TestPurchaseStats::longListsShowTheirFirstPageAtOnce() {
    // 300 more lines in the period: 150 slips of two lines, every batch its
    // own, prices and quantities that round; the last slip's second line is
    // dated the day after the period.
    app::Transaction tx;
    // Slips L000 to L149 take two lines each, odd slips dated 2 March and even ones 1 March; every
    // seventh line is G2's, every fifth is device B, each has its own batch, and every third
    // quantity is 0.3 − 0.1 in binary.
    for (int i = 0; i < 300; ++i)
        QVERIFY(Exec("insert into dm_inh (inhbh,in_date,gybh,ywybh,ypbh,pi_no,yx_date,in_danj,in_sl,yshj,ckbh,yshouzl,"
                     "bz,user_id) values (?,?,?,'Y1',?,?,'',?,?,?,'K1','','','admin')",
                     {QStringLiteral("L%1").arg(i / 2, 3, 10, QLatin1Char('0')),
                      i == 299 ? "2026-04-01" : (i / 2) % 2 ? "2026-03-02" : "2026-03-01", i % 7 ? "G1" : "G2",
                      i % 5 ? "A" : "B", QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')), 1.005 + i * 0.333,
                      i % 3 ? QVariant(i % 4 + 0.5) : QVariant(0.3 - 0.1), 0.5 + i * 1.015}));

    // Every line whose masters exist: the fixture's 7 and these 300.
    QTest::mouseClick(chooser->Button(2), Qt::LeftButton);
    auto* lines = Shown<LineResultWindow>(chooser, "frminhquirewnqb");
    QVERIFY(lines);
    // 7 fixture lines and these 300, the April one too, since this list has no period.
    QVERIFY(GrowsToWholeList(lines, 307));
    const app::FlexGrid* g = lines->Grid();
    QStringList whole;
    // The full statement's rows give slip, date, device and batch, to compare with the grid's
    // columns 1, 2, 7 and 9.
    for (const QString& row : Rows(purchase::PurchaseStatsKind().lines.Text().text))
        whole << QStringList{row.section('|', 0, 1), row.section('|', 6, 6), row.section('|', 8, 8)}.join('|');
    QStringList shown;
    for (int r = 1; r < g->Rows(); ++r)
        shown << QStringList{g->TextMatrix(r, 1), g->TextMatrix(r, 2), g->TextMatrix(r, 7), g->TextMatrix(r, 9)}.join('|');
    QCOMPARE(shown, whole);
    // Count, quantity and amount totals match the grid's own sums formatted as numbers and cents.
    QCOMPARE(lines->TotalBox(0)->text(), QStringLiteral("307"));
    QCOMPARE(lines->TotalBox(1)->text(), app::NumberText(g->SumColumn(10)));
    QCOMPARE(lines->TotalBox(2)->text(), app::CentsText(g->SumCents(12)));
    lines->ExportAction()->trigger();
    const auto cells = LastSheet(seams);
    // Sheet row 309 is grid row 307 after the title and heading rows; the amount goes out as a
    // number.
    QCOMPARE(CellText(cells, 309, 1), g->TextMatrix(307, 1));
    QCOMPARE(cells.value(CellRef(309, 12)).number, g->TextMatrix(307, 12).toDouble());
    // The totals row comes straight after the last line.
    QCOMPARE(CellText(cells, 310, 2), QStringLiteral("307"));
    QCOMPARE(CellText(cells, 310, 6), lines->TotalBox(2)->text());
    lines->close();

    // By slip number: 5 slips of the fixture in the period and 150 more.
    ConfirmPeriod(kStart, kEnd);
    QTest::mouseClick(Shown<GroupChooser>(chooser, "frminhquirexztj")->Button(5), Qt::LeftButton);
    auto* bySlip = Shown<GroupStatsWindow>(chooser, "frminhquiretj");
    QVERIFY(bySlip);
    QVERIFY(GrowsToWholeList(bySlip, 155));
    // Rows must match a plain group by slip over the period, L4's slip included since no master is
    // joined.
    QCOMPARE(GridRows(bySlip->Grid(), 1, 2),
             Rows("select inhbh,moneysum(in_danj,in_sl) from dm_inh where in_date>=? and in_date<=? group by inhbh "
                  "order by inhbh",
                  {QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")}));
    // The total is the sum of the grid's cents.
    QCOMPARE(bySlip->TotalBox(0)->text(), app::CentsText(bySlip->Grid()->SumCents(2)));
    // Removes the 300 lines so no later case sees them.
    tx.Rollback();
}
