// The sales slip window frmouth (销售开单): header with the customer's discount
// rate, the lines grid that the line dialog fills, the totals, the save road
// (payment dialog, checks, automatic printing, save), printing and the sheet.
#include "sales/salesslip.h"

#include "app/grid.h"
#include "app/printsettings.h"
#include "app/registry.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "forms/lookuppicker.h"
#include "forms/patterns.h"
#include "purchase/pickers.h"
#include "printing/slipprint.h"
#include "sales/salesline.h"
#include "sales/salessave.h"

#include <QAction>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QToolBar>

namespace sales {

namespace {

using forms::Px;

// The grid's headings and widths (0: the display setting of that column).
struct SlipColumn {
    const char* heading;
    int width;
    int* displayWidth;
};
const SlipColumn kSlipColumns[kSalesSlipColumns] = {
    {"", 200, nullptr},           {"器械编号", 1500, nullptr}, {"器械名称", 3000, nullptr},
    {"批号", 0, &app::BatchColumnWidth}, {"销售单价", 1500, nullptr}, {"数量", 1500, nullptr},
    {"金额", 1500, nullptr},      {"生产企业", 0, &app::MakerColumnWidth}, {"规格", 4000, nullptr},
    {"单位", 800, nullptr},       {"有效期至", 0, &app::ExpiryColumnWidth}, {"分类名称", 2000, nullptr},
    {"注册证号", 0, &app::RegNoColumnWidth}, {"预售价", 1500, nullptr}, {"仓库编号", 1500, nullptr},
    {"仓库名称", 2000, nullptr},  {"备注", 4000, nullptr},     {"", 0, nullptr},
};

// The next proposal after a number: its counter + 1 while it stays within the
// day's number (a full counter grows a digit rather than changing the date).
QString NextNumber(const QString& number, const QString& today) {
    const QString next = QStringLiteral("%1").arg(qint64(app::Val(number)) + 1, 11, 10, QLatin1Char('0'));
    if (number.startsWith(today) && !next.startsWith(today))
        return today + QString::number(qint64(app::Val(number.mid(8))) + 1);
    return next;
}

QString ProposeNumber() {
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    app::ResultSetPtr rs = app::RunSql(app::SqlText("select max(outhbh) from dm_outh"));
    const QString last = rs && !rs->IsEmpty() ? (rs->MoveFirst(), rs->Text(0)) : QString();
    if (last.isEmpty() || app::Val(last.left(8)) != app::Val(today)) return today + QStringLiteral("001");
    return NextNumber(last, today);
}

class SalesSlipWindow : public QDialog {
public:
    explicit SalesSlipWindow(QWidget* parent);
    ~SalesSlipWindow() override { app::UnhookGridWheel(this); }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* AddBox(QWidget* parent, int index, const QString& label, int maxLength, bool readOnly, int x, int y,
                      int labelWidth, int width);
    void Layout();
    void gbxs();
    void CustomerChanged();
    void SalespersonChanged();
    void OpenCustomerPicker();
    void OpenSalespersonPicker();
    void OpenLineDialog();
    void RemoveLine();
    void RecomputeTotals();
    void SaveRoad();
    void SaveAfterPayment();
    SalesSlipShown Shown() const;
    void Print();
    void Export();

