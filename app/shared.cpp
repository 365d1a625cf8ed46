/*
 * Runs the program's SQLite access: each statement, or each outermost Transaction, opens a
 * connection that carries a shared busy handler and the custom functions numtext, money, moneysum,
 * lineamount and numbersum. RunSql prepares and binds one statement and steps it: action
 * statements run to completion, while queries are copied into a ResultSet whose cells live in
 * blocks and whose texts live in shared chunks. When a query reads from one table, a hidden rowid
 * is read too, so ResultSet::Update can write edited fields back. Transactions nest through a
 * thread-local chain, share the outermost connection, and a failure anywhere spoils the whole
 * chain.
 */
#include "app/shared.h"

#include <malloc.h>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QStringDecoder>
#include <QTimer>
#include <limits>

#include "app/money.h"
#include "app/textutil.h"

namespace app {

namespace {

// Set by SetDatabasePath; while empty, ConnectionString falls back to a file in AppFolder().
QString g_databasePath;
// Set by SetAppFolder; while empty, AppFolder() returns the executable's folder.
QString g_appFolder;
// Innermost open Transaction on this thread; each Transaction links to the one it displaced
// through its outer field.
thread_local Transaction* g_current = nullptr;

// How long a statement waits for a database file that another program holds,
// and whether the current user action has already waited that long in vain:
// then its further statements give up at once, so one action waits once. The
// action ends when control is back in the event loop.
int g_busyWaitMs = 5000;
// Cleared by a zero-delay timer, which only fires once control returns to the event loop, so the
// flag lasts exactly one user action.
thread_local bool g_waitedInVain = false;
// Started at a statement's first busy attempt; thread_local because every connection on the thread
// shares this one handler.
thread_local QElapsedTimer g_waitStarted;

// Marks the current action as having waited in vain and queues the reset; the early return keeps a
// second call from queuing another timer.
void WaitedInVain() {
    if (g_waitedInVain) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;   // no event loop to end the action: every statement waits
    // Set before the timer is queued: every later statement in the same handler sees it and gives
    // up without sleeping.
    g_waitedInVain = true;
    // The timer is parented to the application object, so the reset runs on the event loop once
    // the current handler returns.
    QTimer::singleShot(0, app, [] { g_waitedInVain = false; });
}

// SQLite's busy handler: called again and again while the file is held.
int WaitWhileHeld(void*, int attempt) {
    // Returning 0 makes SQLite report SQLITE_BUSY straight away instead of waiting again.
    if (g_waitedInVain) return 0;
    // SQLite numbers attempts from 0 for each statement, so the timer restarts per statement
    // unless the action has already given up.
    if (attempt == 0) g_waitStarted.start();
    if (g_waitStarted.elapsed() >= g_busyWaitMs) {
        WaitedInVain();
        return 0;
    }
    // Short 5 ms naps for the first ten attempts catch a brief lock quickly; after that 25 ms naps
    // keep polling cheap until g_busyWaitMs runs out.
    sqlite3_sleep(attempt < 10 ? 5 : 25);
    return 1;
}

// Comma-separated list searched by IsActionStatement; a statement whose first word occurs in it
// runs without returning rows.
const char kActionWords[] = "INSERT,DELETE,UPDATE,EXECUTE";

// numtext(x): a number as the grids show it (12, 12.5); text stays as it is.
void NumTextFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        // Null becomes an empty text, not null, so a concatenation or a grid cell shows nothing
        // instead of propagating null.
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        // Integers go through a double as well, so 12 and 12.0 both come out as the same text.
        QByteArray t = NumberText(sqlite3_value_double(argv[0])).toUtf8();
        sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    default:
        sqlite3_result_value(ctx, argv[0]);
    }
}

// money(x): "##0.00" of a value's leading number, as a grid shows a price; null stays null.
void MoneyFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    double v;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        v = sqlite3_value_double(argv[0]);
        break;
    default: {
        // A text (what lineamount gives beyond its numbers) is read exactly;
        // a figure out of range stays so.
        const QByteArray t = CentsText(MoneyCents(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))))).toUtf8();
        sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    }
    // Numeric values are formatted from their double value; only text takes the exact cents path
    // above.
    QByteArray t = FormatMoney(v).toUtf8();
    sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

