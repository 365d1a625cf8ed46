/*
 * Builds the dialog that adds one return line to a return slip's grid, the picker over that slip's
 * lines, and the conversion of the grid rows into ledger lines for the commit. ReturnLineDialog
 * creates its frames and boxes from a ReturnKind. When a code is typed into box 0 or 1, it
 * searches the slip's lines into an in-place list. A line taken from the list or from the picker
 * is copied into the boxes by TakeCells. Confirm checks quantity, warehouse, stock and number
 * ranges, then merges the line into a matching grid row or appends a new row. The shared pickState
 * and listPickState_ hold 1 while a line is being taken, so that writing boxes 0 and 1 starts no
 * search. The dialog sets them to 2 at construction.
 */
#include "forms/returnlines.h"

#include "app/grid.h"
#include "app/money.h"
#include "app/textutil.h"
#include "app/widgets.h"
#include "forms/figureroom.h"
#include "ledger/returns.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <algorithm>

namespace forms {

using app::SameText;

// ---------------------------------------------------------------------------
PickerConfig SlipLinePickerConfig(const ReturnKind& kind, const QString& slipNumber) {
    PickerConfig config;
    config.formName = kind.pickerForm;
    config.caption = kind.pickerCaption;
    config.title = QStringLiteral(" 器械信息 ");
    config.columns = kind.lineColumns;
    config.showAll = kind.lines;
    // The show-all statement's where markers are bound to the trimmed slip number, so the picker
    // lists only that slip's lines.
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
    // txtSQL is set to the show-all statement before the picker opens, so its first ShowData lists
    // the whole slip.
    picker->txtSQL = picker->ShowAllStatement().Text();
    auto* number = new QLabel(QStringLiteral("单号为 ") + app::TrimBlanks(slipNumber), picker);
    number->setObjectName(QStringLiteral("Text1"));
    QFont f = number->font();
    f.setBold(true);
    number->setFont(f);
    number->adjustSize();
    // On the title's line, at the left.
    const QLabel* title = picker->findChild<QLabel*>(QStringLiteral("lblTitle"));
    // The number is centred vertically on the title's line. When there is no title label, it is
    // placed 60 twips from the top.
    number->move(Px(100), title ? title->geometry().center().y() - number->height() / 2 : Px(60));
    // The picker's right edge lines up with the dialog's.
    if (parent) {
        const QRect g = parent->frameGeometry();
        // The left edge is computed as parent left + parent width - picker width, so the two right
        // edges line up.
        picker->move(g.left() + g.width() - picker->width(), g.top());
    }
    return picker;
}

// ---------------------------------------------------------------------------
ReturnLineDialog::ReturnLineDialog(const ReturnKind& kind, const ReturnTarget& target, QWidget* parent)
    : QDialog(parent), kind_(kind), target_(target) {
    // kind_ is this dialog's own copy. Binding its lines statement to this slip limits every
    // Search to the slip's lines.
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
    // ReturnBox::frame indexes this array: 0 is the slip line frame, 1 the detail frame, 2 the
    // warehouse frame, and 3 the lower frame, or the dialog itself when there is no lower frame.
    QWidget* frames[4] = {left, detail_, store, lower};
    int rows[4] = {0, 0, 0, 0};
    int maxIndex = 0;
    for (const ReturnBox& b : kind_.boxes) maxIndex = std::max(maxIndex, b.index);
    // Indexes that no ReturnBox uses stay null, so Box returns nullptr for them.
    boxes_.assign(size_t(maxIndex) + 1, nullptr);
    // Each box's frame, its first row there and how many rows it takes, and its label.
    struct Placed {
        QWidget* box;
        QLabel* label;
        int frame;
        int row;
        int span;
    };
    std::vector<Placed> placed;
    for (const ReturnBox& b : kind_.boxes) {
        QWidget* frame = frames[b.frame];
        QWidget* box;
        const QString name = QStringLiteral("Text1(%1)").arg(b.index);
        // Hidden boxes take no row, multi-line boxes take two rows and all other boxes take one.
        const int span = b.hidden ? 0 : b.multiLine ? 2 : 1;
        if (b.multiLine) {
            auto* e = new QPlainTextEdit(frame);
            e->setReadOnly(!b.typed);
            box = e;
        } else {
            auto* e = new QLineEdit(frame);
            if (b.maxLength > 0) e->setMaxLength(b.maxLength);
            if (!b.typed) app::MakeReadOnly(e);
            const int index = b.index;
            // Only line edits report changes to BoxChanged. A multi-line box starts no search and
            // no amount update.
            connect(e, &QLineEdit::textChanged, this, [this, index] { BoxChanged(index); });
            box = e;
        }
        box->setObjectName(name);
        box->setFont(app::SongFont(10.5));
        // Boxes the user does not type into get the window colour as their background and focus
        // only by click, so Tab passes over them.
        if (!b.typed) {
            QPalette pal = box->palette();
            pal.setColor(QPalette::Base, pal.color(QPalette::Window));
            box->setPalette(pal);
            box->setFocusPolicy(Qt::ClickFocus);
        }
        // Every box's focus and key events go through eventFilter, which finds the box by its
        // place in boxes_.
        box->installEventFilter(this);
        QLabel* label = nullptr;
        if (b.hidden) {
            box->hide();
        } else {
            label = new QLabel(b.label, frame);
            label->setFont(app::SongFont(10.5));
            if (b.labelColor.isValid()) {
                QPalette pal = label->palette();
                pal.setColor(QPalette::WindowText, b.labelColor);
                label->setPalette(pal);
            }
            label->adjustSize();
        }
        placed.push_back({box, label, b.frame, rows[b.frame], span});
        // rows[f] counts the rows used in frame f so far, so each box starts where the previous
        // box of its frame ended.
        rows[b.frame] += span;
        boxes_[size_t(b.index)] = box;
    }

    // The frames and boxes for a row step (twips); returns where the last of
    // them ends. Rows of boxes stand one step apart inside their frames.
    const int labelWidth = 1500;
    const int boxHeight = 330;
    const int frameTitle = 300;   // a frame's first row below its caption
    const int framePad = 120;
    // A box's top is 300 + row * step twips, and a two-row box is step + 330 twips high. For
    // example, with step 400 a box on row 2 starts at 1100 twips.
    auto placeBoxes = [&](int step) {
        for (const Placed& p : placed) {
            const int boxWidth = p.frame == 0 ? 3300 : 3500;
            const int top = frameTitle + p.row * step;
            p.box->setGeometry(Px(120 + labelWidth), Px(top), Px(boxWidth),
                               Px(p.span > 1 ? (p.span - 1) * step + boxHeight : boxHeight));
            if (p.label) p.label->move(Px(120), Px(top) + (Px(boxHeight) - p.label->height()) / 2);
        }
        auto frameHeight = [&](int f) {
            // A frame is its caption, (rows - 1) steps, one box height and padding. For example, 3
            // rows at step 400 give 300 + 800 + 330 + 120 = 1550 twips. A frame with no rows is
            // sized as if it had one.
            return Px(frameTitle + (std::max(rows[f], 1) - 1) * step + boxHeight + framePad);
        };
        left->setGeometry(Px(120), Px(120), Px(5200), frameHeight(0));
        detail_->setGeometry(Px(5440), Px(120), W - Px(5560), frameHeight(1));
        if (lower != this) {
            // With a lower frame, the warehouse frame sits inside it on the right, and the lower
            // frame extends below the taller of the top frames.
            store->setGeometry(Px(5320), Px(frameTitle - 60), W - Px(5680), frameHeight(2));
            lower->setGeometry(Px(120), std::max(left->geometry().bottom(), detail_->geometry().bottom()) + Px(120),
                               W - Px(240), std::max(frameHeight(3), store->geometry().bottom() + Px(framePad)));
            return lower->geometry().bottom();
        }
        // Without a lower frame, the warehouse frame stands under the detail frame.
        store->setGeometry(Px(5440), detail_->geometry().bottom() + Px(120), W - Px(5560), frameHeight(2));
        int bottom = std::max(left->geometry().bottom(), store->geometry().bottom());
        // The boxes of no frame stand under the slip line frame.
        const int shift = left->geometry().bottom() + Px(120) - Px(frameTitle);
        for (const Placed& p : placed) {
            if (p.frame != 3) continue;
            p.box->move(p.box->x(), p.box->y() + shift);
            if (p.label) p.label->move(p.label->x(), p.label->y() + shift);
            // Hidden boxes do not push the bottom down.
            if (!p.box->isHidden()) bottom = std::max(bottom, p.box->geometry().bottom());
        }
        return bottom;
    };
    // The widest step, up to 400 twips, that leaves room for the buttons in
    // the dialog's height; never so small that boxes touch.
    const int H = Px(kind_.dialogHeight);
    const int buttonsRoom = Px(160 + 375 + 160);
    int step = 400;
    while (step > boxHeight + 30 && placeBoxes(step) + 1 + buttonsRoom > H) step -= 5;
    const int bottom = placeBoxes(step);

    list_ = new app::FlexGrid(this);
    list_->setObjectName(QStringLiteral("msgList"));
    // The list covers exactly the detail frame, and ShowList shows one or the other.
    list_->setGeometry(detail_->geometry());
    list_->installEventFilter(this);
    // A double-click takes the current row, just as Enter does.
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
        // room is what is left in the frame after the box's x, the bar and 60-pixel gaps. The box
        // is narrowed to the smaller of its width and that room.
        const int room = frame->width() - Px(60) - bar->width() - Px(60) - beside->x();
        beside->resize(std::min(Px(boxWidth), room), beside->height());
        bar->move(beside->geometry().right() + Px(60), beside->y() - Px(30));
    };
    // Both tool buttons need an existing widget beside them, so the kind must define box 0 and its
    // target box.
    toolButton(QStringLiteral("Toolbar1"), kind_.pickerButton, boxes_[0], 1800, &ReturnLineDialog::OpenSlipLinePicker);
    toolButton(QStringLiteral("Toolbar2"), QStringLiteral("打开仓库信息"), boxes_[size_t(kind_.targetBox)], 1200,
               &ReturnLineDialog::OpenWarehousePicker);

