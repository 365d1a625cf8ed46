// The print buttons of the stock list and the two adjustment histories. Each
// hands the window, as it shows it, to the list print program, on the paper
// that the window read when it loaded.
#include "stock/stock.h"

#include <QLabel>
#include <QLineEdit>

#include "printing/listprint.h"

namespace stock {

namespace {

// The title label, the record count (the first box under the grid), the grid
// and the footer's boxes.
void Print(forms::ListWindow& list, printing::ListKind kind, const QStringList& footer = {}) {
    const auto snapshot = printing::ListSnapshot::Of(list.TitleLabel()->text(), list.SummaryBox(0)->text(),
                                                     *list.Grid(), footer);
    printing::PrintList(kind, list.PaperCode(), snapshot, &list);
}

}  // namespace

void PrintStockList(forms::ListWindow& list) {
    Print(list, printing::ListKind::StockList, {list.SummaryBox(1)->text(), list.SummaryBox(2)->text()});
}

void PrintPriceHistory(forms::ListWindow& list) { Print(list, printing::ListKind::PriceHistory); }

void PrintQuantityHistory(forms::ListWindow& list) { Print(list, printing::ListKind::QuantityHistory); }

}  // namespace stock
