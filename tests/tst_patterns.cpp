// The patterns under configurations the other families use: a sex combo box
// that takes typed text and ignores Esc, a number box in the middle of the
// table with its own check (emptied when refused), Enter that saves from a
// multi-line remark, a list without export or keys and with its own delete
// refusal; Esc and 退回 closing without saving; the remark's length limit.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "app/textutil.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace forms;
using namespace testing_support;

namespace {
// Edit mode that PersonConfig points at; Open writes 1 (add) here before each person dialog is
// built, and the value stays set between tests.
int personMode = 0;

// Builds one field whose label is its name plus a full-width colon. The enter value names the
// field that Enter moves to: in the person form, field 2 has enter 3, and the combo test sees
// focus land on Box(3). kEnterSave and kEnterNewLine take the place of that index.
EditField Field(const char* name, const char* column, int enter, FieldKind kind = FieldKind::Line) {
    EditField f;
    f.name = QString::fromUtf8(name);
    f.label = f.name + QStringLiteral("：");
    f.column = QString::fromUtf8(column);
    f.enter = enter;
    f.kind = kind;
    return f;
}

// Salesperson-like: code, name, sex (combo), tel, addr (Enter saves), remark.
const EditConfig& PersonConfig() {
    // Built once by the lambda and shared by every test, so no test may change it. Field indexes
    // here follow tableColumns, which is why fields[2] is the sex combo and fields[5] the remark.
    static const EditConfig config = [] {
        EditConfig s;
        s.formName = QStringLiteral("frmperson1");
        s.caption = QStringLiteral("业务员信息");
        s.table = QStringLiteral("dm_ywy");
        s.tableColumns = {"ywybh", "ywymc", "xb", "tel", "addr", "bz"};
        s.editMode = &personMode;
        s.fields = {Field("code", "ywybh", 1), Field("name", "ywymc", 2), Field("sex", "xb", 3, FieldKind::Combo),
                    Field("tel", "tel", 4), Field("addr", "addr", kEnterSave),
                    Field("remark", "bz", kEnterNewLine, FieldKind::MultiLine)};
        s.fields[2].items = {QStringLiteral("男"), QStringLiteral("女")};
        // With escCloses off, Esc in the combo leaves the dialog open; Esc in the other fields
        // still closes it, as escAndExitCloseWithoutSaving shows.
        s.fields[2].escCloses = false;
        // The limit counts a line break: "abc" plus a newline uses 4, so only "defghi" of the next
        // nine letters fits.
        s.fields[5].maxLength = 10;
        // Each pair is a field index and the message shown when that field is empty.
        s.required = {{0, "业务员编号不能为空，请输入业务员编号！"}, {1, "业务员姓名不能为空，请输入业务员姓名！"}};
        s.duplicateMessage = QStringLiteral("此业务员编号的记录已经存在\r\n请重新输入业务员编号！");
        return s;
    }();
    return config;
}

// Customer-like: the rate is column 2 but its box comes after the name and
// before the telephone; Enter in the remark saves.
const EditConfig& CustomerConfig() {
    // Field index 2 is the rate column dajl, placed between the name and the telephone. The remark
    // is field 4 here and saves on Enter; fax and the other columns have no box.
    static const EditConfig config = [] {
        EditConfig s;
        s.formName = QStringLiteral("frmcustomer1");
        s.caption = QStringLiteral("客户信息");
        s.table = QStringLiteral("kh");
        s.tableColumns = {"khbh", "khmc", "dajl", "tel", "fax", "addr", "yzbm", "lxr", "shjhm",
                          "email", "wz", "bank", "bank_no", "bz"};
        // This is the same global the customer list writes, so headingRowRule can read the mode
        // that Modify set.
        s.editMode = &app::CustomerEditMode;
        s.fields = {Field("Text1(0)", "khbh", 1), Field("Text1(1)", "khmc", 2), Field("Text1(13)", "dajl", 3),
                    Field("Text1(2)", "tel", 4), Field("Text1(12)", "bz", kEnterSave, FieldKind::MultiLine)};
        s.fields[2].format = FieldFormat::Money;
        // With formatOnLoad off, a stored 95 shows as "95" and becomes "95.00" only when focus
        // leaves the box, as rateLoadsAsStoredThenFormats traces.
        s.fields[2].formatOnLoad = false;
        s.required = {{0, "客户编号不能为空，请输入客户编号！"}, {1, "客户名称不能为空，请输入客户名称！"}};
        s.duplicateMessage = QStringLiteral("此客户编号的记录已经存在\r\n请重新输入客户编号！");
        // Accepts when Val of the trimmed text is above zero. Otherwise Refuse shows the message
        // and, with true, empties field 2 and puts focus back there; the test rows show "0", "-5",
        // "" and "abc" refused, and "150" and "95%" accepted.
        s.check = [](EditDialog& d) {
            if (app::Val(d.Trimmed(2)) > 0) return true;
            d.Refuse(QStringLiteral("折扣率没有正确加入，请输入折扣率！"), 2, true);
            return false;
        };
        return s;
    }();
    return config;
}
}  // namespace

