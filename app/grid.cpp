/*
 * Provides a spreadsheet-like grid: a model that holds a header row and body cells in one
 * row-major array, and a table view that addresses them with the header as row 0. A body can be a
 * plain cell array or a RowSource read on demand, either column by column with formats or through
 * SourceColumn entries that may compute text. Any structural edit, and any body text written,
 * first calls materialize, which copies the source into cells and drops it. The view passes
 * shortcut keys up to its window. An application-wide filter lets the mouse wheel in a hooked
 * window scroll the focused grid one row at a time.
 */
#include "app/grid.h"

#include <QApplication>
#include <cmath>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QWheelEvent>

#include "app/shared.h"
#include "app/textutil.h"

namespace app {

// ---------------------------------------------------------------------------
QString CellText(const QVariant& v, ColFormat format) {
    // Numbers stored as double or 64-bit integers are formatted from their value. Money text is
    // parsed into cents and rendered again, so all money cells share one form.
    if (!v.isValid() || v.isNull()) return QString();
    const int type = v.typeId();
    if (type == QMetaType::Double || type == QMetaType::LongLong) {
        const double d = v.toDouble();
        return format == ColFormat::Money ? FormatMoney(d) : NumberText(d);
    }
    if (format == ColFormat::Money) return CentsText(MoneyCents(v.toString()));
    return v.toString();
}

namespace {

// A result set as rows of a grid.
class ResultRows : public RowSource {
public:
    explicit ResultRows(std::shared_ptr<const ResultSet> rs) : rs_(std::move(rs)) {}
    int RecordCount() const override { return rs_->RecordCount(); }
    int FieldCount() const override { return rs_->FieldCount(); }
    QVariant Value(int row, int col) const override { return rs_->Value(row, col); }

private:
    std::shared_ptr<const ResultSet> rs_;
};

}  // namespace

// row is a grid row, where 1 is the first record, so the source is read at row - 1. With
// SourceColumn entries, column c uses entry c - 1; otherwise grid column c shows field c - 1.
// Column 0 is never filled from the source.
QString FlexGridModel::sourceText(int row, int col) const {
    if (!columns_.empty()) {
        if (col < 1 || col > int(columns_.size())) return QString();
        const SourceColumn& sc = columns_[size_t(col) - 1];
        if (sc.field >= 0)
            return sc.field < source_->FieldCount() ? CellText(source_->Value(row - 1, sc.field), sc.format)
                                                    : QString();
        return sc.compute ? sc.compute(*this, row) : QString();
    }
    if (col < 1 || col > source_->FieldCount()) return QString();
    // formats_ is indexed by grid column, so formats_[1] applies to field 0; columns past its end
    // are Plain.
    const ColFormat f = col < int(formats_.size()) ? formats_[size_t(col)] : ColFormat::Plain;
    return CellText(source_->Value(row - 1, col - 1), f);
}

// Copies every body cell out of the source into cells_ and drops the source. Afterwards text comes
// only from cells_ and may be edited. Header cells are kept, and column 0 stays empty.
void FlexGridModel::materialize() {
    if (!source_) return;
    if (!columns_.empty()) {
        // Computed cells read the others as they show, so every cell is made
        // while the source is still there.
        std::vector<QString> cells(size_t(rows_) * cols_);
        for (int r = 1; r < rows_; ++r)
            for (int c = 1; c < cols_; ++c) cells[size_t(r) * cols_ + c] = sourceText(r, c);
        // The first cols_ entries of cells_ are the header row; they move into the new array
        // unchanged.
        for (int c = 0; c < cols_; ++c) cells[size_t(c)] = std::move(cells_[size_t(c)]);
        source_.reset();
        columns_.clear();
        cells_.swap(cells);
        return;
    }
    // The source is detached first, so the copying loop reads a local pointer while source_ is
    // already empty.
    std::shared_ptr<const RowSource> src = std::move(source_);
    source_.reset();
    std::vector<QString> cells(size_t(rows_) * cols_);
    for (int c = 0; c < cols_; ++c) cells[size_t(c)] = std::move(cells_[size_t(c)]);
    // Fields beyond the last grid column are dropped: with 5 fields and 4 columns only fields 0 to
    // 2 are copied.
    const int fields = std::min(src->FieldCount(), cols_ - 1);
    for (int r = 1; r < rows_; ++r)
        for (int f = 0; f < fields; ++f) {
            const ColFormat fm = f + 1 < int(formats_.size()) ? formats_[size_t(f) + 1] : ColFormat::Plain;
            cells[size_t(r) * cols_ + f + 1] = CellText(src->Value(r - 1, f), fm);
        }
    cells_.swap(cells);
}

void FlexGridModel::setSource(std::shared_ptr<const ResultSet> source, const std::vector<ColFormat>& formats) {
    setSource(std::shared_ptr<const RowSource>(std::make_shared<ResultRows>(std::move(source))), formats);
}

// Only the attached source counts. Example: rows_ 11 holds 10 records; the source now has 15, so
// model rows 10 to 14 are announced and rows_ becomes 16. A source that shrank is ignored.
void FlexGridModel::sourceGrew(const RowSource* source) {
    if (!source_ || source_.get() != source) return;
    const int rows = source_->RecordCount() + 1;
    if (rows <= rows_) return;
    beginInsertRows(QModelIndex(), rows_ - 1, rows - 2);
    rows_ = rows;
    endInsertRows();
}

void FlexGridModel::insertRowAt(int row) {
    // Row 1 inserts before the first record; row rows_ appends after the last. Values outside are
    // clamped into that range.
    row = std::clamp(row, 1, rows_);
    materialize();
    beginInsertRows(QModelIndex(), row - 1, row - 1);
    // The empty row goes in at offset row * cols_, directly after grid row row - 1. Colors move
    // with it only when colors exist.
    cells_.insert(cells_.begin() + ptrdiff_t(row) * cols_, size_t(cols_), QString());
    if (!colors_.empty()) colors_.insert(colors_.begin() + ptrdiff_t(row) * cols_, size_t(cols_), QColor());
    ++rows_;
    endInsertRows();
}

void FlexGridModel::removeRowAt(int row) {
    // The header row 0 and rows past the end are refused.
    if (row < 1 || row >= rows_) return;
    materialize();
    beginRemoveRows(QModelIndex(), row - 1, row - 1);
    const auto first = ptrdiff_t(row) * cols_;
    cells_.erase(cells_.begin() + first, cells_.begin() + first + cols_);
    if (!colors_.empty()) colors_.erase(colors_.begin() + first, colors_.begin() + first + cols_);
    --rows_;
    endRemoveRows();
}

// Keeps the header, clears all body cells and colors, and attaches the source; rows_ counts the
// header plus one row per record.
void FlexGridModel::setSource(std::shared_ptr<const RowSource> source, const std::vector<ColFormat>& formats) {
    beginResetModel();
    cells_.resize(size_t(cols_));
    colors_.clear();
    formats_ = formats;
    columns_.clear();
    source_ = std::move(source);
    rows_ = source_->RecordCount() + 1;
    endResetModel();
}

void FlexGridModel::setSource(std::shared_ptr<const RowSource> source, std::vector<SourceColumn> columns) {
    beginResetModel();
    cells_.resize(size_t(cols_));
    colors_.clear();
    formats_.clear();
    columns_ = std::move(columns);
    source_ = std::move(source);
    rows_ = source_->RecordCount() + 1;
    endResetModel();
}

// The header row is excluded: model row i is grid row i + 1.
int FlexGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_ - 1;
}

