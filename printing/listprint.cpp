/*
 * Defines the four list layouts as tables of columns and prints a window's snapshot of one of
 * them. PrintList chooses the layout and paper and hands a drawing callback to RunPrintJob, which
 * opens the device. DrawList then runs a ListRun. ListRun draws the page head, then the rows, and
 * starts a new page whenever the running row offset passes the paper's break threshold. The footer
 * follows under the last row. The snapshot is only read, never changed. The layouts are built once
 * into a static array indexed by ListKind, so that array must follow the enum's order.
 */
#include "printing/listprint.h"

#include "app/grid.h"
#include "app/money.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "printing/page.h"

#include <algorithm>
#include <cmath>

namespace printing {

namespace {

// The heading is row 0 of the same grid column whose cells print below it, and the column has one
// cell form on every paper.
ListColumn FromRow0(int ruleX, int gridColumn, int headingX, int cellX, CellForm form = PlainCell()) {
    return {ruleX, gridColumn, QString(), headingX, gridColumn, cellX, form, form};
}
// headingColumn is 0 here, so the literal heading prints and the grid's own caption for gridColumn
// is ignored.
ListColumn Literal(int ruleX, const char* heading, int headingX, int gridColumn, int cellX,
                   CellForm form = PlainCell()) {
    return {ruleX, 0, QString::fromUtf8(heading), headingX, gridColumn, cellX, form, form};
}
// A long text column: by width on A4, by length on the smaller papers.
ListColumn ByPaper(int ruleX, int gridColumn, int headingX, int cellX, CellForm a4, CellForm small) {
    return {ruleX, gridColumn, QString(), headingX, gridColumn, cellX, a4, small};
}

// Columns run left to right by their rules. The footer puts footer[0] after the left label and
// footer[1] after the right label, because rightInWords is false.
ListMember StockList() {
    ListMember m{ListKind::StockList, QStringLiteral("库存信息"), {}, {}};
    m.columns = {
        FromRow0(500, 1, 555, 550),
        FromRow0(1290, 3, 1450, 1340, WrapCell(11)),
        FromRow0(2300, 4, 2600, 2350),
        FromRow0(3250, 9, 3425, 3300),
        Literal(4250, "分类", 4350, 10, 4300, SplitCell(3, 3, 8)),
        FromRow0(4837, 8, 4857, 4887),
        FromRow0(5214, 7, 5610, 5264, WrapCell(11)),
        FromRow0(6350, 6, 6485, 6400, WrapCell(9)),
        FromRow0(7285, 15, 7600, 7335, WrapCell(13)),
        Literal(8600, "数量", 8800, 5, 8650, FigureCell()),
        Literal(9315, "进价", 9500, 12, 9365, FigureCell()),
        FromRow0(10000, 13, 10200, 10050, FigureCell()),
    };
    m.footer = {FooterKind::TotalsBox, QStringLiteral("合计金额(按进价)："), QStringLiteral("(按预售价)："), false};
    return m;
}

ListMember PurchasePlan() {
    ListMember m{ListKind::PurchasePlan, QStringLiteral("采购计划"), {}, {}};
    m.columns = {
        FromRow0(500, 1, 575, 550),
        FromRow0(1350, 2, 1500, 1400, WrapCell(11)),
        FromRow0(2400, 3, 2475, 2450),
        FromRow0(2900, 4, 3425, 2950, WrapCell(15)),
        FromRow0(4300, 5, 4630, 4350, WrapCell(17)),
        FromRow0(5700, 6, 5740, 5800, FigureCell()),
        FromRow0(6500, 7, 6700, 6600, FigureCell()),
        FromRow0(7300, 8, 7500, 7450, FigureCell()),
        FromRow0(8500, 10, 8750, 8550, WrapCell(17)),
        FromRow0(10000, 11, 10120, 10200, FigureCell()),
    };
    // rightInWords is true, so the right text spells out footer[0] in words and the plan needs
    // only one footer value.
    m.footer = {FooterKind::TotalsBox, QStringLiteral("合计金额(小写)："), QStringLiteral("(大写)："), true};
    return m;
}

ListMember PriceHistory() {
    ListMember m{ListKind::PriceHistory, QStringLiteral("调价历史"), {}, {}};
    m.columns = {
        FromRow0(500, 2, 525, 550),
        FromRow0(1290, 3, 1450, 1340, WrapCell(11)),
        FromRow0(2300, 4, 2600, 2350),
        FromRow0(3250, 8, 3325, 3300),
        FromRow0(4140, 14, 4150, 4200),
        FromRow0(4837, 7, 4857, 4887),
        FromRow0(5214, 6, 5610, 5264, WrapCell(11)),
        FromRow0(6350, 5, 6485, 6400, WrapCell(11)),
        FromRow0(7285, 1, 7600, 7335),
        FromRow0(8600, 11, 8800, 8650, FigureCell()),
        FromRow0(9300, 12, 9310, 9365, FigureCell()),
        FromRow0(10000, 13, 10010, 10050, FigureCell()),
    };
    // No footer is set, so the ListFooter default, OperatorLine, applies and only the operator
    // line prints under the table.
    return m;
}

ListMember QuantityHistory() {
    ListMember m{ListKind::QuantityHistory, QStringLiteral("数量调整历史"), {}, {}};
    m.columns = {
        FromRow0(500, 2, 525, 550),
        ByPaper(1290, 3, 1450, 1340, WrapCell(11), SplitCell(6, 7, 7)),
        FromRow0(2300, 4, 2600, 2350),
        FromRow0(3250, 13, 3325, 3300),
        FromRow0(4140, 17, 4150, 4200),
        FromRow0(4837, 12, 4857, 4887),
        ByPaper(5214, 11, 5610, 5264, WrapCell(11), SplitCell(12, 12, 7)),
        ByPaper(6350, 10, 6485, 6400, WrapCell(11), SplitCell(6, 7, 7)),
        FromRow0(7285, 1, 7350, 7335),
        FromRow0(8200, 8, 8350, 8250, FigureCell()),
        FromRow0(8850, 5, 8860, 8900, FigureCell()),
        FromRow0(9550, 6, 9560, 9600, FigureCell()),
        FromRow0(10250, 7, 10260, 10300, FigureCell()),
    };
    return m;
}

// The right end of the heading band, of every row and of the totals box.
constexpr int kTableRight = 11000;
constexpr int kTitleY = 550;
constexpr int kFirstTitleCentre = 11500;   // the title is centred on this on page 1 ...
constexpr int kLaterTitleCentre = 10500;   // ... and on this on every later page
// Where "共N页  第P页" is printed on every page.
constexpr int kPageLineX = 9900, kPageLineY = 950;
// The footer, below the rule under the last row (or under the heading band):
// a box 250 high (more when its right text takes further lines) with its
// texts 50 below its top, the operator line 100 under it.
constexpr int kBoxOverhang = 150;          // the box's side rules start this much higher
constexpr int kOperatorBelowBox = 100;
constexpr int kOperatorLineY = 150;        // the operator line alone

// Holds references to the layout, the snapshot and the device, so it must not outlive them. It is
// built for a single run().
class ListRun {
public:
    ListRun(const ListMember& m, app::PaperSize p, const ListSnapshot& s, PageDevice& d)
        : member_(m), paper_(p), snap_(s), dev_(d) {}

