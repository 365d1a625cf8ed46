// The sales line dialog frmouth1 with its stock-row search list and the
// confirmation of a line into the sales slip's grid.
#include "sales/salesline.h"

#include "app/grid.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "forms/pagedrows.h"
#include "forms/patterns.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>

namespace sales {

namespace {

// Box indexes of the dialog.
enum {
    kCode = 0, kShort = 1, kName = 2, kBatch = 3, kStock = 4, kMaker = 5, kSpec = 6, kUnit = 7, kExpiry = 8,
    kCategory = 9, kRegNo = 12, kPlanned = 13, kPrice = 14, kQuantity = 15, kAmount = 16, kRemark = 17,
    kPurchase = 18, kWarehouse = 19, kWarehouseName = 20, kRate = 21
};

enum class Area { Left, Right, Below, BelowRight, Hidden };

// The boxes: label, length limit, editable, where they stand (area and row),
// and the display width that hides them when 0.
struct LineBox {
    int index;
    const char* label;
    int maxLength;
    bool editable;
    Area area;
    int row;
    int* displayWidth;
    bool navy;
};

const LineBox kBoxes[] = {
    {kCode, "器械编号：", 20, true, Area::Left, 0, nullptr, false},
    {kShort, "拼音简码：", 30, true, Area::Left, 1, nullptr, false},
    {kName, "器械名称：", 30, false, Area::Left, 2, nullptr, false},
    {kBatch, "批    号：", 20, false, Area::Left, 3, &app::BatchColumnWidth, false},
    {kStock, "库存数量：", 12, false, Area::Left, 4, nullptr, true},
    {kMaker, "生产企业：", 40, false, Area::Left, 5, &app::MakerColumnWidth, false},
    {kSpec, "规    格：", 30, false, Area::Left, 6, nullptr, false},
    {kUnit, "单    位：", 8, false, Area::Right, 0, nullptr, false},
    {kExpiry, "有效期至：", 30, false, Area::Right, 1, &app::ExpiryColumnWidth, false},
    {kCategory, "分类名称：", 20, false, Area::Right, 2, nullptr, false},
    {kRegNo, "注册证号：", 40, false, Area::Right, 3, &app::RegNoColumnWidth, false},
    {kPlanned, "预售价：", 15, false, Area::Right, 4, nullptr, true},
    {kWarehouse, "仓库编号：", 20, false, Area::Right, 5, nullptr, false},
    {kWarehouseName, "仓库名称：", 20, false, Area::Right, 6, nullptr, false},
    {kPurchase, "", 12, false, Area::Hidden, 0, nullptr, false},
    {kRate, "折扣率：", 10, true, Area::Below, 0, nullptr, true},
    {kPrice, "折后售价：", 12, true, Area::Below, 1, nullptr, true},
    {kQuantity, "数    量：", 10, true, Area::Below, 2, nullptr, true},
    {kAmount, "金    额：", 30, false, Area::Below, 3, nullptr, true},
    {kRemark, "备    注：", 225, true, Area::BelowRight, 0, nullptr, true},
};

// Geometry in twips.
constexpr int kRowStep = 400;
constexpr int kBoxHeight = 330;
constexpr int kFrameTop = 120;
constexpr int kFrameHeight = 3100;
constexpr int kLeftX = 120, kRightX = 5700, kFrameWidth = 5460;
constexpr int kBelowTop = kFrameTop + kFrameHeight + 120;
constexpr int kLabelWidth = 1100;

const QColor kNavy(0x00, 0x00, 0x80);

QString Trim(const QString& s) { return app::TrimBlanks(s); }

// Quantities summed as the user reads them: each partial sum is taken to 15
// significant digits, so 0.1 + 0.2 is 0.3 and large sums stay whole.
double SumQuantities(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum = QString::number(sum + v, 'g', 15).toDouble();
    return sum;
}

}  // namespace

bool LineOnStockRow(const app::FlexGrid* grid, int row, const SalesLineKey& key) {
    return grid->TextMatrix(row, kLineCode) == key.code && grid->TextMatrix(row, kLineBatch) == key.batch &&
           grid->TextMatrix(row, kLineExpiry) == key.expiry && grid->TextMatrix(row, kLineWarehouse) == key.warehouse &&
           app::Val(grid->TextMatrix(row, kLinePurchasePrice)) == key.purchasePrice &&
           app::Val(grid->TextMatrix(row, kLinePlannedPrice)) == key.plannedPrice;
}

SalesLineDialog::SalesLineDialog(const SalesLineContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("frmouth1"));
    setWindowTitle(QStringLiteral("销售开单器械信息(按F3显示上次销售单价，按F4显示上次备注信息)"));
    setWindowFlags(forms::kFixedDialogFlags);
    setFont(app::SongFont(10.5));
    setFixedSize(forms::Px(11340), forms::Px(5385 - 400));
    BuildBoxes();

