#include "forms/pagedrows.h"

#include <QTimer>
#include <algorithm>

namespace forms {

namespace {
constexpr int kKeptPages = 32;

// The statement without its final ordering, for counting: an ordered
// subquery would make the count walk the ordering index instead of the one
// that finds the matches. Kept as it is when the ordering holds a value or a
// parenthesis.
QString WithoutOrdering(const QString& sql) {
    const int at = sql.lastIndexOf(QStringLiteral("order by"), -1, Qt::CaseInsensitive);
    if (at <= 0) return sql;
    const QString tail = sql.mid(at);
    if (tail.contains(QLatin1Char('?')) || tail.contains(QLatin1Char(')')) || tail.contains(QLatin1Char('\'')))
        return sql;
    return sql.left(at);
}
}  // namespace

PagedRows::PagedRows(const app::SqlText& sql, int knownCount, PagedCount when) : sql_(sql) {
    const app::ResultSet* first = Page(0);
    if (!first) return;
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
        app::SqlText(QStringLiteral("select count(*) from (") + WithoutOrdering(sql_.text) + QStringLiteral(")"), sql_.values));
    if (!n || n->RecordCount() == 0) return false;
    n->MoveFirst();
    count_ = int(n->Number(0));
    return true;
}

const app::ResultSet* PagedRows::Page(int page) const {
    auto it = pages_.find(page);
    if (it != pages_.end()) return it->second.get();
    if (int(pages_.size()) >= kKeptPages) {
        // Keep the first page (the one shown when the list opens) and drop the rest.
        auto first = std::move(pages_[0]);
        pages_.clear();
        if (first) pages_[0] = std::move(first);
    }
    QVariantList values = sql_.values;
    values << kPageRows << qlonglong(page) * kPageRows;
    app::ResultSetPtr rs =
        app::RunSql(app::SqlText(sql_.text + QStringLiteral(" limit ? offset ?"), values));
    if (!rs) return nullptr;
    return (pages_[page] = std::move(rs)).get();
}

QVariant PagedRows::Value(int row, int col) const {
    if (row < 0 || row >= count_) return QVariant();
    const app::ResultSet* p = Page(row / kPageRows);
    if (!p) return QVariant();
    return p->Value(row % kPageRows, col);
}

bool FillGridPaged(app::FlexGrid* grid, const app::SqlText& sql, int knownCount, PagedCount when) {
    auto rows = std::make_shared<PagedRows>(sql, knownCount, when);
    if (!rows->ok()) {
        grid->ClearBody();
        return false;
    }
    grid->FillFromRows(rows);
    if (rows->CountPending()) {
        // Counted once the first screen is on show; a refill in between
        // leaves the grid's new rows alone (the grid grows only its own source).
        QTimer::singleShot(20, grid, [grid, rows] {
            if (rows->ReadCount()) grid->SourceGrew(rows.get());
        });
    }
    return true;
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
