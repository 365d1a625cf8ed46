/*
 * Builds a fixed-size dialog from a FormConfig: group-box frames, one box per field (line,
 * read-only line, multi-line, editable combo or date) with its label, an optional suffix and
 * picker button, then the save and exit buttons and the tab order. boxes_ runs parallel to
 * form_.fields, so every box is addressed by field index, and Text and SetText read and write
 * whichever widget type it is. The keys and focus changes of each box go through eventFilter,
 * which drives the Enter chain, Esc, F2, the number formatting on leaving a box and the hooks a
 * subclass overrides. showEvent runs FormLoaded once and then focuses the first box.
 */
#include "forms/editform.h"

#include "app/grid.h"
#include "app/look.h"
#include "app/seams.h"
#include "app/textutil.h"
#include "app/widgets.h"
#include "forms/figureroom.h"

#include <algorithm>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace forms {

EditField MakeField(const char* name, const char* label, const char* column, int maxLength, int enter) {
    // Converts the UTF-8 literals; all other members keep their defaults.
    EditField f;
    f.name = QString::fromUtf8(name);
    f.label = QString::fromUtf8(label);
    f.column = QString::fromUtf8(column);
    f.maxLength = maxLength;
    f.enter = enter;
    return f;
}

QString BoxText(const QWidget* window, const QString& name) {
    if (!window) return QString();
    // findChildren searches recursively by object name, and the first match of a supported type
    // wins. A date box or an unmatched name gives empty text.
    for (QWidget* w : window->findChildren<QWidget*>(name)) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    }
    return QString();
}

// Returns false when no child with that name is a line, multi-line or combo box.
bool SetBoxText(QWidget* window, const QString& name, const QString& text) {
    if (!window) return false;
    for (QWidget* w : window->findChildren<QWidget*>(name)) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(text);
            return true;
        }
        if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            p->setPlainText(text);
            return true;
        }
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            c->setEditText(text);
            return true;
        }
    }
    return false;
}

