// The profit settlement (利润结算) of a period: sales revenue less the cost of
// the goods sold, the write-offs and the circulation expenses, plus the
// changes found by stock counts.
#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace sales {

class ProfitSettlement : public QDialog {
    Q_OBJECT
public:
    explicit ProfitSettlement(QWidget* parent = nullptr);

    // "结算": all six figures for the period in the pickers. When a statement
    // fails the boxes stay empty and a warning tells why; false then.
    bool Settle();

    enum Figure { Revenue, Cost, WriteOffs, Expenses, StockCounts, Profit, FigureCount };
    QLineEdit* Box(Figure f) const { return boxes_[f]; }
    QDateEdit* StartPicker() const { return start_; }
    QDateEdit* EndPicker() const { return end_; }
    QPushButton* SettleButton() const { return settle_; }
    QPushButton* BackButton() const { return back_; }

private:
    QDateEdit* start_ = nullptr;
    QDateEdit* end_ = nullptr;
    QLineEdit* boxes_[FigureCount] = {};
    QPushButton* settle_ = nullptr;
    QPushButton* back_ = nullptr;
};

}  // namespace sales
