// The ruled tables that the slip and list printouts draw: a heading band from
// 1200 to 1450 with the headings at 1235, rows 400 high below it, and the forms
// in which a cell's text stands in its row.
#pragma once

#include <QString>
#include <QStringList>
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
    Figure,  // a figure (quantity, price, amount): one line when its column holds
             // it, else wrapped inside its column over as many lines as it takes,
             // never cut; nothing for an empty text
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
constexpr CellForm FigureCell() { return {CellRule::Figure, 0, 0, kCellSize}; }

// The lines of a cell, top to bottom, at one size (none for an empty text): one
// line at its one-line size, or two at size 7 (a wrapped or split cell drops
// what neither line holds). A figure its column cannot hold on one line at
// size 8 takes two lines at size 7 and then, while they do not hold it, one
// line more each time at the largest half size that fits them one under the
// other into the row; every line within the column, every character kept.
struct CellLines {
    QStringList lines;
    double size = kCellSize;
    double firstTop = kOneLineY;   // the first line's top, below the row's top
    double step = 0;               // from one line's top to the next
};
// room: page units from the cell's x to its column's right rule (figures only).
CellLines LayOutCell(const CellForm& form, const QString& text, double room = 0);

// Prints a cell at x in the row whose top is rowTop; right is the x of its
// column's right rule. An empty text prints nothing.
void PrintCell(PageDevice& device, double x, double right, int rowTop, const CellForm& form, const QString& text);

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

// The ruled bands under a table (a slip's subtotal and total bands, a list's
// totals box) hold two texts on their line at size 9: a label with its figure
// from 550 (at most 54 wide, which the 5400 units to 6000 hold) and, from
// 6000, the amount in words or a second figure. A right text that the line
// cannot hold before the band's right rule (50 short of it, as the texts
// stand 50 inside the left rule) goes on over further lines kBandLineStep
// apart, each from 550 to the same margin; nothing is dropped, and the band
// grows by kBandLineStep for each line after the first.
inline constexpr int kBandLeftX = 550;
inline constexpr int kBandRightX = 6000;
inline constexpr int kBandLineStep = 200;
// A band is 250 high with its texts 50 below its top.
inline constexpr int kBandTextY = 50, kBandHeight = 250;
// The lines of a band's right text, the first from 6000, the others from 550.
QStringList BandRightLines(const QString& right, int rightRule);
// A band under the rule at top: its side rules (at kTableLeft and rightRule)
// from rulesTop down, its left and right texts, its bottom rule. Returns its
// bottom, lower by kBandLineStep for each line of the right text after the first.
int DrawBand(PageDevice& device, int top, int rulesTop, int rightRule, const QString& left, const QString& right);

}  // namespace printing
