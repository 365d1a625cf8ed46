// Backup, restore and clearing of data, through the main window's commands.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QtTest>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include "app/dbfile.h"
#include "app/mainwindow.h"
#include "app/maintenance.h"
#include "app/registry.h"
#include "app/seams.h"
#include "app/shared.h"
#include "tests/shell_support.h"
#include "tests/support.h"

using namespace app;
using namespace testing_support;
using namespace shell_testing;

namespace {

// The clearing test expects each of these tables to keep its one row when the user keeps the basic
// information, and to be empty otherwise.
const char* const kMaster[] = {"dm_yplb", "dm_dw", "dm_yp", "gy", "kh", "dm_ywy", "dm_ck"};
// The clearing test expects each of these tables to be emptied whether or not the basic
// information is kept.
const char* const kBusiness[] = {"dm_inh", "dm_kucun", "kucuntj", "dm_kucuntsh", "dm_outh", "dm_ypbx", "dm_ltfy"};

// Returns the SHA-256 of the whole file, or an empty array when the file cannot be opened. Tests
// compare these hashes to show that a file was left unchanged byte for byte.
QByteArray FileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Splices the table name into the statement text, so it is only used with the fixed names in the
// two lists above.
long long Rows(const char* table) {
    return Count(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
}

}  // namespace

// init gives each test a fresh database, a new main window and zeroed counters. The temporary
// folder `out` lives as long as the test object, so files from earlier rows or tests stay in it;
// that is why tests remove their chosen file before writing it.
class TestMaintenance : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Records every message, file dialog and input prompt, and hands back the answers, files and
    // inputs queued in it while a ScopedSeams is in scope.
    RecordingSeams seams;
    QTemporaryDir out;
    std::unique_ptr<MainWindow> w;
    // Counted by the EndProgram and RestartProgram hooks set in initTestCase. A successful restore
    // is expected to call each of them once; a refused or failed one calls neither.
    int ended = 0;
    int restarted = 0;

