// The main window: menus and keys, permissions, status bar, opening rules,
// return prompts, display widths, help, about and the cover page.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

#include "app/login.h"
#include "app/mainwindow.h"
#include "app/registry.h"
#include "app/seams.h"
#include "app/shared.h"
#include "tests/shell_support.h"
#include "tests/support.h"

using namespace app;
using namespace testing_support;
using namespace shell_testing;

namespace {

// What the fake windows saw when they opened.
struct Opened {
    // The command name the window was registered under.
    QString name;
    // The statement the window was given, or empty if it was given none.
    SqlText sql;
    // The number of MDI children open at the moment the window was made or shown.
    int childrenOpen = 0;
    // Whether the wait cursor was showing at that moment.
    bool hourglass = false;
};
// One entry per fake window opened, in order. Cleared by init.
std::vector<Opened> g_opened;
// Set by each FakeModal when it is shown: true if an application-wide override cursor was active
// then.
bool modalHadOverride = false;
// Set after each main window is made and cleared in cleanup. The helpers below read it.
MainWindow* g_main = nullptr;

// The hourglass: over the whole program while a window loads, on the main
// window alone while a modal window is open.
bool Hourglass() {
    // Either an application-wide override cursor, or a wait cursor set on the main window itself.
    // The second is how the hourglass appears while a modal window is open.
    return QApplication::overrideCursor() ||
           (g_main && g_main->testAttribute(Qt::WA_SetCursor) && g_main->cursor().shape() == Qt::WaitCursor);
}

// Returns 0 when no main window exists.
int OpenChildren() {
    return g_main ? int(g_main->mdiArea()->subWindowList().size()) : 0;
}

class FakeChild : public QWidget {
public:
    FakeChild(const QString& name, QWidget* parent) : QWidget(parent) { setObjectName(name); }
    SqlText txtSQL;
};

// A modal window that records how it was opened and closes at once.
class FakeModal : public QDialog {
public:
    FakeModal(const QString& name, QWidget* parent) : QDialog(parent) { setObjectName(name); }
    SqlText txtSQL;
protected:
    // Records the opening when the dialog is shown. The zero-delay reject runs once the dialog's
    // own event loop starts, so the modal call returns straight away.
    void showEvent(QShowEvent* e) override {
        g_opened.push_back({objectName(), txtSQL, OpenChildren(), Hourglass()});
        modalHadOverride = QApplication::overrideCursor() != nullptr;
        QTimer::singleShot(0, this, &QDialog::reject);
        QDialog::showEvent(e);
    }
};

// The fakes open on the statement the real window opens on.
std::function<SqlText()> RealShowAll(const QString& command) {
    // Looks up the window registered by RegisterAllWindows. This only finds the real statement if
    // it runs before the fake replaces that registration, which initTestCase ensures. Returns an
    // empty function when the command is not registered.
    const CommandWindow* real = FindCommandWindow(command);
    return real ? real->showAll : std::function<SqlText()>();
}

void RegisterFakeChild(const QString& command) {
    // The factory records the opening as the child is made. The statement is added afterwards by
    // the setter, which fills in the last entry. The second field is true for these MDI children
    // and false for the modal fakes.
    RegisterWindow(command, {[command](QWidget* p) {
                                 g_opened.push_back({command, {}, OpenChildren(), Hourglass()});
                                 return new FakeChild(command, p);
                             },
                             true,
                             [](QWidget* w, const SqlText& sql) {
                                 static_cast<FakeChild*>(w)->txtSQL = sql;
                                 g_opened.back().sql = sql;
                             },
                             RealShowAll(command)});
}

// The factory records nothing itself; FakeModal records the opening in showEvent, once the
// statement has been set.
void RegisterFakeModal(const QString& command) {
    RegisterWindow(command, {[command](QWidget* p) { return new FakeModal(command, p); }, false,
                             [](QWidget* w, const SqlText& sql) { static_cast<FakeModal*>(w)->txtSQL = sql; },
                             RealShowAll(command)});
}

// Every permission column mapped to the same value: 1 enables every command and 0 enables none.
QHash<QString, int> AllFlags(int value) {
    QHash<QString, int> flags;
    for (const QString& c : PermissionColumns()) flags.insert(c, value);
    return flags;
}

}  // namespace