// moneysum(x) and moneysum(a, b): the exact sum of x, or of the products a*b
// of a price and a quantity (the quantity as its cell shows it), as "##0.00"
// text (see MoneySum); a row with a null argument adds nothing.
// Exact at any size on the way, so a figure never depends on how rows were
// grouped; a sum that cannot be counted (see Cents) is "超出范围".
bool StoredNumber(sqlite3_value* v, double* number, Decimal* exact) {
    // Fills exactly one of *number or *exact and returns false only for null; the caller leaves
    // the other at NaN to tell the two cases apart.
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_FLOAT:
        *number = sqlite3_value_double(v);
        return true;
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = sqlite3_value_int64(v);
        // Integers strictly inside ±2^53 convert to double without loss; wider ones go to the
        // Decimal so no digit is rounded away.
        if (i > -(sqlite3_int64(1) << 53) && i < (sqlite3_int64(1) << 53)) {
            *number = double(i);
            return true;
        }
        exact->negative = i < 0;
        // Negating i+1 and then adding 1 avoids overflow for the smallest int64: for -2^63 it
        // gives 2^63-1, then 2^63 as an unsigned 128-bit value.
        exact->digits = i < 0 ? (unsigned __int128)(-(i + 1)) + 1 : (unsigned __int128)i;
        return true;
    }
    default: {
        // Most texts are sums this aggregate wrote: read without a conversion.
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int size = sqlite3_value_bytes(v);
        // Falls back to the general QString parser when the fast plain-text reader rejects the
        // bytes or the text pointer is null.
        if (!text || !DecimalOfPlainText(text, size, exact)) *exact = DecimalOf(QString::fromUtf8(text, size));
        return true;
    }
    }
}

// Sentinel meaning "not filled as a double"; NaN is the only double that compares unequal to
// itself.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

void MoneySumStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    double a = kNotANumber, b = kNotANumber;
    Decimal da, db;
    if (!StoredNumber(argv[0], &a, &da) || (argc == 2 && !StoredNumber(argv[1], &b, &db))) return;
    // SQLite keeps one zeroed pointer-sized slot per group; the MoneySum is created on the first
    // non-null row and freed in MoneySumFinal.
    auto** slot = static_cast<MoneySum**>(sqlite3_aggregate_context(ctx, sizeof(MoneySum*)));
    if (!slot) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // Rows with a null argument returned earlier, so a group with only nulls never allocates a
    // sum.
    if (!*slot) *slot = new MoneySum;
    MoneySum& sum = **slot;
    // Stored numbers arrive as doubles; other values (wide integers, texts) exactly.
    const bool plainA = a == a, plainB = b == b;
    if (argc == 1) {
        // A single argument is added as it came: a double through the double overload, a wide
        // integer or text exactly.
        plainA ? sum.Add(a) : sum.Add(da);
    } else if (plainA && plainB) {
        sum.AddProduct(a, b);
    } else {
        // Mixed inputs are both made exact before multiplying; a double price goes through
        // DecimalOf and a double quantity through ShownNumber, so the product matches the cells.
        sum.AddProduct(plainA ? DecimalOf(a) : da, plainB ? ShownNumber(b) : db);
    }
}

void MoneySumFinal(sqlite3_context* ctx) {
    auto** slot = static_cast<MoneySum**>(sqlite3_aggregate_context(ctx, 0));
    // Without a slot no non-null row was added (or the group was empty), and the result is "0.00",
    // not null.
    const QByteArray text = (slot && *slot ? (*slot)->Text() : QStringLiteral("0.00")).toUtf8();
    // Frees the sum built in MoneySumStep; the slot's memory belongs to SQLite.
    if (slot) delete *slot;
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// A value as a grid cell shows it: a money cell or a number cell.
QString ShownText(sqlite3_value* v, bool money) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        // Same formatting as the money and numtext functions, so both lineamount paths read values
        // the way the grid shows them.
        return money ? FormatMoney(sqlite3_value_double(v)) : NumberText(sqlite3_value_double(v));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)));
    }
}

// lineamount(price, quantity) and lineamount(price, less, quantity): a line's
// amount as the line lists show it (LineAmountCents). Returned as a number
// that reads back as its cents (what moneysum adds exactly), as text when too
// large for that, and as "超出范围" when it cannot be counted (a moneysum over
// it is then "超出范围" too).
void LineAmountFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // The double overload is used only when every argument is an integer or a float; a single text
    // or null switches the whole line to the shown-text path.
    bool numbers = true;
    for (int i = 0; i < argc; ++i) {
        const int type = sqlite3_value_type(argv[i]);
        numbers = numbers && (type == SQLITE_INTEGER || type == SQLITE_FLOAT);
    }
    // The quantity is always the last argument: argv[1] for two arguments and argv[2] for three,
    // where argv[1] is the amount taken off.
    sqlite3_value* quantity = argv[argc - 1];
    const Cents cents =
        numbers ? LineAmountCents(sqlite3_value_double(argv[0]), argc == 3 ? sqlite3_value_double(argv[1]) : 0.0,
                                  sqlite3_value_double(quantity))
                : LineAmountCents(ShownText(argv[0], true), argc == 3 ? ShownText(argv[1], true) : QString(),
                                  ShownText(quantity, false));
    // 2^45 cents is about 3.5e13; below it, cents/100 as a double rounds back to the same cents,
    // which moneysum relies on.
    constexpr __int128 kExact = __int128(1) << 45;
    if (cents.Countable() && cents.Wide() < kExact && cents.Wide() > -kExact) {
        // For example, 12345 cents is returned as the double 123.45.
        sqlite3_result_double(ctx, double(cents.Wide()) / 100.0);
        return;
    }
    // Too large or uncountable amounts become text, which moneysum then reads exactly through
    // StoredNumber.
    const QByteArray text = CentsText(cents).toUtf8();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// numbersum(x): the exact sum of x as number cells show it (NumberSum).
void NumberSumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Unlike moneysum, the sum is allocated even for a null row, so any group with rows has a
    // slot.
    auto** slot = static_cast<NumberSum**>(sqlite3_aggregate_context(ctx, sizeof(NumberSum*)));
    if (!slot) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // Null rows return after the allocation and add nothing.
    if (!*slot) *slot = new NumberSum;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        (*slot)->Add(sqlite3_value_double(argv[0]));
        return;
    default:
        (*slot)->Add(ShownText(argv[0], false));
    }
}

void NumberSumFinal(sqlite3_context* ctx) {
    auto** slot = static_cast<NumberSum**>(sqlite3_aggregate_context(ctx, 0));
    // An empty group yields 0.0 because no slot was ever allocated.
    sqlite3_result_double(ctx, slot && *slot ? (*slot)->Value() : 0.0);
    if (slot) delete *slot;
}

// Opens a connection to the database file; the file must exist (the program
// never creates a database).
sqlite3* OpenConnection(QString* error) {
    // One thread: no memory statistics (they take a lock on every allocation).
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK || true;
    (void)configured;
    sqlite3* db = nullptr;
    QByteArray path = ConnectionString().toUtf8();
    // NOMUTEX drops SQLite's per-connection locking, so a connection must stay on the thread that
    // opened it.
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = OpenFailureText(db, rc);
        sqlite3_close(db);
        return nullptr;
    }
    // Installed on every connection, so transaction and single-statement connections share one
    // wait budget per action.
    sqlite3_busy_handler(db, &WaitWhileHeld, nullptr);
    // Reads the first 64 MB of the file through the operating system's page
    // cache without copying. Every statement has a connection of its own, so
    // a mapping is made anew each time: mapping more makes a long pass over a
    // large file (a year of statistics) fault every page in again, slower
    // than reading it.
    sqlite3_exec(db, "PRAGMA mmap_size = 67108864", nullptr, nullptr, nullptr);
    // Deterministic functions can be folded and used in indexes; the functions must therefore
    // depend only on their arguments.
    sqlite3_create_function(db, "numtext", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            NumTextFunction, nullptr, nullptr);
    sqlite3_create_function(db, "money", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, MoneyFunction,
                            nullptr, nullptr);
    // Registered once with one argument and once with two; SQLite picks the version by the call's
    // argument count.
    for (int args = 1; args <= 2; ++args)
        sqlite3_create_function(db, "moneysum", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                                MoneySumStep, MoneySumFinal);
    for (int args = 2; args <= 3; ++args)
        sqlite3_create_function(db, "lineamount", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                LineAmountFunction, nullptr, nullptr);
    sqlite3_create_function(db, "numbersum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, NumberSumStep,
                            NumberSumFinal);
    return db;
}

// Reports the extended code, so DatabaseErrorText can reduce it to the primary code itself.
QString ErrorText(sqlite3* db) {
    return DatabaseErrorText(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

bool BindValues(sqlite3_stmt* st, const QVariantList& values, QString* error) {
    // Placeholders and values must match in number; a statement without placeholders needs an
    // empty list.
    int n = sqlite3_bind_parameter_count(st);
    if (n != values.size()) {
        *error = QStringLiteral("参数个数不符: 语句需要 %1 个值, 给出 %2 个").arg(n).arg(values.size());
        return false;
    }
    for (int i = 0; i < n; ++i) {
        const QVariant& v = values[i];
        int rc;
        // An invalid or null QVariant binds SQL NULL; SQLite parameters count from 1, hence i + 1.
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                // Every integer type, and bool, is bound as a 64-bit integer through toLongLong.
                rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(st, i + 1, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            // Any other type binds as UTF-8 text of toString(); SQLITE_TRANSIENT makes SQLite copy
            // the bytes before the temporary QByteArray goes away.
            default: {
                QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK) {
            *error = ErrorText(sqlite3_db_handle(st));
            return false;
        }
    }
    return true;
}

QVariant ColumnValue(sqlite3_stmt* st, int c) {
    // Maps each SQLite storage class to a QVariant; NULL yields an invalid QVariant.
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, c)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, c));
    case SQLITE_TEXT: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(st, c)));
    }
    case SQLITE_BLOB: {
        const char* b = static_cast<const char*>(sqlite3_column_blob(st, c));
        return QVariant(QByteArray(b, sqlite3_column_bytes(st, c)));
    }
    default:
        return QVariant();
    }
}

