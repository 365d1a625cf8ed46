/*
 * Builds the exact-query dialog and the fuzzy-search box, plus factories that create them over a
 * RecordView. Each dialog keeps the view as a plain pointer and also as a QPointer to its QObject.
 * The QPointer is checked before the view is used, so a view that is no QObject, or one that has
 * been deleted, is left alone. The query dialog lays out one button per column; a click closes the
 * dialog, then either opens a follow-up dialog or asks for a value through RunInputBoxQuery. The
 * search box builds LIKE conditions on the view's show-all statement, writes them to txtSQL,
 * refills the view and accepts only when the refill did not fail.
 */
#include "forms/querydialogs.h"

#include "app/grid.h"
#include "app/look.h"
#include "app/seams.h"
#include "app/textutil.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace forms {

DialogFactory QueryDialogFor(const QueryConfig& (*config)()) {
    // config() is called each time the factory runs, and the dialog keeps its own copy of the
    // returned configuration.
    return [config](QWidget* parent, RecordView* target) -> QDialog* {
        return new ExactQueryDialog(config(), target, parent);
    };
}

DialogFactory SearchBoxFor(const SearchConfig& (*config)()) {
    return [config](QWidget* parent, RecordView* target) -> QDialog* {
        return new FuzzySearchBox(config(), target, parent);
    };
}

// ---------------------------------------------------------------------------

ExactQueryDialog::ExactQueryDialog(const QueryConfig& config, RecordView* view, QWidget* parent)
    : QDialog(parent), config_(config), view_(view), viewObject_(dynamic_cast<QObject*>(view)) {
    app::EnableEnterOnButtons();   // Enter runs the focused column button
    setObjectName(config_.formName);
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(QStringLiteral("查询条件"));
    // perRow is at least 1, so the divisions below cannot divide by zero.
    const int perRow = std::max(1, config_.perRow);
    std::vector<int> places;   // the place of each button, row by row
    int place = 0;
    for (const QueryButton& qb : config_.buttons) {
        // A gap uses up one place. For example, buttons A, B (with a gap before it) and C with
        // perRow 2 get places 0, 2 and 3: A is at row 0, column 0; B at row 1, column 0; C at row
        // 1, column 1. place ends at 4, which gives 2 rows.
        if (qb.gapBefore) ++place;
        places.push_back(place++);
    }
    // This is a ceiling division: places 0..place-1 fill this many rows.
    const int rows = (place + perRow - 1) / perRow;
    auto* frame = new QGroupBox(config_.frameCaption, this);
    // The frame is sized for perRow buttons 1680 twips apart and rows 377 twips apart, plus its
    // caption and padding.
    frame->setGeometry(Px(210), Px(120), Px(120 + perRow * 1680 - 108 + 120), Px(240 + rows * 377 + 120));
    for (size_t i = 0; i < config_.buttons.size(); ++i) {
        const QueryButton& qb = config_.buttons[i];
        auto* b = new QPushButton(qb.caption, frame);
        b->setObjectName(qb.name);
        b->setAutoDefault(false);
        const int row = places[i] / perRow;
        const int col = places[i] % perRow;
        b->setGeometry(Px(120 + col * 1680), Px(240 + row * 377), Px(1572), Px(375));
        // i is captured by value, so each button runs its own entry of config_.buttons.
        connect(b, &QPushButton::clicked, this, [this, i] { RunQuery(int(i)); });
        buttons_.push_back(b);
    }
    QToolBar* bar = AddBackBar(this);
    const int width = frame->geometry().right() + Px(300);
    // The back bar is right-aligned in the dialog, below the frame.
    bar->move(width - bar->width() - Px(120), frame->geometry().bottom() + Px(60));
    setFixedSize(width, bar->geometry().bottom() + Px(120));
    if (!buttons_.empty()) buttons_.front()->setFocus();
    // Without escCloses, only the buttons close the dialog.
    if (!config_.escCloses) app::CloseOnlyWithButtons(this);
}