    confirm_ = new QPushButton(QStringLiteral("确定 "), this);
    confirm_->setObjectName(QStringLiteral("Cmdsave"));
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    cancel_->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {confirm_, cancel_}) b->setAutoDefault(false);
    // The buttons in the middle of the room below the boxes.
    const int buttonTop = bottom + 1 + std::max(Px(100), (H - bottom - 1 - Px(375)) / 2);
    confirm_->setGeometry(W / 2 - Px(1800), buttonTop, Px(1200), Px(375));
    cancel_->setGeometry(W / 2 + Px(600), buttonTop, Px(1200), Px(375));
    connect(confirm_, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // When the buttons reach below the planned height, the dialog grows to fit them.
    setFixedSize(W, std::max(H, cancel_->geometry().bottom() + Px(100)));
    // The prices, quantities and amounts read whole.
    std::vector<QLineEdit*> figures;
    // Indexes the kind does not use give a null box, which qobject_cast skips.
    for (int index : {kind_.priceBox, kind_.pickedBox, kind_.lineAmountBox, kind_.plannedPriceBox, kind_.quantityBox,
                      kind_.amountBox, kind_.newPriceBox})
        if (auto* e = qobject_cast<QLineEdit*>(Box(index))) figures.push_back(e);
    KeepFiguresWhole(this, figures);

    // The state 2 means that no pick is pending.
    if (kind_.pickState) *kind_.pickState = 2;
    listPickState_ = 2;
}

