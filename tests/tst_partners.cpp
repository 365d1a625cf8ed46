// Suppliers, customers, salespersons and warehouses: one table of the four
// families drives each behaviour of their lists, dialogs, queries, searches
// and exports, through keys and clicks on a temporary database.
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "app/mainwindow.h"
#include "app/registry.h"
#include "app/textutil.h"
#include "partners/partners.h"
#include "tests/workbook.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace catalogue;
using namespace forms;
using namespace testing_support;

namespace {

// One box of a typed entry: the box is looked up by its object name through FieldIndex, so a chain
// may name boxes out of index order (the customer rate box Text1(13) comes third). Texts with
// blanks around them, such as " N9 ", check that saving trims.
struct Typed {
    QString box;    // object name of the box
    QString text;   // typed into it
};

// A reference that blocks deleting: the insert puts the first seed record's code into another
// table, and the message is the refusal the delete must show.
struct InUse {
    QString insert;    // a row that names the first record
    QString message;   // the refusal
};

// One row of the table that drives every data-driven test below. Each test uses the same Family by
// its index, so all four families are checked the same way.
struct Family {
    QString command;   // the main window's command
    // The returned config's tableColumns gives the grid width (one more column than fields) and,
    // at index 1, the name column the tests read back.
    const EditConfig& (*edit)();
    const QueryConfig& (*query)();
    // Points at the value the list or picker sets before it opens the edit dialog: the tests
    // expect 1 for an add, 2 for a modify and 3 for an add from a picker.
    int* editMode;
    // Points at the value set when the exact query opens: 1 from the list's F2 key, 2 from a
    // picker.
    int* queryTarget;
    QString table;
    QString key;
    // In every family only the second record has a non-empty last column, holding O'Neil with its
    // quote doubled for SQL. The fuzzy quote search and the empty-field query rely on this.
    QStringList seed;             // three records, in code order
    QStringList codes;            // their codes
    // The warehouse captions carry a trailing blank, and they are compared exactly.
    QString listCaption;
    QString addCaption;
    QString modifyCaption;
    // An add typed box by box along the Enter chain; Enter in the last saves.
    std::vector<Typed> chain;
    // Both strings join columns with "|". The customer's stored rate 92.5 is shown as 92.50, so
    // the two strings differ only there.
    QString stored;               // the row it stores
    QString shown;                // the list row that shows it
    // Only customers need more: a save without a rate is refused, as customerRate shows for the
    // empty rate.
    std::vector<Typed> minimal;   // the least a valid record needs besides code and name
    QString codeMessage;
    QString nameMessage;
    QString duplicateMessage;
    QString deletePrompt;         // followed by the code and "的记录吗？"
    std::vector<InUse> inUse;
    QString title;
    // The cell where the exported title lands: E1 for suppliers and customers, B1 for salespersons
    // and warehouses.
    QString titleCell;
    // Exact query: the name button, and a button whose answer of blanks finds
    // the records whose field is empty.
    int nameButton;
    QString namePrompt;
    // Each family's emptyCodes is its first and third code, because the second record is the only
    // one with a non-empty last column.
    int emptyButton;
    QStringList emptyCodes;
    // Fuzzy search: two words with two blanks between, and what they find.
    QString twoWords;
    QStringList twoWordsFind;
};

// Built once, on first use, by a function-local static initialised from a lambda. The push order
// must match kFamilyNames, because the data rows store only the index.
const std::vector<Family>& Families() {
    static const std::vector<Family> families = [] {
        std::vector<Family> f;
        // Supplier seed columns run code, name, a short code, phone, and so on. S02's short code
        // "XX" is what supplierShortCode expects to see loaded.
        f.push_back({
            "menugy", &partners::SupplierEditConfig, &partners::SupplierQueryConfig, &app::SupplierEditMode,
            &app::SupplierQueryTarget, "gy", "gybh",
            {"insert into gy values ('S01','北京医疗器械公司','BJYLQXGS','010-1234','','北京','100000','张三','','','','','','')",
             "insert into gy values ('S02','上海康复','XX','','','上海','','','','','','','','备注O''Neil')",
             "insert into gy values ('S03','广州医药','GZYY','','','广州','','李四','','','','','','')"},
            {"S01", "S02", "S03"},
            "供应商信息", "供应商信息添加", "供应商信息修改",
            {{"Text1(0)", " N9 "}, {"Text1(1)", "一次性注射器公司"}, {"Text1(2)", "010-8888"}, {"Text1(3)", ""},
             {"Text1(4)", " 天津 "}, {"Text1(5)", "300000"}, {"Text1(6)", "王五"}, {"Text1(7)", "139"},
             {"Text1(8)", "a@b.cn"}, {"Text1(9)", "www.x.cn"}, {"Text1(10)", "工商银行"}, {"Text1(11)", "6222"}},
            "N9|一次性注射器公司|YCXZSQGS|010-8888||天津|300000|王五|139|a@b.cn|www.x.cn|工商银行|6222|",
            "N9|一次性注射器公司|YCXZSQGS|010-8888||天津|300000|王五|139|a@b.cn|www.x.cn|工商银行|6222|",
            {},
            "供应商编号不能为空，请输入供应商编号！", "供应商名称不能为空，请输入供应商名称！",
            "已经存在此供应商编号的记录\r\n请重新输入供应商编号！", "确定要删除供应商编号为",
            {{"insert into dm_inh (inhbh, gybh) values ('J1','S01')",
              "进库信息中仍存在此供应商的信息纪录,不能进行删除操作！"}},
            "供  应  商  信  息", "E1",
            1, "输入供应商名称查询供应商信息", 13, {"S01", "S03"},
            "张三  广州", {"S01", "S03"},
        });
        // The customer's third column is the rate, seeded as 95, 100 and 9.5. The rate queries,
        // the fuzzy searches and the formatting tests all depend on these three numbers.
        f.push_back({
            "menukh", &partners::CustomerEditConfig, &partners::CustomerQueryConfig, &app::CustomerEditMode,
            &app::CustomerQueryTarget, "kh", "khbh",
            {"insert into kh values ('K01','协和医院',95,'8765','','东城','','赵六','','','','','','')",
             "insert into kh values ('K02','人民医院',100,'','','西城','','','','','','','','备注O''Neil')",
             "insert into kh values ('K03','中心医院',9.5,'','','南城','','钱七','','','','','','')"},
            {"K01", "K02", "K03"},
            "客户信息", "客户信息添加", "客户信息修改",
            {{"Text1(0)", " N9 "}, {"Text1(1)", "第三医院"}, {"Text1(13)", "92.5"}, {"Text1(2)", "tel"},
             {"Text1(3)", "fax"}, {"Text1(4)", "addr"}, {"Text1(5)", "zip"}, {"Text1(6)", "lxr"},
             {"Text1(7)", "mob"}, {"Text1(8)", "mail"}, {"Text1(9)", "web"}, {"Text1(10)", "bank"},
             {"Text1(11)", "acct"}, {"Text1(12)", " 备注 "}},
            "N9|第三医院|92.5|tel|fax|addr|zip|lxr|mob|mail|web|bank|acct|备注",
            "N9|第三医院|92.50|tel|fax|addr|zip|lxr|mob|mail|web|bank|acct|备注",
            {{"Text1(13)", "10"}},
            "客户编号不能为空，请输入客户编号！", "客户名称不能为空，请输入客户名称！",
            "此客户编号的记录已经存在\r\n请重新输入客户编号！", "真的要删除客户编号为",
            {{"insert into dm_outh (outhbh, khbh) values ('X1','K01')",
              "销售信息中仍存在此客户的信息纪录,不能进行删除操作！"}},
            "客  户  信  息", "E1",
            1, "输入客户名称查询客户信息", 13, {"K01", "K03"},
            "协和  中心", {"K01", "K03"},
        });
        // The salesperson chain includes the sex combo box Combo1. Its typed value "女" is stored
        // as typed.
        f.push_back({
            "menuywy", &partners::SalespersonEditConfig, &partners::SalespersonQueryConfig,
            &app::SalespersonEditMode, &app::SalespersonQueryTarget, "dm_ywy", "ywybh",
            {"insert into dm_ywy values ('Y01','张三','男','13800000000','北京','')",
             "insert into dm_ywy values ('Y02','李四','女','','上海','老员工O''Neil')",
             "insert into dm_ywy values ('Y03','王五','男','','广州','')"},
            {"Y01", "Y02", "Y03"},
            "业务员信息", "业务员信息添加", "业务员信息修改",
            {{"Text1(0)", " N9 "}, {"Text1(1)", "赵六"}, {"Combo1", "女"}, {"Text1(3)", "139"},
             {"Text1(4)", " 天津 "}},
            "N9|赵六|女|139|天津|", "N9|赵六|女|139|天津|",
            {},
            "业务员编号不能为空，请输入业务员编号！", "业务员姓名不能为空，请输入业务员姓名！",
            "此业务员编号的记录已经存在\r\n请重新输入业务员编号！", "真的要删除业务员编号为",
            {{"insert into dm_inh (inhbh, ywybh) values ('J1','Y01')",
              "入库信息中仍存在此业务员信息纪录,不能进行删除操作！"},
             {"insert into dm_outh (outhbh, ywybh) values ('X1','Y01')",
              "销售信息中仍存在此业务员信息纪录,不能进行删除操作！"}},
            "业  务  员  信  息 ", "B1",
            1, "输入业务员姓名查询业务员信息", 5, {"Y01", "Y03"},
            "张  广州", {"Y01", "Y03"},
        });
        // One refusal text serves all four tables that can name a warehouse.
        const QString warehouseInUse = "入库信息中仍存在此仓库信息纪录,不能进行删除操作！";
        // The warehouse in-use rows reference C01 from the purchase, stock, sales and ypbx tables.
        // Each becomes its own data row of deleteInUseIsRefused.
        f.push_back({
            "menuck", &partners::WarehouseEditConfig, &partners::WarehouseQueryConfig, &app::WarehouseEditMode,
            &app::WarehouseQueryTarget, "dm_ck", "ckbh",
            {"insert into dm_ck values ('C01','一号库','')", "insert into dm_ck values ('C02','二号库','冷藏O''Neil')",
             "insert into dm_ck values ('C03','三号库','')"},
            {"C01", "C02", "C03"},
            "仓库信息 ", "仓库信息 添加", "仓库信息 修改",
            {{"Text1(0)", " N9 "}, {"Text1(1)", " 四号库 "}},
            "N9|四号库|", "N9|四号库|",
            {},
            "仓库编号不能为空,请输入仓库编号！", "仓库名称不能为空,请输入仓库名称！",
            "此仓库编号的记录已经存在\r\n请重新输入仓库编号！", "确定要删除仓库信息为",
            {{"insert into dm_inh (inhbh, ckbh) values ('J1','C01')", warehouseInUse},
             {"insert into dm_kucun (ypbh, ckbh) values ('0001','C01')", warehouseInUse},
             {"insert into dm_outh (outhbh, ckbh) values ('X1','C01')", warehouseInUse},
             {"insert into dm_ypbx (ypbh, ckbh) values ('0001','C01')", warehouseInUse}},
            "仓  库  信  息 ", "B1",
            1, "输入仓库名称查询仓库信息", 2, {"C01", "C03"},
            "一号  三号", {"C01", "C03"},
        });
        return f;
    }();
    return families;
}

// Row names for the data-driven tests. Index i here must be the same family as Families()[i].
const char* kFamilyNames[] = {"suppliers", "customers", "salespersons", "warehouses"};

// The family of the current data row.
const Family& Current() {
    // QFETCH reads the "family" column of the running data row, so Current works only inside a
    // test whose _data function added that column.
    QFETCH(int, family);
    return Families().at(size_t(family));
}

// Adds one row per family. The count of 4 must stay equal to the size of Families().
void AddFamilyRows() {
    QTest::addColumn<int>("family");
    for (int i = 0; i < 4; ++i) QTest::newRow(kFamilyNames[i]) << i;
}

// Focus counts as being in the box when the focus widget is the box itself, a child of it (as with
// an editable combo box's line edit), or a widget whose focus proxy is the box.
bool HasFocus(QWidget* dialog, QWidget* box) {
    QWidget* f = dialog->focusWidget();
    return f == box || (f && box->isAncestorOf(f)) || (f && f->focusProxy() == box);
}

}  // namespace

