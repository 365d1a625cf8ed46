// The print buttons of the list windows: the paper each window read when it
// opened, and what it hands the list print program (title, rows, totals,
// operator), checked on the recorded printout.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QtTest>

#include "app/registry.h"
#include "app/shared.h"
#include "forms/listwindow.h"
#include "printing/listprint.h"
#include "printing/page.h"
#include "purchase/purchaseplan.h"
#include "stock/stock.h"
#include "tests/support.h"

using namespace testing_support;
using app::PaperSize;

// Registers PaperSize with the meta-type system so paperReadOnOpening_data can add it as a column
// type and paperReadOnOpening can read it back with QFETCH.
Q_DECLARE_METATYPE(app::PaperSize)

namespace {

// Describes one list window under test: how to build it, the setting key its paper code is read
// from, and the document name and spaced-out title that the printout must carry.
struct ListWindowCase {
    const char* name;
    // Returns the window's configuration by reference and is called again each time a window is
    // built with forms::MakeListWindow.
    const forms::ListConfig& (*config)();
    const char* setting;
    const char* documentName;
    const char* title;
};

// The order of the rows matters: paperReadOnOpening runs over indexes 0 to 2, while
// historiesStandTheirButtonsApart uses only 1 and 2, the two histories, so reordering the rows
// changes which windows each test covers.
const ListWindowCase kWindows[] = {
    {"stock list", &stock::StockListConfig, "Top12", "库存信息", "库  存  信  息"},
    {"price history", &stock::PriceHistoryConfig, "Top13", "调价历史", "调  价  历  史"},
    {"quantity history", &stock::QuantityHistoryConfig, "Top14", "数量调整历史", "数 量 调 整 历 史"},
};

// Returns the first text item placed exactly at (x, y), comparing the doubles with ==, so callers
// must give the printer's coordinates to the unit; returns nullptr when no text item is there,
// which the expiry-date check in stockListPrintsWhatItShows relies on.
const printing::PageItem* TextAt(const printing::RecordedPage& page, double x, double y) {
    for (const printing::PageItem& i : page.items)
        if (i.kind == printing::PageItem::Text && i.x == x && i.y == y) return &i;
    return nullptr;
}

}  // namespace

// Every test shares one temporary database, seeded once in initTestCase, and one set of recording
// seams installed for the whole run.
class TestListPrintWindows : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Collects shown messages, printed documents and their papers in place of real output; init
    // empties it before each test so the size checks count only that test's output.
    app::RecordingSeams seams;
    // Created in initTestCase rather than at construction, and kept until the test object is
    // destroyed, so every test runs under the recording seams.
    std::unique_ptr<app::ScopedSeams> scoped;

private slots:
    // Seeds rows for all the tests: one category, two devices, two warehouses, one stock row per
    // device, one price-history row and one quantity-history row.
    void initTestCase() {
        scoped = std::make_unique<app::ScopedSeams>(&seams);
        // Every footer check compares the operator line against this name.
        app::CurrentUserName = QStringLiteral("王五");
        QVERIFY(Exec("insert into dm_yplb values ('01','注射器类','')"));
        // The first device has a long name and a long maker so that its printed cells must wrap;
        // the second device's entries fit on one line.
        QVERIFY(Exec("insert into dm_yp values "
                     "('0001','一次性使用无菌注射器','YCX','01','支','5ml','江西洪达医疗器械集团','证1',12.5,15,10,2,''),"
                     "('0002','医用纱布','YYSB','01','盒','10cm','厂B','证2',3,4,0,5,'')"));
        QVERIFY(Exec("insert into dm_ck values ('C1','一号库',''),('C2','二号库','')"));
        // The second stock row has an empty expiry date, which the printout must leave blank;
        // quantities and prices here give the totals checked in the footer.
        QVERIFY(Exec("insert into dm_kucun values ('0001','B1','2027-01-01',2.5,4,3,'C1'),"
                     "('0002','B2','',1,10,1.5,'C2')"));
        // The price-history row for device 0001, printed as 0001, C1, its date, 3.00 and 3.50 in
        // historiesPrintWhatTheyShow.
        QVERIFY(Exec("insert into kucuntj values ('2026-03-01','0001','B1','2027-01-01',2.5,3,3.5,'C1')"));
        // The quantity-history row for device 0002; its 12 and 10 are printed along with their
        // difference, -2.
        QVERIFY(Exec("insert into dm_kucuntsh values ('2026-03-02','0002','B2','',1,12,10,1.5,'C2')"));
    }
    void init() { seams.clear(); }
    // Closes any top-level window a test left open, for example when a failed QVERIFY returned
    // before the delete.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    }

    void paperReadOnOpening_data();
    void paperReadOnOpening();
    void stockListPrintsWhatItShows();
    void historiesPrintWhatTheyShow();
    void planPrintsOnItsPaper();
    void historiesStandTheirButtonsApart();
};

