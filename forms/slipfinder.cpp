/*
 * Implements the chooser that leads to one saved slip, the list dialog it uses both for slip
 * headers and for partners or salespersons, and the date range dialog. Each chooser button runs
 * one configured command through Run. Most roads first run a cheap existence query and open the
 * next dialog only when it finds a row; a road whose query cannot be read asks again with what was
 * typed. Header lists and date ranges both get their statement from HeaderSelection. A row taken
 * in a list is passed on through the list's chosen callback, and every road ends in OpenView and
 * the configured view.
 */
#include "forms/slipfinder.h"

#include "app/look.h"
#include "app/grid.h"
#include "app/textutil.h"
#include "forms/pagedrows.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

namespace forms {

namespace {

const QString kNoData = QStringLiteral("没有数据！");

// Formats a date as zero-padded year-month-day text, the form bound to the date condition's two
// '?': day 5 of month 3 of year 7 becomes "0007-03-05".
QString DateText(const QDate& d) {
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

}  // namespace

// The recursive part walks the column's distinct values in ascending order. Each step takes the
// smallest value greater than the last one, and the walk ends when that look-up gives null, a row
// the final where drops. For lines holding B, A, B the walk yields A, B, null. The master is
// matched case-insensitively. With keepOrphans a left join keeps codes that have no master row,
// with a null name, and the result is ordered by code; otherwise no order clause is added.
QString DistinctCodes(const QString& lines, const QString& column, const QString& master, const QString& name,
                      bool keepOrphans) {
    return QStringLiteral("with recursive o(code) as (select min(%2) from %1 union all select (select min(%2) "
                          "from %1 where %2 > o.code) from o where o.code is not null) "
                          "select distinct o.code,%3.%4 from o %5 %3 on o.code = %3.%2 collate nocase "
                          "where o.code is not null%6")
        .arg(lines, column, master, name, keepOrphans ? QStringLiteral("left join") : QStringLiteral("join"),
             keepOrphans ? QStringLiteral(" order by o.code collate nocase") : QString());
}

// ---------------------------------------------------------------------------
SlipFinder::SlipFinder(const SlipFinderConfig& config, QWidget* parent) : QDialog(parent), config_(config) {
    setObjectName(config_.formName);
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(QStringLiteral("查询条件"));
    app::CloseOnlyWithButtons(this);   // no keys of its own
    auto* frame = new QGroupBox(QStringLiteral("选择条件"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    const QRect f = config_.chooserFrame;
    frame->setGeometry(Px(f.left()), Px(f.top()), Px(f.width()), Px(f.height()));
    // Makes one button per configured command, stacked 405 twips apart from 360 inside the frame,
    // so with nine commands the last sits at 360 + 8 × 405 = 3600. The lambda captures the index
    // by value, so each button runs its own command.
    for (size_t i = 0; i < config_.commands.size(); ++i) {
        const FinderCommand& c = config_.commands[i];
        auto* b = new QPushButton(c.caption, frame);
        b->setObjectName(c.name);
        b->setAutoDefault(false);
        b->setGeometry(Px(120), Px(360 + int(i) * 405), Px(2655), Px(375));
        connect(b, &QPushButton::clicked, this, [this, i] { Run(int(i)); });
    }
    QToolBar* bar = AddBackBar(this);
    bar->move(Px(config_.chooserBar.x()), Px(config_.chooserBar.y()));
    // The dialog grows past the configured height whenever that height would leave less than 120
    // twips below the back bar.
    setFixedSize(Px(config_.chooserWidth), std::max(Px(config_.chooserHeight), bar->geometry().bottom() + Px(120)));
}

QPushButton* SlipFinder::Button(const QString& name) const { return findChild<QPushButton*>(name); }

app::SqlText SlipFinder::HeaderSelection(const QString& lineCondition, const QVariantList& values,
                                         const QString& nameCondition) const {
    const FinderHeader& h = config_.header;
    // "limit -1" keeps the headers' ordering inside the join: the outer select
    // reads them in that order and needs no sort of its own, so a page of the
    // list costs the headers before it, not every slip.
    QString s = h.select + QStringLiteral(" (") + h.lines;
    // An empty line condition leaves the inner select unfiltered, as the all-slips road needs.
    if (!lineCondition.isEmpty()) s += QStringLiteral(" where ") + lineCondition;
    s += QStringLiteral(" order by ") + h.order + QStringLiteral(" limit -1) ") + h.alias + QLatin1Char(' ') + h.names;
    // The outer where joins the name join condition and the name condition with and. One values
    // list serves both conditions, because the line condition's '?' come earlier in the text than
    // the name condition's.
    QStringList outer;
    if (!h.nameJoin.isEmpty()) outer << h.nameJoin;
    if (!nameCondition.isEmpty()) outer << nameCondition;
    if (!outer.isEmpty()) s += QStringLiteral(" where ") + outer.join(QStringLiteral(" and "));
    // A name condition may let the planner start from the names; the few
    // slips of one name are then put in order again.
    if (!nameCondition.isEmpty()) s += QStringLiteral(" order by ") + h.alias + QLatin1Char('.') + h.order;
    return app::SqlText(s, values);
}

app::SqlText SlipFinder::ViewSelection(const QString& number) const {
    return config_.view.Filtered(config_.viewCondition, {number});
}

app::SqlText SlipFinder::TypedSelection(const FinderCommand& c, const QString& value) const {
    // The empty condition replaces the usual one only when the value is empty and the command has
    // one, and the name condition is then dropped as well. Every '?' of the conditions gets the
    // same value: the condition "gybh=?" with a name condition "gy.gymc=?" binds two copies of it.
    const bool empty = value.isEmpty() && !c.emptyCondition.isEmpty();
    const QString condition = empty ? c.emptyCondition : c.condition;
    const QString nameCondition = empty ? QString() : c.nameCondition;
    const QVariantList values((condition + nameCondition).count(QLatin1Char('?')), value);
    return HeaderSelection(condition, values, nameCondition);
}

SlipFinder::Existence SlipFinder::Exists(const app::SqlText& sql, const QString& missing) {
    // The wait cursor is restored before any warning, so the message box shows the normal cursor.
    WaitCursor wait;
    QString status;
    app::ResultSetPtr rs = app::RunSql(sql, status);
    const bool found = rs && rs->RecordCount() > 0;
    wait.Restore();
    // A null result set means the statement could not be run; an empty one means it ran and found
    // nothing.
    if (!rs) {
        app::WarnReadFailed(status, this);
        return Existence::Unread;
    }
    if (!found) Warn(missing, this);
    return found ? Existence::Found : Existence::Missing;
}

void SlipFinder::Run(int command, const QString& typed) {
    const FinderCommand c = config_.commands.at(size_t(command));
    if (c.road == FinderRoad::DateRange) return OpenDateRange();
    if (c.road == FinderRoad::AllSlips) {
        if (Exists(app::SqlText(config_.allExistence), kNoData) == Existence::Found)
            OpenHeaderList(HeaderSelection({}, {}), this);
        return;
    }
    if (c.road == FinderRoad::Choice) {
        // The module-wide mode is set before the test, so it holds the command's mode even when
        // nothing is found. Mode 2 uses the second choice and any other mode uses the first.
        if (config_.partyMode) *config_.partyMode = c.partyMode;
        if (Exists(app::SqlText(config_.choices[c.partyMode == 2 ? 1 : 0].statement), kNoData) == Existence::Found)
            OpenChoiceList(c.partyMode);
        return;
    }
    // An empty answer ends the road. Blanks are trimmed only after this check, so an answer made
    // only of blanks goes on as an empty value, which a typed road may match through its empty
    // condition.
    const QString answer = app::InputBox(c.prompt, QStringLiteral("查询"), typed, this);
    if (answer.isEmpty()) return;
    const QString value = app::TrimBlanks(answer);
    Existence found;
    if (c.road == FinderRoad::Number) {
        found = Exists(app::SqlText(config_.numberExistence, {value}), QStringLiteral("没有") + value + config_.numberMissing);
        if (found == Existence::Found) OpenView(value, this);
    } else {
        const app::SqlText header = TypedSelection(c, value);
        // A command without its own existence test wraps the header selection itself, so a single
        // row answers whether it has any.
        const app::SqlText test = c.existence.isEmpty()
                                      ? app::SqlText(QStringLiteral("select 1 from (") + header.text +
                                                         QStringLiteral(") limit 1"),
                                                     header.values)
                                      : app::SqlText(c.existence, {value});
        found = Exists(test, kNoData);
        if (found == Existence::Found) OpenHeaderList(header, this);
    }
    // What was typed is kept: the box asks again with it.
    if (found == Existence::Unread) Run(command, answer);
}

void SlipFinder::OpenView(const QString& number, QWidget* parent) {
    if (!config_.makeView) return;
    // Nothing opens when the kind has no view factory or when the factory returns null.
    if (QDialog* view = config_.makeView(parent, ViewSelection(number))) OpenModal(view);
}

void SlipFinder::OpenHeaderList(const app::SqlText& sql, QWidget* parent) {
    // The header list is 10395 by 6900 twips with a 14.25-point title. Its chosen callback opens
    // the chosen slip number's view with the finder as parent, not the list.
    auto* list = new SlipListDialog(config_.listFormName, config_.listCaption, config_.listTitle,
                                    config_.listTitleKai, 14.25, config_.listColumns, 10395, 6900, parent);
    list->txtSQL = sql;
    list->chosen = [this](const QString& number) { OpenView(number, this); };
    OpenModal(list);
}

void SlipFinder::OpenChoiceList(int mode) {
    const FinderChoice& choice = config_.choices[mode == 2 ? 1 : 0];
    auto* list = new SlipListDialog(config_.choiceFormName, choice.caption,
                                    choice.titlePrefix + QStringLiteral("信  息"), config_.choiceTitleKai, 12,
                                    choice.columns, 5655, 5760, this);
    list->txtSQL = app::SqlText(choice.statement);
    const QString condition = choice.condition;
    // The chosen code is bound to the choice's line condition, and the header list of that code's
    // slips opens on the finder. The condition is copied into the callback because the callback
    // outlives this call.
    list->chosen = [this, condition](const QString& code) {
        OpenHeaderList(HeaderSelection(condition, {code}), this);
    };
    OpenModal(list);
}

void SlipFinder::OpenDateRange() { OpenModal(new SlipDateDialog(this, this)); }

// ---------------------------------------------------------------------------
SlipListDialog::SlipListDialog(const QString& formName, const QString& caption, const QString& title, bool kai,
                               double titlePoints, const GridColumns& columns, int width, int height,
                               QWidget* parent)
    : QDialog(parent), columns_(columns) {
    setObjectName(formName);
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(caption);
    app::CloseOnlyWithButtons(this);   // no keys of its own: 选中 chooses
    app::HookGridWheel(this);
    const int W = Px(width);
    const int H = Px(height);
    title_ = MakeTitleLabel(title, kai, titlePoints, this);
    title_->move((W - title_->width()) / 2, Px(120));
    grid_ = new app::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("msgList"));
    // The grid fills the space from 120 twips below the title to 120 twips above the buttons,
    // which sit 600 twips above the bottom edge.
    const int gridTop = title_->geometry().bottom() + Px(120);
    const int buttonTop = H - Px(600);
    grid_->setGeometry(Px(150), gridTop, W - Px(300), buttonTop - gridTop - Px(120));
    connect(grid_, &app::FlexGrid::DoubleClicked, this, &SlipListDialog::Choose);
    const std::pair<QString, QString> buttons[2] = {{QStringLiteral("cmdshoose"), QStringLiteral("选中")},
                                                    {QStringLiteral("cmdcancel"), QStringLiteral("取消")}};
    // Wider lists get wider buttons: the 10395-twip header list uses 1620 twips and the 5655-twip
    // choice list 1140. The two buttons are centred at one quarter and three quarters of the
    // width.
    const int bw = Px(width > 8000 ? 1620 : 1140);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(buttons[i].second, this);
        b->setObjectName(buttons[i].first);
        b->setAutoDefault(false);
        b->setGeometry(W * (1 + 2 * i) / 4 - bw / 2, buttonTop, bw, Px(375));
        if (i == 0) connect(b, &QPushButton::clicked, this, &SlipListDialog::Choose);
        else connect(b, &QPushButton::clicked, this, &QDialog::reject);
    }
    InitListGrid(grid_, columns_);
    setFixedSize(W, H);
}

void SlipListDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The rows are read only on the first show, so showing the dialog again does not query again.
    if (!loaded_) {
        loaded_ = true;
        ShowData();
    }
}

void SlipListDialog::ShowData() {
    // The rows in view are read as they show; a long list's count is read
    // after its first screen.
    QString status;
    const bool ok = FillGridPaged(grid_, txtSQL, -1, PagedCount::Apart, &status);
    ApplyCurrentRow(grid_, CurrentRowRule::Heading);
    if (!ok) {
        // A list given no statement lists nothing; one that cannot be read says why.
        if (!txtSQL.isEmpty()) app::WarnReadFailed(status, this);
        return;
    }
    // The first slip is current, so 选中 at once takes it.
    if (grid_->Rows() > 1) grid_->SetRow(1);
}

void SlipListDialog::Choose() {
    // Row 0 is the heading, so there must be a data row and it must be the current one.
    if (grid_->Rows() < 2 || grid_->Row() < 1) return;
    // When TakenRowRead returns false, nothing is chosen and the dialog stays open.
    if (!TakenRowRead(grid_, grid_->Row(), this)) return;
    const QString code = app::TrimBlanks(grid_->TextMatrix(grid_->Row(), 1));
    // The callback is copied into a local before accept(), so it runs from its own copy after the
    // dialog has closed.
    auto next = chosen;
    accept();
    if (next) next(code);
}

// ---------------------------------------------------------------------------
SlipDateDialog::SlipDateDialog(SlipFinder* finder, QWidget* parent) : QDialog(parent), finder_(finder) {
    setObjectName(finder->Config().dateFormName);
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(QStringLiteral("查询时间段"));
    app::CloseOnlyWithButtons(this);   // no keys of its own
    auto* from = new QLabel(QStringLiteral("查询时段："), this);
    from->setObjectName(QStringLiteral("Label2"));
    from->move(Px(120), Px(270));
    auto* to = new QLabel(QStringLiteral("至"), this);
    to->setObjectName(QStringLiteral("Label1"));
    to->move(Px(2960), Px(270));
    auto makeDate = [this](const QString& name, int left) {
        // Both dates start at today, so confirming at once searches from today to today.
        auto* d = new QDateEdit(QDate::currentDate(), this);
        d->setObjectName(name);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        d->setGeometry(Px(left), Px(210), Px(1815), Px(330));
        return d;
    };
    first_ = makeDate(QStringLiteral("DTPicker1"), 1071);
    last_ = makeDate(QStringLiteral("DTPicker2"), 3227);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setAutoDefault(false);
    ok->setGeometry(Px(1043), Px(750), Px(1095), Px(375));
    connect(ok, &QPushButton::clicked, this, &SlipDateDialog::Confirm);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);
    cancel->setGeometry(Px(2963), Px(750), Px(1095), Px(375));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(Px(5100), Px(1290));
}

void SlipDateDialog::Confirm() {
    SlipFinder* finder = finder_;
    // The two dates are bound in order, first then last, to the date condition's two '?'.
    const app::SqlText sql = finder->HeaderSelection(finder->Config().dateCondition,
                                                     {DateText(first_->date()), DateText(last_->date())});
    WaitCursor wait;
    QString status;
    app::ResultSetPtr rs = app::RunSql(app::SqlText(QStringLiteral("select 1 from (") + sql.text +
                                                        QStringLiteral(") limit 1"),
                                                    sql.values),
                                       status);
    const bool found = rs && rs->RecordCount() > 0;
    wait.Restore();
    if (!rs) {
        // The dates chosen stay for another try.
        app::WarnReadFailed(status, this);
        return;
    }
    // Once the test has been read, the dialog closes whether or not a slip was found. The warning
    // or the header list then opens on the finder.
    accept();
    if (!found) Warn(kNoData, finder);
    else finder->OpenHeaderList(sql, finder);
}

}  // namespace forms