// Each test function and data row gets an emptied database and emptied seam records from init().
// Windows left open are closed in cleanup().
class TestPartners : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Records the messages, input prompts and opened documents the code under test produces. It
    // also supplies the queued answers and inputs that tests push before acting.
    app::RecordingSeams seams;
    // Installed once for the whole run and released when the test object is destroyed.
    std::unique_ptr<app::ScopedSeams> scoped;

    // Opens the family's list as the main window's command does.
    ListWindow* OpenList(const Family& f) {
        // Looks up the window registered under the main window's command name. It only works after
        // RegisterAllWindows has run in initTestCase.
        const app::CommandWindow* cw = app::FindCommandWindow(f.command);
        if (!cw) return nullptr;
        // Created without a parent, so the list is a top-level window that cleanup() closes.
        auto* list = qobject_cast<ListWindow*>(cw->create(nullptr));
        if (!list) return nullptr;
        list->show();
        return list;
    }
    void Seed(const Family& f) {
        // Runs the family's three inserts in code order, which keeps Codes(f) equal to f.codes.
        for (const QString& s : f.seed) QVERIFY(Exec(s));
    }
    QStringList Codes(const Family& f) {
        // Sorted by the key column, so comparing the result with f.codes proves no record was
        // added, lost or renamed.
        return Rows(QStringLiteral("select %1 from %2 order by %1").arg(f.key, f.table));
    }
    // Opens the add dialog with Enter in the list's grid.
    EditDialog* OpenAdd(ListWindow* list) {
        // Enter in the list's grid is the add key.
        QTest::keyClick(list->Grid(), Qt::Key_Return);
        return OpenDialog<EditDialog>(list);
    }
    void Fill(EditDialog* dlg, const std::vector<Typed>& typed) {
        // SetText writes directly, without typing or key events, so neither the Enter chain nor
        // focus changes take part.
        for (const Typed& t : typed) dlg->SetText(dlg->FieldIndex(t.box), t.text);
    }
    // Filters the list down to its second record, as a query would.
    void FilterToSecond(ListWindow* list, const Family& f) {
        // Binds the second code to a key=? filter on the list's show-all statement and refills the
        // grid. Later checks that the grid shows every record again prove the action dropped this
        // filter.
        list->txtSQL = list->ShowAllStatement().Filtered(f.key + QStringLiteral("=?"), {f.codes[1]});
        list->ShowData();
    }

