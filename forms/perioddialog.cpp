/*
 * Makes date pickers and their "yyyy-MM-dd" texts, and builds the period dialog from a label, two
 * pickers and 确定/取消 buttons. Confirm runs the optional onConfirm callback under the hourglass with
 * the two date texts. The dialog is accepted only when the callback returns true, or when there is
 * no callback. Otherwise it stays open with the chosen dates.
 */
#include "forms/perioddialog.h"

#include "app/look.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "app/textutil.h"
#include "app/widgets.h"
#include "forms/patterns.h"

namespace forms {

QDateEdit* MakeDatePicker(QWidget* parent, const QString& objectName) {
    // Every picker starts on the current date, so a new dialog shows today to today.
    auto* picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setObjectName(objectName);
    picker->setCalendarPopup(true);
    // The display format matches DateText, so the date the user sees is the text that StartText
    // and EndText return.
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setFont(app::SongFont(10.5));
    return picker;
}

QString DateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString DateText(const QDateEdit* picker) { return DateText(picker->date()); }

QString ShortDateText(const QDateEdit* picker) { return app::ShortDateText(picker->date()); }

PeriodDialog::PeriodDialog(const QString& label, QWidget* parent) : QDialog(parent) {
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(QStringLiteral("时间段"));
    app::CloseOnlyWithButtons(this);   // no keys of its own: Esc does not close it
    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* name = new QLabel(label, this);
    name->setObjectName(QStringLiteral("Label2"));
    name->setFont(app::SongFont(10.5));
    start_ = MakeDatePicker(this, QStringLiteral("DTPicker1"));
    auto* to = new QLabel(QStringLiteral("至"), this);
    to->setObjectName(QStringLiteral("Label1"));
    to->setFont(app::SongFont(10.5));
    end_ = MakeDatePicker(this, QStringLiteral("DTPicker2"));
    row->addWidget(name);
    row->addWidget(start_);
    row->addWidget(to);
    row->addWidget(end_);
    outer->addLayout(row);
    const auto buttons = app::AddButtonRow(outer, this, {{QStringLiteral("确定"), QStringLiteral("Command1")},
                                                         {QStringLiteral("取消"), QStringLiteral("Command2")}});
    ok_ = buttons[0];
    cancel_ = buttons[1];
    connect(ok_, &QPushButton::clicked, this, &PeriodDialog::Confirm);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The size is fixed only after all widgets and the button row are in the layout, so the size
    // hint covers them.
    setFixedSize(sizeHint());
}

QString PeriodDialog::StartText() const { return DateText(start_); }
QString PeriodDialog::EndText() const { return DateText(end_); }

void PeriodDialog::SetPeriod(const QDate& start, const QDate& end) {
    start_->setDate(start);
    end_->setDate(end);
}

void PeriodDialog::Confirm() {
    if (onConfirm) {
        app::WaitCursor wait;
        // When the callback returns false, Confirm returns before accept() and the dialog stays
        // open. The wait cursor ends when this block is left.
        if (!onConfirm(StartText(), EndText())) return;
    }
    accept();
}

}  // namespace forms
