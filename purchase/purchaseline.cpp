// The purchase line dialog (frminh1): the device found by code or short code in
// a list that follows the typing, or picked; batch, expiry, prices, quantity,
// acceptance, remark and warehouse; 确定 adds the line to the slip or adds the
// quantity to an equal line.
#include "purchase/purchase.h"

#include "app/grid.h"
#include "app/money.h"
#include "app/textutil.h"
#include "catalogue/catalogue.h"
#include "forms/pagedrows.h"
#include "catalogue/devicepicker.h"
#include "ledger/stockrows.h"
#include "partners/pickers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace purchase {

using namespace forms;

namespace {

// Every box starts from MakeField with no initial text. enter is the field that Enter passes on
// to, or kEnterNothing where FieldEnter decides or nothing follows. kind and format default to an
// editable plain text line.
EditField Field(const char* name, const char* label, int maxLength, int enter, QRect box,
                FieldKind kind = FieldKind::Line, FieldFormat format = FieldFormat::Text) {
    EditField f = MakeField(name, label, "", maxLength, enter);
    f.box = box;
    f.kind = kind;
    f.format = format;
    return f;
}

// The line fields stand in Frame3; the search list takes its place.
constexpr int kLineFields[] = {kBatch, kPrice, kQuantity, kAmount, kSalePrice, kAcceptance, kRemark};
// The search list is given this same rectangle, 8 pixels lower, so showing it covers the frame and
// the line boxes it hides.
const QRect kFrame3(5400, 120, 5500, 4500);

const FormConfig& LineForm() {
    static const FormConfig form = [] {
        FormConfig s;
        s.formName = QStringLiteral("frminh1");
        s.caption = QStringLiteral("入库单器械信息");
        s.width = 11100;
        s.height = 6300;
        // Left-column boxes step down by 420 from 400: row(0) is 400 and row(7), the registration
        // number, is 3340. The right column leaves y 820 free for the expiry controls that the
        // constructor adds.
        const int L = 1300, W = 3600, H = 330;
        auto row = [](int i) { return 400 + i * 420; };
        // This list must follow the order of PurchaseLineBox, because every later access indexes
        // it by that enum: kBatch is entry 8 and kWarehouseName entry 16. The box names skip
        // Text1(7) and Text1(9), so a box's name and its index do not coincide.
        s.fields = {
            Field("Text1(0)", "器械编号：", 20, kEnterNothing, {L, row(0), 2300, H}),
            Field("Text1(1)", "拼音简码：", 30, kEnterNothing, {L, row(1), W, H}),
            Field("Text1(2)", "器械名称：", 30, kEnterNothing, {L, row(2), W, H}, FieldKind::ReadOnly),
            Field("Text1(3)", "生产企业：", 40, kEnterNothing, {L, row(3), W, H}, FieldKind::ReadOnly),
            Field("Text1(4)", "规    格：", 30, kEnterNothing, {L, row(4), W, H}, FieldKind::ReadOnly),
            Field("Text1(5)", "单    位：", 8, kEnterNothing, {L, row(5), W, H}, FieldKind::ReadOnly),
            Field("Text1(6)", "分类名称：", 20, kEnterNothing, {L, row(6), W, H}, FieldKind::ReadOnly),
            Field("Text1(8)", "注册证号:", 40, kEnterNothing, {L, row(7), W, H}, FieldKind::ReadOnly),
            Field("Text1(10)", "批    号：", 14, kEnterNothing, {6700, 400, 3900, H}),
            Field("Text1(11)", "进货单价：", 12, kQuantity, {6700, 1240, 3900, H}, FieldKind::Line, FieldFormat::Money),
            Field("Text1(12)", "数    量：", 10, kEnterNothing, {6700, 1660, 3900, H}, FieldKind::Line,
                  FieldFormat::Plain),
            Field("Text1(13)", "金    额：", 30, kEnterNothing, {6700, 2080, 3900, H}, FieldKind::ReadOnly),
            Field("Text1(14)", "预售价：", 12, kAcceptance, {6700, 2500, 3900, H}, FieldKind::Line, FieldFormat::Money),
            Field("Text1(17)", "验收结论：", 40, kRemark, {6700, 2920, 3900, 690}, FieldKind::MultiLine),
            Field("Text1(18)", "备    注：", 220, kWarehouse, {6700, 3700, 3900, 690}, FieldKind::MultiLine),
            Field("Text1(15)", "仓库编号:", 6, kEnterNothing, {L, 4150, 1500, H}),
            Field("Text1(16)", "仓库名称：", 20, kEnterNothing, {L, 4570, W, H}),
        };
        s.fields[kQuantity].keepEmpty = true;
        for (int field : {kPrice, kQuantity, kAmount, kSalePrice}) s.fields[size_t(field)].figure = true;
        s.fields[kSalePrice].selectOnEnter = true;
        s.fields[kAcceptance].labelBeside = true;
        s.fields[kRemark].labelBeside = true;
        s.fields[kCode].pickerButton = QStringLiteral("打开器械信息");
        s.fields[kWarehouse].pickerButton = QStringLiteral("打开仓库信息");
        s.frames = {{QStringLiteral("器械资料"), {100, 100, 5100, 3650}, QStringLiteral("Frame1")},
                    {QStringLiteral("仓库信息"), {100, 3850, 5100, 1150}, QStringLiteral("Frame2")},
                    {QString(), kFrame3, QStringLiteral("Frame3")}};
        s.firstFocus = kShortCode;
        s.saveCaption = QStringLiteral("确定");
        s.exitCaption = QStringLiteral("取消");
        return s;
    }();
    return form;
}

}  // namespace

