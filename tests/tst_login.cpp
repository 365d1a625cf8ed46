// The login dialog: click sequences, messages, focus, the stored password forms.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "app/login.h"
#include "app/passwords.h"
#include "app/seams.h"
#include "app/shared.h"
#include "tests/shell_support.h"
#include "tests/support.h"

using namespace app;
using namespace testing_support;
using namespace shell_testing;

namespace {

// These two differ only in their last character: kNoUser ends with a full-width ！ and is shown for
// an empty name, while kNotFound ends with an ASCII ! and is shown for a name not in the list.
const QString kNoUser = QStringLiteral("没有这个用户，请重新输入用户名！");
const QString kNotFound = QStringLiteral("没有这个用户，请重新输入用户名!");
const QString kWrong = QStringLiteral("输入密码不正确，请重新输入！");
}  // namespace

// Each test runs on a freshly reset database, so users added in one test are gone in the next.
class TestLogin : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Installed per test through a ScopedSeams, so shown messages are recorded rather than
    // displayed.
    RecordingSeams seams;

    // Types the name into the combo's line edit and the password into its box, then presses 确定
    // with the mouse, as a user would.
    void Click(LoginDialog& d, const QString& name, const QString& password) {
        Type(d.Combo1->lineEdit(), name);
        Type(d.txtPassword, password);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    }

