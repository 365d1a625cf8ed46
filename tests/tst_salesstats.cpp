// Sales statistics and the profit settlement on ten sales lines over three
// days, one write-off, one expense and two counts; every figure worked out by
// hand below. The groupings (joins, cost, revenue, gross profit from the shown
// figures, totals from the grid), the builder, the line result (every line,
// amounts and discounts from the shown prices) and the settlement.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/registry.h"
#include "app/textutil.h"
#include "forms/perioddialog.h"
#include "forms/tradestats.h"
#include "sales/profit.h"
#include "sales/salesstats.h"
#include "tests/stats_support.h"
#include "tests/support.h"

using namespace forms;
using namespace testing_support;
using namespace stats_testing;

namespace {

// Period: 2026-05-01 .. 2026-05-02.      cost = in_danj × sl, revenue = xsh_danj × sl
//  S1  X001 05-01 K1 A P1  12.50 × 3  in 10.00 plan 15.00 C1 admin    cost 30.00  rev 37.50
//  S2  X001 05-01 K1 A P1  12.50 × 3  in  9.00 plan 15.00 C1 admin    cost 27.00  rev 37.50 (S1 but the cost)
//  S3  X002 05-01 K9 B P2  12.006 × 1 in 10.004 plan 11.00 C2 admin   cost 10.004 rev 12.006 (K9 deleted)
//  S4  X003 05-02 K2 B P2  12.00 × 2  in  8.00 plan 10.00 C1 clerk bz "9"   cost 16  rev 24 (above plan)
//  S5  X004 05-02 K2 D P9   5.00 × 2  in  3.00 plan  6.00 C1 clerk    cost  6  rev 10 (D deleted)
//  S6  X005 05-02 K1 A P1  12.50 × 4  in 10.00 plan 15.00 C2 ""  bz "10"  cost 40  rev 50
//  S7  X006 05-03 K1 A P1  12.50 × 3  in 10.00 plan 15.00 C1 admin    the day after
//  S8  X007 05-02 K2 B P2   3.00 × 5  in  4.00 plan  4.00 C2 clerk    cost 20  rev 15 (a loss)
//  S9  X008 05-01 K1 B P'2  7.00 × 1  in  5.00 plan  8.00 C1 admin    cost  5  rev  7
//  S10 X009 05-05 K1 A P1  10.004 × 1 in  5.006 plan 10.00 C1 admin
void Fixture() {
    for (const char* t : {"dm_outh", "dm_yp", "dm_yplb", "kh", "dm_ywy", "dm_ck", "dm_ypbx", "dm_ltfy", "dm_kucuntsh"})
        Exec(QStringLiteral("delete from %1").arg(t));
    Exec("insert into dm_yplb (lbbh,lbmc) values ('L1','敷料')");
    Exec("insert into dm_yp (ypbh,ypmc,lbbh,dw) values ('A','纱布','L1','包'),('B','镊子','L1','把')");
    Exec("insert into kh (khbh,khmc) values ('K1','华康医院'),('K2','仁和诊所')");
    Exec("insert into dm_ywy (ywybh,ywymc) values ('Y1','张三')");
    Exec("insert into dm_ck (ckbh,ckmc) values ('C1','一号库'),('C2','二号库')");
    Exec("insert into dm_outh (outhbh,xsh_date,khbh,ywybh,ypbh,pi_no,yx_date,xsh_danj,sl,bz,in_danj,yshj,ckbh,"
         "user_id) values "
         "('X001','2026-05-01','K1','Y1','A','P1','',12.5,3,'',10,15,'C1','admin'),"
         "('X001','2026-05-01','K1','Y1','A','P1','',12.5,3,'',9,15,'C1','admin'),"
         "('X002','2026-05-01','K9','Y1','B','P2','',12.006,1,'',10.004,11,'C2','admin'),"
         "('X003','2026-05-02','K2','Y1','B','P2','',12,2,'9',8,10,'C1','clerk'),"
         "('X004','2026-05-02','K2','Y1','D','P9','',5,2,'',3,6,'C1','clerk'),"
         "('X005','2026-05-02','K1','Y1','A','P1','',12.5,4,'10',10,15,'C2',''),"
         "('X006','2026-05-03','K1','Y1','A','P1','',12.5,3,'',10,15,'C1','admin'),"
         "('X007','2026-05-02','K2','Y1','B','P2','',3,5,'',4,4,'C2','clerk'),"
         "('X008','2026-05-01','K1','Y1','B','P''2','',7,1,'',5,8,'C1','admin'),"
         "('X009','2026-05-05','K1','Y1','A','P1','',10.004,1,'',5.006,10,'C1','admin')");
    // Write-off 2 × 5.00 on 05-02; expense 100 on 05-01; counts 10 -> 8 at 3.00
    // on 05-01 (-6.00) and 8 -> 10 at 3.00 on 05-04 (+6.00).
    Exec("insert into dm_ypbx values ('2026-05-02','A','P1','',15,'C1',5,2,'')");
    Exec("insert into dm_ltfy values ('2026-05-01',100,'运费')");
    Exec("insert into dm_kucuntsh (tsh_date,ypbh,in_danj,sl,xsl) values ('2026-05-01','A',3,10,8),"
         "('2026-05-04','A',3,8,10)");
    // A count 0 -> 1.5 at 1.15 on 06-11: 1.725, half a cent.
    Exec("insert into dm_kucuntsh (tsh_date,ypbh,in_danj,sl,xsl) values ('2026-06-11','A',1.15,0,1.5)");
}

const QDate kStart(2026, 5, 1);
const QDate kEnd(2026, 5, 2);

}  // namespace

