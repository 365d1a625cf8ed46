// The users list, opened from the main window and driven by its buttons.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <sqlite3.h>

#include "app/grid.h"
#include "app/mainwindow.h"
#include "app/registry.h"
#include "app/seams.h"
#include "app/shared.h"
#include "app/users.h"
#include "forms/listwindow.h"
#include "tests/shell_support.h"
#include "tests/support.h"

using namespace app;
using namespace testing_support;
using namespace shell_testing;

// init gives each test a fresh database holding admin and clerk, and a fresh MainWindow. The users
// list is reached only through the main window's command.
class TestUsersList : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Only the tests that create a ScopedSeams record messages; opensWithAllUsers installs none.
    RecordingSeams seams;
    // Reset in cleanup, so the MDI list and any dialog under it go with the window.
    std::unique_ptr<MainWindow> w;

    // Runs the command named after its info column. It expects exactly one MDI child and gives
    // nullptr otherwise, or when that child is not a ListWindow.
    forms::ListWindow* OpenList() {
        w->RunCommand("menuaddyh");
        const auto subs = w->mdiArea()->subWindowList();
        if (subs.size() != 1) return nullptr;
        return qobject_cast<forms::ListWindow*>(subs[0]->widget());
    }
    // Row 0 is the header, so names are read from row 1 down, in column 1.
    QStringList Names(forms::ListWindow* l) {
        QStringList names;
        for (int r = 1; r < l->Grid()->Rows(); ++r) names << l->Grid()->TextMatrix(r, 1);
        return names;
    }