int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    const int r = index.row() + 1, c = index.column();
    const size_t at = size_t(r) * cols_ + c;
    switch (role) {
    case Qt::DisplayRole:
        // While a source is attached, cells_ holds only the header, so body text must come from
        // the source.
        return source_ ? sourceText(r, c) : cells_[at];
    case Qt::ForegroundRole:
        // colors_ may be empty or shorter than the grid, hence the bounds test; an invalid color
        // leaves the view's own foreground.
        if (at < colors_.size() && colors_[at].isValid()) return colors_[at];
        return QVariant();
    case Qt::TextAlignmentRole:
        // An alignment of 0, or a column never set, falls back to left and vertically centered.
        return QVariant::fromValue(c < int(align_.size()) && align_[c] ? align_[c]
                                                                        : (Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return QVariant();
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < cols_)
        return cells_[size_t(section)];
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return QString();
    return QVariant();
}

// Emits no model signals of its own; setRows and setCols bracket it. Both sizes stay at least 1,
// so the header row always exists.
void FlexGridModel::resize(int rows, int cols) {
    materialize();
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    // With an unchanged column count the row-major layout is unchanged, so growing or shrinking
    // the tail is enough.
    if (cols == cols_) {
        cells_.resize(size_t(rows) * cols);
        if (!colors_.empty()) colors_.resize(size_t(rows) * cols);
    } else {
        // A new column count changes every row's offset, so cells are copied one by one into a
        // fresh array; cells outside the smaller of the two sizes are dropped.
        std::vector<QString> cells(size_t(rows) * cols);
        std::vector<QColor> colors(colors_.empty() ? 0 : size_t(rows) * cols);
        for (int r = 0; r < std::min(rows, rows_); ++r)
            for (int c = 0; c < std::min(cols, cols_); ++c) {
                cells[size_t(r) * cols + c] = std::move(cells_[size_t(r) * cols_ + c]);
                if (!colors.empty()) colors[size_t(r) * cols + c] = colors_[size_t(r) * cols_ + c];
            }
        cells_.swap(cells);
        colors_.swap(colors);
    }
    rows_ = rows;
    cols_ = cols;
}

// Announces exactly the rows that change. From rows_ 5 to 3, model rows 2 to 3, which are grid
// rows 3 and 4, are removed.
void FlexGridModel::setRows(int rows) {
    rows = std::max(rows, 1);
    if (rows == rows_) return;
    if (rows > rows_) {
        beginInsertRows(QModelIndex(), rows_ - 1, rows - 2);
        resize(rows, cols_);
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), rows - 1, rows_ - 2);
        resize(rows, cols_);
        endRemoveRows();
    }
}

