/*
 * Builds the statistics result windows and the chooser that opens them. StatsResultWindow lays out
 * a title, a grid and a bar of labelled total boxes with export and exit buttons. GroupStatsWindow
 * runs the chosen mode's statement into that grid, either paged or all at once, and fills the
 * totals from a totals statement or from the grid's column sums. GroupChooser shows one button per
 * mode and reports a click through onChoose. OpenGroupStats sets txtSQL before Load, which needs
 * it, and deletes the window when loading fails.
 */
#include "forms/groupstats.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <map>

#include "app/look.h"
#include "app/money.h"
#include "app/seams.h"
#include "app/textutil.h"
#include "app/widgets.h"
#include "forms/pagedrows.h"
#include "forms/patterns.h"
#include "forms/spreadsheet.h"

namespace forms {

namespace {

// Shown as it stands when no mode is chosen; Load puts the mode's titlePrefix in front of it.
const QString kDesignedTitle = QStringLiteral("统  计");

}  // namespace

QLabel* StatsLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont f = app::SongFont(10.5);
    f.setBold(true);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 64));
    label->setPalette(pal);
    return label;
}

// A read-only, borderless figure box. A figure wider than its box widens it:
// it is read whole, never by its tail.
QLineEdit* FigureBox(const QString& name, int widthTwips, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    app::MakeReadOnly(box);
    box->setFrame(false);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFont(app::SongFont(10.5));
    // The designed width in pixels, which is also handed to app::WholeTextWidth on each change.
    const int width = Px(widthTwips);
    box->setFixedWidth(width);
    // Each new figure refits the box from its text, so a figure is sized again on every write, not
    // only once.
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [box, width] { box->setFixedWidth(app::WholeTextWidth(box, width)); });
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, QColor(0, 0, 128));
    // The base takes the window colour, so the borderless box reads as text on the dialog rather
    // than as an input.
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    box->setPalette(pal);
    return box;
}

// A toolbar with one button.
QAction* OneButtonBar(QLayout* layout, QWidget* parent, const QString& barName, const QString& caption,
                      const QString& key) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(barName);
    // The action's object name is the given key; the caller connects what it triggers.
    QAction* a = bar->addAction(caption);
    a->setObjectName(key);
    layout->addWidget(bar);
    return a;
}

// Adds one label and one box per total, in the order of totals, so index i of bar.labels and
// bar.boxes always belongs to totals[i]. The export and exit bars follow them on the same line.
ResultBar AddResultBar(QBoxLayout* layout, QDialog* window, const std::vector<ResultTotal>& totals, int boxTwips) {
    ResultBar bar;
    auto* bottom = new TotalsLine(int(totals.size()));
    for (const ResultTotal& t : totals) {
        auto* label = StatsLabel(t.label, QString(), window);
        auto* box = FigureBox(t.boxName, boxTwips, window);
        bottom->addWidget(label);
        bottom->addWidget(box);
        bar.labels.push_back(label);
        bar.boxes.push_back(box);
    }
    bar.exportAction = OneButtonBar(bottom, window, QStringLiteral("Toolbar1"), QStringLiteral("转Excel"),
                                    QStringLiteral("Excel"));
    bar.exitAction = OneButtonBar(bottom, window, QStringLiteral("Toolbar2"), QStringLiteral("退回"),
                                  QStringLiteral("Exit"));
    layout->addLayout(bottom);
    // Only the exit action is wired here; the export action is left for the caller to connect.
    QObject::connect(bar.exitAction, &QAction::triggered, window, &QDialog::reject);
    return bar;
}

// ---------------------------------------------------------------------------

StatsResultWindow::StatsResultWindow(const QString& formName, const QString& caption, int width, int height,
                                     const QString& title, QWidget* parent)
    : QDialog(parent) {
    setObjectName(formName);
    setWindowFlags(kSizableWindowFlags);
    setWindowTitle(caption);
    app::CloseOnlyWithButtons(this);   // the statistics windows take no keys of their own
    resize(Px(width), Px(height));
    outer_ = new QVBoxLayout(this);
    title_ = MakeTitleLabel(title, false, 15, this);
    // The title is added first, so it stays above the grid that AddGridAndTotals adds later.
    outer_->addWidget(title_, 0, Qt::AlignHCenter);
}

