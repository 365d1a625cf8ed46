/*
 * Shows a configured list of records in a grid, with a frame of record commands, toolbars and an
 * optional totals line under the grid, all built from a ListConfig that the window copies and
 * keeps. The constructor only creates the pieces. The rows are read on the first show by ShowData,
 * from txtSQL, and LayoutListWindow places everything again on each show, resize and refill of the
 * totals. Add, modify and copy-add go through OpenEditor with modes 1, 2 and 4, the last two bound
 * to the current row's key. Delete runs its usage checks and the delete statement in one
 * transaction. A filter on the grid turns keys into the same commands.
 */
#include "forms/listwindow.h"

#include "app/grid.h"
#include "app/look.h"
#include "app/seams.h"
#include "app/textutil.h"
#include "app/widgets.h"
#include "forms/totalsline.h"

#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>
#include <algorithm>
#include <vector>

namespace forms {

namespace {
// Shown when a modify or copy-add finds record rows but the heading row (row 0) current.
const QString kSelectFirst = QStringLiteral("请首先选择需要修改的纪录！");
// The least width of a totals box; ShowData widens a box whose figure needs more.
constexpr int kSummaryBoxWidth = 1800;   // twips; a longer figure widens its box
}  // namespace

// The new window starts on the config's show-all statement; nothing is read until it is first
// shown.
ListWindow* MakeListWindow(const ListConfig& config, QWidget* parent) {
    auto* w = new ListWindow(config, parent);
    w->txtSQL = config.showAll.Text();
    return w;
}

// The config is a function called each time a window is created or show-all is asked for, so these
// read it when they run. setTxtSql changes only ListWindow widgets and ignores any other.
app::CommandWindow ListCommand(const ListConfig& (*config)(), bool child) {
    app::CommandWindow command;
    command.create = [config](QWidget* parent) -> QWidget* { return MakeListWindow(config(), parent); };
    command.child = child;
    command.setTxtSql = [](QWidget* w, const app::SqlText& sql) {
        if (auto* list = qobject_cast<ListWindow*>(w)) list->txtSQL = sql;
    };
    command.showAll = [config] { return config().showAll.Text(); };
    return command;
}

// Asks for a value and shows the view's show-all statement filtered by condition, bound to the
// trimmed answer (as a number through Val when number is set). Returns the last answer, or an
// empty one when the first box was cancelled. The QPointer stops the loop once the view's object
// has been destroyed.
QString RunInputBoxQuery(RecordView* view, const QString& prompt, const QString& condition, QWidget* parent,
                         bool number) {
    const QPointer<QObject> alive = dynamic_cast<QObject*>(view);
    QString answer = app::InputBox(prompt, QStringLiteral("查询"), QString(), parent);
    // A view that cannot be read says so; the box then asks again with the
    // answer as typed, until the query runs or the answer is taken back.
    while (alive && !answer.isEmpty()) {
        {
            // The wait cursor lives only in this block, so it is gone before the box asks again.
            WaitCursor wait;
            const QString trimmed = app::TrimBlanks(answer);
            const QVariant value = number ? QVariant(app::Val(trimmed)) : QVariant(trimmed);
            view->txtSQL = view->ShowAllStatement().Filtered(condition, {value});
            view->ShowData();
        }
        // Stops once the rows are shown or the view has gone; only a failed reading asks again.
        if (!alive || !view->LastShowFailed()) break;
        const QString again = app::InputBox(prompt, QStringLiteral("查询"), answer, parent);
        if (again.isEmpty()) break;
        answer = again;
    }
    return answer;
}

// Sizes are given in twips and turned into pixels by Px. Only the buttons are placed here;
// everything else is placed by LayoutListWindow.
ListWindow::ListWindow(const ListConfig& config, QWidget* parent) : QWidget(parent), config_(config) {
    app::EnableEnterOnButtons();
    setObjectName(config_.formName);
    setWindowTitle(config_.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    app::HookGridWheel(this);

    title_ = MakeTitleLabel(config_.title, config_.kaiTitle, 15, this);
    // The title's palette is replaced only when the configured colour is not (0,0,64).
    if (config_.titleColor != QColor(0, 0, 64)) {
        QPalette pal = title_->palette();
        pal.setColor(QPalette::WindowText, config_.titleColor);
        title_->setPalette(pal);
    }
    // Left empty here for decorate to fill; it is hidden at the end of the constructor if it is
    // still empty.
    topBar_ = new QWidget(this);
    topBar_->setObjectName(QStringLiteral("TopBar"));
    auto* topLayout = new QHBoxLayout(topBar_);
    topLayout->setContentsMargins(0, 0, 0, 0);

    grid_ = new app::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("msgList"));
    // Lets eventFilter turn the grid's keys into commands.
    grid_->installEventFilter(this);

    frame_ = new QGroupBox(QStringLiteral("记录操作"), this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    auto addButton = [this](const QString& name, const QString& text, void (ListWindow::*slot)()) {
        auto* b = new QPushButton(text, frame_);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons_.push_back(b);
    };
    // Configured actions replace the built-in buttons entirely, and each one is given this window.
    if (!config_.actions.empty()) {
        for (const ListAction& a : config_.actions) {
            auto* b = new QPushButton(a.caption, frame_);
            b->setObjectName(a.name);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, run = a.run] { run(*this); });
            buttons_.push_back(b);
        }
    } else if (config_.frame) {
        addButton(QStringLiteral("cmdAdd"), config_.addCaption, &ListWindow::Add);
        if (config_.copyAdd) addButton(QStringLiteral("CopyAdd"), QStringLiteral("复增"), &ListWindow::CopyAdd);
        if (config_.modify) addButton(QStringLiteral("cmdModify"), QStringLiteral("修改"), &ListWindow::Modify);
        addButton(QStringLiteral("cmdDelete"), QStringLiteral("删除"), &ListWindow::Delete);
    }
    // A window with no buttons hides the frame, and LayoutListWindow then lays it out as a report.
    if (buttons_.empty()) frame_->hide();
    // The frame is widened to hold its buttons: the last one ends at 120 + (n-1)·step + 1500
    // twips, plus 120 of margin. For example, add, modify and delete (step 1680) need 120 + 3·1680
    // + 120 − 180 = 5100.
    const int step = config_.copyAdd ? 1600 : 1680;
    int frameWidth = config_.frameWidth;
    if (config_.copyAdd && frameWidth < 6555) frameWidth = 6555;
    frameWidth = std::max(frameWidth, 120 + int(buttons_.size()) * step + 120 - (step - 1500));
    frame_->resize(Px(frameWidth), Px(800));
    // Each button is 1500 × 375 twips and sits 240 twips below the frame's top edge.
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setGeometry(Px(120 + int(i) * step), Px(240), Px(1500), Px(375));