private slots:
    void initTestCase() {
        scoped = std::make_unique<app::ScopedSeams>(&seams);
        app::RegisterAllWindows();
    }
    void init() {
        // A fresh database for each test function and each data row.
        db.reset();
        seams.clear();
    }
    void cleanup() {
        // Closing every top-level window and letting pending events run lets any message still due
        // appear before the transaction count is checked.
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        Settle();
        // No message of the test (refusals, failed saves and deletes) was
        // shown while a transaction was open.
        QCOMPARE(app::WaitsInsideTransaction(), 0);
    }

    void listOpensFromItsCommand_data() { AddFamilyRows(); }
    void listOpensFromItsCommand() {
        const Family& f = Current();
        Seed(f);
        ListWindow* list = OpenList(f);
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), f.listCaption);
        QCOMPARE(list->TitleLabel()->text(), f.title);
        QCOMPARE(GridCells(list->Grid(), 1), f.codes);
        // With three records the current row is 3, the last record; row 0 is the heading, as
        // deleteWithTheHeadingRowCurrent shows.
        QCOMPARE(list->Grid()->Row(), 3);
        // One grid column more than the edit config's fields; column 1 holds the code.
        QCOMPARE(list->Grid()->Cols(), int(f.edit().tableColumns.size()) + 1);
    }

    // The main window's command opens the list maximised inside it; Esc in
    // the grid closes it again.
    void opensFromTheMainWindow_data() { AddFamilyRows(); }
    void opensFromTheMainWindow() {
        const Family& f = Current();
        Seed(f);
        // Grants every permission column the value 1 so the family's menu command can be
        // triggered.
        app::UserPermissions.clear();
        for (const QString& c : app::PermissionColumns()) app::UserPermissions.insert(c, 1);
        auto main = std::make_unique<app::MainWindow>();
        main->ApplyPermissions(app::UserPermissions);
        main->show();
        main->MenuCommand(f.command)->trigger();
        const auto subs = main->mdiArea()->subWindowList();
        QCOMPARE(subs.size(), 1);
        QVERIFY(subs[0]->isMaximized());
        auto* list = qobject_cast<ListWindow*>(subs[0]->widget());
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), f.listCaption);
        QCOMPARE(list->txtSQL, list->ShowAllStatement().Text());
        QCOMPARE(GridCells(list->Grid(), 1), f.codes);
        // Esc in the grid closes the list, and Settle lets the sub-window's removal finish before
        // the area is checked.
        QTest::keyClick(list->Grid(), Qt::Key_Escape);
        Settle();
        QVERIFY(main->mdiArea()->subWindowList().isEmpty());
    }

    // Every box of the Enter chain in turn; Enter in the last one saves, the
    // values are stored trimmed and the list shows every record again.
    void addAlongTheEnterChain_data() { AddFamilyRows(); }
    void addAlongTheEnterChain() {
        const Family& f = Current();
        Seed(f);
        ListWindow* list = OpenList(f);
        // Starting filtered lets the final check show that a save refills the grid with all
        // records.
        FilterToSecond(list, f);
        EditDialog* dlg = OpenAdd(list);
        QVERIFY(dlg);
        QCOMPARE(*f.editMode, 1);
        QCOMPARE(dlg->windowTitle(), f.addCaption);
        for (const Typed& t : f.chain) {
            QWidget* box = dlg->Box(dlg->FieldIndex(t.box));
            // Enter in the previous box must have moved focus here; the first box gets focus when
            // the dialog opens.
            QVERIFY2(HasFocus(dlg, box), qPrintable(t.box));
            Type(box, t.text);
            QTest::keyClick(box, Qt::Key_Return);
        }
        QVERIFY(!dlg->isVisible());
        QVERIFY(seams.messages.empty());
        // " N9 " and " 天津 " come back as N9 and 天津, so every field is trimmed before it is stored.
        QCOMPARE(Rows(QStringLiteral("select * from %1 where %2='N9'").arg(f.table, f.key)), QStringList{f.stored});
        const QStringList rows = GridRows(list->Grid());
        QCOMPARE(rows.size(), 4);
        QVERIFY(rows.contains(f.shown));
        // After the save the grid holds heading plus four rows, and the current row is 4, its last
        // row.
        QCOMPARE(list->Grid()->Row(), 4);
    }

    void saveRefusals_data() {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        // 0 selects the code message, 1 the name message and 2 the duplicate message in
        // saveRefusals.
        QTest::addColumn<int>("message");   // 0 code, 1 name, 2 duplicate
        for (int i = 0; i < 4; ++i) {
            const QByteArray n = kFamilyNames[i];
            QTest::newRow(n + " empty code") << i << "" << "名" << 0;
            QTest::newRow(n + " blank code") << i << "   " << "名" << 0;
            QTest::newRow(n + " blank name") << i << "N9" << "  " << 1;
            // The existing code is wrapped in blanks, so " S01 " is still refused as a duplicate:
            // the code is trimmed before the duplicate check.
            QTest::newRow(n + " existing code") << i << QString(" %1 ").arg(Families()[size_t(i)].codes[0])
                                               << "名" << 2;
        }
    }
    void saveRefusals() {
        const Family& f = Current();
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(int, message);
        Seed(f);
        ListWindow* list = OpenList(f);
        EditDialog* dlg = OpenAdd(list);
        QVERIFY(dlg);
        // Filling the family's minimal fields first means only the code or the name can cause the
        // refusal.
        Fill(dlg, f.minimal);
        Type(dlg->Box(0), code);
        Type(dlg->Box(1), name);
        QTest::mouseClick(dlg->SaveButton(), Qt::LeftButton);
        const QString expected = message == 0 ? f.codeMessage : message == 1 ? f.nameMessage : f.duplicateMessage;
        QCOMPARE(seams.messages.size(), size_t(1));
        QCOMPARE(seams.lastText(), expected);
        QCOMPARE(seams.messages.back().icon, app::MsgIcon::Warning);
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QVERIFY(dlg->isVisible());
        // Focus goes to the name box after a name refusal and to the code box after an empty or
        // duplicate code.
        QVERIFY(HasFocus(dlg, dlg->Box(message == 1 ? 1 : 0)));
        // The code box keeps exactly what was typed, blanks included: a refusal does not trim or
        // clear the input.
        QCOMPARE(dlg->Text(0), code);
        QCOMPARE(Codes(f), f.codes);
    }

    // A modify keeps the code, replaces the rest, and the list drops its filter.
    void modifyKeepsTheCode_data() { AddFamilyRows(); }
    void modifyKeepsTheCode() {
        const Family& f = Current();
        Seed(f);
        ListWindow* list = OpenList(f);
        FilterToSecond(list, f);
        // Two grid rows: the heading and the one filtered record.
        QCOMPARE(list->Grid()->Rows(), 2);
        // Ctrl+C is the modify key of the list.
        QTest::keyClick(list->Grid(), Qt::Key_C, Qt::ControlModifier);
        EditDialog* dlg = OpenDialog<EditDialog>(list);
        QVERIFY(dlg);
        QCOMPARE(*f.editMode, 2);
        QCOMPARE(dlg->windowTitle(), f.modifyCaption);
        QCOMPARE(dlg->Text(0), f.codes[1]);
        // In a modify the code box is read-only, so the key cannot change.
        QVERIFY(qobject_cast<QLineEdit*>(dlg->Box(0))->isReadOnly());
        QVERIFY(HasFocus(dlg, dlg->Box(0)));
        const int last = dlg->FieldIndex(f.chain.back().box);
        dlg->SetText(1, QStringLiteral(" 新名字 "));
        // Enter in the last box of the family's Enter chain saves, as it does for an add.
        QTest::keyClick(dlg->Box(last), Qt::Key_Return);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(Codes(f), f.codes);
        // The name is stored trimmed, and the code list is unchanged, so the modify replaced the
        // row in place.
        QCOMPARE(Rows(QStringLiteral("select %1 from %2 where %3=?").arg(f.edit().tableColumns[1], f.table, f.key),
                      {f.codes[1]}),
                 QStringList{"新名字"});
        QCOMPARE(GridCells(list->Grid(), 1), f.codes);
    }

    // The record went away between the list's refill and the modify: the
    // dialog opens empty and its save is an add, duplicate check included.
    void modifyOfAVanishedRecordIsAnAdd_data() { AddFamilyRows(); }
    void modifyOfAVanishedRecordIsAnAdd() {
        const Family& f = Current();
        Seed(f);
        ListWindow* list = OpenList(f);
        // The list was filled before this delete, and its current row is still the third record,
        // so Ctrl+C asks to modify a record that is gone.
        QVERIFY(Exec(QStringLiteral("delete from %1 where %2=?").arg(f.table, f.key), {f.codes[2]}));
        QTest::keyClick(list->Grid(), Qt::Key_C, Qt::ControlModifier);
        EditDialog* dlg = OpenDialog<EditDialog>(list);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), f.modifyCaption);
        QCOMPARE(dlg->Text(0), QString());
        // An empty, editable code box means the dialog behaves as an add.
        QVERIFY(!qobject_cast<QLineEdit*>(dlg->Box(0))->isReadOnly());
        Fill(dlg, f.minimal);
        dlg->SetText(0, f.codes[0]);
        dlg->SetText(1, QStringLiteral("别人"));
        QTest::mouseClick(dlg->SaveButton(), Qt::LeftButton);
        // Using the first record's code is refused as a duplicate, and that record still exists
        // once afterwards.
        QCOMPARE(seams.lastText(), f.duplicateMessage);
        QVERIFY(dlg->isVisible());
        QCOMPARE(Rows(QStringLiteral("select %1 from %2 where %3=?").arg(f.edit().tableColumns[1], f.table, f.key),
                      {f.codes[0]}).size(), 1);
        // Re-using the vanished record's code saves, restoring the original three codes.
        dlg->SetText(0, f.codes[2]);
        QTest::mouseClick(dlg->SaveButton(), Qt::LeftButton);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(Codes(f), f.codes);
    }

    void deleteInUseIsRefused_data() {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("message");
        for (int i = 0; i < 4; ++i) {
            int k = 0;
            for (const InUse& u : Families()[size_t(i)].inUse)
                QTest::newRow(QByteArray(kFamilyNames[i]) + " " + QByteArray::number(k++)) << i << u.insert << u.message;
        }
        // Named by purchase and sales lines: the purchase message.
        QTest::newRow("salespersons both")
            << 2 << "insert into dm_inh (inhbh, ywybh) values ('J1','Y01'); insert into dm_outh (outhbh, ywybh) values ('X1','Y01')"
            << "入库信息中仍存在此业务员信息纪录,不能进行删除操作！";
    }
    void deleteInUseIsRefused() {
        const Family& f = Current();
        QFETCH(QString, insert);
        QFETCH(QString, message);
        Seed(f);
        for (const QString& s : insert.split(QStringLiteral("; "))) QVERIFY(Exec(s));
        ListWindow* list = OpenList(f);
        // Row 1 is the first record, whose code every in-use insert names.
        list->Grid()->SetRow(1);
        QTest::keyClick(list->Grid(), Qt::Key_Delete);
        // No answer is queued, and the second message shows that the confirmation went on to the
        // reference check.
        QCOMPARE(seams.messages.size(), size_t(2));
        QCOMPARE(seams.messages[0].text, f.deletePrompt + f.codes[0] + QStringLiteral("的记录吗？"));
        QCOMPARE(seams.messages[0].buttons, app::MsgButtons::OkCancel);
        QCOMPARE(seams.messages[0].icon, app::MsgIcon::Warning);
        QCOMPARE(seams.messages[1].text, message);
        // The refusal carries no icon, but its title is still the warning title.
        QCOMPARE(seams.messages[1].icon, app::MsgIcon::None);
        QCOMPARE(seams.messages[1].title, QStringLiteral("警告"));
        QCOMPARE(Codes(f), f.codes);
        // Nothing is refilled or moved: heading plus three rows, with row 1 still current.
        QCOMPARE(list->Grid()->Rows(), 4);
        QCOMPARE(list->Grid()->Row(), 1);
    }

    // Cancel keeps the record; OK deletes it and the list shows all again.
    void deleteShowsAllAgain_data() { AddFamilyRows(); }
    void deleteShowsAllAgain() {
        const Family& f = Current();
        Seed(f);
        ListWindow* list = OpenList(f);
        FilterToSecond(list, f);
        // The first Delete takes the queued Cancel; the second has no answer queued and goes
        // ahead.
        seams.answers.push_back(app::MsgAnswer::Cancel);
        QTest::keyClick(list->Grid(), Qt::Key_Delete);
        QCOMPARE(Codes(f), f.codes);
        QTest::keyClick(list->Grid(), Qt::Key_Delete);
        // The filter left only the second record current, so that is the one removed. The grid
        // then shows the remaining two, with the last row, 2, current.
        QCOMPARE(Codes(f), QStringList({f.codes[0], f.codes[2]}));
        QCOMPARE(GridCells(list->Grid(), 1), QStringList({f.codes[0], f.codes[2]}));
        QCOMPARE(list->Grid()->Row(), 2);
    }

    // With the heading row current there is no record to delete.
    void deleteWithTheHeadingRowCurrent_data() { AddFamilyRows(); }
    void deleteWithTheHeadingRowCurrent() {
        const Family& f = Current();
        Seed(f);
        ListWindow* list = OpenList(f);
        // An invalid current index makes Row() report the heading row 0.
        list->Grid()->setCurrentIndex(QModelIndex());
        QCOMPARE(list->Grid()->Row(), 0);
        QTest::keyClick(list->Grid(), Qt::Key_Delete);
        // Delete with no record does nothing, not even a message, while modify answers with a
        // message and opens no dialog.
        QVERIFY(seams.messages.empty());
        QCOMPARE(Codes(f), f.codes);
        QTest::keyClick(list->Grid(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(seams.lastText(), QStringLiteral("请首先选择需要修改的纪录！"));
        QVERIFY(!OpenDialog<EditDialog>(list));
    }

    void exactQuery_data() {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("found");   // empty: the list unchanged (all)
        for (int i = 0; i < 4; ++i) {
            const Family& f = Families()[size_t(i)];
            const QByteArray n = kFamilyNames[i];
            // The name of the second record, typed with blanks around it.
            QTest::newRow(n + " name") << i << f.nameButton << QStringLiteral("__second__") << QStringList{f.codes[1]};
            QTest::newRow(n + " blanks only") << i << f.emptyButton << QStringLiteral("   ") << f.emptyCodes;
            // A null answer from input button 0 leaves every record listed.
            QTest::newRow(n + " cancel") << i << 0 << QString() << f.codes;
            QTest::newRow(n + " nothing matches") << i << 0 << QStringLiteral("无此") << QStringList();
        }
        QTest::newRow("customers rate 95.00") << 1 << 2 << QStringLiteral(" 95.00 ") << QStringList{"K01"};
        // "9.5元" finds K03, stored as 9.5. The trailing text does not stop the answer being read
        // as the number 9.5, while "abc" and blanks find nothing.
        QTest::newRow("customers rate 9.5元") << 1 << 2 << QStringLiteral("9.5元") << QStringList{"K03"};
        QTest::newRow("customers rate abc") << 1 << 2 << QStringLiteral("abc") << QStringList();
        QTest::newRow("customers rate blanks") << 1 << 2 << QStringLiteral("   ") << QStringList();
    }
    void exactQuery() {
        const Family& f = Current();
        QFETCH(int, button);
        QFETCH(QString, answer);
        QFETCH(QStringList, found);
        Seed(f);
        ListWindow* list = OpenList(f);
        // F2 is the query key of the list.
        QTest::keyClick(list->Grid(), Qt::Key_F2);
        QCOMPARE(*f.queryTarget, 1);
        auto* q = OpenDialog<ExactQueryDialog>(list);
        QVERIFY(q);
        QCOMPARE(q->windowTitle(), QStringLiteral("查询条件"));
        if (answer == QStringLiteral("__second__")) {
            answer = QStringLiteral(" ") + list->Grid()->TextMatrix(2, 2) + QStringLiteral(" ");
        }
        seams.inputs.push_back(answer);
        QTest::mouseClick(q->Button(button), Qt::LeftButton);
        QVERIFY(!q->isVisible());
        // The prompt shown must be the one configured for the clicked button, indexed by the
        // button number.
        QCOMPARE(seams.inputPrompts.back(), f.query().buttons[size_t(button)].prompt);
        if (button == f.nameButton) QCOMPARE(seams.inputPrompts.back(), f.namePrompt);
        QCOMPARE(GridCells(list->Grid(), 1), found);
        // After the query, focus returns to the list's grid.
        QCOMPARE(list->focusWidget(), static_cast<QWidget*>(list->Grid()));
    }

    void fuzzySearch_data() {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        for (int i = 0; i < 4; ++i) {
            const Family& f = Families()[size_t(i)];
            const QByteArray n = kFamilyNames[i];
            QTest::newRow(n + " two words, two blanks") << i << f.twoWords << f.twoWordsFind;
            // Blanks around O'Neil are trimmed, and the single quote must not break the search. It
            // finds only the second record.
            QTest::newRow(n + " quote") << i << QStringLiteral(" O'Neil ") << QStringList{f.codes[1]};
            QTest::newRow(n + " no match") << i << QStringLiteral("无此内容") << QStringList();
        }
        // The rate as the list shows its number: 95, 100 and 9.5 (never 95.0).
        QTest::newRow("customers rate digit") << 1 << QStringLiteral("9") << QStringList({"K01", "K03"});
        QTest::newRow("customers rate without .0") << 1 << QStringLiteral(".0") << QStringList();
    }
    void fuzzySearch() {
        const Family& f = Current();
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        Seed(f);
        ListWindow* list = OpenList(f);
        // The fuzzy search opens from the list's "allquire" tool action.
        list->ToolAction(QStringLiteral("allquire"))->trigger();
        auto* s = OpenDialog<FuzzySearchBox>(list);
        QVERIFY(s);
        QCOMPARE(s->windowTitle(), QStringLiteral("模糊搜索"));
        // Enter with an empty box is ignored silently. Blanks only give a message, and the box
        // stays open both times.
        QTest::keyClick(s->TextBox(), Qt::Key_Return);   // empty: nothing
        QVERIFY(s->isVisible());
        QVERIFY(seams.messages.empty());
        Type(s->TextBox(), QStringLiteral("  "));
        QTest::keyClick(s->TextBox(), Qt::Key_Return);
        QCOMPARE(seams.lastText(), QStringLiteral("请输入搜索内容！"));
        QVERIFY(s->isVisible());
        // Clearing first keeps the two blanks typed above out of the real search text.
        s->TextBox()->clear();
        Type(s->TextBox(), text);
        QTest::keyClick(s->TextBox(), Qt::Key_Return);
        QVERIFY(!s->isVisible());
        QCOMPARE(GridCells(list->Grid(), 1), found);
    }

    void exportWorkbook_data() { AddFamilyRows(); }
    void exportWorkbook() {
        const Family& f = Current();
        Seed(f);
        ListWindow* list = OpenList(f);
        // Ctrl+E exports the list and opens the resulting document once.
        QTest::keyClick(list->Grid(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(seams.openedDocuments.size(), size_t(1));
        QHash<QString, SheetCell> cells;
        QVERIFY(ReadFirstSheet(seams.openedDocuments.back(), cells));
        QCOMPARE(cells.value(f.titleCell).text, f.title);
        // Sheet row 2 holds the grid's headings and rows 3 to 5 its records. Grid column c lands
        // in sheet column c, so grid column 1 is sheet column A.
        QCOMPARE(cells.value(QStringLiteral("A2")).text, list->Grid()->TextMatrix(0, 1));
        for (int r = 1; r <= 3; ++r) QCOMPARE(cells.value(CellRef(r + 2, 1)).text, f.codes[r - 1]);
        // No A6: exactly three record rows were written.
        QVERIFY(!cells.contains(QStringLiteral("A6")));
        const int last = list->Grid()->Cols() - 1;
        // The grid's last column, headed 备注 in every family, is the last sheet column written.
        QCOMPARE(cells.value(CellRef(2, last)).text, QStringLiteral("备注"));
        QVERIFY(!cells.contains(CellRef(2, last + 1)));
        if (f.table == QStringLiteral("kh")) {
            QCOMPARE(list->Grid()->TextMatrix(1, 3), QStringLiteral("95.00"));
            // The grid shows 95.00, but the sheet stores the rate as the number 95, not as text.
            QVERIFY(cells.value(QStringLiteral("C3")).isNumber);
            QCOMPARE(cells.value(QStringLiteral("C3")).number, 95.0);
        }
    }

    // The look-up pickers of the slips open these dialogs: the add in mode 3
    // and the query with target 2 refresh the picker, never the list.
    void pickerAddAndQuery_data() { AddFamilyRows(); }
    void pickerAddAndQuery() {
        const Family& f = Current();
        Seed(f);
        ListWindow* list = OpenList(f);
        FilterToSecond(list, f);
        PickerConfig config;
        config.formName = QStringLiteral("picker");
        // The picker shares the list's columns and show-all statement, and the same editMode and
        // queryTarget pointers, so only the values it writes tell the dialogs it opened them.
        config.columns = list->Config().columns;
        config.showAll = list->Config().showAll;
        config.editMode = f.editMode;
        config.editor = EditorFor(f.edit);
        config.query.caption = QStringLiteral("查询定位");
        config.query.target = f.queryTarget;
        config.query.targetValue = 2;
        config.query.dialog = QueryDialogFor(f.query);
        auto* picker = new LookupPicker(config, list);
        picker->txtSQL = config.showAll.Text();
        picker->show();
        picker->ShowData();
        // Unlike the filtered list, the picker shows all three records below its heading.
        QCOMPARE(picker->Grid()->Rows(), 4);

        picker->Query();
        QCOMPARE(*f.queryTarget, 2);
        auto* q = OpenDialog<ExactQueryDialog>(picker);
        QVERIFY(q);
        seams.inputs.push_back(f.codes[2]);
        // Button 0's answer, the third code, filters the picker only; the list keeps its own
        // filter.
        q->RunQuery(0);
        QCOMPARE(GridCells(picker->Grid(), 1), QStringList{f.codes[2]});
        QCOMPARE(GridCells(list->Grid(), 1), QStringList{f.codes[1]});
        Settle();

        picker->AddRecord();
        // The picker's add sets mode 3, and the dialog still uses the add caption and the
        // duplicate check.
        QCOMPARE(*f.editMode, 3);
        auto* dlg = OpenDialog<EditDialog>(picker);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), f.addCaption);
        Fill(dlg, f.minimal);
        dlg->SetText(0, f.codes[0]);
        dlg->SetText(1, QStringLiteral("新"));
        QTest::mouseClick(dlg->SaveButton(), Qt::LeftButton);
        QCOMPARE(seams.lastText(), f.duplicateMessage);
        dlg->SetText(0, QStringLiteral("Z9"));
        QTest::mouseClick(dlg->SaveButton(), Qt::LeftButton);
        QVERIFY(!dlg->isVisible());
        // After the save the picker is refilled with every record, Z9 included, while the list is
        // untouched.
        QCOMPARE(GridCells(picker->Grid(), 1), QStringList({f.codes[0], f.codes[1], f.codes[2], "Z9"}));
        QCOMPARE(GridCells(list->Grid(), 1), QStringList{f.codes[1]});
    }

    // A failed save (here: the table is gone) keeps the dialog and its input
    // and says why; nothing is written.
    void failedSaveKeepsTheDialog_data() { AddFamilyRows(); }
    void failedSaveKeepsTheDialog() {
        const Family& f = Current();
        Seed(f);
        ListWindow* list = OpenList(f);
        list->Grid()->SetRow(1);
        QTest::keyClick(list->Grid(), Qt::Key_C, Qt::ControlModifier);
        EditDialog* dlg = OpenDialog<EditDialog>(list);
        QVERIFY(dlg);
        // The trigger aborts any insert on the family's table with the text 'refused', and that
        // text must reach the warning message.
        QVERIFY(Exec(QStringLiteral("create trigger no_insert before insert on %1 begin select raise(abort, 'refused'); end")
                         .arg(f.table)));
        dlg->SetText(1, QStringLiteral("改名"));
        QTest::mouseClick(dlg->SaveButton(), Qt::LeftButton);
        // The failed modify leaves the dialog open with the typed name, and the first record keeps
        // its code and its old name.
        QVERIFY(dlg->isVisible());
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QCOMPARE(seams.messages.back().icon, app::MsgIcon::Warning);
        QVERIFY(seams.lastText().contains(QStringLiteral("refused")));
        QCOMPARE(dlg->Text(1), QStringLiteral("改名"));
        QCOMPARE(Codes(f), f.codes);   // the old row is still there
        QCOMPARE(Rows(QStringLiteral("select %1 from %2 where %3=?").arg(f.edit().tableColumns[1], f.table, f.key),
                      {f.codes[0]}).size(), 1);
        QVERIFY(!Rows(QStringLiteral("select %1 from %2 where %3=?").arg(f.edit().tableColumns[1], f.table, f.key),
                      {f.codes[0]}).contains(QStringLiteral("改名")));
    }

    // ---- What only one family has.

    void customerRate_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("accepted");
        // Zero, negatives, an empty box and letters are refused. 150 is accepted, so the check
        // puts no upper limit on the rate.
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("negative") << "-1" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("150") << "150" << true;
        QTest::newRow("0.5") << "0.5" << true;
    }
    void customerRate() {
        QFETCH(QString, rate);
        QFETCH(bool, accepted);
        const Family& f = Families()[1];
        ListWindow* list = OpenList(f);
        EditDialog* dlg = OpenAdd(list);
        QVERIFY(dlg);
        // Focus-out formatting needs an active window, so the dialog is activated before typing.
        QVERIFY(Activate(dlg));   // leaving the rate box formats it
        const int rateBox = dlg->FieldIndex(QStringLiteral("Text1(13)"));
        Type(dlg->Box(0), QStringLiteral("K9"));
        QTest::keyClick(dlg->Box(0), Qt::Key_Return);
        Type(dlg->Box(1), QStringLiteral("某医院"));
        QTest::keyClick(dlg->Box(1), Qt::Key_Return);
        // Enter from the name box leads to the rate box, although its index is 13.
        QVERIFY(HasFocus(dlg, dlg->Box(rateBox)));
        Type(dlg->Box(rateBox), rate);
        QTest::keyClick(dlg->Box(rateBox), Qt::Key_Return);   // leaves the box: "##0.00"
        // Leaving the box reformats it: for "0.5" the box shows FormatMoney(0.5), and for "abc" it
        // shows whatever FormatMoney(Val("abc")) gives.
        QCOMPARE(dlg->Text(rateBox), app::FormatMoney(app::Val(rate)));
        QTest::mouseClick(dlg->SaveButton(), Qt::LeftButton);
        if (accepted) {
            QVERIFY(!dlg->isVisible());
            QCOMPARE(Rows("select dajl from kh where khbh='K9'"), QStringList{app::NumberText(app::Val(rate))});
            QCOMPARE(list->Grid()->TextMatrix(1, 3), app::FormatMoney(app::Val(rate)));
        } else {
            QCOMPARE(seams.lastText(), QStringLiteral("折扣率没有正确加入，请输入折扣率！"));
            QCOMPARE(seams.messages.back().icon, app::MsgIcon::Warning);
            QVERIFY(dlg->isVisible());
            QCOMPARE(dlg->Text(rateBox), QString());
            QVERIFY(HasFocus(dlg, dlg->Box(rateBox)));
            QCOMPARE(Count("select count(*) from kh"), 0);
        }
    }

    // A loaded rate shows as stored until its box is left.
    void customerRateLoadsAsStored() {
        const Family& f = Families()[1];
        Seed(f);
        ListWindow* list = OpenList(f);
        list->Grid()->SetRow(1);
        list->Modify();
        EditDialog* dlg = OpenDialog<EditDialog>(list);
        QVERIFY(dlg);
        // Loaded from the stored 95, the rate box shows "95", while the grid shows every rate with
        // two decimals.
        QCOMPARE(dlg->Text(dlg->FieldIndex(QStringLiteral("Text1(13)"))), QStringLiteral("95"));
        QCOMPARE(GridCells(list->Grid(), 3), QStringList({"95.00", "100.00", "9.50"}));
    }

    void supplierShortCode() {
        const Family& f = Families()[0];
        Seed(f);
        ListWindow* list = OpenList(f);
        // A modify shows the stored short code, until the name changes.
        list->Grid()->SetRow(2);
        list->Modify();
        EditDialog* dlg = OpenDialog<EditDialog>(list);
        QVERIFY(dlg);
        const int shortCode = dlg->FieldIndex(QStringLiteral("Text2"));
        QCOMPARE(dlg->Text(shortCode), QStringLiteral("XX"));
        // End places the cursor at the end of the name, so the typed text is added after 上海康复.
        QTest::keyClick(dlg->Box(1), Qt::Key_End);
        Type(dlg->Box(1), QStringLiteral("B超机"));
        QCOMPARE(dlg->Text(shortCode), QStringLiteral("SHKFBCJ"));
        QTest::keyClick(dlg->Box(1), Qt::Key_Backspace);
        // Deleting the name's last character drops the short code's last letter: the short code
        // follows the whole name.
        QCOMPARE(dlg->Text(shortCode), QStringLiteral("SHKFBC"));
        // Typed over by hand: saved as typed. The box has no keys of the dialog.
        dlg->SetText(shortCode, QStringLiteral(" 手写 "));
        // Enter and Esc in the short-code box neither save nor close the dialog.
        QTest::keyClick(dlg->Box(shortCode), Qt::Key_Return);
        QTest::keyClick(dlg->Box(shortCode), Qt::Key_Escape);
        QVERIFY(dlg->isVisible());
        QCOMPARE(Rows("select gymc from gy where gybh='S02'"), QStringList{"上海康复"});
        QTest::mouseClick(dlg->SaveButton(), Qt::LeftButton);
        QVERIFY(!dlg->isVisible());
        // The saved name lacks the deleted character, and the hand-typed short code is stored
        // trimmed.
        QCOMPARE(Rows("select gymc, gyjm from gy where gybh='S02'"), QStringList{"上海康复B超|手写"});
    }

    void salespersonSexBox() {
        const Family& f = Families()[2];
        ListWindow* list = OpenList(f);
        EditDialog* dlg = OpenAdd(list);
        QVERIFY(dlg);
        auto* sex = qobject_cast<QComboBox*>(dlg->Box(dlg->FieldIndex(QStringLiteral("Combo1"))));
        QVERIFY(sex);
        QCOMPARE(sex->count(), 2);
        QCOMPARE(sex->itemText(0), QStringLiteral("男"));
        QCOMPARE(sex->itemText(1), QStringLiteral("女"));
        // The sex box starts with no choice made.
        QCOMPARE(sex->currentText(), QString());
        QTest::keyClick(sex, Qt::Key_Escape);   // no Esc in the sex box
        QVERIFY(dlg->isVisible());
        dlg->SetText(0, QStringLiteral("Y9"));
        dlg->SetText(1, QStringLiteral("某人"));
        // A text outside the two items is accepted and stored trimmed.
        sex->setEditText(QStringLiteral(" 未知 "));
        // Text1(4) is the last box of the salesperson chain, so Enter there saves.
        QTest::keyClick(dlg->Box(dlg->FieldIndex(QStringLiteral("Text1(4)"))), Qt::Key_Return);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(Rows("select xb from dm_ywy where ywybh='Y9'"), QStringList{"未知"});
    }

    // Esc in a box closes the dialog without saving.
    void escapeClosesWithoutSaving_data() { AddFamilyRows(); }
    void escapeClosesWithoutSaving() {
        const Family& f = Current();
        ListWindow* list = OpenList(f);
        EditDialog* dlg = OpenAdd(list);
        QVERIFY(dlg);
        dlg->SetText(0, QStringLiteral("Z1"));
        dlg->SetText(1, QStringLiteral("名"));
        // Nothing is seeded, so a count of zero proves the Esc did not write the typed record.
        QTest::keyClick(dlg->Box(1), Qt::Key_Escape);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(Count(QStringLiteral("select count(*) from %1").arg(f.table)), 0);
    }
};

// Creates the application object and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPartners)
#include "tst_partners.moc"
