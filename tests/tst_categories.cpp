// Categories: the list window, its dialog, query and search, the usage check on
// delete, and the category picker with its add.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace catalogue;
using namespace forms;
using namespace testing_support;

// Each test starts from a fresh copy of the template holding two categories, '01' and '02' (remark
// 常用). Recording seams take every message box and input prompt, answering from the queued answers
// and inputs.
class TestCategories : public QObject {
    Q_OBJECT
    TempDatabase db;
    app::RecordingSeams seams;
    // Installed in initTestCase and kept until the test object goes, so every test shares the same
    // seams, cleared in init.
    std::unique_ptr<app::ScopedSeams> scoped;

    ListWindow* OpenList() {
        // No parent: the list is its own top-level window, which cleanup closes.
        ListWindow* list = MakeListWindow(CategoryListConfig(), nullptr);
        list->show();
        return list;
    }

private slots:
    void initTestCase() { scoped = std::make_unique<app::ScopedSeams>(&seams); }
    void init() {
        // The reset comes before the inserts, which would otherwise land on the previous test's
        // data; clearing the seams makes message counts start at zero.
        db.reset();
        seams.clear();
        QVERIFY(Exec("insert into dm_yplb values ('01','注射器类',''),('02','敷料类','常用')"));
    }
    void cleanup() {
        // Closes every window the test left open, so later look-ups of shown dialogs never find an
        // old one.
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        Settle();
    }

    void listShowsAllWithLastRowCurrent() {
        ListWindow* list = OpenList();
        QCOMPARE(GridRows(list->Grid()), QStringList({"01|注射器类|", "02|敷料类|常用"}));
        // Two data rows: the last one, row 2, is current.
        QCOMPARE(list->Grid()->Row(), 2);
        QCOMPARE(list->windowTitle(), QStringLiteral("器械分类信息"));
    }