    auto makeAction = [](QToolBar* bar, const QString& key, const QString& text) {
        QAction* a = bar->addAction(text);
        a->setObjectName(key);
        return a;
    };
    toolbar1_ = new QToolBar(this);
    toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
    // Query, search and show-all appear only when configured. An empty Toolbar1 is hidden, and the
    // layout then gives it no room.
    if (!config_.query.caption.isEmpty())
        connect(makeAction(toolbar1_, QStringLiteral("quire"), config_.query.caption),
                &QAction::triggered, this, &ListWindow::Query);
    if (config_.search.dialog)
        connect(makeAction(toolbar1_, QStringLiteral("allquire"), config_.search.caption),
                &QAction::triggered, this, &ListWindow::Search);
    if (config_.showAllButton)
        connect(makeAction(toolbar1_, QStringLiteral("allsee"), QStringLiteral("全部显示")),
                &QAction::triggered, this, &ListWindow::ShowAllCommand);
    toolbar1_->adjustSize();
    if (toolbar1_->actions().isEmpty()) toolbar1_->hide();

    // Toolbar3 exists only for export or print, so code reading it checks for null.
    if (config_.exportTitleColumn > 0 || config_.print) {
        toolbar3_ = new QToolBar(this);
        toolbar3_->setObjectName(QStringLiteral("Toolbar3"));
        // A report (no frame) gives 打印 a toolbar of its own, left of 转Excel's.
        QToolBar* printBar = toolbar3_;
        // Only a report that has both print and export puts 打印 on Toolbar4, so the two can sit
        // apart at the bottom right.
        if (config_.print && config_.exportTitleColumn > 0 && buttons_.empty()) {
            printBar_ = new QToolBar(this);
            printBar_->setObjectName(QStringLiteral("Toolbar4"));
            printBar = printBar_;
        }
        if (config_.print)
            connect(makeAction(printBar, QStringLiteral("print"), QStringLiteral("打印")), &QAction::triggered,
                    this, [this] { config_.print(*this); });
        if (config_.exportTitleColumn > 0)
            connect(makeAction(toolbar3_, QStringLiteral("Excel"), QStringLiteral("转Excel")),
                    &QAction::triggered, this, &ListWindow::Export);
        toolbar3_->adjustSize();
        if (printBar_) printBar_->adjustSize();
    }
    // 退回 is always there; the layout reads its width in every case.
    toolbar2_ = new QToolBar(this);
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    connect(makeAction(toolbar2_, QStringLiteral("exit"), QStringLiteral("退回")), &QAction::triggered,
            this, &ListWindow::Exit);
    toolbar2_->adjustSize();