class TestSalesStats : public QObject {
    Q_OBJECT
    TempDatabase db;
    app::RecordingSeams seams;
    std::unique_ptr<app::ScopedSeams> scoped;
    TradeStatsChooser* chooser = nullptr;

    GroupStatsWindow* OpenGrouping(int mode, const QDate& start = kStart, const QDate& end = kEnd) {
        QTest::mouseClick(chooser->Button(0), Qt::LeftButton);
        auto* period = Shown<PeriodDialog>(chooser, "frmouthquiretimes");
        if (!period) return nullptr;
        period->SetPeriod(start, end);
        QTest::mouseClick(period->OkButton(), Qt::LeftButton);
        auto* grouping = Shown<GroupChooser>(chooser, "frmouthquirexztj");
        if (!grouping) return nullptr;
        QTest::mouseClick(grouping->Button(mode), Qt::LeftButton);
        return Shown<GroupStatsWindow>(chooser, "frmouthquiretj");
    }

private slots:
    void initTestCase() {
        scoped = std::make_unique<app::ScopedSeams>(&seams);
        app::RegisterAllWindows();
        Fixture();
    }
    void init() {
        seams.clear();
        chooser = OpenCommand<TradeStatsChooser>("menuouthtj");
        QVERIFY(chooser);
    }
    void cleanup() {
        delete chooser;
        chooser = nullptr;
    }

    void groupings_data();
    void groupings();
    void groupingExport();
    void noDataKeepsMode();
    void builder_data();
    void builder();
    void allLines();
    void lineExport();
    void settlement_data();
    void settlement();
    void settlementFailure();
    void exactAmounts_data();
    void exactAmounts();
    void largeTotalsReadWhole_data();
    void largeTotalsReadWhole();
    void settlementWidensOnTheSettleThatShowsIt_data();
    void settlementWidensOnTheSettleThatShowsIt();
    void groupingsMatchPlainJoin();
    void longListsShowTheirFirstPageAtOnce();
};

void TestSalesStats::groupings_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("totals");
    // D (deleted) is in no device group and no total; 10.004 and 12.006 show
    // 10.00 and 58.01 in B; the gross profit is taken from the shown figures.
    QTest::newRow("device") << 1 << "各  医  疗  器  械  销  售  统  计"
                            << QStringList{"A|纱布|97.00|125.00|28.00", "B|镊子|51.00|58.01|7.01"}
                            << QStringList{"148.00", "183.01", "35.01"};
    // K9 (deleted) keeps its code with an empty name: 10.00, 12.01, 2.01.
    QTest::newRow("customer") << 2 << "各  客  户  销  售  统  计"
                              << QStringList{"K1|华康医院|102.00|132.00|30.00", "K2|仁和诊所|42.00|49.00|7.00",
                                             "K9||10.00|12.01|2.01"}
                              << QStringList{"154.00", "193.01", "39.01"};
    QTest::newRow("salesperson") << 3 << "各  业  务  员  销  售  统  计"
                                 << QStringList{"Y1|张三|154.00|193.01|39.01"}
                                 << QStringList{"154.00", "193.01", "39.01"};
    QTest::newRow("warehouse") << 4 << "各  仓  库  销  售  统  计"
                               << QStringList{"C1|一号库|84.00|116.00|32.00", "C2|二号库|70.00|77.01|7.01"}
                               << QStringList{"154.00", "193.01", "39.01"};
    QTest::newRow("slip") << 5 << "各  单  号  销  售  统  计"
                          << QStringList{"X001|57.00|75.00|18.00", "X002|10.00|12.01|2.01", "X003|16.00|24.00|8.00",
                                         "X004|6.00|10.00|4.00", "X005|40.00|50.00|10.00",
                                         "X007|20.00|15.00|-5.00", "X008|5.00|7.00|2.00"}
                          << QStringList{"154.00", "193.01", "39.01"};
    QTest::newRow("operator") << 6 << "各  操  作  员  统  计"
                              << QStringList{"|40.00|50.00|10.00", "admin|72.00|94.01|22.01",
                                             "clerk|42.00|49.00|7.00"}
                              << QStringList{"154.00", "193.01", "39.01"};
}

void TestSalesStats::groupings() {
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, totals);
    GroupStatsWindow* w = OpenGrouping(mode);
    QVERIFY(w);
    QCOMPARE(app::SalesStatsMode, mode);
    QVERIFY(!Shown<GroupChooser>(chooser, "frmouthquirexztj"));
    QCOMPARE(w->windowTitle(), QStringLiteral("销售统计"));
    QCOMPARE(w->Title()->text(), title);
    QCOMPARE(w->FromBox()->text(), QStringLiteral("2026-05-01"));
    QCOMPARE(w->ToBox()->text(), QStringLiteral("2026-05-02"));
    QCOMPARE(GridRows(w->Grid()), rows);
    QCOMPARE((QStringList{w->TotalBox(0)->text(), w->TotalBox(1)->text(), w->TotalBox(2)->text()}), totals);
    w->ExitAction()->trigger();
    QVERIFY(chooser->isVisible());
}

