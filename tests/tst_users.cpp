// Users and permissions: the user dialog and the password change.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/passwords.h"
#include "app/seams.h"
#include "app/shared.h"
#include "app/users.h"
#include "tests/shell_support.h"
#include "tests/support.h"

using namespace app;
using namespace testing_support;
using namespace shell_testing;

class TestUsers : public QObject {
    Q_OBJECT
    TempDatabase db;
    RecordingSeams seams;
    int refreshed = 0;

    std::unique_ptr<UserDialog> OpenUserDialog(int mode, const QString& name = QString()) {
        UserEditMode = mode;
        auto d = std::make_unique<UserDialog>();
        if (mode == 2) d->txtSQL = UserRowQuery(name);
        d->onSaved = [this] { ++refreshed; };
        d->show();
        return d;
    }
    QString Stored(const QString& name) {
        return Rows("select user_password from info where user_id = ?", {name}).value(0);
    }
    QString Flag(const QString& name, const QString& column) {
        return Rows(QStringLiteral("select %1 from info where user_id = ?").arg(column), {name}).value(0);
    }

private slots:
    void init() {
        db.reset();
        seams.clear();
        refreshed = 0;
        CurrentUserName = QStringLiteral("admin");
        UserDialog::WrongPasswordCount = 0;
        PasswordDialog::WrongPasswordCount = 0;
    }

    void addUser() {
        ScopedSeams s(&seams);
        auto d = OpenUserDialog(1);
        QCOMPARE(d->windowTitle(), QStringLiteral("用户添加"));
        QCOMPARE(d->Check1.size(), size_t(37));
        QVERIFY(d->Check1.at(11)->isHidden());
        for (QLineEdit* e : {d->Text1[0], d->Text1[1], d->Text1[2]}) QCOMPARE(e->maxLength(), 20);
        Type(d->Text1[0], "admin");
        Type(d->Text2, "  clerk ");
        Type(d->Text1[1], "p1");
        Type(d->Text1[2], " p1");
        QTest::mouseClick(d->Check1.at(23), Qt::LeftButton);   // 销售开单
        QTest::mouseClick(d->Check1.at(37), Qt::LeftButton);   // 关于本系统
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        QCOMPARE(seams.texts(), QStringList{"添加用户成功!"});
        QCOMPARE(seams.messages[0].title, QStringLiteral("添加"));
        QVERIFY(!d->isVisible());
        QCOMPARE(refreshed, 1);
        const QString stored = Stored("clerk");
        QVERIFY(IsHashedPassword(stored));
        QVERIFY(VerifyPassword("p1", stored));
        QCOMPARE(Flag("clerk", "menuouth"), QStringLiteral("1"));
        QCOMPARE(Flag("clerk", "meunabout"), QStringLiteral("1"));
        QCOMPARE(Flag("clerk", "menuinh"), QStringLiteral("0"));
        QCOMPARE(Flag("clerk", "menujxlb"), QStringLiteral("0"));
    }

