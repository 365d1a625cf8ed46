/*
 * Prints sales, purchase and viewed-purchase slips onto a page device, working only from a
 * snapshot the window fills (ReadGrid, FillFromModule). A dispatch function picks a SlipMember
 * from the static member table by window, style and paper. PrintSlip names a print job around
 * DrawSlip. DrawSlip drives a one-shot SlipRun, which draws the frame (title, header line, heading
 * band), then one row per line. It breaks to a new page when the row offset passes the paper's
 * threshold, and ends each page with a footer. The row offset and page subtotal are the run's
 * shared state, and both restart on each new page.
 */
#include "printing/slipprint.h"

#include <algorithm>
#include <cmath>

#include "app/grid.h"
#include "app/money.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "printing/page.h"
#include "printing/table.h"

namespace printing {

// ---------------------------------------------------------------------------
// Snapshot

void SlipSnapshot::ReadGrid(const app::FlexGrid& grid) {
    // Clearing both lists makes a second read replace the earlier contents instead of appending to
    // them.
    headings.clear();
    rows.clear();
    const int cols = grid.Cols();
    // The column count is taken once, so every stored row has the same length as the headings.
    for (int c = 0; c < cols; ++c) headings << grid.TextMatrix(0, c);
    // Grid row 1 is stored at rows[0]; cell() undoes this offset, so its row numbers match the
    // grid's.
    for (int r = 1; r < grid.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < cols; ++c) row << grid.TextMatrix(r, c);
        rows.push_back(row);
    }
}

// A display width of 0 later hides the width-gated columns (see DisplayWidthOf and cellText).
void SlipSnapshot::FillFromModule() {
    batchWidth = app::BatchColumnWidth;
    expiryWidth = app::ExpiryColumnWidth;
    makerWidth = app::MakerColumnWidth;
    regNoWidth = app::RegNoColumnWidth;
    operatorName = app::CurrentUserName;
}

QString SlipSnapshot::cell(int row, int column) const {
    // Row 0 reads the headings, and rows 1 to rows.size() read rows[row - 1]. With 3 data rows,
    // cell(3, c) reads rows[2] and cell(4, c) is empty.
    const QStringList* cells = row == 0 ? &headings
                               : (row >= 1 && row <= int(rows.size())) ? &rows[size_t(row - 1)]
                                                                       : nullptr;
    // The column is checked against the chosen row's own length, so an out-of-range row or column
    // gives an empty string.
    if (!cells || column < 0 || column >= cells->size()) return QString();
    return cells->at(column);
}

QString SlipDateText(const QDate& date) { return app::ShortDateText(date); }

// ---------------------------------------------------------------------------
// The tables

