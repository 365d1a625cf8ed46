/*
 * Builds the purchase plan window: one statement lists every device that has stock rows whose sum
 * is below its lower limit, together with the price and supplier of its newest purchase line. Load
 * copies that result into a 13-column grid whose column 0 is an unnamed row header. A floating
 * line editor sits over the current 采购数量 cell, and each change to it writes the cell back and
 * recomputes that row's 采购金额 and the 合计金额 box. Grid keys, clicks and scrolling decide where the
 * editor goes or whether it hides, and the editor's own keys move the current cell. Printing and
 * Excel export read the grid and the two figure boxes as they stand.
 */
#include "purchase/purchaseplan.h"

#include "printing/listprint.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "app/look.h"
#include "app/registry.h"
#include "app/money.h"
#include "app/seams.h"
#include "app/textutil.h"
#include "app/widgets.h"
#include "forms/groupstats.h"
#include "forms/patterns.h"
#include "forms/spreadsheet.h"

namespace purchase {

// The result fields are 0 ypbh, 1 ypmc, 2 dw, 3 gg, 4 fac_name, 5 kcxx, 6 stock, 7 in_danj, 8 gybh
// and 9 the supplier name, and Load depends on this order. The left join keeps a device even when
// no purchase line with an existing supplier is found; in that case fields 7 to 9 come back null.
app::SqlText PurchasePlanQuery() {
    // A device is in the plan when its lower limit is above the sum of all its
    // stock rows, counted as their cells show them (0.7 and 0.2 are 0.9); a device without any stock row is not (the zero-stock
    // clean-up warns that it takes a device out of the plan). Its newest
    // purchase line is the one of the greatest slip number (the last saved
    // of that slip) whose supplier exists, found through the (ypbh, inhbh) index.
    return app::SqlText(QStringLiteral(
        "select p.ypbh,p.ypmc,p.dw,p.gg,p.fac_name,p.kcxx,p.stock,l.in_danj,l.gybh,"
        "(select gy.gymc from gy where gy.gybh=l.gybh limit 1) from "
        "(select dm_yp.ypbh,dm_yp.ypmc,dm_yp.dw,dm_yp.gg,dm_yp.fac_name,dm_yp.kcxx,numbersum(dm_kucun.sl) as stock "
        "from dm_yp join dm_kucun on dm_kucun.ypbh=dm_yp.ypbh "
        "group by dm_yp.ypbh,dm_yp.ypmc,dm_yp.dw,dm_yp.gg,dm_yp.kcxx,dm_yp.fac_name "
        "having dm_yp.kcxx>numbersum(dm_kucun.sl)) p "
        "left join dm_inh l on l.rowid=(select dm_inh.rowid from dm_inh,gy where dm_inh.ypbh=p.ypbh and "
        "dm_inh.gybh=gy.gybh order by dm_inh.inhbh desc,dm_inh.rowid desc limit 1) "
        "order by p.ypbh"));
}

namespace {

// The grid's columns 1..12; their kinds tell the export which are numbers.
const forms::GridColumns& PlanColumns() {
    using forms::ColumnKind;
    // Built once and shared by the constructor and Export. Its 12 entries are grid columns 1 to
    // 12, in the order of the Column enum from kCode to kStock.
    static const forms::GridColumns columns = {
        {QStringLiteral("器械编号"), 930},
        {QStringLiteral("器械名称"), 2000},
        {QStringLiteral("单位"), 600},
        {QStringLiteral("规格"), 2500},
        {QStringLiteral("生产企业"), 2800},
        {QStringLiteral("采购数量"), 930, ColumnKind::Number},   // as typed; a typed number is a number
        {QStringLiteral("进价"), 930, ColumnKind::Money},
        {QStringLiteral("采购金额"), 930, ColumnKind::Money},
        {QStringLiteral("供应商编号"), 1200},
        {QStringLiteral("供应商名称"), 2500},
        {QStringLiteral("库存下限"), 930, ColumnKind::Number},
        {QStringLiteral("库存数量"), 930, ColumnKind::Number},
    };
    // Every call returns the same static object, so the captions, widths and export kinds always
    // agree.
    return columns;
}

// The plan's paper: "b" 21*14 cm, "c" 21*9.33 cm, anything else A4.
void PrintPurchasePlan(PurchasePlanWindow* window, const QString& paperCode) {
    // The list print program prints the plan as the window shows it.
    printing::PrintList(printing::ListKind::PurchasePlan, paperCode,
                        printing::ListSnapshot::Of(window->Title()->text(), window->CountBox()->text(),
                                                   *window->Grid(), {window->TotalBox()->text()}),
                        window);
}

}  // namespace

// Lays out the title, the grid (the only part that stretches) and a bottom line holding the record
// count, the total and three one-button bars that print, export and close.
PurchasePlanWindow::PurchasePlanWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frminhjh"));
    setWindowFlags(forms::kSizableWindowFlags);
    setWindowTitle(QStringLiteral("采购计划"));
    app::CloseOnlyWithButtons(this);   // Esc does nothing here
    resize(forms::Px(11280), forms::Px(7485));
    auto* outer = new QVBoxLayout(this);
    title_ = forms::MakeTitleLabel(QStringLiteral("采购计划"), false, 15, this);
    title_->setObjectName(QStringLiteral("Label1"));
    outer->addWidget(title_, 0, Qt::AlignHCenter);
    grid_ = new app::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("msgList"));
    outer->addWidget(grid_, 1);
    auto* bottom = new forms::TotalsLine(2);
    bottom->addWidget(forms::StatsLabel(QStringLiteral("记录数："), QStringLiteral("Label3"), this));
    count_ = forms::FigureBox(QStringLiteral("Text3"), 900, this);
    bottom->addWidget(count_);
    bottom->addWidget(forms::StatsLabel(QStringLiteral("合计金额："), QStringLiteral("Label2"), this));
    total_ = forms::FigureBox(QStringLiteral("Text4"), 1500, this);
    bottom->addWidget(total_);
    printAction_ = forms::OneButtonBar(bottom, this, QStringLiteral("Toolbar1"), QStringLiteral("打印"),
                                       QStringLiteral("print"));
    exportAction_ = forms::OneButtonBar(bottom, this, QStringLiteral("Toolbar2"), QStringLiteral("转Excel"),
                                        QStringLiteral("Excel"));
    exitAction_ = forms::OneButtonBar(bottom, this, QStringLiteral("Toolbar3"), QStringLiteral("退回"),
                                      QStringLiteral("Exit"));
    outer->addLayout(bottom);
    connect(printAction_, &QAction::triggered, this, &PurchasePlanWindow::PrintList);
    connect(exportAction_, &QAction::triggered, this, &PurchasePlanWindow::Export);
    connect(exitAction_, &QAction::triggered, this, &QDialog::reject);

    // The floating quantity editor over column 采购数量.
    editor_ = new QLineEdit(grid_->viewport());
    // The editor is a child of the grid's viewport, so visualRect, which is in viewport
    // coordinates, can be used as its geometry directly.
    editor_->setObjectName(QStringLiteral("Text2"));
    editor_->setFrame(false);
    editor_->setFont(app::SongFont(10.5));
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 192));
    editor_->setPalette(pal);
    editor_->hide();
    // The editor's events pass through eventFilter, which clears it on a mouse press and turns
    // arrow and Enter keys into moves of the grid's current cell.
    editor_->installEventFilter(this);
    // Every keystroke writes through at once; the editor has no separate commit step.
    connect(editor_, &QLineEdit::textChanged, this, &PurchasePlanWindow::EditorChanged);

    // The empty first caption belongs to the row-header column 0, giving 13 captions in all, which
    // is kColumns.
    QStringList captions{QString()};
    for (const forms::GridColumn& c : PlanColumns()) captions << c.caption;
    grid_->SetCaptions(captions);
    grid_->SetColWidth(0, 200);
    for (size_t i = 0; i < PlanColumns().size(); ++i) grid_->SetColWidth(int(i) + 1, PlanColumns()[i].width);
    for (int c = 0; c < kColumns; ++c) grid_->SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    grid_->ClearBody();
    // Both a cell change and a click re-place the editor, so it follows the current cell however
    // that cell is reached.
    connect(grid_, &app::FlexGrid::RowColChange, this, &PurchasePlanWindow::PlaceEditor);
    connect(grid_, &QAbstractItemView::clicked, this, &PurchasePlanWindow::PlaceEditor);
    // The editor's geometry is fixed to a cell's position at the moment it was placed, so any
    // scroll hides it instead of leaving it over the wrong cell.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, &PurchasePlanWindow::HideEditor);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &PurchasePlanWindow::HideEditor);
    grid_->installEventFilter(this);
    // Paired with UnhookGridWheel in the destructor.
    app::HookGridWheel(this);
}

