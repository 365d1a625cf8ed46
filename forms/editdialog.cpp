/*
 * Implements the edit dialog and its record store. EditorFor makes a factory that builds an
 * EditDialog from a family's config and sets its statement and the view to refresh. On the first
 * show FormLoaded runs Load, which reads the record for modify (2) or copy-add (4) through
 * RecordStore::Load and fills the boxes, then asks for a proposed key in the other modes. Save
 * checks the required boxes and the check hook. It then either runs the family's store hook inside
 * a transaction, or builds one value per stored column and hands them to RecordStore::Save. When
 * that succeeds it refreshes the target view and accepts.
 */
#include "forms/editdialog.h"

#include "app/seams.h"
#include "app/textutil.h"
#include "app/widgets.h"

#include <QLineEdit>

namespace forms {

namespace {

// Gives empty text for a position outside the row or a null. Doubles go through NumberText so that
// numbers read as the grids show them, and any other type goes through toString.
QString FieldText(const app::ResultSet& rs, int pos) {
    if (pos < 0 || pos >= rs.FieldCount() || rs.IsNull(pos)) return QString();
    const QVariant v = rs.Field(pos);
    if (v.typeId() == QMetaType::Double) return app::NumberText(v.toDouble());
    return v.toString();
}

}  // namespace

// *failed is set only when RunSql gives no result set. An empty result gives nullopt with *failed
// untouched, which is how callers tell a missing row from a failed read. Only the first row is
// read, and its leading columns.size() positions are taken in stored order, so the statement's
// column order must match columns.
std::optional<QStringList> RecordStore::Load(const app::SqlText& record, QString* failed) const {
    QString status;
    app::ResultSetPtr rs = app::RunSql(record, status);
    if (!rs && failed) *failed = status;
    if (!rs || rs->RecordCount() == 0) return std::nullopt;
    rs->MoveFirst();
    QStringList out;
    for (int c = 0; c < columns.size(); ++c) out << FieldText(*rs, c);
    return out;
}

RecordStore::Outcome RecordStore::Save(const QString& oldKey, const QString& newKey, const QVariantList& values,
                                       bool checkDuplicate, QString* error) const {
    QString why;
    // The duplicate check, the delete and the insert all run inside this one transaction, and only
    // the Commit below makes them count.
    app::Transaction t;
    if (checkDuplicate) {
        app::ResultSetPtr rs =
            app::RunSql(app::SqlText(QStringLiteral("select %1 from %2 where %1=?").arg(keyColumn, table), {newKey}));
        if (!rs) {
            if (error) *error = t.Error();
            return Outcome::Failed;
        }
        if (rs->RecordCount() > 0) return Outcome::Duplicate;   // rolled back, nothing written
    }
    // The delete's and the insert's errors only collect in why and are not checked one by one: the
    // commit decides. In an add, oldKey equals the new key, which the check has just found absent,
    // so nothing is deleted.
    app::ExecSql(app::SqlText(QStringLiteral("delete from %1 where %2=?").arg(table, keyColumn), {oldKey}), &why);
    QStringList markers;
    // One marker per column, so values must have exactly as many entries as columns, in the same
    // order.
    for (int i = 0; i < columns.size(); ++i) markers << QStringLiteral("?");
    app::ExecSql(app::SqlText(QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(table, columns.join(QLatin1Char(',')), markers.join(QLatin1Char(','))),
                              values),
                 &why);
    if (!t.Commit()) {
        // The transaction's own error is preferred, and why is used when that is empty.
        if (error) *error = t.Error().isEmpty() ? why : t.Error();
        return Outcome::Failed;
    }
    return Outcome::Saved;
}

EditorFactory EditorFor(const EditConfig& (*config)()) {
    // config() is called on each open, not when the factory is made. dynamic_cast yields null for
    // a null view, and Save refreshes only when both target and targetObject are set.
    return [config](QWidget* parent, const app::SqlText& record, RecordView* view) -> QDialog* {
        auto* d = new EditDialog(config(), parent);
        d->txtSQL = record;
        d->SetTarget(view, dynamic_cast<QObject*>(view));
        return d;
    };
}

EditDialog::EditDialog(const EditConfig& config, QWidget* parent) : EditForm(config, parent), config_(config) {}

void EditDialog::SetTarget(RecordView* view, QObject* object) {
    target = view;
    targetObject = object;
}

RecordStore EditDialog::Store() const {
    // The key column is the column of the keyField box, so keyField must index a field that has a
    // column.
    return RecordStore{config_.table, config_.tableColumns,
                       config_.fields[size_t(config_.keyField)].column};
}

void EditDialog::SetCaptionForMode() {
    // Mode 2 gives 修改, mode 4 gives 复制增加, and modes 1 and 3 (or any other value) give 添加.
    const char* word = mode_ == 2 ? "修改" : mode_ == 4 ? "复制增加" : "添加";
    setWindowTitle(config_.caption + QString::fromUtf8(word));
}

void EditDialog::Load() {
    loaded_ = true;
    // The mode is read from the family's shared variable when loading, not at construction; it is
    // 1 when the family has none.
    mode_ = config_.editMode ? *config_.editMode : 1;
    found_ = false;
    if (mode_ == 2 || mode_ == 4) {
        QString failed;
        const std::optional<QStringList> record = Store().Load(txtSQL, &failed);
        if (!failed.isEmpty()) {
            // The record may well be there: the read failed, and says why.
            // Nothing was typed yet, and without the record there is nothing
            // to modify or copy: the dialog closes.
            SetCaptionForMode();
            app::WarnReadFailed(failed, this);
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
            return;
        }
        if (record) {
            found_ = true;
            for (size_t i = 0; i < config_.fields.size(); ++i) {
                const EditField& f = config_.fields[i];
                if (f.column.isEmpty()) continue;
                // indexOf gives -1 for a column not in tableColumns, and QStringList::value(-1)
                // returns an empty string, so that box is cleared.
                const QString text = app::TrimBlanks(record->value(int(config_.tableColumns.indexOf(f.column))));
                SetText(int(i), f.format == FieldFormat::Money && f.formatOnLoad ? app::FormatMoney(app::Val(text)) : text);
            }
            // Kept after filling so that a modify deletes the stored row even when the user
            // retypes the key.
            originalKey_ = Trimmed(config_.keyField);
            if (mode_ == 2 && config_.lockKeyOnModify) {
                if (auto* e = qobject_cast<QLineEdit*>(Box(config_.keyField))) app::MakeReadOnly(e);
            }
        }
    }
    QString proposalFailed;
    // A copy-add's proposal overwrites the copied key; a modify never gets one.
    if (mode_ != 2 && config_.proposeKey) SetText(config_.keyField, config_.proposeKey(&proposalFailed));
    SetCaptionForMode();
    // No proposal is made up: the box stays empty for the user's own code,
    // and the save checks it as every code.
    if (!proposalFailed.isEmpty()) app::WarnReadFailed(proposalFailed, this);
    // Runs last, after the boxes and the caption are set.
    if (config_.loaded) config_.loaded(*this);
}

void EditDialog::FormLoaded() {
    // Guards against running Load twice when the opener has already called it.
    if (!loaded_) Load();
}

void EditDialog::FieldChanged(int field) {
    if (config_.changed) config_.changed(*this, field);
}

void EditDialog::FieldF2(int field) {
    if (config_.f2) config_.f2(*this, field);
}

void EditDialog::FieldFocused(int field) {
    if (config_.focused) config_.focused(*this, field);
}

bool EditDialog::Save() {
    for (const RequiredField& r : config_.required) {
        if (Trimmed(r.field).isEmpty()) {
            Refuse(r.message, r.field);
            return false;
        }
    }
    if (config_.check && !config_.check(*this)) return false;

    // The cursor is restored before every message below, so a warning never shows under the wait
    // cursor.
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
        // targetObject is a QPointer, so it is null once the view is destroyed, and no refresh is
        // attempted then.
        if (target && targetObject) target->ShowAll();
        wait.Restore();
        accept();
        return true;
    }
    const QString key = Trimmed(config_.keyField);
    QVariantList values;
    // Each stored column takes the first field mapped to it: Text format as a trimmed string, any
    // other format as a Val number. A column with no field stores an empty string.
    for (const QString& column : config_.tableColumns) {
        QVariant value = QString();
        for (size_t i = 0; i < config_.fields.size(); ++i) {
            const EditField& f = config_.fields[i];
            if (f.column != column) continue;
            value = f.format == FieldFormat::Text ? QVariant(Trimmed(int(i))) : QVariant(app::Val(Trimmed(int(i))));
            break;
        }
        values << value;
    }
    // A modify whose record has gone meanwhile is an add: it checks too.
    const bool checkDuplicate = mode_ != 2 || config_.duplicateCheckAlways || !found_;
    // A found modify replaces the row under its loaded key; every other case uses the key as
    // typed.
    const QString oldKey = (mode_ == 2 && found_) ? originalKey_ : key;
    QString error;
    // The transaction has ended when the store returns: the messages below
    // never show while it is open.
    switch (Store().Save(oldKey, key, values, checkDuplicate, &error)) {
    case RecordStore::Outcome::Duplicate:
        wait.Restore();
        EditForm::Refuse(config_.duplicateMessage, config_.keyField);
        return false;
    case RecordStore::Outcome::Failed:
        wait.Restore();
        Warn(QStringLiteral("保存失败：") + error, this);
        return false;
    case RecordStore::Outcome::Saved:
        break;
    }
    if (target && targetObject) target->ShowAll();
    wait.Restore();
    accept();
    return true;
}

}  // namespace forms
