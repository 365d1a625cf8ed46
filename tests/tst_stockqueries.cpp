// The stock queries on the stock list and on a second stock view: field
// buttons with their typed answers, the two comparisons and the fuzzy search.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "forms/lookuppicker.h"
#include "stock/stock.h"
#include "stock/stockqueries.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace forms;
using namespace stock;
using namespace testing_support;

namespace {

// Scans the exact-query buttons in order and returns the index of the first whose caption equals
// the given text, or -1 when none does; the tests pass that index to Button and RunQuery.
int ButtonIndex(const QString& caption) {
    const auto& buttons = StockQueryConfig().buttons;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].caption == caption) return int(i);
    return -1;
}

// A second stock view beside the stock list (the stock-row picker's place).
PickerConfig SecondView() {
    // The view takes its columns from StockGridColumns and its full listing from
    // StockListStatement, so Batches can read column 4 of its grid just as it does for the stock
    // list.
    PickerConfig s;
    s.formName = QStringLiteral("stockview");
    s.columns = StockGridColumns();
    s.showAll = StockListStatement();
    return s;
}

}  // namespace

// Each test gets a freshly reset database and cleared seams from init, opens its own windows and
// has them closed by cleanup.
class TestStockQueries : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Queued entries in seams.inputs answer the prompts a query raises, and seams.messages
    // collects every message shown, so the tests run without a person at the keyboard.
    app::RecordingSeams seams;
    // Created once in initTestCase and held for the whole run, so the recording seams stay
    // installed across every test.
    std::unique_ptr<app::ScopedSeams> scoped;

    // The window has no parent and is not deleted here; cleanup closes it after each test.
    ListWindow* OpenList() {
        ListWindow* list = MakeListWindow(StockListConfig(), nullptr);
        list->show();
        return list;
    }
    // The batch of every row shown (column 4), which names the rows of the fixture.
    static QStringList Batches(const app::FlexGrid* g) { return GridCells(g, 4); }