QWidget* ReturnLineDialog::Box(int index) const {
    // A negative or out-of-range index gives nullptr. Text then returns empty and SetText does
    // nothing.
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

void ReturnLineDialog::NormaliseNewPrice() {
    // A text that is no number stays as typed, an empty box stays empty.
    if (kind_.newPriceBox >= 0 && app::HasLeadingNumber(Text(kind_.newPriceBox)))
        SetText(kind_.newPriceBox, app::MoneyBoxText(Text(kind_.newPriceBox)));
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
        // Only the first show moves the focus to box 1, so a later show keeps the user's place.
        FocusBox(1, false);
    }
}

bool ReturnLineDialog::event(QEvent* e) {
    // Activation follows a picker closing over this dialog, and OnActivated then finishes a
    // pending pick.
    if (e->type() == QEvent::WindowActivate) OnActivated();
    return QDialog::event(e);
}

void ReturnLineDialog::OnActivated() {
    // It acts only while a pick is pending (1). The picked quantity is offered as the quantity,
    // selected so that typing replaces it.
    if (!kind_.pickState || *kind_.pickState != 1) return;
    ShowList(false);
    SetText(kind_.quantityBox, Text(kind_.pickedBox));
    FocusBox(kind_.quantityBox, true);
}

void ReturnLineDialog::BoxChanged(int index) {
    // Boxes 0 and 1 take the code and the short code. Typing into them searches unless a pick is
    // writing them.
    if (index == 0 || index == 1) {
        const bool picking = (kind_.pickState && *kind_.pickState == 1) || listPickState_ == 1;
        if (!picking) Search(index);
    }
    // The amount is recomputed from the price and the quantity whenever either one changes.
    if (index == kind_.priceBox || index == kind_.quantityBox)
        SetText(kind_.amountBox,
                app::MoneyProduct(Text(kind_.priceBox), Text(kind_.quantityBox)));
    // The warehouse name is read again on every change to the warehouse box, with a warning when
    // the read fails.
    if (index == kind_.targetBox) ReadTargetName(true);
}