void TestSalesStats::groupingExport() {
    GroupStatsWindow* w = OpenGrouping(1);
    QVERIFY(w);
    w->ExportAction()->trigger();
    const auto cells = LastSheet(seams);
    QCOMPARE(CellText(cells, 1, 3), QStringLiteral("各  医  疗  器  械  销  售  统  计"));
    QCOMPARE(CellText(cells, 2, 2), QStringLiteral("2026-05-01"));
    QCOMPARE(CellText(cells, 2, 4), QStringLiteral("2026-05-02"));
    QCOMPARE(CellText(cells, 3, 5), QStringLiteral("销售毛利"));
    QCOMPARE(CellText(cells, 5, 4), QStringLiteral("58.01"));
    QCOMPARE(CellText(cells, 6, 1), QStringLiteral("合计进货金额:"));
    QCOMPARE(CellText(cells, 6, 2), QStringLiteral("148"));
    QCOMPARE(CellText(cells, 6, 3), QStringLiteral("合计销售金额:"));
    QCOMPARE(CellText(cells, 6, 4), QStringLiteral("183.01"));
    QCOMPARE(CellText(cells, 6, 5), QStringLiteral("合计销售毛利"));
    QCOMPARE(CellText(cells, 6, 6), QStringLiteral("35.01"));
}

void TestSalesStats::noDataKeepsMode() {
    app::SalesStatsMode = 4;
    QTest::mouseClick(chooser->Button(0), Qt::LeftButton);
    auto* period = Shown<PeriodDialog>(chooser, "frmouthquiretimes");
    period->SetPeriod(kEnd, kStart);   // start after end
    QTest::mouseClick(period->OkButton(), Qt::LeftButton);
    QCOMPARE(seams.texts(), QStringList{QStringLiteral("没有数据！")});
    QVERIFY(!Shown<GroupChooser>(chooser, "frmouthquirexztj"));
    QCOMPARE(app::SalesStatsMode, 4);
}

struct Step {
    QString connective, field, comparison, value;
};
Q_DECLARE_METATYPE(std::vector<Step>)

void TestSalesStats::builder_data() {
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<QStringList>("lines");   // slip|device|quantity
    QTest::newRow("period alone") << std::vector<Step>{}
                                  << QStringList{"X001|A|3", "X001|A|3", "X008|B|1", "X002|B|1", "X005|A|4",
                                                 "X003|B|2", "X007|B|5", "X004|D|2"};
    QTest::newRow("customer K2") << std::vector<Step>{{"并且", "客户编号", "等于", "K2"}}
                                 << QStringList{"X003|B|2", "X007|B|5", "X004|D|2"};
    // A deleted customer's line has no name to meet a condition on it.
    QTest::newRow("name of a deleted customer") << std::vector<Step>{{"并且", "客户名称", "等于", ""}}
                                                << QStringList{};
    QTest::newRow("device of a deleted customer") << std::vector<Step>{{"并且", "器械编号", "等于", "B"},
                                                                       {"并且", "客户编号", "等于", "K9"}}
                                                  << QStringList{"X002|B|1"};
    // (period and A) or B of any date.
    QTest::newRow("precedence") << std::vector<Step>{{"并且", "器械编号", "等于", "A"},
                                                     {"或者", "器械编号", "等于", "B"}}
                                << QStringList{"X001|A|3", "X001|A|3", "X002|B|1", "X008|B|1", "X005|A|4",
                                               "X003|B|2", "X007|B|5"};
    QTest::newRow("text order") << std::vector<Step>{{"并且", "备注", "大于", "10"}} << QStringList{"X003|B|2"};
    QTest::newRow("leading number") << std::vector<Step>{{"并且", "销售单价", "大于", "12abc"}}
                                    << QStringList{"X001|A|3", "X001|A|3", "X002|B|1", "X005|A|4"};
    QTest::newRow("quote") << std::vector<Step>{{"并且", "批号", "等于", "P'2"}} << QStringList{"X008|B|1"};
}