// The two histories: 打印, 转Excel and 退回 each in a toolbar of its own, in
// this order at the bottom right, 100 twips apart, the last 100 twips from
// the right edge.
void TestListPrintWindows::historiesStandTheirButtonsApart() {
    // Indexes 1 and 2 in kWindows are the price history and the quantity history.
    for (int w : {1, 2}) {
        forms::ListWindow* list = forms::MakeListWindow(kWindows[w].config(), nullptr);
        list->show();
        // The toolbar geometry is only laid out once the window is shown and exposed; measuring
        // earlier would read default positions.
        QVERIFY(QTest::qWaitForWindowExposed(list));
        std::vector<QRect> bars;
        // For each key, the toolbar that holds that action is searched for; it must be visible and
        // hold that one action and nothing else.
        for (const char* key : {"print", "Excel", "exit"}) {
            QToolBar* bar = nullptr;
            for (QToolBar* b : list->findChildren<QToolBar*>())
                if (b->actions().contains(list->ToolAction(QString::fromLatin1(key)))) bar = b;
            QVERIFY2(bar && bar->isVisible(), key);
            QCOMPARE(bar->actions().size(), 1);
            bars.push_back(bar->geometry());
        }
        // QRect::right() is inclusive, hence the +1: the space from one bar's last pixel to the
        // next bar's left edge must be exactly Px(100), and all bars share the first bar's top.
        for (size_t i = 1; i < bars.size(); ++i) {
            QVERIFY(!bars[i - 1].intersects(bars[i]));
            QCOMPARE(bars[i].left() - (bars[i - 1].right() + 1), forms::Px(100));
            QCOMPARE(bars[i].top(), bars[0].top());
        }
        // The gap between the last bar, 退回, and the window's right edge must also be Px(100).
        QCOMPARE(list->width() - (bars.back().right() + 1), forms::Px(100));
        delete list;
    }
}

// The purchase plan prints on the paper of "Top15" as read when it opened,
// with its total in figures and in words on the last page.
void TestListPrintWindows::planPrintsOnItsPaper() {
    // Saved as b before the window is built, then changed to c after Load; a printout on paper B
    // shows the setting was read at opening, not when printing.
    app::SaveSetting(QStringLiteral("Top15"), QStringLiteral("b"));
    auto* plan = new purchase::PurchasePlanWindow(nullptr);
    // The query is set before Load, which must succeed before anything is printed.
    plan->txtSQL = purchase::PurchasePlanQuery();
    QVERIFY(plan->Load());
    app::SaveSetting(QStringLiteral("Top15"), QStringLiteral("c"));
    plan->PrintList();
    // Any recorded message fails the test, with the last message's text shown in the failure
    // output.
    QVERIFY2(seams.messages.empty(), qPrintable(seams.lastText()));
    QCOMPARE(seams.printed.size(), size_t(1));
    QCOMPARE(seams.printedPapers[0], PaperSize::B);
    const printing::RecordedPage& last = seams.printed[0]->pages.back();
    // The total in figures is looked up on the last page only, and its text must end with the
    // exact text of the window's total box.
    const printing::PageItem* figures = last.findText(QStringLiteral("合计金额(小写)："));
    QVERIFY(figures);
    QVERIFY(figures->text.endsWith(plan->TotalBox()->text()));
    delete plan;
}

