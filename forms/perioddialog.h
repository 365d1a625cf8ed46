// The period dialog ("时间段"): a start and an end date, both today when the
// dialog opens. The stock queries and the statistics ask their periods with
// it. A period is two Date texts ("yyyy-mm-dd") that bound a range including
// both ends, compared as text; a start after the end is accepted.
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <functional>

class QDateEdit;
class QLabel;
class QPushButton;

namespace forms {

// A date picker as the windows use it (drop-down calendar, today's date).
QDateEdit* MakeDatePicker(QWidget* parent, const QString& objectName);
// The Date text of a picker's date: year, "-", two-digit month, "-", two-digit day.
QString DateText(const QDate& date);
QString DateText(const QDateEdit* picker);
// A picker's date in the Chinese short date form (what readable expressions show).
QString ShortDateText(const QDateEdit* picker);

class PeriodDialog : public QDialog {
    Q_OBJECT
public:
    // label names the date ("统计时段：", "报损日期：", "日期：").
    explicit PeriodDialog(const QString& label, QWidget* parent = nullptr);

    // Runs on "确定" with the two Date texts under the hourglass, before the
    // dialog closes (accepted); false keeps it open with the dates chosen, for
    // another try (a read that failed, and has warned). Without it "确定" just
    // closes, accepted, and the opener reads StartText()/EndText().
    std::function<bool(const QString& start, const QString& end)> onConfirm;

    QString StartText() const;
    QString EndText() const;
    void SetPeriod(const QDate& start, const QDate& end);

    QDateEdit* StartPicker() const { return start_; }
    QDateEdit* EndPicker() const { return end_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // "确定".
    void Confirm();

private:
    QDateEdit* start_ = nullptr;
    QDateEdit* end_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace forms