void TestSalesStats::builder() {
    QFETCH(std::vector<Step>, steps);
    QFETCH(QStringList, lines);
    QTest::mouseClick(chooser->Button(1), Qt::LeftButton);
    auto* b = Shown<ConditionBuilder>(chooser, "frmouthwnquire");
    QVERIFY(b);
    QCOMPARE(b->windowTitle(), QStringLiteral("销售万能查询"));
    QCOMPARE(b->AddButton()->text(), QStringLiteral("加入条件"));
    QCOMPARE(b->FieldList()->count(), 21);
    b->StartPicker()->setDate(kStart);
    b->EndPicker()->setDate(kEnd);
    if (steps.empty()) QTest::mouseClick(b->AddButton(), Qt::LeftButton);   // the period alone
    else QTest::mouseClick(b->Check(), Qt::LeftButton);
    for (const Step& s : steps) {
        (s.connective == QStringLiteral("或者") ? b->OrOption() : b->AndOption())->setChecked(true);
        b->FieldList()->setCurrentIndex(b->FieldList()->findText(s.field));
        b->ComparisonList()->setCurrentIndex(b->ComparisonList()->findText(s.comparison));
        b->ValueBox()->setText(s.value);
        QTest::mouseClick(b->AddButton(), Qt::LeftButton);
    }
    QVERIFY(b->Expression().startsWith(QStringLiteral("查询销售时段为:")));
    QTest::mouseClick(b->RunButton(), Qt::LeftButton);
    auto* result = Shown<LineResultWindow>(b, "frmouthquirewnqb");
    QVERIFY(result);
    QStringList got;
    for (int r = 1; r < result->Grid()->Rows(); ++r)
        got << QStringList{result->Grid()->TextMatrix(r, 1), result->Grid()->TextMatrix(r, 7),
                           result->Grid()->TextMatrix(r, 12)}
                   .join('|');
    // Lines equal in the order's columns may come in either order.
    got.sort();
    lines.sort();
    QCOMPARE(got, lines);
}

void TestSalesStats::allLines() {
    QTest::mouseClick(chooser->Button(2), Qt::LeftButton);
    auto* result = Shown<LineResultWindow>(chooser, "frmouthquirewnqb");
    QVERIFY(result);
    QCOMPARE(result->windowTitle(), QStringLiteral("销售信息查询结果"));
    const app::FlexGrid* g = result->Grid();
    QCOMPARE(g->Cols(), 25);
    // Every line, S1 and S2 both (they differ only in the cost, not shown).
    QCOMPARE(g->Rows() - 1, 10);
    QStringList figures;   // slip|planned|price|quantity|amount|discount|customer name
    for (int r = 1; r < g->Rows(); ++r)
        figures << QStringList{g->TextMatrix(r, 1), g->TextMatrix(r, 10), g->TextMatrix(r, 11), g->TextMatrix(r, 12),
                               g->TextMatrix(r, 13), g->TextMatrix(r, 14), g->TextMatrix(r, 4)}
                       .join('|');
    QCOMPARE(figures.count(QStringLiteral("X001|15.00|12.50|3|37.50|7.50|华康医院")), 2);
    QVERIFY(figures.contains(QStringLiteral("X005|15.00|12.50|4|50.00|10.00|华康医院")));
    QVERIFY(figures.contains(QStringLiteral("X003|10.00|12.00|2|24.00|-4.00|仁和诊所")));
    QVERIFY(figures.contains(QStringLiteral("X002|11.00|12.01|1|12.01|-1.01|")));
    QVERIFY(figures.contains(QStringLiteral("X009|10.00|10.00|1|10.00|0.00|华康医院")));
    // The deleted device's line is listed with an empty name.
    QCOMPARE(GridRows(g, 7, 8).count(QStringLiteral("D|")), 1);
    QCOMPARE(GridRows(g, 2, 2).first(), QStringLiteral("2026-05-01"));
    QCOMPARE(GridRows(g, 2, 2).last(), QStringLiteral("2026-05-05"));
    // 记录数 10; 数量 3+3+1+2+2+4+3+5+1+1 = 25;
    // 折扣 7.50+7.50-1.01-4.00+2.00+10.00+7.50+5.00+1.00+0.00 = 35.49;
    // 金额 37.50+37.50+12.01+24.00+10.00+50.00+37.50+15.00+7.00+10.00 = 240.51.
    QCOMPARE(result->TotalBox(0)->text(), QStringLiteral("10"));
    QCOMPARE(result->TotalBox(1)->text(), QStringLiteral("25"));
    QCOMPARE(result->TotalBox(2)->text(), QStringLiteral("35.49"));
    QCOMPARE(result->TotalBox(3)->text(), QStringLiteral("240.51"));
}

void TestSalesStats::lineExport() {
    QTest::mouseClick(chooser->Button(2), Qt::LeftButton);
    auto* result = Shown<LineResultWindow>(chooser, "frmouthquirewnqb");
    QVERIFY(result);
    result->ExportAction()->trigger();
    const auto cells = LastSheet(seams);
    QCOMPARE(CellText(cells, 1, 5), QStringLiteral("销售信息查询结果"));
    QCOMPARE(CellText(cells, 2, 13), QStringLiteral("金额"));
    QCOMPARE(CellText(cells, 2, 14), QStringLiteral("折扣"));
    QCOMPARE(CellText(cells, 3, 1), result->Grid()->TextMatrix(1, 1));
    QCOMPARE(CellText(cells, 13, 1), QStringLiteral("记录数:"));
    QCOMPARE(CellText(cells, 13, 2), QStringLiteral("10"));
    QCOMPARE(CellText(cells, 13, 3), QStringLiteral("合计数量:"));
    QCOMPARE(CellText(cells, 13, 4), QStringLiteral("25"));
    QCOMPARE(CellText(cells, 13, 5), QStringLiteral("合计折扣:"));
    QCOMPARE(CellText(cells, 13, 6), QStringLiteral("35.49"));
    QCOMPARE(CellText(cells, 13, 7), QStringLiteral("合计金额:"));
    QCOMPARE(CellText(cells, 13, 8), QStringLiteral("240.51"));
    QVERIFY(!cells.contains(QStringLiteral("A14")));
}

