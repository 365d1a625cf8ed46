// LookupPicker: the modal look-up list that an entry window or dialog opens to
// fill some of its boxes. The opener sets txtSQL (and the picker's target
// number where one picker serves several windows) and opens it over itself;
// the chosen row's trimmed cells are written into the opener's boxes by the
// configuration's targets (which grid column into which named box, in which
// order, which flag first, where the focus goes), or by a chooser the opener
// sets. The picker offers choose, cancel, add (the family's edit dialog in
// mode 3, which refreshes the picker), an exact look-up, a fuzzy search where
// the family has one, show all, and a type-ahead row: a search box over one
// chosen column that lists the rows whose column begins with what is typed.
// The grid reads only the rows in view, so a keystroke over a large table
// costs the rows on screen, and the row count stays exact.
#pragma once

#include "forms/listwindow.h"
#include "forms/pagedrows.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QToolBar;
class QAction;
class QComboBox;
class QLineEdit;

namespace forms {

// The type-ahead row's columns: the caption in the list and the SQL column.
struct PickerSearchColumn {
    QString caption;
    QString column;
    bool number = false;          // matched by the number's text as stored (12.5, not 12.50)
};

// One box of the opener written by a choose: grid column (1..) into the box
// of that object name.
struct PickerWrite {
    int column;
    QString box;
};

// What a choose writes for one target number.
struct PickerTarget {
    int value = 0;                // the PickerTarget value (0 when the picker has no target number)
    int* flag = nullptr;          // the opener's JustPicked/LinePickState, set to 1
    std::vector<PickerWrite> writes;   // in write order
    bool emptyPairFirst = true;   // empty the first two boxes (code, name), then write
    QString focus;                // object name in the opener; empty: the opener keeps its focus
};

struct PickerConfig {
    QString formName;             // "frmyp1lb"
    QString caption;
    QString title;                // lblTitle
    bool kaiTitle = false;
    double titlePoints = 12;
    GridColumns columns;
    ViewStatement showAll;
    CurrentRowRule currentRow = CurrentRowRule::Last;
    int width = 9000;             // twips
    int height = 6000;

    QString chooseCaption = QStringLiteral("选中");
    QString cancelCaption = QStringLiteral("取消");
    QString addCaption = QStringLiteral("增加");
    int* editMode = nullptr;      // set to 3 before the add dialog opens
    EditorFactory editor;         // empty: no add button

    QueryCommand query;           // caption "查询定位" (target value 2) or an input box
    SearchCommand search;         // empty dialog: no fuzzy search
    bool focusGridOnOpen = false;
    bool gridQueryKeys = true;    // F2 (the exact look-up) and Ctrl+S (show all) in the grid
    bool sizable = false;         // minimise and maximise buttons, can be resized
    bool alignToOpener = false;   // top on the opener's top, right edge on its right edge

    // Type-ahead (no search row when empty); the first column is chosen at load.
    std::vector<PickerSearchColumn> searchColumns;
    bool trimSearch = false;      // leading and trailing blanks of the search text ignored

    // Choose. targets empty: the opener's chooser writes.
    int* target = nullptr;        // the PickerTarget read at choose; null: targets[0]
    std::vector<PickerTarget> targets;
    bool flagBeforeRowCheck = false;    // the flag is set even when no row is chosen
    bool closeOnUnknownTarget = false;  // unknown target: close without writing (else stay open)
    // A pick state set to 1 at every choose, before the row is checked, so
    // the opener knows a choice was attempted even when nothing was written.
    int* pickState = nullptr;
};

class LookupPicker : public QDialog, public RecordView {
    Q_OBJECT
public:
    explicit LookupPicker(const PickerConfig& config, QWidget* parent = nullptr);
    ~LookupPicker() override;

    // Writes the chosen row into the opener; set by the opener.
    std::function<void(const QStringList& cells)> chooser;

    // RecordView
    void ShowData() override;
    bool LastShowFailed() const override { return lastFailed_; }
    ViewStatement ShowAllStatement() const override { return config_.showAll; }
    app::FlexGrid* Grid() const override { return grid_; }

    const PickerConfig& Config() const { return config_; }

    // The window whose boxes a choose writes (the parent unless set).
    QPointer<QWidget> opener;

    // Commands.
    void Choose();
    void Cancel();
    void AddRecord();
    void Query();
    void Search();
    void ShowAllCommand();

    QPushButton* Button(const QString& objectName) const;
    QAction* ToolAction(const QString& key) const;
    QLineEdit* SearchBox() const { return searchBox_; }
    QComboBox* SearchColumnList() const { return searchColumn_; }
    // The statement of the type-ahead for a search text in the chosen column.
    // For few matches the rows are found first and then put in order (rather
    // than the ordering walked until a page is found).
    app::SqlText SearchStatement(const QString& typed, bool fewMatches = false) const;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Up to this many matches a keystroke finds the rows first and sorts them.
    static constexpr int kFewMatches = 2000;
    void PlaceControls();
    int MinimumWidth() const;
    int ButtonGap() const;
    void TypeAhead();
    void Fill(int knownCount);
    QString SearchColumnSql() const;
    int KnownCount(const QString& typed);
    void ReadCounts();
    void ReadCountsLater();
    bool WriteTarget();

    PickerConfig config_;
    app::FlexGrid* grid_ = nullptr;
    QLineEdit* searchBox_ = nullptr;
    QComboBox* searchColumn_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* searchLabel_ = nullptr;
    QToolBar* bar_ = nullptr;
    std::vector<QPushButton*> buttons_;
    bool loaded_ = false;
    bool lastFailed_ = false;
    // The show-all rows counted by the value of one search column, read once
    // and forgotten on every other refill (an added record, a query).
    PrefixCounts counts_;
    int countsColumn_ = -1;
};

// Builders of picker tables: grid columns (caption, width), type-ahead
// columns (caption, SQL column), and a code-and-name pair written into the
// opener (empty both, then column 1 into the code box and column 2 into the
// name box, the flag set, the focus moved).
GridColumns PickerColumns(std::initializer_list<std::pair<const char*, int>> list);
std::vector<PickerSearchColumn> PickerSearchColumns(std::initializer_list<std::pair<const char*, const char*>> list);
PickerTarget CodeNamePair(int value, int* flag, const char* code, const char* name, const char* focus);

// Opens a picker modal over its opener (whose boxes it writes) under the
// hourglass, on its all-rows statement. Returns the picker (it deletes itself
// when it closes).
LookupPicker* OpenPicker(const PickerConfig& config, QWidget* opener);

}  // namespace forms
