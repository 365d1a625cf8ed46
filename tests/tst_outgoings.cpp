// Damage write-offs and circulation expenses: the entries' saves with their
// refusals and merges, the deletes that cancel a write-off back into stock,
// the queries of both lists, and a failure between two statements.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "app/textutil.h"
#include "forms/lookuppicker.h"
#include "forms/perioddialog.h"
#include "stock/outgoings.h"
#include "stock/stock.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace forms;
using namespace stock;
using namespace testing_support;

namespace {

// Write-off entry boxes by object name.
QString Txt(int index) { return QStringLiteral("Text1(%1)").arg(index); }

}  // namespace

// Qt Test case for write-offs and expenses. The database and the recording seams are shared by
// every slot. init rebuilds the data before each test and cleanup closes every window after it.
// Each test drives the real list windows and entry dialogs with simulated clicks and keys, then
// checks the tables and the grid.
class TestOutgoings : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Records every message box shown and queues the answers (answers) and typed inputs (inputs)
    // that prompts consume, so a test pushes an answer before the action that asks.
    app::RecordingSeams seams;
    // Created once in initTestCase and held for the whole run, so the recording seams stay
    // installed for every test function.
    std::unique_ptr<app::ScopedSeams> scoped;

    // Built from the write-off list config with no parent and shown; nothing deletes it here,
    // cleanup closes it.
    ListWindow* OpenWriteOffs() {
        ListWindow* list = MakeListWindow(WriteOffListConfig(), nullptr);
        list->show();
        return list;
    }
    // Clicks the list's cmdAdd button and returns the entry dialog that opens over it, activated
    // so key clicks reach it; returns null if none opened, which callers check with QVERIFY.
    EditDialog* OpenEntry(ListWindow* list) {
        QTest::mouseClick(list->Button(QStringLiteral("cmdAdd")), Qt::LeftButton);
        auto* d = OpenDialog<EditDialog>(list);
        if (d) Activate(d);
        return d;
    }
    // Fetches a stock row through the stock-row picker, as the user does.
    void Pick(EditDialog* d, long long rowid) {
        // The picker button sits beside box 0; its object name is the box name with the Picker
        // suffix.
        QTest::mouseClick(d->findChild<QWidget*>(QStringLiteral("Text1(0)Picker")), Qt::LeftButton);
        auto* p = OpenDialog<LookupPicker>(d);
        QVERIFY(p);
        // The picker must have been opened with app::StockPickerTarget set to 2; writeOffEntryKeys
        // resets it to 0 to show that F2 never sets it.
        QCOMPARE(app::StockPickerTarget, 2);
        // Row 0 is the header; column 16 holds the stock rowid, so the row matching the requested
        // rowid becomes current. If none matches, the current row is left as it was.
        for (int r = 1; r < p->Grid()->Rows(); ++r)
            if (p->Grid()->TextMatrix(r, 16) == QString::number(rowid)) p->Grid()->SetRow(r);
        // Return accepts the choice, closing the picker and filling the entry. After Settle the
        // focus must be in box 15, the quantity, ready for typing.
        QTest::keyClick(p->Grid(), Qt::Key_Return);
        QVERIFY(!p->isVisible());
        Settle();
        QCOMPARE(d->focusWidget(), d->Box(d->FieldIndex(Txt(15))));
    }
    // Writes the text directly, skipping key events and any per-key handling. Box reads it back;
    // both resolve the object name through FieldIndex.
    void SetBox(EditDialog* d, const QString& name, const QString& text) { d->SetText(d->FieldIndex(name), text); }
    QString Box(EditDialog* d, const QString& name) { return d->Text(d->FieldIndex(name)); }

