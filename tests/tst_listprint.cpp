// The list print program: pages, rows, cells and footers of the four lists on
// the three papers, drawn on the recording page device; the print commands and
// what a failing printer leaves.
#include <QtTest>

#include <QDir>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/printsettings.h"
#include "app/seams.h"
#include "app/shared.h"
#include "printing/listprint.h"
#include "printing/page.h"
#include "tests/support.h"

using namespace printing;
using app::PaperSize;

// Registering these enums lets QTest data columns and QFETCH carry list kinds, papers and cell
// forms as typed values.
Q_DECLARE_METATYPE(printing::ListKind)
Q_DECLARE_METATYPE(app::PaperSize)
Q_DECLARE_METATYPE(printing::CellForm)

namespace {

// Width of the snapshot grid for each kind, column 0 included. Every gridColumn and headingColumn
// in ExpectedColumns lies below it, e.g. quantity history reaches column 17 of 19. An unlisted
// kind gets 0, so MakeSnapshot would build rows with no cells.
int GridColumns(ListKind kind) {
    switch (kind) {
    case ListKind::StockList: return 16;
    case ListKind::PurchasePlan: return 13;
    case ListKind::PriceHistory: return 16;
    case ListKind::QuantityHistory: return 19;
    }
    return 0;
}

// Gives only the text of data-row tags; it takes no part in printing.
const char* KindName(ListKind kind) {
    switch (kind) {
    case ListKind::StockList: return "stock";
    case ListKind::PurchasePlan: return "plan";
    case ListKind::PriceHistory: return "price";
    case ListKind::QuantityHistory: return "quantity";
    }
    return "";
}

// Tag text for a paper: anything that is neither A4 nor B is named as paper C.
const char* PaperName(PaperSize p) {
    return p == PaperSize::A4 ? "A4" : p == PaperSize::B ? "21x14" : "21x9.33";
}

// Gives the one-letter code PrintList takes. dispatch shows that only exact lowercase "a", "b" and
// "c" choose a paper.
QString PaperCodeOf(PaperSize p) {
    return p == PaperSize::A4 ? QStringLiteral("a") : p == PaperSize::B ? QStringLiteral("b") : QStringLiteral("c");
}

// n data rows; cell (r, c) reads "r<r>c<c>", row 0 "H<c>".
ListSnapshot MakeSnapshot(ListKind kind, int n) {
    ListSnapshot s;
    // The trailing blank is deliberate: pagination finds and compares the title without it, so the
    // printout is expected to drop it.
    s.title = QStringLiteral("库  存  信  息 ");
    // count is text that PrintedRowCount reads; here it matches the grid, so every data row
    // prints.
    s.count = QString::number(n);
    const int cols = GridColumns(kind);
    QStringList head;
    // Row 0 holds the captions "H1", "H2", ...; column 0 stays empty in every row.
    for (int c = 0; c < cols; ++c) head << (c == 0 ? QString() : QStringLiteral("H%1").arg(c));
    s.grid.push_back(head);
    for (int r = 1; r <= n; ++r) {
        QStringList row;
        for (int c = 0; c < cols; ++c) row << (c == 0 ? QString() : QStringLiteral("r%1c%2").arg(r).arg(c));
        s.grid.push_back(row);
    }
    // Two values, one for each side of a totals box; planFooter replaces them with one.
    s.footer = {QStringLiteral("123.45"), QStringLiteral("678.90")};
    s.operatorName = QStringLiteral("张三");
    return s;
}

// The list as the printer seam records it.
std::shared_ptr<RecordedDocument> Record(ListKind kind, PaperSize paper, const ListSnapshot& s) {
    // The device writes into the shared document, which outlives the device. DrawList is called
    // directly, so no seams, paper code or warnings take part.
    auto doc = std::make_shared<RecordedDocument>();
    RecordingDevice device(doc);
    DrawList(ListMemberOf(kind), paper, s, device);
    return doc;
}

// Coordinates are compared exactly as doubles, and the first matching text wins, so callers must
// give the precise drawing position.
const PageItem* TextAt(const RecordedPage& page, double x, double y) {
    for (const PageItem& i : page.items)
        if (i.kind == PageItem::Text && i.x == x && i.y == y) return &i;
    return nullptr;
}

// Counts text items by prefix, e.g. to check that the operator line is drawn once.
int CountTexts(const RecordedPage& page, const QString& prefix) {
    int n = 0;
    for (const PageItem& i : page.items)
        if (i.kind == PageItem::Text && i.text.startsWith(prefix)) ++n;
    return n;
}

// The printed columns of each list as its printout is laid out: rule x, grid
// column of the heading (0: the literal), the literal, heading x, grid column
// of the cells, cell x.
struct ExpectedColumn {
    // x of the vertical rule at this column's left edge; it runs through the heading band and
    // every row.
    int ruleX;
    // Grid column whose row-0 caption is the heading; 0 means the heading is the fixed literal
    // below.
    int headingColumn;
    const char* literal;
    int headingX;
    // Grid column whose cell text prints here. It can differ from headingColumn only when the
    // heading is a literal, e.g. the stock list's 分类 heading over grid column 10.
    int gridColumn;
    int cellX;
};

// Stock and price history print twelve columns, the plan ten and quantity history thirteen. Grid
// columns not listed for a kind never print, which headingBandAndColumns checks.
std::vector<ExpectedColumn> ExpectedColumns(ListKind kind) {
    switch (kind) {
    case ListKind::StockList:
        return {{500, 1, "", 555, 1, 550},       {1290, 3, "", 1450, 3, 1340},  {2300, 4, "", 2600, 4, 2350},
                {3250, 9, "", 3425, 9, 3300},    {4250, 0, "分类", 4350, 10, 4300}, {4837, 8, "", 4857, 8, 4887},
                {5214, 7, "", 5610, 7, 5264},    {6350, 6, "", 6485, 6, 6400},  {7285, 15, "", 7600, 15, 7335},
                {8600, 0, "数量", 8800, 5, 8650}, {9315, 0, "进价", 9500, 12, 9365}, {10000, 13, "", 10200, 13, 10050}};
    case ListKind::PurchasePlan:
        return {{500, 1, "", 575, 1, 550},     {1350, 2, "", 1500, 2, 1400},  {2400, 3, "", 2475, 3, 2450},
                {2900, 4, "", 3425, 4, 2950},  {4300, 5, "", 4630, 5, 4350},  {5700, 6, "", 5740, 6, 5800},
                {6500, 7, "", 6700, 7, 6600},  {7300, 8, "", 7500, 8, 7450},  {8500, 10, "", 8750, 10, 8550},
                {10000, 11, "", 10120, 11, 10200}};
    case ListKind::PriceHistory:
        return {{500, 2, "", 525, 2, 550},      {1290, 3, "", 1450, 3, 1340},   {2300, 4, "", 2600, 4, 2350},
                {3250, 8, "", 3325, 8, 3300},   {4140, 14, "", 4150, 14, 4200}, {4837, 7, "", 4857, 7, 4887},
                {5214, 6, "", 5610, 6, 5264},   {6350, 5, "", 6485, 5, 6400},   {7285, 1, "", 7600, 1, 7335},
                {8600, 11, "", 8800, 11, 8650}, {9300, 12, "", 9310, 12, 9365}, {10000, 13, "", 10010, 13, 10050}};
    case ListKind::QuantityHistory:
        return {{500, 2, "", 525, 2, 550},      {1290, 3, "", 1450, 3, 1340},   {2300, 4, "", 2600, 4, 2350},
                {3250, 13, "", 3325, 13, 3300}, {4140, 17, "", 4150, 17, 4200}, {4837, 12, "", 4857, 12, 4887},
                {5214, 11, "", 5610, 11, 5264}, {6350, 10, "", 6485, 10, 6400}, {7285, 1, "", 7350, 1, 7335},
                {8200, 8, "", 8350, 8, 8250},   {8850, 5, "", 8860, 5, 8900},   {9550, 6, "", 9560, 6, 9600},
                {10250, 7, "", 10260, 7, 10300}};
    }
    return {};
}

// Each test that walks every kind or paper uses these arrays, so a new kind or paper needs entries
// here and in the switches above.
const ListKind kKinds[] = {ListKind::StockList, ListKind::PurchasePlan, ListKind::PriceHistory,
                           ListKind::QuantityHistory};
const PaperSize kPapers[] = {PaperSize::A4, PaperSize::B, PaperSize::C};

// Seams whose printer is the machine's own: without a printer, a PDF file.
class SystemPrinterSeams : public app::RecordingSeams {
public:
    // Hands printer opening to the real system path while RecordingSeams still records the
    // messages shown; onePdfPerList counts those warnings.
    std::shared_ptr<PageDevice> openPrinter(const QString& name, PaperSize paper, QString* notice,
                                            QString* error) override {
        return OpenSystemPrinter(name, paper, notice, error);
    }
};

}  // namespace

