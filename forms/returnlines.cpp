#include "forms/returnlines.h"

#include "app/grid.h"
#include "app/textutil.h"
#include "app/widgets.h"
#include "stock/stockrows.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <unordered_map>

namespace forms {

namespace {

// The stored values of one slip line, read by its row identity.
struct SlipLine {
    bool ok = false;      // the statement ran
    bool found = false;
    QString number, device, batch, expiry;
    double purchasePrice = 0, salePrice = 0, quantity = 0;
    QString error;
};

SlipLine ReadSlipLine(const ReturnKind& kind, long long rowid) {
    SlipLine line;
    QString status;
    app::ResultSetPtr rs = app::RunSql(
        app::SqlText(QStringLiteral("select %1,ypbh,pi_no,yx_date,in_danj,yshj,%2 from %3 where rowid=?")
                         .arg(kind.numberColumn, kind.quantityColumn, kind.table),
                     {qlonglong(rowid)}),
        status);
    if (!rs) {
        line.error = status;
        return line;
    }
    line.ok = true;
    if (rs->RecordCount() == 0) return line;
    line.found = true;
    line.number = rs->TextAt(0, 0);
    line.device = rs->TextAt(0, 1);
    line.batch = rs->TextAt(0, 2);
    line.expiry = rs->TextAt(0, 3);
    line.purchasePrice = rs->Value(0, 4).toDouble();
    line.salePrice = rs->Value(0, 5).toDouble();
    line.quantity = rs->Value(0, 6).toDouble();
    return line;
}

// The stock row a return line draws on or goes into: the slip line's stored
// values, the return line's warehouse and (coming back) its new sale price.
stock::StockKey StockKeyOf(const ReturnKind& kind, const SlipLine& line, const QString& warehouse,
                           const QString& newPrice) {
    stock::StockKey key;
    key.device = app::TrimBlanks(line.device);
    key.batch = app::TrimBlanks(line.batch);
    key.expiry = app::TrimBlanks(line.expiry);
    key.purchasePrice = line.purchasePrice;
    key.salePrice = kind.stockOut ? line.salePrice : app::Val(app::TrimBlanks(newPrice));
    key.warehouse = app::TrimBlanks(warehouse);
    return key;
}

bool SameText(const QString& a, const QString& b) {
    return app::TrimBlanks(a).compare(app::TrimBlanks(b), Qt::CaseInsensitive) == 0;
}

WarehousePickerOpener& PickerOpener() {
    static WarehousePickerOpener opener;
    return opener;
}

}  // namespace

double RoundQuantity(double q) { return app::RoundMoney(q, 6); }

void SetWarehousePickerOpener(WarehousePickerOpener opener) { PickerOpener() = std::move(opener); }

// ---------------------------------------------------------------------------
PickerConfig SlipLinePickerConfig(const ReturnKind& kind, const QString& slipNumber) {
    PickerConfig config;
    config.formName = kind.pickerForm;
    config.caption = kind.pickerCaption;
    config.title = QStringLiteral(" 器械信息 ");
    config.columns = kind.lineColumns;
    config.showAll = kind.lines;
    config.showAll.values = {app::TrimBlanks(slipNumber)};
    config.currentRow = CurrentRowRule::Heading;
    config.width = kind.pickerWidth;
    config.height = kind.pickerHeight;
    config.query.caption = QStringLiteral("查询定位");
    if (kind.filter) config.query.dialog = QueryDialogFor(kind.filter);
    config.focusGridOnOpen = true;
    config.pickState = kind.pickState;
    return config;
}

LookupPicker* MakeSlipLinePicker(const ReturnKind& kind, const QString& slipNumber, QWidget* parent) {
    auto* picker = new LookupPicker(SlipLinePickerConfig(kind, slipNumber), parent);
    picker->txtSQL = picker->ShowAllStatement().Text();
    auto* number = new QLabel(QStringLiteral("单号为 ") + app::TrimBlanks(slipNumber), picker);
    number->setObjectName(QStringLiteral("Text1"));
    QFont f = number->font();
    f.setBold(true);
    number->setFont(f);
    number->adjustSize();
    number->move(Px(120), Px(60) + picker->Grid()->y() / 2);
    // The picker's right edge lines up with the dialog's.
    if (parent) {
        const QRect g = parent->frameGeometry();
        picker->move(g.left() + g.width() - picker->width(), g.top());
    }
    return picker;
}

// ---------------------------------------------------------------------------
ReturnLineDialog::ReturnLineDialog(const ReturnKind& kind, const ReturnTarget& target, QWidget* parent)
    : QDialog(parent), kind_(kind), target_(target) {
    kind_.lines.values = {app::TrimBlanks(target_.slipNumber)};
    setObjectName(kind_.dialogForm);
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(QStringLiteral("退某器械信息"));

    const int W = Px(kind_.dialogWidth);
    auto* left = new QGroupBox(kind_.slipFrame, this);
    left->setObjectName(QStringLiteral("Frame1"));
    detail_ = new QGroupBox(this);
    detail_->setObjectName(kind_.newPriceBox >= 0 ? QStringLiteral("Frame4") : QStringLiteral("Frame3"));
    // With a lower frame, the warehouse frame stands inside it, on its right.
    QWidget* lower = this;
    if (!kind_.lowerFrame.isEmpty()) {
        auto* f = new QGroupBox(kind_.lowerFrame, this);
        f->setObjectName(QStringLiteral("Frame2"));
        lower = f;
    }
    auto* store = new QGroupBox(kind_.warehouseFrame, lower);
    store->setObjectName(kind_.newPriceBox >= 0 ? QStringLiteral("Frame3") : QStringLiteral("Frame2"));
    QWidget* frames[4] = {left, detail_, store, lower};
    int rows[4] = {0, 0, 0, 0};
    int maxIndex = 0;
    for (const ReturnBox& b : kind_.boxes) maxIndex = std::max(maxIndex, b.index);
    boxes_.assign(size_t(maxIndex) + 1, nullptr);
    const int labelWidth = 1500;
    const int rowStep = 400;
    for (const ReturnBox& b : kind_.boxes) {
        QWidget* frame = frames[b.frame];
        const int boxWidth = b.frame == 0 ? 3300 : 3500;
        QWidget* box;
        const QString name = QStringLiteral("Text1(%1)").arg(b.index);
        const int top = 300 + rows[b.frame] * rowStep;
        if (b.multiLine) {
            auto* e = new QPlainTextEdit(frame);
            e->setReadOnly(!b.typed);
            e->setGeometry(Px(120 + labelWidth), Px(top), Px(boxWidth), Px(rowStep * 2 - 40));
            rows[b.frame] += 2;
            box = e;
        } else {
            auto* e = new QLineEdit(frame);
            if (b.maxLength > 0) e->setMaxLength(b.maxLength);
            e->setReadOnly(!b.typed);
            e->setGeometry(Px(120 + labelWidth), Px(top), Px(boxWidth), Px(rowStep - 40));
            const int index = b.index;
            connect(e, &QLineEdit::textChanged, this, [this, index] { BoxChanged(index); });
            rows[b.frame] += b.hidden ? 0 : 1;
            box = e;
        }
        box->setObjectName(name);
        box->setFont(app::SongFont(10.5));
        if (!b.typed) {
            QPalette pal = box->palette();
            pal.setColor(QPalette::Base, pal.color(QPalette::Window));
            box->setPalette(pal);
            box->setFocusPolicy(Qt::ClickFocus);
        }
        box->installEventFilter(this);
        if (b.hidden) {
            box->hide();
        } else {
            auto* label = new QLabel(b.label, frame);
            label->setFont(app::SongFont(10.5));
            if (b.labelColor.isValid()) {
                QPalette pal = label->palette();
                pal.setColor(QPalette::WindowText, b.labelColor);
                label->setPalette(pal);
            }
            label->move(Px(120), Px(top + 40));
        }
        boxes_[size_t(b.index)] = box;
    }
    auto frameHeight = [&](int f) { return Px(300 + rows[f] * rowStep + 120); };
    left->setGeometry(Px(120), Px(120), Px(5200), frameHeight(0));
    detail_->setGeometry(Px(5440), Px(120), W - Px(5560), frameHeight(1));
    int bottom = 0;
    if (lower != this) {
        store->setGeometry(Px(5320), Px(240), W - Px(5680), frameHeight(2));
        lower->setGeometry(Px(120), std::max(left->geometry().bottom(), detail_->geometry().bottom()) + Px(120),
                           W - Px(240), std::max(frameHeight(3), store->geometry().bottom() + Px(120)));
        bottom = lower->geometry().bottom();
    } else {
        store->setGeometry(Px(5440), detail_->geometry().bottom() + Px(120), W - Px(5560), frameHeight(2));
        bottom = std::max(left->geometry().bottom(), store->geometry().bottom());
        // The quantity boxes stand under the slip line frame.
        for (const ReturnBox& b : kind_.boxes)
            if (b.frame == 3 && boxes_[size_t(b.index)]) {
                QWidget* box = boxes_[size_t(b.index)];
                box->move(box->x(), box->y() + left->geometry().bottom());
                bottom = std::max(bottom, box->geometry().bottom());
            }
        for (QLabel* l : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            l->move(l->x(), l->y() + left->geometry().bottom());
    }

    list_ = new app::FlexGrid(this);
    list_->setObjectName(QStringLiteral("msgList"));
    list_->setGeometry(detail_->geometry());
    list_->installEventFilter(this);
    connect(list_, &app::FlexGrid::DoubleClicked, this, &ReturnLineDialog::TakeListRow);
    InitListGrid(list_, kind_.lineColumns);
    list_->hide();

    // A tool button stands right of its box, inside the box's frame: the box
    // gives up width until the button fits.
    auto toolButton = [this](const QString& name, const QString& caption, QWidget* beside, int boxWidth,
                             void (ReturnLineDialog::*slot)()) {
        QWidget* frame = beside->parentWidget();
        auto* bar = new QToolBar(frame);
        bar->setObjectName(name);
        QAction* a = bar->addAction(caption);
        connect(a, &QAction::triggered, this, slot);
        bar->adjustSize();
        const int room = frame->width() - Px(60) - bar->width() - Px(60) - beside->x();
        beside->resize(std::min(Px(boxWidth), room), beside->height());
        bar->move(beside->geometry().right() + Px(60), beside->y() - Px(30));
    };
    toolButton(QStringLiteral("Toolbar1"), kind_.pickerButton, boxes_[0], 1800, &ReturnLineDialog::OpenSlipLinePicker);
    toolButton(QStringLiteral("Toolbar2"), QStringLiteral("打开仓库信息"), boxes_[size_t(kind_.targetBox)], 1200,
               &ReturnLineDialog::OpenWarehousePicker);

    confirm_ = new QPushButton(QStringLiteral("确定 "), this);
    confirm_->setObjectName(QStringLiteral("Cmdsave"));
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    cancel_->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {confirm_, cancel_}) b->setAutoDefault(false);
    confirm_->setGeometry(W / 2 - Px(1800), bottom + Px(200), Px(1200), Px(375));
    cancel_->setGeometry(W / 2 + Px(600), bottom + Px(200), Px(1200), Px(375));
    connect(confirm_, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(W, cancel_->geometry().bottom() + Px(200));

    if (kind_.pickState) *kind_.pickState = 2;
    listPickState_ = 2;
}

QWidget* ReturnLineDialog::Box(int index) const {
    return index >= 0 && size_t(index) < boxes_.size() ? boxes_[size_t(index)] : nullptr;
}

QString ReturnLineDialog::Text(int index) const {
    QWidget* w = Box(index);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    return QString();
}

void ReturnLineDialog::SetText(int index, const QString& text) {
    QWidget* w = Box(index);
    if (auto* e = qobject_cast<QLineEdit*>(w)) app::SetProgramText(e, text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(text);
}

bool ReturnLineDialog::ListShown() const { return !list_->isHidden(); }

void ReturnLineDialog::ShowList(bool list) {
    list_->setVisible(list);
    detail_->setVisible(!list);
}

void ReturnLineDialog::FocusBox(int index, bool select) {
    QWidget* w = Box(index);
    if (!w) return;
    w->setFocus(Qt::OtherFocusReason);
    if (select)
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
}

void ReturnLineDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FocusBox(1, false);
    }
}

bool ReturnLineDialog::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) OnActivated();
    return QDialog::event(e);
}

