// Returns of saved slip lines: the slip-line picker (a LookupPicker over the
// lines of the slip being returned) and the return line dialog that adds one
// return line to the return window's grid; the commit that lowers the slip
// lines and moves the stock is ledger/returns.h. Purchase returns and sales
// returns are one ReturnKind each.
//
// Every line of the picker, the dialog's search list and the return grid
// carries the slip line's row identity in a hidden last column: checks, merges
// and the commit find the slip line by it, never by its values.
#pragma once

#include "forms/lookuppicker.h"
#include "forms/namelookup.h"
#include "ledger/returns.h"
#include "forms/querydialogs.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {

// A box of the return line dialog, Text1(index).
struct ReturnBox {
    int index = 0;
    QString label;
    int frame = 0;        // 0 the slip line frame, 1 the detail frame, 2 the warehouse frame, 3 below
    int maxLength = 0;
    bool typed = false;
    bool multiLine = false;
    bool hidden = false;
    QColor labelColor;
};

// Marks the return grid column that takes the row identity.
constexpr int kIdentityBox = -1;

struct ReturnKind {
    // The slip table and the way the stock moves (the commit's member).
    ledger::ReturnSlip slip;

    // The slip's lines: 17 fields and the row identity, joined and ordered;
    // where ends with the slip number condition ('?').
    ViewStatement lines;
    QString codeColumn;        // searched by box 0 ("dm_inh.ypbh")
    QString shortCodeColumn;   // searched by box 1 ("dm_yp.ypjm")
    GridColumns lineColumns;   // 18 shown columns and the hidden identity

    // The picker and its filter box.
    QString pickerForm;        // "frminh1td1dhyp"
    QString pickerCaption;     // "此进货单器械信息"
    int pickerWidth = 5685;
    int pickerHeight = 6015;
    const QueryConfig& (*filter)() = nullptr;
    int* pickState = nullptr;  // the module-wide ReturnLinePickState

    // The line dialog.
    QString dialogForm;        // "frminh1td1"
    int dialogWidth = 11025;
    int dialogHeight = 6015;
    std::vector<ReturnBox> boxes;
    std::vector<std::pair<int, int>> rowCopy;   // box <- list column, in copy order
    QString slipFrame;         // "此进货单某器械资料"
    QString pickerButton;      // "打开此单器械入库信息"
    QString warehouseFrame;    // "仓库信息" / "退入仓库"
    QString lowerFrame;        // "" / "退货入库信息"
    int priceBox = 4;          // the price the return amount is computed from
    int pickedBox = 5;         // the quantity still on the slip line
    int plannedPriceBox = 7;
    int lineAmountBox = 6;     // the slip line's amount
    int warehouseBox = 16;     // the slip line's own warehouse
    int quantityBox = 19;
    int amountBox = 20;
    int targetBox = 21;        // the warehouse the return leaves from / comes into
    int targetNameBox = 22;
    int newPriceBox = -1;      // sales: the new planned sale price
    int warehouseTarget = 3;   // the warehouse picker's target
    // Opens the warehouse picker modal over the dialog with that target; the
    // picker writes the chosen code and name into the warehouse boxes itself.
    std::function<QDialog*(QWidget* dialog, int target)> openWarehousePicker;

    QString noLineMessage;
    QString badQuantityMessage;
    QString noWarehouseMessage;
    QString overPickedMessage;
    QString overTotalMessage;
    QString stockShortMessage;      // purchase: checked against the stock row
    QString unknownWarehouseMessage;  // sales: a code that names no warehouse
    QString badNewPriceMessage;       // sales: a new planned price that cannot be counted

    // The return grid: columns 1..n (the identity last, hidden) and the box
    // each column is written from.
    GridColumns returnColumns;
    std::vector<int> returnBoxes;
    int returnQuantityColumn = 7;
    int returnAmountColumn = 8;
    int returnPriceColumn = 5;
    int returnTargetColumn = 9;
    int returnNewPriceColumn = -1;
    int returnNameColumn = 2;      // named with the code in a refusal
    int returnBatchColumn = 3;
    int returnExportColumns = 21;  // columns 1..n reach the workbook (the hidden ones never)
    int IdentityColumn() const { return int(returnColumns.size()); }

