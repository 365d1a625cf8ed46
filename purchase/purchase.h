// Purchase slips: the purchase slip window (frminh) as a configuration of the
// slip-window engine, its line dialog (frminh1), the save that raises stock
// and the devices' default prices, and its printout and export. F3 and the
// toolbar button 进货入库 open the window (menuinh).
#pragma once

#include "forms/editform.h"
#include "forms/slipwindow.h"

#include <QPointer>

class QCheckBox;
class QDateEdit;
class QLabel;

namespace purchase {

// The purchase slip grid's columns (row 0 the headings, lines from row 1).
enum PurchaseSlipColumn {
    kLineCode = 1, kLineName, kLineBatch, kLineQuantity, kLinePrice, kLineAmount, kLineSalePrice, kLineExpiry,
    kLineMaker, kLineSpec, kLineUnit, kLineCategory, kLineRegNo, kLineWarehouse, kLineWarehouseName,
    kLineAcceptance, kLineRemark, kPurchaseSlipColumns
};

// The refusals of the save, in the order of its checks.
inline const QString kNoSupplierMessage = QStringLiteral("供应商信息没有正确加入，请打开供应商信息选择记录！");
inline const QString kNoSalespersonMessage = QStringLiteral("业务员信息没有正确加入，请打开业务员信息选择记录！");
inline const QString kNoLinesMessage = QStringLiteral("器械信息没有加入,请添加器械");

const forms::SlipConfig& PurchaseSlipConfig();
// Makes the window (not shown).
forms::SlipWindow* MakePurchaseSlipWindow(QWidget* parent);
// Writes the slip the window shows: for each line, the device's default
// prices (only when they differ), its stock row (AddStock) and its dm_inh row.
// Joins the open transaction; false with the reason when a statement failed.
bool WritePurchaseSlip(forms::SlipWindow& window, QString* error);
// The print dispatch (style flag, paper code): true when it printed.
bool PrintPurchaseSlip(forms::SlipWindow& window);

// The line dialog's boxes, by their place in the field table.
enum PurchaseLineBox {
    kCode, kShortCode, kName, kMaker, kSpec, kUnit, kCategory, kRegNo, kBatch, kPrice, kQuantity, kAmount,
    kSalePrice, kAcceptance, kRemark, kWarehouse, kWarehouseName
};

class PurchaseLineDialog : public forms::EditForm {
    Q_OBJECT
public:
    PurchaseLineDialog(forms::SlipWindow* slip, QWidget* parent = nullptr);

    app::FlexGrid* SearchList() const { return list_; }
    bool SearchListShown() const;
    QCheckBox* ExpiryCheck() const { return check_; }
    QDateEdit* ExpiryPicker() const { return expiry_; }
    QString ExpiryText() const;
    app::SqlText txtSQL;

    void TakeSearchRow();
    void OpenDevicePicker();
    void OpenWarehousePicker();
    // The dialog is active again (a picker closed): after a device pick, the entry view.
    void Reactivated();
    bool Save() override;   // ConfirmPurchaseLine

protected:
    void FieldChanged(int field) override;
    void FieldF2(int field) override;
    void FieldFocused(int field) override;
    bool FieldEnter(int field) override;
    void FormLoaded() override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowList(bool shown);
    void Search(int field);
    // Fills 仓库名称 from 仓库编号; false when it cannot be read (told once
    // while the failure lasts, when warn).
    bool ReadWarehouseName(bool warn);

    QPointer<forms::SlipWindow> slip_;
    forms::NameLookup warehouseNames_{forms::kWarehouseNameSelect};
    app::FlexGrid* list_ = nullptr;
    QCheckBox* check_ = nullptr;
    QDateEdit* expiry_ = nullptr;
    QLabel* expiryLabel_ = nullptr;
    int listPickState_ = 2;
};

// Opens the line dialog modal over the slip window (non-blocking).
PurchaseLineDialog* OpenPurchaseLineDialog(forms::SlipWindow& slip);

// The default expiry of a new line: the same day a year on (28 February for 29 February).
QDate DefaultExpiry(const QDate& today);

}  // namespace purchase
