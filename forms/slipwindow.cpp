/*
 * Runs a slip entry dialog built from a SlipConfig: header boxes with their labels, an optional
 * date picker, code look-ups that fill name boxes, a grid of lines with totals under it, and
 * toolbars for adding and removing lines, printing, spreadsheet export, committing and leaving.
 * Load runs on the first show: it sets up the grid columns, reads the print settings, proposes the
 * day's slip number and defers one warning until the window is up. Commit confirms through the
 * config hook, then checks the number, retries failed look-ups and settings, runs the configured
 * checks, may print, and writes inside a transaction that checks the number again. After a save
 * the window either closes or resets for the next slip. The event filter gives grid and header-box
 * keys their meaning, and the free functions here build config entries, read settings and propose
 * numbers.
 */
#include "forms/slipwindow.h"

#include "app/grid.h"
#include "app/seams.h"
#include "app/textutil.h"
#include "app/widgets.h"
#include "forms/editform.h"
#include "forms/namelookup.h"
#include "forms/spreadsheet.h"
#include "forms/totalsline.h"
#include "printing/slipprint.h"

#include <QAction>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>

namespace forms {

// The proposal is the day as yyyyMMdd followed by a counter padded to at least 3 digits, and the
// whole must fit maxLength. With maxLength 12 the counter gets 4 digits, so a stored day maximum
// of 41 gives the day followed by "042", and 9999 gives "10000", which does not fit.
QString ProposeSlipNumber(const QString& table, const QString& column, const QDate& today, int maxLength,
                          QString* failure) {
    const QString day = today.toString(QStringLiteral("yyyyMMdd"));
    const int counterDigits = maxLength - int(day.size());
    // The padded counter alone takes 3 characters, so a maxLength under 11 leaves no room for any
    // proposal.
    if (counterDigits < 3) return QString();
    // Today's numbers: the date, then a counter of digits only. A longer
    // number (stored by another program) can never be equal to a proposal.
    QString status;
    // The like pattern keeps the day's numbers, the glob drops suffixes holding any non-digit, and
    // the length bounds drop the bare day and anything longer than a proposal could be; max runs
    // over the integer suffixes.
    app::ResultSetPtr rs = app::RunSql(app::SqlText(
        QStringLiteral("select max(cast(substr(%1, 9) as integer)) from %2 where %1 like ? and length(%1) > 8 "
                       "and length(%1) <= ? and substr(%1, 9) not glob '*[^0-9]*'")
            .arg(column, table),
        {day + QLatin1Char('%'), maxLength}), status);
    // Unread numbers are no day without numbers: nothing is proposed.
    if (!rs) {
        // Only a failed read sets *failure, so an empty result with an empty failure means the
        // numbers are used up.
        if (failure) *failure = status;
        return QString();
    }
    // With no rows or a NULL maximum (no number stored today) the counter stays 0, and the first
    // proposal ends in "001".
    long long counter = 0;
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        if (!rs->IsNull(0)) counter = static_cast<long long>(rs->Number(0));
    }
    const QString next = QString::number(counter + 1).rightJustified(3, QLatin1Char('0'));
    if (next.size() > counterDigits) return QString();
    return day + next;
}

// Reads the print settings once and picks the kind's four members through the member pointers. The
// paper code is read whether or not that read succeeds; a failed read leaves its status in unread.
SlipSettings ReadSlipSettings(QString app::PrintSettings::*title, QString app::PrintSettings::*note,
                              QString app::PrintSettings::*style, double app::PrintSettings::*autoPrint,
                              const QString& paperKey) {
    app::PrintSettings p;
    QString status;
    const bool read = app::ReadPrintSettings(&p, &status);
    SlipSettings s{p.*title, p.*note, p.*style, p.*autoPrint, app::GetSetting(paperKey)};
    if (!read) s.unread = status;
    return s;
}

SlipHeaderBox SlipBox(const char* name, const char* label, int maxLength, bool readOnly, QRect box) {
    return {QString::fromUtf8(name), QString::fromUtf8(label), maxLength, readOnly, box};
}

// A cell with fixed text; Export tells it from ExportBox by its empty box name.
SlipExportCell ExportLabel(int row, int col, const char* text) { return {row, col, QString::fromUtf8(text), QString()}; }

// A cell filled at export time from the named header box, or from the date picker when the name is
// "DTPicker1".
SlipExportCell ExportBox(int row, int col, const char* box) { return {row, col, QString(), QString::fromUtf8(box)}; }

