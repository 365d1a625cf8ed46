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

// Each test installs the seams on its own through a ScopedSeams, so AddUser or Exec calls made
// before that point run with no recording.
class TestUsers : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Records message boxes with their titles and icons. texts() gives the message texts in the
    // order they were shown.
    RecordingSeams seams;
    // Counts onSaved calls. A value of 0 proves that a refused or failed save did not ask for a
    // refresh.
    int refreshed = 0;

    // UserEditMode is set before the dialog is built and shown: 1 is an add, 2 a modify of the row
    // UserRowQuery reads for name. The unique_ptr owns the dialog, so it is destroyed when the
    // caller's scope ends.
    std::unique_ptr<UserDialog> OpenUserDialog(int mode, const QString& name = QString()) {
        UserEditMode = mode;
        auto d = std::make_unique<UserDialog>();
        if (mode == 2) d->txtSQL = UserRowQuery(name);
        d->onSaved = [this] { ++refreshed; };
        d->show();
        return d;
    }
    // value(0) returns an empty string when no row matches the name.
    QString Stored(const QString& name) {
        return Rows("select user_password from info where user_id = ?", {name}).value(0);
    }
    // The column name is spliced into the SQL text because only values can be bound; the user id
    // is still bound.
    QString Flag(const QString& name, const QString& column) {
        return Rows(QStringLiteral("select %1 from info where user_id = ?").arg(column), {name}).value(0);
    }

