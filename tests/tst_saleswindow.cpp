// The sales slip window, driven by keys and clicks: header look-ups, lines
// through the line dialog, removal, the save road with the payment dialog and
// automatic printing, printing and the sheet; the database and the recorded
// printout are checked after.
#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>
#include <sqlite3.h>

#include "app/grid.h"
#include "app/printsettings.h"
#include "app/registry.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "forms/lookuppicker.h"
#include "forms/patterns.h"
#include "forms/spreadsheet.h"
#include "printing/page.h"
#include "sales/salesline.h"
#include "tests/workbook.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace sales;
using namespace testing_support;

class TestSalesWindow : public QObject {
    Q_OBJECT
    TempDatabase db;
    app::RecordingSeams seams;
    std::unique_ptr<app::ScopedSeams> scoped;
    QPointer<QWidget> win;

    QWidget* Open() {
        const app::CommandWindow* cw = app::FindCommandWindow(QStringLiteral("menuouth"));
        if (!cw) return nullptr;
        win = cw->create(nullptr);
        win->show();
        Activate(win);
        return win;
    }
    QLineEdit* Box(const QString& name) { return win->findChild<QLineEdit*>(name); }
    QLineEdit* Text1(int i) { return Box(QStringLiteral("Text1(%1)").arg(i)); }
    app::FlexGrid* Grid() { return win->findChild<app::FlexGrid*>(QStringLiteral("msgList")); }
    QAction* Tool(const QString& key) { return win->findChild<QAction*>(key); }
    QStringList Totals() {
        return {Box(QStringLiteral("Text2"))->text(), Box(QStringLiteral("Text3"))->text(),
                Box(QStringLiteral("Text4"))->text()};
    }
    // One line through the line dialog: Enter in the grid, a code, the quantity.
    void AddLine(const QString& code, const QString& quantity) {
        Grid()->setFocus();
        QTest::keyClick(Grid(), Qt::Key_Return);
        auto* d = OpenDialog<SalesLineDialog>(win);
        QVERIFY(d);
        Activate(d);
        auto* c = qobject_cast<QLineEdit*>(d->Box(kCode));
        c->setFocus();
        Type(c, code);
        QTest::keyClick(c, Qt::Key_Return);
        auto* q = qobject_cast<QLineEdit*>(d->Box(kQuantity));
        q->selectAll();
        Type(q, quantity);
        QTest::keyClick(q, Qt::Key_Return);
        QVERIFY(!d->isVisible());
        Settle();
        Activate(win);
    }
    // Space in the grid, then the payment dialog answered.
    void Pay(bool ok) {
        Grid()->setFocus();
        QTest::keyClick(Grid(), Qt::Key_Space);
        auto* p = OpenDialog<PaymentDialog>(win);
        QVERIFY(p);
        if (ok) QTest::keyClick(p->Box(1), Qt::Key_Space);
        else QTest::mouseClick(p->ExitButton(), Qt::LeftButton);
        Settle();
    }
    QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")); }

private slots:
    void initTestCase() {
        scoped = std::make_unique<app::ScopedSeams>(&seams);
        app::RegisterAllWindows();
    }
    void init() {
        db.reset();
        seams = app::RecordingSeams();
        seams.clear();
        app::CurrentUserName = QStringLiteral("张三");
        app::BatchColumnWidth = app::ExpiryColumnWidth = 1500;
        app::MakerColumnWidth = app::RegNoColumnWidth = 3000;
        app::SaveSetting(QStringLiteral("Top8"), QString());
        app::SaveSetting(QStringLiteral("Top9"), QString());
        app::SaveSetting(QStringLiteral("Top16"), QString());
        QVERIFY(Exec("insert into xtsz values ('销售单','谢谢惠顾','True',0,'','','',0)"));
        QVERIFY(Exec("insert into dm_yplb values ('01','注射器类','')"));
        QVERIFY(Exec("insert into dm_ck values ('01','一号库','')"));
        QVERIFY(Exec("insert into dm_ywy values ('Y1','王五','男','','','')"));
        QVERIFY(Exec("insert into dm_yp values "
                     "('A001','一次性注射器','YCXZSQ','01','支','5ml','厂A','证1',8,12,100,10,''),"
                     "('B001','血压计','XYJ','01','台','','','',0,0,0,0,'')"));
        QVERIFY(Exec("insert into dm_kucun values ('A001','P1','2026-05-01',8,10,12,'01'),"
                     "('B001','X1','',100,3,150,'01')"));
        QVERIFY(Exec("insert into kh values ('K01','协和医院',90,'','','','','','','','','','',''),"
                     "('K012','长码医院',80,'','','','','','','','','','','')"));
    }
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        delete win.data();
        Settle();
    }

    // The window opens with the proposed number, today, empty header and totals.
    void opens() {
        QVERIFY(Open());
        QCOMPARE(win->windowTitle(), QStringLiteral("销售开单"));
        QCOMPARE(Text1(0)->text(), Today() + QStringLiteral("001"));
        QCOMPARE(Totals(), QStringList({"0", "0", "0.00"}));
        QCOMPARE(Grid()->Cols(), 19);
        QCOMPARE(Grid()->ColWidth(17), 0);
        QCOMPARE(Grid()->ColWidth(18), 0);
        QCOMPARE(win->focusWidget(), Text1(3));
    }

    // Typing a customer code fills name and rate and moves on as soon as it is
    // a stored code; an unknown code empties them.
    void customerLookUp() {
        Open();
        Text1(1)->setFocus();
        Type(Text1(1), QStringLiteral("K01"));
        QCOMPARE(Text1(2)->text(), QStringLiteral("协和医院"));
        QCOMPARE(Box(QStringLiteral("Text9"))->text(), QStringLiteral("90"));
        QCOMPARE(win->focusWidget(), Grid());
        Text1(1)->setFocus();
        Type(Text1(1), QStringLiteral("X"));
        QCOMPARE(Text1(2)->text(), QString());
        QCOMPARE(Box(QStringLiteral("Text9"))->text(), QString());
    }

    // Lines come from the line dialog with the customer's rate; the totals
    // follow; Delete removes the current line.
    void linesAndTotals() {
        Open();
        Text1(1)->setFocus();
        Type(Text1(1), QStringLiteral("K01"));
        AddLine(QStringLiteral("A001"), QStringLiteral("2"));
        AddLine(QStringLiteral("B001"), QStringLiteral("1.5"));
        QCOMPARE(GridCells(Grid(), kLinePrice), QStringList({"10.80", "135.00"}));
        QCOMPARE(Totals(), QStringList({"2", "3.5", "224.10"}));
        Grid()->SetRow(1);
        QTest::keyClick(Grid(), Qt::Key_Delete);
        QCOMPARE(GridCells(Grid(), kLineCode), QStringList({"B001"}));
        QCOMPARE(Totals(), QStringList({"1", "1.5", "202.50"}));
    }

    // Cancelling the payment saves nothing; confirming saves the lines with
    // the header and the operator, lowers the stock and empties the window
    // for the next number.
    // The largest line the boxes take: 合计金额 reads whole at the design
    // size, clear of the grid and of the toolbars; in the payment dialog
    // 应收金额 reads whole, and so does the change of a received amount of 34
    // digits, the dialog growing to them, its labels clear of them.
    void largestTotalReadsWhole() {
        QVERIFY(Exec("insert into dm_yp values ('C001','监护仪','JHY','01','台','','','',0,0,0,0,'')"));
        QVERIFY(Exec("insert into dm_kucun values ('C001','M1','',1,9999999999,999999999999,'01')"));
        QVERIFY(Open());
        const QSize design = win->size();
        AddLine(QStringLiteral("C001"), QStringLiteral("9999999999"));
        QCOMPARE(Totals(), QStringList({"1", "9999999999", "9999999998990000000001.00"}));
        QCOMPARE(win->size(), design);
        QLineEdit* amount = Box(QStringLiteral("Text4"));
        const BoxView view = ViewOf(amount);
        QVERIFY(view.start && view.whole);
        QVERIFY(win->rect().contains(amount->geometry()));
        QVERIFY(!Grid()->geometry().intersects(amount->geometry()));
        for (QToolBar* bar : win->findChildren<QToolBar*>())
            if (bar->isVisible()) QVERIFY2(!bar->geometry().intersects(amount->geometry()), qPrintable(bar->objectName()));

        Grid()->setFocus();
        QTest::keyClick(Grid(), Qt::Key_Space);
        auto* p = OpenDialog<PaymentDialog>(win);
        QVERIFY(p);
        QCOMPARE(p->Box(0)->text(), QStringLiteral("9999999998990000000001.00"));
        QString hidden = HiddenFigures(p);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        Type(p->Box(1), QString(34, '9'));
        QCOMPARE(p->Box(2)->text(), QStringLiteral("9999999999990000000001009999999998.00"));
        hidden = HiddenFigures(p);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        QCOMPARE(p->height(), forms::Px(2655));
        QTest::mouseClick(p->ExitButton(), Qt::LeftButton);
        Settle();
    }

    void saveRoad() {
        Open();
        Text1(3)->setFocus();
        Type(Text1(3), QStringLiteral("Y1"));
        Text1(1)->setFocus();
        Type(Text1(1), QStringLiteral("K01"));
        AddLine(QStringLiteral("A001"), QStringLiteral("2"));
        Pay(false);
        QCOMPARE(Count("select count(*) from dm_outh"), 0);
        QCOMPARE(Grid()->Rows(), 2);
        Pay(true);
        const QString number = Today() + QStringLiteral("001");
        QCOMPARE(Rows("select outhbh,khbh,ywybh,ypbh,xsh_danj,sl,in_danj,user_id from dm_outh"),
                 QStringList{number + "|K01|Y1|A001|10.8|2|8|张三"});
        QCOMPARE(Rows("select sl from dm_kucun where ypbh='A001'"), QStringList{"8"});
        QCOMPARE(Text1(0)->text(), Today() + QStringLiteral("002"));
        QCOMPARE(Grid()->Rows(), 1);
        QCOMPARE(Text1(1)->text(), QString());
        QCOMPARE(Text1(2)->text(), QString());
        QCOMPARE(Text1(3)->text(), QString());
        QCOMPARE(Totals(), QStringList({"0", "0", "0.00"}));
        QVERIFY(seams.messages.empty());
    }

    // A stock row whose stored prices carry more decimals than the windows
    // show is the row the sale lowers, so the same stock cannot be sold twice.
    void saleLowersTheRowTaken() {
        QVERIFY(Exec("update dm_kucun set in_danj=8.125, yshj=12.345 where ypbh='A001'"));
        Open();
        AddLine(QStringLiteral("A001"), QStringLiteral("4"));
        Pay(true);
        QVERIFY2(seams.messages.empty(), qPrintable(seams.lastText()));
        QCOMPARE(Count("select count(*) from dm_outh"), 1);
        QCOMPARE(Rows("select sl from dm_kucun where ypbh='A001'"), QStringList{"6"});
    }

    // The refusals of the save keep the slip; a failed statement says why.
    void saveRefusals() {
        QVERIFY(Exec("insert into dm_outh (outhbh) values ('S9')"));
        Open();
        Pay(true);
        QCOMPARE(seams.lastText(), QStringLiteral("器械信息不能为空,请添加器械！"));
        AddLine(QStringLiteral("A001"), QStringLiteral("1"));
        Text1(0)->setText(QStringLiteral("S9"));
        Pay(true);
        QCOMPARE(seams.lastText(), QStringLiteral("已存在此单号，请重新输入单号！"));
        QCOMPARE(win->focusWidget(), Text1(0));
        Text1(0)->setText(QStringLiteral("S10"));
        QVERIFY(Exec("create trigger t before update on dm_kucun begin select raise(abort, 'disk full'); end"));
        Pay(true);
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QVERIFY(seams.lastText().contains(QStringLiteral("disk full")));
        QCOMPARE(Grid()->Rows(), 2);
        QCOMPARE(Count("select count(*) from dm_outh"), 1);
    }

    // Another program holding the file, for writing or for reading too: the
    // save says why, writes nothing and keeps the slip as it was.
    void heldFileSaveSaysWhy_data() {
        QTest::addColumn<QString>("hold");
        QTest::newRow("held for writing") << "begin immediate";
        QTest::newRow("held for reading too") << "begin exclusive";
    }
    void heldFileSaveSaysWhy() {
        QFETCH(QString, hold);
        Open();
        Text1(3)->setFocus();
        Type(Text1(3), QStringLiteral("Y1"));
        AddLine(QStringLiteral("A001"), QStringLiteral("3"));
        const QString number = Text1(0)->text();
        const QStringList lines = GridRows(Grid());
        const QStringList stock = Rows("select * from dm_kucun order by rowid");
        app::SetBusyWait(300);
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(db.path()).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, hold.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        Pay(true);
        QCOMPARE(sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        app::SetBusyWait(5000);
        QCOMPARE(seams.texts(),
                 QStringList{QStringLiteral("保存失败：数据库正被其他程序使用，请稍后再试（database is locked）")});
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QCOMPARE(Count("select count(*) from dm_outh"), 0);
        QCOMPARE(Rows("select * from dm_kucun order by rowid"), stock);
        QCOMPARE(Text1(0)->text(), number);
        QCOMPARE(Text1(4)->text(), QStringLiteral("王五"));
        QCOMPARE(GridRows(Grid()), lines);
    }

    // The customer's rate could not be read as its code was typed: no line is
    // priced without it (as if the customer had none) until it is read.
    void noLineWithoutTheCustomersRate() {
        Open();
        app::SetBusyWait(100);
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(db.path()).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        Text1(1)->setFocus();
        Type(Text1(1), QStringLiteral("K01"));
        Grid()->setFocus();
        QTest::keyClick(Grid(), Qt::Key_Return);
        Settle();
        const QString held = QStringLiteral("读取数据失败：数据库正被其他程序使用，请稍后再试（database is locked）");
        QCOMPARE(seams.texts(), QStringList({held, held}));
        QVERIFY(!OpenDialog<SalesLineDialog>(win));
        QCOMPARE(Text1(1)->text(), QStringLiteral("K01"));
        QCOMPARE(win->focusWidget(), Text1(1));
        QCOMPARE(sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        app::SetBusyWait(5000);
        // Readable again: the rate is read, and the line priced by it.
        seams.clear();
        Grid()->setFocus();
        QTest::keyClick(Grid(), Qt::Key_Return);
        auto* d = OpenDialog<SalesLineDialog>(win);
        QVERIFY(d);
        QVERIFY(seams.messages.empty());
        QCOMPARE(Text1(2)->text(), QStringLiteral("协和医院"));
        QCOMPARE(d->Text(kRate), QStringLiteral("90.00"));
        d->close();
    }

    // Another program stores the slip's number after the window's check (here
    // while the print failure's warning shows): the save refuses, saying why,
    // writes nothing of the slip and puts the cursor into the number box.
    void numberStoredMeanwhile() {
        QVERIFY(Exec("update xtsz set xshzddy=1"));
        Open();
        AddLine(QStringLiteral("A001"), QStringLiteral("2"));
        const QString number = Text1(0)->text();
        const QStringList lines = GridRows(Grid());
        seams.noPrinter = true;
        bool stored = false;
        seams.onMessage = [&](const app::RecordingSeams::Message&) {
            if (!stored) stored = Exec("insert into dm_outh (outhbh, ypbh, sl) values (?, 'Z', 1)", {number});
        };
        Pay(true);
        seams.onMessage = nullptr;
        QVERIFY(stored);
        QCOMPARE(seams.messages.size(), size_t(2));
        QCOMPARE(seams.lastText(), QStringLiteral("保存失败：已存在此单号，请重新输入单号！"));
        QCOMPARE(Count("select count(*) from dm_outh"), 1);
        QCOMPARE(Rows("select sl from dm_kucun where ypbh='A001'"), QStringList{"10"});
        QCOMPARE(Text1(0)->text(), number);
        QCOMPARE(GridRows(Grid()), lines);
        QCOMPARE(win->focusWidget(), Text1(0));
    }

    // Automatic printing comes after the checks; a print failure warns and
    // the save goes on.
    void automaticPrinting() {
        QVERIFY(Exec("update xtsz set xshzddy=1"));
        QVERIFY(Exec("insert into dm_outh (outhbh) values ('S9')"));
        Open();
        AddLine(QStringLiteral("A001"), QStringLiteral("1"));
        Text1(0)->setText(QStringLiteral("S9"));
        Pay(true);
        QCOMPARE(seams.printed.size(), size_t(0));   // refused before printing
        Text1(0)->setText(QStringLiteral("500"));
        Pay(true);
        QCOMPARE(seams.printed.size(), size_t(1));
        QCOMPARE(Count("select count(*) from dm_outh where outhbh='500'"), 1);
        // A typed number outside the day's sequence does not derail it.
        QCOMPARE(Text1(0)->text(), Today() + QStringLiteral("001"));

        seams.noPrinter = true;
        const size_t before = seams.messages.size();
        AddLine(QStringLiteral("A001"), QStringLiteral("1"));
        Pay(true);
        QCOMPARE(seams.messages.size(), before + 1);
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QCOMPARE(Count("select count(*) from dm_outh where outhbh='" + Today() + "001'"), 1);
    }

    // The next number counts on from the day's greatest, past 999 without
    // touching the date; a refused empty number keeps the slip.
    void numberProposal() {
        QVERIFY(Exec("insert into dm_outh (outhbh) values (?), ('Z1')", {Today() + QStringLiteral("999")}));
        Open();
        QCOMPARE(Text1(0)->text(), Today() + QStringLiteral("1000"));
        AddLine(QStringLiteral("A001"), QStringLiteral("1"));
        Text1(0)->clear();
        Pay(true);
        QCOMPARE(seams.lastText(), QStringLiteral("单号不能为空，请输入单号！"));
        QCOMPARE(win->focusWidget(), Text1(0));
        QCOMPARE(Grid()->Rows(), 2);
        Text1(0)->setText(Today() + QStringLiteral("1000"));
        QTest::mouseClick(win->findChild<QToolBar*>(QStringLiteral("Toolbar5"))->widgetForAction(Tool("xshout")),
                          Qt::LeftButton);
        auto* p = OpenDialog<PaymentDialog>(win);
        QVERIFY(p);
        QTest::keyClick(p->Box(1), Qt::Key_Space);
        Settle();
        QCOMPARE(Count("select count(*) from dm_outh where outhbh='" + Today() + "1000'"), 1);
        QCOMPARE(Text1(0)->text(), Today() + QStringLiteral("1001"));
    }

    // The day's last number of 20 characters is saved; no 21-character number
    // follows: the box stays empty with a warning, and a typed number saves.
    void numbersUsedUp() {
        const QString last = Today() + QStringLiteral("999999999999");
        QVERIFY(Exec("insert into dm_outh (outhbh) values (?)", {Today() + QStringLiteral("999999999998")}));
        Open();
        QCOMPARE(Text1(0)->text(), last);
        AddLine(QStringLiteral("A001"), QStringLiteral("1"));
        const size_t before = seams.messages.size();
        Pay(true);
        QCOMPARE(Count("select count(*) from dm_outh where outhbh=?", {last}), 1);
        QCOMPARE(Text1(0)->text(), QString());
        QCOMPARE(seams.messages.size(), before + 1);
        QCOMPARE(seams.lastText(), QStringLiteral("今天的单号已用完，请自行输入单号！"));
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QCOMPARE(win->focusWidget(), Text1(0));
        // an empty number is refused, a typed one saves
        AddLine(QStringLiteral("A001"), QStringLiteral("1"));
        Pay(true);
        QCOMPARE(seams.lastText(), QStringLiteral("单号不能为空，请输入单号！"));
        QCOMPARE(Grid()->Rows(), 2);
        Text1(0)->setText(QStringLiteral("X-1"));
        Pay(true);
        QCOMPARE(Count("select count(*) from dm_outh where outhbh='X-1'"), 1);
        QCOMPARE(Text1(0)->text(), QString());
        // reopened the next time, the window says so again
        delete win.data();
        Settle();
        seams.clear();
        Open();
        Settle();
        QCOMPARE(Text1(0)->text(), QString());
        QCOMPARE(seams.lastText(), QStringLiteral("今天的单号已用完，请自行输入单号！"));
    }

    // The per-user settings read at load: Top16 "True" starts in the grid and
    // Top8 1 hides the purchase price from the line dialog's list. F2 in the
    // customer code opens the customer picker, which writes code, name and
    // rate and leaves the cursor in the grid; Esc closes the window.
    void settingsPickersAndEsc() {
        app::SaveSetting(QStringLiteral("Top16"), QStringLiteral("True"));
        app::SaveSetting(QStringLiteral("Top8"), QStringLiteral("1"));
        Open();
        QCOMPARE(win->focusWidget(), Grid());
        QTest::keyClick(Grid(), Qt::Key_Return);
        auto* d = OpenDialog<SalesLineDialog>(win);
        QVERIFY(d);
        QCOMPARE(d->SearchList()->ColWidth(12), 0);
        d->reject();
        Settle();
        Activate(win);

        Text1(1)->setFocus();
        QTest::keyClick(Text1(1), Qt::Key_F2);
        auto* picker = OpenDialog<forms::LookupPicker>(win);
        QVERIFY(picker);
        picker->Grid()->SetRow(2);
        QTest::keyClick(picker->Grid(), Qt::Key_Return);
        Settle();
        QCOMPARE(Text1(1)->text(), QStringLiteral("K012"));
        QCOMPARE(Text1(2)->text(), QStringLiteral("长码医院"));
        QCOMPARE(Box(QStringLiteral("Text9"))->text(), QStringLiteral("80.00"));
        QCOMPARE(app::CustomerJustPicked, 1);
        Activate(win);
        QCOMPARE(win->focusWidget(), Grid());

        AddLine(QStringLiteral("A001"), QStringLiteral("1"));
        QCOMPARE(GridCells(Grid(), kLinePrice), QStringList({"9.60"}));
        QTest::keyClick(Grid(), Qt::Key_Escape);
        QVERIFY(!win->isVisible());
        QCOMPARE(Count("select count(*) from dm_outh"), 0);
    }

    // Ctrl+P prints the member of the style and paper; the printout reads the window.
    void printing() {
        app::SaveSetting(QStringLiteral("Top9"), QStringLiteral("b"));
        Open();
        Text1(1)->setFocus();
        Type(Text1(1), QStringLiteral("K01"));
        AddLine(QStringLiteral("A001"), QStringLiteral("2"));
        Grid()->setFocus();
        QTest::keyClick(Grid(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(seams.printed.size(), size_t(1));
        QCOMPARE(seams.printedPapers.back(), app::PaperSize::B);
        const printing::RecordedPage& page = seams.printed.back()->pages.at(0);
        QVERIFY(page.textList().contains(QStringLiteral("销售单")));
        QVERIFY(page.textList().join(QString()).contains(QStringLiteral("协和医院")));
    }

    // Ctrl+E writes the sheet: title, header, 16 columns, totals after the lines.
    void sheet() {
        Open();
        AddLine(QStringLiteral("A001"), QStringLiteral("2"));
        Grid()->setFocus();
        QTest::keyClick(Grid(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(seams.openedDocuments.size(), size_t(1));
        QHash<QString, testing_support::SheetCell> cells;
        QVERIFY(testing_support::ReadFirstSheet(seams.openedDocuments.back(), cells));
        QCOMPARE(cells.value("C1").text, QStringLiteral("销售单"));
        QCOMPARE(cells.value("A2").text, QStringLiteral("销售单号："));
        QCOMPARE(cells.value("C3").text, QStringLiteral("客户编号："));
        QCOMPARE(cells.value("A5").text, QStringLiteral("器械编号"));
        QCOMPARE(cells.value("P5").text, QStringLiteral("备注"));
        QVERIFY(!cells.contains("Q5"));
        QCOMPARE(cells.value("A6").text, QStringLiteral("A001"));
        QCOMPARE(cells.value("A7").text, QStringLiteral("器械记录数:"));
        QVERIFY(cells.value("F7").isNumber);
        QCOMPARE(cells.value("F7").number, 24.0);
    }
};

QTEST_MAIN(TestSalesWindow)
#include "tst_saleswindow.moc"
