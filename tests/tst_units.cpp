// Units: the unit is its own key (a modify renames it), the input-box query,
// the delete without usage check, the search ordered by unit, the export and
// the list window's layout rule.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "tests/workbook.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace catalogue;
using namespace forms;
using namespace testing_support;

// Each test starts from a reset database holding three units (支, 盒, 支架), one category and one
// device whose unit is 盒. The recording seams take the message boxes, input prompts and opened
// documents in place of real ones.
class TestUnits : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Installed once for the whole run through scoped. init clears it, so each test reads only its
    // own messages, inputs and documents.
    app::RecordingSeams seams;
    // Built in initTestCase and kept by the fixture, so the seams stay installed for every test
    // slot.
    std::unique_ptr<app::ScopedSeams> scoped;

    // Builds the unit list with no parent and shows it. cleanup closes every top-level widget, so
    // no list survives into the next test.
    ListWindow* OpenList() {
        ListWindow* list = MakeListWindow(UnitListConfig(), nullptr);
        list->show();
        return list;
    }
    // Calls the given ListWindow command through a pointer to member, then looks for the
    // EditDialog that command opened under the list. The result may be null, which is why callers
    // check it.
    EditDialog* Editor(ListWindow* list, void (ListWindow::*command)()) {
        (list->*command)();
        return OpenDialog<EditDialog>(list);
    }

