// Sales slip entry: the stock-row and customer look-up lists, the payment
// dialog, the customer's earlier prices and remarks, the sales line dialog and
// the save of a sales slip. The sales slip window itself is a configuration of
// the slip-window engine (saleswindow.cpp).
#pragma once

#include "forms/lookuppicker.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace sales {

// ---------------------------------------------------------------------------
// Stock-row picker (frmouth1kcyp): every stock row with its device, category
// and warehouse. Grid columns 1..15 hold the fields of the stock list in its
// order (code, short code, name, batch, quantity, maker, 规格, unit, expiry,
// category, reg. no., purchase price, planned sale price, warehouse code and
// name); a hidden column 16 holds the row's identity (dm_kucun rowid).
enum StockPickerColumn {
    kStockCode = 1, kStockShortCode, kStockName, kStockBatch, kStockQuantity, kStockMaker, kStockSpec,
    kStockUnit, kStockExpiry, kStockCategory, kStockRegNo, kStockPurchasePrice, kStockSalePrice,
    kStockWarehouse, kStockWarehouseName, kStockRowId
};

// The stock rows as the picker lists them (and its show-all), rowid last.
forms::ViewStatement StockPickerStatement();
forms::GridColumns StockPickerColumns(bool hidePurchasePrice);

// What a pick hands to the opener: the stock row's identity and its cells
// (trimmed; cells[i - 1] is grid column i, the prices as "##0.00").
struct PickedStockRow {
    long long rowid = 0;
    QStringList cells;
    QString Cell(int column) const { return cells.value(column - 1); }
};

// Opens the stock-row picker modal over opener (non-blocking). target is the
// StockPickerTarget (1 the sales line dialog, 2 the write-off entry); the
// purchase price column is hidden when hidePurchasePrice. A pick sets
// SalesLinePickState to 1 first (also when there is nothing to pick), then
// calls chosen and closes; after runs when the picker has closed, picked or not.
forms::LookupPicker* OpenStockRowPicker(QWidget* opener, int target, bool hidePurchasePrice,
                                        std::function<void(const PickedStockRow&)> chosen,
                                        std::function<void()> after = {});

// ---------------------------------------------------------------------------
// Customer picker (frmouth1kh). chosen gets code, name and the rate as the
// grid shows it ("##0.00"); CustomerJustPicked is set to 1 before.
struct PickedCustomer {
    QString code, name, rate;
};
const forms::PickerConfig& CustomerPickerConfig();
forms::LookupPicker* OpenCustomerPicker(QWidget* opener, std::function<void(const PickedCustomer&)> chosen,
                                        std::function<void()> after = {});

// ---------------------------------------------------------------------------
// Payment dialog (frmouth1ashh, 收款计算): shows the amount due, takes the
// amount received and shows the change. OK tells whether it was confirmed.
class PaymentDialog : public QDialog {
    Q_OBJECT
public:
    PaymentDialog(const QString& amountDue, QWidget* parent = nullptr);
    bool OK = false;
    QLineEdit* Box(int i) const { return boxes_[i]; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* ExitButton() const { return exit_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Confirm();
    QLineEdit* boxes_[3] = {};
    QPushButton* save_ = nullptr;
    QPushButton* exit_ = nullptr;
};
// Opens it modal (non-blocking); after gets OK.
PaymentDialog* OpenPaymentDialog(QWidget* parent, const QString& amountDue, std::function<void(bool ok)> after);

// ---------------------------------------------------------------------------
// The customer's earlier prices (frmouth11) and remarks (frmouth12) of one
// device, newest first, one at a time.
enum class EarlierKind { Prices, Remarks };

class EarlierValuesWindow : public QDialog {
    Q_OBJECT
public:
    EarlierValuesWindow(EarlierKind kind, const QString& deviceCode, const QString& customerCode,
                        QWidget* parent = nullptr);
    // 确定 of the price window: the box's text as it stands.
    std::function<void(const QString& price)> chosen;

    QString Shown() const;
    QPushButton* OlderButton() const { return older_; }
    QPushButton* NewerButton() const { return newer_; }
    QPushButton* SaveButton() const { return save_; }   // prices only
    QLineEdit* PriceBox() const { return price_; }       // prices only
    int Count() const { return int(values_.size()); }

    void Older();
    void Newer();
    void Confirm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowAt();
    void SetShown(const QString& text);
    EarlierKind kind_;
    QStringList values_;   // newest first
    int pos_ = 0;          // -1 before the newest, size() after the oldest
    QLineEdit* price_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;
    QPushButton* older_ = nullptr;
    QPushButton* newer_ = nullptr;
    QPushButton* save_ = nullptr;
};
EarlierValuesWindow* OpenEarlierValues(QWidget* parent, EarlierKind kind, const QString& deviceCode,
                                       const QString& customerCode,
                                       std::function<void(const QString&)> chosen = {});

}  // namespace sales
