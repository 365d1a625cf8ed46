// The write-off list frmypbx and its queries.
#include "stock/outgoings.h"

#include "app/registry.h"
#include "app/money.h"
#include "app/textutil.h"
#include "ledger/stockrows.h"

namespace stock {

using namespace forms;

namespace {

// Builds a grid column with no compute function; only the amount column sets one.
GridColumn Col(const char* caption, int width, ColumnKind kind = ColumnKind::Text) {
    return {QString::fromUtf8(caption), width, kind, {}};
}

// Fields of the write-off statement.
enum WriteOffField {
    // Positions in WriteOffListStatement's select list: 0 bx_date, 1 ypbh, 3 pi_no, 4 yx_date, 10
    // yshj, 11 ckbh, 13 in_danj, 14 sl, 15 bz.
    fDate = 0, fCode = 1, fBatch = 3, fExpiry = 4, fSalePrice = 10, fWarehouse = 11, fPurchasePrice = 13,
    fQuantity = 14, fRemark = 15,
};

}  // namespace

ViewStatement WriteOffListStatement() {
    // The select, the join condition and the order are given separately. The joins are inner, so a
    // write-off whose device, category or warehouse row is missing is not listed.
    return {QStringLiteral("select dm_ypbx.bx_date, dm_ypbx.ypbh,dm_yp.ypmc,dm_ypbx.pi_no,dm_ypbx.yx_date,dm_yplb.lbmc,"
                           "dm_yp.dw,dm_yp.gg,dm_yp.fac_name,dm_yp.pzwh,dm_ypbx.yshj,dm_ypbx.ckbh,dm_ck.ckmc,"
                           "dm_ypbx.in_danj,dm_ypbx.sl,dm_ypbx.bz From dm_ypbx,dm_yp, dm_yplb,dm_ck"),
            QStringLiteral("dm_yp.lbbh=dm_yplb.lbbh and dm_ypbx.ypbh=dm_yp.ypbh and dm_ypbx.ckbh=dm_ck.ckbh"),
            QStringLiteral("order by dm_ypbx.bx_date")};
}

const ListConfig& WriteOffListConfig() {
    static const ListConfig config = [] {
        ListConfig s;
        s.formName = QStringLiteral("frmypbx");
        s.caption = QStringLiteral("器械报损信息");
        s.title = QStringLiteral("器  械  报  损  信  息");
        GridColumn amount = Col("报损金额", 1500, ColumnKind::Money);
        amount.compute = [](const QStringList& cells) {
            return app::MoneyProduct(cells[14], cells[15]);
        };
        s.columns = {Col("报损日期", 1500), Col("器械编号", 2000), Col("器械名称", 3000), Col("批号", 1500),
                     Col("有效期至", 1500), Col("分类名称", 2000), Col("单位", 800), Col("规格", 4000),
                     Col("生产企业", 4000), Col("注册证号", 4000), Col("预售价", 1500, ColumnKind::Money),
                     Col("仓库编号", 1500), Col("仓库名称", 2000), Col("进库单价", 1500, ColumnKind::Money),
                     Col("报损数量", 1500, ColumnKind::Number), amount, Col("备注", 4000)};
        s.showAll = WriteOffListStatement();
        s.keyboardCommands = false;
        s.addCaption = QStringLiteral("添加");
        s.modify = false;
        s.editor = WriteOffEditor();
        s.deleteQuestion = QStringLiteral("真的是要删除此器械报损的记录吗？如果执行这操作即等于\r\n"
                                          "取消原来的器械报损，器械会自动还原到库存！");
        s.deleteAction = &DeleteWriteOff;
        s.query.caption = QStringLiteral("查询定位");
        s.query.dialog = QueryDialogFor(&WriteOffQueryConfig);
        s.query.focusGrid = false;
        s.exportTitleColumn = 5;
        return s;
    }();
    return config;
}

// Finds the stored write-off matching the chosen row and, in one transaction, restores its
// quantity to the stock row with the same device, batch, expiry, prices and warehouse. It then
// deletes the write-off by rowid. It warns on failure, or when the record is gone, and always
// reloads the list.
void DeleteWriteOff(ListWindow& list) {
    const app::ResultSet* shown = list.ShownRows();
    // Grid row 0 is the heading, so grid row 1 is record 0 of the shown result set.
    const int record = list.Grid()->Row() - 1;
    // With no result set or no data row chosen, nothing is changed and the list is not reloaded.
    if (!shown || record < 0 || record >= shown->RecordCount()) return;
    // The stored values of the chosen row, not the two-decimal texts of the grid.
    auto text = [&](int f) { return shown->TextAt(record, f); };
    auto number = [&](int f) { return shown->Value(record, f).toDouble(); };
    const QVariantList row = {text(fDate),      text(fCode),         text(fBatch),     text(fExpiry),
                              number(fSalePrice), text(fWarehouse), number(fPurchasePrice), number(fQuantity),
                              text(fRemark)};
    QString error;
    bool gone = false;
    {
        WaitCursor wait;
        app::Transaction t;
        // limit 1: when two write-offs are identical in every field, one delete removes one of
        // them and restores its quantity once.
        app::ResultSetPtr rs = app::RunSql(app::SqlText(
            QStringLiteral("select rowid from dm_ypbx where bx_date=? and ypbh=? and pi_no=? and yx_date=? and "
                           "yshj=? and ckbh=? and in_danj=? and sl=? and bz=? limit 1"),
            row));
        if (!rs) {
            error = t.Error();
        } else if (rs->RecordCount() == 0) {
            gone = true;
        } else {
            ledger::StockKey key;
            key.device = text(fCode);
            key.batch = text(fBatch);
            key.expiry = text(fExpiry);
            key.purchasePrice = number(fPurchasePrice);
            key.salePrice = number(fSalePrice);
            key.warehouse = text(fWarehouse);
            // The delete runs only if AddStock succeeded; if either step fails, t is never
            // committed.
            const bool ok =
                ledger::AddStock(key, number(fQuantity), &error) &&
                app::ExecSql(app::SqlText(QStringLiteral("delete from dm_ypbx where rowid=?"), {rs->Value(0, 0)}),
                             &error);
            if (!ok || !t.Commit()) {
                // The failing step's message is kept; only a failed commit with no earlier message
                // takes the transaction's error.
                if (error.isEmpty()) error = t.Error();
            }
        }
    }
    if (gone) Warn(QStringLiteral("此报损记录已经不存在，库存没有改变！"), &list);
    else if (!error.isEmpty()) Warn(QStringLiteral("删除失败：") + error, &list);
    WaitCursor wait;
    // The list is refilled after success and failure alike, so the grid shows what the database
    // now holds.
    list.ShowAll();
}

const QueryConfig& WriteOffQueryConfig() {
    static const QueryConfig config = [] {
        QueryConfig s;
        s.formName = QStringLiteral("frmypbxquire");
        s.perRow = 2;
        auto b = [](const char* name, const char* caption, const char* column, const char* prompt) {
            QueryButton q;
            q.name = QString::fromUtf8(name);
            q.caption = QString::fromUtf8(caption);
            q.column = QString::fromUtf8(column);
            q.prompt = QString::fromUtf8(prompt);
            return q;
        };
        QueryButton period;
        period.name = QStringLiteral("cmdrqquire");
        period.caption = QStringLiteral("报损日期");
        // The date button opens its own period dialog on dm_ypbx.bx_date; every other button
        // prompts for a value of its column.
        period.opens = PeriodQuery(QStringLiteral("frmypbxquirerq"), QStringLiteral("报损日期："),
                                   QStringLiteral("dm_ypbx.bx_date"));
        s.buttons = {
            period,
            b("cmdpihquire", "批号", "dm_ypbx.pi_no", "输入批号查询器械报损信息！"),
            b("cmdypbhquire", "器械编号", "dm_ypbx.ypbh", "输入器械编号查询器械报损信息！"),
            b("cmdypmcquire", "器械名称", "dm_yp.ypmc", "输入器械名称查询器械报损信息！"),
            b("cmdbhquire", "分类编号", "dm_yplb.lbbh", "输入器械分类编号查询器械报损信息！"),
            b("cmdmcquire", "分类名称", "dm_yplb.lbmc", "输入分类名称查询器械报损信息！"),
            b("cmdgjpjquire", "仓库编号", "dm_ypbx.ckbh", "输入仓库编号查询器械报损信息！"),
            b("cmdqydjquire", "仓库名称", "dm_ck.ckmc", "输入仓库名称查询器械报损信息！"),
            b("cmdypdwquire", "单位", "dm_yp.dw", "输入单位查询器械报损信息！"),
            b("cmdcjmcquire", "生产企业", "dm_yp.fac_name", "输入生产企业查询器械报损信息！"),
            b("cmdpzwhquire", "注册证号", "dm_yp.pzwh", "输入注册证号查询器械报损信息！"),
            b("cmdypggquire", "规格", "dm_yp.gg", "输入的规格查询器械报损信息！"),
            b("cmdbzquire", "备注", "dm_ypbx.bz", "输入备注查询器械报损信息！"),
        };
        s.buttons.back().gapBefore = true;   // 备注 stands on the right of the last row
        // Esc does not close this query dialog.
        s.escCloses = false;
        return s;
    }();
    return config;
}

}  // namespace stock
