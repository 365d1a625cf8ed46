#include "app/maintenance.h"

#include "app/dbfile.h"
#include "app/shared.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sqlite3.h>

namespace app {

namespace {

// One sqlite3 handle, closed when it goes out of scope.
struct Db {
    sqlite3* h = nullptr;
    ~Db() {
        if (h) sqlite3_close_v2(h);
    }
    bool open(const QString& path, int flags, QString* error) {
        int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags, nullptr);
        if (rc != SQLITE_OK) {
            // A file that may not be read or written is named as such.
            if (error) *error = OpenFailureText(h, rc);
            return false;
        }
        sqlite3_busy_timeout(h, 5000);
        return true;
    }
    QString message() const {
        return DatabaseErrorText(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)));
    }
};

// A failed file operation in the user's words, the system's own text after it.
QString FileErrorText(int errnum) {
    QString cause;
    switch (errnum) {
    case ENOSPC:
    case EDQUOT: cause = QStringLiteral("磁盘已满"); break;
    case EROFS: cause = QStringLiteral("磁盘是只读的"); break;
    case EACCES:
    case EPERM: cause = QStringLiteral("没有写入这个位置的权限"); break;
    case ENOENT: cause = QStringLiteral("文件夹不存在"); break;
    default: cause = QStringLiteral("文件操作出错");
    }
    return cause + QStringLiteral("（") + QString::fromLocal8Bit(std::strerror(errnum)) + QStringLiteral("）");
}

// What SQLite keeps beside a database while it writes: its journal, or its
// write-ahead log (with that log's index, "-shm"). One left behind by a crash
// would be applied to whatever file next carries the database's name.
const char* const kJournals[] = {"-journal", "-wal"};

void RemoveLeftovers(const QString& path) {
    for (const char* suffix : kJournals) QFile::remove(path + QLatin1String(suffix));
    QFile::remove(path + QStringLiteral("-shm"));
}

// Creates an empty file readable and writable by its owner only (an existing
// one is replaced), so a copy of the users' password hashes is never readable
// by others, not even while it is written.
bool CreateOwnerOnly(const QString& path, QString* error) {
    QFile::remove(path);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        if (error) *error = FileErrorText(errno);
        return false;
    }
    ::close(fd);
    return true;
}

// Opens the database for writing once, so a journal a crash left beside it is
// rolled back into it (SQLite's own recovery) before the file is copied or
// replaced.
bool SettleJournal(const QString& path, QString* error) {
    Db d;
    if (!d.open(path, SQLITE_OPEN_READWRITE, error)) return false;
    if (sqlite3_exec(d.h, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (error) *error = d.message();
        return false;
    }
    return true;
}

bool RenameOver(const QString& from, const QString& to, QString* error) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        if (error) *error = FileErrorText(errno);
        return false;
    }
    return true;
}

// Writes `target` by way of a file beside it, made readable by its owner only
// and renamed over the target once `fill` has written it whole, so an existing
// file of that name is never left half written; on any failure the partial
// file goes and the target stays as it was.
bool WriteInPlaceOf(const QString& target, const std::function<bool(const QString& partial, QString* error)>& fill,
                    QString* error) {
    const QString partial = target + QStringLiteral(".part");
    RemoveLeftovers(partial);
    if (!CreateOwnerOnly(partial, error)) return false;
    const bool filled = fill(partial, error);
    RemoveLeftovers(partial);
    if (filled) {
        RemoveLeftovers(target);
        if (RenameOver(partial, target, error)) return true;
    }
    QFile::remove(partial);
    return false;
}

// Whether the database's own pages are damaged, and how. A file held by
// another program or that may not be read is not damaged.
bool IsDamaged(const QString& path, QString* cause) {
    Db d;
    QString why;
    if (!d.open(path, SQLITE_OPEN_READONLY, nullptr) || CheckPages(d.h, &why) != PageCheck::Damaged) return false;
    *cause = why;
    return true;
}

// Copies a file as its bytes stand, readable by its owner only; the target is
// replaced only once the copy is complete and on the disk.
bool CopyBytes(const QString& source, const QString& target, QString* error) {
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY);
    if (in < 0) {
        if (error) *error = FileErrorText(errno);
        return false;
    }
    const bool copied = WriteInPlaceOf(
        target,
        [in](const QString& partial, QString* error) {
            const int out = ::open(QFile::encodeName(partial).constData(), O_WRONLY | O_TRUNC);
            int failure = out < 0 ? errno : 0;
            char buffer[1 << 16];
            while (!failure) {
                const ssize_t n = ::read(in, buffer, sizeof buffer);
                if (n == 0) break;
                if (n < 0) {
                    if (errno != EINTR) failure = errno;
                    continue;
                }
                for (ssize_t done = 0; done < n && !failure;) {
                    const ssize_t w = ::write(out, buffer + done, size_t(n - done));
                    if (w >= 0) done += w;
                    else if (errno != EINTR) failure = errno;
                }
            }
            if (!failure && ::fsync(out) != 0) failure = errno;
            if (out >= 0) ::close(out);
            if (failure && error) *error = FileErrorText(failure);
            return !failure;
        },
        error);
    ::close(in);
    return copied;
}

