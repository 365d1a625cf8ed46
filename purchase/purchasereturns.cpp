// Purchase returns (frminh1td, frminh1td1, frminh1td1dhyp, frminh1yptd1dhypquire)
// and the purchase slip viewer (frminhsee, frminhseeq1, frminhseeq2,
// frminhseexz, frminhsee1): the purchase kind's tables.
#include "purchase/purchasereturns.h"

#include "app/registry.h"
#include "forms/returnwindow.h"
#include "partners/pickers.h"

namespace purchase {

using namespace forms;

namespace {

// Field order for the picker: 0 ypbh, 1 ypjm, 2 ypmc, 3 pi_no, 4 in_sl, 5 price, 6 line amount, 7
// yshj, 8 yx_date, 9 to 13 device details, 14 ckbh, 15 ckmc, 16 yshouzl, 17 bz and 18 rowid. These
// 19 fields match the 19 entries of k.lineColumns, the last of which has no caption and no width.
const QString kLineFields = QStringLiteral(
    "dm_inh.ypbh,dm_yp.ypjm,dm_yp.ypmc,dm_inh.pi_no,dm_inh.in_sl,money(dm_inh.in_danj),"
    "money(lineamount(dm_inh.in_danj,dm_inh.in_sl)),money(dm_inh.yshj),dm_inh.yx_date,dm_yp.fac_name,dm_yp.gg,"
    "dm_yp.dw,dm_yplb.lbmc,dm_yp.pzwh,dm_inh.ckbh,dm_ck.ckmc,dm_inh.yshouzl,dm_inh.bz,dm_inh.rowid");

}  // namespace

// Built once on first use. Both the finder's makeView and anything else that asks get this same
// object.
const SlipViewConfig& PurchaseViewConfig() {
    static const SlipViewConfig config = [] {
        SlipViewConfig s;
        s.formName = QStringLiteral("frminhsee1");
        s.caption = QStringLiteral("进货单信息查看");
        s.width = 11220;
        s.height = 7530;
        s.numberLabel = QStringLiteral("入库单编号：");
        s.dateLabel = QStringLiteral("入库日期：");
        s.partnerFrame = QStringLiteral("供应商信息");
        s.partnerCodeLabel = QStringLiteral("供应商编号：");
        s.partnerNameLabel = QStringLiteral("供应商名称：");
        s.exitCaption = QStringLiteral("退出");
        // The second number of each entry is a field index into the finder's s.view statement,
        // where 6 is ypbh and 21 is bz, and fields 0 to 5 are the slip header. 金额 has -1 because
        // no field of that statement feeds it.
        s.columns = [] {
            return std::vector<SlipViewColumn>{
                {{QStringLiteral("器械编号"), 1500}, 6},
                {{QStringLiteral("器械名称"), 3000}, 7},
                {{QStringLiteral("批号"), 1500}, 8},
                {{QStringLiteral("数量"), 1000, ColumnKind::Number}, 9},
                {{QStringLiteral("进货单价"), 1000, ColumnKind::Money}, 10},
                {{QStringLiteral("金额"), 1000, ColumnKind::Money}, -1},
                {{QStringLiteral("预售价"), 1000, ColumnKind::Money}, 11},
                {{QStringLiteral("有效期至"), 1500}, 12},
                {{QStringLiteral("生产企业"), 4000}, 13},
                {{QStringLiteral("规格"), 4000}, 14},
                {{QStringLiteral("单位"), 800}, 15},
                {{QStringLiteral("分类名称"), 2000}, 16},
                {{QStringLiteral("注册证号"), 4000}, 17},
                {{QStringLiteral("仓库编号"), 1000}, 18},
                {{QStringLiteral("仓库名称"), 2000}, 19},
                {{QStringLiteral("经收结论"), 4000}, 20},
                {{QStringLiteral("备注"), 5000}, 21},
            };
        };
        // These count grid columns from 1 after the row header: 4 is 数量 and 5 is 进货单价, the fourth
        // and fifth entries of s.columns.
        s.quantityColumn = 4;
        s.priceColumn = 5;
        // The inner query groups by rowid, so each dm_inh line is its own group. count(ypbh)
        // therefore counts lines, not devices: two lines of one device on a slip give 2. The ?
        // takes the slip number.
        s.totalsStatement =
            QStringLiteral("select count(ypbh),numbersum(in_sl),moneysum(amount) from (select ypbh,in_sl,"
                           "moneysum(money(in_danj),in_sl) amount from dm_inh where inhbh=? group by rowid)");
        s.titleSetting = &app::PrintSettings::purchaseTitle;
        s.remarkSetting = &app::PrintSettings::purchaseNote;
        s.styleSetting = &app::PrintSettings::purchaseStyle;
        s.paperKey = QStringLiteral("Top11");
        s.print = &printing::PrintViewedPurchaseSlip;
        return s;
    }();
    return config;
}

// Built once on first use. It holds the finder's nine entry commands, the slip list, the two
// choosers and the statement that loads one slip into the viewer.
const SlipFinderConfig& PurchaseFinderConfig() {
    static const SlipFinderConfig config = [] {
        SlipFinderConfig s;
        s.formName = QStringLiteral("frminhsee");
        s.dateFormName = QStringLiteral("frminhseeq1");
        s.listFormName = QStringLiteral("frminhseeq2");
        s.choiceFormName = QStringLiteral("frminhseexz");
        s.chooserWidth = 3105;
        s.chooserHeight = 5010;
        // Typed commands carry their condition and, where given, an existence check. The two name
        // commands have no existence check but carry an extra condition on the joined name table.
        // The number in Choice entries, 1 and 2, lines up by caption with choices[0] (供应商) and
        // choices[1] (业务员); the Typed name entries hold 0 there.
        s.commands = {
            {QStringLiteral("cmddhquire"), QStringLiteral("输入[单号]查看"), FinderRoad::Number,
             QStringLiteral("请输入已进货的进货单编号")},
            {QStringLiteral("cmrqquire"), QStringLiteral("输入[进货日期]查看"), FinderRoad::DateRange},
            {QStringLiteral("cmdgybhquire"), QStringLiteral("输入[供应商编号]查看"), FinderRoad::Typed,
             QStringLiteral("请输入供应商编号查看已进货的进货单"), QStringLiteral("dm_inh.gybh=?"), QString(),
             QStringLiteral("select 1 from dm_inh where gybh=? limit 1")},
            {QStringLiteral("cmdgymcquire"), QStringLiteral("输入[供应商名称]查看"), FinderRoad::Typed,
             QStringLiteral("请输入供应商名称查看已进货的进货单"),
             QStringLiteral("dm_inh.gybh in (select gybh from gy where gymc=?)"), QString(), QString(), 0,
             QStringLiteral("gy.gymc=?")},
            {QStringLiteral("cmdywybhquire"), QStringLiteral("输入[业务员编号]查看"), FinderRoad::Typed,
             QStringLiteral("请输入业务员编号查看已进货的进货单"), QStringLiteral("dm_inh.ywybh=?"), QString(),
             QStringLiteral("select 1 from dm_inh where ywybh=? limit 1")},
            {QStringLiteral("cmdywymcquire"), QStringLiteral("输入[业务员名称]查看"), FinderRoad::Typed,
             QStringLiteral("请输入业务员名称查看已进货的进货单"),
             QStringLiteral("dm_inh.ywybh in (select ywybh from dm_ywy where ywymc=?)"), QString(), QString(), 0,
             QStringLiteral("dm_ywy.ywymc=?")},
            {QStringLiteral("cmdxdhquire"), QStringLiteral("选择[单号]查看"), FinderRoad::AllSlips},
            {QStringLiteral("cmdxgyquire"), QStringLiteral("选择[供应商]查看"), FinderRoad::Choice, QString(),
             QString(), QString(), QString(), 1},
            {QStringLiteral("cmdxywyquire"), QStringLiteral("选择[业务员]查看"), FinderRoad::Choice, QString(),
             QString(), QString(), QString(), 2},
        };
        s.numberMissing = QStringLiteral("此进货单编号！");
        // Each existence statement only needs one row, hence limit 1.
        s.numberExistence = QStringLiteral("select 1 from dm_inh where inhbh=? limit 1");
        s.allExistence = QStringLiteral("select 1 from dm_inh limit 1");
        // Both ends of the date range are included.
        s.dateCondition = QStringLiteral("dm_inh.in_date>=? and dm_inh.in_date<=?");
        s.listCaption = QStringLiteral("请选取进货单单号查看");
        s.listTitle = QStringLiteral("进  货  单  表  头  信  息 ");
        s.listTitleKai = true;
        s.listColumns = {{QStringLiteral("进货单编号"), 1500}, {QStringLiteral("进货日期"), 1500},
                         {QStringLiteral("供应商编号"), 1500}, {QStringLiteral("供应商名称"), 4000},
                         {QStringLiteral("业务员编号"), 1500}, {QStringLiteral("业务员名称"), 2000}};
        // Slips whose supplier or salesperson row is gone are not listed; the
        // slips come in slip-number order.
        s.header = {QStringLiteral("select distinct dm_inh.inhbh,dm_inh.in_date,dm_inh.gybh,gy.gymc,dm_inh.ywybh,"
                                   "dm_ywy.ywymc from"),
                    QStringLiteral("select distinct inhbh,in_date,gybh,ywybh from dm_inh"), QStringLiteral("inhbh"),
                    QStringLiteral("dm_inh"), QStringLiteral("cross join gy cross join dm_ywy"),
                    QStringLiteral("dm_inh.gybh = gy.gybh and dm_inh.ywybh = dm_ywy.ywybh")};
        s.choiceTitleKai = true;
        s.choices[0] = {QStringLiteral("请选择供应商查看已进货的进货单"), QStringLiteral("进  货  单  供  应  商  "),
                        {{QStringLiteral("供应商编号"), 1500}, {QStringLiteral("供应商名称"), 4000}},
                        DistinctCodes("dm_inh", "gybh", "gy", "gymc", false),
                        QStringLiteral("dm_inh.gybh=?")};
        s.choices[1] = {QStringLiteral("请选择业务员查看已进货的进货单"), QStringLiteral("进  货  单  业  务  员  "),
                        {{QStringLiteral("业务员编号"), 1500}, {QStringLiteral("业务员名称"), 4000}},
                        DistinctCodes("dm_inh", "ywybh", "dm_ywy", "ywymc", false),
                        QStringLiteral("dm_inh.ywybh=?")};
        s.partyMode = &app::PurchaseViewerPartyMode;
        // Three parts: the select list, the join conditions and the order. A slip line whose
        // device, category, warehouse, supplier or salesperson row is missing fails the inner
        // joins and is not shown. The order matches the one used by k.lines.
        s.view = {QStringLiteral("select dm_inh.inhbh,dm_inh.in_date,dm_inh.gybh,gy.gymc,dm_inh.ywybh,dm_ywy.ywymc,"
                                 "dm_inh.ypbh,dm_yp.ypmc,dm_inh.pi_no,dm_inh.in_sl,dm_inh.in_danj,dm_inh.yshj,"
                                 "dm_inh.yx_date,dm_yp.fac_name,dm_yp.gg,dm_yp.dw,dm_yplb.lbmc,dm_yp.pzwh,"
                                 "dm_inh.ckbh,dm_ck.ckmc,dm_inh.yshouzl,dm_inh.bz "
                                 "from dm_inh,gy,dm_ywy,dm_yp,dm_yplb,dm_ck"),
                  QStringLiteral("dm_inh.gybh=gy.gybh and dm_inh.ywybh=dm_ywy.ywybh and dm_inh.ypbh=dm_yp.ypbh "
                                 "and dm_yp.lbbh=dm_yplb.lbbh and dm_inh.ckbh=dm_ck.ckbh"),
                  QStringLiteral("order by dm_inh.ypbh,dm_inh.pi_no,dm_inh.yx_date")};
        s.viewCondition = QStringLiteral("dm_inh.inhbh=?");
        // Each viewer is built from the shared PurchaseViewConfig and from the statement the
        // finder hands over for the chosen slip.
        s.makeView = [](QWidget* parent, const app::SqlText& sql) -> QDialog* {
            return MakeSlipView(PurchaseViewConfig(), sql, parent);
        };
        return s;
    }();
    return config;
}

namespace {

// Each of the four buttons filters the picker on one column, and every one of them is a column of
// dm_inh or dm_yp, both of which are already in k.lines' from list.
const QueryConfig& PurchaseLineFilterConfig() {
    static const QueryConfig config = [] {
        QueryConfig s;
        s.formName = QStringLiteral("frminh1yptd1dhypquire");
        s.perRow = 1;
        s.buttons = {
            {QStringLiteral("cmdypbhquire"), QStringLiteral("器械编号"), QStringLiteral("dm_inh.ypbh"),
             QStringLiteral("输入器械编号查询器械信息")},
            {QStringLiteral("Command1"), QStringLiteral("拼音间码"), QStringLiteral("dm_yp.ypjm"),
             QStringLiteral("输入器械拼音间码查询器械信息")},
            {QStringLiteral("cmdypmcquire"), QStringLiteral("器械名称"), QStringLiteral("dm_yp.ypmc"),
             QStringLiteral("输入器械名称查询器械信息")},
            {QStringLiteral("Cmdypphquire"), QStringLiteral("批号"), QStringLiteral("dm_inh.pi_no"),
             QStringLiteral("输入器械批号查询器械信息")},
        };
        return s;
    }();
    return config;
}

// kRed marks the purchase and return quantity and amount boxes (5, 6, 19 and 20). kBlue marks the
// source and target warehouse boxes (16, 17, 21 and 22).
const QColor kRed(0x80, 0, 0);
const QColor kBlue(0, 0, 0x80);

}  // namespace

// Built once on first use. It describes the purchase return window, its line picker and its return
// grid: which boxes exist, which picker columns fill them, which boxes feed each return column,
// and the messages used when a return is refused.
const ReturnKind& PurchaseReturnKind() {
    static const ReturnKind kind = [] {
        ReturnKind k;
        k.slip = ledger::PurchaseReturnSlip();
        k.openWarehousePicker = &partners::OpenWarehousePicker;
        // The where part ends with dm_inh.inhbh=?, so the picker only lists lines of the slip
        // being returned.
        k.lines = {QStringLiteral("select ") + kLineFields + QStringLiteral(" from dm_inh,dm_yp,dm_yplb,dm_ck"),
                   QStringLiteral("dm_inh.ypbh=dm_yp.ypbh and dm_yp.lbbh=dm_yplb.lbbh and dm_inh.ckbh=dm_ck.ckbh "
                                  "and dm_inh.inhbh=?"),
                   QStringLiteral("order by dm_inh.ypbh,dm_inh.pi_no,dm_inh.yx_date")};
        k.codeColumn = QStringLiteral("dm_inh.ypbh");
        k.shortCodeColumn = QStringLiteral("dm_yp.ypjm");
        k.lineColumns = {{QStringLiteral("器械编号"), 1500}, {QStringLiteral("拼音简码"), 1500},
                         {QStringLiteral("器械名称"), 3000}, {QStringLiteral("批号"), 1500},
                         {QStringLiteral("进货数量"), 1500, ColumnKind::Number},
                         {QStringLiteral("进货单价"), 1500}, {QStringLiteral("进货金额"), 1500},
                         {QStringLiteral("预售价"), 1500},   {QStringLiteral("有效期至"), 1500},
                         {QStringLiteral("生产企业"), 4000}, {QStringLiteral("规格"), 4000},
                         {QStringLiteral("单位"), 2000},     {QStringLiteral("分类名称"), 4000},
                         {QStringLiteral("注册证号"), 1500}, {QStringLiteral("仓库编号"), 800},
                         {QStringLiteral("仓库名称"), 2000}, {QStringLiteral("经收结论"), 2000},
                         {QStringLiteral("备注"), 4000},     {QString(), 0}};
        k.pickerForm = QStringLiteral("frminh1td1dhyp");
        k.pickerCaption = QStringLiteral("此进货单器械信息");
        k.pickerWidth = 5685;
        k.pickerHeight = 6015;
        k.filter = &PurchaseLineFilterConfig;
        k.pickState = &app::PurchaseReturnLinePickState;
        k.dialogForm = QStringLiteral("frminh1td1");
        k.dialogWidth = 11025;
        k.dialogHeight = 6015;
        // The first number of each entry is the box id that the other tables below use. The ids
        // are not consecutive: 13 and 15 are not used, and 23 (备注) is listed before 21 and 22.
        k.boxes = {
            {0, QStringLiteral("器械编号："), 0, 20, true},
            {1, QStringLiteral("拼音简码："), 0, 20, true},
            {2, QStringLiteral("器械名称："), 0, 20},
            {3, QStringLiteral("批号："), 0, 20},
            {4, QStringLiteral("进货单价："), 0, 20},
            {5, QStringLiteral("进货数量："), 0, 12, false, false, false, kRed},
            {6, QStringLiteral("进货金额："), 0, 20, false, false, false, kRed},
            {7, QStringLiteral("预售价："), 0, 15},
            {8, QStringLiteral("有效期至："), 0, 15},
            {9, QStringLiteral("生产企业："), 0, 40},
            {10, QStringLiteral("规    格："), 0, 30},
            {11, QStringLiteral("单    位："), 1, 8},
            {12, QStringLiteral("分类名称："), 1, 20},
            {14, QStringLiteral("注册证号："), 1, 40},
            {16, QStringLiteral("仓库编号："), 1, 10, false, false, false, kBlue},
            {17, QStringLiteral("仓库名称："), 1, 20, false, false, false, kBlue},
            {18, QStringLiteral("经收结论："), 1, 40, false, true},
            {23, QStringLiteral("备    注："), 1, 225, false, true},
            {21, QStringLiteral("出库仓库编号："), 2, 6, true, false, false, kBlue},
            {22, QStringLiteral("出库仓库名称："), 2, 20, false, false, false, kBlue},
            {19, QStringLiteral("退货数量："), 3, 10, true, false, false, kRed},
            {20, QStringLiteral("退货金额："), 3, 30, false, false, false, kRed},
        };
        // Each pair is a box id and a picker column. The column is always one past the index of
        // the same caption in k.lineColumns: for example {4, 6} fills 进货单价 from lineColumns[5],
        // and {5, 5} fills 进货数量 from lineColumns[4].
        k.rowCopy = {{0, 1},  {1, 2},  {2, 3},   {3, 4},   {4, 6},   {5, 5},   {6, 7},
                     {7, 8},  {8, 9},  {9, 10},  {10, 11}, {11, 12}, {12, 13}, {14, 14},
                     {16, 15}, {17, 16}, {18, 17}, {23, 18}};
        k.slipFrame = QStringLiteral("此进货单某器械资料");
        k.pickerButton = QStringLiteral("打开此单器械入库信息");
        k.warehouseFrame = QStringLiteral("仓库信息");
        // Box ids from k.boxes by caption: 4 进货单价, 5 进货数量, 7 预售价, 16 仓库编号, 19 退货数量, 20 退货金额, 21
        // 出库仓库编号 and 22 出库仓库名称.
        k.priceBox = 4;
        k.pickedBox = 5;
        k.plannedPriceBox = 7;
        k.warehouseBox = 16;
        k.quantityBox = 19;
        k.amountBox = 20;
        k.targetBox = 21;
        k.targetNameBox = 22;
        k.warehouseTarget = 3;
        k.noLineMessage = QStringLiteral("器械信息没有正确加入，请打开此单器械入库信息选择要退货的器械信息！");
        k.badQuantityMessage = QStringLiteral("退货数量没有正确输入，请正确输入退货数量！");
        k.noWarehouseMessage = QStringLiteral("出库仓信息不能为空，请打开仓库信息选择仓库！");
        k.overPickedMessage = QStringLiteral("此器械的退货数量不能大于原进货数量，请重新输入退货数量！");
        k.overTotalMessage = QStringLiteral("此器械的退货数量不能大于原进货数量");
        k.stockShortMessage = QStringLiteral("此出库仓库的库存量不足！");
        k.returnColumns = {{QStringLiteral("器械编号"), 1500},
                           {QStringLiteral("器械名称"), 3000},
                           {QStringLiteral("批号"), 1500},
                           {QStringLiteral("进货数量"), 1500, ColumnKind::Number},
                           {QStringLiteral("进货单价"), 1500, ColumnKind::Money},
                           {QStringLiteral("进货金额"), 1500, ColumnKind::Money},
                           {QStringLiteral("退货数量"), 1000, ColumnKind::Number},
                           {QStringLiteral("退货金额"), 1000, ColumnKind::Money},
                           {QStringLiteral("出库仓库编号"), 1500}, {QStringLiteral("出库仓库名称"), 2000},
                           {QStringLiteral("预售价"), 1500, ColumnKind::Money},
                           {QStringLiteral("有效期至"), 1500},
                           {QStringLiteral("生产企业"), 4000},     {QStringLiteral("规格"), 4000},
                           {QStringLiteral("单位"), 800},          {QStringLiteral("分类名称"), 4000},
                           {QStringLiteral("注册证号"), 1500},     {QStringLiteral("仓库编号"), 1200},
                           {QStringLiteral("仓库名称"), 2000},     {QStringLiteral("经收结论"), 2000},
                           {QStringLiteral("备注"), 4000},         {QString(), 0}};
        // Position i feeds returnColumns[i]: for example 5 (进货数量) goes to the fourth column and 4
        // (进货单价) to the fifth. The last entry, kIdentityBox, fills the unnamed last column.
        k.returnBoxes = {0, 2, 3, 5, 4, 6, 19, 20, 21, 22, 7, 8, 9, 10, 11, 12, 14, 16, 17, 18, 23, kIdentityBox};
        // Like the other return column numbers below, this counts one past the returnColumns
        // index: 7 is 退货数量 at index 6, 5 is 进货单价 at index 4, and 9 is 出库仓库编号 at index 8.
        k.returnQuantityColumn = 7;
        k.returnAmountColumn = 8;
        k.returnPriceColumn = 5;
        k.returnTargetColumn = 9;
        k.returnNameColumn = 2;
        k.returnBatchColumn = 3;
        // 21 is the number of named columns in returnColumns; the 22nd has no caption.
        k.returnExportColumns = 21;
        k.windowForm = QStringLiteral("frminh1td");
        k.windowCaption = QStringLiteral("进货退单");
        k.windowWidth = 11280;
        k.windowHeight = 7530;
        k.numberLabel = QStringLiteral("入库单编号：");
        k.dateLabel = QStringLiteral("入库日期：");
        k.partnerFrame = QStringLiteral("供应商信息");
        k.partnerCodeLabel = QStringLiteral("供应商编号：");
        k.partnerNameLabel = QStringLiteral("供应商名称：");
        k.headerBoxes = {QStringLiteral("Text1(0)"), QStringLiteral("Text1(5)"), QStringLiteral("Text1(1)"),
                         QStringLiteral("Text1(2)"), QStringLiteral("Text1(3)"), QStringLiteral("Text1(4)")};
        k.commitCaption = QStringLiteral("退货出库");
        k.commitKey = QStringLiteral("Extiout");
        k.exitCaption = QStringLiteral("退回");
        return k;
    }();
    return kind;
}

namespace {

void RegisterPurchaseReturnWindows() {
    app::CommandWindow finder;
    // The slip finder is registered under "menucx" as a non-child window, and the return window
    // under "menuinhtd", both from the configurations above.
    finder.create = [](QWidget* parent) -> QWidget* { return new SlipFinder(PurchaseFinderConfig(), parent); };
    finder.child = false;
    app::RegisterWindow(QStringLiteral("menucx"), finder);
    RegisterReturnWindow(QStringLiteral("menuinhtd"), PurchaseReturnKind());
}

}  // namespace

// A static object whose construction is handed RegisterPurchaseReturnWindows; it runs once, at
// static initialisation of this file.
static const app::ModuleRegistration registration(&RegisterPurchaseReturnWindows);

}  // namespace purchase
