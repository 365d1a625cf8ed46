/*
 * Describes the sales member of the shared trade statistics: the chooser, period, grouping and
 * query-builder forms, the grouped result modes with their cost and revenue sums over dm_outh, and
 * the line listing with its computed amount and discount columns. SalesStatsKind builds that
 * description once, at its first call, and returns the same object afterwards. Sums and Grouping
 * hand every grouping mode the dm_outh table, its xsh_date column and the two money sums. The
 * module registration ties menuouthtj to a TradeStatsCommand that is given SalesStatsKind itself,
 * so the kind is read through that function.
 */
#include "sales/salesstats.h"

#include "app/registry.h"

namespace sales {

using forms::LineField;
using forms::LineTotalKind;
using forms::StatCell;

namespace {

// A sales line's cost and revenue.
std::vector<forms::GroupSum> Sums() {
    // Cost first (purchase price × quantity), then revenue (sale price × quantity), in the same
    // order as the cost and revenue columns of each mode below.
    return {{QStringLiteral("moneysum(dm_outh.in_danj,dm_outh.sl)"), QStringLiteral("moneysum")},
            {QStringLiteral("moneysum(dm_outh.xsh_danj,dm_outh.sl)"), QStringLiteral("moneysum")}};
}

// A grouping of the period's sales lines by one key column with its cost and
// revenue, the names through the join when there is one.
QString Grouping(const QString& key, const QString& join = QString(), const QString& name = QString()) {
    // Every grouping is over dm_outh by xsh_date; with no join and no name, as for user_id, only
    // the key is grouped.
    return forms::KeyGrouping(QStringLiteral("dm_outh"), QStringLiteral("xsh_date"), key, Sums(), join, name);
}

}  // namespace

const forms::TradeStatsKind& SalesStatsKind() {
    // A function-local static built by this lambda: every caller gets the one object, made at the
    // first call.
    static const forms::TradeStatsKind kind = [] {
        forms::TradeStatsKind k;
        k.chooserForm = QStringLiteral("frmouthquire");
        k.chooserCaption = QStringLiteral("销售统计查询");
        k.allLinesCaption = QStringLiteral("查看所有销售数据");
        k.periodForm = QStringLiteral("frmouthquiretimes");
        k.table = QStringLiteral("dm_outh");
        k.dateColumn = QStringLiteral("dm_outh.xsh_date");
        k.groupingForm = QStringLiteral("frmouthquirexztj");
        k.mode = &app::SalesStatsMode;

        forms::GroupStatsConfig& r = k.result;
        r.formName = QStringLiteral("frmouthquiretj");
        r.caption = QStringLiteral("销售统计");
        r.width = 11580;
        r.height = 7050;
        r.periodLine = true;
        // The totals are the sums of the grid's columns as shown.
        r.totals = {{QStringLiteral("合计进货金额:"), QStringLiteral("Text2"), -1, 3},
                    {QStringLiteral("合计销售金额:"), QStringLiteral("Text3"), -1, 2},
                    {QStringLiteral("合计销售毛利"), QStringLiteral("Text4"), -1, 1}};
        r.exportTitleColumn = 3;
        const forms::StatColumn cost{QStringLiteral("进货金额"), 1500, StatCell::Money};
        const forms::StatColumn revenue{QStringLiteral("销售金额"), 1500, StatCell::Money};
        // Sums supplies only cost and revenue, so the margin column has no sum of its own; its
        // cell kind is Margin.
        const forms::StatColumn margin{QStringLiteral("销售毛利"), 1500, StatCell::Margin};
        r.modes = {
            // Device and warehouse: inner joins, a line whose master row is
            // missing is in no group; customer and salesperson: left joins, such
            // lines form a group with the code and no name.
            {QStringLiteral("各[医疗器械]汇总统计"), QStringLiteral("cmdypquire"),
             QStringLiteral("各  医  疗  器  械  销  售  "),
             {{QStringLiteral("器械编号"), 2000}, {QStringLiteral("器械名称"), 3000}, cost, revenue, margin},
             Grouping("ypbh", "inner join dm_yp on o.k=dm_yp.ypbh", "dm_yp.ypmc")},
            {QStringLiteral("各[客户]汇总统计"), QStringLiteral("cmkhquire"), QStringLiteral("各  客  户  销  售  "),
             {{QStringLiteral("客户编号"), 1500}, {QStringLiteral("客户名称"), 4000}, cost, revenue, margin},
             Grouping("khbh", "left join kh on o.k=kh.khbh", "kh.khmc")},
            {QStringLiteral("各[业务员]汇总统计"), QStringLiteral("cmdywyquire"),
             QStringLiteral("各  业  务  员  销  售  "),
             {{QStringLiteral("业务员编号"), 1500}, {QStringLiteral("业务员名称"), 2000}, cost, revenue, margin},
             Grouping("ywybh", "left join dm_ywy on o.k=dm_ywy.ywybh", "dm_ywy.ywymc")},
            {QStringLiteral("各[仓库]汇总统计"), QStringLiteral("cmdckquire"), QStringLiteral("各  仓  库  销  售  "),
             {{QStringLiteral("仓库编号"), 1500}, {QStringLiteral("仓库名称"), 2000}, cost, revenue, margin},
             Grouping("ckbh", "inner join dm_ck on o.k=dm_ck.ckbh", "dm_ck.ckmc")},
            {QStringLiteral("各[单号]汇总统计"), QStringLiteral("cmddhquire"), QStringLiteral("各  单  号  销  售  "),
             {{QStringLiteral("销售单号"), 1500}, cost, revenue, margin},
             forms::KeyOrderGrouping(QStringLiteral("dm_outh"), QStringLiteral("xsh_date"), QStringLiteral("outhbh"),
                                     Sums()),
             QString(), true},
            {QStringLiteral("各[操作员]汇总统计"), QStringLiteral("cmdczyquire"), QStringLiteral("各  操  作  员  "),
             {{QStringLiteral("操作员"), 1500}, cost, revenue, margin},
             Grouping("user_id")},
        };

        // The query builder: its fields add customer code and name, the operator, the slip number
        // and four line values to the shared slip-line fields of dm_outh.
        k.builderForm = QStringLiteral("frmouthwnquire");
        k.builderCaption = QStringLiteral("销售万能查询");
        k.addCaption = QStringLiteral("加入条件");
        k.expressionPrefix = QStringLiteral("查询销售时段为:");
        k.fields = forms::SlipLineFields(
            QStringLiteral("dm_outh"),
            {{QStringLiteral("客户编号"), QStringLiteral("dm_outh.khbh")},
             {QStringLiteral("客户名称"), QStringLiteral("kh.khmc")},
             {QStringLiteral("操作员"), QStringLiteral("dm_outh.user_id")}},
            {QStringLiteral("销售单号"), QStringLiteral("dm_outh.outhbh")},
            {{QStringLiteral("预售价"), QStringLiteral("dm_outh.yshj"), true},
             {QStringLiteral("销售单价"), QStringLiteral("dm_outh.xsh_danj"), true},
             {QStringLiteral("数量"), QStringLiteral("dm_outh.sl"), true},
             {QStringLiteral("备注"), QStringLiteral("dm_outh.bz")}});
        // Every line is listed, its names empty where a master row is missing;
        // equal lines are listed each (two lines of a slip may differ only in
        // the purchase price, which is not shown). Equal lines keep the order
        // they were written in, so a page read later continues the same list.
        k.lines = {QStringLiteral(
                       "select dm_outh.outhbh,dm_outh.xsh_date,dm_outh.khbh,kh.khmc,dm_outh.ywybh,dm_ywy.ywymc,"
                       "dm_outh.ypbh,dm_yp.ypmc,dm_outh.pi_no,dm_outh.yshj,dm_outh.xsh_danj,dm_outh.sl,"
                       "dm_yp.fac_name,dm_yp.gg,dm_yp.dw,dm_outh.yx_date,dm_yplb.lbmc,dm_yp.pzwh,dm_outh.ckbh,"
                       "dm_ck.ckmc,dm_outh.bz,dm_outh.user_id From ((((dm_outh left join dm_yp on "
                       "dm_outh.ypbh=dm_yp.ypbh) left join dm_yplb on dm_yp.lbbh=dm_yplb.lbbh) left join dm_ck on "
                       "dm_outh.ckbh=dm_ck.ckbh) left join dm_ywy on dm_outh.ywybh=dm_ywy.ywybh )left join kh on "
                       "dm_outh.khbh=kh.khbh"),
                   QString(), QStringLiteral("order by dm_outh.xsh_date,dm_outh.ypbh,dm_outh.pi_no,dm_outh.yx_date,dm_outh.rowid")};

        forms::LineResultConfig& l = k.lineResult;
        l.formName = QStringLiteral("frmouthquirewnqb");
        l.caption = QStringLiteral("销售信息查询结果");
        l.width = 11040;
        l.height = 7140;
        // Each LineField gives caption, width and the statement field it shows; 金额 and 折扣 take -1,
        // no field, and are computed below.
        l.columns = {LineField("销售单号", 2000, 0), LineField("销售日期", 2000, 1), LineField("客户编号", 1500, 2),
                     LineField("客户名称", 2000, 3), LineField("业务员编号", 1500, 4), LineField("业务员名称", 2000, 5),
                     LineField("器械编号", 1500, 6), LineField("器械名称", 3000, 7), LineField("批号", 1500, 8),
                     LineField("预售价", 1500, 9), LineField("销售单价", 1500, 10), LineField("数量", 1500, 11),
                     LineField("金额", 1500, -1), LineField("折扣", 1500, -1), LineField("生产企业", 4000, 12),
                     LineField("规格", 4000, 13), LineField("单位", 800, 14), LineField("有效期至", 1500, 15),
                     LineField("分类名称", 2000, 16), LineField("注册证号", 4000, 17), LineField("仓库编号", 1500, 18),
                     LineField("仓库名称", 2000, 19), LineField("备注", 4000, 20), LineField("操作员", 1500, 21)};
        // Here the numbers are indices into columns: 9 is 预售价, 10 销售单价 and 11 数量.
        l.columns[9].format = app::ColFormat::Money;
        l.columns[10].format = app::ColFormat::Money;
        l.columns[11].number = true;
        // 金额 = sale price as shown × quantity; 折扣 = (planned − sale price) × quantity.
        l.columns[12].minuend = 11;
        l.columns[12].factor = 12;
        l.columns[13].minuend = 10;
        l.columns[13].subtrahend = 11;
        l.columns[13].factor = 12;
        // On the same numbering, 12 is 数量 for the count and quantity totals, 14 the 折扣 column and
        // 13 the 金额 column.
        l.totals = forms::CountAndQuantityTotals(
            12, {{QStringLiteral("合计折扣:"), QStringLiteral("Text5"), LineTotalKind::Money, 14},
                 {QStringLiteral("合计金额:"), QStringLiteral("Text4"), LineTotalKind::Money, 13}});
        return k;
    }();
    return kind;
}

namespace {

void RegisterSalesStatsWindows() {
    // The command is handed the function, not the kind, so the kind is not built until the command
    // calls it.
    app::RegisterWindow(QStringLiteral("menuouthtj"), forms::TradeStatsCommand(&SalesStatsKind));
}

}  // namespace

// A namespace-scope object given RegisterSalesStatsWindows; nothing else in this file calls that
// function.
static const app::ModuleRegistration registration(&RegisterSalesStatsWindows);

}  // namespace sales
