// LookupPicker: the modal look-up list that an entry window or dialog opens to
// fill one of its boxes. The opener sets txtSQL and a chooser that writes the
// chosen row (its trimmed cells, column 1 first) into the opener's boxes; the
// picker offers choose, cancel, add (the family's edit dialog in mode 3, which
// refreshes the picker), an exact look-up, a fuzzy search where the family has
// one, and show all.
#pragma once

#include "forms/listwindow.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QToolBar;
class QAction;

namespace forms {

struct PickerConfig {
    QString formName;             // "frmyp1lb"
    QString caption;
    QString title;                // lblTitle
    bool kaiTitle = false;
    double titlePoints = 12;
    GridColumns columns;
    ViewStatement showAll;
    CurrentRowRule currentRow = CurrentRowRule::Last;
    int width = 9000;             // twips
    int height = 6000;

    QString chooseCaption = QStringLiteral("选中");
    QString cancelCaption = QStringLiteral("取消");
    QString addCaption = QStringLiteral("增加");
    int* editMode = nullptr;      // set to 3 before the add dialog opens
    EditorFactory editor;         // empty: no add button

    QueryCommand query;           // caption "查询定位" (target value 2) or an input box
    SearchCommand search;         // empty dialog: no fuzzy search
    bool focusGridOnOpen = false;
    // A pick state set to 1 at every choose, before the row is checked, so
    // the opener knows a choice was attempted even when nothing was written.
    int* pickState = nullptr;
};

class LookupPicker : public QDialog, public RecordView {
    Q_OBJECT
public:
    explicit LookupPicker(const PickerConfig& config, QWidget* parent = nullptr);
    ~LookupPicker() override;

    // Writes the chosen row into the opener; set by the opener.
    std::function<void(const QStringList& cells)> chooser;

    // RecordView
    void ShowData() override;
    ViewStatement ShowAllStatement() const override { return config_.showAll; }
    app::FlexGrid* Grid() const override { return grid_; }

    const PickerConfig& Config() const { return config_; }

    // Commands.
    void Choose();
    void Cancel();
    void AddRecord();
    void Query();
    void Search();
    void ShowAllCommand();

    QPushButton* Button(const QString& objectName) const;
    QAction* ToolAction(const QString& key) const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PickerConfig config_;
    app::FlexGrid* grid_ = nullptr;
    QLabel* title_ = nullptr;
    bool loaded_ = false;
};

}  // namespace forms
