// EditDialog: the modal dialog that adds one master record or modifies one.
// Edit modes: 1 add, 2 modify, 3 add asked for by a look-up picker, 4 copy-add.
// Each family's dialog is one EditDialog driven by its EditConfig; the opener
// sets the family's EditMode, the dialog's txtSQL (modify, copy-add) and the
// view to refresh after the save.
#pragma once

#include "forms/listwindow.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

class QLineEdit;
class QPlainTextEdit;
class QComboBox;
class QLabel;
class QPushButton;

namespace forms {

class EditDialog;

enum class FieldKind { Line, MultiLine, Combo, ReadOnly, Date };   // Date: a date picker, today at first, "yyyy-mm-dd"
// Normalising a box when it loses the focus (and what is stored).
enum class FieldFormat {
    Text,    // stored trimmed
    Money,   // shows the leading numeric value as "##0.00"; stored as that number
    Plain,   // shows the leading numeric value as a plain number; stored as that number
    Number,  // left as typed; stored as the leading numeric value
};

// What Enter does in a box.
constexpr int kEnterNewLine = -1;   // multi-line boxes: a line break; one-line boxes: nothing
constexpr int kEnterSave = -2;
constexpr int kEnterNothing = -3;

struct EditField {
    QString name;                 // object name ("Text1(0)")
    QString label;
    QString column;               // stored column; empty: shown only, not stored
    int maxLength = 0;            // 0: no limit
    FieldKind kind = FieldKind::Line;
    FieldFormat format = FieldFormat::Text;
    int enter = kEnterNewLine;    // index of the next box, or kEnterSave / kEnterNothing
    QRect box;                    // twips (left, top, width, height); empty: stacked
    QStringList items;            // combo box entries
    QString pickerButton;         // a button beside the box that does what F2 does
    bool escCloses = true;
    bool formatOnLoad = true;     // Money: a loaded value shows as "##0.00" at once
    QString suffix;               // a label right of the box ("%")
};

// A box of the given object name, label, stored column, length limit and Enter target.
EditField MakeField(const char* name, const char* label, const char* column, int maxLength, int enter);

struct RequiredField {
    int field;
    QString message;
};

// A captioned frame drawn behind some boxes (twips, dialog coordinates).
struct EditFrame {
    QString caption;
    QRect rect;
};

struct EditConfig {
    QString formName;             // "frmyp1"
    QString caption;              // "器械信息"; the mode's word follows
    int width = 6000;             // twips
    int height = 0;               // 0: from the boxes
    QString table;
    QStringList tableColumns;     // stored order: the insert's columns and the record's positions
    int* editMode = nullptr;
    std::vector<EditField> fields;   // in load order
    int keyField = 0;
    int firstFocus = 0;
    std::vector<RequiredField> required;
    QString duplicateMessage;
    bool duplicateCheckAlways = false;   // also in a modify (units)
    bool lockKeyOnModify = true;
    int shortCodeField = -1;      // rebuilt from shortCodeSource on every change
    int shortCodeSource = -1;
    QString (*shortCodeOf)(const QString& name) = nullptr;   // the family's short-code rule
    std::vector<EditFrame> frames;
    QString saveCaption = QStringLiteral("保存 ");
    QString exitCaption = QStringLiteral("退回 ");

    // Hooks (all optional).
    std::function<QString()> proposeKey;                 // modes 1, 3, 4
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

class EditDialog : public QDialog {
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

    int FieldIndex(const QString& name) const;
    QWidget* Box(int field) const { return boxes_.at(size_t(field)); }
    QString Text(int field) const;
    void SetText(int field, const QString& text);
    QString Trimmed(int field) const;
    void FocusField(int field);

    // A refused save: the message (warning icon, "警告") and the focus.
    void Refuse(const QString& message, int field, bool clear = false);

    // Loads the record and the proposals for the mode (runs on the first show).
    void Load();
    // Checks and writes; true when saved (the dialog then closes).
    bool Save();

    QPushButton* SaveButton() const { return save_; }
    QPushButton* ExitButton() const { return exit_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Normalise(int field);
    void OnChanged(int field);
    void SetCaptionForMode();

    EditConfig config_;
    std::vector<QWidget*> boxes_;
    QPushButton* save_ = nullptr;
    QPushButton* exit_ = nullptr;
    int mode_ = 1;
    bool loaded_ = false;
    bool found_ = false;
    QString originalKey_;
    int leftWhileInactive_ = -1;   // the box that had the focus when the window lost it
};

// The EditorFactory of a family whose dialog is an EditDialog.
EditorFactory EditorFor(const EditConfig& (*config)());

}  // namespace forms
