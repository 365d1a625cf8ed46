#include "forms/editdialog.h"

#include "app/grid.h"
#include "app/seams.h"
#include "app/textutil.h"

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
    EditField f;
    f.name = QString::fromUtf8(name);
    f.label = QString::fromUtf8(label);
    f.column = QString::fromUtf8(column);
    f.maxLength = maxLength;
    f.enter = enter;
    return f;
}


namespace {

QString FieldText(const app::ResultSet& rs, int pos) {
    if (pos < 0 || pos >= rs.FieldCount() || rs.IsNull(pos)) return QString();
    const QVariant v = rs.Field(pos);
    if (v.typeId() == QMetaType::Double) return app::NumberText(v.toDouble());
    return v.toString();
}
}  // namespace

EditorFactory EditorFor(const EditConfig& (*config)()) {
    return [config](QWidget* parent, const app::SqlText& record, RecordView* view) -> QDialog* {
        auto* d = new EditDialog(config(), parent);
        d->txtSQL = record;
        d->SetTarget(view, dynamic_cast<QObject*>(view));
        return d;
    };
}

EditDialog::EditDialog(const EditConfig& config, QWidget* parent) : QDialog(parent), config_(config) {
    setObjectName(config_.formName);
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(config_.caption);
    const QFont font = app::SongFont(10.5);

    for (const EditFrame& fr : config_.frames) {
        auto* frame = new QGroupBox(fr.caption, this);
        frame->setFont(font);
        frame->setGeometry(Px(fr.rect.left()), Px(fr.rect.top()), Px(fr.rect.width()), Px(fr.rect.height()));
    }
    int stackedTop = 120;
    for (size_t i = 0; i < config_.fields.size(); ++i) {
        const EditField& f = config_.fields[i];
        QRect r = f.box;
        if (r.isEmpty()) {
            const int h = f.kind == FieldKind::MultiLine ? 690 : 330;
            r = QRect(1440, stackedTop, config_.width - 1440 - 360, h);
            stackedTop += h + 60;
        }
        QWidget* box = nullptr;
        switch (f.kind) {
        case FieldKind::MultiLine: {
            auto* e = new QPlainTextEdit(this);
            e->setTabChangesFocus(true);
            e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            connect(e, &QPlainTextEdit::textChanged, this, [this, i] { OnChanged(int(i)); });
            box = e;
            break;
        }
        case FieldKind::Combo: {
            auto* c = new QComboBox(this);
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            c->addItems(f.items);
            c->setCurrentIndex(-1);
            c->setEditText(QString());
            c->lineEdit()->installEventFilter(this);
            if (f.maxLength > 0) c->lineEdit()->setMaxLength(f.maxLength);
            connect(c, &QComboBox::editTextChanged, this, [this, i] { OnChanged(int(i)); });
            box = c;
            break;
        }
        case FieldKind::Date: {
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
            if (f.kind == FieldKind::ReadOnly) {
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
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
        label->adjustSize();
        if (f.kind == FieldKind::MultiLine && !f.box.isEmpty() && f.box.left() > 2000)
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
            connect(b, &QToolButton::clicked, this, [this, i] {
                if (config_.f2) config_.f2(*this, int(i));
            });
        }
    }

    int bottom = 0;
    for (QWidget* b : boxes_) bottom = std::max(bottom, b->geometry().bottom());
    save_ = new QPushButton(config_.saveCaption, this);
    save_->setObjectName(QStringLiteral("Cmdsave"));
    exit_ = new QPushButton(config_.exitCaption, this);
    exit_->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {save_, exit_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFont(font);
    }
    const int buttonTop = config_.height > 0 ? Px(config_.height) - Px(600) : bottom + Px(300);
    save_->setGeometry(Px(config_.width) / 2 - Px(1455) - Px(240), buttonTop, Px(1455), Px(375));
    exit_->setGeometry(Px(config_.width) / 2 + Px(240), buttonTop, Px(1455), Px(375));
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(Px(config_.width), config_.height > 0 ? Px(config_.height) : buttonTop + Px(375) + Px(240));
}

void EditDialog::SetTarget(RecordView* view, QObject* object) {
    target = view;
    targetObject = object;
}

int EditDialog::FieldIndex(const QString& name) const {
    for (size_t i = 0; i < config_.fields.size(); ++i)
        if (config_.fields[i].name == name) return int(i);
    return -1;
}

QString EditDialog::Text(int field) const {
    QWidget* w = boxes_.at(size_t(field));
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* d = qobject_cast<QDateEdit*>(w)) return d->date().toString(QStringLiteral("yyyy-MM-dd"));
    return QString();
}

void EditDialog::SetText(int field, const QString& text) {
    QWidget* w = boxes_.at(size_t(field));
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(text);
    else if (auto* d = qobject_cast<QDateEdit*>(w)) d->setDate(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")));
}

QString EditDialog::Trimmed(int field) const {
    return app::TrimBlanks(Text(field));
}

void EditDialog::FocusField(int field) {
    if (field >= 0 && size_t(field) < boxes_.size()) boxes_[size_t(field)]->setFocus(Qt::OtherFocusReason);
}

void EditDialog::Refuse(const QString& message, int field, bool clear) {
    Warn(message, this);
    if (clear) SetText(field, QString());
    FocusField(field);
}

void EditDialog::SetCaptionForMode() {
    const char* word = mode_ == 2 ? "修改" : mode_ == 4 ? "复制增加" : "添加";
    setWindowTitle(config_.caption + QString::fromUtf8(word));
}

void EditDialog::Load() {
    loaded_ = true;
    mode_ = config_.editMode ? *config_.editMode : 1;
    found_ = false;
    if (mode_ == 2 || mode_ == 4) {
        app::ResultSetPtr rs = app::RunSql(txtSQL);
        if (rs && rs->RecordCount() > 0) {
            found_ = true;
            rs->MoveFirst();
            for (size_t i = 0; i < config_.fields.size(); ++i) {
                const EditField& f = config_.fields[i];
                if (f.column.isEmpty()) continue;
                const QString text = app::TrimBlanks(FieldText(*rs, int(config_.tableColumns.indexOf(f.column))));
                SetText(int(i), f.format == FieldFormat::Money && f.formatOnLoad ? app::FormatMoney(app::Val(text)) : text);
            }
            originalKey_ = Trimmed(config_.keyField);
            if (mode_ == 2 && config_.lockKeyOnModify) {
                if (auto* e = qobject_cast<QLineEdit*>(Box(config_.keyField))) e->setReadOnly(true);
            }
        }
    }
    if (mode_ != 2 && config_.proposeKey) SetText(config_.keyField, config_.proposeKey());
    SetCaptionForMode();
    if (config_.loaded) config_.loaded(*this);
}

void EditDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!loaded_) {
        Load();
        FocusField(config_.firstFocus);
    }
}

