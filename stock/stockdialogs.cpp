// The dialogs over a stock row copied from the stock list: transfer (转仓),
// price adjustment (调整价格) and quantity adjustment (数量调整) are members of
// one dialog frame; the zero-stock clean-up (选择条件) stands beside them.
// Each action is one transaction; the list then shows every stock row again.
#include "stock/stock.h"

#include "app/look.h"
#include "app/money.h"
#include "app/textutil.h"
#include "forms/figureroom.h"
#include "forms/patterns.h"
#include "app/widgets.h"
#include "partners/pickers.h"
#include "ledger/stockrows.h"
#include "stock/zerostock.h"

#include <algorithm>

#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace stock {

using namespace forms;

namespace {

// One read-only box of the 库存器械资料 frame; boxes with figure set are handed to KeepFiguresWhole.
struct InfoBox {
    int box;
    const char* label;
    int maxLength;
    bool figure = false;   // a quantity or price: read whole
};

// The frame 库存器械资料, two columns of seven boxes.
const InfoBox kInfoBoxes[] = {
    {kCode, "器械编号：", 20},       {kName, "器械名称：", 30},    {kBatch, "批    号：", 20},
    {kQuantity, "库存数量：", 12, true}, {kMaker, "生产企业：", 40}, {kSpec, "规    格：", 40},
    {kUnit, "单    位：", 8},        {kExpiry, "有效期至：", 12},  {kCategory, "分类名称：", 20},
    {kRegNo, "注册证号：", 40},      {kPurchasePrice, "进库单价：", 15, true}, {kSalePrice, "预售价：", 15, true},
    {kWarehouse, "仓库编号：", 15},  {kWarehouseName, "仓库名称：", 20},
};

// Grid column of the stock list copied into each box.
int GridColumnOf(int box) {
    // Box numbers are not the grid column minus one throughout (kName is box 1 but column 3). The
    // input boxes get -1, and the constructor copies nothing into them.
    switch (box) {
    case kCode: return 1;
    case kName: return 3;
    case kBatch: return 4;
    case kQuantity: return 5;
    case kMaker: return 6;
    case kSpec: return 7;
    case kUnit: return 8;
    case kExpiry: return 9;
    case kCategory: return 10;
    case kRegNo: return 11;
    case kPurchasePrice: return 12;
    case kSalePrice: return 13;
    case kWarehouse: return 14;
    case kWarehouseName: return 15;
    default: return -1;
    }
}

// The key of the row copied in, its prices as stored when the list knew them.
ledger::StockKey KeyOf(const StockRowDialog& d, const QString& warehouse) {
    // Boxes show prices to the cent, so a row stored at 1.2345 would not be found from its shown
    // text. When the list passed the stored prices, they replace the parsed ones.
    ledger::StockKey key = ledger::StockKey::FromTexts(d.Text(kCode), d.Text(kBatch), d.Text(kExpiry),
                                                       d.Text(kPurchasePrice), d.Text(kSalePrice), warehouse);
    if (d.Prices().known) {
        key.purchasePrice = d.Prices().purchase;
        key.salePrice = d.Prices().sale;
    }
    return key;
}

const QString kRowGone = QStringLiteral("保存失败：此库存记录已经不存在（库存已被修改），请重新选择！");

// The stock row was not found: nothing was written, and the dialog stays
// open (only 取消 leaves it), so it never looks done.
bool RowGone(StockRowDialog& d) {
    Warn(kRowGone, &d);
    return false;
}

// Returns false so that a save can end with return Failed(...).
bool Failed(StockRowDialog& d, const QString& what, const QString& error) {
    Warn(what + error, &d);
    return false;
}

// --- transfer ---------------------------------------------------------------

// The warehouse picker (target 4) fills 转入仓库编号 and 转入仓库名称.
void OpenWarehousePicker(StockRowDialog& d) {
    partners::OpenWarehousePicker(&d, 4);
}

// A typed quantity (or price) of the row: the number, and its amounts at the
// row's purchase and sale prices, must be countable.
bool InRange(const StockRowDialog& d, int box) {
    // Both products must be in range: a quantity that fits at the purchase price can still
    // overflow at the sale price.
    return app::TypedLineFault(d.Text(kPurchasePrice), d.Text(box)) == app::RangeFault::None &&
           app::TypedLineFault(d.Text(kSalePrice), d.Text(box)) == app::RangeFault::None;
}

// The target warehouse's name and stored code from the typed code; false when
// they cannot be read (told once while the failure lasts, when warn).
bool ReadTargetWarehouse(StockRowDialog& d, bool warn) {
    // found holds the name first and the stored code second. When the read fails or finds nothing,
    // value() gives empty texts, so the target code and name are both cleared rather than left
    // stale.
    QStringList found;
    const bool read = d.targetNames.Read(d.Trimmed(kInput), &found, warn ? &d : nullptr);
    d.targetWarehouse = app::TrimBlanks(found.value(1));
    d.SetText(kTargetName, app::TrimBlanks(found.value(0)));
    return read;
}

void TargetWarehouseChanged(StockRowDialog& d, int box) {
    // This runs on every text change of any box, so the look-up is limited to the target code box,
    // and it warns while typing.
    if (box == kInput) ReadTargetWarehouse(d, true);
}

bool SaveTransfer(StockRowDialog& d) {
    const double q = app::Val(d.Trimmed(kTransferQuantity));
    // The box is rewritten with the number actually used, so it shows exactly the quantity judged
    // below.
    d.SetText(kTransferQuantity, app::NumberText(q));
    // Anything below 1 is refused and the box cleared: 0.5 is refused, 1.5 passes here.
    if (q < 1) {
        d.Refuse(QStringLiteral("数量输入不正确，请重新输入"), kTransferQuantity, true);
        return false;
    }
    // The quantity and its amounts at the row's two prices must be countable.
    if (!InRange(d, kTransferQuantity)) {
        d.Refuse(QStringLiteral("数量输入不正确，请重新输入"), kTransferQuantity, false);
        return false;
    }
    // An unread warehouse is read again; still unread, it is no unknown one.
    if (d.targetNames.Failed() && !ReadTargetWarehouse(d, false)) {
        d.Refuse(app::ReadFailedText(d.targetNames.Failure()), kInput, false);
        return false;
    }
    if (d.Trimmed(kTargetName).isEmpty()) {
        d.Refuse(QStringLiteral("仓库信息不能为空"), kInput, false);
        return false;
    }
    // This is a first check against the quantity copied from the list; the stored quantity is
    // checked again inside the transaction.
    if (d.Number(kQuantity) < q) {
        d.Refuse(QStringLiteral("转出数量不能大于本仓库库存数量"), kTransferQuantity, true);
        return false;
    }
    // The codes as the look-up resolved them, equal as the database compares
    // them (without letter case): w01 typed for W01 is the same warehouse.
    if (d.targetWarehouse.compare(d.Trimmed(kWarehouse), Qt::CaseInsensitive) == 0) {
        d.Refuse(QStringLiteral("转出仓库和转入仓库是同一仓库，不能进行转仓！"), kInput, true);
        return false;
    }
    // Both keys share code, batch, expiry and stored prices and differ only in the warehouse, the
    // target using the code as the look-up returned it.
    const ledger::StockKey source = KeyOf(d, d.Trimmed(kWarehouse));
    const ledger::StockKey target = KeyOf(d, d.targetWarehouse);
    QString error;
    QString refusal;
    {
        // The wait cursor and the transaction end at this block's close, before any warning. Any
        // exit without t.Commit(), including every refusal, leaves the transaction uncommitted.
        WaitCursor wait;
        app::Transaction t;
        // The stock is moved only from a row that still holds the quantity.
        // Both rows' quantities after the move must be stored exactly.
        const ledger::StockLookup found = ledger::FindStockRow(source);
        // The target is looked up only when the source row was read and found; otherwise into
        // stays a default lookup.
        const ledger::StockLookup into = found.ok && found.found ? ledger::FindStockRow(target) : ledger::StockLookup{};
        app::NumberSum rest;
        rest.Add(found.quantity);
        rest.Subtract(q);
        double left, reached;
        // The branches run in this order: a read failure, a missing or short source row,
        // quantities that cannot be stored, then the writes.
        if (!found.ok || (found.found && !into.ok)) {
            error = t.Error();   // the cause, also when the transaction could not begin
        } else if (!found.found || rest.Sign() < 0) {
            // For example, with 10 copied from the list but 3 stored now and 5 typed, the message
            // reports 现有3.
            refusal = found.found ? QStringLiteral("本仓库库存数量已经改变（现有") + app::NumberText(found.quantity) +
                                        QStringLiteral("），转出数量不能大于库存数量！")
                                  : kRowGone;
        } else if (!rest.Stored(&left) || !ledger::MovedQuantity(into.found ? into.quantity : 0, q, false, &reached)) {
            refusal = QStringLiteral("数量输入不正确，请重新输入");
        } else {
            bool subtracted = false;
            // subtracted false means no row matched the source key at write time, though it was
            // found just before; the target is then not touched.
            if (ledger::SubtractStock(source, q, &error, &subtracted) && subtracted &&
                ledger::AddStock(target, q, &error) && t.Commit())
                return true;
            if (error.isEmpty()) error = t.Error();
            // With no error text from the writes or the transaction, the source row vanished, and
            // this is reported as kRowGone.
            if (error.isEmpty()) refusal = kRowGone;
        }
    }
    if (!refusal.isEmpty()) {
        // Refusals keep the typed quantity and put the focus on it.
        d.Refuse(refusal, kTransferQuantity, false);
        return false;
    }
    return Failed(d, QStringLiteral("转仓失败："), error);
}

// --- price adjustment -------------------------------------------------------

bool SaveReprice(StockRowDialog& d) {
    // The new price, and the row's quantity at it, must be countable.
    if (app::TypedLineFault(d.Text(kInput), d.Text(kQuantity)) != app::RangeFault::None) {
        d.Refuse(QStringLiteral("预售价输入不正确，请重新输入预售价！"), kInput, false);
        return false;
    }
    // Save normalised the box first, so p is the number of the money text shown.
    const double p = d.Number(kInput);
    // A zero price needs confirmation; cancelling returns false and the dialog stays open
    // unchanged.
    if (p == 0 && app::MsgBox(QStringLiteral("预售价确定修改为零吗？"), app::MsgIcon::Question,
                              QStringLiteral("询问"), app::MsgButtons::OkCancel, &d) != app::MsgAnswer::Ok)
        return false;
    const ledger::StockKey key = KeyOf(d, d.Trimmed(kWarehouse));
    QString error;
    bool gone = false;
    {
        WaitCursor wait;
        app::Transaction t;
        const ledger::StockLookup found = ledger::FindStockRow(key);
        if (!found.ok) {
            error = t.Error();   // the cause, also when the transaction could not begin
        } else if (!found.found) {
            gone = true;
        } else {
            // The history row keeps the old sale price (yshj) and the new one (xyshj) under the
            // date from the picker.
            const bool ok =
                app::ExecSql(app::SqlText(QStringLiteral("insert into kucuntj "
                                                         "(tj_date,ypbh,pi_no,yx_date,in_danj,yshj,xyshj,ckbh) "
                                                         "values (?,?,?,?,?,?,?,?)"),
                                          {d.DateText(), key.device, key.batch, key.expiry, key.purchasePrice,
                                           key.salePrice, p, key.warehouse}),
                             &error);
            // The row's whole stored quantity moves to the new price.
            bool repriced = false;
            // repriced false means no row matched the key when written; with no error text this
            // counts as a vanished row below.
            if (ok && ledger::RepriceStock(key, p, found.quantity, &error, &repriced) && repriced && t.Commit())
                return true;
            if (error.isEmpty()) error = t.Error();
            gone = error.isEmpty();
        }
    }
    if (gone) return RowGone(d);
    return Failed(d, QStringLiteral("调整价格失败："), error);
}

// --- quantity adjustment ----------------------------------------------------

bool SaveRecount(StockRowDialog& d) {
    // The count at the row's prices, and the change it records at the purchase
    // price, must be countable (a row listed beyond the range can still be
    // counted back into it).
    const app::Cents before = app::LineAmountCents(d.Text(kPurchasePrice), QString(), d.Text(kQuantity));
    // When before cannot be counted, the second test is skipped and only the two InRange checks
    // apply.
    if (!InRange(d, kInput) ||
        (before.Countable() &&
         app::TypedLineFault(d.Text(kPurchasePrice), d.Text(kInput), -before) != app::RangeFault::None)) {
        d.Refuse(QStringLiteral("实际数量输入不正确，请重新输入实际数量！"), kInput, false);
        return false;
    }
    const double n = d.Number(kInput);
    const ledger::StockKey key = KeyOf(d, d.Trimmed(kWarehouse));
    QString error;
    bool gone = false;
    {
        WaitCursor wait;
        app::Transaction t;
        const ledger::StockLookup found = ledger::FindStockRow(key);
        if (!found.ok) {
            error = t.Error();   // the cause, also when the transaction could not begin
        } else if (!found.found) {
            gone = true;
        } else {
            // sl is the quantity copied from the list into the dialog and xsl the counted one; the
            // stored quantity read above is not written here.
            const bool ok = app::ExecSql(
                app::SqlText(QStringLiteral("insert into dm_kucuntsh "
                                            "(tsh_date,ypbh,pi_no,yx_date,in_danj,sl,xsl,yshj,ckbh) "
                                            "values (?,?,?,?,?,?,?,?,?)"),
                             {d.DateText(), key.device, key.batch, key.expiry, key.purchasePrice,
                              d.Number(kQuantity), n, key.salePrice, key.warehouse}),
                &error);
            bool set = false;
            // set false, with no error text, means the row vanished between the look-up and the
            // write.
            if (ok && ledger::SetStockQuantity(key, n, &error, &set) && set && t.Commit()) return true;
            if (error.isEmpty()) error = t.Error();
            gone = error.isEmpty();
        }
    }
    if (gone) return RowGone(d);
    return Failed(d, QStringLiteral("调整数量失败："), error);
}

}  // namespace