    // F3 and F4 work from every control of the dialog.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    f3->setContext(Qt::WindowShortcut);
    connect(f3, &QShortcut::activated, this, &SalesLineDialog::OpenEarlierPrices);
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    f4->setContext(Qt::WindowShortcut);
    connect(f4, &QShortcut::activated, this, &SalesLineDialog::OpenEarlierRemarks);

    // Loading.
    ShowList(false);
    app::SalesLinePickState = 2;
    listFillState_ = 2;
    const QString rate = context_.discountRate.isEmpty() ? QStringLiteral("100") : context_.discountRate;
    SetText(kRate, app::FormatMoney(app::Val(rate)));
}

SalesLineDialog::~SalesLineDialog() = default;

void SalesLineDialog::BuildBoxes() {
    auto* frame1 = new QGroupBox(QStringLiteral("库存器械资料"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(forms::Px(kLeftX), forms::Px(kFrameTop - 60), forms::Px(kFrameWidth), forms::Px(kFrameHeight));
    QPalette fp = frame1->palette();
    fp.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x40));
    frame1->setPalette(fp);
    frame2_ = new QFrame(this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setFrameShape(QFrame::StyledPanel);
    frame2_->setGeometry(forms::Px(kRightX), forms::Px(kFrameTop - 60), forms::Px(kFrameWidth), forms::Px(kFrameHeight));

    for (const LineBox& b : kBoxes) {
        QWidget* parent = b.area == Area::Left ? static_cast<QWidget*>(frame1)
                          : b.area == Area::Right ? static_cast<QWidget*>(frame2_)
                                                  : static_cast<QWidget*>(this);
        int x = 0, y = 0, w = 3600, h = kBoxHeight;
        switch (b.area) {
        case Area::Left:
        case Area::Right:
            x = 120;
            y = 300 + b.row * kRowStep;
            w = kFrameWidth - kLabelWidth - 360 - (b.index == kCode ? 500 : 0);
            break;
        case Area::Below:
            x = kLeftX + 120;
            y = kBelowTop + b.row * kRowStep;
            w = 2000;
            break;
        case Area::BelowRight:
            x = kRightX + 120;
            y = kBelowTop;
            w = kFrameWidth - kLabelWidth - 240;
            h = kRowStep * 2 + kBoxHeight;
            break;
        case Area::Hidden:
            break;
        }
        QWidget* box = nullptr;
        if (b.index == kRemark) {
            auto* edit = new QPlainTextEdit(parent);
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            edit->setTabChangesFocus(true);
            connect(edit, &QPlainTextEdit::textChanged, this, [edit] {
                // Up to 225 characters.
                const QString t = edit->toPlainText();
                if (t.size() > 225) {
                    QSignalBlocker block(edit);
                    edit->setPlainText(t.left(225));
                    edit->moveCursor(QTextCursor::End);
                }
            });
            box = edit;
        } else {
            auto* edit = new QLineEdit(parent);
            edit->setMaxLength(b.maxLength);
            edit->setReadOnly(!b.editable);
            if (!b.editable) {
                QPalette p = edit->palette();
                p.setColor(QPalette::Base, palette().color(QPalette::Window));
                edit->setPalette(p);
                edit->setFocusPolicy(Qt::ClickFocus);
            }
            const int index = b.index;
            connect(edit, &QLineEdit::textChanged, this, [this, index] { TextChanged(index); });
            box = edit;
        }
        box->setObjectName(QStringLiteral("Text1(%1)").arg(b.index));
        box->installEventFilter(this);
        boxes_[size_t(b.index)] = box;
        if (b.area == Area::Hidden) {
            box->hide();
            continue;
        }
        auto* label = new QLabel(QString::fromUtf8(b.label), parent);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(b.index == kRegNo ? 13 : b.index));
        if (b.navy) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, kNavy);
            label->setPalette(p);
        }
        label->setGeometry(forms::Px(x), forms::Px(y + 30), forms::Px(kLabelWidth), forms::Px(kBoxHeight));
        box->setGeometry(forms::Px(x + kLabelWidth), forms::Px(y), forms::Px(w), forms::Px(h));
        labels_[size_t(b.index)] = label;
        if (b.displayWidth && *b.displayWidth == 0) {
            label->hide();
            box->hide();
        }
        if (b.index == kRate) {
            auto* percent = new QLabel(QStringLiteral("%"), this);
            percent->setFont(app::SongFont(12));
            QPalette p = percent->palette();
            p.setColor(QPalette::WindowText, kNavy);
            percent->setPalette(p);
            percent->move(forms::Px(x + kLabelWidth + w + 60), forms::Px(y + 20));
        }
        if (b.index == kCode) {
            auto* bar = new QToolBar(frame1);
            bar->setObjectName(QStringLiteral("Toolbar1"));
            QAction* a = bar->addAction(QStringLiteral("打开库存器械信息"));
            a->setObjectName(QStringLiteral("kcyp"));
            connect(a, &QAction::triggered, this, &SalesLineDialog::OpenStockRowPicker);
            bar->setGeometry(forms::Px(x + kLabelWidth + w + 60), forms::Px(y - 30), forms::Px(1700), forms::Px(400));
        }
    }

    list_ = new app::FlexGrid(this);
    list_->setObjectName(QStringLiteral("msgList"));
    list_->setGeometry(frame2_->geometry());
    list_->installEventFilter(this);
    forms::InitListGrid(list_, StockPickerColumns(context_.xkc == 1));
    list_->SetColWidth(0, 150);
    connect(list_, &app::FlexGrid::DoubleClicked, this, &SalesLineDialog::TakeStockListRow);

    const int buttonTop = kBelowTop + kRowStep * 3;
    save_ = new QPushButton(QStringLiteral("确定 "), this);
    save_->setObjectName(QStringLiteral("Cmdsave"));
    exit_ = new QPushButton(QStringLiteral("取消"), this);
    exit_->setObjectName(QStringLiteral("cmdExit"));
    save_->setGeometry(forms::Px(kRightX + 1200), forms::Px(buttonTop), forms::Px(1200), forms::Px(400));
    exit_->setGeometry(forms::Px(kRightX + 2800), forms::Px(buttonTop), forms::Px(1200), forms::Px(400));
    for (QPushButton* b : {save_, exit_}) b->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, &SalesLineDialog::ConfirmSalesLine);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
}