void TestSalesStats::settlement_data() {
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("figures");   // revenue, cost, write-offs, expenses, counts, profit
    QTest::newRow("empty day") << QDate(2026, 6, 1) << QDate(2026, 6, 1)
                               << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
    // 193.006 and 154.004 show 193.01 and 154.00; 193.01 - 154.00 - 10.00 - 100.00 - 6.00.
    QTest::newRow("period") << kStart << kEnd
                            << QStringList{"193.01", "154.00", "10.00", "100.00", "-6.00", "-76.99"};
    QTest::newRow("3 × 12.50 against 10.00") << QDate(2026, 5, 3) << QDate(2026, 5, 3)
                                             << QStringList{"37.50", "30.00", "0.00", "0.00", "0.00", "7.50"};
    QTest::newRow("count 8 -> 10") << QDate(2026, 5, 4) << QDate(2026, 5, 4)
                                   << QStringList{"0.00", "0.00", "0.00", "0.00", "6.00", "6.00"};
    QTest::newRow("10.004 and 5.006") << QDate(2026, 5, 5) << QDate(2026, 5, 5)
                                      << QStringList{"10.00", "5.01", "0.00", "0.00", "0.00", "4.99"};
    QTest::newRow("count at half a cent") << QDate(2026, 6, 11) << QDate(2026, 6, 11)
                                          << QStringList{"0.00", "0.00", "0.00", "0.00", "1.73", "1.73"};
    // Every table's rows of the last day count: the expense, the count and the
    // lines of 05-01. 94.006 and 72.004 show 94.01 and 72.00.
    QTest::newRow("ends on the first day") << QDate(2026, 4, 30) << kStart
                                           << QStringList{"94.01", "72.00", "0.00", "100.00", "-6.00", "-83.99"};
    QTest::newRow("start after end") << kEnd << kStart
                                     << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
}

void TestSalesStats::settlement() {
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QStringList, figures);
    const app::CommandWindow* cw = app::FindCommandWindow(QStringLiteral("menucax"));
    QVERIFY(cw && cw->create && !cw->child);
    std::unique_ptr<sales::ProfitSettlement> w(qobject_cast<sales::ProfitSettlement*>(cw->create(nullptr)));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("利润结算"));
    QCOMPARE(w->StartPicker()->date(), QDate::currentDate());
    for (int f = 0; f < sales::ProfitSettlement::FigureCount; ++f)
        QVERIFY(w->Box(sales::ProfitSettlement::Figure(f))->text().isEmpty());
    w->StartPicker()->setDate(start);
    w->EndPicker()->setDate(end);
    QTest::mouseClick(w->SettleButton(), Qt::LeftButton);
    using F = sales::ProfitSettlement;
    QCOMPARE((QStringList{w->Box(F::Revenue)->text(), w->Box(F::Cost)->text(), w->Box(F::WriteOffs)->text(),
                          w->Box(F::Expenses)->text(), w->Box(F::StockCounts)->text(), w->Box(F::Profit)->text()}),
             figures);
    QVERIFY(seams.messages.empty());
}

void TestSalesStats::settlementFailure() {
    // A table that cannot be read: a warning and empty boxes, never 0.00.
    sales::ProfitSettlement w;
    w.StartPicker()->setDate(kStart);
    w.EndPicker()->setDate(kEnd);
    QTest::mouseClick(w.SettleButton(), Qt::LeftButton);
    QCOMPARE(w.Box(sales::ProfitSettlement::Profit)->text(), QStringLiteral("-76.99"));
    Exec("alter table dm_ltfy rename to dm_ltfy_gone");
    QTest::mouseClick(w.SettleButton(), Qt::LeftButton);
    Exec("alter table dm_ltfy_gone rename to dm_ltfy");
    QCOMPARE(seams.messages.size(), size_t(1));
    QCOMPARE(seams.messages[0].title, QStringLiteral("警告"));
    for (int f = 0; f < sales::ProfitSettlement::FigureCount; ++f)
        QVERIFY(w.Box(sales::ProfitSettlement::Figure(f))->text().isEmpty());
}

// Two lines by customer, H1 on the first day and H2 on the second, both at
// cost 1.15: the grouping over both days and the settlement of the first day.
// - half cents: 1.5 and 0.7 at 2.55 (revenue 3.825 and 1.785, cost 1.725 and
//   0.805): each group is its exact sum rounded half away from zero, the totals
//   add the groups as shown, the settlement shows its exact figures;
// - half cents on one day: the settlement rounds each sum once, 5.61 and 2.53,
//   not the lines one by one (5.62 and 2.54);
// - beyond range: H1 stored by another program at 10^33 × 1000, a revenue of
//   10^34 yuan: its group's revenue and gross profit, the totals over them and
//   the settlement's revenue and profit show "超出范围"; the costs count as before.
void TestSalesStats::exactAmounts_data() {
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("second");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<QStringList>("figures");
    QTest::newRow("half cents") << 2.55 << 1.5 << QDate(2026, 6, 10) << QDate(2026, 6, 11)
                                << QStringList{"K1|华康医院|1.73|3.83|2.10", "K2|仁和诊所|0.81|1.79|0.98"}
                                << QStringList{"2.54", "5.62", "3.08"} << QStringList{"3.83", "1.73", "2.10"};
    QTest::newRow("half cents on one day")
        << 2.55 << 1.5 << QDate(2026, 6, 10) << QDate(2026, 6, 10)
        << QStringList{"K1|华康医院|1.73|3.83|2.10", "K2|仁和诊所|0.81|1.79|0.98"} << QStringList{"2.54", "5.62", "3.08"}
        << QStringList{"5.61", "2.53", "3.08"};
    QTest::newRow("beyond range") << 1e33 << 1000.0 << QDate(2026, 7, 10) << QDate(2026, 7, 10)
                                  << QStringList{"K1|华康医院|1150.00|超出范围|超出范围", "K2|仁和诊所|0.81|1.79|0.98"}
                                  << QStringList{"1150.81", "超出范围", "超出范围"}
                                  << QStringList{"超出范围", "1150.81", "超出范围"};
}