private slots:
    // Besides the database and the seams, this clears the two globals that a successful login
    // fills, so CurrentUserName and UserPermissions reflect only the current test.
    void init() {
        db.reset();
        seams.clear();
        CurrentUserName.clear();
        UserPermissions.clear();
    }

    // After one user is added the list holds two names, admin first and selected, then the new
    // user.
    void loadsTheUserNames() {
        QVERIFY(AddUser(QStringLiteral("张三"), QStringLiteral("x")));
        ScopedSeams s(&seams);
        LoginDialog d;
        QCOMPARE(d.windowTitle(), QStringLiteral("登陆"));
        QCOMPARE(d.Combo1->count(), 2);
        QCOMPARE(d.Combo1->currentText(), QStringLiteral("admin"));
        QCOMPARE(d.Combo1->itemText(1), QStringLiteral("张三"));
        QCOMPARE(d.txtPassword->maxLength(), 20);
        QCOMPARE(d.txtPassword->echoMode(), QLineEdit::Password);
    }

    // Each entry in clicks is split at its first '|': the name comes before it and the password is
    // everything after it; focus names the widget that must hold focus at the end, with an empty
    // value meaning no check; user is the expected CurrentUserName.
    void clickSequences_data() {
        QTest::addColumn<QStringList>("clicks");   // "name|password" per click
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("user");

        QTest::newRow("right at once") << QStringList{"admin|admin"} << QStringList{} << true << false << ""
                                       << "admin";
        // The third failed try closes the dialog without logging in.
        QTest::newRow("three wrong close") << QStringList{"admin|a", "admin|b", "admin|c"}
                                           << QStringList{kWrong, kWrong, kWrong} << false << false << ""
                                           << "";
        // A correct password on the third try still logs in, so only failures count toward the
        // limit.
        QTest::newRow("two wrong then right") << QStringList{"admin|a", "admin|b", "admin|admin"}
                                              << QStringList{kWrong, kWrong} << true << false << "" << "admin";
        // Empty names count as failed tries: two of them plus one wrong password close the dialog.
        QTest::newRow("empty user counts") << QStringList{"|admin", "|admin", "admin|x"}
                                           << QStringList{kNoUser, kNoUser, kWrong} << false << false << ""
                                           << "";
        // For a name that is not in the list the dialog stays open and focus returns to the name
        // box.
        QTest::newRow("unknown user") << QStringList{"nobody|admin"} << QStringList{kNotFound} << false << true
                                      << "Combo1" << "";
        QTest::newRow("empty user") << QStringList{"|admin"} << QStringList{kNoUser} << false << true
                                    << "Combo1" << "";
        // A trailing blank on the name makes it unknown, so the name is compared without trimming.
        QTest::newRow("trailing blank not found") << QStringList{"admin |admin"} << QStringList{kNotFound}
                                                  << false << true << "Combo1" << "";
        // After a wrong password, focus returns to the password box and the box is emptied, which
        // is checked at the end of clickSequences.
        QTest::newRow("wrong password") << QStringList{"admin|nimda"} << QStringList{kWrong} << false << true
                                        << "txtPassword" << "";
        // Blanks around the password are accepted, unlike blanks around the name.
        QTest::newRow("password with blanks") << QStringList{"admin|  admin "} << QStringList{} << true
                                              << false << "" << "admin";
    }
    void clickSequences() {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, messages);
        QFETCH(bool, ok);
        QFETCH(bool, stillOpen);
        QFETCH(QString, focus);
        QFETCH(QString, user);
        ScopedSeams s(&seams);
        LoginDialog d;
        d.show();
        for (const QString& c : clicks) Click(d, c.section('|', 0, 0), c.section('|', 1));
        // The recorded message texts must match the expected ones in order, and every message must
        // be a warning titled 警告.
        QCOMPARE(seams.texts(), messages);
        for (const auto& m : seams.messages) {
            QCOMPARE(m.title, QStringLiteral("警告"));
            QCOMPARE(int(m.icon), int(MsgIcon::Warning));
        }
        QCOMPARE(d.OK, ok);
        QCOMPARE(d.isVisible(), stillOpen);
        QCOMPARE(CurrentUserName, user);
        if (!focus.isEmpty()) {
            QVERIFY(d.focusWidget());
            const QString name = d.focusWidget()->objectName();
            // Combo1 is editable, so focus may sit on its inner line edit; either widget counts as
            // the name box.
            QVERIFY2(name == focus || (focus == "Combo1" && d.focusWidget() == d.Combo1->lineEdit()),
                     qPrintable(name));
        }
        if (focus == QLatin1String("txtPassword")) QCOMPARE(d.txtPassword->text(), QString());
    }

    // The permissions are read per column: two flags set to 1 show up by their column names,
    // spelled as stored, while an untouched flag reads 0.
    void readsTheFlagsByName() {
        QVERIFY(AddUser(QStringLiteral("clerk"), QStringLiteral("pw"), 0));
        QVERIFY(Exec("update info set menuouth = 1, meunabout = 1 where user_id = 'clerk'"));
        ScopedSeams s(&seams);
        LoginDialog d;
        d.show();
        Click(d, QStringLiteral("clerk"), QStringLiteral("pw"));
        QVERIFY(d.OK);
        // The map must hold 37 entries after the login.
        QCOMPARE(UserPermissions.size(), 37);
        QCOMPARE(UserPermissions.value("menuouth"), 1);
        QCOMPARE(UserPermissions.value("meunabout"), 1);
        QCOMPARE(UserPermissions.value("menuinh"), 0);
    }

    // The stored plain value has blanks around it, yet typing it without the blanks logs in.
    void plainPasswordIsHashedAtLogin() {
        QVERIFY(AddUser(QStringLiteral("old"), QStringLiteral(" Secret "), 1, false));
        ScopedSeams s(&seams);
        LoginDialog d;
        d.show();
        Click(d, QStringLiteral("old"), QStringLiteral("secret"));   // letter case counts
        QCOMPARE(seams.texts(), QStringList{kWrong});
        // A failed login must leave the stored plain value unchanged.
        QCOMPARE(Rows("select user_password from info where user_id = 'old'"), QStringList{" Secret "});
        Click(d, QStringLiteral("old"), QStringLiteral("Secret"));
        QVERIFY(d.OK);
        // After a successful login the plain value is replaced by a hash that verifies against the
        // typed password.
        const QString stored = Rows("select user_password from info where user_id = 'old'").value(0);
        QVERIFY(IsHashedPassword(stored));
        QVERIFY(VerifyPassword(QStringLiteral("Secret"), stored));
        // Typed with blanks around it: the hash is made of the password itself,
        // so the next login without the blanks still succeeds.
        QVERIFY(AddUser(QStringLiteral("older"), QStringLiteral("Word"), 1, false));
        LoginDialog d2;
        d2.show();
        Click(d2, QStringLiteral("older"), QStringLiteral("  Word "));
        QVERIFY(d2.OK);
        const QString rehashed = Rows("select user_password from info where user_id = 'older'").value(0);
        QVERIFY(IsHashedPassword(rehashed));
        QVERIFY(VerifyPassword(QStringLiteral("Word"), rehashed));
    }

    void keys() {
        ScopedSeams s(&seams);
        LoginDialog d;
        d.show();
        // The dialog must be active before key clicks, so that the events reach the focused
        // widget.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Combo1->setFocus();
        // Return in the name box moves focus on to the password box instead of pressing 确定.
        QTest::keyClick(d.Combo1->lineEdit(), Qt::Key_Return);
        QCOMPARE(d.focusWidget(), d.txtPassword);
        QTest::keyClick(d.txtPassword, Qt::Key_Escape);   // Esc does nothing
        QVERIFY(d.isVisible());
        QTest::keyClicks(d.txtPassword, QStringLiteral("admin"));
        QTest::keyClick(d.txtPassword, Qt::Key_Return);   // Enter acts as 确定
        QVERIFY(d.OK);
        QVERIFY(!d.isVisible());
    }

    // The dialog keeps its size whatever names its list holds: 确定 and 取消
    // stay where they are and on the dialog.
    void longNamesKeepTheDialogsSize() {
        ScopedSeams s(&seams);
        // The size and the 取消 position are measured on a dialog whose list holds only admin.
        QSize plain;
        QRect cancelPlace;
        {
            LoginDialog d;
            d.show();
            plain = d.size();
            cancelPlace = d.cmdCancel->geometry();
        }
        // For each length, every user except admin is deleted first, so index 1 is always the long
        // name.
        for (int length : {73, 400}) {
            const QString name = QString(length, QLatin1Char('n'));
            QVERIFY(Exec("delete from info where user_id <> 'admin'"));
            QVERIFY(AddUser(name, QStringLiteral("pw")));
            LoginDialog d;
            d.show();
            d.Combo1->setCurrentIndex(1);
            QCOMPARE(d.Combo1->currentText(), name);
            // Neither the size nor the 取消 position may change, and 取消 must lie inside the dialog's
            // rectangle.
            QCOMPARE(d.size(), plain);
            QCOMPARE(d.cmdCancel->geometry(), cancelPlace);
            QVERIFY(d.rect().contains(d.cmdCancel->geometry()));
        }
    }

    // Enter on a focused button presses it, as Space does.
    void enterPressesTheFocusedButton() {
        ScopedSeams s(&seams);
        {
            LoginDialog d;
            d.show();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            // The name is left as the default admin, so typing the matching password is enough for
            // 确定 to log in.
            Type(d.txtPassword, QStringLiteral("admin"));
            d.cmdOK->setFocus();
            QTest::keyClick(d.cmdOK, Qt::Key_Return);
            QVERIFY(d.OK);
            QVERIFY(!d.isVisible());
        }
        LoginDialog d;
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.cmdCancel->setFocus();
        // Keypad Enter on a focused 取消 closes the dialog without logging in and without a message.
        QTest::keyClick(d.cmdCancel, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!d.OK);
        QVERIFY(!d.isVisible());
        QVERIFY(seams.messages.empty());
    }

    // Both 取消 and closing the window end with OK false, and neither shows a message.
    void cancelAndCloseEndWithoutLogin() {
        ScopedSeams s(&seams);
        {
            LoginDialog d;
            d.show();
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
            QVERIFY(!d.OK);
            QVERIFY(!d.isVisible());
        }
        {
            LoginDialog d;
            d.show();
            d.close();
            QVERIFY(!d.OK);
            QVERIFY(!d.isVisible());
        }
        QVERIFY(seams.messages.empty());
    }

    // Before the login, a file the program cannot use is refused with a
    // message naming it and the cause; the login dialog never opens on it.
    void startRefusesUnusableFiles_data() {
        // Each row names how the file is prepared and the cause expected in the refusal; an empty
        // cause means the file must be accepted silently.
        QTest::addColumn<QString>("file");   // how the file is made
        QTest::addColumn<QString>("cause");  // empty: the file is used
        QTest::newRow("sound") << "sound" << "";
        // Another connection holds an exclusive transaction on the file.
        QTest::newRow("held") << "held" << "数据库正被其他程序使用，请稍后再试（database is locked）";
        QTest::newRow("html renamed") << "html" << "数据库文件已损坏（file is not a database）";
        QTest::newRow("truncated") << "truncated" << "数据库文件已损坏（database disk image is malformed）";
        // For a zero-length file, the first missing table reported is dm_yplb.
        QTest::newRow("empty") << "empty" << "缺少数据表 dm_yplb";
        QTest::newRow("no users' table") << "no info" << "缺少数据表 info";
        QTest::newRow("no users") << "no users" << "没有用户";
        QTest::newRow("missing") << "missing" << "文件不存在";
        // The cause includes the system's own text for EACCES, so the expected message follows the
        // local language.
        QTest::newRow("unreadable") << "unreadable"
                                    << QStringLiteral("没有访问数据库文件的权限（unable to open database file: %1）")
                                           .arg(QString::fromLocal8Bit(std::strerror(EACCES)));
    }
    void startRefusesUnusableFiles() {
        QFETCH(QString, file);
        QFETCH(QString, cause);
        // A short busy wait lets the held case fail quickly; the normal 5000 is restored after the
        // check.
        SetBusyWait(100);
        const QString path = db.folder() + "/start.mdb";
        // Any copy left by a previous row is removed first, because QFile::copy will not overwrite
        // an existing file.
        QFile::remove(path);
        if (file != "missing") QVERIFY(QFile::copy(db.path(), path));
        // Writes the bytes from the start of the file when there are any, then resizes the file to
        // size, or to the length of the bytes when size is negative.
        auto overwrite = [&](const QByteArray& bytes, qint64 size) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (!bytes.isNull()) QCOMPARE(f.write(bytes), qint64(bytes.size()));
            QVERIFY(f.resize(size < 0 ? bytes.size() : size));
        };
        // The path is switched before the edits, so the Count and Exec calls below act on the copy
        // and not on the test database.
        SetDatabasePath(path);
        sqlite3* other = nullptr;
        if (file == "html") {
            overwrite("<!DOCTYPE html><html><head><title>my_soft</title></head><body>404</body></html>\n", -1);
        } else if (file == "truncated") {
            // The list of tables still reads; the users' rows are cut off.
            const qint64 page = Count("pragma page_size");
            // Pages are numbered from 1, so cutting the file to (rootpage − 1) × page_size keeps
            // every page before info's root page; for example, with 4096-byte pages and a root
            // page of 3, 8192 bytes remain.
            const qint64 infoPage = Count("select rootpage from sqlite_master where name = 'info'");
            overwrite(QByteArray(), (infoPage - 1) * page);
        } else if (file == "empty") {
            overwrite(QByteArray(), 0);
        } else if (file == "no info") {
            QVERIFY(Exec("drop table info"));
        } else if (file == "no users") {
            QVERIFY(Exec("delete from info"));
        } else if (file == "held") {
            // The second connection is opened straight through SQLite, so it stays apart from the
            // program's own connection.
            QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
            QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        std::optional<WithoutRootsFileRights> asAnyUser;
        if (file == "unreadable") {
            // All permissions are removed, and the guard is held only around the check and reset
            // right after it.
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
            asAnyUser.emplace();
        }
        ScopedSeams s(&seams);
        const bool ready = DatabaseReadyForStart();
        // All prepared state is undone before any result is checked, so a failed check cannot
        // leave later rows on a locked, unreadable or redirected database.
        asAnyUser.reset();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (other) {
            sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        SetDatabasePath(db.path());
        SetBusyWait(5000);
        if (cause.isEmpty()) {
            QVERIFY(ready);
            QVERIFY(seams.messages.empty());
            return;
        }
        QVERIFY(!ready);
        // The refusal is one message: the prefix, the path with native separators, a full-width
        // colon, then the cause; it is titled 警告 but uses the Critical icon, unlike the login
        // warnings.
        QCOMPARE(seams.texts(), QStringList{QStringLiteral("不能使用数据库文件 ") + QDir::toNativeSeparators(path) +
                                            QStringLiteral("：") + cause});
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QCOMPARE(seams.messages.back().icon, MsgIcon::Critical);
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
