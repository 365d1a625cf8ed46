#include "forms/lookuppicker.h"

#include "app/grid.h"
#include "app/textutil.h"
#include "forms/editform.h"
#include "forms/pagedrows.h"

#include <QAction>
#include <algorithm>
#include <cmath>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>

namespace forms {

LookupPicker::LookupPicker(const PickerConfig& config, QWidget* parent) : QDialog(parent), config_(config) {
    setObjectName(config_.formName);
    setWindowFlags(config_.sizable ? Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                         Qt::WindowMinMaxButtonsHint
                                   : kFixedDialogFlags);
    setWindowTitle(config_.caption);
    opener = parent;
    app::HookGridWheel(this);

    title_ = MakeTitleLabel(config_.title, config_.kaiTitle, config_.titlePoints, this);

    if (!config_.searchColumns.empty()) {
        // The type-ahead row: 搜索：[column][text]
        searchLabel_ = new QLabel(QStringLiteral("搜索："), this);
        searchLabel_->setObjectName(QStringLiteral("Label1"));
        searchLabel_->adjustSize();
        searchColumn_ = new QComboBox(this);
        searchColumn_->setObjectName(QStringLiteral("Combo2"));
        for (const PickerSearchColumn& c : config_.searchColumns) searchColumn_->addItem(c.caption, c.column);
        searchColumn_->setCurrentIndex(0);
        searchColumn_->adjustSize();
        searchBox_ = new QLineEdit(this);
        searchBox_->setObjectName(QStringLiteral("Text1"));
        searchBox_->installEventFilter(this);
        connect(searchBox_, &QLineEdit::textChanged, this, &LookupPicker::TypeAhead);
        connect(searchColumn_, &QComboBox::currentIndexChanged, this, &LookupPicker::ReadCountsLater);
    }

    grid_ = new app::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("msgList"));
    grid_->installEventFilter(this);
    connect(grid_, &app::FlexGrid::DoubleClicked, this, &LookupPicker::Choose);

    // Along the bottom: the toolbar, then 选中 / 取消 / 增加.
    bar_ = new QToolBar(this);
    bar_->setObjectName(QStringLiteral("Toolbar1"));
    auto addAction = [this](const QString& key, const QString& text, void (LookupPicker::*slot)()) {
        QAction* a = bar_->addAction(text);
        a->setObjectName(key);
        connect(a, &QAction::triggered, this, slot);
    };
    if (!config_.query.caption.isEmpty()) addAction(QStringLiteral("quire"), config_.query.caption, &LookupPicker::Query);
    if (config_.search.dialog) addAction(QStringLiteral("allquire"), config_.search.caption, &LookupPicker::Search);
    addAction(QStringLiteral("allsee"), QStringLiteral("全部显示"), &LookupPicker::ShowAllCommand);
    bar_->adjustSize();

    std::vector<std::pair<QString, QString>> buttons{{QStringLiteral("cmdshoose"), config_.chooseCaption},
                                                     {QStringLiteral("cmdcancel"), config_.cancelCaption}};
    if (config_.editor) buttons.emplace_back(QStringLiteral("cmdAdd"), config_.addCaption);
    for (const auto& [name, text] : buttons) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        // 1100 twips, or wider where the caption needs it.
        b->resize(std::max(Px(1100), b->fontMetrics().horizontalAdvance(text) + 16), Px(375));
        buttons_.push_back(b);
        if (name == QLatin1String("cmdshoose")) connect(b, &QPushButton::clicked, this, &LookupPicker::Choose);
        else if (name == QLatin1String("cmdcancel")) connect(b, &QPushButton::clicked, this, &LookupPicker::Cancel);
        else connect(b, &QPushButton::clicked, this, &LookupPicker::AddRecord);
    }
    // The buttons one width, the widest caption's.
    int buttonWidth = 0;
    for (QPushButton* b : buttons_) buttonWidth = std::max(buttonWidth, b->width());
    for (QPushButton* b : buttons_) b->resize(buttonWidth, b->height());
    InitListGrid(grid_, config_.columns);
    const QSize size(std::max(Px(config_.width), MinimumWidth()), Px(config_.height));
    if (config_.sizable) {
        setMinimumWidth(MinimumWidth());
        resize(size);
    } else {
        setFixedSize(size);
    }
    PlaceControls();
}