    void run() {
        // For example, a count of "12.7" with a 40-row grid (39 data rows) prints 12 rows.
        const int rows = PrintedRowCount(snap_);
        // The page count is worked out before anything is drawn, so that page 1's header already
        // shows the total.
        pageCount_ = ListPageCount(rows, paper_);
        titleWidth_ = TitleWidth(snap_.title, true);
        pageHead(1);
        int offset = 0;
        for (int i = 1; i <= rows; ++i) {
            // The break is tested before each row is drawn. After a break the offset is 0, so the
            // next row sits directly under the new page's heading band.
            if (offset > BreakThreshold(paper_)) {
                offset = 0;
                // A refused page ends drawing without a footer. The device is then failed, and
                // RunPrintJob abandons the document.
                if (!dev_.newPage()) return;
                pageHead(page_ + 1);
            }
            row(i, kTableTop + offset);
            offset += kRowHeight;
        }
        // With zero rows the offset stays 0, so the footer sits right under the heading band.
        footer(kTableTop + offset);
    }

private:
    void pageHead(int page) {
        page_ = page;
        dev_.setScale(kPageWidth, PageHeight(paper_));
        // The title's left edge is (centre − width) / 2. For a title 2000 units wide this is 4750
        // on page 1 and 4250 on later pages.
        const double centre = page == 1 ? kFirstTitleCentre : kLaterTitleCentre;
        const QString title = app::TrimBlanks(snap_.title);
        // A title made only of blanks prints nothing, but the page line and the heading band still
        // print.
        if (!title.isEmpty()) dev_.text((centre - titleWidth_) / 2, kTitleY, kTitleSize, title);
        dev_.text(kPageLineX, kPageLineY, kTextSize, QStringLiteral("共%1页  第%2页").arg(pageCount_).arg(page_));

        std::vector<BandCell> band;
        band.reserve(member_.columns.size());
        for (const ListColumn& c : member_.columns)
            band.push_back({c.ruleX, double(c.headingX), c.headingColumn ? snap_.cell(0, c.headingColumn) : c.heading});
        DrawHeadingBand(dev_, band, kTableRight);
    }

    // One ruled row of grid row i; its top is the rule above it.
    void row(int i, int top) {
        std::vector<RowCell> cells;
        cells.reserve(member_.columns.size());
        for (const ListColumn& c : member_.columns)
            cells.push_back({c.ruleX, double(c.cellX), c.formOn(paper_), snap_.cell(i, c.gridColumn)});
        DrawRow(dev_, cells, kTableRight, top);
    }