void ReturnLineDialog::OnActivated() {
    if (!kind_.pickState || *kind_.pickState != 1) return;
    ShowList(false);
    SetText(kind_.quantityBox, Text(kind_.pickedBox));
    FocusBox(kind_.quantityBox, true);
}

void ReturnLineDialog::BoxChanged(int index) {
    if (index == 0 || index == 1) {
        const bool picking = (kind_.pickState && *kind_.pickState == 1) || listPickState_ == 1;
        if (!picking) Search(index);
    }
    if (index == kind_.priceBox || index == kind_.quantityBox)
        SetText(kind_.amountBox,
                app::FormatMoney(app::Val(Text(kind_.priceBox)) * app::Val(Text(kind_.quantityBox))));
    if (index == kind_.targetBox) {
        app::ResultSetPtr rs = app::RunSql(app::SqlText(QStringLiteral("select ckmc from dm_ck where ckbh=?"),
                                                        {app::TrimBlanks(Text(kind_.targetBox))}));
        SetText(kind_.targetNameBox, rs && rs->RecordCount() > 0 ? rs->TextAt(0, 0) : QString());
    }
}

void ReturnLineDialog::Search(int index) {
    ShowList(true);
    const QString typed = Text(index);
    const QString pattern = typed.isEmpty() ? QString() : app::TrimBlanks(typed) + QLatin1Char('%');
    const QString column = index == 0 ? kind_.codeColumn : kind_.shortCodeColumn;
    QString status;
    const app::SqlText sql = kind_.lines.Filtered(column + QStringLiteral(" like ?"), {pattern});
    if (!FillGrid(list_, kind_.lineColumns, sql, CurrentRowRule::Heading)) {
        // What was typed stays: the failure is told once.
        app::ResultSetPtr rs = app::RunSql(sql, status);
        Warn(QStringLiteral("查找失败：") + status.mid(6), this);
        return;
    }
    if (list_->Rows() > 1) list_->SetRow(1);
}