private slots:
    // Both WrongPasswordCount fields are static and outlive any one dialog, so they are zeroed
    // here. thirdWrongOwnPasswordClosesAcrossOpenings relies on the count starting at 0.
    void init() {
        db.reset();
        seams.clear();
        refreshed = 0;
        CurrentUserName = QStringLiteral("admin");
        UserDialog::WrongPasswordCount = 0;
        PasswordDialog::WrongPasswordCount = 0;
    }

    // The own password "admin" lets the save go ahead. "  clerk " is stored trimmed as clerk, and
    // " p1" is taken to match "p1", so the comparison trims. Only the flags of the two clicked
    // boxes become 1.
    void addUser() {
        ScopedSeams s(&seams);
        auto d = OpenUserDialog(1);
        QCOMPARE(d->windowTitle(), QStringLiteral("用户添加"));
        // Check1 is keyed by box index, and at(37) and the [i, b] loops show it: keys 0 to 37
        // without 9 make 37 boxes.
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
        // The password is stored in hashed form, and VerifyPassword checks the plain text against
        // that hash.
        QVERIFY(IsHashedPassword(stored));
        QVERIFY(VerifyPassword("p1", stored));
        QCOMPARE(Flag("clerk", "menuouth"), QStringLiteral("1"));
        QCOMPARE(Flag("clerk", "meunabout"), QStringLiteral("1"));
        QCOMPARE(Flag("clerk", "menuinh"), QStringLiteral("0"));
        QCOMPARE(Flag("clerk", "menujxlb"), QStringLiteral("0"));
    }

    // Every box of 权限设置 shows and sets its own column of info, and no
    // other: the box alone checked for a user who holds that flag alone, and
    // that flag alone stored when the box alone is checked.
    void eachBoxIsItsOwnColumn_data() {
        // One row per box: its index in Check1, the caption it shows and the info column it reads
        // and writes.
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("column");
        // Index 9 has no box. Boxes 10 and 11 share the caption 器械分类 but hold different columns,
        // and 11 is the hidden one.
        const struct {
            int box;
            const char* caption;
            const char* column;
        } table[] = {
            {0, "修改密码", "menuxgmm"},      {1, "用户管理", "menuaddyh"},      {2, "清空数据", "menutjyh"},
            {3, "备份数据", "menubfxj"},      {4, "恢复数据", "menuffxj"},       {5, "系统封面", "menubfm"},
            {6, "销售单打印设置", "menudysz"}, {7, "进库单打印设置", "menujdysz"}, {8, "销售单显示设置", "menuxshisz"},
            {10, "器械分类", "menuyplb"},     {11, "器械分类", "menujxlb"},      {12, "计量单位", "menudw"},
            {13, "器械信息", "menuyp"},       {14, "供应商", "menugy"},          {15, "客户", "menukh"},
            {16, "业务员", "menuywy"},        {17, "仓库", "menuck"},            {18, "采购计划", "menucgjh"},
            {19, "进货入库", "menuinh"},      {20, "进货退单", "menuinhtd"},     {21, "进货单查看", "menucx"},
            {22, "进货统计查询", "menutjcx"}, {23, "销售开单", "menuouth"},      {24, "销售退单", "menuxyexit"},
            {25, "销售单查看", "menuouthsee"}, {26, "销售统计查询", "menuouthtj"}, {27, "利润结算", "menucax"},
            {28, "库存调整", "menukucun"},    {29, "调价历史", "menutjls"},      {30, "数量调整历史", "menutshls"},
            {31, "库存报警", "menukucunbj"},  {32, "有效期报警", "memuyxqbj"},   {33, "库存统计查询", "memuct"},
            {34, "器械报损", "menubs"},       {35, "流通费用", "menult"},        {36, "帮助", "menuhelp"},
            {37, "关于本系统", "meunabout"},
        };
        // Keeps the table in step with the dialog's 37 boxes, so a dropped or doubled row fails
        // here.
        QCOMPARE(int(std::size(table)), 37);
        // Each row is named after its column, so a failure names the column at fault.
        for (const auto& r : table)
            QTest::newRow(r.column) << r.box << QString::fromUtf8(r.caption) << QString::fromUtf8(r.column);
    }
    void eachBoxIsItsOwnColumn() {
        QFETCH(int, box);
        QFETCH(QString, caption);
        QFETCH(QString, column);
        // A plain own password: the check stays quick over the 37 rows.
        QVERIFY(Exec("update info set user_password = 'admin' where user_id = 'admin'"));
        // User one gets exactly one flag set, the column under test; user none gets no flag at
        // all.
        QVERIFY(AddUser("one", "pw", 0, false));
        QVERIFY(Exec(QStringLiteral("update info set %1 = 1 where user_id = 'one'").arg(column)));
        QVERIFY(AddUser("none", "pw", 0, false));
        ScopedSeams s(&seams);
        {
            auto d = OpenUserDialog(2, "one");
            QCOMPARE(d->Check1.size(), size_t(37));
            QCOMPARE(d->Check1.at(box)->text(), caption);
            QCOMPARE(d->Check1.at(box)->isHidden(), box == 11);
            // The failure message carries the index of the box that broke the rule.
            for (const auto& [i, b] : d->Check1) QVERIFY2(b->isChecked() == (i == box), qPrintable(QString::number(i)));
        }
        // The hidden box is never changed by the user: its flag is written
        // back as it was read.
        if (box == 11) QVERIFY(Exec("update info set menujxlb = 1 where user_id = 'none'"));
        auto d = OpenUserDialog(2, "none");
        for (const auto& [i, b] : d->Check1) QCOMPARE(b->isChecked(), box == 11 && i == 11);
        if (box != 11) {   // a click on its square
            QCheckBox* b = d->Check1.at(box);
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->height() / 2, b->height() / 2));
            QVERIFY(b->isChecked());
        }
        // A save in modify mode also needs the logged-in user's own password.
        Type(d->Text1[0], "admin");
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        QCOMPARE(seams.texts(), QStringList{"修改用户成功!"});
        // Every permission column is compared, so a box that also wrote a neighbouring column
        // would fail here.
        for (const QString& c : PermissionColumns())
            QCOMPARE(Flag("none", c), QString::fromLatin1(c == column ? "1" : "0"));
    }

    // Each row gives the typed values, the single warning expected, the objectName of the box that
    // should hold the focus, and whether that box is emptied.
    void refusals_data() {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pw1");
        QTest::addColumn<QString>("pw2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("focusEmptied");
        // A wrong own password empties its box and puts the focus there.
        QTest::newRow("own password wrong") << "nimda" << "u" << "p" << "p" << "请输入正确的登陆密码!"
                                            << "Text1_0" << true;
        // A name made only of blanks counts as empty once trimmed.
        QTest::newRow("name empty") << "admin" << "   " << "p" << "p" << "用户名不能为空!" << "Text2" << false;
        QTest::newRow("password blanks") << "admin" << "u" << "   " << "   " << "密码不能为空!" << "Text1_1"
                                         << false;
        QTest::newRow("passwords differ") << "admin" << "u" << "p" << "q" << "两次输入的密码不一致!"
                                          << "Text1_2" << true;
        // "admin " trims to the existing admin, so it is refused as a duplicate.
        QTest::newRow("name used, trailing blank") << "admin" << "admin " << "p" << "p"
                                                   << "此用户已经存在请重新输入用户名！" << "Text2" << false;
    }
    // Whatever the refusal, the dialog stays open, its one message is titled 警告, info still holds
    // only admin, and no refresh is requested.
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
        // The rows that empty the focused box put the focus on Text1_0 or Text1_2, both line
        // edits.
        if (focusEmptied) QCOMPARE(static_cast<QLineEdit*>(d->focusWidget())->text(), QString());
        QCOMPARE(Count("select count(*) from info"), 1LL);
        QCOMPARE(refreshed, 0);
    }

    // Leaving both new-password boxes empty keeps the stored text as it was, blanks included and
    // unhashed. Unchecking box 0 clears only menuxgmm.
    void modifyKeepsAnUntouchedPassword() {
        QVERIFY(AddUser("old", " Plain ", 1, false));
        ScopedSeams s(&seams);
        auto d = OpenUserDialog(2, "old");
        QCOMPARE(d->windowTitle(), QStringLiteral("用户修改"));
        QCOMPARE(d->Text2->text(), QStringLiteral("old"));
        QVERIFY(d->Text2->isReadOnly());
        // Both new-password boxes start empty, so an untouched modify keeps the stored password.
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
        // A modify leaves exactly one row for the user.
        QCOMPARE(Count("select count(*) from info where user_id = 'old'"), 1LL);
    }

    // "after" and "after " match once trimmed. The new hash verifies "after", and "before" no
    // longer verifies.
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

    // The trigger makes the save's insert of the victim row abort. The warning carries the
    // database's text, the dialog stays open with no refresh, and menubfm and the old password
    // both read as before, so no part of the change is kept.
    void failedModifyChangesNothing() {
        QVERIFY(AddUser("victim", "pw"));
        // The trigger aborts any insert of a victim row, so the modify fails when it writes the
        // row.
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

    // A modify whose user is gone has nothing to save; one whose row cannot
    // be read says so and closes before anything is typed.
    void modifyWithoutTheRowWritesNothing_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("user gone") << "select * from info where user_id = 'ghost'"
                                   << QStringList{"用户名不能为空!"} << true;
        QTest::newRow("failed query") << "select * from no_such_table"
                                      << QStringList{"读取数据失败：数据库语句出错（no such table: no_such_table）"}
                                      << false;
    }
    // The dialog is created on the heap with WA_DeleteOnClose and watched through a QPointer. If
    // it closes itself after a failed read, the pointer turns null and staysOpen is false.
    void modifyWithoutTheRowWritesNothing() {
        QFETCH(QString, statement);
        QFETCH(QStringList, messages);
        QFETCH(bool, staysOpen);
        QVERIFY(AddUser("clerk", "old"));
        ScopedSeams s(&seams);
        UserEditMode = 2;
        QPointer<UserDialog> d = new UserDialog;
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->txtSQL = SqlText(statement);
        d->onSaved = [this] { ++refreshed; };
        d->show();
        // The first call delivers the events posted while showing the dialog. Deferred deletes go
        // out only when QEvent::DeferredDelete is asked for by type, hence the second call.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(bool(d), staysOpen);
        if (d) {
            QVERIFY(d->Text2->isReadOnly());
            Type(d->Text1[0], "admin");
            // The name box is read-only in modify mode, and the save still reports the name as
            // empty.
            Type(d->Text2, "clerk");
            Type(d->Text1[1], "new");
            Type(d->Text1[2], "new");
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            QVERIFY(d->isVisible());
        }
        QCOMPARE(seams.texts(), messages);
        for (const auto& m : seams.messages) QCOMPARE(m.title, QStringLiteral("警告"));
        // Deleting a null pointer does nothing, so this also covers the case where the dialog has
        // already deleted itself.
        delete d.data();
        QCOMPARE(refreshed, 0);
        QVERIFY(VerifyPassword("old", Stored("clerk")));
        QCOMPARE(Count("select count(*) from info"), 2LL);
    }

    // The static count carries over from one dialog to the next. Two wrong passwords leave the
    // first dialog open, and the third, in a new dialog, closes it and sets the count back to 0.
    // Each attempt shows one message, three in all.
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

    // In the last row, " admin " and "n1 " are trimmed to match, so the change goes through with
    // its own title.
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
    // The password changed is the one of CurrentUserName, set to admin in init. On success the
    // dialog hides, n1 verifies and admin no longer does. On any refusal nothing changes.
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
