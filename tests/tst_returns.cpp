// Purchase and sales returns: the commit over a table of cases on a small
// fixture (both slip lines and stock checked after, with the messages), a
// failure injected on the second line, the line dialog's refusals, merges and
// price question, the slip-line picker with its filter, and both return
// windows driven by keys from the main window's command.
#include <QAbstractScrollArea>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <sqlite3.h>

#include "app/mainwindow.h"
#include "app/money.h"
#include "app/registry.h"
#include "app/textutil.h"
#include "forms/returnwindow.h"
#include "forms/slipwindow.h"
#include "forms/spreadsheet.h"
#include "ledger/returns.h"
#include "purchase/purchasereturns.h"
#include "sales/salesreturns.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace forms;
using namespace testing_support;

namespace {

// Inserts the master rows every case relies on. These are category C1 and items D1, D2 and D3 in
// dm_yp with short codes SB, KZ and MQ, the two dm_ck warehouses 01 and 02, S1 in gy, Y1 in dm_ywy
// and K1 in kh. The key-driven tests type these short codes, and the window header test checks the
// names read back for S1, K1 and Y1.
void SeedMasters() {
    const char* rows[] = {
        "insert into dm_yplb values ('C1','敷料','')",
        "insert into dm_yp (ypbh,ypmc,ypjm,lbbh,dw) values ('D1','纱布','SB','C1','包')",
        "insert into dm_yp (ypbh,ypmc,ypjm,lbbh,dw) values ('D2','口罩','KZ','C1','盒')",
        "insert into dm_yp (ypbh,ypmc,ypjm,lbbh,dw) values ('D3','棉签','MQ','C1','包')",
        "insert into dm_ck values ('01','一号库','')",
        "insert into dm_ck values ('02','二号库','')",
        "insert into gy (gybh,gymc) values ('S1','甲供应商')",
        "insert into dm_ywy (ywybh,ywymc) values ('Y1','张业务')",
        "insert into kh (khbh,khmc) values ('K1','甲医院')",
    };
    // QVERIFY in a void helper records the failure and returns from this helper only, so the
    // calling test goes on and later checks fail against a half-seeded database.
    for (const char* r : rows) QVERIFY(Exec(QString::fromUtf8(r)));
}

// Purchase slip P1: L1 and L2 identical, L3 at 3.333, L4 holding 0.3; P2
// holds a line already at 0.
void SeedPurchase() {
    // The eighth value of each row is the price and the ninth the quantity the slip still holds,
    // as SlipRows reads it back (P1|D1|B1|5). L1 and L2 differ only in rowid, which is why the
    // tests tell them apart by LineId and never by their values.
    const char* rows[] = {
        "insert into dm_inh values ('P1','2026-01-05','S1','Y1','D1','B1','',10,5,13,'01','','','admin')",
        "insert into dm_inh values ('P1','2026-01-05','S1','Y1','D1','B1','',10,5,13,'01','','','admin')",
        "insert into dm_inh values ('P1','2026-01-05','S1','Y1','D2','B2','',3.333,3,4.5,'01','','','admin')",
        "insert into dm_inh values ('P1','2026-01-05','S1','Y1','D3','B3','',2,0.3,3,'01','','','admin')",
        "insert into dm_inh values ('P2','2026-01-06','S1','Y1','D1','B9','',10,0,13,'01','','','admin')",
    };
    for (const char* r : rows) QVERIFY(Exec(QString::fromUtf8(r)));
}

// The stock the purchase cases draw on.
void SeedPurchaseStock() {
    // D1/B1 holds 20 in warehouse 01 but only 1 in warehouse 02. The "stock short over two lines"
    // case and the two-identical-lines part of purchaseDialog depend on that single unit. D2 and
    // D3 exist only in 01, so a D2 return out of 02 finds no stock row.
    const char* rows[] = {
        "insert into dm_kucun values ('D1','B1','',10,20,13,'01')",
        "insert into dm_kucun values ('D2','B2','',3.333,3,4.5,'01')",
        "insert into dm_kucun values ('D3','B3','',2,0.3,3,'01')",
        "insert into dm_kucun values ('D1','B1','',10,1,13,'02')",
    };
    for (const char* r : rows) QVERIFY(Exec(QString::fromUtf8(r)));
}

// Sales slip X1: M1 and M2 identical, M3 bought at 3.333, M4 holding 0.3;
// X2 holds a line at 0; X3 has no customer.
void SeedSales() {
    // Compared with the purchase rows, these carry an extra empty value, and the eleventh value
    // (10, 3.333, 2) is the one a new stock row takes as in_danj, as the "stored price 3.333"
    // sales case shows. X3 leaves both the customer and salesman values empty.
    const char* rows[] = {
        "insert into dm_outh values ('X1','2026-01-05','K1','Y1','D1','B1','',12,5,'',10,13,'01','admin')",
        "insert into dm_outh values ('X1','2026-01-05','K1','Y1','D1','B1','',12,5,'',10,13,'01','admin')",
        "insert into dm_outh values ('X1','2026-01-05','K1','Y1','D2','B2','',5,3,'',3.333,4.5,'01','admin')",
        "insert into dm_outh values ('X1','2026-01-05','K1','Y1','D3','B3','',4,0.3,'',2,3,'01','admin')",
        "insert into dm_outh values ('X2','2026-01-06','K1','Y1','D1','B9','',12,0,'',10,13,'01','admin')",
        "insert into dm_outh values ('X3','2026-01-07','','','D1','B1','',12,2,'',10,13,'01','admin')",
    };
    for (const char* r : rows) QVERIFY(Exec(QString::fromUtf8(r)));
}

// The stock the sales cases come back into.
void SeedSalesStock() {
    // Only D1/B1 has stock here, 2 in 01 and 0 in 02, both at 13. A sales return of D2 or D3, or
    // of D1 at any other price, therefore inserts a new row, which StockRows shows at the end.
    const char* rows[] = {
        "insert into dm_kucun values ('D1','B1','',10,2,13,'01')",
        "insert into dm_kucun values ('D1','B1','',10,0,13,'02')",
    };
    for (const char* r : rows) QVERIFY(Exec(QString::fromUtf8(r)));
}

// The kind of a case, its stock seeded; returns the slip number the case returns from.
QString SeedKind(bool sales) {
    // Purchase and sales need different stock, and the tests count and compare whole dm_kucun, so
    // only the stock of the kind under test is seeded.
    if (sales) SeedSalesStock();
    else SeedPurchaseStock();
    return sales ? QStringLiteral("X1") : QStringLiteral("P1");
}

// Returns the rowid of the n-th row (1-based, rowid order) of slip `number`. dm_inh is read by
// inhbh and any other table by outhbh. For an n past the last row, value() yields an empty string,
// which converts to 0.
long long LineId(const QString& table, const QString& number, int n) {
    const QString numberColumn = table == "dm_inh" ? "inhbh" : "outhbh";
    const QStringList ids =
        Rows(QStringLiteral("select rowid from %1 where %2=? order by rowid").arg(table, numberColumn), {number});
    return ids.value(n - 1).toLongLong();
}

// One return line of a test case, written into the grid by FillGrid as the line dialog would leave
// it.
struct ReturnLine {
    // Resolved through LineId before any `before` statement runs, so the id can point at a row
    // that statement then deletes.
    int slipLine;       // 1-based line of the slip, in stored order
    // Kept as text so the grid receives exactly what a user would type, e.g. "0.0000001" or "0.1"
    // and "0.2".
    QString quantity;
    // Written as typed, so the W1/w1 cases reach the commit in two letter cases.
    QString warehouse;
    // Written only when the kind has a new price column; purchase cases brace-initialise three
    // fields and leave it empty.
    QString newPrice;   // sales
};

}  // namespace

// Needed so QTest::addColumn and QFETCH can carry a std::vector<ReturnLine>. The macro must stand
// at global scope, which is why the anonymous namespace is closed around it.
Q_DECLARE_METATYPE(std::vector<ReturnLine>)