// The snapshot carries the window's current boxes and grid; the dispatch gets the style and paper
// code held in the window's settings, with the window as parent.
bool PrintSlipThrough(SlipWindow& w, SlipPrintDispatch dispatch) {
    printing::SlipSnapshot snapshot;
    w.TakeSnapshot(&snapshot);
    return dispatch(snapshot, w.Settings().style, w.Settings().paperCode, &w);
}

namespace {

// Whether the slip's number is stored already: 1 yes, 0 no, -1 when it
// cannot be read (*reason says why).
int NumberStored(const SlipConfig& config, const QString& number, QString* reason) {
    QString status;
    // Table and column names are spliced into the text; only the number is bound.
    app::ResultSetPtr rs = app::RunSql(
        app::SqlText(QStringLiteral("select %1 from %2 where %1=? limit 1").arg(config.numberColumn, config.numberTable),
                     {number}),
        status);
    // reason is written only on this path and is not checked for null, so every caller passes one.
    if (!rs) {
        *reason = app::FailureReason(status);
        return -1;
    }
    return rs->RecordCount() > 0 ? 1 : 0;
}

// The bars show text only and never take focus, so clicking them leaves the cursor in its box or
// the grid.
QToolBar* MakeBar(QWidget* parent, const QString& name) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

}  // namespace