PurchasePlanWindow::~PurchasePlanWindow() { app::UnhookGridWheel(this); }

bool PurchasePlanWindow::Load() {
    // The paper code is read on each Load, so printing uses the setting as it was at the last
    // Load.
    paperCode_ = app::GetSetting(QStringLiteral("Top15"));
    app::WaitCursor wait;
    QString status;
    app::ResultSetPtr rs = app::RunSql(txtSQL, status);
    // The rows are about to be replaced, so an editor left over an old cell is hidden first.
    editor_->hide();
    // Nothing is typed yet, so the total starts at 0; on failure below it is emptied instead.
    total_->setText(QStringLiteral("0"));
    if (!rs) {
        grid_->ClearBody();
        count_->clear();
        total_->clear();
        // The wait cursor is restored before the warning so that the message box is not shown with
        // a busy cursor.
        wait.Restore();
        forms::WarnReadFailed(status, this);
        return false;
    }
    auto field = [](int f, app::ColFormat format = app::ColFormat::Plain) {
        app::SourceColumn c;
        c.field = f;
        c.format = format;
        return c;
    };
    // One entry for each grid column from 1 to 12. Empty entries leave 采购数量 and 采购金额 blank.
    // Columns 11 and 12 take fields 5 and 6, so 库存下限 and 库存数量 come after the supplier columns even
    // though they come earlier in the statement.
    std::vector<app::SourceColumn> columns = {
        field(0), field(1), field(2), field(3), field(4),
        app::SourceColumn{},                                // 采购数量: typed
        field(7, app::ColFormat::Money), app::SourceColumn{},  // 采购金额: computed when typed
        field(8), field(9), field(5), field(6)};
    // The result set moves into shared ownership of the grid; the returned row count, which is 0
    // for an empty plan, goes into the 记录数 box.
    const int rows = grid_->FillFromResult(std::shared_ptr<const app::ResultSet>(std::move(rs)), std::move(columns));
    count_->setText(QString::number(rows));
    return true;
}