const StockDialogConfig& TransferConfig() {
    static const StockDialogConfig config = [] {
        StockDialogConfig s;
        s.formName = QStringLiteral("frmkucunzc");
        s.caption = QStringLiteral("转仓");
        s.inputFrame = QStringLiteral("仓库信息");
        // The StockInput fields are, in order: box, label, maxLength, format, readOnly, figure.
        // The target name box is read-only and is filled only by the look-up or the picker.
        s.inputs = {{kTransferQuantity, QStringLiteral("转仓数量："), 10, FieldFormat::Text, false, true},
                    {kInput, QStringLiteral("转入仓库编号:"), 6},
                    {kTargetName, QStringLiteral("转入仓库名称："), 20, FieldFormat::Text, true}};
        // The transfer's first input is the quantity, not kInput, so the focus goes there on
        // showing and on each activation.
        s.focusBox = kTransferQuantity;
        s.pickerCaption = QStringLiteral("打开仓库信息");
        s.pick = [](StockRowDialog& d) { OpenWarehousePicker(d); };
        s.changed = &TargetWarehouseChanged;
        s.save = &SaveTransfer;
        return s;
    }();
    return config;
}

const StockDialogConfig& RepriceConfig() {
    static const StockDialogConfig config = [] {
        StockDialogConfig s;
        s.formName = QStringLiteral("frmkucuntzjg");
        s.caption = QStringLiteral("调整价格");
        s.inputFrame = QStringLiteral("在下面输入新价格");
        // Money format: leaving the box rewrites it as money text. figure widens the box for long
        // prices.
        s.inputs = {{kInput, QStringLiteral("预售价："), 12, FieldFormat::Money, false, true}};
        s.darkRedLabels = {kSalePrice, kInput};
        s.datePicker = true;
        // Esc does not close the price and quantity dialogs; only 取消 and the close box do.
        s.escCloses = false;
        s.save = &SaveReprice;
        return s;
    }();
    return config;
}

