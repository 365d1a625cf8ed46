// Trading partners and warehouses: suppliers (gy), customers (kh), salespersons
// (dm_ywy) and warehouses (dm_ck), each a list window, an add/modify dialog, an
// exact query and a fuzzy search on the master-data patterns. The look-up
// pickers of the slips open the same dialogs: the edit dialog in mode 3 and the
// exact query with target 2, both refreshing the picker that opened them.
#pragma once

#include "catalogue/catalogue.h"

namespace partners {

// Suppliers (gy).
const catalogue::ListSpec& SupplierListSpec();       // frmgy
const catalogue::EditSpec& SupplierEditSpec();       // frmgy1
const catalogue::QuerySpec& SupplierQuerySpec();     // frmgyquire
const catalogue::SearchSpec& SupplierSearchSpec();   // frmgyallquire
catalogue::ViewStatement SupplierShowAll();          // select * from gy order by gybh
catalogue::GridColumns SupplierColumns();

// Customers (kh); the discount rate is column 2, shown "##0.00".
const catalogue::ListSpec& CustomerListSpec();       // frmkh
const catalogue::EditSpec& CustomerEditSpec();       // frmkh1
const catalogue::QuerySpec& CustomerQuerySpec();     // frmkhquire
const catalogue::SearchSpec& CustomerSearchSpec();   // frmkhallquire
catalogue::ViewStatement CustomerShowAll();          // select * from kh order by khbh
catalogue::GridColumns CustomerColumns();

// Salespersons (dm_ywy).
const catalogue::ListSpec& SalespersonListSpec();     // frmywy
const catalogue::EditSpec& SalespersonEditSpec();     // frmywy1
const catalogue::QuerySpec& SalespersonQuerySpec();   // frmywyquire
const catalogue::SearchSpec& SalespersonSearchSpec(); // frmywyallquire
catalogue::ViewStatement SalespersonShowAll();        // select * from dm_ywy order by ywybh
catalogue::GridColumns SalespersonColumns();

// Warehouses (dm_ck).
const catalogue::ListSpec& WarehouseListSpec();       // frmck
const catalogue::EditSpec& WarehouseEditSpec();       // frmck1
const catalogue::QuerySpec& WarehouseQuerySpec();     // frmckquire
const catalogue::SearchSpec& WarehouseSearchSpec();   // frmckallquire
catalogue::ViewStatement WarehouseShowAll();          // select * from dm_ck order by ckbh
catalogue::GridColumns WarehouseColumns();

// Registers the 供应商, 客户, 业务员 and 仓库 commands (menugy, menukh, menuywy, menuck).
void RegisterPartnerWindows();

// One box of a partner dialog, stacked under the one before it.
catalogue::EditField PartnerBox(const char* name, const char* label, const char* column,
                                int maxLength, int enter,
                                catalogue::FieldKind kind = catalogue::FieldKind::Line);

}  // namespace partners