// Finalizes the statement on every return path; finalizing a null statement does nothing.
struct StmtGuard {
    sqlite3_stmt* st = nullptr;
    ~StmtGuard() { sqlite3_finalize(st); }
};

// A connection that a transaction owns is borrowed with own = false and stays open for later
// statements.
struct DbGuard {
    sqlite3* db = nullptr;
    bool own = true;
    ~DbGuard() {
        if (own) sqlite3_close_v2(db);
    }
};

// The statement can carry a hidden rowid column when every column comes from one
// table and nothing groups or merges rows.
QString WritableTable(sqlite3_stmt* st, const QString& text) {
    // A statement with no result columns cannot carry a rowid.
    int n = sqlite3_column_count(st);
    if (n == 0) return QString();
    const QString lower = text.toLower();
    // A text check on the lowered statement: it must begin with "select " and contain none of the
    // words that merge, group or cut rows.
    if (!lower.startsWith(QLatin1String("select ")) || lower.contains(QLatin1String("distinct")) ||
        lower.contains(QLatin1String("group by")) || lower.contains(QLatin1String("union")) ||
        lower.contains(QLatin1String("limit")))
        return QString();
    QString table;
    // Every column must name a source table, all the same ignoring case; an expression column has
    // no table and disqualifies the statement.
    for (int c = 0; c < n; ++c) {
        const char* t = sqlite3_column_table_name(st, c);
        if (!t) return QString();
        QString name = QString::fromUtf8(t);
        if (table.isEmpty())
            table = name;
        else if (table.compare(name, Qt::CaseInsensitive) != 0)
            return QString();
    }
    return table;
}

}  // namespace

// ---------------------------------------------------------------------------
struct ResultSet::Private {
    using Cell = ResultSet::Cell;
    // Number of cells per storage block; cells are addressed by a flat index that runs across
    // rows.
    static constexpr int kCellsPerBlock = ResultSet::kCellsPerBlock;
    static void SetTable(ResultSet& rs, const QString& t) { rs.table_ = t; }
    // Copies all rows of a stepped statement into rs; skip is 1 when column 0 holds the rowid,
    // which goes to rowids_ instead of a cell.
    static void Fill(ResultSet& rs, sqlite3_stmt* st, int skip, bool* ok, QString* error) {
        // Names and origin columns are recorded without the rowid column, so field numbers stay
        // the same as the caller's query.
        int n = sqlite3_column_count(st) - skip;
        rs.colCount_ = n;
        for (int c = 0; c < n; ++c) {
            const char* nm = sqlite3_column_name(st, c + skip);
            rs.names_ << QString::fromUtf8(nm ? nm : "");
            const char* origin = sqlite3_column_origin_name(st, c + skip);
            rs.originColumns_ << QString::fromUtf8(origin ? origin : "");
        }
        int rc;
        int rows = 0;
        size_t at = 0;
        // 2^19 UTF-16 units per text chunk; one larger text gets a chunk of its own size.
        constexpr int kChunkChars = 1 << 19;
        QString* chunk = nullptr;
        qsizetype chunkUsed = 0;
        // Stateless decoding treats each cell's bytes on their own, so no partial character
        // carries from one cell to the next.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            // rowids_ stays empty when no rowid was read, which Update treats as not writable.
            if (skip) rs.rowids_.push_back(sqlite3_column_int64(st, 0));
            for (int c = 0; c < n; ++c, ++at) {
                // A new block starts whenever the flat index reaches a multiple of the block size,
                // so a block may end in the middle of a row.
                if (at % kCellsPerBlock == 0) rs.blocks_.emplace_back(size_t(kCellsPerBlock));
                Cell& cell = rs.CellAt(at);
                switch (sqlite3_column_type(st, c + skip)) {
                case SQLITE_INTEGER:
                    cell.type = 1;
                    cell.i = sqlite3_column_int64(st, c + skip);
                    break;
                case SQLITE_FLOAT:
                    cell.type = 2;
                    cell.d = sqlite3_column_double(st, c + skip);
                    break;
                case SQLITE_TEXT: {
                    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c + skip));
                    const int bytes = sqlite3_column_bytes(st, c + skip);
                    // UTF-16 never needs more units than UTF-8 has bytes.
                    if (!chunk || chunkUsed + bytes > chunk->size()) {
                        // A new chunk is started when the cell's byte count could overrun the
                        // current one; the unused tail of the old chunk is left behind.
                        rs.chunks_.emplace_back();
                        chunk = &rs.chunks_.back();
                        chunk->resize(std::max(kChunkChars, bytes));
                        chunkUsed = 0;
                    }
                    QChar* begin = chunk->data() + chunkUsed;
                    QChar* end = utf8.appendToBuffer(begin, QByteArrayView(t, bytes));
                    cell.type = 3;
                    cell.len = int(end - begin);
                    // Packs the chunk number in the high 32 bits and the offset in the low 32;
                    // chunk 2 at offset 100 gives (2 << 32) | 100.
                    cell.pos = (qint64(rs.chunks_.size() - 1) << 32) | qint64(chunkUsed);
                    chunkUsed += cell.len;
                    break;
                }
                // A null cell is left as it was created.
                case SQLITE_NULL:
                    break;
                default:
                    cell.type = 4;
                    // Blobs and any other type are kept in the sparse others_ map, keyed by the
                    // flat cell index.
                    rs.others_[at] = ColumnValue(st, c + skip);
                }
            }
            ++rows;
        }
        // The row count is kept even on an error, but the caller then discards the set.
        rs.rowCount_ = rows;
        if (rc != SQLITE_DONE) {
            *ok = false;
            *error = ErrorText(sqlite3_db_handle(st));
        }
    }
};

