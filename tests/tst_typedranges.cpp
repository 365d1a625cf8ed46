// Numbers the money range cannot hold, typed into the dialogs that keep
// prices, quantities and amounts: each dialog refuses them in the box at
// fault with that box's message, keeps what was typed and keeps nothing.
// Some stock and slip rows hold figures that only a restored file could have
// stored (a purchase price of 10^33, a quantity of 10^40).
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "app/money.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "forms/listwindow.h"
#include "forms/lookuppicker.h"
#include "forms/returnlines.h"
#include "purchase/purchase.h"
#include "purchase/purchasereturns.h"
#include "sales/salesline.h"
#include "sales/salesreturns.h"
#include "sales/salesslip.h"
#include "stock/outgoings.h"
#include "stock/stock.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace forms;
using namespace testing_support;

namespace {

// What the dialogs can keep: the stock, its histories, the write-offs and
// expenses, and the stored slips.
QStringList Stored() {
    // Each entry is the table name followed by every row in rowid order, joined with ';'. Two
    // calls therefore compare equal only when no row of these tables was added, removed or changed
    // in between.
    QStringList all;
    for (const char* table : {"dm_kucun", "kucuntj", "dm_kucuntsh", "dm_ypbx", "dm_ltfy", "dm_inh", "dm_outh"})
        all << QString::fromLatin1(table) + QLatin1Char(':') + Rows(QStringLiteral("select * from ") +
                                                                    QString::fromLatin1(table) +
                                                                    QStringLiteral(" order by rowid"))
                                                                   .join(QLatin1Char(';'));
    return all;
}

// The grid row whose cells hold `text` in some column, or -1.
int RowHolding(const app::FlexGrid* grid, const QString& text) {
    // The scan starts at row 1 and column 1, so the heading row and column 0 are never matched. It
    // returns the first matching row from the top, so a later duplicate is never found.
    for (int r = 1; r < grid->Rows(); ++r)
        for (int c = 1; c < grid->Cols(); ++c)
            if (grid->TextMatrix(r, c) == text) return r;
    // -1 when no cell holds the text. The callers pass the result straight to SetRow.
    return -1;
}

}  // namespace