// Build makes every widget before the first resize, and Layout relies on them; the grid wheel hook
// is undone in the destructor.
SlipWindow::SlipWindow(const SlipConfig& config, QWidget* parent) : QDialog(parent), config_(config) {
    setObjectName(config_.formName);
    setWindowTitle(config_.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    app::HookGridWheel(this);
    Build();
    resize(Px(config_.width), Px(config_.height));
}

SlipWindow::~SlipWindow() { app::UnhookGridWheel(this); }

void SlipWindow::Build() {
    const QFont font = app::SongFont(10.5);
    const QFont labelFont = app::SongFont(config_.labelPoints);
    for (const auto& [caption, rect] : config_.frames) {
        auto* frame = new QGroupBox(caption, this);
        frame->setFont(font);
        frame->setGeometry(Px(rect.left()), Px(rect.top()), Px(rect.width()), Px(rect.height()));
    }
    // Every box, hidden ones included, goes into boxes_ in config order, so HeaderBox finds hidden
    // boxes too, and the event filter sees keys and focus on each.
    for (const SlipHeaderBox& h : config_.header) {
        auto* box = new QLineEdit(this);
        box->setObjectName(h.name);
        box->setFont(font);
        if (h.maxLength > 0) box->setMaxLength(h.maxLength);
        box->setGeometry(Px(h.box.left()), Px(h.box.top()), Px(h.box.width()), Px(h.box.height()));
        // Read-only boxes take no focus and are shaded in the button colour.
        if (h.readOnly) {
            app::MakeReadOnly(box);
            box->setFocusPolicy(Qt::NoFocus);
            QPalette pal = box->palette();
            pal.setColor(QPalette::Base, palette().color(QPalette::Button));
            box->setPalette(pal);
        }
        box->installEventFilter(this);
        boxes_.push_back(box);
        if (h.hidden) {
            box->hide();
            continue;
        }
        auto* label = new QLabel(h.label, this);
        label->setFont(labelFont);
        label->adjustSize();
        // The label ends 4 pixels left of its box, but is never placed left of x = 2.
        label->move(std::max(2, box->x() - label->width() - 4), box->y() + 3);
    }
    // Without a date label there is no picker, and SlipDate falls back to today.
    if (!config_.dateLabel.isEmpty()) {
        date_ = new QDateEdit(QDate::currentDate(), this);
        date_->setObjectName(QStringLiteral("DTPicker1"));
        date_->setCalendarPopup(true);
        date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date_->setFont(font);
        const QRect r = config_.dateBox;
        date_->setGeometry(Px(r.left()), Px(r.top()), Px(r.width()), Px(r.height()));
        date_->installEventFilter(this);
        auto* label = new QLabel(config_.dateLabel, this);
        label->setFont(labelFont);
        label->adjustSize();
        label->move(std::max(2, date_->x() - label->width() - 4), date_->y() + 3);
    }
    // The lambdas hold references into config_.lookups, so that vector must not change once Build
    // has run; a look-up whose code box is not a header box is skipped.
    for (const SlipLookup& l : config_.lookups) {
        QLineEdit* code = HeaderBox(l.codeBox);
        if (!code) continue;
        connect(code, &QLineEdit::textChanged, this, [this, &l] { LookUp(l); });
        if (!l.pickerCaption.isEmpty()) {
            QToolBar* bar = MakeBar(this, QStringLiteral("Toolbar_") + l.codeBox);
            QAction* a = bar->addAction(l.pickerCaption);
            a->setObjectName(QStringLiteral("picker_") + l.codeBox);
            connect(a, &QAction::triggered, this, [this, &l] {
                if (l.openPicker) l.openPicker(*this);
            });
            bar->adjustSize();
            bar->move(code->geometry().right() + 6, code->y() - 3);
        }
    }

    // The rule is made only when asked for and when there are frames to sit under.
    if (config_.ruleUnderFrames && !config_.frames.empty()) {
        auto* rule = new QFrame(this);
        rule->setObjectName(QStringLiteral("Line1"));
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        rule_ = rule;
    }

    lineBar_ = MakeBar(this, QStringLiteral("Toolbar3"));
    QAction* add = lineBar_->addAction(config_.addCaption);
    add->setObjectName(QStringLiteral("add"));
    connect(add, &QAction::triggered, this, &SlipWindow::OpenLine);
    QAction* del = lineBar_->addAction(config_.deleteCaption);
    del->setObjectName(QStringLiteral("del"));
    connect(del, &QAction::triggered, this, &SlipWindow::RemoveCurrentLine);
    lineBar_->adjustSize();

    grid_ = new app::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("msgList"));
    grid_->installEventFilter(this);

    const QFont bold = [] {
        QFont f = app::SongFont(9);
        f.setBold(true);
        return f;
    }();
    const QString labels[3] = {config_.countLabel, config_.quantityLabel, config_.amountLabel};
    // The three pairs are count, quantity and amount; the boxes are named Text2 to Text4, which is
    // how TotalText(2..4) and HeaderBox reach them.
    totalsLine_ = std::make_unique<TotalsLine>(3);
    totalsLine_->setSpacing(Px(200));
    totalsLine_->setPairSpacing(4);
    totalsLine_->setBarSpacing(Px(100));
    for (int i = 0; i < 3; ++i) {
        totalLabels_[i] = new QLabel(labels[i], this);
        totalLabels_[i]->setFont(bold);
        totalLabels_[i]->adjustSize();
        totals_[i] = new QLineEdit(this);
        totals_[i]->setObjectName(QStringLiteral("Text%1").arg(i + 2));
        app::MakeReadOnly(totals_[i]);
        totals_[i]->setFrame(false);
        totals_[i]->setFocusPolicy(Qt::NoFocus);
        QPalette pal = totals_[i]->palette();
        pal.setColor(QPalette::Text, QColor(0, 0, 128));
        pal.setColor(QPalette::Base, palette().color(QPalette::Window));
        totals_[i]->setPalette(pal);
        totals_[i]->setFixedSize(Px(1300), Px(300));
        totalsLine_->addWidget(totalLabels_[i]);
        totalsLine_->addWidget(totals_[i]);
    }

    // With oneBottomBar, print, export, commit and exit share a single bar; otherwise print and
    // export get a bar of their own.
    commitBar_ = MakeBar(this, config_.oneBottomBar ? QStringLiteral("Toolbar1") : QStringLiteral("Toolbar5"));
    printBar_ = config_.oneBottomBar ? commitBar_ : MakeBar(this, QStringLiteral("Toolbar4"));
    if (config_.print) {
        QAction* p = printBar_->addAction(QStringLiteral("打印"));
        p->setObjectName(QStringLiteral("print"));
        connect(p, &QAction::triggered, this, [this] { Print(); });
    }
    QAction* x = printBar_->addAction(QStringLiteral("转Excel"));
    x->setObjectName(QStringLiteral("Excel"));
    connect(x, &QAction::triggered, this, &SlipWindow::Export);
    printBar_->adjustSize();

    QAction* c = commitBar_->addAction(config_.commitCaption);
    c->setObjectName(config_.commitKey);
    connect(c, &QAction::triggered, this, &SlipWindow::Commit);
    QAction* e = commitBar_->addAction(config_.exitCaption);
    e->setObjectName(QStringLiteral("Exit"));
    connect(e, &QAction::triggered, this, &QDialog::reject);
    commitBar_->adjustSize();
    // When both names point at the same bar, it is added to the totals line only once.
    if (printBar_ != commitBar_) totalsLine_->addWidget(printBar_);
    totalsLine_->addWidget(commitBar_);
}