bool ReturnLineDialog::ReadTargetName(bool warn, bool* found) {
    QStringList name;
    // The name list stays empty for an unknown warehouse. A warning is shown only when warn is
    // set.
    const bool read = targetNames_.Read(Text(kind_.targetBox), &name, warn ? this : nullptr);
    // An unread name is no unknown warehouse: it is told, not refused.
    SetText(kind_.targetNameBox, name.value(0));
    if (found) *found = !name.isEmpty();
    return read;
}

void ReturnLineDialog::Search(int index) {
    ShowList(true);
    const QString typed = Text(index);
    // The typed text is matched as a trimmed prefix, so "ab " becomes "ab%".
    const QString pattern = typed.isEmpty() ? QString() : app::TrimBlanks(typed) + QLatin1Char('%');
    const QString column = index == 0 ? kind_.codeColumn : kind_.shortCodeColumn;
    QString status;
    // The condition is ANDed to the lines statement bound to this slip in the constructor.
    const app::SqlText sql = kind_.lines.Filtered(column + QStringLiteral(" like ?"), {pattern});
    if (!FillGrid(list_, kind_.lineColumns, sql, CurrentRowRule::Heading, {}, nullptr, &status)) {
        // What was typed stays: the failure is told once.
        app::WarnReadFailed(status, this);
        return;
    }
    // The first data row becomes current, so Enter or a single match takes it.
    if (list_->Rows() > 1) list_->SetRow(1);
}

void ReturnLineDialog::TakeListRow() {
    // While TakeCells writes boxes 0 and 1, the state 1 keeps BoxChanged from starting a search.
    // It returns to 2 at the end.
    listPickState_ = 1;
    if (list_->Rows() > 1) {
        // When no data row is current, row 1 is taken.
        const int row = list_->Row() >= 1 ? list_->Row() : 1;
        QStringList cells;
        // cells[i] is grid column i+1, which is why TakeCells reads column - 1.
        for (int c = 1; c < list_->Cols(); ++c) cells << app::TrimBlanks(list_->TextMatrix(row, c));
        TakeCells(cells);
    }
    ShowList(false);
    SetText(kind_.quantityBox, Text(kind_.pickedBox));
    FocusBox(kind_.quantityBox, true);
    listPickState_ = 2;
}

void ReturnLineDialog::TakeCells(const QStringList& cells) {
    // Each rowCopy pair fills a box from a list column. A missing cell gives an empty box.
    for (const auto& [box, column] : kind_.rowCopy) SetText(box, cells.value(column - 1));
    // The last line column holds the slip line's rowid, which Confirm matches against the grid's
    // identity column.
    rowid_ = cells.value(int(kind_.lineColumns.size()) - 1).toLongLong();
    // The line's own warehouse becomes the default target. Through BoxChanged, this also reads its
    // name.
    SetText(kind_.targetBox, Text(kind_.warehouseBox));
    // The new price starts as the planned price, so Confirm asks its question only after the user
    // changes it.
    if (kind_.newPriceBox >= 0) SetText(kind_.newPriceBox, Text(kind_.plannedPriceBox));
}

void ReturnLineDialog::OpenSlipLinePicker() {
    LookupPicker* picker = MakeSlipLinePicker(kind_, target_.slipNumber, this);
    // The chooser copies the chosen cells and finishes the pick. OpenModal's after runs
    // OnActivated again once the picker has closed.
    picker->chooser = [this](const QStringList& cells) {
        TakeCells(cells);
        OnActivated();
    };
    OpenModal(picker, [this] { OnActivated(); });
}