// Example: 2024-02-29 first becomes 2024-02-28 and then 2025-02-28. Any other date keeps its day,
// so 2024-03-01 gives 2025-03-01.
QDate DefaultExpiry(const QDate& today) {
    QDate d = today;
    if (d.month() == 2 && d.day() == 29) d = QDate(d.year(), 2, 28);
    return d.addYears(1);
}

// The slip window is both the dialog's parent and the slip it writes into, so closing the window
// takes the dialog with it.
PurchaseLineDialog* OpenPurchaseLineDialog(SlipWindow& slip) {
    auto* d = new PurchaseLineDialog(&slip, &slip);
    OpenModal(d);
    return d;
}

// The expiry check box, its label and the date box are not in the field table, so they are built
// here at y 820. The label ends 4 pixels before x 6700, where the right column's boxes begin, and
// the check box sits 2 pixels before the label.
PurchaseLineDialog::PurchaseLineDialog(SlipWindow* slip, QWidget* parent) : EditForm(LineForm(), parent), slip_(slip) {
    const QFont font = app::SongFont(10.5);
    check_ = new QCheckBox(this);
    check_->setObjectName(QStringLiteral("Check1"));
    check_->setChecked(true);
    expiryLabel_ = new QLabel(QStringLiteral("有效期至："), this);
    expiryLabel_->setObjectName(QStringLiteral("Label1(9)"));
    expiryLabel_->setFont(font);
    expiryLabel_->adjustSize();
    // The label stands right before the date box like the other labels, the
    // check box before it.
    expiryLabel_->move(Px(6700) - expiryLabel_->width() - 4, Px(820) + 3);
    check_->adjustSize();
    check_->move(expiryLabel_->x() - check_->width() - 2, Px(820) + 4);
    expiry_ = new QDateEdit(this);
    expiry_->setObjectName(QStringLiteral("DTPicker2"));
    expiry_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    expiry_->setCalendarPopup(true);
    expiry_->setFont(font);
    expiry_->setGeometry(Px(6700), Px(820), Px(2200), Px(330));
    expiry_->installEventFilter(this);
    // Unchecking greys out the date box and its label. ExpiryText then yields an empty text, and
    // Enter in the batch box skips the date and goes to the price.
    connect(check_, &QCheckBox::toggled, this, [this](bool on) {
        expiry_->setEnabled(on);
        expiryLabel_->setEnabled(on);
    });

    list_ = new app::FlexGrid(this);
    list_->setObjectName(QStringLiteral("msgList"));
    list_->setGeometry(Px(kFrame3.left()), Px(kFrame3.top()) + 8, Px(kFrame3.width()), Px(kFrame3.height()));
    list_->installEventFilter(this);
    InitListGrid(list_, catalogue::DeviceLookupColumns());
    list_->SetColWidth(0, 150);
    connect(list_, &app::FlexGrid::DoubleClicked, this, &PurchaseLineDialog::TakeSearchRow);
    list_->hide();
}

