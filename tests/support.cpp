/*
 * Builds the shared test fixtures. A database template is made once per process from the schema,
 * and each TempDatabase copies it. The per-user settings store moves into a temporary folder, and
 * small SQL helpers format query results for comparisons. For the kill tests, this same executable
 * runs again as a child, chosen by environment variables. The child prints "begun", then "saved
 * <ms>" or "failed <ms> ...". The parent reads those lines to time a random SIGKILL, then looks
 * for the journal left beside the database. TempDatabase sandboxes the settings in its
 * constructor, so making one first keeps later settings reads private.
 */
#include "tests/support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>
#include <csignal>
#include <cstdio>

#include "app/dbfile.h"
#include "app/shared.h"

namespace testing_support {

namespace {
// Both statics live until the process ends, so the schema is built once and every TempDatabase
// copies the same file. The path is assigned before the make, so a failed make is printed once and
// not tried again.
QString TemplatePath() {
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("template.mdb"));
        QString error;
        if (!app::MakeDatabase(path, app::SchemaPath(), QStringLiteral("admin"), QStringLiteral("admin"), &error))
            std::fprintf(stderr, "cannot make the test database: %s\n", qPrintable(error));
    }
    return path;
}
}  // namespace

void SandboxSettings() {
    static QTemporaryDir settingsDir;
    static bool done = false;
    // Guarded so the redirect happens once; both the native and the INI user-scope stores point at
    // the same temporary folder.
    if (done) return;
    done = true;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
}

TempDatabase::TempDatabase() {
    SandboxSettings();
    path_ = dir_.filePath(QStringLiteral("my_soft.mdb"));
    reset();
}

// Clears the global path before the dir_ member deletes the file, so nothing later in the run
// opens a removed database.
TempDatabase::~TempDatabase() { app::SetDatabasePath(QString()); }

void TempDatabase::reset() {
    // QFile::copy does not overwrite, so the old file goes first; the copy is then made
    // owner-writable whatever permissions it came with.
    QFile::remove(path_);
    QFile::copy(TemplatePath(), path_);
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    app::SetDatabasePath(path_);
}

bool Exec(const QString& sql, const QVariantList& values) {
    QString error;
    if (!app::ExecSql(app::SqlText(sql, values), &error)) {
        std::fprintf(stderr, "statement failed: %s: %s\n", qPrintable(sql), qPrintable(error));
        return false;
    }
    return true;
}

// -1 stands for a failed or empty result, distinct from a real count of 0; only the first field of
// the first row is read.
long long Count(const QString& sql, const QVariantList& values) {
    auto rs = app::RunSql(app::SqlText(sql, values));
    if (!rs || rs->IsEmpty()) return -1;
    return static_cast<long long>(rs->Number(0));
}