namespace {

// A return grid as the line dialog leaves it (the cells the commit reads).
void FillGrid(const ReturnKind& k, app::FlexGrid* grid, const QString& number, const std::vector<ReturnLine>& lines) {
    // Row 0 is left as InitListGrid sets it and the lines start at row 1, so SetRows takes one
    // more than the line count.
    InitListGrid(grid, k.returnColumns);
    grid->SetRows(int(lines.size()) + 1);
    int r = 1;
    for (const ReturnLine& l : lines) {
        const long long id = LineId(k.slip.table, number, l.slipLine);
        // Rows joins a row's columns with "|", so the split gives ypbh then pi_no. For an id of 0
        // both parts come out empty.
        const QStringList v = Rows(QStringLiteral("select ypbh,pi_no from %1 where rowid=?").arg(k.slip.table), {id})
                                  .value(0)
                                  .split('|');
        grid->SetTextMatrix(r, 1, v.value(0));
        // Every line gets the fixed name "名"; the expected refusal messages quote it back, as in
        // "（器械编号D1，名，批号B1）".
        grid->SetTextMatrix(r, k.returnNameColumn, QStringLiteral("名"));
        grid->SetTextMatrix(r, k.returnBatchColumn, v.value(1));
        grid->SetTextMatrix(r, k.returnQuantityColumn, l.quantity);
        grid->SetTextMatrix(r, k.returnTargetColumn, l.warehouse);
        if (k.returnNewPriceColumn > 0) grid->SetTextMatrix(r, k.returnNewPriceColumn, l.newPrice);
        // The identity column holds the slip row's rowid. This is how the commit tells L1 from its
        // identical twin L2 and how it detects a slip line deleted meanwhile.
        grid->SetTextMatrix(r, k.IdentityColumn(), QString::number(id));
        ++r;
    }
}

// One row for each kind of return: false purchase, true sales.
void AddKinds(const char* column) {
    // The column name is a parameter because the tests QFETCH it under different names ("sales",
    // "isSales").
    QTest::addColumn<bool>(column);
    QTest::newRow("purchase") << false;
    QTest::newRow("sales") << true;
}

// Reads every row of the kind's slip table, not only the slip being returned. Each case therefore
// also proves that P2/X2/X3 stay untouched. Each entry is number|ypbh|pi_no|quantity.
QStringList SlipRows(const ReturnKind& k) {
    return Rows(QStringLiteral("select %1,ypbh,pi_no,%2 from %3 order by rowid")
                    .arg(k.slip.numberColumn, k.slip.quantityColumn, k.slip.table));
}
// All stock rows in rowid order, so a row a sales return inserts appears last. That is why
// expected lists are built as stock0 plus the new row.
QStringList StockRows() { return Rows("select ypbh,pi_no,in_danj,sl,yshj,ckbh from dm_kucun order by rowid"); }

// Chooses the menu command of a return window, answers the slip number in
// the input box and runs `drive` on the window inside its modal loop; the
// window is closed after it, whatever happened.
void RunReturnCommand(app::MainWindow& main, const QString& command, const QString& answer,
                      const std::function<void(SlipWindow*)>& drive) {
    // The timer is queued before trigger(), so it fires once the command runs an event loop. By
    // then the input box has been answered from seams.inputs and the return window is open, and
    // trigger() returns only after that window's loop ends.
    bool driven = false;
    QTimer::singleShot(0, &main, [&] {
        QPointer<SlipWindow> win = OpenDialog<SlipWindow>(&main);
        if (!win) return;
        driven = true;
        Activate(win);
        drive(win);
        // The QPointer is null once drive has closed and destroyed the window (a commit, Esc).
        // Reject is sent only to a window still showing, which ends its modal loop so trigger()
        // can return.
        if (win && win->isVisible()) win->reject();
    });
    main.MenuCommand(command)->trigger();
    Settle();
    QVERIFY2(driven || answer.isEmpty(), "the return window did not open");
}

// A return line dialog of the target, shown and active, the slip line of D2 taken.
ReturnLineDialog* OpenTakingD2(const ReturnKind& k, const ReturnTarget& target) {
    // Deleted on close, so callers may simply reject or close it. Typing D2 lists the single D2
    // line of the slip, and Enter in the code box takes it, filling quantity and warehouse.
    auto* d = new ReturnLineDialog(k, target);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    Activate(d);
    Type(qobject_cast<QLineEdit*>(d->Box(0)), "D2");
    QTest::keyClick(d->Box(0), Qt::Key_Return);
    return d;
}

// Box returns a plain widget; the cast yields null when that box is not a QLineEdit.
QLineEdit* DialogBox(ReturnLineDialog* d, int i) { return qobject_cast<QLineEdit*>(d->Box(i)); }

// The line dialog opened by Enter in the window's grid, active; null when none opened.
ReturnLineDialog* OpenLineDialog(SlipWindow* win) {
    // Enter in the grid opens the line dialog. Settle runs before the lookup so the dialog has
    // time to appear.
    QTest::keyClick(win->Grid(), Qt::Key_Return);
    Settle();
    ReturnLineDialog* d = OpenDialog<ReturnLineDialog>(win);
    if (d) Activate(d);
    return d;
}

// Adds one return line by keys: Enter in the window's grid, `typed` in the
// search box (0 code, 1 short code), Enter (and Enter in the list when it
// holds more than one line), the warehouse chosen in the warehouse picker
// when one is given, the quantity typed and Enter.
void AddLineByKeys(SlipWindow* win, int searchBox, const QString& typed, const QString& warehouse,
                   const QString& quantity) {
    // The count before, checked against one more at the end, makes a merge into an existing line
    // fail this helper.
    const int before = win->LineCount();
    ReturnLineDialog* d = OpenLineDialog(win);
    QVERIFY(d);
    Type(DialogBox(d, searchBox), typed);
    QVERIFY(d->ListShown());
    // The list's row 0 is its heading, so more than 2 rows means several matches. Enter in the box
    // then only moves the focus to the list, as purchaseDialog checks, and a second Enter in the
    // list takes its current row.
    const bool several = d->List()->Rows() > 2;
    QTest::keyClick(DialogBox(d, searchBox), Qt::Key_Return);
    if (several) QTest::keyClick(d->List(), Qt::Key_Return);
    QVERIFY(!d->ListShown());
    const ReturnKind& k = d->Kind();
    if (!warehouse.isEmpty()) {
        // The first action of Toolbar2 opens the warehouse picker. It must be the picker named
        // frminh1ck and, once a row is chosen, it must close and fill both the warehouse code and
        // its name.
        d->findChild<QToolBar*>(QStringLiteral("Toolbar2"))->actions().first()->trigger();
        Settle();
        LookupPicker* p = OpenDialog<LookupPicker>(d);
        QVERIFY(p);
        QCOMPARE(p->objectName(), QStringLiteral("frminh1ck"));
        // GridCells lists column 1 from row 1 on, so indexOf plus 1 is the grid row. A code not
        // listed gives 0 and fails the check below.
        const int row = GridCells(p->Grid(), 1).indexOf(warehouse) + 1;
        QVERIFY(row > 0);
        p->Grid()->SetRow(row);
        QTest::keyClick(p->Grid(), Qt::Key_Return);
        Settle();
        QVERIFY(!OpenDialog<LookupPicker>(d));
        QCOMPARE(d->Text(k.targetBox), warehouse);
        QVERIFY(!d->Text(k.targetNameBox).isEmpty());
    }
    // Focus and selectAll make the typed quantity replace the one the dialog proposed (what is
    // left of the slip line, e.g. 3) instead of appending to it.
    QLineEdit* q = DialogBox(d, k.quantityBox);
    q->setFocus();
    q->selectAll();
    Type(q, quantity);
    QTest::keyClick(q, Qt::Key_Return);
    Settle();
    // Enter in the quantity box confirms: the dialog must be gone and the window must hold exactly
    // one more line.
    QVERIFY(!OpenDialog<ReturnLineDialog>(win));
    QCOMPARE(win->LineCount(), before + 1);
}

}  // namespace

// The kill-test child: the purchase return window of slip PK holding one of
// each of its 1,000 lines (two of each were bought), every line out of its own
// stock row, committed as the user does with the window's commit button.
int ReturnInChild() {
    SandboxSettings();
    const ReturnKind& k = purchase::PurchaseReturnKind();
    auto* w = new SlipWindow(ReturnWindowConfig(k));
    w->show();
    w->SetHeaderText(QStringLiteral("Text1(0)"), QStringLiteral("PK"));
    // Each entry is "rowid|pi_no": section 1 gives the batch and section 0 the identity written
    // into the grid.
    const QStringList rows = Rows("select rowid, pi_no from dm_inh where inhbh='PK' order by rowid");
    app::FlexGrid* grid = w->Grid();
    grid->SetRows(int(rows.size()) + 1);
    for (int r = 1; r <= int(rows.size()); ++r) {
        grid->SetTextMatrix(r, 1, QStringLiteral("D1"));
        grid->SetTextMatrix(r, k.returnNameColumn, QStringLiteral("纱布"));
        grid->SetTextMatrix(r, k.returnBatchColumn, rows[r - 1].section('|', 1));
        grid->SetTextMatrix(r, k.returnQuantityColumn, QStringLiteral("1"));
        grid->SetTextMatrix(r, k.returnTargetColumn, QStringLiteral("01"));
        grid->SetTextMatrix(r, k.IdentityColumn(), rows[r - 1].section('|', 0, 0));
    }
    // The cells were written directly, not by the dialog, so the window is told once, after all of
    // them, that its lines changed.
    w->LinesChanged();
    // The lambda commits the way the commit button does and reports success by the window having
    // closed, since a committed return closes it.
    return SaveInKilledChild([w] {
        w->ToolAction(w->Config().commitKey)->trigger();
        return !w->isVisible();   // committed: the window has closed
    });
}

// Each test runs against a freshly reset TempDatabase, with the recording seams capturing every
// message and answering questions and input boxes. The main window is built only by tests that
// drive menu commands.
class TestReturns : public QObject {
    Q_OBJECT

    TempDatabase db;
    // Installed once by initTestCase for the whole run and cleared in init. Tests read its
    // messages and feed its inputs and answers.
    app::RecordingSeams seams;
    std::unique_ptr<app::ScopedSeams> scoped;
    std::unique_ptr<app::MainWindow> main;

    // Signs in as admin, grants every permission column the value 1, and builds and shows the main
    // window with those permissions applied.
    void OpenMain() {
        app::CurrentUserName = QStringLiteral("admin");
        app::UserPermissions.clear();
        for (const QString& c : app::PermissionColumns()) app::UserPermissions.insert(c, 1);
        main = std::make_unique<app::MainWindow>();
        main->ApplyPermissions(app::UserPermissions);
        main->show();
    }

private slots:
    void initTestCase() {
        // Kept in a member so the seams stay installed until the test object is destroyed.
        scoped = std::make_unique<app::ScopedSeams>(&seams);
        app::RegisterAllWindows();
    }
    void init() {
        // Each test starts from the same masters and slips. Stock is left to each test, because
        // purchase and sales stock differ and the cases compare all of it.
        db.reset();
        seams.clear();
        SeedMasters();
        SeedPurchase();
        SeedSales();
    }
    void cleanup() {
        // The main window is destroyed first and MainForm cleared with it. Closing every top-level
        // widget then ends any dialog or window a failed test left open.
        main.reset();
        app::MainForm = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        Settle();
    }