void EditDialog::Normalise(int field) {
    const EditField& f = config_.fields[size_t(field)];
    if (f.format == FieldFormat::Money) SetText(field, app::FormatMoney(app::Val(Trimmed(field))));
    else if (f.format == FieldFormat::Plain) SetText(field, app::NumberText(app::Val(Trimmed(field))));
}

void EditDialog::OnChanged(int field) {
    const EditField& f = config_.fields[size_t(field)];
    if (f.kind == FieldKind::MultiLine && f.maxLength > 0) {
        auto* e = qobject_cast<QPlainTextEdit*>(boxes_[size_t(field)]);
        if (e->toPlainText().size() > f.maxLength) {
            e->setPlainText(e->toPlainText().left(f.maxLength));   // runs this handler again
            e->moveCursor(QTextCursor::End);
            return;
        }
    }
    if (field == config_.shortCodeSource && config_.shortCodeField >= 0 && config_.shortCodeOf)
        SetText(config_.shortCodeField, config_.shortCodeOf(Text(field)));
    if (config_.changed) config_.changed(*this, field);
}

bool EditDialog::eventFilter(QObject* watched, QEvent* event) {
    int field = -1;
    for (size_t i = 0; i < boxes_.size(); ++i) {
        QWidget* b = boxes_[i];
        if (watched == b) field = int(i);
        else if (auto* c = qobject_cast<QComboBox*>(b); c && watched == c->lineEdit()) field = int(i);
    }
    if (field < 0) return QDialog::eventFilter(watched, event);
    const EditField& f = config_.fields[size_t(field)];
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(k)) {
            if (f.enter >= 0) FocusField(f.enter);
            else if (f.enter == kEnterSave) Save();
            else if (f.enter == kEnterNewLine && f.kind == FieldKind::MultiLine) return false;
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            if (f.escCloses) reject();
            return true;
        }
        if (k->key() == Qt::Key_F2 && config_.f2) {
            config_.f2(*this, field);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // A box left while the window had lost the focus counts as left once
        // another box gets it.
        if (leftWhileInactive_ >= 0 && leftWhileInactive_ != field) Normalise(leftWhileInactive_);
        leftWhileInactive_ = -1;
        if (config_.focused) config_.focused(*this, field);
        break;
    case QEvent::FocusOut: {
        if (watched != boxes_[size_t(field)]) break;
        // Only leaving the box counts: a message box or another program taking
        // the window's focus leaves the entry as typed.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) leftWhileInactive_ = field;
        else Normalise(field);
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void EditDialog::keyPressEvent(QKeyEvent* e) {
    if (IsEnterKey(e)) return;   // Enter acts only through the boxes' chain
    QDialog::keyPressEvent(e);
}

bool EditDialog::Save() {
    for (const RequiredField& r : config_.required) {
        if (Trimmed(r.field).isEmpty()) {
            Refuse(r.message, r.field);
            return false;
        }
    }
    if (config_.check && !config_.check(*this)) return false;

    WaitCursor wait;
    if (config_.store) {
        QString message;
        int field = -1;
        bool stored;
        {
            app::Transaction t;
            stored = config_.store(*this, &message, &field) && t.Commit();
            if (!stored && message.isEmpty()) message = QStringLiteral("保存失败：") + t.Error();
        }
        if (!stored) {
            wait.Restore();
            Warn(message, this);
            if (field >= 0) FocusField(field);
            return false;
        }
        if (target && targetObject) target->ShowAll();
        wait.Restore();
        accept();
        return true;
    }
    const QString key = Trimmed(config_.keyField);
    const QString keyColumn = config_.fields[size_t(config_.keyField)].column;
    QString error;
    {
        app::Transaction t;
        // A modify whose record has gone meanwhile is an add: it checks too.
        const bool checkDuplicate = mode_ != 2 || config_.duplicateCheckAlways || !found_;
        if (checkDuplicate) {
            app::ResultSetPtr rs = app::RunSql(app::SqlText(
                QStringLiteral("select %1 from %2 where %1=?").arg(keyColumn, config_.table), {key}));
            if (!rs) {
                wait.Restore();
                Warn(QStringLiteral("保存失败：") + t.Error(), this);
                return false;
            }
            if (rs->RecordCount() > 0) {
                wait.Restore();
                Refuse(config_.duplicateMessage, config_.keyField);
                return false;
            }
        }
        const QString oldKey = (mode_ == 2 && found_) ? originalKey_ : key;
        app::ExecSql(app::SqlText(QStringLiteral("delete from %1 where %2=?").arg(config_.table, keyColumn),
                                  {oldKey}),
                     &error);
        QStringList markers;
        QVariantList values;
        for (const QString& column : config_.tableColumns) {
            markers << QStringLiteral("?");
            QVariant value = QString();
            for (size_t i = 0; i < config_.fields.size(); ++i) {
                const EditField& f = config_.fields[i];
                if (f.column != column) continue;
                value = f.format == FieldFormat::Text ? QVariant(Trimmed(int(i)))
                                                      : QVariant(app::Val(Trimmed(int(i))));
                break;
            }
            values << value;
        }
        app::ExecSql(app::SqlText(QStringLiteral("insert into %1 (%2) values (%3)")
                                      .arg(config_.table, config_.tableColumns.join(QLatin1Char(',')),
                                           markers.join(QLatin1Char(','))),
                                  values),
                     &error);
        if (!t.Commit()) {
            wait.Restore();
            Warn(QStringLiteral("保存失败：") + (t.Error().isEmpty() ? error : t.Error()), this);
            return false;
        }
    }
    if (target && targetObject) target->ShowAll();
    wait.Restore();
    accept();
    return true;
}

}  // namespace forms
