// The sales line dialog frmouth1 with its stock-row search list and the
// confirmation of a line into the sales slip's grid.
#include "sales/salesline.h"

#include "app/grid.h"
#include "app/money.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "forms/pagedrows.h"
#include "forms/patterns.h"

#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <map>
#include <set>

namespace sales {

using namespace forms;

namespace {

// Geometry in twips: two frames side by side (the search list lies over the
// right one), the price boxes below the left one, the remark below the right.
constexpr int kRowStep = 400;
constexpr int kBoxHeight = 330;
constexpr int kFrameTop = 60, kFrameHeight = 3100, kFrameWidth = 5460;
constexpr int kLeftFrame = 120, kRightFrame = 5700;
constexpr int kLabelWidth = 1100;
constexpr int kBoxWidth = kFrameWidth - kLabelWidth - 360;
constexpr int kBelowTop = kFrameTop + kFrameHeight + 180;
const QRect kFrame2(kRightFrame, kFrameTop, kFrameWidth, kFrameHeight);

QRect InFrame(int frameLeft, int row, int width = kBoxWidth) {
    return {frameLeft + 120 + kLabelWidth, kFrameTop + 300 + row * kRowStep, width, kBoxHeight};
}
QRect Below(int row) { return {kLeftFrame + 120 + kLabelWidth, kBelowTop + row * kRowStep, 2000, kBoxHeight}; }

EditField Field(const char* name, const char* label, int maxLength, QRect box, bool locked,
                FieldFormat format = FieldFormat::Text) {
    EditField f = MakeField(name, label, "", maxLength, kEnterNothing);
    f.box = box;
    f.kind = locked ? FieldKind::ReadOnly : FieldKind::Line;
    f.format = format;
    return f;
}

const FormConfig& LineForm() {
    static const FormConfig form = [] {
        FormConfig s;
        s.formName = QStringLiteral("frmouth1");
        s.caption = QStringLiteral("销售开单器械信息(按F3显示上次销售单价，按F4显示上次备注信息)");
        s.width = 11340;
        s.height = 5385;
        s.fields = {
            Field("Text1(0)", "器械编号：", 20, InFrame(kLeftFrame, 0, kBoxWidth - 1700), false),
            Field("Text1(1)", "拼音简码：", 30, InFrame(kLeftFrame, 1), false),
            Field("Text1(2)", "器械名称：", 30, InFrame(kLeftFrame, 2), true),
            Field("Text1(3)", "批    号：", 20, InFrame(kLeftFrame, 3), true),
            Field("Text1(4)", "库存数量：", 12, InFrame(kLeftFrame, 4), true),
            Field("Text1(5)", "生产企业：", 40, InFrame(kLeftFrame, 5), true),
            Field("Text1(6)", "规    格：", 30, InFrame(kLeftFrame, 6), true),
            Field("Text1(7)", "单    位：", 8, InFrame(kRightFrame, 0), true),
            Field("Text1(8)", "有效期至：", 30, InFrame(kRightFrame, 1), true),
            Field("Text1(9)", "分类名称：", 20, InFrame(kRightFrame, 2), true),
            Field("Text1(12)", "注册证号：", 40, InFrame(kRightFrame, 3), true),
            Field("Text1(13)", "预售价：", 15, InFrame(kRightFrame, 4), true),
            Field("Text1(19)", "仓库编号：", 20, InFrame(kRightFrame, 5), true),
            Field("Text1(20)", "仓库名称：", 20, InFrame(kRightFrame, 6), true),
            Field("Text1(18)", "", 12, {0, 0, 10, 10}, true),
            Field("Text1(21)", "折扣率：", 10, Below(0), false, FieldFormat::Money),
            Field("Text1(14)", "折后售价：", 12, Below(1), false, FieldFormat::Money),
            Field("Text1(15)", "数    量：", 10, Below(2), false, FieldFormat::Plain),
            Field("Text1(16)", "金    额：", 30, Below(3), true),
            Field("Text1(17)", "备    注：", 225, {kRightFrame + 120 + kLabelWidth, kBelowTop + 160, 4120, 800}, false),
        };
        s.fields[kRate].suffix = QStringLiteral("%");
        s.fields[kQuantity].keepEmpty = true;
        for (int field : {kStock, kPlanned, kRate, kPrice, kQuantity, kAmount}) s.fields[size_t(field)].figure = true;
        s.fields[kCode].pickerButton = QStringLiteral("打开库存器械信息");
        s.fields[kRemark].kind = FieldKind::MultiLine;
        s.fields[kRemark].enter = kEnterNewLine;
        s.frames = {{QStringLiteral("库存器械资料"), {kLeftFrame, kFrameTop, kFrameWidth, kFrameHeight},
                     QStringLiteral("Frame1")},
                    {QString(), kFrame2, QStringLiteral("Frame2")}};
        s.firstFocus = kShort;
        s.saveCaption = QStringLiteral("确定 ");
        s.exitCaption = QStringLiteral("取消");
        return s;
    }();
    return form;
}

// The boxes that the display settings hide, with their width.
const std::pair<int, int*> kOptionalBoxes[] = {{kBatch, &app::BatchColumnWidth},
                                               {kExpiry, &app::ExpiryColumnWidth},
                                               {kMaker, &app::MakerColumnWidth},
                                               {kRegNo, &app::RegNoColumnWidth}};

const QColor kNavy(0x00, 0x00, 0x80);

QString Trim(const QString& s) { return app::TrimBlanks(s); }

void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

}  // namespace

bool LineOnStockRow(const app::FlexGrid* grid, int row, const SalesLineKey& key) {
    return grid->TextMatrix(row, kLineCode) == key.code && grid->TextMatrix(row, kLineBatch) == key.batch &&
           grid->TextMatrix(row, kLineExpiry) == key.expiry && grid->TextMatrix(row, kLineWarehouse) == key.warehouse &&
           app::Val(grid->TextMatrix(row, kLinePurchasePrice)) == key.purchasePrice &&
           app::Val(grid->TextMatrix(row, kLinePlannedPrice)) == key.plannedPrice;
}

SalesLineDialog::SalesLineDialog(const SalesLineContext& context, QWidget* parent)
    : EditForm(LineForm(), parent), context_(context) {
    // Labels by their box: Label1(n) beside Text1(n) (注册证号 has Label1(13)).
    QHash<QWidget*, QLabel*> labelOf;
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy()) labelOf.insert(l->buddy(), l);
    for (int f = 0; f < kSalesLineBoxes; ++f) {
        QLabel* label = labelOf.value(Box(f));
        if (!label) continue;
        const QString number = Form().fields[size_t(f)].name.mid(6).chopped(1);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(f == kRegNo ? QStringLiteral("13") : number));
        if (f == kStock || f == kPlanned || f >= kRate) SetTextColour(label, kNavy);
    }
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l->text() != QLatin1String("%")) continue;
        l->setFont(app::SongFont(12));
        l->adjustSize();
        SetTextColour(l, kNavy);
    }
    if (QWidget* frame1 = Frame(QStringLiteral("Frame1"))) SetTextColour(frame1, QColor(0x00, 0x00, 0x40));
    // The purchase price is carried, never shown; the optional boxes follow the display settings.
    Box(kPurchase)->hide();
    labelOf.value(Box(kPurchase))->hide();
    for (const auto& [field, width] : kOptionalBoxes) {
        if (*width != 0) continue;
        Box(field)->hide();
        labelOf.value(Box(field))->hide();
    }
    frame2Widgets_.push_back(Frame(QStringLiteral("Frame2")));
    for (int f = kUnit; f <= kWarehouseName; ++f) {
        if (Box(f)->isHidden()) continue;
        frame2Widgets_.push_back(Box(f));
        frame2Widgets_.push_back(labelOf.value(Box(f)));
    }

    list_ = new app::FlexGrid(this);
    list_->setObjectName(QStringLiteral("msgList"));
    list_->setGeometry(Px(kFrame2.left()), Px(kFrame2.top()) + 8, Px(kFrame2.width()), Px(kFrame2.height()) - 8);
    list_->installEventFilter(this);
    InitListGrid(list_, stock::StockPickerColumns(context_.xkc == 1));
    list_->SetColWidth(0, 150);
    connect(list_, &app::FlexGrid::DoubleClicked, this, &SalesLineDialog::TakeStockListRow);

    // F3 and F4 work from every control of the dialog.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    f3->setContext(Qt::WindowShortcut);
    connect(f3, &QShortcut::activated, this, &SalesLineDialog::OpenEarlierPrices);
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    f4->setContext(Qt::WindowShortcut);
    connect(f4, &QShortcut::activated, this, &SalesLineDialog::OpenEarlierRemarks);

    // The counts behind the search list are read while the dialog waits for
    // its first keystroke, once it has been drawn; a key that comes sooner
    // reads them itself.
    QTimer::singleShot(20, this, [this] {
        if (counts_ == Counts::Unread) ReadStockCounts();
    });

    // Loading.
    ShowList(false);
    app::SalesLinePickState = 2;
    listFillState_ = 2;
    const QString rate = context_.discountRate.isEmpty() ? QStringLiteral("100") : context_.discountRate;
    SetText(kRate, app::MoneyBoxText(rate));
}