// A column change moves every cell, so the whole model is reset.
void FlexGridModel::setCols(int cols) {
    cols = std::max(cols, 1);
    if (cols == cols_) return;
    beginResetModel();
    resize(rows_, cols);
    endResetModel();
}

// Out-of-range cells read as empty rather than failing.
QString FlexGridModel::text(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return QString();
    if (source_ && row > 0) return sourceText(row, col);
    return cells_[size_t(row) * cols_ + col];
}

void FlexGridModel::setText(int row, int col, const QString& text) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return;
    // Writing a body cell first turns the source into cells, or the write would be hidden by the
    // source. Header writes need no such step.
    if (row > 0) materialize();
    cells_[size_t(row) * cols_ + col] = text;
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, col, col);
    else
        emit dataChanged(index(row - 1, col), index(row - 1, col), {Qt::DisplayRole});
}

void FlexGridModel::setColor(int row, int col, const QColor& color) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return;
    // The color array is allocated on first use and is not tied to the source, so coloring does
    // not materialize. A later setSource or setBody clears it.
    if (colors_.empty()) colors_.resize(size_t(rows_) * cols_);
    colors_[size_t(row) * cols_ + col] = color;
    if (row > 0) emit dataChanged(index(row - 1, col), index(row - 1, col), {Qt::ForegroundRole});
}

QColor FlexGridModel::color(int row, int col) const {
    if (colors_.empty() || row < 0 || row >= rows_ || col < 0 || col >= cols_) return QColor();
    return colors_[size_t(row) * cols_ + col];
}

// Column alignments outlive setSource, setBody and column-count changes.
void FlexGridModel::setAlignment(int col, Qt::Alignment a) {
    if (col < 0) return;
    if (int(align_.size()) <= col) align_.resize(size_t(col) + 1);
    align_[size_t(col)] = a;
}