// The narrowest window that shows the search row and the bottom row whole:
// the toolbar and every button beside it.
int LookupPicker::MinimumWidth() const {
    const int n = int(buttons_.size());
    const int buttons = n * buttons_.front()->width() + (n - 1) * ButtonGap();
    int width = Px(50) + bar_->width() + Px(100) + buttons + Px(100);
    if (searchBox_)
        width = std::max(width, Px(100) + searchLabel_->width() + std::max(searchColumn_->sizeHint().width(), Px(1600)) +
                                    Px(3000) + Px(100));
    return width;
}

int LookupPicker::ButtonGap() const { return buttons_.size() == 2 ? Px(100) : Px(50); }

// From top to bottom: the title, the search row, the grid, and along the
// bottom the toolbar on the left with the buttons centred beside it. A window
// made smaller than the title allows keeps its controls where they were.
void LookupPicker::PlaceControls() {
    const int W = width();
    const int H = height();
    const int th = title_->height();
    if (H < 10 * th || W * 2 < 3 * title_->width()) return;
    const int titleTop = th / 2;
    title_->move((W - title_->width()) / 2, titleTop);
    int gridTop = titleTop + th * 3 / 2;
    if (searchBox_) {
        const int h = searchColumn_->sizeHint().height();
        searchLabel_->move(Px(100), gridTop + (h - searchLabel_->height()) / 2);
        searchColumn_->setGeometry(searchLabel_->geometry().right() + 1, gridTop,
                                   std::max(searchColumn_->sizeHint().width(), Px(1600)), h);
        searchBox_->setGeometry(searchColumn_->geometry().right() + 1, gridTop, Px(3000), h);
        gridTop = searchBox_->geometry().bottom() + 1;
    }
    const int barHeight = bar_->height();
    grid_->setGeometry(Px(100), gridTop, W - Px(200), std::max(Px(600), H - gridTop - barHeight - Px(200)));
    const int gridBottom = grid_->geometry().bottom() + 1;
    bar_->move(Px(50), gridBottom + Px(100));
    // The buttons centred on the window, never over the toolbar.
    const int bw = buttons_.front()->width();
    const int bh = buttons_.front()->height();
    const int gap = ButtonGap();
    const int n = int(buttons_.size());
    int left = std::max((W - n * bw - (n - 1) * gap) / 2, bar_->geometry().right() + Px(100));
    const int top = gridBottom + (H - gridBottom - bh) / 2;
    for (QPushButton* b : buttons_) {
        b->move(left, top);
        left += bw + gap;
    }
}

void LookupPicker::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (title_) PlaceControls();
}

LookupPicker::~LookupPicker() {
    app::UnhookGridWheel(this);
}

void LookupPicker::ShowData() {
    counts_.Forget();
    Fill(-1);
    ReadCountsLater();
}

void LookupPicker::Fill(int knownCount) {
    lastFailed_ = false;
    if (knownCount == 0) {
        // Counted to nothing: no statement to run.
        grid_->ClearBody();
        ApplyCurrentRow(grid_, config_.currentRow);
        return;
    }
    const bool computed = std::any_of(config_.columns.begin(), config_.columns.end(),
                                      [](const GridColumn& c) { return bool(c.compute); });
    QString status;
    bool ok;
    if (computed) {
        ok = FillGrid(grid_, config_.columns, txtSQL, config_.currentRow, {}, nullptr, &status);
    } else {
        // Only the rows in view are read; the count is exact.
        ok = FillGridPaged(grid_, txtSQL, knownCount, PagedCount::WithFirstPage, &status);
        ApplyCurrentRow(grid_, config_.currentRow);
    }
    // A list that cannot be read is no empty match: the user is told why,
    // and what was typed stays. (A picker given no statement lists nothing.)
    lastFailed_ = !ok && !txtSQL.isEmpty();
    if (lastFailed_) app::WarnReadFailed(status, this);
}