    QLineEdit* text1_[5] = {};
    QLineEdit* text9_ = nullptr;
    QLineEdit* totals_[3] = {};
    QDateEdit* date_ = nullptr;
    app::FlexGrid* grid_ = nullptr;
    QToolBar* bar3_ = nullptr;
    QToolBar* bar45_ = nullptr;
    QWidget* totalsRow_ = nullptr;
    QGroupBox* salespersonFrame_ = nullptr;
    app::PrintSettings print_;
    QString paperCode_;
    int xkc_ = 0;
    QString cursorReturn_;
};

SalesSlipWindow::SalesSlipWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmouth"));
    setWindowTitle(QStringLiteral("销售开单"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setFont(app::SongFont(10.5));
    app::HookGridWheel(this);

    // Header.
    text1_[0] = AddBox(this, 0, QStringLiteral("销售单号："), 20, false, 120, 150, 1100, 2400);
    auto* dateLabel = new QLabel(QStringLiteral("销售日期："), this);
    dateLabel->setObjectName(QStringLiteral("Label1(1)"));
    dateLabel->setGeometry(Px(4300), Px(180), Px(1100), Px(330));
    date_ = new QDateEdit(QDate::currentDate(), this);
    date_->setObjectName(QStringLiteral("DTPicker1"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    date_->setGeometry(Px(5400), Px(150), Px(1800), Px(330));

    salespersonFrame_ = new QGroupBox(QStringLiteral("业务员信息"), this);
    salespersonFrame_->setGeometry(Px(120), Px(600), Px(5300), Px(1000));
    auto* customerFrame = new QGroupBox(QStringLiteral("客户信息"), this);
    customerFrame->setGeometry(Px(5560), Px(600), Px(5600), Px(1000));
    text1_[3] = AddBox(salespersonFrame_, 3, QStringLiteral("业务员编号："), 6, false, 120, 250, 1200, 1500);
    text1_[4] = AddBox(salespersonFrame_, 4, QStringLiteral("业务员名称:"), 10, true, 120, 620, 1200, 2500);
    text1_[1] = AddBox(customerFrame, 1, QStringLiteral("客户编号："), 8, false, 120, 250, 1100, 1500);
    text1_[2] = AddBox(customerFrame, 2, QStringLiteral("客户名称："), 40, true, 120, 620, 1100, 4200);
    auto addPickerBar = [this](QWidget* frame, const char* name, const QString& caption, void (SalesSlipWindow::*open)()) {
        auto* bar = new QToolBar(frame);
        bar->setObjectName(QString::fromUtf8(name));
        connect(bar->addAction(caption), &QAction::triggered, this, open);
        bar->setGeometry(Px(2900), Px(200), Px(2000), Px(420));
    };
    addPickerBar(salespersonFrame_, "Toolbar2", QStringLiteral("打开业务员信息"), &SalesSlipWindow::OpenSalespersonPicker);
    addPickerBar(customerFrame, "Toolbar1", QStringLiteral("打开客户信息"), &SalesSlipWindow::OpenCustomerPicker);
    text9_ = new QLineEdit(this);
    text9_->setObjectName(QStringLiteral("Text9"));
    text9_->hide();
    connect(text1_[1], &QLineEdit::textChanged, this, &SalesSlipWindow::CustomerChanged);
    connect(text1_[3], &QLineEdit::textChanged, this, &SalesSlipWindow::SalespersonChanged);

    auto tool = [this](QToolBar* bar, const char* key, const QString& caption, void (SalesSlipWindow::*slot)()) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QString::fromUtf8(key));
        connect(a, &QAction::triggered, this, slot);
    };
    bar3_ = new QToolBar(this);
    bar3_->setObjectName(QStringLiteral("Toolbar3"));
    tool(bar3_, "add", QStringLiteral("添加器械"), &SalesSlipWindow::OpenLineDialog);
    tool(bar3_, "del", QStringLiteral("删除器械"), &SalesSlipWindow::RemoveLine);
    bar3_->setGeometry(Px(120), Px(1700), Px(3000), Px(420));

    grid_ = new app::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("msgList"));
    grid_->installEventFilter(this);
    QStringList captions;
    for (const SlipColumn& c : kSlipColumns) captions << QString::fromUtf8(c.heading);
    grid_->SetCaptions(captions);
    for (int c = 0; c < kSalesSlipColumns; ++c) {
        const SlipColumn& col = kSlipColumns[c];
        grid_->SetColWidth(c, col.displayWidth ? *col.displayWidth : col.width);
        grid_->SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }

    totalsRow_ = new QWidget(this);
    const char* totalLabels[3] = {"器械记录数:", "合计数量:", "合计金额:"};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf8(totalLabels[i]), totalsRow_);
        l->setGeometry(Px(i * 3000), 0, Px(1200), Px(330));
        auto* box = new QLineEdit(totalsRow_);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 2));
        box->setReadOnly(true);
        box->setFrame(false);
        box->setFocusPolicy(Qt::NoFocus);
        QPalette p = box->palette();
        p.setColor(QPalette::Text, QColor(0, 0, 0x80));
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        box->setPalette(p);
        box->setGeometry(Px(i * 3000 + 1200), 0, Px(1600), Px(330));
        totals_[i] = box;
    }
    totalsRow_->resize(Px(9000), Px(360));
    RecomputeTotals();

    bar45_ = new QToolBar(this);
    bar45_->setObjectName(QStringLiteral("Toolbar4"));
    tool(bar45_, "print", QStringLiteral("打印"), &SalesSlipWindow::Print);
    tool(bar45_, "Excel", QStringLiteral("转Excel"), &SalesSlipWindow::Export);
    bar45_->addSeparator();
    tool(bar45_, "xshout", QStringLiteral("销售出库"), &SalesSlipWindow::SaveRoad);
    QAction* exit = bar45_->addAction(QStringLiteral("退出"));
    exit->setObjectName(QStringLiteral("Exit"));
    connect(exit, &QAction::triggered, this, &QDialog::reject);

    // Settings read once.
    app::ReadPrintSettings(&print_);
    paperCode_ = app::GetSetting(QStringLiteral("Top9"));
    xkc_ = int(app::Val(app::GetSetting(QStringLiteral("Top8"))));
    cursorReturn_ = app::GetSetting(QStringLiteral("Top16"));
    app::SalesSalespersonJustPicked = 0;
    app::CustomerJustPicked = 0;
    text1_[0]->setText(ProposeNumber());
    resize(Px(11340), Px(7665 - 400));
}

