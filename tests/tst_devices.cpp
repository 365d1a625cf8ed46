// Devices: the device list, its dialog in every mode, the next code, the exact
// query and fuzzy search (list and look-up picker as targets), the category and
// unit pickers of the dialog, and the workbook export read back.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/textutil.h"
#include "tests/workbook.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace catalogue;
using namespace forms;
using namespace testing_support;

namespace {
// Indexes of the dialog's boxes in their order. kCategoryName shows the name of the code typed in
// kCategoryCode, and the dm_yp columns follow the same order without it.
enum { kCode, kName, kShortCode, kCategoryCode, kCategoryName, kUnit, kGuige, kMaker, kRegNo, kCost,
       kPrice, kUpper, kLower, kRemark };

// The device look-up list of the purchase line dialog, as the purchase windows configure it.
PickerConfig LookupConfig() {
    PickerConfig s;
    s.formName = QStringLiteral("frminh1yp");
    s.caption = QStringLiteral("器械信息 ");
    s.columns = DeviceLookupColumns();
    s.showAll = DeviceLookupQuery();
    s.editMode = &app::DeviceEditMode;
    s.editor = EditorFor(&DeviceEditConfig);
    s.query = {QStringLiteral("精确查询"), &app::DeviceQueryTarget, 2, QueryDialogFor(&DeviceQueryConfig)};
    s.search = {QStringLiteral("模糊搜索"), &app::DeviceSearchTarget, 2, SearchBoxFor(&DeviceSearchConfig)};
    return s;
}
}  // namespace

// Among the seeded devices, 0004 names category 99, which dm_yplb lacks, and the list leaves it
// out. 0003's unit 台 is not in dm_dw, yet it is still listed.
class TestDevices : public QObject {
    Q_OBJECT
    TempDatabase db;
    app::RecordingSeams seams;
    std::unique_ptr<app::ScopedSeams> scoped;