// Fifteen rows, five codes for each of the three windows: a, b and c select A4, B and C; an
// upper-case B and an empty code both fall back to A4, so the code is matched with its case.
void TestListPrintWindows::paperReadOnOpening_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("code");
    QTest::addColumn<PaperSize>("paper");
    for (int w = 0; w < 3; ++w) {
        QTest::addRow("%s a", kWindows[w].name) << w << QStringLiteral("a") << PaperSize::A4;
        QTest::addRow("%s b", kWindows[w].name) << w << QStringLiteral("b") << PaperSize::B;
        QTest::addRow("%s c", kWindows[w].name) << w << QStringLiteral("c") << PaperSize::C;
        QTest::addRow("%s B", kWindows[w].name) << w << QStringLiteral("B") << PaperSize::A4;
        QTest::addRow("%s empty", kWindows[w].name) << w << QString() << PaperSize::A4;
    }
}

// The print button prints on the paper of the setting as it was when the
// window opened; a change made while it is open counts from the next opening.
void TestListPrintWindows::paperReadOnOpening() {
    QFETCH(int, window);
    QFETCH(QString, code);
    QFETCH(PaperSize, paper);
    const ListWindowCase& c = kWindows[window];
    // The code is saved before the window is built, so it is the value the window reads at
    // opening.
    app::SaveSetting(QString::fromUtf8(c.setting), code);
    forms::ListWindow* list = forms::MakeListWindow(c.config(), nullptr);
    list->show();
    // While the window is open the setting is changed to a different code: c becomes b, and every
    // other code becomes c, so the printed paper can only match the code read at opening.
    app::SaveSetting(QString::fromUtf8(c.setting), code == QStringLiteral("c") ? QStringLiteral("b")
                                                                                : QStringLiteral("c"));
    QAction* print = list->ToolAction(QStringLiteral("print"));
    QVERIFY(print);
    print->trigger();
    QVERIFY2(seams.messages.empty(), qPrintable(seams.lastText()));
    // One print request must record exactly one paper and one finished document with a single
    // page.
    QCOMPARE(seams.printedPapers.size(), size_t(1));
    QCOMPARE(seams.printedPapers[0], paper);
    const printing::RecordedDocument& doc = *seams.printed[0];
    QCOMPARE(doc.name, QString::fromUtf8(c.documentName));
    QVERIFY(doc.ended);
    QCOMPARE(doc.pages.size(), size_t(1));
    // The page's scale height must be the height printing::PageHeight gives for the expected
    // paper.
    QCOMPARE(doc.pages[0].scaleHeight, double(printing::PageHeight(paper)));
    // The title is found by its first character, then compared in full, spaces included.
    const printing::PageItem* title = doc.pages[0].findText(QString::fromUtf8(c.title).left(1));
    QVERIFY(title);
    QCOMPARE(title->text, QString::fromUtf8(c.title));
    // The title is centred across 11500 units: x equals half of what remains after the width that
    // printing::TitleWidth measures for the window's title label.
    QCOMPARE(title->x, (11500 - printing::TitleWidth(list->TitleLabel()->text(), true)) / 2);
    delete list;
}

void TestListPrintWindows::stockListPrintsWhatItShows() {
    // Paper c is read for the stock list; the positions below are checked on that paper.
    app::SaveSetting(QStringLiteral("Top12"), QStringLiteral("c"));
    forms::ListWindow* list = forms::MakeListWindow(stock::StockListConfig(), nullptr);
    list->show();
    list->ToolAction(QStringLiteral("print"))->trigger();
    QCOMPARE(seams.printed.size(), size_t(1));
    const printing::RecordedPage& page = seams.printed[0]->pages[0];
    // The page counter shows one page of one.
    QCOMPARE(page.findText(QStringLiteral("共"))->text, QStringLiteral("共1页  第1页"));
    // Row 1 (device 0001): its name wraps, the maker wraps at 9, the prices as the grid shows them.
    QCOMPARE(TextAt(page, 550, 1565)->text, QStringLiteral("0001"));
    // A cell that wraps puts its lines at 1505 and 1635; a cell of one line sits at 1565.
    QCOMPARE(TextAt(page, 1340, 1505)->text, QStringLiteral("一次性使用无"));
    QCOMPARE(TextAt(page, 1340, 1635)->text, QStringLiteral("菌注射器"));
    QCOMPARE(TextAt(page, 6400, 1505)->text, QStringLiteral("江西洪达医"));
    // The category name wraps too, leaving one character on its second line.
    QCOMPARE(TextAt(page, 4300, 1505)->text, QStringLiteral("注射器"));
    QCOMPARE(TextAt(page, 4300, 1635)->text, QStringLiteral("类"));
    QCOMPARE(TextAt(page, 7335, 1565)->text, QStringLiteral("一号库"));
    // The quantity is printed as a whole number and the prices with two decimals.
    QCOMPARE(TextAt(page, 8650, 1565)->text, QStringLiteral("4"));
    QCOMPARE(TextAt(page, 9365, 1565)->text, QStringLiteral("2.50"));
    QCOMPARE(TextAt(page, 10050, 1565)->text, QStringLiteral("3.00"));
    // Row 2 has no expiry date: nothing between its rules.
    QVERIFY(!TextAt(page, 3300, 400 + 1565));
    QVERIFY(page.hasLine(3250, 400 + 1450, 3250, 400 + 1850));
    // The footer: the window's own totals, the operator.
    QCOMPARE(TextAt(page, 550, 800 + 1500)->text, QStringLiteral("合计金额(按进价)：20.00"));
    // The same sum with the second price of each row: 4 × 3 + 10 × 1.5 = 27.00.
    QCOMPARE(TextAt(page, 6000, 800 + 1500)->text, QStringLiteral("(按预售价)：27.00"));
    // The operator line comes 300 units below the totals line.
    QCOMPARE(TextAt(page, 550, 800 + 1800)->text, QStringLiteral("制单人：王五"));
    delete list;
}