void TestSalesStats::exactAmounts() {
    QFETCH(double, price);
    QFETCH(double, quantity);
    QFETCH(QDate, first);
    QFETCH(QDate, second);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, totals);
    QFETCH(QStringList, figures);
    const QString sql = QStringLiteral("insert into dm_outh (outhbh,xsh_date,khbh,ywybh,ypbh,xsh_danj,sl,in_danj,ckbh,user_id) "
                                       "values ('H1',?,'K1','Y1','A',?,?,1.15,'C1','admin'),"
                                       "('H2',?,'K2','Y1','A',2.55,0.7,1.15,'C1','admin')");
    QVERIFY(Exec(sql, {first.toString(Qt::ISODate), price, quantity, second.toString(Qt::ISODate)}));
    GroupStatsWindow* w = OpenGrouping(2, first, second);
    QVERIFY(w);
    const QStringList shownRows = GridRows(w->Grid());
    const QStringList shownTotals{w->TotalBox(0)->text(), w->TotalBox(1)->text(), w->TotalBox(2)->text()};
    sales::ProfitSettlement settlement;
    settlement.StartPicker()->setDate(first);
    settlement.EndPicker()->setDate(first);
    QTest::mouseClick(settlement.SettleButton(), Qt::LeftButton);
    using F = sales::ProfitSettlement;
    const QStringList shownFigures{settlement.Box(F::Revenue)->text(), settlement.Box(F::Cost)->text(),
                                   settlement.Box(F::Profit)->text()};
    QVERIFY(Exec("delete from dm_outh where outhbh in ('H1','H2')"));
    QCOMPARE(shownRows, rows);
    QCOMPARE(shownTotals, totals);
    QCOMPARE(shownFigures, figures);
}

// Totals of 22 and 34 digits read whole in every grouping (各单号 among them),
// in the line result and in the profit settlement, at the window's design size, clear of each other,
// of the grid and of the toolbars (which go below the totals when the line
// cannot hold them all; a total the line cannot hold takes a line of its own).
void TestSalesStats::largeTotalsReadWhole_data() {
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("cost");
    QTest::addColumn<QString>("revenue");
    QTest::newRow("22 digits") << 999999999999.0 << 9999999999.0 << 1e11 << "9999999998990000000001.00";
    QTest::newRow("34 digits") << 1e33 << 9.99 << 1e32 << "9990000000000000000000000000000000.00";
}

void TestSalesStats::largeTotalsReadWhole() {
    QFETCH(double, price);
    QFETCH(double, quantity);
    QFETCH(double, cost);
    QFETCH(QString, revenue);
    app::Transaction tx;
    QVERIFY(Exec("insert into dm_outh (outhbh,xsh_date,khbh,ywybh,ypbh,xsh_danj,sl,in_danj,yshj,ckbh,user_id) "
                 "values ('H1','2026-08-10','K1','Y1','A',?,?,?,?,'C1','admin')",
                 {price, quantity, cost, 2 * price}));
    const GroupStatsConfig& config = sales::SalesStatsKind().result;
    for (int mode = 1; mode <= 6; ++mode) {
        GroupStatsWindow* w = OpenGrouping(mode, QDate(2026, 8, 10), QDate(2026, 8, 10));
        QVERIFY(w);
        QCOMPARE(w->TotalBox(1)->text(), revenue);
        const QString hidden = HiddenAtDesignSize(w, config.width, config.height);
        QVERIFY2(hidden.isEmpty(), qPrintable(QStringLiteral("mode %1: %2").arg(mode).arg(hidden)));
        w->close();
    }
    QString hidden = AllLinesHiddenFigures(chooser, sales::SalesStatsKind().lineResult);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    // The profit settlement of that day: its boxes, and the window, widen.
    sales::ProfitSettlement settlement;
    settlement.show();
    const int width = settlement.width();
    settlement.StartPicker()->setDate(QDate(2026, 8, 10));
    settlement.EndPicker()->setDate(QDate(2026, 8, 10));
    QTest::mouseClick(settlement.SettleButton(), Qt::LeftButton);
    QCOMPARE(settlement.Box(sales::ProfitSettlement::Revenue)->text(), revenue);
    hidden = HiddenFigures(&settlement);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    QVERIFY(settlement.width() >= width);
    tx.Rollback();
}