namespace {

using G = CellGate;
using H = HeadingForm;
using W = DisplayColumn;
// Marks the amount-like columns; row() gives them FigureCell only when the column has no wrap
// limit.
constexpr bool kFigure = true;

// Style one of the sales slip: name, 规格, maker, unit, quantity, price, amount,
// batch, expiry, registration number.
const SlipColumnSet kSalesStyleOne{
    "sales style one",
    {{
        {500, 925, H::Grid, 2, 550, 19, 19, G::Always, W::None},
        {2070, 2360, H::Grid, 8, 2120, 11, 11, G::Always, W::None},
        {3050, 3350, H::Grid, 7, 3100, 15, 15, G::Width, W::Maker},
        {4350, 4350, H::Grid, 9, 4400, 0, 0, G::NotEmpty, W::None},
        {4700, 4940, H::Grid, 5, 4750, 0, 0, G::NotEmpty, W::None, kFigure},
        {5500, 5790, H::PriceIfGridHeading, 4, 5550, 0, 0, G::NotEmpty, W::None, kFigure},
        {6400, 6765, H::Grid, 6, 6450, 0, 0, G::NotEmpty, W::None, kFigure},
        {7450, 7740, H::Grid, 3, 7500, 0, 0, G::NotEmptyAndWidth, W::Batch},
        {8350, 8450, H::Grid, 10, 8400, 0, 0, G::NotEmptyAndWidth, W::Expiry},
        {9300, 9770, H::Grid, 12, 9350, 21, 21, G::Width, W::RegNo},
    }},
    11000,
    6,
};

// Style two of the sales slip: code, name, batch, expiry, unit, 规格, maker,
// price, quantity, amount.
const SlipColumnSet kSalesStyleTwo{
    "sales style two",
    {{
        {500, 535, H::Grid, 1, 550, 0, 0, G::NotEmpty, W::None},
        {1290, 1750, H::Grid, 2, 1340, 19, 19, G::Always, W::None},
        {2900, 3200, H::Grid, 3, 3000, 0, 0, G::NotEmptyAndWidth, W::Batch},
        {3850, 4000, H::Grid, 10, 3920, 0, 0, G::NotEmptyAndWidth, W::Expiry},
        {4837, 4857, H::Grid, 9, 4887, 0, 0, G::NotEmpty, W::None},
        {5214, 5530, H::Grid, 8, 5264, 11, 11, G::Always, W::None},
        {6330, 6800, H::Grid, 7, 6430, 19, 19, G::Width, W::Maker},
        {8030, 8325, H::PriceAlways, 4, 8080, 0, 0, G::NotEmpty, W::None, kFigure},
        {8935, 9215, H::Grid, 5, 8985, 0, 0, G::NotEmpty, W::None, kFigure},
        {9810, 10205, H::Grid, 6, 9860, 0, 0, G::NotEmpty, W::None, kFigure},
    }},
    11000,
    6,
};

// Style one of the purchase slip (window and viewer): the sales style-one
// layout over the purchase grid's columns, its own rules and wrap limits.
const SlipColumnSet kPurchaseStyleOne{
    "purchase style one",
    {{
        {500, 675, H::Grid, 2, 550, 11, 11, G::Always, W::None},
        {1550, 1920, H::Grid, 10, 1600, 11, 11, G::Always, W::None},
        {2700, 3140, H::Grid, 9, 2750, 17, 17, G::Width, W::Maker},
        {4250, 4268, H::Grid, 11, 4300, 0, 0, G::NotEmpty, W::None},
        {4600, 4890, H::Grid, 4, 4650, 0, 0, G::NotEmpty, W::None, kFigure},
        {5500, 5790, H::PriceIfGridHeading, 5, 5550, 0, 0, G::NotEmpty, W::None, kFigure},
        {6400, 6765, H::Grid, 6, 6450, 0, 0, G::NotEmpty, W::None, kFigure},
        {7450, 7740, H::Grid, 3, 7500, 0, 0, G::NotEmptyAndWidth, W::Batch},
        {8350, 8450, H::Grid, 8, 8400, 0, 0, G::NotEmptyAndWidth, W::Expiry},
        {9300, 9770, H::Grid, 13, 9350, 21, 21, G::Width, W::RegNo},
    }},
    11000,
    6,
};

// Style two of the purchase slip (window and viewer): only the maker is gated.
// The 规格 column is as narrow as the sales slip's: a text 13 wide is the most
// it holds on one line at size 8, and two lines of 14 at size 7.
const SlipColumnSet kPurchaseStyleTwo{
    "purchase style two",
    {{
        {500, 535, H::Grid, 1, 550, 0, 0, G::NotEmpty, W::None},
        {1290, 1750, H::Grid, 2, 1340, 17, 17, G::Always, W::None},
        {2900, 3200, H::Grid, 3, 3000, 0, 0, G::NotEmpty, W::None},
        {3850, 4000, H::Grid, 8, 3920, 0, 0, G::NotEmpty, W::None},
        {4837, 4857, H::Grid, 11, 4887, 0, 0, G::NotEmpty, W::None},
        {5214, 5530, H::Grid, 10, 5264, 13, 13, G::Always, W::None},
        {6330, 6800, H::Grid, 9, 6430, 19, 19, G::Width, W::Maker},
        {8030, 8325, H::PriceAlways, 5, 8080, 0, 0, G::NotEmpty, W::None, kFigure},
        {8935, 9215, H::Grid, 4, 8985, 0, 0, G::NotEmpty, W::None, kFigure},
        {9810, 10205, H::Grid, 6, 9860, 0, 0, G::NotEmpty, W::None, kFigure},
    }},
    11000,
    6,
};

// Seven captions spaced 1460 apart across the page; only the first two get a name appended in
// footer().
const std::vector<SlipSignature> kSalesSignatures{
    {550, "制单人：", SlipSignature::Operator},   {2010, "业务员：", SlipSignature::Salesperson},
    {3470, "发货人：", SlipSignature::Nothing},   {4930, "复核人：", SlipSignature::Nothing},
    {6390, "出库人：", SlipSignature::Nothing},   {7850, "送货人：", SlipSignature::Nothing},
    {9310, "收货人：", SlipSignature::Nothing},
};

// The purchase slips have four captions at wider spacing, with the same two named entries.
const std::vector<SlipSignature> kPurchaseSignatures{
    {550, "制单人：", SlipSignature::Operator},
    {3150, "业务员：", SlipSignature::Salesperson},
    {5800, "入库人：", SlipSignature::Nothing},
    {8400, "签收人：", SlipSignature::Nothing},
};

// Each window kind has its title height, three header words, signature row and print-job name. The
// viewer differs from the purchase window only in its lower title (550).
const SlipWindowKind kSalesWindow{SlipWindow::Sales,    400, "客户名称：", "销售日期：", "销售单号：",
                                  kSalesSignatures,     "销售单"};
const SlipWindowKind kPurchaseWindow{SlipWindow::Purchase, 400, "供应商名称：", "入库日期：", "入库单号：",
                                     kPurchaseSignatures,  "入库单"};
const SlipWindowKind kPurchaseView{SlipWindow::PurchaseView, 550, "供应商名称：", "入库日期：", "入库单号：",
                                   kPurchaseSignatures,      "入库单"};

// The fields are paper, scale height, rows a page, break threshold and pre-ruling. run() counts
// pages by rowsPerPage but breaks pages by breakThreshold, so the two must describe the same
// number of rows.
const SlipPaper kPaperA{app::PaperSize::A4, 15333, 30, 11600, false};
// Pre-ruled: frame() rules every row slot of the page, and DrawRow draws no rules of its own.
const SlipPaper kPaperB{app::PaperSize::B, 7666, 9, 3200, true};
const SlipPaper kPaperC{app::PaperSize::C, 5110, 5, 1600, true};

// Fixed heights of every member (page units).
constexpr int kHeaderY = 950;
// The x positions of the four header texts, all printed at kHeaderY.
constexpr int kPartnerX = 550, kDateX = 4475, kNumberX = 7650, kPageLineX = 9900;
// Only the first 16 characters of the partner name print.
constexpr int kPartnerCut = 16;
// The footer, below the table's last rule: on A4 the rule under the last row,
// on the smaller papers the bottom of the ruled table. Each band is 250 high
// (more when its words take further lines) with its text 50 below its top;
// the total band follows the subtotal band, the signature row stands 100
// under the last band and the remark 250 under the signatures.
constexpr int kBandOverhang = 150;  // on A4 the band's side rules start this much higher
constexpr int kSignatureBelowBand = 100, kRemarkBelowSignature = 250;
// The second remark line stands 200 below the first.
constexpr int kRemarkStep = 200;
constexpr int kRemarkWordX = 550, kRemarkX = 1200;
// The remark prints as at most 57 then 58 characters. A 130-character remark prints characters
// 0–56 and 57–114; the last 15 are not printed.
constexpr int kRemarkFirst = 57, kRemarkSecond = 58;

// Gives the display width a column's gate reads. None gives 1, which is non-zero, so a Width gate
// on a column without a display width never hides it.
int DisplayWidthOf(const SlipSnapshot& s, DisplayColumn c) {
    switch (c) {
    case DisplayColumn::Batch: return s.batchWidth;
    case DisplayColumn::Expiry: return s.expiryWidth;
    case DisplayColumn::Maker: return s.makerWidth;
    case DisplayColumn::RegNo: return s.regNoWidth;
    case DisplayColumn::None: break;
    }
    return 1;
}

// Holds one print run. It keeps references to the member's parts, the snapshot and the device, so
// all of them must outlive it.
class SlipRun {
public:
    SlipRun(const SlipMember& m, const SlipSnapshot& s, PageDevice& d)
        : paper_(*m.paper), cols_(*m.columns), kind_(*m.kind), slip_(s), dev_(d) {}