const StockDialogConfig& RecountConfig() {
    static const StockDialogConfig config = [] {
        StockDialogConfig s;
        s.formName = QStringLiteral("frmkucuntzshl");
        s.caption = QStringLiteral("数量调整");
        s.inputFrame = QStringLiteral("在下面输入库存实际数量");
        // Plain format: leaving the box rewrites it as its number.
        s.inputs = {{kInput, QStringLiteral("实际数量："), 10, FieldFormat::Plain, false, true}};
        s.darkRedLabels = {kQuantity, kInput};
        s.datePicker = true;
        s.escCloses = false;
        s.save = &SaveRecount;
        return s;
    }();
    return config;
}

// ---------------------------------------------------------------------------

StockRowDialog::StockRowDialog(const StockDialogConfig& config, const QStringList& row, RecordView* list,
                               QWidget* parent, StoredPrices prices)
    : QDialog(parent), config_(config), list_(list), listObject_(dynamic_cast<QObject*>(list)), prices_(prices) {
    // row is indexed by grid column, so row[0] is never read; prices are kept for KeyOf.
    setObjectName(config_.formName);
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(config_.caption);
    const QFont font = app::SongFont(10.5);

    // Each box stands right of the widest label of its column, so no label is covered.
    const QFontMetrics metrics(font);
    auto labelSpace = [&metrics](const QStringList& labels) {
        int widest = 0;
        for (const QString& l : labels) widest = std::max(widest, metrics.horizontalAdvance(l));
        // The space is at least 1100 units, else the widest label plus 6 pixels, so every label
        // fits before its box.
        return std::max(Px(1100), widest + 6);
    };
    auto addBox = [this, &font](QWidget* parentWidget, int box, const QString& label, int maxLength, int x, int y,
                                bool readOnly, int space, int width) {
        auto* l = new QLabel(label, parentWidget);
        l->setFont(font);
        l->adjustSize();
        l->move(x, y + 3);
        if (std::count(config_.darkRedLabels.begin(), config_.darkRedLabels.end(), box)) {
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
            l->setPalette(pal);
        }
        auto* e = new QLineEdit(parentWidget);
        // Object names follow the box number, so kInput (16) is Text1(16) and kTransferQuantity
        // (18) is Text1(18).
        e->setObjectName(QStringLiteral("Text1(%1)").arg(box));
        e->setFont(font);
        if (maxLength > 0) e->setMaxLength(maxLength);
        e->setGeometry(x + space, y, width, Px(330));
        if (readOnly) {
            app::MakeReadOnly(e);
            QPalette pal = e->palette();
            // Read-only boxes take the dialog's button color as their background, setting them
            // apart from the inputs.
            pal.setColor(QPalette::Base, palette().color(QPalette::Button));
            e->setPalette(pal);
        }
        // The filter catches focus loss to normalise input boxes; text changes reach
        // config_.changed with the box number.
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, [this, box] {
            if (config_.changed) config_.changed(*this, box);
        });
        // A box number used twice keeps only the last box in the map.
        boxes_[box] = e;
    };

    auto* info = new QGroupBox(QStringLiteral("库存器械资料"), this);
    info->setFont(font);
    const int rows = 7;
    // Seven rows give a frame 300 + 7×420 + 120 = 3360 units high.
    info->setGeometry(Px(120), Px(120), Px(7800), Px(300 + rows * 420 + 120));
    QStringList infoLabels;
    for (const InfoBox& b : kInfoBoxes) infoLabels << QString::fromUtf8(b.label);
    const int infoSpace = labelSpace(infoLabels);
    int i = 0;
    for (const InfoBox& b : kInfoBoxes) {
        // Fourteen boxes fill two columns of seven: index 7 (kExpiry) starts the right column at x
        // 4000.
        const int col = i / rows;
        const int r = i % rows;
        addBox(info, b.box, QString::fromUtf8(b.label), b.maxLength, Px(150 + col * 3850), Px(300 + r * 420), true,
               infoSpace, Px(3700) - infoSpace);
        const int c = GridColumnOf(b.box);
        // Only cells present in row are copied; a shorter row leaves the remaining boxes empty.
        if (c >= 0 && c < row.size()) app::SetProgramText(boxes_[b.box], app::TrimBlanks(row[c]));
        ++i;
    }

    auto* inputs = new QGroupBox(config_.inputFrame, this);
    inputs->setFont(font);
    const int inputRows = int(config_.inputs.size());
    inputs->setGeometry(Px(120), info->geometry().bottom() + Px(120), Px(7800), Px(300 + inputRows * 420 + 60));
    QStringList inputLabels;
    for (const StockInput& in : config_.inputs) inputLabels << in.label;
    const int inputSpace = labelSpace(inputLabels);
    for (int k = 0; k < inputRows; ++k) {
        const StockInput& in = config_.inputs[size_t(k)];
        addBox(inputs, in.box, in.label, in.maxLength, Px(150), Px(300 + k * 420), in.readOnly, inputSpace, Px(2600));
    }
    // Only a member with a pickerCaption gets the toolbar. It is placed right of kInput, which
    // such a member's inputs must therefore contain.
    if (!config_.pickerCaption.isEmpty()) {
        auto* bar = new QToolBar(inputs);
        bar->setObjectName(QStringLiteral("Toolbar2"));
        QAction* a = bar->addAction(config_.pickerCaption);
        a->setObjectName(QStringLiteral("pick"));
        connect(a, &QAction::triggered, this, [this] {
            if (config_.pick) config_.pick(*this);
        });
        bar->adjustSize();
        bar->move(Box(kInput)->geometry().right() + Px(120), Box(kInput)->y() - 2);
    }
    int bottom = inputs->geometry().bottom();
    if (config_.datePicker) {
        auto* l = new QLabel(QStringLiteral("调整日期："), this);
        l->setFont(font);
        l->adjustSize();
        l->move(Px(270), bottom + Px(180) + 3);
        date_ = new QDateEdit(QDate::currentDate(), this);
        date_->setObjectName(QStringLiteral("DTPicker1"));
        date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date_->setCalendarPopup(true);
        date_->setGeometry(Px(1370), bottom + Px(180), Px(2000), Px(330));
        bottom = date_->geometry().bottom();
    }
    save_ = new QPushButton(QStringLiteral("确定"), this);
    save_->setObjectName(QStringLiteral("Cmdsave"));
    auto* exit = new QPushButton(QStringLiteral("取消"), this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {save_, exit}) {
        // With autoDefault off, no button becomes the default, so Enter in a box presses neither.
        b->setAutoDefault(false);
        b->setFont(font);
    }
    save_->setGeometry(Px(2000), bottom + Px(240), Px(1400), Px(400));
    exit->setGeometry(Px(4600), bottom + Px(240), Px(1400), Px(400));
    // Save's result is not needed here, because on success it closes the dialog itself.
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(Px(8040), exit->geometry().bottom() + Px(240));
    if (!config_.escCloses) app::CloseOnlyWithButtons(this);
    std::vector<QLineEdit*> figures;
    for (const InfoBox& b : kInfoBoxes)
        if (b.figure) figures.push_back(Box(b.box));
    for (const StockInput& in : config_.inputs)
        if (in.figure) figures.push_back(Box(in.box));
    // This runs after all boxes exist, over the info figures and the member's figure inputs.
    KeepFiguresWhole(this, figures);
}