void ReturnLineDialog::TakeListRow() {
    listPickState_ = 1;
    if (list_->Rows() > 1) {
        const int row = list_->Row() >= 1 ? list_->Row() : 1;
        QStringList cells;
        for (int c = 1; c < list_->Cols(); ++c) cells << app::TrimBlanks(list_->TextMatrix(row, c));
        TakeCells(cells);
    }
    ShowList(false);
    SetText(kind_.quantityBox, Text(kind_.pickedBox));
    FocusBox(kind_.quantityBox, true);
    listPickState_ = 2;
}

void ReturnLineDialog::TakeCells(const QStringList& cells) {
    for (const auto& [box, column] : kind_.rowCopy) SetText(box, cells.value(column - 1));
    rowid_ = cells.value(int(kind_.lineColumns.size()) - 1).toLongLong();
    SetText(kind_.targetBox, Text(kind_.warehouseBox));
    if (kind_.newPriceBox >= 0) SetText(kind_.newPriceBox, Text(kind_.plannedPriceBox));
}

void ReturnLineDialog::OpenSlipLinePicker() {
    LookupPicker* picker = MakeSlipLinePicker(kind_, target_.slipNumber, this);
    picker->chooser = [this](const QStringList& cells) {
        TakeCells(cells);
        OnActivated();
    };
    OpenModal(picker, [this] { OnActivated(); });
}