// An out-of-range column gives an empty name.
QString ResultSet::FieldName(int col) const { return col >= 0 && col < colCount_ ? names_[col] : QString(); }

// Rebuilds a QVariant from the compact cell; the type codes are those Fill and StoreValue write.
QVariant ResultSet::CellValue(size_t at) const {
    const Cell& cell = CellAt(at);
    switch (cell.type) {
    case 1:
        return QVariant(qlonglong(cell.i));
    case 2:
        return QVariant(cell.d);
    case 3: {
        // Unpacks the chunk number and offset stored by Fill and copies the text out of the chunk.
        const QString& chunk = chunks_[size_t(cell.pos >> 32)];
        return QVariant(QString(chunk.constData() + (cell.pos & 0xffffffff), cell.len));
    }
    case 4: {
        // A type-4 cell without an entry in others_ gives an invalid QVariant.
        auto it = others_.find(at);
        return it == others_.end() ? QVariant() : it->second;
    }
    default:
        return QVariant();
    }
}

// Written values always go to others_, so they never need room in a text chunk.
void ResultSet::StoreValue(size_t at, const QVariant& v) {
    CellAt(at).type = 4;
    others_[at] = v;
}

QVariant ResultSet::Value(int row, int col) const {
    if (row < 0 || row >= rowCount_ || col < 0 || col >= colCount_) return QVariant();
    // Cells are stored row after row: with 4 columns, row 2 column 1 is cell 9.
    return CellValue(size_t(row) * colCount_ + col);
}

QVariant ResultSet::Field(int col) const { return Value(pos_, col); }
bool ResultSet::IsNull(int col) const {
    QVariant v = Field(col);
    return !v.isValid() || v.isNull();
}

static QString VariantText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    // Doubles are shown the way the grid shows numbers, for example 12 rather than 12.0.
    if (v.typeId() == QMetaType::Double) return NumberText(v.toDouble());
    return v.toString();
}

QString ResultSet::Text(int col) const { return VariantText(Field(col)); }
QString ResultSet::TextAt(int row, int col) const { return VariantText(Value(row, col)); }

double ResultSet::Number(int col) const {
    QVariant v = Field(col);
    if (!v.isValid() || v.isNull()) return 0;
    // Texts are parsed with Val; a null field counts as 0.
    if (v.typeId() == QMetaType::QString) return Val(v.toString());
    return v.toDouble();
}

void ResultSet::SetField(int col, const QVariant& v) {
    // Ignored without a current row; a second SetField on the same column replaces the earlier
    // value before Update.
    if (col < 0 || col >= colCount_ || pos_ < 0 || pos_ >= rowCount_) return;
    for (auto& p : pending_)
        if (p.first == col) {
            p.second = v;
            return;
        }
    pending_.emplace_back(col, v);
}

bool ResultSet::Update(QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        if (Transaction* t = Transaction::Current()) t->Fail(why);
        return false;
    };
    if (pending_.empty()) return true;
    // Only a set read together with a rowid (see RunSql) can be written back.
    if (rowids_.empty()) return fail(QStringLiteral("结果集不能写回"));
    if (pos_ < 0 || pos_ >= rowCount_) return fail(QStringLiteral("没有当前记录"));
    QString sql = QStringLiteral("UPDATE ") + table_ + QStringLiteral(" SET ");
    QVariantList values;
    for (size_t i = 0; i < pending_.size(); ++i) {
        // The UPDATE uses the column's origin name in its table, so a field renamed in the query
        // still writes to the right column.
        const QString& column = originColumns_[pending_[i].first];
        if (column.isEmpty()) return fail(QStringLiteral("字段不能写回"));
        if (i) sql += QStringLiteral(", ");
        sql += column + QStringLiteral(" = ?");
        values << pending_[i].second;
    }
    // For example, two pending fields give UPDATE t SET a = ?, b = ? WHERE rowid = ? with three
    // values bound.
    sql += QStringLiteral(" WHERE rowid = ?");
    values << QVariant(qlonglong(rowids_[pos_]));
    QString why;
    if (!ExecSql(SqlText(sql, values), &why)) return fail(why);
    // After the write the cached cells take the new values, so the set shows them without a new
    // query.
    for (auto& p : pending_) StoreValue(size_t(pos_) * colCount_ + p.first, p.second);
    pending_.clear();
    return true;
}