private slots:
    void initTestCase() { scoped = std::make_unique<app::ScopedSeams>(&seams); }
    // Every test starts from the same data: one category, item 0001, warehouse C1 and one stock
    // row. That row holds batch B1, in_danj 12.345, sl 7 and yshj 20.
    void init() {
        db.reset();
        seams.clear();
        QVERIFY(Exec("insert into dm_yplb values ('01','注射器类','')"));
        QVERIFY(Exec("insert into dm_yp values ('0001','一次性注射器','YCXZSQ','01','支','5ml','厂A','证1',0,0,0,0,'')"));
        QVERIFY(Exec("insert into dm_ck values ('C1','一号库','')"));
        // The first and only stock row gets rowid 1, which Pick(d, 1) selects.
        QVERIFY(Exec("insert into dm_kucun values ('0001','B1','2027-01-01',12.345,7,20,'C1')"));   // rowid 1
    }
    void cleanup() {
        // Closes every top-level window so no list or dialog from one test is found by OpenDialog
        // in the next.
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        Settle();
    }

    // Each row gives whether a stock row is fetched, the typed quantity, the expected message
    // (empty means saved) and dm_kucun.sl afterwards. For example, 2.5 leaves 7 − 2.5 = 4.5, while
    // 8 exceeds 7 and is refused with the stock kept at 7.
    void writeOffSave_data() {
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stock");   // dm_kucun.sl after
        QTest::newRow("nothing fetched") << false << "1" << "器械信息没有正确加入，请打开库存器械信息选择要报损的器械！" << "7";
        QTest::newRow("letters") << true << "abc" << "报损数量没有正确输入，请正确输入报损数量！" << "7";
        QTest::newRow("zero") << true << "0" << "报损数量没有正确输入，请正确输入报损数量！" << "7";
        QTest::newRow("minus one") << true << "-1" << "报损数量没有正确输入，请正确输入报损数量！" << "7";
        QTest::newRow("two and a half") << true << "2.5" << "" << "4.5";
        QTest::newRow("the whole stock") << true << "7" << "" << "0";
        QTest::newRow("one more") << true << "8" << "库存数量不够，请重新正确输入报损数量！" << "7";
        // 7 less 1e-40 cannot be stored exactly: the write-off would leave the row at 7.
        QTest::newRow("1e-40") << true << "1e-40" << "报损数量没有正确输入，请正确输入报损数量！" << "7";
    }
    // On success the dialog closes and one dm_ypbx row holds today's date, item, batch, expiry,
    // yshj 20, warehouse, in price 12.345, the typed quantity and an empty remark.
    void writeOffSave() {
        QFETCH(bool, pick);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        QFETCH(QString, stock);
        ListWindow* list = OpenWriteOffs();
        EditDialog* d = OpenEntry(list);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("器械报损信息添加"));
        if (pick) {
            Pick(d, 1);
            // Box 14 shows the price rounded to two places: the stored 12.345 reads 12.35, and the
            // saved in_danj still keeps 12.345.
            QCOMPARE(Box(d, Txt(14)), QStringLiteral("12.35"));
            QCOMPARE(Box(d, Txt(18)), QStringLiteral("7"));
        }
        Type(d->Box(d->FieldIndex(Txt(15))), quantity);
        QTest::keyClick(d->Box(d->FieldIndex(Txt(15))), Qt::Key_Return);   // Enter saves
        if (message.isEmpty()) {
            QVERIFY2(seams.messages.empty(), qPrintable(seams.lastText()));
            QVERIFY(!d->isVisible());
            QCOMPARE(Rows("select bx_date,ypbh,pi_no,yx_date,yshj,ckbh,in_danj,sl,bz from dm_ypbx"),
                     QStringList({app::TodayText() + "|0001|B1|2027-01-01|20|C1|12.345|" + quantity + "|"}));
            // The grid amount uses the displayed price 12.35, not 12.345, times the typed
            // quantity, formatted by FormatMoney.
            QCOMPARE(GridCells(list->Grid(), 16), QStringList({app::FormatMoney(12.35 * app::Val(quantity))}));
        } else {
            // On a refusal the last message must match exactly, the dialog stays open, and no
            // write-off row exists.
            QCOMPARE(seams.lastText(), message);
            QVERIFY(d->isVisible());
            QCOMPARE(Count("select count(*) from dm_ypbx"), 0LL);
        }
        // Checked in both branches: a refused save must leave the stock untouched.
        QCOMPARE(Rows("select sl from dm_kucun"), QStringList({stock}));
    }

    // The fetched row's long texts read from their start; 进库单价, 报损数量 and
    // 报损金额 are labelled in dark blue, the others in black.
    void writeOffEntryAsItReads() {
        // A maker name long enough to overflow the box, to check that the box shows its first
        // characters.
        const QString maker = QStringLiteral("稳健医疗器械股份有限公司华北分公司第三生产基地");
        QVERIFY(Exec("update dm_yp set fac_name=? where ypbh='0001'", {maker}));
        ListWindow* list = OpenWriteOffs();
        EditDialog* d = OpenEntry(list);
        QVERIFY(d);
        Pick(d, 1);
        auto* makerBox = qobject_cast<QLineEdit*>(d->Box(d->FieldIndex(Txt(8))));
        QCOMPARE(makerBox->text(), maker);
        // ViewOf must report the box scrolled to its start, so the beginning of the name is
        // visible.
        QVERIFY(ViewOf(makerBox).start);
        Type(d->Box(d->FieldIndex(Txt(15))), QStringLiteral("2"));
        // Typing 2 updates the amount before any save: 2 × 12.35 = 24.70.
        QCOMPARE(Box(d, Txt(16)), QStringLiteral("24.70"));
        // Finds the label whose buddy is the given box and returns its WindowText colour. If no
        // label has that buddy, it returns an invalid QColor, which fails the comparison.
        auto labelColour = [d](int box) {
            for (QLabel* l : d->findChildren<QLabel*>())
                if (l->buddy() == d->Box(d->FieldIndex(Txt(box)))) return l->palette().color(QPalette::WindowText);
            return QColor();
        };
        // QColor(0, 0, 128) is the dark blue of the three figure labels.
        for (int box : {14, 15, 16}) QCOMPARE(labelColour(box), QColor(0, 0, 128));
        for (int box : {0, 8, 11, 18}) QCOMPARE(labelColour(box), QColor(Qt::black));
    }

    // The keys of the entry: the focus starts in 备注 and Tab runs through
    // every box and button, the fetched (read-only) boxes too; their text can
    // be selected but not typed over; Enter in 器械编号 moves to 报损数量; F2
    // opens nothing, only the toolbar button opens the stock-row list.
    void writeOffEntryKeys() {
        ListWindow* list = OpenWriteOffs();
        EditDialog* d = OpenEntry(list);
        QVERIFY(d);
        Pick(d, 1);
        QVERIFY(Activate(d));
        // Focus is set in box 17 first, so the recorded order starts from it.
        d->FocusField(d->FieldIndex(Txt(17)));
        QCOMPARE(d->focusWidget(), d->Box(d->FieldIndex(Txt(17))));
        QStringList order;
        // 21 steps make a full cycle: the last name recorded is Text1(17) again, so the order
        // wraps back to where it began.
        for (int i = 0; i < 21; ++i) {
            const QWidget* from = d->focusWidget();
            // Tab steps through the date's parts before it leaves the date.
            for (int part = 0; part < 3 && d->focusWidget() == from; ++part)
                QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
            order << d->focusWidget()->objectName();
        }
        QCOMPARE(order, QStringList({"Text1(15)", "Text1(16)", "cmdExit", "Cmdsave", "Text1(6)", "Text1(0)",
                                     "Text1(1)", "Text1(11)", "Text1(9)", "Text1(8)", "Text1(7)", "Text1(4)",
                                     "Text1(3)", "Text1(2)", "Text1(0)Picker", "Text1(14)", "DTPicker1",
                                     "Text1(13)", "Text1(12)", "Text1(18)", "Text1(17)"}));

        // Boxes 0, 14 and 18 are read-only. If typing worked, the 9 would replace the selected
        // text and Backspace would then empty the box, so an unchanged text proves neither key
        // edited it.
        for (int box : {0, 14, 18}) {
            auto* e = qobject_cast<QLineEdit*>(d->Box(d->FieldIndex(Txt(box))));
            const QString before = e->text();
            QTest::mouseClick(e, Qt::LeftButton);
            QCOMPARE(d->focusWidget(), e);
            QTest::keyClick(e, Qt::Key_Home);
            QTest::keyClick(e, Qt::Key_End, Qt::ShiftModifier);
            QCOMPARE(e->selectedText(), before);
            Type(e, QStringLiteral("9"));
            QTest::keyClick(e, Qt::Key_Backspace);
            QCOMPARE(e->text(), before);
        }

        d->FocusField(d->FieldIndex(Txt(0)));
        // Reset to 0 so that if F2 opened the picker, the change of value would show it.
        app::StockPickerTarget = 0;
        QTest::keyClick(d->Box(d->FieldIndex(Txt(0))), Qt::Key_F2);
        Settle();
        QVERIFY(!OpenDialog<LookupPicker>(d));
        QCOMPARE(app::StockPickerTarget, 0);
        // Enter in box 0 only moves focus to box 15. It shows no message and writes no row.
        QTest::keyClick(d->Box(d->FieldIndex(Txt(0))), Qt::Key_Return);
        QCOMPARE(d->focusWidget(), d->Box(d->FieldIndex(Txt(15))));
        QVERIFY(seams.messages.empty());
        QCOMPARE(Count("select count(*) from dm_ypbx"), 0LL);
    }

    // The stock row is deleted after the pick, so Save must fail with 保存失败： and 不存在 and write
    // nothing. dm_kucun stays empty, so the row is not re-created.
    void writeOffOfARowGoneSinceThePick() {
        ListWindow* list = OpenWriteOffs();
        EditDialog* d = OpenEntry(list);
        Pick(d, 1);
        QVERIFY(Exec("delete from dm_kucun"));
        SetBox(d, Txt(15), QStringLiteral("1"));
        QVERIFY(!d->Save());
        QVERIFY(seams.lastText().startsWith(QStringLiteral("保存失败：")));
        QVERIFY(seams.lastText().contains(QStringLiteral("不存在")));
        QCOMPARE(Count("select count(*) from dm_ypbx"), 0LL);
        QCOMPARE(Count("select count(*) from dm_kucun"), 0LL);
    }

    // Four saves against stock 7. The 2 and 3 on 2026-05-01 with remarks " 破损 " and "破损" merge
    // into one row of 5, so remarks are trimmed before comparing. The same remark on another day,
    // and another remark on the same day, stay separate. Since 2+3+1+1 = 7, the stock ends at 0.
    void writeOffsMerge() {
        ListWindow* list = OpenWriteOffs();
        struct Save {
            QString quantity, remark;
            QDate date;
        };
        for (const Save& s : {Save{"2", " 破损 ", QDate(2026, 5, 1)}, Save{"3", "破损", QDate(2026, 5, 1)},
                              Save{"1", "破损", QDate(2026, 5, 2)}, Save{"1", "过期", QDate(2026, 5, 2)}}) {
            EditDialog* d = OpenEntry(list);
            Pick(d, 1);
            SetBox(d, QStringLiteral("DTPicker1"), s.date.toString(QStringLiteral("yyyy-MM-dd")));
            SetBox(d, Txt(15), s.quantity);
            SetBox(d, Txt(17), s.remark);
            QVERIFY2(d->Save(), qPrintable(seams.lastText()));
            Settle();
        }
        QCOMPARE(Rows("select bx_date,sl,bz from dm_ypbx order by bx_date,bz"),
                 QStringList({"2026-05-01|5|破损", "2026-05-02|1|破损", "2026-05-02|1|过期"}));
        QCOMPARE(Rows("select sl from dm_kucun"), QStringList({"0"}));
        // Grid column 15 holds the quantities of the three rows.
        QCOMPARE(GridCells(list->Grid(), 15), QStringList({"5", "1", "1"}));

        // A merged quantity is stored as the decimal sum: 0.7 + 0.2 is 0.9.
        QVERIFY(Exec("update dm_kucun set sl=1"));
        for (const char* quantity : {"0.7", "0.2"}) {
            EditDialog* d = OpenEntry(list);
            Pick(d, 1);
            SetBox(d, QStringLiteral("DTPicker1"), QStringLiteral("2026-05-03"));
            SetBox(d, Txt(15), QString::fromLatin1(quantity));
            QVERIFY2(d->Save(), qPrintable(seams.lastText()));
            Settle();
        }
        // Binary doubles give 0.7 + 0.2 = 0.8999999999999999, so this equality only yields 1 if
        // the merge stored exactly 0.9.
        QCOMPARE(Rows("select sl = 0.9 from dm_ypbx where bx_date='2026-05-03'"), QStringList({"1"}));
    }

    // between is SQL run after a write-off of 3 is saved and before it is deleted; stock lists the
    // dm_kucun rows expected after the delete, ordered by yshj.
    void writeOffDelete_data() {
        QTest::addColumn<QString>("between");   // what happens to the stock after the write-off
        QTest::addColumn<QStringList>("stock");
        // After the reset to 7, the returned 3 gives 10 in the same row.
        QTest::newRow("3 back into 7") << "update dm_kucun set sl=7"
                                       << QStringList({"0001|B1|2027-01-01|12.345|10|20|C1"});
        // With the row gone, the delete re-inserts it from the write-off's own fields with
        // quantity 3.
        QTest::newRow("re-inserted after the clean-up")
            << "delete from dm_kucun" << QStringList({"0001|B1|2027-01-01|12.345|3|20|C1"});
        // After repricing to yshj 25 the 3 no longer matches that row, so it returns as a separate
        // row at yshj 20; the repriced row keeps 7 − 3 = 4.
        QTest::newRow("a second row at the old price after repricing")
            << "update dm_kucun set yshj=25"
            << QStringList({"0001|B1|2027-01-01|12.345|3|20|C1", "0001|B1|2027-01-01|12.345|4|25|C1"});
    }
    void writeOffDelete() {
        QFETCH(QString, between);
        QFETCH(QStringList, stock);
        ListWindow* list = OpenWriteOffs();
        EditDialog* d = OpenEntry(list);
        Pick(d, 1);
        SetBox(d, Txt(15), QStringLiteral("3"));
        QVERIFY(d->Save());
        QVERIFY(Exec(between));
        list->Grid()->SetRow(1);
        // The first delete is answered No: the question titled 询问 with Yes/No is shown and nothing
        // is removed.
        seams.answers.push_back(app::MsgAnswer::No);
        QTest::mouseClick(list->Button(QStringLiteral("cmdDelete")), Qt::LeftButton);
        QCOMPARE(seams.messages.back().title, QStringLiteral("询问"));
        QCOMPARE(seams.messages.back().buttons, app::MsgButtons::YesNo);
        QCOMPARE(Count("select count(*) from dm_ypbx"), 1LL);
        seams.answers.push_back(app::MsgAnswer::Yes);
        QTest::mouseClick(list->Button(QStringLiteral("cmdDelete")), Qt::LeftButton);
        // The Yes delete adds only its question to the messages; a successful delete shows nothing
        // more.
        QCOMPARE(seams.messages.size(), size_t(2));
        QCOMPARE(Count("select count(*) from dm_ypbx"), 0LL);
        QCOMPARE(Rows("select ypbh,pi_no,yx_date,in_danj,sl,yshj,ckbh from dm_kucun order by yshj"), stock);
        // Only the header row is left in the grid.
        QCOMPARE(list->Grid()->Rows(), 1);
        // Nothing left: nothing asked, nothing restored.
        QTest::mouseClick(list->Button(QStringLiteral("cmdDelete")), Qt::LeftButton);
        QCOMPARE(seams.messages.size(), size_t(2));
    }

    void aFailureBetweenTheTwoStatementsChangesNothing() {
        // This trigger aborts every update of dm_kucun. The empty dm_ypbx afterwards shows the
        // write-off insert is not kept when the stock update fails.
        QVERIFY(Exec("create trigger stop_stock before update on dm_kucun begin select raise(abort,'磁盘已满'); end"));
        ListWindow* list = OpenWriteOffs();
        EditDialog* d = OpenEntry(list);
        Pick(d, 1);
        SetBox(d, Txt(15), QStringLiteral("2"));
        QVERIFY(!d->Save());
        QVERIFY2(seams.lastText().contains(QStringLiteral("磁盘已满")), qPrintable(seams.lastText()));
        QVERIFY(d->isVisible());
        // The typed quantity survives the failure, so the user can save again.
        QCOMPARE(Box(d, Txt(15)), QStringLiteral("2"));
        QCOMPARE(Count("select count(*) from dm_ypbx"), 0LL);
        QCOMPARE(Rows("select sl from dm_kucun"), QStringList({"7"}));
        // The delete: the write-off stays when the stock cannot take it back.
        QVERIFY(Exec("insert into dm_ypbx values ('2026-01-01','0001','B1','2027-01-01',20,'C1',12.345,3,'')"));
        // ShowAllCommand is called before SetRow(1) so that the grid holds the inserted row.
        list->ShowAllCommand();
        list->Grid()->SetRow(1);
        seams.answers.push_back(app::MsgAnswer::Yes);
        list->Delete();
        // The failure is reported with 删除失败：, and both tables stay as they were.
        QVERIFY(seams.lastText().startsWith(QStringLiteral("删除失败：")));
        QCOMPARE(Count("select count(*) from dm_ypbx"), 1LL);
        QCOMPARE(Rows("select sl from dm_kucun"), QStringList({"7"}));
    }

    void writeOffQueries() {
        // B1 has remark 破损, B2 a single space, and B3 an empty remark.
        QVERIFY(Exec("insert into dm_ypbx values ('2026-01-01','0001','B1','',20,'C1',1,1,'破损'),"
                     "('2026-02-01','0001','B2','',20,'C1',1,1,' '),('2026-03-01','0001','B3','',20,'C1',1,1,'')"));
        ListWindow* list = OpenWriteOffs();
        // Builds a query dialog, finds the button with the caption, queues the answer for its
        // prompt and runs it, then returns grid column 4, the batch. A caption with no button runs
        // nothing and leaves the grid as it was.
        auto query = [&](const QString& caption, const QString& answer) {
            ExactQueryDialog q(WriteOffQueryConfig(), list, list);
            const auto& buttons = WriteOffQueryConfig().buttons;
            for (size_t i = 0; i < buttons.size(); ++i)
                if (buttons[i].caption == caption) {
                    seams.inputs.push_back(answer);
                    q.RunQuery(int(i));
                }
            return GridCells(list->Grid(), 4);
        };
        // The answer is trimmed: " B2 " finds B2.
        QCOMPARE(query(QStringLiteral("批号"), QStringLiteral(" B2 ")), QStringList({"B2"}));
        // 备注 matches whole values only: 破 does not find 破损.
        QCOMPARE(query(QStringLiteral("备注"), QStringLiteral("破")), QStringList());
        // Two spaces trim to empty and match only B3's empty remark, not B2's stored single space.
        QCOMPARE(query(QStringLiteral("备注"), QStringLiteral("  ")), QStringList({"B3"}));   // the empty remark
        // A null answer acts as a cancel: the grid keeps the previous result.
        QCOMPARE(query(QStringLiteral("仓库名称"), QString()), QStringList({"B3"}));   // cancelled: unchanged
        // The warehouse name 一号库 finds all three rows of C1.
        QCOMPARE(query(QStringLiteral("仓库名称"), QStringLiteral("一号库")), QStringList({"B1", "B2", "B3"}));
    }

    // The period buttons of both query dialogs: 报损日期 and 日期 open the
    // period dialog over the list; the dates chosen there pick the rows.
    void periodQueries_data() {
        // A null start means the dates are left as the dialog opens them; dates lists grid column
        // 1 after the OK or Cancel.
        QTest::addColumn<bool>("writeOffs");
        QTest::addColumn<QDate>("start");   // null: the dialog as it opens
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("dates");
        // The dates are inserted out of order below, so each expected list also checks that the
        // grid sorts by date.
        const QStringList all = {"2026-01-01", "2026-02-01", "2026-03-01", app::TodayText()};
        for (const bool w : {true, false}) {
            const QByteArray kind = w ? "write-offs, " : "expenses, ";
            QTest::newRow(kind + "today as it opens") << w << QDate() << QDate() << true << QStringList{app::TodayText()};
            QTest::newRow(kind + "both ends included")
                << w << QDate(2026, 2, 1) << QDate(2026, 3, 1) << true << QStringList{"2026-02-01", "2026-03-01"};
            QTest::newRow(kind + "one day") << w << QDate(2026, 2, 1) << QDate(2026, 2, 1) << true
                                            << QStringList{"2026-02-01"};
            // A start after the end matches no rows, and shows no message.
            QTest::newRow(kind + "start after end") << w << QDate(2026, 3, 1) << QDate(2026, 2, 1) << true
                                                    << QStringList();
            // A cancel leaves the full list the window showed on opening.
            QTest::newRow(kind + "cancelled") << w << QDate(2026, 2, 1) << QDate(2026, 2, 1) << false << all;
        }
    }
    void periodQueries() {
        QFETCH(bool, writeOffs);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(bool, confirm);
        QFETCH(QStringList, dates);
        for (const QString& d : {QStringLiteral("2026-03-01"), app::TodayText(), QStringLiteral("2026-01-01"),
                                 QStringLiteral("2026-02-01")})
            QVERIFY(writeOffs ? Exec("insert into dm_ypbx values (?,'0001','B1','',20,'C1',1,1,'')", {d})
                              : Exec("insert into dm_ltfy values (?,1,'运费')", {d}));
        ListWindow* list = MakeListWindow(writeOffs ? WriteOffListConfig() : ExpenseListConfig(), nullptr);
        list->show();
        // 查询定位, then the period button: the query dialog closes, the period dialog opens.
        auto openPeriod = [&]() -> PeriodDialog* {
            // The toolbar action quire opens the query dialog. The period button must close it
            // before the period dialog opens; otherwise this returns null.
            list->ToolAction(QStringLiteral("quire"))->trigger();
            // A QPointer, because the query dialog may be deleted when it closes; it becomes null
            // rather than dangling.
            QPointer<ExactQueryDialog> q = OpenDialog<ExactQueryDialog>(list);
            if (!q) return nullptr;
            QTest::mouseClick(q->findChild<QPushButton*>(writeOffs ? QStringLiteral("cmdrqquire")
                                                                   : QStringLiteral("cmdltfyquirerq")),
                              Qt::LeftButton);
            Settle();
            if (q && q->isVisible()) return nullptr;
            return OpenDialog<PeriodDialog>(list);
        };
        PeriodDialog* p = openPeriod();
        QVERIFY(p);
        QCOMPARE(p->objectName(), writeOffs ? QStringLiteral("frmypbxquirerq") : QStringLiteral("frmltfyquirerq"));
        QCOMPARE(p->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
                 writeOffs ? QStringLiteral("报损日期：") : QStringLiteral("日期："));
        // Both pickers open at today.
        QCOMPARE(p->StartPicker()->date(), QDate::currentDate());
        QCOMPARE(p->EndPicker()->date(), QDate::currentDate());
        if (start.isValid()) p->SetPeriod(start, end);
        // Guarded, since the click may delete the dialog; it must be gone or hidden afterwards.
        const QPointer<PeriodDialog> closed = p;
        QTest::mouseClick(confirm ? p->OkButton() : p->CancelButton(), Qt::LeftButton);
        Settle();
        QVERIFY(!closed || !closed->isVisible());
        QCOMPARE(GridCells(list->Grid(), 1), dates);
        QVERIFY(seams.messages.empty());
        // A second period replaces the first.
        p = openPeriod();
        QVERIFY(p);
        p->SetPeriod(QDate(2026, 1, 1), QDate(2026, 1, 31));
        QTest::mouseClick(p->OkButton(), Qt::LeftButton);
        Settle();
        QCOMPARE(GridCells(list->Grid(), 1), QStringList{"2026-01-01"});
    }

    // Each row gives the typed amount, the purpose and the expected message; empty means saved.
    void expenseSave_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("purpose");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "abc" << "运费" << "金额没有正确输入，请正确输入金额！";
        QTest::newRow("zero") << "0" << "运费" << "金额没有正确输入，请正确输入金额！";
        QTest::newRow("negative") << "-5" << "运费" << "金额没有正确输入，请正确输入金额！";
        QTest::newRow("blank purpose") << "10" << "   " << "用途不能为空，请输入用途！";
        // The spaces around 运费 are trimmed before saving.
        QTest::newRow("saved") << "12.5" << " 运费 " << "";
    }
    void expenseSave() {
        QFETCH(QString, amount);
        QFETCH(QString, purpose);
        QFETCH(QString, message);
        ListWindow* list = MakeListWindow(ExpenseListConfig(), nullptr);
        list->show();
        EditDialog* d = OpenEntry(list);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("流通费用添加"));
        // Entry starts in box 1, the amount.
        QCOMPARE(d->focusWidget(), d->Box(1));
        Type(d->Box(1), amount);
        QTest::keyClick(d->Box(1), Qt::Key_Return);   // to the purpose box; the amount is formatted
        QCOMPARE(d->focusWidget(), d->Box(2));
        // Leaving the amount reformats its text with FormatMoney of its value, even for input the
        // save later refuses.
        QCOMPARE(d->Text(1), app::FormatMoney(app::Val(amount)));
        Type(d->Box(2), purpose);
        QTest::keyClick(d->Box(2), Qt::Key_Return);   // saves
        if (message.isEmpty()) {
            QVERIFY2(seams.messages.empty(), qPrintable(seams.lastText()));
            // The table keeps 12.5 while the grid shows 12.50 with the trimmed purpose.
            QCOMPARE(Rows("select * from dm_ltfy"), QStringList({app::TodayText() + "|12.5|运费"}));
            QCOMPARE(GridRows(list->Grid()), QStringList({app::TodayText() + "|12.50|运费"}));
        } else {
            QCOMPARE(seams.lastText(), message);
            QVERIFY(d->isVisible());
            QCOMPARE(Count("select count(*) from dm_ltfy"), 0LL);
        }
    }

    // The entries show the fetched row's prices and quantity, the typed
    // quantity or amount and the write-off's amount whole, at the largest the
    // boxes hold: the boxes widen, the dialog with them, and nothing overlaps.
    void entryFiguresReadWhole_data() {
        // For a write-off, stockRow fills a new B2 row (rowid 2) with price, quantity and sale
        // price. (10^12 − 1) × (10^10 − 1) = 9999999998990000000001 has 22 digits, beyond a
        // double's exact range, so the shown amount must be computed exactly.
        QTest::addColumn<bool>("writeOff");
        QTest::addColumn<QString>("stockRow");   // price, quantity, sale price
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        QTest::newRow("write-off, 22 digits") << true << "999999999999,9999999999,999999999999" << "9999999999"
                                              << Txt(16) << "9999999998990000000001.00";
        QTest::newRow("write-off, 34 digits") << true << "9.99e33,9e33,9.99e33" << "1" << Txt(16)
                                              << "9990000000000000000000000000000000.00";
        QTest::newRow("expense, 34 digits") << false << "" << "9.99e33" << Txt(0)
                                            << "9990000000000000000000000000000000.00";
    }
    void entryFiguresReadWhole() {
        QFETCH(bool, writeOff);
        QFETCH(QString, stockRow);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, shown);
        ListWindow* list = writeOff ? OpenWriteOffs() : MakeListWindow(ExpenseListConfig(), nullptr);
        list->show();
        EditDialog* d = OpenEntry(list);
        QVERIFY(d);
        // The height is kept to check that the boxes widen without making the dialog taller.
        const int height = d->height();
        if (writeOff) {
            QVERIFY(Exec(QStringLiteral("insert into dm_kucun values ('0001','B2','',%1,'C1')").arg(stockRow)));
            Pick(d, 2);
            Type(d->Box(d->FieldIndex(Txt(15))), typed);
        } else {
            Type(d->Box(1), typed);
            QTest::keyClick(d->Box(1), Qt::Key_Return);   // the amount box is left
        }
        QCOMPARE(Box(d, box), shown);
        // HiddenFigures describes any figure not fully visible; empty means every figure reads
        // whole.
        const QString hidden = HiddenFigures(d);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        QCOMPARE(d->height(), height);
    }

    // 10.00 and 5.50 on the same day and purpose merge into 15.5; the 1 on the next day stays its
    // own row.
    void expensesMergeAndDelete() {
        ListWindow* list = MakeListWindow(ExpenseListConfig(), nullptr);
        list->show();
        struct Save {
            QString amount;
            QDate date;
        };
        for (const Save& s : {Save{"10.00", QDate(2026, 4, 1)}, Save{"5.50", QDate(2026, 4, 1)},
                              Save{"1", QDate(2026, 4, 2)}}) {
            EditDialog* d = OpenEntry(list);
            // The fields by index: 0 is the date, 1 the amount and 2 the purpose.
            d->SetText(0, s.date.toString(QStringLiteral("yyyy-MM-dd")));
            d->SetText(1, s.amount);
            d->SetText(2, QStringLiteral("运费"));
            QVERIFY2(d->Save(), qPrintable(seams.lastText()));
            Settle();
        }
        QCOMPARE(Rows("select * from dm_ltfy order by lt_date"), QStringList({"2026-04-01|15.5|运费", "2026-04-02|1|运费"}));
        // An amount added to an equal expense is summed in decimal: 0.1 + 0.2 is 0.3.
        for (const char* amount : {"0.1", "0.2"}) {
            EditDialog* d = OpenEntry(list);
            d->SetText(0, QStringLiteral("2026-04-03"));
            d->SetText(1, QString::fromLatin1(amount));
            d->SetText(2, QStringLiteral("邮费"));
            QVERIFY2(d->Save(), qPrintable(seams.lastText()));
            Settle();
        }
        // Binary doubles give 0.1 + 0.2 = 0.30000000000000004, so this equality checks that the
        // stored sum is exactly 0.3.
        QCOMPARE(Rows("select i_zke = 0.3 from dm_ltfy where lt_date='2026-04-03'"), QStringList({"1"}));
        // Removed so that it does not appear in the query and delete checks below.
        QVERIFY(Exec("delete from dm_ltfy where lt_date='2026-04-03'"));
        // Another purpose on the same day stays its own expense.
        QVERIFY(Exec("insert into dm_ltfy values ('2026-04-01',2,'邮费')"));

        // Queries: by purpose, by period.
        ExactQueryDialog q(ExpenseQueryConfig(), list, list);
        seams.inputs.push_back(QStringLiteral(" 运费 "));
        // Button 1 takes the purpose; " 运费 " is trimmed and finds 15.50 and 1.00, not the 邮费 row.
        q.RunQuery(1);
        QCOMPARE(GridCells(list->Grid(), 2), QStringList({"15.50", "1.00"}));

        // Delete: No keeps it; Yes removes the current row's date and purpose,
        // and only that purpose of the day.
        list->Grid()->SetRow(1);
        seams.answers.push_back(app::MsgAnswer::No);
        list->Delete();
        QCOMPARE(Count("select count(*) from dm_ltfy"), 3LL);
        seams.answers.push_back(app::MsgAnswer::Yes);
        list->Delete();
        // Only 运费 of 2026-04-01 is removed; 邮费 on the same day stays.
        QCOMPARE(Rows("select * from dm_ltfy order by lt_date"), QStringList({"2026-04-01|2|邮费", "2026-04-02|1|运费"}));
        // After the delete the grid lists the 邮费 row too, so it is reloaded without the purpose
        // filter.
        QCOMPARE(GridCells(list->Grid(), 1), QStringList({"2026-04-01", "2026-04-02"}));
    }
};

// QTEST_MAIN supplies main, creating the QApplication the widgets need and running every private
// slot.
QTEST_MAIN(TestOutgoings)
#include "tst_outgoings.moc"