// Finds actions by object name: "add", "del", "print", "Excel", "Exit" or the configured commit
// key.
QAction* SlipWindow::ToolAction(const QString& key) const { return findChild<QAction*>(key); }

// Searches header boxes first, then the total boxes; the first match wins, and an unknown name
// gives nullptr.
QLineEdit* SlipWindow::HeaderBox(const QString& name) const {
    for (QLineEdit* b : boxes_)
        if (b->objectName() == name) return b;
    for (int i = 0; i < 3; ++i)
        if (totals_[i] && totals_[i]->objectName() == name) return totals_[i];
    return nullptr;
}

QString SlipWindow::HeaderText(const QString& name) const {
    QLineEdit* b = HeaderBox(name);
    return b ? b->text() : QString();
}

// An unknown name changes nothing.
void SlipWindow::SetHeaderText(const QString& name, const QString& text) {
    if (QLineEdit* b = HeaderBox(name)) app::SetProgramText(b, text);
}

QDate SlipWindow::SlipDate() const { return date_ ? date_->date() : QDate::currentDate(); }

QString SlipWindow::SlipDateText() const { return SlipDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Only 2, 3 and 4 are valid (Text2..Text4); any other value gives an empty string.
QString SlipWindow::TotalText(int which) const {
    return which >= 2 && which <= 4 ? totals_[which - 2]->text() : QString();
}

// loaded_ is set first so a later showEvent never loads again; a columnsAtLoad hook takes
// precedence over the fixed columns.
void SlipWindow::Load() {
    loaded_ = true;
    const GridColumns columns = config_.columnsAtLoad ? config_.columnsAtLoad() : config_.columns;
    InitListGrid(grid_, columns);
    for (int c = 0; c < grid_->Cols(); ++c) grid_->SetColFormat(c, app::ColFormat::Plain);
    exportKinds_ = ExportKinds(columns);
    if (config_.settings) settings_ = config_.settings();
    for (const SlipLookup& l : config_.lookups)
        if (l.justPicked) *l.justPicked = 0;
    // One warning, once the window is up: the first read that failed (the
    // settings, the day's numbers), or the day's numbers used up.
    QString warning = settings_.unread.isEmpty() ? QString() : app::ReadFailedText(settings_.unread);
    const QString noNumber = config_.numberTable.isEmpty() ? QString() : ProposeNumber();
    if (warning.isEmpty()) warning = noNumber;
    if (!warning.isEmpty())
        QTimer::singleShot(0, this, [this, warning, noNumber] {
            // Whenever a number problem exists, the cursor goes to the number box after the
            // warning, even when the warning shown is the settings one.
            if (noNumber.isEmpty()) Warn(warning, this);
            else WarnNoNumber(warning);
        });
    // Totals are set once here; the config's loaded hook then runs last, with the window complete.
    RecomputeTotals();
    if (config_.loaded) config_.loaded(*this);
}

// Load runs before the base show so the grid and number are ready before anything is drawn.
void SlipWindow::showEvent(QShowEvent* e) {
    if (!loaded_) Load();
    QDialog::showEvent(e);
    Layout();
    PlaceCursor();
}

void SlipWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Layout();
    if (loaded_ && isVisible()) PlaceCursor();
}