void TestListPrintWindows::historiesPrintWhatTheyShow() {
    // The two histories read different codes, a and b, to show that each window uses its own
    // setting.
    app::SaveSetting(QStringLiteral("Top13"), QStringLiteral("a"));
    app::SaveSetting(QStringLiteral("Top14"), QStringLiteral("b"));
    forms::ListWindow* price = forms::MakeListWindow(stock::PriceHistoryConfig(), nullptr);
    price->show();
    price->ToolAction(QStringLiteral("print"))->trigger();
    forms::ListWindow* quantity = forms::MakeListWindow(stock::QuantityHistoryConfig(), nullptr);
    quantity->show();
    quantity->ToolAction(QStringLiteral("print"))->trigger();
    QVERIFY2(seams.messages.empty(), qPrintable(seams.lastText()));
    // The printouts are recorded in print order, so index 0 is the price history and index 1 the
    // quantity history.
    QCOMPARE(seams.printed.size(), size_t(2));

    const printing::RecordedPage& p = seams.printed[0]->pages[0];
    QCOMPARE(TextAt(p, 550, 1565)->text, QStringLiteral("0001"));
    QCOMPARE(TextAt(p, 4200, 1565)->text, QStringLiteral("C1"));          // the warehouse code
    QCOMPARE(TextAt(p, 7335, 1565)->text, QStringLiteral("2026-03-01"));
    QCOMPARE(TextAt(p, 9365, 1565)->text, QStringLiteral("3.00"));
    QCOMPARE(TextAt(p, 10050, 1565)->text, QStringLiteral("3.50"));
    // The histories have one row each and no totals line, so the operator line sits 400 units
    // below the single row's footer position.
    QCOMPARE(TextAt(p, 550, 400 + 1600)->text, QStringLiteral("制单人：王五"));

    const printing::RecordedPage& q = seams.printed[1]->pages[0];
    // The quantity history was opened with code b in Top14, so the page's scale height is the one
    // for that paper.
    QCOMPARE(q.scaleHeight, 7666.0);
    QCOMPARE(TextAt(q, 1340, 1565)->text, QStringLiteral("医用纱布"));
    QCOMPARE(TextAt(q, 1340, 1565)->size, 7.0);                            // split column, one line
    QCOMPARE(TextAt(q, 8900, 1565)->text, QStringLiteral("12"));
    QCOMPARE(TextAt(q, 9600, 1565)->text, QStringLiteral("10"));
    // The third figure is the new quantity minus the old one from the seeded row: 10 − 12 = −2.
    QCOMPARE(TextAt(q, 10300, 1565)->text, QStringLiteral("-2"));
    QCOMPARE(TextAt(q, 550, 400 + 1600)->text, QStringLiteral("制单人：王五"));
    delete price;
    delete quantity;
}

// QTEST_MAIN builds the application object needed for the widgets and runs every private slot in
// turn.
QTEST_MAIN(TestListPrintWindows)
#include "tst_listprint_windows.moc"
