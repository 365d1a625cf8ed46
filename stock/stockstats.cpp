/*
 * Defines the stock statistics once and lets the user pick a grouping. The configuration is built
 * on the first call by a lambda and kept in a function-local static. It has three modes
 * (warehouse, device, category), each with grid columns, a grouped select and a totals statement.
 * The chooser stores the chosen mode in StockStatsMode and then opens the group statistics with
 * itself as parent. A static registration object hands RegisterStockStatsWindows to the module
 * registry, which binds the "memuct" command to the chooser.
 */
#include "stock/stockstats.h"

#include "app/registry.h"

namespace stock {

using forms::StatCell;

const forms::GroupStatsConfig& StockStatsConfig() {
    static const forms::GroupStatsConfig config = [] {
        forms::GroupStatsConfig s;
        s.formName = QStringLiteral("frmkucunquiretj1");
        s.caption = QStringLiteral("库存统计");
        s.width = 11625;
        s.height = 6930;
        s.totals = {{QStringLiteral("合计金额（按进货）："), QStringLiteral("Text2"), 0},
                    {QStringLiteral("合计金额（按预售)："), QStringLiteral("Text3"), 1}};
        s.exportTitleColumn = 3;
        // Shared by all three modes, so both value columns keep the same caption, width and money
        // format in every grouping.
        const forms::StatColumn purchase{QStringLiteral("金额（按进货）"), 1500, StatCell::Money};
        const forms::StatColumn sale{QStringLiteral("金额（按预售）"), 1500, StatCell::Money};
        s.modes = {
            {QStringLiteral("各[[仓库]汇总统计"), QStringLiteral("cmdckquiretj"), QStringLiteral("各  仓  库   "),
             {{QStringLiteral("仓库编号"), 1500}, {QStringLiteral("仓库名称"), 2000}, purchase, sale},
             QStringLiteral("select dm_kucun.ckbh,dm_ck.ckmc,moneysum(dm_kucun.in_danj,dm_kucun.sl),moneysum(dm_kucun.yshj,sl) "
                            "from dm_kucun,dm_ck where dm_kucun.ckbh=dm_ck.ckbh group by dm_kucun.ckbh,dm_ck.ckmc "
                            "order by dm_kucun.ckbh")},
            {QStringLiteral("各[器械]汇总统计"), QStringLiteral("cmypbhquire"), QStringLiteral("各  器  械  编  号  "),
             {{QStringLiteral("器械编号"), 2000},
              {QStringLiteral("器械名称"), 3000},
              {QStringLiteral("数量"), 1500, StatCell::Number},
              purchase,
              sale},
             QStringLiteral("select dm_kucun.ypbh,dm_yp.ypmc,numbersum(dm_kucun.sl),moneysum(dm_kucun.in_danj,dm_kucun.sl),"
                            "moneysum(dm_kucun.yshj,sl) from dm_kucun,dm_yp where dm_kucun.ypbh=dm_yp.ypbh group by "
                            "dm_kucun.ypbh,dm_yp.ypmc order by dm_kucun.ypbh")},
            {QStringLiteral("各[器械分类]汇总统计"), QStringLiteral("cmdyplbquire"),
             QStringLiteral("各  器  械  类  别  "),
             {{QStringLiteral("分类编号"), 2000}, {QStringLiteral("分类名称"), 2000}, purchase, sale},
             QStringLiteral("select dm_yplb.lbbh,dm_yplb.lbmc,moneysum(dm_kucun.in_danj,dm_kucun.sl),"
                            "moneysum(dm_kucun.yshj,sl) from dm_kucun,dm_yp,dm_yplb where dm_kucun.ypbh=dm_yp.ypbh and "
                            "dm_yp.lbbh=dm_yplb.lbbh group by dm_yplb.lbbh,dm_yplb.lbmc order by dm_yplb.lbbh")},
        };
        // The totals take every stock row, whether or not its warehouse,
        // device or category exists (the groups come from inner joins): each
        // grouping's totals add its groups, rows without a master row in
        // groups of their own.
        const char* const groupings[] = {"dm_kucun group by dm_kucun.ckbh", "dm_kucun group by dm_kucun.ypbh",
                                         "dm_kucun left join dm_yp on dm_kucun.ypbh=dm_yp.ypbh group by dm_yp.lbbh"};
        // groupings is indexed by mode, so it must keep the order and count of s.modes (three
        // each). For mode 0 the statement becomes "select moneysum(a),moneysum(b) from (select
        // moneysum(dm_kucun.in_danj,dm_kucun.sl) a,moneysum(dm_kucun.yshj,dm_kucun.sl) b from
        // dm_kucun group by dm_kucun.ckbh)".
        for (size_t m = 0; m < s.modes.size(); ++m)
            s.modes[m].totalsStatement =
                QStringLiteral("select moneysum(a),moneysum(b) from (select moneysum(dm_kucun.in_danj,dm_kucun.sl) a,"
                               "moneysum(dm_kucun.yshj,dm_kucun.sl) b from %1)")
                    .arg(QString::fromLatin1(groupings[m]));
        return s;
    }();
    return config;
}

forms::GroupChooser* MakeStockStatsChooser(QWidget* parent) {
    // The chooser gets its mode list from the same static config that OpenGroupStats later
    // receives, so a mode index means the same grouping in both.
    auto* chooser = new forms::GroupChooser(QStringLiteral("frmkucunquiretj"), StockStatsConfig().modes, parent);
    chooser->onChoose = [chooser](int mode) {
        // The mode is stored in the shared StockStatsMode before the statistics window opens.
        app::StockStatsMode = mode;
        forms::OpenGroupStats(StockStatsConfig(), mode, QString(), QString(), chooser);
    };
    return chooser;
}

namespace {

void RegisterStockStatsWindows() {
    app::RegisterWindow(QStringLiteral("memuct"),
                        app::CommandWindow{[](QWidget* parent) -> QWidget* { return MakeStockStatsChooser(parent); },
                                           false, {}});
}

}  // namespace

// Built during static initialisation, so the window is registered without any call from other
// code.
static const app::ModuleRegistration registration(&RegisterStockStatsWindows);

}  // namespace stock