private slots:
    void initTestCase() { scoped = std::make_unique<app::ScopedSeams>(&seams); }
    // The fixture's stock rows list purchase price, quantity and sale price as the fourth, fifth
    // and sixth values. For example b1 holds 15 at 12.5, which is a purchase value of 187.5 and a
    // sale value of 300.
    void init() {
        db.reset();
        seams.clear();
        QVERIFY(Exec("insert into dm_yplb values ('01','注射器类',''),('02','敷料类','')"));
        // The doubled quote in '厂''B' stores the text 厂'B, which the "a quote" row of fieldButtons
        // looks for. Devices 0002 and 0003 have an empty spec.
        QVERIFY(Exec("insert into dm_yp values "
                     "('0001','一次性注射器','YCXZSQ','01','支','5ml','厂A','证1',0,0,0,0,''),"
                     "('0002','医用纱布','YYSB','02','盒','','厂''B','证2',0,0,0,0,''),"
                     "('0003','血压计','XYJ','01','台','','','',0,0,0,0,'')"));
        QVERIFY(Exec("insert into dm_ck values ('C1','一号库',''),('C2','二号库','')"));
        // b2 has an empty expiry and b3 a quantity of 0. The comparison and search rows below rely
        // on these two edge cases.
        QVERIFY(Exec("insert into dm_kucun values "
                     "('0001','b1','2027-03-01',12.5,15,20,'C1'),"
                     "('0001','b2','',5.5,2,8,'C2'),"
                     "('0002','b3','2025-03-15',3,0,4,'C1'),"
                     "('0003','b4','2026-01-01',1,5,1.5,'C2')"));
    }
    // Closing every top-level window keeps lists and dialogs from one test out of the next test's
    // OpenDialog lookups.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        Settle();
    }

    // Each row gives a button caption, the answer queued for its prompt, and the batches expected
    // afterwards. " 0001 " is trimmed and matches b1 and b2, but "00" matches nothing because a
    // match must be whole. An empty answer counts as cancelled and leaves all four rows.
    void fieldButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("batches");
        QTest::newRow("code, blanks around") << "器械编号" << "  0001 " << QStringList({"b1", "b2"});
        QTest::newRow("code, a prefix is not a match") << "器械编号" << "00" << QStringList();
        QTest::newRow("blanks only: empty text") << "规格" << "   " << QStringList({"b3", "b4"});
        QTest::newRow("a quote") << "厂家名称" << "厂'B" << QStringList({"b3"});
        QTest::newRow("percent is no pattern") << "器械名称" << "%" << QStringList();
        QTest::newRow("price with its unit") << "进库单价" << "12.5元" << QStringList({"b1"});
        QTest::newRow("price as shown") << "进库单价" << "12.50" << QStringList({"b1"});
        QTest::newRow("sale price, no number is 0") << "预售价" << "abc" << QStringList();
        QTest::newRow("category name") << "分类名称" << "注射器类" << QStringList({"b1", "b2", "b4"});
        QTest::newRow("warehouse name") << "仓库名称" << "二号库" << QStringList({"b2", "b4"});
        QTest::newRow("cancelled: unchanged") << "批号" << "" << QStringList({"b1", "b2", "b3", "b4"});
    }
    // The "quire" tool action must aim queries at the list (StockQueryTarget 1) and open the
    // exact-query dialog. Summary box 0 shows the row count, and a valid answer raises no message.
    void fieldButtons() {
        QFETCH(QString, button);
        QFETCH(QString, answer);
        QFETCH(QStringList, batches);
        ListWindow* list = OpenList();
        list->ToolAction(QStringLiteral("quire"))->trigger();
        QCOMPARE(app::StockQueryTarget, 1);
        auto* q = OpenDialog<ExactQueryDialog>(list);
        QVERIFY(q);
        // The answer is queued before the click because the button's prompt reads it during the
        // click.
        seams.inputs.push_back(answer);
        QTest::mouseClick(q->Button(ButtonIndex(button)), Qt::LeftButton);
        QCOMPARE(Batches(list->Grid()), batches);
        QCOMPARE(list->SummaryBox(0)->text(), QString::number(batches.size()));
        QVERIFY(seams.messages.empty());
    }

    // The second query replaces the first instead of narrowing it: 0003 after C1 still finds b4,
    // which is kept in C2. The totals follow the shown rows. Box 1 holds 12.5×15 + 3×0 = 187.50
    // and box 2 holds 20×15 + 4×0 = 300.00; for b4 alone, box 2 holds 1.5×5 = 7.50.
    void secondQueryReplacesTheFirstAndTotalsFollow() {
        ListWindow* list = OpenList();
        QCOMPARE(list->SummaryBox(1)->text(), QStringLiteral("203.50"));   // 187.5 + 11 + 0 + 5
        ExactQueryDialog q1(StockQueryConfig(), list, list);
        seams.inputs.push_back(QStringLiteral("C1"));
        q1.RunQuery(ButtonIndex(QStringLiteral("仓库编号")));
        QCOMPARE(Batches(list->Grid()), QStringList({"b1", "b3"}));
        QCOMPARE(list->SummaryBox(1)->text(), QStringLiteral("187.50"));
        QCOMPARE(list->SummaryBox(2)->text(), QStringLiteral("300.00"));
        ExactQueryDialog q2(StockQueryConfig(), list, list);
        seams.inputs.push_back(QStringLiteral("0003"));
        q2.RunQuery(ButtonIndex(QStringLiteral("器械编号")));
        QCOMPARE(Batches(list->Grid()), QStringList({"b4"}));
        QCOMPARE(list->SummaryBox(2)->text(), QStringLiteral("7.50"));
        list->ShowAllCommand();
        QCOMPARE(list->SummaryBox(0)->text(), QStringLiteral("4"));
    }

    // position is the combo index, with index 0 being 小于. An empty value compares as 0, so 大于
    // keeps the quantities 15, 2 and 5. In "2件" the letters are dropped, leaving 2. An empty
    // expiry counts as earlier than any date for 小于 but never meets 大于等于.
    void comparisons_data() {
        QTest::addColumn<bool>("expiry");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("batches");
        QTest::newRow("quantity 大于 empty") << false << 4 << "" << QStringList({"b1", "b2", "b4"});
        QTest::newRow("quantity 小于等于 2 with letters") << false << 2 << "2件" << QStringList({"b2", "b3"});
        QTest::newRow("quantity 不等于 15") << false << 5 << "15" << QStringList({"b2", "b3", "b4"});
        QTest::newRow("expiry 小于: empty expiry listed") << true << 0 << "2026-01-01" << QStringList({"b2", "b3"});
        QTest::newRow("expiry 等于") << true << 1 << "2026-01-01" << QStringList({"b4"});
        QTest::newRow("expiry 大于等于: empty never") << true << 3 << "2000-01-01" << QStringList({"b1", "b3", "b4"});
    }
    // On the quantity and expiry buttons, RunQuery opens a comparison dialog instead of a text
    // prompt. The date box starts one year from today, and Return runs the query and closes the
    // dialog.
    void comparisons() {
        QFETCH(bool, expiry);
        QFETCH(int, position);
        QFETCH(QString, value);
        QFETCH(QStringList, batches);
        ListWindow* list = OpenList();
        ExactQueryDialog q(StockQueryConfig(), list, list);
        q.RunQuery(ButtonIndex(expiry ? QStringLiteral("有效期至") : QStringLiteral("库存数量")));
        auto* c = OpenDialog<ComparisonDialog>(list);
        QVERIFY(c);
        QCOMPARE(c->windowTitle(), QStringLiteral("条件查询"));
        QCOMPARE(c->Combo()->currentText(), QStringLiteral("小于"));
        c->Combo()->setCurrentIndex(position);
        if (expiry) {
            QCOMPARE(c->DateBox()->date(), QDate::currentDate().addYears(1));
            c->DateBox()->setDate(QDate::fromString(value, QStringLiteral("yyyy-MM-dd")));
            QTest::keyClick(c->DateBox(), Qt::Key_Return);
        } else {
            Type(c->QuantityBox(), value);
            QTest::keyClick(c->QuantityBox(), Qt::Key_Return);
        }
        QVERIFY(!c->isVisible());
        QCOMPARE(Batches(list->Grid()), batches);
        QCOMPARE(list->SummaryBox(0)->text(), QString::number(batches.size()));
    }

    // Escape in the value box closes the dialog without a query, so all four rows stay shown.
    void escInTheValueBoxClosesWithoutAQuery() {
        ListWindow* list = OpenList();
        auto* c = new ComparisonDialog(ComparisonDialog::Kind::Quantity, list, list);
        OpenModal(c);
        Type(c->QuantityBox(), QStringLiteral("100"));
        QTest::keyClick(c->QuantityBox(), Qt::Key_Escape);
        QVERIFY(!c->isVisible());
        QCOMPARE(Batches(list->Grid()).size(), 4);
    }

    // Words are split on any run of blanks, and a row is listed if any word occurs in any of its
    // cells, each row only once. For example "5" matches 15, 5.5, 2025-03-15 and the quantity 5.
    void fuzzySearch_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("batches");
        QTest::newRow("5 finds 15 and 5.5") << "5" << QStringList({"b1", "b2", "b3", "b4"});
        QTest::newRow("a number as shown") << "5.5" << QStringList({"b2"});
        QTest::newRow("three blanks between words") << "   b1   血压   " << QStringList({"b1", "b4"});
        QTest::newRow("one row for several hits") << "一号库 b1 0001" << QStringList({"b1", "b2", "b3"});
        QTest::newRow("month of expiry") << "2025-03" << QStringList({"b3"});
        QTest::newRow("no match") << "无此器械" << QStringList();
    }
    void fuzzySearch() {
        QFETCH(QString, text);
        QFETCH(QStringList, batches);
        ListWindow* list = OpenList();
        list->Search();
        QCOMPARE(app::StockSearchTarget, 1);
        auto* s = OpenDialog<FuzzySearchBox>(list);
        QVERIFY(s);
        Type(s->TextBox(), text);
        QTest::keyClick(s->TextBox(), Qt::Key_Return);
        QVERIFY(!s->isVisible());
        QStringList shown = Batches(list->Grid());
        QCOMPARE(GridCells(list->Grid(), 1), [&] { QStringList c = GridCells(list->Grid(), 1); c.sort(); return c; }());
        shown.sort();
        QCOMPARE(shown, batches);
    }

    // Blank text only prompts for input. The 2200-word search is refused with a 警告 message and
    // leaves the grid as it was.
    void fuzzySearchRefusals() {
        ListWindow* list = OpenList();
        FuzzySearchBox s(StockSearchConfig(), list, list);
        s.TextBox()->setText(QStringLiteral("   "));
        QTest::mouseClick(s.SearchButton(), Qt::LeftButton);
        QCOMPARE(seams.lastText(), QStringLiteral("请输入搜索内容！"));
        QStringList words;
        for (int i = 0; i < 2200; ++i) words << QString::number(i);
        s.TextBox()->setText(words.join(QLatin1Char(' ')));
        QVERIFY(!s.RunSearch());
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QCOMPARE(Batches(list->Grid()).size(), 4);
    }

    // A query aimed at the picker filters only the picker, and a search on the list leaves the
    // picker's b2 result alone.
    void eachTargetAlone() {
        ListWindow* list = OpenList();
        LookupPicker picker(SecondView());
        picker.txtSQL = StockListStatement().Text();
        picker.show();
        ExactQueryDialog q(StockQueryConfig(), &picker, &picker);
        seams.inputs.push_back(QStringLiteral("b2"));
        q.RunQuery(ButtonIndex(QStringLiteral("批号")));
        QCOMPARE(Batches(picker.Grid()), QStringList({"b2"}));
        QCOMPARE(Batches(list->Grid()).size(), 4);
        FuzzySearchBox s(StockSearchConfig(), list, list);
        s.TextBox()->setText(QStringLiteral("b3"));
        QVERIFY(s.RunSearch());
        QCOMPARE(Batches(list->Grid()), QStringList({"b3"}));
        QCOMPARE(Batches(picker.Grid()), QStringList({"b2"}));
    }

    // Renaming the stock table makes the refill fail. The warning carries the database's own
    // error, and the grid is left with one row and an empty purchase total. The name is restored
    // at the end.
    void failedRefillWarnsWithAnEmptyGrid() {
        ListWindow* list = OpenList();
        QVERIFY(Exec("alter table dm_kucun rename to dm_kucun_gone"));
        list->ShowAllCommand();
        QCOMPARE(seams.lastText(), QStringLiteral("读取数据失败：数据库语句出错（no such table: dm_kucun）"));
        QCOMPARE(list->Grid()->Rows(), 1);
        QCOMPARE(list->SummaryBox(1)->text(), QString());
        QVERIFY(Exec("alter table dm_kucun_gone rename to dm_kucun"));
    }
};

// A GUI application is needed because the tests show windows and send clicks and keys.
QTEST_MAIN(TestStockQueries)
#include "tst_stockqueries.moc"