// Returns null for a box the member does not have; Text, SetText and FocusBox then give empty text
// or do nothing.
QLineEdit* StockRowDialog::Box(int box) const {
    const auto it = boxes_.find(box);
    return it == boxes_.end() ? nullptr : it->second;
}

QString StockRowDialog::Text(int box) const {
    QLineEdit* e = Box(box);
    return e ? e->text() : QString();
}

QString StockRowDialog::Trimmed(int box) const { return app::TrimBlanks(Text(box)); }

double StockRowDialog::Number(int box) const { return app::Val(Trimmed(box)); }

void StockRowDialog::SetText(int box, const QString& text) {
    if (QLineEdit* e = Box(box)) app::SetProgramText(e, text);
}

void StockRowDialog::FocusBox(int box) {
    if (QLineEdit* e = Box(box)) e->setFocus(Qt::OtherFocusReason);
}

void StockRowDialog::Refuse(const QString& message, int box, bool clear) {
    // The dialog becoming active again after the warning keeps the focus here.
    keepFocus_ = true;
    Warn(message, this);
    if (clear) SetText(box, QString());
    FocusBox(box);
}

QString StockRowDialog::DateText() const {
    // Without a date picker, as in the transfer, today's date is used.
    return (date_ ? date_->date() : QDate::currentDate()).toString(QStringLiteral("yyyy-MM-dd"));
}

void StockRowDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FocusBox(config_.focusBox);
}

void StockRowDialog::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // On each activation the focus returns to the member's focus box, unless a refusal has just
    // placed it; only that one activation is skipped.
    if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    if (keepFocus_) keepFocus_ = false;
    else FocusBox(config_.focusBox);
}

bool StockRowDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing focus because the window was deactivated or a popup opened does not normalise, so
        // switching windows leaves a half-typed box as it is.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (const StockInput& in : config_.inputs)
                if (watched == Box(in.box)) Normalise(in);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void StockRowDialog::Normalise(const StockInput& in) {
    // Text format boxes are left as typed.
    if (in.format == FieldFormat::Money) SetText(in.box, app::MoneyBoxText(Text(in.box)));
    else if (in.format == FieldFormat::Plain) SetText(in.box, app::NumberText(Number(in.box)));
}

bool StockRowDialog::Save() {
    // A box being left by the click on 确定 is normalised first.
    for (const StockInput& in : config_.inputs) Normalise(in);
    // Without a save callback nothing happens; a refused save leaves the dialog open.
    if (!config_.save || !config_.save(*this)) return false;
    // The list is refreshed only while it still exists.
    if (listObject_) {
        WaitCursor wait;
        list_->ShowAll();
    }
    accept();
    return true;
}