    // The totals line exists only when there are summary fields, so the loop below never reaches
    // it when it is null.
    if (!config_.summary.empty()) {
        summaryLine_ = std::make_unique<TotalsLine>(int(config_.summary.size()));
        summaryLine_->setSpacing(Px(200));
        summaryLine_->setPairSpacing(4);
    }
    // Each field adds a label and a read-only, borderless, unfocusable box to the line as a pair,
    // and the boxes are kept in the same order as the fields.
    for (const SummaryField& f : config_.summary) {
        auto* label = new QLabel(f.label, this);
        label->adjustSize();
        auto* box = new QLineEdit(this);
        box->setObjectName(f.boxName);
        app::MakeReadOnly(box);
        box->setFrame(false);
        box->setFocusPolicy(Qt::NoFocus);
        box->setFixedWidth(Px(kSummaryBoxWidth));
        summaryLabels_.push_back(label);
        summaryBoxes_.push_back(box);
        summaryLine_->addWidget(label);
        summaryLine_->addWidget(box);
    }
    // The note takes the title's colours and is placed to the right of the totals.
    if (!config_.note.isEmpty()) {
        note_ = new QLabel(config_.note, this);
        note_->setObjectName(QStringLiteral("Label2"));
        note_->setPalette(title_->palette());
        note_->adjustSize();
    }

    // The columns are set up before decorate runs, so decorate finds the grid configured.
    InitListGrid(grid_, config_.columns);
    if (config_.decorate) config_.decorate(*this);
    topBar_->adjustSize();
    if (topLayout->count() == 0) topBar_->hide();
    resize(900, 600);
}

ListWindow::~ListWindow() {
    app::UnhookGridWheel(this);
}

// When beforeFill refuses, the grid body is cleared and the kept rows dropped without reading.
// lastFailed_ is what LastShowFailed reports. afterFill runs even after a failure, and the warning
// comes last, after grid and totals have been updated.
void ListWindow::ShowData() {
    QString error;
    if (config_.beforeFill && !config_.beforeFill(*this, &error)) {
        lastFailed_ = true;
        grid_->ClearBody();
        shown_.reset();
    } else {
        lastFailed_ = !FillGrid(grid_, config_.columns, txtSQL, config_.currentRow, config_.rowFilter, &shown_, &error);
    }
    if (config_.summarize) {
        // A list that could not be read has no totals to show, not zero ones.
        const QStringList texts = lastFailed_ ? QStringList() : config_.summarize(*this, shown_.get());
        // A figure wider than its box widens it: it is read whole, never by its tail.
        for (size_t i = 0; i < summaryBoxes_.size(); ++i) {
            // When summarize gives fewer texts than there are boxes, the remaining boxes are
            // emptied.
            summaryBoxes_[i]->setText(int(i) < texts.size() ? texts[int(i)] : QString());
            summaryBoxes_[i]->setFixedWidth(app::WholeTextWidth(summaryBoxes_[i], Px(kSummaryBoxWidth)));
        }
        // The boxes' widths may have changed, so the line is laid out again.
        LayoutListWindow();
    }
    if (config_.afterFill) config_.afterFill(*this);
    if (lastFailed_) app::WarnReadFailed(error, this);
}

