// Every window and dialog as a user meets it: which ones Esc closes (and from
// where), and that no label is hidden under another control.
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/grid.h"
#include "app/login.h"
#include "app/registry.h"
#include "app/seams.h"
#include "app/settingsdialogs.h"
#include "app/shared.h"
#include "app/users.h"
#include "catalogue/catalogue.h"
#include "catalogue/devicepicker.h"
#include "forms/editdialog.h"
#include "forms/groupstats.h"
#include "forms/lookuppicker.h"
#include "forms/querydialogs.h"
#include "forms/returnlines.h"
#include "forms/returnwindow.h"
#include "forms/slipfinder.h"
#include "forms/slipview.h"
#include "forms/slipwindow.h"
#include "forms/tradestats.h"
#include "partners/partners.h"
#include "partners/pickers.h"
#include "purchase/purchase.h"
#include "purchase/purchasereturns.h"
#include "purchase/purchasestats.h"
#include "sales/sales.h"
#include "sales/salesline.h"
#include "sales/salesreturns.h"
#include "sales/salesslip.h"
#include "sales/salesstats.h"
#include "stock/outgoings.h"
#include "stock/stock.h"
#include "stock/stockqueries.h"
#include "stock/stockrowpicker.h"
#include "stock/stockstats.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace testing_support;
using namespace forms;

