// The sales line dialog (frmouth1): finds one stock row (by code or short code
// in a list that follows the typing, or through the stock-row picker), takes
// discount rate, price, quantity and remark, checks the quantity against the
// stock row and what the slip already holds of it, and adds a line to the
// sales slip's grid or adds to an equal line.
#pragma once

#include "sales/sales.h"

#include <QDialog>
#include <array>

class QFrame;
class QLabel;

namespace app {
class FlexGrid;
}

namespace sales {

// The sales slip grid's columns (row 0 the headings, lines from row 1).
enum SalesSlipColumn {
    kLineCode = 1, kLineName, kLineBatch, kLinePrice, kLineQuantity, kLineAmount, kLineMaker, kLineSpec,
    kLineUnit, kLineExpiry, kLineCategory, kLineRegNo, kLinePlannedPrice, kLineWarehouse, kLineWarehouseName,
    kLineRemark, kLinePurchasePrice, kSalesSlipColumns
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

class SalesLineDialog : public QDialog {
    Q_OBJECT
public:
    SalesLineDialog(const SalesLineContext& context, QWidget* parent = nullptr);
    ~SalesLineDialog() override;

    // Boxes Text1(0)..Text1(21) (10 and 11 do not exist).
    QWidget* Box(int i) const { return boxes_.at(size_t(i)); }
    QString Text(int i) const;
    void SetText(int i, const QString& text);
    app::FlexGrid* SearchList() const { return list_; }
    bool SearchListShown() const;
    QPushButton* SaveButton() const { return save_; }
    QPushButton* ExitButton() const { return exit_; }
    app::SqlText txtSQL;   // the search list's statement

    void ShowData();
    void TakeStockListRow();
    void OpenStockRowPicker();
    void ConfirmSalesLine();
    void OpenEarlierPrices();
    void OpenEarlierRemarks();
    // The dialog became active again (after the picker or an earlier-values window).
    void Reactivated();

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildBoxes();
    void TextChanged(int i);
    void Left(int i);
    void Search(int i);
    void ShowList(bool shown);
    void WriteStockRow(const QStringList& cells);
    void ClearStockRow();
    void Refuse(const QString& message, int box, bool select);
    bool BoxKey(int i, QKeyEvent* k);

    SalesLineContext context_;
    std::array<QWidget*, 22> boxes_{};
    std::array<QLabel*, 22> labels_{};
    QFrame* frame2_ = nullptr;
    app::FlexGrid* list_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* exit_ = nullptr;
    int listFillState_ = 2;
    bool taken_ = false;    // a stock row was actually taken into the boxes
    bool shown_ = false;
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