    void refusals_data() {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pw1");
        QTest::addColumn<QString>("pw2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("focusEmptied");
        QTest::newRow("own password wrong") << "nimda" << "u" << "p" << "p" << "请输入正确的登陆密码!"
                                            << "Text1_0" << true;
        QTest::newRow("name empty") << "admin" << "   " << "p" << "p" << "用户名不能为空!" << "Text2" << false;
        QTest::newRow("password blanks") << "admin" << "u" << "   " << "   " << "密码不能为空!" << "Text1_1"
                                         << false;
        QTest::newRow("passwords differ") << "admin" << "u" << "p" << "q" << "两次输入的密码不一致!"
                                          << "Text1_2" << true;
        QTest::newRow("name used, trailing blank") << "admin" << "admin " << "p" << "p"
                                                   << "此用户已经存在请重新输入用户名！" << "Text2" << false;
    }
    void refusals() {
        QFETCH(QString, own);
        QFETCH(QString, name);
        QFETCH(QString, pw1);
        QFETCH(QString, pw2);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(bool, focusEmptied);
        ScopedSeams s(&seams);
        auto d = OpenUserDialog(1);
        Type(d->Text1[0], own);
        Type(d->Text2, name);
        Type(d->Text1[1], pw1);
        Type(d->Text1[2], pw2);
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        QCOMPARE(seams.texts(), QStringList{message});
        QCOMPARE(seams.messages[0].title, QStringLiteral("警告"));
        QVERIFY(d->isVisible());
        QCOMPARE(d->focusWidget()->objectName(), focus);
        if (focusEmptied) QCOMPARE(static_cast<QLineEdit*>(d->focusWidget())->text(), QString());
        QCOMPARE(Count("select count(*) from info"), 1LL);
        QCOMPARE(refreshed, 0);
    }

    void modifyKeepsAnUntouchedPassword() {
        QVERIFY(AddUser("old", " Plain ", 1, false));
        ScopedSeams s(&seams);
        auto d = OpenUserDialog(2, "old");
        QCOMPARE(d->windowTitle(), QStringLiteral("用户修改"));
        QCOMPARE(d->Text2->text(), QStringLiteral("old"));
        QVERIFY(d->Text2->isReadOnly());
        QCOMPARE(d->Text1[1]->text(), QString());   // the stored password is never shown
        QCOMPARE(d->Text1[2]->text(), QString());
        QVERIFY(d->Check1.at(0)->isChecked());
        Type(d->Text1[0], "admin");
        QTest::mouseClick(d->Check1.at(0), Qt::LeftButton);
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        QCOMPARE(seams.texts(), QStringList{"修改用户成功!"});
        QCOMPARE(seams.messages[0].title, QStringLiteral("修改"));
        QCOMPARE(Stored("old"), QStringLiteral(" Plain "));
        QCOMPARE(Flag("old", "menuxgmm"), QStringLiteral("0"));
        QCOMPARE(Flag("old", "menujxlb"), QStringLiteral("1"));   // the hidden flag keeps its value
        QCOMPARE(Count("select count(*) from info where user_id = 'old'"), 1LL);
    }

    void modifyStoresANewPassword() {
        QVERIFY(AddUser("old", "before"));
        ScopedSeams s(&seams);
        auto d = OpenUserDialog(2, "old");
        Type(d->Text1[0], "admin");
        Type(d->Text1[1], "after");
        Type(d->Text1[2], "after ");
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        QCOMPARE(seams.texts(), QStringList{"修改用户成功!"});
        QVERIFY(VerifyPassword("after", Stored("old")));
        QVERIFY(!VerifyPassword("before", Stored("old")));
    }

    void failedModifyChangesNothing() {
        QVERIFY(AddUser("victim", "pw"));
        QVERIFY(Exec("create trigger refuse before insert on info when new.user_id = 'victim' "
                     "begin select raise(abort, 'disk full'); end"));
        ScopedSeams s(&seams);
        auto d = OpenUserDialog(2, "victim");
        Type(d->Text1[0], "admin");
        QTest::mouseClick(d->Check1.at(5), Qt::LeftButton);
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        QCOMPARE(seams.messages.size(), size_t(1));
        QCOMPARE(seams.messages[0].title, QStringLiteral("警告"));
        QVERIFY2(seams.lastText().contains("disk full"), qPrintable(seams.lastText()));
        QVERIFY(d->isVisible());
        QCOMPARE(refreshed, 0);
        QCOMPARE(Flag("victim", "menubfm"), QStringLiteral("1"));
        QVERIFY(VerifyPassword("pw", Stored("victim")));
    }

    void modifyWithoutTheRowWritesNothing_data() {
        QTest::addColumn<QString>("statement");
        QTest::newRow("user gone") << "select * from info where user_id = 'ghost'";
        QTest::newRow("failed query") << "select * from no_such_table";
    }
    void modifyWithoutTheRowWritesNothing() {
        QFETCH(QString, statement);
        QVERIFY(AddUser("clerk", "old"));
        ScopedSeams s(&seams);
        UserEditMode = 2;
        UserDialog d;
        d.txtSQL = SqlText(statement);
        d.onSaved = [this] { ++refreshed; };
        d.show();
        QVERIFY(d.Text2->isReadOnly());
        Type(d.Text1[0], "admin");
        Type(d.Text2, "clerk");
        Type(d.Text1[1], "new");
        Type(d.Text1[2], "new");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QCOMPARE(seams.texts(), QStringList{"用户名不能为空!"});
        QVERIFY(d.isVisible());
        QCOMPARE(refreshed, 0);
        QVERIFY(VerifyPassword("old", Stored("clerk")));
        QCOMPARE(Count("select count(*) from info"), 2LL);
    }

    void thirdWrongOwnPasswordClosesAcrossOpenings() {
        ScopedSeams s(&seams);
        {
            auto d = OpenUserDialog(1);
            for (int i = 0; i < 2; ++i) {
                Type(d->Text1[0], "wrong");
                QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            }
            QVERIFY(d->isVisible());
        }
        auto d = OpenUserDialog(1);
        Type(d->Text1[0], "wrong");
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        QVERIFY(!d->isVisible());
        QCOMPARE(UserDialog::WrongPasswordCount, 0);
        QCOMPARE(seams.messages.size(), size_t(3));
    }

    void passwordChange_data() {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("pw1");
        QTest::addColumn<QString>("pw2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("changed");
        QTest::newRow("own wrong") << "x" << "n" << "n" << "请输入正确的登陆密码!" << "警告" << false;
        QTest::newRow("new empty") << "admin" << "  " << "  " << "新密码不能为空!" << "警告" << false;
        QTest::newRow("new differs") << "admin" << "n1" << "n2" << "两次输入的新密码不一致!" << "警告" << false;
        QTest::newRow("changed") << " admin " << "n1" << "n1 " << "密码修改成功!" << "修改密码" << true;
    }
    void passwordChange() {
        QFETCH(QString, own);
        QFETCH(QString, pw1);
        QFETCH(QString, pw2);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(bool, changed);
        ScopedSeams s(&seams);
        PasswordDialog d;
        QCOMPARE(d.windowTitle(), QStringLiteral("修改秘密"));
        d.show();
        Type(d.Text1[0], own);
        Type(d.Text1[1], pw1);
        Type(d.Text1[2], pw2);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QCOMPARE(seams.texts(), QStringList{message});
        QCOMPARE(seams.messages[0].title, title);
        QCOMPARE(d.isVisible(), !changed);
        QCOMPARE(VerifyPassword("n1", Stored("admin")), changed);
        QCOMPARE(VerifyPassword("admin", Stored("admin")), !changed);
    }
};

QTEST_MAIN(TestUsers)
#include "tst_users.moc"