QStringList Rows(const QString& sql, const QVariantList& values) {
    QStringList out;
    auto rs = app::RunSql(app::SqlText(sql, values));
    // A failure becomes one marker row, so a QCOMPARE against the expected rows prints it instead
    // of an empty list.
    if (!rs) return {QStringLiteral("<query failed>")};
    for (int r = 0; r < rs->RecordCount(); ++r) {
        QStringList fields;
        for (int c = 0; c < rs->FieldCount(); ++c) fields << rs->TextAt(r, c);
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

// --- kill tests --------------------------------------------------------------

namespace {
const char kRoleVariable[] = "YX_KILL_CHILD_ROLE";
const char kDatabaseVariable[] = "YX_KILL_CHILD_DB";

void StartKillChild(QProcess& child, const QString& role, const QString& database) {
    // The child inherits the parent's environment plus its role, its database and the offscreen
    // platform, and runs with no arguments.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRoleVariable), role);
    env.insert(QString::fromLatin1(kDatabaseVariable), database);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
}
}  // namespace

QString KillChildRole() { return qEnvironmentVariable(kRoleVariable); }
QString KillChildDatabase() { return qEnvironmentVariable(kDatabaseVariable); }

int SaveInKilledChild(const std::function<bool()>& save) {
    app::SetDatabasePath(KillChildDatabase());
    app::RecordingSeams seams;
    app::ScopedSeams scoped(&seams);
    QElapsedTimer clock;
    // stdout is a pipe here, so each line is flushed or the parent, waiting on it, would not see
    // it until the child exits.
    std::printf("begun\n");
    std::fflush(stdout);
    clock.start();
    const bool saved = save();
    if (saved) std::printf("saved %lld\n", clock.elapsed());
    else std::printf("failed %lld %s\n", clock.elapsed(), qPrintable(seams.texts().join(QLatin1Char('/'))));
    std::fflush(stdout);
    return saved ? 0 : 1;
}

int KillDuringSave(const QString& role, const QString& database, int runs,
                   const std::function<void(bool inside)>& check, long long* saveMs) {
    long long length = 0;
    {
        QProcess child;
        StartKillChild(child, role, database);
        if (!child.waitForFinished(60000)) return -1;
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        if (!out.contains(QLatin1String("saved "))) {
            std::fprintf(stderr, "the child did not save: %s\n", qPrintable(out));
            return -1;
        }
        // For output "begun\nsaved 183\n" the text after "saved " trims to 183 ms.
        length = out.section(QStringLiteral("saved "), 1).trimmed().toLongLong();
        check(false);
    }
    if (saveMs) *saveMs = length;
    auto* rng = QRandomGenerator::global();
    // The kills fall anywhere between `from` and `to` after "begun", at first
    // up to a little after the save's length. A kill that came too late (the
    // save had ended) brings `to` halfway down to it, one that came too early
    // (nothing written yet) brings `from` halfway up to it: the kills close in
    // on the writing, however late a busy machine answers.
    long long from = 0, to = length + length / 10 + 2;
    const QString journal = database + QStringLiteral("-journal");
    int inside = 0;
    // Stops after `runs` kills that landed inside a transaction, or after 3 * runs children,
    // whatever landed.
    for (int run = 0; inside < runs && run < 3 * runs; ++run) {
        QProcess child;
        StartKillChild(child, role, database);
        if (!child.waitForStarted()) return -1;
        QString out;
        while (!out.contains(QLatin1String("begun")) && child.waitForReadyRead(20000))
            out += QString::fromLocal8Bit(child.readAllStandardOutput());
        if (!out.contains(QLatin1String("begun"))) return -1;
        // bounded(n) gives 0..n-1, so at is uniform over from..to inclusive; with a 200 ms save,
        // to starts at 200 + 20 + 2 = 222 and at is one of 0..222.
        const long long at = from + rng->bounded(qint64(to - from) + 1);
        QTest::qSleep(int(at));
        // Only the child itself, while it runs (an id of 0 would name the whole group).
        const qint64 pid = child.processId();
        if (child.state() == QProcess::Running && pid > 0) ::kill(pid_t(pid), SIGKILL);
        child.waitForFinished();
        out += QString::fromLocal8Bit(child.readAllStandardOutput());
        // A refused save is not what this measures, so it ends the whole run with -1.
        if (out.contains(QLatin1String("failed"))) {
            std::fprintf(stderr, "the child did not save: %s\n", qPrintable(out));
            return -1;
        }
        // Looked at before anything opens the file (which rolls the journal back).
        const bool landedInside = QFileInfo(journal).size() > 0;
        if (landedInside) ++inside;
        else if (out.contains(QLatin1String("saved"))) to = (at + to) / 2;
        else from = (from + at) / 2;
        // Keeps at least 2 ms between the bounds, so the range handed to bounded never shrinks to
        // nothing and from never passes to.
        if (to < from + 2) to = from + 2;
        check(landedInside);
    }
    return inside;
}

}  // namespace testing_support
