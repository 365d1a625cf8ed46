// The stock list frmkucun: every stock row with its device and warehouse, the
// record count and the stock's value at purchase and at planned sale price,
// recounted after every refill, and the starting point of the stock dialogs.
#include "stock/stock.h"

#include "app/registry.h"
#include "app/money.h"
#include "app/textutil.h"
#include "forms/querydialogs.h"
#include "stock/stockqueries.h"

namespace stock {

using namespace forms;

// Fifteen headings with widths, one per field of StockListStatement and in its order; quantity is
// a Number column and the two prices are Money columns.
GridColumns StockGridColumns() {
    return {{QStringLiteral("器械编号"), 1000}, {QStringLiteral("拼音简码"), 1000},
            {QStringLiteral("器械名称"), 2000}, {QStringLiteral("批号"), 1500},
            {QStringLiteral("库存数量"), 1000, ColumnKind::Number}, {QStringLiteral("生产企业"), 3500},
            {QStringLiteral("规格"), 3500}, {QStringLiteral("单位"), 800},
            {QStringLiteral("有效期至"), 1200}, {QStringLiteral("分类名称"), 1500},
            {QStringLiteral("注册证号"), 3500}, {QStringLiteral("进库单价"), 1000, ColumnKind::Money},
            {QStringLiteral("预售价"), 1000, ColumnKind::Money}, {QStringLiteral("仓库编号"), 1000},
            {QStringLiteral("仓库名称"), 2000}};
}

// The three parts are the select with its tables, the join conditions and the order. The joins tie
// each stock row to its device, the device to its category and the stock row to its warehouse, so
// a stock row missing any of these is not listed. Rows are ordered by device number, then batch,
// then expiry.
forms::ViewStatement StockListStatement() {
    return {QStringLiteral("select dm_kucun.ypbh,dm_yp.ypjm,dm_yp.ypmc,dm_kucun.pi_no,dm_kucun.sl,"
                           "dm_yp.fac_name,dm_yp.gg,dm_yp.dw,dm_kucun.yx_date,dm_yplb.lbmc,dm_yp.pzwh,"
                           "dm_kucun.in_danj,dm_kucun.yshj,dm_ck.ckbh,dm_ck.ckmc From dm_yp, dm_yplb,dm_kucun,dm_ck"),
            QStringLiteral("dm_kucun.ypbh=dm_yp.ypbh and dm_yp.lbbh=dm_yplb.lbbh and dm_kucun.ckbh=dm_ck.ckbh"),
            QStringLiteral("order by dm_kucun.ypbh,dm_kucun.pi_no,dm_kucun.yx_date")};
}

// The text of the whole statement, with no filter added.
app::SqlText StockListQuery() { return StockListStatement().Text(); }

QStringList StockTotals(const app::ResultSet* shown) {
    // Fields of the stock statement: 4 quantity, 11 purchase price, 12 planned sale price.
    // The prices count as shown, to the cent; each sum is exact.
    app::MoneySum atPurchase, atSale;
    int rows = 0;
    if (shown) {
        rows = shown->RecordCount();
        for (int r = 0; r < rows; ++r) {
            const double q = shown->Value(r, 4).toDouble();
            atPurchase.AddProduct(app::RoundMoney(shown->Value(r, 11).toDouble()), q);
            atSale.AddProduct(app::RoundMoney(shown->Value(r, 12).toDouble()), q);
        }
    }
    return {QString::number(rows), atPurchase.Text(), atSale.Text()};
}

const ListConfig& StockListConfig() {
    // Built once, on the first call, and shared by every stock list window after that.
    static const ListConfig config = [] {
        ListConfig s;
        s.formName = QStringLiteral("frmkucun");
        s.caption = QStringLiteral("库存信息 ");
        s.title = QStringLiteral("库  存  信  息 ");
        s.columns = StockGridColumns();
        s.showAll = StockListStatement();
        s.currentRow = CurrentRowRule::Heading;
        s.keyboardCommands = false;
        // The three row dialogs share CopyStockRowToDialog and differ only in the config function
        // they pass; the zero-stock dialog gets the window both as parent and as its view.
        s.actions = {
            {QStringLiteral("cmdDelete"), QStringLiteral("删除零库存"),
             [](ListWindow& w) { OpenModal(new ZeroStockDialog(&w, &w)); }},
            {QStringLiteral("cmdcz"), QStringLiteral("器械转仓"),
             [](ListWindow& w) { CopyStockRowToDialog(w, &TransferConfig); }},
            {QStringLiteral("cmdtzjg"), QStringLiteral("调整价格"),
             [](ListWindow& w) { CopyStockRowToDialog(w, &RepriceConfig); }},
            {QStringLiteral("cmdtzshl"), QStringLiteral("调整数量"),
             [](ListWindow& w) { CopyStockRowToDialog(w, &RecountConfig); }},
        };
        s.query = {QStringLiteral("精确查询"), &app::StockQueryTarget, 1, QueryDialogFor(&StockQueryConfig)};
        s.query.focusGrid = false;
        s.search.target = &app::StockSearchTarget;
        s.search.targetValue = 1;
        s.search.dialog = SearchBoxFor(&StockSearchConfig);
        s.exportTitleColumn = 5;
        s.print = [](ListWindow& w) { PrintStockList(w); };
        s.paperSetting = QStringLiteral("Top12");
        // Labels are paired with their text boxes in the order StockTotals returns its values.
        s.summary = {{QStringLiteral("记录数："), QStringLiteral("Text3")},
                     {QStringLiteral("合计金额（按进价）："), QStringLiteral("Text4")},
                     {QStringLiteral("合计金额（按预售价)："), QStringLiteral("Text7")}};
        s.summarize = [](ListWindow&, const app::ResultSet* shown) { return StockTotals(shown); };
        s.exportSummary = true;
        return s;
    }();
    return config;
}

// Copies the selected grid row into a stock row dialog, with the stored prices when they can be
// matched to it.
void CopyStockRowToDialog(ListWindow& list, const StockDialogConfig& (*config)()) {
    app::FlexGrid* grid = list.Grid();
    // Fewer than two rows means only the heading row is there, so the call ends without a warning.
    if (grid->Rows() < 2) return;
    const int row = grid->Row();
    // Row 0 is the heading row; only data rows can be edited.
    if (row < 1) {
        Warn(QStringLiteral("请首先选择需要修改的纪录！"), &list);
        return;
    }
    QStringList cells;
    // Every cell is copied, column 0 included, so the dialog receives the row as the grid shows
    // it.
    for (int c = 0; c < grid->Cols(); ++c) cells << grid->TextMatrix(row, c);
    // Fields 11 and 12 of the stock statement: the prices as stored.
    StoredPrices prices;
    const app::ResultSet* shown = list.ShownRows();
    // Grid row r is taken as record r-1 (grid row 3 reads record 2), but only when grid column 1
    // and record field 0 hold the same device number after trimming. A grid out of step with the
    // shown rows thus leaves prices.known false rather than passing another row's prices.
    if (shown && row - 1 < shown->RecordCount() &&
        app::TrimBlanks(shown->TextAt(row - 1, 0)) == app::TrimBlanks(grid->TextMatrix(row, 1))) {
        prices.known = true;
        prices.purchase = shown->Value(row - 1, 11).toDouble();
        prices.sale = shown->Value(row - 1, 12).toDouble();
    }
    OpenModal(new StockRowDialog(config(), cells, &list, &list, prices));
}

namespace {

// Ties each menu name to the list command that opens the matching window.
void RegisterStockWindows() {
    app::RegisterWindow(QStringLiteral("menukucun"), ListCommand(&StockListConfig));
    app::RegisterWindow(QStringLiteral("menutjls"), ListCommand(&PriceHistoryConfig, false));
    app::RegisterWindow(QStringLiteral("menutshls"), ListCommand(&QuantityHistoryConfig, false));
    app::RegisterWindow(QStringLiteral("menukucunbj"), ListCommand(&StockAlarmConfig, false));
    app::RegisterWindow(QStringLiteral("memuyxqbj"), ListCommand(&ExpiryAlarmConfig, false));
}

// Built during static initialization, handing RegisterStockWindows to the module registry.
const app::ModuleRegistration registration(&RegisterStockWindows);

}  // namespace

}  // namespace stock