private slots:
    // Done once, so RunCommand can find the window that belongs to a command.
    void initTestCase() { RegisterAllWindows(); }
    void init() {
        db.reset();
        seams.clear();
        CurrentUserName = QStringLiteral("admin");
        UserDialog::WrongPasswordCount = 0;
        // clerk is added before the main window exists, so the list opens with both users.
        QVERIFY(AddUser("clerk", "pw", 0));
        w = std::make_unique<MainWindow>();
        w->show();
    }
    void cleanup() { w.reset(); }

    // The opening statement keeps its trailing blank. The last row, clerk, starts out selected,
    // and this list has no allquire or Excel tool actions.
    void opensWithAllUsers() {
        auto* l = OpenList();
        QVERIFY(l);
        QCOMPARE(l->objectName(), QStringLiteral("frmyhgl"));
        QCOMPARE(l->txtSQL.text, QStringLiteral("select user_id from info "));
        QCOMPARE(l->TitleLabel()->text(), QStringLiteral("用  户  信  息 "));
        QCOMPARE(l->Grid()->TextMatrix(0, 1), QStringLiteral("用户名称"));
        QCOMPARE(Names(l), (QStringList{"admin", "clerk"}));
        QCOMPARE(l->Grid()->Row(), 2);
        QCOMPARE(l->Button("cmdAdd")->text(), QStringLiteral("添加"));
        QVERIFY(!l->ToolAction("allquire"));
        QVERIFY(!l->ToolAction("Excel"));
    }

    void addThroughTheDialogRefreshesTheList() {
        ScopedSeams s(&seams);
        auto* l = OpenList();
        QTest::mouseClick(l->Button("cmdAdd"), Qt::LeftButton);
        QCOMPARE(UserEditMode, 1);
        auto* d = l->findChild<UserDialog*>();
        QVERIFY(d);
        QVERIFY(d->isVisible());
        Type(d->Text1[0], "admin");
        Type(d->Text2, "buyer");
        Type(d->Text1[1], "b");
        Type(d->Text1[2], "b");
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        QCOMPARE(seams.texts(), QStringList{"添加用户成功!"});
        QStringList names = Names(l);   // the statement has no order
        names.sort();
        QCOMPARE(names, (QStringList{"admin", "buyer", "clerk"}));
        // The statement loses its trailing blank once the list is refreshed after the add.
        QCOMPARE(l->txtSQL.text, QStringLiteral("select user_id from info"));
    }

    // Modify opens the dialog in mode 2 for the user in the selected row.
    void modifyOpensTheSelectedUser() {
        ScopedSeams s(&seams);
        auto* l = OpenList();
        l->Grid()->SetRow(2);
        QTest::mouseClick(l->Button("cmdModify"), Qt::LeftButton);
        auto* d = l->findChild<UserDialog*>();
        QVERIFY(d);
        QCOMPARE(UserEditMode, 2);
        QCOMPARE(d->windowTitle(), QStringLiteral("用户修改"));
        QCOMPARE(d->Text2->text(), QStringLiteral("clerk"));
        d->reject();
    }

    void deleteRefusesTheLoggedInUser() {
        ScopedSeams s(&seams);
        auto* l = OpenList();
        l->Grid()->SetRow(1);   // admin
        QTest::mouseClick(l->Button("cmdDelete"), Qt::LeftButton);
        // The confirmation comes first, so the logged-in-user check runs only after the delete is
        // confirmed. The refusal has no icon and removes nothing.
        QCOMPARE(seams.texts(), (QStringList{"确实要删除用户名为admin的记录吗？", "这是目前登陆用户,不能进行删除操作！"}));
        QCOMPARE(int(seams.messages[1].icon), int(MsgIcon::None));
        QCOMPARE(seams.messages[1].title, QStringLiteral("警告"));
        QCOMPARE(Count("select count(*) from info where user_id = 'admin'"), 1LL);

        seams.clear();
        l->Grid()->SetRow(2);   // clerk
        QTest::mouseClick(l->Button("cmdDelete"), Qt::LeftButton);
        QCOMPARE(seams.texts(), QStringList{"确实要删除用户名为clerk的记录吗？"});
        QCOMPARE(Count("select count(*) from info where user_id = 'clerk'"), 0LL);
        QCOMPARE(Names(l), QStringList{"admin"});
    }

    // Whether the user to delete is the logged-in one cannot be read while
    // another program holds the file: the failed read is said, and nothing
    // is deleted.
    void deleteWhenTheUserCannotBeRead() {
        // The busy wait is cut to 100 so the locked read fails quickly. An exclusive transaction
        // on a second connection blocks the read that checks the user.
        ScopedSeams s(&seams);
        auto* l = OpenList();
        l->Grid()->SetRow(2);   // clerk
        SetBusyWait(100);
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(db.path()).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        QTest::mouseClick(l->Button("cmdDelete"), Qt::LeftButton);
        // The lock is released and the normal wait restored before the asserts, so Count can read
        // the file.
        sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        SetBusyWait(5000);
        QCOMPARE(seams.texts(), (QStringList{"确实要删除用户名为clerk的记录吗？",
                                             "读取数据失败：数据库正被其他程序使用，请稍后再试（database is locked）"}));
        // The failed read shows a Warning icon, unlike the refusal for the logged-in user, which
        // has none.
        QCOMPARE(int(seams.messages[1].icon), int(MsgIcon::Warning));
        QCOMPARE(seams.messages[1].title, QStringLiteral("警告"));
        QCOMPARE(Count("select count(*) from info where user_id = 'clerk'"), 1LL);
    }

    // The users list's grid never takes the focus by itself: a delete, and its
    // Cancel, leave the focus on the button.
    void deleteLeavesTheFocusWhereItWas() {
        // The window must be active before setFocus takes effect. Cancel, the one queued answer,
        // stops the first delete; the second press, with no queued answer left, deletes clerk. The
        // focus stays on the button both times.
        ScopedSeams s(&seams);
        auto* l = OpenList();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QPushButton* del = l->Button("cmdDelete");
        l->Grid()->SetRow(2);   // clerk
        del->setFocus();
        seams.answers = {MsgAnswer::Cancel};
        QTest::keyClick(del, Qt::Key_Space);
        QCOMPARE(seams.texts(), QStringList{"确实要删除用户名为clerk的记录吗？"});
        QCOMPARE(QApplication::focusWidget(), del);
        QTest::keyClick(del, Qt::Key_Space);
        QCOMPARE(Count("select count(*) from info where user_id = 'clerk'"), 0LL);
        QCOMPARE(QApplication::focusWidget(), del);
    }

    // " clerk " is trimmed and matched, and "nobody" leaves only the header. With no user row,
    // modify and delete show nothing and open nothing, and allsee brings back both users.
    void queryAndShowAll() {
        ScopedSeams s(&seams);
        auto* l = OpenList();
        seams.inputs = {QStringLiteral(" clerk ")};
        l->ToolAction("quire")->trigger();
        QCOMPARE(seams.inputPrompts.at(0), QStringLiteral("请输入要查询的用户名称"));
        QCOMPARE(Names(l), QStringList{"clerk"});
        seams.inputs = {QStringLiteral("nobody")};
        l->ToolAction("quire")->trigger();
        QCOMPARE(l->Grid()->Rows(), 1);
        // with no user row, modify and delete do nothing
        QTest::mouseClick(l->Button("cmdModify"), Qt::LeftButton);
        QTest::mouseClick(l->Button("cmdDelete"), Qt::LeftButton);
        QVERIFY(seams.messages.empty());
        QVERIFY(!l->findChild<UserDialog*>());
        l->ToolAction("allsee")->trigger();
        QCOMPARE(Names(l), (QStringList{"admin", "clerk"}));
    }
};

QTEST_MAIN(TestUsersList)
#include "tst_userslist.moc"
