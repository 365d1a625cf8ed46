// SlipWindow: the one entry window of every slip: the purchase slip, the sales
// slip and the purchase and sales returns. Each is a SlipConfig (a table of
// data and a few named hooks); the engine owns everything they share:
//
//   header   boxes "Text1(n)" at their places, an optional date picker
//            (DTPicker1), code boxes whose every change looks a name up
//            (SlipLookup: the statement, the boxes it fills, the JustPicked
//            flag that stops the focus jump after a picker wrote the box, where
//            the focus goes when found, and the picker that F2 or the button
//            beside the box opens);
//   lines    the grid msgList with its columns, the totals row (器械记录数,
//            quantity sum, "##0.00" amount sum, exact), Delete removing the
//            current line, Enter / 添加 opening the member's line dialog;
//   number   the slip-number proposal (ProposeSlipNumber, shared by the
//            purchase and the sales slip) when the window opens and after
//            each save;
//   commit   Space / the commit button: confirm hook (the sales payment
//            dialog) -> the checks in order (empty or stored number, then the
//            member's checks), each a "警告" with the focus on the box at
//            fault -> automatic print (when the settings ask for it; a print
//            failure warns and the save goes on) -> the number looked at
//            again and the member's write hook inside one app::Transaction
//            (all lines or none; a failure shows "警告" with the reason and
//            keeps the slip) -> reset with the next number, or close with a
//            message (returns);
//   export   Ctrl+E / 转Excel: title, header cells, the grid from sheet row 5
//            (a column's cells by its kind: quantities, prices and amounts as
//            numbers), the totals row under it (its figures numbers too);
//   print    Ctrl+P / 打印: the member's print hook, which fills a
//            printing::SlipSnapshot (TakeSnapshot) and calls its dispatch.
//
// A member writes one function that returns its SlipConfig (see
// purchase/purchaseslip.cpp) and opens the window with
//     auto* w = new forms::SlipWindow(PurchaseSlipConfig(), parent);
// Its line dialog is opened by config.openLine(window); it reads the window
// through Grid(), HeaderText(), SlipDate(), finds an equal line with
// FindLine(), adds one with AppendLine() and ends with LinesChanged() (totals
// recomputed, the last line current). Hooks receive the window; everything
// the engine shows goes through app seams (Warn, MsgBox), so tests drive it.
// Nothing is shown while the commit's transaction is open.
#pragma once

#include "app/printsettings.h"
#include "forms/namelookup.h"
#include "forms/patterns.h"

#include <QDate>
#include <QDialog>
#include <QRect>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QDateEdit;
class QLabel;
class QLineEdit;
class QToolBar;
class QAction;

namespace printing {
struct SlipSnapshot;
}

namespace forms {

class SlipWindow;
class TotalsLine;

// A header box (QLineEdit named `name`) with its label to the left.
struct SlipHeaderBox {
    QString name;           // "Text1(0)"
    QString label;          // "入库单号："
    int maxLength = 0;      // 0: no limit
    bool readOnly = false;  // filled by a look-up or at load only
    QRect box;              // twips, window coordinates
    bool hidden = false;    // never shown: a value the look-ups fill and the line dialog reads
};

// A code box whose every change (typed or written) looks its name up.
struct SlipLookup {
    QString codeBox;        // "Text1(1)"
    QString select;         // one '?' for the trimmed code; field i fills outputs[i]
    QStringList outputs;    // boxes filled when found, emptied when not
    int* justPicked = nullptr;   // 1: a picker wrote the box, the focus stays; 0 when the box gets the focus
    QString focusWhenFound; // "msgList" or a box; empty: the focus stays
    QString pickerCaption;  // the button beside the code box ("打开供应商信息"); empty: none
    std::function<void(SlipWindow&)> openPicker;   // F2 in the code box and the button
    // The line dialog prices its lines from what this look-up fills (the
    // customer's discount rate): a line is not opened while it is unread.
    bool linesNeedIt = false;
};

// The window-level values read once when the window loads.
struct SlipSettings {
    QString title;          // printed title, export title
    QString remark;         // printed footer note
    QString style;          // "True": print style one
    double autoPrint = 0;   // 1: printed on every save
    QString paperCode;      // "b", "c", else A4
    // The status of the read that failed: nothing above is known (the save,
    // the print and the export read them again, and say why when they cannot).
    QString unread;
};

// The settings of a slip window from the print settings' members of its slip
// and the paper code of its settings-store key.
SlipSettings ReadSlipSettings(QString app::PrintSettings::*title, QString app::PrintSettings::*note,
                              QString app::PrintSettings::*style, double app::PrintSettings::*autoPrint,
                              const QString& paperKey);

// A check of the commit: when fails() the message shows ("警告") and the
// focus goes to `focus` (empty: it stays where it was).
struct SlipCheck {
    std::function<bool(const SlipWindow&)> fails;
    QString message;
    QString focus;
};

// One header cell of the export: a fixed text, or a box's text, or the date.
struct SlipExportCell {
    int row;
    int col;
    QString text;           // used when box is empty
    QString box;            // a header box, the totals "Text2".."Text4", or "DTPicker1" (written as a date)
};

struct SlipConfig {
    QString formName;       // "frminh"
    QString caption;        // "入库单"
    int width = 11340;      // twips
    int height = 7530;