EditForm::EditForm(const FormConfig& form, QWidget* parent) : QDialog(parent), form_(form) {
    app::EnableEnterOnButtons();
    setObjectName(form_.formName);
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(form_.caption);
    const QFont font = app::SongFont(10.5);

    for (const EditFrame& fr : form_.frames) {
        auto* frame = new QGroupBox(fr.caption, this);
        frame->setFont(font);
        if (!fr.name.isEmpty()) frame->setObjectName(fr.name);
        frame->setGeometry(Px(fr.rect.left()), Px(fr.rect.top()), Px(fr.rect.width()), Px(fr.rect.height()));
        frames_.push_back(frame);
    }
    // A box with an empty rect is stacked at left 1440, width form.width - 1800, with 60 between
    // boxes. For a line, a line and then a multi-line box the tops are 120, 510 and 900, and the
    // next one starts at 1650. Rects are in form units, which Px converts.
    int stackedTop = 120;
    for (size_t i = 0; i < form_.fields.size(); ++i) {
        const EditField& f = form_.fields[i];
        QRect r = f.box;
        if (r.isEmpty()) {
            const int h = f.kind == FieldKind::MultiLine ? 690 : 330;
            r = QRect(1440, stackedTop, form_.width - 1440 - 360, h);
            stackedTop += h + 60;
        }
        QWidget* box = nullptr;
        switch (f.kind) {
        case FieldKind::MultiLine: {
            auto* e = new QPlainTextEdit(this);
            e->setTabChangesFocus(true);
            e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // A multi-line box has no length limit of its own, so OnChanged enforces maxLength.
            connect(e, &QPlainTextEdit::textChanged, this, [this, i] { OnChanged(int(i)); });
            box = e;
            break;
        }
        case FieldKind::Combo: {
            auto* c = new QComboBox(this);
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            c->addItems(f.items);
            // The combo starts with no item and empty text, and NoInsert keeps typed text out of
            // the list. Keys reach the inner line edit, so the filter goes there too, and FieldAt
            // maps it back to the field.
            c->setCurrentIndex(-1);
            c->setEditText(QString());
            c->lineEdit()->installEventFilter(this);
            if (f.maxLength > 0) c->lineEdit()->setMaxLength(f.maxLength);
            connect(c, &QComboBox::editTextChanged, this, [this, i] { OnChanged(int(i)); });
            box = c;
            break;
        }
        case FieldKind::Date: {
            // Starts at today. It has no change connection, so OnChanged never fires for a date
            // box.
            auto* d = new QDateEdit(QDate::currentDate(), this);
            d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            d->setCalendarPopup(true);
            box = d;
            break;
        }
        case FieldKind::Line:
        case FieldKind::ReadOnly: {
            auto* e = new QLineEdit(this);
            if (f.maxLength > 0) e->setMaxLength(f.maxLength);
            // takesFocus decides whether the read-only box can be tabbed into at all. Its base is
            // painted in the button colour.
            if (f.kind == FieldKind::ReadOnly) {
                app::MakeReadOnly(e);
                e->setFocusPolicy(f.takesFocus ? Qt::StrongFocus : Qt::NoFocus);
                QPalette pal = e->palette();
                pal.setColor(QPalette::Base, palette().color(QPalette::Button));
                e->setPalette(pal);
            }
            connect(e, &QLineEdit::textChanged, this, [this, i] { OnChanged(int(i)); });
            box = e;
            break;
        }
        }
        box->setObjectName(f.name);
        box->setFont(font);
        box->setGeometry(Px(r.left()), Px(r.top()), Px(r.width()), Px(r.height()));
        box->installEventFilter(this);
        boxes_.push_back(box);

        auto* label = new QLabel(f.label, this);
        label->setFont(font);
        if (f.labelColor.isValid()) {
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, f.labelColor);
            label->setPalette(pal);
        }
        label->adjustSize();
        // A label goes above the box only for a multi-line box placed explicitly right of 2000 and
        // not marked labelBeside. Otherwise it goes left of the box with a 4 px gap, at x 2 or
        // more.
        if (f.kind == FieldKind::MultiLine && !f.labelBeside && !f.box.isEmpty() && f.box.left() > 2000)
            label->move(Px(r.left()), Px(r.top()) - label->height() - 4);   // label above the box
        else
            label->move(std::max(2, Px(r.left()) - label->width() - 4), Px(r.top()) + 3);
        label->setBuddy(box);

        if (!f.suffix.isEmpty()) {
            auto* after = new QLabel(f.suffix, this);
            after->setFont(font);
            after->adjustSize();
            after->move(Px(r.right()) + 4, Px(r.top()) + 3);
        }
        if (!f.pickerButton.isEmpty()) {
            auto* b = new QToolButton(this);
            b->setText(f.pickerButton);
            b->setObjectName(f.name + QStringLiteral("Picker"));
            b->setFocusPolicy(Qt::NoFocus);
            b->adjustSize();
            b->move(Px(r.right()) + 8, Px(r.top()) - 2);
            // The picker button calls FieldF2 directly, whether or not the box takes the F2 key.
            connect(b, &QToolButton::clicked, this, [this, i] { FieldF2(int(i)); });
        }
    }

    // Pixel bottom of the lowest box or frame, used to place the buttons when the form has no
    // fixed height.
    int bottom = 0;
    for (QWidget* b : boxes_) bottom = std::max(bottom, b->geometry().bottom());
    for (QWidget* f : frames_) bottom = std::max(bottom, f->geometry().bottom());
    save_ = new QPushButton(form_.saveCaption, this);
    save_->setObjectName(QStringLiteral("Cmdsave"));
    exit_ = new QPushButton(form_.exitCaption, this);
    exit_->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {save_, exit_}) {
        // Neither button is a default, so Enter never presses one; Enter acts only through the
        // boxes' chain.
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFont(font);
    }
    // With a fixed height the buttons sit 600 form units above the bottom, otherwise 300 below the
    // lowest box. They are centred, with 240 either side of the middle.
    const int buttonTop = form_.height > 0 ? Px(form_.height) - Px(600) : bottom + Px(300);
    save_->setGeometry(Px(form_.width) / 2 - Px(1455) - Px(240), buttonTop, Px(1455), Px(375));
    exit_->setGeometry(Px(form_.width) / 2 + Px(240), buttonTop, Px(1455), Px(375));
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
    QWidget* previous = nullptr;
    // Names not found are skipped. Tool buttons get TabFocus so they join the chain, although they
    // are made with NoFocus.
    for (const QString& name : form_.tabOrder) {
        QWidget* next = findChild<QWidget*>(name);
        if (!next) continue;
        if (qobject_cast<QToolButton*>(next)) next->setFocusPolicy(Qt::TabFocus);
        if (previous) setTabOrder(previous, next);
        previous = next;
    }
    // The height without a fixed value is the button top plus the button height plus 240.
    setFixedSize(Px(form_.width), form_.height > 0 ? Px(form_.height) : buttonTop + Px(375) + Px(240));
    std::vector<QLineEdit*> figures;
    // Only line boxes marked figure are passed on; a figure flag on any other kind is ignored.
    for (size_t i = 0; i < form_.fields.size(); ++i)
        if (form_.fields[i].figure)
            if (auto* e = qobject_cast<QLineEdit*>(boxes_[i])) figures.push_back(e);
    if (!figures.empty()) KeepFiguresWhole(this, figures);
}

