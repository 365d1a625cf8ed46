// The sales slip: its save (lines, stock, all or nothing) on a temporary database.
#include <QLineEdit>
#include <QtTest>

#include "app/grid.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "sales/salesline.h"
#include "sales/sales.h"
#include "sales/salessave.h"
#include "sales/salesslip.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace sales;
using namespace testing_support;

namespace {

// The kill-test child: the sales slip window holding a slip of 1,000 lines of
// one each, all taken from the A001 row of warehouse 01, saved as the user
// does: 销售出库, then Space in the payment dialog.
int SaveSalesInChild() {
    SandboxSettings();
    forms::SlipWindow* w = MakeSalesSlipWindow(nullptr);
    w->show();
    const QString row = QString::number(Count("select rowid from dm_kucun where ypbh='A001' and ckbh='01'"));
    QStringList cells(kSalesSlipColumns - 1);
    const std::pair<int, QString> values[] = {
        {kLineCode, "A001"}, {kLineBatch, "P1"}, {kLineExpiry, "2026-05-01"}, {kLinePurchasePrice, "8.00"},
        {kLinePlannedPrice, "12.00"}, {kLineWarehouse, "01"}, {kLinePrice, "10.80"}, {kLineQuantity, "1"},
        {kLineAmount, "10.80"}, {kLineStockRow, row}};
    for (const auto& [c, text] : values) cells[c - 1] = text;
    w->SetHeaderText(QStringLiteral("Text1(0)"), QStringLiteral("K1"));
    for (int r = 1; r <= 1000; ++r) w->AppendLine(cells);
    w->LinesChanged();
    return SaveInKilledChild([w] {
        w->ToolAction(QStringLiteral("xshout"))->trigger();
        PaymentDialog* pay = OpenDialog<PaymentDialog>(w);
        if (!pay) return false;
        QTest::keyClick(pay->Box(1), Qt::Key_Space);
        return w->LineCount() == 0;   // saved: the window is ready for the next slip
    });
}

}  // namespace

class TestSalesSlip : public QObject {
    Q_OBJECT
    TempDatabase db;
    app::RecordingSeams seams;
    std::unique_ptr<app::ScopedSeams> scoped;
    std::unique_ptr<app::FlexGrid> grid;

    // A line as the line dialog writes it.
    void AddLine(const QString& code, const QString& batch, const QString& expiry, const QString& purchase,
                 const QString& planned, const QString& warehouse, const QString& price, const QString& quantity,
                 const QString& remark = QString(), const QString& stockRow = QString()) {
        const int r = grid->Rows();
        grid->SetRows(r + 1);
        const std::pair<int, QString> cells[] = {
            {kLineCode, code}, {kLineBatch, batch}, {kLineExpiry, expiry}, {kLinePurchasePrice, purchase},
            {kLinePlannedPrice, planned}, {kLineWarehouse, warehouse}, {kLinePrice, price},
            {kLineQuantity, quantity}, {kLineRemark, remark},
            {kLineAmount, app::FormatMoney(app::Val(price) * app::Val(quantity))}, {kLineStockRow, stockRow}};
        for (const auto& [c, text] : cells) grid->SetTextMatrix(r, c, text);
    }
    SalesSlipData Slip(const QString& number) {
        SalesSlipData s;
        s.number = number;
        s.date = QDate(2026, 3, 5);
        s.customerCode = QStringLiteral(" K01 ");
        s.salespersonCode = QStringLiteral("Y1");
        s.grid = grid.get();
        return s;
    }
    QStringList Stock() { return Rows("select ypbh,ckbh,sl from dm_kucun order by rowid"); }

private slots:
    void initTestCase() { scoped = std::make_unique<app::ScopedSeams>(&seams); }
    void init() {
        db.reset();
        seams.clear();
        app::CurrentUserName = QStringLiteral("张三");
        grid = std::make_unique<app::FlexGrid>();
        grid->SetCols(kSalesSlipColumns);
        QVERIFY(Exec("insert into dm_kucun values "
                     "('A001','P1','2026-05-01',8,10,12,'01'),"
                     "('A001','P1','2026-05-01',8,4,12,'02'),"
                     "('B001','X1','',100.13,3,150,'01')"));
    }
    void cleanup() { grid.reset(); }