    void run() {
        // The lines printed: the line count, but never past the grid's rows.
        const double n = app::Val(slip_.lineCountText);
        lines_ = 0;
        // Floors and caps the count: "12.7" with 10 grid rows gives 10, and anything below 1 gives
        // 0 lines.
        if (n >= 1) lines_ = int(std::min<double>(std::floor(n), double(slip_.rows.size())));
        // On A4 (30 rows a page), 31 lines give (31 - 1) / 30 + 1 = 2 pages. Zero lines still give
        // one page, so the page line and footer print.
        pageCount_ = lines_ == 0 ? 1 : (lines_ - 1) / paper_.rowsPerPage + 1;

        frame(1);
        for (int i = 1; i <= lines_; ++i) {
            // The check comes before row i is drawn, so a break only happens when another row
            // remains. The last page's footer is drawn after the loop.
            if (rowOffset_ > paper_.breakThreshold) {
                // Draws a subtotal-only footer; footer(false) leaves out the total band.
                footer(false);
                // The offset is reset after footer(), because on A4 the footer stands below the
                // rows at rowOffset_.
                rowOffset_ = 0;
                // When the device refuses a new page, the run stops with no frame or footer for
                // it.
                if (!dev_.newPage()) return;
                frame(pageNumber_ + 1);
                // Reset after the footer has printed this page's subtotal, so each page sums only
                // its own rows.
                pageCents_ = 0;
            }
            row(i);
        }
        footer(true);
    }

private:
    // Skips empty strings, such as remark lines when the remark is short.
    void text(int x, int y, double size, const QString& t) {
        if (!t.isEmpty()) dev_.text(x, y, size, t);
    }

