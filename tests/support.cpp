#include "tests/support.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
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

}  // namespace testing_support