// Column 1 of the current row, trimmed. On row 0 this is heading text, so callers check Row()
// first.
QString ListWindow::CurrentKey() const {
    const int row = grid_->Row();
    return app::TrimBlanks(grid_->TextMatrix(row, 1));
}

// Looks only among the frame's buttons, not the toolbars.
QPushButton* ListWindow::Button(const QString& objectName) const {
    return frame_->findChild<QPushButton*>(objectName);
}

// Looks through the whole window for an action whose object name is the key given to makeAction.
QAction* ListWindow::ToolAction(const QString& key) const {
    return findChild<QAction*>(key);
}

void ListWindow::FocusGrid() {
    grid_->setFocus(Qt::OtherFocusReason);
}

void ListWindow::FocusGridAfterDelete() {
    if (config_.focusGridAfterDelete) FocusGrid();
}

// Mode 1 adds and gets an empty record statement; modes 2 and 4 select the record of the current
// key. editMode is written before the editor is created, and an editor that returns null opens
// nothing.
void ListWindow::OpenEditor(int mode) {
    if (!config_.editor) return;
    if (config_.editMode) *config_.editMode = mode;
    app::SqlText record;
    if (mode == 2 || mode == 4) record = app::SqlText(config_.recordSelect, {CurrentKey()});
    QDialog* dialog = config_.editor(this, record, this);
    if (dialog) OpenModal(dialog);
}

void ListWindow::Add() {
    OpenEditor(1);
}

void ListWindow::Modify() {
    if (grid_->Rows() < 2) return;
    // editMode is set to 2 before the row check, so it holds 2 even when the warning stops the
    // edit.
    if (config_.editMode) *config_.editMode = 2;
    if (grid_->Row() < 1) {
        Warn(kSelectFirst, this);
        return;
    }
    OpenEditor(2);
}

void ListWindow::CopyAdd() {
    if (!config_.copyAdd || grid_->Rows() < 2) return;
    if (config_.editMode) *config_.editMode = 4;
    if (grid_->Row() < 1) {
        Warn(kSelectFirst, this);
        return;
    }
    OpenEditor(4);
}

