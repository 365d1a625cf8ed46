// Print settings (xtsz and the per-user store) and the display settings (outsz).
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <sqlite3.h>

#include "app/seams.h"
#include "app/settingsdialogs.h"
#include "app/shared.h"
#include "tests/shell_support.h"
#include "tests/support.h"

using namespace app;
using namespace testing_support;
using namespace shell_testing;

namespace {
// The six per-user store keys that a first save writes as "a"; defaultsAndFirstSave expects Top8
// and Top16 to get "0" and "False" instead, so those two are kept out of this list.
const QStringList kPaperKeys = {"Top9", "Top11", "Top15", "Top12", "Top13", "Top14"};
}

// Each test slot runs against the TempDatabase and the RecordingSeams held here, and both are
// reset before every slot, so no slot depends on what an earlier one left behind.
class TestSettings : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Records the messages the dialogs show; it only captures them inside a slot that installs it
    // with ScopedSeams.
    RecordingSeams seams;

    // Writes an empty string to all eight keys, so a slot that saves nothing reads QString() back,
    // as cancelWritesNothing and failedSaveKeepsTheRow check.
    void ClearStore() {
        for (const QString& k : kPaperKeys + QStringList{"Top8", "Top16"}) SaveSetting(k, QString());
    }

private slots:
    // QtTest calls init before each private slot, so every slot starts with a fresh database, no
    // recorded messages and an empty store.
    void init() {
        db.reset();
        seams.clear();
        ClearStore();
    }

    // With no xtsz row the dialog shows its defaults. Saving with a padded title writes one row
    // holding the trimmed title, writes "a" to every paper key, and shows no message.
    void defaultsAndFirstSave() {
        ScopedSeams s(&seams);
        PrintSettingsDialog d;
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("设置"));
        // no xtsz row: neither style is chosen
        QVERIFY(!d.Option[1]->isChecked() && !d.Option[2]->isChecked());
        for (int a4 : {5, 7, 9, 11, 13, 15}) QVERIFY(d.Option[a4]->isChecked());
        QVERIFY(!d.Check3->isChecked());
        QVERIFY(d.Option[17]->isChecked());
        // The blanks around the typed title let the row check below show that the save trims it.
        Type(d.Text1, "  销售单 ");
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        // Rows joins each row's columns with "|", so empty text columns show as nothing between
        // two bars.
        QCOMPARE(Rows("select * from xtsz"), QStringList{"销售单||False|0|||False|0"});
        for (const QString& k : kPaperKeys) QCOMPARE(GetSetting(k), QStringLiteral("a"));
        QCOMPARE(GetSetting("Top8"), QStringLiteral("0"));
        QCOMPARE(GetSetting("Top16"), QStringLiteral("False"));
        QVERIFY(seams.messages.empty());
    }

    // Loads a full xtsz row and store values into the dialog, changes one radio and two boxes, and
    // checks that only those fields change in the row and the store.
    void roundTrip() {
        QVERIFY(Exec("insert into xtsz values ('售', '谢谢', 'True', 1, '进', '备注', 'False', 0)"));
        SaveSetting("Top8", "1");
        SaveSetting("Top9", "b");
        SaveSetting("Top11", "c");
        // Top9 and Top11 hold "b" and "c", which are read back unchanged after the save; only this
        // unknown code is rewritten.
        SaveSetting("Top15", "x");   // unknown: shown as A4, written back as "a"
        SaveSetting("Top16", "True");
        {
            PrintSettingsDialog d;
            d.show();
            QCOMPARE(d.Text1->text(), QStringLiteral("售"));
            QCOMPARE(d.Text2->text(), QStringLiteral("谢谢"));
            QVERIFY(d.Option[1]->isChecked());
            QVERIFY(d.Check1->isChecked());
            QVERIFY(d.Option[4]->isChecked());
            QVERIFY(!d.Check2->isChecked());
            QVERIFY(d.Check3->isChecked());
            QVERIFY(d.Option[6]->isChecked());
            QVERIFY(d.Option[23]->isChecked());
            QVERIFY(d.Option[9]->isChecked());
            QVERIFY(d.Option[18]->isChecked());
            // Choosing Option[2] moves the third column from True to False, and checking Check2
            // sets the last column from 0 to 1, as the row compared after the block shows.
            QTest::mouseClick(d.Option[2], Qt::LeftButton);
            QTest::mouseClick(d.Check2, Qt::LeftButton);
            QTest::mouseClick(d.Check3, Qt::LeftButton);
            // The dialog closes at the end of the block before the database and store are read, so
            // the checks see only what the save wrote.
            QTest::mouseClick(d.Command1, Qt::LeftButton);
        }
        QCOMPARE(Rows("select * from xtsz"), QStringList{"售|谢谢|False|1|进|备注|False|1"});
        // Check3 was loaded checked from Top8 "1"; unchecking it here stores "0".
        QCOMPARE(GetSetting("Top8"), QStringLiteral("0"));
        QCOMPARE(GetSetting("Top9"), QStringLiteral("b"));
        QCOMPARE(GetSetting("Top11"), QStringLiteral("c"));
        QCOMPARE(GetSetting("Top15"), QStringLiteral("a"));
        QCOMPARE(GetSetting("Top16"), QStringLiteral("True"));
        // the store is application MyApp4, section Startup48
        QSettings store(QStringLiteral("MyApp4"), QStringLiteral("Startup48"));
        // The check only asks for some key ending in Top9, so it holds however QSettings groups
        // the keys under that application and section.
        QStringList found;
        for (const QString& k : store.allKeys())
            if (k.endsWith(QLatin1String("Top9"))) found << k;
        QVERIFY2(!found.isEmpty(), qPrintable(store.allKeys().join(',')));
    }

    // Command2 closes without saving: the edited title never reaches the xshbt column, and Top9
    // stays empty because ClearStore emptied it.
    void cancelWritesNothing() {
        QVERIFY(Exec("insert into xtsz values ('售', '', 'True', 1, '', '', 'True', 1)"));
        PrintSettingsDialog d;
        d.show();
        Type(d.Text1, "changed");
        QTest::mouseClick(d.Command2, Qt::LeftButton);
        QCOMPARE(Rows("select xshbt from xtsz"), QStringList{"售"});
        QCOMPARE(GetSetting("Top9"), QString());
    }

    // PrintSettingsPage picks the opening tab: 2 opens index 1 and 1 opens index 0. Index 2 is
    // shown only after a click on its tab, and a later window activation does not move the dialog
    // off it.
    void opensOnTheTabAsked() {
        PrintSettingsPage = 2;
        PrintSettingsDialog d;
        d.show();
        QCOMPARE(d.SSTab1->currentIndex(), 1);
        QCOMPARE(d.SSTab1->tabText(2), QStringLiteral("其它打印设置"));
        PrintSettingsPage = 1;
        PrintSettingsDialog d2;
        d2.show();
        QCOMPARE(d2.SSTab1->currentIndex(), 0);
        // the third tab is reached by clicking it, and stays when the dialog is activated again
        QTest::mouseClick(d2.SSTab1->tabBar(), Qt::LeftButton, {}, d2.SSTab1->tabBar()->tabRect(2).center());
        QCOMPARE(d2.SSTab1->currentIndex(), 2);
        // A WindowActivate event is sent by hand, so the test checks that activation does not
        // reset the tab without needing a real window manager.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&d2, &activate);
        QCOMPARE(d2.SSTab1->currentIndex(), 2);
    }

    // A trigger makes every insert into xtsz abort. The save then fails, the old row survives, the
    // store is not written, and the dialog stays open with the user's text so the save can be
    // tried again.
    void failedSaveKeepsTheRow() {
        QVERIFY(Exec("insert into xtsz values ('售', '', 'True', 1, '', '', 'True', 1)"));
        // raise(abort) fails the statement with the text "no room", which the warning is expected
        // to carry.
        QVERIFY(Exec("create trigger refuse before insert on xtsz begin select raise(abort, 'no room'); end"));
        ScopedSeams s(&seams);
        PrintSettingsDialog d;
        d.show();
        Type(d.Text1, "new");
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(seams.messages.size(), size_t(1));
        QCOMPARE(seams.messages[0].title, QStringLiteral("警告"));
        QVERIFY(seams.lastText().contains("no room"));
        QCOMPARE(Rows("select xshbt from xtsz"), QStringList{"售"});
        QCOMPARE(GetSetting("Top9"), QString());
        QCOMPARE(d.Text1->text(), QStringLiteral("new"));
    }

    // The four global widths decide which boxes start checked: a nonzero width means checked.
    // Saving writes the widths to outsz and to the globals. A box turned on gets 1500 for the
    // first two columns and 3000 for the last two, as the second and third saves show.
    void displaySettings() {
        BatchColumnWidth = 1500;
        ExpiryColumnWidth = 0;
        MakerColumnWidth = 3000;
        RegNoColumnWidth = 3000;
        {
            DisplaySettingsDialog d;
            d.show();
            QVERIFY(d.Check1[0]->isChecked());
            QVERIFY(!d.Check1[1]->isChecked());
            QTest::mouseClick(d.Check1[2], Qt::LeftButton);   // 生产企业 off
            QTest::mouseClick(d.Check1[1], Qt::LeftButton);   // 有效期 on
            QTest::mouseClick(d.Cmdsave, Qt::LeftButton);
            QVERIFY(!d.isVisible());
        }
        // The columns are batch, expiry, maker and reg. no. in that order. Maker was switched off,
        // so it is 0, and expiry was switched on, so it is 1500.
        QCOMPARE(Rows("select * from outsz"), QStringList{"1500|1500|0|3000"});
        QCOMPARE(MakerColumnWidth, 0);
        QCOMPARE(ExpiryColumnWidth, 1500);
        {
            DisplaySettingsDialog d;
            d.show();
            QTest::mouseClick(d.Check1[2], Qt::LeftButton);
            QTest::mouseClick(d.Cmdsave, Qt::LeftButton);
        }
        QCOMPARE(Rows("select * from outsz"), QStringList{"1500|1500|3000|3000"});
        // a database without the row gets one
        QVERIFY(Exec("delete from outsz"));
        {
            DisplaySettingsDialog d;
            d.show();
            QTest::mouseClick(d.Check1[0], Qt::LeftButton);
            QTest::mouseClick(d.Cmdsave, Qt::LeftButton);
        }
        QCOMPARE(Rows("select * from outsz"), QStringList{"0|1500|3000|3000"});
        // 退回 changes nothing
        {
            DisplaySettingsDialog d;
            d.show();
            // Changing a box and leaving with cmdExit must change neither the global nor the
            // stored row.
            QTest::mouseClick(d.Check1[3], Qt::LeftButton);
            QTest::mouseClick(d.cmdExit, Qt::LeftButton);
        }
        QCOMPARE(RegNoColumnWidth, 3000);
        QCOMPARE(Rows("select * from outsz"), QStringList{"0|1500|3000|3000"});
    }

    // The row to change cannot be read while another program holds the file:
    // the save says why, the boxes stay as chosen and nothing is changed.
    void displaySettingsOnAHeldFile() {
        ScopedSeams s(&seams);
        BatchColumnWidth = 1500;
        DisplaySettingsDialog d;
        d.show();
        QTest::mouseClick(d.Check1[0], Qt::LeftButton);   // 批号 off
        SetBusyWait(100);
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(db.path()).constData(), &other), SQLITE_OK);
        // An exclusive transaction on a second connection locks the file, so the dialog's save
        // cannot read the row.
        QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        QTest::mouseClick(d.Cmdsave, Qt::LeftButton);
        // Rolls back and closes the second connection before any QCOMPARE runs. A failing check
        // returns from the slot, and doing this first keeps the file from staying locked.
        sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        SetBusyWait(5000);
        // The message gives the reason in words and ends with SQLite's own error text in
        // parentheses.
        QCOMPARE(seams.texts(),
                 QStringList{"保存显示设置失败：数据库正被其他程序使用，请稍后再试（database is locked）"});
        QCOMPARE(seams.messages[0].title, QStringLiteral("警告"));
        QVERIFY(d.isVisible());
        QVERIFY(!d.Check1[0]->isChecked());
        QCOMPARE(Rows("select * from outsz"), QStringList{"1500|1500|3000|3000"});
        // Nor do the windows show what was not stored.
        QCOMPARE(BatchColumnWidth, 1500);
    }
};

// QTEST_MAIN builds the application object and runs every private slot of TestSettings in order.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
