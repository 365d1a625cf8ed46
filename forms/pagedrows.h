// A query shown in a grid without reading all of it: the grid learns the exact
// number of rows and reads the rows in view, a page at a time, when it draws
// or asks for a cell. Look-up lists refill on every keystroke of their search
// box; with this a keystroke costs the rows on screen, not the whole match.
#pragma once

#include "app/grid.h"
#include "app/shared.h"

#include <functional>
#include <map>
#include <vector>

namespace forms {

// When a long list's rows are counted: with its first page, or apart, after
// the first screen has been drawn (the list shows the rows read until then).
enum class PagedCount { WithFirstPage, Apart };

class PagedRows : public app::RowSource {
public:
    static constexpr int kPageRows = 128;

    // Runs the first page (and, when it is full, the count). ok() is false
    // when a statement failed. A caller that knows the exact number of rows
    // (from figures it keeps) hands it as knownCount and spares the count.
    // Counted apart, a full first page leaves the count to ReadCount.
    // orderIsTotal: the statement's final ordering leaves no two rows equal
    // (a unique key last), so a page past the middle of a counted list is
    // read from the end, in the reverse order, and lies where it would lie.
    explicit PagedRows(const app::SqlText& sql, int knownCount = -1, PagedCount when = PagedCount::WithFirstPage,
                       bool orderIsTotal = false);

    bool ok() const { return ok_; }
    // Why the first page could not be read.
    const QString& Error() const { return error_; }
    // Whether the count is still to be read (RecordCount is the first page's).
    bool CountPending() const { return countPending_; }
    // Reads the exact count; false when the statement failed (the count then
    // stays the rows read).
    bool ReadCount();
    // The count read by the caller (with figures of its own, say): the rows
    // past the first page are then read as they come into view.
    void SetCount(int count);
    const app::SqlText& Statement() const { return sql_; }
    // Called once (with the failed statement's status) when a page read as
    // it comes into view cannot be read; its rows then stay empty, and are
    // not read again on every paint.
    void OnPageFailed(std::function<void(const QString& status)> failed) { pageFailed_ = std::move(failed); }
    int RecordCount() const override { return count_; }
    int FieldCount() const override { return fields_; }
    QVariant Value(int row, int col) const override;
    // A row on a page that could not be read is read again; false with the
    // status while it still cannot be.
    bool RowRead(int row, QString* status) const override;

private:
    struct Page {
        std::unique_ptr<app::ResultSet> rows;
        bool reversed = false;   // read from the end: its first row is the page's last
        bool failed = false;     // kept empty: its read failed
    };
    const Page* PageOf(int page) const;

    app::SqlText sql_;
    QString reversedText_;   // the statement in reverse order, or empty
    bool ok_ = false;
    bool countPending_ = false;
    mutable QString error_;
    int count_ = 0;
    int fields_ = 0;
    mutable std::map<int, Page> pages_;
    std::function<void(const QString&)> pageFailed_;
    mutable bool pageFailedTold_ = false;
};

// Tells the user (a "警告" over the grid's window, after the event under way)
// once when a page of rows cannot be read as it comes into view.
void WarnWhenPageFails(PagedRows& rows, app::FlexGrid* grid);

// A row about to be taken from a list: one shown blank because its page
// could not be read is read again; still unreadable, the failure is told over
// parent and false is returned (nothing is to be taken from it).
bool TakenRowRead(app::FlexGrid* grid, int row, QWidget* parent);

// A statement without its final ordering (for counting and totals: an ordered
// subquery would make them walk the ordering index instead of the one that
// finds the rows); kept whole when the ordering holds a value or a parenthesis.
QString WithoutOrdering(const QString& sql);
// The statement with its final ordering reversed term by term ("a, b desc" ->
// "a desc, b asc"); empty when it has none, or one holding a value or a
// parenthesis.
QString WithOrderingReversed(const QString& sql);

// Refills the grid below its heading with the rows of sql, read as they come
// into view. False when the statement failed (the grid then shows only its
// heading; *status gets the failed statement's status). Counted apart, the
// grid grows to the whole list once the count has been read, after the
// events waiting now (the first screen drawn).
bool FillGridPaged(app::FlexGrid* grid, const app::SqlText& sql, int knownCount = -1,
                   PagedCount when = PagedCount::WithFirstPage, QString* status = nullptr);

// How many rows a search of "value begins with" lists, without counting on
// every keystroke: the rows are counted once by their value, and a prefix then
// sums a range of them. Values are folded as LIKE folds them (ASCII letters
// match either case, nothing else does).
class PrefixCounts {
public:
    // Reads a statement giving (value, number of rows) per row; false when it
    // failed (Count then answers -1).
    bool Read(const app::SqlText& valueCounts);
    bool IsRead() const { return read_; }
    void Forget();

    // The rows whose value begins with prefix, as `value like 'prefix%'`
    // matches them; -1 when unread, for an empty prefix and for one holding
    // LIKE's wildcards (those are left to a counting statement).
    int Count(const QString& prefix) const;
    // The rows whose value is exactly value (folded the same way).
    int CountOf(const QString& value) const;

    static QString FoldLikeCase(QString s);

private:
    bool read_ = false;
    std::vector<QString> values_;       // folded, sorted
    std::vector<long long> before_;     // rows counted before values_[i]; one more entry for the total
};

}  // namespace forms