void PurchasePlanWindow::PlaceEditor() {
    const int row = grid_->Row();
    const int col = grid_->Col();
    // Row 0 is the caption row, so only data rows in column kQuantity (6) get the editor.
    if (row < 1 || col != kQuantity) {
        HideEditor();
        return;
    }
    // Grid rows count the caption row and model rows do not, so grid row 1 is model row 0; the
    // column index is used unchanged.
    const QRect cell = grid_->visualRect(grid_->gridModel()->index(row - 1, col));
    editor_->setGeometry(cell);
    // setText emits textChanged. While placing_ is set, EditorChanged skips the write-back when
    // the text equals the cell, so merely placing the editor does not recompute the amount.
    placing_ = true;
    editor_->setText(grid_->TextMatrix(row, col));
    placing_ = false;
    editor_->show();
    editor_->setFocus();
}

void PurchasePlanWindow::HideEditor() {
    // The grid takes the focus first: a focused editor that hides would hand
    // it on as Tab does, and the grid would move its current cell.
    if (editor_->hasFocus()) grid_->setFocus();
    editor_->hide();
}

// Runs for every change, including clear() on a mouse press. An empty text therefore empties the
// quantity and recomputes that row's amount from it.
void PurchasePlanWindow::EditorChanged(const QString& text) {
    const int row = grid_->Row();
    if (row < 1 || grid_->Col() != kQuantity) return;
    if (placing_ && text == grid_->TextMatrix(row, kQuantity)) return;
    grid_->SetTextMatrix(row, kQuantity, text);
    // The amount of the quantity and the price as shown, the total in cents.
    grid_->SetTextMatrix(row, kAmount,
                         app::MoneyProduct(app::CentsText(app::MoneyCents(grid_->TextMatrix(row, kPrice))), text));
    // The total is summed again over the whole 采购金额 column on each change, rather than adjusted by
    // the difference.
    total_->setText(app::CentsText(grid_->SumCents(kAmount)));
}