StatsResultWindow::~StatsResultWindow() { app::UnhookGridWheel(this); }

// Creates grid_, so it must run before SetUpColumns, ShowRows or anything else that uses the grid.
void StatsResultWindow::AddGridAndTotals(const std::vector<ResultTotal>& totals, int boxTwips) {
    grid_ = new app::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("msgList"));
    outer_->addWidget(grid_, 1);
    const ResultBar bar = AddResultBar(outer_, this, totals, boxTwips);
    totalLabels_ = bar.labels;
    totalBoxes_ = bar.boxes;
    exportAction_ = bar.exportAction;
    exitAction_ = bar.exitAction;
    connect(exportAction_, &QAction::triggered, this, [this] { Export(); });
    app::HookGridWheel(this);
}

void StatsResultWindow::SetUpColumns(const QStringList& captions, const std::vector<int>& widths) {
    // An empty caption goes in front for column 0, so caption and width c land in grid column c +
    // 1. For example, widths {1200, 800} go to columns 1 and 2, and column 0 gets 200.
    grid_->SetCaptions(QStringList{QString()} + captions);
    grid_->ClearBody();
    grid_->SetColWidth(0, 200);
    for (size_t c = 0; c < widths.size(); ++c) grid_->SetColWidth(int(c) + 1, widths[c]);
    for (int c = 0; c < grid_->Cols(); ++c) grid_->SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
}

// Clears both the grid and the totals, and restores the cursor before the warning appears. It
// always returns false, so callers can return its result directly.
bool StatsResultWindow::LoadFailed(app::WaitCursor& wait, const QString& status) {
    grid_->ClearBody();
    for (QLineEdit* box : totalBoxes_) box->clear();
    wait.Restore();
    WarnReadFailed(status, this);
    return false;
}

// The statement and columns are kept for ReadAllForExport and OverShownRows, and any earlier paged
// source and pending totals are dropped before the new rows arrive.
bool StatsResultWindow::ShowRows(app::WaitCursor& wait, const app::SqlText& sql,
                                 std::vector<app::SourceColumn> columns, bool paged) {
    shownSql_ = sql;
    shownColumns_ = columns;
    paged_.reset();
    totalsPending_ = false;
    for (QLineEdit* box : totalBoxes_) box->clear();
    QString status;
    if (paged) {
        auto rows = std::make_shared<PagedRows>(sql, -1, PagedCount::Apart, true);
        if (!rows->ok()) return LoadFailed(wait, rows->Error());
        paged_ = rows;
        WarnWhenPageFails(*rows, grid_);
        grid_->FillFromRows(rows, std::move(columns));
        // The totals are left for later, so a long count does not hold back the first screen.
        if (rows->CountPending()) {
            // Counted and totalled once the first screen is on show.
            totalsPending_ = true;
            QTimer::singleShot(20, this, [this, rows] {
                // The timer does nothing when a later ShowRows has replaced paged_ or an export
                // has already read the totals and cleared the flag.
                if (paged_ == rows && totalsPending_) ReadPendingTotals();
            });
            return true;
        }
    } else {
        // Without paging the whole result is read at once and the grid is filled from it.
        app::ResultSetPtr rs = app::RunSql(sql, status);
        if (!rs) return LoadFailed(wait, status);
        grid_->FillFromResult(std::shared_ptr<const app::ResultSet>(std::move(rs)), std::move(columns));
    }
    // Reached for an unpaged list, or a paged one whose count is already known; the totals are
    // read straight away.
    if (!ReadTotals(&status)) return LoadFailed(wait, status);
    return true;
}