private slots:
    void initTestCase() { scoped = std::make_unique<app::ScopedSeams>(&seams); }
    // The list shows a header row plus one row per unit, so Rows() is 4 right after this seed.
    void init() {
        db.reset();
        seams.clear();
        QVERIFY(Exec("insert into dm_dw values ('支'),('盒'),('支架')"));
        QVERIFY(Exec("insert into dm_yplb values ('01','注射器类','')"));
        QVERIFY(Exec("insert into dm_yp (ypbh, ypmc, lbbh, dw) values ('0001','针','01','盒')"));
    }
    // Settle lets the closes and the deletes they post run before the next init resets the
    // database.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        Settle();
    }

    // A Return in the name box tries a save. An empty box is refused, " 台 " is stored trimmed as
    // 台, and a second 台 is refused with the text left in place and the dialog still open.
    void addTrimmedAndRefuseExisting() {
        ListWindow* list = OpenList();
        EditDialog* d = Editor(list, &ListWindow::Add);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("单位信息 添加"));
        QTest::keyClick(d->Box(0), Qt::Key_Return);
        QCOMPARE(seams.lastText(), QStringLiteral("单位不能为空"));
        d->SetText(0, QStringLiteral(" 台 "));
        QTest::keyClick(d->Box(0), Qt::Key_Return);
        QVERIFY(!d->isVisible());
        QCOMPARE(Count("select count(*) from dm_dw where dw='台'"), 1);
        // 5 rows are the header plus 支, 盒, 支架 and 台.
        QCOMPARE(list->Grid()->Rows(), 5);
        Settle();
        d = Editor(list, &ListWindow::Add);
        d->SetText(0, QStringLiteral("台"));
        QVERIFY(!d->Save());
        QCOMPARE(seams.lastText(), QStringLiteral("此单位的记录已经存在\r\n请重新输入单位！"));
        QCOMPARE(d->Text(0), QStringLiteral("台"));
        QVERIFY(d->isVisible());
    }

    void modifyRenames() {
        ListWindow* list = OpenList();
        list->Grid()->SetRow(2);   // 盒
        EditDialog* d = Editor(list, &ListWindow::Modify);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("单位信息 修改"));
        QCOMPARE(d->Text(0), QStringLiteral("盒"));
        // The unit is its own key, so the box stays editable in modify mode and a save with a new
        // text renames the row.
        QVERIFY(!qobject_cast<QLineEdit*>(d->Box(0))->isReadOnly());
        QVERIFY(!d->Save());   // unchanged: it exists
        QCOMPARE(seams.lastText(), QStringLiteral("此单位的记录已经存在\r\n请重新输入单位！"));
        d->SetText(0, QStringLiteral("箱"));
        QVERIFY(d->Save());
        // The old key 盒 is gone and 箱 takes its place. No second row is added.
        QCOMPARE(Rows("select dw from dm_dw order by dw"), QStringList({"支", "支架", "箱"}));
        QCOMPARE(Count("select count(*) from dm_dw where dw='盒'"), 0);
        QCOMPARE(Rows("select dw from dm_yp"), QStringList({"盒"}));   // the device keeps its text
        // 4 rows are the header plus the three remaining units.
        QCOMPARE(list->Grid()->Rows(), 4);
    }

    // The list is filtered down to 盒 alone. Delete asks one confirmation and removes the unit even
    // though device 0001 still uses it.
    void deleteHasNoUsageCheck() {
        ListWindow* list = OpenList();
        list->txtSQL = UnitListConfig().showAll.Filtered("dw=?", {"盒"});
        list->ShowData();
        QTest::keyClick(list->Grid(), Qt::Key_Delete);
        // Only the confirmation is shown. No usage warning comes before the delete.
        QCOMPARE(seams.messages.size(), size_t(1));
        QCOMPARE(seams.messages[0].text, QStringLiteral("确定要删除单位信息为盒的记录吗？"));
        QCOMPARE(Count("select count(*) from dm_dw"), 2);
        // 3 rows are the header plus the two units left, so the refresh after the delete shows all
        // units, not the 盒 filter.
        QCOMPARE(list->Grid()->Rows(), 3);
        QCOMPARE(Rows("select dw from dm_yp"), QStringList({"盒"}));
    }

    // F2 on the grid asks for a unit. " 支 " is trimmed and matched exactly, so 支架 is left out. An
    // empty answer leaves the grid as it was and puts the focus back on it. 无 leaves only the
    // header row.
    void inputBoxQuery() {
        ListWindow* list = OpenList();
        seams.inputs.push_back(QStringLiteral(" 支 "));
        QTest::keyClick(list->Grid(), Qt::Key_F2);
        QCOMPARE(seams.inputPrompts.back(), QStringLiteral("请输入要查询的单位"));
        QCOMPARE(GridCells(list->Grid(), 1), QStringList({"支"}));
        seams.inputs.push_back(QString());
        list->Query();
        QCOMPARE(GridCells(list->Grid(), 1), QStringList({"支"}));
        QCOMPARE(list->focusWidget(), list->Grid());
        seams.inputs.push_back(QStringLiteral("无"));
        list->Query();
        QCOMPARE(list->Grid()->Rows(), 1);
    }

    // The terms "盒" and "支" are split on the blanks between them. The rows come back in the
    // statement's order by dw, not in the order the terms were typed, and the 11 characters "order
    // by dw" close the statement.
    void searchOrdersByUnit() {
        ListWindow* list = OpenList();
        list->Search();
        auto* s = OpenDialog<FuzzySearchBox>(list);
        QVERIFY(s);
        s->TextBox()->setText(QStringLiteral("盒  支"));
        QVERIFY(s->RunSearch());
        QCOMPARE(GridCells(list->Grid(), 1), QStringList({"支", "支架", "盒"}));
        QCOMPARE(list->txtSQL.text.right(11), QStringLiteral("order by dw"));
    }

    // The picker opens with its last row (3) selected. After cmdAdd sets UnitEditMode to 3 and a
    // unit is saved, the picker reloads to 4 units and selects the last row (4).
    void pickerAddRefreshesPicker() {
        LookupPicker picker(UnitPickerConfig());
        picker.txtSQL = app::SqlText("select * from dm_dw");
        picker.show();
        QCOMPARE(picker.Grid()->Row(), 3);
        QTest::mouseClick(picker.Button(QStringLiteral("cmdAdd")), Qt::LeftButton);
        QCOMPARE(app::UnitEditMode, 3);
        auto* d = OpenDialog<EditDialog>(&picker);
        QVERIFY(d);
        d->SetText(0, QStringLiteral("瓶"));
        QVERIFY(d->Save());
        QCOMPARE(picker.Grid()->Rows(), 5);
        QCOMPARE(picker.Grid()->Row(), 4);
        QVERIFY(GridCells(picker.Grid(), 1).contains(QStringLiteral("瓶")));
    }

    // B1 holds the spaced title and A2 the column header. The units follow in list order from A3
    // down, so 支架 lands in A5. The 5 cells are the title, the header and three units.
    void exportTitleInB1() {
        ListWindow* list = OpenList();
        list->Export();
        QCOMPARE(seams.openedDocuments.size(), size_t(1));
        QHash<QString, SheetCell> cells;
        QVERIFY(ReadFirstSheet(seams.openedDocuments.back(), cells));
        QCOMPARE(cells.value("B1").text, QStringLiteral("单  位  信  息"));
        QCOMPARE(cells.value("A2").text, QStringLiteral("单位"));
        QCOMPARE(cells.value("A5").text, QStringLiteral("支架"));
        QCOMPARE(cells.size(), 5);
        QFile::remove(seams.openedDocuments.back());
    }

    // With the list filtered to no rows, Ctrl+Alt+E opens no document. Ctrl+E still exports, with
    // only the title and the header (2 cells).
    void exportOfEmptyList() {
        ListWindow* list = OpenList();
        list->txtSQL = UnitListConfig().showAll.Filtered("dw=?", {"无"});
        list->ShowData();
        QTest::keyClick(list->Grid(), Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(seams.openedDocuments.empty());
        QTest::keyClick(list->Grid(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(seams.openedDocuments.size(), size_t(1));
        QHash<QString, SheetCell> cells;
        QVERIFY(ReadFirstSheet(seams.openedDocuments.back(), cells));
        QCOMPARE(cells.keys().size(), 2);
        QCOMPARE(cells.value("A2").text, QStringLiteral("单位"));
        QFile::remove(seams.openedDocuments.back());
    }

    // The title sits one label height down, and the grid starts 2.5 label heights down with
    // integer halving (h = 20 gives y = 50). The grid is 200 twips narrower than the window, and
    // Frame1 is centred and sits 900 twips above the bottom.
    void layoutRule() {
        ListWindow* list = OpenList();
        list->resize(1000, 700);
        // qWait(0) runs the resize events so the layout is applied before the geometry is read.
        QTest::qWait(0);
        const int h = list->TitleLabel()->height();
        QCOMPARE(list->TitleLabel()->y(), h);
        QCOMPARE(list->Grid()->y(), h + h + h / 2);
        QCOMPARE(list->Grid()->width(), 1000 - 200 / app::TwipsPerPixel);
        auto* frame = list->findChild<QGroupBox*>(QStringLiteral("Frame1"));
        QCOMPARE(frame->x(), (1000 - frame->width()) / 2);
        QCOMPARE(frame->y(), 700 - 900 / app::TwipsPerPixel);
        // Too small: nothing moves.
        const QRect grid = list->Grid()->geometry();
        // A height of 9 label heights is below what the rule accepts, so the grid keeps its
        // earlier geometry.
        list->resize(1000, 9 * h);
        QTest::qWait(0);
        QCOMPARE(list->Grid()->geometry(), grid);
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestUnits)
#include "tst_units.moc"
