// The customer's earlier sale prices (frmouth11) and line remarks (frmouth12)
// of the device being entered: one window, two members. Both step through the
// saved lines newest first; the price window can hand its price back.
#include "sales/sales.h"

#include "app/look.h"
#include "app/seams.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "forms/patterns.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

namespace {

// Describes each kind of window: its form name, its caption, the dm_outh column it reads, and the
// captions of its older and newer step buttons.
struct EarlierMember {
    const char* formName;
    const char* caption;
    const char* column;
    const char* olderCaption;
    const char* newerCaption;
};

// Entry 0 serves prices and entry 1 serves remarks; the constructor indexes this table by kind.
const EarlierMember kMembers[] = {
    {"frmouth11", "该客户最近一次销售价格", "xsh_danj", "<", ">"},
    {"frmouth12", "该客户最近一次销售备注", "bz", "上一条", "下一条"},
};

}  // namespace

EarlierValuesWindow::EarlierValuesWindow(EarlierKind kind, const QString& deviceCode, const QString& customerCode,
                                         QWidget* parent)
    : QDialog(parent), kind_(kind) {
    const EarlierMember& m = kMembers[kind == EarlierKind::Prices ? 0 : 1];
    setObjectName(QString::fromUtf8(m.formName));
    setWindowTitle(QString::fromUtf8(m.caption));
    setWindowFlags(forms::kFixedDialogFlags);

    auto* outer = new QVBoxLayout(this);
    older_ = new QPushButton(QString::fromUtf8(m.olderCaption), this);
    older_->setObjectName(QStringLiteral("Command1"));
    newer_ = new QPushButton(QString::fromUtf8(m.newerCaption), this);
    newer_->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* b : {older_, newer_}) b->setAutoDefault(false);
    // The price kind gets an editable box between the two step buttons, plus confirm and cancel
    // buttons. The remark kind gets a read-only text area instead.
    if (kind == EarlierKind::Prices) {
        auto* row = new QHBoxLayout;
        price_ = new QLineEdit(this);
        price_->setObjectName(QStringLiteral("Text1"));
        // The filter lets Enter in the price box confirm the price.
        price_->installEventFilter(this);
        older_->setFixedWidth(forms::Px(500));
        newer_->setFixedWidth(forms::Px(500));
        row->addWidget(older_);
        row->addWidget(price_);
        row->addWidget(newer_);
        outer->addLayout(row);
        auto* buttons = new QHBoxLayout;
        save_ = new QPushButton(QStringLiteral("确定"), this);
        save_->setObjectName(QStringLiteral("Cmdsave"));
        auto* exit = new QPushButton(QStringLiteral("取消"), this);
        exit->setObjectName(QStringLiteral("cmdExit"));
        for (QPushButton* b : {save_, exit}) {
            b->setAutoDefault(false);
            buttons->addStretch();
            buttons->addWidget(b);
        }
        buttons->addStretch();
        outer->addLayout(buttons);
        connect(save_, &QPushButton::clicked, this, &EarlierValuesWindow::Confirm);
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
        setFixedSize(forms::Px(4200), forms::Px(1500));
    } else {
        remark_ = new QPlainTextEdit(this);
        remark_->setObjectName(QStringLiteral("Text1"));
        remark_->setReadOnly(true);
        remark_->setFont(app::SongFont(12));
        remark_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        outer->addWidget(remark_);
        auto* row = new QHBoxLayout;
        row->addWidget(older_);
        row->addStretch();
        row->addWidget(newer_);
        outer->addLayout(row);
        setFixedSize(forms::Px(5400), forms::Px(3000));
        app::CloseOnlyWithButtons(this);   // no keys: it closes by its close box
    }
    connect(older_, &QPushButton::clicked, this, &EarlierValuesWindow::Older);
    connect(newer_, &QPushButton::clicked, this, &EarlierValuesWindow::Newer);

    // Lines of the same date follow in the order they were saved.
    const QString sql = QStringLiteral("select %1 from dm_outh where ypbh=? and khbh=? order by xsh_date desc, rowid desc")
                            .arg(QString::fromUtf8(m.column));
    QString status;
    app::ResultSetPtr rs =
        app::RunSql(app::SqlText(sql, {app::TrimBlanks(deviceCode), app::TrimBlanks(customerCode)}), status);
    // A failed read leaves its status in failure_ and values_ empty, and OpenEarlierValues checks
    // for this.
    if (!rs) failure_ = status;
    // A null value still adds an empty entry, so each position matches one row. Prices are
    // formatted as money, and remarks are trimmed.
    for (int r = 0; rs && r < rs->RecordCount(); ++r) {
        if (rs->Value(r, 0).isNull()) values_ << QString();
        else if (kind == EarlierKind::Prices) values_ << app::FormatMoney(rs->Value(r, 0).toDouble());
        else values_ << app::TrimBlanks(rs->TextAt(r, 0));
    }
    // Position 0 is the newest line. With no lines nothing is shown and the box stays empty.
    pos_ = 0;
    if (!values_.isEmpty()) ShowAt();
}

QString EarlierValuesWindow::Shown() const {
    return price_ ? price_->text() : remark_->toPlainText();
}

void EarlierValuesWindow::SetShown(const QString& text) {
    if (price_) price_->setText(text);
    else remark_->setPlainText(text);
}

// values_.value returns an empty string for an out-of-range position.
void EarlierValuesWindow::ShowAt() {
    SetShown(values_.value(pos_));
}

// The position may step one past the oldest line. With 3 values, stepping from 2 to 3 disables the
// older button and leaves value 2 on show. Stepping newer from 3 then shows value 2 again.
void EarlierValuesWindow::Older() {
    const int n = int(values_.size());
    if (pos_ < n) ++pos_;
    if (pos_ >= n) older_->setEnabled(false);
    else ShowAt();
    newer_->setEnabled(true);
}

// The mirror of Older: the position may step to -1, where the newer button is disabled and the
// newest value stays on show.
void EarlierValuesWindow::Newer() {
    if (pos_ > -1) --pos_;
    if (pos_ < 0) newer_->setEnabled(false);
    else ShowAt();
    older_->setEnabled(true);
}

// The text and the callback are taken before accept(), and the callback runs after the dialog
// closes. The remark kind never confirms.
void EarlierValuesWindow::Confirm() {
    if (!price_) return;
    const QString text = price_->text();
    auto write = chosen;
    accept();
    if (write) write(text);
}

bool EarlierValuesWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the price box is always consumed; it confirms only when the box holds text.
    if (watched == price_ && event->type() == QEvent::KeyPress && forms::IsEnterKey(static_cast<QKeyEvent*>(event))) {
        if (!price_->text().isEmpty()) Confirm();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Returns nullptr after deleting the window when the lines could not be read. A readable but empty
// history still opens, showing an empty box.
EarlierValuesWindow* OpenEarlierValues(QWidget* parent, EarlierKind kind, const QString& deviceCode,
                                       const QString& customerCode, std::function<void(const QString&)> chosen) {
    auto* w = new EarlierValuesWindow(kind, deviceCode, customerCode, parent);
    // Lines that cannot be read are no customer without earlier lines: the
    // user is told, and no empty box opens.
    if (!w->Failure().isEmpty()) {
        const QString failure = w->Failure();
        delete w;
        app::WarnReadFailed(failure, parent);
        return nullptr;
    }
    w->chosen = std::move(chosen);
    forms::OpenModal(w);
    return w;
}

}  // namespace sales