// Keeps the current database as `kept`: copied as a database, its own journal
// applied first; a damaged file that cannot be copied so is kept as its bytes
// stand, with a journal a crash left beside it. *damage says how the file is
// damaged (empty when it is sound).
bool KeepCurrentDatabase(const QString& path, const QString& kept, QString* damage, QString* error) {
    QString why;
    const bool settled = SettleJournal(path, &why);
    const bool damaged = IsDamaged(path, damage);
    if (settled && CopyDatabase(path, kept, &why)) return true;
    if (damaged) {
        bool ok = CopyBytes(path, kept, &why);
        for (const char* suffix : kJournals) {
            const QString leftover = path + QLatin1String(suffix);
            if (ok && QFileInfo::exists(leftover)) ok = CopyBytes(leftover, kept + QLatin1String(suffix), &why);
        }
        if (ok) return true;
        QFile::remove(kept);
        RemoveLeftovers(kept);
    }
    if (error) *error = why;
    return false;
}

}  // namespace

bool CopyDatabase(const QString& source, const QString& target, QString* error) {
    if (!QFileInfo::exists(source)) {
        if (error) *error = QStringLiteral("文件不存在：%1").arg(source);
        return false;
    }
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) {
        if (error) *error = QStringLiteral("目标文件就是数据库文件本身");
        return false;
    }
    Db src;
    if (!src.open(source, SQLITE_OPEN_READONLY, error)) return false;
    return WriteInPlaceOf(
        target,
        [&src](const QString& partial, QString* error) {
            Db dst;
            if (!dst.open(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error)) return false;
            sqlite3_backup* b = sqlite3_backup_init(dst.h, "main", src.h, "main");
            if (!b) {
                if (error) *error = dst.message();
                return false;
            }
            const int rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE && error) *error = DatabaseErrorText(rc, QString::fromUtf8(sqlite3_errstr(rc)));
            return rc == SQLITE_DONE;
        },
        error);
}

QString KeptDatabasePath(const QString& databasePath) { return databasePath + QStringLiteral(".bak"); }

bool ReplaceDatabase(const QString& backupPath, const QString& databasePath, QString* error, QString* currentDamage) {
    if (!IsSystemDatabase(backupPath, error, true)) return false;

    // 1. A complete copy of the backup beside the database.
    const QString incoming = databasePath + QStringLiteral(".restore");
    if (!CopyDatabase(backupPath, incoming, error)) return false;
    if (!IsSystemDatabase(incoming, error)) {
        QFile::remove(incoming);
        return false;
    }
    // 2. The current database kept as <name>.bak.
    if (QFileInfo::exists(databasePath)) {
        QString damage;
        if (!KeepCurrentDatabase(databasePath, KeptDatabasePath(databasePath), &damage, error)) {
            QFile::remove(incoming);
            return false;
        }
        if (currentDamage) *currentDamage = damage;
    }
    // 3. The new file takes the database's place in one step; nothing left
    // beside the old file is ever applied to it.
    RemoveLeftovers(databasePath);
    if (!RenameOver(incoming, databasePath, error)) {
        QFile::remove(incoming);
        return false;
    }
    return true;
}

bool ClearSystemData(bool keepMaster, QString* error) {
    static const char* master[] = {"delete from dm_yplb", "delete from dm_dw", "delete from dm_yp",
                                   "delete from gy",      "delete from kh",    "delete from dm_ywy",
                                   "delete from dm_ck"};
    static const char* business[] = {"delete from dm_inh",      "delete from dm_kucun",
                                     "delete from kucuntj",     "delete from dm_kucuntsh",
                                     "delete from dm_outh",     "delete from dm_ypbx",
                                     "delete from dm_ltfy"};
    Transaction t;
    if (!keepMaster)
        for (const char* s : master) ExecSql(SqlText(s));
    for (const char* s : business) ExecSql(SqlText(s));
    if (!t.Commit()) {
        if (error) *error = t.Error();
        return false;
    }
    return true;
}

}  // namespace app
