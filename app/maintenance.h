// Whole-database operations of the 系统设置 menu: a consistent copy of the
// database file, the replacement of the database by a backup (checked with
// IsSystemDatabase of dbfile.h first), and the clearing of data.
#pragma once

#include <QString>
#include <QStringList>

namespace app {

// Copies the database that `source` names to `target` through SQLite's backup
// interface (a consistent copy even while connections are open). An existing
// target is replaced only once the copy is complete. false with the reason.
bool CopyDatabase(const QString& source, const QString& target, QString* error);

// Replaces the database file `databasePath` by a copy of `backupPath`: the
// current file is kept beside it (KeptDatabasePath), the new file takes its place
// in one rename. Refuses a file that is not a database of this system; then
// nothing changes. false with the reason. A current file with damaged pages is
// replaced too (restoring is the way out of it): it is kept as well as it can
// be copied, as its bytes stand when not as a database, and *currentDamage
// says how it was damaged (empty for a sound file).
bool ReplaceDatabase(const QString& backupPath, const QString& databasePath, QString* error,
                     QString* currentDamage = nullptr);
// Where ReplaceDatabase keeps the file it replaces: "<name>.bak" beside it.
QString KeptDatabasePath(const QString& databasePath);

// Empties the business tables (and the master tables unless keepMaster) in one
// transaction: all or nothing. false with the reason.
bool ClearSystemData(bool keepMaster, QString* error);

}  // namespace app
