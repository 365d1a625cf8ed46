// The stock list with its totals, the transfer, the clean-up, the price and
// quantity adjustments with their histories, and the two alarms, driven by
// clicks and keys on a small temporary database.
#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <QCheckBox>

#include "app/mainwindow.h"
#include "app/registry.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "forms/groupstats.h"
#include "forms/lookuppicker.h"
#include "forms/returnlines.h"
#include "purchase/purchase.h"
#include "purchase/purchasereturns.h"
#include "sales/sales.h"
#include "sales/salesline.h"
#include "sales/salesreturns.h"
#include "sales/salesslip.h"
#include "stock/outgoings.h"
#include "stock/stock.h"
#include "stock/stockqueries.h"
#include "stock/stockstats.h"
#include "tests/workbook.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace forms;
using namespace stock;
using namespace testing_support;

namespace {

// Stock rows of device 0001 (and 0002) as "batch|expiry|in|sl|yshj|warehouse".
QStringList StockRows(const QString& where = QStringLiteral("1=1")) {
    return Rows(QStringLiteral("select ypbh,pi_no,yx_date,in_danj,sl,yshj,ckbh from dm_kucun where ") + where +
                QStringLiteral(" order by ypbh,ckbh,pi_no,yshj,sl"));
}

// Types each "name=value" into its box as a user does: into the box, its
// text selected, one key at a time ("Check1=0" ticks a check box off).
void TypeInto(QWidget* d, const QStringList& typed) {
    // Each pair is split at its first '=': the part before it names the child widget, and
    // everything after it is the value, so a value that holds '=' stays whole. For example,
    // "Text1(12)=0.7" types "0.7" into the box named "Text1(12)".
    for (const QString& pair : typed) {
        QWidget* box = d->findChild<QWidget*>(pair.section(QLatin1Char('='), 0, 0));
        // If the box is missing, QVERIFY2 returns from TypeInto and reports the offending pair, so
        // any later pairs are never typed.
        QVERIFY2(box, qPrintable(pair));
        const QString value = pair.section(QLatin1Char('='), 1);
        // Focus comes first so the key events reach the box the way a user's keys would, and its
        // focus handlers run too.
        box->setFocus(Qt::OtherFocusReason);
        if (auto* c = qobject_cast<QCheckBox*>(box)) {
            // Only "1" means ticked and any other value means unticked; Space is pressed only when
            // the state differs, so a box already in the wanted state is left alone. The continue
            // skips the typing below, which would otherwise toggle the box again.
            if (c->isChecked() != (value == QLatin1String("1"))) QTest::keyClick(c, Qt::Key_Space);
            continue;
        }
        // Selecting the existing text lets the typed keys replace it rather than append to it;
        // other widget types get no selection first.
        if (auto* e = qobject_cast<QLineEdit*>(box)) e->selectAll();
        Type(box, value);
    }
}

// Clicks the dialog's "Cmdsave" push button; findChild gives null if the dialog has no child of
// that name.
void ClickSave(QWidget* d) { QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Cmdsave")), Qt::LeftButton); }

// The first data row of a grid whose cells hold these texts in these columns.
int RowWith(const app::FlexGrid* grid, const std::vector<std::pair<int, QString>>& cells) {
    // Rows start at 1 because row 0 is the grid's header row, the same convention the other grid
    // loops and the "Rows() - 1" counts in these tests use.
    for (int r = 1; r < grid->Rows(); ++r) {
        bool all = true;
        // A row matches only when every listed column holds exactly that text; an empty list of
        // cells would match the first data row.
        for (const auto& [c, text] : cells) all = all && grid->TextMatrix(r, c) == text;
        if (all) return r;
    }
    // Callers pass this straight to SetRow, so a missing row shows up later as a failed check
    // rather than here.
    return -1;
}

// One movement of device 0003 (purchase price 0.05, planned sale price 0.15),
// made through the window a user makes it with, and what follows it: the
// quantity stored in warehouses C1 and C2 ("" no row), the stock list's
// count and totals, and the device's line of 库存统计.
enum class Move { Purchase, Sale, PurchaseReturn, SalesReturn, Transfer, WriteOff, WriteOffDeleted, CleanUp };
// All fields are C strings so the day can be a static table. inC1 and inC2 are the quantities
// expected as decimal text, with "" meaning no row. totals is "count|purchase total|sale total" as
// the stock list shows it, and stats holds columns 3 to 5 of the device's statistics line.
struct Movement {
    const char* what;
    Move move;
    const char* slip;
    const char* quantity;
    const char* inC1;
    const char* inC2;
    const char* totals;
    const char* stats;
};

}  // namespace

// Each test starts from a freshly reset database filled by init(). The recording seams capture
// every message box and supply queued answers, so the tests can check the dialogs' refusals and
// questions without showing real message boxes.
class TestStock : public QObject {
    Q_OBJECT
    TempDatabase db;
    // The tests read messages, lastText() and openedDocuments from it, and push onto answers
    // before a click that is expected to ask a question.
    app::RecordingSeams seams;
    // Created once in initTestCase and held for the whole run, so every window the tests open
    // reports through the recording seams.
    std::unique_ptr<app::ScopedSeams> scoped;

    ListWindow* OpenList() {
        // The stock list is built from StockListConfig with no parent and shown, so that its grid
        // is filled before the tests read it.
        ListWindow* list = MakeListWindow(StockListConfig(), nullptr);
        list->show();
        return list;
    }
    // The row of the list whose cells (from column 1) start with these values.
    int RowOf(ListWindow* list, const QString& code, const QString& warehouse, const QString& price = QString()) {
        // Compares column 1 (code), column 14 (warehouse) and, when given, column 13 as the list
        // shows it, such as "10.00". That lets the price pick one of two rows of the same batch.
        // The result is -1 when no row matches.
        const app::FlexGrid* g = list->Grid();
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == code && g->TextMatrix(r, 14) == warehouse &&
                (price.isEmpty() || g->TextMatrix(r, 13) == price))
                return r;
        return -1;
    }
    StockRowDialog* OpenAction(ListWindow* list, int row, const QString& button) {
        // The row must be selected before the click: with no selection, the list refuses to open
        // the dialog, as the first test shows.
        list->Grid()->SetRow(row);
        QTest::mouseClick(list->Button(button), Qt::LeftButton);
        // Returns null when no dialog opened, so callers check it with QVERIFY before using it.
        auto* d = OpenDialog<StockRowDialog>(list);
        if (d) Activate(d);
        return d;
    }
    QString Totals(ListWindow* list) {
        // Joins the three summary boxes as the Movement table and the checks expect them, for
        // example "3|31.05|37.00".
        return list->SummaryBox(0)->text() + QLatin1Char('|') + list->SummaryBox(1)->text() + QLatin1Char('|') +
               list->SummaryBox(2)->text();
    }

private slots:
    void initTestCase() { scoped = std::make_unique<app::ScopedSeams>(&seams); }
    void init() {
        // The database is reset and the recorded messages cleared before each test, so rows and
        // messages never leak from one test into the next.
        db.reset();
        seams.clear();
        // One category, to which all three devices belong.
        QVERIFY(Exec("insert into dm_yplb values ('01','注射器类','')"));
        // Three devices. By the alarm test's own comment, 0001 has an upper limit of 10 and a
        // lower limit of 2, 0002 has 0 and 5, and 0003 has 20 for both.
        QVERIFY(Exec("insert into dm_yp values "
                     "('0001','一次性注射器','YCXZSQ','01','支','5ml','厂A','证1',12.5,15,10,2,''),"
                     "('0002','医用纱布','YYSB','01','盒','10cm','厂B','证2',3,4,0,5,''),"
                     "('0003','血压计','XYJ','01','台','','','',0,0,20,20,'')"));
        // Three warehouses: C3 starts with no stock, so it is where a transfer has to make a new
        // row.
        QVERIFY(Exec("insert into dm_ck values ('C1','一号库',''),('C2','二号库',''),('C3','三号库','')"));
    }
    void cleanup() {
        // Closes every top-level window, so dialogs and lists left open by a test do not stay
        // around for the next one.
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        Settle();
    }