    void purchaseCommit_data() {
        // Each row returns from P1 and checks the whole slip table, the whole stock table and the
        // refusal text afterwards. A refused return must leave both tables exactly as seeded.
        QTest::addColumn<std::vector<ReturnLine>>("lines");
        QTest::addColumn<QString>("before");       // a statement run first
        QTest::addColumn<QStringList>("slip");     // dm_inh after (all of it)
        QTest::addColumn<QStringList>("stock");    // dm_kucun after
        QTest::addColumn<QString>("message");      // the refusal; empty: committed
        // The expected tables as seeded; each case derives its own by replacing or removing
        // entries.
        const QStringList slip0{"P1|D1|B1|5", "P1|D1|B1|5", "P1|D2|B2|3", "P1|D3|B3|0.3", "P2|D1|B9|0"};
        const QStringList stock0{"D1|B1|10|20|13|01", "D2|B2|3.333|3|4.5|01", "D3|B3|2|0.3|3|01", "D1|B1|10|1|13|02"};
        // An empty value removes the entry (a slip line returned in full is deleted), any other
        // value replaces it.
        auto with = [](QStringList l, int i, const QString& v) {
            if (v.isEmpty()) l.removeAt(i);
            else l[i] = v;
            return l;
        };
        // 2 of L1's 5 from warehouse 01: L1 drops to 3 and the 01 stock row from 20 to 18.
        QTest::newRow("partial") << std::vector<ReturnLine>{{1, "2", "01"}} << QString()
                                 << with(slip0, 0, "P1|D1|B1|3") << with(stock0, 0, "D1|B1|10|18|13|01") << QString();
        // Returning the whole line deletes it alone: its identical twin and
        // the other slip's 0 line stay.
        QTest::newRow("full") << std::vector<ReturnLine>{{1, "5", "01"}} << QString() << with(slip0, 0, "")
                              << with(stock0, 0, "D1|B1|10|15|13|01") << QString();
        // One slip line split over two return lines: 2 + 1 = 3 taken from L1, leaving 2. Warehouse
        // 01 goes 20 to 18 and 02 goes 1 to 0, and a stock row emptied to 0 is kept.
        QTest::newRow("one slip line, two warehouses")
            << std::vector<ReturnLine>{{1, "2", "01"}, {1, "1", "02"}} << QString() << with(slip0, 0, "P1|D1|B1|2")
            << with(with(stock0, 0, "D1|B1|10|18|13|01"), 3, "D1|B1|10|0|13|02") << QString();
        // L1 returned whole (deleted) and L2 lowered 5 to 1, both out of the one 01 row: 20 - 5 -
        // 4 = 11.
        QTest::newRow("identical slip lines")
            << std::vector<ReturnLine>{{1, "5", "01"}, {2, "4", "01"}} << QString()
            << QStringList{"P1|D1|B1|1", "P1|D2|B2|3", "P1|D3|B3|0.3", "P2|D1|B9|0"}
            << with(stock0, 0, "D1|B1|10|11|13|01") << QString();
        // All 3 of L3 delete the line and empty the D2 row to 0 while its stored price 3.333 stays
        // as it was.
        QTest::newRow("stored price 3.333") << std::vector<ReturnLine>{{3, "3", "01"}} << QString()
                                            << with(slip0, 2, "") << with(stock0, 1, "D2|B2|3.333|0|4.5|01")
                                            << QString();
        // Codes that differ only in letter case are one code to the database:
        // both lines come out of the one stock row.
        QTest::newRow("one warehouse typed in two letter cases")
            << std::vector<ReturnLine>{{1, "3", "W1"}, {1, "1", "w1"}}
            << QStringLiteral("update dm_kucun set ckbh='W1' where ckbh='01'") << with(slip0, 0, "P1|D1|B1|1")
            << QStringList{"D1|B1|10|16|13|W1", "D2|B2|3.333|3|4.5|W1", "D3|B3|2|0.3|3|W1", "D1|B1|10|1|13|02"}
            << QString();
        // In decimal 0.1 + 0.2 is exactly 0.3, so L4 is deleted and the D3 row reaches exactly 0.
        QTest::newRow("0.1 + 0.2 of 0.3") << std::vector<ReturnLine>{{4, "0.1", "01"}, {4, "0.2", "01"}} << QString()
                                          << with(slip0, 3, "") << with(stock0, 2, "D3|B3|2|0|3|01") << QString();
        // Quantities count in decimal to any number of decimals; a result that
        // cannot be stored exactly refuses the return.
        QTest::newRow("seven decimals") << std::vector<ReturnLine>{{1, "0.0000001", "01"}} << QString()
                                        << with(slip0, 0, "P1|D1|B1|4.9999999")
                                        << with(stock0, 0, "D1|B1|10|19.9999999|13|01") << QString();
        // 1e20 - 0.5 = 99999999999999999999.5 needs 21 significant digits, more than 15. The
        // return is refused with nothing written, and the message quotes the stock as
        // 100000000000000000000.
        QTest::newRow("a stock row of 10^20 less a half")
            << std::vector<ReturnLine>{{1, "0.5", "01"}}
            << QStringLiteral("update dm_kucun set sl=1e20 where ypbh='D1' and ckbh='01'") << slip0
            << with(stock0, 0, "D1|B1|10|100000000000000000000|13|01")
            << QStringLiteral("第1行（器械编号D1，名，批号B1）：库存数量100000000000000000000减去退货数量0.5"
                              "得出的数量超过15位有效数字，不能准确保存，退货没有进行！");
        QTest::newRow("more than the slip line holds")
            << std::vector<ReturnLine>{{1, "3", "01"}, {1, "3", "02"}} << QString() << slip0 << stock0
            << QStringLiteral("第2行（器械编号D1，名，批号B1）：退货数量合计6大于此单剩余的数量5，退货没有进行！");
        QTest::newRow("slip line gone")
            << std::vector<ReturnLine>{{3, "1", "01"}, {1, "1", "01"}}
            << QStringLiteral("delete from dm_inh where rowid=(select min(rowid) from dm_inh)")
            << slip0.mid(1) << stock0
            << QStringLiteral("第2行（器械编号D1，名，批号B1）：此单已没有这条器械记录，退货没有进行！");
        // Warehouse 02 has no D2/B2 row, so the commit refuses; this message alone carries the
        // 保存失败 prefix.
        QTest::newRow("stock row gone") << std::vector<ReturnLine>{{3, "1", "02"}} << QString() << slip0 << stock0
                                        << QStringLiteral("保存失败：第1行（器械编号D2，名，批号B2）：出库仓库02已没有这批器械的库存，退货没有进行！");
        // Two return lines of two slip lines on one stock row: their sum counts.
        QTest::newRow("stock short over two lines")
            << std::vector<ReturnLine>{{1, "1", "02"}, {2, "1", "02"}} << QString() << slip0 << stock0
            << QStringLiteral("第1行（器械编号D1，名，批号B1）：出库仓库02的库存量1不足退货数量2，退货没有进行！");
    }
    // FillGrid runs before the `before` statement, so the grid keeps identities and codes that
    // statement may invalidate, as a window open during another program's change would.
    void purchaseCommit() {
        QFETCH(std::vector<ReturnLine>, lines);
        QFETCH(QString, before);
        QFETCH(QStringList, slip);
        QFETCH(QStringList, stock);
        QFETCH(QString, message);
        SeedPurchaseStock();
        const ReturnKind& k = purchase::PurchaseReturnKind();
        app::FlexGrid grid;
        FillGrid(k, &grid, "P1", lines);
        if (!before.isEmpty()) QVERIFY(Exec(before));
        QString why;
        // CommitReturn must return true exactly when no message is expected, and fill `why` with
        // the message, left empty on success.
        QCOMPARE(CommitReturn(k, "P1", grid, &why), message.isEmpty());
        QCOMPARE(why, message);
        QCOMPARE(SlipRows(k), slip);
        QCOMPARE(StockRows(), stock);
    }