void ListWindow::Delete() {
    // A configured delete replaces the built-in one: it asks only when deleteQuestion is set, and
    // it needs a current row only when deleteNeedsRow is set.
    if (config_.deleteAction) {
        if (grid_->Rows() < 2 || (config_.deleteNeedsRow && grid_->Row() < 1)) return;
        if (!config_.deleteQuestion.isEmpty() &&
            app::MsgBox(config_.deleteQuestion, app::MsgIcon::Question, QStringLiteral("询问"),
                        app::MsgButtons::YesNo, this) != app::MsgAnswer::Yes)
            return;
        config_.deleteAction(*this);
        return;
    }
    // No record row, or the heading row current: nothing to delete.
    if (grid_->Rows() < 2 || grid_->Row() < 1) {
        FocusGridAfterDelete();
        return;
    }
    const QString key = CurrentKey();
    // The question is deletePrompt followed by the key and "的记录吗？".
    const app::MsgAnswer answer =
        app::MsgBox(config_.deletePrompt + key + QStringLiteral("的记录吗？"), app::MsgIcon::Warning,
                    kWarningTitle, app::MsgButtons::OkCancel, this);
    if (answer != app::MsgAnswer::Ok) {
        FocusGridAfterDelete();
        return;
    }
    WaitCursor wait;
    // A failed check is reported before any refusal. The cursor is restored before each message.
    if (config_.deleteRefusal) {
        QString failed;
        const QString refusal = config_.deleteRefusal(key, &failed);
        if (!failed.isEmpty()) {
            wait.Restore();
            app::WarnReadFailed(failed, this);
            return;
        }
        if (!refusal.isEmpty()) {
            wait.Restore();
            Refuse(refusal, this);
            return;
        }
    }
    {
        // The checks and the delete see one state of the database.
        app::Transaction t;
        // Each check selects with the key. A failed select warns with the transaction's error, and
        // any row found refuses the delete; both roll back.
        for (const UsageCheck& check : config_.usageChecks) {
            app::ResultSetPtr rs = app::RunSql(app::SqlText(check.select, {key}));
            if (!rs) {
                const QString why = t.Error();
                t.Rollback();
                wait.Restore();
                Warn(QStringLiteral("删除失败：") + why, this);
                return;
            }
            if (rs->RecordCount() > 0) {
                t.Rollback();
                wait.Restore();
                Refuse(check.message, this);
                return;
            }
        }
        QString error;
        const bool deleted = app::ExecSql(app::SqlText(config_.deleteStatement, {key}), &error);
        // A failed commit also warns, and the transaction's error is preferred over the
        // statement's own. The refresh below runs only after this block has ended.
        if (!deleted || !t.Commit()) {
            wait.Restore();
            Warn(QStringLiteral("删除失败：") + (t.Error().isEmpty() ? error : t.Error()), this);
            return;
        }
    }
    ShowAll();
    wait.Restore();
    FocusGridAfterDelete();
}

// True only when the input-box query ran, which is when a caller may focus the grid. The dialog
// form writes targetValue to target before the dialog opens.
bool RunQueryCommand(const QueryCommand& q, RecordView* view, QWidget* parent) {
    if (q.caption.isEmpty()) return false;
    if (q.dialog) {
        if (q.target) *q.target = q.targetValue;
        if (QDialog* d = q.dialog(parent, view)) OpenModal(d);
        return false;
    }
    RunInputBoxQuery(view, q.prompt, q.condition, parent);
    return true;
}

void RunSearchCommand(const SearchCommand& s, RecordView* view, QWidget* parent) {
    if (!s.dialog) return;
    if (s.target) *s.target = s.targetValue;
    if (QDialog* d = s.dialog(parent, view)) OpenModal(d);
}

void ListWindow::Query() {
    if (RunQueryCommand(config_.query, this, this) && config_.query.focusGrid) FocusGrid();
}

void ListWindow::Search() { RunSearchCommand(config_.search, this, this); }

void ListWindow::ShowAllCommand() {
    WaitCursor wait;
    ShowAll();
    if (config_.focusGridAfterShowAll) FocusGrid();
}

// Each total goes into the trailer as a text label followed by its figure: a figure with a '.' is
// written as money, others as a number, for example "12.50" as money and "3" as a number.
void ListWindow::Export() {
    if (config_.exportTitleColumn <= 0) return;
    std::vector<std::pair<QString, CellKind>> trailer;
    if (config_.exportSummary) {
        for (size_t i = 0; i < summaryBoxes_.size(); ++i) {
            trailer.emplace_back(summaryLabels_[i]->text(), CellKind::Text);
            const QString value = summaryBoxes_[i]->text();
            trailer.emplace_back(value, value.contains(QLatin1Char('.')) ? CellKind::Money : CellKind::Number);
        }
    }
    ExportGridToExcel(*grid_, title_->text(), config_.exportTitleColumn, ExportKinds(config_.columns), this,
                      kNoExcelMessage, trailer);
}

void ListWindow::Exit() {
    CloseChildWindow(this);
}

