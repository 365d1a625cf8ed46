// The engines the slips stand on: grid lines inserted and removed in the
// middle with exact sums; the look-up picker's type-ahead row (prefix in the
// chosen column, trimmed or as typed, Enter on a single row, the empty box),
// its paged reading with an exact count; the edit form's number boxes; a
// refused save whose warning shows after the transaction has ended.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <sqlite3.h>

#include "app/textutil.h"
#include "forms/pagedrows.h"
#include "partners/partners.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace forms;
using namespace testing_support;

namespace {

PickerConfig SalespersonLike(bool trim) {
    PickerConfig s;
    s.formName = QStringLiteral("frmtypeahead");
    s.columns = partners::SalespersonColumns();
    s.showAll = partners::SalespersonShowAll();
    s.currentRow = CurrentRowRule::First;
    s.searchColumns = {{QStringLiteral("业务员姓名"), QStringLiteral("ywymc")},
                       {QStringLiteral("业务员编号"), QStringLiteral("ywybh")}};
    s.trimSearch = trim;
    return s;
}

}  // namespace

class TestEngines : public QObject {
    Q_OBJECT
    TempDatabase db;
    app::RecordingSeams seams;
    std::unique_ptr<app::ScopedSeams> scoped;
    QWidget owner;

private slots:
    void initTestCase() {
        scoped = std::make_unique<app::ScopedSeams>(&seams);
        owner.show();
    }
    void init() {
        db.reset();
        seams.clear();
    }
    void cleanup() { Settle(); }

    // Lines removed and inserted anywhere keep their cells, the current line
    // and the totals a recount would give.
    void gridLinesInTheMiddleAndSums() {
        app::FlexGrid g;
        g.SetCaptions({"", "数量", "金额"});
        const QStringList qty{"1", "2.5", "0.1", "0.2", "abc", "3元"};
        const QStringList amount{"10.00", "5.50", "0.10", "0.20", "", "1.005"};
        g.SetRows(qty.size() + 1);
        for (int i = 0; i < qty.size(); ++i) {
            g.SetTextMatrix(i + 1, 1, qty[i]);
            g.SetTextMatrix(i + 1, 2, amount[i]);
        }
        QCOMPARE(g.SumColumn(1), 6.8);                 // 1 + 2.5 + 0.1 + 0.2 + 0 + 3, exactly
        QCOMPARE(app::NumberText(g.SumColumn(1)), QStringLiteral("6.8"));
        QCOMPARE(g.SumCents(2), 1580LL + 101);         // 1.005 rounds to 1.01 first
        g.SetRow(4);                                   // "0.2"
        g.RemoveRow(2);                                // "2.5" goes; the current line stays on "0.2"
        QCOMPARE(g.Rows(), 6);
        QCOMPARE(g.Row(), 3);
        QCOMPARE(g.TextMatrix(3, 1), QStringLiteral("0.2"));
        QCOMPARE(GridCells(&g, 1), QStringList({"1", "0.1", "0.2", "abc", "3元"}));
        QCOMPARE(g.SumColumn(1), 4.3);
        g.InsertRow(2);
        QCOMPARE(g.Rows(), 7);
        QCOMPARE(g.TextMatrix(2, 1), QString());
        QCOMPARE(g.TextMatrix(3, 1), QStringLiteral("0.1"));
        g.SetTextMatrix(2, 1, "-0.3");
        QCOMPARE(g.SumColumn(1), 4.0);
        g.InsertRow(g.Rows());                         // appends
        QCOMPARE(g.Rows(), 8);
        g.RemoveRow(0);                                // the heading stays
        g.RemoveRow(99);
        QCOMPARE(g.Rows(), 8);
        while (g.Rows() > 1) g.RemoveRow(1);
        QCOMPARE(g.Row(), 0);
        QCOMPARE(g.SumColumn(1), 0.0);
        QCOMPARE(g.SumCents(2), 0LL);
    }