    void mainWindowCommandsOpenTheLists_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("rows");
        // Only categories are seeded, so the unit and device lists open with no data row.
        QTest::newRow("器械分类") << "menuyplb" << "frmyplb" << 2;
        QTest::newRow("计量单位") << "menudw" << "frmdw" << 0;
        QTest::newRow("器械信息") << "menuyp" << "frmyp" << 0;
    }
    void mainWindowCommandsOpenTheLists() {
        QFETCH(QString, command);
        QFETCH(QString, form);
        QFETCH(int, rows);
        // The command table is filled before it is searched.
        app::RegisterAllWindows();
        const app::CommandWindow* cw = app::FindCommandWindow(command);
        QVERIFY(cw);
        QVERIFY(cw->child);
        QWidget* w = cw->create(nullptr);
        auto* list = qobject_cast<ListWindow*>(w);
        QVERIFY(list);
        QCOMPARE(list->objectName(), form);
        w->show();
        QCOMPARE(list->Grid()->Rows() - 1, rows);
        // 1=? bound to 0 matches nothing, so the reshown grid keeps only its heading row.
        cw->setTxtSql(w, list->ShowAllStatement().Filtered("1=?", {0}));
        list->ShowData();
        QCOMPARE(list->Grid()->Rows(), 1);
        w->close();
    }

    void wheelHookLivesWithTheWindow() {
        ListWindow* list = OpenList();
        // Escape closes the list, and the grid wheel hook goes with it.
        QVERIFY(app::IsGridWheelHooked(list));
        QTest::keyClick(list->Grid(), Qt::Key_Escape);
        QVERIFY(!list->isVisible());
        QVERIFY(!app::IsGridWheelHooked(list));
    }

    void addThroughEnterChain() {
        ListWindow* list = OpenList();
        QTest::keyClick(list->Grid(), Qt::Key_Return);
        auto* dlg = OpenDialog<EditDialog>(list);
        QVERIFY(dlg);
        QCOMPARE(app::CategoryEditMode, 1);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("器械分类添加"));
        // The blanks around 03 are trimmed before storing; the apostrophe in the name checks the
        // statement's quoting.
        Type(dlg->Box(0), QStringLiteral(" 03 "));
        QTest::keyClick(dlg->Box(0), Qt::Key_Return);
        QCOMPARE(dlg->focusWidget(), dlg->Box(1));
        Type(dlg->Box(1), QStringLiteral("O'Brien 类"));
        QTest::keyClick(dlg->Box(1), Qt::Key_Return);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(Rows("select * from dm_yplb where lbbh='03'"), QStringList({"03|O'Brien 类|"}));
        // Heading plus three categories, the new one last.
        QCOMPARE(list->Grid()->Rows(), 4);
        QCOMPARE(list->Grid()->TextMatrix(3, 1), QStringLiteral("03"));
    }

    void saveRefusals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        // A code of blanks only counts as empty, and " 01" trimmed collides with 01; focus is the
        // index of the box that must get the focus back.
        QTest::newRow("empty code") << "  " << "x" << "分类编号不能为空，请输入分类编号！" << 0;
        QTest::newRow("empty name") << "09" << " " << "分类名称不能为空，请输入分类名称！" << 1;
        QTest::newRow("existing code") << " 01" << "x" << "此分类编号的记录已经存在\r\n请重新输入分类编号！" << 0;
    }
    void saveRefusals() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(int, focus);
        ListWindow* list = OpenList();
        list->Add();
        auto* dlg = OpenDialog<EditDialog>(list);
        QVERIFY(dlg);
        dlg->SetText(0, code);
        dlg->SetText(1, name);
        QTest::mouseClick(dlg->SaveButton(), Qt::LeftButton);
        QCOMPARE(seams.lastText(), message);
        QCOMPARE(seams.messages.back().icon, app::MsgIcon::Warning);
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->focusWidget(), dlg->Box(focus));
        // The refused code stays as typed, blanks included, and nothing is inserted.
        QCOMPARE(dlg->Text(0), code);
        QCOMPARE(Count("select count(*) from dm_yplb"), 2);
    }

    void modifyKeepsCodeAndDropsFilter() {
        ListWindow* list = OpenList();
        list->txtSQL = CategoryListConfig().showAll.Filtered("lbbh=?", {"01"});
        list->ShowData();
        // Filtered to 01: heading plus one row.
        QCOMPARE(list->Grid()->Rows(), 2);
        QTest::keyClick(list->Grid(), Qt::Key_C, Qt::ControlModifier);
        auto* dlg = OpenDialog<EditDialog>(list);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("器械分类修改"));
        QCOMPARE(dlg->Text(0), QStringLiteral("01"));
        QVERIFY(qobject_cast<QLineEdit*>(dlg->Box(0))->isReadOnly());
        dlg->SetText(1, QStringLiteral("注射类"));
        // A two-line remark is stored whole, newline included.
        dlg->SetText(2, QStringLiteral("第一行\n第二行"));
        QTest::keyClick(dlg->Box(1), Qt::Key_Return);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(Rows("select * from dm_yplb order by lbbh"),
                 QStringList({"01|注射类|第一行\n第二行", "02|敷料类|常用"}));
        QCOMPARE(list->Grid()->Rows(), 3);   // the filter is gone
    }

    void ctrlWithShiftDoesNothing() {
        ListWindow* list = OpenList();
        // Only Ctrl alone acts: with Shift or Alt added, the modify dialog does not open and the
        // filter stays.
        QTest::keyClick(list->Grid(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!OpenDialog<EditDialog>(list));
        list->txtSQL = CategoryListConfig().showAll.Filtered("lbbh=?", {"01"});
        list->ShowData();
        QTest::keyClick(list->Grid(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(list->Grid()->Rows(), 2);
        QTest::keyClick(list->Grid(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(list->Grid()->Rows(), 3);
    }

    void deleteInUseIsRefused() {
        QVERIFY(Exec("insert into dm_yp (ypbh, ypmc, lbbh) values ('0001','针','01')"));
        ListWindow* list = OpenList();
        list->Grid()->SetRow(1);
        // No answer is queued, yet the confirmation leads on to the usage check, which finds the
        // device row naming 01.
        QTest::keyClick(list->Grid(), Qt::Key_Delete);
        QCOMPARE(seams.messages.size(), size_t(2));
        QCOMPARE(seams.messages[0].text, QStringLiteral("真的要删除分类编号为01的记录吗？"));
        QCOMPARE(seams.messages[0].buttons, app::MsgButtons::OkCancel);
        QCOMPARE(seams.messages[1].text, QStringLiteral("器械信息列表中仍存在此器械分类的纪录,不能进行删除操作！"));
        QCOMPARE(seams.messages[1].icon, app::MsgIcon::None);
        QCOMPARE(Count("select count(*) from dm_yplb"), 2);
    }

    void deleteShowsAllAgain() {
        ListWindow* list = OpenList();
        list->txtSQL = CategoryListConfig().showAll.Filtered("lbbh=?", {"02"});
        list->ShowData();
        // The queued Cancel answers the first confirmation, so nothing is deleted; the second
        // Delete, with the queue empty, goes through.
        seams.answers.push_back(app::MsgAnswer::Cancel);
        list->Delete();
        QCOMPARE(Count("select count(*) from dm_yplb"), 2);
        list->Delete();
        QCOMPARE(Rows("select lbbh from dm_yplb"), QStringList({"01"}));
        // After the delete, the filter on 02 is gone and the list shows all that is left.
        QCOMPARE(GridRows(list->Grid()), QStringList({"01|注射器类|"}));
    }

    void exactQueryAndCancel() {
        ListWindow* list = OpenList();
        QTest::keyClick(list->Grid(), Qt::Key_F2);
        // F2 on the list sets target 1, so the query fills this list.
        QCOMPARE(app::CategoryQueryTarget, 1);
        auto* q = OpenDialog<ExactQueryDialog>(list);
        QVERIFY(q);
        seams.inputs.push_back(QStringLiteral(" 敷料类 "));
        QTest::mouseClick(q->Button(1), Qt::LeftButton);
        QVERIFY(!q->isVisible());
        QCOMPARE(seams.inputPrompts.back(), QStringLiteral("输入分类名称查询分类信息"));
        // The blanks around 敷料类 are trimmed before matching.
        QCOMPARE(GridCells(list->Grid(), 1), QStringList({"02"}));
        // Cancel leaves the list as it is.
        list->Query();
        Settle();
        q = OpenDialog<ExactQueryDialog>(list);
        // An empty input stands for a cancelled prompt.
        seams.inputs.push_back(QString());
        q->RunQuery(0);
        QCOMPARE(GridCells(list->Grid(), 1), QStringList({"02"}));
    }

    void fuzzySearch() {
        ListWindow* list = OpenList();
        list->Search();
        auto* s = OpenDialog<FuzzySearchBox>(list);
        QVERIFY(s);
        // An empty box gives no message; a box of blanks warns and the box stays open.
        QTest::keyClick(s->TextBox(), Qt::Key_Return);   // empty: nothing
        QVERIFY(seams.messages.empty());
        Type(s->TextBox(), QStringLiteral("  "));
        QTest::keyClick(s->TextBox(), Qt::Key_Return);
        QCOMPARE(seams.lastText(), QStringLiteral("请输入搜索内容！"));
        QVERIFY(s->isVisible());
        s->TextBox()->setText(QStringLiteral("常用  注射"));
        QTest::mouseClick(s->SearchButton(), Qt::LeftButton);
        QVERIFY(!s->isVisible());
        // Words split at blanks are matched each on its own: 常用 finds 02 by its remark and 注射
        // finds 01 by its name.
        QCOMPARE(GridCells(list->Grid(), 1), QStringList({"01", "02"}));
        list->Search();
        Settle();
        s = OpenDialog<FuzzySearchBox>(list);
        s->TextBox()->setText(QStringLiteral("敷"));
        s->RunSearch();
        QCOMPARE(GridCells(list->Grid(), 1), QStringList({"02"}));
    }
};

QTEST_MAIN(TestCategories)
#include "tst_categories.moc"
