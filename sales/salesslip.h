// The sales slip window (frmouth, 销售开单): the sales member of the slip-window
// engine, with the customer's discount rate, the payment dialog before the
// save, the sales print dispatch and the sales sheet layout.
#pragma once

#include "forms/slipwindow.h"

namespace sales {

const forms::SlipConfig& SalesSlipConfig();
// Makes the window (not shown).
forms::SlipWindow* MakeSalesSlipWindow(QWidget* parent);
// Writes the slip the window shows (SaveSalesSlip): its dm_outh rows and the
// stock rows lowered. Joins the open transaction; false with the reason.
bool WriteSalesSlip(forms::SlipWindow& window, QString* error);
// The print dispatch (style flag, paper code "Top9"): true when it printed.
bool PrintSalesSlip(forms::SlipWindow& window);

}  // namespace sales
