// Sales slip entry: the payment dialog, the customer's earlier prices and
// remarks, the sales line dialog and the save of a sales slip (the stock-row
// picker lives with the stock, the customer picker with the partners). The
// sales slip window itself is a configuration of the slip-window engine
// (saleswindow.cpp).
#pragma once

#include "forms/patterns.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace sales {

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
    // The status of the read of the lines when it failed, else empty.
    const QString& Failure() const { return failure_; }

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
    QString failure_;
    int pos_ = 0;          // -1 before the newest, size() after the oldest
    QLineEdit* price_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;
    QPushButton* older_ = nullptr;
    QPushButton* newer_ = nullptr;
    QPushButton* save_ = nullptr;
};
// Opens the window modal; nullptr, after the warning, when the lines cannot be read.
EarlierValuesWindow* OpenEarlierValues(QWidget* parent, EarlierKind kind, const QString& deviceCode,
                                       const QString& customerCode,
                                       std::function<void(const QString&)> chosen = {});

}  // namespace sales
