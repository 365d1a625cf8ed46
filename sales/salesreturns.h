// Sales returns and the sales slip viewer: the sales kind of the slip finder,
// the slip view, the slip-line picker, the return line dialog and the return
// window.
#pragma once

#include "forms/returnlines.h"
#include "forms/slipfinder.h"
#include "forms/slipview.h"

namespace sales {

const forms::SlipFinderConfig& SalesFinderConfig();   // frmouthsee and its lists
const forms::SlipViewConfig& SalesViewConfig();       // frmouthsee1
const forms::ReturnKind& SalesReturnKind();           // frmouth1td, frmouth1td1, frmouth1td1dhyp

}  // namespace sales
