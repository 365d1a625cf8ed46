// EditForm: the form part of every entry dialog. It builds the boxes of a
// field table (labels, frames, length limits, picker buttons), runs the Enter
// chain, normalises number boxes when the focus moves on inside the dialog
// (not when another window takes it), and hands changes, F2, focus and the
// confirmation to the dialog built on it.
//
// The master-data dialogs (EditDialog) add a record store to it; the line
// dialogs of the slips add their own confirmation, which writes into the slip
// window's grid.
#pragma once

#include "forms/patterns.h"

#include <QColor>
#include <QDialog>
#include <QRect>

class QLineEdit;
class QPlainTextEdit;
class QComboBox;
class QPushButton;

namespace forms {

enum class FieldKind { Line, MultiLine, Combo, ReadOnly, Date };   // Date: a date picker, today at first, "yyyy-mm-dd"
// Normalising a box when it loses the focus (and what a record store keeps).
enum class FieldFormat {
    Text,    // stored trimmed
    Money,   // shows the leading numeric value as "##0.00"; stored as that number
    Plain,   // shows the leading numeric value as a plain number; stored as that number
    Number,  // left as typed; stored as the leading numeric value
};

// What Enter does in a box.
constexpr int kEnterNewLine = -1;   // multi-line boxes: a line break; one-line boxes: nothing
constexpr int kEnterSave = -2;      // confirms (saves) the dialog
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
    bool keepEmpty = false;       // Money/Plain: an empty box stays empty when left
    bool selectOnEnter = false;   // the box reached by Enter gets its whole text selected
    bool labelBeside = false;     // a multi-line box on the right keeps its label on its left
    QColor labelColor;            // the label's text colour; invalid: the dialog's own
    bool takesFocus = false;      // ReadOnly: still takes the focus (Tab, a click), its text can be selected
    bool f2Key = true;            // the F2 key in the box does what its picker button does
    bool figure = false;          // a price, quantity, rate or amount: its box widens to show it whole
};

// A box of the given object name, label, stored column, length limit and Enter target.
EditField MakeField(const char* name, const char* label, const char* column, int maxLength, int enter);

// A captioned frame drawn behind some boxes (twips, dialog coordinates).
struct EditFrame {
    QString caption;
    QRect rect;
    QString name;                 // object name ("Frame3"); optional
};

// The form part of a dialog's configuration.
struct FormConfig {
    QString formName;             // "frmyp1"
    QString caption;
    int width = 6000;             // twips
    int height = 0;               // 0: from the boxes
    std::vector<EditField> fields;   // in load order
    int firstFocus = 0;
    int shortCodeField = -1;      // rebuilt from shortCodeSource on every change
    int shortCodeSource = -1;
    QString (*shortCodeOf)(const QString& name) = nullptr;   // the family's short-code rule
    std::vector<EditFrame> frames;
    // The Tab order by object name (boxes, "<box>Picker" buttons, "Cmdsave",
    // "cmdExit"); a picker button named here takes the focus by Tab. Empty:
    // the order the boxes are built in.
    QStringList tabOrder;
    QString saveCaption = QStringLiteral("保存 ");
    QString exitCaption = QStringLiteral("退回 ");
};

class EditForm : public QDialog {
    Q_OBJECT
public:
    EditForm(const FormConfig& form, QWidget* parent = nullptr);

    int FieldCount() const { return int(boxes_.size()); }
    int FieldIndex(const QString& name) const;
    QWidget* Box(int field) const { return boxes_.at(size_t(field)); }
    QLineEdit* LineBox(int field) const;
    QString Text(int field) const;
    void SetText(int field, const QString& text);
    QString Trimmed(int field) const;
    // The numeric value of a box (its leading number, 0 when none).
    double Number(int field) const;
    void FocusField(int field, bool selectAll = false);
    // A refused input: the message (warning icon, "警告") and the focus.
    void Refuse(const QString& message, int field, bool clear = false);
    // The box rewritten by its format, as when the focus leaves it.
    void Normalise(int field);
    QWidget* Frame(const QString& name) const;

    QPushButton* SaveButton() const { return save_; }
    QPushButton* ExitButton() const { return exit_; }

    // The confirmation: the save button and Enter on a kEnterSave box.
    virtual bool Save() = 0;

protected:
    // Hooks of the dialog built on the form.
    virtual void FieldChanged(int field) { (void)field; }
    virtual void FieldF2(int field) { (void)field; }
    virtual void FieldFocused(int field) { (void)field; }
    // A box was left (the focus moved on inside the dialog) and normalised.
    virtual void FieldLeft(int field) { (void)field; }
    // Enter in a box: true when the dialog handled it (the chain is not followed).
    virtual bool FieldEnter(int field) { (void)field; return false; }
    // Runs once, when the dialog is first shown, before the first focus.
    virtual void FormLoaded() {}

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

    const FormConfig& Form() const { return form_; }
    int FieldAt(QObject* watched) const;

private:
    void OnChanged(int field);

    FormConfig form_;
    std::vector<QWidget*> boxes_;
    std::vector<QWidget*> frames_;
    QPushButton* save_ = nullptr;
    QPushButton* exit_ = nullptr;
    bool shown_ = false;
    bool programWrite_ = false;    // SetText is writing: a remark box's limit does not cut it
    int leftWhileInactive_ = -1;   // the box that had the focus when the window lost it
};

// Text of a named box of any window (line, multi-line or combo box).
QString BoxText(const QWidget* window, const QString& name);
// Writes a named box of a window; false when it has no such box.
bool SetBoxText(QWidget* window, const QString& name, const QString& text);

}  // namespace forms
