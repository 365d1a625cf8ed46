#include "forms/pagedrows.h"

#include "app/seams.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace forms {

namespace {
constexpr int kKeptPages = 32;
}  // namespace

namespace {
// Where the final ordering begins, or -1 when there is none that can be
// taken off or turned round (one holding a value or a parenthesis).
int PlainOrderingAt(const QString& sql) {
    const int at = sql.lastIndexOf(QStringLiteral("order by"), -1, Qt::CaseInsensitive);
    if (at <= 0) return -1;
    const QString tail = sql.mid(at);
    if (tail.contains(QLatin1Char('?')) || tail.contains(QLatin1Char(')')) || tail.contains(QLatin1Char('\'')))
        return -1;
    return at;
}
}  // namespace

QString WithoutOrdering(const QString& sql) {
    const int at = PlainOrderingAt(sql);
    return at < 0 ? sql : sql.left(at);
}

QString WithOrderingReversed(const QString& sql) {
    const int at = PlainOrderingAt(sql);
    if (at < 0) return QString();
    QStringList terms;
    for (QString term : sql.mid(at + 8).split(QLatin1Char(','))) {
        term = term.trimmed();
        if (term.endsWith(QStringLiteral(" desc"), Qt::CaseInsensitive))
            term = term.left(term.size() - 5) + QStringLiteral(" asc");
        else if (term.endsWith(QStringLiteral(" asc"), Qt::CaseInsensitive))
            term = term.left(term.size() - 4) + QStringLiteral(" desc");
        else
            term += QStringLiteral(" desc");
        terms << term;
    }
    return sql.left(at) + QStringLiteral("order by ") + terms.join(QLatin1Char(','));
}

PagedRows::PagedRows(const app::SqlText& sql, int knownCount, PagedCount when, bool orderIsTotal) : sql_(sql) {
    if (orderIsTotal) reversedText_ = WithOrderingReversed(sql.text);
    const Page* page = PageOf(0);
    if (!page) return;
    const app::ResultSet* first = page->rows.get();
    fields_ = first->FieldCount();
    if (first->RecordCount() < kPageRows) {
        count_ = first->RecordCount();
        ok_ = true;
        return;
    }
    if (knownCount >= 0) {
        count_ = knownCount;
        ok_ = true;
        return;
    }
    if (when == PagedCount::Apart) {
        count_ = first->RecordCount();
        countPending_ = true;
        ok_ = true;
        return;
    }
    ok_ = ReadCount();
}

bool PagedRows::ReadCount() {
    countPending_ = false;
    app::ResultSetPtr n = app::RunSql(
        app::SqlText(QStringLiteral("select count(*) from (") + WithoutOrdering(sql_.text) + QStringLiteral(")"), sql_.values),
        error_);
    if (!n || n->RecordCount() == 0) return false;
    n->MoveFirst();
    count_ = int(n->Number(0));
    return true;
}

void PagedRows::SetCount(int count) {
    countPending_ = false;
    count_ = count;
}

const PagedRows::Page* PagedRows::PageOf(int page) const {
    auto it = pages_.find(page);
    if (it != pages_.end()) return &it->second;
    if (int(pages_.size()) >= kKeptPages) {
        // Keep the first page (the one shown when the list opens) and drop the rest.
        auto first = pages_.extract(0);
        pages_.clear();
        if (!first.empty()) pages_.insert(std::move(first));
    }
    const qlonglong start = qlonglong(page) * kPageRows;
    Page read;
    QVariantList values = sql_.values;
    if (!reversedText_.isEmpty() && !countPending_ && page > 0 && start >= count_ / 2) {
        // Nearer the end: skip the rows after the page rather than before it.
        const qlonglong end = std::min<qlonglong>(start + kPageRows, count_);
        values << end - start << count_ - end;
        read.rows = app::RunSql(app::SqlText(reversedText_ + QStringLiteral(" limit ? offset ?"), values), error_);
        read.reversed = true;
    } else {
        values << kPageRows << start;
        read.rows = app::RunSql(app::SqlText(sql_.text + QStringLiteral(" limit ? offset ?"), values), error_);
    }
    if (!read.rows) {
        if (!pageFailed_) return nullptr;
        // Kept as an empty page: a paint does not wait for the file again.
        if (!pageFailedTold_) {
            pageFailedTold_ = true;
            pageFailed_(error_);
        }
        read.rows = std::make_unique<app::ResultSet>();
        read.failed = true;
    }
    return &(pages_[page] = std::move(read));
}

