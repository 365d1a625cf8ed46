// The statistics of the slip lines, one engine for purchases and sales: the
// chooser (grouped totals over a period, a condition-built query, all lines),
// the period check, the grouping dialog and the grouped result (groupstats.h),
// the condition query builder and the line query result. A kind of statistics
// is a TradeStatsKind table; its windows are these.
#pragma once

#include "app/registry.h"
#include "forms/groupstats.h"
#include "forms/patterns.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace forms {

// A column of the line result: a field of the line statement, or an amount
// computed from cells as the grid shows them: (minuend − subtrahend) × factor,
// where subtrahend 0 means none.
struct LineColumn {
    QString caption;
    int width = 1500;   // twips
    int field = -1;
    app::ColFormat format = app::ColFormat::Plain;
    bool number = false;   // exported as a number
    int minuend = 0, subtrahend = 0, factor = 0;
};

// A column showing field `field` of the line statement.
LineColumn LineField(const char* caption, int width, int field);

enum class LineTotalKind { Count, Quantity, Money };

// A box of the totals line: the number of lines, or the sum of a grid column.
struct LineTotal {
    QString label;        // "记录数:"
    QString boxName;      // "Text2"
    LineTotalKind kind = LineTotalKind::Count;
    int column = 0;
};

// The totals every line result opens with, the number of lines ("记录数:",
// Text2) and the sum of the quantity column ("合计数量:", Text3), followed by
// the kind's own.
std::vector<LineTotal> CountAndQuantityTotals(int quantityColumn, std::vector<LineTotal> more);

struct LineResultConfig {
    QString formName;     // "frminhquirewnqb"
    QString caption;      // also the title
    int width = 11000;
    int height = 7000;
    std::vector<LineColumn> columns;   // grid columns 1..n
    std::vector<LineTotal> totals;     // in the order they show and export
    int exportTitleColumn = 5;
};

// A field of the condition builder: its caption and the column it compares,
// as a number or as text.
struct BuilderField {
    QString caption;
    QString column;
    bool number = false;
};

// The builder's fields every kind of slip lines offers, in the list's order,
// `lines` being the line table: device and salesperson, then the kind's
// partner fields, batch, category, maker and warehouse, the slip number, the
// device's unit, size and registration number, then the kind's own figures.
std::vector<BuilderField> SlipLineFields(const QString& lines, const std::vector<BuilderField>& partner,
                                         const BuilderField& slipNumber, const std::vector<BuilderField>& figures);

// A figure of a grouping: its sum over a group's lines ("moneysum(dm_inh.in_danj,
// dm_inh.in_sl)") and the aggregate that adds such sums up ("moneysum").
struct GroupSum {
    QString lines;
    QString addedBy;
};

// A grouping of the period's slip lines (two '?': the first and last Date
// text) by one key column of the lines, its figures last. The lines are
// summed by the key first, in one pass over the period; the few groups then
// take their names through the join (whose key side is o.k), grouped by key
// and name as a join over every line would group them.
QString KeyGrouping(const QString& lines, const QString& dateColumn, const QString& key,
                    const std::vector<GroupSum>& sums, const QString& join = QString(),
                    const QString& name = QString());
// The same without a join, for a key the lines are indexed by (the slip
// number): the lines are read in key order, the period checked on the way,
// so the groups come out in order as they are summed and a page of them is
// read without summing the whole period (a StatMode that is paged).
QString KeyOrderGrouping(const QString& lines, const QString& dateColumn, const QString& key,
                         const std::vector<GroupSum>& sums);

struct TradeStatsKind {
    // Chooser.
    QString chooserForm;         // "frminhquire"
    QString chooserCaption;      // "进货统计查询"
    QString allLinesCaption;     // "查看所有进货数据"
    // Period check: whether a line of the table lies in the period.
    QString periodForm;          // "frminhquiretimes"
    QString table;               // "dm_inh"
    QString dateColumn;          // "dm_inh.in_date"
    // Where the accepted period is kept for the next windows (module-wide),
    // or null: it travels in the windows' boxes only.
    QString* periodFrom = nullptr;
    QString* periodTo = nullptr;
    // Grouping.
    QString groupingForm;        // "frminhquirexztj"
    int* mode = nullptr;         // the module-wide grouping number
    GroupStatsConfig result;
    // Condition builder.
    QString builderForm;         // "frminhwnquire"
    QString builderCaption;      // "入货万能查询"
    QString addCaption;          // "加入查询条件"
    QString expressionPrefix;    // "查询入库时段为:"
    std::vector<BuilderField> fields;
    // The lines: select list with its tables, join condition, order.
    ViewStatement lines;
    LineResultConfig lineResult;
};