// Returns true when the key was used as a cell move, so the editor does not also move its text
// cursor. Other keys return false and reach the editor as typing.
bool PurchasePlanWindow::EditorKey(int key) {
    const int row = grid_->Row();
    if (row < 1 || grid_->Col() != kQuantity) return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Enter and Right both leave for 进价 (kPrice, 7). Left goes to 生产企业 (kMaker, 5), skipping
    // nothing, because those are the neighbouring columns.
    case Qt::Key_Right:
        grid_->SetCol(kPrice);
        return true;
    case Qt::Key_Left:
        grid_->SetCol(kMaker);
        return true;
    case Qt::Key_Down:
        // Rows() counts the caption row. With Rows() = 4 the data rows are 1 to 3, so on row 3
        // Down is used up but moves nothing.
        if (row < grid_->Rows() - 1) grid_->SetRow(row + 1);
        return true;
    case Qt::Key_Up:
        // Row 1 is the first data row, so Up stops there and is still used up.
        if (row >= 2) grid_->SetRow(row - 1);
        return true;
    default:
        return false;
    }
}

bool PurchasePlanWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A click in the editor clears the quantity, which through textChanged also clears the
            // amount and lowers the total.
            editor_->clear();
        } else if (event->type() == QEvent::KeyPress) {
            if (EditorKey(static_cast<QKeyEvent*>(event)->key())) return true;
        }
    } else if (watched == grid_ && event->type() == QEvent::KeyPress) {
        // A key in the grid places the editor after the grid has moved.
        QMetaObject::invokeMethod(this, &PurchasePlanWindow::PlaceEditor, Qt::QueuedConnection);
    }
    // Events that were not used up above continue to the dialog's normal handling.
    return QDialog::eventFilter(watched, event);
}

void PurchasePlanWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Focus goes to the grid once the window is shown, so the first keys move the grid's cell and,
    // through eventFilter, place the editor.
    grid_->setFocus();
}

void PurchasePlanWindow::PrintList() { PrintPurchasePlan(this, paperCode_); }

void PurchasePlanWindow::Export() {
    // The trailing list appends the count and the total after the grid, each with its caption,
    // with the count typed as a number and the total as money.
    forms::ExportGridToExcel(*grid_, title_->text(), 5, forms::ExportKinds(PlanColumns()), this, forms::kNoExcelMessage,
                             {{QStringLiteral("记录数："), forms::CellKind::Text},
                              {count_->text(), forms::CellKind::Number},
                              {QStringLiteral("合计金额："), forms::CellKind::Text},
                              {total_->text(), forms::CellKind::Money}});
}

namespace {

void RegisterPlanWindow() {
    app::CommandWindow cw;
    cw.child = false;
    // txtSQL must be set before Load because Load runs it. A failed Load is not checked, so the
    // window still opens, with an empty grid.
    cw.create = [](QWidget* parent) -> QWidget* {
        auto* w = new PurchasePlanWindow(parent);
        w->txtSQL = PurchasePlanQuery();
        w->Load();
        return w;
    };
    // The window is created through the "menucgjh" command, as a non-child window.
    app::RegisterWindow(QStringLiteral("menucgjh"), cw);
}

}  // namespace

// A static object whose construction is handed RegisterPlanWindow; it runs once, at static
// initialisation of this file.
static const app::ModuleRegistration registration(&RegisterPlanWindow);

}  // namespace purchase