// Replaces the body while keeping the header. With rows 3 and cols_ 4 the body takes 8 cells: of
// 10 given, the first 8 are used; of 5 given, the last 3 are empty.
void FlexGridModel::setBody(int rows, std::vector<QString>&& cells) {
    beginResetModel();
    source_.reset();
    columns_.clear();
    cells_.resize(size_t(cols_));
    rows = std::max(rows, 1);
    std::vector<QString> all;
    all.reserve(size_t(rows) * cols_);
    for (int c = 0; c < cols_; ++c) all.push_back(cells_[size_t(c)]);
    const size_t body = size_t(rows - 1) * cols_;
    if (cells.size() >= body) {
        for (size_t i = 0; i < body; ++i) all.push_back(std::move(cells[i]));
    } else {
        for (auto& s : cells) all.push_back(std::move(s));
        all.resize(size_t(rows) * cols_);
    }
    cells_.swap(all);
    colors_.clear();
    rows_ = rows;
    endResetModel();
}

// ---------------------------------------------------------------------------
FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new FlexGridModel(this)) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control; it never moves the current
    // row, on which modify and delete act.
    setTabKeyNavigation(false);
    // Scrolling by item makes the vertical scroll bar value the index of the top record, which
    // TopRow and SetTopRow rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setAlternatingRowColors(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setStretchLastSection(false);
    // Any change of current cell, row or column alike, emits RowColChange.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { emit RowColChange(); });
}

FlexGrid::~FlexGrid() {
    // WheelGrid must not point at a destroyed grid, since the wheel filter would still reach
    // through it.
    if (WheelGrid == this) WheelGrid = nullptr;
}

void FlexGrid::SetRows(int rows) { model_->setRows(rows); }

void FlexGrid::SetCols(int cols) {
    model_->setCols(cols);
    // Stored widths, in twips, are applied again to the columns that now exist.
    for (int c = 0; c < int(widths_.size()) && c < cols; ++c) SetColWidth(c, widths_[size_t(c)]);
}