// isVisibleTo judges the list relative to this dialog, so the answer holds whether or not the
// dialog itself is on screen yet.
bool PurchaseLineDialog::SearchListShown() const { return list_->isVisibleTo(this); }

// Showing the list hides Frame3, the seven line boxes, every label whose buddy is one of them, and
// the expiry controls; hiding the list restores them all. The device boxes on the left stay
// visible either way.
void PurchaseLineDialog::ShowList(bool shown) {
    list_->setVisible(shown);
    if (QWidget* f = Frame(QStringLiteral("Frame3"))) f->setVisible(!shown);
    for (int field : kLineFields) Box(field)->setVisible(!shown);
    for (QLabel* l : findChildren<QLabel*>())
        for (int field : kLineFields)
            if (l->buddy() == Box(field)) l->setVisible(!shown);
    check_->setVisible(!shown);
    expiry_->setVisible(!shown);
    expiryLabel_->setVisible(!shown);
}

// An unchecked box gives an empty text. That empty text is the expiry compared in FindLine,
// written to the line and used in the stock key.
QString PurchaseLineDialog::ExpiryText() const {
    return check_->isChecked() ? expiry_->date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Each load starts from the entry view with a fresh default expiry and both pick states at 2, so
// no pick left from an earlier run blocks the type-ahead search.
void PurchaseLineDialog::FormLoaded() {
    ShowList(false);
    expiry_->setDate(DefaultExpiry(QDate::currentDate()));
    app::PurchaseLinePickState = 2;
    listPickState_ = 2;
    // The first warehouse in code order is proposed; unread, none is, and
    // the user is told why.
    txtSQL = app::SqlText(QStringLiteral("select *  from dm_ck order by ckbh"));
    QString status;
    app::ResultSetPtr rs = app::RunSql(txtSQL, status);
    // An empty warehouse table leaves the box empty without a warning; only a failed read warns.
    if (rs && rs->RecordCount() > 0) {
        rs->MoveFirst();
        SetText(kWarehouse, rs->Text(0));
    }
    check_->setChecked(true);
    if (!rs) app::WarnReadFailed(status, this);
}

// The list is shown before the query runs, so a failed search leaves it on screen with its earlier
// rows. The code box searches dm_yp.ypbh and the short code box dm_yp.ypjm. Typing ab gives the
// pattern ab%, and results are ordered by the same column.
void PurchaseLineDialog::Search(int field) {
    ShowList(true);
    const QString column = field == kCode ? QStringLiteral("dm_yp.ypbh") : QStringLiteral("dm_yp.ypjm");
    const QString typed = Text(field);
    const ViewStatement base = catalogue::DeviceLookupQuery();
    const QString order = QStringLiteral("order by ") + column;
    // An empty box lists the devices whose column is empty; otherwise the
    // column begins with the trimmed text.
    txtSQL = typed.isEmpty() ? base.Filtered(column + QStringLiteral("=?"), {QString()}, order)
                             : base.Filtered(column + QStringLiteral(" like ?"),
                                             {app::TrimBlanks(typed) + QLatin1Char('%')}, order);
    QString status;
    if (!FillGridPaged(list_, txtSQL, -1, PagedCount::WithFirstPage, &status)) {
        // A search that cannot run says why; what was typed stays.
        app::WarnReadFailed(status, this);
        return;
    }
    ApplyCurrentRow(list_, CurrentRowRule::First);
}

// Row 0 holds the headings, so the row taken is at least 1. With only the heading row nothing is
// copied, yet the list still closes and the batch box gets the focus. listPickState_ is 1 while
// the boxes are written, so any FieldChanged for the code boxes during those writes starts no new
// search.
void PurchaseLineDialog::TakeSearchRow() {
    const int row = std::max(1, list_->Row());
    if (list_->Rows() > 1 && !TakenRowRead(list_, row, this)) return;
    listPickState_ = 1;
    if (list_->Rows() > 1) {
        auto cell = [&](int c) { return app::TrimBlanks(list_->TextMatrix(row, c)); };
        // List columns 1 to 7 map to boxes 0 to 6: code, short code, name, maker, spec, unit and
        // category.
        for (int c = 1; c <= 7; ++c) SetText(c - 1, cell(c));
        SetText(kRegNo, cell(8));
        SetText(kPrice, cell(9));
        SetText(kSalePrice, cell(10));
    }
    ShowList(false);
    FocusField(kBatch);
    listPickState_ = 2;
}

// The dialog may be gone by the time the picker closes. The QPointer check and the connection's
// context object both keep Reactivated from running on a deleted dialog.
void PurchaseLineDialog::OpenDevicePicker() {
    LookupPicker* picker = catalogue::OpenDevicePicker(this);
    QPointer<PurchaseLineDialog> self(this);
    connect(picker, &QDialog::finished, this, [self] {
        if (self) self->Reactivated();
    });
}

void PurchaseLineDialog::OpenWarehousePicker() {
    LookupPicker* picker = partners::OpenWarehousePicker(this, 1);
    QPointer<PurchaseLineDialog> self(this);
    connect(picker, &QDialog::finished, this, [self] {
        if (self) self->Reactivated();
    });
}

// Acts only when the device picker's flag reads 1. Otherwise the list and the focus stay where
// they were.
void PurchaseLineDialog::Reactivated() {
    if (app::PurchaseLinePickState != 1) return;
    ShowList(false);
    FocusField(kBatch);
}

// Reactivation also runs on each activation while the dialog is visible, so a closing picker can
// lead to two calls, and both take the same steps.
bool PurchaseLineDialog::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && isVisible()) Reactivated();
    return EditForm::event(e);
}