    // Every line is stored with the slip's header and the operator, in grid
    // order; each lowers its own stock row, two lines of one row lower it twice.
    void savesLinesAndLowersStock() {
        AddLine("A001", "P1", "2026-05-01", "8.00", "12.00", "01", "10.80", "2", "急用");
        AddLine("B001", "X1", "", "100.13", "150.00", "01", "150.00", "1.5");
        AddLine("A001", "P1", "2026-05-01", "8.00", "12.00", "01", "11.00", "3");
        QCOMPARE(SaveSalesSlip(Slip(QStringLiteral("20260305001"))), SaveResult::Saved);
        QCOMPARE(Rows("select * from dm_outh order by rowid"),
                 QStringList({"20260305001|2026-03-05|K01|Y1|A001|P1|2026-05-01|10.8|2|急用|8|12|01|张三",
                              "20260305001|2026-03-05|K01|Y1|B001|X1||150|1.5||100.13|150|01|张三",
                              "20260305001|2026-03-05|K01|Y1|A001|P1|2026-05-01|11|3||8|12|01|张三"}));
        QCOMPARE(Stock(), QStringList({"A001|01|5", "A001|02|4", "B001|01|1.5"}));
    }

    // Each line lowers the row it was taken from, found by its identity,
    // whatever decimals its stored prices carry; two rows that show the same
    // prices stay apart. A line without an identity finds its row by its
    // values. Codes that differ from the row's in letter case only are the
    // row's codes, as the database compares them.
    void linesLowerTheRowTheyCameFrom() {
        QVERIFY(Exec("insert into dm_kucun values ('C001','','',8.125,6,12.345,'01'),('C001','','',8.13,7,12.35,'01')"));
        const QString odd = QString::number(Count("select rowid from dm_kucun where in_danj=8.125"));
        const QString even = QString::number(Count("select rowid from dm_kucun where in_danj=8.13"));
        const QString b001 = QString::number(Count("select rowid from dm_kucun where ypbh='B001'"));
        AddLine("C001", "", "", "8.13", "12.35", "01", "12.35", "2", QString(), odd);
        AddLine("C001", "", "", "8.13", "12.35", "01", "12.35", "3", QStringLiteral("另"), even);
        AddLine("A001", "P1", "2026-05-01", "8.00", "12.00", "02", "10.80", "1");
        AddLine("b001", "x1", "", "100.13", "150.00", "01", "150.00", "1", QString(), b001);
        QCOMPARE(SaveSalesSlip(Slip(QStringLiteral("S1"))), SaveResult::Saved);
        QCOMPARE(Rows("select in_danj,sl from dm_kucun where ypbh='C001' order by rowid"),
                 QStringList({"8.125|4", "8.13|4"}));
        QCOMPARE(Stock().mid(0, 3), QStringList({"A001|01|10", "A001|02|3", "B001|01|2"}));
    }

