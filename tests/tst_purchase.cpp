// Purchase slips: the number proposal, the line dialog (search as you type,
// taking a row, its checks, merging), the save (its checks in order, default
// prices, stock, lines, the reset; all or nothing when a statement fails, and
// when the process is killed in the middle), the automatic print after the
// checks, the four pickers (targets, flags, write order, add and query) and
// the export.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>
#include <sqlite3.h>

#include "app/money.h"
#include "app/textutil.h"
#include "forms/editdialog.h"
#include "forms/querydialogs.h"
#include "forms/spreadsheet.h"
#include "catalogue/devicepicker.h"
#include "partners/pickers.h"
#include "printing/page.h"
#include "purchase/purchase.h"
#include "tests/workbook.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace forms;
using namespace purchase;
using namespace partners;
using namespace catalogue;
using namespace testing_support;

namespace {

// Drives the purchase slip window, its line dialog and its pickers through key presses and direct
// calls, then checks what shows on screen, the recorded messages, the printed pages, the exported
// sheets and the table rows. The seams object stands in for message boxes, printing and opened
// files, so every warning and page can be read back. Before each test, init empties the database
// and the recorded state and seeds the same rows through Fixture. OpenSlip and OpenLine open
// windows the way a user does, the second by pressing Return in the grid. main either runs the
// tests or, when a kill-child role is given, runs SaveInChild against the parent's database so the
// parent can kill it mid-save.
QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")); }

// Seeds the rows every test starts from: one category, three devices whose codes differ in letter
// case, two suppliers and two salespersons, and two warehouses inserted larger code first.
void Fixture() {
    Exec("insert into dm_yplb (lbbh, lbmc) values ('01', '耗材')");
    // A001 and a002 both match a search for "a", which is what shows that the code search ignores
    // letter case; inj and yshj hold each device's default purchase and sale price, the ones a
    // save may move.
    Exec("insert into dm_yp (ypbh, ypmc, ypjm, lbbh, dw, gg, fac_name, pzwh, inj, yshj) values "
         "('A001', '注射器', 'ZSQ', '01', '支', '5ml', '甲厂', '证1', 12.5, 20), "
         "('a002', '口罩', 'KZ', '01', '个', '大号', '乙厂', '证2', 1, 2), "
         "('B001', '纱布', 'SB', '01', '卷', '中号', '丙厂', '证3', 3, 5)");
    Exec("insert into gy (gybh, gymc) values ('G01', '甲供应商'), ('G02', '乙供应商')");
    // The trailing blank in 'Y2 ' is what salespersonPickerTargets relies on: the picker writes
    // the code trimmed, so the window's look-up of "Y2" finds no name.
    Exec("insert into dm_ywy (ywybh, ywymc) values ('Y1', '张三'), ('Y2 ', '李四')");
    // Because '02' is inserted first, a default of '01' shows that the smallest code wins rather
    // than insertion order; the warehouse picker lists '02' on its second and last row.
    Exec("insert into dm_ck (ckbh, ckmc) values ('02', '二库'), ('01', '一库')");
}

// Fills a slip window as the user would have: header and lines.
void FillSlip(SlipWindow* w, const QString& number, int lines, const QString& device = QStringLiteral("A001")) {
    // Text1(0) is the slip number, Text1(3) the salesperson code and Text1(1) the supplier code,
    // as the save's checks and where they put the cursor show in saveChecksInOrder.
    w->SetHeaderText("Text1(0)", number);
    w->SetHeaderText("Text1(3)", "Y1");
    w->SetHeaderText("Text1(1)", "G01");
    // Each line has 17 cells in grid-column order: code, name, batch, quantity 2, price 12.50,
    // amount 25.00, sale price, expiry, the device's descriptive fields, warehouse code and name,
    // a status and a remark. Batches run B0, B1 and so on, so no two lines share one.
    for (int i = 0; i < lines; ++i)
        w->AppendLine({device, "注射器", QStringLiteral("B%1").arg(i), "2", "12.50", "25.00", "20.00", "2027-01-01",
                       "甲厂", "5ml", "支", "耗材", "证1", "01", "一库", "合格", "备注"});
    // Called once after all the direct appends; the line count and the totals that the exports and
    // checks read are expected to match the appended lines after this call.
    w->LinesChanged();
}

// The kill-test child: saves a slip of 1,000 lines at new prices through the
// window's 进货入库, so the save also moves the device's default prices (12.5
// and 20 become 13 and 21).
int SaveInChild() {
    // The child keeps its settings apart from the parent's; main has already pointed the database
    // at the file the parent made.
    SandboxSettings();
    SlipWindow* w = MakePurchaseSlipWindow(nullptr);
    w->show();
    FillSlip(w, QStringLiteral("CRASH1"), 1000);
    // Row 0 is the header, so the lines are rows 1 to Rows() - 1. Every line's price, amount and
    // sale price are raised, which gives the save new default prices to write: 13 × 2 = 26.
    for (int r = 1; r < w->Grid()->Rows(); ++r) {
        w->Grid()->SetTextMatrix(r, kLinePrice, QStringLiteral("13.00"));
        w->Grid()->SetTextMatrix(r, kLineAmount, QStringLiteral("26.00"));
        w->Grid()->SetTextMatrix(r, kLineSalePrice, QStringLiteral("21.00"));
    }
    w->LinesChanged();
    // The trigger runs the real save; the lambda reports success as an emptied window, and the
    // parent may kill this process at any moment while it runs.
    return SaveInKilledChild([w] {
        w->ToolAction(QStringLiteral("int"))->trigger();   // 进货入库
        return w->LineCount() == 0;   // saved: the window is ready for the next slip
    });
}

}  // namespace

class TestPurchase : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Records messages, printed documents, printed paper sizes and opened files instead of showing
    // them. Through onMessage a test can act while a warning shows, and through noPrinter it can
    // make a print fail.
    app::RecordingSeams seams;
    // Installs the seams for the whole run, from initTestCase until the test object is destroyed.
    std::unique_ptr<app::ScopedSeams> scoped;
    // The shown parent of every slip window, so cleanup can find and close any dialog left open
    // among its children.
    QWidget owner;

    // Opens the slip window modally under owner and makes it active, because key presses and focus
    // checks only behave as they do for a user in the active window.
    SlipWindow* OpenSlip() {
        auto* w = MakePurchaseSlipWindow(&owner);
        OpenModal(w);
        Activate(w);
        return w;
    }
    // Opens the line dialog the way a user does, with Return in the focused grid. It activates the
    // dialog only when one appeared, so a missing dialog comes back as null rather than failing
    // here.
    PurchaseLineDialog* OpenLine(SlipWindow* w) {
        w->Grid()->setFocus();
        QTest::keyClick(w->Grid(), Qt::Key_Return);
        auto* d = OpenDialog<PurchaseLineDialog>(w);
        if (d) Activate(d);
        return d;
    }