    void listShowsRowsAndTotalsOnEveryRefill() {
        ListWindow* list = OpenList();
        // The freshly opened list over an empty table counts 0 rows with both totals at 0.00.
        QCOMPARE(Totals(list), QStringLiteral("0|0.00|0.00"));
        // The rows are inserted after the list was opened, so they only appear once the list is
        // refilled below.
        QVERIFY(Exec("insert into dm_kucun values "
                     "('0001','B1','2027-01-01',12.345,3,15,'C1'),"
                     "('0001','B2','',2.5,0,4,'C2'),"
                     "('0002','X','',3,-2,4,'C1'),"
                     "('0009','Z','',1,1,1,'C1')"));   // no such device: not listed
        list->ShowAllCommand();
        // Device 0009 is missing because it has no catalogue row. The purchase price 12.345 shows
        // as 12.35, the empty expiry of B2 shows empty, and the negative quantity -2 is listed as
        // stored.
        QCOMPARE(GridRows(list->Grid()),
                 QStringList({"0001|YCXZSQ|一次性注射器|B1|3|厂A|5ml|支|2027-01-01|注射器类|证1|12.35|15.00|C1|一号库",
                              "0001|YCXZSQ|一次性注射器|B2|0|厂A|5ml|支||注射器类|证1|2.50|4.00|C2|二号库",
                              "0002|YYSB|医用纱布|X|-2|厂B|10cm|盒||注射器类|证2|3.00|4.00|C1|一号库"}));
        // Prices as shown: 12.35 x 3 + 3 x -2 = 31.05; 15 x 3 + 4 x -2 = 37.
        QCOMPARE(Totals(list), QStringLiteral("3|31.05|37.00"));
        // After a refill no data row is selected, which is why the transfer button below refuses.
        QCOMPARE(list->Grid()->Row(), 0);
        // A query, from whichever window set txtSQL, recounts.
        list->txtSQL = StockListConfig().showAll.Filtered(QStringLiteral("dm_kucun.ckbh=?"), {QStringLiteral("C2")});
        list->ShowData();
        QCOMPARE(Totals(list), QStringLiteral("1|0.00|0.00"));
        // Without a selected row the dialogs do not open.
        QTest::mouseClick(list->Button(QStringLiteral("cmdcz")), Qt::LeftButton);
        // The refusal comes from the list itself before any dialog is built, so OpenDialog finds
        // nothing.
        QCOMPARE(seams.lastText(), QStringLiteral("请首先选择需要修改的纪录！"));
        QVERIFY(!OpenDialog<StockRowDialog>(list));
    }