// ---------------------------------------------------------------------------
struct Transaction::Private {
    // The outermost transaction's connection; inner ones borrow it and never close it.
    sqlite3* db = nullptr;
    // The transaction that was current when this one began; null for the outermost.
    Transaction* outer = nullptr;
    // Set once by Fail, Rollback or a failed COMMIT; the first reason is kept.
    bool failed = false;
    // Set by Commit, Rollback or EndBeforeMessage; after that the destructor does no rollback.
    bool finished = false;
    QString error;
};

// Registering this object as current first means every statement run while it lives uses its
// connection.
Transaction::Transaction() : d(std::make_unique<Private>()) {
    d->outer = g_current;
    g_current = this;
    if (d->outer) {
        // A nested transaction shares the outer connection and issues no BEGIN, so only the
        // outermost one commits.
        d->db = d->outer->d->db;
        return;
    }
    QString why;
    d->db = OpenConnection(&why);
    if (!d->db) {
        Fail(why);
        return;
    }
    // IMMEDIATE takes the write lock at once, so a busy file is met here through the busy handler
    // instead of at the first write.
    if (sqlite3_exec(d->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) Fail(ErrorText(d->db));
}

Transaction::~Transaction() {
    // A transaction left without Commit rolls back, which also spoils any outer one.
    if (!d->finished) Rollback();
    // Only the outermost transaction owns, and therefore closes, the connection.
    if (!d->outer && d->db) sqlite3_close_v2(d->db);
    if (g_current == this) g_current = d->outer;
}

void Transaction::Rollback() {
    if (d->finished) return;
    d->finished = true;
    // Inner rollback cannot undo just its own part, so it only marks itself and the outer chain
    // failed.
    if (d->outer) {
        // An inner action given up without commit spoils the outer one.
        if (!d->failed) Fail(QStringLiteral("操作未完成"));
    } else {
        // The outermost rollback undoes every change made through the shared connection.
        if (d->db) sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (!d->failed) {
            d->failed = true;
            d->error = QStringLiteral("操作未完成");
        }
    }
    if (g_current == this) g_current = d->outer;
}

bool Transaction::IsOpen() const { return !d->finished; }

// A transaction also counts as failed when any transaction outside it has failed.
bool Transaction::Failed() const { return d->failed || (d->outer && d->outer->Failed()); }

QString Transaction::Error() const {
    // An inner transaction without a reason of its own reports the outer one's reason.
    if (d->outer && d->error.isEmpty()) return d->outer->Error();
    return d->error;
}

void Transaction::Fail(const QString& reason) {
    if (!d->failed) {
        d->failed = true;
        d->error = reason;
    }
    // Failure climbs to the outermost transaction, whose Commit then rolls back everything.
    if (d->outer) d->outer->Fail(reason);
}

bool Transaction::Commit() {
    // A second Commit changes nothing and only reports the state.
    if (d->finished) return !Failed();
    d->finished = true;
    if (g_current == this) g_current = d->outer;
    // An inner Commit just reports; the outermost decides later whether anything is kept.
    if (d->outer) return !Failed();
    if (!d->db) return false;
    // A failed chain is rolled back here rather than committed, and Commit returns false.
    if (d->failed) {
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    // If COMMIT fails (for example the file is still busy), the error is kept and the changes are
    // rolled back.
    if (sqlite3_exec(d->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        d->failed = true;
        d->error = ErrorText(d->db);
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

void Transaction::EndBeforeMessage() {
    // The outermost open transaction rolls back; inner ones are then spoilt too.
    Transaction* outermost = nullptr;
    // Walks from the innermost transaction through the outer links to the last one.
    for (Transaction* t = g_current; t; t = t->d->outer) outermost = t;
    if (!outermost) return;
    outermost->Fail(QStringLiteral("操作在显示消息前没有完成"));
    // Marking each one finished stops their destructors and Commit calls from running ROLLBACK or
    // COMMIT again.
    for (Transaction* t = g_current; t; t = t->d->outer) t->d->finished = true;
    if (outermost->d->db) sqlite3_exec(outermost->d->db, "ROLLBACK", nullptr, nullptr, nullptr);
    // Statements run after this, such as those from the message's own handlers, open their own
    // connections.
    g_current = nullptr;
}

Transaction* Transaction::Current() { return g_current; }

// ---------------------------------------------------------------------------
QString AppFolder() {
    // An explicit folder from SetAppFolder wins over the executable's folder.
    if (!g_appFolder.isEmpty()) return g_appFolder;
    return QCoreApplication::applicationDirPath();
}

void SetAppFolder(const QString& folder) { g_appFolder = folder; }

void SetDatabasePath(const QString& path) { g_databasePath = path; }

QString ConnectionString() {
    if (!g_databasePath.isEmpty()) return g_databasePath;
    // Without an explicit path, the database is a fixed file name in the application folder.
    return QDir(AppFolder()).filePath(QStringLiteral("my_soft.mdb"));
}

QString OpenFailureText(sqlite3* db, int rc) {
    // When opening failed before a handle existed, only the return code remains, and
    // sqlite3_errstr gives its text.
    return DatabaseErrorText(db ? sqlite3_extended_errcode(db) : rc,
                             QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)),
                             db ? sqlite3_system_errno(db) : 0);
}

QString DatabaseErrorText(int code, const QString& detail, int systemError) {
    QString cause;
    // A file the user may not read or write: the permission is the cause,
    // whatever SQLite made of it ("unable to open database file").
    if (systemError == EACCES || systemError == EPERM) code = SQLITE_PERM;
    // Masking with 0xff reduces an extended code to its primary code: SQLITE_IOERR_READ (266)
    // becomes SQLITE_IOERR (10).
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        cause = QStringLiteral("数据库正被其他程序使用，请稍后再试");
        break;
    case SQLITE_READONLY:
        cause = QStringLiteral("数据库文件是只读的，不能写入");
        break;
    case SQLITE_FULL:
        cause = QStringLiteral("磁盘已满，数据不能写入");
        break;
    case SQLITE_CANTOPEN:
        cause = QStringLiteral("无法打开数据库文件");
        break;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        cause = QStringLiteral("没有访问数据库文件的权限");
        break;
    case SQLITE_IOERR:
        cause = QStringLiteral("读写数据库文件时出错");
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        cause = QStringLiteral("数据库文件已损坏");
        break;
    case SQLITE_NOMEM:
        cause = QStringLiteral("内存不足");
        break;
    case SQLITE_CONSTRAINT:
        cause = QStringLiteral("数据不符合数据库的规则");
        break;
    case SQLITE_TOOBIG:
        cause = QStringLiteral("数据太长");
        break;
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        cause = QStringLiteral("操作被中断");
        break;
    default:
        cause = QStringLiteral("数据库语句出错");
    }
    QString said = detail.trimmed();
    // The operating system's message follows SQLite's detail, separated by ": ".
    if (systemError != 0) {
        const QString system = QString::fromLocal8Bit(std::strerror(systemError));
        said = said.isEmpty() ? system : said + QStringLiteral(": ") + system;
    }
    // The cause comes first, with any detail in full-width parentheses after it.
    return said.isEmpty() ? cause : cause + QStringLiteral("（") + said + QStringLiteral("）");
}

// Applies to the next busy wait; a wait already running reads the new value on its next attempt.
void SetBusyWait(int ms) { g_busyWaitMs = ms; }
int BusyWait() { return g_busyWaitMs; }

bool IsActionStatement(const QString& sql) {
    // The first word ends at the first space; a statement that begins with a tab or a newline is
    // read as one word.
    const int blank = sql.indexOf(QLatin1Char(' '));
    const QString first = (blank < 0 ? sql : sql.left(blank)).toUpper();
    // A substring search in the list after upper-casing, so "insert" and "Insert" match as well.
    return QString::fromLatin1(kActionWords).contains(first, Qt::CaseSensitive);
}

ResultSetPtr RunSql(const QString& sql, const QVariantList& values, QString& status) {
    const int blank = sql.indexOf(QLatin1Char(' '));
    const QString firstWord = blank < 0 ? sql : sql.left(blank);

    // Inside a transaction every statement uses its connection; otherwise each statement opens and
    // closes its own.
    Transaction* tx = Transaction::Current();
    DbGuard conn;
    QString why;
    if (tx) {
        // A failed transaction refuses all further statements, so no later write is made on top of
        // a spoilt one.
        if (tx->Failed()) {
            status = QStringLiteral("查询错误: ") + QStringLiteral("事务已失败: ") + tx->Error();
            return nullptr;
        }
        conn.db = tx->d->db;
        // Borrowed connection: DbGuard must not close it, the transaction does.
        conn.own = false;
    } else {
        // Each connection opened here is closed by DbGuard when RunSql returns.
        conn.db = OpenConnection(&why);
    }
    auto failWith = [&](const QString& reason) -> ResultSetPtr {
        status = QStringLiteral("查询错误: ") + reason;
        if (tx) tx->Fail(reason);
        return nullptr;
    };
    if (!conn.db) return failWith(why);

    const bool action = IsActionStatement(sql);
    // Only queries pass through TrimBlanks; that text is also what WritableTable checks and what
    // the rowid rewrite splices.
    const QString text = action ? sql : TrimBlanks(sql);
    const QByteArray utf8 = text.toUtf8();

    StmtGuard st;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(conn.db, utf8.constData(), int(utf8.size()), &st.st, &tail) != SQLITE_OK)
        return failWith(ErrorText(conn.db));
    // SQLite returns no statement, and SQLITE_OK, for text that holds only whitespace or comments.
    if (!st.st) return failWith(QStringLiteral("语句为空"));

    if (action) {
        if (!BindValues(st.st, values, &why)) return failWith(why);
        int rc;
        // Any rows an action statement produces are stepped over and discarded.
        while ((rc = sqlite3_step(st.st)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) return failWith(ErrorText(conn.db));
        // The status here never starts with the error prefix, which is what ExecSql looks for.
        status = firstWord + QStringLiteral(" query successful");
        return nullptr;
    }

    auto rs = std::make_unique<ResultSet>();
    int skip = 0;
    // Only the first statement in the text is prepared; any text after it is never run.
    const QString table = WritableTable(st.st, text);
    if (!table.isEmpty()) {
        // Read the rowid beside the fields so that a row can be written back.
        const QString withRowid = QStringLiteral("select ") + table + QStringLiteral("._rowid_, ") +
                                  text.mid(7);
        // The text after its first seven characters ("select ") is spliced after the table's rowid
        // column.
        const QByteArray w = withRowid.toUtf8();
        sqlite3_stmt* st2 = nullptr;
        if (sqlite3_prepare_v2(conn.db, w.constData(), int(w.size()), &st2, nullptr) == SQLITE_OK &&
            st2 && sqlite3_column_count(st2) == sqlite3_column_count(st.st) + 1) {
            sqlite3_finalize(st.st);
            st.st = st2;
            skip = 1;
            ResultSet::Private::SetTable(*rs, table);
        } else {
            sqlite3_finalize(st2);
        }
    }
    // Values are bound to whichever statement remains; the rowid column adds no placeholder.
    if (!BindValues(st.st, values, &why)) return failWith(why);
    bool ok = true;
    ResultSet::Private::Fill(*rs, st.st, skip, &ok, &why);
    if (!ok) return failWith(why);
    // Status reports the row count; the prefix is kept identical for callers that parse it.
    status = QStringLiteral("查询到") + QString::number(rs->RecordCount()) + QStringLiteral(" 条记录 ");
    return rs;
}

ResultSetPtr RunSql(const SqlText& sql, QString& status) { return RunSql(sql.text, sql.values, status); }

ResultSetPtr RunSql(const SqlText& sql) {
    QString status;
    return RunSql(sql.text, sql.values, status);
}

namespace {
// Must match the prefix that RunSql puts on every failure, since ExecSql and FailureReason detect
// failure by this text alone.
const QString kFailedStatus = QStringLiteral("查询错误: ");
}

QString FailureReason(const QString& status) {
    // A status without the error prefix is returned unchanged.
    return status.startsWith(kFailedStatus) ? status.mid(kFailedStatus.size()) : status;
}

bool ExecSql(const SqlText& sql, QString* error) {
    QString status;
    RunSql(sql.text, sql.values, status);
    // Failure is recognised only by the prefix; a successful statement of any kind returns true.
    if (status.startsWith(kFailedStatus)) {
        if (error) *error = FailureReason(status);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
const QStringList& PermissionColumns() {
    // Built once on first call; every call returns the same list.
    static const QStringList columns = {
        "menuxgmm",   "menuaddyh",  "menutjyh",    "menubfxj",   "menuffxj",  "menubfm",
        "menudysz",   "menujdysz",  "menuxshisz",  "menuyplb",   "menujxlb",  "menudw",
        "menuyp",     "menugy",     "menukh",      "menuywy",    "menuck",    "menucgjh",
        "menuinh",    "menuinhtd",  "menucx",      "menutjcx",   "menuouth",  "menuxyexit",
        "menuouthsee", "menuouthtj", "menucax",    "menukucun",  "menutjls",  "menutshls",
        "menukucunbj", "memuyxqbj", "memuct",      "menubs",     "menult",    "menuhelp",
        "meunabout"};
    return columns;
}

static QSettings& Store() {
    // Created on first use and never deleted, so the same settings object serves every call.
    static QSettings* s = nullptr;
    if (!s) s = new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("MyApp4"));
    return *s;
}

QString GetSetting(const QString& key, const QString& defaultValue) {
    // Every key lives under one fixed group; a missing key gives defaultValue.
    return Store().value(QStringLiteral("Startup48/") + key, defaultValue).toString();
}

void SaveSetting(const QString& key, const QString& value) {
    Store().setValue(QStringLiteral("Startup48/") + key, value);
    // Written to storage at once, so a value survives even if the program ends abruptly.
    Store().sync();
}

void TuneHeapForLargeLists() {
    // glibc heap options: top-of-heap memory is returned to the system only past 256 MB free, each
    // heap growth adds 16 MB spare, and only blocks of 64 MB or more use separate mappings.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
}

}  // namespace app
