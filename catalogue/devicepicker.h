// The device picker (frminh1yp) of the purchase line dialog: the devices in
// the look-up list's order, with the device dialog, the exact query and the
// fuzzy search of the catalogue, writing the chosen device into the line.
#pragma once

#include "forms/lookuppicker.h"

namespace catalogue {

const forms::PickerConfig& DevicePickerConfig();        // frminh1yp
// Opens it modal over the purchase line dialog (see forms::OpenPicker).
forms::LookupPicker* OpenDevicePicker(QWidget* opener);

}  // namespace catalogue