    void transfer_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("after");
        // The starting rows: 5 in C1 and 3 in C2 of the same batch, expiry and prices. Every
        // refused case expects them to stay exactly as they were.
        const QStringList unchanged = {"0001|B1|2027-01-01|10|5|15|C1", "0001|B1|2027-01-01|10|3|15|C2"};
        // Moving 2 takes C1 from 5 to 3. C2 already holds the same batch, expiry and prices, so
        // its row grows from 3 to 5 and no new row is made.
        QTest::newRow("merge into the target row")
            << "2" << "C2" << "" << QStringList({"0001|B1|2027-01-01|10|3|15|C1", "0001|B1|2027-01-01|10|5|15|C2"});
        // Moving all 5 leaves the C1 row at quantity 0 rather than deleting it; removing it is
        // left to the clean-up.
        QTest::newRow("the whole quantity")
            << "5" << "C2" << "" << QStringList({"0001|B1|2027-01-01|10|0|15|C1", "0001|B1|2027-01-01|10|8|15|C2"});
        // "1.5件" is accepted as 1.5, so C1 drops to 3.5. C3 has no matching row, so a new one is
        // made with the source row's batch, expiry and prices.
        QTest::newRow("a new row in the target")
            << "1.5件" << "C3" << ""
            << QStringList({"0001|B1|2027-01-01|10|3.5|15|C1", "0001|B1|2027-01-01|10|3|15|C2",
                            "0001|B1|2027-01-01|10|1.5|15|C3"});
        // 6 is one more than the 5 the C1 row holds.
        QTest::newRow("one more than listed") << "6" << "C2" << "转出数量不能大于本仓库库存数量" << unchanged;
        QTest::newRow("same warehouse") << "1" << "C1" << "转出仓库和转入仓库是同一仓库，不能进行转仓！" << unchanged;
        // 0.5 is refused with the same message as an empty box, while 1.5 in the row above is
        // accepted.
        QTest::newRow("half") << "0.5" << "C2" << "数量输入不正确，请重新输入" << unchanged;
        QTest::newRow("empty") << "" << "C2" << "数量输入不正确，请重新输入" << unchanged;
        // C9 is not among the warehouses inserted in init, so the target cannot be resolved.
        QTest::newRow("no such warehouse") << "1" << "C9" << "仓库信息不能为空" << unchanged;
        // The look-up finds a code whatever its letter case; the check compares the codes it resolved.
        QTest::newRow("same warehouse, typed in lower case")
            << "1" << "c1" << "转出仓库和转入仓库是同一仓库，不能进行转仓！" << unchanged;
        // The stored row carries the resolved code "C3", not the lower-case text that was typed.
        QTest::newRow("target typed in lower case")
            << "2" << "c3" << ""
            << QStringList({"0001|B1|2027-01-01|10|3|15|C1", "0001|B1|2027-01-01|10|3|15|C2",
                            "0001|B1|2027-01-01|10|2|15|C3"});
    }
    void transfer() {
        QFETCH(QString, quantity);
        QFETCH(QString, target);
        QFETCH(QString, message);
        QFETCH(QStringList, after);
        QVERIFY(Exec("insert into dm_kucun values ('0001','B1','2027-01-01',10,5,15,'C1'),"
                     "('0001','B1','2027-01-01',10,3,15,'C2')"));
        ListWindow* list = OpenList();
        // The list is narrowed to C1, so data row 1 is the C1 row of batch B1.
        list->txtSQL = StockListConfig().showAll.Filtered(QStringLiteral("dm_kucun.ckbh=?"), {QStringLiteral("C1")});
        list->ShowData();
        StockRowDialog* d = OpenAction(list, 1, QStringLiteral("cmdcz"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("转仓"));
        // The stored purchase price 10 is shown with two decimals.
        QCOMPARE(d->Text(kPurchasePrice), QStringLiteral("10.00"));
        // The dialog opens with focus in the transfer quantity box, so typing starts there.
        QCOMPARE(d->focusWidget(), d->Box(kTransferQuantity));
        Type(d->Box(kTransferQuantity), quantity);
        // Only the C3 case goes through the warehouse picker; every other case fills the target
        // box directly.
        if (target == QLatin1String("C3")) {
            // Picked from the warehouse list.
            d->findChild<QAction*>(QStringLiteral("pick"))->trigger();
            auto* p = OpenDialog<LookupPicker>(d);
            QVERIFY(p);
            QCOMPARE(app::WarehousePickerTarget, 4);
            // Row 3 is the third warehouse listed; the check on kTargetName below confirms it is
            // 三号库.
            p->Grid()->SetRow(3);
            p->Choose();
            // Choosing closes the picker and writes the chosen warehouse's name back into the
            // dialog.
            QVERIFY(!p->isVisible());
            QCOMPARE(d->Text(kTargetName), QStringLiteral("三号库"));
        }
        // The target code is set in every case, including after the picker, so all cases save with
        // the same input.
        d->Box(kInput)->setText(target);
        QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
        if (message.isEmpty()) {
            QVERIFY2(seams.messages.empty(), qPrintable(seams.lastText()));
            QVERIFY(!d->isVisible());
            // After a successful transfer, the list is refilled with all stock rather than keeping
            // the C1 filter set above, so its row count equals every stored row.
            QCOMPARE(list->Grid()->Rows() - 1, after.size());   // the whole stock again
        } else {
            QCOMPARE(seams.lastText(), message);
            QVERIFY(d->isVisible());
        }
        // On a refusal this also proves nothing was written, since the rows still equal the
        // unchanged pair.
        QCOMPARE(StockRows(), after);
    }

    // A day of fractional quantities: every movement stores the exact decimal
    // of the quantities as they show (0.7 + 0.2 is 0.9, never
    // 0.8999999999999999), the valuations read it so, and the row sold to 0
    // goes with the clean-up.
    void fractionalMovementsInSequence() {
        // The supplier and salesperson that the purchase slip header is given below.
        QVERIFY(Exec("insert into gy (gybh,gymc) values ('G1','甲供应商')"));
        QVERIFY(Exec("insert into dm_ywy (ywybh,ywymc) values ('Y1','张业务')"));
        app::CurrentUserName = QStringLiteral("admin");
        // The table traces one device through the day. For example, after P1, 0.7 × 0.05 = 0.035
        // shows 0.04 and 0.7 × 0.15 = 0.105 shows 0.11. The transfer keeps the totals but counts 2
        // rows. After the sale of the rest, C2's 1.1 gives 0.055 → 0.06 and 0.165 → 0.17, while
        // C1's row sits at 0. The clean-up then removes that row, bringing the count back to 1.
        static const Movement kDay[] = {
            {"purchase", Move::Purchase, "P1", "0.7", "0.7", "", "1|0.04|0.11", "0.7|0.04|0.11"},
            {"purchase", Move::Purchase, "P2", "0.2", "0.9", "", "1|0.05|0.14", "0.9|0.05|0.14"},
            {"purchase", Move::Purchase, "P3", "2.1", "3", "", "1|0.15|0.45", "3|0.15|0.45"},
            {"sale", Move::Sale, "S1", "0.3", "2.7", "", "1|0.14|0.41", "2.7|0.14|0.41"},
            {"purchase return", Move::PurchaseReturn, "P2", "0.2", "2.5", "", "1|0.13|0.38", "2.5|0.13|0.38"},
            {"sales return", Move::SalesReturn, "S1", "0.3", "2.8", "", "1|0.14|0.42", "2.8|0.14|0.42"},
            {"transfer", Move::Transfer, "", "1.1", "1.7", "1.1", "2|0.14|0.42", "2.8|0.14|0.42"},
            {"write-off", Move::WriteOff, "", "0.3", "1.4", "1.1", "2|0.13|0.38", "2.5|0.13|0.38"},
            {"write-off deleted", Move::WriteOffDeleted, "", "", "1.7", "1.1", "2|0.14|0.42", "2.8|0.14|0.42"},
            {"sale of the rest", Move::Sale, "S2", "1.7", "0", "1.1", "2|0.06|0.17", "1.1|0.06|0.17"},
            {"clean-up", Move::CleanUp, "", "", "", "1.1", "1|0.06|0.17", "1.1|0.06|0.17"},
        };
        ListWindow* list = OpenList();
        // The write-off list lives for the whole day because the "write-off deleted" step deletes
        // the row that the write-off step made in it.
        ListWindow* writeOffs = MakeListWindow(WriteOffListConfig(), nullptr);
        // A slip window of that number with its line dialog open.
        const auto openLine = [](SlipWindow* w, const char* number) {
            OpenModal(w);
            Activate(w);
            w->SetHeaderText(QStringLiteral("Text1(0)"), QString::fromLatin1(number));
            w->Grid()->setFocus();
            QTest::keyClick(w->Grid(), Qt::Key_Return);
        };
        for (const Movement& m : kDay) {
            const QString what = QString::fromUtf8(m.what);
            const QString quantity = QString::fromLatin1(m.quantity);
            switch (m.move) {
            case Move::Purchase: {
                SlipWindow* w = purchase::MakePurchaseSlipWindow(nullptr);
                // The salesperson and supplier go into the header before the line is opened.
                w->SetHeaderText(QStringLiteral("Text1(3)"), QStringLiteral("Y1"));
                w->SetHeaderText(QStringLiteral("Text1(1)"), QStringLiteral("G1"));
                openLine(w, m.slip);
                auto* d = OpenDialog<purchase::PurchaseLineDialog>(w);
                QVERIFY(d);
                Activate(d);
                // The device is found by typing its short code in lower case; the Return then
                // fills the line with device 0003.
                TypeInto(d, {QStringLiteral("Text1(1)=xyj")});
                QTest::keyClick(d->findChild<QWidget*>(QStringLiteral("Text1(1)")), Qt::Key_Return);
                // Check1 is ticked off, then the purchase price 0.05, the day's quantity, the
                // planned sale price 0.15 and warehouse C1 are typed.
                TypeInto(d, {QStringLiteral("Check1=0"), QStringLiteral("Text1(11)=0.05"), "Text1(12)=" + quantity,
                             QStringLiteral("Text1(14)=0.15"), QStringLiteral("Text1(15)=C1")});
                ClickSave(d);
                // Committing the slip moves its lines into stock, and the slip window is left with
                // no lines.
                w->ToolAction(QStringLiteral("int"))->trigger();   // 进货入库
                QCOMPARE(w->LineCount(), 0);
                w->close();
                break;
            }
            case Move::Sale: {
                SlipWindow* w = sales::MakeSalesSlipWindow(nullptr);
                openLine(w, m.slip);
                auto* d = OpenDialog<sales::SalesLineDialog>(w);
                QVERIFY(d);
                Activate(d);
                TypeInto(d, {QStringLiteral("Text1(0)=0003")});
                // The search list offers a line per stock row. Picking the one in column 14 = C1
                // makes the sale draw from C1 even after the transfer has put a row in C2.
                d->SearchList()->SetRow(RowWith(d->SearchList(), {{14, QStringLiteral("C1")}}));
                QTest::keyClick(d->SearchList(), Qt::Key_Return);
                Activate(d);
                TypeInto(d, {"Text1(15)=" + quantity});
                ClickSave(d);
                // Selling out opens a payment dialog; the key press in it finishes the payment,
                // after which the slip has no lines left.
                w->ToolAction(QStringLiteral("xshout"))->trigger();   // 销售出库
                auto* pay = OpenDialog<sales::PaymentDialog>(w);
                QVERIFY(pay);
                QTest::keyClick(pay->Box(1), Qt::Key_Space);
                QCOMPARE(w->LineCount(), 0);
                w->close();
                break;
            }
            case Move::PurchaseReturn:
            case Move::SalesReturn: {
                // Both return kinds share one dialog and one commit; only the kind chosen here
                // differs.
                const forms::ReturnKind& k = m.move == Move::SalesReturn ? sales::SalesReturnKind()
                                                                         : purchase::PurchaseReturnKind();
                // The local grid collects the return lines that the dialog saves, and CommitReturn
                // then writes them against the slip. why receives the reason if the commit fails.
                app::FlexGrid grid;
                InitListGrid(&grid, k.returnColumns);
                auto* d = new ReturnLineDialog(k, {QString::fromLatin1(m.slip), &grid, {}}, nullptr);
                d->setAttribute(Qt::WA_DeleteOnClose);
                d->show();
                Activate(d);
                TypeInto(d, {QStringLiteral("Text1(0)=0003")});
                QTest::keyClick(d->List(), Qt::Key_Return);
                TypeInto(d, {"Text1(19)=" + quantity});
                ClickSave(d);
                QString why;
                QVERIFY2(CommitReturn(k, QString::fromLatin1(m.slip), grid, &why), qPrintable(why));
                break;
            }
            case Move::Transfer: {
                // The list is refilled first so that RowOf finds the C1 row as it stands after the
                // earlier movements.
                list->ShowAllCommand();
                StockRowDialog* d = OpenAction(list, RowOf(list, "0003", "C1"), QStringLiteral("cmdcz"));
                QVERIFY(d);
                Type(d->Box(kTransferQuantity), quantity);
                d->Box(kInput)->setText(QStringLiteral("C2"));
                QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
                break;
            }
            case Move::WriteOff: {
                writeOffs->show();
                // A new write-off is added from the write-off list. Its picker lists stock rows,
                // and the row chosen is device 0003 in C1.
                QTest::mouseClick(writeOffs->Button(QStringLiteral("cmdAdd")), Qt::LeftButton);
                auto* d = OpenDialog<EditDialog>(writeOffs);
                QVERIFY(d);
                Activate(d);
                QTest::mouseClick(d->findChild<QWidget*>(QStringLiteral("Text1(0)Picker")), Qt::LeftButton);
                auto* p = OpenDialog<LookupPicker>(d);
                QVERIFY(p);
                p->Grid()->SetRow(RowWith(p->Grid(), {{1, QStringLiteral("0003")}, {14, QStringLiteral("C1")}}));
                QTest::keyClick(p->Grid(), Qt::Key_Return);
                Settle();
                Activate(d);
                TypeInto(d, {"Text1(15)=" + quantity});
                // The Return in the quantity box completes the write-off, taking the typed
                // quantity out of C1.
                QTest::keyClick(d->findChild<QWidget*>(QStringLiteral("Text1(15)")), Qt::Key_Return);   // 报损出库
                break;
            }
            case Move::WriteOffDeleted:
                // Row 1 is the write-off just made. The queued Yes answers the delete
                // confirmation, and the table expects C1 to get its 0.3 back (1.4 → 1.7).
                writeOffs->Grid()->SetRow(1);
                seams.answers.push_back(app::MsgAnswer::Yes);
                QTest::mouseClick(writeOffs->Button(QStringLiteral("cmdDelete")), Qt::LeftButton);
                break;
            case Move::CleanUp: {
                // Command2 removes all zero stock. Its warning is answered OK, which takes away
                // C1's row after the sale of the rest.
                QTest::mouseClick(list->Button(QStringLiteral("cmdDelete")), Qt::LeftButton);
                auto* d = OpenDialog<ZeroStockDialog>(list);
                QVERIFY(d);
                seams.answers.push_back(app::MsgAnswer::Ok);
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
                break;
            }
            }
            // After every movement, its messages are checked, then the stored quantities, the
            // list's totals and the statistics line.
            Settle();
            // Only the clean-up's question is asked; nothing is refused.
            for (const app::RecordingSeams::Message& message : seams.messages)
                QVERIFY2(message.title == QStringLiteral("询问") || message.text.contains(QStringLiteral("零库存")),
                         qPrintable(what + ": " + message.text));
            // Cleared so that the next movement's check sees only its own messages.
            seams.clear();
            // The stored quantity is the double nearest to the decimal shown.
            for (const auto& [warehouse, expected] : {std::pair{"C1", m.inC1}, std::pair{"C2", m.inC2}}) {
                app::ResultSetPtr rs = app::RunSql(app::SqlText(
                    QStringLiteral("select sl from dm_kucun where ypbh='0003' and ckbh=?"), {QString::fromLatin1(warehouse)}));
                QVERIFY(rs);
                // A warehouse with no row gives an empty string, matching the "" of the table.
                const QString stored = rs->RecordCount() ? QString::number(rs->Value(0, 0).toDouble(), 'g', 17) : QString();
                const QString decimal = *expected ? QString::number(QByteArray(expected).toDouble(), 'g', 17) : QString();
                QVERIFY2(stored == decimal, qPrintable(what + " " + warehouse + ": " + stored));
            }
            list->ShowAllCommand();
            QVERIFY2(Totals(list) == QString::fromLatin1(m.totals), qPrintable(what + ": " + Totals(list)));
            auto* chooser = stock::MakeStockStatsChooser(nullptr);
            // The chooser's button opens the per-device summary as a child window named
            // frmkucunquiretj1, whose columns 3 to 5 are compared with the stats field.
            QTest::mouseClick(chooser->Button(2), Qt::LeftButton);   // 各[器械]汇总统计
            auto* stats = chooser->findChild<GroupStatsWindow*>(QStringLiteral("frmkucunquiretj1"));
            QVERIFY(stats);
            const int row = RowWith(stats->Grid(), {{1, QStringLiteral("0003")}});
            const QString line = stats->Grid()->TextMatrix(row, 3) + "|" + stats->Grid()->TextMatrix(row, 4) + "|" +
                                 stats->Grid()->TextMatrix(row, 5);
            QVERIFY2(line == QString::fromLatin1(m.stats), qPrintable(what + ": " + line));
            // Deleting the chooser each time means the next movement reads a freshly built
            // summary, not a stale one.
            delete chooser;
        }
        delete writeOffs;
    }

    void transferRefusedWhenTheStockChangedMeanwhile() {
        // One row of 5 in C1, so data row 1 is the only row.
        QVERIFY(Exec("insert into dm_kucun values ('0001','B1','',10,5,15,'C1')"));
        ListWindow* list = OpenList();
        StockRowDialog* d = OpenAction(list, 1, QStringLiteral("cmdcz"));
        // The stored quantity drops to 1 after the dialog has shown 5, so a transfer of 2 no
        // longer fits.
        QVERIFY(Exec("update dm_kucun set sl=1"));
        d->SetText(kTransferQuantity, QStringLiteral("2"));
        d->SetText(kInput, QStringLiteral("C2"));
        // Save is called directly; it returns false and reports that the stock has changed.
        QVERIFY(!d->Save());
        QVERIFY(seams.lastText().contains(QStringLiteral("库存数量已经改变")));
        // With the row gone entirely, the save is refused with a different message, that the row
        // does not exist.
        QVERIFY(Exec("delete from dm_kucun"));
        QVERIFY(!d->Save());
        QVERIFY(seams.lastText().contains(QStringLiteral("不存在")));
        // Neither refusal leaves a row anywhere, not even a new one in C2.
        QCOMPARE(StockRows(), QStringList());   // stock is never made from nothing
    }

    // A row whose stored prices have more decimals than the list shows is the
    // row each dialog changes, and keeps its prices (the new row of a transfer too).
    void storedPricesIdentifyTheRow_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("after");
        // Only 12.35 is shown, yet the row stored as 12.345 and 15.555 is the one found. Both the
        // C1 remainder and the new C2 row keep the stored decimals.
        QTest::newRow("transfer") << "cmdcz" << "2"
                                  << QStringList({"0001|B||12.345|3|15.555|C1", "0001|B||12.345|2|15.555|C2"});
        // Repricing to 16 changes only the sale price; the quantity 5 and the purchase price
        // 12.345 stay.
        QTest::newRow("reprice") << "cmdtzjg" << "16" << QStringList({"0001|B||12.345|5|16|C1"});
        // Recounting to 4 keeps both stored prices.
        QTest::newRow("recount") << "cmdtzshl" << "4" << QStringList({"0001|B||12.345|4|15.555|C1"});
    }
    void storedPricesIdentifyTheRow() {
        QFETCH(QString, button);
        QFETCH(QString, input);
        QFETCH(QStringList, after);
        QVERIFY(Exec("insert into dm_kucun values ('0001','B','',12.345,5,15.555,'C1')"));
        ListWindow* list = OpenList();
        StockRowDialog* d = OpenAction(list, 1, button);
        QVERIFY(d);
        QCOMPARE(d->Text(kPurchasePrice), QStringLiteral("12.35"));
        // The transfer needs a quantity and a target warehouse, while the other two dialogs take
        // their single value in kInput.
        if (button == QLatin1String("cmdcz")) {
            d->SetText(kTransferQuantity, input);
            d->SetText(kInput, QStringLiteral("C2"));
        } else {
            d->SetText(kInput, input);
        }
        QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
        QVERIFY2(seams.messages.empty(), qPrintable(seams.lastText()));
        QVERIFY(!d->isVisible());
        QCOMPARE(StockRows(), after);
    }

    void cleanUp_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("answer");   // to the question of 删除全部零库存
        QTest::addColumn<QStringList>("after");
        // Keeping zero stock (Command1): device 0001 also has a row of 5, so both of its 0 rows
        // go, the C2 one as well.
        QTest::newRow("5/0/0") << "('0001','A','',1,5,2,'C1'),('0001','B','',1,0,2,'C1'),('0001','C','',1,0,2,'C2')"
                               << false << 0 << QStringList({"0001|A||1|5|2|C1"});
        // A lone 0 row is kept by Command1.
        QTest::newRow("a single 0 row") << "('0001','A','',1,0,2,'C1')" << false << 0
                                        << QStringList({"0001|A||1|0|2|C1"});
        // All three rows are 0: A1 goes, while batch B2 stays in both warehouses.
        QTest::newRow("all 0 in two warehouses")
            << "('0001','A1','',1,0,2,'C1'),('0001','B2','',1,0,2,'C1'),('0001','B2','',1,0,2,'C2')" << false << 0
            << QStringList({"0001|B2||1|0|2|C1", "0001|B2||1|0|2|C2"});
        // A negative quantity is not zero stock, so row A stays and only the 0 row B goes.
        QTest::newRow("-2 with 0") << "('0001','A','',1,-2,2,'C1'),('0001','B','',1,0,2,'C1')" << false << 0
                                   << QStringList({"0001|A||1|-2|2|C1"});
        // Only a row that holds exactly 0 is zero stock: neither less nor a
        // crumb more.
        QTest::newRow("0.0000000001 with 0")
            << "('0001','A','',1,0.0000000001,2,'C1'),('0001','B','',1,0,2,'C1'),('0002','A','',1,0,2,'C1')" << false
            << 0 << QStringList({"0001|A||1|0.0000000001|2|C1", "0002|A||1|0|2|C1"});
        // Deleting all removes only the row holding exactly 0; the rows at -2, 0.0000000001 and
        // -0.0000000001 remain.
        QTest::newRow("delete all: -2 and 0.0000000001 stay")
            << "('0001','A','',1,-2,2,'C1'),('0001','B','',1,0.0000000001,2,'C1'),('0001','C','',1,0,2,'C1'),"
               "('0002','A','',1,-0.0000000001,2,'C1')"
            << true << int(app::MsgAnswer::Ok)
            << QStringList({"0001|A||1|-2|2|C1", "0001|B||1|0.0000000001|2|C1", "0002|A||1|-0.0000000001|2|C1"});
        // Deleting all with OK removes every 0 row, including 0002's only row.
        QTest::newRow("delete all, OK")
            << "('0001','A','',1,0,2,'C1'),('0001','B','',1,3,2,'C1'),('0002','A','',1,0,2,'C1')" << true
            << int(app::MsgAnswer::Ok) << QStringList({"0001|B||1|3|2|C1"});
        // Cancel on the warning leaves every row as it was.
        QTest::newRow("delete all, Cancel") << "('0001','A','',1,0,2,'C1'),('0002','A','',1,0,2,'C1')" << true
                                            << int(app::MsgAnswer::Cancel)
                                            << QStringList({"0001|A||1|0|2|C1", "0002|A||1|0|2|C1"});
    }
    void cleanUp() {
        QFETCH(QString, rows);
        QFETCH(bool, all);
        QFETCH(int, answer);
        QFETCH(QStringList, after);
        QVERIFY(Exec("insert into dm_kucun values " + rows));
        ListWindow* list = OpenList();
        // The list is filtered to show nothing, so the refill checked at the end can only come
        // from the clean-up itself.
        list->txtSQL = StockListConfig().showAll.Filtered(QStringLiteral("1=0"), {});
        list->ShowData();
        QTest::mouseClick(list->Button(QStringLiteral("cmdDelete")), Qt::LeftButton);
        auto* d = OpenDialog<ZeroStockDialog>(list);
        QVERIFY(d);
        // The answer is queued before the click; only the delete-all path asks a question, so for
        // Command1 it stays unused.
        seams.answers.push_back(app::MsgAnswer(answer));
        QTest::mouseClick(d->findChild<QPushButton*>(all ? QStringLiteral("Command2") : QStringLiteral("Command1")),
                          Qt::LeftButton);
        if (all) {
            // The delete-all path asks exactly one question, a warning that ends with the notice
            // about purchase planning.
            QCOMPARE(seams.messages.size(), size_t(1));
            QCOMPARE(seams.messages[0].title, QStringLiteral("警告"));
            QVERIFY(seams.messages[0].text.endsWith(QStringLiteral("\r\n即此器械将不会再进入采购计划！")));
        } else {
            QVERIFY(seams.messages.empty());
        }
        QCOMPARE(StockRows(), after);
        // After the clean-up, the list shows every remaining row even though it was filtered to
        // none before.
        QCOMPARE(list->Grid()->Rows() - 1, after.size());   // every row again, whatever was shown
    }

    void reprice_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("history");
        // Two rows of batch B at sale prices 10 (quantity 5) and 12 (quantity 3). Repricing the
        // first to 12 merges 5 into the other row, giving 8. The history records the old price 10
        // and the new price 12.
        QTest::newRow("into an equal row") << "12" << QStringList({"0001|B||5|8|12|C1"}) << "0001|B||5|10|12|C1";
        // 11 matches no other row, so the row is repriced in place.
        QTest::newRow("in place") << "11" << QStringList({"0001|B||5|5|11|C1", "0001|B||5|3|12|C1"})
                                  << "0001|B||5|10|11|C1";
        // Typing its own price "10.00" changes no row, yet a history line with 10 to 10 is still
        // written.
        QTest::newRow("its own price") << "10.00" << QStringList({"0001|B||5|5|10|C1", "0001|B||5|3|12|C1"})
                                       << "0001|B||5|10|10|C1";
    }
    void reprice() {
        QFETCH(QString, price);
        QFETCH(QStringList, after);
        QFETCH(QString, history);
        QVERIFY(Exec("insert into dm_kucun values ('0001','B','',5,5,10,'C1'),('0001','B','',5,3,12,'C1')"));
        ListWindow* list = OpenList();
        // The price argument picks the row priced 10.00 out of the two rows of the same batch.
        StockRowDialog* d = OpenAction(list, RowOf(list, "0001", "C1", "10.00"), QStringLiteral("cmdtzjg"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("调整价格"));
        // The date picked here is the date stored in the price history.
        d->DatePicker()->setDate(QDate(2026, 3, 4));
        Type(d->Box(kInput), price);
        QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
        QVERIFY2(seams.messages.empty(), qPrintable(seams.lastText()));
        QCOMPARE(StockRows(), after);
        QCOMPARE(Rows("select tj_date from kucuntj"), QStringList({"2026-03-04"}));
        // The history columns are code, batch, expiry, purchase price, old sale price, new sale
        // price and warehouse.
        QCOMPARE(Rows("select ypbh,pi_no,yx_date,in_danj,yshj,xyshj,ckbh from kucuntj"), QStringList({history}));
    }

    // The row's stored quantity moves to the new price, not the quantity the
    // list showed when the dialog opened: a sale in between is not undone.
    void repriceMergesTheStoredQuantity() {
        QVERIFY(Exec("insert into dm_kucun values ('0001','B','',5,5,10,'C1'),('0001','B','',5,3,12,'C1')"));
        ListWindow* list = OpenList();
        StockRowDialog* d = OpenAction(list, RowOf(list, "0001", "C1", "10.00"), QStringLiteral("cmdtzjg"));
        QVERIFY(d);
        // The dialog opened showing 5, the quantity stored at that moment.
        QCOMPARE(d->Text(kQuantity), QStringLiteral("5"));
        // A change between opening and saving: the row now holds 2.
        QVERIFY(Exec("update dm_kucun set sl=2 where yshj=10"));
        Type(d->Box(kInput), QStringLiteral("12"));
        QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
        QVERIFY2(seams.messages.empty(), qPrintable(seams.lastText()));
        // 2 + 3 = 5 at price 12; the 3 that was shown earlier is not used.
        QCOMPARE(StockRows(), QStringList({"0001|B||5|5|12|C1"}));
    }

    void repriceToZeroAsksAndAGoneRowWritesNothing() {
        QVERIFY(Exec("insert into dm_kucun values ('0001','B','',5,5,10,'C1')"));
        ListWindow* list = OpenList();
        StockRowDialog* d = OpenAction(list, 1, QStringLiteral("cmdtzjg"));
        seams.answers.push_back(app::MsgAnswer::Cancel);
        // Saving with nothing typed leaves the box at 0.00 and asks whether the price should
        // become zero.
        QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
        QCOMPARE(d->Text(kInput), QStringLiteral("0.00"));
        QCOMPARE(seams.messages.back().title, QStringLiteral("询问"));
        QCOMPARE(seams.messages.back().text, QStringLiteral("预售价确定修改为零吗？"));
        // Cancel keeps the dialog open and writes no history.
        QVERIFY(d->isVisible());
        QCOMPARE(Count("select count(*) from kucuntj"), 0LL);
        // With the row deleted, the OK answer lets the save go ahead, and it fails because the row
        // does not exist.
        QVERIFY(Exec("delete from dm_kucun"));
        seams.answers.push_back(app::MsgAnswer::Ok);
        QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
        QVERIFY(seams.lastText().startsWith(QStringLiteral("保存失败：")));
        QVERIFY(seams.lastText().contains(QStringLiteral("不存在")));
        QVERIFY(d->isVisible());   // nothing written: the dialog does not close as if done
        QCOMPARE(Count("select count(*) from kucuntj"), 0LL);   // no history without the change
        QCOMPARE(Count("select count(*) from dm_kucun"), 0LL);
    }

    void recountWithHistoryWindow() {
        // Two rows: 0001 with 10 at purchase price 3.5 in C1, and 0002 with 5 at purchase price 2
        // in C2.
        QVERIFY(Exec("insert into dm_kucun values ('0001','B','',3.5,10,10,'C1'),('0002','X','',2,5,4,'C2')"));
        ListWindow* list = OpenList();
        StockRowDialog* d = OpenAction(list, RowOf(list, "0001", "C1"), QStringLiteral("cmdtzshl"));
        QCOMPARE(d->windowTitle(), QStringLiteral("数量调整"));
        d->DatePicker()->setDate(QDate(2026, 1, 2));
        // The count of 0001 becomes 7.
        Type(d->Box(kInput), QStringLiteral("7"));
        QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
        d = OpenAction(list, RowOf(list, "0002", "C2"), QStringLiteral("cmdtzshl"));
        d->DatePicker()->setDate(QDate(2026, 1, 3));
        // "6.00" is stored as 6.
        Type(d->Box(kInput), QStringLiteral("6.00"));
        QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
        // Recounting to the same 6 still writes a history line.
        d = OpenAction(list, RowOf(list, "0002", "C2"), QStringLiteral("cmdtzshl"));   // equal count
        d->DatePicker()->setDate(QDate(2026, 1, 4));
        Type(d->Box(kInput), QStringLiteral("6"));
        QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
        QVERIFY2(seams.messages.empty(), qPrintable(seams.lastText()));
        QCOMPARE(StockRows(), QStringList({"0001|B||3.5|7|10|C1", "0002|X||2|6|4|C2"}));
        // Each history line holds the date, code, batch, expiry, purchase price, old quantity, new
        // quantity, sale price and warehouse.
        QCOMPARE(Rows("select * from dm_kucuntsh order by tsh_date"),
                 QStringList({"2026-01-02|0001|B||3.5|10|7|10|C1", "2026-01-03|0002|X||2|5|6|4|C2",
                              "2026-01-04|0002|X||2|6|6|4|C2"}));

        ListWindow* history = MakeListWindow(QuantityHistoryConfig(), nullptr);
        history->show();
        // Column 7 is new minus old: 7 − 10 = −3, 6 − 5 = 1 and 6 − 6 = 0.
        QCOMPARE(GridCells(history->Grid(), 7), QStringList({"-3", "1", "0"}));
        // Column 9 is that change times the purchase price: −3 × 3.5 = −10.50, 1 × 2 = 2.00 and 0.
        QCOMPARE(GridCells(history->Grid(), 9), QStringList({"-10.50", "2.00", "0.00"}));
        QCOMPARE(GridCells(history->Grid(), 16), QStringList({"10.00", "4.00", "4.00"}));
        // The summary counts the 3 lines and adds column 9: −10.50 + 2.00 + 0.00 = −8.50.
        QCOMPARE(history->SummaryBox(0)->text(), QStringLiteral("3"));
        QCOMPARE(history->SummaryBox(1)->text(), QStringLiteral("-8.50"));
    }

    void priceHistoryWindow() {
        // Three history lines; 0009 has no catalogue row.
        QVERIFY(Exec("insert into kucuntj values ('2026-02-01','0001','B','',12.5,10,12,'C1'),"
                     "('2026-01-01','0003','','',1,2,3,'C2'),('2026-01-05','0009','','',1,2,3,'C2')"));
        ListWindow* history = MakeListWindow(PriceHistoryConfig(), nullptr);
        history->show();
        // The listing is in date order, so 0003's line from January comes first. 0009 is absent
        // and the count is 2.
        QCOMPARE(GridRows(history->Grid()),
                 QStringList({"2026-01-01|0003|血压计||||台||注射器类||1.00|2.00|3.00|C2|二号库",
                              "2026-02-01|0001|一次性注射器|B|厂A|5ml|支||注射器类|证1|12.50|10.00|12.00|C1|一号库"}));
        QCOMPARE(history->SummaryBox(0)->text(), QStringLiteral("2"));
    }

    void stockAlarm() {
        // 0001: upper 10, lower 2; 0002: upper 0, lower 5; 0003: upper = lower = 20.
        QVERIFY(Exec("insert into dm_kucun values ('0001','A','',1,6,1,'C1'),('0001','B','',1,5,1,'C2'),"
                     "('0002','A','',1,3,1,'C1'),('0003','A','',1,20,1,'C1')"));
        ListWindow* alarm = MakeListWindow(StockAlarmConfig(), nullptr);
        alarm->show();
        // Each row shows code, name, unit, upper limit, lower limit and the total across
        // warehouses. 0001 holds 6 + 5 = 11, above its upper limit 10. 0002 holds 3, below its
        // lower limit 5. 0003 holds 20, equal to both of its limits, so it is not listed.
        QCOMPARE(GridRows(alarm->Grid()), QStringList({"0001|一次性注射器|支|10|2|11", "0002|医用纱布|盒|0|5|3"}));
        QCOMPARE(alarm->Grid()->CellForeColor(1, 2), QColor(0, 0, 255));   // above the upper limit
        QCOMPARE(alarm->Grid()->CellForeColor(2, 2), QColor(0, 0, 255));   // short, but no upper limit above it
        // Each of 0001's two rows now holds 1, so it totals 2.
        QVERIFY(Exec("update dm_kucun set sl=1 where ypbh='0001'"));   // total 2: the lower limit itself
        alarm->ShowData();
        // At exactly the lower limit 0001 drops out, leaving only 0002.
        QCOMPARE(GridCells(alarm->Grid(), 1), QStringList({"0002"}));
        QVERIFY(Exec("update dm_kucun set sl=0 where ypbh='0001'"));
        alarm->ShowData();
        // At 0, below the lower limit 2, with an upper limit of 10 above the total, the row turns
        // red.
        QCOMPARE(alarm->Grid()->CellForeColor(1, 0), QColor(255, 0, 0));
        // The total counts as the cells show it: 0.1 and 0.2 are the limits' 0.3.
        QVERIFY(Exec("update dm_yp set kcsx=0.3,kcxx=0.3 where ypbh='0003'"));
        QVERIFY(Exec("update dm_kucun set sl=0.1 where ypbh='0003'"));
        QVERIFY(Exec("insert into dm_kucun values ('0003','B','',1,0.2,1,'C2')"));
        alarm->ShowData();
        // 0.1 + 0.2 is taken as 0.3, equal to both limits, so 0003 is not listed.
        QCOMPARE(GridCells(alarm->Grid(), 1), QStringList({"0001", "0002"}));
    }

    // A change of quantity in the history is the decimal difference of the two
    // quantities shown.
    void quantityHistoryChangesInDecimal() {
        // The quantity goes from 10000000000 to 10000000000.1 at purchase price 3.
        QVERIFY(Exec("insert into dm_kucuntsh values ('2026-01-02','0001','B','',3,10000000000,10000000000.1,10,'C1')"));
        ListWindow* history = MakeListWindow(QuantityHistoryConfig(), nullptr);
        history->show();
        // The change shows as 0.1, and 0.1 × 3 shows as 0.30 in both the line and the summary.
        QCOMPARE(GridCells(history->Grid(), 7), QStringList({"0.1"}));
        QCOMPARE(GridCells(history->Grid(), 9), QStringList({"0.30"}));
        QCOMPARE(history->SummaryBox(1)->text(), QStringLiteral("0.30"));
    }

    // The colour follows the upper limit alone: red when it is above the
    // total, blue otherwise. Each row: limits, the total (none: no stock row),
    // and the colour of the line, or none when the device is not listed.
    void stockAlarmColours_data() {
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("lower");
        QTest::addColumn<QVariant>("total");
        QTest::addColumn<QString>("colour");
        const QString red = QStringLiteral("red"), blue = QStringLiteral("blue"), none;
        // 11 is above the upper limit 10, which is not above the total, so the row is blue.
        QTest::newRow("above the upper limit") << 10.0 << 2.0 << QVariant(11) << blue;
        // 1 is below the lower limit 2 and the upper limit 10 is above it, so the row is red.
        QTest::newRow("below the lower limit") << 10.0 << 2.0 << QVariant(1) << red;
        QTest::newRow("at the upper limit") << 10.0 << 2.0 << QVariant(10) << none;
        QTest::newRow("at the lower limit") << 10.0 << 2.0 << QVariant(2) << none;
        QTest::newRow("no upper limit, some stock") << 0.0 << 5.0 << QVariant(3) << blue;
        QTest::newRow("no lower limit, below zero") << 0.0 << 0.0 << QVariant(-1) << red;
        // A total of 0 is below the lower limit 5, and the upper limit 10 is above it, so the row
        // is red.
        QTest::newRow("rows at zero, upper limit above") << 10.0 << 5.0 << QVariant(0) << red;
        // With no upper limit, 0 is not below 0, so the row is blue.
        QTest::newRow("rows at zero, no upper limit") << 0.0 << 5.0 << QVariant(0) << blue;
        QTest::newRow("upper below lower, between") << 5.0 << 10.0 << QVariant(7) << blue;
        QTest::newRow("upper below lower, at the upper") << 5.0 << 10.0 << QVariant(5) << blue;
        QTest::newRow("upper below lower, under both") << 5.0 << 10.0 << QVariant(3) << red;
        // 21 is below the lower limit 30 and so listed; the upper limit 5 is not above 21, so the
        // row is blue.
        QTest::newRow("upper 5, lower 30, total 21") << 5.0 << 30.0 << QVariant(21) << blue;
        // No stock row at all means the device is absent from the alarm even though its limits are
        // set.
        QTest::newRow("no stock row at all") << 10.0 << 5.0 << QVariant() << none;
    }
    void stockAlarmColours() {
        QFETCH(double, upper);
        QFETCH(double, lower);
        QFETCH(QVariant, total);
        QFETCH(QString, colour);
        // The limits are bound as parameters, so the same device 0001 serves every case.
        QVERIFY(Exec("update dm_yp set kcsx=?,kcxx=? where ypbh='0001'", {upper, lower}));
        // When total is left invalid no stock row is inserted, giving the case with no stock row.
        if (total.isValid()) QVERIFY(Exec("insert into dm_kucun values ('0001','A','',1,?,1,'C1')", {total}));
        ListWindow* alarm = MakeListWindow(StockAlarmConfig(), nullptr);
        alarm->show();
        if (colour.isEmpty()) {
            QCOMPARE(GridRows(alarm->Grid()), QStringList());
            return;
        }
        QCOMPARE(GridCells(alarm->Grid(), 1), QStringList({"0001"}));
        const QColor expected = colour == QLatin1String("red") ? QColor(255, 0, 0) : QColor(0, 0, 255);
        // Every column of the line has the same colour, not only the code.
        for (int c = 0; c < alarm->Grid()->Cols(); ++c) QCOMPARE(alarm->Grid()->CellForeColor(1, c), expected);
    }

    void expiryDates_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("date");
        // AlarmDays turns the stored count into whole days, and AlarmDate adds them to the given
        // day, here 30 days across the year end.
        QTest::newRow("across the year end") << QDate(2026, 12, 15) << 30.0 << "2027-01-14";
        QTest::newRow("onto a leap day") << QDate(2028, 2, 28) << 1.0 << "2028-02-29";
        QTest::newRow("no leap day") << QDate(2027, 2, 28) << 1.0 << "2027-03-01";
        QTest::newRow("new year") << QDate(2026, 12, 31) << 1.0 << "2027-01-01";
        // 6.5 rounds to 6, giving the 7th; 7.5 rounds to 8, giving the 9th.
        QTest::newRow("half to even, down") << QDate(2026, 1, 1) << 6.5 << "2026-01-07";
        QTest::newRow("half to even, up") << QDate(2026, 1, 1) << 7.5 << "2026-01-09";
        // A negative count moves the date back: 3 days before the 10th is the 7th.
        QTest::newRow("negative") << QDate(2026, 1, 10) << -3.0 << "2026-01-07";
        // The alarm counts its days in 16 bits: a stored count beyond them is
        // held at the end of the range, never wrapped round to the other sign.
        QTest::newRow("the bottom of the range") << QDate(2026, 1, 10) << -32768.0 << "1936-04-24";
        // −32768.5 rounds half to even to −32768, which is still in range, so it gives the same
        // date as −32768.
        QTest::newRow("half to even onto the bottom") << QDate(2026, 1, 10) << -32768.5 << "1936-04-24";
        // −40000 is held at −32768, and 40000 is held at 32767.
        QTest::newRow("below the range") << QDate(2026, 1, 10) << -40000.0 << "1936-04-24";
        QTest::newRow("above the range") << QDate(2026, 1, 10) << 40000.0 << "2115-09-28";
    }
    void expiryDates() {
        QFETCH(QDate, today);
        QFETCH(double, stored);
        QFETCH(QString, date);
        QCOMPARE(AlarmDate(today, AlarmDays(stored)), date);
    }

    void expiryAlarmAndDaysDialog() {
        const QDate today = QDate::currentDate();
        // Dates are made relative to the real current day because the alarm reads the stored dates
        // against it.
        auto day = [&](int n) { return today.addDays(n).toString(QStringLiteral("yyyy-MM-dd")); };
        QVERIFY(Exec("update ypdeta set alarm_days=10"));
        // Row A (quantity 0) expires in 9 days and row B in 10. Row C has no date, and 0002
        // expired 400 days ago.
        QVERIFY(Exec("insert into dm_kucun values ('0001','A',?,1,0,1,'C1'),('0001','B',?,1,4,1,'C1'),"
                     "('0001','C','',1,4,1,'C1'),('0002','A',?,1,4,1,'C1')",
                     {day(9), day(10), day(-400)}));
        ListWindow* alarm = MakeListWindow(ExpiryAlarmConfig(), nullptr);
        alarm->show();
        // With 10 alarm days, the dates in 9 days and 400 days ago are listed. The one in exactly
        // 10 days and the empty date are not, and the row at quantity 0 is still listed.
        QCOMPARE(GridCells(alarm->Grid(), 9), QStringList({day(9), day(-400)}));
        QCOMPARE(alarm->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), QStringLiteral("10"));

        // Command1 opens the days dialog, whose box starts empty.
        QTest::mouseClick(alarm->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        auto* d = OpenDialog<ExpiryDaysDialog>(alarm);
        QVERIFY(d);
        QVERIFY(d->Box()->text().isEmpty());
        // Only what the alarm's 16-bit count of days cannot hold is refused.
        for (const char* wrong : {"99999", "32768", "-9e9", "1e5天"}) {
            d->Box()->setText(QString::fromUtf8(wrong));
            QVERIFY(!d->Save());
            QCOMPARE(seams.lastText(), QStringLiteral("天数输入不正确，请输入-32768到32767之间的天数！"));
        }
        // The refusals leave the stored 10 as it was.
        QCOMPARE(Count("select alarm_days from ypdeta"), 10LL);
        d->Box()->setText(QStringLiteral("11"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Cmdsave")), Qt::LeftButton);
        QCOMPARE(Count("select alarm_days from ypdeta"), 11LL);
        QCOMPARE(alarm->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), QStringLiteral("11"));
        // With 11 days, the row expiring in exactly 10 days now joins the list.
        QCOMPARE(GridCells(alarm->Grid(), 9), QStringList({day(9), day(10), day(-400)}));

        // A count stored beyond the 16 bits (the box takes five characters, so
        // it comes from elsewhere) is held at the bottom of the range.
        QVERIFY(Exec("update ypdeta set alarm_days=-40000"));
        alarm->ShowData();
        QCOMPARE(alarm->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), QStringLiteral("-32768"));
        // Held at −32768 days, the alarm lists none of the dates.
        QCOMPARE(GridCells(alarm->Grid(), 9), QStringList());
    }

    // The days box stores its leading number as typed; the alarm rounds it
    // half to even.
    void expiryDaysStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("15天") << "15天" << 15.0 << "15";
        QTest::newRow("empty") << "" << 0.0 << "0";
        QTest::newRow("no number") << "abc" << 0.0 << "0";
        QTest::newRow("7.5 up to even") << "7.5" << 7.5 << "8";
        QTest::newRow("6.5 down to even") << "6.5" << 6.5 << "6";
        QTest::newRow("negative") << "-3" << -3.0 << "-3";
        QTest::newRow("the top of the range") << "32767" << 32767.0 << "32767";
    }
    void expiryDaysStored() {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QVERIFY(Exec("update ypdeta set alarm_days=10"));
        ListWindow* alarm = MakeListWindow(ExpiryAlarmConfig(), nullptr);
        alarm->show();
        QTest::mouseClick(alarm->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        auto* d = OpenDialog<ExpiryDaysDialog>(alarm);
        QVERIFY(d);
        // insert() enters the text as typing would, into the empty box.
        d->Box()->insert(typed);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Cmdsave")), Qt::LeftButton);
        // No message is shown, even for an empty box or one with no number.
        QCOMPARE(seams.lastText(), QString());
        // The stored value is formatted as the database text of the expected double; for example,
        // "7.5" stays 7.5 in the table while the alarm box shows 8.
        QCOMPARE(Rows("select alarm_days from ypdeta"), QStringList{app::NumberText(stored)});
        QCOMPARE(alarm->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), shown);
    }

    void commandsOpenTheWindows_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("child");
        QTest::newRow("库存调整") << "menukucun" << "frmkucun" << true;
        QTest::newRow("调价历史") << "menutjls" << "frmkucuntjls" << false;
        QTest::newRow("数量调整历史") << "menutshls" << "frmkucuntshls" << false;
        QTest::newRow("库存报警") << "menukucunbj" << "frmkucunbj" << false;
        QTest::newRow("有效期报警") << "memuyxqbj" << "frmyxqbj" << false;
        QTest::newRow("器械报损") << "menubs" << "frmypbx" << true;
        QTest::newRow("流通费用") << "menult" << "frmltfy" << true;
    }
    void commandsOpenTheWindows() {
        QFETCH(QString, command);
        QFETCH(QString, form);
        QFETCH(bool, child);
        // Every command is registered before the lookup; the test expects each of these menu
        // commands to exist.
        app::RegisterAllWindows();
        const app::CommandWindow* w = app::FindCommandWindow(command);
        QVERIFY(w);
        // child is the flag the registry keeps for each command; the table expects it set only for
        // the stock, write-off and fee windows.
        QCOMPARE(w->child, child);
        // The window is created without a parent and deleted by the unique_ptr when the test ends.
        std::unique_ptr<QWidget> window(w->create(nullptr));
        QCOMPARE(window->objectName(), form);
    }

    // The histories and alarms open, modal, centred on the main window.
    void historiesAndAlarmsOpenCentred_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        QTest::newRow("调价历史") << "menutjls" << "frmkucuntjls";
        QTest::newRow("数量调整历史") << "menutshls" << "frmkucuntshls";
        QTest::newRow("库存报警") << "menukucunbj" << "frmkucunbj";
        QTest::newRow("有效期报警") << "memuyxqbj" << "frmyxqbj";
    }
    void historiesAndAlarmsOpenCentred() {
        QFETCH(QString, command);
        QFETCH(QString, form);
        app::RegisterAllWindows();
        // A copy of the registered entry, so it can be put back once the command has run.
        const app::CommandWindow real = *app::FindCommandWindow(command);
        // The window made smaller than the test screen, so that its edges do not place it.
        app::CommandWindow smaller = real;
        // The wrapper builds the real window, then shrinks it to 400 × 300 before it is placed.
        smaller.create = [real](QWidget* parent) {
            QWidget* w = real.create(parent);
            w->resize(400, 300);
            return w;
        };
        // The wrapper replaces the registered entry, so RunCommand opens the smaller window.
        app::RegisterWindow(command, smaller);
        QHash<QString, int> flags;
        // Every permission column is granted, so the main window lets the command run.
        for (const QString& c : app::PermissionColumns()) flags.insert(c, 1);
        QRect seen;
        QString opened;
        {
            app::MainWindow main;
            main.ApplyPermissions(flags);
            main.setGeometry(250, 140, 500, 420);
            main.show();
            QVERIFY(QTest::qWaitForWindowExposed(&main));
            // The zero timer fires inside the modal loop that RunCommand starts. It records the
            // modal window's name and frame, then closes the window so that RunCommand returns.
            QTimer::singleShot(0, &main, [&] {
                QWidget* m = QApplication::activeModalWidget();
                if (!m) return;
                opened = m->objectName();
                seen = m->frameGeometry();
                m->close();
            });
            main.RunCommand(command);
            // The real entry is put back before the checks, so a failing QCOMPARE cannot leave the
            // wrapper registered for later tests.
            app::RegisterWindow(command, real);
            QCOMPARE(opened, form);
            // The centres may differ by at most 2 pixels in total across x and y.
            QVERIFY2((seen.center() - main.frameGeometry().center()).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("%1,%2 %3x%4").arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height())));
        }
        // The main window was destroyed at the end of the block, so the global pointer is cleared
        // to stop later tests reaching it.
        app::MainForm = nullptr;
    }

    // The stock dialogs show a long text of the stock row from its start.
    void dialogsShowLongTextsFromTheStart_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("器械转仓") << "cmdcz";
        QTest::newRow("调整价格") << "cmdtzjg";
        QTest::newRow("调整数量") << "cmdtzshl";
    }
    void dialogsShowLongTextsFromTheStart() {
        QFETCH(QString, button);
        const QString maker = QStringLiteral("稳健医疗器械股份有限公司华北分公司第三生产基地");
        const QString name = QStringLiteral("一次性使用无菌注射器带针（五毫升装，独立包装）");
        // The maker and the name are made longer than their boxes.
        QVERIFY(Exec("update dm_yp set fac_name=?,ypmc=? where ypbh='0001'", {maker, name}));
        QVERIFY(Exec("insert into dm_kucun values ('0001','B','',3.5,10,10,'C1')"));
        ListWindow* list = OpenList();
        StockRowDialog* d = OpenAction(list, RowOf(list, "0001", "C1"), button);
        QVERIFY(d);
        QCOMPARE(d->Box(kMaker)->text(), maker);
        // ViewOf reports that the box shows the start of its text, and that not all of it fits.
        QVERIFY(ViewOf(d->Box(kMaker)).start);
        QVERIFY(!ViewOf(d->Box(kMaker)).whole);   // the box is too narrow for it
        QCOMPARE(d->Box(kName)->text(), name);
        QVERIFY(ViewOf(d->Box(kName)).start);
        d->close();
    }

    // Totals too long for their boxes widen them: read whole, never by their
    // tail, in the window at its design size; a total that the line cannot
    // hold takes a line of its own below, the grid giving up the height.
    void longTotalsReadWhole_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("totals");
        // 99999999.99 × 99999 = 9999899999000.01 and 88888888.88 × 99999 = 8888799999111.12, each
        // shown whole.
        QTest::newRow("stock list, 13 digits")
            << "stock" << "insert into dm_kucun values ('0001','B','',99999999.99,99999,88888888.88,'C1')"
            << QStringList{"1", "9999899999000.01", "8888799999111.12"};
        // 9.99e33 × 1 is shown as every digit of the number with two decimals, not in exponent
        // form.
        QTest::newRow("stock list, 34 digits")
            << "stock" << "insert into dm_kucun values ('0001','B','',9.99e33,1,9.99e33,'C1')"
            << QStringList{"1", "9990000000000000000000000000000000.00", "9990000000000000000000000000000000.00"};
    }
    void longTotalsReadWhole() {
        QFETCH(QString, window);
        QFETCH(QString, rows);
        QFETCH(QStringList, totals);
        QVERIFY(Exec(rows));
        // Only "stock" is used in the data; any other value opens the quantity history window.
        ListWindow* list = window == QLatin1String("stock") ? OpenList()
                                                            : MakeListWindow(QuantityHistoryConfig(), nullptr);
        list->show();
        const QSize design(900, 600);
        // The check runs at the window's design size, so the widened boxes must fit in it.
        QCOMPARE(list->size(), design);
        QStringList shown;
        for (int i = 0; i < int(totals.size()); ++i) shown << list->SummaryBox(i)->text();
        QCOMPARE(shown, totals);
        // HiddenFigures returns a description of any figure that cannot be read whole; empty means
        // none.
        const QString hidden = HiddenFigures(list);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        // Back to a short figure, the boxes keep their width and the grid its height.
        const int gridHeight = list->Grid()->height();
        // Both tables are brought back to short figures: stock quantities of 0, and history lines
        // with no change.
        QVERIFY(Exec("update dm_kucun set sl=0"));
        QVERIFY(Exec("update dm_kucuntsh set xsl=sl"));
        list->ShowAllCommand();
        list->ShowData();
        // The box keeps the width it took for the long figure rather than shrinking back.
        QCOMPARE(list->SummaryBox(1)->width(), Px(1800));
        QVERIFY(list->Grid()->height() >= gridHeight);
        list->close();
    }

    // The stock dialogs show the row's quantity and prices whole, and the
    // typed quantity or price once left, at the largest the boxes hold: the
    // boxes widen, the dialog with them, and nothing overlaps.
    void dialogFiguresReadWhole_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("器械转仓") << "cmdcz" << int(kTransferQuantity) << "9e33" << "9e33";
        QTest::newRow("调整价格") << "cmdtzjg" << int(kInput) << "9.99e33" << "9990000000000000000000000000000000.00";
        QTest::newRow("调整数量") << "cmdtzshl" << int(kInput) << "9e33" << "9000000000000000000000000000000000";
    }
    void dialogFiguresReadWhole() {
        QFETCH(QString, button);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The quantity and both prices are at the largest size the boxes are tested with.
        QVERIFY(Exec("insert into dm_kucun values ('0001','B','',9.99e33,9e33,9.99e33,'C1')"));
        ListWindow* list = OpenList();
        StockRowDialog* d = OpenAction(list, RowOf(list, "0001", "C1"), button);
        QVERIFY(d);
        // The height is taken before typing, to check afterwards that widening did not add height.
        const int height = d->height();
        // The stored 9e33 is shown as every digit of the number, with no decimals.
        QCOMPARE(d->Text(kQuantity), QStringLiteral("9000000000000000000000000000000000"));
        QCOMPARE(d->Text(kPurchasePrice), QStringLiteral("9990000000000000000000000000000000.00"));
        d->FocusBox(box);
        Type(d->Box(box), typed);
        // Moving focus to the code box makes the typed box format its text: the transfer quantity
        // stays "9e33" as typed, the price expands with two decimals and the count expands without
        // them.
        d->FocusBox(kCode);   // the box is left
        QCOMPARE(d->Text(box), shown);
        const QString hidden = HiddenFigures(d);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        QCOMPARE(d->height(), height);
        d->close();
    }

    void exportWritesTheTotalsLine() {
        QVERIFY(Exec("insert into dm_kucun values ('0001','B','',2.5,4,3,'C1')"));
        ListWindow* list = OpenList();
        // Export writes a workbook and hands it to the seams, which record its path instead of
        // opening it.
        list->Export();
        QCOMPARE(seams.openedDocuments.size(), size_t(1));
        QHash<QString, SheetCell> cells;
        QString error;
        QVERIFY2(ReadFirstSheet(seams.openedDocuments.back(), cells, &error), qPrintable(error));
        // Row 1 holds the title, row 2 the headers and row 3 the single stock row, whose purchase
        // price is 2.5 in column L.
        QCOMPARE(cells.value("E1").text, QStringLiteral("库  存  信  息 "));
        QCOMPARE(cells.value("A2").text, QStringLiteral("器械编号"));
        QCOMPARE(cells.value("L3").number, 2.5);
        QCOMPARE(cells.value("A4").text, QStringLiteral("记录数："));
        // Row 4 is the totals line: 1 record, 2.5 × 4 = 10 at purchase price and 3 × 4 = 12 at
        // sale price.
        QCOMPARE(cells.value("B4").number, 1.0);
        QCOMPARE(cells.value("C4").text, QStringLiteral("合计金额（按进价）："));
        QCOMPARE(cells.value("D4").number, 10.0);
        QCOMPARE(cells.value("F4").number, 12.0);
        // The written workbook is removed so that no file is left behind by the run.
        QFile::remove(seams.openedDocuments.back());
    }
};

QTEST_MAIN(TestStock)
#include "tst_stock.moc"
