/*
 * Builds the main window from static tables: kMenus and kCommands make the menu bar, kButtons the
 * toolbar, and kOpenRules says how each command opens its window. Every menu action and toolbar
 * button ends in RunCommand. RunCommand refuses a disabled command and handles the whole-database,
 * help and return-slip commands itself. Any other command is looked up in kOpenRules and passed to
 * OpenTarget, which hands the new widget to ShowWindow. Child windows go maximized into the MDI
 * area; the others run modally in a nested loop and are gone when it ends. A one-second timer
 * keeps the status-bar clock, and each activation of the window rereads the column widths from
 * outsz.
 */
#include "app/mainwindow.h"

#include "app/maintenance.h"
#include "app/pictures.h"
#include "app/registry.h"
#include "app/seams.h"
#include "app/widgets.h"
#include "app/shared.h"
#include "app/textutil.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>
#include <optional>

namespace app {

namespace {

using Hourglass = app::WaitCursor;

// One menu-bar entry: name becomes the menu's object name and the key that CommandDef::menu refers
// to. The order of kMenus is the order on the menu bar.
struct MenuDef {
    const char* name;
    const char* caption;
};

struct CommandDef {
    const char* menu;      // the menu it stands in
    const char* name;      // command name = permission flag
    const char* caption;
    Qt::Key key;           // its shortcut, or 0
};

// Every menu that a CommandDef names must be listed here, since BuildMenus dereferences the lookup
// result without a check.
const MenuDef kMenus[] = {
    {"xt", "系统设置(&V)"},          {"menuzbzlsz", "基本信息设置(&B)"},
    {"menujkxxgl", "进货信息管理(&J)"}, {"menuxshxxgl", "销售信息管理(&X)"},
    {"menukcxxgl", "库存信息管理(&C)"}, {"menuqt", "其它支出(&T)"},
    {"menubz", "帮助(H)"},
};

// Within each menu, actions appear in table order. The name is used three ways: as the action's
// object name, as the key in commands_, and as the flag looked up by ApplyPermissions.
const CommandDef kCommands[] = {
    {"xt", "menuxgmm", "修改密码(&M)", Qt::Key(0)},
    {"xt", "menuaddyh", "用户管理(&T)", Qt::Key(0)},
    {"xt", "menutjyh", "清空数据(&Q)", Qt::Key(0)},
    {"xt", "menubfxj", "备份数据", Qt::Key_F9},
    {"xt", "menuffxj", "恢复数据(&F)", Qt::Key(0)},
    {"xt", "menubfm", "系统封面(&S)", Qt::Key(0)},
    {"xt", "menudysz", "销售单打印设置(&D)", Qt::Key(0)},
    {"xt", "menujdysz", "进库单打印设置(&Y)", Qt::Key(0)},
    {"xt", "menuxshisz", "销售单显示设置(&X)", Qt::Key(0)},
    {"xt", "exit", "退出", Qt::Key_F11},
    {"menuzbzlsz", "menuyplb", "器械分类(&L)", Qt::Key(0)},
    {"menuzbzlsz", "menudw", "计量单位(&S)", Qt::Key(0)},
    {"menuzbzlsz", "menuyp", "器械信息", Qt::Key_F12},
    {"menuzbzlsz", "menugy", "供应商(&G)", Qt::Key(0)},
    {"menuzbzlsz", "menukh", "客户(&K)", Qt::Key(0)},
    {"menuzbzlsz", "menuywy", "业务员(&Y)", Qt::Key(0)},
    {"menuzbzlsz", "menuck", "仓库(&C)", Qt::Key(0)},
    {"menujkxxgl", "menucgjh", "采购计划", Qt::Key_F6},
    {"menujkxxgl", "menuinh", "进货入库", Qt::Key_F3},
    {"menujkxxgl", "menuinhtd", "进货退单(&T)", Qt::Key(0)},
    {"menujkxxgl", "menucx", "进货单查看(&S)", Qt::Key(0)},
    {"menujkxxgl", "menutjcx", "进货统计查询(&C)", Qt::Key(0)},
    {"menuxshxxgl", "menuouth", "销售开单", Qt::Key_F4},
    {"menuxshxxgl", "menuxyexit", "销售退单(&T)", Qt::Key(0)},
    {"menuxshxxgl", "menuouthsee", "销售单查看(&S)", Qt::Key(0)},
    {"menuxshxxgl", "menuouthtj", "销售统计查询(&C)", Qt::Key(0)},
    {"menuxshxxgl", "menucax", "利润结算&Q)", Qt::Key(0)},
    {"menukcxxgl", "menukucun", "库存调整", Qt::Key_F5},
    {"menukcxxgl", "menutjls", "调价历史(&C)", Qt::Key(0)},
    {"menukcxxgl", "menutshls", "数量调整历史(&T)", Qt::Key(0)},
    {"menukcxxgl", "menukucunbj", "库存报警(&B)", Qt::Key(0)},
    {"menukcxxgl", "memuyxqbj", "有效期报警(&Y)", Qt::Key(0)},
    {"menukcxxgl", "memuct", "库存统计查询(&Q)", Qt::Key(0)},
    {"menuqt", "menubs", "器械报损", Qt::Key_F7},
    {"menuqt", "menult", "流通费用", Qt::Key_F8},
    {"menubz", "menuhelp", "帮助", Qt::Key_F1},
    {"menubz", "meunabout", "关于本系统(&G)", Qt::Key(0)},
};

// The toolbar from the left: an empty key is a separator.
struct ButtonDef {
    const char* key;
    const char* caption;
    const char* command;
};
// Read left to right. The three empty rows give two separators at the very start and one between
// each of the later groups.
const ButtonDef kButtons[] = {
    {"", "", ""},
    {"", "", ""},
    {"intkd", "进货入库(&F3)", "menuinh"},
    {"outkd", "销售开单(&F4)", "menuouth"},
    {"kucuntz", "库存调整(&F5)", "menukucun"},
    {"cgjh", "采购计划(&F6)", "menucgjh"},
    {"", "", ""},
    {"ypbx", "器械报损(&F7)", "menubs"},
    {"ltfy", "流通费用(&F8)", "menult"},
    {"beifenshj", "备份数据(&F9)", "menubfxj"},
    {"", "", ""},
    {"quit", "退出(&F11)", "exit"},
};

// How each command that opens a window does it.
struct OpenRule {
    const char* name;
    // The open MDI children are closed first.
    bool closesChildren;
    // Holds a Hourglass for the whole time the window is being opened.
    bool hourglass;
    // The form name is passed to FindWindowFor as a fallback when the command name itself has no
    // window registered.
    const char* form;
    int printPage;     // PrintSettingsPage to set first, or 0
};

const OpenRule kOpenRules[] = {
    {"menuxgmm", false, false, "frmLoginmimaxg", 0},
    {"menuaddyh", true, false, "frmyhgl", 0},
    {"menubfm", true, false, "frmbaoti", 0},
    {"menudysz", false, false, "frmsz", 1},
    {"menujdysz", false, false, "frmsz", 2},
    {"menuxshisz", true, true, "frmouthxssz", 0},
    {"menuyplb", true, true, "frmyplb", 0},
    {"menudw", true, true, "frmdw", 0},
    {"menuyp", true, true, "frmyp", 0},
    {"menugy", true, true, "frmgy", 0},
    {"menukh", true, true, "frmkh", 0},
    {"menuywy", true, true, "frmywy", 0},
    {"menuck", true, true, "frmck", 0},
    {"menucgjh", true, true, "frminhjh", 0},
    {"menuinh", true, true, "frminh", 0},
    {"menucx", true, false, "frminhsee", 0},
    {"menutjcx", true, false, "frminhquire", 0},
    {"menuouth", true, true, "frmouth", 0},
    {"menuouthsee", true, false, "frmouthsee", 0},
    {"menuouthtj", true, false, "frmouthquire", 0},
    {"menucax", true, false, "frmouthlyjs", 0},
    {"menukucun", true, true, "frmkucun", 0},
    {"menutjls", true, true, "frmkucuntjls", 0},
    {"menutshls", true, true, "frmkucuntshls", 0},
    {"menukucunbj", true, true, "frmkucunbj", 0},
    {"memuyxqbj", false, false, "frmyxqbj", 0},
    {"memuct", true, false, "frmkucunquiretj", 0},
    {"menubs", true, true, "frmypbx", 0},
    {"menult", true, true, "frmltfy", 0},
    {"meunabout", false, false, "frmAbout", 0},
};

// Linear search by command name; nullptr means the command opens nothing.
const OpenRule* FindRule(const QString& name) {
    for (const OpenRule& r : kOpenRules)
        if (name == QLatin1String(r.name)) return &r;
    return nullptr;
}

// The command name is tried first, then the form name. For example, "menuinh" falls back to
// "frminh" only if nothing is registered under "menuinh". An empty form gives nullptr.
const CommandWindow* FindWindowFor(const QString& command, const QString& form) {
    if (const CommandWindow* w = FindCommandWindow(command)) return w;
    if (!form.isEmpty()) return FindCommandWindow(form);
    return nullptr;
}

}  // namespace

// Static and replaceable. RestoreDataBase and the "exit" command both end the program only through
// this object.
std::function<void()> MainWindow::EndProgram = [] { QCoreApplication::exit(0); };
// Starts a new copy of this executable with no arguments, using AppFolder() as its working
// directory. Returns false when the process could not be started.
std::function<bool()> MainWindow::RestartProgram = [] {
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), QStringList(),
                                   AppFolder());
};