    // The bottom of a full page of rows, used by the pre-ruled papers for the table's rules and
    // footer position.
    int tableBottom() const { return kTableTop + kRowHeight * paper_.rowsPerPage; }

    void frame(int page) {
        pageNumber_ = page;
        // The scale is set again on every page, before anything on that page is drawn.
        dev_.setScale(kPageWidth, paper_.scaleHeight);
        const double w = TitleWidth(slip_.title);
        const QString title = app::TrimBlanks(slip_.title);
        // The title is centred using kPageWidth minus its measured width.
        if (!title.isEmpty()) dev_.text((kPageWidth - w) / 2, kind_.titleY, kTitleSize, title);
        text(kPartnerX, kHeaderY, kTextSize,
             QString::fromUtf8(kind_.partnerWord) + slip_.partnerName.left(kPartnerCut));
        text(kDateX, kHeaderY, kTextSize, QString::fromUtf8(kind_.dateWord) + app::TrimBlanks(slip_.dateText));
        text(kNumberX, kHeaderY, kTextSize, QString::fromUtf8(kind_.numberWord) + slip_.slipNumber);
        text(kPageLineX, kHeaderY, kTextSize,
             QStringLiteral("共%1页  第%2页").arg(pageCount_).arg(pageNumber_));

        // On the smaller papers the band's rules run down the whole table, ruled
        // for every row a page holds.
        const int bottom = paper_.preRuled ? tableBottom() : kTableTop;
        std::vector<BandCell> band;
        band.reserve(cols_.columns.size());
        for (const SlipColumn& col : cols_.columns) band.push_back({col.leftRule, double(col.headingX), heading(col)});
        DrawHeadingBand(dev_, band, cols_.rightEdge, bottom);
        // Horizontal rules for every row slot. On A4, bottom equals kTableTop, so this loop draws
        // nothing.
        for (int y = kTableTop + kRowHeight; y <= bottom; y += kRowHeight) dev_.line(kTableLeft, y, cols_.rightEdge, y);
    }

    QString heading(const SlipColumn& col) const {
        const QString gridHeading = slip_.cell(0, col.gridColumn);
        switch (col.heading) {
        case HeadingForm::Grid: return gridHeading;
        case HeadingForm::PriceIfGridHeading:
            // Prints "单价" only when the grid column itself has a heading; otherwise the heading is
            // empty.
            return gridHeading.isEmpty() ? QString() : QStringLiteral("单价");
        case HeadingForm::PriceAlways: return QStringLiteral("单价");
        }
        return QString();
    }

    void row(int i) {
        std::vector<RowCell> cells;
        cells.reserve(cols_.columns.size());
        for (const SlipColumn& col : cols_.columns)
            cells.push_back({col.leftRule, double(col.cellX),
                             col.wrapLimit > 0 ? WrapCell(col.wrapLimit, col.secondWrapLimit)
                             : col.figure     ? FigureCell()
                                              : PlainCell(),
                             cellText(col, i)});
        // Rows stack from kTableTop by rowOffset_. They carry their own rules only on papers that
        // are not pre-ruled.
        DrawRow(dev_, cells, cols_.rightEdge, kTableTop + rowOffset_, !paper_.preRuled);
        rowOffset_ += kRowHeight;
        // The amount is summed for every printed row, read from amountColumn whatever the gates
        // hide.
        pageCents_ += app::MoneyCents(slip_.cell(i, cols_.amountColumn));
    }