SalesLineDialog::~SalesLineDialog() = default;

bool SalesLineDialog::SearchListShown() const { return !list_->isHidden(); }

void SalesLineDialog::ShowList(bool shown) {
    list_->setVisible(shown);
    for (QWidget* w : frame2Widgets_) w->setVisible(!shown);
}

// ---------------------------------------------------------------------------
// Price arithmetic: a new planned price gives the discounted price, a price or
// quantity the amount; leaving the rate or the price box recomputes the other.

void SalesLineDialog::FieldChanged(int field) {
    switch (field) {
    case kCode:
    case kShort:
        if (app::SalesLinePickState != 1 && listFillState_ != 1) Search(field);
        break;
    case kPlanned:
        DiscountedPrice();
        break;
    case kPrice:
    case kQuantity:
        SetText(kAmount, app::MoneyProduct(Text(kPrice), Text(kQuantity)));
        break;
    default:
        break;
    }
}

// The form has rewritten the box left ("##0.00", or a plain number for the quantity).
void SalesLineDialog::FieldLeft(int field) {
    if (field == kPrice) {
        // 折扣率 = 折后售价 / 预售价 × 100; a planned price of 0 leaves the rate.
        if (app::DecimalOf(Text(kPlanned)).digits != 0)
            SetText(kRate, app::MoneyQuotient(Text(kPrice), QStringLiteral("100"), Text(kPlanned)));
    } else if (field == kRate) {
        DiscountedPrice();
    }
}

