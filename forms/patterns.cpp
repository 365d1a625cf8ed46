/*
 * Builds SQL text for a view's statement and its filtered forms, sets up and refills the list
 * grids from a query result, and supplies small window and key helpers for the list forms.
 * InitListGrid sets the captions, widths and formats first, so that grid column i+1 belongs to
 * GridColumn i. FillGrid then runs the statement and either lets the grid take the whole result or
 * fills it row by row, when a column is computed or a filter is given. In every case it finishes
 * by applying the current-row rule. ViewStatement keeps no state beyond its pieces: Text and
 * Filtered only join them.
 */
#include "forms/patterns.h"

#include "app/grid.h"
#include "app/seams.h"
#include "app/textutil.h"

#include <QApplication>
#include <algorithm>
#include <QAction>
#include <QDialog>
#include <QToolBar>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>

namespace forms {

// The pieces are joined with single blanks. For example, select "select * from t", an empty where
// and order "order by a" give "select * from t order by a". The bound values are passed on
// unchanged.
app::SqlText ViewStatement::Text() const {
    QString s = select;
    if (!where.isEmpty()) s += QStringLiteral(" where ") + where;
    if (!order.isEmpty()) s += QLatin1Char(' ') + order;
    return app::SqlText(s, values);
}

app::SqlText ViewStatement::Filtered(const QString& condition, const QVariantList& values,
                                     const QString& orderOverride) const {
    // " where " is always added. With where "a.id=b.id" and condition "x like ?" the result is
    // "... where a.id=b.id and x like ?". The condition is appended without parentheses, so a
    // caller passing an OR wraps it itself, as BuildSearch does.
    QString s = select + QStringLiteral(" where ");
    if (!where.isEmpty()) s += where + QStringLiteral(" and ");
    s += condition;
    const QString& o = orderOverride.isEmpty() ? order : orderOverride;
    if (!o.isEmpty()) s += QLatin1Char(' ') + o;
    // The view's values come first, so they match the markers of where, which stand before the
    // condition's markers.
    return app::SqlText(s, this->values + values);
}

void InitListGrid(app::FlexGrid* grid, const GridColumns& columns) {
    QStringList captions;
    // Column 0 has an empty caption, so the grid has columns.size() + 1 columns.
    captions << QString();
    for (const GridColumn& c : columns) captions << c.caption;
    grid->SetCaptions(captions);
    grid->ClearBody();
    for (int c = 0; c < grid->Cols(); ++c) grid->SetColAlignment(c, Qt::AlignLeft | Qt::AlignTop);
    // Only column 0 gets this fixed width. The other widths come from each GridColumn.
    grid->SetColWidth(0, 200);
    for (size_t i = 0; i < columns.size(); ++i) {
        grid->SetColWidth(int(i) + 1, columns[i].width);
        grid->SetColFormat(int(i) + 1,
                           columns[i].kind == ColumnKind::Money ? app::ColFormat::Money : app::ColFormat::Plain);
    }
}

namespace {

// Fills the grid row by row: used when columns are computed or records left out.
void FillRows(app::FlexGrid* grid, const GridColumns& columns, const app::ResultSet& rs, const RowFilter& filter) {
    // The cells are collected row-major in one flat vector, gridCols per data row. rows starts at
    // 1 to count the heading row.
    const int cols = int(columns.size()) + 1;
    if (grid->Cols() < cols) grid->SetCols(cols);
    const int gridCols = grid->Cols();
    std::vector<QString> cells;
    int rows = 1;
    QStringList row;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        // A record the filter rejects takes no grid row and no slot in cells.
        if (filter && !filter(rs, r)) continue;
        row.clear();
        row << QString();
        int field = 0;
        for (const GridColumn& c : columns) {
            // A computed column sees the row built so far, including the empty cell 0, and
            // consumes no field. With columns [Text, Money, computed], the row becomes "", field
            // 0, field 1, compute(row).
            if (c.compute) {
                row << c.compute(row);
                continue;
            }
            const app::ColFormat f = c.kind == ColumnKind::Money ? app::ColFormat::Money : app::ColFormat::Plain;
            // When there are more non-computed columns than result fields, the extra columns get
            // empty cells.
            row << (field < rs.FieldCount() ? app::CellText(rs.Value(r, field), f) : QString());
            ++field;
        }
        // Each row is padded with empty cells to the grid's column count. Cells beyond it are
        // dropped, so every row adds exactly gridCols entries.
        for (int c = 0; c < gridCols; ++c) cells.push_back(c < row.size() ? row[c] : QString());
        ++rows;
    }
    // When every record was filtered out, only the heading row remains.
    if (rows == 1) grid->ClearBody();
    else grid->SetBody(rows, std::move(cells));
}

}  // namespace

