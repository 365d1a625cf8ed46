// The purchase plan: which devices it lists (below the limit, never without a
// stock row, never equal to the limit, never a limit of 0), the newest purchase's
// price and supplier, the quantity editor with its amounts and total, the
// export, and the plan statement served by an index.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "app/registry.h"
#include "purchase/purchaseplan.h"
#include "tests/stats_support.h"
#include "tests/support.h"

using namespace testing_support;
using namespace stats_testing;
using purchase::PurchasePlanWindow;

namespace {

//  P1 limit 10, stock 4 + 6 = 10        equal: not listed
//  P2 limit 5, two rows at 0            listed, never purchased
//  P3 limit 3, one row holding 1         listed; bought at 3.20 from G1
//  P4 limit 0, no stock row             not listed
//  P7 limit 3, no stock row             not listed, whatever its limit
//  P5 limit 8, 2 (K1) + 3 (K2) = 5      listed; newest slip with a supplier: 20260202001 at 9.50 from G2
//                                       (20260303001 is newer but its supplier G3 is gone)
//  P6 limit 1, no device row's stock:   stock of a device missing from dm_yp is not in the plan
//  P8 limit 0.9, 0.7 + 0.2 = 0.9        equal, counted as the cells show them: not listed
void Fixture() {
    for (const char* t : {"dm_inh", "dm_yp", "dm_kucun", "gy"}) Exec(QStringLiteral("delete from %1").arg(t));
    Exec("insert into dm_yp (ypbh,ypmc,dw,gg,fac_name,kcxx) values ('P1','一号','个','a','甲厂',10),"
         "('P2','二号','把','b','乙厂',5),('P3','三号','盒','c','丙厂',3),('P4','四号','包','d','丁厂',0),"
         "('P5','五号','支','e','戊厂',8),('P7','七号','台','f','己厂',3),('P8','八号','个','g','庚厂',0.9)");
    Exec("insert into dm_kucun values ('P1','b1','',1,4,2,'K1'),('P1','b2','',1,6,2,'K2'),"
         "('P2','b1','',1,0,2,'K1'),('P2','b2','',1,0,2,'K2'),('P5','b1','',1,2,2,'K1'),"
         "('P5','b2','',1,3,2,'K2'),('P6','b1','',1,0,2,'K1'),('P3','b1','',1,1,2,'K1'),"
         "('P8','b1','',1,0.7,2,'K1'),('P8','b2','',1,0.2,2,'K2')");
    Exec("insert into gy (gybh,gymc) values ('G1','甲公司'),('G2','乙公司')");
    Exec("insert into dm_inh (inhbh,in_date,gybh,ypbh,in_danj,in_sl) values "
         "('20260101001','2026-01-01','G1','P5',9,1),('20260202001','2026-02-02','G2','P5',9.5,1),"
         "('20260303001','2026-03-03','G3','P5',11,1),('20260105001','2026-01-05','G1','P3',3.2,1),"
         "('20260106001','2026-01-06','G2','P1',7,1)");
}

}  // namespace

class TestPurchasePlan : public QObject {
    Q_OBJECT
    TempDatabase db;
    app::RecordingSeams seams;
    std::unique_ptr<app::ScopedSeams> scoped;
    PurchasePlanWindow* plan = nullptr;

private slots:
    void initTestCase() {
        scoped = std::make_unique<app::ScopedSeams>(&seams);
        app::RegisterAllWindows();
        Fixture();
    }
    void init() {
        seams.clear();
        plan = OpenCommand<PurchasePlanWindow>("menucgjh");
        QVERIFY(plan);
        QVERIFY(QTest::qWaitForWindowExposed(plan));
    }
    void cleanup() {
        delete plan;
        plan = nullptr;
    }

    void membership();
    void editor_data();
    void editor();
    void arrowsAndKeys();
    void clickEmpties();
    void export_();
    void emptyPlan();
    void indexServesLookup();
};

