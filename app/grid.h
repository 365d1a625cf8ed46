// The grid of every list, picker, slip and report window. Row 0 holds the
// captions (shown as the fixed heading), column 0 is the narrow selector column;
// cells are read and written by (row, column) as text. Widths are in twips
// (1/1440 inch, 15 to a pixel on screen); a width of 0 hides the column.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QVariant>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

#include "app/money.h"

class QWidget;

namespace app {

class ResultSet;

// How FillFromResult writes a column's numbers.
enum class ColFormat { Plain, Money };

// Rows that a grid shows without holding them as text: the count is exact and
// a cell is read when the grid draws or asks for it. A result set is one; a
// paged query that reads only the rows in view is another.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int RecordCount() const = 0;
    virtual int FieldCount() const = 0;
    virtual QVariant Value(int row, int col) const = 0;
    // Whether record `row` could be read; false with the failed read's status
    // (a source that reads as rows come into view tries again here first).
    virtual bool RowRead(int row, QString* status) const {
        (void)row;
        (void)status;
        return true;
    }
};

// A result field as a grid cell shows it: numbers as NumberText (or "##0.00"
// for Money), texts unchanged (Money: their leading number), nulls empty.
QString CellText(const QVariant& v, ColFormat format);

class FlexGridModel;

// A grid column shown from a result set: one field of the record, or a value
// computed from the other cells of its row as they show (an amount from the
// shown price and quantity, for instance).
struct SourceColumn {
    int field = -1;                        // the record's field (0-based), or -1: computed
    ColFormat format = ColFormat::Plain;
    std::function<QString(const FlexGridModel& model, int row)> compute;
};

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FlexGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Model rows are grid rows 1..Rows-1; grid row 0 is the heading.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void setRows(int rows);
    void setCols(int cols);
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    void setColor(int row, int col, const QColor& color);
    QColor color(int row, int col) const;
    void setAlignment(int col, Qt::Alignment a);
    // Replaces everything below the heading at once (fast fill).
    void setBody(int rows, std::vector<QString>&& cells);
    // Shows a result set below the heading without copying it: record r is grid
    // row r + 1, field f is column f + 1, formatted when a cell is read. The
    // first change to the body turns the cells into plain text.
    void setSource(std::shared_ptr<const ResultSet> source, const std::vector<ColFormat>& formats);
    void setSource(std::shared_ptr<const RowSource> source, const std::vector<ColFormat>& formats);
    // The same with a column map: columns[c - 1] says what grid column c shows.
    void setSource(std::shared_ptr<const RowSource> source, std::vector<SourceColumn> columns);
    // The shown source has more records than when it was set (its count read
    // later): the new rows are appended. Nothing when source is not the one shown.
    void sourceGrew(const RowSource* source);
    // See FlexGrid::RowRead.
    bool rowRead(int row, QString* status) const;
    // Inserts an empty row before grid row `row` (1..rows) / removes grid row `row` (1..rows-1).
    void insertRowAt(int row);
    void removeRowAt(int row);

private:
    void resize(int rows, int cols);
    void materialize();
    QString sourceText(int row, int col) const;
    std::shared_ptr<const RowSource> source_;  // while set, cells_ holds row 0 only
    std::vector<ColFormat> formats_;
    std::vector<SourceColumn> columns_;        // empty: field c - 1 into column c
    int rows_ = 1;
    int cols_ = 1;
    std::vector<QString> cells_ = std::vector<QString>(1);  // rows_ x cols_, row-major
    std::vector<QColor> colors_;     // same shape, invalid = default
    std::vector<Qt::Alignment> align_;
};

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    int Rows() const { return model_->rows(); }
    void SetRows(int rows);
    int Cols() const { return model_->cols(); }
    void SetCols(int cols);

    QString TextMatrix(int row, int col) const { return model_->text(row, col); }
    void SetTextMatrix(int row, int col, const QString& text) { model_->setText(row, col, text); }
    void SetCellForeColor(int row, int col, const QColor& c) { model_->setColor(row, col, c); }
    QColor CellForeColor(int row, int col) const { return model_->color(row, col); }
    void SetColAlignment(int col, Qt::Alignment a) { model_->setAlignment(col, a); }

    // Current row and column (row 0 when the grid holds no data rows).
    int Row() const;
    void SetRow(int row);
    int Col() const;
    void SetCol(int col);

    // First data row shown at the top; at least 1 while there are data rows.
    int TopRow() const;
    void SetTopRow(int row);

    int ColWidth(int col) const;          // twips
    void SetColWidth(int col, int twips); // 0 hides

    // Sets the captions of row 0 (and the column count to match).
    void SetCaptions(const QStringList& captions);
    QStringList Captions() const;
    // Rows = 1: only the heading stays.
    void ClearBody();
    // Fills rows from a result set: field i-1 into column i, row r+1 for record r;
    // numbers as NumberText (or "##0.00" in a Money column), nulls as "".
    // Returns the number of rows filled.
    void SetColFormat(int col, ColFormat f);
    int FillFromResult(const ResultSet& rs);
    int FillFromResult(std::unique_ptr<ResultSet>&& rs);
    int FillFromResult(std::shared_ptr<const ResultSet> rs);
    // Shows rows that are read when they come into view (the count is exact).
    int FillFromRows(std::shared_ptr<const RowSource> rows);
    // The same through a column map (computed columns included).
    int FillFromRows(std::shared_ptr<const RowSource> rows, std::vector<SourceColumn> columns);
    // The rows shown grew (a count read after the first screen); see
    // FlexGridModel::sourceGrew.
    void SourceGrew(const RowSource* rows);
    // Whether grid row `row` holds what its source has (a row shown blank
    // because its part of the list could not be read is read again first);
    // false with the failed read's status. A row to be taken asks this.
    bool RowRead(int row, QString* status) const { return model_->rowRead(row, status); }
    // Fills through a column map (computed columns included); a null result
    // leaves only the heading. Returns the number of rows filled.
    int FillFromResult(std::shared_ptr<const ResultSet> rs, std::vector<SourceColumn> columns);

    // Line rows in the middle: an empty row inserted before `row` (1..Rows(),
    // Rows() appends), or row `row` (1..Rows()-1) removed. The current row
    // stays on the same line where it can.
    void InsertRow(int row);
    void RemoveRow(int row);

    // The exact sum of a column's numbers (each cell by its leading numeric
    // part, 0 when it has none, rows 1..Rows()-1): the decimals as typed are
    // added without binary rounding, so 0.1 + 0.2 is 0.3.
    double SumColumn(int col) const;
    // A money column's sum in cents: each cell rounded to cents first, so the
    // total is the sum of the amounts shown.
    Cents SumCents(int col) const;
    // Replaces the body in one step.
    void SetBody(int rows, std::vector<QString>&& cells) { model_->setBody(rows, std::move(cells)); }

    FlexGridModel* gridModel() const { return model_; }

signals:
    void RowColChange();
    void DoubleClicked();

protected:
    // Enter, Space, Delete, Esc, F-keys and Ctrl shortcuts go on to the window.
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    FlexGridModel* model_;
    std::vector<int> widths_;
    std::vector<ColFormat> formats_;
};

constexpr int TwipsPerPixel = 15;

// Wheel scrolling: a window installs it when it loads and removes it when it
// unloads. While a grid inside that window has the focus, each wheel notch
// moves the grid's top row by exactly one (toward the user: down).
void HookGridWheel(QWidget* window);
void UnhookGridWheel(QWidget* window);
bool IsGridWheelHooked(QWidget* window);

}  // namespace app
