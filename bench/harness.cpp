/*
 * Supports the benchmarks. It opens a generated or kept database as the program's database and
 * times work against the sqlite3 command line run on the same file. It also rewrites the program's
 * bound statements into plain SQL for that command line, reads resident memory, and collects
 * figure lines in one process-wide list. Figure, FigureMs and FigureMb only append to that list,
 * so nothing reaches stdout until PrintFigures runs after all measuring.
 */
#include "bench/harness.h"

#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <chrono>
#include <cstdio>

namespace bench {

namespace {

// A function-local static, so the list exists on first use whichever benchmark records first; it
// lasts for the whole process and nothing clears it.
QStringList& Figures() {
    static QStringList figures;
    return figures;
}

// Times under 0.1 s get four decimals so they do not print as zero: 0.0421 gives "0.0421", while
// 2.5 gives "2.500".
QString Seconds(double secs) { return QString::number(secs, 'f', secs < 0.1 ? 4 : 3); }

}  // namespace

// steady_clock is monotonic, so the difference of two calls is a valid duration; its start is
// unspecified, so a single value means nothing alone.
long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString OpenGeneratedDatabase(const QTemporaryDir& dir, const GeneratorSizes& sizes, const QString& keptPath,
                              bool* generated) {
    // An explicit keptPath wins over BENCH_DB; when both are empty the file goes in the temporary
    // dir and is generated on every call.
    const QString kept = keptPath.isEmpty() ? qEnvironmentVariable("BENCH_DB") : keptPath;
    const QString path = kept.isEmpty() ? dir.filePath(QStringLiteral("bench.mdb")) : kept;
    if (generated) *generated = false;
    // A kept path is reused only when the file already exists; otherwise it is generated at that
    // path and kept afterwards.
    if (kept.isEmpty() || !QFile::exists(path)) {
        QString error;
        const long long t0 = NowNs();
        if (!GenerateDatabase(path, sizes, &error)) {
            std::fprintf(stderr, "generator failed: %s\n", qPrintable(error));
            return {};
        }
        std::printf("(database generated in %.1f s)\n", double(NowNs() - t0) / 1e9);
        std::fflush(stdout);
        if (generated) *generated = true;
    }
    // Reached only after a successful generation or a reused file; on failure SetDatabasePath is
    // never called.
    app::SetDatabasePath(path);
    return path;
}

double TimeSqliteCli(const QString& path, const QString& statement, int repeat) {
    double best = -1;
    for (int i = 0; i < repeat; ++i) {
        QProcess p;
        // Rows are discarded so printing them does not count, but process start-up is inside every
        // timed run.
        p.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral("sqlite3"), {path, statement});
        // If sqlite3 cannot start, waitForFinished returns false, so the whole measurement is -1
        // even after earlier runs succeeded.
        if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
        const double secs = double(t.nsecsElapsed()) / 1e9;
        if (best < 0 || secs < best) best = secs;
    }
    return best;
}

// Replaces each ? in turn with the next bound value; a ? beyond the values stays as it is.
// Example: "a=? and b=?" with {"O'Brien", 3} gives "a='O''Brien' and b=3".
QString Inline(const app::SqlText& sql) {
    QString out;
    int next = 0;
    for (const QChar ch : sql.text) {
        if (ch == QLatin1Char('?') && next < sql.values.size()) {
            const QVariant value = sql.values[next++];
            if (value.typeId() == QMetaType::QString)
                out += QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                       QLatin1Char('\'');
            else
                out += QString::number(value.toDouble(), 'g', 17);
        } else {
            out += ch;
        }
    }
    // Only a bare name of letters, underscores and dots matches, so numtext(dm_yp.inj) becomes
    // cast(dm_yp.inj as text); numbersum( is swapped as plain text and keeps its argument.
    static const QRegularExpression numtext(QStringLiteral("numtext\\(([A-Za-z_.]+)\\)"));
    return out.replace(numtext, QStringLiteral("cast(\\1 as text)")).replace(QStringLiteral("numbersum("),
                                                                           QStringLiteral("total("));
}

long long ResidentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2) return -1;
    // The second statm field counts resident pages, and multiplying by the page size gives bytes.
    return fields[1].toLongLong() * sysconf(_SC_PAGESIZE);
}

// A ratio above 1 means slower than the command line: ours 0.5 against limit 0.25 gives "ratio
// 2.00".
void Figure(const QString& work, double ours, double limit) {
    if (limit > 0)
        Figures() << QStringLiteral("%1: ours %2 s, limit %3 s, ratio %4")
                         .arg(work, Seconds(ours), Seconds(limit), QString::number(ours / limit, 'f', 2));
    else
        FigureMs(work, ours);
}

void FigureMs(const QString& work, double secs) {
    Figures() << QStringLiteral("%1: %2 ms").arg(work, QString::number(secs * 1000, 'f', 1));
}

void FigureMb(const QString& work, long long bytes) {
    // Divides by 1<<20, so 3145728 bytes prints "3.0 MB".
    Figures() << QStringLiteral("%1: %2 MB").arg(work, QString::number(double(bytes) / (1 << 20), 'f', 1));
}

int PrintFigures() {
    // Flushing first keeps earlier output ahead of the figures.
    std::fflush(stdout);
    for (const QString& line : Figures()) std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
    return 0;
}

}  // namespace bench