void StatsResultWindow::ReadPendingTotals() {
    // The flag is cleared first, so the same totals are not read twice. A failure here clears only
    // the total boxes and keeps the rows on show.
    totalsPending_ = false;
    app::WaitCursor wait;
    QString status;
    if (ReadTotals(&status)) return;
    for (QLineEdit* box : totalBoxes_) box->clear();
    wait.Restore();
    WarnReadFailed(status, this);
}

void StatsResultWindow::SetPagedCount(int count) {
    // An unchanged count, or a list that is not paged, leaves the grid alone.
    if (!paged_ || count == paged_->RecordCount()) return;
    paged_->SetCount(count);
    grid_->SourceGrew(paged_.get());
}

// Wraps the shown statement, with its ordering removed, as r with columns f0..fN-1 and selects the
// given figures from it under the same bound values. For example, with 3 fields and figures
// "count(*),moneysum(f1)" it gives "with r(f0,f1,f2) as (…) select count(*),moneysum(f1) from r".
app::SqlText StatsResultWindow::OverShownRows(const QString& figures) const {
    QStringList names;
    const int fields = paged_ ? paged_->FieldCount() : 0;
    for (int f = 0; f < fields; ++f) names << QStringLiteral("f%1").arg(f);
    return app::SqlText(QStringLiteral("with r(%1) as (%2) select %3 from r")
                            .arg(names.join(QLatin1Char(',')), WithoutOrdering(shownSql_.text), figures),
                        shownSql_.values);
}

bool StatsResultWindow::ReadAllForExport(app::WaitCursor& wait) {
    QString status;
    // Totals still waiting for their timer are read now, so the sheet gets them filled in.
    if (totalsPending_) {
        totalsPending_ = false;
        if (!ReadTotals(&status)) {
            wait.Restore();
            WarnReadFailed(status, this);
            return false;
        }
    }
    // A list that is not paged, or whose rows fit in one page, already holds every row in the
    // grid.
    if (!paged_ || paged_->RecordCount() <= PagedRows::kPageRows) return true;
    app::ResultSetPtr rs = app::RunSql(shownSql_, status);
    if (!rs) {
        wait.Restore();
        WarnReadFailed(status, this);
        return false;
    }
    // The scroll position and current row are saved before the refill and restored only if they
    // still fall below the row count. Row 0 is the caption row.
    const int row = grid_->Row(), top = grid_->TopRow();
    paged_.reset();
    grid_->FillFromResult(std::shared_ptr<const app::ResultSet>(std::move(rs)), shownColumns_);
    if (top >= 1 && top < grid_->Rows()) grid_->SetTopRow(top);
    if (row >= 1 && row < grid_->Rows()) grid_->SetRow(row);
    return true;
}

// The title goes into row 1 at titleColumn, and grid row r goes to sheet row firstRow + r. Grid
// column c keeps sheet column c, so column 0 is skipped.
void StatsResultWindow::ExportSheet(SheetWriter& sheet, app::WaitCursor& wait, int titleColumn, int firstRow,
                                    const std::vector<CellKind>& columnKinds,
                                    const std::vector<CellKind>& totalKinds) {
    sheet.Text(1, titleColumn, title_->text());
    for (int r = 0; r < grid_->Rows(); ++r)
        for (int c = 1; c < grid_->Cols(); ++c) {
            const QString text = app::TrimBlanks(grid_->TextMatrix(r, c));
            // The caption row, and columns without a given kind, are written as plain text.
            if (r == 0 || c - 1 >= int(columnKinds.size())) sheet.Text(firstRow + r, c, text);
            else sheet.Cell(firstRow + r, c, text, columnKinds[size_t(c - 1)]);
        }
    // Totals go on the row after the grid. Label i goes in column 2i+1 and its figure in 2i+2;
    // with two totals, the labels take columns 1 and 3 and the figures columns 2 and 4.
    const int totalsRow = firstRow + grid_->Rows();
    for (size_t i = 0; i < totalBoxes_.size(); ++i) {
        sheet.Text(totalsRow, int(2 * i + 1), totalLabels_[i]->text());
        sheet.Cell(totalsRow, int(2 * i + 2), totalBoxes_[i]->text().trimmed(), totalKinds.at(i));
    }
    // The cursor is restored before the workbook is saved and opened.
    wait.Restore();
    SaveAndOpenWorkbook(sheet, this);
}

void StatsResultWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    grid_->setFocus();
}

// ---------------------------------------------------------------------------

GroupStatsWindow::GroupStatsWindow(const GroupStatsConfig& config, int mode, QWidget* parent)
    : StatsResultWindow(config.formName, config.caption, config.width, config.height, kDesignedTitle, parent),
      config_(config),
      mode_(mode) {
    // The period boxes exist only with periodLine; SetPeriod checks for them.
    if (config_.periodLine) {
        auto* row = new QHBoxLayout;
        row->addWidget(StatsLabel(QStringLiteral("统计时段："), QStringLiteral("Label1"), this));
        from_ = FigureBox(QStringLiteral("Textftime"), 1300, this);
        row->addWidget(from_);
        row->addWidget(StatsLabel(QStringLiteral("至"), QStringLiteral("Label2"), this));
        to_ = FigureBox(QStringLiteral("Textetime"), 1300, this);
        row->addWidget(to_);
        row->addStretch();
        outer_->addLayout(row);
    }
    AddGridAndTotals(config_.totals, 1500);
    QStringList captions;
    std::vector<int> widths;
    // A mode out of range gives no captions, leaving only column 0.
    if (const StatMode* m = Mode())
        for (const StatColumn& c : m->columns) {
            captions << c.caption;
            widths.push_back(c.width);
        }
    SetUpColumns(captions, widths);
}

const StatMode* GroupStatsWindow::Mode() const {
    // Modes are numbered from 1; 0 or a number past the end gives null, the designed window with
    // nothing to run.
    return mode_ >= 1 && mode_ <= int(config_.modes.size()) ? &config_.modes[size_t(mode_ - 1)] : nullptr;
}

void GroupStatsWindow::SetPeriod(const QString& from, const QString& to) {
    if (from_) from_->setText(from);
    if (to_) to_->setText(to);
}

bool GroupStatsWindow::Load() {
    if (!Mode()) return true;   // the designed window, nothing to run
    const StatMode& mode = *Mode();
    title_->setText(mode.titlePrefix + kDesignedTitle);
    title_->adjustSize();

    // Fields go in order into the text and money columns; a margin column
    // reads the two money cells before it as the grid shows them.
    std::vector<app::SourceColumn> columns;
    int field = 0;
    for (size_t c = 0; c < mode.columns.size(); ++c) {
        app::SourceColumn sc;
        // A margin at grid column col shows the money in col-1 minus that in col-2. For example,
        // 80.00 and 100.00 in columns 1 and 2 give 20.00 in column 3. It takes no field, so the
        // field number advances only for the other columns.
        if (mode.columns[c].cell == StatCell::Margin) {
            const int col = int(c) + 1;
            sc.compute = [col](const app::FlexGridModel& m, int row) {
                return app::CentsText(app::MoneyCents(m.text(row, col - 1)) - app::MoneyCents(m.text(row, col - 2)));
            };
        } else {
            sc.field = field++;
            sc.format = mode.columns[c].cell == StatCell::Money ? app::ColFormat::Money : app::ColFormat::Plain;
        }
        columns.push_back(std::move(sc));
    }
    app::WaitCursor wait;
    // Runs txtSQL, which must already be set, as OpenGroupStats does before calling Load.
    return ShowRows(wait, txtSQL, std::move(columns), mode.paged);
}