    // A line whose stock row is gone, or is no longer the line's, fails the
    // whole save naming the line; nothing is stored and no stock changes.
    void stockRowGoneSinceEntry_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("identity");
        QTest::newRow("deleted") << "delete from dm_kucun where ypbh='B001'" << true;
        QTest::newRow("repriced") << "update dm_kucun set yshj=151 where ypbh='B001'" << true;
        // The line's row now holds another stock: every part of the line's
        // identity is checked, not only the prices.
        QTest::newRow("same row, another warehouse") << "update dm_kucun set ckbh='02' where ypbh='B001'" << true;
        QTest::newRow("same row, another batch") << "update dm_kucun set pi_no='X2' where ypbh='B001'" << true;
        QTest::newRow("same row, another expiry") << "update dm_kucun set yx_date='2027-01-01' where ypbh='B001'"
                                                  << true;
        QTest::newRow("same row, another device") << "update dm_kucun set ypbh='B002' where ypbh='B001'" << true;
        QTest::newRow("same row, another purchase price") << "update dm_kucun set in_danj=100.14 where ypbh='B001'"
                                                          << true;
        QTest::newRow("deleted, line without identity") << "delete from dm_kucun where ypbh='B001'" << false;
        QTest::newRow("stored price with more decimals, line without identity")
            << "update dm_kucun set in_danj=100.125 where ypbh='B001'" << false;
    }
    void stockRowGoneSinceEntry() {
        QFETCH(QString, change);
        QFETCH(bool, identity);
        const QString b001 = QString::number(Count("select rowid from dm_kucun where ypbh='B001'"));
        AddLine("A001", "P1", "2026-05-01", "8.00", "12.00", "01", "10.80", "2");
        AddLine("B001", "X1", "", "100.13", "150.00", "01", "150.00", "1", QString(), identity ? b001 : QString());
        QVERIFY(Exec(change));
        const QStringList before = Stock();
        QString error;
        QCOMPARE(SaveSalesSlip(Slip(QStringLiteral("S1")), &error), SaveResult::Failed);
        QVERIFY2(error.startsWith(QStringLiteral("第2行（器械编号B001）：")), qPrintable(error));
        QCOMPARE(Count("select count(*) from dm_outh"), 0);
        QCOMPARE(Stock(), before);
    }

    void refusals_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("lines");
        QTest::addColumn<int>("result");
        QTest::newRow("empty number") << "  " << true << int(SaveResult::EmptyNumber);
        QTest::newRow("number exists") << "OLD1" << true << int(SaveResult::NumberExists);
        QTest::newRow("no lines") << "NEW1" << false << int(SaveResult::NoLines);
    }
    void refusals() {
        QFETCH(QString, number);
        QFETCH(bool, lines);
        QFETCH(int, result);
        QVERIFY(Exec("insert into dm_outh (outhbh,ypbh,sl) values ('OLD1','Z',1)"));
        if (lines) AddLine("A001", "P1", "2026-05-01", "8.00", "12.00", "01", "10.80", "2");
        QCOMPARE(int(SaveSalesSlip(Slip(number))), result);
        QCOMPARE(Count("select count(*) from dm_outh"), 1);
        QCOMPARE(Stock(), QStringList({"A001|01|10", "A001|02|4", "B001|01|3"}));
    }

    // Killed at any moment while the window saves (销售出库 and the payment
    // dialog, its own transaction), the database holds the whole slip with its
    // stock taken out, or none of it.
    void crashDuringSaveKeepsAllOrNothing() {
        QVERIFY(Exec("update dm_kucun set sl=1000 where ypbh='A001' and ckbh='01'"));
        int whole = 0, none = 0;
        auto check = [&](bool) {
            const long long lines = Count("select count(*) from dm_outh where outhbh='K1'");
            const QStringList stock = Rows("select sl from dm_kucun where ypbh='A001' and ckbh='01'");
            QCOMPARE(Rows("pragma integrity_check"), QStringList{"ok"});
            QVERIFY2((lines == 0 && stock == QStringList{"1000"}) || (lines == 1000 && stock == QStringList{"0"}),
                     qPrintable(QString::number(lines) + ' ' + stock.join(',')));
            QCOMPARE(Stock().mid(1), QStringList({"A001|02|4", "B001|01|3"}));
            if (lines == 0) {
                ++none;
            } else {
                ++whole;
                QVERIFY(Exec("delete from dm_outh") &&
                        Exec("update dm_kucun set sl=1000 where ypbh='A001' and ckbh='01'"));
            }
        };
        long long saveMs = 0;
        const int inside = KillDuringSave(QStringLiteral("sales"), db.path(), 8, check, &saveMs);
        QVERIFY2(inside >= 3, qPrintable(QString::number(inside)));
        // The first run goes to its end (whole) before the kills.
        qInfo("a sales save of 1,000 lines took %lld ms; %d kills inside the transaction: %d whole, %d none",
              saveMs, inside, whole - 1, none);
    }

    // A statement that fails halfway leaves nothing: no line, no stock change;
    // the reason comes back.
    void failureLeavesNothing_data() {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("second insert") << "create trigger t before insert on dm_outh when new.ypbh='B001' "
                                          "begin select raise(abort, 'disk full'); end";
        QTest::newRow("second stock row") << "create trigger t before update on dm_kucun when old.ypbh='B001' "
                                             "begin select raise(abort, 'disk full'); end";
    }
    void failureLeavesNothing() {
        QFETCH(QString, trigger);
        AddLine("A001", "P1", "2026-05-01", "8.00", "12.00", "01", "10.80", "2");
        AddLine("B001", "X1", "", "100.13", "150.00", "01", "150.00", "1");
        AddLine("A001", "P1", "2026-05-01", "8.00", "12.00", "02", "10.80", "1");
        QVERIFY(Exec(trigger));
        QString error;
        QCOMPARE(SaveSalesSlip(Slip(QStringLiteral("S2")), &error), SaveResult::Failed);
        QVERIFY2(error.contains(QStringLiteral("disk full")), qPrintable(error));
        QCOMPARE(Count("select count(*) from dm_outh"), 0);
        QCOMPARE(Stock(), QStringList({"A001|01|10", "A001|02|4", "B001|01|3"}));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!KillChildRole().isEmpty()) {
        app::SetDatabasePath(KillChildDatabase());
        return SaveSalesInChild();
    }
    TestSalesSlip test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_salesslip.moc"