bool PagedRows::RowRead(int row, QString* status) const {
    if (row < 0 || row >= count_) return true;
    const int page = row / kPageRows;
    auto it = pages_.find(page);
    if (it != pages_.end() && !it->second.failed) return true;
    if (it != pages_.end()) pages_.erase(it);
    const Page* p = PageOf(page);
    if (p && !p->failed) return true;
    if (status) *status = error_;
    return false;
}

QVariant PagedRows::Value(int row, int col) const {
    if (row < 0 || row >= count_) return QVariant();
    const Page* p = PageOf(row / kPageRows);
    if (!p) return QVariant();
    const int at = row % kPageRows;
    return p->rows->Value(p->reversed ? p->rows->RecordCount() - 1 - at : at, col);
}

bool FillGridPaged(app::FlexGrid* grid, const app::SqlText& sql, int knownCount, PagedCount when, QString* status) {
    auto rows = std::make_shared<PagedRows>(sql, knownCount, when);
    if (!rows->ok()) {
        grid->ClearBody();
        if (status) *status = rows->Error();
        return false;
    }
    WarnWhenPageFails(*rows, grid);
    grid->FillFromRows(rows);
    if (rows->CountPending()) {
        // Counted once the first screen is on show; a refill in between
        // leaves the grid's new rows alone (the grid grows only its own source).
        QTimer::singleShot(20, grid, [grid, rows] {
            if (rows->ReadCount()) grid->SourceGrew(rows.get());
            else app::WarnReadFailed(rows->Error(), grid->window());
        });
    }
    return true;
}

void WarnWhenPageFails(PagedRows& rows, app::FlexGrid* grid) {
    QPointer<app::FlexGrid> at(grid);
    rows.OnPageFailed([at](const QString& status) {
        // Pages are read while the grid paints: the box waits for the paint to end.
        QTimer::singleShot(0, at.data(), [at, status] {
            if (at) app::WarnReadFailed(status, at->window());
        });
    });
}

bool TakenRowRead(app::FlexGrid* grid, int row, QWidget* parent) {
    QString status;
    const bool read = grid->RowRead(row, &status);
    grid->viewport()->update();   // rows read again show at once
    if (!read) app::WarnReadFailed(status, parent);
    return read;
}

QString PrefixCounts::FoldLikeCase(QString s) {
    for (QChar& c : s)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z') c = QChar(c.unicode() + ('a' - 'A'));
    return s;
}

void PrefixCounts::Forget() {
    read_ = false;
    values_.clear();
    before_.clear();
}

bool PrefixCounts::Read(const app::SqlText& valueCounts) {
    Forget();
    app::ResultSetPtr rs = app::RunSql(valueCounts);
    if (!rs) return false;
    std::map<QString, long long> byValue;
    for (int r = 0; r < rs->RecordCount(); ++r) {
        // A value of NULL never matches a prefix; it is kept under "" so the
        // total stays whole, and "" matches no non-empty prefix.
        byValue[FoldLikeCase(rs->TextAt(r, 0))] += rs->Value(r, 1).toLongLong();
    }
    values_.reserve(byValue.size());
    before_.reserve(byValue.size() + 1);
    long long sum = 0;
    for (const auto& [value, n] : byValue) {
        values_.push_back(value);
        before_.push_back(sum);
        sum += n;
    }
    before_.push_back(sum);
    read_ = true;
    return true;
}

int PrefixCounts::Count(const QString& prefix) const {
    if (!read_ || prefix.isEmpty() || prefix.contains(QLatin1Char('%')) || prefix.contains(QLatin1Char('_'))) return -1;
    const QString folded = FoldLikeCase(prefix);
    // The values beginning with the prefix sit together in sorted order.
    const auto first = std::lower_bound(values_.begin(), values_.end(), folded);
    const auto last = std::partition_point(first, values_.end(), [&](const QString& v) { return v.startsWith(folded); });
    return int(before_[size_t(last - values_.begin())] - before_[size_t(first - values_.begin())]);
}

int PrefixCounts::CountOf(const QString& value) const {
    if (!read_) return -1;
    const QString folded = FoldLikeCase(value);
    const auto it = std::lower_bound(values_.begin(), values_.end(), folded);
    if (it == values_.end() || *it != folded) return 0;
    const size_t i = size_t(it - values_.begin());
    return int(before_[i + 1] - before_[i]);
}

}  // namespace forms