void SlipWindow::Layout() {
    // Nothing is placed while this window or the main form is minimized.
    if (isMinimized() || (app::MainForm && app::MainForm->isMinimized())) return;
    // top becomes the lowest bottom edge among the visible header widgets, leaving out the grid,
    // bars, rule and totals that this method itself places.
    int top = 0;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->parentWidget() != this || w->isHidden()) continue;
        if (w == grid_ || w == lineBar_ || w == printBar_ || w == commitBar_ || w == rule_) continue;
        if (std::find(std::begin(totals_), std::end(totals_), w) != std::end(totals_)) continue;
        if (std::find(std::begin(totalLabels_), std::end(totalLabels_), w) != std::end(totalLabels_)) continue;
        top = std::max(top, w->geometry().bottom());
    }
    const int W = width(), H = height();
    if (rule_) {
        int framesBottom = 0;
        for (const auto& frame : config_.frames) framesBottom = std::max(framesBottom, frame.second.bottom());
        // The rule sits 100 twips below the lowest configured frame, at least 600 twips wide.
        rule_->setGeometry(Px(100), Px(framesBottom + 100), std::max(Px(600), W - Px(200)), 2);
        top = std::max(top, rule_->geometry().bottom());
    }
    lineBar_->move(Px(100), top + Px(100));
    const int gridTop = lineBar_->geometry().bottom() + Px(100);

    // The totals row under the grid, the toolbars at its right. A figure wider
    // than its box widens it: it is read whole, never by its tail. A row that
    // would reach under the toolbars keeps its place and the toolbars go below
    // it; a total that the row cannot hold takes a line of its own below; the
    // grid gives up the room.
    for (QLineEdit* box : totals_) box->setFixedWidth(app::WholeTextWidth(box, Px(1300)));
    const int lineWidth = std::max(0, W - Px(200));
    const int oneLine = totalsLine_->sizeHint().height();
    const int lines = totalsLine_->heightForWidth(lineWidth);
    // 800 twips under the grid are kept for the totals row; if the totals wrap, every extra pixel
    // of height comes off the grid, which never drops below 600 twips. For example, a 25-pixel
    // line that wraps to 50 shrinks the grid by 25.
    const int gridHeight = std::max(Px(600), H - gridTop - Px(800) - (lines - oneLine));
    grid_->setGeometry(Px(100), gridTop, std::max(Px(600), W - Px(200)), gridHeight);
    // The boxes' tops stand 290 below the grid.
    const int rowTop = grid_->geometry().bottom() + Px(290);
    // The line is shifted up by half the gap between its height and a box's height, so the boxes'
    // tops land on rowTop.
    totalsLine_->setGeometry(QRect(Px(100), rowTop - (oneLine - totals_[0]->height()) / 2, lineWidth, lines));
}

void SlipWindow::FocusNamed(const QString& name) {
    if (name.isEmpty()) return;
    // Any other name is searched for among all descendants; a name that matches nothing changes no
    // focus.
    if (name == QLatin1String("msgList")) grid_->setFocus(Qt::OtherFocusReason);
    else if (QWidget* w = findChild<QWidget*>(name)) w->setFocus(Qt::OtherFocusReason);
}

// A placeCursor hook takes precedence over the configured first focus.
void SlipWindow::PlaceCursor() {
    if (config_.placeCursor) config_.placeCursor(*this);
    else FocusNamed(config_.firstFocus);
}

// With warn false the read reports to no window, so retries stay silent; outputs are filled by
// position, and missing values clear their boxes.
bool SlipWindow::LookUp(const SlipLookup& l, bool warn) {
    QStringList values;
    const bool read = NamesOf(l).Read(HeaderText(l.codeBox), &values, warn ? this : nullptr);
    // An unread name is no missing one: the boxes are emptied, and the user
    // is told why.
    for (int i = 0; i < l.outputs.size(); ++i) SetHeaderText(l.outputs[i], values.value(i));
    if (!read) return false;
    // A stored code moves the cursor on, unless a picker has just written it.
    if (!l.outputs.isEmpty() && !HeaderText(l.outputs[0]).isEmpty() && !(l.justPicked && *l.justPicked == 1))
        FocusNamed(l.focusWhenFound);
    return true;
}

void SlipWindow::OpenLine() {
    if (!config_.openLine) return;
    // An unread rate is no rate of 100: it is read again, and while it cannot
    // be, no line is priced from it.
    if (const SlipLookup* l = StillUnread(true)) {
        app::WarnReadFailed(NamesOf(*l).Failure(), this);
        FocusNamed(l->codeBox);
        return;
    }
    config_.openLine(*this);
}

// Only look-ups whose last read failed are read again; the first one still failing is returned.
const SlipLookup* SlipWindow::StillUnread(bool linesOnly) {
    for (const SlipLookup& l : config_.lookups)
        if ((!linesOnly || l.linesNeedIt) && NamesOf(l).Failed() && !LookUp(l, false)) return &l;
    return nullptr;
}

// One NameLookup per code box, made on first use; keeping it in names_ preserves its failure state
// between calls.
NameLookup& SlipWindow::NamesOf(const SlipLookup& l) {
    return names_.try_emplace(l.codeBox, l.select).first->second;
}

// Row 0 holds the headings, so an empty grid has 0 lines.
int SlipWindow::LineCount() const { return grid_->Rows() - 1; }

