// A query shown in a grid without reading all of it: the grid learns the exact
// number of rows and reads the rows in view, a page at a time, when it draws
// or asks for a cell. Look-up lists refill on every keystroke of their search
// box; with this a keystroke costs the rows on screen, not the whole match.
#pragma once

#include "app/grid.h"
#include "app/shared.h"

#include <map>

namespace forms {

class PagedRows : public app::RowSource {
public:
    static constexpr int kPageRows = 128;

    // Runs the first page (and, when it is full, the count). ok() is false
    // when a statement failed. A caller that knows the exact number of rows
    // (from figures it keeps) hands it as knownCount and spares the count.
    explicit PagedRows(const app::SqlText& sql, int knownCount = -1);

    bool ok() const { return ok_; }
    int RecordCount() const override { return count_; }
    int FieldCount() const override { return fields_; }
    QVariant Value(int row, int col) const override;

private:
    const app::ResultSet* Page(int page) const;

    app::SqlText sql_;
    bool ok_ = false;
    int count_ = 0;
    int fields_ = 0;
    mutable std::map<int, std::unique_ptr<app::ResultSet>> pages_;
};

// Refills the grid below its heading with the rows of sql, read as they come
// into view. False when the statement failed (the grid then shows only its
// heading).
bool FillGridPaged(app::FlexGrid* grid, const app::SqlText& sql, int knownCount = -1);

}  // namespace forms