void TestPurchasePlan::membership() {
    QCOMPARE(plan->windowTitle(), QStringLiteral("采购计划"));
    QCOMPARE(Headings(plan->Grid()),
             (QStringList{"器械编号", "器械名称", "单位", "规格", "生产企业", "采购数量", "进价", "采购金额",
                          "供应商编号", "供应商名称", "库存下限", "库存数量"}));
    QCOMPARE(GridRows(plan->Grid()),
             (QStringList{"P2|二号|把|b|乙厂||||||5|0", "P3|三号|盒|c|丙厂||3.20||G1|甲公司|3|1",
                          "P5|五号|支|e|戊厂||9.50||G2|乙公司|8|5"}));
    QCOMPARE(plan->CountBox()->text(), QStringLiteral("3"));
    QCOMPARE(plan->TotalBox()->text(), QStringLiteral("0"));
    QVERIFY(plan->Editor()->isHidden());
}

void TestPurchasePlan::editor_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("total");
    QTest::newRow("12.5 × 3.20") << 2 << "12.5" << "40.00" << "40.00";
    QTest::newRow("letters") << 2 << "abc" << "0.00" << "0.00";
    QTest::newRow("digits then letters") << 3 << "3x" << "28.50" << "28.50";
    QTest::newRow("never purchased") << 1 << "4" << "0.00" << "0.00";
    QTest::newRow("34 digits") << 3 << QString(33, '9') << "9499999999999999999999999999999990.50" << "9499999999999999999999999999999990.50";
}

void TestPurchasePlan::editor() {
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, amount);
    QFETCH(QString, total);
    app::FlexGrid* g = plan->Grid();
    g->setFocus();
    g->SetRow(row);
    g->SetCol(PurchasePlanWindow::kQuantity);
    QVERIFY(plan->Editor()->isVisible());
    QTest::keyClicks(plan->Editor(), typed);
    QCOMPARE(g->TextMatrix(row, PurchasePlanWindow::kQuantity), typed);
    QCOMPARE(g->TextMatrix(row, PurchasePlanWindow::kAmount), amount);
    QCOMPARE(plan->TotalBox()->text(), total);
    // The total reads whole at the design size, clear of its label and the toolbars.
    QCOMPARE(plan->size(), QSize(11280 / app::TwipsPerPixel, 7485 / app::TwipsPerPixel));
    const QString hidden = HiddenFigures(plan);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
}

void TestPurchasePlan::arrowsAndKeys() {
    app::FlexGrid* g = plan->Grid();
    g->SetRow(1);
    g->SetCol(PurchasePlanWindow::kQuantity);
    QLineEdit* e = plan->Editor();
    QTest::keyClick(e, Qt::Key_Up);   // first row: nothing
    QCOMPARE(g->Row(), 1);
    QTest::keyClick(e, Qt::Key_Down);
    QCOMPARE(g->Row(), 2);
    QTest::keyClicks(e, "2");
    QTest::keyClick(e, Qt::Key_Down);
    QCOMPARE(g->Row(), 3);
    QVERIFY(e->isVisible());
    QTest::keyClicks(e, "1");
    QTest::keyClick(e, Qt::Key_Down);   // last row: nothing
    QCOMPARE(g->Row(), 3);
    // 2 × 3.20 + 1 × 9.50 = 15.90
    QCOMPARE(plan->TotalBox()->text(), QStringLiteral("15.90"));
    QTest::keyClick(e, Qt::Key_Return);
    QCOMPARE(g->Col(), int(PurchasePlanWindow::kPrice));
    QVERIFY(e->isHidden());
    g->SetCol(PurchasePlanWindow::kQuantity);
    QVERIFY(e->isVisible());
    QCOMPARE(e->text(), QStringLiteral("1"));
    QTest::keyClick(e, Qt::Key_Left);
    QCOMPARE(g->Col(), int(PurchasePlanWindow::kMaker));
    QVERIFY(e->isHidden());
    QCOMPARE(g->TextMatrix(2, PurchasePlanWindow::kQuantity), QStringLiteral("2"));
}

