// The stock queries: the field query (查询条件), the quantity and expiry
// comparisons (条件查询) and the fuzzy search (模糊搜索). Each replaces the
// txtSQL of the window that opened it (the stock list or the stock-row picker)
// with the full stock statement plus one condition, and refills it; the stock
// list recounts its totals on every refill.
#pragma once

#include "forms/querydialogs.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace stock {

const forms::QueryConfig& StockQueryConfig();
const forms::SearchConfig& StockSearchConfig();

// The comparisons by list position: the word shown and the operator used.
struct Comparison {
    QString word;
    QString op;
};
const std::vector<Comparison>& Comparisons();

class ComparisonDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Quantity, Expiry };
    ComparisonDialog(Kind kind, forms::RecordView* view, QWidget* parent = nullptr);

    QComboBox* Combo() const { return combo_; }
    QLineEdit* QuantityBox() const { return quantity_; }   // Quantity only
    QDateEdit* DateBox() const { return date_; }           // Expiry only
    // 确定: refills the view and closes.
    void Run();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Kind kind_;
    forms::RecordView* view_;
    QPointer<QObject> viewObject_;
    QComboBox* combo_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QDateEdit* date_ = nullptr;
};

}  // namespace stock
