// EditDialog: the modal dialog that adds one master record or modifies one.
// Edit modes: 1 add, 2 modify, 3 add asked for by a look-up picker, 4 copy-add.
// Each family's dialog is one EditDialog driven by its EditConfig; the opener
// sets the family's EditMode, the dialog's txtSQL (modify, copy-add) and the
// view to refresh after the save. It is the form part (EditForm) with a record
// store (RecordStore) behind it.
#pragma once

#include "forms/editform.h"
#include "forms/listwindow.h"

#include <QPointer>
#include <optional>

namespace forms {

class EditDialog;

struct RequiredField {
    int field;
    QString message;
};

// One master record in its table: read by a single-record statement, written
// as "delete the old key, insert the new row" in one transaction.
struct RecordStore {
    QString table;
    QStringList columns;          // stored order: the insert's columns and the record's positions
    QString keyColumn;

    // The record's fields in stored-column order, as text (numbers as the
    // grids show them, nulls empty); nullopt when the statement yields no row,
    // or when it failed (*failed then gets its status).
    std::optional<QStringList> Load(const app::SqlText& record, QString* failed = nullptr) const;

    enum class Outcome { Saved, Duplicate, Failed };
    // checkDuplicate: refuses when newKey is stored already. Deletes the rows
    // of oldKey and inserts values (one per column). Nothing is written unless
    // everything is; *error gets the reason of a failure. No message is shown.
    Outcome Save(const QString& oldKey, const QString& newKey, const QVariantList& values,
                 bool checkDuplicate, QString* error) const;
};

struct EditConfig : FormConfig {
    QString table;
    QStringList tableColumns;     // stored order: the insert's columns and the record's positions
    int* editMode = nullptr;
    int keyField = 0;
    std::vector<RequiredField> required;
    QString duplicateMessage;
    bool duplicateCheckAlways = false;   // also in a modify (units)
    bool lockKeyOnModify = true;

    // Hooks (all optional).
    // modes 1, 3, 4; a proposal that cannot be read puts the failed
    // statement's status into *failed (the key box then stays empty)
    std::function<QString(QString* failed)> proposeKey;
    std::function<bool(EditDialog&)> check;             // after the required boxes; false: refused
    std::function<void(EditDialog&, int field)> changed; // every change of a box
    std::function<void(EditDialog&, int field)> f2;      // F2 in a box or its picker button
    std::function<void(EditDialog&, int field)> focused; // a box got the focus
    std::function<void(EditDialog&)> loaded;            // after loading
    // A store of the family's own in place of replacing the record by its key
    // (entries that add to an equal stored row): runs inside the save's
    // transaction; false refuses the save with *message (shown as a warning,
    // the focus on *field when it is a box) and nothing is written.
    std::function<bool(EditDialog&, QString* message, int* field)> store;
};

class EditDialog : public EditForm {
    Q_OBJECT
public:
    EditDialog(const EditConfig& config, QWidget* parent = nullptr);

    // Set by the opener before the dialog is shown.
    app::SqlText txtSQL;
    QPointer<QObject> targetObject;   // keeps track of the view's lifetime
    RecordView* target = nullptr;
    void SetTarget(RecordView* view, QObject* object);

    const EditConfig& Config() const { return config_; }
    int Mode() const { return mode_; }
    bool RecordFound() const { return found_; }

    // Loads the record and the proposals for the mode (runs on the first show).
    void Load();
    // Checks and writes; true when saved (the dialog then closes).
    bool Save() override;

protected:
    void FieldChanged(int field) override;
    void FieldF2(int field) override;
    void FieldFocused(int field) override;
    void FormLoaded() override;

private:
    void SetCaptionForMode();
    RecordStore Store() const;

    EditConfig config_;
    int mode_ = 1;
    bool loaded_ = false;
    bool found_ = false;
    QString originalKey_;
};

// The EditorFactory of a family whose dialog is an EditDialog.
EditorFactory EditorFor(const EditConfig& (*config)());

}  // namespace forms
