// The device catalogue: categories, units and devices, on the master-data
// patterns, and the category and unit pickers of the device dialog.
#pragma once

#include "forms/editdialog.h"
#include "forms/listwindow.h"
#include "forms/lookuppicker.h"
#include "forms/querydialogs.h"

namespace catalogue {

// Categories (dm_yplb).
const forms::ListConfig& CategoryListConfig();      // frmyplb
const forms::EditConfig& CategoryEditConfig();      // frmyplb1
const forms::QueryConfig& CategoryQueryConfig();    // frmyplbquire
const forms::SearchConfig& CategorySearchConfig();  // frmyplballquire
const forms::PickerConfig& CategoryPickerConfig();  // frmyp1lb

// Units (dm_dw).
const forms::ListConfig& UnitListConfig();          // frmdw
const forms::EditConfig& UnitEditConfig();          // frmdw1
const forms::SearchConfig& UnitSearchConfig();      // frmdwallquire
const forms::PickerConfig& UnitPickerConfig();      // frmyp1dw

// Devices (dm_yp with dm_yplb).
const forms::ListConfig& DeviceListConfig();        // frmyp
const forms::EditConfig& DeviceEditConfig();        // frmyp1
const forms::QueryConfig& DeviceQueryConfig();      // frmypquire
const forms::SearchConfig& DeviceSearchConfig();    // frmypallquire
// The device list's show-all statement, and the same in the device look-up
// list's column order (code, short code, name, maker, 规格, unit, category,
// reg. no., prices, limits, remark).
forms::ViewStatement DeviceListQuery();
forms::ViewStatement DeviceLookupQuery();
// The device look-up list's grid columns (its own headings and order).
forms::GridColumns DeviceLookupColumns();

// The next device code: the greatest leading numeric value of the codes + 1,
// at least four digits ("0001" when there is none). Empty when the codes
// cannot be read (*failed then gets the failed statement's status).
QString NextDeviceCode(QString* failed = nullptr);

// Registers the 器械分类, 计量单位 and 器械信息 commands.
void RegisterCatalogueWindows();

}  // namespace catalogue
