// The exact query (查询条件: one button per column, the value asked in an input
// box) and the fuzzy search (模糊搜索: any word in any column) of the master
// data. Both replace the txtSQL of the view that opened them and refill it.
#pragma once

#include "forms/listwindow.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace forms {

struct QueryButton {
    QString name;        // object name ("Command1(0)", "cmdbhquire")
    QString caption;
    QString column;      // the SQL column it compares ("dm_yp.inj")
    QString prompt;      // the input box's prompt (title "查询")
    bool number = false; // compares the answer's leading numeric value
    // A button that closes the query and opens another dialog over the same
    // view instead of asking (a period, a comparison); column and prompt unused.
    DialogFactory opens;
    bool gapBefore = false;  // one empty place before the button
};

struct QueryConfig {
    QString formName;                 // "frmypquire"
    std::vector<QueryButton> buttons; // in place order, row by row
    int perRow = 2;                   // buttons side by side (1: one column)
    int* target = nullptr;            // the family's QueryTarget: 1 the list (its grid gets the focus)
    QString frameCaption = QStringLiteral("选择查询条件");   // the frame around the buttons
    bool escCloses = true;            // Esc on a button closes the dialog
};

class ExactQueryDialog : public QDialog {
    Q_OBJECT
public:
    ExactQueryDialog(const QueryConfig& config, RecordView* view, QWidget* parent = nullptr);

    QString sql;   // the answer last typed, untrimmed

    // A click on button i.
    void RunQuery(int i);
    QPushButton* Button(int i) const { return buttons_.at(size_t(i)); }

private:
    QueryConfig config_;
    RecordView* view_;
    QPointer<QObject> viewObject_;
    std::vector<QPushButton*> buttons_;
};

struct SearchColumn {
    QString column;
    bool number = false;   // matched as the grid shows the number
};

struct SearchConfig {
    QString formName;                  // "frmypallquire"
    std::vector<SearchColumn> columns;
    QString order;                     // replaces the view's ordering (units: "order by dw")
};

class FuzzySearchBox : public QDialog {
    Q_OBJECT
public:
    FuzzySearchBox(const SearchConfig& config, RecordView* view, QWidget* parent = nullptr);

    QLineEdit* TextBox() const { return text_; }
    QPushButton* SearchButton() const { return search_; }
    // The search; false when refused (empty text), when the view has gone or
    // when it could not be read (the box then stays open with its text).
    bool RunSearch();

    // The statement for a search text on a view (the words of the trimmed
    // text, split at each blank; empty words skipped).
    static app::SqlText BuildSearch(const SearchConfig& config, const ViewStatement& view, const QString& text);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SearchConfig config_;
    RecordView* view_;
    QPointer<QObject> viewObject_;
    QLineEdit* text_ = nullptr;
    QPushButton* search_ = nullptr;
};

// The DialogFactory of a family's query / search.
DialogFactory QueryDialogFor(const QueryConfig& (*config)());
DialogFactory SearchBoxFor(const SearchConfig& (*config)());

}  // namespace forms