// Typing in a code box starts a search unless a pick is being written, that is, while either flag
// is 1. Changes to price or quantity recompute the read-only amount with MoneyProduct. A changed
// warehouse code looks up the name at once and warns if the read fails.
void PurchaseLineDialog::FieldChanged(int field) {
    switch (field) {
    case kCode:
    case kShortCode:
        if (app::PurchaseLinePickState != 1 && listPickState_ != 1) Search(field);
        break;
    case kPrice:
    case kQuantity:
        SetText(kAmount, app::MoneyProduct(Text(kPrice), Text(kQuantity)));
        break;
    case kWarehouse:
        ReadWarehouseName(true);
        break;
    default:
        break;
    }
}

void PurchaseLineDialog::FieldF2(int field) {
    if (field == kCode || field == kShortCode) OpenDevicePicker();
    else if (field == kWarehouse) OpenWarehousePicker();
}

// Entering a code box clears the device picker's flag, so the next typing there searches again.
void PurchaseLineDialog::FieldFocused(int field) {
    if (field == kCode || field == kShortCode) app::PurchaseLinePickState = 2;
}

// rows counts the data rows below the headings, or 0 while the list is hidden. With three matches
// the focus goes to the list, with one the row is taken at once, and with none the focus moves to
// the other code box.
bool PurchaseLineDialog::FieldEnter(int field) {
    switch (field) {
    case kCode:
    case kShortCode: {
        const int rows = SearchListShown() ? list_->Rows() - 1 : 0;
        if (rows == 0) FocusField(field == kCode ? kShortCode : kCode);
        else if (rows == 1) TakeSearchRow();
        else list_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    case kBatch:
        if (expiry_->isEnabled()) expiry_->setFocus(Qt::OtherFocusReason);
        else FocusField(kPrice, true);
        return true;
    // Enter stays in the quantity box until the box holds a number above zero.
    case kQuantity:
        if (Number(kQuantity) > 0) FocusField(kSalePrice, true);
        return true;
    // Enter in the warehouse box saves only once a name has been found for the code.
    case kWarehouse:
        if (!Trimmed(kWarehouseName).isEmpty()) Save();
        return true;
    default:
        return false;
    }
}

// Enter on the list takes its current row. In the date box, Enter moves on to the price and Escape
// rejects the dialog.
bool PurchaseLineDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == list_ && IsEnterKey(k)) {
            TakeSearchRow();
            return true;
        }
        if (watched == expiry_ && IsEnterKey(k)) {
            FocusField(kPrice, true);
            return true;
        }
        if (watched == expiry_ && k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return EditForm::eventFilter(watched, event);
}