    // Structure and users intact, a data page of a table overwritten, as a
    // disk fault would leave it.
    void DamageADataPage(const QString& path) {
        // Fills dm_dw through the file at `path` until it spans more than 20 pages of 4096 bytes.
        // Each of the 400 rows has about 203 characters, which is roughly 80 KB.
        SetDatabasePath(path);
        {
            // One transaction commits all 400 inserts together.
            Transaction t;
            for (int i = 0; i < 400; ++i)
                QVERIFY(Exec("insert into dm_dw values (?)", {QString(200, QChar(u'a' + i % 26)) + QString::number(i)}));
            QVERIFY(t.Commit());
        }
        // Points the program back at the test database before the raw write, so no connection is
        // left open on the file being damaged.
        SetDatabasePath(db.path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // A whole number of 4096-byte pages. For example, with 25 pages the write below starts at
        // 22 × 4096 = 90112, the third page from the end, which holds table data and not the
        // schema.
        const qint64 pages = f.size() / 4096;
        QVERIFY(pages > 20);
        f.seek((pages - 3) * 4096);
        f.write(QByteArray(4096, '\x5a'));
        f.close();
        // With the third argument true, IsSystemDatabase also checks the contents. The damaged
        // file passes the plain check and fails this deeper one.
        QVERIFY(IsSystemDatabase(path));   // the structure alone does not show it
        QVERIFY(!IsSystemDatabase(path, nullptr, true));
    }

    void FillEveryTable() {
        // One default row in each master and business table, plus one in xtsz, so every count the
        // clearing tests check starts at 1.
        for (const char* t : kMaster) QVERIFY(Exec(QStringLiteral("insert into %1 default values").arg(t)));
        for (const char* t : kBusiness) QVERIFY(Exec(QStringLiteral("insert into %1 default values").arg(t)));
        QVERIFY(Exec("insert into xtsz default values"));
    }

private slots:
    void initTestCase() {
        RegisterAllWindows();
        // Both hooks are replaced by counters so that a restore or an exit never ends the test
        // process. Returning true from RestartProgram reports the restart as successful.
        MainWindow::EndProgram = [this] { ++ended; };
        MainWindow::RestartProgram = [this] {
            ++restarted;
            return true;
        };
    }
    // Any .bak left by an earlier restore is removed, because several tests assert that no .bak
    // exists afterwards.
    void init() {
        db.reset();
        QFile::remove(db.path() + ".bak");
        seams.clear();
        ended = restarted = 0;
        UserPermissions.clear();
        // Every permission column is set to 1, so all commands are enabled before the window is
        // made and the flags are applied.
        for (const QString& c : PermissionColumns()) UserPermissions.insert(c, 1);
        w = std::make_unique<MainWindow>();
        w->ApplyPermissions(UserPermissions);
    }
    // The window is destroyed before the next init resets the database under it.
    void cleanup() { w.reset(); }

    // A backup to a chosen path, a second backup to the same path, then a restore from that file
    // after later changes. The test checks that the data comes back and that the replaced file is
    // kept as <name>.bak.
    void backupThenRestoreBringsTheDataBack() {
        ScopedSeams s(&seams);
        QVERIFY(Exec("insert into dm_yplb (lbbh, lbmc) values ('01', '敷料')"));
        const QString target = out.filePath("copy.mdb");
        // The queued path is the answer the file dialog returns.
        seams.files.push_back(target);
        w->RunCommand("menubfxj");
        QCOMPARE(seams.fileTitles.at(0), QStringLiteral("数据备份"));
        // The dialog opens in the home folder, on a name built from today's date in month-day-year
        // order.
        QCOMPARE(seams.fileStartPaths.at(0),
                 QDir::home().filePath("数据备份" + QDate::currentDate().toString("MM-dd-yyyy") + ".mdb"));
        QCOMPARE(seams.texts(), QStringList{"数据备份成功！备份文件存放在:" + target});
        QCOMPARE(seams.messages[0].title, QStringLiteral("提示"));
        QVERIFY(IsSystemDatabase(target));
        // the copy holds the password hashes: only its owner may read it
        QCOMPARE(QFile::permissions(target) & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther),
                 QFileDevice::Permissions());

        // a second backup to the same name overwrites the first
        QVERIFY(Exec("insert into dm_dw values ('盒')"));
        // The second backup writes over the same file. Only two messages in total means no extra
        // question was asked about overwriting; there is just one success message per backup.
        seams.files.push_back(target);
        w->RunCommand("menubfxj");
        QCOMPARE(seams.messages.size(), size_t(2));

        // later changes, then the restore
        QVERIFY(Exec("delete from dm_yplb"));
        QVERIFY(AddUser("later", "pw"));
        seams.clear();
        seams.files.push_back(target);
        // Ok answers the confirmation question that comes before the file is replaced.
        seams.answers.push_back(MsgAnswer::Ok);
        w->RunCommand("menuffxj");
        QCOMPARE(seams.fileTitles.at(0), QStringLiteral("选择数据备份"));
        QCOMPARE(seams.fileStartPaths.at(0), QDir::homePath());
        QCOMPARE(seams.texts(), (QStringList{"恢复数据将会覆盖本系统数据，您确定要进行恢复操作吗？",
                                             "数据恢复成功！为保障数据安全,你需要重新登录。"}));
        QCOMPARE(int(seams.messages[0].buttons), int(MsgButtons::OkCancel));
        QCOMPARE(seams.messages[0].title, QStringLiteral("询问"));
        QCOMPARE(seams.messages[1].title, QStringLiteral("提示"));
        QCOMPARE(restarted, 1);
        QCOMPARE(ended, 1);
        // The data is as it stood at the second backup. The category row is back, dm_dw has the
        // one row inserted before that backup, and the user added later is gone.
        QCOMPARE(Count("select count(*) from dm_yplb where lbbh = '01'"), 1LL);
        QCOMPARE(Count("select count(*) from dm_dw"), 1LL);
        QCOMPARE(Count("select count(*) from info where user_id = 'later'"), 0LL);
        // the replaced database is kept beside the new one
        const QString bak = db.path() + ".bak";
        QVERIFY(IsSystemDatabase(bak));
        // The kept file holds the state from just before the restore, so the later user is still
        // in it.
        SetDatabasePath(bak);
        QCOMPARE(Count("select count(*) from info where user_id = 'later'"), 1LL);
        SetDatabasePath(db.path());
    }

