// The shared module: module-wide values, the database road (RunSql) and transactions.
#pragma once

#include <QHash>
#include <unordered_map>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

class QWidget;
struct sqlite3;

namespace app {

class FlexGrid;

// ---------------------------------------------------------------------------
// Statements handed between windows: the text with one '?' per value, and the
// values bound to those markers in order. Every window's public txtSQL is one.
struct SqlText {
    QString text;
    QVariantList values;

    SqlText() = default;
    SqlText(const char* t) : text(QString::fromUtf8(t)) {}
    explicit SqlText(const QString& t) : text(t) {}
    SqlText(const QString& t, const QVariantList& v) : text(t), values(v) {}
    bool isEmpty() const { return text.isEmpty(); }
    bool operator==(const SqlText& o) const { return text == o.text && values == o.values; }
};

// ---------------------------------------------------------------------------
// A result set: every row of the query, read at open, so RecordCount is exact.
// Fields are read by position (0-based, in select-list order). The current row
// can be changed with SetField and written back with Update: when every column
// of the statement comes from one table, the row is found by its rowid, so one
// row among several equal rows is written.
class ResultSet {
public:
    int RecordCount() const { return rowCount_; }
    int FieldCount() const { return colCount_; }
    QString FieldName(int col) const;

    // Cursor, as the record-set idiom the windows are written in.
    bool IsEOF() const { return pos_ >= rowCount_; }
    bool IsBOF() const { return pos_ < 0 || rowCount_ == 0; }
    bool IsEmpty() const { return rowCount_ == 0; }
    void MoveFirst() { pos_ = 0; }
    void MoveNext() { ++pos_; }
    void MoveLast() { pos_ = rowCount_ - 1; }
    void Move(int row) { pos_ = row; }
    int Position() const { return pos_; }

    // Current row. A null reads as an invalid QVariant, as "" and as 0.
    QVariant Field(int col) const;
    bool IsNull(int col) const;
    QString Text(int col) const;
    double Number(int col) const;
    // Any row.
    QVariant Value(int row, int col) const;
    QString TextAt(int row, int col) const;

    // Write-back of the current row.
    bool CanUpdate() const { return !rowids_.empty(); }
    void SetField(int col, const QVariant& v);
    // Writes the changed fields of the current row; false with the reason in *error.
    bool Update(QString* error = nullptr);
    void Close() {}

    // Internal: filled by RunSql.
    struct Private;
    friend struct Private;

private:
    int rowCount_ = 0;
    int colCount_ = 0;
    int pos_ = 0;
    // Cells are kept compact: numbers inline, texts as UTF-16 runs in shared
    // text chunks, so a large result costs no allocation per cell.
    struct Cell {
        qint32 type = 0;  // 0 null, 1 integer, 2 real, 3 text, 4 other (in others_)
        qint32 len = 0;
        union {
            double d;
            qint64 i;
            qint64 pos;  // chunk << 32 | offset
        };
        Cell() : i(0) {}
    };
    static constexpr int kCellsPerBlock = 16384;
    const Cell& CellAt(size_t at) const { return blocks_[at / kCellsPerBlock][at % kCellsPerBlock]; }
    Cell& CellAt(size_t at) { return blocks_[at / kCellsPerBlock][at % kCellsPerBlock]; }
    QVariant CellValue(size_t at) const;
    void StoreValue(size_t at, const QVariant& v);
    std::vector<std::vector<Cell>> blocks_;
    std::vector<QString> chunks_;            // text storage
    std::unordered_map<size_t, QVariant> others_;  // blobs and written-back values
    std::vector<long long> rowids_;   // empty when not updatable
    QStringList names_;               // select-list names
    QStringList originColumns_;       // origin column per field (for write-back)
    QString table_;                   // origin table (for write-back)
    std::vector<std::pair<int, QVariant>> pending_;
};

using ResultSetPtr = std::unique_ptr<ResultSet>;

// The path of the database file (the connection text). my_soft.mdb in the
// application folder unless a test or tool set another.
QString ConnectionString();
void SetDatabasePath(const QString& path);   // empty: back to the application folder
QString AppFolder();                         // the executable's folder
void SetAppFolder(const QString& folder);    // tests

// Runs one statement. Action statements (the first word, upper-cased, is a piece
// of "INSERT,DELETE,UPDATE,EXECUTE") run and return nothing; others return a
// result set. status gets "查询到N 条记录 ", "<word> query successful" or
// "查询错误: <reason>". Never shows a message.
ResultSetPtr RunSql(const QString& sql, const QVariantList& values, QString& status);
ResultSetPtr RunSql(const SqlText& sql, QString& status);
// Convenience when the status is not wanted.
ResultSetPtr RunSql(const SqlText& sql);
// Runs an action statement and tells whether it succeeded (error gets the reason).
bool ExecSql(const SqlText& sql, QString* error = nullptr);
// The reason in a failed statement's status (the text after "查询错误: "),
// as a refusal shows it; the status itself when it is no failure.
QString FailureReason(const QString& status);

bool IsActionStatement(const QString& sql);

// A failed database call in the user's words: the cause by SQLite's result
// code (只读, 磁盘已满, 正被其他程序使用 ...), SQLite's own text after it in brackets.
// systemError, when given (a file that could not be opened), is the operating
// system's error: a refused permission is named as such, and the system's own
// text follows SQLite's.
QString DatabaseErrorText(int sqliteCode, const QString& detail, int systemError = 0);
// Why sqlite3_open_v2 failed with rc (db: the handle it left, or null), in
// those words, the system's error included.
QString OpenFailureText(sqlite3* db, int rc);

// While another program holds the database file a statement waits up to this
// long (5 s); once a user action has waited that long in vain, its further
// statements give up at once until control is back in the event loop.
void SetBusyWait(int ms);
int BusyWait();

// ---------------------------------------------------------------------------
// One user action that writes more than one statement runs under one of these:
// every RunSql on this thread meanwhile uses one connection inside BEGIN ... .
// The first failing statement marks the transaction failed; later statements
// are not run. Commit() commits (or rolls back when failed) and tells the
// caller; the destructor rolls back what was not committed. Once the outermost
// transaction is committed or rolled back it is no longer the current one, so
// a statement run afterwards (say while a warning shows) runs on its own.
// No message box is shown while a transaction is open: a box asked for then
// rolls the open transaction back first (see MsgBox in seams.h).
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool Failed() const;
    QString Error() const;
    // Marks the transaction failed with a reason of the caller's (a check that
    // failed between statements).
    void Fail(const QString& reason);
    bool Commit();   // true when everything was written
    // Gives the transaction up: the outermost rolls back at once; an inner one
    // spoils the outer one.
    void Rollback();
    // True until Commit or Rollback.
    bool IsOpen() const;