void TestPurchasePlan::clickEmpties() {
    app::FlexGrid* g = plan->Grid();
    g->SetRow(2);
    g->SetCol(PurchasePlanWindow::kQuantity);
    QTest::keyClicks(plan->Editor(), "5");
    QCOMPARE(g->TextMatrix(2, PurchasePlanWindow::kAmount), QStringLiteral("16.00"));
    QTest::mouseClick(plan->Editor(), Qt::LeftButton);
    QCOMPARE(plan->Editor()->text(), QString());
    QCOMPARE(g->TextMatrix(2, PurchasePlanWindow::kQuantity), QString());
    QCOMPARE(g->TextMatrix(2, PurchasePlanWindow::kAmount), QStringLiteral("0.00"));
    QCOMPARE(plan->TotalBox()->text(), QStringLiteral("0.00"));
}

void TestPurchasePlan::export_() {
    app::FlexGrid* g = plan->Grid();
    g->SetRow(2);
    g->SetCol(PurchasePlanWindow::kQuantity);
    QTest::keyClicks(plan->Editor(), "12.5");
    plan->Editor()->insert(QStringLiteral("箱"));
    plan->ExportAction()->trigger();
    const auto cells = LastSheet(seams);
    QCOMPARE(CellText(cells, 1, 5), QStringLiteral("采购计划"));
    QCOMPARE(CellText(cells, 2, 1), QStringLiteral("器械编号"));
    QCOMPARE(CellText(cells, 2, 12), QStringLiteral("库存数量"));
    QVERIFY(!cells.contains(QStringLiteral("M2")));
    QCOMPARE(CellText(cells, 4, 1), QStringLiteral("P3"));
    QCOMPARE(CellText(cells, 4, 6), QStringLiteral("12.5箱"));
    QCOMPARE(CellText(cells, 4, 8), QStringLiteral("40"));
    QCOMPARE(CellText(cells, 5, 10), QStringLiteral("乙公司"));
    QCOMPARE(CellText(cells, 6, 1), QStringLiteral("记录数："));
    QCOMPARE(CellText(cells, 6, 2), QStringLiteral("3"));
    QCOMPARE(CellText(cells, 6, 3), QStringLiteral("合计金额："));
    QCOMPARE(CellText(cells, 6, 4), QStringLiteral("40"));
}

void TestPurchasePlan::emptyPlan() {
    Exec("update dm_yp set kcxx=0");
    PurchasePlanWindow w;
    w.txtSQL = purchase::PurchasePlanQuery();
    QVERIFY(w.Load());
    QCOMPARE(w.Grid()->Rows(), 1);
    QCOMPARE(w.CountBox()->text(), QStringLiteral("0"));
    QCOMPARE(w.TotalBox()->text(), QStringLiteral("0"));
    w.ExportAction()->trigger();
    const auto cells = LastSheet(seams);
    QCOMPARE(CellText(cells, 3, 1), QStringLiteral("记录数："));
    QCOMPARE(CellText(cells, 3, 2), QStringLiteral("0"));
    Fixture();

    // A failed statement: a warning and no rows or figures that look like a plan.
    PurchasePlanWindow broken;
    broken.txtSQL = app::SqlText("select ypbh from no_such_table");
    QVERIFY(!broken.Load());
    QCOMPARE(seams.messages.size(), size_t(1));
    QCOMPARE(seams.messages[0].title, QStringLiteral("警告"));
    QCOMPARE(broken.Grid()->Rows(), 1);
    QCOMPARE(broken.CountBox()->text(), QString());
    QCOMPARE(broken.TotalBox()->text(), QString());
}

void TestPurchasePlan::indexServesLookup() {
    const QStringList plan = Rows("explain query plan " + purchase::PurchasePlanQuery().text);
    QVERIFY2(plan.join('\n').contains(QStringLiteral("ix_dm_inh_ypbh_inhbh")), qPrintable(plan.join('\n')));
}

QTEST_MAIN(TestPurchasePlan)
#include "tst_purchaseplan.moc"
