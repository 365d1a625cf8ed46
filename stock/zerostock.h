// Removing stock rows at quantity 0: the only deletion of stock rows besides a
// re-pricing merge. Each runs as one statement, all or nothing.
#pragma once

#include <QString>

namespace stock {

// Removes the zero rows of every device that still holds stock elsewhere (or a
// negative quantity); of a device whose rows are all at 0 it keeps the rows of
// its greatest batch number (text order). False with the reason on failure.
bool DeleteSurplusZeroStock(QString* error);
// Removes every row at quantity 0.
bool DeleteAllZeroStock(QString* error);

}  // namespace stock