// True when the key was used. With export off, Ctrl+E fails the first test and is swallowed by the
// Ctrl branch below, so it does nothing.
bool ListWindow::HandleGridKey(QKeyEvent* e) {
    if (!config_.keyboardCommands) return false;
    const int key = e->key();
    if (IsEnterKey(e)) {
        Add();
    } else if (key == Qt::Key_Escape) {
        Exit();
    } else if (key == Qt::Key_Delete) {
        Delete();
    } else if (key == Qt::Key_F2) {
        Query();
    } else if (key == Qt::Key_C && CtrlOnly(e)) {
        Modify();
    } else if (key == Qt::Key_S && CtrlOnly(e)) {
        ShowAllCommand();
    } else if (key == Qt::Key_E && CtrlOnly(e) && config_.exportTitleColumn > 0) {
        Export();
    } else if ((key == Qt::Key_C || key == Qt::Key_S || key == Qt::Key_E) &&
               (e->modifiers() & Qt::ControlModifier)) {
        return true;   // Ctrl with another shift key: nothing, and no copy either
    } else {
        return false;
    }
    return true;
}

// Ctrl+C/S/E are accepted at ShortcutOverride so that no shortcut takes them and they arrive as
// KeyPress. The other object watched is the MDI sub-window hooked in showEvent, whose activation
// puts the focus on the grid.
bool ListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_) {
        if (event->type() == QEvent::KeyPress) {
            if (HandleGridKey(static_cast<QKeyEvent*>(event))) return true;
        } else if (event->type() == QEvent::ShortcutOverride && config_.keyboardCommands) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->modifiers() & Qt::ControlModifier) {
                const int key = k->key();
                if (key == Qt::Key_C || key == Qt::Key_S || key == Qt::Key_E) {
                    event->accept();
                    return true;
                }
            }
        }
    } else if (event->type() == QEvent::WindowActivate && config_.focusGridOnActivate) {
        FocusGrid();
    }
    return QWidget::eventFilter(watched, event);
}

// Only the first show hooks the sub-window, reads the rows and the paper setting and focuses the
// grid; every show lays the window out.
void ListWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!loaded_) {
        loaded_ = true;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->installEventFilter(this);
        ShowData();
        if (!config_.paperSetting.isEmpty()) paperCode_ = app::GetSetting(config_.paperSetting);
        if (config_.focusGridOnActivate) FocusGrid();
    }
    LayoutListWindow();
}

void ListWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && config_.focusGridOnActivate)
        FocusGrid();
}

void ListWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    LayoutListWindow();
}

void ListWindow::closeEvent(QCloseEvent* e) {
    app::UnhookGridWheel(this);
    QWidget::closeEvent(e);
}