// Zero-padded fields, so a time of 9:05:07 shows as "09:05:07" and the text keeps a fixed width
// from second to second.
QString ClockText(const QDateTime& now) {
    return QStringLiteral("日期：") + now.date().toString(QStringLiteral("MM-dd-yyyy")) +
           QStringLiteral("  时间：") + now.time().toString(QStringLiteral("HH:mm:ss"));
}

// Menus and toolbar are built before the status bar. The clock panel is filled once right away so
// it is not blank during the timer's first second.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("昀岫软件-澄枫(V1.7)"));
    setWindowIcon(AppIcon());
    mdi_ = new QMdiArea(this);
    mdi_->setBackground(QColor(51, 119, 187));
    setCentralWidget(mdi_);
    BuildMenus();
    BuildToolbar();

    panel1_ = new QLabel(this);
    panel2_ = new QLabel(this);
    for (QLabel* l : {panel1_, panel2_}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setFont(SongFont(10.5));
        l->setContentsMargins(6, 0, 6, 0);
    }
    panel1_->setMinimumWidth(220);
    panel2_->setMinimumWidth(320);
    statusBar()->addWidget(panel1_);
    // The stretch factor of 1 makes the clock panel take the rest of the status bar.
    statusBar()->addWidget(panel2_, 1);

    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &MainWindow::UpdateClock);
    timer_->start();
    UpdateClock();
}