int EditForm::FieldIndex(const QString& name) const {
    for (size_t i = 0; i < form_.fields.size(); ++i)
        if (form_.fields[i].name == name) return int(i);
    return -1;
}

QLineEdit* EditForm::LineBox(int field) const { return qobject_cast<QLineEdit*>(Box(field)); }

// boxes_.at throws for an index outside the fields. A date reads as yyyy-MM-dd, the format SetText
// parses.
QString EditForm::Text(int field) const {
    QWidget* w = boxes_.at(size_t(field));
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* d = qobject_cast<QDateEdit*>(w)) return d->date().toString(QStringLiteral("yyyy-MM-dd"));
    return QString();
}

void EditForm::SetText(int field, const QString& text) {
    QWidget* w = boxes_.at(size_t(field));
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        app::SetProgramText(e, text);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        // programWrite_ keeps OnChanged from cutting text that the program sets.
        programWrite_ = true;
        p->setPlainText(text);
        programWrite_ = false;
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->lineEdit() && c->lineEdit()->maxLength() < text.size())
            c->lineEdit()->setMaxLength(int(text.size()));   // never cut, as above
        c->setEditText(text);
    } else if (auto* d = qobject_cast<QDateEdit*>(w)) d->setDate(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")));
}

QString EditForm::Trimmed(int field) const { return app::TrimBlanks(Text(field)); }

double EditForm::Number(int field) const { return app::Val(Trimmed(field)); }

void EditForm::FocusField(int field, bool selectAll) {
    // Ignores -1 and any index outside the boxes, so callers may pass "no field".
    if (field < 0 || size_t(field) >= boxes_.size()) return;
    QWidget* b = boxes_[size_t(field)];
    b->setFocus(Qt::OtherFocusReason);
    if (selectAll)
        if (auto* e = qobject_cast<QLineEdit*>(b)) e->selectAll();
}

void EditForm::Refuse(const QString& message, int field, bool clear) {
    // The warning comes first, then the optional clearing, then the focus moves back to the box.
    Warn(message, this);
    if (clear) SetText(field, QString());
    FocusField(field);
}

QWidget* EditForm::Frame(const QString& name) const {
    for (QWidget* f : frames_)
        if (f->objectName() == name) return f;
    return nullptr;
}

void EditForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        // FormLoaded fills the boxes before the first box gets the focus.
        FormLoaded();
        FocusField(form_.firstFocus);
    }
}

void EditForm::Normalise(int field) {
    const EditField& f = form_.fields[size_t(field)];
    // Only Money and Plain boxes are formatted. keepEmpty leaves an empty box empty instead of
    // writing a number into it.
    if (f.format != FieldFormat::Money && f.format != FieldFormat::Plain) return;
    if (f.keepEmpty && Text(field).isEmpty()) return;
    if (f.format == FieldFormat::Money) SetText(field, app::MoneyBoxText(Trimmed(field)));
    else SetText(field, app::NumberText(app::Val(Trimmed(field))));
}

