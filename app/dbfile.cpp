/*
 * Builds and vets the SQLite database files of the system. MakeDatabase runs a schema script
 * inside one transaction in a freshly created owner-only file, then seeds fixed outsz and ypdeta
 * rows and one administrator row in info; any failure deletes the file. IsSystemDatabase opens a
 * file read-only and compares each table in SystemTables with the column lists taken from running
 * the schema script built into the program in an in-memory database. It then requires at least one
 * user, and can also run CheckPages. CheckPages sorts a quick_check outcome into sound, damaged or
 * unreadable.
 */
#include "app/dbfile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/passwords.h"
#include "app/shared.h"

namespace app {

// A schema.sql in the application folder wins; otherwise the path inside the source tree fixed at
// build time is returned, whether or not that file exists.
QString SchemaPath() {
    const QString beside = QDir(AppFolder()).filePath(QStringLiteral("schema.sql"));
    if (QFileInfo::exists(beside)) return beside;
    return QStringLiteral(YX_SOURCE_DIR "/app/schema.sql");
}

// The order of this list is the order in which IsSystemDatabase checks tables, so the first
// failing table in this order is the one reported.
const QStringList& SystemTables() {
    static const QStringList tables = {"dm_yplb", "dm_dw",   "dm_yp",      "gy",          "kh",      "dm_ywy",
                                       "dm_ck",   "dm_inh",  "dm_outh",    "dm_kucun",    "kucuntj", "dm_kucuntsh",
                                       "dm_ypbx", "dm_ltfy", "info",       "xtsz",        "outsz",   "ypdeta"};
    return tables;
}

namespace {

// Runs one or more statements. On failure it stores SQLite's message in *error, or the word
// "error" when SQLite gives none, and frees the message either way.
bool Exec(sqlite3* db, const QString& sql, QString* error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
        if (error) *error = QString::fromUtf8(msg ? msg : "error");
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// Column names of each table, in stored order, as the schema script compiled
// into the program declares them (a schema file beside the program, or its
// absence, changes nothing here).
QHash<QString, QStringList> SchemaColumns() {
    QHash<QString, QStringList> out;
    QFile f(QStringLiteral(":/app/schema.sql"));
    // An unreadable resource gives an empty hash. IsSystemDatabase then rejects every file,
    // because each table's expected list is empty.
    if (!f.open(QIODevice::ReadOnly)) return out;
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    if (Exec(db, QString::fromUtf8(f.readAll()), nullptr)) {
        for (const QString& t : SystemTables()) {
            sqlite3_stmt* st = nullptr;
            // A table the script does not create yields no rows, so it gets no entry in the hash
            // at all.
            sqlite3_prepare_v2(db, ("pragma table_info(" + t + ")").toUtf8().constData(), -1, &st, nullptr);
            while (st && sqlite3_step(st) == SQLITE_ROW)
                out[t] << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(db);
    return out;
}

}  // namespace

bool MakeDatabase(const QString& path, const QString& schemaPath, const QString& admin,
                  const QString& password, QString* error) {
    QFile script(schemaPath);
    if (!script.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("cannot read the schema script %1").arg(schemaPath);
        return false;
    }
    const QByteArray sql = script.readAll();
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL makes creation fail when anything already exists at path, so an existing file is
    // never opened or truncated. Mode 0600 leaves the file to its owner.
    int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        if (error)
            *error = errno == EEXIST ? QStringLiteral("%1 exists already; it is not overwritten").arg(path)
                                     : QStringLiteral("cannot create %1: %2").arg(path, QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    ::close(fd);
    sqlite3* db = nullptr;
    // Opened without SQLITE_OPEN_CREATE: the zero-length file just made is accepted as an empty
    // database, and nothing else is created.
    bool ok = sqlite3_open_v2(native.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    QString why;
    if (!ok) why = QString::fromUtf8(sqlite3_errmsg(db));
    // Everything from the schema to the administrator row sits in one transaction. Each step runs
    // only if the one before succeeded, and the first failure's message stays in why.
    ok = ok && Exec(db, QStringLiteral("BEGIN"), &why) && Exec(db, QString::fromUtf8(sql), &why) &&
         Exec(db, QStringLiteral("insert into outsz values (1500, 1500, 3000, 3000)"), &why) &&
         Exec(db, QStringLiteral("insert into ypdeta values (30)"), &why);
    if (ok) {
        QStringList cols = {"user_id", "user_password"};
        cols += PermissionColumns();
        // One literal 1 per permission column: with three permission columns this gives "values
        // (?, ?, 1, 1, 1)", so the administrator holds every permission.
        QString insert = "insert into info (" + cols.join(", ") + ") values (?, ?" +
                         QString(", 1").repeated(PermissionColumns().size()) + ")";
        sqlite3_stmt* st = nullptr;
        ok = sqlite3_prepare_v2(db, insert.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK;
        if (ok) {
            // The name is stored trimmed. The password is stored only in the form
            // MakeStoredPassword returns. SQLITE_TRANSIENT makes SQLite copy both buffers.
            const QByteArray name = admin.trimmed().toUtf8();
            const QByteArray stored = MakeStoredPassword(password).toUtf8();
            sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, stored.constData(), int(stored.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(st) == SQLITE_DONE;
        }
        if (!ok) why = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
    }
    ok = ok && Exec(db, QStringLiteral("COMMIT"), &why);
    sqlite3_close(db);
    // On any failure the file made above is deleted, so a failed call leaves no half-built
    // database behind.
    if (!ok) {
        QFile::remove(path);
        if (error) *error = why;
    }
    return ok;
}

bool IsSystemDatabase(const QString& path, QString* why, bool checkIntegrity) {
    auto no = [&](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    // Directories and missing paths are rejected before SQLite is asked to open anything.
    if (!QFileInfo(path).isFile()) return no(QStringLiteral("文件不存在"));
    sqlite3* db = nullptr;
    if (const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        rc != SQLITE_OK) {
        // Named as every failed statement names it: a file the user may not
        // read says so, with the system's own words.
        const QString reason = OpenFailureText(db, rc);
        sqlite3_close(db);
        return no(reason);
    }
    // A file held by another program is waited for as every statement waits.
    sqlite3_busy_timeout(db, BusyWait());
    // A statement that cannot run says why: held, damaged, no database at all.
    auto failed = [db] { return DatabaseErrorText(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))); };
    // Computed once per process from the built-in script; later calls reuse it.
    static const QHash<QString, QStringList> expected = SchemaColumns();
    QString reason;
    for (const QString& t : SystemTables()) {
        // An empty expected list means the built-in script did not yield this table. The check
        // stops rather than pass a table it cannot compare.
        if (expected.value(t).isEmpty()) {
            // Without the expected columns nothing can be vouched for.
            reason = QStringLiteral("程序内的数据表结构不全");
            break;
        }
        sqlite3_stmt* st = nullptr;
        QStringList cols;
        if (sqlite3_prepare_v2(db, ("pragma table_info(" + t + ")").toUtf8().constData(), -1, &st, nullptr) !=
            SQLITE_OK) {
            reason = failed();
            sqlite3_finalize(st);
            break;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        if (rc != SQLITE_DONE) reason = failed();
        sqlite3_finalize(st);
        if (!reason.isEmpty()) break;
        if (cols.isEmpty()) {
            reason = QStringLiteral("缺少数据表 %1").arg(t);
            break;
        }
        const QStringList want = expected.value(t);
        // outsz and ypdeta are read by position only; info by name (it may hold more).
        if (t == QLatin1String("info")) {
            // Every expected info column must be present under any case and in any position; extra
            // columns pass. The loop runs on after a miss, so the reason names the last missing
            // column.
            for (const QString& c : want)
                if (!cols.contains(c, Qt::CaseInsensitive)) reason = QStringLiteral("数据表 %1 缺少字段 %2").arg(t, c);
        } else if (t == QLatin1String("outsz") || t == QLatin1String("ypdeta")) {
            // These two tables only need at least as many columns as expected; names are not
            // compared.
            if (cols.size() < want.size()) reason = QStringLiteral("数据表 %1 字段不全").arg(t);
        } else if (cols.size() < want.size() ||
                   cols.mid(0, int(want.size())).join(',').compare(want.join(','), Qt::CaseInsensitive) != 0) {
            reason = QStringLiteral("数据表 %1 的字段与本系统不符").arg(t);
        }
        if (!reason.isEmpty()) break;
    }
    if (reason.isEmpty()) {
        sqlite3_stmt* st = nullptr;
        long long users = 0;
        // A query that cannot run gives the SQLite failure text. A readable table with zero rows
        // gives the no-users reason.
        if (sqlite3_prepare_v2(db, "select count(*) from info", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            users = sqlite3_column_int64(st, 0);
        else
            reason = failed();
        sqlite3_finalize(st);
        if (reason.isEmpty() && users < 1) reason = QStringLiteral("没有用户");
    }
    // The page check runs only when asked for and only after every structural test has passed.
    if (reason.isEmpty() && checkIntegrity && CheckPages(db) != PageCheck::Sound)
        reason = QStringLiteral("数据库文件已损坏");
    sqlite3_close(db);
    if (!reason.isEmpty()) return no(reason);
    return true;
}

// Uses the open connection as given; it neither opens nor closes it.
PageCheck CheckPages(sqlite3* db, QString* cause) {
    sqlite3_stmt* st = nullptr;
    QString result;
    int rc = sqlite3_prepare_v2(db, "pragma quick_check", -1, &st, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            result += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // The error code and text are read before the statement is finalized, while they still
    // describe the step that stopped the loop.
    const int code = sqlite3_extended_errcode(db);
    const QString failure = DatabaseErrorText(code, QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        if (cause) *cause = failure;
        // Masking the extended code to its low byte yields the primary code. Corrupt or
        // not-a-database counts as Damaged; any other failure, such as busy or locked, counts as
        // Unread.
        return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB ? PageCheck::Damaged
                                                                                 : PageCheck::Unread;
    }
    // quick_check answers with the single row "ok" when it finds nothing. Any fault rows are
    // joined together, so anything else means Damaged.
    if (result == QLatin1String("ok")) return PageCheck::Sound;
    if (cause) *cause = QStringLiteral("数据库文件已损坏");
    return PageCheck::Damaged;
}

}  // namespace app