QLineEdit* SalesSlipWindow::AddBox(QWidget* parent, int index, const QString& label, int maxLength, bool readOnly,
                                   int x, int y, int labelWidth, int width) {
    auto* l = new QLabel(label, parent);
    l->setObjectName(QStringLiteral("Label1(%1)").arg(index));
    l->setGeometry(Px(x), Px(y + 30), Px(labelWidth), Px(330));
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("Text1(%1)").arg(index));
    box->setMaxLength(maxLength);
    box->setReadOnly(readOnly);
    if (readOnly) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        box->setPalette(p);
        box->setFocusPolicy(Qt::ClickFocus);
    }
    box->setGeometry(Px(x + labelWidth), Px(y), Px(width), Px(330));
    box->installEventFilter(this);
    return box;
}

void SalesSlipWindow::Layout() {
    const int w = width(), h = height();
    const int gridTop = bar3_->geometry().bottom() + Px(100);
    if (h < gridTop + Px(1500) || w < Px(3000)) return;
    grid_->setGeometry(Px(100), gridTop, w - Px(200), h - gridTop - Px(800));
    const int totalsTop = grid_->geometry().bottom() + Px(290);
    totalsRow_->move(Px(100), totalsTop);
    bar45_->adjustSize();
    bar45_->move(std::max(Px(100), w - bar45_->width() - Px(100)), totalsTop - Px(160));
}

void SalesSlipWindow::gbxs() {
    if (cursorReturn_ == QLatin1String("True")) grid_->setFocus(Qt::OtherFocusReason);
    else text1_[3]->setFocus(Qt::OtherFocusReason);
}

void SalesSlipWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    gbxs();
}

void SalesSlipWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Layout();
    gbxs();
}

// ---------------------------------------------------------------------------
// Header look-ups and pickers.