    // The return window (see forms/returnwindow.h).
    QString windowForm;        // "frminh1td"
    QString windowCaption;     // "进货退单"
    int windowWidth = 11280;
    int windowHeight = 7530;
    QString numberLabel;       // "入库单编号："
    QString dateLabel;         // "入库日期："
    QString partnerFrame;      // "供应商信息"
    QString partnerCodeLabel;  // "供应商编号："
    QString partnerNameLabel;  // "供应商名称："
    // The header boxes the header statement fills, field by field.
    QStringList headerBoxes;
    // Names looked up by code when the header statement carries none (sales):
    // one '?' for the trimmed code; empty: not looked up.
    QString partnerNameSelect;
    QString salespersonNameSelect;
    QString commitCaption;     // "退货出库"
    QString commitKey;         // "Extiout"
    QString exitCaption;       // "退回"
};

// The return window as the line dialog sees it.
struct ReturnTarget {
    QString slipNumber;
    app::FlexGrid* grid = nullptr;
    std::function<void()> recompute;   // the window's totals
};

// The picker's configuration for one slip (its show-all is that slip's lines).
PickerConfig SlipLinePickerConfig(const ReturnKind& kind, const QString& slipNumber);
// Makes (does not open) the picker; chooser writes the chosen row.
LookupPicker* MakeSlipLinePicker(const ReturnKind& kind, const QString& slipNumber, QWidget* parent);

class ReturnLineDialog : public QDialog {
    Q_OBJECT
public:
    ReturnLineDialog(const ReturnKind& kind, const ReturnTarget& target, QWidget* parent = nullptr);

    const ReturnKind& Kind() const { return kind_; }
    QWidget* Box(int index) const;
    QString Text(int index) const;
    void SetText(int index, const QString& text);
    app::FlexGrid* List() const { return list_; }
    bool ListShown() const;
    long long RowIdentity() const { return rowid_; }

    // The commands.
    void Search(int index);             // search as you type in box 0 or 1
    void TakeListRow();                 // a row of the search list into the boxes
    void TakeCells(const QStringList& cells);   // a picker's or list's row (column 1 first)
    void OpenSlipLinePicker();
    void OpenWarehousePicker();
    bool Confirm();                     // 确定; true when the line was taken
    void OnActivated();                 // the proposal after a pick

    QPushButton* ConfirmButton() const { return confirm_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void BoxChanged(int index);
    void ShowList(bool list);
    void Refuse(const QString& message, int focusBox, bool select);
    // A refusal of 确定 because a read failed (failure: its status or cause).
    void RefuseUnread(const QString& failure);
    // The warehouse name from its code box; false when it cannot be read
    // (told once while the failure lasts, when warn). found: a warehouse of
    // the code exists.
    bool ReadTargetName(bool warn, bool* found = nullptr);
    void FocusBox(int index, bool select);
    void NormaliseNewPrice();   // 新预售价 rewritten "##0.00"
    int BoxPosition(int index) const;
    double PickedQuantity() const;

    ReturnKind kind_;
    ReturnTarget target_;
    std::vector<QWidget*> boxes_;      // by index; nullptr where no box
    app::FlexGrid* list_ = nullptr;
    QGroupBox* detail_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
    int listPickState_ = 2;
    long long rowid_ = 0;
    NameLookup targetNames_{kWarehouseNameSelect};   // the warehouse left from or come into
    bool shown_ = false;
};

// The lines of a return grid (rows 1..) as the commit takes them.
std::vector<ledger::ReturnLine> ReturnLines(const ReturnKind& kind, const app::FlexGrid& grid);
// Commits the grid's return through the kind's slip (see ledger/returns.h).
bool CommitReturn(const ReturnKind& kind, const QString& slipNumber, const app::FlexGrid& grid,
                  QString* message);

}  // namespace forms
