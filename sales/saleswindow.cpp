// The sales slip window frmouth (销售开单): the sales member of the slip-window
// engine. It adds to the shared frame the customer's discount rate (the
// hidden box Text9 that the line dialog reads), the payment dialog before the
// checks, the save that lowers the stock rows, the sales print dispatch and
// the sales sheet layout; F4 and the toolbar button 销售开单 open it.
#include "sales/salesslip.h"

#include "app/grid.h"
#include "app/printsettings.h"
#include "app/registry.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "printing/slipprint.h"
#include "partners/pickers.h"
#include "sales/salesline.h"
#include "sales/salessave.h"

#include <QLineEdit>
#include <QPointer>

namespace sales {

using namespace forms;

namespace {

// The per-user values the window reads when it loads, kept on the window.
const char* const kXkcProperty = "xkc";
const char* const kCursorReturnProperty = "CursorReturnSetting";

// The grid's columns 1..18; the four optional ones take the display widths
// in force when the window loads. Columns 17 and 18, the purchase price and
// the stock row's identity, are never shown.
GridColumns SlipColumns() {
    auto col = [](const char* caption, int width, ColumnKind kind = ColumnKind::Text) {
        return GridColumn{QString::fromUtf8(caption), width, kind};
    };
    return {col("器械编号", 1500),  col("器械名称", 3000), col("批号", app::BatchColumnWidth),
            col("销售单价", 1500, ColumnKind::Money),  col("数量", 1500, ColumnKind::Number),
            col("金额", 1500, ColumnKind::Money),
            col("生产企业", app::MakerColumnWidth), col("规格", 4000), col("单位", 800),
            col("有效期至", app::ExpiryColumnWidth), col("分类名称", 2000), col("注册证号", app::RegNoColumnWidth),
            col("预售价", 1500, ColumnKind::Money),    col("仓库编号", 1500), col("仓库名称", 2000),
            col("备注", 4000),      col("", 0),              col("", 0)};
}

void OpenLine(SlipWindow& w) {
    SalesLineContext c;
    c.slipGrid = w.Grid();
    c.discountRate = w.HeaderText(QStringLiteral("Text9"));
    c.xkc = w.property(kXkcProperty).toInt();
    c.customerCode = w.HeaderText(QStringLiteral("Text1(1)"));
    QPointer<SlipWindow> self(&w);
    c.linesChanged = [self] {
        if (self) self->LinesChanged();
    };
    OpenSalesLineDialog(&w, c);
}

void OpenCustomerPickerFor(SlipWindow& w) {
    QPointer<SlipWindow> self(&w);
    partners::OpenCustomerPicker(&w, [self](const partners::PickedCustomer& c) {
        if (!self) return;
        // Emptied first, then filled: the look-up the code sets off fills the
        // name and rate too, and the picker's own writes come last.
        self->SetHeaderText(QStringLiteral("Text1(1)"), QString());
        self->SetHeaderText(QStringLiteral("Text1(2)"), QString());
        self->SetHeaderText(QStringLiteral("Text1(1)"), c.code);
        self->SetHeaderText(QStringLiteral("Text1(2)"), c.name);
        self->SetHeaderText(QStringLiteral("Text9"), c.rate);
        self->Grid()->setFocus(Qt::OtherFocusReason);
    });
}

SlipLookup CustomerLookup() {
    SlipLookup l;
    l.codeBox = QStringLiteral("Text1(1)");
    l.select = QStringLiteral("select khmc, dajl from kh where khbh=?");
    l.outputs = {QStringLiteral("Text1(2)"), QStringLiteral("Text9")};
    l.justPicked = &app::CustomerJustPicked;
    l.focusWhenFound = QStringLiteral("msgList");
    l.pickerCaption = QStringLiteral("打开客户信息");
    l.openPicker = &OpenCustomerPickerFor;
    l.linesNeedIt = true;   // Text9, the rate the line dialog prices by
    return l;
}

SlipLookup SalespersonLookup() {
    SlipLookup l;
    l.codeBox = QStringLiteral("Text1(3)");
    l.select = QStringLiteral("select ywymc from dm_ywy where ywybh=?");
    l.outputs = {QStringLiteral("Text1(4)")};
    l.justPicked = &app::SalesSalespersonJustPicked;
    l.focusWhenFound = QStringLiteral("Text1(1)");
    l.pickerCaption = QStringLiteral("打开业务员信息");
    l.openPicker = [](SlipWindow& w) { partners::OpenSalespersonPicker(&w, 2); };
    return l;
}

}  // namespace

bool WriteSalesSlip(SlipWindow& w, QString* error) {
    SalesSlipData data;
    data.number = w.HeaderText(QStringLiteral("Text1(0)"));
    data.date = w.SlipDate();
    data.customerCode = w.HeaderText(QStringLiteral("Text1(1)"));
    data.salespersonCode = w.HeaderText(QStringLiteral("Text1(3)"));
    data.grid = w.Grid();
    return SaveSalesSlip(data, error) == SaveResult::Saved;
}

bool PrintSalesSlip(SlipWindow& w) {
    return PrintSlipThrough(w, &printing::PrintSalesSlip);
}

const SlipConfig& SalesSlipConfig() {
    static const SlipConfig config = [] {
        SlipConfig s;
        s.formName = QStringLiteral("frmouth");
        s.caption = QStringLiteral("销售开单");
        s.width = 11340;
        s.height = 7665;
        SlipHeaderBox rate = SlipBox("Text9", "", 0, true, {});
        rate.hidden = true;
        s.header = {
            SlipBox("Text1(0)", "销售单号：", 20, false, {1220, 150, 2400, 330}),
            SlipBox("Text1(3)", "业务员编号：", 6, false, {1560, 850, 1500, 330}),
            SlipBox("Text1(4)", "业务员名称:", 10, true, {1560, 1220, 2500, 330}),
            SlipBox("Text1(1)", "客户编号：", 8, false, {6780, 850, 1500, 330}),
            SlipBox("Text1(2)", "客户名称：", 40, true, {6780, 1220, 4200, 330}),
            rate,
        };
        s.dateLabel = QStringLiteral("销售日期：");
        s.dateBox = {5400, 150, 1800, 330};
        s.frames = {{QStringLiteral("业务员信息"), {120, 600, 5300, 1100}},
                    {QStringLiteral("客户信息"), {5560, 600, 5600, 1100}}};
        s.ruleUnderFrames = true;
        // The customer first: the reset after a save empties the boxes in this order.
        s.lookups = {CustomerLookup(), SalespersonLookup()};
        s.placeCursor = [](SlipWindow& w) {
            if (w.property(kCursorReturnProperty).toString() == QLatin1String("True"))
                w.Grid()->setFocus(Qt::OtherFocusReason);
            else if (QWidget* box = w.HeaderBox(QStringLiteral("Text1(3)")))
                box->setFocus(Qt::OtherFocusReason);
        };

        s.columnsAtLoad = &SlipColumns;
        s.quantityColumn = kLineQuantity;
        s.amountColumn = kLineAmount;
        s.openLine = &OpenLine;

        s.numberTable = QStringLiteral("dm_outh");
        s.numberColumn = QStringLiteral("outhbh");
        s.settings = [] {
            return ReadSlipSettings(&app::PrintSettings::salesTitle, &app::PrintSettings::salesNote,
                                    &app::PrintSettings::salesStyle, &app::PrintSettings::salesAutoPrint,
                                    QStringLiteral("Top9"));
        };
        s.loaded = [](SlipWindow& w) {
            w.setProperty(kXkcProperty, int(app::Val(app::GetSetting(QStringLiteral("Top8")))));
            w.setProperty(kCursorReturnProperty, app::GetSetting(QStringLiteral("Top16")));
        };

        s.commitCaption = QStringLiteral("销售出库");
        s.commitKey = QStringLiteral("xshout");
        // The payment dialog comes first, also for an empty grid; 取消 ends the road.
        s.confirm = [](SlipWindow& w, std::function<void()> go) {
            OpenPaymentDialog(&w, w.TotalText(4), [go](bool ok) {
                if (ok) go();
            });
        };
        s.emptyNumberMessage = kEmptyNumberMessage;
        s.numberExistsMessage = kNumberExistsMessage;
        s.checks = {{[](const SlipWindow& w) { return w.LineCount() == 0; }, kNoLinesMessage, QString()}};
        s.write = &WriteSalesSlip;
        s.print = [](SlipWindow& w) { return PrintSalesSlip(w); };

        s.exportHeader = {
            ExportLabel(2, 1, "销售单号："), ExportBox(2, 2, "Text1(0)"), ExportLabel(2, 3, "销售日期："), ExportBox(2, 4, "DTPicker1"),
            ExportLabel(3, 1, "业务员编号："), ExportBox(3, 2, "Text1(3)"), ExportLabel(3, 3, "客户编号："), ExportBox(3, 4, "Text1(1)"),
            ExportLabel(4, 1, "业务员名称:"), ExportBox(4, 2, "Text1(4)"), ExportLabel(4, 3, "客户名称："), ExportBox(4, 4, "Text1(2)"),
        };
        // Not the hidden purchase price.
        s.exportColumns = kLinePurchasePrice - 1;
        return s;
    }();
    return config;
}

SlipWindow* MakeSalesSlipWindow(QWidget* parent) { return new SlipWindow(SalesSlipConfig(), parent); }

void RegisterSalesWindows() {
    app::CommandWindow w;
    w.create = [](QWidget* parent) -> QWidget* { return MakeSalesSlipWindow(parent); };
    w.child = false;
    app::RegisterWindow(QStringLiteral("menuouth"), w);
}

static const app::ModuleRegistration registration(&RegisterSalesWindows);

}  // namespace sales