// Nothing is moved while the main form or this window's frame is minimised, or while the title is
// too big for the window (10 title heights above its height, or 1.5 title widths above its width).
// The grid starts at 2.5 title heights, and the command band is 1000 twips with the frame and 700
// without it.
void ListWindow::LayoutListWindow() {
    if (app::MainForm && app::MainForm->isMinimized()) return;
    QWidget* frameWindow = parentWidget() && qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    if (frameWindow->isMinimized()) return;
    const int W = width();
    const int H = height();
    const int h = title_->height();
    const int w = title_->width();
    const bool framed = !frame_->isHidden();
    const int band = Px(framed ? 1000 : 700);
    if (10 * h > H || w + w / 2 > W) return;
    title_->move((frameWindow->width() - w) / 2, h);
    int T = h + h + h / 2;
    if (!topBar_->isHidden()) {
        topBar_->setGeometry(Px(100), T - h / 2, W - Px(200), topBar_->sizeHint().height());
        T = topBar_->geometry().bottom() + Px(50);
    }
    const bool lineUnder = !summaryBoxes_.empty() || note_;
    // The totals under the grid; a figure that the line cannot hold takes a
    // line of its own below, the grid giving up the height.
    const int lineWidth = W - Px(200);
    const int oneLine = summaryLine_ ? summaryLine_->sizeHint().height() : 0;
    const int lines = summaryLine_ ? summaryLine_->heightForWidth(lineWidth) : 0;
    // 450 twips for one line of totals, plus the extra height when the totals wrap onto more
    // lines.
    const int lineHeight = lineUnder ? Px(450) + lines - oneLine : 0;
    const int gridHeight = H - T - band - lineHeight;
    grid_->setGeometry(Px(100), T, W - Px(200), gridHeight);
    const int lineTop = T + gridHeight + Px(80);
    int x = Px(100);
    if (summaryLine_) {
        summaryLine_->setGeometry(QRect(Px(100), lineTop, lineWidth, lines));
        // The note sits 200 twips right of the last box; the line exists only with boxes, so
        // back() has an element.
        x = summaryBoxes_.back()->geometry().right() + 1 + Px(200);
    }
    if (note_) note_->move(x, lineTop + 3);
    const int B = T + gridHeight + lineHeight;
    // A report has no frame: its bars are placed from the right edge leftwards, 退回 first, then
    // Toolbar3, Toolbar4 and Toolbar1, with reportBarGap twips between them.
    if (!framed) {
        // Reports: the toolbars side by side at the bottom right, 退回 last.
        int right = W - Px(100);
        for (QToolBar* bar : {toolbar2_, toolbar3_, printBar_, toolbar1_}) {
            if (!bar || bar->isHidden()) continue;
            bar->move(right - bar->width(), B + (band - bar->height()) / 2);
            right -= bar->width() + Px(config_.reportBarGap);
        }
        return;
    }
    int frameLeft = (W - frame_->width()) / 2;
    const int leftWidth = toolbar1_->isHidden() ? 0 : toolbar1_->width();
    const int rightWidth = toolbar2_->width() + (toolbar3_ ? toolbar3_->width() + Px(100) : 0);
    // Too narrow when a centred frame leaves less than a bar's width plus 200 twips on either
    // side.
    if (frameLeft < leftWidth + Px(200) || W - frameLeft - frame_->width() < rightWidth + Px(200)) {
        // A narrow window: the command row in one line from the left, the
        // room left over shared out between its pieces, so nothing overlaps.
        std::vector<QWidget*> row;
        if (leftWidth > 0) row.push_back(toolbar1_);
        row.push_back(frame_);
        if (toolbar3_) row.push_back(toolbar3_);
        row.push_back(toolbar2_);
        int used = 0;
        for (QWidget* piece : row) used += piece->width();
        // The spare width is shared into equal gaps, for example 800 wide with 600 used by 4
        // pieces gives (800 − 600) / 5 = 40; it never falls below 2.
        const int gap = std::max(2, (W - used) / int(row.size() + 1));
        int x = gap;
        for (QWidget* piece : row) {
            piece->move(x, B + (band - piece->height()) / 2);
            x += piece->width() + gap;
        }
        return;
    }
    // Wide windows centre the frame, with Toolbar1 centred in the space to its left.
    frame_->move(frameLeft, B + (band - frame_->height()) / 2);
    toolbar1_->move((frameLeft - toolbar1_->width()) / 2, B + (band - toolbar1_->height()) / 2);
    const int right = frameLeft + frame_->width();
    if (toolbar3_) {
        // With the frame centred, the right space equals frameLeft, and S is what the two bars
        // leave of it, giving three equal gaps. For example, frameLeft 300 with bars 90 and 60
        // gives S = 150: Toolbar3 at right+50, 退回 at right+190, ending 50 short of the edge.
        const int S = frameLeft - toolbar2_->width() - toolbar3_->width();
        const int top = B + (band - toolbar2_->height()) / 2;
        toolbar3_->move(right + S / 3, top);
        toolbar2_->move(right + toolbar3_->width() + 2 * S / 3, top);
    } else {
        toolbar2_->move(right + (frameLeft - toolbar2_->width()) / 2, B + (band - toolbar2_->height()) / 2);
    }
}

}  // namespace forms