// The comparisons of the builder, by list position.
struct Comparison {
    QString caption;
    QString op;
};
const std::vector<Comparison>& Comparisons();

// ---------------------------------------------------------------------------

class LineResultWindow : public StatsResultWindow {
    Q_OBJECT
public:
    LineResultWindow(const LineResultConfig& config, QWidget* parent = nullptr);

    app::SqlText txtSQL;
    // Runs txtSQL and fills the grid and the totals; a failed statement warns
    // and leaves an empty grid and empty totals (false). The lines are read a
    // page at a time as they come into view; a long list is counted and
    // totalled by a statement of its own after its first screen is drawn.
    bool Load();
    void Export() override;

protected:
    bool ReadTotals(QString* status) override;

private:
    std::vector<app::SourceColumn> Columns() const;

    LineResultConfig config_;
};

// Makes, loads and shows the line result modal over parent; null (after a
// warning) when the statement failed.
LineResultWindow* OpenLineResult(const LineResultConfig& config, const app::SqlText& sql, QWidget* parent,
                                 std::function<void()> after = {});

class ConditionBuilder : public QDialog {
    Q_OBJECT
public:
    ConditionBuilder(const TradeStatsKind& kind, QWidget* parent = nullptr);

    // "加入查询条件" / "加入条件".
    void AddCondition();
    // "执行查询": the line result of the statement built.
    void RunQuery();

    // The SQL condition with its values, and the statement handed to the result.
    const app::SqlText& Condition() const { return condition_; }
    app::SqlText Statement() const;
    QString Expression() const;

    QDateEdit* StartPicker() const { return start_; }
    QDateEdit* EndPicker() const { return end_; }
    QCheckBox* Check() const { return check_; }
    QRadioButton* AndOption() const { return and_; }
    QRadioButton* OrOption() const { return or_; }
    QComboBox* FieldList() const { return fieldList_; }
    QComboBox* ComparisonList() const { return opList_; }
    QLineEdit* ValueBox() const { return value_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* RunButton() const { return run_; }
    QPushButton* BackButton() const { return back_; }

private:
    void EnableRow(bool on);

    const TradeStatsKind& kind_;
    app::SqlText condition_;
    QDateEdit* start_ = nullptr;
    QDateEdit* end_ = nullptr;
    QLabel* periodLabel_ = nullptr;
    QLabel* toLabel_ = nullptr;
    QCheckBox* check_ = nullptr;
    QWidget* row_ = nullptr;
    QRadioButton* and_ = nullptr;
    QRadioButton* or_ = nullptr;
    QComboBox* fieldList_ = nullptr;
    QComboBox* opList_ = nullptr;
    QLineEdit* value_ = nullptr;
    QPushButton* add_ = nullptr;
    QPlainTextEdit* expression_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* back_ = nullptr;
};

// The chooser of a kind: "常用汇总统计", "万能查询" and all lines.
class TradeStatsChooser : public QDialog {
    Q_OBJECT
public:
    TradeStatsChooser(const TradeStatsKind& kind, QWidget* parent = nullptr);

    // "常用汇总统计": the period dialog, then (lines in the period) the grouping dialog.
    void OpenPeriod();
    void OpenBuilder();
    void OpenAllLines();

    // Whether a line lies in the period; false with the reason in *error when
    // the statement failed.
    static bool PeriodHasLines(const TradeStatsKind& kind, const QString& from, const QString& to, bool* has,
                               QString* error);

    QPushButton* Button(int i) const { return buttons_.at(size_t(i)); }
    QAction* ExitAction() const { return exitAction_; }

private:
    void OpenGrouping(const QString& from, const QString& to);

    const TradeStatsKind& kind_;
    std::vector<QPushButton*> buttons_;
    QAction* exitAction_ = nullptr;
};

// The main-window command that opens a kind's chooser modal.
app::CommandWindow TradeStatsCommand(const TradeStatsKind& (*kind)());

}  // namespace forms
