// The sales line dialog, its stock-row search list, the stock-row and customer
// pickers, the payment dialog and the customer's earlier prices and remarks,
// driven by keys and clicks over a slip grid on a temporary database.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "app/grid.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "partners/pickers.h"
#include "sales/salesline.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace sales;
using namespace stock;
using namespace partners;
using namespace testing_support;

namespace {

QLineEdit* Edit(SalesLineDialog* d, int i) { return qobject_cast<QLineEdit*>(d->Box(i)); }

}  // namespace

class TestSalesLine : public QObject {
    Q_OBJECT
    TempDatabase db;
    app::RecordingSeams seams;
    std::unique_ptr<app::ScopedSeams> scoped;
    QWidget* host = nullptr;
    app::FlexGrid* slip = nullptr;
    int totalsRecomputed = 0;

    SalesLineDialog* OpenLine(const QString& rate = QString(), int xkc = 0, const QString& customer = QString()) {
        SalesLineContext c;
        c.slipGrid = slip;
        c.discountRate = rate;
        c.xkc = xkc;
        c.customerCode = customer;
        c.linesChanged = [this] { ++totalsRecomputed; };
        SalesLineDialog* d = OpenSalesLineDialog(host, c);
        Activate(d);
        return d;
    }
    // Types a code and takes the only (or first) listed row with Enter in the list.
    void TakeByCode(SalesLineDialog* d, const QString& code, int row = 1) {
        Edit(d, kCode)->setFocus();
        Type(Edit(d, kCode), code);
        d->SearchList()->SetRow(row);
        QTest::keyClick(d->SearchList(), Qt::Key_Return);
    }
    void SetQuantity(SalesLineDialog* d, const QString& q) {
        Edit(d, kQuantity)->setFocus();
        Edit(d, kQuantity)->selectAll();
        Type(Edit(d, kQuantity), q);
    }
    // Adds one line to the slip grid as the dialog would have.
    void AddSlipLine(const QString& code, const QString& batch, const QString& quantity, const QString& price,
                     const QString& remark = QString(), const QString& purchase = QStringLiteral("8.00"),
                     const QString& planned = QStringLiteral("12.00"), const QString& expiry = QStringLiteral("2026-05-01"),
                     const QString& warehouse = QStringLiteral("01")) {
        const int r = slip->Rows();
        slip->SetRows(r + 1);
        slip->SetTextMatrix(r, kLineCode, code);
        slip->SetTextMatrix(r, kLineBatch, batch);
        slip->SetTextMatrix(r, kLinePrice, price);
        slip->SetTextMatrix(r, kLineQuantity, quantity);
        slip->SetTextMatrix(r, kLineAmount, app::FormatMoney(app::Val(price) * app::Val(quantity)));
        slip->SetTextMatrix(r, kLineExpiry, expiry);
        slip->SetTextMatrix(r, kLinePlannedPrice, planned);
        slip->SetTextMatrix(r, kLineWarehouse, warehouse);
        slip->SetTextMatrix(r, kLineRemark, remark);
        slip->SetTextMatrix(r, kLinePurchasePrice, purchase);
    }

private slots:
    void initTestCase() { scoped = std::make_unique<app::ScopedSeams>(&seams); }
    void init() {
        db.reset();
        seams.clear();
        totalsRecomputed = 0;
        app::BatchColumnWidth = 1500;
        app::ExpiryColumnWidth = 1500;
        app::MakerColumnWidth = 3000;
        app::RegNoColumnWidth = 3000;
        QVERIFY(Exec("insert into dm_yplb values ('01','注射器类',''),('02','敷料类','')"));
        QVERIFY(Exec("insert into dm_ck values ('01','一号库',''),('02','二号库','')"));
        QVERIFY(Exec("insert into dm_yp values "
                     "('A001','一次性注射器','YCXZSQ','01','支','5ml','厂A','证1',8,12,100,10,''),"
                     "('A002','医用纱布','YYSB','02','盒','10cm','厂B','',3,5,50,5,''),"
                     "('B001','血压计','XYJ','01','台','','','',0,0,0,0,'')"));
        QVERIFY(Exec("insert into dm_kucun values "
                     "('A001','P1','2026-05-01',8,10,12,'01'),"
                     "('A001','P1','2026-05-01',8,4,12,'02'),"
                     "('A002','S1','',3,0.3,5,'01'),"
                     "('B001','X1','',100.125,3,150,'01')"));
        QVERIFY(Exec("insert into kh values ('K01','协和医院',90,'','','','','','','','','','',''),"
                     "('K02','人民医院',95,'','','','','','','','','','','')"));
        host = new QWidget;
        slip = new app::FlexGrid(host);
        slip->SetCols(kSalesSlipColumns);
        host->show();
    }
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        delete host;
        host = nullptr;
        Settle();
    }

    // The customer's rate gives the discounted price; the amount follows price
    // and quantity at once; a typed rate acts only when its box is left; a
    // typed price gives back the rate when left.
    void discountArithmetic() {
        SalesLineDialog* d = OpenLine(QStringLiteral("90"));
        QCOMPARE(d->Text(kRate), QStringLiteral("90.00"));
        TakeByCode(d, QStringLiteral("A001"));
        QCOMPARE(d->Text(kPlanned), QStringLiteral("12.00"));
        QCOMPARE(d->Text(kPrice), QStringLiteral("10.80"));
        QCOMPARE(d->Text(kQuantity), QStringLiteral("1"));
        SetQuantity(d, QStringLiteral("2"));
        QCOMPARE(d->Text(kAmount), QStringLiteral("21.60"));

        Edit(d, kRate)->setFocus();
        Edit(d, kRate)->selectAll();
        Type(Edit(d, kRate), QStringLiteral("80"));
        QCOMPARE(d->Text(kPrice), QStringLiteral("10.80"));   // not yet
        Edit(d, kPrice)->setFocus();                          // the rate box is left
        QCOMPARE(d->Text(kRate), QStringLiteral("80.00"));
        QCOMPARE(d->Text(kPrice), QStringLiteral("9.60"));
        QCOMPARE(d->Text(kAmount), QStringLiteral("19.20"));

        Edit(d, kPrice)->selectAll();
        Type(Edit(d, kPrice), QStringLiteral("9"));
        QCOMPARE(d->Text(kAmount), QStringLiteral("18.00"));   // at once
        Edit(d, kQuantity)->setFocus();                        // the price box is left
        QCOMPARE(d->Text(kPrice), QStringLiteral("9.00"));
        QCOMPARE(d->Text(kRate), QStringLiteral("75.00"));

        Edit(d, kQuantity)->selectAll();
        Type(Edit(d, kQuantity), QStringLiteral("3.0"));
        d->Box(kRemark)->setFocus();
        QCOMPARE(d->Text(kQuantity), QStringLiteral("3"));
    }

    // The discounted price and the back-computed rate are exact decimals
    // rounded once, half away from zero, in both directions: 1.50 at 95 is
    // 1.425, so 1.43, and the slip line takes that price and its amount.
    void discountExactlyInDecimal_data() {
        QTest::addColumn<QString>("planned");    // the stock row's 预售价
        QTest::addColumn<QString>("customer");   // the customer's rate, "" for none
        QTest::addColumn<QString>("rate");       // typed into 折扣率 and left, "" for none
        QTest::addColumn<QString>("price");      // typed into 折后售价 and left, "" for none
        QTest::addColumn<QString>("shownRate");
        QTest::addColumn<QString>("shownPrice");
        // rate -> price
        QTest::newRow("1.50 at 95 up") << "1.50" << "95" << "" << "" << "95.00" << "1.43";
        QTest::newRow("1.50 at 15 up") << "1.50" << "15" << "" << "" << "15.00" << "0.23";
        QTest::newRow("0.70 at 95 up") << "0.70" << "95" << "" << "" << "95.00" << "0.67";
        QTest::newRow("3.30 at typed 45 up") << "3.30" << "" << "45" << "" << "45.00" << "1.49";
        QTest::newRow("4.50 at typed 85 up") << "4.50" << "" << "85" << "" << "85.00" << "3.83";
        QTest::newRow("negative rate away from zero") << "1.50" << "" << "-95" << "" << "-95.00" << "-1.43";
        QTest::newRow("12.34 at 95 down") << "12.34" << "95" << "" << "" << "95.00" << "11.72";
        QTest::newRow("1.50 at 33.33 up") << "1.50" << "" << "33.33" << "" << "33.33" << "0.50";
        // price -> rate
        QTest::newRow("0.09 of 1.60 up") << "1.60" << "" << "" << "0.09" << "5.63" << "0.09";
        QTest::newRow("0.21 of 1.60 up") << "1.60" << "" << "" << "0.21" << "13.13" << "0.21";
        QTest::newRow("1.43 of 1.50 down") << "1.50" << "95" << "" << "1.43" << "95.33" << "1.43";
        QTest::newRow("negative price away from zero") << "1.60" << "" << "" << "-0.15" << "-9.38" << "-0.15";
        QTest::newRow("planned 0 keeps the rate") << "0" << "90" << "" << "5" << "90.00" << "5.00";
    }
    void discountExactlyInDecimal() {
        QFETCH(QString, planned);
        QFETCH(QString, customer);
        QFETCH(QString, rate);
        QFETCH(QString, price);
        QFETCH(QString, shownRate);
        QFETCH(QString, shownPrice);
        QVERIFY(Exec("update dm_kucun set yshj=" + planned + " where ypbh='B001'"));
        SalesLineDialog* d = OpenLine(customer);
        TakeByCode(d, QStringLiteral("B001"));
        if (!rate.isEmpty()) {
            Edit(d, kRate)->setFocus();
            Edit(d, kRate)->selectAll();
            Type(Edit(d, kRate), rate);
            Edit(d, kQuantity)->setFocus();   // the rate box is left
        }
        if (!price.isEmpty()) {
            Edit(d, kPrice)->setFocus();
            Edit(d, kPrice)->selectAll();
            Type(Edit(d, kPrice), price);
            Edit(d, kQuantity)->setFocus();   // the price box is left
        }
        QCOMPARE(d->Text(kRate), shownRate);
        QCOMPARE(d->Text(kPrice), shownPrice);
        QCOMPARE(d->Text(kAmount), shownPrice);   // quantity 1
        QTest::keyClick(Edit(d, kQuantity), Qt::Key_Return);
        QVERIFY(!d->isVisible());
        QCOMPARE(slip->TextMatrix(1, kLinePrice), shownPrice);
        QCOMPARE(slip->TextMatrix(1, kLineAmount), shownPrice);
    }

    void noCustomerMeansFullPrice() {
        SalesLineDialog* d = OpenLine();
        QCOMPARE(d->Text(kRate), QStringLiteral("100.00"));
        TakeByCode(d, QStringLiteral("B001"));
        QCOMPARE(d->Text(kPrice), QStringLiteral("150.00"));
        QCOMPARE(d->Text(kPurchase), QStringLiteral("100.13"));
    }

    // Typing into the code or short-code box lists the matching stock rows in
    // code, batch and expiry order; Enter with one row takes it and puts the
    // quantity 1, selected, in front of the user.
    void searchByCodeAndShortCode() {
        SalesLineDialog* d = OpenLine();
        QVERIFY(!d->SearchListShown());
        Edit(d, kCode)->setFocus();
        Type(Edit(d, kCode), QStringLiteral("a"));
        QVERIFY(d->SearchListShown());
        QCOMPARE(GridCells(d->SearchList(), 1), QStringList({"A001", "A001", "A002"}));
        QCOMPARE(GridCells(d->SearchList(), 14), QStringList({"01", "02", "01"}));
        Type(Edit(d, kCode), QStringLiteral("002"));
        QCOMPARE(GridCells(d->SearchList(), 1), QStringList({"A002"}));
        QTest::keyClick(Edit(d, kCode), Qt::Key_Return);
        QVERIFY(!d->SearchListShown());
        QCOMPARE(d->Text(kName), QStringLiteral("医用纱布"));
        QCOMPARE(d->Text(kStock), QStringLiteral("0.3"));
        QCOMPARE(d->Text(kQuantity), QStringLiteral("1"));
        QVERIFY(Edit(d, kQuantity)->hasFocus());
        QCOMPARE(Edit(d, kQuantity)->selectedText(), QStringLiteral("1"));

        Edit(d, kShort)->setFocus();
        Edit(d, kShort)->clear();
        Type(Edit(d, kShort), QStringLiteral("yc"));
        QCOMPARE(GridCells(d->SearchList(), 2), QStringList({"YCXZSQ", "YCXZSQ"}));
        // Several rows: Enter goes into the list.
        QTest::keyClick(Edit(d, kShort), Qt::Key_Return);
        QVERIFY(d->SearchList()->hasFocus());
        // Nothing found: Enter moves between the two code boxes.
        Edit(d, kShort)->setFocus();
        Type(Edit(d, kShort), QStringLiteral("zz"));
        QCOMPARE(d->SearchList()->Rows(), 1);
        QTest::keyClick(Edit(d, kShort), Qt::Key_Return);
        QVERIFY(Edit(d, kCode)->hasFocus());
    }

    // Over more rows than one page the list takes its length from the counts
    // the dialog read when it opened: it must list exactly what the statement
    // finds, whatever the letter case, with rows of a warehouse or device that
    // is not stored left out, and with LIKE's wildcards typed.
    void searchListCountsExactly_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("listed");
        QTest::newRow("code D") << int(kCode) << "D" << 403;
        QTest::newRow("code d") << int(kCode) << "d" << 403;
        QTest::newRow("code D0") << int(kCode) << "D0" << 203;
        QTest::newRow("code D1") << int(kCode) << "D1" << 200;
        QTest::newRow("code D00, one page") << int(kCode) << "D00" << 20;
        QTest::newRow("code wildcard") << int(kCode) << "D_0" << 40;
        QTest::newRow("code none") << int(kCode) << "Q" << 0;
        QTest::newRow("short ds") << int(kShort) << "ds" << 403;
        QTest::newRow("short DS0") << int(kShort) << "DS0" << 200;
        QTest::newRow("short wildcard") << int(kShort) << "%1" << 238;
    }
    void searchListCountsExactly() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(int, listed);
        QStringList devices, rows;
        for (int i = 0; i < 200; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            devices << QStringLiteral("('D%1','器械','DS%1','01','支','','','',1,2,0,0,'')").arg(n);
            rows << QStringLiteral("('D%1','P','',1,5,2,'01'),('D%1','P','',1,5,2,'02')").arg(n);
        }
        QVERIFY(Exec("insert into dm_yp values " + devices.join(',')));
        QVERIFY(Exec("insert into dm_kucun values " + rows.join(',')));
        // A lower-case code, rows in a warehouse that is not stored, a device that is not stored.
        QVERIFY(Exec("insert into dm_yp values ('d0500','器械','ds500','01','支','','','',1,2,0,0,'')"));
        QVERIFY(Exec("insert into dm_kucun values ('d0500','P','',1,5,2,'01'),('d0500','Q','',1,5,2,'01'),"
                     "('d0500','R','',1,5,2,'02'),('D001','P','',1,5,2,'09'),('D002','P','',1,5,2,'09'),"
                     "('DX01','P','',1,5,2,'01')"));
        SalesLineDialog* d = OpenLine();
        Edit(d, box)->setFocus();
        Type(Edit(d, box), typed);
        const long long found = Count(QStringLiteral("select count(*) from (") + d->txtSQL.text + ")", d->txtSQL.values);
        QCOMPARE(found, listed);
        QCOMPARE(d->SearchList()->Rows() - 1, listed);
        if (listed > 0) QVERIFY(!d->SearchList()->TextMatrix(listed, 1).isEmpty());
    }

    // Taking from an empty list writes nothing and keeps the list; a new
    // search forgets the row taken before, so it cannot be confirmed.
    void onlyATakenRowMakesALine() {
        SalesLineDialog* d = OpenLine();
        TakeByCode(d, QStringLiteral("A002"));
        QCOMPARE(d->Text(kName), QStringLiteral("医用纱布"));
        Edit(d, kCode)->setFocus();
        Type(Edit(d, kCode), QStringLiteral("x"));
        QVERIFY(d->SearchListShown());
        QCOMPARE(d->Text(kName), QString());
        QCOMPARE(d->Text(kWarehouse), QString());
        QTest::keyClick(d->SearchList(), Qt::Key_Return);
        QVERIFY(d->SearchListShown());
        QCOMPARE(d->Text(kName), QString());
        d->ConfirmSalesLine();
        QCOMPARE(seams.lastText(), QStringLiteral("库存器械记录没有正确加入，请正确加入库存器械记录！"));
        QCOMPARE(slip->Rows(), 1);
    }

    // A search that cannot run says why once and keeps what was typed.
    void failedSearchKeepsTheText() {
        SalesLineDialog* d = OpenLine();
        QVERIFY(Exec("drop table dm_ck"));
        Edit(d, kCode)->setFocus();
        Type(Edit(d, kCode), QStringLiteral("A0"));
        QCOMPARE(d->Text(kCode), QStringLiteral("A0"));
        QCOMPARE(seams.messages.size(), size_t(2));   // one per keystroke, none in a loop
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QVERIFY(seams.lastText().contains(QStringLiteral("dm_ck")));
    }

    // The five checks, in order, each with its message and focus.
    void confirmChecks_data() {
        QTest::addColumn<QString>("take");       // code taken, or "" for none
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("selected");   // the selected text, or "" when not checked
        QTest::newRow("no row") << "" << "1" << "1" << "库存器械记录没有正确加入，请正确加入库存器械记录！" << int(kShort) << "";
        QTest::newRow("no price") << "A001" << " " << "1" << "进货单价不能为空，请输入进货单价！" << int(kPrice) << "";
        QTest::newRow("no quantity") << "A001" << "10" << "" << "数量不能为空，请输入数量！" << int(kQuantity) << "";
        QTest::newRow("zero") << "A001" << "10" << "0" << "输入数量不正确，请重新输入销售数量！" << int(kQuantity) << "0";
        QTest::newRow("negative") << "A001" << "10" << "-2" << "输入数量不正确，请重新输入销售数量！" << int(kQuantity) << "-2";
        QTest::newRow("letters") << "A001" << "10" << "abc" << "输入数量不正确，请重新输入销售数量！" << int(kQuantity) << "0";
        QTest::newRow("over stock") << "B001" << "10" << "5" << "库存数量不够，请先进货入库！" << int(kQuantity) << "5";
    }
    void confirmChecks() {
        QFETCH(QString, take);
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        QFETCH(int, focus);
        QFETCH(QString, selected);
        SalesLineDialog* d = OpenLine();
        if (!take.isEmpty()) TakeByCode(d, take);
        d->SetText(kPrice, price);
        d->SetText(kQuantity, quantity);
        QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
        QCOMPARE(seams.messages.size(), size_t(1));
        QCOMPARE(seams.lastText(), message);
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QCOMPARE(seams.messages.back().icon, app::MsgIcon::Warning);
        QVERIFY(d->isVisible());
        QVERIFY(d->Box(focus)->hasFocus());
        // Clicking 确定 leaves the quantity box, which shows letters as 0.
        if (!selected.isEmpty()) QCOMPARE(Edit(d, focus)->selectedText(), selected);
        QCOMPARE(slip->Rows(), 1);
        QCOMPARE(totalsRecomputed, 0);
    }

    // The stock check refuses only a quantity above the row's stock: all of
    // it can be sold, also when part of it is already on the slip.
    void wholeStockCanBeSold_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("onSlip");   // quantity of the row already on the slip, or ""
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("all of 3") << "B001" << "" << "3" << true;
        QTest::newRow("just over 3") << "B001" << "" << "3.001" << false;
        QTest::newRow("all of 0.3") << "A002" << "" << "0.3" << true;
        QTest::newRow("rest of 0.3") << "A002" << "0.1" << "0.2" << true;
        QTest::newRow("rest of 10") << "A001" << "7" << "3" << true;
        QTest::newRow("over the rest of 10") << "A001" << "7" << "3.5" << false;
    }
    void wholeStockCanBeSold() {
        QFETCH(QString, code);
        QFETCH(QString, onSlip);
        QFETCH(QString, quantity);
        QFETCH(bool, accepted);
        if (code == QLatin1String("A001") && !onSlip.isEmpty()) AddSlipLine("A001", "P1", onSlip, "9.00");
        if (code == QLatin1String("A002") && !onSlip.isEmpty())
            AddSlipLine("A002", "S1", onSlip, "4.00", "", "3.00", "5.00", "");
        const int before = slip->Rows();
        SalesLineDialog* d = OpenLine();
        TakeByCode(d, code);
        SetQuantity(d, quantity);
        QTest::keyClick(Edit(d, kQuantity), Qt::Key_Return);
        QCOMPARE(d->isVisible(), !accepted);
        QCOMPARE(seams.messages.empty(), accepted);
        QCOMPARE(slip->Rows(), accepted ? before + 1 : before);
    }

    // A line fills the 18 columns (the last the stock row's identity); the same
    // stock row, price and remark merges;
    // another remark or price makes a new line.
    void mergeOrNewLine() {
        SalesLineDialog* d = OpenLine(QStringLiteral("90"));
        TakeByCode(d, QStringLiteral("A001"));
        SetQuantity(d, QStringLiteral("2.0"));
        d->SetText(kRemark, QStringLiteral("急用"));
        QTest::keyClick(Edit(d, kQuantity), Qt::Key_Return);
        QVERIFY(!d->isVisible());
        const QString rowid = QString::number(Count("select rowid from dm_kucun where ypbh='A001' and ckbh='01'"));
        QCOMPARE(GridRows(slip), QStringList{"A001|一次性注射器|P1|10.80|2|21.60|厂A|5ml|支|2026-05-01|注射器类|证1|12.00|01|一号库|急用|8.00|" + rowid});
        QCOMPARE(totalsRecomputed, 1);
        Settle();

        d = OpenLine(QStringLiteral("90"));
        TakeByCode(d, QStringLiteral("A001"));
        SetQuantity(d, QStringLiteral("3"));
        d->SetText(kRemark, QStringLiteral("急用"));
        QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
        QCOMPARE(slip->Rows(), 2);
        QCOMPARE(slip->TextMatrix(1, kLineQuantity), QStringLiteral("5"));
        QCOMPARE(slip->TextMatrix(1, kLineAmount), QStringLiteral("54.00"));
        Settle();

        for (const QString& remark : {QStringLiteral("另"), QStringLiteral("急用 ")}) {
            d = OpenLine(QStringLiteral("90"));
            TakeByCode(d, QStringLiteral("A001"));
            d->SetText(kRemark, remark);
            QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
            Settle();
        }
        d = OpenLine(QStringLiteral("95"));   // another price
        TakeByCode(d, QStringLiteral("A001"));
        d->SetText(kRemark, QStringLiteral("急用"));
        QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
        QCOMPARE(GridCells(slip, kLineQuantity), QStringList({"5", "1", "1", "1"}));
        QCOMPARE(GridCells(slip, kLinePrice), QStringList({"10.80", "10.80", "10.80", "11.40"}));
        QCOMPARE(slip->Row(), 4);
    }

    // Stock 10 with 6 of the row already on the slip (in two lines): 5 is
    // refused, 4 accepted; another warehouse's row of the same device does not
    // count. Fractional quantities are counted exactly.
    void wholeSlipStockCheck() {
        AddSlipLine("A001", "P1", "4", "10.80");
        AddSlipLine("A001", "P1", "2", "10.80", "另");
        AddSlipLine("A001", "P1", "3", "10.80", "", "8.00", "12.00", "2026-05-01", "02");
        SalesLineDialog* d = OpenLine(QStringLiteral("90"));
        TakeByCode(d, QStringLiteral("A001"), 1);
        QCOMPARE(d->Text(kWarehouse), QStringLiteral("01"));
        SetQuantity(d, QStringLiteral("5"));
        d->ConfirmSalesLine();
        QCOMPARE(seams.lastText(), QStringLiteral("库存数量不够"));
        QVERIFY(d->isVisible());
        QCOMPARE(GridCells(slip, kLineQuantity), QStringList({"4", "2", "3"}));
        SetQuantity(d, QStringLiteral("4"));
        d->ConfirmSalesLine();
        QVERIFY(!d->isVisible());
        QCOMPARE(GridCells(slip, kLineQuantity), QStringList({"8", "2", "3"}));
        Settle();

        // Stock 0.3: 0.1 and 0.1 on the slip, 0.1 more fits, a fourth does not.
        slip->SetRows(1);
        AddSlipLine("A002", "S1", "0.1", "5.00", "", "3.00", "5.00", "");
        AddSlipLine("A002", "S1", "0.1", "5.00", "x", "3.00", "5.00", "");
        d = OpenLine();
        TakeByCode(d, QStringLiteral("A002"));
        SetQuantity(d, QStringLiteral("0.1"));
        d->ConfirmSalesLine();
        QVERIFY(!d->isVisible());
        QCOMPARE(GridCells(slip, kLineQuantity), QStringList({"0.2", "0.1"}));
        Settle();
        d = OpenLine();
        TakeByCode(d, QStringLiteral("A002"));
        SetQuantity(d, QStringLiteral("0.1"));
        d->ConfirmSalesLine();
        QCOMPARE(seams.lastText(), QStringLiteral("库存数量不够"));
    }

    // Sums beyond a small whole number are counted too.
    void largeQuantities() {
        QVERIFY(Exec("update dm_kucun set sl=100000 where ypbh='B001'"));
        AddSlipLine("B001", "X1", "40000", "150.00", "", "100.13", "150.00", "");
        AddSlipLine("B001", "X1", "40000", "150.00", "a", "100.13", "150.00", "");
        SalesLineDialog* d = OpenLine();
        TakeByCode(d, QStringLiteral("B001"));
        SetQuantity(d, QStringLiteral("30000"));
        d->ConfirmSalesLine();
        QCOMPARE(seams.lastText(), QStringLiteral("库存数量不够"));
        SetQuantity(d, QStringLiteral("20000"));
        d->ConfirmSalesLine();
        QVERIFY(!d->isVisible());
        QCOMPARE(GridCells(slip, kLineQuantity), QStringList({"60000", "40000"}));
    }

    // The stock row's quantity and prices, the discounted price, the typed
    // quantity once left and the amount read whole up to the largest the boxes
    // hold: their boxes widen, the dialog with them, nothing overlaps and
    // nothing leaves its frame.
    void figuresReadWhole_data() {
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("planned");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::newRow("22 digits") << 9999999999.0 << 999999999999.0 << "9999999999"
                                   << "9999999998990000000001.00";
        QTest::newRow("34 digits") << 1.0 << 9.99e33 << "1" << "9990000000000000000000000000000000.00";
        QTest::newRow("a quantity of 34 digits") << 9e33 << 0.01 << "9e33" << "90000000000000000000000000000000.00";
    }
    void figuresReadWhole() {
        QFETCH(double, stock);
        QFETCH(double, planned);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QVERIFY(Exec("insert into dm_yp values ('C001','监护仪','JHY','01','台','','','',0,0,0,0,'')"));
        QVERIFY(Exec("insert into dm_kucun values ('C001','M1','',1,?,?,'01')", {stock, planned}));
        SalesLineDialog* d = OpenLine();
        const QSize design = d->size();
        TakeByCode(d, QStringLiteral("C001"));
        SetQuantity(d, quantity);
        d->Box(kRemark)->setFocus();   // the quantity box is left
        QCOMPARE(d->Text(kAmount), amount);
        const QString hidden = HiddenFigures(d);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        QCOMPARE(d->height(), design.height());
        // The line as the boxes show it.
        d->ConfirmSalesLine();
        QVERIFY2(seams.messages.empty(), qPrintable(seams.lastText()));
        QCOMPARE(GridCells(slip, kLineAmount), QStringList{amount});
    }

    // xkc 1 hides the purchase price in the list and the picker, yet the line
    // still carries it.
    void purchasePriceHidden() {
        SalesLineDialog* d = OpenLine(QString(), 1);
        QCOMPARE(d->SearchList()->ColWidth(12), 0);
        TakeByCode(d, QStringLiteral("B001"));
        QCOMPARE(d->Text(kPurchase), QStringLiteral("100.13"));
        d->OpenStockRowPicker();
        auto* picker = OpenDialog<forms::LookupPicker>(d);
        QVERIFY(picker);
        QCOMPARE(picker->Grid()->ColWidth(12), 0);
        QCOMPARE(picker->Grid()->ColWidth(13), 850);
        picker->Cancel();
        Settle();

        SalesLineDialog* shown = OpenLine(QString(), 0);
        QCOMPARE(shown->SearchList()->ColWidth(12), 850);
    }

    // The picker writes the row with the pick state set, so no search runs;
    // the dialog then shows quantity 1 selected. It hands its opener the row's identity.
    void stockRowPicker() {
        SalesLineDialog* d = OpenLine(QStringLiteral("90"));
        QTest::keyClick(Edit(d, kShort), Qt::Key_F2);
        auto* picker = OpenDialog<forms::LookupPicker>(d);
        QVERIFY(picker);
        QCOMPARE(app::StockPickerTarget, 1);
        QCOMPARE(GridCells(picker->Grid(), 1), QStringList({"A001", "A001", "A002", "B001"}));
        picker->Grid()->SetRow(2);
        QTest::keyClick(picker->Grid(), Qt::Key_Return);
        Settle();
        QCOMPARE(app::SalesLinePickState, 1);
        QVERIFY(!d->SearchListShown());
        QCOMPARE(d->Text(kWarehouse), QStringLiteral("02"));
        QCOMPARE(d->Text(kPrice), QStringLiteral("10.80"));
        QCOMPARE(d->Text(kQuantity), QStringLiteral("1"));
        QCOMPARE(d->focusWidget(), d->Box(kQuantity));
        Settle();

        long long rowid = 0;
        QStringList cells;
        auto* p = OpenStockRowPicker(host, 2, true, [&](const PickedStockRow& row) {
            rowid = row.rowid;
            cells = row.cells;
        });
        QCOMPARE(p->Grid()->ColWidth(12), 850);   // the write-off entry always sees the price
        p->Grid()->SetRow(4);
        p->Choose();
        QCOMPARE(rowid, Count("select rowid from dm_kucun where ypbh='B001'"));
        QCOMPARE(cells.value(kStockPurchasePrice - 1), QStringLiteral("100.13"));
        QCOMPARE(cells.value(kStockQuantity - 1), QStringLiteral("3"));
        Settle();

        // Nothing to pick: the pick state is set all the same, nothing is written, the picker stays.
        app::SalesLinePickState = 2;
        rowid = 0;
        p = OpenStockRowPicker(host, 2, false, [&](const PickedStockRow& row) { rowid = row.rowid; });
        p->txtSQL = StockPickerStatement().Filtered(QStringLiteral("dm_kucun.ypbh=?"), {QStringLiteral("none")});
        p->ShowData();
        p->Choose();
        QCOMPARE(app::SalesLinePickState, 1);
        QCOMPARE(rowid, 0);
        QVERIFY(p->isVisible());
        p->Cancel();
        Settle();

        // The search starts on 器械名称: a device name typed at once finds its rows.
        p = OpenStockRowPicker(host, 1, false, {});
        QCOMPARE(p->SearchColumnList()->currentText(), QStringLiteral("器械名称"));
        QCOMPARE(p->SearchColumnList()->itemText(1), QStringLiteral("器械编号"));
        p->SearchBox()->insert(QStringLiteral("医用"));   // as an input method commits it
        QCOMPARE(GridCells(p->Grid(), 1), QStringList({"A002"}));
        p->Cancel();
    }

    // The quantity shows 1 once, right after a pick: a refusal's message
    // closing (the dialog active again) leaves what the user typed, and Enter
    // refuses the same line again instead of adding a line of 1.
    void refusalAfterPickKeepsTheQuantity() {
        QVERIFY(Exec("update dm_kucun set sl=40 where ypbh='B001'"));
        SalesLineDialog* d = OpenLine();
        QTest::keyClick(Edit(d, kShort), Qt::Key_F2);
        auto* picker = OpenDialog<forms::LookupPicker>(d);
        QVERIFY(picker);
        picker->Grid()->SetRow(4);
        QTest::keyClick(picker->Grid(), Qt::Key_Return);
        Settle();
        QVERIFY(Activate(d));
        QCOMPARE(d->Text(kStock), QStringLiteral("40"));
        QCOMPARE(d->Text(kQuantity), QStringLiteral("1"));
        Edit(d, kPrice)->setFocus();
        Edit(d, kPrice)->selectAll();
        Type(Edit(d, kPrice), QStringLiteral("25"));
        SetQuantity(d, QStringLiteral("50"));
        for (int attempt = 0; attempt < 2; ++attempt) {
            QTest::keyClick(Edit(d, kQuantity), Qt::Key_Return);
            QCOMPARE(seams.lastText(), QStringLiteral("库存数量不够，请先进货入库！"));
            host->activateWindow();
            QVERIFY(Activate(d));
            Settle();
            QCOMPARE(d->Text(kQuantity), QStringLiteral("50"));
            QCOMPARE(d->Text(kPrice), QStringLiteral("25.00"));
        }
        QCOMPARE(seams.messages.size(), size_t(2));
        QCOMPARE(slip->Rows(), 1);
        QVERIFY(d->isVisible());
    }

    // The customer picker hands code, name and the rate as the list shows it.
    void customerPicker() {
        PickedCustomer picked;
        app::CustomerJustPicked = 0;
        auto* p = OpenCustomerPicker(host, [&](const PickedCustomer& c) { picked = c; });
        QCOMPARE(GridCells(p->Grid(), 1), QStringList({"K01", "K02"}));
        p->Grid()->SetRow(2);
        QTest::keyClick(p->Grid(), Qt::Key_Return);
        QCOMPARE(app::CustomerJustPicked, 1);
        QCOMPARE(picked.code, QStringLiteral("K02"));
        QCOMPARE(picked.name, QStringLiteral("人民医院"));
        QCOMPARE(picked.rate, QStringLiteral("95.00"));
    }

    // Earlier prices step newest first and stop at both ends; 确定 copies the
    // shown (edited) price into the line; remarks only show.
    void earlierPricesAndRemarks() {
        QVERIFY(Exec("insert into dm_outh (outhbh,xsh_date,khbh,ypbh,xsh_danj,sl,bz) values "
                     "('1','2024-01-02','K01','A001',10.5,1,'旧'),('2','2024-03-01','K01','A001',12,1,'新'),"
                     "('3','2024-05-01','K02','A001',99,1,'别家'),('4','2024-06-01','K01','A002',77,1,'')"));
        SalesLineDialog* d = OpenLine(QStringLiteral("90"), 0, QStringLiteral("K01"));
        TakeByCode(d, QStringLiteral("A001"));
        QTest::keyClick(Edit(d, kQuantity), Qt::Key_F3);
        auto* w = OpenDialog<EarlierValuesWindow>(d);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("该客户最近一次销售价格"));
        const std::pair<void (EarlierValuesWindow::*)(), QString> steps[] = {
            {nullptr, "12.00"}, {&EarlierValuesWindow::Older, "10.50"}, {&EarlierValuesWindow::Older, "10.50"},
            {&EarlierValuesWindow::Newer, "10.50"}, {&EarlierValuesWindow::Newer, "12.00"},
            {&EarlierValuesWindow::Newer, "12.00"}};
        for (const auto& [step, shown] : steps) {
            if (step) (w->*step)();
            QCOMPARE(w->Shown(), shown);
        }
        QVERIFY(!w->NewerButton()->isEnabled());
        QVERIFY(w->OlderButton()->isEnabled());
        w->PriceBox()->setText(QStringLiteral("11.5"));
        SetQuantity(d, QStringLiteral("4"));
        QTest::mouseClick(w->SaveButton(), Qt::LeftButton);
        QCOMPARE(d->Text(kPrice), QStringLiteral("11.5"));   // as typed
        QCOMPARE(d->Text(kAmount), QStringLiteral("46.00"));
        QCOMPARE(d->Text(kQuantity), QStringLiteral("4"));   // a row from the list: the quantity stays
        Settle();
        Activate(d);

        QTest::keyClick(Edit(d, kQuantity), Qt::Key_F4);
        auto* r = OpenDialog<EarlierValuesWindow>(d);
        QVERIFY(r);
        QCOMPARE(r->Shown(), QStringLiteral("新"));
        r->Older();
        QCOMPARE(r->Shown(), QStringLiteral("旧"));
        r->close();
        Settle();

        // No earlier line: an empty box; Enter in it does nothing, 确定 empties the price.
        auto* none = OpenEarlierValues(d, EarlierKind::Prices, QStringLiteral("B001"), QStringLiteral("K01"),
                                       [d](const QString& p) { d->SetText(kPrice, p); });
        QCOMPARE(none->Shown(), QString());
        QTest::keyClick(none->PriceBox(), Qt::Key_Return);
        QVERIFY(none->isVisible());
        none->Confirm();
        QCOMPARE(d->Text(kPrice), QString());
    }

    // The payment dialog shows the change as typed; Space confirms, Esc and 取消 do not.
    void paymentDialog() {
        bool answered = false, ok = false;
        auto* p = OpenPaymentDialog(host, QStringLiteral("50"), [&](bool k) {
            answered = true;
            ok = k;
        });
        QCOMPARE(p->Box(0)->text(), QStringLiteral("50.00"));
        Type(p->Box(1), QStringLiteral("30"));
        QCOMPARE(p->Box(2)->text(), QStringLiteral("-20.00"));
        QTest::keyClick(p->Box(1), Qt::Key_Return);
        QVERIFY(p->isVisible());
        QTest::keyClick(p->Box(1), Qt::Key_Space);
        QVERIFY(answered);
        QVERIFY(ok);
        Settle();

        answered = false;
        p = OpenPaymentDialog(host, QStringLiteral("50"), [&](bool k) {
            answered = true;
            ok = k;
        });
        QTest::keyClick(p->Box(1), Qt::Key_Escape);
        QVERIFY(answered);
        QVERIFY(!ok);
        Settle();
        answered = false;
        p = OpenPaymentDialog(host, QStringLiteral("0.00"), [&](bool k) {
            answered = true;
            ok = k;
        });
        QTest::mouseClick(p->ExitButton(), Qt::LeftButton);
        QVERIFY(answered);
        QVERIFY(!ok);
    }

    // A row taken with the picker carries its identity into the slip line too.
    void pickedRowCarriesItsIdentity() {
        SalesLineDialog* d = OpenLine();
        d->OpenStockRowPicker();
        auto* picker = OpenDialog<forms::LookupPicker>(d);
        QVERIFY(picker);
        picker->Grid()->SetRow(4);
        picker->Choose();
        Settle();
        d->ConfirmSalesLine();
        QVERIFY(!d->isVisible());
        QCOMPARE(slip->TextMatrix(1, kLineStockRow),
                 QString::number(Count("select rowid from dm_kucun where ypbh='B001'")));
    }

    // Hidden display columns hide their boxes but the values are still carried.
    void hiddenBatchStillCarried() {
        app::BatchColumnWidth = 0;
        SalesLineDialog* d = OpenLine();
        QVERIFY(d->Box(kBatch)->isHidden());
        QCOMPARE(d->SearchList()->ColWidth(4), 0);
        TakeByCode(d, QStringLiteral("B001"));
        QCOMPARE(d->Text(kBatch), QStringLiteral("X1"));
        d->ConfirmSalesLine();
        QCOMPARE(slip->TextMatrix(1, kLineBatch), QStringLiteral("X1"));
    }
};

QTEST_MAIN(TestSalesLine)
#include "tst_salesline.moc"