class ListPrintTest : public QObject {
    Q_OBJECT
private slots:
    void pagination_data();
    void pagination();
    void headingBandAndColumns_data();
    void headingBandAndColumns();
    void emptyHeadings();
    void cells_data();
    void cells();
    void cellPlacement();
    void quantityHistoryCellsByPaper();
    void planFooter_data();
    void planFooter();
    void stockFooterTexts();
    void countAboveGridRows_data();
    void countAboveGridRows();
    void dispatch_data();
    void dispatch();
    void printerFailingOnPage2();
    void onePdfPerList();
};

// Per kind and paper, the row counts give an empty list, one row, a page filled exactly, one row
// spilling to page 2, and three pages (2r+1 rows).
void ListPrintTest::pagination_data() {
    QTest::addColumn<ListKind>("kind");
    QTest::addColumn<PaperSize>("paper");
    QTest::addColumn<int>("rows");
    for (ListKind k : kKinds)
        for (PaperSize p : kPapers) {
            const int r = RowsPerPage(p);
            for (int n : {0, 1, r, r + 1, 2 * r + 1})
                QTest::addRow("%s %s %d", KindName(k), PaperName(p), n) << k << p << n;
        }
}

void ListPrintTest::pagination() {
    QFETCH(ListKind, kind);
    QFETCH(PaperSize, paper);
    QFETCH(int, rows);
    // ScopedSeams installs the recording seams for this scope, so PrintList prints into
    // seams.printed instead of a device.
    app::RecordingSeams seams;
    app::ScopedSeams scoped(&seams);
    const ListSnapshot snap = MakeSnapshot(kind, rows);
    QVERIFY(PrintList(kind, PaperCodeOf(paper), snap));
    // No message means no warning was raised for a normal job.
    QVERIFY(seams.messages.empty());
    QCOMPARE(seams.printed.size(), size_t(1));
    const RecordedDocument& doc = *seams.printed[0];
    // ended and not killed means the job was closed normally rather than aborted.
    QVERIFY(doc.ended);
    QVERIFY(!doc.killed);

    const int perPage = RowsPerPage(paper);
    // An empty list still prints one page. With five rows per page, 11 rows give (11 - 1) / 5 + 1
    // = 3 pages and 10 rows give 9 / 5 + 1 = 2.
    const int pages = rows == 0 ? 1 : (rows - 1) / perPage + 1;
    QCOMPARE(int(doc.pages.size()), pages);
    const ListMember& member = ListMemberOf(kind);
    // Only a totals-box footer moves the operator line down, from 1600 to 1800 below the last
    // row's offset.
    const bool box = member.footer.kind == FooterKind::TotalsBox;
    const double w = TitleWidth(snap.title, true);
    const int firstCellX = ExpectedColumns(kind).front().cellX;
    const int firstColumn = ExpectedColumns(kind).front().gridColumn;

    for (int p = 1; p <= pages; ++p) {
        const RecordedPage& page = doc.pages[size_t(p - 1)];
        // Every page is scaled 11500 wide; only the height depends on the paper.
        QCOMPARE(page.scaleWidth, 11500.0);
        QCOMPARE(page.scaleHeight, double(PageHeight(paper)));
        const PageItem* title = page.findText(QStringLiteral("库  存  信  息"));
        QVERIFY(title);
        QCOMPARE(title->text, QStringLiteral("库  存  信  息"));
        QCOMPARE(title->y, 550.0);
        QCOMPARE(title->size, 15.0);
        // The title is centred across 11500 on the first page and across 10500 on later pages,
        // using the width TitleWidth reports.
        QCOMPARE(title->x, ((p == 1 ? 11500 : 10500) - w) / 2);
        const PageItem* line = page.findText(QStringLiteral("共"));
        QVERIFY(line);
        // The page line carries the total page count and this page's number.
        QCOMPARE(line->text, QStringLiteral("共%1页  第%2页").arg(pages).arg(p));
        QCOMPARE(line->x, 9900.0);
        QCOMPARE(line->y, 950.0);
        QCOMPARE(line->size, 9.0);
        // The heading band's top and bottom rules span x 500 to 11000.
        QVERIFY(page.hasLine(500, 1200, 11000, 1200));
        QVERIFY(page.hasLine(500, 1450, 11000, 1450));

        // The rows of this page, in order, each under the one before.
        const int first = (p - 1) * perPage + 1;
        const int last = std::min(p * perPage, rows);
        const int onPage = std::max(last - first + 1, 0);
        int firstCells = 0;
        // Only cell texts start with 'r' at the first column's x, so this counts exactly the rows
        // drawn on the page.
        for (const PageItem& i : page.items)
            if (i.kind == PageItem::Text && i.x == firstCellX && i.text.startsWith('r')) ++firstCells;
        QCOMPARE(firstCells, onPage);
        for (int k = 0; k < onPage; ++k) {
            // Rows are 400 tall from y 1450, and a one-line cell stands 115 below its row's top:
            // row k's text is at 1565 + 400k.
            const PageItem* cell = TextAt(page, firstCellX, 1565 + 400 * k);
            QVERIFY(cell);
            QCOMPARE(cell->text, QStringLiteral("r%1c%2").arg(first + k).arg(firstColumn));
            // Each row closes with a bottom rule and a right-edge segment covering its own 400
            // units.
            QVERIFY(page.hasLine(500, 1850 + 400 * k, 11000, 1850 + 400 * k));
            QVERIFY(page.hasLine(11000, 1450 + 400 * k, 11000, 1850 + 400 * k));
        }
        // Nothing is drawn one row beyond the last, either as text or as a rule.
        QVERIFY(!TextAt(page, firstCellX, 1565 + 400 * onPage));
        QVERIFY(!page.hasLine(500, 1850 + 400 * onPage, 11000, 1850 + 400 * onPage));

        // The footer only on the last page, under its last row.
        const int a = 400 * onPage;
        const PageItem* op = page.findText(QStringLiteral("制单人："));
        // Pages before the last carry no footer part and must be full.
        if (p < pages) {
            QVERIFY(!op);
            QVERIFY(!TextAt(page, 550, a + 1500));
            QVERIFY(!page.hasLine(500, a + 1700, 11000, a + 1700));
            QCOMPARE(onPage, perPage);
            continue;
        }
        QVERIFY(op);
        QCOMPARE(op->text, QStringLiteral("制单人：张三"));
        QCOMPARE(op->x, 550.0);
        QCOMPARE(op->y, double(a + (box ? 1800 : 1600)));
        QCOMPARE(op->size, 9.0);
        QCOMPARE(CountTexts(page, QStringLiteral("制单人：")), 1);
        if (box) {
            // The totals box is closed by edges at x 500 and 11000 and by a bottom rule at a +
            // 1700, with its two texts halfway at a + 1500.
            QVERIFY(page.hasLine(500, a + 1300, 500, a + 1700));
            QVERIFY(page.hasLine(11000, a + 1300, 11000, a + 1700));
            QVERIFY(page.hasLine(500, a + 1700, 11000, a + 1700));
            const PageItem* left = TextAt(page, 550, a + 1500);
            const PageItem* right = TextAt(page, 6000, a + 1500);
            QVERIFY(left && right);
            QCOMPARE(left->size, 9.0);
            QCOMPARE(right->size, 9.0);
            // Only the label prefixes are checked here; planFooter and stockFooterTexts check the
            // full texts.
            QVERIFY(left->text.startsWith(member.footer.leftLabel));
            QVERIFY(right->text.startsWith(member.footer.rightLabel));
        } else {
            // A footer without a box draws neither the box's bottom rule nor a left text.
            QVERIFY(!page.hasLine(500, a + 1700, 11000, a + 1700));
            QVERIFY(!TextAt(page, 550, a + 1500));
        }
    }
}

