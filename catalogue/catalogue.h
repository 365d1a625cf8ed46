// The device catalogue: categories, units and devices, on the master-data
// patterns, and the category and unit pickers of the device dialog.
#pragma once

#include "catalogue/editdialog.h"
#include "catalogue/listwindow.h"
#include "catalogue/lookuppicker.h"
#include "catalogue/querydialogs.h"

namespace catalogue {

// Categories (dm_yplb).
const ListSpec& CategoryListSpec();      // frmyplb
const EditSpec& CategoryEditSpec();      // frmyplb1
const QuerySpec& CategoryQuerySpec();    // frmyplbquire
const SearchSpec& CategorySearchSpec();  // frmyplballquire
const PickerSpec& CategoryPickerSpec();  // frmyp1lb

// Units (dm_dw).
const ListSpec& UnitListSpec();          // frmdw
const EditSpec& UnitEditSpec();          // frmdw1
const SearchSpec& UnitSearchSpec();      // frmdwallquire
const PickerSpec& UnitPickerSpec();      // frmyp1dw

// Devices (dm_yp with dm_yplb).
const ListSpec& DeviceListSpec();        // frmyp
const EditSpec& DeviceEditSpec();        // frmyp1
const QuerySpec& DeviceQuerySpec();      // frmypquire
const SearchSpec& DeviceSearchSpec();    // frmypallquire
// The device list's show-all statement, and the same in the device look-up
// list's column order (code, short code, name, maker, spec, unit, category,
// reg. no., prices, limits, remark).
ViewStatement DeviceListQuery();
ViewStatement DeviceLookupQuery();
// The device look-up list's grid columns (its own headings and order).
GridColumns DeviceLookupColumns();

// The next device code: the greatest leading numeric value of the codes + 1,
// at least four digits ("0001" when there is none).
QString NextDeviceCode();

// Makes a list window with its show-all statement in txtSQL (not shown).
ListWindow* MakeListWindow(const ListSpec& spec, QWidget* parent);

// Registers the 器械分类, 计量单位 and 器械信息 commands.
void RegisterCatalogueWindows();

}  // namespace catalogue
