// The device catalogue: categories, units and devices, on the master-data
// patterns, and the category and unit pickers of the device dialog.
#pragma once

#include "catalogue/editdialog.h"
#include "catalogue/listwindow.h"
#include "catalogue/lookuppicker.h"
#include "catalogue/querydialogs.h"

namespace catalogue {

// Categories (dm_yplb).
const ListConfig& CategoryListConfig();      // frmyplb
const EditConfig& CategoryEditConfig();      // frmyplb1
const QueryConfig& CategoryQueryConfig();    // frmyplbquire
const SearchConfig& CategorySearchConfig();  // frmyplballquire
const PickerConfig& CategoryPickerConfig();  // frmyp1lb

// Units (dm_dw).
const ListConfig& UnitListConfig();          // frmdw
const EditConfig& UnitEditConfig();          // frmdw1
const SearchConfig& UnitSearchConfig();      // frmdwallquire
const PickerConfig& UnitPickerConfig();      // frmyp1dw

// Devices (dm_yp with dm_yplb).
const ListConfig& DeviceListConfig();        // frmyp
const EditConfig& DeviceEditConfig();        // frmyp1
const QueryConfig& DeviceQueryConfig();      // frmypquire
const SearchConfig& DeviceSearchConfig();    // frmypallquire
// The device list's show-all statement, and the same in the device look-up
// list's column order (code, short code, name, maker, 规格, unit, category,
// reg. no., prices, limits, remark).
ViewStatement DeviceListQuery();
ViewStatement DeviceLookupQuery();
// The device look-up list's grid columns (its own headings and order).
GridColumns DeviceLookupColumns();

// The next device code: the greatest leading numeric value of the codes + 1,
// at least four digits ("0001" when there is none).
QString NextDeviceCode();

// Makes a list window with its show-all statement in txtSQL (not shown).
ListWindow* MakeListWindow(const ListConfig& config, QWidget* parent);

// Registers the 器械分类, 计量单位 and 器械信息 commands.
void RegisterCatalogueWindows();

}  // namespace catalogue