    std::vector<SlipHeaderBox> header;
    QString dateLabel;      // empty: no date picker; else "入库日期：" beside DTPicker1
    QRect dateBox;          // twips
    std::vector<std::pair<QString, QRect>> frames;   // captioned frames behind the header
    double labelPoints = 10.5;   // the header labels' size (宋体); boxes stay at 10.5
    // A horizontal rule (Line1) under the frames, from 100 to the inner width
    // minus 100, 100 below the lowest frame.
    bool ruleUnderFrames = false;
    std::vector<SlipLookup> lookups;
    QString firstFocus;     // the box the cursor starts in (and returns to after a save)
    // Where the cursor goes when the window is laid out and after a save
    // (overrides firstFocus when set).
    std::function<void(SlipWindow&)> placeCursor;

    // Lines.
    GridColumns columns;                             // grid columns 1..n (their kinds also tell the export)
    std::function<GridColumns()> columnsAtLoad;      // or: read when the window loads
    int quantityColumn = 4;
    int amountColumn = 6;
    QString countLabel = QStringLiteral("器械记录数:");
    QString quantityLabel = QStringLiteral("合计数量:");
    QString amountLabel = QStringLiteral("合计金额:");
    QString addCaption = QStringLiteral("添加器械");
    QString deleteCaption = QStringLiteral("删除器械");
    std::function<void(SlipWindow&)> openLine;      // Enter in the grid, 添加

    // Number. Empty table: the number box is not proposed (returns).
    QString numberBox = QStringLiteral("Text1(0)");
    QString numberTable;    // "dm_inh"
    QString numberColumn;   // "inhbh"

    // Settings (title, remark, style, automatic print, paper).
    std::function<SlipSettings()> settings;

    // Commit.
    QString commitCaption;  // "进货入库"
    QString commitKey;      // "int"
    QString exitCaption = QStringLiteral("退出");
    // The bottom buttons in one toolbar (Toolbar1: 打印, 转Excel, commit,
    // exit) at the right of the totals row, instead of Toolbar4 (打印,
    // 转Excel) and Toolbar5 (commit, exit).
    bool oneBottomBar = false;
    // Before the checks, e.g. the payment dialog: call go() to go on (it may
    // be called later, when a modal dialog closes); not calling it cancels.
    std::function<void(SlipWindow&, std::function<void()> go)> confirm;
    bool checkNumber = true;        // refuse an empty number and a stored one
    QString numberExistsMessage = QStringLiteral("已存在此单号，请重新输入单号！");
    QString emptyNumberMessage = QStringLiteral("单号不能为空，请输入单号！");
    // No number proposed: the next one of the day would pass the box's length.
    QString numbersUsedUpMessage = QStringLiteral("今天的单号已用完，请自行输入单号！");
    std::vector<SlipCheck> checks;  // after the number, in order
    // Writes the slip inside the commit's transaction; false (or a failed
    // transaction) rolls everything back. Shows nothing.
    std::function<bool(SlipWindow&, QString* error)> write;
    // Put before the reason in the failure's "警告".
    QString saveFailedPrefix = QStringLiteral("保存失败：");
    // The write hook's reasons are whole sentences (a return's refusal names
    // its line): the prefix then goes only before a reason of the engine's own
    // (the number unreadable, the transaction could not begin or commit).
    bool writeGivesSentence = false;
    // After a save: empty the look-up code boxes and the lines, propose the
    // next number. closeAfterSave: the window closes and savedMessage shows
    // (title "信息").
    bool closeAfterSave = false;
    QString savedMessage;

    // Print (Ctrl+P, 打印, automatic print). Empty: no print button and no key.
    std::function<bool(SlipWindow&)> print;

    // Export (Ctrl+E, 转Excel).
    std::vector<SlipExportCell> exportHeader;   // title at (1, 3) comes from the settings
    QString exportTitle;                        // used when settings give none (returns: the caption)
    int exportColumns = 0;                      // grid columns 1..n exported (0: all)
    QString noExcelMessage = QStringLiteral("没有找到Excel，请先安装Excel ！");

