// SlipFinder: the ways to one saved slip. The chooser offers nine commands (a
// typed slip number, a date range, a typed partner or salesperson code or name,
// all slips, a partner or salesperson chosen from a list); every road ends in
// the kind's slip view. The purchase and sales finders are one SlipFinder each,
// driven by their SlipFinderConfig.
#pragma once

#include "forms/patterns.h"

#include <QDialog>
#include <QPoint>
#include <QRect>

class QDateEdit;
class QLabel;
class QPushButton;

namespace forms {

enum class FinderRoad {
    Number,      // input box: the slip number, straight to the view
    DateRange,   // the date range dialog
    Typed,       // input box: a code or name, to the header list
    AllSlips,    // the header list of every slip
    Choice,      // the choice list of partners or salespersons
};

struct FinderCommand {
    QString name;              // "cmddhquire"
    QString caption;           // "输入[单号]查看"
    FinderRoad road = FinderRoad::Typed;
    QString prompt;            // input box prompt (title "查询")
    // Typed: the condition on the slip lines (every '?' = the value) and, when
    // the value is empty, the condition used instead (empty: the same one).
    QString condition;
    QString emptyCondition;
    // Typed: a quicker existence test over the lines ('?' = the value); empty:
    // the header selection itself is tested.
    QString existence;
    int partyMode = 0;         // Choice: 1 partners, 2 salespersons
    // Typed by a name: the condition on the joined names ('?' = the value),
    // besides the line condition that finds the codes of that name.
    QString nameCondition;
};

// The header selection in two steps: the distinct headers of the lines that
// meet a condition, in slip-number order, and then their names joined. The
// names are joined to the few headers rather than to every line, and the
// list's first screen is read without reading every slip.
struct FinderHeader {
    QString select;   // the outer select list, up to "from": "select distinct dm_inh.inhbh,...,gy.gymc,... from"
    QString lines;    // the headers of the lines: "select distinct inhbh,in_date,gybh,ywybh from dm_inh"
    QString order;    // their order: "inhbh"
    QString alias;    // the headers' name in the outer select: "dm_inh"
    QString names;    // the joins of the names: "cross join gy cross join dm_ywy"
    QString nameJoin; // their condition when not in the joins, or empty
};

// One mode of the choice list.
struct FinderChoice {
    QString caption;           // "请选择供应商查看已进货的进货单"
    QString titlePrefix;       // "进  货  单  供  应  商  "
    GridColumns columns;       // code and name
    QString statement;         // the list's selection (also its existence test)
    QString condition;         // the line condition for the chosen code
};

struct SlipFinderConfig {
    QString formName;          // "frminhsee"
    QString dateFormName;      // "frminhseeq1"
    QString listFormName;      // "frminhseeq2"
    QString choiceFormName;    // "frminhseexz"
    int chooserWidth = 3105;   // twips
    int chooserHeight = 5010;
    QRect chooserFrame{105, 120, 2895, 4215};   // twips: the frame of the nine buttons
    QPoint chooserBar{2145, 4440};              // twips: the 退回 toolbar

    std::vector<FinderCommand> commands;
    QString numberMissing;     // "此进货单编号！" after "没有" and the number
    QString numberExistence;   // '?' = the slip number
    QString allExistence;      // any line at all
    QString dateCondition;     // on the lines, two '?': first and last date text

    // The header list.
    QString listCaption;       // "请选取进货单单号查看"
    QString listTitle;
    bool listTitleKai = true;
    GridColumns listColumns;
    FinderHeader header;       // the header selection

    // The choice list.
    bool choiceTitleKai = true;
    FinderChoice choices[2];   // mode 1, mode 2
    int* partyMode = nullptr;  // the module-wide mode

    // The view selection of one slip ('?' = the slip number) and the view.
    ViewStatement view;
    QString viewCondition;     // "dm_inh.inhbh=?"
    std::function<QDialog*(QWidget* parent, const app::SqlText& sql)> makeView;
};

// The choice list's selection: each distinct code of the slip lines' column
// with its name from the master table (inner join, or a left join that keeps
// codes without a master row, sorted by code). The codes are found by one
// index seek each, not by reading every line.
QString DistinctCodes(const QString& lines, const QString& column, const QString& master,
                      const QString& name, bool keepOrphans);

// The chooser.
class SlipFinder : public QDialog {
    Q_OBJECT
public:
    explicit SlipFinder(const SlipFinderConfig& config, QWidget* parent = nullptr);

    const SlipFinderConfig& Config() const { return config_; }
    // typed: the answer a prompting road's box starts with (asked again,
    // with what was typed, after a failed look-up).
    void Run(int command, const QString& typed = QString());
    QPushButton* Button(const QString& name) const;

    // Statements of the roads. The header selection of the lines that meet
    // lineCondition and whose names meet nameCondition (either may be empty);
    // values are bound to the '?' of the line condition, then of the name one.
    app::SqlText HeaderSelection(const QString& lineCondition, const QVariantList& values,
                                 const QString& nameCondition = QString()) const;
    // The header selection of a typed road for the value typed (trimmed).
    app::SqlText TypedSelection(const FinderCommand& command, const QString& value) const;
    app::SqlText ViewSelection(const QString& number) const;

private:
    // Tests whether sql yields a row: Found; on none, the warning and
    // Missing; when it cannot be read, the warning of the cause and Unread.
    enum class Existence { Found, Missing, Unread };
    Existence Exists(const app::SqlText& sql, const QString& missing);
    void OpenHeaderList(const app::SqlText& sql, QWidget* parent);
    void OpenChoiceList(int mode);
    void OpenDateRange();
    void OpenView(const QString& number, QWidget* parent);

    SlipFinderConfig config_;

    friend class SlipListDialog;
    friend class SlipDateDialog;
};

// The header list and the choice list: a grid of rows, 选中 takes the current
// data row's code (column 1, trimmed).
class SlipListDialog : public QDialog {
    Q_OBJECT
public:
    SlipListDialog(const QString& formName, const QString& caption, const QString& title, bool kai,
                   double titlePoints, const GridColumns& columns, int width, int height, QWidget* parent);

    app::SqlText txtSQL;
    std::function<void(const QString& code)> chosen;

    void ShowData();
    void Choose();
    app::FlexGrid* Grid() const { return grid_; }
    QLabel* Title() const { return title_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    GridColumns columns_;
    app::FlexGrid* grid_ = nullptr;
    QLabel* title_ = nullptr;
    bool loaded_ = false;
};

// The date range dialog ("查询时间段").
class SlipDateDialog : public QDialog {
    Q_OBJECT
public:
    SlipDateDialog(SlipFinder* finder, QWidget* parent);
    QDateEdit* First() const { return first_; }
    QDateEdit* Last() const { return last_; }
    void Confirm();

private:
    SlipFinder* finder_;
    QDateEdit* first_ = nullptr;
    QDateEdit* last_ = nullptr;
};

}  // namespace forms
