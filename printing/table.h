// The ruled tables that the slip and list printouts draw: a heading band from
// 1200 to 1450 with the headings at 1235, rows 400 high below it, and the forms
// in which a cell's text stands in its row.
#pragma once

#include <QString>
#include <vector>

#include "app/printsettings.h"
#include "printing/page.h"

namespace printing {

inline constexpr int kTableLeft = 500;      // x of the table's left rule
inline constexpr int kHeadingTop = 1200;    // top rule of the heading band
inline constexpr int kHeadingTextY = 1235;
inline constexpr int kTableTop = 1450;      // bottom rule of the heading band, top of row 1
inline constexpr int kRowHeight = 400;
// Where a cell's lines stand, below the top of its row.
inline constexpr int kOneLineY = 115;
inline constexpr int kFirstLineY = 55;
inline constexpr int kSecondLineY = 185;

// The table rows a page holds on the paper: 30 on A4, 9 on 21*14 cm, 5 on
// 21*9.33 cm. A row whose offset below the page's first row would pass
// BreakThreshold begins the next page.
int RowsPerPage(app::PaperSize paper);
inline int BreakThreshold(app::PaperSize paper) { return (RowsPerPage(paper) - 1) * kRowHeight; }

// How a cell's text is placed in its row.
enum class CellRule {
    Plain,   // one line, never cut; nothing for an empty text
    Wrap,    // by display width: two lines when it does not fit within `limit`
    Split,   // by length: two lines of `limit` and `second` characters when longer than `limit`
};

struct CellForm {
    CellRule rule = CellRule::Plain;
    int limit = 0;          // Wrap: line 1's width limit; Split: line 1's length
    int second = 0;         // Wrap: line 2's width limit (0: the same); Split: line 2's length
    double oneLineSize = kCellSize;  // the size of a text that stands on one line
};

constexpr CellForm PlainCell() { return {}; }
constexpr CellForm WrapCell(int limit, int second = 0) { return {CellRule::Wrap, limit, second, kCellSize}; }
constexpr CellForm SplitCell(int first, int second, double oneLineSize) {
    return {CellRule::Split, first, second, oneLineSize};
}

// The lines of a cell: one line (line2 empty) or two at size 7; what neither
// line holds is dropped.
struct CellLines {
    bool twoLines = false;
    QString line1;
    QString line2;
    double size = kCellSize;
};
CellLines LayOutCell(const CellForm& form, const QString& text);

// Prints a cell at x in the row whose top is rowTop. An empty text prints nothing.
void PrintCell(PageDevice& device, double x, int rowTop, const CellForm& form, const QString& text);

// One column of the heading band: the rule on its left and its heading (an
// empty heading prints nothing; the rules stand all the same).
struct BandCell {
    int leftRule;
    double headingX;
    QString heading;
};
// The heading band: the rule along its top, each column's left rule from the
// top down to ruleBottom with its heading at 1235, the right edge, and the
// rule along the band's bottom at 1450. A pre-ruled table passes the bottom of
// its last row slot as ruleBottom.
void DrawHeadingBand(PageDevice& device, const std::vector<BandCell>& cells, int rightEdge,
                     int ruleBottom = kTableTop);

// One cell of a table row: the rule on its left, and its text at x in its form.
struct RowCell {
    int leftRule;
    double x;
    CellForm form;
    QString text;
};
// A table row whose top is the rule above it: each column's left rule and its
// cell, the right edge and the row's bottom rule. A row of a pre-ruled table
// (ruled = false) prints its cells alone.
void DrawRow(PageDevice& device, const std::vector<RowCell>& cells, int rightEdge, int top, bool ruled = true);

}  // namespace printing