void EditForm::OnChanged(int field) {
    const EditField& f = form_.fields[size_t(field)];
    // Cutting the text re-enters this handler with text that fits; that second call updates the
    // short code and the hook, and the return stops the first call from doing so again.
    if (f.kind == FieldKind::MultiLine && f.maxLength > 0 && !programWrite_) {
        auto* e = qobject_cast<QPlainTextEdit*>(boxes_[size_t(field)]);
        if (e->toPlainText().size() > f.maxLength) {
            e->setPlainText(e->toPlainText().left(f.maxLength));   // runs this handler again
            e->moveCursor(QTextCursor::End);
            return;
        }
    }
    // Typing in the source box rewrites the short-code box through shortCodeOf each time.
    if (field == form_.shortCodeSource && form_.shortCodeField >= 0 && form_.shortCodeOf)
        SetText(form_.shortCodeField, form_.shortCodeOf(Text(field)));
    FieldChanged(field);
}

int EditForm::FieldAt(QObject* watched) const {
    for (size_t i = 0; i < boxes_.size(); ++i) {
        QWidget* b = boxes_[i];
        if (watched == b) return int(i);
        // A combo's inner line edit counts as the combo's field.
        if (auto* c = qobject_cast<QComboBox*>(b); c && watched == c->lineEdit()) return int(i);
    }
    return -1;
}

bool EditForm::eventFilter(QObject* watched, QEvent* event) {
    const int field = FieldAt(watched);
    if (field < 0) return QDialog::eventFilter(watched, event);
    const EditField& f = form_.fields[size_t(field)];
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(k)) {
            // FieldEnter gets the first chance. Otherwise a field index moves the focus, selecting
            // all when the target asks for it; kEnterSave saves; kEnterNewLine in a multi-line box
            // lets the newline through; any other value swallows Enter.
            if (FieldEnter(field)) return true;
            if (f.enter >= 0) FocusField(f.enter, form_.fields[size_t(f.enter)].selectOnEnter);
            else if (f.enter == kEnterSave) Save();
            else if (f.enter == kEnterNewLine && f.kind == FieldKind::MultiLine) return false;
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            // Esc is swallowed in every box and closes the dialog only when the box is marked
            // escCloses.
            if (f.escCloses) reject();
            return true;
        }
        if (k->key() == Qt::Key_F2) {
            // F2 is always swallowed and reaches the hook only when the box takes the F2 key.
            if (f.f2Key) FieldF2(field);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // A box left while the window had lost the focus counts as left once
        // another box gets it.
        if (leftWhileInactive_ >= 0 && leftWhileInactive_ != field) {
            const int left = leftWhileInactive_;
            leftWhileInactive_ = -1;
            Normalise(left);
            FieldLeft(left);
        }
        leftWhileInactive_ = -1;
        FieldFocused(field);
        break;
    case QEvent::FocusOut: {
        // A combo's inner line edit also loses focus, and skipping it here handles the leaving
        // once, on the box itself.
        if (watched != boxes_[size_t(field)]) break;
        // Only leaving the box counts: a message box or another program taking
        // the window's focus leaves the entry as typed.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The leaving is deferred until another box gets the focus; see FocusIn above.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) leftWhileInactive_ = field;
        else {
            Normalise(field);
            FieldLeft(field);
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void EditForm::keyPressEvent(QKeyEvent* e) {
    // Nothing outside the boxes acts on Enter.
    if (IsEnterKey(e)) return;   // Enter acts only through the boxes' chain
    // Esc elsewhere (a button, the date) closes only a dialog whose boxes close with it.
    if (e->key() == Qt::Key_Escape &&
        std::none_of(form_.fields.begin(), form_.fields.end(), [](const EditField& f) { return f.escCloses; }))
        return;
    // Everything else, including an Esc when some box is marked escCloses, goes to QDialog, where
    // Esc rejects.
    QDialog::keyPressEvent(e);
}

}  // namespace forms