void ReturnLineDialog::OpenWarehousePicker() {
    if (!kind_.openWarehousePicker) return;
    // The picker writes the boxes; closing it is an activation of this dialog.
    if (QDialog* picker = kind_.openWarehousePicker(this, kind_.warehouseTarget))
        connect(picker, &QDialog::finished, this, [this] { OnActivated(); });
}

void ReturnLineDialog::Refuse(const QString& message, int focusBox, bool select) {
    Warn(message, this);
    FocusBox(focusBox, select);
}

void ReturnLineDialog::RefuseUnread(const QString& failure) {
    // The warehouse box keeps what was typed: the read may well succeed next time.
    Refuse(app::ReadFailedText(failure), kind_.targetBox, false);
}

double ReturnLineDialog::PickedQuantity() const { return app::Val(app::TrimBlanks(Text(kind_.pickedBox))); }

bool ReturnLineDialog::Confirm() {
    const ReturnKind& k = kind_;
    // 确定 leaves the new price box as the click on it does, also when the
    // box was left while the dialog stood behind a message.
    NormaliseNewPrice();
    // An empty box 2 means that no slip line has been taken.
    if (app::TrimBlanks(Text(2)).isEmpty()) {
        Refuse(k.noLineMessage, 0, false);
        return false;
    }
    const double q = app::Val(app::TrimBlanks(Text(k.quantityBox)));
    // The negated test also refuses a quantity that is not a number.
    if (!(q > 0)) {
        Refuse(k.badQuantityMessage, k.quantityBox, true);
        return false;
    }
    const QString warehouse = app::TrimBlanks(Text(k.targetBox));
    if (warehouse.isEmpty()) {
        Refuse(k.noWarehouseMessage, k.targetBox, false);
        return false;
    }
    // The warehouse is read again when its name could not be read, and (a
    // return that brings the stock in) to know that it exists.
    const bool mustExist = !k.unknownWarehouseMessage.isEmpty();
    // mustExist is set by a kind that gives an unknown-warehouse message.
    if (targetNames_.Failed() || mustExist) {
        bool found = false;
        if (!ReadTargetName(false, &found)) {
            RefuseUnread(targetNames_.Failure());
            return false;
        }
        if (mustExist && !found) {
            Refuse(k.unknownWarehouseMessage, k.targetBox, false);
            return false;
        }
    }
    const double picked = PickedQuantity();
    // The return cannot be larger than the quantity on the slip line.
    if (picked < q) {
        Refuse(k.overPickedMessage, k.quantityBox, true);
        return false;
    }
    // The stock row keeps the new planned price: it must be a figure that can be counted.
    if (k.newPriceBox >= 0 && app::TypedLineFault(Text(k.newPriceBox)) != app::RangeFault::None) {
        Refuse(k.badNewPriceMessage, k.newPriceBox, true);
        return false;
    }
    if (k.newPriceBox >= 0 &&
        app::Val(app::TrimBlanks(Text(k.plannedPriceBox))) != app::Val(app::TrimBlanks(Text(k.newPriceBox)))) {
        if (app::MsgBox(QStringLiteral("退货后的新预售价和原来的预售价不同,确定按此预售价吗？"), app::MsgIcon::Question,
                        QStringLiteral("询问"), app::MsgButtons::YesNo, this) == app::MsgAnswer::No) {
            SetText(k.newPriceBox, QString());
            activateWindow();   // back from the question: Tab and Enter act in this dialog again
            FocusBox(k.newPriceBox, false);
            return false;
        }
    }
    // The quantity is rewritten in its normal number text before the grid stores it.
    SetText(k.quantityBox, app::NumberText(q));

    app::FlexGrid* grid = target_.grid;
    const int id = k.IdentityColumn();
    // Every return line of this slip line counts, whatever its warehouse;
    // quantities are counted in decimal as the cells show them.
    int mergeRow = -1;
    app::NumberSum onSlipLine;
    onSlipLine.Add(q);
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, id).toLongLong() != rowid_) continue;
        onSlipLine.Add(grid->TextMatrix(r, k.returnQuantityColumn));
        if (mergeRow < 0 && SameText(grid->TextMatrix(r, k.returnTargetColumn), warehouse) &&
            (k.returnNewPriceColumn < 0 ||
             app::Val(grid->TextMatrix(r, k.returnNewPriceColumn)) == app::Val(Text(k.newPriceBox))))
            mergeRow = r;
    }
    app::NumberSum left;
    left.Add(picked);
    left.Subtract(onSlipLine);
    if (left.Sign() < 0) {
        Refuse(k.overTotalMessage, k.quantityBox, true);
        return false;
    }
    // The line's amount (merged: with the quantity it joins) and the return's
    // total with it must be countable, and what the slip line keeps must be
    // stored exactly.
    app::NumberSum joined;
    // mergeRow is never 0, because data rows start at 1.
    if (mergeRow > 0) {
        joined.Add(grid->TextMatrix(mergeRow, k.returnQuantityColumn));
        joined.Add(q);
    }
    // The merged text is the joined quantity. For example, an existing 3 plus q 2 gives "5".
    const QString merged = mergeRow > 0 ? joined.Text() : QString();
    double kept;
    if (!left.Stored(&kept)) {
        Refuse(k.badQuantityMessage, k.quantityBox, true);
        return false;
    }
    // The line's price and quantity, the current total of the amount column and the merged
    // quantity must all stay within the range that can be counted.
    if (app::TypedLineFault(Text(k.priceBox), Text(k.quantityBox), grid->SumCents(k.returnAmountColumn), merged) !=
        app::RangeFault::None) {
        Refuse(k.badQuantityMessage, k.quantityBox, true);
        return false;
    }

    // The slip line as stored now, and the stock row the return draws on or
    // comes into. A read that fails is said as such, never taken for a
    // shortage; a line gone from the slip meanwhile is said as such too.
    const ledger::SlipLine line = ledger::ReadSlipLine(k.slip, rowid_);
    // A read that succeeded but found no line means the line has left the slip since it was
    // picked.
    if (line.ok && !line.found) {
        Refuse(ledger::kSlipLineGoneText, 0, false);
        return false;
    }
    ledger::StockLookup row;
    // For a return that brings stock in, the new price is part of the stock key. A stock-out
    // return uses an empty price.
    if (line.found)
        row = ledger::FindStockRow(
            ledger::ReturnStockKey(k.slip, line, warehouse, k.slip.stockOut ? QString() : Text(k.newPriceBox)));
    if (!line.ok || !row.ok) {
        RefuseUnread(!line.ok ? line.error : row.error);
        return false;
    }
    // rest is the stock quantity minus q minus the grid rows drawing on the same stock row. For
    // example, stock 10, q 4 and another row of 5 leave 1, which is enough.
    if (k.slip.stockOut) {
        // The stock row must hold this line and every return line already on it.
        QString unread;
        bool enough = row.found;
        if (enough) {
            app::NumberSum rest;
            rest.Add(row.quantity);
            rest.Subtract(q);
            // The loop stops at the first failed read, which is then reported instead of a
            // shortage.
            for (int r = 1; r < grid->Rows() && unread.isEmpty(); ++r) {
                const ledger::SlipLine other = ledger::ReadSlipLine(k.slip, grid->TextMatrix(r, id).toLongLong());
                if (!other.found) {
                    unread = other.error;
                    continue;
                }
                const ledger::StockLookup o =
                    ledger::FindStockRow(ledger::ReturnStockKey(k.slip, other, grid->TextMatrix(r, k.returnTargetColumn), QString()));
                unread = o.error;
                if (o.ok && o.found && o.rowid == row.rowid) rest.Subtract(grid->TextMatrix(r, k.returnQuantityColumn));
            }
            enough = rest.Sign() >= 0;
            // What the row keeps must be stored exactly.
            double stays;
            if (unread.isEmpty() && enough && !rest.Stored(&stays)) {
                Refuse(k.badQuantityMessage, k.quantityBox, true);
                return false;
            }
        }
        if (!unread.isEmpty()) {
            RefuseUnread(unread);
            return false;
        }
        if (!enough) {
            // The short warehouse is cleared so the user chooses another one.
            SetText(k.targetBox, QString());
            Refuse(k.stockShortMessage, k.targetBox, false);
            return false;
        }
    } else {
        // Coming back: what the row it comes into will hold (with the line
        // it joins) must be stored exactly.
        app::NumberSum into;
        if (row.found) into.Add(row.quantity);
        // The joined quantity already includes the grid row being merged into, so q is not added a
        // second time.
        if (mergeRow > 0) into.Add(joined);
        else into.Add(q);
        double holds;
        if (!into.Stored(&holds)) {
            Refuse(k.badQuantityMessage, k.quantityBox, true);
            return false;
        }
    }

    if (mergeRow > 0) {
        // A merged row gets the new quantity and an amount recomputed from its own price.
        grid->SetTextMatrix(mergeRow, k.returnQuantityColumn, merged);
        grid->SetTextMatrix(mergeRow, k.returnAmountColumn,
                            app::MoneyProduct(grid->TextMatrix(mergeRow, k.returnPriceColumn), merged));
    } else {
        // A new row maps returnBoxes[c] to grid column c+1. kIdentityBox writes the slip line's
        // rowid there.
        const int row = grid->Rows();
        grid->SetRows(row + 1);
        for (size_t c = 0; c < k.returnBoxes.size(); ++c) {
            const int box = k.returnBoxes[c];
            grid->SetTextMatrix(row, int(c) + 1, box == kIdentityBox ? QString::number(rowid_) : Text(box));
        }
    }
    // The last row is made current and the dialog accepted before the opener's recompute runs.
    grid->SetRow(grid->Rows() - 1);
    accept();
    if (target_.recompute) target_.recompute();
    return true;
}

