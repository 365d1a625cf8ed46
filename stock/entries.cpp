// The write-off entry (器械报损信息添加) and the expense entry (流通费用添加):
// edit dialogs whose save adds to an equal stored row instead of making a
// second one. A write-off takes its quantity out of the stock row picked
// through the stock-row picker, in the same transaction.
#include "stock/outgoings.h"

#include "app/money.h"
#include "app/textutil.h"
#include "forms/perioddialog.h"
#include "stock/stockrowpicker.h"
#include "ledger/stockrows.h"

#include <QPointer>
#include <QVariant>

namespace stock {

using namespace forms;

namespace {

// --- write-off entry --------------------------------------------------------

enum WriteOffBox {
    // Positions in the fields vector built in WriteOffEditConfig, in the same order. SetText,
    // Trimmed, Refuse, FocusField and the callbacks address boxes by these numbers, so an entry
    // added or moved on one side alone sends every later value to the wrong box.
    wCode, wName, wBatch, wExpiry, wCategory, wUnit, wSpec, wMaker, wRegNo, wSalePrice, wWarehouse,
    wWarehouseName, wPurchasePrice, wStock, wDate, wQuantity, wAmount, wRemark,
};

// Name of a dynamic property on the dialog that holds the rowid of the picked stock row.
// FillWriteOffFromStockRow sets it and StoreWriteOff reads it; it stays unset until a row is
// picked.
const char* const kPickedRow = "stockRowid";

// Shared by the check and by both quantity refusals in the save, so every bad quantity gets the
// same text.
const QString kBadWriteOff = QStringLiteral("报损数量没有正确输入，请正确输入报损数量！");

// Every box built here has escCloses off. enter is passed on to MakeField; the callers give either
// a field number (wQuantity, ePurpose) or one of the kEnter constants.
EditField Box(const char* name, const char* label, int maxLength, FieldKind kind, QRect rect, int enter = kEnterNothing) {
    EditField f = MakeField(name, label, "", maxLength, enter);
    f.kind = kind;
    f.box = rect;
    f.escCloses = false;
    return f;
}

// The left column leaves room for the toolbar right of 器械编号 before the
// labels of the right column.
QRect Left(int row) { return QRect(1300, 420 + row * 420, 2400, 330); }
// Rows are 420 units apart, starting at 420. Row 6, the last one used, spans 2940 to 3270 and so
// stays inside the 药品资料 frame, which runs from 120 to 3480.
QRect Right(int row) { return QRect(7000, 420 + row * 420, 2400, 330); }

}  // namespace

// cell(n) is the stock grid's column n: code 1, name 3, stock 5, purchase price 12, sale price 13,
// and warehouse code and name 14 and 15.
void FillWriteOffFromStockRow(EditDialog& d, const QStringList& cells, long long rowid) {
    // A column past the end of cells gives an empty text, so a short row leaves its remaining
    // boxes blank instead of failing; with 14 cells, cell(15) is empty.
    auto cell = [&](int column) { return column - 1 < cells.size() ? app::TrimBlanks(cells[column - 1]) : QString(); };
    d.SetText(wCode, cell(1));
    d.SetText(wName, cell(3));
    d.SetText(wBatch, cell(4));
    d.SetText(wExpiry, cell(9));
    d.SetText(wCategory, cell(10));
    d.SetText(wUnit, cell(8));
    d.SetText(wSpec, cell(7));
    d.SetText(wMaker, cell(6));
    d.SetText(wRegNo, cell(11));
    // Prices are read as numbers and shown again as money text, whatever form the grid cell had.
    d.SetText(wSalePrice, app::FormatMoney(app::Val(cell(13))));
    d.SetText(wWarehouse, cell(14));
    d.SetText(wWarehouseName, cell(15));
    d.SetText(wPurchasePrice, app::FormatMoney(app::Val(cell(12))));
    // The quantity shown here is only for reading; the save subtracts from the quantity stored at
    // that moment.
    d.SetText(wStock, cell(5));
    // Kept on the dialog so the save can read the chosen row again inside its transaction; picking
    // another row replaces it.
    d.setProperty(kPickedRow, rowid);
    d.FocusField(wQuantity);
}

namespace {

void OpenStockRowPicker(EditDialog& d) {
    // The picker may answer after the dialog is gone; the QPointer then reads null and the answer
    // is dropped.
    QPointer<EditDialog> guard(&d);
    // Called with four arguments and qualified, this resolves by its argument list to the picker
    // outside this unnamed namespace, not to this one-argument wrapper.
    stock::OpenStockRowPicker(&d, 2, false, [guard](const PickedStockRow& row) {
        if (guard) FillWriteOffFromStockRow(*guard, row.cells, row.rowid);
    });
}

bool CheckWriteOff(EditDialog& d) {
    // The name box is read-only and is filled from the picked row, so an empty name means no stock
    // row has been picked. The focus goes to the code box, beside the picker button.
    if (d.Trimmed(wName).isEmpty()) {
        d.Refuse(QStringLiteral("器械信息没有正确加入，请打开库存器械信息选择要报损的器械！"), wCode);
        return false;
    }
    // The quantity and its amount at the purchase price must be countable.
    if (app::Val(d.Trimmed(wQuantity)) <= 0 ||
        app::TypedLineFault(d.Trimmed(wPurchasePrice), d.Trimmed(wQuantity)) != app::RangeFault::None) {
        d.Refuse(kBadWriteOff, wQuantity);
        return false;
    }
    return true;
}

// Inside the save's transaction: the picked stock row as it is stored now.
bool StoreWriteOff(EditDialog& d, QString* message, int* field) {
    // q is the quantity as a double, used for the insert and for the stock change. The check
    // against the stored stock below works on the typed text instead.
    const double q = app::Val(d.Trimmed(wQuantity));
    const QVariant picked = d.property(kPickedRow);
    ledger::StockKey key;
    double stored = 0;
    bool found = false;
    // With no row ever picked the property is invalid, found stays false and the row is reported
    // gone. A failed read returns false with message left untouched.
    if (picked.isValid() && !ledger::ReadStockRow(picked.toLongLong(), &key, &stored, &found)) return false;
    if (!found) {
        *message = QStringLiteral("保存失败：所选的库存记录已经不存在，请重新打开库存器械信息选择要报损的器械！");
        *field = wQuantity;
        return false;
    }
    // Counted in decimal as the cells show them: the row keeps what is left,
    // which must be stored exactly.
    app::NumberSum left;
    // For example, a stored 5 less a typed 5.5 gives a negative sign and 库存数量不够; a result that
    // cannot be stored exactly gives kBadWriteOff.
    left.Add(stored);
    left.Subtract(d.Trimmed(wQuantity));
    double kept;
    if (left.Sign() < 0 || !left.Stored(&kept)) {
        *message = left.Sign() < 0 ? QStringLiteral("库存数量不够，请重新正确输入报损数量！") : kBadWriteOff;
        *field = wQuantity;
        return false;
    }
    // These are the eight values two write-offs must share to be merged: the date as shown, the
    // key of the stock row as stored (not as the boxes show it), and the trimmed remark.
    const QVariantList writeOffKey = {d.Text(wDate),      key.device,   key.batch,     key.expiry,
                                      key.purchasePrice, key.salePrice, key.warehouse, d.Trimmed(wRemark)};
    // limit 1: when several equal rows already exist, only the first one found grows.
    app::ResultSetPtr same = app::RunSql(app::SqlText(
        QStringLiteral("select rowid, sl from dm_ypbx where bx_date=? and ypbh=? and pi_no=? and yx_date=? and "
                       "in_danj=? and yshj=? and ckbh=? and bz=? limit 1"),
        writeOffKey));
    // A failed query returns false with no message of its own.
    if (!same) return false;
    QString error;
    bool ok;
    if (same->RecordCount() > 0) {
        // The equal write-off's quantity grows by this one, summed as the
        // quantities read (0.7 + 0.2 is 0.9): its amount follows it.
        app::NumberSum sum;
        sum.Add(same->Value(0, 1).toDouble());
        sum.Add(d.Trimmed(wQuantity));
        double joined;
        if (!sum.Stored(&joined)) {
            *message = kBadWriteOff;
            *field = wQuantity;
            return false;
        }
        ok = app::ExecSql(app::SqlText(QStringLiteral("update dm_ypbx set sl=? where rowid=?"), {joined, same->Value(0, 0)}),
                          &error);
    } else {
        // The values follow the insert's column order (yshj and ckbh before in_danj), not the
        // order of writeOffKey.
        ok = app::ExecSql(
            app::SqlText(QStringLiteral("insert into dm_ypbx (bx_date,ypbh,pi_no,yx_date,yshj,ckbh,in_danj,sl,bz) "
                                        "values (?,?,?,?,?,?,?,?,?)"),
                         {writeOffKey[0], key.device, key.batch, key.expiry, key.salePrice, key.warehouse,
                          key.purchasePrice, q, writeOffKey[7]}),
            &error);
    }
    // The stock row is reduced by q only after the write-off row is written. A failed write skips
    // the reduction through the short-circuit, so the stock is never reduced for a write-off that
    // was not stored.
    return ok && ledger::ChangeStockRowQuantity(picked.toLongLong(), -q, &error);
}

const EditConfig& WriteOffEditConfig() {
    // Built once, on the first call, and shared by every write-off entry opened afterwards.
    static const EditConfig config = [] {
        EditConfig s;
        s.formName = QStringLiteral("frmypbx1");
        s.caption = QStringLiteral("器械报损信息");
        s.width = 9720;
        s.table = QStringLiteral("dm_ypbx");
        s.fields = {
            Box("Text1(0)", "器械编号：", 20, FieldKind::ReadOnly, Left(0), wQuantity),
            Box("Text1(1)", "器械名称：", 30, FieldKind::ReadOnly, Left(1)),
            Box("Text1(2)", "批    号：", 30, FieldKind::ReadOnly, Left(2)),
            Box("Text1(3)", "有效期至：", 12, FieldKind::ReadOnly, Left(3)),
            Box("Text1(4)", "分类名称：", 20, FieldKind::ReadOnly, Left(4)),
            Box("Text1(6)", "单    位：", 8, FieldKind::ReadOnly, Left(5)),
            Box("Text1(7)", "规    格：", 40, FieldKind::ReadOnly, Left(6)),
            Box("Text1(8)", "生产企业：", 40, FieldKind::ReadOnly, Right(0)),
            Box("Text1(9)", "注册证号：", 40, FieldKind::ReadOnly, Right(1)),
            Box("Text1(11)", "预售价：", 15, FieldKind::ReadOnly, Right(2)),
            Box("Text1(12)", "仓库编号：", 20, FieldKind::ReadOnly, Right(3)),
            Box("Text1(13)", "仓库名称：", 20, FieldKind::ReadOnly, Right(4)),
            Box("Text1(14)", "进库单价：", 15, FieldKind::ReadOnly, Right(5)),
            Box("Text1(18)", "库存数量：", 12, FieldKind::ReadOnly, Right(6)),
            Box("DTPicker1", "报损日期：", 0, FieldKind::Date, QRect(1300, 3660, 2000, 330)),
            Box("Text1(15)", "报损数量：", 10, FieldKind::Line, QRect(1300, 4080, 2000, 330), kEnterSave),
            Box("Text1(16)", "报损金额：", 30, FieldKind::ReadOnly, QRect(1300, 4500, 2000, 330)),
            Box("Text1(17)", "备    注：", 225, FieldKind::MultiLine, QRect(4600, 3900, 4800, 930), kEnterNewLine),
        };
        // The picker opens only through this button, whose press reaches the f2 callback below
        // with field wCode.
        s.fields[wCode].pickerButton = QStringLiteral("打开库存器械信息");
        s.fields[wCode].f2Key = false;   // only the toolbar button opens the stock-row list
        // The fetched values can be read and copied from their boxes, never typed over.
        for (EditField& f : s.fields)
            if (f.kind == FieldKind::ReadOnly) f.takesFocus = true;
        // These names must match the names given to Box and the dialog's own buttons. Tabbing
        // starts at the remark, then goes to the quantity and amount, then the buttons, then the
        // read-only boxes.
        s.tabOrder = {QStringLiteral("Text1(17)"), QStringLiteral("Text1(15)"), QStringLiteral("Text1(16)"),
                      QStringLiteral("cmdExit"),   QStringLiteral("Cmdsave"),   QStringLiteral("Text1(6)"),
                      QStringLiteral("Text1(0)"),  QStringLiteral("Text1(1)"),  QStringLiteral("Text1(11)"),
                      QStringLiteral("Text1(9)"),  QStringLiteral("Text1(8)"),  QStringLiteral("Text1(7)"),
                      QStringLiteral("Text1(4)"),  QStringLiteral("Text1(3)"),  QStringLiteral("Text1(2)"),
                      QStringLiteral("Text1(0)Picker"), QStringLiteral("Text1(14)"), QStringLiteral("DTPicker1"),
                      QStringLiteral("Text1(13)"), QStringLiteral("Text1(12)"), QStringLiteral("Text1(18)")};
        // Dark blue labels mark the purchase price and quantity, which the amount is computed
        // from, and the amount itself.
        for (int field : {wPurchasePrice, wQuantity, wAmount}) s.fields[size_t(field)].labelColor = QColor(0, 0, 128);
        for (int field : {wSalePrice, wPurchasePrice, wStock, wQuantity, wAmount}) s.fields[size_t(field)].figure = true;
        s.frames = {{QStringLiteral("药品资料"), QRect(120, 120, 9480, 3360)}};
        s.firstFocus = wRemark;
        s.saveCaption = QStringLiteral("报损出库");
        s.exitCaption = QStringLiteral("退回");
        s.f2 = [](EditDialog& d, int field) {
            if (field == wCode) OpenStockRowPicker(d);   // the toolbar button
        };
        s.changed = [](EditDialog& d, int field) {
            // A change to either input recomputes the amount from the two trimmed texts.
            if (field == wPurchasePrice || field == wQuantity)
                d.SetText(wAmount, app::MoneyProduct(d.Trimmed(wPurchasePrice), d.Trimmed(wQuantity)));
        };
        // check refuses by itself through Refuse and runs before store; store instead fills
        // message and field and returns false.
        s.check = &CheckWriteOff;
        s.store = &StoreWriteOff;
        return s;
    }();
    return config;
}

// --- expense entry ------------------------------------------------------------

enum ExpenseBox { eDate, eAmount, ePurpose };

// Rounded to money once here, so the check and the save use the same amount.
double ExpenseAmount(const EditDialog& d) { return app::RoundMoney(app::Val(d.Trimmed(eAmount))); }

// The amount is judged after RoundMoney, so the value refused is the one that would be stored.
bool CheckExpense(EditDialog& d) {
    if (ExpenseAmount(d) <= 0 || app::TypedLineFault(d.Trimmed(eAmount)) != app::RangeFault::None) {
        d.Refuse(QStringLiteral("金额没有正确输入，请正确输入金额！"), eAmount);
        return false;
    }
    if (d.Trimmed(ePurpose).isEmpty()) {
        d.Refuse(QStringLiteral("用途不能为空，请输入用途！"), ePurpose);
        return false;
    }
    return true;
}

// An expense equal in date and trimmed purpose to a stored one is added onto that row's amount;
// otherwise a new row is inserted.
bool StoreExpense(EditDialog& d, QString* message, int* field) {
    const QString date = d.Text(eDate);
    const QString purpose = d.Trimmed(ePurpose);
    const double amount = ExpenseAmount(d);
    app::ResultSetPtr same = app::RunSql(
        app::SqlText(QStringLiteral("select rowid, i_zke from dm_ltfy where lt_date=? and yt=? limit 1"), {date, purpose}));
    if (!same) return false;
    if (same->RecordCount() > 0) {
        // The equal row's amount grows by this one, added exactly in decimal;
        // the sum must still be countable.
        app::MoneySum sum;
        sum.Add(same->Value(0, 1).toDouble());
        // The amount passes through its money text, so the exact decimal of what is shown is
        // added, not the binary double.
        sum.Add(app::DecimalOf(app::FormatMoney(amount)));
        const app::Cents total = sum.RoundedCents();
        // An out-of-range sum is refused and leaves the stored row as it was.
        if (!total.Countable()) {
            *message = QStringLiteral("金额没有正确输入，请正确输入金额！");
            *field = eAmount;
            return false;
        }
        // The rounded cents go back through their text to a double for the i_zke column.
        return app::ExecSql(app::SqlText(QStringLiteral("update dm_ltfy set i_zke=? where rowid=?"),
                                         {app::Val(app::CentsText(total)), same->Value(0, 0)}));
    }
    return app::ExecSql(
        app::SqlText(QStringLiteral("insert into dm_ltfy (lt_date,i_zke,yt) values (?,?,?)"), {date, amount, purpose}));
}

const EditConfig& ExpenseEditConfig() {
    static const EditConfig config = [] {
        EditConfig s;
        s.formName = QStringLiteral("frmltfy1");
        s.caption = QStringLiteral("流通费用");
        s.width = 5400;
        s.table = QStringLiteral("dm_ltfy");
        EditField amount = Box("Text1(0)", "金额：", 12, FieldKind::Line, QRect(1200, 600, 2400, 330), ePurpose);
        amount.format = FieldFormat::Money;
        amount.figure = true;
        s.fields = {
            Box("DTPicker1", "日期：", 0, FieldKind::Date, QRect(1200, 180, 2000, 330)),
            amount,
            Box("Text1(1)", "用途：", 100, FieldKind::MultiLine, QRect(1200, 1020, 3800, 900), kEnterSave),
        };
        s.firstFocus = eAmount;
        s.check = &CheckExpense;
        s.store = &StoreExpense;
        return s;
    }();
    return config;
}

}  // namespace

EditorFactory WriteOffEditor() {
    // The statement argument is not used. The dialog is created over parent and tied to the view,
    // whose QObject side is null when the view is not a QObject.
    return [](QWidget* parent, const app::SqlText&, RecordView* view) -> QDialog* {
        auto* d = new EditDialog(WriteOffEditConfig(), parent);
        d->SetTarget(view, dynamic_cast<QObject*>(view));
        return d;
    };
}

EditorFactory ExpenseEditor() {
    return [](QWidget* parent, const app::SqlText&, RecordView* view) -> QDialog* {
        auto* d = new EditDialog(ExpenseEditConfig(), parent);
        d->SetTarget(view, dynamic_cast<QObject*>(view));
        return d;
    };
}

DialogFactory PeriodQuery(const QString& formName, const QString& label, const QString& column) {
    return [formName, label, column](QWidget* parent, RecordView* view) -> QDialog* {
        auto* d = new PeriodDialog(label, parent);
        d->setObjectName(formName);
        // A QPointer to the view lets the confirm callback notice that the view has been
        // destroyed. A view that is not a QObject gives null here, and the callback then only
        // closes.
        const QPointer<QObject> alive = dynamic_cast<QObject*>(view);
        d->onConfirm = [view, alive, column](const QString& start, const QString& end) {
            if (!alive) return true;
            // The filter is added to the view's full statement, not to its current txtSQL, so a
            // new period replaces the last one instead of narrowing it. With column lt_date the
            // condition reads lt_date>=? and lt_date<=?, with start and end bound.
            view->txtSQL = view->ShowAllStatement().Filtered(column + QStringLiteral(">=? and ") + column +
                                                                 QStringLiteral("<=?"),
                                                             {start, end});
            view->ShowData();
            // A list that could not be read has warned: the dates stay for another try.
            return !view->LastShowFailed();
        };
        return d;
    };
}

}  // namespace stock
