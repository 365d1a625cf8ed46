// The look-up pickers of the slips and the stock dialogs: salesperson
// (frminh1ywy, fills the purchase or the sales slip by SalespersonPickerTarget),
// supplier (frminh1gy, the purchase slip), warehouse (frminh1ck, four dialogs by
// WarehousePickerTarget) and device (frminh1yp, the purchase line dialog). Each
// is a LookupPicker configuration: columns, type-ahead columns, the boxes it
// writes per target, in order, its flag and where the focus goes.
#pragma once

#include "forms/lookuppicker.h"

namespace purchase {

const forms::PickerConfig& SalespersonPickerConfig();   // frminh1ywy
const forms::PickerConfig& SupplierPickerConfig();      // frminh1gy
const forms::PickerConfig& WarehousePickerConfig();     // frminh1ck
const forms::PickerConfig& DevicePickerConfig();        // frminh1yp

// Opens a picker modal over its opener (whose boxes it writes): the opener's
// hourglass, the picker's all-rows statement, the target number where the
// picker has one. Returns the picker (it deletes itself when it closes).
forms::LookupPicker* OpenSalespersonPicker(QWidget* opener, int target);   // 1 purchase, 2 sales
forms::LookupPicker* OpenSupplierPicker(QWidget* opener);
// 1 purchase line, 2 sales return line, 3 purchase return line, 4 stock transfer.
forms::LookupPicker* OpenWarehousePicker(QWidget* opener, int target);
forms::LookupPicker* OpenDevicePicker(QWidget* opener);

}  // namespace purchase
