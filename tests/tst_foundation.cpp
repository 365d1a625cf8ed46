// The shared module: RunSql, result sets, transactions, the delivered database,
// passwords and the text and money helpers.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <sqlite3.h>

#include "app/dbfile.h"
#include "app/money.h"
#include "app/passwords.h"
#include "app/seams.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "tests/support.h"

using namespace app;
using namespace testing_support;

// Fixture for the shared module; its one TempDatabase is reset before every slot, so each case
// starts from the delivered contents (for example one row in info and an empty dm_dw, as the
// counts below expect).
class TestFoundation : public QObject {
    Q_OBJECT
    TempDatabase db;

private slots:
    // Qt Test calls init before each test function, so no case sees rows, settings or transactions
    // left behind by another.
    void init() { db.reset(); }

    // Each row gives a statement, whether RunSql hands back a result set, and the status it
    // writes; a status ending in ": " fixes only the error prefix, because the cause that follows
    // depends on SQLite's message.
    void runSqlClassifiesStatements_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("hasResult");
        QTest::addColumn<QString>("status");
        // A trailing blank does not stop a query counting as a select; the count is 1 because the
        // delivered info table holds one row.
        QTest::newRow("select counts") << "select * from info " << true << "查询到1 条记录 ";
        QTest::newRow("SELECT upper") << "SELECT * FROM dm_dw" << true << "查询到0 条记录 ";
        QTest::newRow("delete") << "delete from dm_ltfy" << false << "delete query successful";
        // The status repeats the statement's first word as typed, so "Insert" keeps its capital.
        QTest::newRow("Insert keeps its case") << "Insert into dm_dw values ('盒')" << false
                                               << "Insert query successful";
        // The leading blank makes this an action, and the echoed first word is then empty, so the
        // status begins with a blank.
        QTest::newRow("leading blank is an action") << " select * from dm_dw" << false << " query successful";
        // Text that is not a select runs as an action; SQLite rejects it, so the status carries
        // the error prefix and a cause.
        QTest::newRow("lone comma is an action") << ", x" << false << "查询错误: ";
        QTest::newRow("DATE piece is an action") << "DATE x" << false << "查询错误: ";
        QTest::newRow("exec piece") << "exec x" << false << "查询错误: ";
        QTest::newRow("empty text fails") << "" << false << "查询错误: ";
        QTest::newRow("refused query") << "select * from no_such_table" << false << "查询错误: ";
    }
    // bool(rs) checks whether a result set came back; the error rows are then checked by prefix,
    // the others by exact text.
    void runSqlClassifiesStatements() {
        QFETCH(QString, sql);
        QFETCH(bool, hasResult);
        QFETCH(QString, status);
        QString got;
        auto rs = RunSql(sql, {}, got);
        QCOMPARE(bool(rs), hasResult);
        // Requiring got to be longer than the prefix proves a cause was appended after "查询错误: ".
        if (status.endsWith(QStringLiteral(": ")))
            QVERIFY2(got.startsWith(status) && got.size() > status.size(), qPrintable(got));
        else
            QCOMPARE(got, status);
    }

    // Only text starting with "select" in any case and with no blank before it counts as a query:
    // "SELECT*" is still a query, while a leading blank or any other verb, such as mixed-case
    // "upDATE", makes an action.
    void leadingBlankSelectRunsAsAction() {
        // " select ..." is executed as an action statement: it yields nothing, and fails nothing.
        QVERIFY(IsActionStatement(" select 1"));
        QVERIFY(!IsActionStatement("select 1"));
        QVERIFY(!IsActionStatement("SELECT*"));
        QVERIFY(IsActionStatement("upDATE x"));
    }

    // The value would end the statement and delete from info if it were pasted into the SQL text;
    // it is stored word for word and info keeps its single row, which shows it went in as a bound
    // parameter.
    void valuesAreBoundNotPasted() {
        const QString evil = QStringLiteral("x'); delete from info; --");
        QVERIFY(Exec("insert into dm_dw values (?)", {evil}));
        QCOMPARE(Count("select count(*) from info"), 1LL);
        QCOMPARE(Rows("select dw from dm_dw"), QStringList{evil});
        QString status;
        // A placeholder with no value supplied is reported as an error, not filled with null.
        QVERIFY(!RunSql("insert into dm_dw values (?)", {}, status));
        QVERIFY(status.startsWith(QStringLiteral("查询错误: ")));
    }

    // The 13 inserted values follow dm_yp's column order; Text and Number read the current record
    // by zero-based column, so column 1 is the name and column 8 the 12.5 price.
    void resultSetReadsByPosition() {
        QVERIFY(Exec("insert into dm_yp values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                     {"0001", "注射器", "ZSQ", "01", "支", "5ml", "", "", 12.5, 13, 100, 0, ""}));
        auto rs = RunSql(SqlText("select * from dm_yp"));
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->FieldCount(), 13);
        QCOMPARE(rs->Text(1), QStringLiteral("注射器"));
        QCOMPARE(rs->Number(8), 12.5);
        QCOMPARE(rs->Text(9), QStringLiteral("13"));  // numbers read as the grids show them
        // A stored empty string reads back as an empty QString.
        QCOMPARE(rs->Text(6), QString());
        // Stepping past the only record sets IsEOF.
        rs->MoveNext();
        QVERIFY(rs->IsEOF());
    }

    void resultSetKeepsEveryKindOfValue() {
        // Long texts cross the storage chunks; multi-byte and empty texts, nulls and
        // numbers come back as they went in.
        const QString longText = QString(300000, QChar(0x533B));
        QVERIFY(Exec("insert into dm_ltfy values (?, ?, ?)", {"2026-01-01", 1.25, longText}));
        QVERIFY(Exec("insert into dm_ltfy values (?, ?, ?)", {"", 3, "𠀀 emoji 😀"}));
        QVERIFY(Exec("insert into dm_ltfy values (?, ?, ?)", {"", 0, "x"}));
        // The 2000 inserts share one Transaction so they commit together; the table then holds 3 +
        // 2000 = 2003 rows.
        Transaction fill;
        for (int i = 0; i < 2000; ++i) QVERIFY(Exec("insert into dm_ltfy values ('d', ?, ?)", {i, QString(200, QChar(char16_t('a' + i % 26)))}));
        QVERIFY(fill.Commit());
        auto rs = RunSql(SqlText("select * from dm_ltfy"));
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 2003);
        // TextAt and Value take a row and a column and read any record without moving the current
        // one.
        QCOMPARE(rs->TextAt(0, 2), longText);
        QCOMPARE(rs->Value(0, 1).toDouble(), 1.25);
        QCOMPARE(rs->TextAt(1, 0), QString());
        // Row 1's empty date was stored as an empty string, so it is empty text but not null.
        QVERIFY(!rs->Value(1, 0).isNull());
        QCOMPARE(rs->TextAt(1, 2), QStringLiteral("𠀀 emoji 😀"));
        // A literal null and a parameter bound from an empty QVariant both read as null; Text
        // gives an empty string and Number gives 0.0 for them.
        auto nulls = RunSql(SqlText("select null, ?", {QVariant()}));
        QVERIFY(nulls && nulls->IsNull(0) && nulls->IsNull(1));
        QCOMPARE(nulls->Text(0), QString());
        QCOMPARE(nulls->Number(1), 0.0);
        // Row 2002 is loop pass i = 1999; 1999 % 26 = 23, so the text is 200 copies of 'a' + 23 =
        // 'x', and column 1 holds 1999.
        QCOMPARE(rs->TextAt(2002, 2), QString(200, QChar(char16_t('a' + 1999 % 26))));
        QCOMPARE(rs->Value(2002, 1).toDouble(), 1999.0);
    }

    // 'Box' matches 'BOX' in a plain equality test, so text in these tables compares without case.
    void textComparesWithoutCase() {
        QVERIFY(Exec("insert into dm_dw values ('Box')"));
        QCOMPARE(Count("select count(*) from dm_dw where dw = ?", {"BOX"}), 1LL);
    }

    // All three rows are equal in every column; Move(1) goes to the second record and SetField(4)
    // changes sl, the fifth dm_kucun column.
    void writeBackChangesOneRowAmongEqualRows() {
        for (int i = 0; i < 3; ++i)
            QVERIFY(Exec("insert into dm_kucun values ('A','',''," "1,5,2,'01')"));
        auto rs = RunSql(SqlText("select * from dm_kucun where ypbh = ?", {"A"}));
        QVERIFY(rs && rs->CanUpdate());
        rs->Move(1);
        rs->SetField(4, 7.0);
        // Update must write just one row, not all three that match, so the table ends with sl
        // values 5, 5, 7; the record itself also shows 9… no, 7, after the write.
        QVERIFY(rs->Update());
        QCOMPARE(rs->Number(4), 7.0);
        QCOMPARE(Rows("select sl from dm_kucun order by sl"), (QStringList{"5", "5", "7"}));
        // Rows that differ: the current one, not the first, is written.
        QVERIFY(Exec("delete from dm_kucun"));
        for (const char* batch : {"B1", "B2", "B3"})
            QVERIFY(Exec("insert into dm_kucun values ('A',?,'',1,5,2,'01')", {batch}));
        // Ordered by pi_no, Move(1) lands on B2, so only B2's sl becomes 9.
        auto differing = RunSql(SqlText("select * from dm_kucun order by pi_no"));
        QVERIFY(differing && differing->CanUpdate());
        differing->Move(1);
        differing->SetField(4, 9.0);
        QVERIFY(differing->Update());
        QCOMPARE(Rows("select pi_no, sl from dm_kucun order by pi_no"), (QStringList{"B1|5", "B2|9", "B3|5"}));
        // A joined result cannot be written back, and says so.
        auto joined = RunSql(SqlText("select k.sl, c.ckmc from dm_kucun k left join dm_ck c on k.ckbh = c.ckbh"));
        QVERIFY(joined && !joined->CanUpdate());
        joined->SetField(0, 1.0);
        QString why;
        QVERIFY(!joined->Update(&why));
        QVERIFY(!why.isEmpty());
    }

    // Both inserts run inside one Transaction and are visible once it has committed and gone out
    // of scope.
    void transactionCommitsAll() {
        {
            Transaction tx;
            QVERIFY(Exec("insert into dm_dw values ('盒')"));
            QVERIFY(Exec("insert into dm_dw values ('支')"));
            QVERIFY(tx.Commit());
        }
        QCOMPARE(Count("select count(*) from dm_dw"), 2LL);
    }

    // The first statement succeeds; the second gives two values for dm_ck's three columns and
    // fails, which marks the whole transaction failed.
    void failingStatementRollsBackTheAction() {
        QVERIFY(Exec("insert into dm_ck values ('01','一号库','')"));
        {
            Transaction tx;
            QVERIFY(ExecSql(SqlText("delete from dm_ck where ckbh = ?", {"01"})));
            QString why;
            QVERIFY(!ExecSql(SqlText("insert into dm_ck values (?, ?)", {"01", "x"}), &why));  // wrong column count
            QVERIFY(tx.Failed());
            // Later statements of the failed action are not run.
            QVERIFY(!ExecSql(SqlText("insert into dm_ck values ('02','二号库','')")));
            // Commit on a failed transaction returns false and keeps an error text; leaving the
            // block rolls back the earlier delete, so row 01 is still there.
            QVERIFY(!tx.Commit());
            QVERIFY(!tx.Error().isEmpty());
        }
        QCOMPARE(Rows("select ckbh, ckmc from dm_ck"), QStringList{"01|一号库"});
    }

    // A Transaction destroyed without Commit rolls back what ran inside it.
    void transactionAbandonedRollsBack() {
        {
            Transaction tx;
            QVERIFY(Exec("insert into dm_dw values ('盒')"));
        }
        QCOMPARE(Count("select count(*) from dm_dw"), 0LL);
    }

    // The inner Commit returns true but does not end the outer transaction; the later failure
    // makes the outer Commit fail and takes the inner insert back with it.
    void innerTransactionJoinsTheOuter() {
        {
            Transaction outer;
            {
                Transaction inner;
                QVERIFY(Exec("insert into dm_dw values ('盒')"));
                QVERIFY(inner.Commit());
            }
            QVERIFY(!ExecSql(SqlText("insert into nothing values (1)")));
            QVERIFY(!outer.Commit());
        }
        QCOMPARE(Count("select count(*) from dm_dw"), 0LL);
    }

    // Warn while a transaction is open must roll it back before the message shows; the callback
    // stands in for the shown box and runs its own statement at that moment.
    void messageInsideATransactionRollsItBackFirst() {
        RecordingSeams seams;
        ScopedSeams scoped(&seams);
        // Starts true so the test fails if the callback never runs at all.
        bool openWhileShown = true;
        seams.onMessage = [&](const RecordingSeams::Message&) {
            openWhileShown = Transaction::Current() != nullptr;
            // What runs while the box shows is its own statement, not part of the action.
            QVERIFY(ExecSql(SqlText("insert into dm_dw values ('支')")));
        };
        // The wait counter is read as a difference, so counts left by earlier cases do not matter.
        const int before = WaitsInsideTransaction();
        {
            Transaction tx;
            QVERIFY(Exec("insert into dm_dw values ('盒')"));
            Warn(QStringLiteral("中途的消息"));
            // The insert of 盒 was rolled back when the message showed, so Commit fails; only the 支
            // written from the callback remains.
            QVERIFY(!tx.Commit());
        }
        QVERIFY(!openWhileShown);
        QCOMPARE(WaitsInsideTransaction(), before + 1);
        QCOMPARE(Rows("select dw from dm_dw"), QStringList{"支"});
        // Committed first, then the message: nothing is counted.
        {
            Transaction tx;
            QVERIFY(Exec("insert into dm_dw values ('盒')"));
            QVERIFY(tx.Commit());
            // After a commit no transaction is current, so the message counts nothing; dm_dw ends
            // with 支, 盒 and 支, three rows.
            Warn(QStringLiteral("之后的消息"));
        }
        QVERIFY(!openWhileShown);
        QCOMPARE(WaitsInsideTransaction(), before + 1);
        QCOMPARE(Count("select count(*) from dm_dw"), 3LL);
    }

    // Pointing the path at a file that does not exist makes statements fail; SQLite is not allowed
    // to create a new empty file there.
    void missingDatabaseFailsEveryStatement() {
        SetDatabasePath(db.folder() + "/none.mdb");
        QString status;
        QVERIFY(!RunSql("select * from info", {}, status));
        QVERIFY(status.startsWith(QStringLiteral("查询错误: ")));
        QVERIFY(!QFile::exists(db.folder() + "/none.mdb"));  // never created
        SetDatabasePath(db.path());
    }

    // A failure names its cause in Chinese, SQLite's own text after it in brackets.
    void failureCausesInChinese_data() {
        // DatabaseErrorText maps a SQLite code, SQLite's message and an errno to a Chinese cause,
        // with the detail in full-width brackets; with no detail and no errno there is no bracket
        // at all.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<int>("system");   // the operating system's error of a file not opened
        QTest::addColumn<QString>("shown");
        // strerror is decoded with the local 8-bit codec, so the expected text follows the system
        // language the same way the code under test does.
        const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
        QTest::newRow("read-only") << SQLITE_READONLY << "attempt to write a readonly database" << 0
                                   << "数据库文件是只读的，不能写入（attempt to write a readonly database）";
        QTest::newRow("disk full") << SQLITE_FULL << "database or disk is full" << 0
                                   << "磁盘已满，数据不能写入（database or disk is full）";
        QTest::newRow("held") << SQLITE_BUSY << "database is locked" << 0
                              << "数据库正被其他程序使用，请稍后再试（database is locked）";
        // An extended result code keeps its primary code in the low byte, so SQLITE_BUSY_SNAPSHOT
        // gets the same words as SQLITE_BUSY.
        QTest::newRow("held, extended code") << SQLITE_BUSY_SNAPSHOT << "database is locked" << 0
                                             << "数据库正被其他程序使用，请稍后再试（database is locked）";
        QTest::newRow("write error") << SQLITE_IOERR_WRITE << "disk I/O error" << 0
                                     << "读写数据库文件时出错（disk I/O error）";
        QTest::newRow("cannot open") << SQLITE_CANTOPEN << "" << 0 << "无法打开数据库文件";
        // For a file that cannot be opened, the errno text is added after SQLite's words,
        // separated by ": ".
        QTest::newRow("cannot open, no such file")
            << SQLITE_CANTOPEN << "unable to open database file" << ENOENT
            << QStringLiteral("无法打开数据库文件（unable to open database file: %1）")
                   .arg(QString::fromLocal8Bit(std::strerror(ENOENT)));
        // EACCES and EPERM change the cause to a lack of permission; with no SQLite words, the
        // bracket holds only the errno text.
        QTest::newRow("may not read") << SQLITE_CANTOPEN << "unable to open database file" << EACCES
                                      << QStringLiteral("没有访问数据库文件的权限（unable to open database file: %1）")
                                             .arg(denied);
        QTest::newRow("may not, without SQLite's words") << SQLITE_CANTOPEN << "" << EPERM
                                                         << QStringLiteral("没有访问数据库文件的权限（%1）")
                                                                .arg(QString::fromLocal8Bit(std::strerror(EPERM)));
        QTest::newRow("damaged") << SQLITE_NOTADB << "file is not a database" << 0
                                 << "数据库文件已损坏（file is not a database）";
        QTest::newRow("statement") << SQLITE_ERROR << "no such table: x" << 0 << "数据库语句出错（no such table: x）";
    }
    void failureCausesInChinese() {
        QFETCH(int, code);
        QFETCH(QString, detail);
        QFETCH(int, system);
        QFETCH(QString, shown);
        QCOMPARE(DatabaseErrorText(code, detail, system), shown);
    }

    // The same words reach the status of a real failure.
    void failedStatementsSayWhy() {
        QString status;
        QVERIFY(!RunSql("select * from no_such_table", {}, status));
        // A statement error gives the full status: the prefix, the cause, then SQLite's words in
        // brackets.
        QCOMPARE(status, QStringLiteral("查询错误: 数据库语句出错（no such table: no_such_table）"));
        SetDatabasePath(db.folder() + "/none.mdb");
        QVERIFY(!RunSql("select * from info", {}, status));
        QVERIFY2(status.startsWith(QStringLiteral("查询错误: 无法打开数据库文件（")), qPrintable(status));
        // A Transaction started while the path points at a missing file is failed from
        // construction, and its Error has the cause without the 查询错误 prefix.
        Transaction t;
        QVERIFY(t.Failed());
        QVERIFY2(t.Error().startsWith(QStringLiteral("无法打开数据库文件")), qPrintable(t.Error()));
        SetDatabasePath(db.path());
    }

    // While another program holds the file, one user action waits once: the
    // first statement waits and gives up, the rest of the action gives up at
    // once; the next action (after the event loop) waits again, and once the
    // file is free everything runs.
    void heldFileWaitsOncePerAction() {
        // The busy wait is cut to 400 ms to keep the timings short; it is set back to 5000 at the
        // end.
        SetBusyWait(400);
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(db.path()).constData(), &other), SQLITE_OK);
        // A second, separate SQLite connection holds an exclusive transaction, so this program's
        // statements get "database is locked".
        QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        QElapsedTimer clock;
        // Runs one query and returns whether a result set came back, together with the elapsed
        // milliseconds.
        auto timedRead = [&clock](QString* status) {
            clock.start();
            const bool ok = RunSql("select count(*) from info", {}, *status) != nullptr;
            return std::make_pair(ok, clock.elapsed());
        };
        QString status;
        const auto first = timedRead(&status);
        QVERIFY(!first.first);
        // As long as set: not less, and well below twice as long (a busy
        // machine answers late, but never by another whole wait).
        QVERIFY2(first.second >= 380 && first.second < 800, qPrintable(QString::number(first.second)));
        QCOMPARE(status, QStringLiteral("查询错误: 数据库正被其他程序使用，请稍后再试（database is locked）"));
        const auto second = timedRead(&status);
        QVERIFY(!second.first);
        // The second statement of the same action gives up at once; the 200 ms limit is half the
        // wait.
        QVERIFY2(second.second < 200, qPrintable(QString::number(second.second)));
        // The clock is restarted to time the Transaction's construction, which must not wait
        // either.
        clock.start();
        {
            Transaction t;
            QVERIFY(t.Failed());
            QVERIFY(t.Error().startsWith(QStringLiteral("数据库正被其他程序使用")));
        }
        QVERIFY(clock.elapsed() < 200);
        QCoreApplication::processEvents();   // the action is over
        const auto next = timedRead(&status);
        QVERIFY(!next.first);
        QVERIFY2(next.second >= 380 && next.second < 800, qPrintable(QString::number(next.second)));
        QCOMPARE(sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        QVERIFY(timedRead(&status).first);   // the same action: free again, nothing waits
        SetBusyWait(5000);
    }

    // The table names must equal SystemTables in any order, and the fixed settings rows must hold
    // their delivered values.
    void deliveredDatabaseMatchesTheSchema() {
        const QStringList tables = Rows("select name from sqlite_master where type = 'table' order by name");
        QStringList want = SystemTables();
        want.sort();
        QStringList got = tables;
        got.sort();
        QCOMPARE(got, want);
        QCOMPARE(Rows("select * from outsz"), QStringList{"1500|1500|3000|3000"});
        QCOMPARE(Rows("select * from ypdeta"), QStringList{"30"});
        QCOMPARE(Count("select count(*) from xtsz"), 0LL);
        auto info = RunSql(SqlText("select * from info"));
        QVERIFY(info);
        QCOMPARE(info->RecordCount(), 1);
        QCOMPARE(info->FieldCount(), 39);
        QCOMPARE(info->FieldName(0), QStringLiteral("user_id"));
        QCOMPARE(info->FieldName(2), QStringLiteral("menuxgmm"));
        QCOMPARE(info->FieldName(38), QStringLiteral("meunabout"));
        // Every column after the first two holds 1.
        for (int c = 2; c < 39; ++c) QCOMPARE(info->Number(c), 1.0);
        QVERIFY(IsHashedPassword(info->Text(1)));
        // The delivered password is stored hashed; the check accepts it with blanks around it but
        // refuses it with a changed case.
        QVERIFY(VerifyPassword(" admin ", info->Text(1)));
        QVERIFY(!VerifyPassword("Admin", info->Text(1)));
        // dm_kucun's column order, which the other tests' zero-based field positions rely on.
        const QStringList kucun = {"ypbh", "pi_no", "yx_date", "in_danj", "sl", "yshj", "ckbh"};
        auto rs = RunSql(SqlText("select * from dm_kucun"));
        QStringList names;
        for (int c = 0; c < rs->FieldCount(); ++c) names << rs->FieldName(c);
        QCOMPARE(names, kucun);
        QVERIFY(IsSystemDatabase(db.path()));
        // Masking with the group and other read bits must leave nothing, so only the owner may
        // read the file.
        QCOMPARE(QFile::permissions(db.path()) & (QFile::ReadOther | QFile::ReadGroup), QFileDevice::Permissions());
    }

    // A file that is not a database is refused with a reason, and so is the real database once
    // info has no row; the check looks at the contents, not only the file format.
    void isSystemDatabaseRefusesOtherFiles() {
        const QString junk = db.folder() + "/junk.mdb";
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a database");
        f.close();
        QString why;
        QVERIFY(!IsSystemDatabase(junk, &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(Exec("delete from info"));
        QVERIFY(!IsSystemDatabase(db.path(), &why));
    }

    // The tool is started from the directory above the test binary with the target path and an
    // admin name; the password goes in on standard input, ending with a newline.
    void makeDatabaseTool() {
        const QString tool = QCoreApplication::applicationDirPath() + "/../make_database";
        const QString target = db.folder() + "/new.mdb";
        QProcess p;
        p.start(tool, {target, "--admin", "boss"});
        p.write("s3cret\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(IsSystemDatabase(target));
        // Neither group nor others may read the new file, and others may not write it.
        QCOMPARE(QFile::permissions(target) & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther),
                 QFileDevice::Permissions());
        SetDatabasePath(target);
        auto rs = RunSql(SqlText("select user_id, user_password from info"));
        QVERIFY(rs && rs->RecordCount() == 1);
        QCOMPARE(rs->Text(0), QStringLiteral("boss"));
        // The stored password is a hash that verifies the typed text and does not contain it.
        QVERIFY(!rs->Text(1).contains("s3cret"));
        QVERIFY(VerifyPassword("s3cret", rs->Text(1)));
        // The path is set back before the target is read as raw bytes.
        SetDatabasePath(db.path());
        // It refuses to overwrite.
        const QByteArray before = [&] { QFile g(target); g.open(QIODevice::ReadOnly); return g.readAll(); }();
        QProcess again;
        again.start(tool, {target, "--admin", "other"});
        again.write("x\n");
        again.closeWriteChannel();
        QVERIFY(again.waitForFinished(60000));
        QVERIFY(again.exitCode() != 0);
        QFile g(target);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QCOMPARE(g.readAll(), before);
    }

    // Plain stored passwords are compared after trimming both sides, with case counting and the
    // whole text required; an empty typed or stored value never matches.
    void passwords_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("match");
        QTest::newRow("plain equal") << "abc" << "abc" << true;
        QTest::newRow("plain trimmed") << "  abc " << " abc  " << true;
        QTest::newRow("plain case counts") << "ABC" << "abc" << false;
        QTest::newRow("plain differs") << "abd" << "abc" << false;
        QTest::newRow("plain empty typed") << "" << "abc" << false;
        QTest::newRow("plain prefix typed") << "ab" << "abc" << false;
        QTest::newRow("plain longer typed") << "abcd" << "abc" << false;
        QTest::newRow("plain stored empty") << "abc" << "" << false;
        // A hashed value checks the typed text after trimming.
        QTest::newRow("hashed") << " pw1 " << MakeStoredPassword("pw1") << true;
        QTest::newRow("hashed wrong") << "pw2" << MakeStoredPassword("pw1") << false;
        // A stored value that looks like a hash is checked as a hash, so typing the same text does
        // not match it.
        QTest::newRow("hash text typed") << "$argon2id$" << "$argon2id$" << false;
    }
    void passwords() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, match);
        QCOMPARE(VerifyPassword(typed, stored), match);
    }

    // Each call salts afresh: two hashes of the same text differ, both are recognised as hashed,
    // and neither contains the text.
    void saltIsFresh() {
        const QString a = MakeStoredPassword("same"), b = MakeStoredPassword("same");
        QVERIFY(a != b);
        QVERIFY(IsHashedPassword(a));
        QVERIFY(!a.contains("same"));
    }

    // Val reads the leading number after blanks: an optional sign, digits with one point, and an
    // exponent only when digits follow the e; it stops at the first other character, gives 0 when
    // there is no number, and does not treat full-width digits as digits.
    void val_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "12" << 12.0;
        QTest::newRow("unit after") << "12.5元" << 12.5;
        QTest::newRow("none") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blanks first") << "  3.25" << 3.25;
        QTest::newRow("negative") << "-7.5x" << -7.5;
        QTest::newRow("leading dot") << ".5" << 0.5;
        QTest::newRow("exponent") << "1e2kg" << 100.0;
        QTest::newRow("lone e") << "2e" << 2.0;
        // Reading stops at the second point, giving 1.2.
        QTest::newRow("two points") << "1.2.3" << 1.2;
        QTest::newRow("full-width digits are text") << "１２" << 0.0;
    }
    void val() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(Val(text), value);
    }

    // FormatMoney rounds to two places with halves away from zero, judged on the shortest decimal
    // text of the double: 2.675 is stored just below 2.675 but still shows as 2.68.
    void formatMoney_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.675") << 2.675 << "2.68";
        QTest::newRow("1.005") << 1.005 << "1.01";
        QTest::newRow("-0.005") << -0.005 << "-0.01";
        QTest::newRow("zero") << 0.0 << "0.00";
        QTest::newRow("small") << 0.001 << "0.00";
        // A value that rounds to zero shows no minus sign.
        QTest::newRow("negative small") << -0.001 << "0.00";
        QTest::newRow("carry") << 9.995 << "10.00";
        QTest::newRow("large") << 1234567.891 << "1234567.89";
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.30";
        QTest::newRow("whole") << 12.0 << "12.00";
        // 1e308 * 10 overflows to infinity, which shows as 0.00, as NaN does.
        QTest::newRow("overflowing product") << 1e308 * 10 << "0.00";
        QTest::newRow("negative overflow") << -1e308 * 10 << "0.00";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "0.00";
        // a stored number is its shortest decimal, never the digits of the
        // binary value nearest to it
        QTest::newRow("0.285") << 0.285 << "0.29";
        QTest::newRow("-2.675") << -2.675 << "-2.68";
        // Near 2^46 doubles are 2^-6 = 0.015625 apart; this value's shortest text is ...664.016,
        // which rounds up to .02.
        QTest::newRow("one step past 2^46") << 70368744177664.016 << "70368744177664.02";
        QTest::newRow("a quarter past 2^46") << 70368744177664.25 << "70368744177664.25";
        QTest::newRow("1e23") << 1e23 << "100000000000000000000000.00";
        // 2^60 is exactly 1152921504606846976, but its shortest decimal is 1.152921504606847e18,
        // so the digits after that are shown as zeros.
        QTest::newRow("2^60") << std::ldexp(1.0, 60) << "1152921504606847000.00";
        QTest::newRow("price near 10^25") << 3.7163072504805467e25 << "37163072504805467000000000.00";
        QTest::newRow("largest below 10^34") << std::nextafter(1e34, 0.0) << "9999999999999998000000000000000000.00";
        // From 10^34 in size upward, positive or negative, the fixed out-of-range text is shown
        // instead.
        QTest::newRow("10^34") << 1e34 << QString(app::kOutOfRangeText);
        QTest::newRow("-10^34") << -1e34 << QString(app::kOutOfRangeText);
        QTest::newRow("1e300") << 1e300 << QString(app::kOutOfRangeText);
    }
    void formatMoney() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatMoney(value), text);
    }

    // NumberText keeps up to 15 significant digits, drops trailing zeros and never uses an
    // exponent; negative zero and values that are not finite give "0".
    void numberText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("half") << 12.5 << "12.5";
        QTest::newRow("eighth") << 0.125 << "0.125";
        QTest::newRow("negative") << -0.25 << "-0.25";
        // 0.1 + 0.2 is 0.30000000000000004, and at 15 significant digits it prints as 0.3.
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.3";
        QTest::newRow("quantity sum") << 1.1 + 2.2 + 3.3 << "6.6";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("million") << 1e6 << "1000000";
        QTest::newRow("15 digits kept") << 123456789.012345 << "123456789.012345";
        QTest::newRow("16th digit rounds") << 0.1234567890123456 << "0.123456789012346";
        QTest::newRow("large, no exponent") << 1e20 << "100000000000000000000";
        QTest::newRow("small, no exponent") << 1.5e-7 << "0.00000015";
        // Rounded to 15 significant digits, 9.999999999999999 becomes 10.0000000000000, which
        // prints as 10.
        QTest::newRow("carry into a new digit") << 9.999999999999999 << "10";
        QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << "0";
    }
    void numberText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(NumberText(value), text);
    }

    // Only spaces count as blanks: TrimBlanks leaves the tab and SplitBlanks does not split on it;
    // each single space splits, so two spaces in a row leave an empty piece, and empty text gives
    // one empty piece.
    void blanks() {
        QCOMPARE(TrimBlanks("  a b \t "), QStringLiteral("a b \t"));
        QCOMPARE(TrimBlanks("\ta "), QStringLiteral("\ta"));
        QCOMPARE(SplitBlanks("a  b"), (QStringList{"a", "", "b"}));
        QCOMPARE(SplitBlanks("a\tb c"), (QStringList{"a\tb", "c"}));
        QCOMPARE(SplitBlanks(""), QStringList{""});
    }

    // A saved setting reads back as saved, and a key never saved gives the default passed in.
    void settingsStore() {
        SaveSetting("Top9", "b");
        QCOMPARE(GetSetting("Top9"), QStringLiteral("b"));
        QCOMPARE(GetSetting("Top99", "a"), QStringLiteral("a"));
    }
};

QTEST_MAIN(TestFoundation)
#include "tst_foundation.moc"