QString SalesLineDialog::Text(int i) const {
    QWidget* w = boxes_.at(size_t(i));
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    return QString();
}

void SalesLineDialog::SetText(int i, const QString& text) {
    QWidget* w = boxes_.at(size_t(i));
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        if (p->toPlainText() != text) p->setPlainText(text);
    }
}

bool SalesLineDialog::SearchListShown() const { return !list_->isHidden(); }

void SalesLineDialog::ShowList(bool shown) {
    list_->setVisible(shown);
    frame2_->setVisible(!shown);
}

// ---------------------------------------------------------------------------
// Price arithmetic: a new planned price gives the discounted price, a price or
// quantity the amount; leaving the rate or the price box recomputes the other.

void SalesLineDialog::TextChanged(int i) {
    switch (i) {
    case kCode:
    case kShort:
        if (app::SalesLinePickState != 1 && listFillState_ != 1) Search(i);
        break;
    case kPlanned:
        SetText(kPrice, app::FormatMoney(app::Val(Text(kPlanned)) * (app::Val(Text(kRate)) / 100)));
        break;
    case kPrice:
    case kQuantity:
        SetText(kAmount, app::FormatMoney(app::Val(Text(kPrice)) * app::Val(Text(kQuantity))));
        break;
    default:
        break;
    }
}