    // The footer under the rule at `base`, the last row's bottom rule.
    void footer(int base) {
        const QString operatorLine = QStringLiteral("制单人：") + snap_.operatorName;
        if (member_.footer.kind == FooterKind::OperatorLine) {
            dev_.text(kBandLeftX, base + kOperatorLineY, kTextSize, operatorLine);
            return;
        }
        // DrawBand is given the box's top at base and its side rules starting kBoxOverhang higher.
        // It returns the box's bottom, which can grow when the right text wraps; the operator line
        // is placed below that bottom.
        const int bottom = DrawBand(dev_, base, base - kBoxOverhang, kTableRight, FooterLeftText(member_, snap_),
                                    FooterRightText(member_, snap_));
        dev_.text(kBandLeftX, bottom + kOperatorBelowBox, kTextSize, operatorLine);
    }

    const ListMember& member_;
    const app::PaperSize paper_;
    const ListSnapshot& snap_;
    PageDevice& dev_;
    // Set once in run(). pageHead updates page_ on every page, and the page line reads both page_
    // and pageCount_.
    double titleWidth_ = 0;
    int pageCount_ = 1;
    int page_ = 1;
};

}  // namespace

// The operator's name is read from app::CurrentUserName when the snapshot is made, not when it
// prints.
ListSnapshot ListSnapshot::Of(const QString& title, const QString& count, const app::FlexGrid& grid,
                              const QStringList& footer) {
    ListSnapshot s;
    s.title = title;
    s.count = count;
    s.TakeGrid(grid);
    s.footer = footer;
    s.operatorName = app::CurrentUserName;
    return s;
}

void ListSnapshot::TakeGrid(const app::FlexGrid& g) {
    // Clearing first means a second call replaces the rows instead of appending to them. The max
    // guards reserve against a negative row count.
    grid.clear();
    grid.reserve(size_t(std::max(g.Rows(), 0)));
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList row;
        row.reserve(g.Cols());
        for (int c = 0; c < g.Cols(); ++c) row << g.TextMatrix(r, c);
        grid.push_back(std::move(row));
    }
}

QString ListSnapshot::cell(int row, int column) const {
    // The row is bounds-checked here. QStringList::value gives empty text for an out-of-range
    // column.
    if (row < 0 || size_t(row) >= grid.size()) return QString();
    return grid[size_t(row)].value(column);
}

const ListMember& ListMemberOf(ListKind kind) {
    // Built on first call. The index is the enum's value, so the order StockList, PurchasePlan,
    // PriceHistory, QuantityHistory must match ListKind.
    static const ListMember members[] = {StockList(), PurchasePlan(), PriceHistory(), QuantityHistory()};
    return members[int(kind)];
}

int PrintedRowCount(const ListSnapshot& snapshot) {
    // Row 0 holds the captions, so only the rows after it count as data rows. An empty grid gives
    // 0 data rows.
    const double n = std::floor(app::Val(snapshot.count));
    const int dataRows = std::max(int(snapshot.grid.size()) - 1, 0);
    // The negated test also rejects NaN. A count of "0.5" floors to 0 and prints no rows.
    if (!(n >= 1)) return 0;
    return n >= dataRows ? dataRows : int(n);
}

int ListPageCount(int rows, app::PaperSize paper) {
    // With R rows per page, R rows fill 1 page and R+1 rows fill 2, since (R+1−1)/R+1 = 2. Zero
    // rows still take one page, for the head and footer.
    return rows <= 0 ? 1 : (rows - 1) / RowsPerPage(paper) + 1;
}

QString FooterLeftText(const ListMember& member, const ListSnapshot& snapshot) {
    // Without footer values, value(0) is empty and only the label prints.
    return member.footer.leftLabel + snapshot.footer.value(0);
}

QString FooterRightText(const ListMember& member, const ListSnapshot& snapshot) {
    // The plan states its total box in words as the slips state theirs: the
    // box's text (which reads "0" before any quantity is typed) as "##0.00".
    const QString value = member.footer.rightInWords
                              ? app::AmountInWords(app::CentsText(app::MoneyCents(snapshot.footer.value(0))))
                              : snapshot.footer.value(1);
    return member.footer.rightLabel + value;
}

void DrawList(const ListMember& member, app::PaperSize paper, const ListSnapshot& snapshot, PageDevice& device) {
    // Each call builds a fresh run, so page number and page count never carry over from an earlier
    // list.
    ListRun(member, paper, snapshot, device).run();
}

bool PrintList(ListKind kind, const QString& paperCode, const ListSnapshot& snapshot, QWidget* parent) {
    const ListMember& member = ListMemberOf(kind);
    const app::PaperSize paper = app::PaperFromCode(paperCode);
    // The lambda captures member, paper and snapshot by reference. That holds because RunPrintJob
    // calls draw before it returns.
    return RunPrintJob(member.documentName, paper,
                       [&](PageDevice& d) { DrawList(member, paper, snapshot, d); }, parent);
}

}  // namespace printing