// 折后售价 = 预售价 × 折扣率 / 100, exactly from the numbers the boxes show.
void SalesLineDialog::DiscountedPrice() {
    SetText(kPrice, app::MoneyQuotient(Text(kPlanned), Text(kRate), QStringLiteral("100")));
}

// ---------------------------------------------------------------------------
// The search list.

void SalesLineDialog::Search(int field) {
    // A new search forgets the row taken before: a line comes only from a row taken now.
    if (taken_) ClearStockRow();
    ShowList(true);
    const QString typed = Trim(Text(field));
    // The short code picks the devices first (by its index), then their stock
    // rows in code order, rather than walking every stock row.
    const QString condition = field == kCode ? QStringLiteral("dm_kucun.ypbh like ?")
                                         : QStringLiteral("dm_kucun.ypbh in (select ypbh from dm_yp where ypjm like ?)");
    const QString pattern = typed.isEmpty() ? QString() : typed + QLatin1Char('%');
    txtSQL = stock::StockPickerStatement().Filtered(condition, {pattern});
    Fill(KnownCount(field, typed));
}

void SalesLineDialog::ShowData() { Fill(-1); }

void SalesLineDialog::ReadStockCounts() {
    // The stock rows the list can show, by device code.
    const ViewStatement v = stock::StockPickerStatement();
    const int from = int(v.select.indexOf(QStringLiteral(" From "), 0, Qt::CaseInsensitive));
    counts_ = stockCounts_.Read(app::SqlText(QStringLiteral("select dm_kucun.ypbh, count(*)") + v.select.mid(from) +
                                                 QStringLiteral(" where ") + v.where +
                                                 QStringLiteral(" group by dm_kucun.ypbh"),
                                             v.values))
                  ? Counts::Read
                  : Counts::Failed;
}

// The exact number of rows the search of `typed` lists, from the counts read
// at opening; -1 when they cannot tell (the list then counts by a statement).
int SalesLineDialog::KnownCount(int field, const QString& typed) {
    if (counts_ == Counts::Unread) ReadStockCounts();
    // LIKE's wildcards are left to the statement.
    if (counts_ != Counts::Read || typed.isEmpty() || typed.contains(QLatin1Char('%')) || typed.contains(QLatin1Char('_')))
        return -1;
    if (field == kCode) return stockCounts_.Count(typed);
    app::ResultSetPtr rs = app::RunSql(
        app::SqlText(QStringLiteral("select distinct ypbh from dm_yp where ypjm like ?"), {typed + QLatin1Char('%')}));
    if (!rs) return -1;
    std::set<QString> codes;
    for (int r = 0; r < rs->RecordCount(); ++r) codes.insert(forms::PrefixCounts::FoldLikeCase(rs->TextAt(r, 0)));
    long long n = 0;
    for (const QString& c : codes) n += stockCounts_.CountOf(c);
    return int(n);
}