// The settlement's frame and window widen with the figure on the 结算 that
// shows it, also where it is a box low in the frame (an expense, the profit),
// and stay wide on a second 结算 of the same period; a short figure again
// gives the window back its own width.
void TestSalesStats::settlementWidensOnTheSettleThatShowsIt_data() {
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("shown");   // the widest figure, in its box
    QTest::addColumn<int>("box");
    QTest::newRow("expense of 9.9e33") << "insert into dm_ltfy values ('2026-08-11',9.9e33,'运费')"
                                        << "-9900000000000000000000000000000000.00" << int(sales::ProfitSettlement::Profit);
    QTest::newRow("expense of 32 digits") << "insert into dm_ltfy values ('2026-08-11',-1.2345e31,'退款')"
                                          << "-12345000000000000000000000000000.00"
                                          << int(sales::ProfitSettlement::Expenses);
    QTest::newRow("write-off of 30 digits")
        << "insert into dm_ypbx values ('2026-08-11','A','P1','',15,'C1',1e29,9,'')"
        << "900000000000000000000000000000.00" << int(sales::ProfitSettlement::WriteOffs);
    QTest::newRow("count of 31 digits")
        << "insert into dm_kucuntsh (tsh_date,ypbh,in_danj,sl,xsl) values ('2026-08-11','A',1e30,0,3)"
        << "3000000000000000000000000000000.00" << int(sales::ProfitSettlement::StockCounts);
}