int SlipWindow::FindLine(const std::vector<LineMatch>& matches) const {
    for (int r = 1; r < grid_->Rows(); ++r) {
        bool equal = true;
        for (const LineMatch& m : matches) {
            const QString cell = grid_->TextMatrix(r, m.column);
            switch (m.kind) {
            case LineMatch::ExactText:
                equal = cell == m.value;
                break;
            case LineMatch::TrimmedText:
                equal = app::TrimBlanks(cell) == app::TrimBlanks(m.value);
                break;
            case LineMatch::Number:
                // Number matching compares values, so "2" and " 2.0" count as equal.
                equal = app::Val(app::TrimBlanks(cell)) == app::Val(app::TrimBlanks(m.value));
                break;
            }
            if (!equal) break;
        }
        if (equal) return r;
    }
    return 0;
}

// Cells start at column 1 and any beyond the grid's last column are dropped. Totals are not
// touched here: callers follow up with LinesChanged.
int SlipWindow::AppendLine(const QStringList& cells) {
    const int row = grid_->Rows();
    grid_->InsertRow(row);
    for (int i = 0; i < cells.size() && i + 1 < grid_->Cols(); ++i) grid_->SetTextMatrix(row, i + 1, cells[i]);
    return row;
}

void SlipWindow::LinesChanged() {
    if (grid_->Rows() > 1) grid_->SetRow(grid_->Rows() - 1);
    RecomputeTotals();
}

// The amount is summed in cents; Layout runs again because wider figures widen their boxes.
void SlipWindow::RecomputeTotals() {
    totals_[0]->setText(QString::number(LineCount()));
    totals_[1]->setText(app::NumberText(grid_->SumColumn(config_.quantityColumn)));
    totals_[2]->setText(app::CentsText(grid_->SumCents(config_.amountColumn)));
    Layout();
}

void SlipWindow::RemoveCurrentLine() {
    if (LineCount() < 1) return;
    // The current row is removed when it is a line; otherwise the last line goes.
    const int row = grid_->Row() >= 1 ? grid_->Row() : grid_->Rows() - 1;
    grid_->RemoveRow(row);
    RecomputeTotals();
}

void SlipWindow::ResetForNextSlip() {
    // Clearing a code box fires its look-up, which empties the names that depend on it.
    for (const SlipLookup& l : config_.lookups) SetHeaderText(l.codeBox, QString());
    grid_->ClearBody();
    const QString noNumber = config_.numberTable.isEmpty() ? QString() : ProposeNumber();
    RecomputeTotals();
    PlaceCursor();
    // The warning comes after PlaceCursor so that WarnNoNumber leaves the cursor in the number
    // box.
    if (!noNumber.isEmpty()) WarnNoNumber(noNumber);
}

// Uses the number box's max length, or 20 without a box. The proposal, empty or not, is written
// into the box; the result is the read-failure text, the used-up message, or empty on success.
QString SlipWindow::ProposeNumber() {
    QLineEdit* box = HeaderBox(config_.numberBox);
    QString failure;
    const QString number = ProposeSlipNumber(config_.numberTable, config_.numberColumn, QDate::currentDate(),
                                             box ? box->maxLength() : 20, &failure);
    SetHeaderText(config_.numberBox, number);
    if (!failure.isEmpty()) return app::ReadFailedText(failure);
    return number.isEmpty() ? config_.numbersUsedUpMessage : QString();
}

void SlipWindow::WarnNoNumber(const QString& warning) {
    Warn(warning, this);
    FocusNamed(config_.numberBox);
}

// Settings are read again only when the last read failed and a hook exists; status is written only
// then, and on that path it is never checked for null.
bool SlipWindow::SettingsRead(QString* status) {
    if (settings_.unread.isEmpty() || !config_.settings) return true;
    settings_ = config_.settings();
    *status = settings_.unread;
    return status->isEmpty();
}

void SlipWindow::Commit() {
    // committing_ stops a second commit while a save is running.
    if (committing_) return;
    if (config_.confirm) {
        // The confirm hook may call back later; the QPointer skips the save if the window is gone
        // by then.
        QPointer<SlipWindow> self(this);
        config_.confirm(*this, [self] {
            if (self) self->RunChecksAndSave();
        });
        return;
    }
    RunChecksAndSave();
}

