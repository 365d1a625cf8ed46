// Grouped statistics: a window that shows one grouping of a statistic (stock
// value by warehouse, purchases by supplier, sales by customer, ...) as one
// grid row per group with the totals below, and exports it; and the button
// chooser that picks the grouping. Every statistic is a GroupStatsConfig: the
// window, its totals and a table of modes (button, title, columns, statement).
#pragma once

#include "app/grid.h"
#include "app/seams.h"
#include "app/shared.h"
#include "forms/spreadsheet.h"
#include "forms/totalsline.h"

#include <QDialog>
#include <QLayout>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace app {
class WaitCursor;
}

namespace forms {

class PagedRows;

// What a column of a group row shows.
enum class StatCell {
    Text,     // the next field of the statement, as stored
    Number,   // the next field, as stored; exported as a number
    Money,    // the next field, "##0.00"
    Margin,   // the money cell left of it less the one left of that, as shown
};

struct StatColumn {
    QString caption;
    int width = 1500;   // twips
    StatCell cell = StatCell::Text;
};

struct StatMode {
    QString button;        // the chooser's caption ("各[仓库]汇总统计")
    QString buttonName;    // its object name ("cmdckquiretj")
    QString titlePrefix;   // put before "统  计"
    std::vector<StatColumn> columns;   // grid columns 1..n
    QString statement;     // the grouping; its '?' take the period when there is one
    // The totals of the statistic over every row, grouped by the rows' own key
    // as this mode groups them and added group by group, so that the groups
    // shown add up to the totals line (rows without a master row make groups
    // of their own). Empty: the config's totals statement.
    QString totalsStatement;
    // The grouping gives its rows in key order as it reads the lines (through
    // an index of the key): a long list is then read a page at a time, its
    // count and totals by statements of their own after the first screen.
    bool paged = false;
};

// A box of the totals line: a field of the totals statement, or the sum of a
// grid column as shown (counted from the last column, 1 = the last). A field
// with a column too is that column's total: a paged list, whose groups are
// the lines' own keys, adds the column up instead of running the statement.
struct StatTotal {
    QString label;
    QString boxName;       // "Text2"
    int field = -1;
    int columnFromEnd = 0;
};

struct GroupStatsConfig {
    QString formName;          // "frmkucunquiretj1"
    QString caption;           // "库存统计"
    int width = 11500;         // twips
    int height = 6900;
    bool periodLine = false;   // "统计时段：" from "至" to, under the title
    QString totalsStatement;   // for totals with a field; the period bound when there is one
    std::vector<StatTotal> totals;
    int exportTitleColumn = 3;
    std::vector<StatMode> modes;   // mode m is modes[m - 1]
};

// The bottom line of a result window: a TotalsLine of a label and a figure
// box for each total, then 转Excel (Toolbar1) and 退回 (Toolbar2, which closes
// the window).
struct ResultBar {
    std::vector<QLabel*> labels;
    std::vector<QLineEdit*> boxes;
    QAction* exportAction = nullptr;
    QAction* exitAction = nullptr;
};
struct ResultTotal {
    QString label;
    QString boxName;
};
ResultBar AddResultBar(QBoxLayout* layout, QDialog* window, const std::vector<ResultTotal>& totals, int boxTwips);

// The frame every statistics result window shares: a sizable modal window
// with a centred title, the grid ("msgList") and the totals line under it
// (a label and a figure box per total, 转Excel, 退回). The member builds its
// own rows between title and grid, then calls AddGridAndTotals.
class StatsResultWindow : public QDialog {
    Q_OBJECT
public:
    ~StatsResultWindow() override;

    // "转Excel".
    virtual void Export() = 0;
    // Whether a long list's count and totals are still to be read (they are
    // read once its first screen has been drawn).
    bool TotalsPending() const { return totalsPending_; }

    app::FlexGrid* Grid() const { return grid_; }
    QLabel* Title() const { return title_; }
    QLineEdit* TotalBox(int i) const { return totalBoxes_.at(size_t(i)); }
    QAction* ExportAction() const { return exportAction_; }
    QAction* ExitAction() const { return exitAction_; }

protected:
    StatsResultWindow(const QString& formName, const QString& caption, int width, int height, const QString& title,
                      QWidget* parent);

