// Shared fixtures of the tests.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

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

}  // namespace testing_support
