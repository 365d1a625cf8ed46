// What the master-data patterns share: the grid columns of a list, the show-all
// statement of a view and the filters built on it, the RecordView interface of
// every window that shows records through txtSQL/ShowData, and small helpers
// (modal opening, hourglass, Ctrl-only keys).
#pragma once

#include "app/grid.h"
#include "app/shared.h"
#include "app/seams.h"
#include "app/widgets.h"
#include "forms/spreadsheet.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QLabel;
class QToolBar;
class QKeyEvent;
class QWidget;

namespace forms {

// How a grid column shows its field.
enum class ColumnKind {
    Text,    // the value's text unchanged (numbers without added decimals)
    Number,  // as Text; exported as a number
    Money,   // the leading numeric value as "##0.00"; exported as a number
};

struct GridColumn {
    QString caption;
    int width = 1000;   // twips
    ColumnKind kind = ColumnKind::Text;
    // A column worked out from the cells to its left (cells[c] is column c of
    // the same row, column 0 empty) instead of taking the next result field.
    std::function<QString(const QStringList& cells)> compute;
};
using GridColumns = std::vector<GridColumn>;

// Which row is current after a refill.
enum class CurrentRowRule {
    Last,      // the last row (the heading row when the result is empty)
    Heading,   // none chosen: the heading row until the user selects a row
    First,     // the first row (the heading row when the result is empty)
};
void ApplyCurrentRow(app::FlexGrid* grid, CurrentRowRule rule);

// A view's show-all statement in three pieces, so that queries and searches
// can add their condition and keep the view's select list, join and order.
struct ViewStatement {
    QString select;   // "select * from dm_yplb", or a select list with its From
    QString where;    // a join condition, or empty
    QString order;    // "order by lbbh", or empty
    QVariantList values;  // bound to the markers of where (a view of one slip's lines)

    app::SqlText Text() const;
    // The statement with one more condition (AND-ed to the join condition,
    // before the ordering); order, when given, replaces the view's ordering.
    // The view's own values come first, then the condition's.
    app::SqlText Filtered(const QString& condition, const QVariantList& values,
                          const QString& order = QString()) const;
};

// A window that shows records: its public txtSQL is what ShowData runs. List
// windows and look-up pickers are RecordViews; edit, query and search dialogs
// refresh the RecordView that opened them.
class RecordView {
public:
    virtual ~RecordView() = default;
    app::SqlText txtSQL;
    virtual void ShowData() = 0;
    // Whether the last ShowData could not read its statement (it said so): a
    // query or search that refilled the view then keeps what the user typed.
    virtual bool LastShowFailed() const = 0;
    virtual ViewStatement ShowAllStatement() const = 0;
    virtual app::FlexGrid* Grid() const = 0;
    // Replaces txtSQL by the show-all statement and refills.
    void ShowAll() {
        txtSQL = ShowAllStatement().Text();
        ShowData();
    }
};

// Grid set-up and refill shared by lists and pickers.
void InitListGrid(app::FlexGrid* grid, const GridColumns& columns);
// Which records of a result a window lists (the others are skipped).
using RowFilter = std::function<bool(const app::ResultSet& rs, int record)>;

// Runs sql and refills the grid below its heading: field i-1 into column i,
// shown by the column's kind, nulls empty; computed columns take no field and
// are worked out per row; a filter leaves records out. Returns false when the
// statement failed (the grid then holds only its heading row). shown, when
// given, receives the result that was read (null when the statement failed).
bool FillGrid(app::FlexGrid* grid, const GridColumns& columns, const app::SqlText& sql,
              CurrentRowRule rule, const RowFilter& filter = {},
              std::shared_ptr<const app::ResultSet>* shown = nullptr, QString* error = nullptr);
std::vector<CellKind> ExportKinds(const GridColumns& columns);

// The SQL expression that gives a number column's value as a grid shows it
// (12 as "12", 12.5 as "12.5"), so LIKE matches what the user sees.
QString NumberAsShownSql(const QString& column);

// Opens a dialog modal over its parent without blocking the caller; after
// runs when it has closed. The dialog deletes itself on close.
void OpenModal(QDialog* dialog, std::function<void()> after = {});

// Closes a child window: its MDI sub-window when it has one.
void CloseChildWindow(QWidget* window);

// Twips (the forms' unit) to pixels.
constexpr int Px(int twips) { return twips / app::TwipsPerPixel; }

// A fixed-size dialog without minimise and maximise buttons.
constexpr Qt::WindowFlags kFixedDialogFlags =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The bold dark-blue title label of a list or look-up list (楷体 or 宋体).
QLabel* MakeTitleLabel(const QString& text, bool kai, double points, QWidget* parent);

// The toolbar "Toolbar1" with the one button "退回" (action "exit") that closes
// the dialog; sized to its button, placed by the caller.
QToolBar* AddBackBar(QDialog* dialog);

// True when Ctrl is the only shift key held.
bool CtrlOnly(const QKeyEvent* e);
bool IsEnterKey(const QKeyEvent* e);

using app::Refuse;
using app::WaitCursor;
using app::Warn;
using app::kWarningTitle;

}  // namespace forms
