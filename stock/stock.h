// Stock management: the stock list with its totals, the four stock dialogs
// (transfer, price and quantity adjustment over a row copied from the list,
// and the zero-stock clean-up), the two adjustment histories, the stock alarm
// and the expiry alarm with its days setting. Every window here is a
// configuration of the shared list window; every stock change goes through
// the stock-row rule (ledger/stockrows.h).
#pragma once

#include "forms/editdialog.h"
#include "forms/namelookup.h"

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLineEdit;

namespace stock {

// ---------------------------------------------------------------------------
// Stock list (frmkucun).

// The 15 columns of every stock grid (field i-1 of the stock statement in column i).
forms::GridColumns StockGridColumns();
const forms::ListConfig& StockListConfig();
// Record count and the two values (purchase price and planned sale price
// times quantity, prices as shown with two decimals) of the rows just read.
QStringList StockTotals(const app::ResultSet* shown);
// The stock list statement (15 fields: ypbh, ypjm, ypmc, pi_no, sl, fac_name, gg,
// dw, yx_date, lbmc, pzwh, in_danj, yshj, ckbh, ckmc) in pieces, so a query can
// add its condition after the joins and before the order; and its whole text.
forms::ViewStatement StockListStatement();
app::SqlText StockListQuery();

// The boxes of the stock dialogs, numbered as the list copies a row into them.
enum StockBox {
    kCode = 0, kName = 1, kBatch = 2, kQuantity = 3, kMaker = 4, kSpec = 5, kUnit = 6, kExpiry = 7,
    kCategory = 8, kRegNo = 11, kPurchasePrice = 12, kSalePrice = 13, kWarehouse = 14, kWarehouseName = 15,
    kInput = 16,   // the new price, the counted quantity, the target warehouse code
    kTargetName = 17, kTransferQuantity = 18,
};

class StockRowDialog;

// The stored prices of the row copied in: the boxes show them to the cent,
// the row may hold more decimals (an older file, a restore, an outside tool).
struct StoredPrices {
    bool known = false;
    double purchase = 0;   // in_danj
    double sale = 0;       // yshj
};

// One box below the copied row.
struct StockInput {
    int box;                  // StockBox number
    QString label;
    int maxLength = 0;
    forms::FieldFormat format = forms::FieldFormat::Text;   // applied when the box is left
    bool readOnly = false;
    bool figure = false;      // a quantity or price: the box widens to show it whole
};

// A member of the family of dialogs over a copied stock row.
struct StockDialogConfig {
    QString formName;         // "frmkucunzc"
    QString caption;
    QString inputFrame;       // caption of the frame around the inputs
    std::vector<StockInput> inputs;
    int focusBox = kInput;    // gets the focus whenever the dialog is activated
    bool datePicker = false;  // 调整日期
    bool escCloses = true;    // false: only 取消 and the close box close it
    std::vector<int> darkRedLabels;   // boxes whose labels are drawn dark red
    QString pickerCaption;    // a one-button toolbar beside the inputs (warehouse picker)
    std::function<void(StockRowDialog&)> pick;
    std::function<void(StockRowDialog&, int box)> changed;
    // Checks and writes; true when done (the list is refreshed and the dialog closes).
    std::function<bool(StockRowDialog&)> save;
};

const StockDialogConfig& TransferConfig();
const StockDialogConfig& RepriceConfig();
const StockDialogConfig& RecountConfig();

class StockRowDialog : public QDialog {
    Q_OBJECT
public:
    // row: the list's grid row (column 0 unused), copied trimmed into the boxes;
    // prices: the row's stored prices, which then identify it.
    StockRowDialog(const StockDialogConfig& config, const QStringList& row, forms::RecordView* list,
                   QWidget* parent = nullptr, StoredPrices prices = {});

    QLineEdit* Box(int box) const;
    QString Text(int box) const;
    QString Trimmed(int box) const;
    double Number(int box) const;
    void SetText(int box, const QString& text);
    void FocusBox(int box);
    // A refused input: the warning, the box emptied when asked, the focus.
    void Refuse(const QString& message, int box, bool clear);
    QDateEdit* DatePicker() const { return date_; }
    QString DateText() const;
    QPushButton* SaveButton() const { return save_; }
    const StoredPrices& Prices() const { return prices_; }
    // The target warehouse's code as stored, once the typed code names one.
    QString targetWarehouse;
    forms::NameLookup targetNames{QStringLiteral("select ckmc, ckbh from dm_ck where ckbh=?")};

    // 确定: true when written (the list shows every stock row again).
    bool Save();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A box left: a money box "##0.00" as typed, a plain one its number.
    void Normalise(const StockInput& in);

    StockDialogConfig config_;
    forms::RecordView* list_;
    QPointer<QObject> listObject_;
    std::map<int, QLineEdit*> boxes_;
    QDateEdit* date_ = nullptr;
    QPushButton* save_ = nullptr;
    bool keepFocus_ = false;
    StoredPrices prices_;
};

// The list's 器械转仓 / 调整价格 / 调整数量: copies the current row into the
// member's dialog and opens it (nothing with no data row; a warning with the
// heading row current).
void CopyStockRowToDialog(forms::ListWindow& list, const StockDialogConfig& (*config)());

// The zero-stock clean-up dialog (选择条件).
class ZeroStockDialog : public QDialog {
    Q_OBJECT
public:
    ZeroStockDialog(forms::RecordView* list, QWidget* parent = nullptr);
    void DeleteSurplus();   // 删除多余零库存
    void DeleteAll();       // 删除全部零库存 (after the question)

private:
    void Finish(bool ok, const QString& error);
    forms::RecordView* list_;
    QPointer<QObject> listObject_;
    QWidget* owner_;
};

// ---------------------------------------------------------------------------
// Histories and alarms.

const forms::ListConfig& PriceHistoryConfig();
const forms::ListConfig& QuantityHistoryConfig();
const forms::ListConfig& StockAlarmConfig();
const forms::ListConfig& ExpiryAlarmConfig();
forms::ViewStatement PriceHistoryStatement();
forms::ViewStatement QuantityHistoryStatement();
forms::ViewStatement StockAlarmStatement();

// The alarm days as the alarm uses them: the stored number to the nearest
// whole number, a half to the even neighbour, within the 16-bit range.
int AlarmDays(double stored);
// The alarm date: today plus the days, as "yyyy-mm-dd".
QString AlarmDate(const QDate& today, int days);

// The days dialog (器械有效期报警设置) over the expiry alarm.
class ExpiryDaysDialog : public QDialog {
    Q_OBJECT
public:
    ExpiryDaysDialog(forms::RecordView* alarm, QWidget* parent = nullptr);
    QLineEdit* Box() const { return box_; }
    bool Save();

private:
    QLineEdit* box_;
    forms::RecordView* alarm_;
    QPointer<QObject> alarmObject_;
};

// ---------------------------------------------------------------------------
// The list printouts of these windows (the list print program).
void PrintStockList(forms::ListWindow& list);
void PrintPriceHistory(forms::ListWindow& list);
void PrintQuantityHistory(forms::ListWindow& list);

}  // namespace stock