// ---------------------------------------------------------------------------

ZeroStockDialog::ZeroStockDialog(RecordView* list, QWidget* parent)
    : QDialog(parent), list_(list), listObject_(dynamic_cast<QObject*>(list)), owner_(parent) {
    // owner_ keeps the parent for warnings and questions, which are shown after this dialog has
    // hidden itself.
    setObjectName(QStringLiteral("frmkucunsc"));
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(QStringLiteral("选择条件"));
    auto* frame = new QGroupBox(this);
    frame->setGeometry(Px(120), Px(60), Px(3400), Px(1300));
    auto* surplus = new QPushButton(QStringLiteral("删除多余零库存"), frame);
    surplus->setObjectName(QStringLiteral("Command1"));
    surplus->setGeometry(Px(300), Px(240), Px(2800), Px(400));
    auto* all = new QPushButton(QStringLiteral("删除全部零库存"), frame);
    all->setObjectName(QStringLiteral("Command2"));
    all->setGeometry(Px(300), Px(760), Px(2800), Px(400));
    for (QPushButton* b : {surplus, all}) b->setAutoDefault(false);
    connect(surplus, &QPushButton::clicked, this, &ZeroStockDialog::DeleteSurplus);
    connect(all, &QPushButton::clicked, this, &ZeroStockDialog::DeleteAll);
    QToolBar* bar = forms::AddBackBar(this);
    bar->move(Px(3520) - bar->width(), Px(1420));
    setFixedSize(Px(3640), bar->geometry().bottom() + Px(120));
}

