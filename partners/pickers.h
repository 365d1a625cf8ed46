// The look-up pickers of the partner tables, used by the slips, the returns
// and the stock dialogs: salesperson (frminh1ywy, fills the purchase or the
// sales slip by SalespersonPickerTarget), supplier (frminh1gy, the purchase
// slip), warehouse (frminh1ck, four dialogs by WarehousePickerTarget) and
// customer (frmouth1kh, the sales slip). Each is a LookupPicker configuration:
// columns, type-ahead columns, the boxes it writes per target, in order, its
// flag and where the focus goes.
#pragma once

#include "forms/lookuppicker.h"

#include <functional>

namespace partners {

const forms::PickerConfig& SalespersonPickerConfig();   // frminh1ywy
const forms::PickerConfig& SupplierPickerConfig();      // frminh1gy
const forms::PickerConfig& WarehousePickerConfig();     // frminh1ck
const forms::PickerConfig& CustomerPickerConfig();      // frmouth1kh

// Opens a picker modal over its opener (whose boxes it writes): the opener's
// hourglass, the picker's all-rows statement, the target number where the
// picker has one. Returns the picker (it deletes itself when it closes).
forms::LookupPicker* OpenSalespersonPicker(QWidget* opener, int target);   // 1 purchase, 2 sales
forms::LookupPicker* OpenSupplierPicker(QWidget* opener);
// 1 purchase line, 2 sales return line, 3 purchase return line, 4 stock transfer.
forms::LookupPicker* OpenWarehousePicker(QWidget* opener, int target);

// The customer picker hands code, name and the rate as the grid shows it
// ("##0.00") to chosen; CustomerJustPicked is set to 1 before.
struct PickedCustomer {
    QString code, name, rate;
};
forms::LookupPicker* OpenCustomerPicker(QWidget* opener, std::function<void(const PickedCustomer&)> chosen,
                                        std::function<void()> after = {});

}  // namespace partners