MainWindow::~MainWindow() {
    // Clears the global only if it still points at this window, so another window set as MainForm
    // is left alone.
    if (MainForm == this) MainForm = nullptr;
}

// Builds the menus from kMenus and kCommands, connecting each action to RunCommand and recording
// it in commands_ by its name.
void MainWindow::BuildMenus() {
    QHash<QString, QMenu*> menus;
    for (const MenuDef& m : kMenus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(QString::fromUtf8(m.name));
        menus.insert(QString::fromUtf8(m.name), menu);
    }
    for (const CommandDef& c : kCommands) {
        const QString name = QString::fromUtf8(c.name);
        QAction* a = menus.value(QString::fromUtf8(c.menu))->addAction(QString::fromUtf8(c.caption));
        a->setObjectName(name);
        if (c.key) {
            a->setShortcut(QKeySequence(c.key));
            // With the application-wide context, a key such as F3 works from any window of the
            // application, not only when the main window has focus.
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        // The name is captured by value, so each action runs its own command through the same
        // permission check as any other caller.
        connect(a, &QAction::triggered, this, [this, name] { RunCommand(name); });
        commands_.insert(name, a);
    }
}

// Builds the toolbar from kButtons. Each button is recorded in buttons_ by its key, and its
// command goes through RunCommand, so a disabled menu command also blocks the button.
void MainWindow::BuildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setIconSize(QSize(32, 32));
    toolbar_->setFont(SongFont(9));
    for (const ButtonDef& b : kButtons) {
        // A key whose first character is the terminator marks a separator row.
        if (!*b.key) {
            toolbar_->addSeparator();
            continue;
        }
        const QString key = QString::fromUtf8(b.key);
        const QString command = QString::fromUtf8(b.command);
        QAction* a = toolbar_->addAction(ToolbarIcon(key), QString::fromUtf8(b.caption));
        a->setObjectName(key);
        connect(a, &QAction::triggered, this, [this, command] { RunCommand(command); });
        buttons_.insert(key, a);
    }
}