bool ReturnLineDialog::eventFilter(QObject* watched, QEvent* event) {
    // In the list, Enter takes the row, and Esc is swallowed so the dialog stays open. All other
    // keys reach the grid.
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
    // The watched widget is looked up among the boxes. Any other widget gets the default handling.
    const int index = int(std::find(boxes_.begin(), boxes_.end(), w) - boxes_.begin());
    if (size_t(index) >= boxes_.size()) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn && (index == 0 || index == 1)) {
        // Entering a code box ends any pending pick, so typing searches again.
        if (kind_.pickState) *kind_.pickState = 2;
    } else if (event->type() == QEvent::FocusOut) {
        if (index == kind_.quantityBox && !Text(index).isEmpty())
            SetText(index, app::NumberText(app::Val(Text(index))));
        if (index == kind_.newPriceBox) NormaliseNewPrice();
    } else if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Escape) {
            // Esc in any box cancels the dialog.
            reject();
            return true;
        }
        if ((index == 0 || index == 1) && k->key() == Qt::Key_F2) {
            OpenSlipLinePicker();
            return true;
        }
        if ((index == 0 || index == 1) && IsEnterKey(k)) {
            // Enter in a code box moves to the other code box when the list is hidden or empty.
            // With exactly one match it takes that match, and otherwise it moves to the list.
            const int dataRows = list_->Rows() - 1;
            if (!ListShown() || dataRows < 1) FocusBox(index == 0 ? 1 : 0, false);
            else if (dataRows == 1) TakeListRow();
            else list_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (index == kind_.quantityBox && IsEnterKey(k)) {
            // Enter in the quantity box confirms only when the quantity is positive. Either way
            // the key is consumed.
            if (app::Val(app::TrimBlanks(Text(index))) > 0) Confirm();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
std::vector<ledger::ReturnLine> ReturnLines(const ReturnKind& kind, const app::FlexGrid& grid) {
    std::vector<ledger::ReturnLine> lines;
    for (int r = 1; r < grid.Rows(); ++r) {
        ledger::ReturnLine l;
        // Each data row becomes one ledger line. Column 1 holds the device, and the other fields
        // come from the kind's column indexes.
        l.slipLine = grid.TextMatrix(r, kind.IdentityColumn()).toLongLong();
        l.device = grid.TextMatrix(r, 1);
        l.name = grid.TextMatrix(r, kind.returnNameColumn);
        l.batch = grid.TextMatrix(r, kind.returnBatchColumn);
        l.quantity = app::Val(grid.TextMatrix(r, kind.returnQuantityColumn));
        l.warehouse = grid.TextMatrix(r, kind.returnTargetColumn);
        if (kind.returnNewPriceColumn > 0) l.newPrice = grid.TextMatrix(r, kind.returnNewPriceColumn);
        lines.push_back(l);
    }
    return lines;
}

bool CommitReturn(const ReturnKind& kind, const QString& slipNumber, const app::FlexGrid& grid,
                  QString* message) {
    // The grid's lines are handed to the ledger, which fills message.
    return ledger::CommitReturn(kind.slip, slipNumber, ReturnLines(kind, grid), message);
}

}  // namespace forms
