// The purchase plan (采购计划): every device whose total stock is below its
// lower limit, with the price and supplier of its newest purchase; the user
// types purchase quantities, the window computes the amounts and the total,
// prints and exports the plan. Nothing of it is stored.
#pragma once

#include "app/grid.h"
#include "app/shared.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;

namespace purchase {

// The plan rows and each row's newest purchase line (joined to an existing
// supplier) in one statement: devices without any stock row count with 0.
app::SqlText PurchasePlanQuery();

class PurchasePlanWindow : public QDialog {
    Q_OBJECT
public:
    explicit PurchasePlanWindow(QWidget* parent = nullptr);
    ~PurchasePlanWindow() override;

    app::SqlText txtSQL;
    // Runs txtSQL into the grid; a failed statement warns and leaves an empty
    // plan (false).
    bool Load();

    // "打印": the plan printout on the paper of the setting "Top15".
    void PrintList();
    // "转Excel".
    void Export();

    // Places the quantity editor over the current cell when it is a quantity
    // of a data row, or hides it.
    void PlaceEditor();

    app::FlexGrid* Grid() const { return grid_; }
    QLineEdit* Editor() const { return editor_; }
    QLineEdit* CountBox() const { return count_; }
    QLineEdit* TotalBox() const { return total_; }
    QLabel* Title() const { return title_; }
    QString PaperCode() const { return paperCode_; }
    QAction* PrintAction() const { return printAction_; }
    QAction* ExportAction() const { return exportAction_; }
    QAction* ExitAction() const { return exitAction_; }

    enum Column { kCode = 1, kName, kUnit, kSpec, kMaker, kQuantity, kPrice, kAmount, kSupplier, kSupplierName,
                  kLowerLimit, kStock, kColumns };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void EditorChanged(const QString& text);
    void HideEditor();
    bool EditorKey(int key);

    QLabel* title_ = nullptr;
    app::FlexGrid* grid_ = nullptr;
    QLineEdit* editor_ = nullptr;
    QLineEdit* count_ = nullptr;
    QLineEdit* total_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* exportAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QString paperCode_;
    bool placing_ = false;
};

}  // namespace purchase