// Any panel number other than 1 or 2 gives an empty string.
QString MainWindow::StatusText(int panel) const {
    return panel == 1 ? panel1_->text() : panel == 2 ? panel2_->text() : QString();
}

void MainWindow::SetOperator(const QString& name) {
    panel1_->setText(QStringLiteral("操作员：") + name);
}

void MainWindow::UpdateClock() {
    panel2_->setText(ClockText(QDateTime::currentDateTime()));
}

// A command missing from flags counts as 0, which disables it. For example, flags {"menuyp":1}
// enables only 器械信息 and leaves every other flagged command off.
void MainWindow::ApplyPermissions(const QHash<QString, int>& flags) {
    for (const CommandDef& c : kCommands) {
        const QString name = QString::fromUtf8(c.name);
        // "exit" is never disabled, so the program can always be left.
        if (name == QLatin1String("exit")) continue;
        commands_.value(name)->setEnabled(flags.value(name, 0) != 0);
    }
    for (const ButtonDef& b : kButtons) {
        const QString key = QString::fromUtf8(b.key);
        if (key.isEmpty() || key == QLatin1String("quit")) continue;
        // A button follows the flag of the command it runs, not its own key. For example, "intkd"
        // follows "menuinh".
        buttons_.value(key)->setEnabled(flags.value(QString::fromUtf8(b.command), 0) != 0);
    }
}

// Closes the MDI children one by one under a Hourglass, letting each child's own close handling
// run.
void MainWindow::CloseAllChildren() {
    Hourglass h;
    // Each child runs its own closing (a list removes its wheel hook).
    const auto subs = mdi_->subWindowList();
    for (QMdiSubWindow* s : subs) {
        if (QWidget* w = s->widget()) {
            // Removes the destroyed→close link set up in ShowWindow, so the widget's destruction
            // cannot close a frame that is being deleted just below.
            QObject::disconnect(w, nullptr, s, nullptr);
            w->close();
        }
        // The frame is closed and then deleted at once, so the area is empty when this returns.
        s->close();
        delete s;
    }
}

// The defaults are 1500, 1500, 3000, 3000, in the order batch, expiry, maker, registration number.
void MainWindow::LoadDisplayWidths() {
    int w[4] = {1500, 1500, 3000, 3000};
    QString status;
    ResultSetPtr rs = RunSql(SqlText("select * from outsz"), status);
    if (!rs) {
        // Once read, the widths held are the stored ones (the display
        // settings set them as they save): a later read that fails changes
        // nothing and has nothing to say. Before the first read the
        // delivered widths stand in, never hidden columns, and that is said,
        // once: the window is activated anew as soon as the message closes.
        if (!widthsRead_ && !widthsUnread_) {
            widthsUnread_ = true;
            BatchColumnWidth = w[0];
            ExpiryColumnWidth = w[1];
            MakerColumnWidth = w[2];
            RegNoColumnWidth = w[3];
            WarnReadFailed(status, this);
        }
        return;
    }
    widthsRead_ = true;
    // An empty table, or one with fewer than four columns, counts as a successful read but keeps
    // the defaults.
    if (rs->RecordCount() > 0 && rs->FieldCount() >= 4) {
        rs->MoveFirst();
        // Only the first row is used. Each value is truncated to int, so a stored 1234.7 gives
        // 1234.
        for (int i = 0; i < 4; ++i) w[i] = int(rs->Number(i));
    }
    BatchColumnWidth = w[0];
    ExpiryColumnWidth = w[1];
    MakerColumnWidth = w[2];
    RegNoColumnWidth = w[3];
}

bool MainWindow::event(QEvent* e) {
    // Widths are reread on every activation, so settings saved in another window take effect the
    // next time the main window is activated.
    if (e->type() == QEvent::WindowActivate) LoadDisplayWidths();
    return QMainWindow::event(e);
}

