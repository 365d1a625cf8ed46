// Database files as wholes: making a new delivered file from the schema script,
// and telling whether a file is a database of this system.
#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace app {

// The schema script: schema.sql in the application folder, else in the sources.
QString SchemaPath();
// The 18 tables in their fixed order.
const QStringList& SystemTables();
// Makes a new database file at path (refusing an existing file), readable by its
// owner only: the tables, one outsz row 1500/1500/3000/3000, one ypdeta row (30),
// and the administrator with every permission and the given password.
bool MakeDatabase(const QString& path, const QString& schemaPath, const QString& admin,
                  const QString& password, QString* error);
// True when the file is an SQLite database holding the 18 tables of this system
// (with their columns in order, as compiled into the program) and at least one
// user, and, when checkIntegrity, passes SQLite's quick_check; otherwise why not.
bool IsSystemDatabase(const QString& path, QString* why = nullptr, bool checkIntegrity = false);

// SQLite's quick_check of an open database. Damaged: it finds faults in the
// pages, or the file reads as no database; Unread: the check could not run
// (the file held by another program, say). *cause says why when not Sound.
enum class PageCheck { Sound, Damaged, Unread };
PageCheck CheckPages(sqlite3* db, QString* cause = nullptr);

}  // namespace app