void SalesLineDialog::Left(int i) {
    switch (i) {
    case kPrice: {
        SetText(kPrice, app::FormatMoney(app::Val(Text(kPrice))));
        const double planned = app::Val(Text(kPlanned));
        if (planned != 0) SetText(kRate, app::FormatMoney(app::Val(Text(kPrice)) / planned * 100));
        break;
    }
    case kRate:
        SetText(kRate, app::FormatMoney(app::Val(Text(kRate))));
        SetText(kPrice, app::FormatMoney(app::Val(Text(kPlanned)) * (app::Val(Text(kRate)) / 100)));
        break;
    case kQuantity:
        if (!Text(kQuantity).isEmpty()) SetText(kQuantity, app::NumberText(app::Val(Text(kQuantity))));
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// The search list.

void SalesLineDialog::Search(int i) {
    // A new search forgets the row taken before: a line comes only from a row taken now.
    if (taken_) ClearStockRow();
    ShowList(true);
    const QString typed = Trim(Text(i));
    // The short code picks the devices first (by its index), then their stock
    // rows in code order, rather than walking every stock row.
    const QString condition = i == kCode ? QStringLiteral("dm_kucun.ypbh like ?")
                                         : QStringLiteral("dm_kucun.ypbh in (select ypbh from dm_yp where ypjm like ?)");
    const QString pattern = typed.isEmpty() ? QString() : typed + QLatin1Char('%');
    txtSQL = StockPickerStatement().Filtered(condition, {pattern});
    ShowData();
}

void SalesLineDialog::ShowData() {
    // The list reads the rows in view only, so a keystroke costs a screenful.
    if (!forms::FillGridPaged(list_, txtSQL)) {
        // The typed text stays; the user sees why nothing is listed.
        QString status;
        app::RunSql(txtSQL, status);
        app::Warn(status, this);
        return;
    }
    if (list_->Rows() > 1) list_->SetRow(1);
}

void SalesLineDialog::ClearStockRow() {
    taken_ = false;
    listFillState_ = 1;
    for (int i : {kName, kBatch, kStock, kMaker, kSpec, kUnit, kExpiry, kCategory, kRegNo, kPurchase, kPlanned,
                  kWarehouse, kWarehouseName})
        SetText(i, QString());
    listFillState_ = 2;
}

void SalesLineDialog::WriteStockRow(const QStringList& cells) {
    // cells[c - 1] is list column c.
    auto cell = [&cells](int c) { return Trim(cells.value(c - 1)); };
    SetText(kPlanned, QString());
    for (int c = 1; c <= 10; ++c) SetText(c - 1, cell(c));
    SetText(kRegNo, cell(kStockRegNo));
    SetText(kPurchase, cell(kStockPurchasePrice));
    SetText(kPlanned, cell(kStockSalePrice));
    SetText(kWarehouse, cell(kStockWarehouse));
    SetText(kWarehouseName, cell(kStockWarehouseName));
    taken_ = true;
}

void SalesLineDialog::TakeStockListRow() {
    // Nothing to take: the list stays open and nothing is written.
    if (list_->Rows() < 2) return;
    listFillState_ = 1;
    int row = list_->Row();
    if (row < 1) row = 1;
    QStringList cells;
    for (int c = 1; c < list_->Cols(); ++c) cells << list_->TextMatrix(row, c);
    WriteStockRow(cells);
    ShowList(false);
    SetText(kQuantity, QStringLiteral("1"));
    auto* q = static_cast<QLineEdit*>(Box(kQuantity));
    q->setFocus(Qt::OtherFocusReason);
    q->selectAll();
    listFillState_ = 2;
}

// ---------------------------------------------------------------------------
// The stock-row picker and the earlier values.

void SalesLineDialog::OpenStockRowPicker() {
    sales::OpenStockRowPicker(
        this, 1, context_.xkc == 1,
        [this](const PickedStockRow& row) {
            QStringList cells = row.cells;
            WriteStockRow(cells);
        },
        [this] { Reactivated(); });
}

void SalesLineDialog::OpenEarlierPrices() {
    auto* w = OpenEarlierValues(this, EarlierKind::Prices, Text(kCode), context_.customerCode,
                                [this](const QString& price) { SetText(kPrice, price); });
    connect(w, &QDialog::finished, this, [this] { Reactivated(); });
}

void SalesLineDialog::OpenEarlierRemarks() {
    auto* w = OpenEarlierValues(this, EarlierKind::Remarks, Text(kCode), context_.customerCode);
    connect(w, &QDialog::finished, this, [this] { Reactivated(); });
}

void SalesLineDialog::Reactivated() {
    if (app::SalesLinePickState != 1) return;
    ShowList(false);
    SetText(kQuantity, QStringLiteral("1"));
    auto* q = static_cast<QLineEdit*>(Box(kQuantity));
    q->setFocus(Qt::OtherFocusReason);
    q->selectAll();
}

// ---------------------------------------------------------------------------
// Confirming a line.

void SalesLineDialog::Refuse(const QString& message, int box, bool select) {
    app::Warn(message, this);
    Box(box)->setFocus(Qt::OtherFocusReason);
    if (select)
        if (auto* e = qobject_cast<QLineEdit*>(Box(box))) e->selectAll();
}

void SalesLineDialog::ConfirmSalesLine() {
    if (Trim(Text(kName)).isEmpty() || SearchListShown() || !taken_)
        return Refuse(QStringLiteral("库存器械记录没有正确加入，请正确加入库存器械记录！"), kShort, false);
    // The same emptiness rule for the price and the quantity; the price box is
    // named 进货单价 in its message.
    const std::pair<int, const char*> required[] = {{kPrice, "进货单价"}, {kQuantity, "数量"}};
    for (const auto& [box, word] : required) {
        if (Trim(Text(box)).isEmpty()) {
            const QString w = QString::fromUtf8(word);
            return Refuse(w + QStringLiteral("不能为空，请输入") + w + QStringLiteral("！"), box, false);
        }
    }
    const double quantity = app::Val(Text(kQuantity));
    if (quantity <= 0) return Refuse(QStringLiteral("输入数量不正确，请重新输入销售数量！"), kQuantity, true);
    const double stock = app::Val(Text(kStock));
    if (stock < quantity) return Refuse(QStringLiteral("库存数量不够，请先进货入库！"), kQuantity, true);
    SetText(kQuantity, app::NumberText(quantity));

    app::FlexGrid* grid = context_.slipGrid;
    const SalesLineKey key{Text(kCode), Text(kBatch), Text(kExpiry), Text(kWarehouse), app::Val(Text(kPurchase)),
                           app::Val(Text(kPlanned))};
    // The whole slip against the stock row: what the slip holds of it plus the new quantity.
    double held = 0;
    for (int r = 1; r < grid->Rows(); ++r) {
        if (!LineOnStockRow(grid, r, key)) continue;
        held = SumQuantities({held, app::Val(grid->TextMatrix(r, kLineQuantity))});
        if (stock < SumQuantities({held, quantity}))
            return Refuse(QStringLiteral("库存数量不够"), kQuantity, true);
    }

    // An equal line (same stock row, sale price and remark) takes the quantity.
    const double price = app::Val(Text(kPrice));
    const QString remark = Text(kRemark);
    int merged = 0;
    for (int r = 1; r < grid->Rows(); ++r) {
        if (!LineOnStockRow(grid, r, key) || app::Val(grid->TextMatrix(r, kLinePrice)) != price ||
            grid->TextMatrix(r, kLineRemark) != remark)
            continue;
        const double total = SumQuantities({app::Val(grid->TextMatrix(r, kLineQuantity)), quantity});
        if (stock < total) return Refuse(QStringLiteral("库存数量不够，请先进货入库！"), kQuantity, true);
        grid->SetTextMatrix(r, kLineQuantity, app::NumberText(total));
        grid->SetTextMatrix(r, kLineAmount, app::FormatMoney(app::Val(grid->TextMatrix(r, kLinePrice)) * total));
        merged = r;
        break;
    }
    if (!merged) {
        const int r = grid->Rows();
        grid->SetRows(r + 1);
        const std::pair<int, int> cells[] = {
            {kLineCode, kCode},          {kLineName, kName},          {kLineBatch, kBatch},
            {kLinePrice, kPrice},        {kLineQuantity, kQuantity},  {kLineAmount, kAmount},
            {kLineMaker, kMaker},        {kLineSpec, kSpec},          {kLineUnit, kUnit},
            {kLineExpiry, kExpiry},      {kLineCategory, kCategory},  {kLineRegNo, kRegNo},
            {kLinePlannedPrice, kPlanned}, {kLineWarehouse, kWarehouse}, {kLineWarehouseName, kWarehouseName},
            {kLineRemark, kRemark},      {kLinePurchasePrice, kPurchase}};
        for (const auto& [column, box] : cells) grid->SetTextMatrix(r, column, Text(box));
    }
    accept();
    grid->SetRow(grid->Rows() - 1);
    if (context_.linesChanged) context_.linesChanged();
}

// ---------------------------------------------------------------------------
// Keys and focus.

void SalesLineDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        Box(kShort)->setFocus(Qt::OtherFocusReason);
    }
}

