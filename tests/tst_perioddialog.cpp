// The period dialog: today in both pickers, "确定" hands the two Date texts to
// its action and closes accepted (a start after the end included), "取消"
// closes with nothing handed over.
#include <QDateEdit>
#include <QPushButton>
#include <QtTest>

#include "forms/perioddialog.h"

using namespace forms;

// The slots are declared here and defined below, in the same order.
class TestPeriodDialog : public QObject {
    Q_OBJECT
private slots:
    void opensOnToday();
    void confirmAndCancel_data();
    void confirmAndCancel();
    void dateText();
};

// Both pickers start on today's date, and StartText gives it in yyyy-MM-dd form.
void TestPeriodDialog::opensOnToday() {
    PeriodDialog d(QStringLiteral("统计时段："));
    QCOMPARE(d.windowTitle(), QStringLiteral("时间段"));
    QCOMPARE(d.StartPicker()->date(), QDate::currentDate());
    QCOMPARE(d.EndPicker()->date(), QDate::currentDate());
    QCOMPARE(d.StartText(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(d.OkButton()->text(), QStringLiteral("确定"));
    QCOMPARE(d.CancelButton()->text(), QStringLiteral("取消"));
}

void TestPeriodDialog::confirmAndCancel_data() {
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("handed");
    QTest::newRow("range") << QDate(2026, 1, 5) << QDate(2026, 12, 31) << true << "2026-01-05|2026-12-31";
    QTest::newRow("start after end") << QDate(2026, 3, 2) << QDate(2026, 3, 1) << true << "2026-03-02|2026-03-01";
    QTest::newRow("cancel") << QDate(2026, 1, 5) << QDate(2026, 1, 6) << false << "";
}

// onConfirm joins the two texts with '|' and returns true, which lets the dialog close accepted.
// The row with the start after the end shows that the dates are handed over as set, with no swap
// and no refusal. After a cancel, got stays empty.
void TestPeriodDialog::confirmAndCancel() {
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, ok);
    QFETCH(QString, handed);
    PeriodDialog d(QStringLiteral("日期："));
    QString got;
    d.onConfirm = [&](const QString& s, const QString& e) {
        got = s + QLatin1Char('|') + e;
        return true;
    };
    d.SetPeriod(start, end);
    d.open();
    QTest::mouseClick(ok ? d.OkButton() : d.CancelButton(), Qt::LeftButton);
    QCOMPARE(got, handed);
    QCOMPARE(d.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QVERIFY(!d.isVisible());
}

void TestPeriodDialog::dateText() {
    QCOMPARE(DateText(QDate(2026, 2, 3)), QStringLiteral("2026-02-03"));
    // The year is padded to four digits: 999 gives "0999".
    QCOMPARE(DateText(QDate(999, 12, 1)), QStringLiteral("0999-12-01"));
}

QTEST_MAIN(TestPeriodDialog)
#include "tst_perioddialog.moc"