// init makes a fresh database and a shown main window with every flag set, for the admin user. The
// fakes registered in initTestCase replace some real windows, so each opening can be recorded
// without opening real forms.
class TestMainWindow : public QObject {
    Q_OBJECT
    TempDatabase db;
    RecordingSeams seams;
    std::unique_ptr<MainWindow> w;
    int ended = 0;

private slots:
    void initTestCase() {
        // RegisterAllWindows runs first, so RealShowAll can still find each real window's
        // statement before the fakes take over those commands.
        RegisterAllWindows();
        for (const char* c : {"menuyp", "menukucun", "menubs", "menuyplb"}) RegisterFakeChild(c);
        for (const char* c : {"memuyxqbj", "menucgjh", "menuouth", "menuinh", "menuinhtd", "menuxyexit"})
            RegisterFakeModal(c);
        MainWindow::EndProgram = [this] { ++ended; };
    }

    void init() {
        db.reset();
        seams.clear();
        g_opened.clear();
        ended = 0;
        CurrentUserName = QStringLiteral("admin");
        UserPermissions = AllFlags(1);
        w = std::make_unique<MainWindow>();
        g_main = w.get();
        w->ApplyPermissions(UserPermissions);
        // The window is shown so that it can become active and receive key clicks, and so that it
        // has a geometry.
        w->show();
    }
    void cleanup() {
        w.reset();
        g_main = nullptr;
        // MainForm is cleared because OpenMainWindow sets it, as coverAboutAndStartUp checks.
        MainForm = nullptr;
    }

    void windowMenusAndToolbar() {
        QCOMPARE(w->windowTitle(), QStringLiteral("昀岫软件-澄枫(V1.7)"));
        QStringList menus;
        for (QAction* a : w->menuBar()->actions()) menus << a->text();
        QCOMPARE(menus, (QStringList{"系统设置(&V)", "基本信息设置(&B)", "进货信息管理(&J)", "销售信息管理(&X)",
                                     "库存信息管理(&C)", "其它支出(&T)", "帮助(H)"}));
        QCOMPARE(w->MenuCommand("menucax")->text(), QStringLiteral("利润结算&Q)"));
        QCOMPARE(w->MenuCommand("exit")->text(), QStringLiteral("退出"));
        const QList<std::pair<const char*, Qt::Key>> keys = {
            {"menubfxj", Qt::Key_F9}, {"exit", Qt::Key_F11}, {"menuyp", Qt::Key_F12}, {"menucgjh", Qt::Key_F6},
            {"menuinh", Qt::Key_F3},  {"menuouth", Qt::Key_F4}, {"menukucun", Qt::Key_F5}, {"menubs", Qt::Key_F7},
            {"menult", Qt::Key_F8},   {"menuhelp", Qt::Key_F1}};
        // Each listed command has its function key as a shortcut.
        for (auto [name, key] : keys) QCOMPARE(w->MenuCommand(name)->shortcut(), QKeySequence(key));
        // Every permission column but the second 器械分类 flag names a command.
        for (const QString& c : PermissionColumns())
            QVERIFY2(c == QLatin1String("menujxlb") || w->MenuCommand(c), qPrintable(c));

        QStringList buttons;
        // Separators appear as "|" and buttons by their object names, so the test checks the order
        // and the grouping of the toolbar.
        for (QAction* a : w->toolBar()->actions()) buttons << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        QCOMPARE(buttons, (QStringList{"|", "|", "intkd", "outkd", "kucuntz", "cgjh", "|", "ypbx", "ltfy",
                                       "beifenshj", "|", "quit"}));
        QCOMPARE(w->ToolButton("cgjh")->text(), QStringLiteral("采购计划(&F6)"));
        QVERIFY(!w->ToolButton("quit")->icon().isNull());
    }