bool SalesLineDialog::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Reactivated();
    return QDialog::event(e);
}

bool SalesLineDialog::BoxKey(int i, QKeyEvent* k) {
    if (k->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if ((i == kCode || i == kShort) && k->key() == Qt::Key_F2) {
        OpenStockRowPicker();
        return true;
    }
    if ((i == kCode || i == kShort) && forms::IsEnterKey(k)) {
        const int rows = list_->Rows() - 1;
        if (SearchListShown() && rows == 1) {
            list_->SetRow(1);
            TakeStockListRow();
        } else if (SearchListShown() && rows > 1) {
            list_->setFocus(Qt::OtherFocusReason);
        } else {
            Box(i == kCode ? kShort : kCode)->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    if (i == kQuantity && forms::IsEnterKey(k)) {
        if (app::Val(Text(kQuantity)) > 0) ConfirmSalesLine();
        return true;
    }
    return false;
}

bool SalesLineDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (forms::IsEnterKey(k)) {
                TakeStockListRow();
                return true;
            }
            if (k->key() == Qt::Key_Escape) return true;   // Esc does not close from the list
        }
        return QDialog::eventFilter(watched, event);
    }
    for (int i = 0; i < int(boxes_.size()); ++i) {
        if (boxes_[size_t(i)] != watched) continue;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (BoxKey(i, static_cast<QKeyEvent*>(event))) return true;
            break;
        case QEvent::FocusIn:
            if (i == kCode || i == kShort) app::SalesLinePickState = 2;
            break;
        case QEvent::FocusOut:
            Left(i);
            break;
        default:
            break;
        }
        break;
    }
    return QDialog::eventFilter(watched, event);
}

SalesLineDialog* OpenSalesLineDialog(QWidget* slipWindow, const SalesLineContext& context) {
    auto* dialog = new SalesLineDialog(context, slipWindow);
    forms::OpenModal(dialog);
    return dialog;
}

}  // namespace sales