// The read goes through warehouseNames_, which warns with this dialog as parent only when warn is
// true. A failed or empty read leaves the name box empty.
bool PurchaseLineDialog::ReadWarehouseName(bool warn) {
    txtSQL = app::SqlText(kWarehouseNameSelect, {Trimmed(kWarehouse)});
    QStringList name;
    const bool read = warehouseNames_.Read(Trimmed(kWarehouse), &name, warn ? this : nullptr);
    // An unread name is no unknown warehouse: it is told, not refused.
    SetText(kWarehouseName, name.value(0));
    return read;
}

// The checks run in this order and stop at the first refusal: slip gone, no device taken, price or
// quantity empty, quantity not above zero, price or quantity out of range, sale price out of
// range, warehouse name unreadable or empty, stock row unreadable, projected stock quantity not
// storable. Only after all of them pass is the grid changed.
bool PurchaseLineDialog::Save() {
    if (!slip_) return false;
    const QString expiry = ExpiryText();
    if (SearchListShown() || Trimmed(kName).isEmpty()) {
        Refuse(QStringLiteral("器械记录没有正确加入，请正确加入器械记录！"), kShortCode);
        return false;
    }
    // One rule over the two boxes, price before quantity.
    for (const auto& [field, word] : {std::pair{int(kPrice), "进货单价"}, std::pair{int(kQuantity), "数量"}}) {
        if (Trimmed(field).isEmpty()) {
            const QString w = QString::fromUtf8(word);
            Refuse(w + QStringLiteral("不能为空，请输入") + w + QStringLiteral("！"), field);
            return false;
        }
    }
    const auto refuseQuantity = [this] {
        Warn(QStringLiteral("数量输入不正确，请重新输入进货数量！"), this);
        FocusField(kQuantity, true);
        return false;
    };
    if (Number(kQuantity) <= 0) return refuseQuantity();
    SlipWindow& slip = *slip_;
    app::FlexGrid* grid = slip.Grid();
    // A line equal in all eight cells takes the new quantity. Price and sale price compare as
    // numbers; the other cells compare as text, so an empty expiry matches only an empty one.
    const int equal = slip.FindLine({{kLineCode, Text(kCode)},
                                     {kLineBatch, Text(kBatch)},
                                     {kLinePrice, Text(kPrice), LineMatch::Number},
                                     {kLineSalePrice, Text(kSalePrice), LineMatch::Number},
                                     {kLineExpiry, expiry},
                                     {kLineWarehouse, Text(kWarehouse)},
                                     {kLineAcceptance, Text(kAcceptance)},
                                     {kLineRemark, Text(kRemark)}});
    // An equal line takes the quantity, summed as the cells show them.
    QString merged;
    // Example: if the equal line shows 5 and the box holds 3, merged is 8.
    if (equal > 0) {
        app::NumberSum sum;
        sum.Add(grid->TextMatrix(equal, kLineQuantity));
        sum.Add(Trimmed(kQuantity));
        merged = sum.Text();
    }
    // The typed numbers, the line's amount and the slip's total with it must
    // be countable; so must the planned sale price, which the stock row keeps.
    const app::RangeFault fault =
        app::TypedLineFault(Text(kPrice), Text(kQuantity), grid->SumCents(kLineAmount), merged);
    if (fault == app::RangeFault::Price) {
        Refuse(QStringLiteral("进货单价输入不正确，请重新输入进货单价！"), kPrice);
        return false;
    }
    if (fault == app::RangeFault::Quantity) return refuseQuantity();
    if (app::TypedLineFault(Text(kSalePrice)) != app::RangeFault::None) {
        Refuse(QStringLiteral("预售价输入不正确，请重新输入预售价！"), kSalePrice);
        return false;
    }
    // A warehouse name that failed to read earlier is read once more, silently. If that read fails
    // too, the save is refused with its reason rather than treating the empty name as an unknown
    // warehouse.
    if (warehouseNames_.Failed() && !ReadWarehouseName(false)) {
        Refuse(app::ReadFailedText(warehouseNames_.Failure()), kWarehouse);
        return false;
    }
    if (Trimmed(kWarehouseName).isEmpty()) {
        Refuse(QStringLiteral("仓库信息没有正确加入，请打开仓库信息选择记录！"), kWarehouse);
        return false;
    }
    // What the stock row will hold once the slip is saved (the slip's lines
    // on it and this one added) must be stored exactly.
    const ledger::StockKey key = ledger::StockKey::FromTexts(Text(kCode), Text(kBatch), expiry, Text(kPrice),
                                                             Text(kSalePrice), Text(kWarehouse));
    const ledger::StockLookup row = ledger::FindStockRow(key);
    if (!row.ok) {
        Refuse(app::ReadFailedText(row.error), kQuantity);
        return false;
    }
    // The sum is the stock row's quantity, plus the typed quantity, plus every slip line with the
    // same stock key. An equal line is counted from its grid cell before the merge, so it is
    // counted only once. Example: stock 10, a matching line of 5 and 3 typed reach 18.
    app::NumberSum reaches;
    reaches.Add(row.quantity);
    reaches.Add(Trimmed(kQuantity));
    for (int r = 1; r < grid->Rows(); ++r) {
        auto cell = [grid, r](int c) { return grid->TextMatrix(r, c); };
        if (key.SameRow(ledger::StockKey::FromTexts(cell(kLineCode), cell(kLineBatch), cell(kLineExpiry),
                                                     cell(kLinePrice), cell(kLineSalePrice), cell(kLineWarehouse))))
            reaches.Add(cell(kLineQuantity));
    }
    double stored;
    if (!reaches.Stored(&stored)) return refuseQuantity();
    // The merged line's amount uses the price already in its cell, which matches the typed price
    // as a number.
    if (equal > 0) {
        grid->SetTextMatrix(equal, kLineQuantity, merged);
        grid->SetTextMatrix(equal, kLineAmount, app::MoneyProduct(grid->TextMatrix(equal, kLinePrice), merged));
    } else {
        slip.AppendLine({Text(kCode), Text(kName), Text(kBatch), Text(kQuantity), Text(kPrice), Text(kAmount),
                         Text(kSalePrice), expiry, Text(kMaker), Text(kSpec), Text(kUnit), Text(kCategory),
                         Text(kRegNo), Text(kWarehouse), Text(kWarehouseName), Text(kAcceptance), Text(kRemark)});
    }
    // The dialog is accepted before the slip recounts its lines. slip stays valid because it is
    // the dialog's parent.
    accept();
    slip.LinesChanged();
    return true;
}

}  // namespace purchase