    static Transaction* Current();
    // Rolls back every open transaction of this thread (the safety net of the
    // message seams); their Commit then reports failure.
    static void EndBeforeMessage();

    struct Private;
private:
    friend ResultSetPtr RunSql(const QString&, const QVariantList&, QString&);
    std::unique_ptr<Private> d;
};

// ---------------------------------------------------------------------------
// Module-wide values. They start as 0 or empty and are set by one window before
// it shows or refreshes another.
inline QWidget* MainForm = nullptr;

inline int CategoryEditMode = 0;
inline int DeviceEditMode = 0;
inline int SupplierEditMode = 0;
inline int CustomerEditMode = 0;
inline int SalespersonEditMode = 0;
inline int UnitEditMode = 0;
inline int WarehouseEditMode = 0;
inline int UserEditMode = 0;

inline int SalespersonPickerTarget = 0;
inline int StockPickerTarget = 0;
inline int WarehousePickerTarget = 0;

inline int CategoryQueryTarget = 0;
inline int DeviceQueryTarget = 0;
inline int SupplierQueryTarget = 0;
inline int CustomerQueryTarget = 0;
inline int SalespersonQueryTarget = 0;
inline int WarehouseQueryTarget = 0;
inline int StockQueryTarget = 0;
inline int DeviceSearchTarget = 0;
inline int StockSearchTarget = 0;

inline int PurchaseLinePickState = 0;
inline int SalesLinePickState = 0;
inline int SalesReturnLinePickState = 0;
inline int PurchaseReturnLinePickState = 0;

inline int CategoryJustPicked = 0;
inline int SupplierJustPicked = 0;
inline int PurchaseSalespersonJustPicked = 0;
inline int SalesSalespersonJustPicked = 0;
inline int CustomerJustPicked = 0;

inline int PurchaseViewerPartyMode = 0;
inline int SalesViewerPartyMode = 0;
inline QString PurchaseStatsFrom, PurchaseStatsTo;
inline int PurchaseStatsMode = 0;
inline int SalesStatsMode = 0;
inline int StockStatsMode = 0;
inline int PrintSettingsPage = 0;

inline int BatchColumnWidth = 0;
inline int ExpiryColumnWidth = 0;
inline int MakerColumnWidth = 0;
inline int RegNoColumnWidth = 0;

inline QString CurrentUserName;

// The 37 permission columns of info, in stored order; each names its menu command.
const QStringList& PermissionColumns();
// The logged-in user's flags by column name; nonzero = allowed.
inline QHash<QString, int> UserPermissions;

// The grid that has the keyboard focus (for wheel scrolling), or none.
inline FlexGrid* WheelGrid = nullptr;

// ---------------------------------------------------------------------------
// The per-user settings store: application "MyApp4", section "Startup48".
QString GetSetting(const QString& key, const QString& defaultValue = QString());
void SaveSetting(const QString& key, const QString& value);

// The program keeps the memory that a refilled list frees for the next fill
// instead of handing it back to the system at once (a list of 100,000 rows
// allocates and frees millions of small texts on every refresh). Called once
// at start-up.
void TuneHeapForLargeLists();

}  // namespace app