namespace {

// What Esc does in a window, pressed in one of its controls.
enum class Esc { Closes, Stays };

// One data row for the Esc test, and also for the label, button and read-only box checks when its
// name has no space; pickerGridF2 looks a row up by name, so names must stay unique among the
// picker rows.
struct WindowCase {
    const char* name;
    std::function<QWidget*(QWidget* owner)> make;   // the window, made over owner (not yet shown)
    // When the named control is not found, escape() presses Esc on the window itself.
    const char* escIn;   // object name of the control Esc is pressed in; "" the control with the focus
    Esc esc;
    // Runs after the window is shown and made active, and before the Esc target is chosen, so
    // focus it moves counts when escIn is empty.
    std::function<void(QWidget* window)> prepare = {};   // what the user does first
};

// Sets the mode global through the pointer to 1 before constructing, so the dialog is built with
// that mode already in place. The global keeps the value afterwards, so a later row sees 1 too.
QDialog* Edit(const EditConfig& (*config)(), int* mode) {
    *mode = 1;
    return new EditDialog(config(), nullptr);
}

// Query and Search ignore the owner and make top-level windows. The config function is only called
// when the row's make runs.
QWidget* Query(const QueryConfig& (*config)()) { return new ExactQueryDialog(config(), nullptr); }
QWidget* Search(const SearchConfig& (*config)()) { return new FuzzySearchBox(config(), nullptr); }
QWidget* Picker(const PickerConfig& (*config)(), QWidget* owner) { return new LookupPicker(config(), owner); }
// Looks the window up by its command name among those that initTestCase registered through
// app::RegisterAllWindows, then creates it with no parent.
QWidget* Command(const char* command) { return app::FindCommandWindow(QString::fromLatin1(command))->create(nullptr); }

// A stock list row as the stock dialogs receive it (column 0 unused).
QStringList StockRow() {
    // The codes and numbers here echo the seeded records: device D1, batch B1, quantity 5, prices
    // 10.00 and 13.00, warehouse 01 and its name. The stock dialogs therefore get a row that
    // matches the database.
    return {QString(), "D1", "SB", "纱布", "B1", "5", "某厂", "10片", "包", "2027-01-01", "敷料", "注123", "10.00",
            "13.00", "01", "一号库"};
}

QWidget* ReturnWindow(const ReturnKind& kind, const QString& number, const QString& header) {
    // The return window reads its heading from txtSQL, so the query is set right after
    // construction, bound to the slip number before the window is shown.
    auto* w = new SlipWindow(ReturnWindowConfig(kind), nullptr);
    w->txtSQL = app::SqlText(header, {number});
    return w;
}

QWidget* ReturnLine(const ReturnKind& kind, const QString& number, QWidget* owner) {
    // The grid is parented to the owner and gets the kind's return columns. The dialog then writes
    // into a grid shaped like the one it expects; the empty callback means nothing runs after a
    // line is taken.
    auto* grid = new app::FlexGrid(owner);
    InitListGrid(grid, kind.returnColumns);
    return new ReturnLineDialog(kind, ReturnTarget{number, grid, [] {}}, owner);
}

// Binds the slip number to the single ?. P1 joins to supplier S1 and salesperson Y1 from the seed
// rows, so the heading query finds one row.
const QString kPurchaseHeader = QStringLiteral(
    "select distinct dm_inh.inhbh,dm_inh.in_date,dm_inh.gybh,gy.gymc,dm_inh.ywybh,dm_ywy.ywymc from dm_inh,gy,dm_ywy "
    "where dm_inh.gybh=gy.gybh and dm_inh.ywybh=dm_ywy.ywybh and dm_inh.inhbh=?");
// Reads the sales slip heading by number. X1 is seeded in initTestCase with customer K1 and
// salesperson Y1.
const QString kSalesHeader = QStringLiteral(
    "select distinct dm_outh.outhbh,dm_outh.xsh_date,dm_outh.khbh,dm_outh.ywybh from dm_outh where dm_outh.outhbh=?");

QWidget* SalesLine(QWidget* owner) {
    auto* grid = new app::FlexGrid(owner);
    // Customer K1 is the seeded customer, so look-ups the line dialog makes for that customer find
    // data.
    return new sales::SalesLineDialog(sales::SalesLineContext{grid, QString(), 0, QStringLiteral("K1"), {}}, owner);
}

// Every window and dialog, with what Esc does there.
std::vector<WindowCase> Cases() {
    using app::FindCommandWindow;
    // The list is rebuilt on every call. Data rows hold an index into it, so the order of entries
    // must stay fixed. Names with a space mark further rows for a window already listed, such as
    // the same picker pressed in its search box.
    return {
        // Master data: edit dialogs close from their boxes, exact queries from their buttons.
        {"frmyplb1", [](QWidget*) { return Edit(&catalogue::CategoryEditConfig, &app::CategoryEditMode); }, "", Esc::Closes},
        {"frmdw1", [](QWidget*) { return Edit(&catalogue::UnitEditConfig, &app::UnitEditMode); }, "", Esc::Closes},
        {"frmyp1", [](QWidget*) { return Edit(&catalogue::DeviceEditConfig, &app::DeviceEditMode); }, "", Esc::Closes},
        {"frmgy1", [](QWidget*) { return Edit(&partners::SupplierEditConfig, &app::SupplierEditMode); }, "", Esc::Closes},
        {"frmkh1", [](QWidget*) { return Edit(&partners::CustomerEditConfig, &app::CustomerEditMode); }, "", Esc::Closes},
        {"frmywy1", [](QWidget*) { return Edit(&partners::SalespersonEditConfig, &app::SalespersonEditMode); }, "", Esc::Closes},
        {"frmck1", [](QWidget*) { return Edit(&partners::WarehouseEditConfig, &app::WarehouseEditMode); }, "", Esc::Closes},
        {"frmyplbquire", [](QWidget*) { return Query(&catalogue::CategoryQueryConfig); }, "", Esc::Closes},
        {"frmypquire", [](QWidget*) { return Query(&catalogue::DeviceQueryConfig); }, "", Esc::Closes},
        {"frmgyquire", [](QWidget*) { return Query(&partners::SupplierQueryConfig); }, "", Esc::Closes},
        {"frmkhquire", [](QWidget*) { return Query(&partners::CustomerQueryConfig); }, "", Esc::Closes},
        {"frmywyquire", [](QWidget*) { return Query(&partners::SalespersonQueryConfig); }, "", Esc::Closes},
        {"frmckquire", [](QWidget*) { return Query(&partners::WarehouseQueryConfig); }, "", Esc::Closes},
        // The fuzzy searches close through 退回 only.
        {"frmyplballquire", [](QWidget*) { return Search(&catalogue::CategorySearchConfig); }, "Text1", Esc::Stays},
        {"frmdwallquire", [](QWidget*) { return Search(&catalogue::UnitSearchConfig); }, "Text1", Esc::Stays},
        {"frmypallquire", [](QWidget*) { return Search(&catalogue::DeviceSearchConfig); }, "Text1", Esc::Stays},
        {"frmgyallquire", [](QWidget*) { return Search(&partners::SupplierSearchConfig); }, "Text1", Esc::Stays},
        {"frmkhallquire", [](QWidget*) { return Search(&partners::CustomerSearchConfig); }, "Text1", Esc::Stays},
        {"frmywyallquire", [](QWidget*) { return Search(&partners::SalespersonSearchConfig); }, "Text1", Esc::Stays},
        {"frmckallquire", [](QWidget*) { return Search(&partners::WarehouseSearchConfig); }, "Text1", Esc::Stays},
        // Pickers: Esc in the grid closes, in the search box it only edits.
        {"frmyp1lb", [](QWidget* o) { return Picker(&catalogue::CategoryPickerConfig, o); }, "msgList", Esc::Closes},
        {"frmyp1dw", [](QWidget* o) { return Picker(&catalogue::UnitPickerConfig, o); }, "msgList", Esc::Closes},
        {"frminh1ywy", [](QWidget* o) { return Picker(&partners::SalespersonPickerConfig, o); }, "msgList", Esc::Closes},
        {"frminh1ywy search", [](QWidget* o) { return Picker(&partners::SalespersonPickerConfig, o); }, "Text1", Esc::Stays},
        {"frminh1gy", [](QWidget* o) { return Picker(&partners::SupplierPickerConfig, o); }, "msgList", Esc::Closes},
        {"frminh1gy search", [](QWidget* o) { return Picker(&partners::SupplierPickerConfig, o); }, "Text1", Esc::Stays},
        {"frminh1ck", [](QWidget* o) { return Picker(&partners::WarehousePickerConfig, o); }, "msgList", Esc::Closes},
        {"frminh1yp", [](QWidget* o) { return Picker(&catalogue::DevicePickerConfig, o); }, "msgList", Esc::Closes},
        {"frminh1yp search", [](QWidget* o) { return Picker(&catalogue::DevicePickerConfig, o); }, "Text1", Esc::Stays},
        {"frmouth1kh", [](QWidget* o) { return Picker(&partners::CustomerPickerConfig, o); }, "msgList", Esc::Closes},
        {"frmouth1kh search", [](QWidget* o) { return Picker(&partners::CustomerPickerConfig, o); }, "Text1", Esc::Stays},
        {"frmouth1kcyp", [](QWidget* o) { return stock::OpenStockRowPicker(o, 1, false, {}, {}); }, "msgList", Esc::Closes},
        {"frmouth1kcyp search", [](QWidget* o) { return stock::OpenStockRowPicker(o, 1, false, {}, {}); }, "Text1", Esc::Stays},
        {"frminh1td1dhyp", [](QWidget* o) { return MakeSlipLinePicker(purchase::PurchaseReturnKind(), "P1", o); }, "msgList", Esc::Closes},
        {"frmouth1td1dhyp", [](QWidget* o) { return MakeSlipLinePicker(sales::SalesReturnKind(), "X1", o); }, "msgList", Esc::Closes},
        {"frminh1yptd1dhypquire", [](QWidget*) { return new ExactQueryDialog(purchase::PurchaseReturnKind().filter(), nullptr); }, "", Esc::Closes},
        {"frmouth1yptd1dhypquire", [](QWidget*) { return new ExactQueryDialog(sales::SalesReturnKind().filter(), nullptr); }, "", Esc::Closes},
        // Slips, their line dialogs and the payment dialog.
        {"frminh", [](QWidget*) { return Command("menuinh"); }, "msgList", Esc::Closes},
        {"frmouth", [](QWidget*) { return Command("menuouth"); }, "msgList", Esc::Closes},
        {"frminh1", [](QWidget* o) { return new purchase::PurchaseLineDialog(purchase::MakePurchaseSlipWindow(o), o); }, "", Esc::Closes},
        {"frmouth1", [](QWidget* o) { return SalesLine(o); }, "", Esc::Closes},
        {"frmouth1 list", [](QWidget* o) { return SalesLine(o); }, "msgList", Esc::Stays,
         [](QWidget* w) { QTest::keyClicks(w->findChild<QWidget*>("Text1(0)"), "D"); }},
        {"frmouthjz", [](QWidget*) { return new sales::PaymentDialog(QStringLiteral("12.00")); }, "", Esc::Closes},
        {"frmouth11", [](QWidget*) { return new sales::EarlierValuesWindow(sales::EarlierKind::Prices, "D1", "K1"); }, "Text1", Esc::Closes},
        {"frmouth12", [](QWidget*) { return new sales::EarlierValuesWindow(sales::EarlierKind::Remarks, "D1", "K1"); }, "Text1", Esc::Stays},
        // Returns.
        {"frminh1td", [](QWidget*) { return ReturnWindow(purchase::PurchaseReturnKind(), "P1", kPurchaseHeader); }, "msgList", Esc::Closes},
        {"frmouth1td", [](QWidget*) { return ReturnWindow(sales::SalesReturnKind(), "X1", kSalesHeader); }, "msgList", Esc::Closes},
        {"frminh1td1", [](QWidget* o) { return ReturnLine(purchase::PurchaseReturnKind(), "P1", o); }, "", Esc::Closes},
        {"frmouth1td1", [](QWidget* o) { return ReturnLine(sales::SalesReturnKind(), "X1", o); }, "", Esc::Closes},
        // Finders and views: no keys of their own.
        {"frminhsee", [](QWidget*) { return Command("menucx"); }, "", Esc::Stays},
        {"frmouthsee", [](QWidget*) { return Command("menuouthsee"); }, "", Esc::Stays},
        {"frminhseeq1", [](QWidget* o) { return new SlipDateDialog(new SlipFinder(purchase::PurchaseFinderConfig(), o), o); }, "", Esc::Stays},
        {"frminhseeq2", [](QWidget* o) {
             // The dialog is built directly rather than through a finder; its list columns come
             // from the purchase finder config.
             return new SlipListDialog("frminhseeq2", "进货单", "进  货  单", false, 12,
                                       purchase::PurchaseFinderConfig().listColumns, 9000, 6000, o);
         }, "", Esc::Stays},
        {"frminhsee1", [](QWidget* o) {
             // The finder lives only inside this lambda. The view is built from what ViewSelection
             // returns for slip P1, which exists in the seed data.
             SlipFinder f(purchase::PurchaseFinderConfig());
             return MakeSlipView(purchase::PurchaseViewConfig(), f.ViewSelection("P1"), o);
         }, "", Esc::Stays},
        {"frmouthsee1", [](QWidget* o) {
             SlipFinder f(sales::SalesFinderConfig());
             return MakeSlipView(sales::SalesViewConfig(), f.ViewSelection("X1"), o);
         }, "", Esc::Stays},
        // Stock: the transfer closes on Esc, the adjustments and the days setting only by their buttons.
        {"frmkucunzc", [](QWidget*) { return new stock::StockRowDialog(stock::TransferConfig(), StockRow(), nullptr); }, "", Esc::Closes},
        {"frmkucuntzjg", [](QWidget*) { return new stock::StockRowDialog(stock::RepriceConfig(), StockRow(), nullptr); }, "", Esc::Stays},
        {"frmkucuntzshl", [](QWidget*) { return new stock::StockRowDialog(stock::RecountConfig(), StockRow(), nullptr); }, "", Esc::Stays},
        {"frmkucunsc", [](QWidget*) { return new stock::ZeroStockDialog(nullptr); }, "Command1", Esc::Closes},
        {"frmyxqbj1", [](QWidget*) { return new stock::ExpiryDaysDialog(nullptr); }, "Text1", Esc::Stays},
        // Stock queries: the field query from its buttons, the comparisons from their value field only.
        {"frmkucunquire", [](QWidget*) { return Query(&stock::StockQueryConfig); }, "", Esc::Closes},
        {"frmkucunquirekcshl", [](QWidget*) { return new stock::ComparisonDialog(stock::ComparisonDialog::Kind::Quantity, nullptr); }, "Text1", Esc::Closes},
        {"frmkucunquirekcshl list", [](QWidget*) { return new stock::ComparisonDialog(stock::ComparisonDialog::Kind::Quantity, nullptr); }, "Combo2", Esc::Stays},
        {"frmkucunquireyxq", [](QWidget*) { return new stock::ComparisonDialog(stock::ComparisonDialog::Kind::Expiry, nullptr); }, "DTPicker1", Esc::Closes},
        {"frmkucunquireyxq list", [](QWidget*) { return new stock::ComparisonDialog(stock::ComparisonDialog::Kind::Expiry, nullptr); }, "Combo2", Esc::Stays},
        {"frmkucunallquire", [](QWidget*) { return Search(&stock::StockSearchConfig); }, "Text1", Esc::Stays},
        // Write-offs, expenses, statistics, plan and profit handle no keys of their own.
        {"frmypbx1", [](QWidget*) { return stock::WriteOffEditor()(nullptr, app::SqlText(), nullptr); }, "", Esc::Stays},
        {"frmypbx1 button", [](QWidget*) { return stock::WriteOffEditor()(nullptr, app::SqlText(), nullptr); }, "cmdExit", Esc::Stays},
        {"frmltfy1", [](QWidget*) { return stock::ExpenseEditor()(nullptr, app::SqlText(), nullptr); }, "", Esc::Stays},
        {"frmypbxquire", [](QWidget*) { return Query(&stock::WriteOffQueryConfig); }, "", Esc::Stays},
        {"frmltfyquire", [](QWidget*) { return Query(&stock::ExpenseQueryConfig); }, "", Esc::Stays},
        {"frmypbxquirerq", [](QWidget* o) {
             // PeriodQuery returns a factory; calling it with the owner and nullptr makes the
             // window.
             return stock::PeriodQuery("frmypbxquirerq", "报损日期：", "dm_ypbx.bx_date")(o, nullptr);
         }, "", Esc::Stays},
        {"frmkucuntj", [](QWidget* o) { return stock::MakeStockStatsChooser(o); }, "", Esc::Stays},
        {"frmkucuntj result", [](QWidget* o) { return new GroupStatsWindow(stock::StockStatsConfig(), 1, o); }, "", Esc::Stays},
        {"frminhjh", [](QWidget*) { return Command("menucgjh"); }, "", Esc::Stays},
        {"frminhquire", [](QWidget*) { return Command("menutjcx"); }, "", Esc::Stays},
        {"frminhwnquire", [](QWidget* o) { return new ConditionBuilder(purchase::PurchaseStatsKind(), o); }, "", Esc::Stays},
        {"frminhquire result", [](QWidget* o) { return new GroupStatsWindow(purchase::PurchaseStatsKind().result, 1, o); }, "", Esc::Stays},
        {"frminhquire lines", [](QWidget* o) { return new LineResultWindow(purchase::PurchaseStatsKind().lineResult, o); }, "", Esc::Stays},
        {"frmouthquire", [](QWidget*) { return Command("menuouthtj"); }, "", Esc::Stays},
        {"frmouthwnquire", [](QWidget* o) { return new ConditionBuilder(sales::SalesStatsKind(), o); }, "", Esc::Stays},
        {"frmouthquire result", [](QWidget* o) { return new GroupStatsWindow(sales::SalesStatsKind().result, 1, o); }, "", Esc::Stays},
        {"frmouthquire lines", [](QWidget* o) { return new LineResultWindow(sales::SalesStatsKind().lineResult, o); }, "", Esc::Stays},
        {"frmlrjs", [](QWidget*) { return Command("menucax"); }, "", Esc::Stays},
    };
}

// The windows that only the label walk visits: the main window's list
// windows and the shell's own dialogs (their keys are tested with them).
std::vector<std::pair<const char*, std::function<QWidget*()>>> OtherWindows() {
    // Each entry captures its command string by value. That string is a literal, so the pointer
    // stays valid when the factory runs later from CheckWindow.
    std::vector<std::pair<const char*, std::function<QWidget*()>>> out;
    for (const char* c : {"menuyplb", "menudw", "menuyp", "menugy", "menukh", "menuywy", "menuck", "menukucun",
                          "menutjls", "menutshls", "menukucunbj", "memuyxqbj", "menubs", "menult", "menuaddyh",
                          "menuxgmm", "menudysz", "menuxshisz", "meunabout"})
        out.emplace_back(c, [c] { return Command(c); });
    // Login and user dialogs are made directly with no parent, not through a command.
    out.emplace_back("frmlogin", [] { return new app::LoginDialog(); });
    out.emplace_back("frmaddyh1", [] { return new app::UserDialog(); });
    return out;
}

// Parts of a control made of several widgets (a grid's viewport, a combo
// box's line, a toolbar's buttons) count as that control.
bool InsideCompound(const QWidget* w, const QWidget* top) {
    // Walks the parents up to, but not including, top, so a window that is itself a scroll area
    // does not make all its children compound. For example, a combo box's line edit has the
    // QComboBox as parent and returns true, while a label placed in a QGroupBox returns false.
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QToolBar*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

// A frame only stands behind what it holds.
bool IsBackground(const QWidget* w) {
    // The class names are compared exactly, so only plain QFrame, QWidget and QMdiArea instances
    // count. A QLabel, although derived from QFrame, reports "QLabel" and is not background. The
    // group box test uses qobject_cast, so its subclasses count as well.
    const QByteArray cls = w->metaObject()->className();
    return qobject_cast<const QGroupBox*>(w) || cls == "QFrame" || cls == "QWidget" || cls == "QMdiArea";
}

// Where a label's text is drawn, in top's coordinates.
QRect TextRect(const QLabel* label, const QWidget* top) {
    // The text size is the label's size hint, clipped to the contents rect, then placed by the
    // label's alignment mirrored for its layout direction. For a 200x20 contents rect with a 60x16
    // hint aligned left and vertically centred, the text rect is 60x16 at (0,2). Empty label area
    // next to another control therefore does not count.
    const QRect inside = label->contentsRect();
    QSize size = label->sizeHint().boundedTo(inside.size());
    const QRect r = QStyle::alignedRect(label->layoutDirection(),
                                        QStyle::visualAlignment(label->layoutDirection(), label->alignment()), size,
                                        inside);
    return QRect(label->mapTo(top, r.topLeft()), r.size());
}

// Each label whose text another control covers, with that control.
QStringList CoveredLabels(QWidget* top) {
    // Each visible label with non-blank text, not part of a compound control, is checked against
    // every other visible widget of non-zero size. Widgets are skipped when they contain the
    // label, sit inside it, are compound parts or are background. One fault is listed per
    // overlapping pair, so two labels overlapping each other give two entries. QRect::intersects
    // needs a shared area, so rects that only touch pass.
    QStringList faults;
    const QList<QWidget*> widgets = top->findChildren<QWidget*>();
    for (QLabel* label : top->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(top) || InsideCompound(label, top)) continue;
        if (label->text().trimmed().isEmpty()) continue;
        const QRect text = TextRect(label, top);
        if (text.isEmpty()) continue;
        for (QWidget* w : widgets) {
            // Zero-sized widgets are skipped because their rect covers nothing.
            if (w == label || !w->isVisibleTo(top) || w->width() <= 0 || w->height() <= 0) continue;
            // Skipping ancestors keeps the label's own group box or container from counting as
            // covering it.
            if (w->isAncestorOf(label) || label->isAncestorOf(w) || InsideCompound(w, top) || IsBackground(w)) continue;
            const QRect other(w->mapTo(top, QPoint(0, 0)), w->size());
            if (text.intersects(other))
                faults << QStringLiteral("\"%1\" under %2 %3").arg(label->text(), w->metaObject()->className(),
                                                                  w->objectName());
        }
    }
    return faults;
}

// Each button or toolbar that its window, or the frame holding it, cuts off.
QStringList CutButtons(QWidget* top) {
    // Makes two checks for each visible button or toolbar: the geometry must lie within its
    // parent's rect, and the rect mapped to top must lie within the window. For example, an 80x30
    // button at 850,560 in a 900x600 window ends at x 929, past the last column 899, so
    // "QPushButton name at 850,560 80x30 in 900x600" is listed.
    QStringList faults;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!qobject_cast<QPushButton*>(w) && !qobject_cast<QToolBar*>(w)) continue;
        if (!w->isVisibleTo(top) || InsideCompound(w, top)) continue;
        const QRect inParent = w->geometry();
        const QRect inTop(w->mapTo(top, QPoint(0, 0)), w->size());
        // The parent check catches a button cut off by a frame even when the frame itself fits in
        // the window.
        if (!w->parentWidget()->rect().contains(inParent) || !top->rect().contains(inTop))
            faults << QStringLiteral("%1 %2 at %3,%4 %5x%6 in %7x%8")
                          .arg(w->metaObject()->className(), w->objectName())
                          .arg(inTop.x()).arg(inTop.y()).arg(inTop.width()).arg(inTop.height())
                          .arg(top->width()).arg(top->height());
    }
    return faults;
}

}  // namespace

