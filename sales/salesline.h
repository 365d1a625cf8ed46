// The sales line dialog (frmouth1): finds one stock row (by code or short code
// in a list that follows the typing, or through the stock-row picker), takes
// discount rate, price, quantity and remark, checks the quantity against the
// stock row and what the slip already holds of it, and adds a line to the
// sales slip's grid or adds to an equal line.
#pragma once

#include "sales/sales.h"
#include "stock/stockrowpicker.h"

#include "forms/editform.h"
#include "forms/pagedrows.h"

#include <vector>

namespace app {
class FlexGrid;
}

namespace sales {

// The sales slip grid's columns (row 0 the headings, lines from row 1). The
// last two are never shown: the purchase price and the identity (rowid) of
// the stock row the line was taken from, which the save lowers.
enum SalesSlipColumn {
    kLineCode = 1, kLineName, kLineBatch, kLinePrice, kLineQuantity, kLineAmount, kLineMaker, kLineSpec,
    kLineUnit, kLineExpiry, kLineCategory, kLineRegNo, kLinePlannedPrice, kLineWarehouse, kLineWarehouseName,
    kLineRemark, kLinePurchasePrice, kLineStockRow, kSalesSlipColumns
};

// What the line dialog takes from the slip window.
struct SalesLineContext {
    app::FlexGrid* slipGrid = nullptr;
    QString discountRate;    // the customer's rate in percent; empty: 100
    int xkc = 0;             // 1: purchase prices hidden
    QString customerCode;    // for the earlier prices and remarks
    // Called after a line was added or merged: the slip recomputes its totals.
    std::function<void()> linesChanged;
};

// The line dialog's boxes, by their place in the field table (Tab order);
// each is the box "Text1(n)" of the number in the comment.
enum SalesLineBox {
    kCode,            // Text1(0)
    kShort,           // Text1(1)
    kName,            // Text1(2)
    kBatch,           // Text1(3)
    kStock,           // Text1(4)
    kMaker,           // Text1(5)
    kSpec,            // Text1(6)
    kUnit,            // Text1(7)
    kExpiry,          // Text1(8)
    kCategory,        // Text1(9)
    kRegNo,           // Text1(12)
    kPlanned,         // Text1(13)
    kWarehouse,       // Text1(19)
    kWarehouseName,   // Text1(20)
    kPurchase,        // Text1(18), never shown
    kRate,            // Text1(21)
    kPrice,           // Text1(14)
    kQuantity,        // Text1(15)
    kAmount,          // Text1(16)
    kRemark,          // Text1(17)
    kSalesLineBoxes
};

class SalesLineDialog : public forms::EditForm {
    Q_OBJECT
public:
    SalesLineDialog(const SalesLineContext& context, QWidget* parent = nullptr);
    ~SalesLineDialog() override;

    app::FlexGrid* SearchList() const { return list_; }
    bool SearchListShown() const;
    app::SqlText txtSQL;   // the search list's statement

    void ShowData();
    void TakeStockListRow();
    void OpenStockRowPicker();
    void ConfirmSalesLine();
    void OpenEarlierPrices();
    void OpenEarlierRemarks();
    // The dialog became active again: right after a pick it shows quantity 1, selected.
    void Reactivated();
    bool Save() override;   // ConfirmSalesLine: true when a line went into the slip

protected:
    void FieldChanged(int field) override;
    void FieldF2(int field) override;
    void FieldFocused(int field) override;
    void FieldLeft(int field) override;
    bool FieldEnter(int field) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Search(int field);
    void DiscountedPrice();
    void ShowList(bool shown);
    void WriteStockRow(const QStringList& cells);
    void ClearStockRow();
    bool RefuseLine(const QString& message, int field, bool select);   // false
    void ReadStockCounts();
    void Fill(int knownCount);
    int KnownCount(int field, const QString& typed);
    bool Confirm();

    SalesLineContext context_;
    app::FlexGrid* list_ = nullptr;
    std::vector<QWidget*> frame2Widgets_;   // Frame2 with its boxes and labels, hidden while the list shows
    int listFillState_ = 2;
    bool taken_ = false;    // a stock row was actually taken into the boxes
    QString stockRow_;      // the identity (rowid) of the row taken
    bool pickPending_ = false;   // the picker wrote a row; the next activation shows quantity 1
    // The listed stock rows per device code (case folded as LIKE folds it),
    // read once per opening: nothing changes the stock while the dialog is open.
    forms::PrefixCounts stockCounts_;
    enum class Counts { Unread, Read, Failed } counts_ = Counts::Unread;
};

// Opens the line dialog modal over the slip window (non-blocking).
SalesLineDialog* OpenSalesLineDialog(QWidget* slipWindow, const SalesLineContext& context);

// Whether a slip line belongs to the same stock row as the key given in the
// line dialog's terms (code, batch, expiry, warehouse exact; prices by value).
struct SalesLineKey {
    QString code, batch, expiry, warehouse;
    double purchasePrice = 0, plannedPrice = 0;
};
bool LineOnStockRow(const app::FlexGrid* grid, int row, const SalesLineKey& key);

}  // namespace sales