private slots:
    // The seams go in before any window exists. The user name set here is the one
    // saveWritesEverything restores after it switches to its own operator.
    void initTestCase() {
        scoped = std::make_unique<app::ScopedSeams>(&seams);
        owner.show();
        app::CurrentUserName = QStringLiteral("admin");
    }
    // Each test gets an emptied database and cleared records, then the shared fixture rows, so no
    // test sees another test's slips, stock or messages.
    void init() {
        db.reset();
        seams.clear();
        Fixture();
    }
    // Dialogs left open by a finished or failed test are closed and pending events are allowed to
    // run out, so the next test starts with no window over owner.
    void cleanup() {
        for (QWidget* w : owner.findChildren<QDialog*>()) w->close();
        Settle();
    }

    // Each row pairs the numbers stored with the proposal expected. A proposal is today's yyyyMMdd
    // prefix followed by one more than the largest all-digit counter under that prefix, padded to
    // at least three digits, or 001 when there is none. So 007 and 003 give 008, and 999 gives
    // 1000; numbers from other days, or with letters after the prefix, do not count.
    void numberProposal_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("proposed");
        const QString t = Today();
        QTest::newRow("none") << QStringList{} << t + "001";
        QTest::newRow("today 007") << QStringList{t + "007", t + "003"} << t + "008";
        QTest::newRow("another day") << QStringList{"20200101005"} << t + "001";
        QTest::newRow("999 goes on") << QStringList{t + "999"} << t + "1000";
        QTest::newRow("after 1000") << QStringList{t + "1000", t + "999"} << t + "1001";
        QTest::newRow("letter first") << QStringList{"X1", t + "005"} << t + "006";
        QTest::newRow("letter only") << QStringList{"ABC"} << t + "001";
        QTest::newRow("today, not digits") << QStringList{t + "A01"} << t + "001";
        // a number never passes the box's 20 characters
        QTest::newRow("the day's last number") << QStringList{t + "999999999998"} << t + "999999999999";
        // When the 12-digit counter is at its top there is no next number, and the proposal is
        // empty even though a smaller counter is also stored.
        QTest::newRow("used up") << QStringList{t + "999999999999", t + "005"} << QString();
        // A 13-digit counter could not be written back within 20 characters, so it is passed over
        // and the largest counter that fits, 005, decides.
        QTest::newRow("longer numbers are not counted") << QStringList{t + "9999999999999", t + "005"} << t + "006";
        // A 20-digit counter is beyond 64 bits and longer than the box; it is ignored rather than
        // overflowing, and "01" counts as 1, which gives 002.
        QTest::newRow("a counter beyond 64 bits") << QStringList{t + "99999999999999999999", t + "01"} << t + "002";
    }
    // The proposal is checked twice: once through the function, given the slip table, its number
    // column, today and the box length, and once through what a newly opened window shows.
    void numberProposal() {
        QFETCH(QStringList, stored);
        QFETCH(QString, proposed);
        // Only the number column is filled, since the proposal reads nothing else from the row.
        for (const QString& n : stored) QVERIFY(Exec("insert into dm_inh (inhbh) values (?)", {n}));
        QCOMPARE(ProposeSlipNumber("dm_inh", "inhbh", QDate::currentDate(), 20), proposed);
        SlipWindow* w = OpenSlip();
        Settle();
        QCOMPARE(w->HeaderText("Text1(0)"), proposed);
        // TotalText(2), (3) and (4) are the line count, the quantity total and the amount total;
        // an empty slip shows them as 0, 0 and 0.00.
        QCOMPARE(w->TotalText(2), QStringLiteral("0"));
        QCOMPARE(w->TotalText(3), QStringLiteral("0"));
        QCOMPARE(w->TotalText(4), QStringLiteral("0.00"));
        if (proposed.isEmpty()) {
            // the day's numbers are used up: a warning, and the cursor in the number
            QCOMPARE(seams.messages.size(), size_t(1));
            QCOMPARE(seams.messages[0].text, QStringLiteral("今天的单号已用完，请自行输入单号！"));
            QCOMPARE(seams.messages[0].title, QStringLiteral("警告"));
            QCOMPARE(w->focusWidget(), w->HeaderBox("Text1(0)"));
        } else {
            QVERIFY(seams.messages.empty());
            QCOMPARE(w->focusWidget(), w->HeaderBox("Text1(3)"));
        }
    }

    // A figure too long for its box widens the box: the line dialog's prices,
    // quantity and 金额, and the slip's 合计金额, read whole, the slip window
    // at its design size, clear of the toolbars, up to the largest price and
    // quantity the boxes take.
    void largeTotalsReadWhole_data() {
        // Each row's total is the exact decimal product: for example 99999999.99 × 99999 =
        // 9999899999000.01, and 999999999999 × 9999999999 = 9999999998990000000001. The last two
        // rows use exponent notation so that either factor reaches 34 digits.
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("total");
        QTest::newRow("thirteen digits") << "99999999.99" << "99999" << "9999899999000.01";
        QTest::newRow("22 digits") << "999999999999" << "9999999999" << "9999999998990000000001.00";
        QTest::newRow("34 digits") << "9.99e33" << "1" << "9990000000000000000000000000000000.00";
        QTest::newRow("a quantity of 34 digits") << "0.01" << "9e33" << "90000000000000000000000000000000.00";
    }
    // The design size is taken before the line dialog opens, so widened figure boxes can be shown
    // to leave the window's size alone.
    void largeTotalsReadWhole() {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, total);
        SlipWindow* w = OpenSlip();
        const QSize design = w->size();
        PurchaseLineDialog* d = OpenLine(w);
        QVERIFY(d);
        d->FocusField(kShortCode);
        // "zs" lists A001 alone, so Return takes it, and that also fills in the device's default
        // price.
        Type(d->Box(kShortCode), "zs");
        QTest::keyClick(d->Box(kShortCode), Qt::Key_Return);
        QVERIFY(Activate(d));   // a box is left only in the active window
        d->FocusField(kPrice);
        // The taken default price is cleared first, so the typed digits replace it instead of
        // joining it.
        d->SetText(kPrice, QString());
        Type(d->Box(kPrice), price);
        d->FocusField(kQuantity);
        Type(d->Box(kQuantity), quantity);
        d->FocusField(kWarehouse);
        QCOMPARE(d->Text(kAmount), total);
        // HiddenFigures names every box whose figure is cut off; the empty result is required, and
        // any text it returns is shown as the failure message.
        const QString hidden = HiddenFigures(d);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        // Return in the warehouse box confirms the line: the dialog closes without a warning, and
        // the slip's amount total takes the line's amount.
        QTest::keyClick(d->Box(kWarehouse), Qt::Key_Return);
        QVERIFY2(seams.messages.empty(), qPrintable(seams.lastText()));
        QVERIFY(!d->isVisible());
        QCOMPARE(w->TotalText(4), total);
        QCOMPARE(w->size(), design);
        // Text2, Text3 and Text4 are the slip's total boxes, Text4 the amount. Each must show its
        // text from its start and in full, and must lie inside the window.
        for (const char* name : {"Text2", "Text3", "Text4"}) {
            auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(name));
            const BoxView view = ViewOf(box);
            QVERIFY2(view.start && view.whole, name);
            QVERIFY2(w->rect().contains(box->geometry()), name);
        }
        // The figures stand clear of each other, of the grid and of the toolbars.
        const QRect amount = w->findChild<QLineEdit*>(QStringLiteral("Text4"))->geometry();
        QVERIFY(!w->Grid()->geometry().intersects(amount));
        QVERIFY(!w->findChild<QLineEdit*>(QStringLiteral("Text3"))->geometry().intersects(amount));
        for (QToolBar* bar : w->findChildren<QToolBar*>())
            if (bar->isVisible()) QVERIFY2(!bar->geometry().intersects(amount), qPrintable(bar->objectName()));
    }

    // Typing codes moves the cursor on; a picker's write does not.
    void headerLookups() {
        SlipWindow* w = OpenSlip();
        // A lone "Y" matches no salesperson code, so the name stays empty. "Y1" completes a code,
        // which fills in 张三 and moves the cursor on to the supplier code.
        Type(w->HeaderBox("Text1(3)"), "Y");
        QVERIFY(w->HeaderText("Text1(4)").isEmpty());
        Type(w->HeaderBox("Text1(3)"), "1");
        QCOMPARE(w->HeaderText("Text1(4)"), QStringLiteral("张三"));
        QCOMPARE(w->focusWidget(), w->HeaderBox("Text1(1)"));
        // A supplier code that is found fills in its name and sends the cursor to the grid, the
        // next stop after the header.
        Type(w->HeaderBox("Text1(1)"), "G02");
        QCOMPARE(w->HeaderText("Text1(2)"), QStringLiteral("乙供应商"));
        QCOMPARE(w->focusWidget(), w->Grid());
        Type(w->HeaderBox("Text1(1)"), "X");   // not stored: the name empties
        QVERIFY(w->HeaderText("Text1(2)").isEmpty());
    }

    void lineDialogSearchAndTake() {
        SlipWindow* w = OpenSlip();
        PurchaseLineDialog* d = OpenLine(w);
        QVERIFY(d);
        QCOMPARE(d->focusWidget(), d->Box(kShortCode));
        QCOMPARE(d->Text(kWarehouse), QStringLiteral("01"));   // the smallest code
        QCOMPARE(d->Text(kWarehouseName), QStringLiteral("一库"));
        // The default expiry is one year on; a leap day falls back to 28 February of the next
        // year.
        QCOMPARE(d->ExpiryPicker()->date(), DefaultExpiry(QDate::currentDate()));
        QCOMPARE(DefaultExpiry(QDate(2024, 2, 29)), QDate(2025, 2, 28));
        QCOMPARE(DefaultExpiry(QDate(2024, 3, 15)), QDate(2025, 3, 15));
        d->FocusField(kCode);
        // The code search ignores letter case: "a" lists A001 and a002 but not B001.
        Type(d->Box(kCode), "a");
        QVERIFY(d->SearchListShown());
        QCOMPARE(GridCells(d->SearchList(), 1), QStringList({"A001", "a002"}));
        QTest::keyClick(d->Box(kCode), Qt::Key_Return);   // two rows: into the list
        QCOMPARE(d->focusWidget(), d->SearchList());
        // Rows() counts the header row, so 1 is an empty list, 2 is one device and 4 is all three.
        d->SetText(kCode, QString());
        QCOMPARE(d->SearchList()->Rows(), 1);               // empty: devices with an empty code
        d->SetText(kCode, " ");
        QCOMPARE(d->SearchList()->Rows(), 4);               // a blank: every device
        d->FocusField(kShortCode);
        Type(d->Box(kShortCode), "zs");
        QCOMPARE(d->SearchList()->Rows(), 2);
        QTest::keyClick(d->Box(kShortCode), Qt::Key_Return);   // one row: taken
        QVERIFY(!d->SearchListShown());
        QCOMPARE(d->Text(kCode), QStringLiteral("A001"));
        QCOMPARE(d->Text(kName), QStringLiteral("注射器"));
        QCOMPARE(d->Text(kRegNo), QStringLiteral("证1"));
        // Taking a row fills in the device's default prices with two decimals, so 12.5 shows as
        // 12.50.
        QCOMPARE(d->Text(kPrice), QStringLiteral("12.50"));
        QCOMPARE(d->Text(kSalePrice), QStringLiteral("20.00"));
        QCOMPARE(d->focusWidget(), d->Box(kBatch));
        // The Enter chain through the entry.
        QTest::keyClick(d->Box(kBatch), Qt::Key_Return);
        QCOMPARE(d->focusWidget(), d->ExpiryPicker());
        QTest::keyClick(d->ExpiryPicker(), Qt::Key_Return);
        QCOMPARE(d->focusWidget(), d->Box(kPrice));
        QTest::keyClick(d->Box(kPrice), Qt::Key_Return);
        QCOMPARE(d->focusWidget(), d->Box(kQuantity));
        QTest::keyClick(d->Box(kQuantity), Qt::Key_Return);   // no quantity: stays
        QCOMPARE(d->focusWidget(), d->Box(kQuantity));
        Type(d->Box(kQuantity), "3");
        // The amount follows the typed quantity at once: 12.50 × 3 = 37.50.
        QCOMPARE(d->Text(kAmount), QStringLiteral("37.50"));
        QTest::keyClick(d->Box(kQuantity), Qt::Key_Return);
        QCOMPARE(d->focusWidget(), d->Box(kSalePrice));
        // With the expiry check cleared the picker is disabled, and the line is stored with an
        // empty expiry cell, as the grid row below shows.
        d->ExpiryCheck()->setChecked(false);
        QVERIFY(!d->ExpiryPicker()->isEnabled());
        d->FocusField(kWarehouse);
        QTest::keyClick(d->Box(kWarehouse), Qt::Key_Return);  // confirms
        QVERIFY(!d->isVisible());
        // Batch, expiry, status and remark are empty because none was entered and the expiry was
        // switched off.
        QCOMPARE(GridRows(w->Grid()),
                 QStringList({"A001|注射器||3|12.50|37.50|20.00||甲厂|5ml|支|耗材|证1|01|一库||"}));
        QCOMPARE(w->TotalText(2), QStringLiteral("1"));
        QCOMPARE(w->TotalText(3), QStringLiteral("3"));
        QCOMPARE(w->TotalText(4), QStringLiteral("37.50"));
    }

    // Each row breaks one rule and gives the expected warning and the field that should get the
    // cursor. A blank price counts as empty, the quantity must be a positive number, and the
    // warehouse code must exist, which 09 does not. A price of 0 passes; its empty message and
    // focus of -1 mark the success case.
    void lineDialogChecks_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("no price") << "" << "1" << "01" << "进货单价不能为空，请输入进货单价！" << int(kPrice);
        QTest::newRow("blank price") << "  " << "1" << "01" << "进货单价不能为空，请输入进货单价！" << int(kPrice);
        QTest::newRow("no quantity") << "1" << "" << "01" << "数量不能为空，请输入数量！" << int(kQuantity);
        QTest::newRow("zero") << "1" << "0" << "01" << "数量输入不正确，请重新输入进货数量！" << int(kQuantity);
        QTest::newRow("negative") << "1" << "-2" << "01" << "数量输入不正确，请重新输入进货数量！" << int(kQuantity);
        QTest::newRow("letters") << "1" << "abc" << "01" << "数量输入不正确，请重新输入进货数量！" << int(kQuantity);
        QTest::newRow("no warehouse") << "1" << "1" << "09" << "仓库信息没有正确加入，请打开仓库信息选择记录！"
                                      << int(kWarehouse);
        QTest::newRow("price 0 passes") << "0" << "1" << "01" << "" << -1;
    }
    void lineDialogChecks() {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, warehouse);
        QFETCH(QString, message);
        QFETCH(int, focus);
        SlipWindow* w = OpenSlip();
        PurchaseLineDialog* d = OpenLine(w);
        // Saving before any device is taken is refused first, and the cursor goes back to the
        // short code.
        d->Save();   // nothing taken yet
        QCOMPARE(seams.lastText(), QStringLiteral("器械记录没有正确加入，请正确加入器械记录！"));
        QCOMPARE(d->focusWidget(), d->Box(kShortCode));
        seams.clear();
        // B001 is typed and taken directly, so the later checks run against a real device whatever
        // price, quantity and warehouse each row gives.
        d->SetText(kCode, "B001");
        d->TakeSearchRow();
        d->SetText(kPrice, price);
        d->SetText(kQuantity, quantity);
        d->SetText(kWarehouse, warehouse);
        // Save returns whether the line reached the slip. On refusal the last message must be the
        // row's warning, titled 警告, with the cursor in the named field and the slip still empty.
        const bool saved = d->Save();
        QCOMPARE(saved, message.isEmpty());
        if (!saved) {
            QCOMPARE(seams.lastText(), message);
            QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
            QCOMPARE(d->focusWidget(), d->Box(focus));
            QCOMPARE(w->LineCount(), 0);
        } else {
            QCOMPARE(w->LineCount(), 1);
        }
    }

    // Eight values make a line equal: prices by value, texts exactly.
    void lineDialogMerges() {
        SlipWindow* w = OpenSlip();
        // Each call takes A001 through a fresh line dialog with its own batch, price, quantity and
        // remark, then lets the closing dialog settle.
        auto add = [&](const QString& batch, const QString& price, const QString& qty, const QString& remark) {
            PurchaseLineDialog* d = OpenLine(w);
            d->SetText(kCode, "A001");
            d->TakeSearchRow();
            d->SetText(kBatch, batch);
            d->SetText(kPrice, price);
            d->SetText(kQuantity, qty);
            d->SetText(kRemark, remark);
            QVERIFY(d->Save());
            Settle();
        };
        add("ab", "12.50", "1", "r");
        add("ab", "12.5", "2.5", "r");   // equal: 12.5 is 12.50
        QCOMPARE(w->LineCount(), 1);
        // Merged quantities add up, 1 + 2.5 = 3.5, and the amount is recomputed on the sum: 12.50
        // × 3.5 = 43.75.
        QCOMPARE(w->Grid()->TextMatrix(1, kLineQuantity), QStringLiteral("3.5"));
        QCOMPARE(w->Grid()->TextMatrix(1, kLineAmount), QStringLiteral("43.75"));
        add("AB", "12.50", "1", "r");    // letter case counts
        add("ab", "12.50", "1", "r ");   // a blank counts
        // The slip now has three lines, because "AB" differs from "ab" and "r " differs from "r".
        QCOMPARE(w->LineCount(), 3);
        w->Grid()->SetRow(1);
        add("ab", "12.50", "0.1", "r");  // merges into the first; the last line becomes current
        QCOMPARE(w->Grid()->TextMatrix(1, kLineQuantity), QStringLiteral("3.6"));
        QCOMPARE(w->Grid()->Row(), 3);
        // The totals are 3.6 + 1 + 1 = 5.6 pieces and 45.00 + 12.50 + 12.50 = 70.00.
        QCOMPARE(w->TotalText(3), QStringLiteral("5.6"));
        QCOMPARE(w->TotalText(4), QStringLiteral("70.00"));
        // Delete: the current line, then the last; the totals follow.
        w->Grid()->setFocus();
        w->Grid()->SetRow(2);
        QTest::keyClick(w->Grid(), Qt::Key_Delete);
        QCOMPARE(w->LineCount(), 2);
        QCOMPARE(w->TotalText(3), QStringLiteral("4.6"));
        // Each trigger of del removes one line, so these two empty the slip.
        w->ToolAction("del")->trigger();
        w->ToolAction("del")->trigger();
        QCOMPARE(w->LineCount(), 0);
        QCOMPARE(w->TotalText(4), QStringLiteral("0.00"));
        w->ToolAction("del")->trigger();   // nothing left: nothing happens
        QCOMPARE(w->LineCount(), 0);
        // A merged quantity is summed as the cells show it, and the amount
        // follows the cells: 0.7 + 0.2 is 0.9, and 0.05 × 0.9 = 0.045 is 0.05.
        add("hc", "0.05", "0.7", "");
        add("hc", "0.05", "0.2", "");
        QCOMPARE(GridRows(w->Grid()).size(), 1);
        QCOMPARE(w->Grid()->TextMatrix(1, kLineQuantity), QStringLiteral("0.9"));
        QCOMPARE(w->Grid()->TextMatrix(1, kLineAmount), QStringLiteral("0.05"));
        QCOMPARE(w->TotalText(4), QStringLiteral("0.05"));
    }

    // The largest price and quantity the boxes take: the amounts and totals
    // are exact on screen, in the export and on paper, far beyond 64 bits of
    // cents (the sheet gets such a figure as its text: a sheet's number would
    // keep only 15 of its digits).
    void totalsAtTheBoxLimits() {
        SlipWindow* w = OpenSlip();
        w->SetHeaderText("Text1(3)", "Y1");
        w->SetHeaderText("Text1(1)", "G01");
        // Two lines with different batches stay apart, so the total is twice one amount: 2 ×
        // 9999999998990000000001.00 = 19999999997980000000002.00.
        for (const char* batch : {"b1", "b2"}) {
            PurchaseLineDialog* d = OpenLine(w);
            d->SetText(kCode, "A001");
            d->TakeSearchRow();
            d->SetText(kBatch, QString::fromLatin1(batch));
            d->SetText(kPrice, QString());
            d->FocusField(kPrice);
            QTest::keyClicks(d->Box(kPrice), "9999999999999");   // one digit too many: cut to twelve
            QTest::keyClick(d->Box(kPrice), Qt::Key_Return);
            // Return may add decimals to the price, so only its first twelve characters are
            // compared.
            QCOMPARE(d->Text(kPrice).left(12), QStringLiteral("999999999999"));
            // Eleven digits are typed and ten are kept, since the quantity box takes at most ten.
            QTest::keyClicks(d->Box(kQuantity), "99999999999");
            QCOMPARE(d->Text(kQuantity), QStringLiteral("9999999999"));
            // 999999999999 × 9999999999 = 9999999998990000000001, exact to the cent.
            QCOMPARE(d->Text(kAmount), QStringLiteral("9999999998990000000001.00"));
            QVERIFY(d->Save());
            Settle();
        }
        const QString total = QStringLiteral("19999999997980000000002.00");
        QCOMPARE(w->TotalText(4), total);
        w->Grid()->setFocus();
        // Ctrl+E exports the slip. The last opened document is the sheet, where the lines start on
        // row 6, so with two lines the totals are on row 8.
        QTest::keyClick(w->Grid(), Qt::Key_E, Qt::ControlModifier);
        QHash<QString, SheetCell> cells;
        QVERIFY(ReadFirstSheet(seams.openedDocuments.back(), cells));
        QCOMPARE(cells.value("F6").text, QStringLiteral("9999999998990000000001.00"));
        QCOMPARE(cells.value("F8").text, total);
        // The sheet file is removed so it does not outlive the test.
        QFile::remove(seams.openedDocuments.back());
        // Ctrl+P prints exactly once, and the joined text of the last page must hold the total
        // both as figures and in words.
        QTest::keyClick(w->Grid(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(seams.printed.size(), size_t(1));
        // The words take a second line: they are read on, line after line.
        const QString printed = seams.printed.back()->pages.back().textList().join(QString());
        QVERIFY2(printed.contains(total), qPrintable(printed));
        QVERIFY2(printed.contains(app::AmountInWords(total)), qPrintable(printed));
    }

    // Each row fails exactly one check, in order: number already stored, number empty, supplier
    // unknown, salesperson missing, no lines. The blank-number row also lacks everything else and
    // still gets only the number's warning, which shows the number is checked first. With no lines
    // the cursor stays in the grid.
    void saveChecksInOrder_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("salesperson");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString ok = Today() + "001";
        QTest::newRow("stored number") << "OLD" << "Y1" << "G01" << 1 << "已存在此单号，请重新输入单号！" << "Text1(0)";
        QTest::newRow("empty number") << " " << "" << "" << 0 << "单号不能为空，请输入单号！" << "Text1(0)";
        QTest::newRow("no supplier") << ok << "Y1" << "G09" << 1
                                     << "供应商信息没有正确加入，请打开供应商信息选择记录！" << "Text1(1)";
        QTest::newRow("no salesperson") << ok << "" << "G01" << 1
                                        << "业务员信息没有正确加入，请打开业务员信息选择记录！" << "Text1(3)";
        QTest::newRow("no lines") << ok << "Y1" << "G01" << 0 << "器械信息没有加入,请添加器械" << "";
    }
    void saveChecksInOrder() {
        QFETCH(QString, number);
        QFETCH(QString, salesperson);
        QFETCH(QString, supplier);
        QFETCH(int, lines);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // OLD is the number the first row collides with, and it is also the only row in dm_inh, so
        // a count of 1 afterwards shows that nothing was written.
        QVERIFY(Exec("insert into dm_inh (inhbh) values ('OLD')"));
        // Automatic print is switched on whether or not xtsz already has a row, so any slip that
        // passed the checks would print; none may print here.
        QVERIFY(Exec("update xtsz set intzddy = 1") && Exec("insert into xtsz (intzddy) select 1 where not exists "
                                                             "(select 1 from xtsz)"));
        SlipWindow* w = OpenSlip();
        FillSlip(w, number, lines);
        // The header is set again after FillSlip, so the row's salesperson and supplier, empty or
        // unknown ones included, replace the Y1 and G01 it wrote.
        w->SetHeaderText("Text1(3)", salesperson);
        w->SetHeaderText("Text1(1)", supplier);
        w->Grid()->setFocus();
        // Space in the grid starts the save.
        QTest::keyClick(w->Grid(), Qt::Key_Space);
        QCOMPARE(seams.texts(), QStringList{message});
        if (!focus.isEmpty()) QCOMPARE(w->focusWidget(), w->HeaderBox(focus));
        else QCOMPARE(w->focusWidget(), w->Grid());
        QCOMPARE(Count("select count(*) from dm_inh"), 1LL);
        QCOMPARE(w->LineCount(), lines);
        QVERIFY(seams.printed.empty());   // a refused slip is never printed
    }

    void saveWritesEverything() {
        // A001 batch B1 already holds 10 in warehouse 01, so both A001 lines add to that row, 10 +
        // 2 + 3 = 15, even though the first line's warehouse is written "01 ".
        QVERIFY(Exec("insert into dm_kucun values ('A001', 'B1', '2027-01-01', 12.5, 10, 20, '01')"));
        // xtsz supplies a title, a print setting and automatic print, so the save prints once
        // after its checks pass.
        QVERIFY(Exec("insert into xtsz (intbt, intdyshy, intzddy) values ('入库单', 'True', 1)"));
        // The operator's name goes into every stored line, as the last column shows; it is set
        // back to admin at the end.
        app::CurrentUserName = QStringLiteral("操作员甲");
        SlipWindow* w = OpenSlip();
        // The window's proposed number is used, so after the save the next proposal is the one
        // after it, 002.
        const QString number = w->HeaderText("Text1(0)");
        FillSlip(w, number, 0);
        // Two lines on one stock row (they differ by the remark), one new row,
        // one device without its row, prices that change and prices that do not.
        w->AppendLine({"A001", "注射器", "B1", "2", "12.5", "25.00", "20", "2027-01-01", "", "", "", "", "", "01 ", "一库",
                       " 合格 ", "甲"});
        w->AppendLine({"A001", "注射器", "B1", "3", "12.50", "37.50", "20.00", "2027-01-01", "", "", "", "", "", "01",
                       "一库", "", "乙"});
        // a002 has no stock row, so the save creates one holding 1. Its price of 1.5 replaces the
        // default 1, and the sale price of 2 stays as it was.
        w->AppendLine({"a002", "口罩", "", "1", "1.5", "1.50", "2", "", "", "", "", "", "", "02", "二库", "", ""});
        // Z999 is not in dm_yp, yet its line and stock row are still written, and no device row is
        // created for it.
        w->AppendLine({"Z999", "无此器械", "", "4", "1", "4.00", "1", "", "", "", "", "", "", "02", "二库", "", ""});
        w->LinesChanged();
        w->ToolAction("int")->trigger();
        QVERIFY2(seams.messages.empty(), qPrintable(seams.texts().join(';')));
        QCOMPARE(seams.printed.size(), size_t(1));   // printed once the checks had passed
        QCOMPARE(Rows("select ypbh, sl from dm_kucun order by ypbh"),
                 QStringList({"A001|15", "a002|1", "Z999|4"}));
        // A001's prices come back as 12.5 and 20 because 12.50 and 20.00 are the same numbers.
        // B001 had no line and keeps 3 and 5.
        QCOMPARE(Rows("select ypbh, inj, yshj from dm_yp order by ypbh"),
                 QStringList({"A001|12.5|20", "a002|1.5|2", "B001|3|5"}));
        const QString d = QDate::currentDate().toString("yyyy-MM-dd");
        // Each line is stored in grid order. Texts are kept untrimmed (the warehouse "01 ", the
        // status " 合格 "), numbers are stored as numbers (12.50 as 12.5), the slip date as
        // yyyy-MM-dd, and the operator comes last.
        QCOMPARE(Rows("select * from dm_inh order by rowid"),
                 QStringList({number + "|" + d + "|G01|Y1|A001|B1|2027-01-01|12.5|2|20|01 | 合格 |甲|操作员甲",
                              number + "|" + d + "|G01|Y1|A001|B1|2027-01-01|12.5|3|20|01||乙|操作员甲",
                              number + "|" + d + "|G01|Y1|a002|||1.5|1|2|02|||操作员甲",
                              number + "|" + d + "|G01|Y1|Z999|||1|4|1|02|||操作员甲"}));
        // Emptied for the next slip.
        QCOMPARE(w->HeaderText("Text1(0)"), Today() + "002");
        for (const char* box : {"Text1(1)", "Text1(2)", "Text1(3)", "Text1(4)"}) QVERIFY(w->HeaderText(box).isEmpty());
        QCOMPARE(w->LineCount(), 0);
        QCOMPARE(w->TotalText(2), QStringLiteral("0"));
        QCOMPARE(w->TotalText(4), QStringLiteral("0.00"));
        // After the reset the cursor waits in the salesperson code, as it does on a freshly opened
        // window.
        QCOMPARE(w->focusWidget(), w->HeaderBox("Text1(3)"));
        app::CurrentUserName = QStringLiteral("admin");
    }

    // A statement failing in the middle leaves nothing: no line, no stock, no price.
    void failedSaveWritesNothing() {
        // The trigger aborts the insert of B001's line, which comes after a002's, so part of the
        // save has already run when it fails.
        QVERIFY(Exec("create trigger fail_z after insert on dm_inh when new.ypbh = 'B001' "
                     "begin select raise(abort, '磁盘已满'); end"));
        SlipWindow* w = OpenSlip();
        FillSlip(w, "F1", 0);
        w->AppendLine({"a002", "口罩", "", "1", "9", "9.00", "9", "", "", "", "", "", "", "01", "一库", "", ""});
        w->AppendLine({"B001", "纱布", "", "1", "9", "9.00", "9", "", "", "", "", "", "", "01", "一库", "", ""});
        w->LinesChanged();
        bool open = true;
        // The handler records whether a transaction is still open while the warning shows; it must
        // already have been rolled back by then.
        seams.onMessage = [&](const app::RecordingSeams::Message&) { open = app::Transaction::Current() != nullptr; };
        // Commit is called directly instead of pressing Space.
        w->Commit();
        seams.onMessage = nullptr;
        QCOMPARE(seams.messages.size(), size_t(1));
        QVERIFY(seams.lastText().contains(QStringLiteral("磁盘已满")));
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QVERIFY(!open);
        QCOMPARE(Count("select count(*) from dm_inh"), 0LL);
        QCOMPARE(Count("select count(*) from dm_kucun"), 0LL);
        // The default prices stay 1 and 3 although both lines carried 9.
        QCOMPARE(Rows("select inj from dm_yp where ypbh in ('a002', 'B001') order by ypbh"),
                 QStringList({"1", "3"}));
        QCOMPARE(w->LineCount(), 2);   // the slip stays in the window
        QCOMPARE(w->HeaderText("Text1(0)"), QStringLiteral("F1"));
    }

    // Another program holding the file, for writing (begin immediate) or for
    // reading too (begin exclusive): the save waits once, then says why in
    // Chinese (not what a step of the save made of it), writes nothing and
    // keeps the slip.
    void heldFileSaveSaysWhy_data() {
        QTest::addColumn<QString>("hold");
        QTest::newRow("held for writing") << "begin immediate";
        QTest::newRow("held for reading too") << "begin exclusive";
    }
    void heldFileSaveSaysWhy() {
        QFETCH(QString, hold);
        // The busy wait is cut to 400 ms so the wait can be timed quickly; it is set back to 5000
        // ms afterwards.
        app::SetBusyWait(400);
        SlipWindow* w = OpenSlip();
        FillSlip(w, "H1", 2);
        sqlite3* other = nullptr;
        // A second, raw SQLite connection to the same file takes the lock the row asks for and
        // holds it through the whole save.
        QCOMPARE(sqlite3_open(QFile::encodeName(db.path()).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, hold.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(w->Grid(), Qt::Key_Space);
        const qint64 took = clock.elapsed();
        // The lock is released before any check, so a failing check cannot leave the file locked
        // for the following tests.
        QCOMPARE(sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        app::SetBusyWait(5000);
        // Between 380 and 800 ms means one wait of about 400 ms, not two.
        QVERIFY2(took >= 380 && took < 800, qPrintable(QString::number(took)));
        QCOMPARE(seams.texts(),
                 QStringList{QStringLiteral("保存失败：数据库正被其他程序使用，请稍后再试（database is locked）")});
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QCOMPARE(Count("select count(*) from dm_inh"), 0LL);
        QCOMPARE(Count("select count(*) from dm_kucun"), 0LL);
        QCOMPARE(Rows("select inj, yshj from dm_yp where ypbh = 'A001'"), QStringList{"12.5|20"});
        QCOMPARE(w->LineCount(), 2);
        QCOMPARE(w->HeaderText("Text1(0)"), QStringLiteral("H1"));
        // The header is untouched, so the supplier's name still shows.
        QCOMPARE(w->HeaderText("Text1(2)"), QStringLiteral("甲供应商"));
    }

    // Another program changes the file after the window's check of the number
    // (here while the print failure's warning shows): it stores the slip's
    // number, or renames the lines' table so the number cannot be looked at
    // again. The save refuses, saying why, writes nothing, and for a number
    // taken puts the cursor into the number box.
    void numberStoredMeanwhile_data() {
        // lines is the dm_inh count expected afterwards. The stored-number row leaves its own line
        // M1, which is 1. The rename row leaves no table to add to, and it is undone before
        // counting, which is 0.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("message");
        QTest::addColumn<long long>("lines");
        QTest::newRow("number stored") << "insert into dm_inh (inhbh, ypbh, in_sl) values ('M1', 'Z', 1)" << QString()
                                       << "保存失败：已存在此单号，请重新输入单号！" << 1LL;
        QTest::newRow("lines' table renamed") << "alter table dm_inh rename to dm_inh_away"
                                              << "alter table dm_inh_away rename to dm_inh"
                                              << "保存失败：数据库语句出错（no such table: dm_inh）" << 0LL;
    }
    void numberStoredMeanwhile() {
        QFETCH(QString, meanwhile);
        QFETCH(QString, undo);
        QFETCH(QString, message);
        QFETCH(long long, lines);
        // With automatic print on and noPrinter set, the print fails and warns. That warning's
        // handler makes the change after the window has checked the number but before the writes.
        QVERIFY(Exec("insert into xtsz (intbt, intdyshy, intzddy) values ('入库单', 'True', 1)"));
        SlipWindow* w = OpenSlip();
        FillSlip(w, "M1", 2);
        QWidget* numberBox = w->HeaderBox("Text1(0)");
        seams.noPrinter = true;
        bool changed = false;
        // Only the first message makes the change, so the refusal's own message does not run the
        // statement again.
        seams.onMessage = [&](const app::RecordingSeams::Message&) {
            if (!changed) changed = Exec(meanwhile);
        };
        w->Grid()->setFocus();
        QTest::keyClick(w->Grid(), Qt::Key_Space);
        seams.onMessage = nullptr;
        seams.noPrinter = false;
        QVERIFY(changed);
        // The table is renamed back before Count reads dm_inh.
        if (!undo.isEmpty()) QVERIFY(Exec(undo));
        // There are two messages: the print failure's warning and the save's refusal.
        QCOMPARE(seams.messages.size(), size_t(2));
        QCOMPARE(seams.lastText(), message);
        QCOMPARE(Count("select count(*) from dm_inh"), lines);
        QCOMPARE(Count("select count(*) from dm_kucun"), 0LL);
        QCOMPARE(Rows("select inj, yshj from dm_yp where ypbh = 'A001'"), QStringList{"12.5|20"});
        QCOMPARE(w->LineCount(), 2);
        // The cursor goes into the number box only when the number was taken, which is the row
        // expecting one line.
        QCOMPARE(w->focusWidget() == numberBox, lines == 1);
    }

    // Killed at any moment while the window saves (进货入库, its own
    // transaction), the database holds the whole slip (lines, stock, the
    // device's default prices) or none of it.
    void crashDuringSaveKeepsAllOrNothing() {
        // A001 batch B0 starts with 100 in stock, the only stock row before any save.
        QVERIFY(Exec("insert into dm_kucun values ('A001', 'B0', '2027-01-01', 13, 100, 21, '01')"));
        int whole = 0, none = 0;
        // Runs after each child run, finished or killed. The lines must be all 1,000 or none, the
        // file must pass integrity_check, and stock and prices must agree with the lines.
        auto check = [&](bool) {
            const long long lines = Count("select count(*) from dm_inh where inhbh = 'CRASH1'");
            QVERIFY2(lines == 0 || lines == 1000, qPrintable(QString::number(lines)));
            QCOMPARE(Rows("pragma integrity_check"), QStringList{"ok"});
            const QStringList stock = Rows("select sl from dm_kucun where ypbh = 'A001' and pi_no = 'B0'");
            const QStringList prices = Rows("select inj, yshj from dm_yp where ypbh = 'A001'");
            if (lines == 0) {
                ++none;
                QCOMPARE(Count("select count(*) from dm_kucun"), 1LL);
                QCOMPARE(stock, QStringList{"100"});
                QCOMPARE(prices, QStringList{"12.5|20"});
            } else {
                ++whole;
                QCOMPARE(Count("select count(*) from dm_kucun"), 1000LL);
                QCOMPARE(stock, QStringList{"102"});
                QCOMPARE(prices, QStringList{"13|21"});
                // A whole slip is undone by hand, so the next run starts from the same rows.
                QVERIFY(Exec("delete from dm_inh") && Exec("delete from dm_kucun where pi_no <> 'B0'") &&
                        Exec("update dm_kucun set sl = 100") &&
                        Exec("update dm_yp set inj = 12.5, yshj = 20 where ypbh = 'A001'"));
            }
        };
        long long saveMs = 0;
        // Runs the purchase child on this database 8 times and calls check after each run. It
        // returns how many kills landed inside the transaction and puts a full save's duration in
        // saveMs.
        const int inside = KillDuringSave(QStringLiteral("purchase"), db.path(), 8, check, &saveMs);
        // At least 3 kills must land inside the transaction for the all-or-nothing result to mean
        // anything.
        QVERIFY2(inside >= 3, qPrintable(QString::number(inside)));
        // The first run goes to its end (whole) before the kills.
        qInfo("a save of 1,000 lines took %lld ms; %d kills inside the transaction: %d whole slips, %d none",
              saveMs, inside, whole - 1, none);
    }

    // Each picker writes its targets in order, flag first, then places the focus.
    void salespersonPickerTargets() {
        SlipWindow* w = OpenSlip();
        QStringList changes;
        // Both handlers log each change in the order it happens; the name handler also logs the
        // purchase flag at that moment.
        connect(w->HeaderBox("Text1(3)"), &QLineEdit::textChanged, w, [&](const QString& t) { changes << "code:" + t; });
        connect(w->HeaderBox("Text1(4)"), &QLineEdit::textChanged, w,
                [&](const QString& t) { changes << QString("name:%1:%2").arg(t).arg(app::PurchaseSalespersonJustPicked); });
        w->SetHeaderText("Text1(3)", "Y1");
        changes.clear();
        // The sales flag is zeroed so that, after the pick, it can be shown that only the purchase
        // flag was set.
        app::SalesSalespersonJustPicked = 0;
        w->HeaderBox("Text1(3)")->setFocus();
        // F2 in the salesperson code opens the picker with target 1.
        QTest::keyClick(w->HeaderBox("Text1(3)"), Qt::Key_F2);
        auto* p = OpenDialog<LookupPicker>(w);
        QVERIFY(p);
        QCOMPARE(app::SalespersonPickerTarget, 1);
        QCOMPARE(p->focusWidget(), p->SearchBox());
        // "李" matches one salesperson, so the grid has 2 rows (header and 李四), and Return in the
        // search box takes it.
        Type(p->SearchBox(), QStringLiteral("李"));
        QCOMPARE(p->Grid()->Rows(), 2);
        QTest::keyClick(p->SearchBox(), Qt::Key_Return);
        QVERIFY(!p->isVisible());
        // Emptied, then written; the flag was 1 before the first write.
        // (The window's own look-up runs before this test's handler on each change;
        // the stored code "Y2 " is written trimmed, so its look-up finds no name.)
        QCOMPARE(changes, QStringList({"name::1", "code:", "code:Y2", "name:李四:1"}));
        QCOMPARE(app::PurchaseSalespersonJustPicked, 1);
        QCOMPARE(app::SalesSalespersonJustPicked, 0);
        QCOMPARE(w->focusWidget(), w->HeaderBox("Text1(1)"));
        Settle();
        // An unknown target: nothing written, no flag, the picker stays open.
        app::PurchaseSalespersonJustPicked = 0;
        // 7 is not a target the picker writes to.
        LookupPicker* q = OpenSalespersonPicker(w, 7);
        QVERIFY(Activate(q));
        q->Choose();
        QVERIFY(q->isVisible());
        QCOMPARE(app::PurchaseSalespersonJustPicked, 0);
        // The code still holds Y2 from the first pick.
        QCOMPARE(w->HeaderText("Text1(3)"), QStringLiteral("Y2"));
        // 增加: the salesperson dialog in mode 3 refills the picker with every row.
        QTest::mouseClick(q->Button("cmdAdd"), Qt::LeftButton);
        QCOMPARE(app::SalespersonEditMode, 3);
        auto* e = OpenDialog<EditDialog>(q);
        QVERIFY(e);
        e->SetText(0, "Y3");
        e->SetText(1, QStringLiteral("王五"));
        QVERIFY(e->Save());
        QCOMPARE(GridCells(q->Grid(), 1), QStringList({"Y1", "Y2 ", "Y3"}));
        q->ToolAction("quire")->trigger();
        QCOMPARE(app::SalespersonQueryTarget, 2);
        q->reject();
    }

    void supplierAndWarehousePickers() {
        SlipWindow* w = OpenSlip();
        // The toolbar action for Text1(1) opens the supplier picker, whose object name is
        // frminh1gy.
        w->ToolAction("picker_Text1(1)")->trigger();
        auto* p = OpenDialog<LookupPicker>(w);
        QVERIFY(p);
        QCOMPARE(p->objectName(), QStringLiteral("frminh1gy"));
        Type(p->SearchBox(), "x");   // nothing listed; choose still sets the flag
        app::SupplierJustPicked = 0;
        p->Choose();
        QVERIFY(p->isVisible());
        QCOMPARE(app::SupplierJustPicked, 1);
        p->SearchBox()->clear();
        p->SearchColumnList()->setCurrentIndex(1);   // 供应商编号
        // Typing "g02" in lower case finds G02, so the code search ignores letter case here too.
        Type(p->SearchBox(), "g02");
        QCOMPARE(p->Grid()->Rows(), 2);
        p->Grid()->setFocus();
        // Return in the grid takes the row: both header boxes are filled and the focus moves to
        // the grid.
        QTest::keyClick(p->Grid(), Qt::Key_Return);
        QCOMPARE(w->HeaderText("Text1(1)"), QStringLiteral("G02"));
        QCOMPARE(w->HeaderText("Text1(2)"), QStringLiteral("乙供应商"));
        QCOMPARE(w->focusWidget(), w->Grid());
        Settle();

        // The warehouse picker: the last warehouse current, writes by target, no flag.
        QLineEdit transferCode, transferName;
        // A plain widget holding boxes named Text1(15), (16) and (17). Target 4 writes the
        // warehouse code into Text1(16) and its name into Text1(17), and leaves Text1(15) alone.
        QWidget transfer;
        auto* code = new QLineEdit(&transfer);
        code->setObjectName("Text1(16)");
        auto* name = new QLineEdit(&transfer);
        name->setObjectName("Text1(17)");
        auto* other = new QLineEdit(&transfer);
        other->setObjectName("Text1(15)");
        transfer.show();
        LookupPicker* k = OpenWarehousePicker(&transfer, 4);
        QVERIFY(Activate(k));
        // The last row, 2, is current when the picker opens, and here that row is warehouse 02.
        QCOMPARE(k->Grid()->Row(), 2);
        QCOMPARE(k->focusWidget(), k->Grid());
        QTest::keyClick(k->Grid(), Qt::Key_Return);
        QCOMPARE(code->text(), QStringLiteral("02"));
        QCOMPARE(name->text(), QStringLiteral("二库"));
        QVERIFY(other->text().isEmpty());
        Settle();
        code->clear();
        k = OpenWarehousePicker(&transfer, 9);   // unknown: closes, writes nothing
        QVERIFY(Activate(k));
        k->Choose();
        QVERIFY(!k->isVisible());
        QVERIFY(code->text().isEmpty());
        Settle();
    }

    void devicePickerFillsLineDialog() {
        SlipWindow* w = OpenSlip();
        PurchaseLineDialog* d = OpenLine(w);
        // A batch typed before the pick, to show that the picker's writes leave it alone.
        d->SetText(kBatch, "keep");
        d->FocusField(kCode);
        // F2 in the code box opens the device picker, which searches by name first.
        QTest::keyClick(d->Box(kCode), Qt::Key_F2);
        auto* p = OpenDialog<LookupPicker>(d);
        QVERIFY(p);
        QCOMPARE(p->objectName(), QStringLiteral("frminh1yp"));
        QCOMPARE(p->SearchColumnList()->currentText(), QStringLiteral("器械名称"));
        p->SearchColumnList()->setCurrentIndex(8);   // 进价: by the stored number's text
        // The blanks around "12.5" are ignored, and the stored number's text matches, while the
        // grid shows it as 12.50.
        Type(p->SearchBox(), " 12.5 ");
        QCOMPARE(GridCells(p->Grid(), 1), QStringList({"A001"}));
        QCOMPARE(p->Grid()->TextMatrix(1, 9), QStringLiteral("12.50"));
        // The state is set to 2 beforehand, so its change to 1 shows that the pick set it.
        app::PurchaseLinePickState = 2;
        QTest::keyClick(p->SearchBox(), Qt::Key_Return);
        QCOMPARE(app::PurchaseLinePickState, 1);
        QCOMPARE(d->Text(kCode), QStringLiteral("A001"));
        QCOMPARE(d->Text(kShortCode), QStringLiteral("ZSQ"));
        QCOMPARE(d->Text(kCategory), QStringLiteral("耗材"));
        QCOMPARE(d->Text(kRegNo), QStringLiteral("证1"));
        QCOMPARE(d->Text(kPrice), QStringLiteral("12.50"));
        QCOMPARE(d->Text(kSalePrice), QStringLiteral("20.00"));
        QCOMPARE(d->Text(kBatch), QStringLiteral("keep"));
        QVERIFY(!d->SearchListShown());           // the writes did not search
        QCOMPARE(d->focusWidget(), d->Box(kBatch));
        // An empty list: the state is set all the same, nothing is written.
        d->SetText(kName, "x");
        Settle();
        LookupPicker* q = OpenDevicePicker(d);
        QVERIFY(Activate(q));
        Type(q->SearchBox(), "nothing");
        app::PurchaseLinePickState = 2;
        q->Choose();
        QCOMPARE(app::PurchaseLinePickState, 1);
        QVERIFY(q->isVisible());
        QCOMPARE(d->Text(kName), QStringLiteral("x"));
        q->ToolAction("allquire")->trigger();
        QCOMPARE(app::DeviceSearchTarget, 2);
        q->reject();
    }

    // The device picker's list is as long as its statement's match for every
    // prefix, long enough that the length does not come from the first page:
    // letter case, a number column by its shown text, no match, LIKE's
    // wildcards, and a device added while the picker is open.
    void devicePickerLengthIsTheMatch_data() {
        // The column is the index in the search column list: 0 name, 1 code, 2 short code, 8
        // price, as the row names give them.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::newRow("short code") << 2 << QStringLiteral("YC");
        QTest::newRow("letter case") << 2 << QStringLiteral("yc");
        QTest::newRow("one letter") << 2 << QStringLiteral("Y");
        QTest::newRow("code") << 1 << QStringLiteral("D0");
        QTest::newRow("code, all") << 1 << QStringLiteral("D");
        QTest::newRow("name") << 0 << QStringLiteral("一次");
        QTest::newRow("price") << 8 << QStringLiteral("1");
        QTest::newRow("price, decimals") << 8 << QStringLiteral("1.5");
        QTest::newRow("no match") << 2 << QStringLiteral("Q");
        QTest::newRow("wildcard") << 2 << QStringLiteral("Y_X");
        QTest::newRow("percent") << 1 << QStringLiteral("%1");
    }
    void devicePickerLengthIsTheMatch() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        // Adds 600 devices, D0001 to D0600, whose names, short codes and prices cycle with i, so a
        // prefix matches hundreds of rows, well past a first page. Every fourth short code is the
        // literal Y_X, and even i have prices like 3.5 while odd i have whole numbers.
        QVERIFY(Exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
                     "insert into dm_yp (ypbh, ypmc, ypjm, lbbh, inj, yshj) select printf('D%04d', i), "
                     "case i % 3 when 0 then '一次性' || i when 1 then '医用' || i else 'x' || i end, "
                     "case i % 4 when 0 then 'YCX' || i when 1 then 'ycz' || i when 2 then 'YD' || i else 'Y_X' end, "
                     "'01', case i % 2 when 0 then 1.5 + i else i end, 2 from n"));
        // A local owner and a picker built straight from its config rather than through a slip
        // window.
        QWidget owner;
        LookupPicker picker(DevicePickerConfig(), &owner);
        picker.txtSQL = DevicePickerConfig().showAll.Text();
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        picker.SearchColumnList()->setCurrentIndex(column);
        QTest::qWait(100);   // the picker counts the column's values while it waits for a key
        // Counts the rows of the very statement the picker builds for the typed text, with its
        // bound values, or returns -1 when the count cannot run.
        const auto matched = [&] {
            const app::SqlText s = picker.SearchStatement(typed);
            app::ResultSetPtr n = app::RunSql(app::SqlText("select count(*) from (" + s.text + ")", s.values));
            return n && n->RecordCount() ? int(n->Value(0, 0).toLongLong()) : -1;
        };
        Type(picker.SearchBox(), typed);
        // Rows() minus the header row must equal that count.
        QCOMPARE(picker.Grid()->Rows() - 1, matched());
        // Another device, listed after the picker refills.
        QVERIFY(Exec(QStringLiteral("insert into dm_yp (ypbh, ypmc, ypjm, lbbh, inj, yshj) values "
                                    "('D0999', '一次新', 'YC1', '01', 1.5, 2)")));
        // After D0999 is added, ShowAll refills the list and the same text is typed again; the
        // length must follow the new count.
        picker.ShowAll();
        picker.SearchBox()->clear();
        QTest::qWait(100);
        Type(picker.SearchBox(), typed);
        QCOMPARE(picker.Grid()->Rows() - 1, matched());
        // A count of -1 would mean the statement failed, so equal lengths alone are not enough.
        QVERIFY(matched() >= 0);
    }

    void exportCells() {
        SlipWindow* w = OpenSlip();
        FillSlip(w, "E1", 3);
        w->SetHeaderText("Text1(3)", "Y1");
        // Grid row 2 is the second line; in the sheet its remark appears trimmed, in Q7.
        w->Grid()->SetTextMatrix(2, kLineRemark, "  尾空格  ");
        // A fixed date, so D2 can be checked as a sheet date number: the days since 1899-12-30.
        w->DatePicker()->setDate(QDate(2026, 3, 5));
        w->Grid()->setFocus();
        QTest::keyClick(w->Grid(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(seams.openedDocuments.size(), size_t(1));
        QHash<QString, SheetCell> cells;
        QVERIFY(ReadFirstSheet(seams.openedDocuments.back(), cells));
        QCOMPARE(cells.value("A2").text, QStringLiteral("入库单号："));
        QCOMPARE(cells.value("B2").text, QStringLiteral("E1"));
        QVERIFY(cells.value("D2").isNumber);   // the date as a date
        QCOMPARE(cells.value("D2").number, double(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 5))));
        QCOMPARE(cells.value("B4").text, QStringLiteral("张三"));
        QCOMPARE(cells.value("D4").text, QStringLiteral("甲供应商"));
        QCOMPARE(cells.value("A5").text, QStringLiteral("器械编号"));
        QCOMPARE(cells.value("Q5").text, QStringLiteral("备注"));
        QCOMPARE(cells.value("A6").text, QStringLiteral("A001"));
        QCOMPARE(cells.value("Q7").text, QStringLiteral("尾空格"));
        // The totals row follows the three lines on rows 6 to 8: a count of 3, a quantity of 3 × 2
        // = 6 and an amount of 3 × 25.00 = 75, formatted 0.00.
        QCOMPARE(cells.value("A9").text, QStringLiteral("器械记录数:"));
        QVERIFY(cells.value("B9").isNumber);
        QCOMPARE(cells.value("B9").number, 3.0);
        QCOMPARE(cells.value("D9").number, 6.0);
        QCOMPARE(cells.value("F9").number, 75.0);
        QCOMPARE(cells.value("F9").format, QStringLiteral("0.00"));
        QFile::remove(seams.openedDocuments.back());
    }

    void printDispatchAndCommand() {
        QVERIFY(Exec("insert into xtsz (intdyshy) values ('true')"));
        // With Top11 set to "c", Ctrl+P prints on paper size C; the setting is cleared once the
        // print is checked.
        app::SaveSetting("Top11", "c");
        SlipWindow* w = OpenSlip();
        FillSlip(w, "P1", 1);
        w->Grid()->setFocus();
        QTest::keyClick(w->Grid(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(seams.printed.size(), size_t(1));
        QCOMPARE(seams.printedPapers.back(), app::PaperSize::C);
        app::SaveSetting("Top11", "");
        // Once all windows are registered, menuinh names a command window with no child open.
        app::RegisterAllWindows();
        QVERIFY(app::FindCommandWindow("menuinh"));
        QVERIFY(!app::FindCommandWindow("menuinh")->child);
        // Escape in the grid closes the slip window.
        QTest::keyClick(w->Grid(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }
};

int main(int argc, char** argv) {
    // With a kill-child role the process only saves one slip into the parent's database and exits
    // with SaveInChild's result.
    if (!KillChildRole().isEmpty()) {
        QApplication app(argc, argv);
        // The path is the file the parent made, so the parent can inspect it after the kill.
        app::SetDatabasePath(KillChildDatabase());
        return SaveInChild();
    }
    QApplication app(argc, argv);
    TestPurchase test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_purchase.moc"