// The children are closed before the main window accepts the close, so each one still runs its own
// closing while the main window exists.
void MainWindow::closeEvent(QCloseEvent* e) {
    CloseAllChildren();
    e->accept();
}

// Shows a created window. For a child, the widget is returned. Otherwise the call blocks until the
// modal window is closed, then returns nullptr because the window no longer exists.
QWidget* MainWindow::ShowWindow(QWidget* w, bool child) {
    if (child) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* sub = mdi_->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A child that closes itself (退回, Esc) takes its frame with it.
        connect(w, &QObject::destroyed, sub, [sub] { sub->close(); });
        sub->showMaximized();
        return w;
    }
    // Tracks the widget so it is deleted afterwards only if closing has not already destroyed it.
    QPointer<QWidget> guard(w);
    // While a modal window is open the hourglass stays on the main window
    // only, never over the window the user is working in.
    int overrides = 0;
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
        ++overrides;
    }
    if (overrides) setCursor(Qt::WaitCursor);
    // A QDialog runs its own modal loop. Any other widget becomes an application-modal top-level
    // window that deletes itself on close.
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->exec();
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowFlag(Qt::Window, true);
        w->setWindowModality(Qt::ApplicationModal);
        // Opened centred on the main window, as every dialog opens on its owner.
        CentreOnOwner(w);
        QEventLoop loop;
        // The nested loop ends only when the widget is destroyed, which its WA_DeleteOnClose
        // causes when it closes.
        connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
        w->show();
        loop.exec();
    }
    // Needed for dialogs: exec() returns without deleting, and nothing else would free them.
    if (guard) delete guard.data();
    if (overrides) {
        unsetCursor();
        // Restores exactly as many override-cursor levels as were removed, so the callers'
        // Hourglass objects unwind in balance.
        for (int i = 0; i < overrides; ++i) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    return nullptr;
}

void MainWindow::OpenTarget(const QString& command, const QString& form) {
    const CommandWindow* cw = FindWindowFor(command, form);
    // Returns silently when no window, or no create function, is found under the command or the
    // form name.
    if (!cw || !cw->create) return;   // that window is not part of this build
    // A child window is parented to the MDI area and any other window to the main window.
    QWidget* w = cw->create(cw->child ? static_cast<QWidget*>(mdi_) : this);
    if (!w) return;
    // A list opens on its own show-all statement.
    if (cw->showAll && cw->setTxtSql) cw->setTxtSql(w, cw->showAll());
    ShowWindow(w, cw->child);
}

void MainWindow::ShowCover() {
    OpenTarget(QStringLiteral("menubfm"), QStringLiteral("frmbaoti"));
}

void MainWindow::RunCommand(const QString& name) {
    // A disabled command cannot be run, by menu, key or toolbar.
    if (QAction* a = commands_.value(name); a && !a->isEnabled()) return;

    if (name == QLatin1String("exit")) {
        EndProgram();
        return;
    }
    // These six commands do their own work. Everything else must have an OpenRule, or the call
    // does nothing.
    if (name == QLatin1String("menubfxj")) return DoBackup();
    if (name == QLatin1String("menuffxj")) return DoRestore();
    if (name == QLatin1String("menutjyh")) return DoClear();
    if (name == QLatin1String("menuhelp")) return DoHelp();
    if (name == QLatin1String("menuinhtd")) return ReturnPrompt(true);
    if (name == QLatin1String("menuxyexit")) return ReturnPrompt(false);

    // The rule's steps run in a fixed order: close children, start the hourglass, set the print
    // page, then open.
    const OpenRule* r = FindRule(name);
    if (!r) return;
    if (r->closesChildren) CloseAllChildren();
    // Held until RunCommand returns, which for a modal window means until that window is closed.
    std::unique_ptr<Hourglass> h;
    if (r->hourglass) h = std::make_unique<Hourglass>();
    // Set before the window is created, so a window such as frmsz can read page 1 or 2 when it
    // starts.
    if (r->printPage) PrintSettingsPage = r->printPage;
    OpenTarget(name, QString::fromUtf8(r->form));
}

