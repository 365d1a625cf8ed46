#include "tests/support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

TempDatabase::~TempDatabase() { app::SetDatabasePath(QString()); }

void TempDatabase::reset() {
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

long long Count(const QString& sql, const QVariantList& values) {
    auto rs = app::RunSql(app::SqlText(sql, values));
    if (!rs || rs->IsEmpty()) return -1;
    return static_cast<long long>(rs->Number(0));
}

QStringList Rows(const QString& sql, const QVariantList& values) {
    QStringList out;
    auto rs = app::RunSql(app::SqlText(sql, values));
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
    QElapsedTimer clock;
    app::Transaction t;
    if (t.Failed()) {
        std::printf("failed %s\n", qPrintable(t.Error()));
        return 1;
    }
    std::printf("begun\n");
    std::fflush(stdout);
    clock.start();
    const bool saved = save() && t.Commit();
    std::printf(saved ? "saved %lld\n" : "failed %lld\n", clock.elapsed());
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
        length = out.section(QStringLiteral("saved "), 1).trimmed().toLongLong();
        check(false);
    }
    if (saveMs) *saveMs = length;
    auto* rng = QRandomGenerator::global();
    // The kills fall anywhere up to a little after the save's length; one that
    // lands after the end narrows the window (a busy machine answers late).
    long long window = length + length / 10 + 2;
    int inside = 0;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        StartKillChild(child, role, database);
        if (!child.waitForStarted()) return -1;
        QString out;
        while (!out.contains(QLatin1String("begun")) && child.waitForReadyRead(20000))
            out += QString::fromLocal8Bit(child.readAllStandardOutput());
        if (!out.contains(QLatin1String("begun"))) return -1;
        QTest::qSleep(int(rng->bounded(int(window))));
        // Only the child itself, while it runs (an id of 0 would name the whole group).
        const qint64 pid = child.processId();
        if (child.state() == QProcess::Running && pid > 0) ::kill(pid_t(pid), SIGKILL);
        child.waitForFinished();
        out += QString::fromLocal8Bit(child.readAllStandardOutput());
        const bool landedInside = !out.contains(QLatin1String("saved"));
        if (landedInside) ++inside;
        else window = window / 2 + 1;
        check(landedInside);
    }
    return inside;
}

}  // namespace testing_support