    // The text a cell prints: empty when its gate holds it back.
    QString cellText(const SlipColumn& col, int i) const {
        // Always and NotEmpty return the same text here, since an empty text lays out to no lines
        // in LayOutCell.
        const bool widthShown = DisplayWidthOf(slip_, col.width) != 0;
        const QString t = slip_.cell(i, col.gridColumn);
        // An empty text prints nothing in any case.
        switch (col.gate) {
        case CellGate::Always:
        case CellGate::NotEmpty: return t;
        case CellGate::Width:
        case CellGate::NotEmptyAndWidth: return widthShown ? t : QString();
        }
        return t;
    }

    // The footer of a page: the page subtotal band, on the last page the total
    // band under it, then the signature row and the remark. A band whose words
    // take further lines grows by them and moves what follows down.
    void footer(bool last) {
        // Pre-ruled papers put the bands at the fixed table bottom; A4 puts them right under the
        // last printed row.
        const int base = paper_.preRuled ? tableBottom() : kTableTop + rowOffset_;
        // On A4 the band's side rules reach 150 above its top, up into the last row.
        const int overhang = paper_.preRuled ? 0 : kBandOverhang;
        const QString figure = app::CentsText(pageCents_);
        // band() returns the band's bottom, which grows when the amount in words wraps; the next
        // band and the signatures stack from it.
        int bottom = band(base, base - overhang, QStringLiteral("本页小计(小写)：") + figure, app::AmountInWords(figure));
        if (last)
            bottom = band(bottom, bottom - overhang, QStringLiteral("合计金额(小写)：") + slip_.totalText,
                          app::AmountInWords(app::CentsText(app::MoneyCents(slip_.totalText))));

        // The signatures stand 100 below the lowest band, so they follow any extra wrapped lines.
        const int signatureY = bottom + kSignatureBelowBand;
        for (const SlipSignature& s : kind_.signatures) {
            QString t = QString::fromUtf8(s.caption);
            if (s.source == SlipSignature::Operator) t += slip_.operatorName;
            if (s.source == SlipSignature::Salesperson) t += slip_.salesperson;
            text(s.x, signatureY, kTextSize, t);
        }
        const int remarkY = signatureY + kRemarkBelowSignature;
        text(kRemarkWordX, remarkY, kTextSize, QStringLiteral("备注："));
        text(kRemarkX, remarkY, kTextSize, slip_.remark.left(kRemarkFirst));
        text(kRemarkX, remarkY + kRemarkStep, kTextSize, slip_.remark.mid(kRemarkFirst, kRemarkSecond));
    }

    // A band under the rule at top: the figure and its words on its line.
    int band(int top, int rulesTop, const QString& figure, const QString& words) {
        // Prefixes the words with "(大写)：" and lets DrawBand wrap them within the right rule.
        return DrawBand(dev_, top, rulesTop, cols_.rightEdge, figure, QStringLiteral("(大写)：") + words);
    }

    const SlipPaper& paper_;
    const SlipColumnSet& cols_;
    const SlipWindowKind& kind_;
    const SlipSnapshot& slip_;
    PageDevice& dev_;
    int lines_ = 0;
    int pageCount_ = 1;
    int pageNumber_ = 1;
    int rowOffset_ = 0;
    app::Cents pageCents_ = 0;
};

}  // namespace