void ListPrintTest::headingBandAndColumns_data() {
    QTest::addColumn<ListKind>("kind");
    QTest::addColumn<PaperSize>("paper");
    for (ListKind k : kKinds)
        for (PaperSize p : {PaperSize::A4, PaperSize::C}) QTest::addRow("%s %s", KindName(k), PaperName(p)) << k << p;
}

// Every column's rules, heading and cell where the list's layout puts them, on
// both pages of a two-page list; the grid columns not named never print.
void ListPrintTest::headingBandAndColumns() {
    QFETCH(ListKind, kind);
    QFETCH(PaperSize, paper);
    // One row more than a page holds gives two pages: page 1 is checked on row 1 and page 2 on row
    // n, its only row.
    const int n = RowsPerPage(paper) + 1;
    const auto doc = Record(kind, paper, MakeSnapshot(kind, n));
    QCOMPARE(doc->pages.size(), size_t(2));
    const std::vector<ExpectedColumn> columns = ExpectedColumns(kind);
    QSet<int> printed;
    for (size_t p = 0; p < 2; ++p) {
        const RecordedPage& page = doc->pages[p];
        const int row = p == 0 ? 1 : n;
        QVERIFY(page.hasLine(500, 1200, 500, 1450));
        QVERIFY(page.hasLine(11000, 1200, 11000, 1450));
        for (const ExpectedColumn& c : columns) {
            // Each column rule crosses the band (1200 to 1450) and the first row (1450 to 1850);
            // the message names the failing x.
            QVERIFY2(page.hasLine(c.ruleX, 1200, c.ruleX, 1450), qPrintable(QString::number(c.ruleX)));
            QVERIFY(page.hasLine(c.ruleX, 1450, c.ruleX, 1850));
            const PageItem* h = TextAt(page, c.headingX, 1235);
            QVERIFY2(h, qPrintable(QString::number(c.headingX)));
            QCOMPARE(h->text, c.headingColumn ? QStringLiteral("H%1").arg(c.headingColumn) : QString::fromUtf8(c.literal));
            QCOMPARE(h->size, 9.0);
            const QString expected = QStringLiteral("r%1c%2").arg(row).arg(c.gridColumn);
            // A one-line cell stands at 1565. Otherwise the cell split into lines at 1505 and
            // 1635.
            if (const PageItem* cell = TextAt(page, c.cellX, 1565)) {
                QCOMPARE(cell->text, expected);
                // On papers other than A4 the quantity history's columns 3, 10 and 11 print at
                // size 7 even when the text is short, matching quantityHistoryCellsByPaper; every
                // other one-line cell is size 8.
                QCOMPARE(cell->size, kind == ListKind::QuantityHistory && paper != PaperSize::A4 &&
                                             (c.gridColumn == 3 || c.gridColumn == 10 || c.gridColumn == 11)
                                         ? 7.0
                                         : 8.0);
            } else {
                // Only the stock list's category splits a text of this length.
                QCOMPARE(c.cellX, 4300);
                // Joined, the two lines rebuild the whole text, so a split of this length drops no
                // character.
                QCOMPARE(TextAt(page, c.cellX, 1505)->text + TextAt(page, c.cellX, 1635)->text, expected);
            }
            // printed gathers every grid column the layout uses, for the stray-cell check below.
            printed << c.gridColumn;
        }
        // Nothing else stands in the heading band or the rows.
        int headings = 0, cells = 0;
        for (const PageItem& i : page.items) {
            if (i.kind != PageItem::Text) continue;
            if (i.y == 1235) ++headings;
            // Position within its row: a one-line text at 1965 gives 515 % 400 = 115 and a first
            // line at 1505 gives 55. A second line at 1635 gives 185 and is not counted, so a
            // split cell counts once.
            const int inRow = int(i.y - 1450) % 400;
            if (i.y > 1450 && (inRow == 115 || inRow == 55)) ++cells;   // one line, or line 1 of two
            static const QRegularExpression whole(QStringLiteral("^r\\d+c(\\d+)$"));
            const QRegularExpressionMatch m = whole.match(i.text);
            // Any text that is a whole generated cell must come from a column in the layout; cells
            // of unlisted grid columns never print.
            if (m.hasMatch()) QVERIFY2(printed.contains(m.captured(1).toInt()), qPrintable(i.text));
        }
        // One heading per column; page 1 carries a full page of rows and page 2 a single row.
        QCOMPARE(headings, int(columns.size()));
        QCOMPARE(cells, int(columns.size()) * (p == 0 ? RowsPerPage(paper) : 1));
    }
}