void SalesSlipWindow::CustomerChanged() {
    const CustomerRow c = LookUpCustomer(text1_[1]->text());
    text1_[2]->setText(c.name);
    text9_->setText(c.rate);
    if (!c.name.isEmpty() && app::CustomerJustPicked != 1) grid_->setFocus(Qt::OtherFocusReason);
}

void SalesSlipWindow::SalespersonChanged() {
    QString name;
    if (app::ResultSetPtr rs = app::RunSql(app::SqlText(QStringLiteral("select ywymc from dm_ywy where ywybh=?"),
                                                        {app::TrimBlanks(text1_[3]->text())}));
        rs && !rs->IsEmpty()) {
        rs->MoveFirst();
        name = rs->Text(0);
    }
    text1_[4]->setText(name);
    if (!name.isEmpty() && app::SalesSalespersonJustPicked != 1) text1_[1]->setFocus(Qt::OtherFocusReason);
}

void SalesSlipWindow::OpenCustomerPicker() {
    QPointer<SalesSlipWindow> self(this);
    sales::OpenCustomerPicker(this, [self](const PickedCustomer& c) {
        if (!self) return;
        self->text1_[1]->clear();
        self->text1_[2]->clear();
        self->text1_[1]->setText(c.code);
        self->text1_[2]->setText(c.name);
        self->text9_->setText(c.rate);
        self->grid_->setFocus(Qt::OtherFocusReason);
    });
}

void SalesSlipWindow::OpenSalespersonPicker() {
    purchase::OpenSalespersonPicker(this, 2);
}

// ---------------------------------------------------------------------------
// Lines and totals.

void SalesSlipWindow::OpenLineDialog() {
    SalesLineContext c;
    c.slipGrid = grid_;
    c.discountRate = text9_->text();
    c.xkc = xkc_;
    c.customerCode = text1_[1]->text();
    QPointer<SalesSlipWindow> self(this);
    c.linesChanged = [self] {
        if (self) self->RecomputeTotals();
    };
    OpenSalesLineDialog(this, c);
}

void SalesSlipWindow::RemoveLine() {
    const int rows = grid_->Rows();
    if (rows < 2) return;
    int row = grid_->Row();
    if (row < 1) row = rows - 1;
    for (int r = row; r + 1 < rows; ++r)
        for (int c = 0; c < grid_->Cols(); ++c) grid_->SetTextMatrix(r, c, grid_->TextMatrix(r + 1, c));
    grid_->SetRows(rows - 1);
    RecomputeTotals();
}

void SalesSlipWindow::RecomputeTotals() {
    std::vector<double> quantities, amounts;
    for (int r = 1; r < grid_->Rows(); ++r) {
        quantities.push_back(app::Val(grid_->TextMatrix(r, kLineQuantity)));
        amounts.push_back(app::Val(grid_->TextMatrix(r, kLineAmount)));
    }
    double q = 0, a = 0;
    for (double v : quantities) q = QString::number(q + v, 'g', 15).toDouble();
    for (double v : amounts) a = QString::number(a + v, 'g', 15).toDouble();
    totals_[0]->setText(QString::number(grid_->Rows() - 1));
    totals_[1]->setText(app::NumberText(q));
    totals_[2]->setText(app::FormatMoney(a));
}

// ---------------------------------------------------------------------------
// The save road.

void SalesSlipWindow::SaveRoad() {
    QPointer<SalesSlipWindow> self(this);
    OpenPaymentDialog(this, totals_[2]->text(), [self](bool ok) {
        if (self && ok) self->SaveAfterPayment();
    });
}