    // After loading (settings read, number proposed); a return fills its header here.
    std::function<void(SlipWindow&)> loaded;
};

// Table helpers of the members' configurations.
SlipHeaderBox SlipBox(const char* name, const char* label, int maxLength, bool readOnly, QRect box);
SlipExportCell ExportLabel(int row, int col, const char* text);   // a fixed text
SlipExportCell ExportBox(int row, int col, const char* box);      // a box's text (or the date)

// A member's print dispatch (printing::PrintSalesSlip, ...), fed the window as
// printed with the style flag and paper code of its settings.
using SlipPrintDispatch = bool (*)(const printing::SlipSnapshot& slip, const QString& style,
                                   const QString& paperCode, QWidget* parent);
bool PrintSlipThrough(SlipWindow& window, SlipPrintDispatch dispatch);

// The slip-number proposal: the greatest counter among the numbers of `today`
// (yyyymmdd followed by digits, at most maxLength characters) plus 1, at least
// three digits; yyyymmdd001 when there is none. The counter never carries into
// the date: after 999 comes 1000. The empty text when the next number would
// be longer than maxLength: the day's numbers are used up. The empty text too
// when the numbers cannot be read; *failure then gets the status.
QString ProposeSlipNumber(const QString& table, const QString& column, const QDate& today, int maxLength,
                          QString* failure = nullptr);

// How FindLine compares one column.
struct LineMatch {
    int column;
    QString value;
    enum Kind { ExactText, TrimmedText, Number } kind = ExactText;
};

class SlipWindow : public QDialog {
    Q_OBJECT
public:
    explicit SlipWindow(const SlipConfig& config, QWidget* parent = nullptr);
    ~SlipWindow() override;

    const SlipConfig& Config() const { return config_; }
    const SlipSettings& Settings() const { return settings_; }
    app::SqlText txtSQL;    // a return's header statement, set by the opener

    // Header.
    QLineEdit* HeaderBox(const QString& name) const;
    QString HeaderText(const QString& name) const;
    void SetHeaderText(const QString& name, const QString& text);
    QDateEdit* DatePicker() const { return date_; }
    QDate SlipDate() const;
    QString SlipDateText() const;   // "yyyy-mm-dd"

    // Lines.
    app::FlexGrid* Grid() const { return grid_; }
    int LineCount() const;
    // The first line equal in every match, or 0.
    int FindLine(const std::vector<LineMatch>& matches) const;
    // A new last line; cells[i] goes into column i + 1. Returns its row.
    int AppendLine(const QStringList& cells);
    // After a line was added or changed: totals recomputed, the last line current.
    void LinesChanged();
    void RecomputeTotals();
    QString TotalText(int which) const;   // 2 count, 3 quantity, 4 amount (Text2..Text4)

    // Commands.
    // Enter in the grid and the add button: the line dialog, once what it
    // takes from the header has been read.
    void OpenLine();
    void RemoveCurrentLine();
    void Commit();
    bool Print();
    void Export();
    void ResetForNextSlip();
    void PlaceCursor();
    // The window as printed: header, lines, totals, settings.
    void TakeSnapshot(printing::SlipSnapshot* snapshot) const;
    QAction* ToolAction(const QString& key) const;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Build();
    void Load();
    void Layout();
    // Fills the lookup's boxes from its code box. A look-up that cannot be
    // read empties them and is remembered (see NameLookup); it warns unless
    // told not to, or unless its last try failed too (one box per failure,
    // not one per keystroke). False when it could not be read.
    bool LookUp(const SlipLookup& lookup, bool warn = true);
    NameLookup& NamesOf(const SlipLookup& lookup);
    // The first look-up whose last read failed and that still cannot be read
    // (linesOnly: of those the line dialog prices by); null when there is none.
    const SlipLookup* StillUnread(bool linesOnly);
    void FocusNamed(const QString& name);
    // Proposes the next number into the number box. When there is none (the
    // day's numbers used up, or they could not be read) the box is emptied and
    // the warning to give is returned; otherwise the empty text.
    QString ProposeNumber();
    // The warning of a number not proposed; the cursor goes to the number box.
    void WarnNoNumber(const QString& warning);
    // The settings, read again when they could not be read at load; false
    // with the failed read's status when they still cannot.
    bool SettingsRead(QString* status);
    void RunChecksAndSave();
    bool HandleGridKey(QKeyEvent* k);

    SlipConfig config_;
    SlipSettings settings_;
    std::vector<CellKind> exportKinds_;   // of grid columns 1..n, from the columns' kinds
    app::FlexGrid* grid_ = nullptr;
    QDateEdit* date_ = nullptr;
    QLineEdit* totals_[3] = {};
    QLabel* totalLabels_[3] = {};
    QToolBar* lineBar_ = nullptr;    // Toolbar3
    QToolBar* printBar_ = nullptr;   // Toolbar4
    QToolBar* commitBar_ = nullptr;  // Toolbar5 (Toolbar1 with oneBottomBar: every bottom button)
    QWidget* rule_ = nullptr;        // Line1
    std::unique_ptr<TotalsLine> totalsLine_;   // the totals and the bottom toolbars, placed by Layout
    std::vector<QLineEdit*> boxes_;
    bool loaded_ = false;
    bool committing_ = false;
    // Each code box's look-up: a save reads one whose last read failed again
    // before it judges the names it fills.
    std::map<QString, NameLookup> names_;
};

}  // namespace forms
