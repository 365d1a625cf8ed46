// The sales slip window (frmouth, 销售开单): the sales member of the slip-window
// engine, with the customer's discount rate, the payment dialog before the
// save, the sales print dispatch and the sales sheet layout.
#pragma once

#include <QDate>
#include <QString>

class QWidget;

namespace app {
class FlexGrid;
}

namespace printing {
struct SlipSnapshot;
}

namespace sales {

// The customer of a code: name and discount rate (as a plain number text);
// not found: both empty.
struct CustomerRow {
    bool found = false;
    QString name;
    QString rate;
};
CustomerRow LookUpCustomer(const QString& code);

// What the sales slip window shows, as its printout and its sheet read it.
struct SalesSlipShown {
    QString title;            // xtsz.xshbt as loaded
    QString remark;           // xtsz.xshbz as loaded
    QString number;
    QDate date;
    QString salespersonCode, salespersonName;
    QString customerCode, customerName;
    QString lineCount, totalQuantity, totalAmount;   // the three totals as shown
    const app::FlexGrid* grid = nullptr;
};

printing::SlipSnapshot SalesSlipSnapshot(const SalesSlipShown& shown);
// The sheet of the slip (title, header, 16 columns of headings and lines,
// totals right after the last line), opened with the desktop.
bool ExportSalesSlip(const SalesSlipShown& shown, QWidget* parent);

}  // namespace sales
