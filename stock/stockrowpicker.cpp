/*
 * Builds the stock-row picker from one column table, which supplies both the grid columns and the
 * search columns. The picker's statement is the stock list's statement with dm_kucun.rowid added
 * as the last field, so each row carries its identity in a hidden 16th grid column.
 * OpenStockRowPicker records the target and builds the config. It then points txtSQL at that
 * statement and wires a chooser that turns the picked cells into a PickedStockRow. Finally it
 * opens the picker modally and posts the after callback once the picker has closed.
 */
#include "stock/stockrowpicker.h"

#include "app/shared.h"
#include "app/textutil.h"
#include "forms/editdialog.h"
#include "forms/querydialogs.h"
#include "stock/stockqueries.h"
#include "stock/stock.h"

#include <algorithm>

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace stock {

using namespace forms;

namespace {

// The stock-row picker's columns: heading, width (0: the display setting), the
// column searched, and how the cell shows its field.
struct StockColumn {
    const char* heading;
    int width;
    const char* column;
    ColumnKind kind;
    // When set, the pointed-to setting is read each time the columns are built, so a changed
    // display width shows on the next open.
    int* displayWidth;   // the module-wide display width that replaces width
};

// Entry i sits in grid column i + 1, the numbering of StockPickerColumn (器械编号 is kStockCode = 1),
// so openers reading cells by those constants depend on this order.
const StockColumn kStockColumns[] = {   // 器械名称 at kNameColumn
    {"器械编号", 800, "dm_kucun.ypbh", ColumnKind::Text, nullptr},
    {"拼音简码", 900, "dm_yp.ypjm", ColumnKind::Text, nullptr},
    {"器械名称", 1700, "dm_yp.ypmc", ColumnKind::Text, nullptr},
    {"批号", 0, "dm_kucun.pi_no", ColumnKind::Text, &app::BatchColumnWidth},
    {"库存数量", 850, "dm_kucun.sl", ColumnKind::Number, nullptr},
    {"生产企业", 0, "dm_yp.fac_name", ColumnKind::Text, &app::MakerColumnWidth},
    {"规格", 2500, "dm_yp.gg", ColumnKind::Text, nullptr},
    {"单位", 600, "dm_yp.dw", ColumnKind::Text, nullptr},
    {"有效期至", 0, "dm_kucun.yx_date", ColumnKind::Text, &app::ExpiryColumnWidth},
    {"分类名称", 1200, "dm_yplb.lbmc", ColumnKind::Text, nullptr},
    {"注册证号", 0, "dm_yp.pzwh", ColumnKind::Text, &app::RegNoColumnWidth},
    {"进库单价", 850, "dm_kucun.in_danj", ColumnKind::Money, nullptr},
    {"预售价", 850, "dm_kucun.yshj", ColumnKind::Money, nullptr},
    {"仓库编号", 800, "dm_ck.ckbh", ColumnKind::Text, nullptr},
    {"仓库名称", 1200, "dm_ck.ckmc", ColumnKind::Text, nullptr},
};

// Index of 器械名称 in kStockColumns, moved to the front of the search columns below.
constexpr int kNameColumn = 2;

}  // namespace

ViewStatement StockPickerStatement() {
    // The stock list's fields, and the row's identity after them.
    ViewStatement s = StockListStatement();
    // Inserting just before " From " (matched case-insensitively) makes rowid the last selected
    // field, which lines up with the hidden column pushed last in StockPickerColumns.
    const int from = int(s.select.indexOf(QStringLiteral(" From "), 0, Qt::CaseInsensitive));
    s.select.insert(from, QStringLiteral(",dm_kucun.rowid"));
    return s;
}

GridColumns StockPickerColumns(bool hidePurchasePrice) {
    GridColumns columns;
    for (const StockColumn& c : kStockColumns) {
        int width = c.displayWidth ? *c.displayWidth : c.width;
        // A width of 0 hides the purchase price; only dm_kucun.in_danj is matched, so 预售价, the
        // other Money column, stays visible.
        if (hidePurchasePrice && c.kind == ColumnKind::Money && QLatin1String(c.column) == QLatin1String("dm_kucun.in_danj"))
            width = 0;
        columns.push_back({QString::fromUtf8(c.heading), width, c.kind});
    }
    // Width 0 keeps the identity column hidden while its cell still reaches the chooser.
    columns.push_back({QString(), 0, ColumnKind::Text});   // the row's identity
    return columns;
}

namespace {

PickerConfig StockPickerConfig(bool hidePurchasePrice) {
    PickerConfig s;
    s.formName = QStringLiteral("frmouth1kcyp");
    s.caption = QStringLiteral("选取库存器械信息 ");
    s.title = QStringLiteral("库  存  器  械  信  息 ");
    s.columns = StockPickerColumns(hidePurchasePrice);
    s.showAll = StockPickerStatement();
    s.currentRow = CurrentRowRule::Last;
    s.width = 11400;
    s.height = 6600;
    s.pickState = &app::SalesLinePickState;
    s.sizable = true;
    s.alignToOpener = true;
    s.trimSearch = true;
    // The search starts on 器械名称, then the other columns in grid order.
    for (const StockColumn& c : kStockColumns)
        s.searchColumns.push_back({QString::fromUtf8(c.heading), QString::fromUtf8(c.column), c.kind != ColumnKind::Text});
    // Rotates the first three entries: 器械编号, 拼音简码, 器械名称 becomes 器械名称, 器械编号, 拼音简码; the rest keep
    // grid order.
    std::rotate(s.searchColumns.begin(), s.searchColumns.begin() + kNameColumn, s.searchColumns.begin() + kNameColumn + 1);
    s.query = {QStringLiteral("精确查询"), &app::StockQueryTarget, 2, QueryDialogFor(&StockQueryConfig)};
    s.search = {QStringLiteral("模糊搜索"), &app::StockSearchTarget, 2, SearchBoxFor(&StockSearchConfig)};
    return s;
}

}  // namespace

LookupPicker* OpenStockRowPicker(QWidget* opener, int target, bool hidePurchasePrice,
                                 std::function<void(const PickedStockRow&)> chosen, std::function<void()> after) {
    app::StockPickerTarget = target;
    WaitCursor wait;
    // Only the sales line dialog (target 1) can hide the purchase price; the write-off entry
    // (target 2) always shows it.
    auto* picker = new LookupPicker(StockPickerConfig(target == 1 && hidePurchasePrice), opener);
    picker->txtSQL = StockPickerStatement().Text();
    picker->chooser = [chosen](const QStringList& cells) {
        PickedStockRow row;
        row.cells = cells;
        // kStockRowId is 16, so this reads cells[15], the hidden rowid; a missing or non-numeric
        // cell gives 0.
        row.rowid = cells.value(kStockRowId - 1).toLongLong();
        if (chosen) chosen(row);
    };
    // The opener hears of the close once the pick has been written.
    QPointer<QWidget> guard(opener);
    OpenModal(picker, [after, guard] {
        // The zero-delay timer runs after only once control is back in the event loop; if the
        // opener has been destroyed, qApp becomes the context, so after still runs.
        if (after) QTimer::singleShot(0, guard ? static_cast<QObject*>(guard.data()) : qApp, after);
    });
    return picker;
}

}  // namespace stock