void SlipWindow::RunChecksAndSave() {
    const QString number = app::TrimBlanks(HeaderText(config_.numberBox));
    if (config_.checkNumber) {
        // A slip without a number could never be returned or viewed.
        if (number.isEmpty()) {
            Warn(config_.emptyNumberMessage, this);
            FocusNamed(config_.numberBox);
            return;
        }
        QString reason;
        const int stored = NumberStored(config_, number, &reason);
        if (stored < 0) {
            // The file held by another program, unreadable ...: the user reads why.
            Warn(config_.saveFailedPrefix + reason, this);
            return;
        }
        if (stored > 0) {
            Warn(config_.numberExistsMessage, this);
            FocusNamed(config_.numberBox);
            return;
        }
    }
    // A name that could not be read is read again; still unreadable, the
    // save names the cause instead of refusing the code as unknown.
    if (const SlipLookup* l = StillUnread(false)) {
        Warn(config_.saveFailedPrefix + app::FailureReason(NamesOf(*l).Failure()), this);
        FocusNamed(l->codeBox);
        return;
    }
    // So are the settings, which say whether the slip prints as it is saved.
    QString unread;
    if (!SettingsRead(&unread)) {
        Warn(config_.saveFailedPrefix + app::FailureReason(unread), this);
        return;
    }
    for (const SlipCheck& c : config_.checks) {
        if (c.fails && c.fails(*this)) {
            Warn(c.message, this);
            FocusNamed(c.focus);
            return;
        }
    }
    // Printed only once the slip is known to be saved; a print failure has
    // warned already and the save goes on.
    if (settings_.autoPrint == 1 && config_.print) config_.print(*this);

    // The flag stays set for the whole transaction.
    committing_ = true;
    QString error;
    bool saved = false;
    bool numberTaken = false;
    {
        // The wait cursor and the transaction live in this block, so both end before any message
        // shows.
        WaitCursor wait;
        app::Transaction t;
        // A transaction that could not begin (the file held by another
        // program, read-only ...) writes nothing.
        bool wrote = !t.Failed();
        // Another program may have stored the number since the check (while
        // the slip printed, say); inside the transaction nobody can any more.
        if (wrote && config_.checkNumber) {
            QString reason;
            const int stored = NumberStored(config_, number, &reason);
            // A failed read (-1) neither marks the number as taken nor writes; with error still
            // empty, the transaction is failed below with the generic text.
            numberTaken = stored > 0;
            if (numberTaken) t.Fail(config_.numberExistsMessage);
            wrote = stored == 0;
        }
        // The write hook runs only while everything has succeeded; on failure it may fill error.
        if (wrote && config_.write) wrote = config_.write(*this, &error);
        // A transaction that has already failed keeps its own error.
        if (!wrote && !t.Failed()) t.Fail(error.isEmpty() ? QStringLiteral("写入失败") : error);
        // The hook's text wins over the transaction's; the save prefix goes in front unless the
        // hook gives a full sentence. For example, a hook error "X" with writeGivesSentence false
        // becomes the prefix followed by "X".
        const bool hookSaid = !error.isEmpty();
        saved = t.Commit();
        if (!saved && !hookSaid) error = t.Error();
        if (!saved && !(hookSaid && config_.writeGivesSentence)) error.prepend(config_.saveFailedPrefix);
    }
    committing_ = false;
    // The transaction has ended: messages may show now.
    if (!saved) {
        Warn(error, this);
        if (numberTaken) FocusNamed(config_.numberBox);
        return;
    }
    if (config_.closeAfterSave) {
        // The message is parented to the parent window because this one has just closed.
        accept();
        if (!config_.savedMessage.isEmpty())
            app::MsgBox(config_.savedMessage, app::MsgIcon::Information, QStringLiteral("信息"), app::MsgButtons::Ok,
                        parentWidget());
        return;
    }
    ResetForNextSlip();
}

bool SlipWindow::Print() {
    // Without a print hook there is nothing to print, and false is returned.
    if (!config_.print) return false;
    // The title and the note print from the settings: never without them.
    QString unread;
    if (!SettingsRead(&unread)) {
        app::WarnReadFailed(unread, this);
        return false;
    }
    return config_.print(*this);
}

// Only the count (Text2) and the amount (Text4) are copied; the quantity total is left out.
void SlipWindow::TakeSnapshot(printing::SlipSnapshot* s) const {
    s->title = settings_.title;
    s->remark = settings_.remark;
    // Every slip window keeps its number, partner name and salesperson name
    // in the same boxes.
    s->slipNumber = HeaderText(config_.numberBox);
    s->partnerName = HeaderText(QStringLiteral("Text1(2)"));
    s->salesperson = HeaderText(QStringLiteral("Text1(4)"));
    s->dateText = printing::SlipDateText(SlipDate());
    s->lineCountText = TotalText(2);
    s->totalText = TotalText(4);
    s->ReadGrid(*grid_);
    s->FillFromModule();
}