// An empty caption prints nothing while its rules stand; a literal heading
// prints whatever the grid's caption is.
void ListPrintTest::emptyHeadings() {
    ListSnapshot s = MakeSnapshot(ListKind::StockList, 1);
    // Clears every caption in row 0, so only the fixed literal headings can print.
    for (int c = 0; c < s.grid[0].size(); ++c) s.grid[0][c].clear();
    const auto doc = Record(ListKind::StockList, PaperSize::A4, s);
    const RecordedPage& page = doc->pages[0];
    QStringList headings;
    for (const PageItem& i : page.items)
        if (i.kind == PageItem::Text && i.y == 1235) headings << i.text;
    // The literals appear in drawing order and nothing else stands at the heading baseline.
    QCOMPARE(headings, (QStringList{QStringLiteral("分类"), QStringLiteral("数量"), QStringLiteral("进价")}));
    // Rules of columns whose caption is empty are still drawn.
    QVERIFY(page.hasLine(1290, 1200, 1290, 1450));
    QVERIFY(page.hasLine(10000, 1200, 10000, 1450));

    // A grid without even a heading row prints the frame and the footer.
    ListSnapshot bare;
    bare.count = QStringLiteral("3");
    const auto empty = Record(ListKind::PriceHistory, PaperSize::A4, bare);
    QCOMPARE(empty->pages.size(), size_t(1));
    QVERIFY(empty->pages[0].findText(QStringLiteral("共1页  第1页")));
    QVERIFY(TextAt(empty->pages[0], 550, 1600));
}

