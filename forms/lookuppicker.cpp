#include "forms/lookuppicker.h"

#include "app/grid.h"
#include "app/textutil.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

namespace forms {

LookupPicker::LookupPicker(const PickerConfig& config, QWidget* parent) : QDialog(parent), config_(config) {
    setObjectName(config_.formName);
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(config_.caption);
    app::HookGridWheel(this);

    const int W = Px(config_.width);
    const int H = Px(config_.height);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    auto addAction = [this, bar](const QString& key, const QString& text, void (LookupPicker::*slot)()) {
        QAction* a = bar->addAction(text);
        a->setObjectName(key);
        connect(a, &QAction::triggered, this, slot);
    };
    if (!config_.query.caption.isEmpty()) addAction(QStringLiteral("quire"), config_.query.caption, &LookupPicker::Query);
    if (config_.search.dialog) addAction(QStringLiteral("allquire"), config_.search.caption, &LookupPicker::Search);
    addAction(QStringLiteral("allsee"), QStringLiteral("全部显示"), &LookupPicker::ShowAllCommand);
    bar->adjustSize();
    bar->move(Px(120), Px(60));

    title_ = MakeTitleLabel(config_.title, config_.kaiTitle, config_.titlePoints, this);
    const int top = std::max(bar->geometry().bottom(), Px(60)) + Px(60);
    title_->move((W - title_->width()) / 2, top);

    grid_ = new app::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("msgList"));
    grid_->installEventFilter(this);
    const int gridTop = title_->geometry().bottom() + Px(120);
    const int buttonTop = H - Px(600);
    grid_->setGeometry(Px(120), gridTop, W - Px(240), buttonTop - gridTop - Px(120));
    connect(grid_, &app::FlexGrid::DoubleClicked, this, &LookupPicker::Choose);

    std::vector<std::pair<QString, QString>> buttons{{QStringLiteral("cmdshoose"), config_.chooseCaption},
                                                     {QStringLiteral("cmdcancel"), config_.cancelCaption}};
    if (config_.editor) buttons.emplace_back(QStringLiteral("cmdAdd"), config_.addCaption);
    const int bw = Px(1200);
    const int gap = Px(360);
    int left = (W - int(buttons.size()) * bw - int(buttons.size() - 1) * gap) / 2;
    for (const auto& [name, text] : buttons) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setGeometry(left, buttonTop, bw, Px(375));
        left += bw + gap;
        if (name == QLatin1String("cmdshoose")) connect(b, &QPushButton::clicked, this, &LookupPicker::Choose);
        else if (name == QLatin1String("cmdcancel")) connect(b, &QPushButton::clicked, this, &LookupPicker::Cancel);
        else connect(b, &QPushButton::clicked, this, &LookupPicker::AddRecord);
    }
    InitListGrid(grid_, config_.columns);
    setFixedSize(W, H);
}

LookupPicker::~LookupPicker() {
    app::UnhookGridWheel(this);
}

void LookupPicker::ShowData() {
    FillGrid(grid_, config_.columns, txtSQL, config_.currentRow);
}

QPushButton* LookupPicker::Button(const QString& objectName) const {
    return findChild<QPushButton*>(objectName);
}

QAction* LookupPicker::ToolAction(const QString& key) const {
    return findChild<QAction*>(key);
}

void LookupPicker::Choose() {
    if (config_.pickState) *config_.pickState = 1;
    if (grid_->Rows() < 2 || grid_->Row() < 1) return;
    QStringList cells;
    const int row = grid_->Row();
    for (int c = 1; c < grid_->Cols(); ++c) cells << app::TrimBlanks(grid_->TextMatrix(row, c));
    auto write = chooser;
    accept();
    if (write) write(cells);
}

void LookupPicker::Cancel() {
    reject();
}

void LookupPicker::AddRecord() {
    if (!config_.editor) return;
    if (config_.editMode) *config_.editMode = 3;
    if (QDialog* d = config_.editor(this, app::SqlText(), this)) OpenModal(d);
}

void LookupPicker::Query() { RunQueryCommand(config_.query, this, this); }

void LookupPicker::Search() { RunSearchCommand(config_.search, this, this); }

void LookupPicker::ShowAllCommand() {
    WaitCursor wait;
    ShowAll();
}

void LookupPicker::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!loaded_) {
        loaded_ = true;
        ShowData();
        if (config_.focusGridOnOpen) grid_->setFocus(Qt::OtherFocusReason);
    }
}

void LookupPicker::keyPressEvent(QKeyEvent* e) {
    if (IsEnterKey(e)) return;   // Enter chooses only from the grid
    QDialog::keyPressEvent(e);
}

bool LookupPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (IsEnterKey(k)) {
            Choose();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            Cancel();
            return true;
        }
        if (k->key() == Qt::Key_F2) {
            Query();
            return true;
        }
        if (k->key() == Qt::Key_S && CtrlOnly(k)) {
            ShowAllCommand();
            return true;
        }
    } else if (watched == grid_ && event->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_S && (k->modifiers() & Qt::ControlModifier)) {
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace forms
