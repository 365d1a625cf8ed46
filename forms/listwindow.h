// ListWindow: a master table's rows in a grid, the place from which the user
// adds, modifies, copies, deletes, queries, searches and exports them. Every
// master-data list and the user list is one ListWindow driven by its ListConfig.
#pragma once

#include "app/registry.h"
#include "forms/patterns.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QGroupBox;
class QPushButton;
class QToolBar;
class QAction;
class QLineEdit;

namespace forms {

class TotalsLine;

// Makes (does not open) the family's add/modify dialog over parent. record is
// the single-record statement (modify, copy-add; empty when adding); view is
// the window that the dialog refreshes after a save.
using EditorFactory =
    std::function<QDialog*(QWidget* parent, const app::SqlText& record, RecordView* view)>;
// Makes (does not open) a query or search dialog that fills target.
using DialogFactory = std::function<QDialog*(QWidget* parent, RecordView* target)>;

// The exact look-up of a list or picker: a query dialog, or an input box.
struct QueryCommand {
    QString caption;             // toolbar caption ("精确查询", "查询定位"); empty: none
    int* target = nullptr;       // module-wide QueryTarget, set before the dialog opens
    int targetValue = 1;
    DialogFactory dialog;        // the exact query dialog, or when empty:
    QString prompt;              // the input box's prompt (title "查询") ...
    QString condition;           // ... and the condition it fills ("dw=?")
    bool focusGrid = true;       // input box: the grid gets the focus afterwards
};

struct SearchCommand {
    QString caption = QStringLiteral("模糊搜索");
    int* target = nullptr;       // module-wide SearchTarget (devices only)
    int targetValue = 1;
    DialogFactory dialog;        // empty: no fuzzy search
};

// A delete refusal: when select (one '?' for the key) yields a row, the
// message is shown and nothing is deleted.
struct UsageCheck {
    QString select;
    QString message;
};

class ListWindow;

// A button of the 记录操作 frame.
struct ListAction {
    QString name;       // object name ("cmdcz")
    QString caption;
    std::function<void(ListWindow&)> run;
};

// A read-only box under the grid with its label ("记录数：" and the count).
struct SummaryField {
    QString label;
    QString boxName;    // object name ("Text3")
};

struct ListConfig {
    QString formName;            // object name of the window ("frmyp")
    QString caption;             // window caption
    QString title;               // lblTitle, also the export title
    bool kaiTitle = false;       // 楷体 instead of 宋体 for the title
    GridColumns columns;         // grid columns 1..n
    ViewStatement showAll;
    CurrentRowRule currentRow = CurrentRowRule::Last;
    bool focusGridOnActivate = false;
    bool focusGridAfterShowAll = false;
    bool focusGridAfterDelete = true;   // a delete (or its Cancel) gives the grid the focus
    bool keyboardCommands = true;    // Enter, Esc, Delete, Ctrl+C/S/E, F2 in the grid

    // Records.
    QString addCaption = QStringLiteral("增加");
    int* editMode = nullptr;
    EditorFactory editor;
    bool copyAdd = false;        // 复增 (mode 4)
    QString recordSelect;        // the single-record statement, '?' = the key

    // Delete.
    QString deletePrompt;        // "确定要删除器械信息为"; the code and "的记录吗？" follow
    std::vector<UsageCheck> usageChecks;
    QString deleteStatement;     // '?' = the key
    // Optional: a refusal of the family's own, run before the usage checks;
    // returns the message to show (no icon), or "" to go on. A read it could
    // not make puts the failed statement's status into *failed: the delete
    // stops, and the failed read is said.
    std::function<QString(const QString& key, QString* failed)> deleteRefusal;

    // A delete of the family's own (write-offs, expenses) in place of the
    // master-data delete: with deleteQuestion set, it is asked first (Yes/No,
    // question icon, "询问"); with deleteNeedsRow, nothing happens while the
    // heading row is current. The action writes and refills.
    std::function<void(ListWindow&)> deleteAction;
    QString deleteQuestion;
    bool deleteNeedsRow = true;
    bool modify = true;          // 修改 between 添加 and 删除
    // Frame buttons of the family's own in place of 添加/修改/删除; with no
    // buttons at all (frame = false) the window has no frame.
    std::vector<ListAction> actions;
    bool frame = true;

    QueryCommand query;
    SearchCommand search;
    bool showAllButton = true;   // 全部显示
    int exportTitleColumn = 0;   // 0: no export
    std::function<void(ListWindow&)> print;   // "打印" before "转Excel"; empty: none
    int reportBarGap = 200;      // twips between the toolbars of a window without a frame
    // The per-user setting that holds the printout's paper code ("Top12"),
    // read once when the window loads (PaperCode()).
    QString paperSetting;

