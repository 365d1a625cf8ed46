#include "purchase/purchasestats.h"

#include "app/registry.h"

namespace purchase {

using forms::LineColumn;
using forms::LineField;
using forms::LineTotalKind;
using forms::StatCell;

namespace {

// A grouping of the period's purchase lines by one key column, joined to its
// master table when there is one (an inner join: a key without its master row
// is in no group); the amount is the last column.
QString Grouping(const QString& key, const QString& master = QString(), const QString& name = QString(),
                 bool quantity = false) {
    std::vector<forms::GroupSum> sums;
    if (quantity) sums.push_back({QStringLiteral("numbersum(dm_inh.in_sl)"), QStringLiteral("numbersum")});
    sums.push_back({QStringLiteral("moneysum(dm_inh.in_danj,dm_inh.in_sl)"), QStringLiteral("moneysum")});
    if (master.isEmpty()) return forms::KeyGrouping(QStringLiteral("dm_inh"), QStringLiteral("in_date"), key, sums);
    return forms::KeyGrouping(QStringLiteral("dm_inh"), QStringLiteral("in_date"), key, sums,
                              QStringLiteral("join %1 on o.k=%1.%2").arg(master, key), master + QLatin1Char('.') + name);
}

// The period's total, group by group of the lines' own key: the groups shown
// add up to it, and lines without a master row count in groups of their own.
QString GroupedTotal(const QString& key) {
    return QStringLiteral("select moneysum(amount) from (select moneysum(in_danj,in_sl) amount from dm_inh "
                          "where in_date>=? and in_date<=? group by %1)")
        .arg(key);
}

}  // namespace

const forms::TradeStatsKind& PurchaseStatsKind() {
    static const forms::TradeStatsKind kind = [] {
        forms::TradeStatsKind k;
        k.chooserForm = QStringLiteral("frminhquire");
        k.chooserCaption = QStringLiteral("进货统计查询");
        k.allLinesCaption = QStringLiteral("查看所有进货数据");
        k.periodForm = QStringLiteral("frminhquiretimes");
        k.table = QStringLiteral("dm_inh");
        k.dateColumn = QStringLiteral("dm_inh.in_date");
        k.periodFrom = &app::PurchaseStatsFrom;
        k.periodTo = &app::PurchaseStatsTo;
        k.groupingForm = QStringLiteral("frminhquirexztj");
        k.mode = &app::PurchaseStatsMode;

        forms::GroupStatsConfig& r = k.result;
        r.formName = QStringLiteral("frminhquiretj");
        r.caption = QStringLiteral("进货统计");
        r.width = 11415;
        r.height = 6960;
        r.periodLine = true;
        // The total counts every line of the period, also those whose master
        // row is missing from a grouping's join (each mode's own, below).
        r.totalsStatement = QStringLiteral(
            "select moneysum(in_danj,in_sl) from dm_inh where in_date>=? and in_date<=?");
        // The amount is every mode's last column.
        r.totals = {{QStringLiteral("合计进货金额:"), QStringLiteral("Text2"), 0, 1}};
        r.exportTitleColumn = 3;
        const forms::StatColumn amount{QStringLiteral("进货金额"), 1500, StatCell::Money};
        r.modes = {
            {QStringLiteral("各[医疗器械]汇总统计"), QStringLiteral("cmdypquire"),
             QStringLiteral("各  医  疗  器  械  进  货   "),
             {{QStringLiteral("器械编号"), 2000}, {QStringLiteral("器械名称"), 3000},
              {QStringLiteral("进货数量"), 1500, StatCell::Number}, amount},
             Grouping("ypbh", "dm_yp", "ypmc", true)},
            {QStringLiteral("各[供应商]汇总统计"), QStringLiteral("cmgyquire"), QStringLiteral("各  供  应  商  进  货  "),
             {{QStringLiteral("供应商编号"), 1500}, {QStringLiteral("供应商名称"), 4000}, amount},
             Grouping("gybh", "gy", "gymc")},
            {QStringLiteral("各[业务员]汇总统计"), QStringLiteral("cmdywyquire"),
             QStringLiteral("各  业  务  员  进  货  "),
             {{QStringLiteral("业务员编号"), 1500}, {QStringLiteral("业务员名称"), 2000}, amount},
             Grouping("ywybh", "dm_ywy", "ywymc")},
            {QStringLiteral("各[仓库]汇总统计"), QStringLiteral("cmdckquire"), QStringLiteral("各  仓  库  进  货  "),
             {{QStringLiteral("仓库编号"), 1500}, {QStringLiteral("仓库名称"), 2000}, amount},
             Grouping("ckbh", "dm_ck", "ckmc")},
            {QStringLiteral("各[单号]汇总统计"), QStringLiteral("cmddhquire"), QStringLiteral("各  单  号  进  货  "),
             {{QStringLiteral("入库单号"), 1500}, amount},
             forms::KeyOrderGrouping(QStringLiteral("dm_inh"), QStringLiteral("in_date"), QStringLiteral("inhbh"),
                                     {{QStringLiteral("moneysum(dm_inh.in_danj,dm_inh.in_sl)"),
                                       QStringLiteral("moneysum")}}),
             QString(), true},
            {QStringLiteral("各[操作员]汇总统计"), QStringLiteral("cmdczyquire"), QStringLiteral("各  操  作  员  "),
             {{QStringLiteral("操作员"), 1500}, amount},
             Grouping("user_id")},
        };
        const char* const keys[] = {"ypbh", "gybh", "ywybh", "ckbh", "inhbh", "user_id"};
        for (size_t m = 0; m < r.modes.size(); ++m) r.modes[m].totalsStatement = GroupedTotal(QString::fromLatin1(keys[m]));

        k.builderForm = QStringLiteral("frminhwnquire");
        k.builderCaption = QStringLiteral("入货万能查询");
        k.addCaption = QStringLiteral("加入查询条件");
        k.expressionPrefix = QStringLiteral("查询入库时段为:");
        k.fields = forms::SlipLineFields(
            QStringLiteral("dm_inh"),
            {{QStringLiteral("操作员"), QStringLiteral("dm_inh.user_id")},
             {QStringLiteral("供应商编号"), QStringLiteral("dm_inh.gybh")},
             {QStringLiteral("供应商名称"), QStringLiteral("gy.gymc")}},
            {QStringLiteral("入库单号"), QStringLiteral("dm_inh.inhbh")},
            {{QStringLiteral("数量"), QStringLiteral("dm_inh.in_sl"), true},
             {QStringLiteral("进货单价"), QStringLiteral("dm_inh.in_danj"), true},
             {QStringLiteral("预售价"), QStringLiteral("dm_inh.yshj"), true},
             {QStringLiteral("经收结论"), QStringLiteral("dm_inh.yshouzl")},
             {QStringLiteral("备注"), QStringLiteral("dm_inh.bz")}});
        // The lines lead the join and find their names by code, so the list
        // comes in the order of the lines' date index and its first page
        // needs no sorting of every line. Equal lines keep the order they
        // were written in, so a page read later continues the same list.
        k.lines = {QStringLiteral(
                       "select dm_inh.inhbh,dm_inh.in_date,dm_inh.gybh,gy.gymc,dm_inh.ywybh,dm_ywy.ywymc,dm_inh.ypbh,"
                       "dm_yp.ypmc,dm_inh.pi_no,dm_inh.in_sl,dm_inh.in_danj,dm_inh.yshj,dm_inh.yx_date,"
                       "dm_yp.fac_name,dm_yp.gg,dm_yp.dw,dm_yplb.lbmc,dm_yp.pzwh,dm_inh.ckbh,dm_ck.ckmc,"
                       "dm_inh.yshouzl,dm_inh.bz,dm_inh.user_id From dm_inh cross join dm_yp cross join dm_yplb "
                       "cross join dm_ck cross join gy cross join dm_ywy"),
                   QStringLiteral("dm_inh.gybh = gy.gybh and dm_inh.ywybh = dm_ywy.ywybh and dm_inh.ypbh=dm_yp.ypbh "
                                  "and dm_yp.lbbh=dm_yplb.lbbh and dm_inh.ckbh=dm_ck.ckbh"),
                   QStringLiteral("order by dm_inh.in_date,dm_inh.ypbh,dm_inh.pi_no,dm_inh.yx_date,dm_inh.rowid")};

        forms::LineResultConfig& l = k.lineResult;
        l.formName = QStringLiteral("frminhquirewnqb");
        l.caption = QStringLiteral("入库信息查询结果");
        l.width = 11010;
        l.height = 7020;
        l.columns = {LineField("入库单号", 2000, 0), LineField("入库日期", 2000, 1), LineField("供应商编号", 1500, 2),
                     LineField("供应商名称", 4000, 3), LineField("业务员编号", 1500, 4), LineField("业务员名称", 3000, 5),
                     LineField("器械编号", 1500, 6), LineField("器械名称", 3000, 7), LineField("批号", 1500, 8),
                     LineField("数量", 1000, 9), LineField("进货单价", 1000, 10), LineColumn{},
                     LineField("预售价", 1000, 11), LineField("有效期至", 1500, 12), LineField("生产企业", 4000, 13),
                     LineField("规格", 4000, 14), LineField("单位", 800, 15), LineField("分类名称", 2000, 16),
                     LineField("注册证号", 4000, 17), LineField("仓库编号", 1000, 18), LineField("仓库名称", 2000, 19),
                     LineField("经收结论", 4000, 20), LineField("备注", 5000, 21), LineField("操作员", 1500, 22)};
        l.columns[9].number = true;
        l.columns[10].format = app::ColFormat::Money;
        l.columns[12].format = app::ColFormat::Money;
        // 金额: the price as shown times the quantity.
        l.columns[11].caption = QStringLiteral("金额");
        l.columns[11].width = 1000;
        l.columns[11].minuend = 11;
        l.columns[11].factor = 10;
        l.totals = forms::CountAndQuantityTotals(
            10, {{QStringLiteral("合计进货金额:"), QStringLiteral("Text4"), LineTotalKind::Money, 12}});
        return k;
    }();
    return kind;
}

namespace {

void RegisterPurchaseStatsWindows() {
    app::RegisterWindow(QStringLiteral("menutjcx"), forms::TradeStatsCommand(&PurchaseStatsKind));
}

}  // namespace

static const app::ModuleRegistration registration(&RegisterPurchaseStatsWindows);

}  // namespace purchase