class TestPatterns : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Records the messages and input answers that the forms route through the seams; lastText and
    // messages read them back, and inputs feeds Query.
    app::RecordingSeams seams;
    std::unique_ptr<app::ScopedSeams> scoped;
    // Shown parent for every dialog that Open creates.
    QWidget owner;

    // The mode is written before the dialog is constructed, so the dialog sees it from the start:
    // 1 gives the "添加" title and 2 the "修改" title. txtSQL is set before OpenModal, so a modify
    // dialog loads its record on opening.
    EditDialog* Open(const EditConfig& config, int mode, const app::SqlText& record = {}) {
        *config.editMode = mode;
        auto* d = new EditDialog(config, &owner);
        d->txtSQL = record;
        OpenModal(d);
        Activate(d);
        return d;
    }

private slots:
    void initTestCase() {
        // Installed once for the whole run; the unique_ptr keeps the seams in force until the test
        // object goes away.
        scoped = std::make_unique<app::ScopedSeams>(&seams);
        owner.show();
    }
    void init() {
        // Each test starts from a fresh database and an empty message record, so lastText and
        // messages.empty() only reflect that test.
        db.reset();
        seams.clear();
    }
    void cleanup() { Settle(); }

    // Typed text that is not one of the combo items ("未知") is saved as it stands. Enter walks from
    // field 2 to 3 to 4, and Enter in addr (kEnterSave) saves and closes; the empty tel, addr and
    // remark come out as empty columns.
    void comboTakesTypedTextAndIgnoresEsc() {
        EditDialog* d = Open(PersonConfig(), 1);
        QCOMPARE(d->windowTitle(), QStringLiteral("业务员信息添加"));
        auto* combo = qobject_cast<QComboBox*>(d->Box(2));
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("男"));
        QVERIFY(d->Text(2).isEmpty());
        d->SetText(0, "01");
        d->SetText(1, QStringLiteral("张三"));
        d->FocusField(2);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
        QVERIFY(d->isVisible());
        Type(combo->lineEdit(), QStringLiteral("未知"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(d->focusWidget(), d->Box(3));
        QTest::keyClick(d->Box(3), Qt::Key_Return);
        QTest::keyClick(d->Box(4), Qt::Key_Return);   // saves
        QVERIFY(!d->isVisible());
        QCOMPARE(Rows("select * from dm_ywy"), QStringList({"01|张三|未知|||"}));
    }

    // Return in the remark inserts a line break instead of moving on, and the break is kept in the
    // stored bz value.
    void remarkKeepsLineBreaksAndLimit() {
        EditDialog* d = Open(PersonConfig(), 1);
        auto* remark = qobject_cast<QPlainTextEdit*>(d->Box(5));
        d->FocusField(5);
        Type(remark, "abc");
        QTest::keyClick(remark, Qt::Key_Return);
        Type(remark, "defghijkl");
        QCOMPARE(remark->toPlainText(), QStringLiteral("abc\ndefghi"));
        d->SetText(0, "02");
        d->SetText(1, "x");
        QVERIFY(d->Save());
        QCOMPARE(Rows("select bz from dm_ywy"), QStringList({"abc\ndefghi"}));
    }

    // Both paths close the dialog without saving, so no row is left after two attempts with the
    // same code.
    void escAndExitCloseWithoutSaving() {
        EditDialog* d = Open(PersonConfig(), 1);
        d->SetText(0, "03");
        d->SetText(1, "x");
        QTest::keyClick(d->Box(1), Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        d = Open(PersonConfig(), 1);
        d->SetText(0, "03");
        d->SetText(1, "x");
        QTest::mouseClick(d->ExitButton(), Qt::LeftButton);
        QVERIFY(!d->isVisible());
        QCOMPARE(Count("select count(*) from dm_ywy"), 0);
    }

    void rateRefusedAndEmptied_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("negative") << "-5" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no digits") << "abc" << false;
        QTest::newRow("150") << "150" << true;
        QTest::newRow("95%") << "95%" << true;
    }
    // Field 4 is the customer remark, so Enter there runs the save and with it the rate check.
    void rateRefusedAndEmptied() {
        QFETCH(QString, rate);
        QFETCH(bool, accepted);
        EditDialog* d = Open(CustomerConfig(), 1);
        d->SetText(0, "K1");
        d->SetText(1, QStringLiteral("第一医院"));
        d->SetText(2, rate);
        d->FocusField(4);
        QTest::keyClick(d->Box(4), Qt::Key_Return);   // Enter in the remark saves
        QCOMPARE(!d->isVisible(), accepted);
        if (accepted) {
            // Columns are khbh, dajl and tel: the rate is stored as NumberText of Val(rate), and
            // tel is empty.
            QCOMPARE(Rows("select khbh, dajl, tel from kh"), QStringList({"K1|" + app::NumberText(app::Val(rate)) + "|"}));
        } else {
            QCOMPARE(seams.lastText(), QStringLiteral("折扣率没有正确加入，请输入折扣率！"));
            QVERIFY(d->Text(2).isEmpty());
            QCOMPARE(d->focusWidget(), d->Box(2));
            QCOMPARE(Count("select count(*) from kh"), 0);
        }
    }

    // Mode 2 and a record select load K1; moving focus from field 2 to field 3 is what triggers
    // the money format.
    void rateLoadsAsStoredThenFormats() {
        QVERIFY(Exec("insert into kh (khbh, khmc, dajl) values ('K1','甲',95)"));
        EditDialog* d = Open(CustomerConfig(), 2, app::SqlText("select * from kh where khbh=?", {"K1"}));
        QCOMPARE(d->windowTitle(), QStringLiteral("客户信息修改"));
        QCOMPARE(d->Text(2), QStringLiteral("95"));
        d->FocusField(2);
        d->FocusField(3);
        QCOMPARE(d->Text(2), QStringLiteral("95.00"));
    }

    // Under the Heading rule, grid row 0 holds the captions, so selecting it counts as no
    // selection. Modify still sets the mode to 2, but it shows the refusal and opens no dialog.
    // Row 2 is K2 because the list orders by khbh, and its rate loads unformatted as "90.5".
    void headingRowRuleAndModify() {
        QVERIFY(Exec("insert into kh (khbh, khmc, dajl) values ('K1','甲',95),('K2','乙',90.5)"));
        ListConfig s;
        s.formName = QStringLiteral("frmcustomers");
        s.columns = {{QStringLiteral("客户编号"), 1200}, {QStringLiteral("客户名称"), 4000},
                     {QStringLiteral("折扣率"), 2000, ColumnKind::Money}};
        s.showAll = {QStringLiteral("select khbh, khmc, dajl from kh"), QString(), QStringLiteral("order by khbh")};
        s.currentRow = CurrentRowRule::Heading;
        s.editMode = &app::CustomerEditMode;
        s.editor = EditorFor(&CustomerConfig);
        s.recordSelect = QStringLiteral("select * from kh where khbh=?");
        ListWindow list(s);
        list.txtSQL = s.showAll.Text();
        list.show();
        QCOMPARE(GridRows(list.Grid()), QStringList({"K1|甲|95.00", "K2|乙|90.50"}));
        QCOMPARE(list.Grid()->Row(), 0);
        list.Modify();
        QCOMPARE(app::CustomerEditMode, 2);
        QCOMPARE(seams.lastText(), QStringLiteral("请首先选择需要修改的纪录！"));
        QVERIFY(!OpenDialog<EditDialog>(&list));
        list.Grid()->SetRow(2);
        list.Modify();
        auto* d = OpenDialog<EditDialog>(&list);
        QVERIFY(d);
        QCOMPARE(d->Text(1), QStringLiteral("乙"));
        QCOMPARE(d->Text(2), QStringLiteral("90.5"));
        d->reject();
    }

    // The reset database already holds admin, which is why the count is 2 after clerk is inserted;
    // admin sits in row 1 and clerk in row 2. The grid's Delete key records no message, and the
    // query finds admin from an answer with blanks around it.
    void listWithoutExportOrKeys() {
        ListConfig s;
        s.formName = QStringLiteral("frmusers");
        s.title = QStringLiteral("用  户  信  息 ");
        s.kaiTitle = true;
        s.columns = {{QStringLiteral("用户名称"), 2000}};
        s.showAll = {QStringLiteral("select user_id from info"), QString(), QString()};
        s.keyboardCommands = false;
        s.addCaption = QStringLiteral("添加");
        s.deletePrompt = QStringLiteral("确实要删除用户名为");
        s.deleteStatement = QStringLiteral("delete from info where user_id=?");
        // An empty return lets the delete go ahead, as the clerk row shows; only the key admin is
        // refused.
        s.deleteRefusal = [](const QString& key, QString*) {
            return key == QStringLiteral("admin") ? QStringLiteral("这是目前登陆用户,不能进行删除操作！") : QString();
        };
        s.query.caption = QStringLiteral("查询定位");
        s.query.prompt = QStringLiteral("请输入要查询的用户名称");
        s.query.condition = QStringLiteral("user_id=?");
        s.query.focusGrid = false;
        QVERIFY(Exec("insert into info (user_id) values ('clerk')"));
        ListWindow list(s);
        list.txtSQL = s.showAll.Text();
        list.show();
        QVERIFY(!list.ToolAction(QStringLiteral("Excel")));
        QVERIFY(!list.ToolAction(QStringLiteral("allquire")));
        QCOMPARE(list.ToolAction(QStringLiteral("quire"))->text(), QStringLiteral("查询定位"));
        QCOMPARE(list.Button(QStringLiteral("cmdAdd"))->text(), QStringLiteral("添加"));
        QTest::keyClick(list.Grid(), Qt::Key_Delete);   // no keys on this list
        QVERIFY(seams.messages.empty());
        list.Grid()->SetRow(1);   // admin
        list.Delete();
        QCOMPARE(seams.lastText(), QStringLiteral("这是目前登陆用户,不能进行删除操作！"));
        QCOMPARE(Count("select count(*) from info"), 2);
        list.Grid()->SetRow(2);
        list.Delete();
        QCOMPARE(Rows("select user_id from info"), QStringList({"admin"}));
        seams.inputs.push_back(QStringLiteral(" admin "));
        list.Query();
        QCOMPARE(GridCells(list.Grid(), 1), QStringList({"admin"}));
    }
};

QTEST_MAIN(TestPatterns)
#include "tst_patterns.moc"