void ReturnLineDialog::OpenWarehousePicker() {
    if (!PickerOpener()) return;
    // The picker writes the boxes; closing it is an activation of this dialog.
    if (QDialog* picker = PickerOpener()(this, kind_.warehouseTarget))
        connect(picker, &QDialog::finished, this, [this] { OnActivated(); });
}

void ReturnLineDialog::Refuse(const QString& message, int focusBox, bool select) {
    Warn(message, this);
    FocusBox(focusBox, select);
}

double ReturnLineDialog::PickedQuantity() const { return app::Val(app::TrimBlanks(Text(kind_.pickedBox))); }

bool ReturnLineDialog::Confirm() {
    const ReturnKind& k = kind_;
    if (app::TrimBlanks(Text(2)).isEmpty()) {
        Refuse(k.noLineMessage, 0, false);
        return false;
    }
    double q = RoundQuantity(app::Val(app::TrimBlanks(Text(k.quantityBox))));
    if (!(q > 0)) {
        Refuse(k.badQuantityMessage, k.quantityBox, true);
        return false;
    }
    const QString warehouse = app::TrimBlanks(Text(k.targetBox));
    if (warehouse.isEmpty()) {
        Refuse(k.noWarehouseMessage, k.targetBox, false);
        return false;
    }
    if (!k.unknownWarehouseMessage.isEmpty()) {
        app::ResultSetPtr rs =
            app::RunSql(app::SqlText(QStringLiteral("select ckbh from dm_ck where ckbh=?"), {warehouse}));
        if (!rs || rs->RecordCount() == 0) {
            Refuse(k.unknownWarehouseMessage, k.targetBox, false);
            return false;
        }
    }
    const double picked = RoundQuantity(PickedQuantity());
    if (picked < q) {
        Refuse(k.overPickedMessage, k.quantityBox, true);
        return false;
    }
    if (k.newPriceBox >= 0 &&
        app::Val(app::TrimBlanks(Text(k.plannedPriceBox))) != app::Val(app::TrimBlanks(Text(k.newPriceBox)))) {
        if (app::MsgBox(QStringLiteral("退货后的新预售价和原来的预售价不同,确定按此预售价吗？"), app::MsgIcon::Question,
                        QStringLiteral("询问"), app::MsgButtons::YesNo, this) == app::MsgAnswer::No) {
            SetText(k.newPriceBox, QString());
            FocusBox(k.newPriceBox, false);
            return false;
        }
    }
    SetText(k.quantityBox, app::NumberText(q));

    app::FlexGrid* grid = target_.grid;
    const int id = k.IdentityColumn();
    // Every return line of this slip line counts, whatever its warehouse.
    int mergeRow = -1;
    double onSlipLine = 0;
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, id).toLongLong() != rowid_) continue;
        onSlipLine = RoundQuantity(onSlipLine + app::Val(grid->TextMatrix(r, k.returnQuantityColumn)));
        if (mergeRow < 0 && SameText(grid->TextMatrix(r, k.returnTargetColumn), warehouse) &&
            (k.returnNewPriceColumn < 0 ||
             app::Val(grid->TextMatrix(r, k.returnNewPriceColumn)) == app::Val(Text(k.newPriceBox))))
            mergeRow = r;
    }
    if (RoundQuantity(onSlipLine + q) > picked) {
        Refuse(k.overTotalMessage, k.quantityBox, true);
        return false;
    }

    if (k.stockOut) {
        // The stock row must hold this line and every return line already on it.
        const SlipLine line = ReadSlipLine(k, rowid_);
        stock::StockLookup row;
        if (line.found) row = stock::FindStockRow(StockKeyOf(k, line, warehouse, QString()));
        bool enough = line.found && row.ok && row.found;
        if (enough) {
            double onRow = q;
            for (int r = 1; r < grid->Rows(); ++r) {
                const SlipLine other = ReadSlipLine(k, grid->TextMatrix(r, id).toLongLong());
                if (!other.found) continue;
                const stock::StockLookup o =
                    stock::FindStockRow(StockKeyOf(k, other, grid->TextMatrix(r, k.returnTargetColumn), QString()));
                if (o.ok && o.found && o.rowid == row.rowid)
                    onRow = RoundQuantity(onRow + app::Val(grid->TextMatrix(r, k.returnQuantityColumn)));
            }
            enough = RoundQuantity(row.quantity) >= onRow;
        }
        if (!enough) {
            SetText(k.targetBox, QString());
            Refuse(k.stockShortMessage, k.targetBox, false);
            return false;
        }
    }

    if (mergeRow > 0) {
        const double total = RoundQuantity(app::Val(grid->TextMatrix(mergeRow, k.returnQuantityColumn)) + q);
        grid->SetTextMatrix(mergeRow, k.returnQuantityColumn, app::NumberText(total));
        grid->SetTextMatrix(mergeRow, k.returnAmountColumn,
                            app::FormatMoney(total * app::Val(grid->TextMatrix(mergeRow, k.returnPriceColumn))));
    } else {
        const int row = grid->Rows();
        grid->SetRows(row + 1);
        for (size_t c = 0; c < k.returnBoxes.size(); ++c) {
            const int box = k.returnBoxes[c];
            grid->SetTextMatrix(row, int(c) + 1, box == kIdentityBox ? QString::number(rowid_) : Text(box));
        }
    }
    grid->SetRow(grid->Rows() - 1);
    accept();
    if (target_.recompute) target_.recompute();
    return true;
}