bool GroupStatsWindow::ReadTotals(QString* status) {
    if (!Mode()) return true;
    const StatMode& mode = *Mode();
    // A paged list's groups are the lines' own keys: a total that sums a
    // column is read from its rows, with the count, in one pass.
    const auto byStatement = [this](const StatTotal& t) { return t.field >= 0 && !(Paged() && t.columnFromEnd > 0); };
    bool needStatement = false;
    for (const StatTotal& t : config_.totals) needStatement = needStatement || byStatement(t);
    app::ResultSetPtr totals;
    if (needStatement) {
        QVariantList values;
        // The period is bound in the same way OpenGroupStats binds it for the list's statement,
        // taken here from the boxes.
        if (config_.periodLine) values = {app::TrimBlanks(from_->text()), app::TrimBlanks(to_->text())};
        // The mode's own totals statement takes precedence; the configuration's serves when it is
        // empty.
        const QString& statement = mode.totalsStatement.isEmpty() ? config_.totalsStatement : mode.totalsStatement;
        totals = app::RunSql(app::SqlText(statement, values), *status);
        if (!totals) return false;
        totals->MoveFirst();
    }
    // A paged list's column sums (and its count) come from its statement: the
    // money columns' sums as the cells show them, a margin the difference of
    // the two before it.
    std::map<int, app::Cents> pagedSums;
    if (Paged()) {
        // Field numbers skip margin columns just as Load does, and count(*) is result column 0, so
        // sum i is result column i+1. For Text, Money, Money, Margin this gives count(*),
        // moneysum(f1), moneysum(f2), which go to pagedSums[2] and pagedSums[3].
        QStringList figures{QStringLiteral("count(*)")};
        std::vector<int> moneyColumns;
        int field = 0;
        for (size_t c = 0; c < mode.columns.size(); ++c) {
            if (mode.columns[c].cell == StatCell::Margin) continue;
            if (mode.columns[c].cell == StatCell::Money) {
                figures << QStringLiteral("moneysum(f%1)").arg(field);
                moneyColumns.push_back(int(c) + 1);
            }
            ++field;
        }
        app::ResultSetPtr sums = app::RunSql(OverShownRows(figures.join(QLatin1Char(','))), *status);
        // An empty result counts as a failure.
        if (!sums || sums->RecordCount() == 0) return false;
        sums->MoveFirst();
        for (size_t i = 0; i < moneyColumns.size(); ++i)
            pagedSums[moneyColumns[i]] = app::MoneyCents(sums->Text(int(i) + 1));
        SetPagedCount(int(sums->Number(0)));
    }
    const auto columnTotal = [&](int col) {
        if (!Paged()) return grid_->SumCents(col);
        // A margin needs two columns before it, so only grid column 3 and above are checked,
        // through mode column col-1.
        if (col >= 3 && mode.columns.at(size_t(col - 1)).cell == StatCell::Margin)
            return pagedSums[col - 1] - pagedSums[col - 2];
        return pagedSums[col];
    };
    // columnFromEnd counts from the last grid column. With columns 0..4, a value of 1 picks column
    // 4 and a value of 2 picks column 3.
    const int last = grid_->Cols() - 1;
    for (size_t i = 0; i < config_.totals.size(); ++i) {
        const StatTotal& t = config_.totals[i];
        if (byStatement(t)) {
            // A sum over no rows is empty: nothing was there, 0.00.
            const bool has = !totals->IsEOF() && !totals->IsNull(t.field);
            totalBoxes_[i]->setText(app::CentsText(app::MoneyCents(has ? totals->Text(t.field) : QString())));
        } else {
            totalBoxes_[i]->setText(app::CentsText(columnTotal(last + 1 - t.columnFromEnd)));
        }
    }
    return true;
}

void GroupStatsWindow::Export() {
    app::WaitCursor wait;
    if (!ReadAllForExport(wait)) return;
    SheetWriter sheet;
    // The grid starts on row 2, or on row 3 when the period line takes row 2.
    int first = 2;
    if (config_.periodLine) {
        sheet.Text(2, 1, QStringLiteral("统计时段："));
        sheet.Text(2, 2, from_->text().trimmed());
        sheet.Text(2, 3, QStringLiteral("至"));
        sheet.Text(2, 4, to_->text().trimmed());
        first = 3;
    }
    std::vector<CellKind> kinds;
    if (const StatMode* m = Mode())
        for (const StatColumn& c : m->columns)
            kinds.push_back(c.cell == StatCell::Text     ? CellKind::Text
                            : c.cell == StatCell::Number ? CellKind::Number
                                                         : CellKind::Money);
    // Every total exports as money.
    ExportSheet(sheet, wait, config_.exportTitleColumn, first, kinds,
                std::vector<CellKind>(totalBoxes_.size(), CellKind::Money));
}