    // A grid filled by pages reads what it shows, counts exactly and can be
    // edited like any other.
    void pagedRowsCountExactly() {
        QVERIFY(Exec("create table t (n REAL, s TEXT)"));
        QVERIFY(Exec("insert into t with recursive c(x) as (select 1 union all select x+1 from c where x<1000) "
                     "select x, 'r' || x from c"));
        app::FlexGrid g;
        g.SetCaptions({"", "n", "s"});
        QVERIFY(FillGridPaged(&g, app::SqlText("select n, s from t where n > ? order by n", {10})));
        QCOMPARE(g.Rows(), 991);
        QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("r11"));
        QCOMPARE(g.TextMatrix(990, 1), QStringLiteral("1000"));
        QCOMPARE(g.TextMatrix(500, 2), QStringLiteral("r510"));
        QVERIFY(FillGridPaged(&g, app::SqlText("select n, s from t where n <= 3 order by n")));
        QCOMPARE(GridRows(&g), QStringList({"1|r1", "2|r2", "3|r3"}));
        g.SetTextMatrix(2, 2, "x");
        QCOMPARE(GridRows(&g), QStringList({"1|r1", "2|x", "3|r3"}));
        QVERIFY(!FillGridPaged(&g, app::SqlText("select nothing from nowhere")));
        QCOMPARE(g.Rows(), 1);
    }

    // A page that cannot be read as it comes into view (the file held by
    // another program meanwhile) is told once, after the paint, and is not
    // read again on every paint: its rows stay empty, the others are kept.
    void pagedRowsTellAPageThatCannotBeRead() {
        QVERIFY(Exec("create table t (n REAL)"));
        QVERIFY(Exec("insert into t with recursive c(x) as (select 1 union all select x+1 from c where x<1000) "
                     "select x from c"));
        QWidget window;
        auto* g = new app::FlexGrid(&window);
        g->SetCaptions({"", "n"});
        QVERIFY(FillGridPaged(g, app::SqlText("select n from t order by n")));
        QCOMPARE(g->Rows(), 1001);
        app::SetBusyWait(50);
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(db.path()).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        QCOMPARE(g->TextMatrix(500, 1), QString());
        QVERIFY(seams.messages.empty());   // not inside the paint that asked
        Settle();
        QCOMPARE(g->TextMatrix(501, 1), QString());
        Settle();
        sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        app::SetBusyWait(5000);
        QCOMPARE(seams.texts(),
                 QStringList{QStringLiteral("读取数据失败：数据库正被其他程序使用，请稍后再试（database is locked）")});
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("1"));
        QCOMPARE(g->TextMatrix(900, 1), QStringLiteral("900"));
    }

    // A list in a total order reads its pages past the middle from the end:
    // every row lies where the list read from the start puts it, whatever the
    // order the pages are read in, the last page short, equal keys included.
    void pagedRowsReadFromTheEnd() {
        QCOMPARE(WithOrderingReversed("select a from t order by a, b desc,c ASC"),
                 QStringLiteral("select a from t order by a desc,b asc,c desc"));
        QCOMPARE(WithOrderingReversed("select a from t order by a limit ?"), QString());
        QCOMPARE(WithOrderingReversed("select a from t"), QString());
        QVERIFY(Exec("create table u (k TEXT, n INTEGER)"));
        QVERIFY(Exec("insert into u with recursive c(x) as (select 1 union all select x+1 from c where x<1000) "
                     "select 'k' || (x % 37), x from c"));
        const app::SqlText sql("select k, n from u where n > ? order by k desc, n", {3});
        const QStringList expected = Rows("select k, n from u where n > 3 order by k desc, n");
        PagedRows rows(sql, -1, PagedCount::Apart, true);
        QVERIFY(rows.ok() && rows.CountPending());
        QVERIFY(rows.ReadCount());
        QCOMPARE(rows.RecordCount(), 997);
        for (int row : {996, 995, 868, 869, 498, 499, 0, 700, 127, 128}) {
            const QString got = rows.Value(row, 0).toString() + '|' + rows.Value(row, 1).toString();
            QCOMPARE(got, expected.at(row));
        }
    }

    // The type-ahead: the chosen column begins with the text (letter case
    // aside); trimmed or as typed by the picker's flag; the empty text lists
    // every row; Enter chooses the one row listed, else goes to the grid; a
    // new column applies from the next change.
    void typeAhead_data() {
        QTest::addColumn<bool>("trim");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("name prefix") << false << 0 << QStringLiteral("张") << QStringList{"01", "03"};
        QTest::newRow("letter case") << false << 0 << QStringLiteral("li") << QStringList{"02", "04"};
        QTest::newRow("blank kept") << false << 0 << QStringLiteral("Li ") << QStringList{"04"};
        QTest::newRow("blank trimmed") << true << 0 << QStringLiteral(" Li ") << QStringList{"02", "04"};
        QTest::newRow("empty") << false << 0 << QString() << QStringList{"01", "02", "03", "04"};
        QTest::newRow("code") << false << 1 << QStringLiteral("0") << QStringList{"01", "02", "03", "04"};
        QTest::newRow("apostrophe") << false << 0 << QStringLiteral("O'") << QStringList{};
    }
    void typeAhead() {
        QFETCH(bool, trim);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        for (const char* row : {"'01','张三'", "'02','LiSi'", "'03','张五'", "'04','Li Wu'"})
            QVERIFY(Exec(QStringLiteral("insert into dm_ywy (ywybh, ywymc) values (%1)").arg(row)));
        LookupPicker picker(SalespersonLike(trim), &owner);
        picker.txtSQL = partners::SalespersonShowAll().Text();
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QCOMPARE(picker.focusWidget(), picker.SearchBox());
        QCOMPARE(picker.SearchColumnList()->currentText(), QStringLiteral("业务员姓名"));
        picker.SearchColumnList()->setCurrentIndex(column);
        QCOMPARE(picker.Grid()->Rows(), 5);             // choosing a column does not refill
        picker.SearchBox()->setText(QStringLiteral("x"));
        picker.SearchBox()->setText(typed);
        QCOMPARE(GridCells(picker.Grid(), 1), codes);
    }

    // The type-ahead on a number column lists the rows whose number, as the
    // grid shows it, begins with the text typed: decimals, whole numbers at
    // every size, numbers just below a shown rounding, very small and very
    // large ones, a negative one and a text kept in the column.
    void numberTypeAhead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("decimal") << QStringLiteral("12.5") << QStringList{"a", "b", "k", "l"};
        QTest::newRow("point") << QStringLiteral("12.") << QStringList{"a", "b", "k", "l"};
        QTest::newRow("whole") << QStringLiteral("12") << QStringList{"a", "b", "c", "d", "e", "h", "k", "l"};
        QTest::newRow("longer whole") << QStringLiteral("125") << QStringList{"c", "d"};
        QTest::newRow("one digit") << QStringLiteral("1")
                                   << QStringList{"a", "b", "c", "d", "e", "h", "i", "k", "l"};
        QTest::newRow("zero") << QStringLiteral("0") << QStringList{"f", "m", "n"};
        QTest::newRow("small") << QStringLiteral("0.00") << QStringList{"n"};
        QTest::newRow("negative") << QStringLiteral("-1") << QStringList{"j"};
        QTest::newRow("leading zero") << QStringLiteral("01") << QStringList{};
        QTest::newRow("none") << QStringLiteral("99") << QStringList{};
    }
    void numberTypeAhead() {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        QVERIFY(Exec("create table t (code TEXT, price REAL)"));
        QVERIFY(Exec("insert into t values ('a',12.5),('b',12.55),('c',125),('d',1250.75),('e',12),('f',0.5),"
                     "('g',3),('h',120.5),('i',1e16),('j',-12.5),('k',12.499999999999998),('l','12.5x'),"
                     "('m',0.125),('n',0.0000125)"));
        PickerConfig config;
        config.formName = QStringLiteral("frmnumbers");
        config.columns = {{QStringLiteral("代码"), 1000}, {QStringLiteral("价格"), 1000, ColumnKind::Number}};
        config.showAll = {QStringLiteral("select code, price from t"), QString(), QStringLiteral("order by code")};
        config.searchColumns = {{QStringLiteral("价格"), QStringLiteral("price"), true}};
        LookupPicker picker(config, &owner);
        picker.txtSQL = config.showAll.Text();
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        // Typed before and after the picker has counted the column's values
        // (then a short match is found first and sorted, an empty one not run).
        picker.SearchBox()->setText(typed);
        QCOMPARE(GridCells(picker.Grid(), 1), codes);
        QTest::qWait(100);
        picker.SearchBox()->clear();
        picker.SearchBox()->setText(typed);
        QCOMPARE(GridCells(picker.Grid(), 1), codes);
        QVERIFY(picker.txtSQL.text.contains(QStringLiteral("order by +code")));
        // The same rows as the shown text alone finds.
        QCOMPARE(codes, Rows("select code from t where numtext(price) like ? order by code", {typed + "%"}));
    }

    void typeAheadEnter() {
        for (const char* row : {"'01','张三'", "'02','LiSi'", "'03','张五'"})
            QVERIFY(Exec(QStringLiteral("insert into dm_ywy (ywybh, ywymc) values (%1)").arg(row)));
        QWidget opener;
        LookupPicker picker(SalespersonLike(false), &opener);
        QStringList chosen;
        picker.chooser = [&](const QStringList& cells) { chosen = cells; };
        picker.txtSQL = partners::SalespersonShowAll().Text();
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        Type(picker.SearchBox(), QStringLiteral("张"));
        QCOMPARE(picker.Grid()->Rows(), 3);
        QTest::keyClick(picker.SearchBox(), Qt::Key_Return);   // two rows: on to the grid
        QCOMPARE(picker.focusWidget(), picker.Grid());
        QVERIFY(chosen.isEmpty());
        picker.SearchBox()->setFocus();
        Type(picker.SearchBox(), QStringLiteral("五"));
        QCOMPARE(picker.Grid()->Rows(), 2);
        QTest::keyClick(picker.SearchBox(), Qt::Key_Escape);   // only edits
        QVERIFY(picker.isVisible());
        QTest::keyClick(picker.SearchBox(), Qt::Key_Return);   // the one row is chosen
        QVERIFY(!picker.isVisible());
        QCOMPARE(chosen.value(0), QStringLiteral("03"));
        QCOMPARE(chosen.value(1), QStringLiteral("张五"));
    }

    // Number boxes are rewritten when the focus moves on, an empty one stays
    // empty where the field says so; a refused save shows its warning with no
    // transaction open and writes nothing.
    void formNumbersAndRefusalOutsideTransaction() {
        QVERIFY(Exec("insert into dm_ck values ('01', '一库', '')"));
        app::WarehouseEditMode = 1;
        auto* d = new EditDialog(partners::WarehouseEditConfig(), &owner);
        OpenModal(d);
        QVERIFY(Activate(d));
        bool openTransaction = true;
        seams.onMessage = [&](const app::RecordingSeams::Message&) {
            openTransaction = app::Transaction::Current() != nullptr;
        };
        d->SetText(0, "01");
        d->SetText(1, QStringLiteral("二库"));
        QVERIFY(!d->Save());
        seams.onMessage = nullptr;
        QCOMPARE(seams.lastText(), partners::WarehouseEditConfig().duplicateMessage);
        QVERIFY(!openTransaction);
        QCOMPARE(Rows("select * from dm_ck"), QStringList({"01|一库|"}));
        d->reject();

        FormConfig form;
        form.formName = QStringLiteral("frmnumbers");
        form.fields = {MakeField("price", "单价", "", 12, 1), MakeField("qty", "数量", "", 10, 0)};
        form.fields[0].format = FieldFormat::Money;
        form.fields[1].format = FieldFormat::Plain;
        form.fields[1].keepEmpty = true;
        struct Form : EditForm {
            using EditForm::EditForm;
            bool Save() override { return true; }
        };
        auto* f = new Form(form, &owner);
        OpenModal(f);
        QVERIFY(Activate(f));
        f->FocusField(0);
        QTest::keyClick(f->Box(0), Qt::Key_Return);    // empty price: 0.00
        QCOMPARE(f->Text(0), QStringLiteral("0.00"));
        QCOMPARE(f->focusWidget(), f->Box(1));
        QTest::keyClick(f->Box(1), Qt::Key_Return);    // empty quantity stays empty
        QCOMPARE(f->Text(1), QString());
        QCOMPARE(f->focusWidget(), f->Box(0));
        f->FocusField(1);
        f->SetText(1, QStringLiteral("3.50"));
        f->FocusField(0);
        QCOMPARE(f->Text(1), QStringLiteral("3.5"));
        f->reject();
    }
};

QTEST_MAIN(TestEngines)
#include "tst_engines.moc"
