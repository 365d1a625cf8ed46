// Trading partners and warehouses: suppliers (gy), customers (kh), salespersons
// (dm_ywy) and warehouses (dm_ck), each a list window, an add/modify dialog, an
// exact query and a fuzzy search on the master-data patterns. The look-up
// pickers of the slips open the same dialogs: the edit dialog in mode 3 and the
// exact query with target 2, both refreshing the picker that opened them.
#pragma once

#include "forms/editdialog.h"
#include "forms/listwindow.h"
#include "forms/lookuppicker.h"
#include "forms/querydialogs.h"

namespace partners {

// Suppliers (gy).
const forms::ListConfig& SupplierListConfig();       // frmgy
const forms::EditConfig& SupplierEditConfig();       // frmgy1
const forms::QueryConfig& SupplierQueryConfig();     // frmgyquire
const forms::SearchConfig& SupplierSearchConfig();   // frmgyallquire
forms::ViewStatement SupplierShowAll();          // select * from gy order by gybh
forms::GridColumns SupplierColumns();

// Customers (kh); the discount rate is column 2, shown "##0.00".
const forms::ListConfig& CustomerListConfig();       // frmkh
const forms::EditConfig& CustomerEditConfig();       // frmkh1
const forms::QueryConfig& CustomerQueryConfig();     // frmkhquire
const forms::SearchConfig& CustomerSearchConfig();   // frmkhallquire
forms::ViewStatement CustomerShowAll();          // select * from kh order by khbh
forms::GridColumns CustomerColumns();
QStringList CustomerColumnNames();                   // the 14 columns of kh in stored order

// Salespersons (dm_ywy).
const forms::ListConfig& SalespersonListConfig();     // frmywy
const forms::EditConfig& SalespersonEditConfig();     // frmywy1
const forms::QueryConfig& SalespersonQueryConfig();   // frmywyquire
const forms::SearchConfig& SalespersonSearchConfig(); // frmywyallquire
forms::ViewStatement SalespersonShowAll();        // select * from dm_ywy order by ywybh
forms::GridColumns SalespersonColumns();

// Warehouses (dm_ck).
const forms::ListConfig& WarehouseListConfig();       // frmck
const forms::EditConfig& WarehouseEditConfig();       // frmck1
const forms::QueryConfig& WarehouseQueryConfig();     // frmckquire
const forms::SearchConfig& WarehouseSearchConfig();   // frmckallquire
forms::ViewStatement WarehouseShowAll();          // select * from dm_ck order by ckbh
forms::GridColumns WarehouseColumns();

// Registers the 供应商, 客户, 业务员 and 仓库 commands (menugy, menukh, menuywy, menuck).
void RegisterPartnerWindows();

// One box of a partner dialog, stacked under the one before it.
forms::EditField PartnerBox(const char* name, const char* label, const char* column,
                                int maxLength, int enter,
                                forms::FieldKind kind = forms::FieldKind::Line);

}  // namespace partners
