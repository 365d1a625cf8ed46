// Damage write-offs (器械报损: stock taken out as a loss, cancelled back into
// stock by a delete) and circulation expenses (流通费用): a list window, an
// entry dialog and the queries of each.
#pragma once

#include "forms/editdialog.h"
#include "forms/querydialogs.h"

namespace stock {

// A query button that asks for a period (时间段, the dialog formName; label
// before the first date) and shows the rows of the view's full statement whose
// date column lies in it, both ends included, compared as text.
forms::DialogFactory PeriodQuery(const QString& formName, const QString& label, const QString& column);

forms::ViewStatement WriteOffListStatement();
const forms::ListConfig& WriteOffListConfig();
const forms::QueryConfig& WriteOffQueryConfig();
// The write-off entry (器械报损信息添加) over the list.
forms::EditorFactory WriteOffEditor();
// What the stock-row picker writes into the entry: the chosen row's cells
// (stock grid column 1 first) and its identity, which the save reads again.
void FillWriteOffFromStockRow(forms::EditDialog& d, const QStringList& cells, long long rowid);
// Cancels the write-off of the list's current row: its stored quantity goes
// back into the stock row of its exact key (re-inserted when cleaned up) and
// the row is removed, in one transaction; the list then shows every write-off.
void DeleteWriteOff(forms::ListWindow& list);

forms::ViewStatement ExpenseListStatement();
const forms::ListConfig& ExpenseListConfig();
const forms::QueryConfig& ExpenseQueryConfig();
forms::EditorFactory ExpenseEditor();
void DeleteExpense(forms::ListWindow& list);

}  // namespace stock