    void AddGridAndTotals(const std::vector<ResultTotal>& totals, int boxTwips);
    // The same from a table of totals that each have a label and a boxName.
    template <typename Total>
    void AddGridAndTotals(const std::vector<Total>& totals, int boxTwips) {
        std::vector<ResultTotal> shown;
        for (const Total& t : totals) shown.push_back({t.label, t.boxName});
        AddGridAndTotals(shown, boxTwips);
    }
    // The grid's header row: a narrow column 0, then the captions with their
    // widths (twips), every column left-aligned, the body empty.
    void SetUpColumns(const QStringList& captions, const std::vector<int>& widths);
    // A statement that failed: empty grid and totals, then the warning; false.
    bool LoadFailed(app::WaitCursor& wait, const QString& status);
    // Shows the rows of sql through the column map and fills the totals
    // (ReadTotals). Read whole, or, when paged, a page at a time as the rows
    // come into view: a list longer than its first page then shows at once
    // and is counted and totalled after its first screen has been drawn. A
    // paged statement orders its rows totally (a unique key last).
    // False after the warning (grid and totals empty) when the rows, or the
    // totals read at once, failed; a later failure of the totals only warns.
    bool ShowRows(app::WaitCursor& wait, const app::SqlText& sql, std::vector<app::SourceColumn> columns, bool paged);
    // The totals line (and a paged list's count, by SetCount of Paged());
    // false with the reason in *status.
    virtual bool ReadTotals(QString* status) = 0;
    // The rows shown a page at a time, or null when they were read whole.
    PagedRows* Paged() const { return paged_.get(); }
    // A paged list's count, read with its totals: the grid grows to it.
    void SetPagedCount(int count);
    // A statement over every row shown: "with r(f0, f1, ...) as (the rows'
    // statement) select <figures> from r", field i being fi.
    app::SqlText OverShownRows(const QString& figures) const;
    // Before an export: the totals read, and a paged list read whole (the
    // same rows and position), so that it is written from one reading.
    // False after a warning.
    bool ReadAllForExport(app::WaitCursor& wait);
    // Writes the title in row 1, the grid from firstRow (its header row as
    // text, a body cell by its column's kind, text past the kinds) and the
    // totals line under it, then restores the cursor and saves and opens the
    // workbook.
    void ExportSheet(SheetWriter& sheet, app::WaitCursor& wait, int titleColumn, int firstRow,
                     const std::vector<CellKind>& columnKinds, const std::vector<CellKind>& totalKinds);

    void showEvent(QShowEvent* e) override;

    QVBoxLayout* outer_ = nullptr;
    QLabel* title_ = nullptr;
    app::FlexGrid* grid_ = nullptr;
    std::vector<QLabel*> totalLabels_;
    std::vector<QLineEdit*> totalBoxes_;
    QAction* exportAction_ = nullptr;
    QAction* exitAction_ = nullptr;

private:
    void ReadPendingTotals();

    app::SqlText shownSql_;
    std::vector<app::SourceColumn> shownColumns_;
    std::shared_ptr<PagedRows> paged_;
    bool totalsPending_ = false;
};

class GroupStatsWindow : public StatsResultWindow {
    Q_OBJECT
public:
    // mode counts from 1; the window shows the designed title until Load.
    GroupStatsWindow(const GroupStatsConfig& config, int mode, QWidget* parent = nullptr);

    // The grouping statement with its values; set by the opener.
    app::SqlText txtSQL;
    // The period line (and the totals statement's values).
    void SetPeriod(const QString& from, const QString& to);

    // Runs the statements and fills grid and totals. A failed statement shows
    // a warning and leaves an empty grid and empty totals; false then.
    bool Load();
    void Export() override;

    QLineEdit* FromBox() const { return from_; }
    QLineEdit* ToBox() const { return to_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool ReadTotals(QString* status) override;

private:
    const StatMode* Mode() const;

    GroupStatsConfig config_;
    int mode_;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
};

// "选择条件统计": a frame of one button per mode and a "退回" toolbar, with the
// period ("时段：" from "至" to, read-only) above when it is given.
class GroupChooser : public QDialog {
    Q_OBJECT
public:
    GroupChooser(const QString& formName, const std::vector<StatMode>& modes, QWidget* parent = nullptr);

    // Shows the period line with the two Date texts.
    void SetPeriod(const QString& from, const QString& to);
    QString From() const;
    QString To() const;

    // Runs when a mode's button is clicked (mode counts from 1).
    std::function<void(int mode)> onChoose;

    QPushButton* Button(int mode) const { return buttons_.at(size_t(mode - 1)); }
    QAction* ExitAction() const { return exitAction_; }

private:
    QWidget* periodRow_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    std::vector<QPushButton*> buttons_;
    QAction* exitAction_ = nullptr;
};

// Opens a grouped statistic: makes the result window of the mode with its
// statement (the period bound when given), loads it and, when the load
// succeeded, runs before (closing the dialog it came from, say) and shows it
// modal over parent; after runs when it has closed. A failed load warns and
// shows nothing: before does not run, so the dialog it came from stays open
// with what was chosen. Returns the window (null when the load failed).
GroupStatsWindow* OpenGroupStats(const GroupStatsConfig& config, int mode, const QString& from,
                                 const QString& to, QWidget* parent, std::function<void()> before = {},
                                 std::function<void()> after = {});

// Pieces of the statistics windows: a bold dark-blue label, a read-only
// borderless figure box (as wide as widthTwips, wider when its text needs it),
// a toolbar holding one button (its action returned).
QLabel* StatsLabel(const QString& text, const QString& name, QWidget* parent);
QLineEdit* FigureBox(const QString& name, int widthTwips, QWidget* parent);
QAction* OneButtonBar(QLayout* layout, QWidget* parent, const QString& barName, const QString& caption,
                      const QString& key);

// The warning of a statement that failed ("警告": what failed and why).
using app::WarnReadFailed;

// Modal, resizable windows of the statistics (with the minimise and maximise
// buttons of a sizable form).
constexpr Qt::WindowFlags kSizableWindowFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                Qt::WindowMinMaxButtonsHint;

}  // namespace forms