void ListPrintTest::cells_data() {
    QTest::addColumn<CellForm>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line1");
    // The "-" marker in line2 means LayOutCell should return a single line.
    QTest::addColumn<QString>("line2");   // "-" : one line
    QTest::addColumn<double>("size");
    const QString az = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QString cn = QStringLiteral("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉");
    const QString one = QStringLiteral("-");
    // Letters count width 1 and Chinese characters width 2.
    auto a = [&](int n) { return az.left(n); };
    auto c = [&](int n) { return cn.left(n); };
    // Each wrap limit in use: width L and L + 1 fit, one more wraps, a third line's worth is dropped.
    for (int L : {9, 11, 13, 15, 17}) {
        // All limits are odd, so fitCn Chinese characters come to width L + 1.
        const int fitCn = (L + 1) / 2;
        // The rows agree with a line taking characters while its width so far is below L. For L =
        // 9: four Chinese make width 8 < 9, so the fifth goes in (width 10). Nine letters reach 9
        // and stop, so a tenth wraps. One line prints at size 8 and two at size 7.
        QTest::addRow("wrap %d: %d letters", L, L) << WrapCell(L) << a(L) << a(L) << one << 8.0;
        QTest::addRow("wrap %d: %d letters", L, L + 1) << WrapCell(L) << a(L + 1) << a(L) << a(L + 1).mid(L) << 7.0;
        QTest::addRow("wrap %d: %d chinese", L, fitCn) << WrapCell(L) << c(fitCn) << c(fitCn) << one << 8.0;
        QTest::addRow("wrap %d: %d chinese", L, fitCn + 1)
            << WrapCell(L) << c(fitCn + 1) << c(fitCn) << c(fitCn + 1).mid(fitCn) << 7.0;
        QTest::addRow("wrap %d: letters then a chinese at width L-1", L)
            << WrapCell(L) << a(L - 1) + c(1) << a(L - 1) + c(1) << one << 8.0;
        QTest::addRow("wrap %d: letters then a chinese at width L", L)
            << WrapCell(L) << a(L) + c(1) << a(L) << c(1) << 7.0;
        // The second line obeys the same limit, so text beyond two lines is dropped.
        QTest::addRow("wrap %d: three lines' worth of chinese", L)
            << WrapCell(L) << c(3 * fitCn) << c(fitCn) << c(2 * fitCn).mid(fitCn) << 7.0;
    }
    // Twenty-six letters keep 11 + 11; the last four are dropped.
    QTest::newRow("wrap 11: 26 letters") << WrapCell(11) << az << a(11) << az.mid(11, 11) << 7.0;
    QTest::newRow("wrap 9: mixed") << WrapCell(9) << QStringLiteral("甲乙ABCD丙丁戊") << QStringLiteral("甲乙ABCD丙")
                                   << QStringLiteral("丁戊") << 7.0;
    QTest::newRow("wrap 11: blanks count") << WrapCell(11) << QStringLiteral(" 甲乙丙丁戊 ") << QStringLiteral(" 甲乙丙丁戊")
                                          << QStringLiteral(" ") << 7.0;
    // A character that code page 936 cannot store counts 1.
    const QString thai = QStringLiteral("กกกกกกกกกกกก");
    QTest::newRow("wrap 11: 11 unencodable") << WrapCell(11) << thai.left(11) << thai.left(11) << one << 8.0;
    QTest::newRow("wrap 11: 12 unencodable") << WrapCell(11) << thai << thai.left(11) << thai.mid(11) << 7.0;
    QTest::newRow("wrap: empty") << WrapCell(11) << QString() << QString() << one << 8.0;
    // Fixed splits count characters, whatever their width.
    QTest::newRow("split 3/3: 3") << SplitCell(3, 3, 8) << c(3) << c(3) << one << 8.0;
    QTest::newRow("split 3/3: 4") << SplitCell(3, 3, 8) << c(4) << c(3) << c(4).mid(3) << 7.0;
    QTest::newRow("split 3/3: 5 letters") << SplitCell(3, 3, 8) << a(5) << a(3) << QStringLiteral("DE") << 7.0;
    // Eight characters with a 3/3 split keep 3 + 3 and drop the last two.
    QTest::newRow("split 3/3: 8") << SplitCell(3, 3, 8) << c(8) << c(3) << c(6).mid(3) << 7.0;
    QTest::newRow("split 6/7: 6") << SplitCell(6, 7, 7) << c(6) << c(6) << one << 7.0;
    QTest::newRow("split 6/7: 7") << SplitCell(6, 7, 7) << c(7) << c(6) << c(7).mid(6) << 7.0;
    // Twenty characters keep 6 + 7; the other seven are dropped.
    QTest::newRow("split 6/7: 20") << SplitCell(6, 7, 7) << c(20) << c(6) << c(13).mid(6) << 7.0;
    QTest::newRow("split 12/12: 12") << SplitCell(12, 12, 7) << c(12) << c(12) << one << 7.0;
    QTest::newRow("split 12/12: 26") << SplitCell(12, 12, 7) << az << a(12) << az.mid(12, 12) << 7.0;
    QTest::newRow("split: empty") << SplitCell(3, 3, 8) << QString() << QString() << one << 8.0;
    // A plain cell never wraps or shortens, however long the text is.
    QTest::newRow("plain: long") << PlainCell() << az + cn << az + cn << one << 8.0;
}

void ListPrintTest::cells() {
    QFETCH(CellForm, form);
    QFETCH(QString, text);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(double, size);
    const CellLines lines = LayOutCell(form, text);
    QCOMPARE(lines.lines.value(0), line1);
    QCOMPARE(lines.lines.size(), text.isEmpty() ? 0 : line2 != QStringLiteral("-") ? 2 : 1);
    if (lines.lines.size() == 2) QCOMPARE(lines.lines[1], line2);
    if (!text.isEmpty()) QCOMPARE(lines.size, size);
}