// The whole test shares one database and one RecordingSeams object. Each test body installs the
// seams with ScopedSeams and checks what they recorded.
class TestWindows : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Collects messages and input prompts, and answers prompts from inputs. init clears it before
    // each row.
    app::RecordingSeams seams;

private slots:
    // Registers the windows first so Command and OtherWindows can find them by name. The user and
    // column-width globals are set before any window is built. Each insert runs through Exec, and
    // the failing SQL is the failure message.
    void initTestCase() {
        app::RegisterAllWindows();
        app::CurrentUserName = QStringLiteral("admin");
        // These width globals are read by windows built later, so they must be set here, before
        // the first row.
        app::BatchColumnWidth = 1500;
        app::ExpiryColumnWidth = 1500;
        app::MakerColumnWidth = 3000;
        app::RegNoColumnWidth = 3000;
        for (const char* sql :
             {"insert into dm_yplb values ('C1','敷料','')", "insert into dm_dw values ('包')",
              "insert into dm_yp (ypbh,ypmc,ypjm,lbbh,dw) values ('D1','纱布','SB','C1','包')",
              "insert into dm_ck values ('01','一号库','')", "insert into gy (gybh,gymc) values ('S1','甲供应商')",
              "insert into dm_ywy (ywybh,ywymc) values ('Y1','张业务')",
              "insert into kh (khbh,khmc,dajl) values ('K1','甲医院',95)",
              "insert into dm_kucun values ('D1','B1','',10,5,13,'01')",
              "insert into dm_inh values ('P1','2026-01-05','S1','Y1','D1','B1','',10,5,13,'01','','','admin')",
              "insert into dm_outh values ('X1','2026-01-05','K1','Y1','D1','B1','',12,5,'备注',10,13,'01','admin')"})
            QVERIFY2(Exec(QString::fromUtf8(sql)), sql);
    }
    // Without this, messages left from a previous row would fail the empty-messages check in
    // escape().
    void init() { seams.clear(); }
    // Closes any top-level window a row left open. qWait(0) then processes events, so windows with
    // WA_DeleteOnClose are deleted before the next row.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QTest::qWait(0);
    }

    // Esc closes exactly the windows that take it, from the controls that take it.
    void escape_data() {
        // Each row carries only an index into Cases(); the window is made inside the test itself.
        QTest::addColumn<int>("index");
        const std::vector<WindowCase> cases = Cases();
        for (size_t i = 0; i < cases.size(); ++i) QTest::newRow(cases[i].name) << int(i);
    }
    // Shows the window over a visible owner, puts focus on the chosen control, presses Esc, then
    // compares whether the window is still visible with the row's expectation. No message may be
    // raised on the way.
    void escape() {
        QFETCH(int, index);
        const WindowCase c = Cases()[size_t(index)];
        app::ScopedSeams s(&seams);
        // The owner is shown so windows parented to it have a visible owner, as they do in the
        // program.
        QDialog owner;
        owner.resize(900, 600);
        owner.show();
        // The QPointer becomes null once WA_DeleteOnClose deletes a closed window, so the later
        // checks work whether the window was closed or not.
        QPointer<QWidget> w = c.make(&owner);
        QVERIFY(w);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Makes the window active so key handling that depends on the active window behaves as it
        // does for a user.
        QApplication::setActiveWindow(w);
        if (c.prepare) c.prepare(w);
        // An empty escIn takes the control that already has the focus. That may be none, in which
        // case the window itself is used.
        QWidget* target = *c.escIn ? w->findChild<QWidget*>(QString::fromLatin1(c.escIn)) : w->focusWidget();
        if (!target) target = w;
        // A hidden target cannot take the key, so the row fails here and names the control.
        QVERIFY2(target->isVisible(), c.escIn);
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, Qt::Key_Escape);
        // Lets queued events run, so a close or deletion the key triggered has happened before
        // visibility is read.
        QTest::qWait(0);
        const bool open = w && w->isVisible();
        QCOMPARE(open, c.esc == Esc::Stays);
        // Esc must close or stay silently, never through a message box routed via the seams.
        QVERIFY(seams.messages.empty());
        if (w) w->close();
    }

    // F2 in a picker's grid opens its exact look-up only where the picker
    // takes it (device, stock-row, category, unit and slip-line pickers).
    void pickerGridF2_data() {
        // The names must match rows in Cases(). true marks pickers whose grid opens a look-up on
        // F2.
        QTest::addColumn<QString>("picker");
        QTest::addColumn<bool>("opens");
        for (const char* p : {"frmyp1lb", "frmyp1dw", "frminh1yp", "frmouth1kcyp", "frminh1td1dhyp", "frmouth1td1dhyp"})
            QTest::newRow(p) << QString::fromLatin1(p) << true;
        for (const char* p : {"frminh1ywy", "frminh1gy", "frminh1ck", "frmouth1kh"})
            QTest::newRow(p) << QString::fromLatin1(p) << false;
    }
    void pickerGridF2() {
        QFETCH(QString, picker);
        QFETCH(bool, opens);
        app::ScopedSeams s(&seams);
        QDialog owner;
        owner.resize(900, 600);
        owner.show();
        std::vector<WindowCase> cases = Cases();
        // Finds the picker's row by name; the first match is the one without a space, the grid
        // row.
        const auto c = std::find_if(cases.begin(), cases.end(), [&](const WindowCase& w) { return picker == w.name; });
        QVERIFY(c != cases.end());
        QPointer<QWidget> w = c->make(&owner);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Gives one empty answer, so an input prompt raised through the seams is recorded and
        // returns at once instead of waiting.
        seams.inputs = {QString()};
        QTest::keyClick(w->findChild<QWidget*>(QStringLiteral("msgList")), Qt::Key_F2);
        QTest::qWait(0);
        // A look-up counts as opened if the seams recorded a prompt or any dialog owned by the
        // picker is visible.
        bool opened = !seams.inputPrompts.empty();
        for (QDialog* d : w->findChildren<QDialog*>()) opened = opened || d->isVisible();
        QCOMPARE(opened, opens);
        if (w) w->close();
    }

    // No label is covered by another control, in any window as it opens.
    void labelsStandClear_data() {
        // Rows whose names contain a space are left out. Rows from OtherWindows get indexes after
        // the last case, and CheckWindow maps them back by subtracting cases.size().
        QTest::addColumn<int>("index");
        const std::vector<WindowCase> cases = Cases();
        for (size_t i = 0; i < cases.size(); ++i)
            if (!QByteArray(cases[i].name).contains(' ')) QTest::newRow(cases[i].name) << int(i);
        const auto others = OtherWindows();
        for (size_t i = 0; i < others.size(); ++i) QTest::newRow(others[i].first) << int(cases.size() + i);
    }