    // After every refill, whoever set txtSQL: the boxes under the grid get the
    // texts that summarize returns (shown: the rows just read, null when the
    // statement failed); with exportSummary the export writes them, label and
    // value, on the row after the grid's last.
    std::vector<SummaryField> summary;
    std::function<QStringList(ListWindow&, const app::ResultSet* shown)> summarize;
    bool exportSummary = false;
    QString note;                // a line under the grid
    QColor titleColor = QColor(0, 0, 64);
    RowFilter rowFilter;                           // records the window leaves out
    // Before each refill, e.g. builds txtSQL from a setting; false when what it
    // reads cannot be read (*failure: the status): the list is then emptied
    // and warns instead of listing rows it cannot choose.
    std::function<bool(ListWindow&, QString* failure)> beforeFill;
    std::function<void(ListWindow&)> afterFill;   // e.g. colours the lines
    std::function<void(ListWindow&)> decorate;    // adds widgets to TopBar() once

    // Frame and toolbar geometry (twips).
    int frameWidth = 5115;
};

class ListWindow : public QWidget, public RecordView {
    Q_OBJECT
public:
    explicit ListWindow(const ListConfig& config, QWidget* parent = nullptr);
    ~ListWindow() override;

    const ListConfig& Config() const { return config_; }

    // RecordView
    void ShowData() override;
    ViewStatement ShowAllStatement() const override { return config_.showAll; }
    app::FlexGrid* Grid() const override { return grid_; }

    // The commands (buttons, toolbar, keys).
    void Add();
    void Modify();
    void CopyAdd();
    void Delete();
    void Query();
    void Search();
    void ShowAllCommand();
    void Export();
    void Exit();

    // The trimmed key (column 1) of the current row.
    QString CurrentKey() const;
    bool LastShowFailed() const override { return lastFailed_; }
    // The rows of the last refill as stored (record r is grid row r + 1 when
    // the window leaves no record out), or null when it failed.
    const app::ResultSet* ShownRows() const { return shown_.get(); }
    // The paper code of the printout as it was when the window loaded.
    const QString& PaperCode() const { return paperCode_; }

    QPushButton* Button(const QString& objectName) const;
    QAction* ToolAction(const QString& key) const;   // "quire", "allquire", "allsee", "Excel", "exit"
    QLabel* TitleLabel() const { return title_; }
    QLineEdit* SummaryBox(int i) const { return summaryBoxes_.at(size_t(i)); }
    // The row between the title and the grid that a configuration may fill.
    QWidget* TopBar() const { return topBar_; }

    void LayoutListWindow();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenEditor(int mode);
    void FocusGrid();
    void FocusGridAfterDelete();
    bool HandleGridKey(QKeyEvent* e);

    ListConfig config_;
    app::FlexGrid* grid_ = nullptr;
    QLabel* title_ = nullptr;
    QGroupBox* frame_ = nullptr;
    QToolBar* toolbar1_ = nullptr;
    QToolBar* toolbar2_ = nullptr;   // 退回
    QToolBar* toolbar3_ = nullptr;   // 转Excel (and 打印 in a framed window)
    QToolBar* printBar_ = nullptr;   // 打印 of a window without a frame
    std::vector<QPushButton*> buttons_;
    std::vector<QLabel*> summaryLabels_;
    std::vector<QLineEdit*> summaryBoxes_;
    std::unique_ptr<TotalsLine> summaryLine_;   // the labels and boxes under the grid
    QLabel* note_ = nullptr;
    QWidget* topBar_ = nullptr;
    bool loaded_ = false;
    bool lastFailed_ = false;
    QString paperCode_;
    std::shared_ptr<const app::ResultSet> shown_;
};

// The main-window command of a list window: the window is made with its
// show-all statement in txtSQL; the opener may set another before it shows it.
// Makes a list window with its show-all statement in txtSQL (not shown).
ListWindow* MakeListWindow(const ListConfig& config, QWidget* parent);
// child false: the window opens modal over the main window (histories, alarms).
app::CommandWindow ListCommand(const ListConfig& (*config)(), bool child = true);

// Runs an input-box look-up on a view: the answer (title "查询") becomes the
// condition's value, trimmed (with number: its leading number). When the view
// cannot be read (it says so), the box asks again with the answer as typed.
// Returns the last answer given, empty when the first was empty.
QString RunInputBoxQuery(RecordView* view, const QString& prompt, const QString& condition, QWidget* parent,
                         bool number = false);

// The query and search buttons of a list or picker. RunQueryCommand returns
// true when it asked through the input box (and so has already refilled view).
bool RunQueryCommand(const QueryCommand& q, RecordView* view, QWidget* parent);
void RunSearchCommand(const SearchCommand& s, RecordView* view, QWidget* parent);

}  // namespace forms
