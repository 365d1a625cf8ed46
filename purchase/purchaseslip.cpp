// The purchase slip window (frminh): the engine's configuration, the save and
// the print dispatch, and the main-window command that opens it.
#include "purchase/purchase.h"

#include "app/printsettings.h"
#include "app/registry.h"
#include "app/textutil.h"
#include "printing/slipprint.h"
#include "partners/pickers.h"
#include "ledger/stockrows.h"

#include <QLineEdit>

namespace purchase {

using namespace forms;

namespace {

// Builds one header lookup: the code box, the select that finds the name by code, the single box
// that receives that name, the flag set when the picker has just filled the code, the box focused
// once a name is found, and the picker's caption and opener. Every text is read as UTF-8, so the
// Chinese captions pass through as written.
SlipLookup Lookup(const char* code, const char* select, const char* name, int* flag, const char* focus,
                  const char* caption, std::function<void(SlipWindow&)> open) {
    SlipLookup l;
    l.codeBox = QString::fromUtf8(code);
    l.select = QString::fromUtf8(select);
    l.outputs = {QString::fromUtf8(name)};
    l.justPicked = flag;
    l.focusWhenFound = QString::fromUtf8(focus);
    l.pickerCaption = QString::fromUtf8(caption);
    l.openPicker = std::move(open);
    return l;
}

// True when the name box is empty after trimming blanks. The save checks use it so a slip cannot
// be written while its supplier or salesperson code has found no name.
bool EmptyName(const SlipWindow& w, const char* box) {
    return app::TrimBlanks(w.HeaderText(QString::fromUtf8(box))).isEmpty();
}

// Cell returns the grid's raw text; Number trims that text and converts it with app::Val.
QString Cell(const SlipWindow& w, int row, int col) { return w.Grid()->TextMatrix(row, col); }
double Number(const SlipWindow& w, int row, int col) { return app::Val(app::TrimBlanks(Cell(w, row, col))); }

// The device's default prices follow the purchase: each written only when it
// differs, on the device's own row.
bool UpdateDefaultPrices(const QString& device, double price, double salePrice, QString* error) {
    QString status;
    app::ResultSetPtr rs =
        app::RunSql(app::SqlText(QStringLiteral("select inj, yshj from dm_yp where ypbh=?"), {device}), status);
    // A failed read reports its status through error and stops the save before anything is written
    // for this line.
    if (!rs) {
        if (error) *error = app::FailureReason(status);
        return false;
    }
    if (rs->RecordCount() == 0) return true;   // a device without its row: stock and line still go in
    rs->MoveFirst();
    // Each column is compared with the stored value and written with its own Update only when the
    // two differ, so an unchanged price costs no write. A failed first Update returns before the
    // sale price is tried.
    if (price != rs->Number(0)) {
        rs->SetField(0, price);
        if (!rs->Update(error)) return false;
    }
    if (salePrice != rs->Number(1)) {
        rs->SetField(1, salePrice);
        if (!rs->Update(error)) return false;
    }
    return true;
}

}  // namespace

// Writes the slip line by line. For each row it updates the device's default prices, adds the
// quantity to stock under the line's key, and then inserts the line. The first failing step
// returns false with its reason. Rows handled before that point have already been written, and
// this function undoes none of them.
bool WritePurchaseSlip(SlipWindow& w, QString* error) {
    const QString number = app::TrimBlanks(w.HeaderText(QStringLiteral("Text1(0)")));
    const QString date = w.SlipDateText();
    const QString supplier = app::TrimBlanks(w.HeaderText(QStringLiteral("Text1(1)")));
    const QString salesperson = app::TrimBlanks(w.HeaderText(QStringLiteral("Text1(3)")));
    // The fourteen placeholders take line.values in the order of this column list, so the two must
    // change together.
    const app::SqlText insert(QStringLiteral(
        "insert into dm_inh (inhbh, in_date, gybh, ywybh, ypbh, pi_no, yx_date, in_danj, in_sl, yshj, ckbh, "
        "yshouzl, bz, user_id) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    // Row 0 is skipped; lines start at row 1.
    for (int r = 1; r < w.Grid()->Rows(); ++r) {
        const QString device = app::TrimBlanks(Cell(w, r, kLineCode));
        const double quantity = Number(w, r, kLineQuantity);
        const double price = Number(w, r, kLinePrice);
        const double salePrice = Number(w, r, kLineSalePrice);
        if (!UpdateDefaultPrices(device, price, salePrice, error)) return false;
        const ledger::StockKey key =
            ledger::StockKey::FromTexts(device, Cell(w, r, kLineBatch), Cell(w, r, kLineExpiry),
                                       Cell(w, r, kLinePrice), Cell(w, r, kLineSalePrice), Cell(w, r, kLineWarehouse));
        if (!ledger::AddStock(key, quantity, error)) return false;
        // Each row copies the statement and fills its own values, so no values carry over from the
        // previous row.
        app::SqlText line = insert;
        line.values = {number,
                       date,
                       supplier,
                       salesperson,
                       device,
                       app::TrimBlanks(Cell(w, r, kLineBatch)),
                       app::TrimBlanks(Cell(w, r, kLineExpiry)),
                       price,
                       quantity,
                       salePrice,
                       Cell(w, r, kLineWarehouse),
                       Cell(w, r, kLineAcceptance),
                       Cell(w, r, kLineRemark),
                       app::CurrentUserName};
        if (!app::ExecSql(line, error)) return false;
    }
    return true;
}

// Printing goes through the shared slip print path with the purchase slip printer.
bool PrintPurchaseSlip(SlipWindow& w) {
    return PrintSlipThrough(w, &printing::PrintPurchaseSlip);
}

// Built once, on the first call, by the lambda that initialises the function-local static. Every
// window made by MakePurchaseSlipWindow reads this same configuration.
const SlipConfig& PurchaseSlipConfig() {
    static const SlipConfig config = [] {
        SlipConfig s;
        s.formName = QStringLiteral("frminh");
        s.caption = QStringLiteral("入库单");
        s.width = 11340;
        s.height = 7530;
        s.header = {
            SlipBox("Text1(0)", "入库单号：", 20, false, {1500, 150, 2400, 330}),
            SlipBox("Text1(3)", "业务员编号：", 6, false, {1500, 900, 1500, 330}),
            SlipBox("Text1(4)", "业务员名称:", 10, true, {1500, 1320, 2600, 330}),
            SlipBox("Text1(1)", "供应商编号：", 8, false, {7100, 900, 1500, 330}),
            SlipBox("Text1(2)", "供应商名称：", 40, true, {7100, 1320, 3900, 330}),
        };
        s.dateLabel = QStringLiteral("入库日期：");
        s.dateBox = {8600, 150, 1900, 330};
        s.frames = {{QStringLiteral("业务员信息"), {100, 600, 5300, 1200}},
                    {QStringLiteral("供应商信息"), {5600, 600, 5600, 1200}}};
        s.ruleUnderFrames = true;
        // The supplier first: the reset after a save empties the boxes in this order.
        s.lookups = {
            Lookup("Text1(1)", "select gymc from gy where gybh=?", "Text1(2)", &app::SupplierJustPicked, "msgList",
                   "打开供应商信息", [](SlipWindow& w) { partners::OpenSupplierPicker(&w); }),
            Lookup("Text1(3)", "select ywymc from dm_ywy where ywybh=?", "Text1(4)",
                   &app::PurchaseSalespersonJustPicked, "Text1(1)", "打开业务员信息",
                   [](SlipWindow& w) { partners::OpenSalespersonPicker(&w, 1); }),
        };
        // Entry starts at the salesperson code, so with the lookups above the order is
        // salesperson, supplier, then the lines.
        s.firstFocus = QStringLiteral("Text1(3)");

        // Seventeen columns, the same count as exportColumns below.
        s.columns = {{QStringLiteral("器械编号"), 1500}, {QStringLiteral("器械名称"), 3000},
                     {QStringLiteral("批号"), 1500},     {QStringLiteral("数量"), 1000, ColumnKind::Number},
                     {QStringLiteral("进货单价"), 1000, ColumnKind::Money},
                     {QStringLiteral("金额"), 1000, ColumnKind::Money},
                     {QStringLiteral("预售价"), 1000, ColumnKind::Money}, {QStringLiteral("有效期至"), 1500},
                     {QStringLiteral("生产企业"), 4000}, {QStringLiteral("规格"), 4000},
                     {QStringLiteral("单位"), 800},      {QStringLiteral("分类名称"), 2000},
                     {QStringLiteral("注册证号"), 4000}, {QStringLiteral("仓库编号"), 1000},
                     {QStringLiteral("仓库名称"), 2000}, {QStringLiteral("经收结论"), 4000},
                     {QStringLiteral("备注"), 5000}};
        s.quantityColumn = kLineQuantity;
        s.amountColumn = kLineAmount;
        s.openLine = [](SlipWindow& w) { OpenPurchaseLineDialog(w); };

        s.numberTable = QStringLiteral("dm_inh");
        s.numberColumn = QStringLiteral("inhbh");
        // The settings are given as a function, so this static configuration keeps no print
        // settings values of its own.
        s.settings = [] {
            return ReadSlipSettings(&app::PrintSettings::purchaseTitle, &app::PrintSettings::purchaseNote,
                                    &app::PrintSettings::purchaseStyle, &app::PrintSettings::purchaseAutoPrint,
                                    QStringLiteral("Top11"));
        };

        s.commitCaption = QStringLiteral("进货入库");
        s.commitKey = QStringLiteral("int");
        // Each check pairs a failing condition with its message and the box to focus. The empty
        // box name for the line check means no box takes focus.
        s.checks = {
            {[](const SlipWindow& w) { return EmptyName(w, "Text1(2)"); }, kNoSupplierMessage, QStringLiteral("Text1(1)")},
            {[](const SlipWindow& w) { return EmptyName(w, "Text1(4)"); }, kNoSalespersonMessage,
             QStringLiteral("Text1(3)")},
            {[](const SlipWindow& w) { return w.LineCount() == 0; }, kNoLinesMessage, QString()},
        };
        s.write = &WritePurchaseSlip;
        s.print = &PrintPurchaseSlip;

        // Each export entry names its sheet row and column. Rows 2 to 4 pair a label with its box,
        // and DTPicker1 supplies the slip date.
        s.exportHeader = {
            ExportLabel(2, 1, "入库单号："), ExportBox(2, 2, "Text1(0)"), ExportLabel(2, 3, "入库日期："), ExportBox(2, 4, "DTPicker1"),
            ExportLabel(3, 1, "业务员编号："), ExportBox(3, 2, "Text1(3)"), ExportLabel(3, 3, "供应商编号："), ExportBox(3, 4, "Text1(1)"),
            ExportLabel(4, 1, "业务员名称:"), ExportBox(4, 2, "Text1(4)"), ExportLabel(4, 3, "供应商名称："), ExportBox(4, 4, "Text1(2)"),
        };
        s.exportColumns = 17;
        return s;
    }();
    return config;
}

// The window is created with the caller's parent and this shared configuration.
SlipWindow* MakePurchaseSlipWindow(QWidget* parent) { return new SlipWindow(PurchaseSlipConfig(), parent); }

// The purchase slip opens from the menuinh command as a window that is not a child window.
void RegisterPurchaseWindows() {
    app::CommandWindow w;
    w.create = [](QWidget* parent) -> QWidget* { return MakePurchaseSlipWindow(parent); };
    w.child = false;
    app::RegisterWindow(QStringLiteral("menuinh"), w);
}

// RegisterPurchaseWindows is handed to app::ModuleRegistration during static initialisation of
// this file.
static const app::ModuleRegistration registration(&RegisterPurchaseWindows);

}  // namespace purchase
