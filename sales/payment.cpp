// The payment dialog of the sales slip (frmouth1ashh, 收款计算): amount due,
// amount received, change. It stores nothing; the slip window reads OK.
#include "sales/sales.h"

#include "app/money.h"
#include "app/textutil.h"
#include "app/widgets.h"
#include "forms/figureroom.h"
#include "forms/patterns.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

PaymentDialog::PaymentDialog(const QString& amountDue, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmouth1ashh"));
    setWindowTitle(QStringLiteral("收款计算"));
    setWindowFlags(forms::kFixedDialogFlags);
    QFont font = app::SongFont(15.75);
    font.setBold(true);

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const char* labels[3] = {"应收金额：", "实收金额：", "找  零："};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromUtf8(labels[i]), this);
        label->setFont(font);
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        box->setFont(font);
        if (i != 1) app::MakeReadOnly(box);
        box->installEventFilter(this);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        boxes_[i] = box;
    }
    outer->addLayout(grid);
    const auto buttons = app::AddButtonRow(outer, this, {{QStringLiteral("确定"), QStringLiteral("Cmdsave")},
                                                         {QStringLiteral("取消"), QStringLiteral("cmdExit")}});
    save_ = buttons[0];
    exit_ = buttons[1];
    connect(save_, &QPushButton::clicked, this, &PaymentDialog::Confirm);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);

    // The amount due and the change read whole: a figure wider than its box
    // widens the boxes and the dialog with them (never below its design size).
    setFixedHeight(forms::Px(2655));
    forms::KeepFiguresWhole(this, outer, {boxes_[0], boxes_[2]}, forms::Px(4455));
    boxes_[0]->setText(app::CentsText(app::MoneyCents(amountDue)));
    connect(boxes_[1], &QLineEdit::textChanged, this, [this] {
        // The change, paid less due, exact at any size.
        app::MoneySum change;
        change.Add(app::DecimalOf(boxes_[1]->text()));
        app::Decimal due = app::DecimalOf(boxes_[0]->text());
        due.negative = !due.negative;
        change.Add(due);
        boxes_[2]->setText(change.Text());
    });
    boxes_[1]->setFocus(Qt::OtherFocusReason);
}

void PaymentDialog::Confirm() {
    OK = true;
    accept();
}

bool PaymentDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit* box : boxes_) {
            if (watched != box) continue;
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Space) {
                Confirm();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                reject();
                return true;
            }
            if (forms::IsEnterKey(k)) return true;   // Enter does nothing
        }
    }
    return QDialog::eventFilter(watched, event);
}

PaymentDialog* OpenPaymentDialog(QWidget* parent, const QString& amountDue, std::function<void(bool ok)> after) {
    auto* dialog = new PaymentDialog(amountDue, parent);
    forms::OpenModal(dialog, [dialog, after] {
        if (after) after(dialog->OK);
    });
    return dialog;
}

}  // namespace sales