QString LookupPicker::SearchColumnSql() const {
    const int at = searchColumn_ ? std::max(0, searchColumn_->currentIndex()) : 0;
    const PickerSearchColumn& c = config_.searchColumns.at(size_t(at));
    return c.number ? NumberAsShownSql(app::TrimBlanks(c.column)) : app::TrimBlanks(c.column);
}

namespace {

// For a number column and a typed plain decimal ("12", "12.5"): a condition on
// the stored number that every row whose shown text begins with typed meets,
// and few others, so that the text is made only for those rows (the ranges
// are widened a little against rounding; the text match stays the judge).
// Empty when typed is no plain decimal.
QString NumberPrefixCondition(const QString& column, const QString& typed, QVariantList* values) {
    static const QRegularExpression plain(QStringLiteral("^([0-9]+)(\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = plain.match(typed);
    if (!m.hasMatch()) return QString();
    const QString whole = m.captured(1);
    std::vector<std::pair<double, double>> ranges;
    const bool leadingZero = whole.size() > 1 && whole.front() == QLatin1Char('0');
    if (!m.captured(2).isEmpty()) {
        // "12.5" begins the numbers from 12.5 up to 12.6; "12." those from 12 up to 13.
        const QString fraction = m.captured(3);
        const double low = (whole + QLatin1Char('.') + fraction).toDouble();
        if (!leadingZero) ranges.push_back({low, low + std::pow(10.0, -double(fraction.size()))});
    } else if (whole == QLatin1String("0")) {
        ranges.push_back({0.0, 1.0});
    } else if (!leadingZero) {
        // "12" begins 12, 12.x, 120 to 129.x, 1200 to 1299.x, ...
        const double d = whole.toDouble();
        for (double scale = 1; d * scale < 1e15; scale *= 10) ranges.push_back({d * scale, (d + 1) * scale});
    }
    QStringList terms;
    for (const auto& [low, high] : ranges) {
        terms << QStringLiteral("(%1>=? and %1<?)").arg(column);
        *values << low - std::fabs(low) * 1e-12 << high + std::fabs(high) * 1e-12;
    }
    // Numbers too large for the ranges, and texts kept in the column, go to
    // the text match.
    terms << QStringLiteral("%1>=1e15").arg(column) << QStringLiteral("typeof(%1)='text'").arg(column);
    return QStringLiteral("(") + terms.join(QStringLiteral(" or ")) + QStringLiteral(")");
}

// The ordering with every term behind a unary plus: the same order (the
// column's collation stays), but no index walked for it, so the planner
// finds the rows by the condition and sorts them.
QString SortedAfterwards(const QString& order) {
    static const QRegularExpression head(QStringLiteral("^\\s*order\\s+by\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(order);
    if (!m.hasMatch() || order.contains(QLatin1Char('('))) return order;
    QStringList terms = order.mid(m.capturedEnd()).split(QLatin1Char(','));
    for (QString& t : terms) t = QLatin1Char('+') + t.trimmed();
    return QStringLiteral("order by ") + terms.join(QLatin1Char(','));
}

}  // namespace

app::SqlText LookupPicker::SearchStatement(const QString& typed, bool fewMatches) const {
    const QString text = config_.trimSearch ? app::TrimBlanks(typed) : typed;
    // The column comes from the fixed list; the text is a bound value.
    const int at = searchColumn_ ? std::max(0, searchColumn_->currentIndex()) : 0;
    const PickerSearchColumn& c = config_.searchColumns.at(size_t(at));
    QVariantList values;
    QString condition;
    if (c.number) {
        condition = NumberPrefixCondition(app::TrimBlanks(c.column), text, &values);
        if (!condition.isEmpty()) condition += QStringLiteral(" and ");
    }
    condition += SearchColumnSql() + QStringLiteral(" like ?");
    values << text + QLatin1Char('%');
    return config_.showAll.Filtered(condition, values, fewMatches ? SortedAfterwards(config_.showAll.order) : QString());
}

void LookupPicker::ReadCountsLater() {
    // Read while the picker waits for the next key, once it has been drawn;
    // not after a list that could not be read (the file would be waited for
    // again in vain, and the list counts by its statement meanwhile).
    if (!config_.searchColumns.empty())
        QTimer::singleShot(20, this, [this] {
            if (!lastFailed_) ReadCounts();
        });
}

void LookupPicker::ReadCounts() {
    const int at = searchColumn_ ? std::max(0, searchColumn_->currentIndex()) : 0;
    if (counts_.IsRead() && countsColumn_ == at) return;
    counts_.Forget();
    countsColumn_ = at;
    // The show-all statement's own rows, grouped by what LIKE compares.
    const ViewStatement& v = config_.showAll;
    static const QRegularExpression from(QStringLiteral("\\sfrom\\s"), QRegularExpression::CaseInsensitiveOption);
    const qsizetype f = v.select.indexOf(from);
    if (f < 0) return;
    QString sql = QStringLiteral("select cast(") + SearchColumnSql() + QStringLiteral(" as text), count(*)") + v.select.mid(f);
    if (!v.where.isEmpty()) sql += QStringLiteral(" where ") + v.where;
    sql += QStringLiteral(" group by 1");
    // A failure leaves the counting to the list's statement: nothing is
    // taken for a count of none, and the next refill tries again.
    counts_.Read(app::SqlText(sql, v.values));
}

// The exact length of the list for typed, from the rows counted by the search
// column's value; -1 while they are not read (the list then counts by a
// statement, and they are read after it).
int LookupPicker::KnownCount(const QString& typed) {
    const int at = searchColumn_ ? std::max(0, searchColumn_->currentIndex()) : 0;
    if (!counts_.IsRead() || countsColumn_ != at) {
        ReadCountsLater();
        return -1;
    }
    return counts_.Count(config_.trimSearch ? app::TrimBlanks(typed) : typed);
}

void LookupPicker::TypeAhead() {
    if (config_.searchColumns.empty()) return;
    const int known = KnownCount(searchBox_->text());
    txtSQL = SearchStatement(searchBox_->text(), known >= 0 && known <= kFewMatches);
    Fill(known);
}

QPushButton* LookupPicker::Button(const QString& objectName) const {
    return findChild<QPushButton*>(objectName);
}

QAction* LookupPicker::ToolAction(const QString& key) const {
    return findChild<QAction*>(key);
}

bool LookupPicker::WriteTarget() {
    const PickerTarget* t = nullptr;
    if (!config_.target) {
        t = &config_.targets.front();
    } else {
        for (const PickerTarget& candidate : config_.targets)
            if (candidate.value == *config_.target) t = &candidate;
    }
    if (!t) {
        if (!config_.closeOnUnknownTarget) return false;   // nothing written, the picker stays open
        accept();
        return true;
    }
    const int row = grid_->Row();
    QStringList cells;
    for (int c = 0; c < grid_->Cols(); ++c) cells << app::TrimBlanks(grid_->TextMatrix(row, c));
    QPointer<QWidget> w = opener;
    // The flag comes before the first write: the opener's change handlers
    // tell a picked value from a typed one by it.
    if (t->flag) *t->flag = 1;
    if (t->emptyPairFirst && t->writes.size() >= 2) {
        SetBoxText(w, t->writes[0].box, QString());
        SetBoxText(w, t->writes[1].box, QString());
    }
    for (const PickerWrite& pw : t->writes)
        if (w) SetBoxText(w, pw.box, cells.value(pw.column));
    accept();
    if (w && !t->focus.isEmpty())
        if (QWidget* f = w->findChild<QWidget*>(t->focus)) f->setFocus(Qt::OtherFocusReason);
    return true;
}

void LookupPicker::Choose() {
    if (!config_.targets.empty() && config_.flagBeforeRowCheck) {
        // This picker's flag is set by every choose, a row chosen or not.
        const PickerTarget* t = &config_.targets.front();
        if (config_.target)
            for (const PickerTarget& candidate : config_.targets)
                if (candidate.value == *config_.target) t = &candidate;
        if (t->flag) *t->flag = 1;
    }
    if (config_.pickState) *config_.pickState = 1;
    if (grid_->Rows() < 2 || grid_->Row() < 1) return;
    if (!TakenRowRead(grid_, grid_->Row(), this)) return;
    if (!config_.targets.empty()) {
        WriteTarget();
        return;
    }
    QStringList cells;
    const int row = grid_->Row();
    for (int c = 1; c < grid_->Cols(); ++c) cells << app::TrimBlanks(grid_->TextMatrix(row, c));
    auto write = chooser;
    accept();
    if (write) write(cells);
}

void LookupPicker::Cancel() {
    reject();
}

void LookupPicker::AddRecord() {
    if (!config_.editor) return;
    if (config_.editMode) *config_.editMode = 3;
    if (QDialog* d = config_.editor(this, app::SqlText(), this)) OpenModal(d);
}

void LookupPicker::Query() { RunQueryCommand(config_.query, this, this); }

void LookupPicker::Search() { RunSearchCommand(config_.search, this, this); }

void LookupPicker::ShowAllCommand() {
    WaitCursor wait;
    ShowAll();
}

void LookupPicker::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!loaded_) {
        loaded_ = true;
        if (config_.alignToOpener && opener) {
            const QRect o = opener->frameGeometry();
            move(o.left() + o.width() - frameGeometry().width(), o.top());
        }
        ShowData();
        if (config_.focusGridOnOpen) grid_->setFocus(Qt::OtherFocusReason);
        else if (searchBox_) searchBox_->setFocus(Qt::OtherFocusReason);
    }
}

void LookupPicker::keyPressEvent(QKeyEvent* e) {
    if (IsEnterKey(e)) return;   // Enter chooses only from the grid
    QDialog::keyPressEvent(e);
}

bool LookupPicker::eventFilter(QObject* watched, QEvent* event) {
    if (searchBox_ && watched == searchBox_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(k)) {
            // One row listed: it is chosen; otherwise on to the grid.
            if (grid_->Rows() == 2) {
                if (grid_->Row() < 1) grid_->SetRow(1);
                Choose();
            } else {
                grid_->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
        if (k->key() == Qt::Key_Escape) return true;   // the search box only edits
        return QDialog::eventFilter(watched, event);
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(k)) {
            Choose();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            Cancel();
            return true;
        }
        if (!config_.gridQueryKeys) return QDialog::eventFilter(watched, event);
        if (k->key() == Qt::Key_F2) {
            Query();
            return true;
        }
        if (k->key() == Qt::Key_S && CtrlOnly(k)) {
            ShowAllCommand();
            return true;
        }
    } else if (watched == grid_ && event->type() == QEvent::ShortcutOverride && config_.gridQueryKeys) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_S && (k->modifiers() & Qt::ControlModifier)) {
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

GridColumns PickerColumns(std::initializer_list<std::pair<const char*, int>> list) {
    GridColumns out;
    for (const auto& [caption, width] : list) out.push_back({QString::fromUtf8(caption), width});
    return out;
}

std::vector<PickerSearchColumn> PickerSearchColumns(std::initializer_list<std::pair<const char*, const char*>> list) {
    std::vector<PickerSearchColumn> out;
    for (const auto& [caption, column] : list) out.push_back({QString::fromUtf8(caption), QString::fromUtf8(column)});
    return out;
}

PickerTarget CodeNamePair(int value, int* flag, const char* code, const char* name, const char* focus) {
    PickerTarget t;
    t.value = value;
    t.flag = flag;
    t.writes = {{1, QString::fromUtf8(code)}, {2, QString::fromUtf8(name)}};
    t.emptyPairFirst = true;
    t.focus = QString::fromUtf8(focus);
    return t;
}

LookupPicker* OpenPicker(const PickerConfig& config, QWidget* opener) {
    WaitCursor wait;
    auto* picker = new LookupPicker(config, opener);
    picker->txtSQL = config.showAll.Text();
    OpenModal(picker);
    return picker;
}

}  // namespace forms