void GroupStatsWindow::closeEvent(QCloseEvent* e) {
    app::UnhookGridWheel(this);
    QDialog::closeEvent(e);
}

// ---------------------------------------------------------------------------

GroupChooser::GroupChooser(const QString& formName, const std::vector<StatMode>& modes, QWidget* parent)
    : QDialog(parent) {
    setObjectName(formName);
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(QStringLiteral("选择条件统计"));
    app::CloseOnlyWithButtons(this);   // no keys of its own
    auto* outer = new QVBoxLayout(this);

    // The period row stays hidden until SetPeriod fills it. Its boxes are read-only, and From and
    // To return their text.
    periodRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(periodRow_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* l1 = new QLabel(QStringLiteral("时段："), periodRow_);
    l1->setObjectName(QStringLiteral("Label1"));
    from_ = FigureBox(QStringLiteral("Text1"), 1200, periodRow_);
    auto* l2 = new QLabel(QStringLiteral("至"), periodRow_);
    l2->setObjectName(QStringLiteral("Label2"));
    to_ = FigureBox(QStringLiteral("Text2"), 1200, periodRow_);
    row->addWidget(l1);
    row->addWidget(from_);
    row->addWidget(l2);
    row->addWidget(to_);
    row->addStretch();
    outer->addWidget(periodRow_);
    periodRow_->hide();

    auto* frame = new QGroupBox(QStringLiteral("选择条件"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* column = new QVBoxLayout(frame);
    for (size_t i = 0; i < modes.size(); ++i) {
        auto* b = new QPushButton(modes[i].button, frame);
        b->setObjectName(modes[i].buttonName);
        b->setFont(app::SongFont(10.5));
        // The button does not become the dialog's default when it gets the focus.
        b->setAutoDefault(false);
        b->setMinimumHeight(Px(400));
        // Button numbers start at 1, the same numbering GroupStatsWindow::Mode uses.
        const int mode = int(i) + 1;
        connect(b, &QPushButton::clicked, this, [this, mode] {
            if (onChoose) onChoose(mode);
        });
        column->addWidget(b);
        buttons_.push_back(b);
    }
    outer->addWidget(frame);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    exitAction_ = OneButtonBar(bottom, this, QStringLiteral("Toolbar1"), QStringLiteral("退回"),
                               QStringLiteral("Exit"));
    outer->addLayout(bottom);
    connect(exitAction_, &QAction::triggered, this, &QDialog::reject);
}

void GroupChooser::SetPeriod(const QString& from, const QString& to) {
    from_->setText(from);
    to_->setText(to);
    periodRow_->show();
}

QString GroupChooser::From() const { return from_->text(); }
QString GroupChooser::To() const { return to_->text(); }

// ---------------------------------------------------------------------------

GroupStatsWindow* OpenGroupStats(const GroupStatsConfig& config, int mode, const QString& from,
                                 const QString& to, QWidget* parent, std::function<void()> before,
                                 std::function<void()> after) {
    auto* window = new GroupStatsWindow(config, mode, parent);
    // The mode must be in range; at() throws otherwise.
    const StatMode& m = config.modes.at(size_t(mode - 1));
    QVariantList values;
    if (config.periodLine) {
        window->SetPeriod(from, to);
        // Blanks are trimmed from the period before it is bound into the statement.
        values = {app::TrimBlanks(from), app::TrimBlanks(to)};
    }
    window->txtSQL = app::SqlText(m.statement, values);
    // A statistic that could not be read has warned; what it was chosen in
    // stays open for another try.
    if (!window->Load()) {
        delete window;
        return nullptr;
    }
    // before runs only once the window has loaded, just ahead of the modal opening; after is
    // passed on to OpenModal.
    if (before) before();
    OpenModal(window, std::move(after));
    return window;
}

}  // namespace forms