// Grid rows count the header as 0, so 0 also means no current record.
int FlexGrid::Row() const {
    if (Rows() <= 1) return 0;
    QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void FlexGrid::SetRow(int row) {
    if (row < 1 || row >= Rows()) return;
    // Keeps the current column when moving to another record.
    int col = std::max(0, currentIndex().isValid() ? currentIndex().column() : 0);
    QModelIndex idx = model_->index(row - 1, col);
    setCurrentIndex(idx);
    scrollTo(idx);
}

int FlexGrid::Col() const {
    QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : 0;
}

void FlexGrid::SetCol(int col) {
    if (col < 0 || col >= Cols() || Rows() <= 1) return;
    // currentIndex().row() is already a model row, so it is passed on without conversion.
    int row = currentIndex().isValid() ? currentIndex().row() : 0;
    setCurrentIndex(model_->index(row, col));
}

int FlexGrid::TopRow() const {
    if (Rows() <= 1) return 1;
    // Returns 1 for an empty body, matching the first record.
    return verticalScrollBar()->value() + 1;
}

void FlexGrid::SetTopRow(int row) {
    if (Rows() <= 1) return;
    row = std::clamp(row, 1, Rows() - 1);
    verticalScrollBar()->setValue(row - 1);
}

int FlexGrid::ColWidth(int col) const {
    // Widths set through SetColWidth are reported as stored. Otherwise the measured pixel width is
    // converted to twips, with a hidden column counting as 0.
    if (col < 0 || col >= int(widths_.size())) return isColumnHidden(col) ? 0 : columnWidth(col) * TwipsPerPixel;
    return widths_[size_t(col)];
}

void FlexGrid::SetColWidth(int col, int twips) {
    if (col < 0) return;
    if (int(widths_.size()) <= col) widths_.resize(size_t(col) + 1, -1);
    widths_[size_t(col)] = twips;
    if (col >= Cols()) return;
    // A width of zero or less hides the column. A width for a column not yet present is kept, and
    // SetCols applies it later.
    if (twips <= 0) {
        setColumnHidden(col, true);
    } else {
        setColumnHidden(col, false);
        setColumnWidth(col, std::max(1, twips / TwipsPerPixel));
    }
}

void FlexGrid::SetCaptions(const QStringList& captions) {
    // The column count follows the number of captions.
    if (Cols() != captions.size()) SetCols(int(captions.size()));
    for (int c = 0; c < captions.size(); ++c) model_->setText(0, c, captions[c]);
}

QStringList FlexGrid::Captions() const {
    QStringList out;
    for (int c = 0; c < Cols(); ++c) out << TextMatrix(0, c);
    return out;
}

void FlexGrid::ClearBody() { model_->setBody(1, {}); }

void FlexGrid::SetColFormat(int col, ColFormat f) {
    if (col < 0) return;
    if (int(formats_.size()) <= col) formats_.resize(size_t(col) + 1, ColFormat::Plain);
    formats_[size_t(col)] = f;
}

// The result is copied once into shared storage that the model keeps.
int FlexGrid::FillFromResult(const ResultSet& rs) { return FillFromResult(std::make_shared<const ResultSet>(rs)); }

int FlexGrid::FillFromResult(std::unique_ptr<ResultSet>&& rs) {
    return FillFromResult(std::shared_ptr<const ResultSet>(std::move(rs)));
}

int FlexGrid::FillFromResult(std::shared_ptr<const ResultSet> rs) {
    if (!rs) {
        ClearBody();
        return 0;
    }
    const int fields = rs->FieldCount();
    // Column 0 is never filled from a source, so fields need one more column than their count.
    if (Cols() < fields + 1) SetCols(fields + 1);
    const int n = rs->RecordCount();
    model_->setSource(std::move(rs), formats_);
    return n;
}

int FlexGrid::FillFromResult(std::shared_ptr<const ResultSet> rs, std::vector<SourceColumn> columns) {
    if (!rs) {
        ClearBody();
        return 0;
    }
    return FillFromRows(std::make_shared<ResultRows>(std::move(rs)), std::move(columns));
}

int FlexGrid::FillFromRows(std::shared_ptr<const RowSource> rows) {
    if (!rows) {
        ClearBody();
        return 0;
    }
    const int fields = rows->FieldCount();
    if (Cols() < fields + 1) SetCols(fields + 1);
    const int n = rows->RecordCount();
    model_->setSource(std::move(rows), formats_);
    return n;
}

int FlexGrid::FillFromRows(std::shared_ptr<const RowSource> rows, std::vector<SourceColumn> columns) {
    if (!rows) {
        ClearBody();
        return 0;
    }
    // Each SourceColumn fills grid column index + 1, so the grid needs one column beyond their
    // count.
    if (Cols() < int(columns.size()) + 1) SetCols(int(columns.size()) + 1);
    const int n = rows->RecordCount();
    model_->setSource(std::move(rows), std::move(columns));
    return n;
}

void FlexGrid::SourceGrew(const RowSource* rows) { model_->sourceGrew(rows); }

// The header, a row index below 1, and a grid with no source always count as read. Otherwise the
// source says, and may fill *status.
bool FlexGridModel::rowRead(int row, QString* status) const {
    return !source_ || row < 1 || source_->RowRead(row - 1, status);
}

void FlexGrid::InsertRow(int row) {
    model_->insertRowAt(row);
}

void FlexGrid::RemoveRow(int row) {
    const int current = Row();
    model_->removeRowAt(row);
    if (Rows() <= 1) {
        setCurrentIndex(QModelIndex());
        return;
    }
    // Keeps the same record selected. Current 5 with row 3 removed becomes 4. A current row before
    // the removed one stays, and the result is clamped to the last row.
    if (current >= 1) SetRow(std::min(current > row ? current - 1 : current, Rows() - 1));
}

double FlexGrid::SumColumn(int col) const {
    NumberSum sum;
    // Reads cell text, so computed and source cells are summed as shown.
    for (int r = 1; r < Rows(); ++r) sum.Add(TextMatrix(r, col));
    return sum.Value();
}

Cents FlexGrid::SumCents(int col) const {
    Cents cents = 0;
    // Summed as integer cents, so no floating-point rounding builds up.
    for (int r = 1; r < Rows(); ++r) cents += MoneyCents(TextMatrix(r, col));
    return cents;
}

void FlexGrid::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // Keys the window acts on are ignored here so they travel up to the parent widgets. Arrow and
    // page keys still move inside the grid.
    const bool passUp = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space ||
                        k == Qt::Key_Delete || k == Qt::Key_Escape || (k >= Qt::Key_F1 && k <= Qt::Key_F12) ||
                        (ctrl && k >= Qt::Key_A && k <= Qt::Key_Z);
    if (passUp) {
        e->ignore();
        return;
    }
    QTableView::keyPressEvent(e);
}

