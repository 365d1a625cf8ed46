// Shared fixtures of the tests.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>

#include "app/seams.h"
#include "tests/workbook.h"

namespace testing_support {

// Points the per-user settings store at a private temporary folder. Call before
// anything reads a setting (TempDatabase does it).
void SandboxSettings();

// A fresh database file made from the schema, with the administrator
// "admin" / "admin" (stored hashed); RunSql uses it while the object lives.
class TempDatabase {
public:
    TempDatabase();
    ~TempDatabase();
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }
    // Starts over from an empty delivered database.
    void reset();

private:
    QTemporaryDir dir_;
    QString path_;
};

// Runs a statement that must succeed (QFAIL-free: returns false and prints on failure).
bool Exec(const QString& sql, const QVariantList& values = {});
// The value of a one-number query.
long long Count(const QString& sql, const QVariantList& values = {});
// Each row of a query as its fields joined by '|' (numbers as the grids show them).
QStringList Rows(const QString& sql, const QVariantList& values = {});

// --- kill tests --------------------------------------------------------------
// A save is killed at random moments to prove that the database then holds the
// whole action or none of it. The test program starts itself again as a child
// (KillChildRole names the role, its value the database), the child does what
// the user does to save (the window's own command, with its own transaction:
// the child opens none) and the parent kills it. The parent tells from outside
// whether a kill landed inside a write transaction: the journal SQLite leaves
// beside a file whose transaction never ended.

// In the child: the role this run plays, or empty in the test run itself.
QString KillChildRole();
QString KillChildDatabase();
// In the child: says "begun", runs save (the user's action, which reports
// whether it saved), says "saved <ms>" or "failed <ms>" with the messages the
// window showed (answered by recording seams). Returns the exit code.
int SaveInKilledChild(const std::function<bool()>& save);

// In the parent: one run of the child to its end first (how long the save
// takes), then runs killed at a random moment between "begun" and a little
// after the save's length (halved after each kill that came too late), until
// `runs` kills have left a write transaction unfinished (at most 3 * runs
// children). check(inside) is called after each run (and after the first,
// with inside false) to verify and reset the database; inside tells whether
// the kill left a write transaction unfinished. Returns the number of such
// kills; *saveMs gets the save's length.
int KillDuringSave(const QString& role, const QString& database, int runs,
                   const std::function<void(bool inside)>& check, long long* saveMs = nullptr);

}  // namespace testing_support