private:
    // Opens the data row's window over a 900 x 600 owner and fails with the
    // faults that check finds in it.
    void CheckWindow(const std::function<QStringList(QWidget*)>& check) {
        // Unlike escape(), the owner is only resized here, not shown.
        QFETCH(int, index);
        app::ScopedSeams s(&seams);
        QDialog owner;
        owner.resize(900, 600);
        const std::vector<WindowCase> cases = Cases();
        QPointer<QWidget> w = size_t(index) < cases.size() ? cases[size_t(index)].make(&owner)
                                                           : OtherWindows()[size_t(index) - cases.size()].second();
        QVERIFY(w);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The check runs after the window is exposed, so layouts have set the geometries it reads.
        const QStringList faults = check(w);
        // All faults go into one failure message, joined by "; ".
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        w->close();
    }

private slots:
    // Uses the same rows as the other layout checks, through its data function.
    void labelsStandClear() { CheckWindow(CoveredLabels); }

    // Every button and toolbar stands whole inside its window and its frame.
    void buttonsStandWhole_data() { labelsStandClear_data(); }
    // Reuses the label rows, so every window checked for labels is also checked for its buttons.
    void buttonsStandWhole() { CheckWindow(CutButtons); }

    // A read-only box that the program writes a long text into shows the
    // text's start, in every window.
    void readOnlyBoxesShowTheStart_data() { labelsStandClear_data(); }
    // Writes the long text into each visible read-only line edit that is not part of a compound
    // control. A box is listed by object name when ViewOf reports no start for it.
    void readOnlyBoxesShowTheStart() {
        CheckWindow([](QWidget* w) {
            const QString text = QStringLiteral("北京某某医疗器械股份有限公司第一分公司（华北地区总经销）1234567890");
            QStringList faults;
            for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
                if (!box->isReadOnly() || !box->isVisibleTo(w) || InsideCompound(box, w)) continue;
                box->setText(text);
                if (!ViewOf(box).start) faults << box->objectName();
            }
            return faults;
        });
    }
};

// Creates the QApplication needed by every widget and runs the private slots in declaration order.
QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