// The title sits at row 1, column 3; grid row r goes to sheet row r + 5; the totals follow the
// last line. Three lines give four grid rows, filling sheet rows 5 to 8, with the totals at row 9.
void SlipWindow::Export() {
    WaitCursor wait;
    QString unread;
    if (!SettingsRead(&unread)) {
        // The wait cursor is restored before any warning or workbook opening, so it never covers a
        // message.
        wait.Restore();
        app::WarnReadFailed(unread, this);
        return;
    }
    SheetWriter sheet;
    const QString title = settings_.title.isEmpty() ? config_.exportTitle : settings_.title;
    sheet.Text(1, 3, title);
    for (const SlipExportCell& c : config_.exportHeader) {
        if (c.box.isEmpty()) sheet.Text(c.row, c.col, c.text);
        else if (c.box == QLatin1String("DTPicker1")) sheet.Date(c.row, c.col, SlipDate());
        else sheet.Text(c.row, c.col, HeaderText(c.box));
    }
    // A positive exportColumns limits the columns; otherwise every column after column 0 is
    // written.
    const int columns = config_.exportColumns > 0 ? config_.exportColumns : grid_->Cols() - 1;
    // The headings are text; a line's cell goes by its column's kind.
    for (int r = 0; r < grid_->Rows(); ++r)
        for (int c = 1; c <= columns; ++c) {
            const QString text = app::TrimBlanks(grid_->TextMatrix(r, c));
            const size_t i = size_t(c - 1);
            // Columns beyond the known kinds go out as text.
            if (r == 0 || i >= exportKinds_.size()) sheet.Text(r + 5, c, text);
            else sheet.Cell(r + 5, c, text, exportKinds_[i]);
        }
    const int totalsRow = grid_->Rows() + 5;
    sheet.Text(totalsRow, 1, config_.countLabel);
    sheet.Cell(totalsRow, 2, TotalText(2), CellKind::Number);
    sheet.Text(totalsRow, 3, config_.quantityLabel);
    sheet.Cell(totalsRow, 4, TotalText(3), CellKind::Number);
    sheet.Text(totalsRow, 5, config_.amountLabel);
    sheet.Cell(totalsRow, 6, TotalText(4), CellKind::Money);
    wait.Restore();
    SaveAndOpenWorkbook(sheet, this, config_.noExcelMessage);
}

bool SlipWindow::HandleGridKey(QKeyEvent* k) {
    // Only a bare Enter opens a line; Enter with a modifier falls through to the switch.
    if (IsEnterKey(k) && k->modifiers() == Qt::NoModifier) {
        OpenLine();
        return true;
    }
    switch (k->key()) {
    case Qt::Key_Delete:
        RemoveCurrentLine();
        return true;
    case Qt::Key_Space:
        Commit();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_P:
        // Without a print hook, Ctrl+P is not consumed and the grid receives it.
        if (CtrlOnly(k) && config_.print) {
            Print();
            return true;
        }
        break;
    case Qt::Key_E:
        if (CtrlOnly(k)) {
            Export();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

bool SlipWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_) {
        if (event->type() == QEvent::KeyPress && HandleGridKey(static_cast<QKeyEvent*>(event))) return true;
        if (event->type() == QEvent::ShortcutOverride) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Accepting the override makes Ctrl keys arrive on the grid as key presses, so Ctrl+P
            // and Ctrl+E reach HandleGridKey instead of being taken as shortcuts.
            if (k->modifiers() & Qt::ControlModifier) {
                event->accept();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusIn) {
            // Focusing a code box clears its just-picked flag, so a code typed afterwards moves
            // the cursor on again.
            for (const SlipLookup& l : config_.lookups)
                if (l.codeBox == box->objectName() && l.justPicked) *l.justPicked = 0;
        } else if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Escape) {
                reject();
                return true;
            }
            // F2 opens every picker tied to this box and is consumed even when there is none.
            if (k->key() == Qt::Key_F2) {
                for (const SlipLookup& l : config_.lookups)
                    if (l.codeBox == box->objectName() && l.openPicker) l.openPicker(*this);
                return true;
            }
            if (IsEnterKey(k)) return true;   // the cursor moves on by the look-ups
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SlipWindow::keyPressEvent(QKeyEvent* e) {
    // Enter is swallowed here, so QDialog's own Enter handling never runs.
    if (IsEnterKey(e)) return;
    QDialog::keyPressEvent(e);
}

}  // namespace forms