void TestSalesStats::settlementWidensOnTheSettleThatShowsIt() {
    QFETCH(QString, insert);
    QFETCH(QString, shown);
    QFETCH(int, box);
    app::Transaction tx;
    QVERIFY(Exec(insert));
    using F = sales::ProfitSettlement;
    F settlement;
    settlement.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settlement));
    const int width = settlement.width();
    settlement.StartPicker()->setDate(QDate(2026, 8, 11));
    settlement.EndPicker()->setDate(QDate(2026, 8, 11));
    for (int press = 1; press <= 2; ++press) {
        QTest::mouseClick(settlement.SettleButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(settlement.Box(F::Figure(box))->text(), shown);
        const QString hidden = HiddenFigures(&settlement);
        QVERIFY2(hidden.isEmpty(), qPrintable(QStringLiteral("结算 %1: %2").arg(press).arg(hidden)));
        QVERIFY(settlement.width() > width);
    }
    // A day without figures: the window is back at its own width.
    settlement.StartPicker()->setDate(QDate(2026, 8, 12));
    settlement.EndPicker()->setDate(QDate(2026, 8, 12));
    QTest::mouseClick(settlement.SettleButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(settlement.Box(F::Profit)->text(), QStringLiteral("0.00"));
    QCOMPARE(settlement.width(), width);
    QVERIFY2(HiddenFigures(&settlement).isEmpty(), qPrintable(HiddenFigures(&settlement)));
    tx.Rollback();
}

QTEST_MAIN(TestSalesStats)
#include "tst_salesstats.moc"

// The groupings sum the period's lines by key first and join the names after.
// On duplicate master rows (one name twice, or two names), keys without their
// master row (left out by the inner joins, kept nameless by the left joins),
// codes in other letter case than their master row and lines outside the
// period, each grouping gives exactly the rows of the plain join over every
// line, in the same order.
void TestSalesStats::groupingsMatchPlainJoin() {
    app::Transaction tx;
    const char* rows[] = {
        "insert into kh (khbh,khmc) values ('H7','丁医院'),('H7','丁医院'),('H8','戊医院'),('H8','戊医院二')",
        "insert into dm_yp (ypbh,ypmc) values ('E','棉签'),('E','棉签'),('F','绷带'),('F','绷带二')",
        "insert into dm_ywy (ywybh,ywymc) values ('Y7','王五'),('Y7','王五二')",
        "insert into dm_ck (ckbh,ckmc) values ('K7','七号库'),('K7','七号库')",
        "insert into dm_outh (outhbh,xsh_date,khbh,ywybh,ypbh,xsh_danj,sl,in_danj,ckbh,user_id) values "
        "('Q1','2027-01-01','H7','y7','e',1.25,3,0.5,'k7','a'),('Q1','2027-01-01','h8','Y7','F',2.5,1,2,'K7','a'),"
        "('Q2','2027-01-15','H9','Y9','E',0.35,7,0.1,'K9','b'),('Q3','2027-01-31','H8','Y7','Z',4,2,3,'K7','b'),"
        "('Q4','2027-02-01','H7','Y7','E',100,1,1,'K7','a'),('Q5','2026-12-31','H8','Y7','F',100,1,1,'K7','a')",
    };
    for (const char* r : rows) QVERIFY(Exec(QString::fromUtf8(r)));
    struct Plain {
        const char* keys;
        const char* join;
    };
    const Plain plain[] = {{"dm_outh.ypbh,dm_yp.ypmc", "inner join dm_yp on dm_outh.ypbh=dm_yp.ypbh"},
                           {"dm_outh.khbh,kh.khmc", "left join kh on dm_outh.khbh=kh.khbh"},
                           {"dm_outh.ywybh,dm_ywy.ywymc", "left join dm_ywy on dm_outh.ywybh=dm_ywy.ywybh"},
                           {"dm_outh.ckbh,dm_ck.ckmc", "inner join dm_ck on dm_outh.ckbh=dm_ck.ckbh"}};
    const QVariantList period{QStringLiteral("2027-01-01"), QStringLiteral("2027-01-31")};
    const GroupStatsConfig& config = sales::SalesStatsKind().result;
    for (int m = 0; m < 4; ++m) {
        const Plain& p = plain[m];
        const QString statement =
            QStringLiteral("select %1,moneysum(dm_outh.in_danj,dm_outh.sl),moneysum(dm_outh.xsh_danj,dm_outh.sl) "
                           "from dm_outh %2 where dm_outh.xsh_date>=? and dm_outh.xsh_date<=? group by %1 order by %3")
                .arg(QString::fromLatin1(p.keys), QString::fromLatin1(p.join),
                     QString::fromLatin1(p.keys).section(QLatin1Char(','), 0, 0));
        const QStringList expected = Rows(statement, period);
        QVERIFY2(!expected.isEmpty(), p.keys);
        QCOMPARE(Rows(config.modes[size_t(m)].statement, period), expected);
    }
    tx.Rollback();
}

void TestSalesStats::longListsShowTheirFirstPageAtOnce() {
    // 300 more lines in the period: 150 slips of two lines, every batch its
    // own, prices and quantities that round; the last slip's second line is
    // dated the day after the period.
    app::Transaction tx;
    for (int i = 0; i < 300; ++i)
        QVERIFY(Exec("insert into dm_outh (outhbh,xsh_date,khbh,ywybh,ypbh,pi_no,yx_date,xsh_danj,sl,bz,in_danj,yshj,"
                     "ckbh,user_id) values (?,?,?,'Y1',?,?,'',?,?,'',?,?,'C1','admin')",
                     {QStringLiteral("L%1").arg(i / 2, 3, 10, QLatin1Char('0')),
                      i == 299 ? "2026-05-03" : (i / 2) % 2 ? "2026-05-02" : "2026-05-01", i % 7 ? "K1" : "K8",
                      i % 5 ? "A" : "B", QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')), 1.005 + i * 0.333,
                      i % 3 ? QVariant(i % 4 + 0.5) : QVariant(0.3 - 0.1), 0.125 * i, 0.5 + i * 1.015}));

    // Every line: 310, the first page at once, then the rest as it is read,
    // the same rows as the statement read whole.
    QTest::mouseClick(chooser->Button(2), Qt::LeftButton);
    auto* lines = Shown<LineResultWindow>(chooser, "frmouthquirewnqb");
    QVERIFY(lines);
    QVERIFY(GrowsToWholeList(lines, 310));
    const app::FlexGrid* g = lines->Grid();
    QStringList whole;
    for (const QString& row : Rows(sales::SalesStatsKind().lines.Text().text))
        whole << QStringList{row.section('|', 0, 1), row.section('|', 6, 6), row.section('|', 8, 8)}.join('|');
    QStringList shown;
    for (int r = 1; r < g->Rows(); ++r)
        shown << QStringList{g->TextMatrix(r, 1), g->TextMatrix(r, 2), g->TextMatrix(r, 7), g->TextMatrix(r, 9)}.join('|');
    QCOMPARE(shown, whole);
    // The totals are those of the cells as they show.
    QCOMPARE(lines->TotalBox(0)->text(), QStringLiteral("310"));
    QCOMPARE(lines->TotalBox(1)->text(), app::NumberText(g->SumColumn(12)));
    QCOMPARE(lines->TotalBox(2)->text(), app::CentsText(g->SumCents(14)));
    QCOMPARE(lines->TotalBox(3)->text(), app::CentsText(g->SumCents(13)));
    // The export writes every line, the totals under them.
    lines->ExportAction()->trigger();
    const auto cells = LastSheet(seams);
    QCOMPARE(CellText(cells, 312, 1), g->TextMatrix(310, 1));
    QCOMPARE(cells.value(CellRef(312, 13)).number, g->TextMatrix(310, 13).toDouble());
    QCOMPARE(CellText(cells, 313, 2), QStringLiteral("310"));
    QCOMPARE(CellText(cells, 313, 8), lines->TotalBox(3)->text());
    lines->close();

    // By slip number: 7 slips of the fixture and 150 more, read in slip order
    // as the plain grouping gives them.
    GroupStatsWindow* bySlip = OpenGrouping(5);
    QVERIFY(bySlip);
    QVERIFY(GrowsToWholeList(bySlip, 157));
    const QStringList expected =
        Rows("select outhbh,moneysum(in_danj,sl),moneysum(xsh_danj,sl) from dm_outh where xsh_date>=? and "
             "xsh_date<=? group by outhbh order by outhbh",
             {QStringLiteral("2026-05-01"), QStringLiteral("2026-05-02")});
    QCOMPARE(GridRows(bySlip->Grid(), 1, 3), expected);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(bySlip->TotalBox(i)->text(), app::CentsText(bySlip->Grid()->SumCents(2 + i)));
    tx.Rollback();
}