    // Same shape as purchaseCommit_data plus the slip number, because the "no customer" case
    // returns from X3.
    void salesCommit_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<std::vector<ReturnLine>>("lines");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("slip");
        QTest::addColumn<QStringList>("stock");
        QTest::addColumn<QString>("message");
        const QStringList slip0{"X1|D1|B1|5", "X1|D1|B1|5", "X1|D2|B2|3", "X1|D3|B3|0.3", "X2|D1|B9|0", "X3|D1|B1|2"};
        const QStringList stock0{"D1|B1|10|2|13|01", "D1|B1|10|0|13|02"};
        auto with = [](QStringList l, int i, const QString& v) {
            if (v.isEmpty()) l.removeAt(i);
            else l[i] = v;
            return l;
        };
        // 2 back into 01 at the row's price 13.00: the 01 row rises 2 to 4 and M1 drops 5 to 3.
        QTest::newRow("add to a row") << "X1" << std::vector<ReturnLine>{{1, "2", "01", "13.00"}} << QString()
                                      << with(slip0, 0, "X1|D1|B1|3") << with(stock0, 0, "D1|B1|10|4|13|01")
                                      << QString();
        // A row holding 0 is still matched and added to (0 to 1) instead of a new row being
        // inserted.
        QTest::newRow("add to a 0 row") << "X1" << std::vector<ReturnLine>{{1, "1", "02", "13.00"}} << QString()
                                        << with(slip0, 0, "X1|D1|B1|4") << with(stock0, 1, "D1|B1|10|1|13|02")
                                        << QString();
        // 15.00 matches no row's 13, so a new row is appended with in_danj 10 and the price 15.
        QTest::newRow("insert at a new price") << "X1" << std::vector<ReturnLine>{{1, "1", "01", "15.00"}} << QString()
                                               << with(slip0, 0, "X1|D1|B1|4")
                                               << (stock0 + QStringList{"D1|B1|10|1|15|01"}) << QString();
        // With the 01 row deleted first, the return inserts a fresh row, which appears after the
        // 02 row.
        QTest::newRow("row cleaned up meanwhile")
            << "X1" << std::vector<ReturnLine>{{1, "1", "01", "13.00"}}
            << QStringLiteral("delete from dm_kucun where ckbh='01'") << with(slip0, 0, "X1|D1|B1|4")
            << QStringList{"D1|B1|10|0|13|02", "D1|B1|10|1|13|01"} << QString();
        // Three return lines of M1 (01 at 13, 02 at 13, 01 at 14) add to two existing rows and
        // insert one; M1 drops 5 - 3 = 2.
        QTest::newRow("two warehouses, two prices")
            << "X1" << std::vector<ReturnLine>{{1, "1", "01", "13.00"}, {1, "1", "02", "13.00"}, {1, "1", "01", "14.00"}}
            << QString() << with(slip0, 0, "X1|D1|B1|2")
            << QStringList{"D1|B1|10|3|13|01", "D1|B1|10|1|13|02", "D1|B1|10|1|14|01"} << QString();
        // W1 and w1 both land in the one W1 row: 2 + 1 + 1 = 4, and M1 drops to 3.
        QTest::newRow("one warehouse typed in two letter cases")
            << "X1" << std::vector<ReturnLine>{{1, "1", "W1", "13.00"}, {1, "1", "w1", "13.00"}}
            << QStringLiteral("update dm_kucun set ckbh='W1' where ckbh='01'") << with(slip0, 0, "X1|D1|B1|3")
            << QStringList{"D1|B1|10|4|13|W1", "D1|B1|10|0|13|02"} << QString();
        // Both identical lines returned whole are deleted, which leaves slip0 from its third
        // entry, and the 01 row gets 2 + 10 = 12.
        QTest::newRow("identical slip lines")
            << "X1" << std::vector<ReturnLine>{{1, "5", "01", "13.00"}, {2, "5", "01", "13.00"}} << QString()
            << slip0.mid(2) << with(stock0, 0, "D1|B1|10|12|13|01") << QString();
        // X3 has no customer and still returns: 2 of 2 delete its line and the 01 row rises to 4.
        QTest::newRow("no customer") << "X3" << std::vector<ReturnLine>{{1, "2", "01", "13.00"}} << QString()
                                     << with(slip0, 5, "") << with(stock0, 0, "D1|B1|10|4|13|01") << QString();
        // No D2 stock exists, so a row is inserted with in_danj 3.333 from the slip line and the
        // new price 4.50 stored as 4.5.
        QTest::newRow("stored price 3.333") << "X1" << std::vector<ReturnLine>{{3, "3", "01", "4.50"}} << QString()
                                            << with(slip0, 2, "") << (stock0 + QStringList{"D2|B2|3.333|3|4.5|01"})
                                            << QString();
        // 0.1 + 0.2 return exactly 0.3, deleting M4 and inserting one D3 row holding 0.3.
        QTest::newRow("0.1 + 0.2 of 0.3")
            << "X1" << std::vector<ReturnLine>{{4, "0.1", "01", "3.00"}, {4, "0.2", "01", "3.00"}} << QString()
            << with(slip0, 3, "") << (stock0 + QStringList{"D3|B3|2|0.3|3|01"}) << QString();
        // Seven decimals survive both ways: 5 - 0.0000001 and 2 + 0.0000001.
        QTest::newRow("seven decimals")
            << "X1" << std::vector<ReturnLine>{{1, "0.0000001", "01", "13.00"}} << QString()
            << with(slip0, 0, "X1|D1|B1|4.9999999") << with(stock0, 0, "D1|B1|10|2.0000001|13|01") << QString();
        QTest::newRow("slip line gone")
            << "X1" << std::vector<ReturnLine>{{2, "1", "01", "13.00"}, {1, "1", "01", "13.00"}}
            << QStringLiteral("delete from dm_outh where rowid=(select min(rowid) from dm_outh)") << slip0.mid(1)
            << stock0 << QStringLiteral("第2行（器械编号D1，名，批号B1）：此单已没有这条器械记录，退货没有进行！");
    }
    // Like purchaseCommit: the grid is filled before `before` runs, and the whole slip and stock
    // tables are compared afterwards.
    void salesCommit() {
        QFETCH(QString, number);
        QFETCH(std::vector<ReturnLine>, lines);
        QFETCH(QString, before);
        QFETCH(QStringList, slip);
        QFETCH(QStringList, stock);
        QFETCH(QString, message);
        SeedSalesStock();
        const ReturnKind& k = sales::SalesReturnKind();
        app::FlexGrid grid;
        FillGrid(k, &grid, number, lines);
        if (!before.isEmpty()) QVERIFY(Exec(before));
        QString why;
        QCOMPARE(CommitReturn(k, number, grid, &why), message.isEmpty());
        QCOMPARE(why, message);
        QCOMPARE(SlipRows(k), slip);
        QCOMPARE(StockRows(), stock);
    }

    // A statement failing on the second line undoes the first: nothing changes.
    void failureOnTheSecondLineChangesNothing_data() { AddKinds("sales"); }
    // The trigger aborts on the D2 line, the second grid line, after the D1 line has been applied.
    // For sales the D2 stock change is an insert (no D2 stock row exists); for purchase it is an
    // update of the existing D2 row.
    void failureOnTheSecondLineChangesNothing() {
        QFETCH(bool, sales);
        const ReturnKind& k = sales ? sales::SalesReturnKind() : purchase::PurchaseReturnKind();
        const QString number = SeedKind(sales);
        QVERIFY(Exec(sales ? "create trigger boom before insert on dm_kucun when new.ypbh='D2' "
                             "begin select raise(abort,'注入的故障'); end"
                           : "create trigger boom before update on dm_kucun when new.ypbh='D2' "
                             "begin select raise(abort,'注入的故障'); end"));
        // Snapshots taken after the trigger is created; a failed commit must leave both tables
        // equal to them.
        const QStringList slipBefore = SlipRows(k);
        const QStringList stockBefore = StockRows();
        app::FlexGrid grid;
        FillGrid(k, &grid, number, {{1, "2", "01", "13.00"}, {3, "1", "01", "4.50"}});
        QString why;
        QVERIFY(!CommitReturn(k, number, grid, &why));
        // The failure reports the prefix and the database's abort text, not a refusal naming a
        // line.
        QVERIFY2(why.startsWith(QStringLiteral("退货没有完成，数据没有改变：")), qPrintable(why));
        QVERIFY(why.contains(QStringLiteral("注入的故障")));
        QCOMPARE(SlipRows(k), slipBefore);
        QCOMPARE(StockRows(), stockBefore);
    }

    // Both tool buttons stand whole inside their frames, right of their boxes,
    // and the sales return-into warehouse frame lies inside the lower frame.
    void toolButtonsInsideTheirFrames_data() {
        QTest::addColumn<bool>("sales");
        QTest::newRow("purchase") << false;
        QTest::newRow("sales") << true;
    }
    // The dialog is built with an empty recompute callback and is never confirmed; only its layout
    // is checked.
    void toolButtonsInsideTheirFrames() {
        QFETCH(bool, sales);
        const ReturnKind& k = sales ? sales::SalesReturnKind() : purchase::PurchaseReturnKind();
        app::FlexGrid grid;
        InitListGrid(&grid, k.returnColumns);
        ReturnLineDialog d(k, {sales ? "X1" : "P1", &grid, {}});
        d.show();
        // Each toolbar is paired with the box it follows, the code box 0 and the kind's warehouse
        // box.
        for (const auto& [bar, box] : {std::pair{QStringLiteral("Toolbar1"), 0}, std::pair{QStringLiteral("Toolbar2"), k.targetBox}}) {
            auto* b = d.findChild<QToolBar*>(bar);
            QVERIFY(b);
            QWidget* frame = b->parentWidget();
            QVERIFY2(frame->rect().contains(b->geometry()), qPrintable(bar));
            QCOMPARE(d.Box(box)->parentWidget(), frame);
            QVERIFY2(b->x() > d.Box(box)->geometry().right(), qPrintable(bar));
        }
        QWidget* store = d.findChild<QToolBar*>(QStringLiteral("Toolbar2"))->parentWidget();
        // For sales the warehouse frame sits inside Frame2; for purchase it sits directly on the
        // dialog.
        QCOMPARE(store->parentWidget()->objectName(), sales ? QStringLiteral("Frame2") : d.objectName());
    }

    // Each line dialog has its own size, and everything in it stands whole
    // inside its frame, the buttons below the boxes.
    void lineDialogSize_data() {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<QSize>("size");
        // At 15 twips per pixel: 11025 / 15 = 735 and 6015 / 15 = 401; for sales, 11130 / 15 = 742
        // and 6510 / 15 = 434.
        QTest::newRow("purchase, 11025 x 6015 twips") << false << QSize(735, 401);
        QTest::newRow("sales, 11130 x 6510 twips") << true << QSize(742, 434);
    }
    void lineDialogSize() {
        QFETCH(bool, sales);
        QFETCH(QSize, size);
        const ReturnKind& k = sales ? sales::SalesReturnKind() : purchase::PurchaseReturnKind();
        app::FlexGrid grid;
        InitListGrid(&grid, k.returnColumns);
        ReturnLineDialog d(k, {sales ? "X1" : "P1", &grid, {}});
        d.show();
        // Waits for exposure so the size compared is the one the shown window really has.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.size(), size);
        int boxesBottom = 0;
        for (QWidget* w : d.findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&d) || w->parentWidget() == nullptr) continue;
            const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                                 qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w) ||
                                 qobject_cast<QPushButton*>(w);
            // Controls inside a scroll area or its viewport are skipped, because their geometry
            // moves with the scrolled content and need not lie inside their parent.
            if (!control || qobject_cast<QAbstractScrollArea*>(w->parentWidget()) ||
                (w->parentWidget()->parentWidget() && qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget())))
                continue;
            QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(w->objectName()));
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
                QVERIFY2(w->height() >= Px(330), qPrintable(w->objectName()));
                // The lowest bottom edge of any box, in dialog coordinates; the buttons must start
                // below it.
                boxesBottom = std::max(boxesBottom, w->mapTo(&d, QPoint(0, w->height())).y());
            }
        }
        QVERIFY(d.ConfirmButton()->y() > boxesBottom);
        QCOMPARE(d.CancelButton()->y(), d.ConfirmButton()->y());
        // Boxes of one frame do not overlap.
        for (QGroupBox* frame : d.findChildren<QGroupBox*>()) {
            std::vector<QRect> taken;
            for (QWidget* w : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!w->isVisibleTo(&d) || (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w))) continue;
                for (const QRect& r : taken) QVERIFY2(!r.intersects(w->geometry()), qPrintable(w->objectName()));
                taken.push_back(w->geometry());
            }
        }
    }

    // The purchase line dialog: each refusal with its message and focus, the
    // line taken by typing a code, a second line of the same slip line
    // refused by the sum, and two slip lines drawing on one stock row.
    void purchaseDialog() {
        // The recompute callback counts how often the dialog reports an added line to its target.
        SeedPurchaseStock();
        const ReturnKind& k = purchase::PurchaseReturnKind();
        app::FlexGrid grid;
        InitListGrid(&grid, k.returnColumns);
        int recomputed = 0;
        const ReturnTarget target{"P1", &grid, [&] { ++recomputed; }};
        auto open = [&] {
            auto* d = new ReturnLineDialog(k, target);
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->show();
            Activate(d);
            return d;
        };
        auto box = [](ReturnLineDialog* d, int i) { return qobject_cast<QLineEdit*>(d->Box(i)); };

        ReturnLineDialog* d = open();
        // Opening the dialog sets the pick state to 2.
        QCOMPARE(app::PurchaseReturnLinePickState, 2);
        // 确定 with no slip line taken is refused with noLineMessage and sends the focus back to the
        // code box.
        QVERIFY(!d->Confirm());
        QCOMPARE(seams.lastText(), k.noLineMessage);
        QCOMPARE(QApplication::focusWidget(), d->Box(0));

        // Only L3 has D2, so the list holds its heading and one line, priced 3.33 with amount
        // 9.99.
        Type(box(d, 0), "D2");
        QVERIFY(d->ListShown());
        QCOMPARE(d->List()->Rows(), 2);
        QCOMPARE(d->List()->TextMatrix(1, 6), QStringLiteral("3.33"));
        QCOMPARE(d->List()->TextMatrix(1, 7), QStringLiteral("9.99"));
        // With a single match, Enter in the code box takes it. The boxes fill with the name, the 3
        // left, warehouse 01 and its name, and the amount, and the focus moves to the quantity
        // box.
        QTest::keyClick(box(d, 0), Qt::Key_Return);
        QVERIFY(!d->ListShown());
        QCOMPARE(d->Text(2), QStringLiteral("口罩"));
        QCOMPARE(d->Text(19), QStringLiteral("3"));
        QCOMPARE(d->Text(21), QStringLiteral("01"));
        QCOMPARE(d->Text(22), QStringLiteral("一号库"));
        QCOMPARE(d->Text(20), QStringLiteral("9.99"));
        QCOMPARE(QApplication::focusWidget(), d->Box(19));

        struct Refusal {
            QString quantity, warehouse, message;
            int focus;
        };
        // Each refusal keeps the grid at its heading row. 3.5 exceeds the 3 L3 holds, and 3 out of
        // 02 finds no D2 stock there.
        const Refusal refusals[] = {
            {"0", "01", k.badQuantityMessage, 19},
            {"abc", "01", k.badQuantityMessage, 19},
            {"2", " ", k.noWarehouseMessage, 21},
            {"3.5", "01", k.overPickedMessage, 19},
            {"3", "02", k.stockShortMessage, 21},
        };
        for (const Refusal& r : refusals) {
            box(d, 19)->setText(r.quantity);
            box(d, 21)->setText(r.warehouse);
            QVERIFY(!d->Confirm());
            QCOMPARE(seams.lastText(), r.message);
            QCOMPARE(QApplication::focusWidget(), d->Box(r.focus));
            QCOMPARE(grid.Rows(), 1);
        }
        QCOMPARE(d->Text(21), QString());   // the stock refusal empties the warehouse
        box(d, 21)->setText("01");
        // Accepted: the grid shows 2.5 and amount 3.33 × 2.5 = 8.325, shown 8.33. The identity is
        // L3's rowid, and the target's recompute ran once.
        box(d, 19)->setText("2.50");
        QVERIFY(d->Confirm());
        Settle();
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(grid.TextMatrix(1, 7), QStringLiteral("2.5"));
        QCOMPARE(grid.TextMatrix(1, 8), QStringLiteral("8.33"));
        QCOMPARE(grid.TextMatrix(1, 5), QStringLiteral("3.33"));
        QCOMPARE(grid.TextMatrix(1, k.IdentityColumn()).toLongLong(), LineId("dm_inh", "P1", 3));
        QCOMPARE(recomputed, 1);

        // The same slip line again: 2.5 already returned, 1 more is too much.
        d = open();
        Type(box(d, 0), "D2");
        QTest::keyClick(box(d, 0), Qt::Key_Return);
        box(d, 19)->setText("1");
        QVERIFY(!d->Confirm());
        QCOMPARE(seams.lastText(), k.overTotalMessage);
        box(d, 19)->setText("0.5");
        QTest::keyClick(box(d, 19), Qt::Key_Return);
        Settle();
        QCOMPARE(grid.Rows(), 2);   // merged into the first line
        QCOMPARE(grid.TextMatrix(1, 7), QStringLiteral("3"));
        QCOMPARE(grid.TextMatrix(1, 8), QStringLiteral("9.99"));

        // L1 and L2 are identical but separate; both draw on the stock row
        // in warehouse 02, which holds 1.
        d = open();
        // SB lists L1 and L2, heading plus two rows. Enter in the box only moves the focus to the
        // list, and Enter there takes row 1, L1.
        Type(box(d, 1), "SB");
        QCOMPARE(d->List()->Rows(), 3);
        QTest::keyClick(box(d, 1), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d->List());
        QTest::keyClick(d->List(), Qt::Key_Return);
        box(d, 21)->setText("02");
        box(d, 19)->setText("1");
        QVERIFY(d->Confirm());
        Settle();
        d = open();
        Type(box(d, 1), "SB");
        // Row 2 is L2, whose identity differs from the line already added, so it is not merged.
        // Warehouse 02 holds 1 and the first line already draws it, so this one is refused for
        // stock.
        d->List()->SetRow(2);
        d->TakeListRow();
        QVERIFY(d->RowIdentity() != grid.TextMatrix(2, k.IdentityColumn()).toLongLong());
        box(d, 21)->setText("02");
        box(d, 19)->setText("1");
        QVERIFY(!d->Confirm());
        QCOMPARE(seams.lastText(), k.stockShortMessage);
        d->reject();
    }

    // A slip line's amount in the line lists is its price times its
    // quantity in decimal, rounded once: 1.15 × 0.7 = 0.805 is 0.81; an
    // amount beyond the range shows as such.
    void slipLineAmountsInDecimal() {
        // The P9 and X9 slips hold a 1.15 × 0.7 line and a 1e33 × 20 line, whose amount 2e34 is
        // beyond the range the list shows.
        QVERIFY(Exec("insert into dm_inh values ('P9','2026-01-05','S1','Y1','D1','H','',1.15,0.7,13,'01','','','admin'),"
                     "('P9','2026-01-05','S1','Y1','D2','H','',1e33,20,13,'01','','','admin')"));
        QVERIFY(Exec("insert into dm_outh values ('X9','2026-01-05','K1','Y1','D1','H','',1.15,0.7,'',10,13,'01','admin'),"
                     "('X9','2026-01-05','K1','Y1','D2','H','',1e33,20,'',10,13,'01','admin')"));
        // The dialogs are never shown: setting the code box text alone fills the list, and column
        // 7 holds the amounts.
        for (const ReturnKind* k : {&purchase::PurchaseReturnKind(), &sales::SalesReturnKind()}) {
            app::FlexGrid grid;
            InitListGrid(&grid, k->returnColumns);
            // A kind without a new price box is purchase and reads P9; the sales kind reads X9.
            ReturnLineDialog d(*k, {k->newPriceBox < 0 ? "P9" : "X9", &grid, {}});
            d.SetText(0, QStringLiteral("D"));
            QCOMPARE(GridCells(d.List(), 7), QStringList({"0.81", QString(app::kOutOfRangeText)}));
        }
    }

    // A slip line deleted by another program while its dialog was open: 确定
    // says so, never a shortage, keeps the warehouse and adds no line.
    void aLineGoneMeanwhile_data() { AddKinds("isSales"); }
    // D2 is taken with warehouse 01 proposed and quantity 1, then every D2 row of the slip table
    // is deleted, as another program would.
    void aLineGoneMeanwhile() {
        QFETCH(bool, isSales);
        const QString number = SeedKind(isSales);
        const ReturnKind& k = isSales ? sales::SalesReturnKind() : purchase::PurchaseReturnKind();
        app::FlexGrid grid;
        InitListGrid(&grid, k.returnColumns);
        const ReturnTarget target{number, &grid, {}};
        ReturnLineDialog* d = OpenTakingD2(k, target);
        QCOMPARE(d->Text(k.targetBox), QStringLiteral("01"));
        qobject_cast<QLineEdit*>(d->Box(k.quantityBox))->setText("1");
        QVERIFY(Exec(QStringLiteral("delete from %1 where ypbh='D2'").arg(k.slip.table)));
        // Cleared so the check below sees exactly the one message 确定 gives.
        seams.clear();
        QVERIFY(!d->Confirm());
        QCOMPARE(seams.texts(), QStringList{QStringLiteral("此单已没有这条器械记录，退货没有进行！")});
        QCOMPARE(d->Text(k.targetBox), QStringLiteral("01"));
        QCOMPARE(grid.Rows(), 1);
        d->close();
    }

    // The sales line dialog: the price question (12.5 against 12.50 merges,
    // No empties the box), a code that names no warehouse.
    void salesDialog() {
        // The sales dialog proposes the slip line's own price as the new price; any other price in
        // that box asks a Yes/No question on 确定.
        const ReturnKind& k = sales::SalesReturnKind();
        app::FlexGrid grid;
        InitListGrid(&grid, k.returnColumns);
        const ReturnTarget target{"X1", &grid, {}};
        auto open = [&] { return OpenTakingD2(k, target); };
        auto box = [](ReturnLineDialog* d, int i) { return qobject_cast<QLineEdit*>(d->Box(i)); };

        ReturnLineDialog* d = open();
        // After D2 is taken, box 5 shows 3, new price box 21 shows 4.50, warehouse box 23 shows 01
        // with its name in 24, and box 10 shows 3.33.
        QCOMPARE(d->Text(5), QStringLiteral("3"));
        QCOMPARE(d->Text(21), QStringLiteral("4.50"));
        QCOMPARE(d->Text(23), QStringLiteral("01"));
        QCOMPARE(d->Text(24), QStringLiteral("一号库"));
        QCOMPARE(d->Text(10), QStringLiteral("3.33"));

        // A warehouse code with no warehouse is refused with its own message and focus back on box
        // 23.
        box(d, 23)->setText("99");
        QVERIFY(!d->Confirm());
        QCOMPARE(seams.lastText(), k.unknownWarehouseMessage);
        QCOMPARE(QApplication::focusWidget(), d->Box(23));
        box(d, 23)->setText("01");

        // 12.5 typed, the box left: 12.50; asked, answered No: emptied.
        box(d, 21)->setFocus();
        box(d, 21)->setText("12.5");
        box(d, 19)->setFocus();
        QCOMPARE(d->Text(21), QStringLiteral("12.50"));
        box(d, 19)->setText("1");
        seams.clear();
        // One No answer queued: 确定 asks once, titled 询问, and a No empties the price box, returns
        // the focus to it and adds no line.
        seams.answers = {app::MsgAnswer::No};
        QVERIFY(!d->Confirm());
        QCOMPARE(seams.messages.size(), size_t(1));
        QCOMPARE(seams.messages[0].title, QStringLiteral("询问"));
        QCOMPARE(seams.messages[0].buttons, app::MsgButtons::YesNo);
        QCOMPARE(d->Text(21), QString());
        QCOMPARE(QApplication::focusWidget(), d->Box(21));
        QCOMPARE(grid.Rows(), 1);
        // Typed again after the question and left with Tab: "##0.00".
        QTest::keyClicks(box(d, 21), "16.5");
        QTest::keyClick(box(d, 21), Qt::Key_Tab);
        QCOMPARE(d->Text(21), QStringLiteral("16.50"));

        box(d, 21)->setText("12.50");
        // Yes accepts 12.50 for a first line whose column 23 keeps the slip price 3.33.
        seams.answers = {app::MsgAnswer::Yes};
        QVERIFY(d->Confirm());
        Settle();
        QCOMPARE(grid.TextMatrix(1, 7), QStringLiteral("12.50"));
        QCOMPARE(grid.TextMatrix(1, 23), QStringLiteral("3.33"));

        // One more unit at a new price typed into its box, 确定 answered Yes.
        auto returnOneAt = [&](const char* newPrice) {
            ReturnLineDialog* line = open();
            box(line, 21)->setText(newPrice);
            box(line, 19)->setText("1");
            seams.answers = {app::MsgAnswer::Yes};
            QVERIFY(line->Confirm());
            Settle();
        };
        // 12.5 is formatted to 12.50, equal to the first line's price, so it merges: still one
        // line, now quantity 2.
        returnOneAt("12.5");
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(grid.TextMatrix(1, 5), QStringLiteral("2"));
        QCOMPARE(grid.TextMatrix(1, 6), QStringLiteral("10.00"));

        // 确定 with the new price still in its box takes it as "##0.00".
        returnOneAt("16.5");
        QCOMPARE(grid.Rows(), 3);
        QCOMPARE(grid.TextMatrix(2, 7), QStringLiteral("16.50"));

        // The line's own price asks nothing; more than is left is refused by the sum.
        d = open();
        seams.clear();
        box(d, 19)->setText("1.5");
        QVERIFY(!d->Confirm());
        QCOMPARE(seams.messages.size(), size_t(1));
        QCOMPARE(seams.lastText(), k.overTotalMessage);
        d->reject();
    }

    // The slip-line picker: the slip's lines, the pick state set even when
    // nothing is chosen, the filter by one exact value, show-all, and a
    // choice written into the dialog with the warehouse proposed.
    void picker() {
        const ReturnKind& k = purchase::PurchaseReturnKind();
        app::FlexGrid grid;
        InitListGrid(&grid, k.returnColumns);
        auto* d = new ReturnLineDialog(k, {"P1", &grid, {}});
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        Activate(d);
        // F2 in the code box opens the picker of P1's lines: heading plus four rows, P2 excluded,
        // with column 19 hidden at width 0.
        QTest::keyClick(d->Box(0), Qt::Key_F2);
        Settle();
        LookupPicker* p = OpenDialog<LookupPicker>(d);
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("此进货单器械信息"));
        QCOMPARE(p->Grid()->Rows(), 5);
        QCOMPARE(p->Grid()->ColWidth(19), 0);

        // The padded " B2 " still matches exactly, leaving only D2. "B" matches no value exactly,
        // leaving only the heading row.
        seams.inputs = {" B2 "};
        QTest::keyClick(p->Grid(), Qt::Key_F2);
        Settle();
        auto* filter = OpenDialog<ExactQueryDialog>(p);
        QVERIFY(filter);
        QCOMPARE(filter->objectName(), QStringLiteral("frminh1yptd1dhypquire"));
        filter->RunQuery(3);
        Settle();
        QCOMPARE(GridCells(p->Grid(), 1), QStringList{"D2"});
        seams.inputs = {"B"};
        QTest::keyClick(p->Grid(), Qt::Key_F2);
        Settle();
        OpenDialog<ExactQueryDialog>(p)->RunQuery(3);
        Settle();
        QCOMPARE(p->Grid()->Rows(), 1);
        // Choose with no line listed still sets the pick state, from 2 to 1, and keeps the picker
        // open.
        app::PurchaseReturnLinePickState = 2;
        p->Choose();
        QCOMPARE(app::PurchaseReturnLinePickState, 1);
        QVERIFY(p->isVisible());
        // Ctrl+S shows all four lines again; row 3 is L3, whose choice closes the picker and fills
        // code, price, warehouse and name, quantity and identity.
        QTest::keyClick(p->Grid(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(p->Grid()->Rows(), 5);
        p->Grid()->SetRow(3);
        QTest::keyClick(p->Grid(), Qt::Key_Return);
        Settle();
        QVERIFY(!OpenDialog<LookupPicker>(d));
        QCOMPARE(d->Text(0), QStringLiteral("D2"));
        QCOMPARE(d->Text(4), QStringLiteral("3.33"));
        QCOMPARE(d->Text(21), QStringLiteral("01"));
        QCOMPARE(d->Text(22), QStringLiteral("一号库"));
        QCOMPARE(d->Text(19), QStringLiteral("3"));
        QCOMPARE(d->RowIdentity(), LineId("dm_inh", "P1", 3));
        // Typing a code again searches again once its box has the focus.
        Activate(d);
        // Giving the code box the focus again sets the pick state back to 2.
        d->Box(0)->setFocus();
        QCOMPARE(app::PurchaseReturnLinePickState, 2);
        d->reject();
    }

    // The window's header as the command opened it.
    void windowHeader_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("header");   // Text1(0), (5), (1), (2), (3), (4)
        QTest::addColumn<QString>("device");       // a line of the slip, added after
        // " P1 " is answered with spaces and the header still shows P1, so the answer is trimmed.
        QTest::newRow("purchase") << "menuinhtd" << " P1 " << QString()
                                  << QStringList{"P1", "2026-01-05", "S1", "甲供应商", "Y1", "张业务"} << "D2";
        QTest::newRow("sales, names looked up") << "menuxyexit" << "X1" << QString()
                                                << QStringList{"X1", "2026-01-05", "K1", "甲医院", "Y1", "张业务"}
                                                << "D2";
        QTest::newRow("sales without customer") << "menuxyexit" << "X3" << QString()
                                                << QStringList{"X3", "2026-01-07", "", "", "", ""} << "D1";
        // No header row: the slip is still named, so its lines can be returned.
        QTest::newRow("purchase, supplier gone") << "menuinhtd" << "P1" << "delete from gy"
                                                 << QStringList{"P1", "", "", "", "", ""} << "D2";
    }
    void windowHeader() {
        QFETCH(QString, command);
        QFETCH(QString, answer);
        QFETCH(QString, before);
        QFETCH(QStringList, header);
        QFETCH(QString, device);
        // The `before` statement runs before the window opens, so it shapes the header read at
        // opening.
        if (!before.isEmpty()) QVERIFY(Exec(before));
        SeedPurchaseStock();
        OpenMain();
        seams.inputs = {answer};
        RunReturnCommand(*main, command, answer, [&](SlipWindow* win) {
            QStringList shown;
            for (const char* b : {"Text1(0)", "Text1(5)", "Text1(1)", "Text1(2)", "Text1(3)", "Text1(4)"})
                shown << win->HeaderText(QString::fromUtf8(b));
            QCOMPARE(shown, header);
            QVERIFY(win->HeaderBox("Text1(0)")->isReadOnly());
            QCOMPARE(QApplication::focusWidget(), win->Grid());
            // An empty window shows totals 0, 0 and 0.00 and gives the grid the focus.
            QCOMPARE(win->TotalText(2) + "|" + win->TotalText(3) + "|" + win->TotalText(4), QStringLiteral("0|0|0.00"));
            AddLineByKeys(win, 0, device, QString(), "1");
        });
        // Opening the window and adding a line must raise no message at all.
        QCOMPARE(seams.texts(), QStringList());
    }

    // Both windows by keys: Space on an empty grid refused, three lines added
    // through the dialog (code, short code with a list of two, the warehouse
    // picker), the last removed by Delete, Ctrl+E read back, Space commits:
    // the window closes, then confirms; slip lines and stock after.
    void windowByKeys_data() {
        QTest::addColumn<bool>("sales");
        // The second line's warehouse, chosen through the picker; purchase takes L1 out of 02, and
        // sales returns M1 into 02.
        QTest::addColumn<QString>("warehouse");     // line two goes out of / back into it
        QTest::addColumn<QString>("amount");        // the two lines' total
        QTest::addColumn<QStringList>("firstLine"); // sheet row 6, columns 1..4
        QTest::addColumn<QStringList>("stock");
        // Amount 2 × 3.33 + 1 × 10 = 16.66 with the MQ line removed; the purchase stock ends with
        // D2 at 3 - 2 = 1 and 02 at 1 - 1 = 0.
        QTest::newRow("purchase") << false << "02" << "16.66" << QStringList{"D2", "口罩", "B2", "3"}
                                  << QStringList{"D1|B1|10|20|13|01", "D2|B2|3.333|1|4.5|01", "D3|B3|2|0.3|3|01",
                                                 "D1|B1|10|0|13|02"};
        // Amount 2 × 4.50 + 1 × 13 = 22.00; the sales stock ends with 02 at 0 + 1 and a new D2 row
        // holding 2.
        QTest::newRow("sales") << true << "02" << "22.00" << QStringList{"D2", "KZ", "口罩", "B2"}
                               << QStringList{"D1|B1|10|2|13|01", "D1|B1|10|1|13|02", "D2|B2|3.333|2|4.5|01"};
    }
    void windowByKeys() {
        QFETCH(bool, sales);
        QFETCH(QString, warehouse);
        QFETCH(QString, amount);
        QFETCH(QStringList, firstLine);
        QFETCH(QStringList, stock);
        const ReturnKind& k = sales ? sales::SalesReturnKind() : purchase::PurchaseReturnKind();
        const QString number = SeedKind(sales);
        OpenMain();
        seams.inputs = {number};
        QHash<QString, SheetCell> cells;
        RunReturnCommand(*main, sales ? "menuxyexit" : "menuinhtd", number, [&](SlipWindow* win) {
            QCOMPARE(win->objectName(), k.windowForm);
            QCOMPARE(win->windowTitle(), k.windowCaption);
            QCOMPARE(win->Grid()->ColWidth(k.IdentityColumn()), 0);
            QCOMPARE(win->ToolAction("add")->text(), QStringLiteral("添加退货器械"));
            QCOMPARE(win->ToolAction("Exit")->text(), k.exitCaption);
            QAction* commit = win->ToolAction(k.commitKey);
            QVERIFY(commit);
            QCOMPARE(commit->text(), k.commitCaption);
            // The bottom buttons stand in one toolbar, in this order.
            QStringList bottom;
            for (QAction* a : win->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions()) bottom << a->text();
            QCOMPARE(bottom, (QStringList{QStringLiteral("转Excel"), k.commitCaption, k.exitCaption}));
            // Space in the grid and the commit action are both refused on an empty grid, giving
            // two identical warnings while the window stays open.
            QTest::keyClick(win->Grid(), Qt::Key_Space);
            commit->trigger();
            QCOMPARE(seams.texts(), QStringList(2, QStringLiteral("器械信息不能为空,请添加器械")));
            QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
            QVERIFY(win->isVisible());

            AddLineByKeys(win, 0, "D2", QString(), "2");
            AddLineByKeys(win, 1, "SB", warehouse, "1");
            // 2 + 1 + 0.3 = 3.3; the MQ line is current (row 3) and Delete removes it, leaving 2
            // lines totalling 3.
            AddLineByKeys(win, 1, "MQ", QString(), "0.3");
            QCOMPARE(win->TotalText(3), QStringLiteral("3.3"));
            QCOMPARE(win->Grid()->Row(), 3);
            QTest::keyClick(win->Grid(), Qt::Key_Delete);
            QCOMPARE(win->LineCount(), 2);
            QCOMPARE(win->TotalText(2) + "|" + win->TotalText(3) + "|" + win->TotalText(4), "2|3|" + amount);
            QCOMPARE(win->Grid()->TextMatrix(2, k.returnTargetColumn), warehouse);

            // With opening refused, Ctrl+E still saves the workbook and says where. HOME points at
            // a temporary directory, removed at the end of the block, so the file does not stay
            // behind.
            seams.openSucceeds = false;
            {
                QTemporaryDir home;   // the workbook is kept in its documents folder
                const QByteArray oldHome = qgetenv("HOME");
                qputenv("HOME", QFile::encodeName(home.path()));
                QTest::keyClick(win->Grid(), Qt::Key_E, Qt::ControlModifier);
                qputenv("HOME", oldHome);
            }
            QVERIFY(seams.lastText().startsWith(kNoExcelMessage + QStringLiteral("\n工作簿已保存在：")));
            seams.openSucceeds = true;
            // Files recorded as opened are removed so the next export is the only one recorded.
            for (const QString& f : seams.openedDocuments) QFile::remove(f);
            seams.openedDocuments.clear();
            // Ctrl+Shift+E opens nothing; plain Ctrl+E opens one workbook, whose first sheet is
            // read into cells before the file is removed.
            QTest::keyClick(win->Grid(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(seams.openedDocuments.size(), size_t(0));
            QTest::keyClick(win->Grid(), Qt::Key_E, Qt::ControlModifier);
            QCOMPARE(seams.openedDocuments.size(), size_t(1));
            QString error;
            QVERIFY2(ReadFirstSheet(seams.openedDocuments.back(), cells, &error), qPrintable(error));
            QFile::remove(seams.openedDocuments.back());

            seams.clear();
            // Space commits: the window closes, and only then does the success message, titled 信息,
            // appear.
            QTest::keyClick(win->Grid(), Qt::Key_Space);
        });
        QCOMPARE(seams.texts(), QStringList{"器械已成功退货！"});
        QCOMPARE(seams.messages.back().title, QStringLiteral("信息"));
        QVERIFY(!OpenDialog<SlipWindow>(main.get()));

        // The sheet: caption, header, headings, lines without the hidden columns, totals.
        const int last = k.returnExportColumns;
        QCOMPARE(cells.value("C1").text, k.windowCaption);
        QCOMPARE(cells.value("A2").text, k.numberLabel);
        QCOMPARE(cells.value("B2").text, number);
        QCOMPARE(cells.value("D2").text, QStringLiteral("2026-01-05"));
        QCOMPARE(cells.value("D4").text, QStringLiteral("张业务"));
        QCOMPARE(cells.value(CellRef(5, last)).text, QStringLiteral("备注"));
        for (int r = 5; r <= 8; ++r)
            for (int c = last + 1; c <= last + 2; ++c) QVERIFY2(!cells.contains(CellRef(r, c)), qPrintable(CellRef(r, c)));
        QStringList line;
        for (int c = 1; c <= 4; ++c) line << cells.value(CellRef(6, c)).text;
        QCOMPARE(line, firstLine);
        QStringList totals;
        for (int c = 1; c <= 6; ++c) {
            // The figures are numbers: the amount shows two decimals.
            const SheetCell cell = cells.value(CellRef(8, c));
            // Numeric cells are compared through their value; column 6 is formatted with two
            // decimals because the amount is the only figure shown that way.
            totals << (!cell.isNumber ? cell.text
                       : c == 6       ? QString::number(cell.number, 'f', 2)
                                      : QString::number(cell.number));
        }
        QCOMPARE(totals, (QStringList{"器械记录数:", "2", "合计退货数量:", "3", "合计退货金额:", amount}));

        // D2 lowered by 2; one of the two identical D1 lines by 1, the other kept.
        const QString slipQuantities = QStringLiteral("select ypbh,%1 from %2 where %3=? order by ypbh,%1")
                                           .arg(k.slip.quantityColumn, k.slip.table, k.slip.numberColumn);
        // Sorted by code and quantity: one identical D1 line drops 5 to 4 and the other stays 5,
        // D2 drops 3 to 2... to 1 after returning 2, and D3 stays 0.3 because its return line was
        // deleted.
        QCOMPARE(Rows(slipQuantities, {number}), (QStringList{"D1|4", "D1|5", "D2|1", "D3|0.3"}));
        QCOMPARE(StockRows(), stock);
    }

    // The slip line's price, quantity and amount, the returned quantity and
    // its amount read whole in the line dialog, and the totals in the window,
    // up to the largest the boxes hold: the boxes widen, the dialog with them,
    // the window keeps its size, nothing overlaps and nothing leaves its frame.
    void figuresReadWhole_data() {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        // 999999999999 × 9999999999 = 10^22 - 10^12 - 10^10 + 1 = 9999999998990000000001, 22
        // digits, while 9.99e33 × 1 is 34 digits.
        QTest::newRow("purchase, 22 digits") << false << 999999999999.0 << "9999999999" << "9999999998990000000001.00";
        QTest::newRow("purchase, 34 digits") << false << 9.99e33 << "1" << "9990000000000000000000000000000000.00";
        QTest::newRow("sales, 22 digits") << true << 999999999999.0 << "9999999999" << "9999999998990000000001.00";
        QTest::newRow("sales, 34 digits") << true << 9.99e33 << "1" << "9990000000000000000000000000000000.00";
    }
    void figuresReadWhole() {
        QFETCH(bool, sales);
        QFETCH(double, price);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        const ReturnKind& k = sales ? sales::SalesReturnKind() : purchase::PurchaseReturnKind();
        // Bound in order to the three placeholders: price, quantity and price again.
        const QVariantList line{price, quantity.toDouble(), price};
        if (sales)
            QVERIFY(Exec("insert into dm_outh values ('X9','2026-01-05','K1','Y1','D1','BX','',?,?,'',1,?,'01','admin')",
                         line));
        else
            QVERIFY(Exec("insert into dm_inh values ('P9','2026-01-05','S1','Y1','D1','BX','',?,?,?,'01','','','admin')",
                         line));
        // Purchase stock holds the whole quantity so the return is not short; sales stock holds 0
        // at price 1 and is only added to.
        QVERIFY(Exec("insert into dm_kucun values ('D1','BX','',?,?,?,'01')",
                     {sales ? 1.0 : price, sales ? 0.0 : quantity.toDouble(), price}));
        OpenMain();
        const QString number = sales ? QStringLiteral("X9") : QStringLiteral("P9");
        seams.inputs = {number};
        RunReturnCommand(*main, sales ? "menuxyexit" : "menuinhtd", number, [&](SlipWindow* win) {
            const QSize design = win->size();
            ReturnLineDialog* d = OpenLineDialog(win);
            QVERIFY(d);
            const QSize dialogDesign = d->size();
            Type(DialogBox(d, 0), QStringLiteral("D1"));
            QTest::keyClick(DialogBox(d, 0), Qt::Key_Return);
            QVERIFY(!d->ListShown());
            // The slip line's amount must read whole in its box, and so must the returned amount
            // once the quantity is typed.
            QCOMPARE(d->Text(k.lineAmountBox), amount);
            QLineEdit* q = DialogBox(d, k.quantityBox);
            q->setFocus();
            q->selectAll();
            Type(q, quantity);
            QCOMPARE(d->Text(k.amountBox), amount);
            QString hidden = HiddenFigures(d);
            QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
            // The boxes may widen, but the dialog keeps its height; after Enter no message appears
            // and the window keeps its size while its total shows the amount.
            QCOMPARE(d->height(), dialogDesign.height());
            QTest::keyClick(q, Qt::Key_Return);
            Settle();
            QVERIFY2(seams.messages.empty(), qPrintable(seams.lastText()));
            QCOMPARE(win->TotalText(4), amount);
            QCOMPARE(win->size(), design);
            hidden = HiddenFigures(win);
            QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        });
    }

    // A commit refused or failed in the window: the "警告" with its reason,
    // the window open with its lines, nothing changed; Esc then drops them.
    // Killed at any moment while the window commits (its own transaction), a
    // return of 1,000 lines leaves every slip line and stock row as before, or
    // all returned.
    void crashDuringReturnKeepsAllOrNothing() {
        QStringList slip, stock;
        // 1,000 slip lines of 2 and 1,000 matching stock rows of 2, so each returned line lowers
        // both sums by 1.
        for (int i = 0; i < 1000; ++i) {
            slip << QStringLiteral("('PK','2026-02-01','S1','Y1','D1','K%1','',10,2,13,'01','','','admin')").arg(i);
            stock << QStringLiteral("('D1','K%1','',10,2,13,'01')").arg(i);
        }
        QVERIFY(Exec("insert into dm_inh values " + slip.join(',')));
        QVERIFY(Exec("insert into dm_kucun values " + stock.join(',')));
        int whole = 0, none = 0;
        // After each killed child the sums must both be 2000 (nothing returned) or both 1000 (all
        // returned), with the file intact. A whole return is reset to 2 so every run starts from
        // the same state.
        auto check = [&](bool) {
            const long long left = Count("select sum(in_sl) from dm_inh where inhbh='PK'");
            const long long onHand = Count("select sum(sl) from dm_kucun where pi_no like 'K%'");
            QCOMPARE(Rows("pragma integrity_check"), QStringList{"ok"});
            QVERIFY2((left == 2000 && onHand == 2000) || (left == 1000 && onHand == 1000),
                     qPrintable(QStringLiteral("%1 %2").arg(left).arg(onHand)));
            if (left == 2000) {
                ++none;
            } else {
                ++whole;
                QVERIFY(Exec("update dm_inh set in_sl=2 where inhbh='PK'") &&
                        Exec("update dm_kucun set sl=2 where pi_no like 'K%'"));
            }
        };
        long long saveMs = 0;
        // KillDuringSave (not in this file) receives the role, the database, 8, the check and the
        // timing out-parameter, and returns the count checked against at least 3.
        const int inside = KillDuringSave(QStringLiteral("return"), db.path(), 8, check, &saveMs);
        QVERIFY2(inside >= 3, qPrintable(QString::number(inside)));
        // The first run goes to its end (whole) before the kills.
        qInfo("a return of 1,000 lines took %lld ms; %d kills inside the transaction: %d whole, %d none", saveMs,
              inside, whole - 1, none);
    }

    void windowCommitFails_data() {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<QString>("sabotage");
        QTest::addColumn<QString>("hold");   // another program holds the file so while committing
        QTest::addColumn<QString>("message");
        QTest::newRow("purchase, slip line gone")
            << false << "delete from dm_inh where ypbh='D2'" << QString()
            << "第2行（器械编号D2，口罩，批号B2）：此单已没有这条器械记录，退货没有进行！";
        // The trigger aborts the D2 stock insert of the sales commit; the message wraps the
        // database's abort text.
        QTest::newRow("sales, stock insert fails")
            << true
            << "create trigger boom before insert on dm_kucun when new.ypbh='D2' "
               "begin select raise(abort,'注入的故障'); end"
            << QString() << "退货没有完成，数据没有改变：数据不符合数据库的规则（注入的故障）";
        // Both hold kinds give the same message.
        const QString held = QStringLiteral("退货没有完成，数据没有改变：数据库正被其他程序使用，请稍后再试（database is locked）");
        QTest::newRow("purchase, file held for writing") << false << QString() << "begin immediate" << held;
        QTest::newRow("purchase, file held for reading too") << false << QString() << "begin exclusive" << held;
        QTest::newRow("sales, file held for writing") << true << QString() << "begin immediate" << held;
        QTest::newRow("sales, file held for reading too") << true << QString() << "begin exclusive" << held;
    }
    void windowCommitFails() {
        QFETCH(bool, sales);
        QFETCH(QString, sabotage);
        QFETCH(QString, hold);
        QFETCH(QString, message);
        const ReturnKind& k = sales ? sales::SalesReturnKind() : purchase::PurchaseReturnKind();
        const QString number = SeedKind(sales);
        OpenMain();
        seams.inputs = {number};
        QStringList slip, stock;
        RunReturnCommand(*main, sales ? "menuxyexit" : "menuinhtd", number, [&](SlipWindow* win) {
            // MQ 0.1 and D2 1 make the total quantity 1.1, checked again after the failure.
            AddLineByKeys(win, 1, "MQ", QString(), "0.1");
            AddLineByKeys(win, 0, "D2", QString(), "1");
            const QStringList lines = GridRows(win->Grid());
            // The sabotage runs after the lines are added, and the snapshots follow it, so the
            // final comparison is against the state the commit met.
            if (!sabotage.isEmpty()) QVERIFY(Exec(sabotage));
            slip = SlipRows(k);
            stock = StockRows();
            seams.clear();
            sqlite3* other = nullptr;
            if (!hold.isEmpty()) {
                // A short busy wait lets the commit give up quickly against the second
                // connection's lock; the wait is set back to 5000 once that lock is rolled back.
                app::SetBusyWait(300);
                QCOMPARE(sqlite3_open(QFile::encodeName(db.path()).constData(), &other), SQLITE_OK);
                QCOMPARE(sqlite3_exec(other, hold.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            }
            // Space commits while the other connection still holds its transaction.
            QTest::keyClick(win->Grid(), Qt::Key_Space);
            if (other) {
                QCOMPARE(sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr), SQLITE_OK);
                sqlite3_close(other);
                app::SetBusyWait(5000);
            }
            QCOMPARE(seams.texts(), QStringList{message});
            QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
            QVERIFY(win->isVisible());
            // The failed commit keeps the window open with the same lines and totals; Esc then
            // closes it without a further message.
            QCOMPARE(GridRows(win->Grid()), lines);
            QCOMPARE(win->TotalText(3), QStringLiteral("1.1"));
            QTest::keyClick(win->Grid(), Qt::Key_Escape);
            QVERIFY(!win->isVisible());
        });
        QCOMPARE(seams.texts(), QStringList{message});
        QCOMPARE(SlipRows(k), slip);
        QCOMPARE(StockRows(), stock);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // In the kill-child role the process runs one return against the given database and exits with
    // its result instead of running the tests.
    if (!KillChildRole().isEmpty()) {
        app::SetDatabasePath(KillChildDatabase());
        return ReturnInChild();
    }
    TestReturns test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_returns.moc"