    void backupCancelledOrFailed() {
        ScopedSeams s(&seams);
        // No file is queued, so the dialog is cancelled and the backup stops without any message.
        w->RunCommand("menubfxj");   // Cancel in the file dialog
        QVERIFY(seams.messages.empty());
        // A path inside a folder that does not exist, so the copy fails with one warning.
        seams.files.push_back(out.filePath("no/such/folder/x.mdb"));
        w->RunCommand("menubfxj");
        QCOMPARE(seams.messages.size(), size_t(1));
        QCOMPARE(seams.messages[0].title, QStringLiteral("警告"));
        QVERIFY(seams.lastText().startsWith("数据备份失败"));
    }

    // Each row builds a chosen file that the restore must refuse. These are a non-database, an
    // empty database, a database with no users, a missing file, a database short of one table or
    // one column, and one that fails the content check.
    void restoreRefusesWhatIsNotOurs_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text file") << "text";
        QTest::newRow("empty sqlite file") << "sqlite";
        QTest::newRow("no users") << "nousers";
        QTest::newRow("missing file") << "missing";
        QTest::newRow("one table missing") << "notable";
        QTest::newRow("one column missing") << "nocolumn";
        QTest::newRow("fails quick_check") << "corrupt";
    }
    void restoreRefusesWhatIsNotOurs() {
        QFETCH(QString, kind);
        const QString chosen = out.filePath("chosen-" + kind + ".mdb");
        // Removes the file left by an earlier run of this row, since `out` persists.
        QFile::remove(chosen);
        if (kind == "text") {
            QFile f(chosen);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a database at all, just some text\n");
        } else if (kind == "sqlite") {
            SetDatabasePath(chosen);
            ExecSql(SqlText("create table t (a)"));   // makes the file when the driver creates files
            SetDatabasePath(db.path());
            // Whichever way the driver behaves, an empty or near-empty database file exists at the
            // chosen path.
            if (!QFile::exists(chosen)) {
                QFile f(chosen);
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        } else if (kind == "nousers" || kind == "notable" || kind == "nocolumn") {
            // These rows start from a copy of the real database and remove exactly one thing from
            // it.
            QVERIFY(QFile::copy(db.path(), chosen));
            SetDatabasePath(chosen);
            if (kind == "nousers") QVERIFY(Exec("delete from info"));
            if (kind == "notable") QVERIFY(ExecSql(SqlText("drop table dm_ltfy")));
            if (kind == "nocolumn") QVERIFY(ExecSql(SqlText("alter table dm_ck drop column bz")));
            SetDatabasePath(db.path());
        } else if (kind == "corrupt") {
            QVERIFY(QFile::copy(db.path(), chosen));
            // Makes the copy readable and writable by its owner so that DamageADataPage can open
            // it and write into it.
            QFile::setPermissions(chosen, QFile::ReadOwner | QFile::WriteOwner);
            DamageADataPage(chosen);
        }
        // The hash taken before the restore proves afterwards that the current file was not
        // touched.
        const QByteArray before = FileHash(db.path());
        ScopedSeams s(&seams);
        seams.files.push_back(chosen);
        seams.answers.push_back(MsgAnswer::Ok);
        w->RunCommand("menuffxj");
        // Two messages are expected: the confirmation question and the warning that refuses the
        // file.
        QCOMPARE(seams.messages.size(), size_t(2));
        QCOMPARE(int(seams.messages[1].icon), int(MsgIcon::Warning));
        QCOMPARE(seams.messages[1].title, QStringLiteral("警告"));
        QCOMPARE(FileHash(db.path()), before);
        QVERIFY(!QFile::exists(db.path() + ".bak"));
        QCOMPARE(restarted, 0);
        QCOMPARE(ended, 0);
        // The current database still has exactly one user row, whichever file was refused.
        QCOMPARE(Count("select count(*) from info"), 1LL);
    }

    // A current file with a damaged page is what a restore is for: a sound
    // backup replaces it, the damaged file is kept beside it as <name>.bak
    // (as its bytes stand when it cannot be copied as a database) and the
    // message says so. When keeping it fails, nothing changes and the backup
    // stays as it was.
    void restoreOverADamagedFile_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("keepingFails");
        QTest::newRow("a data page") << "page" << false;
        QTest::newRow("the first page") << "header" << false;
        QTest::newRow("a data page, keeping it fails") << "page" << true;
        QTest::newRow("the first page, keeping it fails") << "header" << true;
    }
    void restoreOverADamagedFile() {
        QFETCH(QString, damage);
        QFETCH(bool, keepingFails);
        QVERIFY(Exec("insert into dm_yplb (lbbh, lbmc) values ('01', '敷料')"));
        const QString chosen = out.filePath("sound.mdb");
        QFile::remove(chosen);
        QString error;
        // A sound backup is taken before any damage, with the one category row in it.
        QVERIFY2(CopyDatabase(db.path(), chosen, &error), qPrintable(error));
        const QByteArray backup = FileHash(chosen);
        if (damage == "page") {
            DamageADataPage(db.path());
        } else {
            QFile f(db.path());
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Overwrites the first 100 bytes of the file, where its header is.
            f.write(QByteArray(100, '\x5a'));
        }
        QVERIFY(!IsSystemDatabase(db.path(), nullptr, true));
        const QByteArray damaged = FileHash(db.path());
        const QString bak = db.path() + ".bak";
        // A folder at this path means the kept copy cannot be written, which makes keeping the
        // damaged file fail.
        const QString blocker = bak + ".part";   // a folder where the kept copy is written
        if (keepingFails) QVERIFY(QDir().mkpath(blocker));

        ScopedSeams s(&seams);
        seams.files.push_back(chosen);
        seams.answers.push_back(MsgAnswer::Ok);
        w->RunCommand("menuffxj");
        // The blocking folder is removed before the checks, so it is gone even when a check below
        // ends the test.
        if (keepingFails) QDir(blocker).removeRecursively();
        QCOMPARE(seams.messages.size(), size_t(2));
        // The restore never alters the backup it reads from, whether it succeeds or fails.
        QCOMPARE(FileHash(chosen), backup);
        if (keepingFails) {
            QCOMPARE(seams.messages[1].title, QStringLiteral("警告"));
            QVERIFY2(seams.lastText().startsWith(QStringLiteral("数据恢复失败，本系统数据没有改变：")),
                     qPrintable(seams.lastText()));
            // On failure the damaged file is exactly as it was, and no .bak or .restore file is
            // left behind.
            QCOMPARE(FileHash(db.path()), damaged);
            QVERIFY(!QFile::exists(bak));
            QVERIFY(!QFile::exists(db.path() + ".restore"));
            QCOMPARE(restarted, 0);
            QCOMPARE(ended, 0);
            return;
        }
        QCOMPARE(seams.messages[1].title, QStringLiteral("提示"));
        QCOMPARE(int(seams.messages[1].icon), int(MsgIcon::Information));
        // The success message has two lines. The second line says the replaced file was damaged
        // and names where it was kept.
        const QStringList lines = seams.lastText().split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("数据恢复成功！为保障数据安全,你需要重新登录。"));
        QVERIFY2(lines[1].startsWith(QStringLiteral("被替换的数据库文件已损坏")), qPrintable(lines[1]));
        QVERIFY2(lines[1].endsWith(QStringLiteral("，已保存为：") + bak), qPrintable(lines[1]));
        QCOMPARE(restarted, 1);
        QCOMPARE(ended, 1);
        // The restored file passes the content check, and the row from the backup is there.
        QVERIFY2(IsSystemDatabase(db.path(), &error, true), qPrintable(error));
        QCOMPARE(Count("select count(*) from dm_yplb where lbbh = '01'"), 1LL);
        // The damaged file is kept, damaged as it was; a file that is no
        // database any more, byte for byte.
        QVERIFY(QFile::exists(bak));
        QVERIFY(!IsSystemDatabase(bak, nullptr, true));
        // Only when the header is damaged must the kept file match the damaged bytes exactly. For
        // a damaged data page the test only requires that the kept file still fails the content
        // check.
        if (damage == "header") QCOMPARE(FileHash(bak), damaged);
        // The kept file gets the same owner-only permissions as a backup.
        QCOMPARE(QFile::permissions(bak) & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther),
                 QFileDevice::Permissions());
        // No temporary files are left over from keeping the file or from the restore.
        QVERIFY(!QFile::exists(bak + ".part"));
        QVERIFY(!QFile::exists(db.path() + ".restore"));
    }

    void restoreIgnoresALeftoverJournal() {
        // A journal of the current database left by a crash: it holds pages of
        // the old file and must never be played into the restored one.
        QVERIFY(Exec("insert into dm_dw values ('旧')"));
        const QString chosen = out.filePath("journal-backup.mdb");
        QFile::remove(chosen);
        QString error;
        // The backup is made first, then changed through its own path: the old dm_dw row is
        // deleted and 300 new rows are added. The restored data can then be told apart from the
        // current file's.
        QVERIFY2(CopyDatabase(db.path(), chosen, &error), qPrintable(error));
        SetDatabasePath(chosen);
        QVERIFY(Exec("delete from dm_dw"));
        {
            Transaction t;
            for (int i = 0; i < 300; ++i) QVERIFY(Exec("insert into dm_dw values (?)", {QString(300, 'n') + QString::number(i)}));
            QVERIFY(t.Commit());
        }
        SetDatabasePath(db.path());

        const QString journal = db.path() + "-journal";
        {
            // Capture a hot journal: a write of many pages left uncommitted.
            sqlite3* h = nullptr;
            // A raw SQLite connection, separate from the program's own, so the transaction can be
            // left open at will.
            QCOMPARE(sqlite3_open(QFile::encodeName(db.path()).constData(), &h), SQLITE_OK);
            // A one-page cache forces SQLite to write changed pages into the database file during
            // the transaction. The rollback journal then holds the original pages it would need to
            // undo them.
            sqlite3_exec(h, "pragma cache_size = 1", nullptr, nullptr, nullptr);
            sqlite3_exec(h, "begin", nullptr, nullptr, nullptr);
            for (int i = 0; i < 200; ++i)
                sqlite3_exec(h, "insert into dm_yp (ypbh, ypmc) values (hex(randomblob(8)), hex(randomblob(300)))",
                             nullptr, nullptr, nullptr);
            QVERIFY(QFile::exists(journal));
            // The journal is copied aside while the transaction is still open.
            QVERIFY(QFile::copy(journal, out.filePath("hot-journal")));
            // After the rollback SQLite deletes the journal, so the copy is put back below to
            // leave a hot journal beside the database, as after a crash.
            sqlite3_exec(h, "rollback", nullptr, nullptr, nullptr);
            sqlite3_close(h);
        }
        QVERIFY(!QFile::exists(journal));
        QVERIFY(QFile::copy(out.filePath("hot-journal"), journal));
        QFile::remove(out.filePath("hot-journal"));

        ScopedSeams s(&seams);
        seams.files.push_back(chosen);
        seams.answers.push_back(MsgAnswer::Ok);
        w->RunCommand("menuffxj");
        QCOMPARE(seams.messages.size(), size_t(2));
        QCOMPARE(seams.messages[1].title, QStringLiteral("提示"));
        QCOMPARE(restarted, 1);
        // The restore leaves no journal beside the restored file.
        QVERIFY(!QFile::exists(journal));
        QVERIFY(IsSystemDatabase(db.path(), &error, true));
        // The 300 rows come from the backup. dm_yp is empty, so nothing from the old file's
        // journal reached the restored database.
        QCOMPARE(Count("select count(*) from dm_dw"), 300LL);
        QCOMPARE(Count("select count(*) from dm_yp"), 0LL);
        // The replaced file is kept and also passes the content check.
        QVERIFY(IsSystemDatabase(db.path() + ".bak", &error, true));
    }

    // A copy that cannot be written says why in Chinese, the system's text after it.
    void backupFailureSaysWhy() {
        QString error;
        // The target folder does not exist, so the copy fails. The error starts with a fixed
        // Chinese text, and the system's own message follows it in parentheses.
        QVERIFY(!CopyDatabase(db.path(), out.filePath("no-such-folder/b.mdb"), &error));
        QVERIFY2(error.startsWith(QStringLiteral("文件夹不存在（")), qPrintable(error));
    }

    // A database file the user may not read cannot be copied: the backup
    // names the permission, and no backup file is left.
    void backupOfAnUnreadableFileNamesThePermission() {
        // Removes every permission from the database file.
        QVERIFY(QFile::setPermissions(db.path(), QFileDevice::Permissions()));
        QString error;
        bool copied;
        {
            WithoutRootsFileRights asAnyUser;
            // The result is read only after the scope ends, and permissions are restored at once.
            // A failed check therefore cannot leave the database unreadable for later tests.
            copied = CopyDatabase(db.path(), out.filePath("u.mdb"), &error);
        }
        QVERIFY(QFile::setPermissions(db.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(!copied);
        // The error names the missing permission, then SQLite's open error with the system's text
        // for EACCES.
        QCOMPARE(error, QStringLiteral("没有访问数据库文件的权限（unable to open database file: %1）")
                            .arg(QString::fromLocal8Bit(std::strerror(EACCES))));
        // A failed copy leaves no backup file behind.
        QVERIFY(!QFile::exists(out.filePath("u.mdb")));
    }

    void restoreCancelledAtTheQuestion() {
        const QString copy = out.filePath("c.mdb");
        QString error;
        QVERIFY2(CopyDatabase(db.path(), copy, &error), qPrintable(error));
        // A change made after the backup, so that a restore would alter the current file.
        QVERIFY(Exec("insert into dm_dw values ('支')"));
        const QByteArray before = FileHash(db.path());
        ScopedSeams s(&seams);
        seams.files.push_back(copy);
        // Cancel at the question, so only that one message is shown and nothing is replaced or
        // restarted.
        seams.answers.push_back(MsgAnswer::Cancel);
        w->RunCommand("menuffxj");
        QCOMPARE(seams.messages.size(), size_t(1));
        QCOMPARE(FileHash(db.path()), before);
        QCOMPARE(restarted, 0);
    }

    void clearing_data() {
        QTest::addColumn<bool>("keepMaster");
        QTest::newRow("keep master data") << true;
        QTest::newRow("clear master data") << false;
    }
    // Clearing with the basic information either kept or cleared. Business tables are emptied in
    // both cases. info, xtsz, outsz and ypdeta keep exactly one row each.
    void clearing() {
        QFETCH(bool, keepMaster);
        FillEveryTable();
        ScopedSeams s(&seams);
        // Opens the cover page as a child window, so the test can see that children are closed
        // before the clearing.
        w->ShowCover();
        // The first answer confirms the clearing. The second is Yes to keep the basic information
        // or No to clear it.
        seams.answers = {MsgAnswer::Ok, keepMaster ? MsgAnswer::Yes : MsgAnswer::No};
        w->RunCommand("menutjyh");
        QCOMPARE(w->mdiArea()->subWindowList().size(), 0);
        QCOMPARE(seams.texts(), (QStringList{"确定要清空系统数据吗？", "是否保留基本信息？", "系统数据清空已完成！"}));
        QCOMPARE(int(seams.messages[1].buttons), int(MsgButtons::YesNo));
        QCOMPARE(seams.messages[2].title, QStringLiteral("提示"));
        for (const char* t : kMaster) QCOMPARE(Rows(t), keepMaster ? 1LL : 0LL);
        for (const char* t : kBusiness) QCOMPARE(Rows(t), 0LL);
        for (const char* t : {"info", "xtsz", "outsz", "ypdeta"}) QCOMPARE(Rows(t), 1LL);
    }

    void clearingCancelledChangesNothing() {
        FillEveryTable();
        ScopedSeams s(&seams);
        w->ShowCover();
        // Cancel at the first question ends the clearing after the child windows have already been
        // closed.
        seams.answers = {MsgAnswer::Cancel};
        w->RunCommand("menutjyh");
        QCOMPARE(w->mdiArea()->subWindowList().size(), 0);   // the children were closed first
        QCOMPARE(seams.messages.size(), size_t(1));
        for (const char* t : kBusiness) QCOMPARE(Rows(t), 1LL);
    }

    void failedClearingLeavesEverything() {
        FillEveryTable();
        // A trigger that aborts any delete on dm_outh with the text 'locked', so the clearing
        // fails partway through.
        QVERIFY(Exec("create trigger refuse before delete on dm_outh begin select raise(abort, 'locked'); end"));
        ScopedSeams s(&seams);
        // Confirm, then No, so the master tables are to be cleared too.
        seams.answers = {MsgAnswer::Ok, MsgAnswer::No};
        w->RunCommand("menutjyh");
        // The third message is a warning that carries the trigger's text.
        QCOMPARE(seams.messages.size(), size_t(3));
        QCOMPARE(seams.messages[2].title, QStringLiteral("警告"));
        QVERIFY(seams.lastText().contains("locked"));
        // No table in either list loses its row, so the whole clearing is undone once one delete
        // fails.
        for (const char* t : kMaster) QCOMPARE(Rows(t), 1LL);
        for (const char* t : kBusiness) QCOMPARE(Rows(t), 1LL);
    }
};

QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