// Asks for a slip number, checks that the slip exists, and opens the matching return window
// filtered to that number.
void MainWindow::ReturnPrompt(bool purchase, const QString& typed) {
    CloseAllChildren();
    const QString answer =
        InputBox(purchase ? QStringLiteral("请输入已进货的进货单编号") : QStringLiteral("请输入已销售的销售单编号"),
                 QStringLiteral("查询"), typed, this);
    // An empty answer is taken as cancel, which also ends the re-asking after a failed look-up.
    if (answer.isEmpty()) return;
    std::optional<Hourglass> h;
    h.emplace();
    const QString number = TrimBlanks(answer);
    QString status;
    ResultSetPtr rs = RunSql(SqlText(purchase ? QStringLiteral("select * from dm_inh where inhbh = ?")
                                              : QStringLiteral("select * from dm_outh where outhbh = ?"),
                                     {number}),
                             status);
    const bool read = rs != nullptr;
    const bool found = read && rs->RecordCount() > 0;
    // The result set is released before any message or window opens, since only the two flags are
    // still needed.
    rs.reset();
    if (!read) {
        // The slip may well be there: the look-up failed, and the prompt asks
        // again with the number as typed.
        h.reset();
        app::WarnReadFailed(status, this);
        // Each failed read asks again through a recursive call that starts with the same answer,
        // until the user cancels or a read succeeds.
        ReturnPrompt(purchase, answer);
        return;
    }
    if (!found) {
        h.reset();
        app::Warn(QStringLiteral("没有") + number +
                   (purchase ? QStringLiteral("此进货单编号！") : QStringLiteral("此销售单编号！")), this);
        return;
    }
    const QString command = purchase ? QStringLiteral("menuinhtd") : QStringLiteral("menuxyexit");
    const QString form = purchase ? QStringLiteral("frminh1td") : QStringLiteral("frmouth1td");
    const CommandWindow* cw = FindWindowFor(command, form);
    if (!cw || !cw->create) return;
    // Always parented to the main window, even when cw->child later places it in the MDI area.
    QWidget* w = cw->create(this);
    if (!w) return;
    if (cw->setTxtSql) {
        if (purchase)
            cw->setTxtSql(w, SqlText(QStringLiteral(
                                         "select distinct dm_inh.inhbh,dm_inh.in_date,dm_inh.gybh,gy.gymc,"
                                         "dm_inh.ywybh,dm_ywy.ywymc from dm_inh,gy,dm_ywy where "
                                         "dm_inh.gybh=gy.gybh and dm_inh.ywybh=dm_ywy.ywybh and "
                                         "dm_inh.inhbh=?"),
                                     {number}));
        else
            cw->setTxtSql(w, SqlText(QStringLiteral(
                                         "select distinct dm_outh.outhbh,dm_outh.xsh_date,dm_outh.khbh,"
                                         "dm_outh.ywybh from dm_outh where dm_outh.outhbh=?"),
                                     {number}));
    }
    ShowWindow(w, cw->child);
}

// ---------------------------------------------------------------------------
// Backup, restore, clearing

void MainWindow::DoBackup() {
    // The suggested name carries today's date in MM-dd-yyyy form and sits in the home folder. An
    // empty choice means the user cancelled.
    const QString name = QStringLiteral("数据备份") +
                         QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral(".mdb");
    dialogFileName = ChooseSaveFile(QStringLiteral("数据备份"), QDir::home().filePath(name),
                                    QStringLiteral("备份文件(*.mdb)"), this);
    if (dialogFileName.isEmpty()) return;
    BackupDatabase();
}

// Works from dialogFileName, so a caller may set that field and call this without the dialog.
void MainWindow::BackupDatabase() {
    QString error;
    bool ok;
    {
        Hourglass h;
        ok = CopyDatabase(ConnectionString(), dialogFileName, &error);
    }
    if (!ok) {
        app::Warn(QStringLiteral("数据备份失败：") + error, this);
        return;
    }
    MsgBox(QStringLiteral("数据备份成功！备份文件存放在:") + QDir::toNativeSeparators(dialogFileName),
           MsgIcon::Information, QStringLiteral("提示"), MsgButtons::Ok, this);
}

void MainWindow::DoRestore() {
    dialogFileName = ChooseOpenFile(QStringLiteral("选择数据备份"), QDir::homePath(),
                                    QStringLiteral("备份文件(*.mdb)"), this);
    if (dialogFileName.isEmpty()) return;
    RestoreDataBase();
}