void FlexGrid::focusInEvent(QFocusEvent* e) {
    // The focused grid is the one the wheel filter scrolls.
    WheelGrid = this;
    QTableView::focusInEvent(e);
}

void FlexGrid::focusOutEvent(QFocusEvent* e) {
    if (WheelGrid == this) WheelGrid = nullptr;
    QTableView::focusOutEvent(e);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    emit DoubleClicked();
}

// ---------------------------------------------------------------------------
namespace {

// Installed once on the application. It turns wheel events inside hooked windows into one-row
// scrolls of the focused grid.
class WheelHook : public QObject {
public:
    QSet<QWidget*> windows;

    // The hooked window the widget belongs to: the nearest hooked widget up the
    // parent chain, not crossing into another top-level window.
    QWidget* HookedWindowOf(QWidget* w) const {
        for (; w; w = w->parentWidget()) {
            if (windows.contains(w)) return w;
            if (w->isWindow()) return nullptr;
        }
        return nullptr;
    }

    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::Wheel || !obj->isWidgetType()) return false;
        QWidget* target = static_cast<QWidget*>(obj);
        QWidget* window = HookedWindowOf(target);
        if (!window) return false;
        // Only a focused grid inside the same hooked window is scrolled. Each event moves exactly
        // one row whatever its size, and zero deltas count as downward.
        FlexGrid* grid = WheelGrid;
        if (grid && window->isAncestorOf(grid)) {
            auto* we = static_cast<QWheelEvent*>(ev);
            const int dy = we->angleDelta().y() != 0 ? we->angleDelta().y() : we->pixelDelta().y();
            if (dy <= 0)
                grid->SetTopRow(grid->TopRow() + 1);
            else if (grid->TopRow() > 1)
                grid->SetTopRow(grid->TopRow() - 1);
            // The event is consumed, so the widget under the pointer does not scroll as well.
            return true;
        }
        // No focused grid: a grid under the pointer does not scroll by itself.
        for (QWidget* w = target; w && w != window; w = w->parentWidget())
            if (qobject_cast<FlexGrid*>(w)) return true;
        return false;
    }
};

// Created on first use and never deleted. It is installed only when a QApplication already exists.
WheelHook* Hook() {
    static WheelHook* hook = nullptr;
    if (!hook) {
        hook = new WheelHook;
        if (qApp) qApp->installEventFilter(hook);
    }
    return hook;
}

}  // namespace

void HookGridWheel(QWidget* window) {
    if (!window) return;
    WheelHook* hook = Hook();
    hook->windows.insert(window);
    // Removed again when the window is destroyed, so the set never holds a dangling pointer.
    QObject::connect(window, &QObject::destroyed, hook, [hook, window] { hook->windows.remove(window); });
}

// Removing a window that was never hooked does nothing.
void UnhookGridWheel(QWidget* window) { Hook()->windows.remove(window); }

bool IsGridWheelHooked(QWidget* window) { return Hook()->windows.contains(window); }

}  // namespace app