void ZeroStockDialog::Finish(bool ok, const QString& error) {
    // The list is shown again whatever the outcome, after any warning.
    if (!ok) Warn(QStringLiteral("删除零库存失败：") + error, owner_);
    if (listObject_) {
        WaitCursor wait;
        list_->ShowAll();
    }
}

void ZeroStockDialog::DeleteSurplus() {
    // The command works after the dialog has closed.
    hide();
    QString error;
    bool ok;
    {
        // The wait cursor ends before Finish can warn.
        WaitCursor wait;
        ok = stock::DeleteSurplusZeroStock(&error);
    }
    Finish(ok, error);
    accept();
}

void ZeroStockDialog::DeleteAll() {
    hide();
    QString error;
    // ok starts true, so cancelling the question refreshes the list without a warning and still
    // closes the dialog.
    bool ok = true;
    if (app::MsgBox(QStringLiteral("删除全部零库存后如果某种器械所有的批号记录库存数量全部为零\r\n"
                                   "即此器械将不会再进入采购计划！"),
                    app::MsgIcon::Warning, kWarningTitle, app::MsgButtons::OkCancel,
                    owner_) == app::MsgAnswer::Ok) {
        WaitCursor wait;
        ok = stock::DeleteAllZeroStock(&error);
    }
    Finish(ok, error);
    accept();
}

}  // namespace stock