bool ReturnLineDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(k)) {
            TakeListRow();
            return true;
        }
        if (k->key() == Qt::Key_Escape) return true;
        return false;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    const int index = int(std::find(boxes_.begin(), boxes_.end(), w) - boxes_.begin());
    if (size_t(index) >= boxes_.size()) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn && (index == 0 || index == 1)) {
        if (kind_.pickState) *kind_.pickState = 2;
    } else if (event->type() == QEvent::FocusOut) {
        if (index == kind_.quantityBox && !Text(index).isEmpty())
            SetText(index, app::NumberText(RoundQuantity(app::Val(Text(index)))));
        if (index == kind_.newPriceBox && app::HasLeadingNumber(Text(index)))
            SetText(index, app::FormatMoney(app::Val(Text(index))));
    } else if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if ((index == 0 || index == 1) && k->key() == Qt::Key_F2) {
            OpenSlipLinePicker();
            return true;
        }
        if ((index == 0 || index == 1) && IsEnterKey(k)) {
            const int dataRows = list_->Rows() - 1;
            if (!ListShown() || dataRows < 1) FocusBox(index == 0 ? 1 : 0, false);
            else if (dataRows == 1) TakeListRow();
            else list_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (index == kind_.quantityBox && IsEnterKey(k)) {
            if (app::Val(app::TrimBlanks(Text(index))) > 0) Confirm();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
bool CommitReturn(const ReturnKind& kind, const QString& slipNumber, const app::FlexGrid& grid,
                  QString* message) {
    message->clear();
    const int id = kind.IdentityColumn();
    auto lineName = [&](int r) {
        return QStringLiteral("第%1行（器械编号%2，%3，批号%4）")
            .arg(r)
            .arg(app::TrimBlanks(grid.TextMatrix(r, 1)), app::TrimBlanks(grid.TextMatrix(r, kind.returnNameColumn)),
                 app::TrimBlanks(grid.TextMatrix(r, kind.returnBatchColumn)));
    };
    struct SlipWork {
        int row;          // in the slip's result set
        double stored;
        double returned;
    };
    struct StockWork {
        stock::StockKey key;
        double quantity;
        int firstRow;
        stock::StockLookup row;
    };
    std::vector<SlipWork> slipLines;
    std::vector<StockWork> stockRows;
    auto sameKey = [](const stock::StockKey& a, const stock::StockKey& b) {
        return SameText(a.device, b.device) && SameText(a.batch, b.batch) && SameText(a.expiry, b.expiry) &&
               a.purchasePrice == b.purchasePrice && a.salePrice == b.salePrice && SameText(a.warehouse, b.warehouse);
    };

    app::Transaction tx;
    // Every stored line of the slip, by row identity, in one statement; the
    // result set writes each lowered quantity back on its own row.
    app::ResultSetPtr slip = app::RunSql(app::SqlText(
        QStringLiteral("select rowid,ypbh,pi_no,yx_date,in_danj,yshj,%1 from %2 where %3=?")
            .arg(kind.quantityColumn, kind.table, kind.numberColumn),
        {app::TrimBlanks(slipNumber)}));
    std::unordered_map<long long, int> rowOf;
    if (slip)
        for (int i = 0; i < slip->RecordCount(); ++i) rowOf.emplace(slip->Value(i, 0).toLongLong(), i);
    QString refusal;
    for (int r = 1; slip && r < grid.Rows(); ++r) {
        const long long rowid = grid.TextMatrix(r, id).toLongLong();
        const double q = RoundQuantity(app::Val(grid.TextMatrix(r, kind.returnQuantityColumn)));
        const auto found = rowOf.find(rowid);
        if (found == rowOf.end() || !SameText(slip->TextAt(found->second, 1), grid.TextMatrix(r, 1))) {
            refusal = lineName(r) + QStringLiteral("：此单已没有这条器械记录，退货没有进行！");
            break;
        }
        const int at = found->second;
        SlipLine line;
        line.device = slip->TextAt(at, 1);
        line.batch = slip->TextAt(at, 2);
        line.expiry = slip->TextAt(at, 3);
        line.purchasePrice = slip->Value(at, 4).toDouble();
        line.salePrice = slip->Value(at, 5).toDouble();
        line.quantity = slip->Value(at, 6).toDouble();
        auto it = std::find_if(slipLines.begin(), slipLines.end(), [&](const SlipWork& s) { return s.row == at; });
        if (it == slipLines.end()) {
            slipLines.push_back({at, line.quantity, 0});
            it = slipLines.end() - 1;
        }
        it->returned = RoundQuantity(it->returned + q);
        if (it->returned > RoundQuantity(it->stored)) {
            refusal = lineName(r) + QStringLiteral("：退货数量合计%1大于此单剩余的数量%2，退货没有进行！")
                                        .arg(app::NumberText(it->returned), app::NumberText(RoundQuantity(it->stored)));
            break;
        }
        const stock::StockKey key = StockKeyOf(kind, line, grid.TextMatrix(r, kind.returnTargetColumn),
                                               kind.returnNewPriceColumn > 0
                                                   ? grid.TextMatrix(r, kind.returnNewPriceColumn)
                                                   : QString());
        auto st = std::find_if(stockRows.begin(), stockRows.end(), [&](const StockWork& s) { return sameKey(s.key, key); });
        if (st == stockRows.end()) stockRows.push_back({key, q, r, {}});
        else st->quantity = RoundQuantity(st->quantity + q);
    }
    for (StockWork& s : stockRows) {
        if (!refusal.isEmpty() || tx.Failed()) break;
        s.row = stock::FindStockRow(s.key);
        if (!s.row.ok) {
            tx.Fail(s.row.error);
            break;
        }
        if (!kind.stockOut) continue;
        if (!s.row.found) {
            refusal = lineName(s.firstRow) + QStringLiteral("：出库仓库%1已没有这批器械的库存，退货没有进行！")
                                                 .arg(s.key.warehouse);
        } else if (RoundQuantity(s.row.quantity) < s.quantity) {
            refusal = lineName(s.firstRow) + QStringLiteral("：出库仓库%1的库存量%2不足退货数量%3，退货没有进行！")
                                                 .arg(s.key.warehouse, app::NumberText(RoundQuantity(s.row.quantity)),
                                                      app::NumberText(s.quantity));
        }
    }
    if (!refusal.isEmpty()) {
        *message = refusal;
        return false;   // rolled back: nothing changes
    }
    for (const SlipWork& s : slipLines) {
        if (tx.Failed()) break;
        const double left = RoundQuantity(s.stored - s.returned);
        slip->Move(s.row);
        slip->SetField(6, left);
        if (!slip->Update()) break;
        // An emptied line goes, that line alone.
        if (left <= 0 && !app::ExecSql(app::SqlText(QStringLiteral("delete from %1 where rowid=?").arg(kind.table),
                                                    {slip->Value(s.row, 0)})))
            break;
    }
    for (const StockWork& s : stockRows) {
        if (tx.Failed()) break;
        QString error;
        bool ok;
        if (s.row.found) {
            // Stored to six decimals, as every quantity.
            const double n = RoundQuantity(s.row.quantity + (kind.stockOut ? -s.quantity : s.quantity));
            ok = stock::SetStockQuantity(s.key, n, &error);
        } else {
            ok = stock::AddStock(s.key, s.quantity, &error);
        }
        if (!ok) {
            tx.Fail(error);
            break;
        }
    }
    if (!tx.Commit()) {
        *message = QStringLiteral("退货没有完成，数据没有改变：") + tx.Error();
        return false;
    }
    return true;
}

}  // namespace forms