    ListWindow* OpenList() {
        ListWindow* list = MakeListWindow(DeviceListConfig(), nullptr);
        list->show();
        return list;
    }
    // Selects the row of a code and opens a command's dialog.
    EditDialog* OpenEditor(ListWindow* list, const QString& code, void (ListWindow::*command)()) {
        // Row 0 holds the headings, so a code's grid row is its index in column 1 plus one; an
        // empty code keeps the current row.
        const QStringList codes = GridCells(list->Grid(), 1);
        if (!code.isEmpty()) list->Grid()->SetRow(int(codes.indexOf(code)) + 1);
        (list->*command)();
        auto* dlg = OpenDialog<EditDialog>(list);
        // The dialog is activated so that focus moves inside it behave as they do for a user.
        if (dlg) Activate(dlg);
        return dlg;
    }
    void Fill(EditDialog* d, const QString& code, const QString& name, const QString& category) {
        // Only the three values whose absence the save refuses; the other boxes keep what the
        // dialog put in them.
        d->SetText(kCode, code);
        d->SetText(kName, name);
        d->SetText(kCategoryCode, category);
    }

private slots:
    void initTestCase() { scoped = std::make_unique<app::ScopedSeams>(&seams); }
    void init() {
        db.reset();
        seams.clear();
        // Export tests need the workbook reported as opened unless they say otherwise.
        seams.openSucceeds = true;
        QVERIFY(Exec("insert into dm_yplb values ('01','注射器类',''),('02','敷料类','')"));
        QVERIFY(Exec("insert into dm_dw values ('支'),('盒')"));
        // Prices 12.5 and 112 check the two-decimal display, and 0004's unknown category checks
        // the joined list.
        QVERIFY(Exec("insert into dm_yp values "
                     "('0001','一次性注射器','YCXZSQ','01','支','5ml','厂A','证1',12.5,15,100,10,''),"
                     "('0002','医用纱布','YYSB','02','盒','10cm','厂B','证2',112,12,50,5,'常用'),"
                     "('0003','血压计','XYJ','01','台','','','',0,0,0,0,''),"
                     "('0004','无类器械','WLQX','99','','','','',0,0,0,0,'')"));
    }
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        Settle();
        // No message of the test (refusals, failed saves and deletes) was
        // shown while a transaction was open.
        QCOMPARE(app::WaitsInsideTransaction(), 0);
    }

    void listShowsJoinedFormattedRows() {
        ListWindow* list = OpenList();
        QCOMPARE(GridRows(list->Grid()),
                 QStringList({"0001|一次性注射器|YCXZSQ|注射器类|支|5ml|厂A|证1|12.50|15.00|100|10|",
                              "0002|医用纱布|YYSB|敷料类|盒|10cm|厂B|证2|112.00|12.00|50|5|常用",
                              "0003|血压计|XYJ|注射器类|台||||0.00|0.00|0|0|"}));
        // Three data rows with the last current; 0004 is missing because its category joins to
        // nothing.
        QCOMPARE(list->Grid()->Row(), 3);
        // Fourteen columns: column 0 plus the thirteen compared above.
        QCOMPARE(list->Grid()->Cols(), 14);
        QCOMPARE(list->Grid()->ColWidth(7), 3800);
        QVERIFY(list->Button(QStringLiteral("CopyAdd")));
    }

    void addByKeyboard() {
        ListWindow* list = OpenList();
        QTest::keyClick(list->Grid(), Qt::Key_Return);
        auto* d = OpenDialog<EditDialog>(list);
        QVERIFY(d);
        QVERIFY(Activate(d));
        QCOMPARE(d->windowTitle(), QStringLiteral("器械信息添加"));
        // The next code counts 0004 too, although the list does not show it.
        QCOMPARE(d->Text(kCode), QStringLiteral("0005"));
        QCOMPARE(d->focusWidget(), d->Box(kName));
        Type(d->Box(kName), QStringLiteral("一次性输液器"));
        // The short code is filled in as the name is typed.
        QCOMPARE(d->Text(kShortCode), QStringLiteral("YCXSYQ"));
        QTest::keyClick(d->Box(kName), Qt::Key_Return);
        QCOMPARE(d->focusWidget(), d->Box(kCategoryCode));
        QTest::keyClick(d->Box(kCategoryCode), '0');
        // After 0 alone the focus stays, because 0 is no known category code.
        QCOMPARE(d->focusWidget(), d->Box(kCategoryCode));
        QTest::keyClick(d->Box(kCategoryCode), '1');
        QCOMPARE(d->Text(kCategoryName), QStringLiteral("注射器类"));
        QCOMPARE(d->focusWidget(), d->Box(kUnit));   // a known code moves on by itself
        Type(d->Box(kUnit), QStringLiteral("支"));
        for (int box : {kUnit, kGuige, kMaker, kRegNo}) QTest::keyClick(d->Box(box), Qt::Key_Return);
        QCOMPARE(d->focusWidget(), d->Box(kCost));
        Type(d->Box(kCost), QStringLiteral("12.5"));
        QTest::keyClick(d->Box(kCost), Qt::Key_Return);
        // Leaving a price box rewrites it with two decimals; text that is not a number becomes
        // 0.00.
        QCOMPARE(d->Text(kCost), QStringLiteral("12.50"));
        Type(d->Box(kPrice), QStringLiteral("abc"));
        QTest::keyClick(d->Box(kPrice), Qt::Key_Return);
        QCOMPARE(d->Text(kPrice), QStringLiteral("0.00"));
        Type(d->Box(kUpper), QStringLiteral("10.50"));
        QTest::keyClick(d->Box(kUpper), Qt::Key_Return);
        // Limit boxes drop trailing zeros instead.
        QCOMPARE(d->Text(kUpper), QStringLiteral("10.5"));
        Type(d->Box(kLower), QStringLiteral("3件"));
        // 3件 is read as 3, and Return in this last box saves and closes the dialog.
        QTest::keyClick(d->Box(kLower), Qt::Key_Return);
        QVERIFY(!d->isVisible());
        QCOMPARE(Rows("select * from dm_yp where ypbh='0005'"),
                 QStringList({"0005|一次性输液器|YCXSYQ|01|支||||12.5|0|10.5|3|"}));
        // Heading plus four rows, the new one last.
        QCOMPARE(list->Grid()->Rows(), 5);
        QCOMPARE(list->Grid()->TextMatrix(4, 1), QStringLiteral("0005"));
    }

    void saveRefusals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        // A code or name of blanks counts as empty, and 7 is no category. A lower limit of 5 over
        // an empty upper is refused. With both limits 5, only the trimmed code 0002 is refused.
        QTest::newRow("blank code") << "  " << "针" << "01" << "" << "" << "器械编号不能为空，请输入器械编号！"
                                    << int(kCode);
        QTest::newRow("blank name") << "0009" << "  " << "01" << "" << "" << "器械名称不能为空，请输入器械名称！"
                                    << int(kName);
        QTest::newRow("unknown category") << "0009" << "针" << "7" << "" << ""
                                          << "分类信息没有正确加入，请打开分类信息选择记录！" << int(kCategoryCode);
        QTest::newRow("lower above upper") << "0009" << "针" << "01" << "" << "5"
                                           << "库存下限不能大于库存上限,请重新输入！" << int(kLower);
        QTest::newRow("existing code") << " 0002 " << "针" << "01" << "5" << "5"
                                       << "此器械编号的记录已经存在\r\n请重新输入器械编号！" << int(kCode);
    }
    void saveRefusals() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, category);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QFETCH(QString, message);
        QFETCH(int, focus);
        ListWindow* list = OpenList();
        EditDialog* d = OpenEditor(list, QString(), &ListWindow::Add);
        QVERIFY(d);
        Fill(d, code, name, category);
        d->SetText(kUpper, upper);
        d->SetText(kLower, lower);
        QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
        QCOMPARE(seams.lastText(), message);
        QCOMPARE(seams.messages.back().icon, app::MsgIcon::Warning);
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QVERIFY(d->isVisible());
        QCOMPARE(d->focusWidget(), d->Box(focus));
        // The typed name survives the refusal, and no row is added.
        QCOMPARE(d->Text(kName), name);
        QCOMPARE(Count("select count(*) from dm_yp"), 4);
    }

    // A number box is normalised when the focus moves on inside the dialog, not
    // when the dialog itself loses the focus (a message box, another program):
    // a refused save keeps what was typed.
    void numberBoxKeepsTypingWhileTheDialogIsInactive_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("shown");
        // A focus-out for the window or for a popup keeps 5件 as typed; a tab normalises it to 5.
        QTest::newRow("message box over the dialog") << int(Qt::ActiveWindowFocusReason) << "5件";
        QTest::newRow("context menu") << int(Qt::PopupFocusReason) << "5件";
        QTest::newRow("tab to the next box") << int(Qt::TabFocusReason) << "5";
    }
    void numberBoxKeepsTypingWhileTheDialogIsInactive() {
        QFETCH(int, reason);
        QFETCH(QString, shown);
        ListWindow* list = OpenList();
        EditDialog* d = OpenEditor(list, QString(), &ListWindow::Add);
        QVERIFY(d);
        Fill(d, "0009", QStringLiteral("针"), "01");
        d->FocusField(kLower);
        Type(d->Box(kLower), QStringLiteral("5件"));
        // The handler runs while the refusal is shown, sending the box the focus-out that the
        // message would cause.
        seams.onMessage = [&](const app::RecordingSeams::Message&) {
            QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
            QCoreApplication::sendEvent(d->Box(kLower), &out);
        };
        QTest::keyClick(d->Box(kLower), Qt::Key_Return);
        seams.onMessage = nullptr;
        QCOMPARE(seams.lastText(), QStringLiteral("库存下限不能大于库存上限,请重新输入！"));
        QVERIFY(d->isVisible());
        QCOMPARE(d->Text(kLower), shown);
    }

    // Coming back to the dialog in another box (a picker wrote into it) counts
    // as leaving the price box; coming back to the same box does not.
    void numberBoxLeftWhileInactive_data() {
        QTest::addColumn<int>("back");
        QTest::addColumn<QString>("shown");
        QTest::newRow("back in 规格") << int(kGuige) << "12.50";
        QTest::newRow("back in 进价") << int(kCost) << "12.5";
    }
    void numberBoxLeftWhileInactive() {
        QFETCH(int, back);
        QFETCH(QString, shown);
        ListWindow* list = OpenList();
        EditDialog* d = OpenEditor(list, QString(), &ListWindow::Add);
        QVERIFY(d);
        d->FocusField(kCost);
        Type(d->Box(kCost), QStringLiteral("12.5"));
        // A focus-out for the window leaves 12.5 as typed.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(d->Box(kCost), &out);
        QCOMPARE(d->Text(kCost), QStringLiteral("12.5"));
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        // The focus coming back in another box counts as leaving 进价 and writes 12.50; coming back
        // in 进价 keeps 12.5.
        QCoreApplication::sendEvent(d->Box(back), &in);
        QCOMPARE(d->Text(kCost), shown);
    }

    // A number the dialog writes back in its own form is longer than what may
    // be typed into the box: it is shown and stored whole, never cut, its box
    // widening to it.
    void rewrittenNumbersAreNotCut_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Each typed value is longer once rewritten: 1e15 becomes sixteen digits plus .00.
        QTest::newRow("进价 1e15") << int(kCost) << "1e15" << "1000000000000000.00";
        QTest::newRow("库存上限 1e12") << int(kUpper) << "1e12" << "1000000000000";
        QTest::newRow("预售价 of 12 digits") << int(kPrice) << "999999999999" << "999999999999.00";
        QTest::newRow("进价 of 34 digits") << int(kCost) << "9.99e33" << "9990000000000000000000000000000000.00";
    }
    void rewrittenNumbersAreNotCut() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        ListWindow* list = OpenList();
        EditDialog* d = OpenEditor(list, QString(), &ListWindow::Add);
        QVERIFY(d);
        Fill(d, "0009", QStringLiteral("针"), "01");
        d->FocusField(box);
        Type(d->Box(box), typed);
        QTest::keyClick(d->Box(box), Qt::Key_Return);
        QCOMPARE(d->Text(box), shown);
        // An empty result from HiddenFigures means no figure is hidden, so the box widened to the
        // whole number.
        const QString hidden = HiddenFigures(d);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        // Return in the lower-limit box, the last box, saves.
        d->FocusField(kLower);
        QTest::keyClick(d->Box(kLower), Qt::Key_Return);
        QVERIFY(!d->isVisible());
        // inj, yshj and kcsx are the dm_yp columns of the cost, price and upper-limit boxes.
        const QString column = box == kCost    ? QStringLiteral("inj")
                               : box == kPrice ? QStringLiteral("yshj")
                                               : QStringLiteral("kcsx");
        // The stored value is compared with app::Val of the typed text, so it must equal the
        // parsed number, not a shortened one.
        QCOMPARE(Count(QStringLiteral("select count(*) from dm_yp where ypbh='0009' and %1 = ?").arg(column),
                       {QVariant(app::Val(typed))}),
                 1LL);
    }

    void equalAndEmptyLimitsPass() {
        ListWindow* list = OpenList();
        EditDialog* d = OpenEditor(list, QString(), &ListWindow::Add);
        Fill(d, "A1", "针", "01");
        // Both limits empty save, as do equal limits.
        QVERIFY(d->Save());
        d = OpenEditor(list, QString(), &ListWindow::Add);
        Fill(d, "A2", "针", "01");
        d->SetText(kUpper, "5");
        d->SetText(kLower, "5");
        QVERIFY(d->Save());
        QCOMPARE(Count("select count(*) from dm_yp where ypbh in ('A1','A2')"), 2);
    }

    void modifyKeepsOneRowAndShowsStoredShortCode() {
        // A stored short code that differs from the name's initials.
        QVERIFY(Exec("update dm_yp set ypjm='ZZZ' where ypbh='0001'"));
        ListWindow* list = OpenList();
        list->txtSQL = DeviceListQuery().Filtered("dm_yp.ypbh=?", {"0001"});
        list->ShowData();
        QTest::keyClick(list->Grid(), Qt::Key_C, Qt::ControlModifier);
        auto* d = OpenDialog<EditDialog>(list);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("器械信息修改"));
        QCOMPARE(d->Text(kCode), QStringLiteral("0001"));
        QVERIFY(qobject_cast<QLineEdit*>(d->Box(kCode))->isReadOnly());
        // The dialog shows the stored short code rather than working one out from the name.
        QCOMPARE(d->Text(kShortCode), QStringLiteral("ZZZ"));
        QCOMPARE(d->Text(kCategoryName), QStringLiteral("注射器类"));
        QCOMPARE(d->Text(kCost), QStringLiteral("12.50"));
        QCOMPARE(d->Text(kUpper), QStringLiteral("100"));
        d->SetText(kName, QStringLiteral("血压计"));
        // Changing the name rewrites the short code from it.
        QCOMPARE(d->Text(kShortCode), QStringLiteral("XYJ"));
        QVERIFY(d->Save());
        QCOMPARE(Rows("select ypbh, ypmc, ypjm, inj from dm_yp where ypbh='0001'"),
                 QStringList({"0001|血压计|XYJ|12.5"}));
        // After the save, the filter on 0001 is gone: heading plus three rows.
        QCOMPARE(list->Grid()->Rows(), 4);   // all devices again
    }

    void modifyOfVanishedRecordIsAnAdd() {
        ListWindow* list = OpenList();
        EditDialog* d = OpenEditor(list, QStringLiteral("0002"), &ListWindow::Modify);
        QVERIFY(d);
        // The record goes while its dialog is open; that dialog is dropped, and the next one opens
        // on the missing row.
        QVERIFY(Exec("delete from dm_yp where ypbh='0002'"));
        // Opened after the record went: empty, editable, and checked like an add.
        d->reject();
        Settle();
        d = OpenEditor(list, QStringLiteral("0002"), &ListWindow::Modify);
        QCOMPARE(d->windowTitle(), QStringLiteral("器械信息修改"));
        QVERIFY(d->Text(kName).isEmpty());
        QVERIFY(!qobject_cast<QLineEdit*>(d->Box(kCode))->isReadOnly());
        Fill(d, "0001", "别的", "01");
        // Treated as an add, an existing code is refused and 0001 stays unchanged; with 0002 the
        // save inserts the row again.
        QVERIFY(!d->Save());
        QCOMPARE(seams.lastText(), QStringLiteral("此器械编号的记录已经存在\r\n请重新输入器械编号！"));
        QCOMPARE(Rows("select ypmc from dm_yp where ypbh='0001'"), QStringList({"一次性注射器"}));
        d->SetText(kCode, "0002");
        QVERIFY(d->Save());
        QCOMPARE(Rows("select ypmc from dm_yp where ypbh='0002'"), QStringList({"别的"}));
    }

    void failedSaveKeepsRecordAndDialog() {
        // Every insert into dm_yp now aborts with the trigger's message, so the modify's save
        // fails and the row keeps its old name.
        QVERIFY(Exec("create trigger no_insert before insert on dm_yp begin select raise(abort, '磁盘已满'); end"));
        ListWindow* list = OpenList();
        list->txtSQL = DeviceListQuery().Filtered("dm_yp.ypbh=?", {"0001"});
        list->ShowData();
        EditDialog* d = OpenEditor(list, QStringLiteral("0001"), &ListWindow::Modify);
        d->SetText(kName, QStringLiteral("改名"));
        QVERIFY(!d->Save());
        QVERIFY(d->isVisible());
        QCOMPARE(d->Text(kName), QStringLiteral("改名"));
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QCOMPARE(seams.messages.back().icon, app::MsgIcon::Warning);
        QVERIFY2(seams.lastText().contains(QStringLiteral("磁盘已满")), qPrintable(seams.lastText()));
        QCOMPARE(Rows("select ypmc from dm_yp where ypbh='0001'"), QStringList({"一次性注射器"}));
        QCOMPARE(list->Grid()->Rows(), 2);   // still the filtered list: not refreshed as if saved
    }

    void copyAdd() {
        // A stored short code that the copy must take over.
        QVERIFY(Exec("update dm_yp set ypjm='ZZZ' where ypbh='0002'"));
        ListWindow* list = OpenList();
        EditDialog* d = OpenEditor(list, QStringLiteral("0002"), &ListWindow::CopyAdd);
        QVERIFY(d);
        // Copy-add is mode 4 and proposes the next code, 0005, copying every other box from 0002.
        QCOMPARE(app::DeviceEditMode, 4);
        QCOMPARE(d->windowTitle(), QStringLiteral("器械信息复制增加"));
        QCOMPARE(d->Text(kCode), QStringLiteral("0005"));
        QVERIFY(!qobject_cast<QLineEdit*>(d->Box(kCode))->isReadOnly());
        QCOMPARE(d->Text(kName), QStringLiteral("医用纱布"));
        QCOMPARE(d->Text(kShortCode), QStringLiteral("ZZZ"));
        QCOMPARE(d->Text(kCategoryName), QStringLiteral("敷料类"));
        QCOMPARE(d->focusWidget(), d->Box(kName));   // no jump to the unit box while copying
        // The copy is checked like an add: 0002 is refused, and 0005 saves a row equal to 0002 but
        // for its code.
        d->SetText(kCode, "0002");
        QVERIFY(!d->Save());
        QCOMPARE(seams.lastText(), QStringLiteral("此器械编号的记录已经存在\r\n请重新输入器械编号！"));
        d->SetText(kCode, "0005");
        QVERIFY(d->Save());
        QCOMPARE(Rows("select * from dm_yp where ypbh='0005'"),
                 QStringList({"0005|医用纱布|ZZZ|02|盒|10cm|厂B|证2|112|12|50|5|常用"}));
    }

    void modifyNeedsARow() {
        ListWindow* list = OpenList();
        // A filter that matches nothing, so no row is current.
        list->txtSQL = DeviceListQuery().Filtered("dm_yp.ypbh=?", {"none"});
        list->ShowData();
        QTest::keyClick(list->Grid(), Qt::Key_C, Qt::ControlModifier);
        list->CopyAdd();
        QTest::keyClick(list->Grid(), Qt::Key_Delete);
        QVERIFY(!OpenDialog<EditDialog>(list));
        // Modify, copy-add and delete all do nothing and say nothing without a row.
        QVERIFY(seams.messages.empty());
    }

    void deleteRefusedWhileNamed_data() {
        QTest::addColumn<QString>("insert");
        // Each table that names 0002 blocks its delete; the refusal text is the same whatever the
        // table.
        QTest::newRow("purchase line") << "insert into dm_inh (inhbh, ypbh) values ('1','0002')";
        QTest::newRow("stock row") << "insert into dm_kucun (ypbh, sl) values ('0002', 0)";
        QTest::newRow("sales line") << "insert into dm_outh (outhbh, ypbh) values ('1','0002')";
        QTest::newRow("write-off") << "insert into dm_ypbx (ypbh) values ('0002')";
    }
    void deleteRefusedWhileNamed() {
        QFETCH(QString, insert);
        QVERIFY(Exec(insert));
        ListWindow* list = OpenList();
        // Row 2 holds 0002.
        list->Grid()->SetRow(2);
        QTest::keyClick(list->Grid(), Qt::Key_Delete);
        QCOMPARE(seams.messages.size(), size_t(2));
        QCOMPARE(seams.messages[0].text, QStringLiteral("确定要删除器械信息为0002的记录吗？"));
        QCOMPARE(seams.messages[1].text, QStringLiteral("入库信息中仍存在此器械信息纪录,不能进行删除操作！"));
        QCOMPARE(seams.messages[1].icon, app::MsgIcon::None);
        QCOMPARE(Count("select count(*) from dm_yp where ypbh='0002'"), 1);
        QCOMPARE(list->Grid()->Row(), 2);
    }

    void failedStatementsLeaveTheListUsable() {
        ListWindow* list = OpenList();
        // A statement that cannot run, set as the list's query.
        list->txtSQL = app::SqlText("select no_such_column from dm_yp");
        list->ShowData();
        QVERIFY(list->LastShowFailed());
        QCOMPARE(list->Grid()->Rows(), 1);
        // Said so, never shown as a list with nothing in it.
        QCOMPARE(seams.texts(), QStringList{QStringLiteral("读取数据失败：数据库语句出错（no such column: no_such_column）")});
        seams.clear();
        list->ShowAllCommand();
        // Showing all again recovers the list: heading plus three rows.
        QCOMPARE(list->Grid()->Rows(), 4);
        // A usage check that cannot run deletes nothing.
        QVERIFY(Exec("drop table dm_ypbx"));
        // Row 3 holds 0003.
        list->Grid()->SetRow(3);
        list->Delete();
        // The confirmation and then the failure: two messages in all.
        QCOMPARE(seams.messages.size(), size_t(2));
        QVERIFY2(seams.lastText().startsWith(QStringLiteral("删除失败：")), qPrintable(seams.lastText()));
        QCOMPARE(Count("select count(*) from dm_yp where ypbh='0003'"), 1);
    }

    void deleteShowsAll() {
        ListWindow* list = OpenList();
        list->txtSQL = DeviceListQuery().Filtered("dm_yp.ypbh=?", {"0002"});
        list->ShowData();
        // Deleting the only filtered row shows all again, with row 2 current among 0001 and 0003.
        QTest::keyClick(list->Grid(), Qt::Key_Delete);
        QCOMPARE(Count("select count(*) from dm_yp where ypbh='0002'"), 0);
        QCOMPARE(GridCells(list->Grid(), 1), QStringList({"0001", "0003"}));
        QCOMPARE(list->Grid()->Row(), 2);
    }

    void nextDeviceCode_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("expected");
        // Codes that start with digits count by that number, and the result is padded to four
        // digits: 12B gives 0013 and 9999 gives 10000. A code starting with a letter counts as
        // nothing, so A001 alone gives 0001.
        QTest::newRow("none") << QStringList() << "0001";
        QTest::newRow("0009") << QStringList({"0009"}) << "0010";
        QTest::newRow("12B") << QStringList({"12B"}) << "0013";
        QTest::newRow("A001 only") << QStringList({"A001"}) << "0001";
        QTest::newRow("A001 after 0009") << QStringList({"0009", "A001"}) << "0010";
        QTest::newRow("9999") << QStringList({"9999"}) << "10000";
        QTest::newRow("past 10000") << QStringList({"9999", "10000"}) << "10001";
    }
    void nextDeviceCode() {
        QFETCH(QStringList, codes);
        QFETCH(QString, expected);
        // Only the listed codes exist.
        QVERIFY(Exec("delete from dm_yp"));
        for (const QString& c : codes) QVERIFY(Exec("insert into dm_yp (ypbh, ypmc, lbbh) values (?, 'x', '01')", {c}));
        QCOMPARE(NextDeviceCode(), expected);
    }

    void exactQuery_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("codes");
        // The button index picks the field. Price answers are read as numbers: 12.5元 gives 12.5,
        // and abc or blanks give 0, which finds 0003. 0004 also costs 0 but is not listed.
        QTest::newRow("price 12.5") << 10 << "12.5" << QStringList({"0001"});
        QTest::newRow("price 12.50") << 10 << "12.50" << QStringList({"0001"});
        QTest::newRow("price 12.5元") << 10 << "12.5元" << QStringList({"0001"});
        QTest::newRow("price abc is 0") << 10 << "abc" << QStringList({"0003"});
        QTest::newRow("price blanks is 0") << 10 << "   " << QStringList({"0003"});
        QTest::newRow("sale price") << 11 << "12" << QStringList({"0002"});
        // A remark of blanks finds the rows with no remark.
        QTest::newRow("remark blanks: no remark") << 3 << "  " << QStringList({"0001", "0003"});
        QTest::newRow("code trimmed") << 0 << " 0002 " << QStringList({"0002"});
        QTest::newRow("category name") << 5 << "注射器类" << QStringList({"0001", "0003"});
        QTest::newRow("category code") << 4 << "02" << QStringList({"0002"});
        QTest::newRow("unknown category") << 5 << "无" << QStringList();
        // The short code matches in any case, and a quote in the answer finds nothing, leaving an
        // empty list.
        QTest::newRow("short code, any case") << 2 << "yysb" << QStringList({"0002"});
        QTest::newRow("quote") << 1 << "O'Brien" << QStringList();
    }
    void exactQuery() {
        QFETCH(int, button);
        QFETCH(QString, answer);
        QFETCH(QStringList, codes);
        ListWindow* list = OpenList();
        QTest::keyClick(list->Grid(), Qt::Key_F2, Qt::ShiftModifier);   // F2 with any shift key
        // Opened from the list, the query's target is 1.
        QCOMPARE(app::DeviceQueryTarget, 1);
        auto* q = OpenDialog<ExactQueryDialog>(list);
        QVERIFY(q);
        seams.inputs.push_back(answer);
        QTest::mouseClick(q->Button(button), Qt::LeftButton);
        QVERIFY(!q->isVisible());
        QCOMPARE(seams.inputPrompts.back(), DeviceQueryConfig().buttons[size_t(button)].prompt);
        QCOMPARE(GridCells(list->Grid(), 1), codes);
        // The focus goes back to the grid after the query.
        QCOMPARE(list->focusWidget(), list->Grid());
    }

    void fuzzySearch_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        // Words apart at blanks each match on their own: 注射 finds 0001 and 0003 by category, and
        // 12 finds 0001 and 0002 by their prices.
        QTest::newRow("word or number") << "注射 12" << QStringList({"0001", "0002", "0003"});
        QTest::newRow("two blanks") << "纱布  血压" << QStringList({"0002", "0003"});
        // 12.0 finds nothing although the grid shows 12.00, yet 2.5 finds the 12.5 of 0001.
        QTest::newRow("numbers as shown") << "12.0" << QStringList();
        QTest::newRow("12.5 shown") << "2.5" << QStringList({"0001"});
        // % and _ keep their wildcard meaning, a full-width blank does not split words, and
        // category names are searched too.
        QTest::newRow("percent keeps its meaning") << "一%器" << QStringList({"0001"});
        QTest::newRow("underscore keeps its meaning") << "血_计" << QStringList({"0003"});
        QTest::newRow("full-width blank joins") << "注射器　纱布" << QStringList();
        QTest::newRow("category name") << "敷料" << QStringList({"0002"});
    }
    void fuzzySearch() {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        ListWindow* list = OpenList();
        list->Search();
        QCOMPARE(app::DeviceSearchTarget, 1);
        auto* s = OpenDialog<FuzzySearchBox>(list);
        QVERIFY(s);
        s->TextBox()->setText(text);
        QTest::keyClick(s->TextBox(), Qt::Key_Return);
        QVERIFY(!s->isVisible());
        QCOMPARE(GridCells(list->Grid(), 1), codes);
    }

    void lookupPickerAsTarget() {
        LookupPicker picker(LookupConfig());
        picker.txtSQL = DeviceLookupQuery().Text();
        picker.show();
        // The picker's column 2 is the short code: its column order differs from the list's.
        QCOMPARE(picker.Grid()->TextMatrix(1, 2), QStringLiteral("YCXZSQ"));
        // Exact query with target 2 fills the picker in its own column order.
        picker.Query();
        QCOMPARE(app::DeviceQueryTarget, 2);
        auto* q = OpenDialog<ExactQueryDialog>(&picker);
        QVERIFY(q);
        seams.inputs.push_back(QStringLiteral("盒"));
        // Only 0002 matches 盒, and its row is laid out in the picker's own column order.
        q->RunQuery(8);
        QCOMPARE(GridRows(picker.Grid()),
                 QStringList({"0002|YYSB|医用纱布|厂B|10cm|盒|敷料类|证2|112.00|12.00|50|5|常用"}));
        // Fuzzy search with target 2.
        picker.Search();
        QCOMPARE(app::DeviceSearchTarget, 2);
        Settle();
        auto* s = OpenDialog<FuzzySearchBox>(&picker);
        s->TextBox()->setText(QStringLiteral("XYJ"));
        // XYJ, a short code, finds 血压计 in the picker's name column.
        QVERIFY(s->RunSearch());
        QCOMPARE(GridCells(picker.Grid(), 3), QStringList({"血压计"}));
        // Add (mode 3) refreshes the picker with all devices, under its headings.
        picker.AddRecord();
        QCOMPARE(app::DeviceEditMode, 3);
        Settle();
        auto* d = OpenDialog<EditDialog>(&picker);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("器械信息添加"));
        // The proposed code is kept; it follows 0004.
        Fill(d, d->Text(kCode), QStringLiteral("棉签"), "02");
        QVERIFY(d->Save());
        QCOMPARE(GridCells(picker.Grid(), 1), QStringList({"0001", "0002", "0003", "0005"}));
        // The new row shows its short code MQ and, in column 7, its category name.
        QCOMPARE(picker.Grid()->TextMatrix(4, 2), QStringLiteral("MQ"));
        QCOMPARE(picker.Grid()->TextMatrix(4, 7), QStringLiteral("敷料类"));
    }

    void categoryAndUnitPickers() {
        QVERIFY(Exec("insert into dm_yplb values ('03','检查类','')"));
        ListWindow* list = OpenList();
        EditDialog* d = OpenEditor(list, QString(), &ListWindow::Add);
        QVERIFY(d);
        QTest::keyClick(d->Box(kCategoryCode), Qt::Key_F2);
        auto* p = OpenDialog<LookupPicker>(d);
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("请选取器械分类信息 "));
        QCOMPARE(GridCells(p->Grid(), 1), QStringList({"01", "02", "03"}));
        // The picker opens with the heading row current, so Return there picks nothing.
        QCOMPARE(p->Grid()->Row(), 0);
        QTest::keyClick(p->Grid(), Qt::Key_Return);   // the heading row: nothing
        QVERIFY(p->isVisible());
        // Look up by name (target 2), then show all again.
        QTest::keyClick(p->Grid(), Qt::Key_F2);
        QCOMPARE(app::CategoryQueryTarget, 2);
        auto* q = OpenDialog<ExactQueryDialog>(p);
        seams.inputs.push_back(QStringLiteral("无此类"));
        // No category is called 无此类, so only the heading row is left; Ctrl+S then shows all three
        // categories again.
        q->RunQuery(1);
        QCOMPARE(p->Grid()->Rows(), 1);
        QTest::keyClick(p->Grid(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(p->Grid()->Rows(), 4);
        // Add a category from the picker (mode 3): the picker lists it.
        QTest::mouseClick(p->Button(QStringLiteral("cmdAdd")), Qt::LeftButton);
        // Add from the picker is mode 3, and the new category appears in the picker at once.
        QCOMPARE(app::CategoryEditMode, 3);
        auto* c = OpenDialog<EditDialog>(p);
        QVERIFY(c);
        c->SetText(0, QStringLiteral("04"));
        c->SetText(1, QStringLiteral("耗材类"));
        QVERIFY(c->Save());
        QCOMPARE(GridCells(p->Grid(), 2), QStringList({"注射器类", "敷料类", "检查类", "耗材类"}));
        QCOMPARE(Count("select count(*) from dm_yplb"), 4);
        p->Grid()->SetRow(3);
        // Row 3 is 03: the pick fills code and name, sets CategoryJustPicked and moves on to the
        // unit box.
        QTest::keyClick(p->Grid(), Qt::Key_Return);
        QVERIFY(!p->isVisible());
        QCOMPARE(d->Text(kCategoryCode), QStringLiteral("03"));
        QCOMPARE(d->Text(kCategoryName), QStringLiteral("检查类"));
        QCOMPARE(app::CategoryJustPicked, 1);
        QCOMPARE(d->focusWidget(), d->Box(kUnit));

        // The unit picker: the last unit is current at once.
        QTest::mouseClick(d->findChild<QWidget*>(QStringLiteral("Text1(6)Picker")), Qt::LeftButton);
        auto* u = OpenDialog<LookupPicker>(d);
        QVERIFY(u);
        QCOMPARE(u->windowTitle(), QStringLiteral("单位信息"));
        // An empty input cancels the F2 look-up, leaving both units listed.
        seams.inputs.push_back(QString());
        QTest::keyClick(u->Grid(), Qt::Key_F2);   // cancelled look-up: unchanged
        QCOMPARE(GridCells(u->Grid(), 1), QStringList({"支", "盒"}));
        // The last unit is already current, so Return picks 盒 and the focus goes to 规格.
        QTest::keyClick(u->Grid(), Qt::Key_Return);
        QVERIFY(!u->isVisible());
        QCOMPARE(d->Text(kUnit), QStringLiteral("盒"));
        QCOMPARE(d->focusWidget(), d->Box(kGuige));
    }

    void exportReadBack() {
        // A name that looks like a formula, for the last data row.
        QVERIFY(Exec("insert into dm_yp values ('0010','=1+1','','01','','','','',5,0,0,0,'')"));
        ListWindow* list = OpenList();
        QTest::keyClick(list->Grid(), Qt::Key_E, Qt::ControlModifier);
        // Ctrl+E writes a workbook and hands it to the opener once.
        QCOMPARE(seams.openedDocuments.size(), size_t(1));
        const QString path = seams.openedDocuments.back();
        QVERIFY(path.startsWith(QDir::tempPath()));
        QHash<QString, SheetCell> cells;
        QString error;
        QVERIFY2(ReadFirstSheet(path, cells, &error), qPrintable(error));
        // Row 1 holds the title, row 2 the thirteen headings A to M, and data starts at row 3.
        QCOMPARE(cells.value("E1").text, QStringLiteral("器  械  信  息 "));
        QCOMPARE(cells.value("A2").text, QStringLiteral("器械编号"));
        QCOMPARE(cells.value("M2").text, QStringLiteral("备注"));
        QVERIFY(!cells.contains("N2"));
        // Codes stay text, keeping their leading zeros, while prices and limits are numbers.
        QVERIFY(!cells.value("A3").isNumber);
        QCOMPARE(cells.value("A3").text, QStringLiteral("0001"));
        QCOMPARE(cells.value("B3").text, QStringLiteral("一次性注射器"));
        QVERIFY(cells.value("I3").isNumber);
        QCOMPARE(cells.value("I3").number, 12.5);
        QVERIFY(cells.value("K3").isNumber);
        QCOMPARE(cells.value("K3").number, 100.0);
        QCOMPARE(cells.value("M4").text, QStringLiteral("常用"));
        // Row 6 is 0010, after 0001 to 0003; 0004 is not in the list.
        QVERIFY(!cells.value("B6").isNumber);
        QCOMPARE(cells.value("B6").text, QStringLiteral("=1+1"));   // text, not a formula
        // The test removes the temporary workbook itself.
        QFile::remove(path);
    }

    void exportFailures() {
        ListWindow* list = OpenList();
        // The opener now fails, and HOME points at an empty folder, so the kept copy lands under
        // it.
        seams.openSucceeds = false;
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        list->Export();
        qputenv("HOME", oldHome);
        // No application for the workbook: the warning, and where the workbook
        // is kept (the documents folder, not the temporary one), so the work is
        // not lost.
        QCOMPARE(seams.openedDocuments.size(), size_t(1));
        // The temporary file is gone, and its content is kept under Documents in HOME.
        QVERIFY(!QFile::exists(seams.openedDocuments.back()));
        const QString prefix = QStringLiteral("没有找到Excel，请先安装Microsoft Excel ！\n工作簿已保存在：");
        QVERIFY2(seams.lastText().startsWith(prefix), qPrintable(seams.lastText()));
        // The path after the prefix names the kept workbook, read back to show its data is there.
        const QString kept = QDir::fromNativeSeparators(seams.lastText().mid(prefix.size()));
        QVERIFY2(kept.startsWith(home.path() + QStringLiteral("/Documents/工作簿_")) && kept.endsWith(".xlsx"),
                 qPrintable(kept));
        QCOMPARE(seams.messages.back().icon, app::MsgIcon::Warning);
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QHash<QString, SheetCell> cells;
        QString error;
        QVERIFY2(ReadFirstSheet(kept, cells, &error), qPrintable(error));
        QCOMPARE(cells.value("B3").text, QStringLiteral("一次性注射器"));
        seams.clear();
        seams.openSucceeds = true;
        // A temporary "folder" that is a file: nothing can be written there.
        QTemporaryFile notAFolder;
        QVERIFY(notAFolder.open());
        const QByteArray old = qgetenv("TMPDIR");
        // TMPDIR names a file, so the workbook cannot be written: no document is opened and a
        // warning says so.
        qputenv("TMPDIR", QFile::encodeName(notAFolder.fileName()));
        list->Export();
        qputenv("TMPDIR", old);
        QVERIFY(seams.openedDocuments.empty());
        QVERIFY2(seams.lastText().startsWith(QStringLiteral("无法写入工作簿文件")), qPrintable(seams.lastText()));
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
    }
};

QTEST_MAIN(TestDevices)
#include "tst_devices.moc"