// Nothing happens unless the user confirms with OK.
void MainWindow::RestoreDataBase() {
    if (MsgBox(QStringLiteral("恢复数据将会覆盖本系统数据，您确定要进行恢复操作吗？"), MsgIcon::Question,
               QStringLiteral("询问"), MsgButtons::OkCancel, this) != MsgAnswer::Ok)
        return;
    QString error;
    QString damage;
    bool ok;
    {
        Hourglass h;
        // ConnectionString() serves as the database file path here. On failure the live database
        // is unchanged.
        ok = ReplaceDatabase(dialogFileName, ConnectionString(), &error, &damage);
    }
    if (!ok) {
        app::Warn(QStringLiteral("数据恢复失败，本系统数据没有改变：") + error, this);
        return;
    }
    // The open windows are closed once the file has been replaced, before the user is asked to log
    // in again.
    CloseAllChildren();
    QString done = QStringLiteral("数据恢复成功！为保障数据安全,你需要重新登录。");
    // The damaged file is not lost: the user is told where it lies.
    if (!damage.isEmpty())
        done += QStringLiteral("\n被替换的") + damage + QStringLiteral("，已保存为：") +
                QDir::toNativeSeparators(KeptDatabasePath(ConnectionString()));
    MsgBox(done, MsgIcon::Information, QStringLiteral("提示"), MsgButtons::Ok, this);
    // If the restart fails the user is told, but the program still ends.
    if (!RestartProgram())
        app::Warn(QStringLiteral("无法重新启动程序，请手动启动。"), this);
    EndProgram();
}

// The children are closed even when the user then cancels.
void MainWindow::DoClear() {
    CloseAllChildren();
    if (MsgBox(QStringLiteral("确定要清空系统数据吗？"), MsgIcon::Question, QStringLiteral("询问"),
               MsgButtons::OkCancel, this) != MsgAnswer::Ok)
        return;
    // Yes keeps the master tables; No clears them as well.
    const bool keep = MsgBox(QStringLiteral("是否保留基本信息？"), MsgIcon::Question, QStringLiteral("询问"),
                             MsgButtons::YesNo, this) == MsgAnswer::Yes;
    QString error;
    bool ok;
    {
        Hourglass h;
        ok = ClearSystemData(keep, &error);
    }
    if (!ok) {
        app::Warn(QStringLiteral("清空数据失败，系统数据没有改变：") + error, this);
        return;
    }
    MsgBox(QStringLiteral("系统数据清空已完成！"), MsgIcon::Information, QStringLiteral("提示"),
           MsgButtons::Ok, this);
}

void MainWindow::DoHelp() {
    // help.html is looked up in AppFolder(). A missing file and a file with no program to open it
    // give different messages.
    const QString path = QDir(AppFolder()).filePath(QStringLiteral("help.html"));
    if (!QFileInfo::exists(path))
        app::Warn(QStringLiteral("找不到帮助文件：") + QDir::toNativeSeparators(path), this);
    else if (!OpenDocument(path))
        app::Warn(QStringLiteral("没有找到可以显示帮助网页的程序，帮助文件在：") + QDir::toNativeSeparators(path), this);
}

// ---------------------------------------------------------------------------
// Cover page and about box

CoverPage::CoverPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmbaoti"));
    setWindowTitle(QStringLiteral("系统封面"));
    setMinimumSize(200, 120);
    setWindowIcon(AppIcon());
}

// Redrawn whole on every paint, so the picture fills the window at any size.
void CoverPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintCover(p, rect());
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于(昀岫软件)"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* lay = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(AboutBanner(QSize(400, 250)));
    lay->addWidget(picture);
    auto* version = new QLabel(QStringLiteral("版本: V1.7"), this);
    QFont f = SongFont(14.25);
    f.setBold(true);
    version->setFont(f);
    version->setStyleSheet(QStringLiteral("color: #000080;"));
    lay->addWidget(version);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    lay->addWidget(rule);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(ok, 0, Qt::AlignRight);
    // With the fixed-size constraint, the dialog takes exactly the size its layout needs and
    // cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace app
