// Trading partners and warehouses: suppliers (gy), customers (kh), salespersons
// (dm_ywy) and warehouses (dm_ck), each a list window, an add/modify dialog, an
// exact query and a fuzzy search on the master-data patterns. The look-up
// pickers of the slips open the same dialogs: the edit dialog in mode 3 and the
// exact query with target 2, both refreshing the picker that opened them.
#pragma once

#include "catalogue/catalogue.h"

namespace partners {

// Suppliers (gy).
const catalogue::ListConfig& SupplierListConfig();       // frmgy
const catalogue::EditConfig& SupplierEditConfig();       // frmgy1
const catalogue::QueryConfig& SupplierQueryConfig();     // frmgyquire
const catalogue::SearchConfig& SupplierSearchConfig();   // frmgyallquire
catalogue::ViewStatement SupplierShowAll();          // select * from gy order by gybh
catalogue::GridColumns SupplierColumns();

// Customers (kh); the discount rate is column 2, shown "##0.00".
const catalogue::ListConfig& CustomerListConfig();       // frmkh
const catalogue::EditConfig& CustomerEditConfig();       // frmkh1
const catalogue::QueryConfig& CustomerQueryConfig();     // frmkhquire
const catalogue::SearchConfig& CustomerSearchConfig();   // frmkhallquire
catalogue::ViewStatement CustomerShowAll();          // select * from kh order by khbh
catalogue::GridColumns CustomerColumns();

// Salespersons (dm_ywy).
const catalogue::ListConfig& SalespersonListConfig();     // frmywy
const catalogue::EditConfig& SalespersonEditConfig();     // frmywy1
const catalogue::QueryConfig& SalespersonQueryConfig();   // frmywyquire
const catalogue::SearchConfig& SalespersonSearchConfig(); // frmywyallquire
catalogue::ViewStatement SalespersonShowAll();        // select * from dm_ywy order by ywybh
catalogue::GridColumns SalespersonColumns();

// Warehouses (dm_ck).
const catalogue::ListConfig& WarehouseListConfig();       // frmck
const catalogue::EditConfig& WarehouseEditConfig();       // frmck1
const catalogue::QueryConfig& WarehouseQueryConfig();     // frmckquire
const catalogue::SearchConfig& WarehouseSearchConfig();   // frmckallquire
catalogue::ViewStatement WarehouseShowAll();          // select * from dm_ck order by ckbh
catalogue::GridColumns WarehouseColumns();

// Registers the 供应商, 客户, 业务员 and 仓库 commands (menugy, menukh, menuywy, menuck).
void RegisterPartnerWindows();

// One box of a partner dialog, stacked under the one before it.
catalogue::EditField PartnerBox(const char* name, const char* label, const char* column,
                                int maxLength, int enter,
                                catalogue::FieldKind kind = catalogue::FieldKind::Line);

}  // namespace partners
