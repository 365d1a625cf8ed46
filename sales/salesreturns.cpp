// Sales returns (frmouth1td, frmouth1td1, frmouth1td1dhyp, frmouth1td1dhypquire)
// and the sales slip viewer (frmouthsee, frmouthseerq1, frmouthseerq2,
// frmouthseexz, frmouthsee1): the sales kind's tables.
#include "sales/salesreturns.h"

#include "app/registry.h"
#include "forms/returnwindow.h"
#include "partners/pickers.h"

namespace sales {

using namespace forms;

// Built once, on the first call. The fields and columns below are indexes into the row that the
// finder's view statement selects: 0 outhbh, 1 xsh_date, 2 khbh, 3 ywybh, 4 ypbh, 5 ypmc, 6 pi_no,
// 7 xsh_danj, 8 sl, and so on up to 18 bz.
const SlipViewConfig& SalesViewConfig() {
    static const SlipViewConfig config = [] {
        SlipViewConfig s;
        s.formName = QStringLiteral("frmouthsee1");
        s.caption = QStringLiteral("销售单信息查看");
        s.width = 11505;
        s.height = 7650;
        s.numberLabel = QStringLiteral("销售单号：");
        s.dateLabel = QStringLiteral("销售日期：");
        s.partnerFrame = QStringLiteral("客户信息");
        s.partnerCodeLabel = QStringLiteral("客户编号：");
        s.partnerNameLabel = QStringLiteral("客户名称：");
        s.exitCaption = QStringLiteral("退回");
        // The selection carries no names: both are looked up by code.
        s.numberField = 0;
        // Each index counts from 0 in the view statement's select list, so the date shown is
        // dm_outh.xsh_date.
        s.dateField = 1;
        s.partnerCodeField = 2;
        s.partnerNameField = -1;
        s.personCodeField = 3;
        s.personNameField = -1;
        // The ? takes the code read from partnerCodeField, which is column 2, khbh.
        s.partnerLookup = QStringLiteral("select * from kh where khbh=?");
        s.personLookup = QStringLiteral("select * from dm_ywy where ywybh=?");
        // Four widths follow the sales display settings as they stand when the view opens.
        s.columns = [] {
            // Each entry pairs a heading, width and kind with a selection index. For example, 器械编号
            // reads index 4 (dm_outh.ypbh) and 预售价 reads 15 (dm_outh.yshj). 金额 has -1, so no
            // selected column fills it.
            return std::vector<SlipViewColumn>{
                {{QStringLiteral("器械编号"), 1500}, 4},
                {{QStringLiteral("器械名称"), 3000}, 5},
                {{QStringLiteral("批号"), app::BatchColumnWidth}, 6},
                {{QStringLiteral("销售单价"), 1500, ColumnKind::Money}, 7},
                {{QStringLiteral("数量"), 1500, ColumnKind::Number}, 8},
                {{QStringLiteral("金额"), 1500, ColumnKind::Money}, -1},
                {{QStringLiteral("生产企业"), app::MakerColumnWidth}, 9},
                {{QStringLiteral("规格"), 4000}, 10},
                {{QStringLiteral("单位"), 800}, 11},
                {{QStringLiteral("有效期至"), app::ExpiryColumnWidth}, 12},
                {{QStringLiteral("分类名称"), 2000}, 13},
                {{QStringLiteral("注册证号"), app::RegNoColumnWidth}, 14},
                {{QStringLiteral("预售价"), 1500, ColumnKind::Money}, 15},
                {{QStringLiteral("仓库编号"), 1500}, 16},
                {{QStringLiteral("仓库名称"), 2000}, 17},
                {{QStringLiteral("备注"), 4000}, 18},
            };
        };
        // These are grid columns counted from 1 after the fixed column: 1 code, 2 name, 3 batch, 4
        // 销售单价, 5 数量. That is the same place as kLinePrice and kLineQuantity in the sales slip
        // grid.
        s.quantityColumn = 5;
        s.priceColumn = 4;
        // The inner select gives one row per stored line of the slip bound to ?, grouped by rowid,
        // with that line's amount. The outer select reduces these to the line count, numbersum of
        // sl and moneysum of the amounts.
        s.totalsStatement =
            QStringLiteral("select count(ypbh),numbersum(sl),moneysum(amount) from (select ypbh,sl,moneysum(money(xsh_danj),sl) "
                           "amount from dm_outh where outhbh=? group by rowid)");
        s.titleSetting = &app::PrintSettings::salesTitle;
        s.remarkSetting = &app::PrintSettings::salesNote;
        s.styleSetting = &app::PrintSettings::salesStyle;
        s.paperKey = QStringLiteral("Top9");
        // The view's grid has the sales slip's columns: it prints as a sales slip.
        s.print = &printing::PrintSalesSlip;
        s.printDateAsSlipWindow = true;
        return s;
    }();
    return config;
}

// Built once, on the first call. Each command below picks a road for finding slips: by a typed
// number, a date range, a typed code or name, all slips, or a choice list. The road ends in the
// view statement restricted by viewCondition.
const SlipFinderConfig& SalesFinderConfig() {
    static const SlipFinderConfig config = [] {
        SlipFinderConfig s;
        s.formName = QStringLiteral("frmouthsee");
        s.dateFormName = QStringLiteral("frmouthseerq1");
        s.listFormName = QStringLiteral("frmouthseerq2");
        s.choiceFormName = QStringLiteral("frmouthseexz");
        s.chooserWidth = 2925;
        s.chooserHeight = 4860;
        s.chooserFrame = {0, 0, 2895, 4215};
        s.chooserBar = {2040, 4320};
        // A slip may have no customer or salesperson: an empty name finds the
        // slips with the empty code.
        s.commands = {
            {QStringLiteral("cmddhquire"), QStringLiteral("输入[单号]查看"), FinderRoad::Number,
             QStringLiteral("请输入已销售的销售单编号")},
            {QStringLiteral("cmrqquire"), QStringLiteral("输入[销售日期]查看"), FinderRoad::DateRange},
            {QStringLiteral("cmdkhbhquire"), QStringLiteral("输入[客户编号]查看"), FinderRoad::Typed,
             QStringLiteral("请输入客户编号查看已销售的销售单"), QStringLiteral("dm_outh.khbh=?"), QString(),
             QStringLiteral("select 1 from dm_outh where khbh=? limit 1")},
            {QStringLiteral("cmdkhmcquire"), QStringLiteral("输入[客户名称]查看"), FinderRoad::Typed,
             QStringLiteral("请输入客户名称查看已销售的销售单"),
             QStringLiteral("dm_outh.khbh in (select khbh from kh where khmc=?)"), QStringLiteral("dm_outh.khbh=?"),
             QString(), 0, QStringLiteral("kh.khmc=?")},
            {QStringLiteral("cmdywybhquire"), QStringLiteral("输入[业务员编号]查看"), FinderRoad::Typed,
             QStringLiteral("请输入业务员编号查看已销售的销售单"), QStringLiteral("dm_outh.ywybh=?"), QString(),
             QStringLiteral("select 1 from dm_outh where ywybh=? limit 1")},
            {QStringLiteral("cmdywymcquire"), QStringLiteral("输入[业务员名称]查看"), FinderRoad::Typed,
             QStringLiteral("请输入业务员名称查看已销售的销售单"),
             QStringLiteral("dm_outh.ywybh in (select ywybh from dm_ywy where ywymc=?)"),
             QStringLiteral("dm_outh.ywybh=?"), QString(), 0, QStringLiteral("dm_ywy.ywymc=?")},
            {QStringLiteral("cmdxdhquire"), QStringLiteral("选择[单号]查看"), FinderRoad::AllSlips},
            {QStringLiteral("cmdxkhquire"), QStringLiteral("选择[客户]查看"), FinderRoad::Choice, QString(),
             QString(), QString(), QString(), 1},
            {QStringLiteral("cmdxywyquire"), QStringLiteral("选择[业务员]查看"), FinderRoad::Choice, QString(),
             QString(), QString(), QString(), 2},
        };
        s.numberMissing = QStringLiteral("此销售单编号！");
        // Only existence matters, so limit 1 stops at the first stored line with that number.
        s.numberExistence = QStringLiteral("select 1 from dm_outh where outhbh=? limit 1");
        s.allExistence = QStringLiteral("select 1 from dm_outh limit 1");
        // Both bounds are inclusive: a slip dated on the first or the last day of the range is
        // listed.
        s.dateCondition = QStringLiteral("dm_outh.xsh_date>=? and dm_outh.xsh_date<=?");
        s.listCaption = QStringLiteral("请选取销售单号查看");
        s.listTitle = QStringLiteral("销  售  单  表  头  信  息 ");
        s.listTitleKai = false;
        // These six headings follow the order of the header statement's select list: number, date,
        // customer code, customer name, salesperson code, salesperson name.
        s.listColumns = {{QStringLiteral("销售单编号"), 1500}, {QStringLiteral("销售日期"), 1500},
                         {QStringLiteral("客户编号"), 1500},   {QStringLiteral("客户名称"), 2000},
                         {QStringLiteral("业务员编号"), 1500}, {QStringLiteral("业务员名称"), 2000}};
        // Every slip is listed, its names empty where a row is gone; in
        // slip-number order.
        s.header = {QStringLiteral("select distinct dm_outh.outhbh,dm_outh.xsh_date,dm_outh.khbh,kh.khmc,"
                                   "dm_outh.ywybh,dm_ywy.ywymc from"),
                    QStringLiteral("select distinct outhbh,xsh_date,khbh,ywybh from dm_outh"), QStringLiteral("outhbh"),
                    QStringLiteral("dm_outh"),
                    QStringLiteral("left join kh on dm_outh.khbh = kh.khbh left join dm_ywy on dm_outh.ywybh = "
                                   "dm_ywy.ywybh"),
                    QString()};
        s.choiceTitleKai = false;
        // The customer choice lists the customer codes found in dm_outh, with their names from kh.
        // The chosen code is bound into dm_outh.khbh=?.
        s.choices[0] = {QStringLiteral("请选择客户查看已销售的销售单"), QStringLiteral("销  售  单  客  户  "),
                        {{QStringLiteral("客户编号"), 1500}, {QStringLiteral("客户名称"), 4000}},
                        DistinctCodes("dm_outh", "khbh", "kh", "khmc", true),
                        QStringLiteral("dm_outh.khbh=?")};
        // This is the same as the customer choice, for salespersons: codes from dm_outh.ywybh and
        // names from dm_ywy.ywymc.
        s.choices[1] = {QStringLiteral("请选择业务员查看已销售的销售单"), QStringLiteral("销  售  单  业  务  员  "),
                        {{QStringLiteral("业务员编号"), 1500}, {QStringLiteral("业务员名称"), 4000}},
                        DistinctCodes("dm_outh", "ywybh", "dm_ywy", "ywymc", true),
                        QStringLiteral("dm_outh.ywybh=?")};
        s.partyMode = &app::SalesViewerPartyMode;
        // The statement has three parts: the select with its tables, the join condition and the
        // order. The joins are inner, through the where clause, unlike the header's left joins. A
        // line whose device, category or warehouse row is gone is therefore left out of the view.
        s.view = {QStringLiteral("select dm_outh.outhbh,dm_outh.xsh_date,dm_outh.khbh,dm_outh.ywybh,dm_outh.ypbh,"
                                 "dm_yp.ypmc,dm_outh.pi_no,dm_outh.xsh_danj,dm_outh.sl,dm_yp.fac_name,dm_yp.gg,"
                                 "dm_yp.dw,dm_outh.yx_date,dm_yplb.lbmc,dm_yp.pzwh,dm_outh.yshj,dm_outh.ckbh,"
                                 "dm_ck.ckmc,dm_outh.bz from dm_outh,dm_yp,dm_yplb,dm_ck"),
                  QStringLiteral("dm_outh.ypbh=dm_yp.ypbh and dm_yp.lbbh=dm_yplb.lbbh and dm_outh.ckbh=dm_ck.ckbh"),
                  QStringLiteral("order by dm_outh.ypbh,dm_outh.pi_no,dm_outh.yx_date")};
        // The ? takes the number of the slip chosen in the finder.
        s.viewCondition = QStringLiteral("dm_outh.outhbh=?");
        // Every view opened from the finder uses the sales view settings, with the statement the
        // finder assembled.
        s.makeView = [](QWidget* parent, const app::SqlText& sql) -> QDialog* {
            return MakeSlipView(SalesViewConfig(), sql, parent);
        };
        return s;
    }();
    return config;
}

namespace {

// This is the query form behind the return line picker. Each button filters the slip's lines on
// the column it names, prompting with its message.
const QueryConfig& SalesLineFilterConfig() {
    static const QueryConfig config = [] {
        QueryConfig s;
        s.formName = QStringLiteral("frmouth1td1dhypquire");
        s.perRow = 1;
        s.buttons = {
            {QStringLiteral("cmdypbhquire"), QStringLiteral("器械编号"), QStringLiteral("dm_outh.ypbh"),
             QStringLiteral("输入器械编号查询器械信息！")},
            {QStringLiteral("Command1"), QStringLiteral("拼音简码"), QStringLiteral("dm_yp.ypjm"),
             QStringLiteral("输入拼音简码查询器械信息！")},
            {QStringLiteral("cmdypmcquire"), QStringLiteral("器械名称"), QStringLiteral("dm_yp.ypmc"),
             QStringLiteral("输入器械名称查询器械信息！")},
            {QStringLiteral("Cmdypphquire"), QStringLiteral("批号"), QStringLiteral("dm_outh.pi_no"),
             QStringLiteral("输入器械批号查询器械信息！")},
        };
        return s;
    }();
    return config;
}

// These are dark text colours for the return dialog's boxes: red for quantities and amounts, blue
// for warehouses, purple for the planned prices.
const QColor kRed(0x80, 0, 0);
const QColor kBlue(0, 0, 0x80);
const QColor kPurple(0x80, 0, 0x80);

}  // namespace

// Built once, on the first call. It ties the shared return window, return line dialog and
// slip-line picker to the sales tables: lines are read from dm_outh, and returns are written
// through the sales return slip.
const ReturnKind& SalesReturnKind() {
    static const ReturnKind kind = [] {
        ReturnKind k;
        k.slip = ledger::SalesReturnSlip();
        k.openWarehousePicker = &partners::OpenWarehousePicker;
        // There are 19 selected columns, matching the 19 entries of lineColumns. The last one,
        // dm_outh.rowid, has an empty heading and width 0, so the line's identity travels with it
        // unseen.
        k.lines = {QStringLiteral("select dm_outh.ypbh,dm_yp.ypjm,dm_yp.ypmc,dm_outh.pi_no,dm_outh.sl,"
                                  "money(dm_outh.xsh_danj),money(lineamount(dm_outh.xsh_danj,dm_outh.sl)),"
                                  "money(dm_outh.yshj),dm_outh.yx_date,dm_yp.fac_name,dm_yp.gg,dm_yp.dw,dm_yplb.lbmc,"
                                  "dm_yp.pzwh,money(dm_outh.in_danj),dm_outh.ckbh,dm_ck.ckmc,dm_outh.bz,dm_outh.rowid "
                                  "from dm_yp,dm_yplb,dm_outh,dm_ck"),
                   QStringLiteral("dm_outh.ypbh=dm_yp.ypbh and dm_yp.lbbh=dm_yplb.lbbh and dm_outh.ckbh=dm_ck.ckbh "
                                  "and dm_outh.outhbh=?"),
                   QStringLiteral("order by dm_outh.ypbh,dm_outh.pi_no,dm_outh.yx_date")};
        k.codeColumn = QStringLiteral("dm_outh.ypbh");
        k.shortCodeColumn = QStringLiteral("dm_yp.ypjm");
        k.lineColumns = {{QStringLiteral("器械编号"), 1500}, {QStringLiteral("拼音简码"), 3000},
                         {QStringLiteral("器械名称"), 1500}, {QStringLiteral("批号"), 1500},
                         {QStringLiteral("销售数量"), 1000, ColumnKind::Number},
                         {QStringLiteral("销售单价"), 1000}, {QStringLiteral("金额"), 1000},
                         {QStringLiteral("预售价"), 1000},   {QStringLiteral("有效期至"), 1500},
                         {QStringLiteral("生产企业"), 3500}, {QStringLiteral("规格"), 3500},
                         {QStringLiteral("单位"), 800},      {QStringLiteral("分类名称"), 1500},
                         {QStringLiteral("注册证号"), 3500}, {QStringLiteral("进库单价"), 1000},
                         {QStringLiteral("仓库编号"), 1000}, {QStringLiteral("仓库名称"), 1500},
                         {QStringLiteral("备注"), 4000},     {QString(), 0}};
        k.pickerForm = QStringLiteral("frmouth1td1dhyp");
        k.pickerCaption = QStringLiteral("此销售单器械信息");
        k.pickerWidth = 5955;
        k.pickerHeight = 6000;
        // The picker's filter form is the one defined above.
        k.filter = &SalesLineFilterConfig;
        k.pickState = &app::SalesReturnLinePickState;
        k.dialogForm = QStringLiteral("frmouth1td1");
        k.dialogWidth = 11130;
        k.dialogHeight = 6510;
        // Box 10 has no label and holds the line's purchase price (进库单价), as rowCopy shows. Boxes
        // 19 to 24 are the return's own entries: quantity, amount, new planned price, and the
        // target warehouse's code and name.
        k.boxes = {
            {0, QStringLiteral("器械编号："), 0, 20, true},
            {1, QStringLiteral("拼音简码："), 0, 30, true},
            {2, QStringLiteral("器械名称："), 0, 30},
            {3, QStringLiteral("批    号："), 0, 15},
            {4, QStringLiteral("销售单价："), 0, 20},
            {5, QStringLiteral("销售数量："), 0, 20, false, false, false, kRed},
            {6, QStringLiteral("金额："), 0, 40, false, false, false, kRed},
            {7, QStringLiteral("预售价："), 0, 30, false, false, false, kPurple},
            {8, QStringLiteral("有效期至："), 0, 30},
            {9, QStringLiteral("生产企业："), 1, 40},
            {11, QStringLiteral("规    格："), 1, 30},
            {12, QStringLiteral("单    位："), 1, 8},
            {13, QStringLiteral("分类名称："), 1, 20},
            {15, QStringLiteral("注册证号："), 1, 40},
            {17, QStringLiteral("仓库编号："), 1, 9, false, false, false, kBlue},
            {18, QStringLiteral("仓库名称："), 1, 20, false, false, false, kBlue},
            {22, QStringLiteral("备    注："), 1, 255, false, true},
            {10, QString(), 0, 12, false, false, true},
            {19, QStringLiteral("退货数量："), 3, 10, true, false, false, kRed},
            {20, QStringLiteral("退货金额："), 3, 30, false, false, false, kRed},
            {21, QStringLiteral("新预售价："), 3, 12, true, false, false, kPurple},
            {23, QStringLiteral("退入仓库编号："), 2, 6, true, false, false, kBlue},
            {24, QStringLiteral("退入仓库名称："), 2, 20, false, false, false, kBlue},
        };
        // Each pair is {box, picker column}, with columns counted from 1 as in lineColumns. For
        // example, {4, 6} puts 销售单价 into box 4, and {10, 15} puts 进库单价 into the hidden box 10.
        k.rowCopy = {{0, 1},   {1, 2},   {2, 3},   {3, 4},   {4, 6},   {5, 5},   {6, 7},
                     {7, 8},   {8, 9},   {9, 10},  {11, 11}, {12, 12}, {13, 13}, {15, 14},
                     {10, 15}, {17, 16}, {18, 17}, {22, 18}};
        k.slipFrame = QStringLiteral("此销售单某器械资料");
        k.pickerButton = QStringLiteral("打开此单器械销售信息");
        k.warehouseFrame = QStringLiteral("退入仓库");
        k.lowerFrame = QStringLiteral("退货入库信息");
        // These numbers point at boxes above. For example, the return quantity in box 19 is
        // checked against the sold quantity in box 5, as overPickedMessage states.
        k.priceBox = 4;
        k.pickedBox = 5;
        k.plannedPriceBox = 7;
        k.warehouseBox = 17;
        k.quantityBox = 19;
        k.amountBox = 20;
        k.targetBox = 23;
        k.targetNameBox = 24;
        k.newPriceBox = 21;
        k.warehouseTarget = 2;
        k.noLineMessage = QStringLiteral("器械信息不能为空，请打开此单器械销售信息选择器械记录！");
        k.badQuantityMessage = QStringLiteral("退货数量没有正确输入，请输入退货数量！");
        k.noWarehouseMessage = QStringLiteral("仓库信息没有正确加入，请打开仓库信息选择仓库记录！");
        k.overPickedMessage = QStringLiteral("退货数量不能大于原销售数量，请重新输入退货数量！");
        k.overTotalMessage = QStringLiteral("此器械的退货数量不能大于销售数量");
        // A code that names no warehouse would put the stock in no warehouse.
        k.unknownWarehouseMessage = QStringLiteral("仓库信息没有正确加入，请打开仓库信息选择仓库记录！");
        k.badNewPriceMessage = QStringLiteral("新预售价输入不正确，请重新输入新预售价！");
        // There are 24 columns. The last two have no heading and width 0: they carry the purchase
        // price and the line identity taken from box 10 and kIdentityBox.
        k.returnColumns = {{QStringLiteral("器械编号"), 1500},
                           {QStringLiteral("拼音简码"), 3000},
                           {QStringLiteral("器械名称"), 1500},
                           {QStringLiteral("批号"), 1500},
                           {QStringLiteral("退货数量"), 1500, ColumnKind::Number},
                           {QStringLiteral("退货金额"), 1500, ColumnKind::Money},
                           {QStringLiteral("新预售价"), 1500, ColumnKind::Money},
                           {QStringLiteral("退入仓库编号"), 1500},
                           {QStringLiteral("退入仓库名称"), 1500},
                           {QStringLiteral("销售数量"), 1000, ColumnKind::Number},
                           {QStringLiteral("销售单价"), 1000, ColumnKind::Money},
                           {QStringLiteral("金额"), 1000, ColumnKind::Money},
                           {QStringLiteral("预售价"), 1000, ColumnKind::Money},
                           {QStringLiteral("有效期至"), 1500},
                           {QStringLiteral("生产企业"), 3500},     {QStringLiteral("规格"), 3500},
                           {QStringLiteral("单位"), 800},          {QStringLiteral("分类名称"), 1500},
                           {QStringLiteral("注册证号"), 3500},     {QStringLiteral("仓库编号"), 1000},
                           {QStringLiteral("仓库名称"), 1500},     {QStringLiteral("备注"), 4000},
                           {QString(), 0},                         {QString(), 0}};
        // Each entry fills the return grid column of the same place, counted from 1. For example,
        // column 5 (退货数量) comes from box 19 and column 10 (销售数量) from box 5.
        k.returnBoxes = {0, 1, 2, 3, 19, 20, 21, 23, 24, 5, 4, 6, 7, 8, 9, 11, 12, 13, 15, 17, 18, 22, 10,
                         kIdentityBox};
        // Worked through returnColumns: 5 is 退货数量, 6 退货金额, 7 新预售价, 8 退入仓库编号 and 11 销售单价.
        k.returnQuantityColumn = 5;
        k.returnAmountColumn = 6;
        k.returnPriceColumn = 11;
        k.returnTargetColumn = 8;
        k.returnNewPriceColumn = 7;
        k.returnNameColumn = 3;
        k.returnBatchColumn = 4;
        // Only columns 1 to 22, up to 备注, are exported. The two hidden columns are left out.
        k.returnExportColumns = 22;
        k.windowForm = QStringLiteral("frmouth1td");
        k.windowCaption = QStringLiteral("销售退单");
        k.windowWidth = 11460;
        k.windowHeight = 7425;
        k.numberLabel = QStringLiteral("销售单号：");
        k.dateLabel = QStringLiteral("销售日期：");
        k.partnerFrame = QStringLiteral("客户信息");
        k.partnerCodeLabel = QStringLiteral("客户编号：");
        k.partnerNameLabel = QStringLiteral("客户名称：");
        k.headerBoxes = {QStringLiteral("Text1(0)"), QStringLiteral("Text1(5)"), QStringLiteral("Text1(1)"),
                         QStringLiteral("Text1(3)")};
        // Both names are looked up by code, as the slip lines carry only the codes.
        k.partnerNameSelect = QStringLiteral("select khmc from kh where khbh=?");
        k.salespersonNameSelect = QStringLiteral("select ywymc from dm_ywy where ywybh=?");
        k.commitCaption = QStringLiteral("退货入库");
        k.commitKey = QStringLiteral("tuijk");
        k.exitCaption = QStringLiteral("退出");
        return k;
    }();
    return kind;
}

namespace {

// Each menu name is bound to its window. The finder is built anew on each call of create, and
// child is false for it.
void RegisterSalesReturnWindows() {
    app::CommandWindow finder;
    finder.create = [](QWidget* parent) -> QWidget* { return new SlipFinder(SalesFinderConfig(), parent); };
    finder.child = false;
    app::RegisterWindow(QStringLiteral("menuouthsee"), finder);
    RegisterReturnWindow(QStringLiteral("menuxyexit"), SalesReturnKind());
}

}  // namespace

// Hands the registration function to the module registry through a static object of this file.
static const app::ModuleRegistration registration(&RegisterSalesReturnWindows);

}  // namespace sales