// Where a cell's lines stand in its row, and that empty cells print nothing.
void ListPrintTest::cellPlacement() {
    // grid[2] is the second data row, drawn 400 below the first.
    ListSnapshot s = MakeSnapshot(ListKind::StockList, 3);
    s.grid[2][3] = QStringLiteral("一次性使用无菌注射器");   // the name wraps: six and four
    s.grid[2][10] = QStringLiteral("医用耗材类");            // the category splits: three and two
    s.grid[2][4] = QString();                                // an empty batch prints nothing
    s.grid[2][9] = QStringLiteral("a-very-long-expiry-text-running-over");
    const auto doc = Record(ListKind::StockList, PaperSize::A4, s);
    const RecordedPage& page = doc->pages[0];
    const int y = 400;  // row 2
    // At the name column's limit of 11, six Chinese characters reach width 12 before the line
    // stops. A wrapped cell leaves nothing at the one-line position 1565.
    QCOMPARE(TextAt(page, 1340, y + 1505)->text, QStringLiteral("一次性使用无"));
    QCOMPARE(TextAt(page, 1340, y + 1505)->size, 7.0);
    QCOMPARE(TextAt(page, 1340, y + 1635)->text, QStringLiteral("菌注射器"));
    QCOMPARE(TextAt(page, 1340, y + 1635)->size, 7.0);
    QVERIFY(!TextAt(page, 1340, y + 1565));
    // The category splits by count: three characters, then the remaining two.
    QCOMPARE(TextAt(page, 4300, y + 1505)->text, QStringLiteral("医用耗"));
    QCOMPARE(TextAt(page, 4300, y + 1635)->text, QStringLiteral("材类"));
    // An empty batch draws no text, but its column rule through the row stays.
    QVERIFY(!TextAt(page, 2350, y + 1565));
    QVERIFY(page.hasLine(2300, y + 1450, 2300, y + 1850));
    // The expiry column prints a long text whole on one line.
    QCOMPARE(TextAt(page, 3300, y + 1565)->text, QStringLiteral("a-very-long-expiry-text-running-over"));
    // No empty text item is ever drawn, for cells or anything else.
    for (const PageItem& i : page.items) QVERIFY(i.kind != PageItem::Text || !i.text.isEmpty());
}

// The quantity history's name, 规格 and maker wrap by width on A4
// and split by length on the smaller papers.
void ListPrintTest::quantityHistoryCellsByPaper() {
    ListSnapshot s = MakeSnapshot(ListKind::QuantityHistory, 1);
    s.grid[1][3] = QStringLiteral("一次性使用无菌注射器带针");            // 11 characters
    s.grid[1][11] = QStringLiteral("1ml,2ml,5ml,10ml,20ml,50ml,100ml");  // 32 characters
    s.grid[1][10] = QStringLiteral("江西洪达医疗器械集团有限公司");        // 14 characters
    struct Expect { int x; QString line1, line2; };
    // On A4 the columns wrap by width at 11: eleven ASCII characters per line, or six Chinese; the
    // rest is dropped.
    const std::vector<Expect> a4{{1340, QStringLiteral("一次性使用无"), QStringLiteral("菌注射器带针")},
                                 {5264, QStringLiteral("1ml,2ml,5ml"), QStringLiteral(",10ml,20ml,")},
                                 {6400, QStringLiteral("江西洪达医疗"), QStringLiteral("器械集团有限")}};
    // On the smaller papers they split by count: 6/6 for the name, 12/12 for 规格 and 6/7 for the
    // maker, matching the SplitCell rows in cells_data.
    const std::vector<Expect> small{{1340, QStringLiteral("一次性使用无"), QStringLiteral("菌注射器带针")},
                                    {5264, QStringLiteral("1ml,2ml,5ml,"), QStringLiteral("10ml,20ml,50")},
                                    {6400, QStringLiteral("江西洪达医疗"), QStringLiteral("器械集团有限公")}};
    for (PaperSize p : kPapers) {
        const auto doc = Record(ListKind::QuantityHistory, p, s);
        for (const Expect& e : p == PaperSize::A4 ? a4 : small) {
            const PageItem* l1 = TextAt(doc->pages[0], e.x, 1505);
            const PageItem* l2 = TextAt(doc->pages[0], e.x, 1635);
            QVERIFY(l1 && l2);
            QCOMPARE(l1->text, e.line1);
            QCOMPARE(l2->text, e.line2);
            QCOMPARE(l1->size, 7.0);
        }
        // Short texts on the small papers stand on one line at size 7.
        ListSnapshot shortText = MakeSnapshot(ListKind::QuantityHistory, 1);
        shortText.grid[1][3] = QStringLiteral("注射器");
        const auto one = Record(ListKind::QuantityHistory, p, shortText);
        // On the smaller papers even a one-line cell of these columns prints at size 7; on A4 at
        // 8.
        QCOMPARE(TextAt(one->pages[0], 1340, 1565)->size, p == PaperSize::A4 ? 8.0 : 7.0);
    }
}