void SalesLineDialog::Fill(int knownCount) {
    // The list reads the rows in view only, so a keystroke costs a screenful.
    QString status;
    if (!forms::FillGridPaged(list_, txtSQL, knownCount, forms::PagedCount::WithFirstPage, &status)) {
        // The typed text stays; the user sees why nothing is listed.
        app::WarnReadFailed(status, this);
        return;
    }
    if (list_->Rows() > 1) list_->SetRow(1);
}

void SalesLineDialog::ClearStockRow() {
    taken_ = false;
    stockRow_.clear();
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
    SetText(kRegNo, cell(stock::kStockRegNo));
    SetText(kPurchase, cell(stock::kStockPurchasePrice));
    SetText(kPlanned, cell(stock::kStockSalePrice));
    SetText(kWarehouse, cell(stock::kStockWarehouse));
    SetText(kWarehouseName, cell(stock::kStockWarehouseName));
    stockRow_ = cell(stock::kStockRowId);
    taken_ = true;
}

void SalesLineDialog::TakeStockListRow() {
    // Nothing to take: the list stays open and nothing is written.
    if (list_->Rows() < 2) return;
    int row = list_->Row();
    if (row < 1) row = 1;
    if (!forms::TakenRowRead(list_, row, this)) return;
    listFillState_ = 1;
    QStringList cells;
    for (int c = 1; c < list_->Cols(); ++c) cells << list_->TextMatrix(row, c);
    WriteStockRow(cells);
    ShowList(false);
    SetText(kQuantity, QStringLiteral("1"));
    FocusField(kQuantity, true);
    listFillState_ = 2;
}

// ---------------------------------------------------------------------------
// The stock-row picker and the earlier values.

void SalesLineDialog::OpenStockRowPicker() {
    pickPending_ = false;
    stock::OpenStockRowPicker(
        this, 1, context_.xkc == 1,
        [this](const stock::PickedStockRow& row) {
            WriteStockRow(row.cells);
            pickPending_ = true;
        },
        [this] { Reactivated(); });
}

void SalesLineDialog::OpenEarlierPrices() {
    OpenEarlierValues(this, EarlierKind::Prices, Text(kCode), context_.customerCode,
                      [this](const QString& price) { SetText(kPrice, price); });
}

void SalesLineDialog::OpenEarlierRemarks() {
    OpenEarlierValues(this, EarlierKind::Remarks, Text(kCode), context_.customerCode);
}

void SalesLineDialog::Reactivated() {
    // Once, right after a pick: a later activation (say when a refusal's
    // message closes) leaves what the user typed.
    if (app::SalesLinePickState != 1 || !pickPending_) return;
    pickPending_ = false;
    ShowList(false);
    SetText(kQuantity, QStringLiteral("1"));
    FocusField(kQuantity, true);
}

// ---------------------------------------------------------------------------
// Confirming a line.

bool SalesLineDialog::RefuseLine(const QString& message, int field, bool select) {
    app::Warn(message, this);
    FocusField(field, select);
    return false;
}

void SalesLineDialog::ConfirmSalesLine() { Confirm(); }

bool SalesLineDialog::Save() { return Confirm(); }