const std::vector<SlipMember>& SlipMembers() {
    // Built once on first call. There are 18 entries: three windows, two styles and three papers.
    // ChooseSlipMember takes the first match, and its fallback is the first entry.
    static const std::vector<SlipMember> members{
        {"sales style one A4", SlipWindow::Sales, true, &kPaperA, &kSalesStyleOne, &kSalesWindow},
        {"sales style one 21*14", SlipWindow::Sales, true, &kPaperB, &kSalesStyleOne, &kSalesWindow},
        {"sales style one 21*9.33", SlipWindow::Sales, true, &kPaperC, &kSalesStyleOne, &kSalesWindow},
        {"sales style two A4", SlipWindow::Sales, false, &kPaperA, &kSalesStyleTwo, &kSalesWindow},
        {"sales style two 21*14", SlipWindow::Sales, false, &kPaperB, &kSalesStyleTwo, &kSalesWindow},
        {"sales style two 21*9.33", SlipWindow::Sales, false, &kPaperC, &kSalesStyleTwo, &kSalesWindow},
        {"purchase style one A4", SlipWindow::Purchase, true, &kPaperA, &kPurchaseStyleOne, &kPurchaseWindow},
        {"purchase style one 21*14", SlipWindow::Purchase, true, &kPaperB, &kPurchaseStyleOne, &kPurchaseWindow},
        {"purchase style one 21*9.33", SlipWindow::Purchase, true, &kPaperC, &kPurchaseStyleOne, &kPurchaseWindow},
        {"purchase style two A4", SlipWindow::Purchase, false, &kPaperA, &kPurchaseStyleTwo, &kPurchaseWindow},
        {"purchase style two 21*14", SlipWindow::Purchase, false, &kPaperB, &kPurchaseStyleTwo, &kPurchaseWindow},
        {"purchase style two 21*9.33", SlipWindow::Purchase, false, &kPaperC, &kPurchaseStyleTwo, &kPurchaseWindow},
        {"viewed purchase style one A4", SlipWindow::PurchaseView, true, &kPaperA, &kPurchaseStyleOne, &kPurchaseView},
        {"viewed purchase style one 21*14", SlipWindow::PurchaseView, true, &kPaperB, &kPurchaseStyleOne, &kPurchaseView},
        {"viewed purchase style one 21*9.33", SlipWindow::PurchaseView, true, &kPaperC, &kPurchaseStyleOne, &kPurchaseView},
        {"viewed purchase style two A4", SlipWindow::PurchaseView, false, &kPaperA, &kPurchaseStyleTwo, &kPurchaseView},
        {"viewed purchase style two 21*14", SlipWindow::PurchaseView, false, &kPaperB, &kPurchaseStyleTwo, &kPurchaseView},
        {"viewed purchase style two 21*9.33", SlipWindow::PurchaseView, false, &kPaperC, &kPurchaseStyleTwo, &kPurchaseView},
    };
    return members;
}

const SlipMember& ChooseSlipMember(SlipWindow window, const QString& style, const QString& paperCode) {
    // Style and paper are reduced to a bool and a paper size before matching, so any style or
    // paper text maps to one of the table's combinations.
    const bool styleOne = app::IsStyleOne(style);
    const app::PaperSize paper = app::PaperFromCode(paperCode);
    for (const SlipMember& m : SlipMembers())
        if (m.window == window && m.styleOne == styleOne && m.paper->paper == paper) return m;
    // Reached only if no entry matches; the first entry (sales, style one, A4) is then used.
    return SlipMembers().front();  // every combination is in the table
}

void DrawSlip(const SlipMember& member, const SlipSnapshot& slip, PageDevice& device) {
    // Each call builds a fresh SlipRun, so no page counters carry over between slips.
    SlipRun(member, slip, device).run();
}

bool PrintSlip(const SlipMember& member, const SlipSnapshot& slip, QWidget* parent) {
    // The print job is named by the window kind's document name followed by the slip number.
    const QString name = QString::fromUtf8(member.kind->documentName) + slip.slipNumber;
    // The callback draws into whatever device RunPrintJob hands it, capturing member and slip by
    // reference.
    return RunPrintJob(name, member.paper->paper, [&](PageDevice& d) { DrawSlip(member, slip, d); }, parent);
}

bool PrintSalesSlip(const SlipSnapshot& slip, const QString& style, const QString& paperCode, QWidget* parent) {
    // Each dispatch differs only in the window it passes to ChooseSlipMember.
    return PrintSlip(ChooseSlipMember(SlipWindow::Sales, style, paperCode), slip, parent);
}

bool PrintPurchaseSlip(const SlipSnapshot& slip, const QString& style, const QString& paperCode,
                       QWidget* parent) {
    return PrintSlip(ChooseSlipMember(SlipWindow::Purchase, style, paperCode), slip, parent);
}

bool PrintViewedPurchaseSlip(const SlipSnapshot& slip, const QString& style, const QString& paperCode,
                             QWidget* parent) {
    return PrintSlip(ChooseSlipMember(SlipWindow::PurchaseView, style, paperCode), slip, parent);
}

}  // namespace printing
