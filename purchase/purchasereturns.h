// Purchase returns and the purchase slip viewer: the purchase kind of the slip
// finder, the slip view, the slip-line picker, the return line dialog and the
// return window.
#pragma once

#include "forms/returnlines.h"
#include "forms/slipfinder.h"
#include "forms/slipview.h"

namespace purchase {

const forms::SlipFinderConfig& PurchaseFinderConfig();   // frminhsee and its lists
const forms::SlipViewConfig& PurchaseViewConfig();       // frminhsee1
const forms::ReturnKind& PurchaseReturnKind();           // frminh1td, frminh1td1, frminh1td1dhyp

}  // namespace purchase
