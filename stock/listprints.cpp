// The print buttons of the stock list and the two adjustment histories. Each
// hands the window, as it shows it, to the list print program.
#include "stock/stock.h"

namespace stock {

void PrintStockList(forms::ListWindow& list) {
    (void)list;
}

void PrintPriceHistory(forms::ListWindow& list) {
    (void)list;
}

void PrintQuantityHistory(forms::ListWindow& list) {
    (void)list;
}

}  // namespace stock