void ListPrintTest::planFooter_data() {
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("words");
    // A total of "0" and an empty box both give the bare 元. A zero jiao before a nonzero fen is
    // written 零 (10.05), and a negative total gets a 负 prefix.
    QTest::newRow("before any quantity") << QStringLiteral("0") << QStringLiteral("元");
    QTest::newRow("1005.00") << QStringLiteral("1005.00") << QStringLiteral("壹仟零伍元");
    QTest::newRow("10.05") << QStringLiteral("10.05") << QStringLiteral("壹拾元零伍分");
    QTest::newRow("101.01") << QStringLiteral("101.01") << QStringLiteral("壹佰零壹元零壹分");
    QTest::newRow("10000.50") << QStringLiteral("10000.50") << QStringLiteral("壹万元零伍角");
    QTest::newRow("0.30") << QStringLiteral("0.30") << QStringLiteral("元零叁角");
    QTest::newRow("120.07") << QStringLiteral("120.07") << QStringLiteral("壹佰贰拾元零柒分");
    QTest::newRow("101000.00") << QStringLiteral("101000.00") << QStringLiteral("壹拾万零壹仟元");
    QTest::newRow("1005000.00") << QStringLiteral("1005000.00") << QStringLiteral("壹佰万零伍仟元");
    QTest::newRow("100000000.00") << QStringLiteral("100000000.00") << QStringLiteral("壹亿元");
    QTest::newRow("negative") << QStringLiteral("-12.50") << QStringLiteral("负壹拾贰元伍角");
    QTest::newRow("empty box") << QString() << QStringLiteral("元");
}

// The plan's total prints as its box shows it, and in words as the slips
// write theirs.
void ListPrintTest::planFooter() {
    QFETCH(QString, total);
    QFETCH(QString, words);
    ListSnapshot s = MakeSnapshot(ListKind::PurchasePlan, 2);
    // The plan's footer carries one value, the total as its box shows it.
    s.footer = {total};
    const auto doc = Record(ListKind::PurchasePlan, PaperSize::B, s);
    const RecordedPage& page = doc->pages[0];
    // Two rows on paper B put a at 800; the box texts stand at a + 1500 and the operator line at a
    // + 1800. The left text repeats the total verbatim after its label.
    QCOMPARE(TextAt(page, 550, 800 + 1500)->text, QStringLiteral("合计金额(小写)：") + total);
    QCOMPARE(TextAt(page, 6000, 800 + 1500)->text, QStringLiteral("(大写)：") + words);
    QCOMPARE(TextAt(page, 550, 800 + 1800)->text, QStringLiteral("制单人：张三"));
}

void ListPrintTest::stockFooterTexts() {
    // With zero rows a is 0, so the box texts stand at 1500 and the operator at 1800.
    ListSnapshot s = MakeSnapshot(ListKind::StockList, 0);
    s.footer = {QStringLiteral("0.00"), QStringLiteral("0.00")};
    s.operatorName.clear();
    const auto doc = Record(ListKind::StockList, PaperSize::A4, s);
    const RecordedPage& page = doc->pages[0];
    QCOMPARE(TextAt(page, 550, 1500)->text, QStringLiteral("合计金额(按进价)：0.00"));
    QCOMPARE(TextAt(page, 6000, 1500)->text, QStringLiteral("(按预售价)：0.00"));
    // An empty operator name leaves the label alone.
    QCOMPARE(TextAt(page, 550, 1800)->text, QStringLiteral("制单人："));
    // The histories end with the operator line alone.
    ListSnapshot h = MakeSnapshot(ListKind::PriceHistory, 0);
    h.title = QStringLiteral("调  价  历  史");
    const auto hdoc = Record(ListKind::PriceHistory, PaperSize::A4, h);
    QCOMPARE(TextAt(hdoc->pages[0], 550, 1600)->text, QStringLiteral("制单人：张三"));
    // The title is found by its prefix and printed whole.
    QCOMPARE(hdoc->pages[0].findText(QStringLiteral("调  价"))->text, QStringLiteral("调  价  历  史"));
    // The band: its top and bottom rules, twelve column rules and the right edge.
    QCOMPARE(hdoc->pages[0].lines().size(), size_t(2 + 12 + 1));
}

void ListPrintTest::countAboveGridRows_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("gridRows");
    QTest::addColumn<int>("printed");
    QTest::addColumn<int>("pages");
    // PrintedRowCount takes the count's leading whole number, after leading blanks, capped at the
    // grid's rows. "2.7" gives 2, and text that does not start with a digit, an empty count or
    // "-3" gives 0.
    QTest::newRow("count above the grid") << QStringLiteral("12") << 3 << 3 << 1;
    // Six rows on paper C take two pages.
    QTest::newRow("count above, grid of two pages") << QStringLiteral("40") << 6 << 6 << 2;
    QTest::newRow("count below the grid") << QStringLiteral("2") << 7 << 2 << 1;
    QTest::newRow("fractional count") << QStringLiteral("2.7") << 7 << 2 << 1;
    QTest::newRow("leading number") << QStringLiteral(" 4条") << 7 << 4 << 1;
    QTest::newRow("no number") << QStringLiteral("abc") << 7 << 0 << 1;
    QTest::newRow("empty") << QString() << 7 << 0 << 1;
    QTest::newRow("negative") << QStringLiteral("-3") << 7 << 0 << 1;
}

void ListPrintTest::countAboveGridRows() {
    QFETCH(QString, count);
    QFETCH(int, gridRows);
    QFETCH(int, printed);
    QFETCH(int, pages);
    ListSnapshot s = MakeSnapshot(ListKind::PriceHistory, gridRows);
    s.count = count;
    // The count rule is checked directly and then through a recorded printout.
    QCOMPARE(PrintedRowCount(s), printed);
    const auto doc = Record(ListKind::PriceHistory, PaperSize::C, s);
    QCOMPARE(int(doc->pages.size()), pages);
    int rows = 0;
    for (const RecordedPage& page : doc->pages) {
        QVERIFY(page.findText(QStringLiteral("共%1页  第").arg(pages)));
        for (const PageItem& i : page.items)
            if (i.kind == PageItem::Text && i.x == 550 && i.text.startsWith('r')) ++rows;
    }
    QCOMPARE(rows, printed);
    const RecordedPage& last = doc->pages.back();
    // Paper C holds five rows per page here, and the history's operator line stands 1600 below the
    // last page's rows. Six rows on two pages give 400 * (6 - 5) + 1600 = 2000; zero rows give
    // 1600.
    QVERIFY(TextAt(last, 550, 400 * (printed - (pages - 1) * 5) + 1600));
}

