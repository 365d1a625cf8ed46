#include "forms/pagedrows.h"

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

PagedRows::PagedRows(const app::SqlText& sql, int knownCount) : sql_(sql) {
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
    app::ResultSetPtr n = app::RunSql(
        app::SqlText(QStringLiteral("select count(*) from (") + WithoutOrdering(sql_.text) + QStringLiteral(")"), sql_.values));
    if (!n || n->RecordCount() == 0) return;
    n->MoveFirst();
    count_ = int(n->Number(0));
    ok_ = true;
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

bool FillGridPaged(app::FlexGrid* grid, const app::SqlText& sql, int knownCount) {
    auto rows = std::make_shared<PagedRows>(sql, knownCount);
    if (!rows->ok()) {
        grid->ClearBody();
        return false;
    }
    grid->FillFromRows(std::move(rows));
    return true;
}

}  // namespace forms