    void userWithoutFlagsReachesOnlyExit() {
        // With no flags the top-level menus stay enabled, but inside them only exit is enabled,
        // and on the toolbar only quit.
        w->ApplyPermissions(AllFlags(0));
        for (QAction* top : w->menuBar()->actions()) {
            QVERIFY(top->isEnabled());
            for (QAction* a : top->menu()->actions())
                QCOMPARE(a->isEnabled(), a->objectName() == QLatin1String("exit"));
        }
        for (QAction* a : w->toolBar()->actions())
            if (!a->isSeparator()) QCOMPARE(a->isEnabled(), a->objectName() == QLatin1String("quit"));
        // The window must be active before key clicks reach its shortcuts.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w.get(), Qt::Key_F4);   // a disabled command's key does nothing
        QTest::keyClick(w.get(), Qt::Key_F12);
        // Neither the keys of disabled commands nor a direct RunCommand opens anything.
        w->RunCommand("menuouth");
        QVERIFY(g_opened.empty());
        // The exit key still works and calls EndProgram once.
        QTest::keyClick(w.get(), Qt::Key_F11);
        QCOMPARE(ended, 1);
    }

    void flagsEnableCommandAndButtonTogether() {
        QHash<QString, int> flags = AllFlags(0);
        // One flag enables both the menu command and its toolbar button, intkd, and leaves the
        // others off.
        flags["menuinh"] = 1;
        w->ApplyPermissions(flags);
        QVERIFY(w->MenuCommand("menuinh")->isEnabled());
        QVERIFY(w->ToolButton("intkd")->isEnabled());
        QVERIFY(!w->ToolButton("outkd")->isEnabled());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w.get(), Qt::Key_F3);
        QCOMPARE(g_opened.size(), size_t(1));
        QCOMPARE(g_opened[0].name, QStringLiteral("menuinh"));
        // The modal fake saw the hourglass when it was shown.
        QVERIFY(g_opened[0].hourglass);
    }

    // Each flag is read at the login from the user's column of its name: only
    // a stored nonzero number allows the command; a column the row lacks, a
    // null, an empty text or one without a number does not.
    void flagsReadAtLogin_data() {
        QTest::addColumn<QString>("change");   // made to clerk's 进货入库 flag before the login (';' between statements)
        QTest::addColumn<bool>("allowed");
        QTest::newRow("1") << "update info set menuinh = 1" << true;
        QTest::newRow("1 as text with blanks") << "update info set menuinh = ' 1 '" << true;
        QTest::newRow("0") << "update info set menuinh = 0" << false;
        QTest::newRow("null") << "alter table info drop column menuinh;alter table info add column menuinh integer"
                              << false;
        QTest::newRow("empty") << "update info set menuinh = ''" << false;
        QTest::newRow("no number") << "update info set menuinh = 'ja'" << false;
        QTest::newRow("column missing") << "alter table info drop column menuinh" << false;
    }
    void flagsReadAtLogin() {
        QFETCH(QString, change);
        QFETCH(bool, allowed);
        // The window is destroyed first, because OpenMainWindow makes a new one from the flags
        // read at login.
        w.reset();
        g_main = nullptr;
        QVERIFY(AddUser(QStringLiteral("clerk"), QStringLiteral("pw"), 1));
        // Rows whose text has two statements are split on ';'. The null row drops the column and
        // adds it back, so the stored value is null.
        for (const QString& statement : change.split(';')) QVERIFY(Exec(statement));
        {
            ScopedSeams s(&seams);
            LoginDialog login;
            login.show();
            Type(login.Combo1->lineEdit(), QStringLiteral("clerk"));
            Type(login.txtPassword, QStringLiteral("pw"));
            QTest::mouseClick(login.cmdOK, Qt::LeftButton);
            // When the login fails, the last message text is printed with the failure.
            QVERIFY2(login.OK, qPrintable(seams.lastText()));
        }
        // The flags come from the login's reading of clerk's row, not from AllFlags.
        w.reset(OpenMainWindow());
        g_main = w.get();
        QCOMPARE(w->MenuCommand("menuinh")->isEnabled(), allowed);
        QCOMPARE(w->ToolButton("intkd")->isEnabled(), allowed);
        // Only the changed column matters; the clerk's other flags are as stored, so the sales
        // command stays enabled.
        QVERIFY(w->MenuCommand("menuouth")->isEnabled());   // the other flags as stored
        QVERIFY(w->ToolButton("outkd")->isEnabled());
    }

    void statusBar() {
        w->SetOperator(QStringLiteral("张三"));
        QCOMPARE(w->StatusText(1), QStringLiteral("操作员：张三"));
        // ClockText puts the date in month-day-year order and the time as hours, minutes and
        // seconds, with two spaces between them.
        QCOMPARE(ClockText(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9))),
                 QStringLiteral("日期：03-15-2024  时间：14:05:09"));
        // The clock is refreshed every second, and the pattern below checks the live text against
        // the same format.
        QCOMPARE(w->clockTimer()->interval(), 1000);
        QVERIFY(w->clockTimer()->isActive());
        w->UpdateClock();
        QVERIFY(QRegularExpression(QStringLiteral("^日期：\\d\\d-\\d\\d-\\d{4}  时间：\\d\\d:\\d\\d:\\d\\d$"))
                    .match(w->StatusText(2))
                    .hasMatch());
    }

    void openingClosesChildrenWhereTheRuleSays() {
        w->RunCommand("menukucun");
        QCOMPARE(OpenChildren(), 1);
        // The first 27 characters of the stock list's statement show that the child got the real
        // statement.
        QCOMPARE(g_opened.back().sql.text.left(27), QStringLiteral("select dm_kucun.ypbh,dm_yp."));
        // This command name is used exactly as registered.
        w->RunCommand("memuyxqbj");   // the expiry alarm leaves the stock list open
        QCOMPARE(g_opened.back().name, QStringLiteral("memuyxqbj"));
        QCOMPARE(g_opened.back().childrenOpen, 1);
        QCOMPARE(OpenChildren(), 1);
        // 器械信息 is made with no children open, and afterwards it is the only child.
        w->RunCommand("menuyp");      // 器械信息 closes the stock list first
        QCOMPARE(g_opened.back().childrenOpen, 0);
        QCOMPARE(OpenChildren(), 1);
        QCOMPARE(w->mdiArea()->subWindowList().first()->widget()->objectName(), QStringLiteral("menuyp"));
        QVERIFY(g_opened.back().sql.text.endsWith(QStringLiteral("order by dm_yp.ypbh")));
        w->RunCommand("menucgjh");    // a modal window: children closed first, hourglass meanwhile
        QCOMPARE(g_opened.back().childrenOpen, 0);
        QVERIFY(g_opened.back().hourglass);
        // The plan's window gets an empty statement.
        QVERIFY(g_opened.back().sql.text.isEmpty());   // the plan makes its own statement
        QVERIFY(!modalHadOverride);   // the modal window itself shows the normal pointer
        // Once the modal window has closed, no hourglass is left over, either application-wide or
        // on the main window.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(w->cursor().shape() != Qt::WaitCursor);
    }

    void toolbarButtonRunsTheCommand() {
        w->MenuCommand("menucgjh")->trigger();
        w->ToolButton("cgjh")->trigger();
        QCOMPARE(g_opened.size(), size_t(2));
        QCOMPARE(g_opened[0].name, g_opened[1].name);
        // The menu command and the toolbar button open the same window on the same statement.
        QCOMPARE(g_opened[0].sql, g_opened[1].sql);
    }

    void commandWithoutWindowIsHarmless() {
        // A command whose window is not made (not part of this build).
        RegisterWindow("menucax", {[](QWidget*) -> QWidget* { return nullptr; }, false, {}});
        w->RunCommand("menukucun");
        w->RunCommand("menucax");
        // The stock list opened before it was still closed, so children are closed before the
        // factory is called.
        QCOMPARE(OpenChildren(), 0);
        QVERIFY(seams.messages.empty());
        QVERIFY(!QApplication::overrideCursor());
    }

    // A modal window that is no dialog: waited for, and opened centred on
    // the main window as a dialog opens on its owner.
    void modalPlainWidgetIsWaitedFor() {
        bool wasWindow = false, wasModal = false;
        QRect at;
        QSize size;
        // The plain widget records its state from a zero-delay timer, which runs during the wait
        // inside RunCommand, and then closes itself.
        RegisterWindow("menuouthtj", {[&](QWidget* p) {
                                          auto* x = new QWidget(p);
                                          x->resize(240, 160);
                                          QTimer::singleShot(0, x, [x, &wasWindow, &wasModal, &at, &size] {
                                              wasWindow = x->isWindow();
                                              wasModal = x->isModal();
                                              at = x->frameGeometry();
                                              size = x->size();
                                              x->close();
                                          });
                                          return x;
                                      },
                                      false,
                                      {}});
        w->setGeometry(220, 120, 500, 400);
        w->RunCommand("menukucun");
        w->RunCommand("menuouthtj");   // returns once the window has closed
        QVERIFY(wasWindow);
        QVERIFY(wasModal);
        QCOMPARE(OpenChildren(), 0);
        // The size set in the factory is kept.
        QCOMPARE(size, QSize(240, 160));
        // Centres may differ by at most 2 pixels, summed over x and y.
        QVERIFY2((at.center() - w->frameGeometry().center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        // Near the screen's edge it stays whole on the screen.
        const QRect screen = w->screen()->availableGeometry();
        // Moves the main window near the bottom-right corner of the screen, where a centred window
        // would hang off the edge.
        w->move(screen.right() - 100, screen.bottom() - 80);
        w->RunCommand("menuouthtj");
        QVERIFY2(screen.contains(at), qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    }

    void returnPrompts_data() {
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("messages");
        // The values after "cancel" show that blanks alone count as an unknown number, and that
        // blanks around a number are trimmed before it is looked up and passed on.
        QTest::addColumn<QString>("opened");   // the number the return window got, or empty
        QTest::newRow("cancel") << true << "" << QStringList{} << "";
        QTest::newRow("blanks only") << true << "   " << QStringList{"没有此进货单编号！"} << "";
        QTest::newRow("unknown purchase") << true << "X1" << QStringList{"没有X1此进货单编号！"} << "";
        QTest::newRow("purchase with blanks") << true << "  20240315001 " << QStringList{} << "20240315001";
        QTest::newRow("unknown sale") << false << "S9" << QStringList{"没有S9此销售单编号！"} << "";
        QTest::newRow("sale") << false << "20240315002" << QStringList{} << "20240315002";
    }
    void returnPrompts() {
        QFETCH(bool, purchase);
        QFETCH(QString, answer);
        QFETCH(QStringList, messages);
        QFETCH(QString, opened);
        // A purchase with supplier G1 and clerk Y1, plus one sale, so both lookups can succeed.
        // The supplier's name is what the return statement should give in column 3.
        QVERIFY(Exec("insert into dm_inh (inhbh, gybh, ywybh) values ('20240315001', 'G1', 'Y1')"));
        QVERIFY(Exec("insert into gy (gybh, gymc) values ('G1', '供应商甲')"));
        QVERIFY(Exec("insert into dm_ywy (ywybh, ywymc) values ('Y1', '业务员甲')"));
        QVERIFY(Exec("insert into dm_outh (outhbh) values ('20240315002')"));
        ScopedSeams s(&seams);
        // A child is opened so the test can see that it is closed before the prompt.
        w->RunCommand("menukucun");
        seams.inputs.push_back(answer);
        w->RunCommand(purchase ? "menuinhtd" : "menuxyexit");
        QCOMPARE(OpenChildren(), 0);
        QCOMPARE(QStringList(seams.inputPrompts.begin(), seams.inputPrompts.end()),
                 QStringList{purchase ? "请输入已进货的进货单编号" : "请输入已销售的销售单编号"});
        QCOMPARE(seams.texts(), messages);
        // Every message shown by these prompts is a warning.
        for (const auto& m : seams.messages) QCOMPARE(m.title, QStringLiteral("警告"));
        const auto it = std::find_if(g_opened.begin(), g_opened.end(),
                                     [](const Opened& o) { return o.name == "menuinhtd" || o.name == "menuxyexit"; });
        if (opened.isEmpty()) {
            QVERIFY(it == g_opened.end());
            return;
        }
        QVERIFY(it != g_opened.end());
        // The trimmed number is the statement's only bound value.
        QCOMPARE(it->sql.values, QVariantList{opened});
        QVERIFY(it->hourglass);
        // Running the statement finds exactly that one document.
        ResultSetPtr rs = RunSql(it->sql);
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->TextAt(0, 0), opened);
        if (purchase) QCOMPARE(rs->TextAt(0, 3), QStringLiteral("供应商甲"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void displayWidthsFollowOutsz() {
        QVERIFY(Exec("update outsz set pi_no_width = 0, fac_name_width = 0"));
        // Activating the window reloads the widths from outsz. A stored 0 gives a width of 0,
        // while the expiry and registration widths keep the fresh database's values.
        QCoreApplication::sendEvent(w.get(), new QEvent(QEvent::WindowActivate));
        QCOMPARE(BatchColumnWidth, 0);
        QCOMPARE(ExpiryColumnWidth, 1500);
        QCOMPARE(MakerColumnWidth, 0);
        QCOMPARE(RegNoColumnWidth, 3000);
        QVERIFY(Exec("delete from outsz"));
        // With no outsz row, the batch and maker widths fall back to 1500 and 3000.
        w->LoadDisplayWidths();
        QCOMPARE(BatchColumnWidth, 1500);
        QCOMPARE(MakerColumnWidth, 3000);
    }

    void helpOpensTheDocumentWithoutWaiting() {
        QTemporaryDir folder;
        // An empty folder, so help.html is missing the first time.
        SetAppFolder(folder.path());
        ScopedSeams s(&seams);
        w->RunCommand("menuhelp");
        QVERIFY(seams.openedDocuments.empty());
        QCOMPARE(seams.messages.size(), size_t(1));   // no help file: a warning
        QFile f(folder.filePath("help.html"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        seams.clear();
        w->RunCommand("menuhelp");
        // Once the file exists its path is handed on to be opened and no message is shown.
        // RunCommand returns without waiting for any viewer.
        QCOMPARE(seams.openedDocuments.size(), size_t(1));
        QCOMPARE(seams.openedDocuments[0], folder.filePath("help.html"));
        QVERIFY(seams.messages.empty());
        // The folder is reset so that later tests do not look in this temporary one.
        SetAppFolder(QString());
        // the shipped document
        QVERIFY(QFile::exists(QStringLiteral(YX_SOURCE_DIR "/app/help.html")));
    }

    void shellDialogsOpenFromTheirCommands_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        // A tab index of -1 means the dialog has no tab widget.
        QTest::addColumn<int>("tab");   // the settings tab shown, or -1
        QTest::newRow("修改密码") << "menuxgmm" << "frmLoginmimaxg" << -1;
        QTest::newRow("销售单打印设置") << "menudysz" << "frmsz" << 0;
        QTest::newRow("进库单打印设置") << "menujdysz" << "frmsz" << 1;
        QTest::newRow("销售单显示设置") << "menuxshisz" << "frmouthxssz" << -1;
        QTest::newRow("关于本系统") << "meunabout" << "frmAbout" << -1;
    }
    void shellDialogsOpenFromTheirCommands() {
        QFETCH(QString, command);
        QFETCH(QString, form);
        QFETCH(int, tab);
        QString seen;
        int seenTab = -1;
        // The zero-delay timer runs inside the dialog's modal loop. It records the dialog's object
        // name and current tab, then rejects it so RunCommand returns. If no modal dialog is up,
        // `seen` stays empty and the comparison fails.
        QTimer::singleShot(0, this, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m) return;
            seen = m->objectName();
            if (auto* tabs = m->findChild<QTabWidget*>()) seenTab = tabs->currentIndex();
            static_cast<QDialog*>(m)->reject();
        });
        w->RunCommand(command);
        QCOMPARE(seen, form);
        QCOMPARE(seenTab, tab);
    }

    void coverAboutAndStartUp() {
        w.reset();
        g_main = nullptr;
        CurrentUserName = QStringLiteral("admin");
        // No flags, so the startup path can be seen on its own, without any command enabled.
        UserPermissions = AllFlags(0);
        w.reset(OpenMainWindow());
        g_main = w.get();
        // OpenMainWindow stores the new window in MainForm and puts the current user's name in the
        // status bar.
        QCOMPARE(MainForm, static_cast<QWidget*>(w.get()));
        QCOMPARE(w->StatusText(1), QStringLiteral("操作员：admin"));
        const auto subs = w->mdiArea()->subWindowList();
        // The only child at startup is the cover page, maximized.
        QCOMPARE(subs.size(), 1);
        QCOMPARE(subs[0]->widget()->windowTitle(), QStringLiteral("系统封面"));
        QVERIFY(subs[0]->isMaximized());
        QVERIFY(!w->MenuCommand("menubfm")->isEnabled());

        AboutBox about;
        QCOMPARE(about.windowTitle(), QStringLiteral("关于(昀岫软件)"));
        bool version = false;
        // At least one label of the about box must show exactly this version text.
        for (QLabel* l : about.findChildren<QLabel*>()) version |= l->text() == QStringLiteral("版本: V1.7");
        QVERIFY(version);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
