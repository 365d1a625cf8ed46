// What every benchmark shares: a generated database opened as the program's,
// wall-time measurement, the sqlite3 command line on the same database as the
// limit, resident memory, and the figure lines, printed last:
//   <work>: ours <x> s, limit <y> s, ratio <x/y>
//   <work>: <n> ms                                   (where there is no limit)
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <type_traits>

#include "app/shared.h"
#include "bench/generator.h"

namespace bench {

// Nanoseconds of wall time since an arbitrary start.
long long NowNs();

// The best wall time of `repeat` runs of f, in seconds. f may return the
// nanoseconds of the part it measures itself (a long long); otherwise the
// whole call is timed.
template <typename F>
double BestOf(int repeat, F&& f) {
    double best = -1;
    for (int i = 0; i < repeat; ++i) {
        const long long t0 = NowNs();
        long long ns = 0;
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            ns = NowNs() - t0;
        } else {
            ns = f();
        }
        const double secs = double(ns) / 1e9;
        if (best < 0 || secs < best) best = secs;
    }
    return best;
}

// Makes the database of `sizes` in dir (or at keptPath, else at the path the
// environment's BENCH_DB names: kept, and reused when it exists already) and
// opens it as the program's database. *generated tells whether it was made
// now. Returns its path, or an empty text after saying why on stderr.
QString OpenGeneratedDatabase(const QTemporaryDir& dir, const GeneratorSizes& sizes, const QString& keptPath = {},
                              bool* generated = nullptr);

// Runs `sqlite3 path statement` with its output thrown away and returns its
// wall time in seconds (best of `repeat`), or -1 when sqlite3 is missing or fails.
double TimeSqliteCli(const QString& path, const QString& statement, int repeat = 3);

// The statement as the command line gets it: each bound value written in (texts
// quoted), and what the program registers on its own connections in plain
// SQL: numtext(column) as a cast to text, numbersum(x) as total(x).
QString Inline(const app::SqlText& sql);

// Bytes resident in memory now (from /proc/self/statm), or -1.
long long ResidentBytes();

// Records a figure against its limit (a limit <= 0, as from a missing sqlite3,
// records the time alone); printed by PrintFigures.
void Figure(const QString& work, double ours, double limit);
// Records a figure with no limit, in milliseconds.
void FigureMs(const QString& work, double secs);
// Records a memory figure, in megabytes.
void FigureMb(const QString& work, long long bytes);
// Prints every recorded figure, one a line, and returns 0 (main's result).
int PrintFigures();

}  // namespace bench