void ListPrintTest::dispatch_data() {
    QTest::addColumn<ListKind>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<PaperSize>("paper");
    for (ListKind k : kKinds) {
        QTest::addRow("%s a", KindName(k)) << k << QStringLiteral("a") << PaperSize::A4;
        QTest::addRow("%s b", KindName(k)) << k << QStringLiteral("b") << PaperSize::B;
        QTest::addRow("%s c", KindName(k)) << k << QStringLiteral("c") << PaperSize::C;
        // Upper case, an empty code and a code with a trailing blank all fall back to A4.
        QTest::addRow("%s B", KindName(k)) << k << QStringLiteral("B") << PaperSize::A4;
        QTest::addRow("%s empty", KindName(k)) << k << QString() << PaperSize::A4;
        QTest::addRow("%s 'b '", KindName(k)) << k << QStringLiteral("b ") << PaperSize::A4;
    }
}

void ListPrintTest::dispatch() {
    QFETCH(ListKind, kind);
    QFETCH(QString, code);
    QFETCH(PaperSize, paper);
    app::RecordingSeams seams;
    app::ScopedSeams scoped(&seams);
    // The recorded paper and document name are checked, and the first page's height must match the
    // chosen paper.
    QVERIFY(PrintList(kind, code, MakeSnapshot(kind, 6)));
    QCOMPARE(seams.printedPapers.size(), size_t(1));
    QCOMPARE(seams.printedPapers[0], paper);
    QCOMPARE(seams.printed[0]->name, ListMemberOf(kind).documentName);
    QCOMPARE(seams.printed[0]->pages[0].scaleHeight, double(PageHeight(paper)));
}

// A printer that refuses page 2 ends the job with one "警告"; nothing is left open.
void ListPrintTest::printerFailingOnPage2() {
    for (ListKind k : kKinds) {
        app::RecordingSeams seams;
        app::ScopedSeams scoped(&seams);
        // Twelve rows on paper C span three pages; the printer refuses the second.
        seams.printerFailsOnPage = 2;
        // PrintList reports the failure by returning false.
        QVERIFY(!PrintList(k, QStringLiteral("c"), MakeSnapshot(k, 12)));
        QCOMPARE(seams.messages.size(), size_t(1));
        QCOMPARE(seams.messages[0].title, QStringLiteral("警告"));
        QCOMPARE(seams.messages[0].icon, app::MsgIcon::Warning);
        const RecordedDocument& doc = *seams.printed[0];
        // The job is killed, not ended. Only page 1 was kept, and it has no footer, since the
        // footer goes on the last page only.
        QVERIFY(doc.killed);
        QVERIFY(!doc.ended);
        QCOMPARE(doc.pages.size(), size_t(1));
        QVERIFY(!doc.pages[0].findText(QStringLiteral("制单人：")));
    }
    // No printer at all: one warning, nothing drawn.
    app::RecordingSeams none;
    app::ScopedSeams scoped(&none);
    // With no printer PrintList returns false and shows one warning.
    none.noPrinter = true;
    QVERIFY(!PrintList(ListKind::StockList, QString(), MakeSnapshot(ListKind::StockList, 1)));
    QCOMPARE(none.messages.size(), size_t(1));
    QCOMPARE(none.messages[0].title, QStringLiteral("警告"));
}

// Without a printer each list goes to a PDF file of its own in the documents
// folder, and the warning says where.
void ListPrintTest::onePdfPerList() {
    // The PDF fallback is only reached when the machine has no default printer.
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a printer");
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // HOME points at a temporary folder so the documents location, and the PDFs, land inside it;
    // 627 confirms the redirection took effect.
    qputenv("HOME", home.path().toUtf8());
    SystemPrinterSeams seams;
    app::ScopedSeams scoped(&seams);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(folder.startsWith(home.path()));
    // Ten rows on paper B; each PDF is expected to hold two pages.
    for (ListKind k : kKinds) QVERIFY(PrintList(k, QStringLiteral("b"), MakeSnapshot(k, 10)));
    // HOME is restored before the files are read; folder was captured beforehand.
    qputenv("HOME", oldHome);
    const QStringList pdfs = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    QCOMPARE(pdfs.size(), 4);
    QCOMPARE(seams.messages.size(), size_t(4));
    for (ListKind k : kKinds) {
        const QString name = ListMemberOf(k).documentName;
        // Each file's name begins with its list's document name and an underscore, and each list
        // leaves exactly one.
        const QStringList mine = pdfs.filter(QRegularExpression(QStringLiteral("^%1_").arg(name)));
        QCOMPARE(mine.size(), 1);
        QFile f(QDir(folder).filePath(mine[0]));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        // The delimiters after "/Type /Page" exclude "/Type /Pages", so only page objects are
        // counted.
        QCOMPARE(int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ") +
                     pdf.count("/Type /Page/") + pdf.count("/Type /Page>")),
                 2);
    }
    for (const auto& m : seams.messages) {
        QCOMPARE(m.title, QStringLiteral("警告"));
        // Each warning names the folder in native separators.
        QVERIFY(m.text.contains(QDir::toNativeSeparators(folder)));
    }
}

// QTEST_MAIN supplies main and runs each private slot; the moc include is needed because Q_OBJECT
// is declared in this .cpp.
QTEST_MAIN(ListPrintTest)
#include "tst_listprint.moc"