bool FillGrid(app::FlexGrid* grid, const GridColumns& columns, const app::SqlText& sql,
              CurrentRowRule rule, const RowFilter& filter, std::shared_ptr<const app::ResultSet>* shown,
              QString* error) {
    QString status;
    // Ownership of the result moves into a shared_ptr so that the caller can receive it through
    // shown. A null pointer means the statement failed.
    std::shared_ptr<const app::ResultSet> rs(app::RunSql(sql, status).release());
    const bool ok = rs != nullptr;
    const bool computed = std::any_of(columns.begin(), columns.end(), [](const GridColumn& c) { return bool(c.compute); });
    if (!ok) grid->ClearBody();
    else if (computed || filter) FillRows(grid, columns, *rs, filter);
    else grid->FillFromResult(rs);
    if (shown) *shown = rs;
    // The error keeps the status text after its first ": ". For example, "prefix: no such table"
    // gives "no such table".
    if (error) *error = ok ? QString() : status.section(QStringLiteral(": "), 1);
    // The rule is applied on failure too. The grid then has only its heading row, so no row is
    // made current.
    ApplyCurrentRow(grid, rule);
    return ok;
}

void ApplyCurrentRow(app::FlexGrid* grid, CurrentRowRule rule) {
    // Rows() > 1 means at least one data row. In any other case the current index is cleared and
    // the heading row stays current.
    if (rule == CurrentRowRule::Last && grid->Rows() > 1) grid->SetRow(grid->Rows() - 1);
    else if (rule == CurrentRowRule::First && grid->Rows() > 1) grid->SetRow(1);
    else grid->setCurrentIndex(QModelIndex());
}

std::vector<CellKind> ExportKinds(const GridColumns& columns) {
    std::vector<CellKind> kinds;
    // One kind per column, in column order. Number and Money export as numbers, and everything
    // else exports as text.
    for (const GridColumn& c : columns) {
        kinds.push_back(c.kind == ColumnKind::Money    ? CellKind::Money
                        : c.kind == ColumnKind::Number ? CellKind::Number
                                                       : CellKind::Text);
    }
    return kinds;
}

QString NumberAsShownSql(const QString& column) {
    // numtext() is registered on every connection and formats as the grid does.
    return QStringLiteral("numtext(%1)").arg(column);
}

void OpenModal(QDialog* dialog, std::function<void()> after) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The finished signal fires on accept, reject or close alike, so after runs once whichever way
    // the dialog ends. Because the dialog is the connection's context, the connection goes away
    // with it.
    if (after) QObject::connect(dialog, &QDialog::finished, dialog, [after](int) { after(); });
    // open() returns at once. The dialog is window-modal over its parent.
    dialog->open();
}

void CloseChildWindow(QWidget* window) {
    // A window inside an MDI sub-window closes its frame, so the frame does not stay behind empty.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) sub->close();
    else window->close();
}

QToolBar* AddBackBar(QDialog* dialog) {
    auto* bar = new QToolBar(dialog);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    QAction* back = bar->addAction(QStringLiteral("退回"));
    back->setObjectName(QStringLiteral("exit"));
    // 退回 rejects, so finished reports QDialog::Rejected.
    QObject::connect(back, &QAction::triggered, dialog, &QDialog::reject);
    bar->adjustSize();
    return bar;
}

QLabel* MakeTitleLabel(const QString& text, bool kai, double points, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = kai ? app::KaiFont(points) : app::SongFont(points);
    f.setBold(true);
    title->setFont(f);
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 64));
    title->setPalette(pal);
    title->adjustSize();
    return title;
}

bool CtrlOnly(const QKeyEvent* e) {
    // The keypad flag is masked out so that Ctrl with a keypad key still counts as Ctrl only.
    const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
    return m == Qt::ControlModifier;
}

bool IsEnterKey(const QKeyEvent* e) {
    // Key_Return is the main keyboard's key and Key_Enter is the keypad's.
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

}  // namespace forms