void SalesSlipWindow::SaveAfterPayment() {
    SalesSlipData data;
    data.number = text1_[0]->text();
    data.date = date_->date();
    data.customerCode = text1_[1]->text();
    data.salespersonCode = text1_[3]->text();
    data.grid = grid_;
    QString error;
    auto refuse = [this](SaveResult r, const QString& error) {
        switch (r) {
        case SaveResult::EmptyNumber:
            app::Warn(kEmptyNumberMessage, this);
            text1_[0]->setFocus(Qt::OtherFocusReason);
            break;
        case SaveResult::NumberExists:
            app::Warn(kNumberExistsMessage, this);
            text1_[0]->setFocus(Qt::OtherFocusReason);
            break;
        case SaveResult::NoLines:
            app::Warn(kNoLinesMessage, this);
            break;
        default:
            app::Warn(QStringLiteral("销售单没有保存：") + error, this);
            break;
        }
    };
    const SaveResult checked = CheckSalesSlip(data, &error);
    if (checked != SaveResult::Saved) return refuse(checked, error);
    // Printed once the checks have passed; a failed print has warned, the save goes on.
    if (int(print_.salesAutoPrint) == 1) Print();
    SaveResult saved;
    {
        forms::WaitCursor wait;
        saved = SaveSalesSlip(data, &error);
    }
    if (saved != SaveResult::Saved) return refuse(saved, error);

    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    text1_[1]->clear();
    text1_[3]->clear();
    grid_->ClearBody();
    text1_[0]->setText(NextNumber(app::TrimBlanks(data.number), today));
    RecomputeTotals();
    gbxs();
}

// ---------------------------------------------------------------------------
// Printing and the sheet.

SalesSlipShown SalesSlipWindow::Shown() const {
    SalesSlipShown s;
    s.title = print_.salesTitle;
    s.remark = print_.salesNote;
    s.number = text1_[0]->text();
    s.date = date_->date();
    s.salespersonCode = text1_[3]->text();
    s.salespersonName = text1_[4]->text();
    s.customerCode = text1_[1]->text();
    s.customerName = text1_[2]->text();
    s.lineCount = totals_[0]->text();
    s.totalQuantity = totals_[1]->text();
    s.totalAmount = totals_[2]->text();
    s.grid = grid_;
    return s;
}

void SalesSlipWindow::Print() {
    printing::PrintSalesSlip(SalesSlipSnapshot(Shown()), print_.salesStyle, paperCode_, this);
}

void SalesSlipWindow::Export() {
    forms::WaitCursor wait;
    ExportSalesSlip(Shown(), this);
}

// ---------------------------------------------------------------------------
// Keys.

bool SalesSlipWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // A code box that gets the focus moves on again after a typed code.
        if (watched == text1_[1]) app::CustomerJustPicked = 0;
        if (watched == text1_[3]) app::SalesSalespersonJustPicked = 0;
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == grid_) {
        if (forms::IsEnterKey(k)) OpenLineDialog();
        else if (k->key() == Qt::Key_Delete) RemoveLine();
        else if (k->key() == Qt::Key_Space) SaveRoad();
        else if (k->key() == Qt::Key_P && forms::CtrlOnly(k)) Print();
        else if (k->key() == Qt::Key_E && forms::CtrlOnly(k)) Export();
        else if (k->key() == Qt::Key_Escape) reject();
        else return QDialog::eventFilter(watched, event);
        return true;
    }
    for (int i = 0; i < 5; ++i) {
        if (watched != text1_[i]) continue;
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (k->key() == Qt::Key_F2 && i == 1) {
            OpenCustomerPicker();
            return true;
        }
        if (k->key() == Qt::Key_F2 && i == 3) {
            OpenSalespersonPicker();
            return true;
        }
        if (forms::IsEnterKey(k)) return true;   // Enter in the header does nothing
    }
    return QDialog::eventFilter(watched, event);
}

void RegisterSalesWindows() {
    app::RegisterWindow(QStringLiteral("menuouth"), {[](QWidget* parent) -> QWidget* {
                                                         return new SalesSlipWindow(parent);
                                                     },
                                                     false, {}});
}

const app::ModuleRegistration registration(&RegisterSalesWindows);

}  // namespace

}  // namespace sales