void ExactQueryDialog::RunQuery(int i) {
    // The button, the target flag, the view and the owner are read into locals before close().
    // Everything that follows uses these locals rather than the dialog's state.
    const QueryButton qb = config_.buttons.at(size_t(i));
    const bool toList = config_.target && *config_.target == 1;
    // A view whose QObject has gone is treated as no view, so neither a follow-up dialog nor a
    // focus change touches it.
    RecordView* view = viewObject_ ? view_ : nullptr;
    QWidget* owner = parentWidget();
    close();
    if (qb.opens) {
        if (view) {
            // The follow-up dialog opens over this dialog's parent, because this dialog has
            // already closed.
            if (QDialog* d = qb.opens(owner, view)) OpenModal(d);
        }
        return;
    }
    // The view is compared on "column=?". The number flag is passed on so the answer is compared
    // by its leading numeric value.
    sql = RunInputBoxQuery(view, qb.prompt, qb.column + QStringLiteral("=?"), owner, qb.number);
    // The view is checked again because it can be destroyed while the input box is waiting for the
    // user.
    if (!viewObject_) view = nullptr;
    // When the family's target is the list (1), that list's grid gets the focus after the query.
    if (view && toList && view->Grid()) view->Grid()->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------

FuzzySearchBox::FuzzySearchBox(const SearchConfig& config, RecordView* view, QWidget* parent)
    : QDialog(parent), config_(config), view_(view), viewObject_(dynamic_cast<QObject*>(view)) {
    setObjectName(config_.formName);
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(QStringLiteral("模糊搜索"));
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setGeometry(Px(188), Px(120), Px(3375), Px(375));
    // The line edit's keys go through eventFilter, which runs the search on Enter.
    text_->installEventFilter(this);
    search_ = new QPushButton(QStringLiteral("搜索"), this);
    search_->setObjectName(QStringLiteral("Command1"));
    // Without auto-default, Enter in the box never presses 搜索 on its own.
    search_->setAutoDefault(false);
    search_->setGeometry(Px(3788), Px(120), Px(1215), Px(375));
    connect(search_, &QPushButton::clicked, this, [this] { RunSearch(); });
    QToolBar* bar = AddBackBar(this);
    bar->move(Px(5190) - bar->width() - Px(120), Px(600));
    // The height is at least 1185 twips, and more if the back bar reaches lower.
    setFixedSize(Px(5190), std::max(Px(1185), bar->geometry().bottom() + Px(60)));
}

app::SqlText FuzzySearchBox::BuildSearch(const SearchConfig& config, const ViewStatement& view,
                                         const QString& text) {
    // For example, text "ab cd" with columns c1 and c2 (a number) gives "((c1 like ? or
    // numtext(c2) like ?) or (c1 like ? or numtext(c2) like ?))", bound to "%ab%", "%ab%", "%cd%",
    // "%cd%". That whole condition is passed to Filtered together with config.order.
    const QStringList words = app::SplitBlanks(app::TrimBlanks(text));
    QStringList groups;
    QVariantList values;
    for (int w = 0; w < words.size(); ++w) {
        const QString word = app::TrimBlanks(words[w]);
        // The first word is kept even when empty. Later empty words, which come from repeated
        // blanks, add no group.
        if (w > 0 && word.isEmpty()) continue;
        QStringList tests;
        for (const SearchColumn& c : config.columns) {
            tests << (c.number ? NumberAsShownSql(c.column) : c.column) + QStringLiteral(" like ?");
            // One value is added per column per word, so the value count is the number of words
            // times the number of columns.
            values << QString(QLatin1Char('%') + word + QLatin1Char('%'));
        }
        groups << QLatin1Char('(') + tests.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    return view.Filtered(QLatin1Char('(') + groups.join(QStringLiteral(" or ")) + QLatin1Char(')'), values,
                         config.order);
}

bool FuzzySearchBox::RunSearch() {
    if (app::TrimBlanks(text_->text()).isEmpty()) {
        Warn(QStringLiteral("请输入搜索内容！"), this);
        return false;
    }
    if (!viewObject_) return false;
    const app::SqlText search = BuildSearch(config_, view_->ShowAllStatement(), text_->text());
    // SQLite binds at most 32766 values in one statement.
    if (search.values.size() > 32766) {
        Warn(QStringLiteral("搜索内容太长，请减少搜索的词语！"), this);
        return false;
    }
    {
        // The hourglass lasts only while the statement is set and the view refills.
        WaitCursor wait;
        view_->txtSQL = search;
        view_->ShowData();
    }
    // A view that cannot be read has said so: the box stays open with the
    // words as typed, for another try.
    if (viewObject_ && view_->LastShowFailed()) {
        text_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    accept();
    return true;
}

void FuzzySearchBox::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    text_->setFocus(Qt::OtherFocusReason);
}

void FuzzySearchBox::keyPressEvent(QKeyEvent* e) {
    // No Esc here: the box closes through 退回.
    if (e->key() == Qt::Key_Escape || IsEnterKey(e)) return;
    QDialog::keyPressEvent(e);
}

bool FuzzySearchBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(k)) {
            // Enter in an empty box does nothing, but the key is still consumed. Text made only of
            // blanks reaches RunSearch, which warns.
            if (!text_->text().isEmpty()) RunSearch();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace forms