bool SalesLineDialog::Confirm() {
    if (Trim(Text(kName)).isEmpty() || SearchListShown() || !taken_)
        return RefuseLine(QStringLiteral("库存器械记录没有正确加入，请正确加入库存器械记录！"), kShort, false);
    // The same emptiness rule for the price and the quantity; the price box is
    // named 进货单价 in its message.
    const std::pair<int, const char*> required[] = {{kPrice, "进货单价"}, {kQuantity, "数量"}};
    for (const auto& [box, word] : required) {
        if (Trim(Text(box)).isEmpty()) {
            const QString w = QString::fromUtf8(word);
            return RefuseLine(w + QStringLiteral("不能为空，请输入") + w + QStringLiteral("！"), box, false);
        }
    }
    const double quantity = app::Val(Text(kQuantity));
    if (quantity <= 0) return RefuseLine(QStringLiteral("输入数量不正确，请重新输入销售数量！"), kQuantity, true);
    const double stock = app::Val(Text(kStock));
    if (stock < quantity) return RefuseLine(QStringLiteral("库存数量不够，请先进货入库！"), kQuantity, true);
    SetText(kQuantity, app::NumberText(quantity));

    app::FlexGrid* grid = context_.slipGrid;
    const SalesLineKey key{Text(kCode), Text(kBatch), Text(kExpiry), Text(kWarehouse), app::Val(Text(kPurchase)),
                           app::Val(Text(kPlanned))};
    // The whole slip against the stock row: what the slip holds of it plus
    // the new quantity, counted in decimal as the cells show them.
    app::NumberSum left;
    left.Add(Text(kStock));
    left.Subtract(Text(kQuantity));
    for (int r = 1; r < grid->Rows(); ++r) {
        if (!LineOnStockRow(grid, r, key)) continue;
        left.Subtract(grid->TextMatrix(r, kLineQuantity));
        if (left.Sign() < 0) return RefuseLine(QStringLiteral("库存数量不够"), kQuantity, true);
    }
    // What the stock row keeps once the slip is saved must be stored exactly.
    double kept;
    if (!left.Stored(&kept)) return RefuseLine(QStringLiteral("输入数量不正确，请重新输入销售数量！"), kQuantity, true);

    // An equal line (same stock row, sale price and remark) takes the quantity.
    const double price = app::Val(Text(kPrice));
    const QString remark = Text(kRemark);
    int equal = 0;
    for (int r = 1; r < grid->Rows() && !equal; ++r)
        if (LineOnStockRow(grid, r, key) && app::Val(grid->TextMatrix(r, kLinePrice)) == price &&
            grid->TextMatrix(r, kLineRemark) == remark)
            equal = r;
    QString merged;
    if (equal) {
        app::NumberSum total;
        total.Add(grid->TextMatrix(equal, kLineQuantity));
        total.Add(Text(kQuantity));
        if (stock < total.Value()) return RefuseLine(QStringLiteral("库存数量不够，请先进货入库！"), kQuantity, true);
        merged = total.Text();
    }
    // The typed numbers, the line's amount and the slip's total with it must be countable.
    const app::RangeFault fault =
        app::TypedLineFault(Text(kPrice), Text(kQuantity), grid->SumCents(kLineAmount), merged);
    if (fault == app::RangeFault::Price)
        return RefuseLine(QStringLiteral("折后售价输入不正确，请重新输入折后售价！"), kPrice, true);
    if (fault == app::RangeFault::Quantity)
        return RefuseLine(QStringLiteral("输入数量不正确，请重新输入销售数量！"), kQuantity, true);

    if (equal) {
        grid->SetTextMatrix(equal, kLineQuantity, merged);
        grid->SetTextMatrix(equal, kLineAmount, app::MoneyProduct(grid->TextMatrix(equal, kLinePrice), merged));
    } else {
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
        grid->SetTextMatrix(r, kLineStockRow, stockRow_);
    }
    accept();
    grid->SetRow(grid->Rows() - 1);
    if (context_.linesChanged) context_.linesChanged();
    return true;
}

// ---------------------------------------------------------------------------
// Keys and focus.

bool SalesLineDialog::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Reactivated();
    return EditForm::event(e);
}

void SalesLineDialog::FieldF2(int field) {
    if (field == kCode || field == kShort) OpenStockRowPicker();
}

void SalesLineDialog::FieldFocused(int field) {
    // Typing in a code box searches again.
    if (field == kCode || field == kShort) app::SalesLinePickState = 2;
}

bool SalesLineDialog::FieldEnter(int field) {
    if (field == kCode || field == kShort) {
        const int rows = list_->Rows() - 1;
        if (SearchListShown() && rows == 1) {
            list_->SetRow(1);
            TakeStockListRow();
        } else if (SearchListShown() && rows > 1) {
            list_->setFocus(Qt::OtherFocusReason);
        } else {
            FocusField(field == kCode ? kShort : kCode);
        }
        return true;
    }
    if (field == kQuantity) {
        if (app::Val(Text(kQuantity)) > 0) Confirm();
        return true;
    }
    return false;
}

bool SalesLineDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(k)) {
            TakeStockListRow();
            return true;
        }
        if (k->key() == Qt::Key_Escape) return true;   // Esc does not close from the list
    }
    return EditForm::eventFilter(watched, event);
}

SalesLineDialog* OpenSalesLineDialog(QWidget* slipWindow, const SalesLineContext& context) {
    auto* dialog = new SalesLineDialog(context, slipWindow);
    forms::OpenModal(dialog);
    return dialog;
}

}  // namespace sales