// Drives every range-checked dialog through its real widgets. The shown owner parents each window
// and dialog so cleanup can remove them all. The seams record message boxes, and each data row is
// judged against snapshots of the stored tables and of the grid lines the dialog adds to.
class TestTypedRanges : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Collects every message box raised by the code under test. init clears it, so a refused row
    // can require exactly one message.
    app::RecordingSeams seams;
    // Made in initTestCase and kept for the whole object, so the seams are in place before any
    // window opens.
    std::unique_ptr<app::ScopedSeams> scoped;
    // Shown in initTestCase so its dialogs can become the active window. cleanup deletes its
    // direct children after every data row.
    QWidget owner;
    // Takes the lines a return dialog adds. Open passes it to InitListGrid with the return kind's
    // columns each time a return dialog is opened.
    app::FlexGrid returnGrid;
    // When cleanup deletes the slip window, this pointer becomes null, so the next data row builds
    // a new one. Within a row, the line typed in `before` and the line under test share it.
    QPointer<SlipWindow> slip;   // the slip window of the line dialogs, kept for a second line

    // Types each "Text1(n)=value" into its box as a user does: into the box,
    // its text selected, one key at a time ("Check1=0" ticks a check box off).
    void TypeInto(QDialog* d, const QStringList& typed) {
        // Leaving a box acts only in the active window.
        if (!d->isActiveWindow()) QApplication::setActiveWindow(d);
        // Each entry is "name=value"; the name is the text before the first '='.
        for (const QString& pair : typed) {
            const QString name = pair.section(QLatin1Char('='), 0, 0);
            QWidget* box = d->findChild<QWidget*>(name);
            // On failure QVERIFY2 leaves only TypeInto, though the failure is still recorded; the
            // message names the box that was not found.
            QVERIFY2(box, qPrintable(name));
            // Moving focus is what makes the previous box lose it, so each box's leave handling
            // runs before the next value is typed.
            box->setFocus(Qt::OtherFocusReason);
            // A check box takes a value of "1" as ticked and anything else as unticked. Space is
            // pressed only when the current state differs; for example, "Check1=0" on a ticked box
            // presses it once.
            if (auto* c = qobject_cast<QCheckBox*>(box)) {
                // "Check1=0": the box ticked off with the space bar.
                if (c->isChecked() != (pair.section(QLatin1Char('='), 1) == QLatin1String("1")))
                    QTest::keyClick(c, Qt::Key_Space);
                // A check box takes no text, so selecting and typing are skipped.
                continue;
            }
            // Selecting the whole text makes the keys replace what the box already shows instead
            // of adding to it.
            if (auto* e = qobject_cast<QLineEdit*>(box)) e->selectAll();
            if (auto* p = qobject_cast<QPlainTextEdit*>(box)) p->selectAll();
            // section with no end index runs to the last field, so a value that itself contains
            // '=' is typed whole.
            Type(box, pair.section(QLatin1Char('='), 1));
        }
    }
    // Clicks the dialog's save button, so the dialog runs its own checks on the typed values.
    void Confirm(QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Cmdsave")), Qt::LeftButton); }

    // Opens the dialog named by the table with the row `pick` taken into it
    // (a stock row's or a slip line's batch), ready for typing; `grid` gets the
    // lines the dialog adds to (null where it stores).
    QDialog* Open(const QString& dialog, const QString& pick, app::FlexGrid** grid) {
        *grid = nullptr;
        // Both line dialogs open from the slip's grid, which is reused while the QPointer is
        // alive. A line confirmed in `before` is therefore still on the slip when the second line
        // is typed. The "slip total" and "joining" rows depend on this.
        if (dialog == QLatin1String("purchase") || dialog == QLatin1String("sales")) {
            const bool sales = dialog == QLatin1String("sales");
            if (!slip) {
                // The slip window gets `owner` as its parent and is opened modal once per data
                // row.
                slip = sales ? sales::MakeSalesSlipWindow(&owner) : purchase::MakePurchaseSlipWindow(&owner);
                OpenModal(slip);
            }
            SlipWindow* w = slip;
            // The slip must be active before Return on its focused grid opens a new line dialog.
            Activate(w);
            *grid = w->Grid();
            w->Grid()->setFocus();
            QTest::keyClick(w->Grid(), Qt::Key_Return);
            // The two dialog types have no common type for the conditional, so each is cast up to
            // QDialog. OpenDialog may give null, and then Open gives null too.
            QDialog* d = sales ? static_cast<QDialog*>(OpenDialog<sales::SalesLineDialog>(w))
                               : static_cast<QDialog*>(OpenDialog<purchase::PurchaseLineDialog>(w));
            if (!d) return nullptr;
            Activate(d);
            // Typing the item code A001 fills the dialog's search list. The row holding the batch
            // in `pick` is then selected, and Return takes it into the dialog. The dialog is
            // activated again afterwards.
            if (sales) {
                auto* line = static_cast<sales::SalesLineDialog*>(d);
                TypeInto(d, {QStringLiteral("Text1(0)=A001")});
                line->SearchList()->SetRow(RowHolding(line->SearchList(), pick));
                QTest::keyClick(line->SearchList(), Qt::Key_Return);
                Activate(d);
            } else {
                // The purchase dialog ignores `pick`. It takes the item from the short code
                // entered in init, typed here in lower case and confirmed with Return.
                TypeInto(d, {QStringLiteral("Text1(1)=zsq")});
                QTest::keyClick(d->findChild<QWidget*>(QStringLiteral("Text1(1)")), Qt::Key_Return);
            }
            return d;
        }
        // Return dialogs are built directly over returnGrid. The slip numbers X1 and P1 are the
        // sales and purchase slips stored in init.
        if (dialog == QLatin1String("purchase return") || dialog == QLatin1String("sales return")) {
            const bool sales = dialog == QLatin1String("sales return");
            const ReturnKind& k = sales ? sales::SalesReturnKind() : purchase::PurchaseReturnKind();
            InitListGrid(&returnGrid, k.returnColumns);
            *grid = &returnGrid;
            auto* d = new ReturnLineDialog(k, {sales ? "X1" : "P1", &returnGrid, {}}, &owner);
            // Closing deletes the dialog, so the test's QPointer becomes null. The checks that
            // follow accept either a null pointer or a hidden dialog.
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->show();
            Activate(d);
            TypeInto(d, {QStringLiteral("Text1(0)=A001")});
            d->List()->SetRow(RowHolding(d->List(), pick));
            QTest::keyClick(d->List(), Qt::Key_Return);
            return d;
        }
        // Both dialogs open from their list's add button. Only the write-off takes a batch, and it
        // comes through a lookup picker opened from the picker button beside Text1(0).
        if (dialog == QLatin1String("write-off") || dialog == QLatin1String("expense")) {
            ListWindow* list = MakeListWindow(
                dialog == QLatin1String("expense") ? stock::ExpenseListConfig() : stock::WriteOffListConfig(), &owner);
            list->show();
            QTest::mouseClick(list->Button(QStringLiteral("cmdAdd")), Qt::LeftButton);
            auto* d = OpenDialog<EditDialog>(list);
            if (!d) return nullptr;
            Activate(d);
            if (dialog == QLatin1String("write-off")) {
                QTest::mouseClick(d->findChild<QWidget*>(QStringLiteral("Text1(0)Picker")), Qt::LeftButton);
                auto* p = OpenDialog<LookupPicker>(d);
                if (!p) return nullptr;
                p->Grid()->SetRow(RowHolding(p->Grid(), pick));
                QTest::keyClick(p->Grid(), Qt::Key_Return);
                // Settle runs before the edit dialog is made active again, after the picker has
                // taken the row.
                Settle();
                Activate(d);
            }
            return d;
        }
        // The stock list's three dialogs over the row of that batch.
        ListWindow* list = MakeListWindow(stock::StockListConfig(), &owner);
        list->show();
        list->Grid()->SetRow(RowHolding(list->Grid(), pick));
        // Any name other than transfer or reprice, recount among them, falls to the cmdtzshl
        // button.
        const QString button = dialog == QLatin1String("transfer") ? QStringLiteral("cmdcz")
                               : dialog == QLatin1String("reprice") ? QStringLiteral("cmdtzjg")
                                                                     : QStringLiteral("cmdtzshl");
        QTest::mouseClick(list->Button(button), Qt::LeftButton);
        // All three buttons open the same StockRowDialog type.
        auto* d = OpenDialog<stock::StockRowDialog>(list);
        if (d) Activate(d);
        return d;
    }

private slots:
    // The owner is shown once so its children can take focus. The user name matches the 'admin'
    // stored on the slip rows in init.
    void initTestCase() {
        scoped = std::make_unique<app::ScopedSeams>(&seams);
        owner.show();
        app::CurrentUserName = QStringLiteral("admin");
    }
    void init() {
        // Resetting the database before every row lets each row start from the same stored
        // figures, whatever an earlier row saved.
        db.reset();
        seams.clear();
        // H1 at 1e33 × 20 gives an amount of 2e34. Q1 holds a quantity of 1e40. N1 is the ordinary
        // row of 80. The expense row of 2e33 is dated today.
        const char* rows[] = {
            "insert into dm_yplb values ('01','耗材','')",
            "insert into dm_yp (ypbh,ypmc,ypjm,lbbh,dw,inj,yshj) values ('A001','注射器','ZSQ','01','支',1,2)",
            "insert into dm_ck values ('01','一库',''),('02','二库','')",
            "insert into gy (gybh,gymc) values ('S1','甲供应商')",
            "insert into dm_ywy (ywybh,ywymc) values ('Y1','张业务')",
            "insert into kh (khbh,khmc) values ('K1','甲医院')",
            // stock rows: an ordinary one, one at a purchase price of 10^33, one holding 10^40
            "insert into dm_kucun values ('A001','H1','',1e33,20,12,'01'),('A001','N1','',10,80,12,'01'),"
            "('A001','Q1','',10,1e40,12,'01')",
            "insert into dm_inh values ('P1','2026-01-05','S1','Y1','A001','H1','',1e33,20,12,'01','','','admin'),"
            "('P1','2026-01-05','S1','Y1','A001','Q1','',10,5,12,'01','','','admin')",
            "insert into dm_outh values ('X1','2026-01-05','K1','Y1','A001','N1','',1e33,20,'',10,12,'01','admin'),"
            "('X1','2026-01-05','K1','Y1','A001','Q1','',12,5,'',10,12,'01','admin')",
            "insert into dm_ltfy (lt_date,i_zke,yt) values (date('now','localtime'),2e33,'房租')",
        };
        // A failed insert stops the data row here, before any dialog opens.
        for (const char* r : rows) QVERIFY(Exec(QString::fromUtf8(r)));
    }
    void cleanup() {
        // Dialogs and list windows are closed first, and Settle runs before the owner's direct
        // children are deleted. Deleting only direct children removes their own children with
        // them.
        for (QWidget* w : owner.findChildren<QDialog*>()) w->close();
        for (QWidget* w : owner.findChildren<ListWindow*>()) w->close();
        Settle();
        for (QWidget* w : owner.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete w;
        Settle();
    }

    // Each row: the dialog, the row taken into it, a line confirmed before
    // (its boxes), the boxes typed, and the box refused with its message
    // ("" when the line is accepted).
    void refusedInTheirBox_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        // The price message is shared by every purchase row refused at Text1(11).
        const QString price = QStringLiteral("进货单价输入不正确，请重新输入进货单价！");
        const QString quantity = QStringLiteral("数量输入不正确，请重新输入进货数量！");
        QTest::newRow("purchase price 1e40") << "purchase" << "" << QStringList()
            << QStringList{"Text1(11)=1e40", "Text1(12)=1"} << "Text1(11)" << price;
        QTest::newRow("purchase price of 2 x 10^34") << "purchase" << "" << QStringList()
            << QStringList{"Text1(11)=2e34", "Text1(12)=1"} << "Text1(11)" << price;
        QTest::newRow("purchase price of 10^34") << "purchase" << "" << QStringList()
            << QStringList{"Text1(11)=1e34", "Text1(12)=1"} << "Text1(11)" << price;
        QTest::newRow("purchase quantity 1e40") << "purchase" << "" << QStringList()
            << QStringList{"Text1(11)=0", "Text1(12)=1e40"} << "Text1(12)" << quantity;
        // An amount beyond the range is refused at the quantity box, even though the price was
        // typed first.
        QTest::newRow("purchase amount 1e33 x 20") << "purchase" << "" << QStringList()
            << QStringList{"Text1(11)=1e33", "Text1(12)=20"} << "Text1(12)" << quantity;
        QTest::newRow("purchase sale price 1e40") << "purchase" << "" << QStringList()
            << QStringList{"Text1(11)=1", "Text1(12)=1", "Text1(14)=1e40"} << "Text1(14)"
            << "预售价输入不正确，请重新输入预售价！";
        // The earlier line is 6e32 × 10 = 6e33 and the new one is 5e32 × 10 = 5e33. Each is below
        // the 9.99e33 accepted below, but together they make 1.1e34, which is refused.
        QTest::newRow("purchase slip total") << "purchase" << "" << QStringList{"Text1(11)=6e32", "Text1(12)=10"}
            << QStringList{"Text1(11)=5e32", "Text1(12)=10"} << "Text1(12)" << quantity;
        QTest::newRow("purchase amount just below") << "purchase" << "" << QStringList()
            << QStringList{"Text1(11)=9.99e33", "Text1(12)=1"} << "" << "";
        // A quantity whose stock row could not store the result exactly
        // (80 and 1e-40 need 42 significant digits; 1e40 and 1 need 41).
        QTest::newRow("purchase of 1e-40 onto a row of 80") << "purchase" << "" << QStringList()
            << QStringList{"Check1=0", "Text1(10)=N1", "Text1(11)=10", "Text1(12)=1e-40", "Text1(14)=12", "Text1(15)=01"}
            << "Text1(12)" << quantity;
        // No stock row holds batch N2, so 1e-40 starts a row of its own and is accepted.
        QTest::newRow("purchase of 1e-40 onto another row") << "purchase" << "" << QStringList()
            << QStringList{"Check1=0", "Text1(10)=N2", "Text1(11)=10", "Text1(12)=1e-40", "Text1(14)=12", "Text1(15)=01"}
            << "" << "";
        // With the line of 0.5 on N1 already on the slip, 1e-40 on the same batch is still
        // refused.
        QTest::newRow("purchase joining a line onto a row of 80") << "purchase" << ""
            << QStringList{"Check1=0", "Text1(10)=N1", "Text1(11)=10", "Text1(12)=0.5", "Text1(14)=12", "Text1(15)=01"}
            << QStringList{"Check1=0", "Text1(10)=N1", "Text1(11)=10", "Text1(12)=1e-40", "Text1(14)=12", "Text1(15)=01"}
            << "Text1(12)" << quantity;

        const QString salePrice = QStringLiteral("折后售价输入不正确，请重新输入折后售价！");
        QTest::newRow("sales price 1e40") << "sales" << "N1" << QStringList()
            << QStringList{"Text1(14)=1e40", "Text1(15)=1"} << "Text1(14)" << salePrice;
        // A rate of 1e40 typed into Text1(21) is reported at Text1(14), the box of the price it
        // produces.
        QTest::newRow("sales rate 1e40") << "sales" << "N1" << QStringList()
            << QStringList{"Text1(21)=1e40", "Text1(15)=1"} << "Text1(14)" << salePrice;
        QTest::newRow("sales quantity 1e40") << "sales" << "Q1" << QStringList()
            << QStringList{"Text1(14)=1", "Text1(15)=1e40"} << "Text1(15)" << "输入数量不正确，请重新输入销售数量！";
        QTest::newRow("sales amount 1e33 x 20") << "sales" << "Q1" << QStringList()
            << QStringList{"Text1(14)=1e33", "Text1(15)=20"} << "Text1(15)" << "输入数量不正确，请重新输入销售数量！";
        // 80 − 1e-40 needs 42 significant digits, and the row could not store it exactly.
        QTest::newRow("sales of 1e-40 from a row of 80") << "sales" << "N1" << QStringList()
            << QStringList{"Text1(14)=1", "Text1(15)=1e-40"} << "Text1(15)" << "输入数量不正确，请重新输入销售数量！";
        // 1e40 − 1 needs 41 significant digits.
        QTest::newRow("sales of 1 from a row of 1e40") << "sales" << "Q1" << QStringList()
            << QStringList{"Text1(14)=1", "Text1(15)=1"} << "Text1(15)" << "输入数量不正确，请重新输入销售数量！";

        // H1's stored purchase line is at 1e33, so returning all 20 makes an amount of 2e34.
        QTest::newRow("purchase return of a line at 1e33") << "purchase return" << "H1" << QStringList()
            << QStringList{"Text1(19)=20"} << "Text1(19)" << "退货数量没有正确输入，请正确输入退货数量！";
        QTest::newRow("sales return of a line at 1e33") << "sales return" << "N1" << QStringList()
            << QStringList{"Text1(19)=20"} << "Text1(19)" << "退货数量没有正确输入，请输入退货数量！";
        QTest::newRow("sales return new price 1e40") << "sales return" << "Q1" << QStringList()
            << QStringList{"Text1(21)=1e40", "Text1(19)=1"} << "Text1(21)" << "新预售价输入不正确，请重新输入新预售价！";
        QTest::newRow("purchase return of 1 from a row of 1e40") << "purchase return" << "Q1" << QStringList()
            << QStringList{"Text1(19)=1"} << "Text1(19)" << "退货数量没有正确输入，请正确输入退货数量！";
        QTest::newRow("sales return of 1 into a row of 1e40") << "sales return" << "Q1" << QStringList()
            << QStringList{"Text1(19)=1"} << "Text1(19)" << "退货数量没有正确输入，请输入退货数量！";

        // The rows move stock from warehouse 01 into 02.
        QTest::newRow("transfer of 1e40") << "transfer" << "Q1" << QStringList()
            << QStringList{"Text1(16)=02", "Text1(18)=1e40"} << "Text1(18)" << "数量输入不正确，请重新输入";
        QTest::newRow("transfer at 1e33") << "transfer" << "H1" << QStringList()
            << QStringList{"Text1(16)=02", "Text1(18)=20"} << "Text1(18)" << "数量输入不正确，请重新输入";
        QTest::newRow("transfer of 1 from a row of 1e40") << "transfer" << "Q1" << QStringList()
            << QStringList{"Text1(16)=02", "Text1(18)=1"} << "Text1(18)" << "数量输入不正确，请重新输入";
        QTest::newRow("new price 1e40") << "reprice" << "N1" << QStringList()
            << QStringList{"Text1(16)=1e40"} << "Text1(16)" << "预售价输入不正确，请重新输入预售价！";
        QTest::newRow("new price 1e33 for 20") << "reprice" << "H1" << QStringList()
            << QStringList{"Text1(16)=1e33"} << "Text1(16)" << "预售价输入不正确，请重新输入预售价！";
        QTest::newRow("count 1e40") << "recount" << "N1" << QStringList()
            << QStringList{"Text1(16)=1e40"} << "Text1(16)" << "实际数量输入不正确，请重新输入实际数量！";
        // Counting H1 at 30 gives 1e33 × 30 = 3e34.
        QTest::newRow("count 30 at 1e33") << "recount" << "H1" << QStringList()
            << QStringList{"Text1(16)=30"} << "Text1(16)" << "实际数量输入不正确，请重新输入实际数量！";
        // A row stored beyond the range can be counted back into it.
        QTest::newRow("count 1e40 back to 5") << "recount" << "Q1" << QStringList()
            << QStringList{"Text1(16)=5"} << "" << "";

        const QString writeOff = QStringLiteral("报损数量没有正确输入，请正确输入报损数量！");
        QTest::newRow("write-off at 1e33") << "write-off" << "H1" << QStringList()
            << QStringList{"Text1(15)=20"} << "Text1(15)" << writeOff;
        QTest::newRow("write-off of 1e40") << "write-off" << "Q1" << QStringList()
            << QStringList{"Text1(15)=1e40"} << "Text1(15)" << writeOff;
        QTest::newRow("write-off of 1e-40 from a row of 80") << "write-off" << "N1" << QStringList()
            << QStringList{"Text1(15)=1e-40"} << "Text1(15)" << writeOff;
        const QString expense = QStringLiteral("金额没有正确输入，请正确输入金额！");
        // Expense rows ask for no batch, so `pick` is empty.
        QTest::newRow("expense 1e40") << "expense" << "" << QStringList()
            << QStringList{"Text1(0)=1e40", "Text1(1)=办公"} << "Text1(0)" << expense;
        // The stored 2e33 under 房租 plus 9e33 makes 1.1e34, which is refused. The next row, typed
        // under another purpose, is accepted.
        QTest::newRow("expense added to one of 2e33") << "expense" << "" << QStringList()
            << QStringList{"Text1(0)=9e33", "Text1(1)=房租"} << "Text1(0)" << expense;
        QTest::newRow("expense beside it") << "expense" << "" << QStringList()
            << QStringList{"Text1(0)=9e33", "Text1(1)=办公"} << "" << "";
    }
    void refusedInTheirBox() {
        QFETCH(QString, dialog);
        QFETCH(QString, pick);
        QFETCH(QStringList, before);
        QFETCH(QStringList, typed);
        QFETCH(QString, box);
        QFETCH(QString, message);
        app::FlexGrid* grid = nullptr;
        QPointer<QDialog> d;
        // When there is a `before` line, it must be confirmed with no message and leave its dialog
        // closed or deleted before the line under test is opened.
        if (!before.isEmpty()) {
            d = Open(dialog, pick, &grid);
            QVERIFY(d);
            TypeInto(d, before);
            Confirm(d);
            QVERIFY2(seams.messages.empty(), qPrintable(seams.lastText()));
            Settle();
            QVERIFY(!d || !d->isVisible());
        }
        d = Open(dialog, pick, &grid);
        QVERIFY(d);
        QVERIFY(seams.messages.empty());
        // The snapshots are taken after opening but before typing, so only what the typing and
        // confirming change is compared.
        const QStringList stored = Stored();
        const QStringList lines = grid ? GridRows(grid) : QStringList();
        TypeInto(d, typed);
        Confirm(d);
        Settle();
        if (message.isEmpty()) {
            QVERIFY2(seams.messages.empty(), qPrintable(seams.lastText()));
            QVERIFY(!d || !d->isVisible());
            // An accepted line must change something: the grid lines where the dialog adds to a
            // grid, otherwise the stored tables.
            QVERIFY(grid ? GridRows(grid) != lines : Stored() != stored);
            return;
        }
        QCOMPARE(seams.messages.size(), size_t(1));
        QCOMPARE(seams.lastText(), message);
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QCOMPARE(seams.messages.back().icon, app::MsgIcon::Warning);
        QVERIFY(d && d->isVisible());
        // A refusal puts focus back into the box at fault.
        QCOMPARE(QApplication::focusWidget(), d->findChild<QWidget*>(box));
        // What was typed stays (as the box shows a left box's number).
        for (const QString& pair : typed) {
            const QString name = pair.section(QLatin1Char('='), 0, 0);
            if (name != box) continue;
            // Both sides pass through app::Val, so the box may show the number in another form,
            // such as "1e40" in a different notation.
            QCOMPARE(app::Val(d->findChild<QLineEdit*>(name)->text()), app::Val(pair.section(QLatin1Char('='), 1)));
        }
        if (grid) QCOMPARE(GridRows(grid), lines);
        // A refused line leaves every snapshot table as it was, including any write made before
        // the refusal.
        QCOMPARE(Stored(), stored);
    }
};

QTEST_MAIN(TestTypedRanges)
#include "tst_typedranges.moc"
