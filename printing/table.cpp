#include "printing/table.h"

#include "app/textutil.h"
#include "printing/page.h"
#include "printing/typeface.h"

#include <algorithm>
#include <cmath>

namespace printing {

int RowsPerPage(app::PaperSize paper) {
    switch (paper) {
    case app::PaperSize::B: return 9;
    case app::PaperSize::C: return 5;
    default: return 30;
    }
}

namespace {

// The display width that a line at a size holds in a room: a width of 1 is
// half an em of the print face.
int WidthHeld(double room, double size) { return int(std::floor(room / (size * kUnitsPerPoint / 2))); }

// A row's lines stand this far inside its rules when a figure needs more than two.
constexpr double kFigureMargin = 15;

CellLines FigureLines(const QString& text, double room) {
    CellLines out;
    for (int n = 1;; ++n) {
        // Size 8 on one line and 7 on two, as the other cells; then the
        // largest half size at which n lines one em apart fill the row.
        const double size = n == 1   ? kCellSize
                            : n == 2 ? kWrappedSize
                                     : std::max(1.0, std::floor(2 * (kRowHeight - 2 * kFigureMargin) /
                                                                (n * kUnitsPerPoint)) / 2);
        const int held = WidthHeld(room, size);
        QStringList lines = app::DisplayWidthLines(text, held, held);
        // A line of the smallest size always ends it: what it cannot hold
        // then has nowhere better to go.
        if (lines.size() > n && size > 1.0) continue;
        // The lines taken share the figure evenly: no digit is left alone
        // on the last line.
        if (lines.size() > 1) {
            const int even = (app::DisplayWidth(text) + int(lines.size()) - 1) / int(lines.size());
            const QStringList shared = app::DisplayWidthLines(text, even, even);
            if (shared.size() == lines.size()) lines = shared;
        }
        out.lines = lines;
        out.size = size;
        if (lines.size() == 1) return out;
        if (lines.size() == 2 && size == kWrappedSize) {
            out.firstTop = kFirstLineY;
            out.step = kSecondLineY - kFirstLineY;
            return out;
        }
        const double em = size * kUnitsPerPoint;
        out.step = em;
        out.firstTop = (kRowHeight - lines.size() * em) / 2;
        return out;
    }
}

}  // namespace

CellLines LayOutCell(const CellForm& form, const QString& text, double room) {
    CellLines out;
    if (text.isEmpty()) return out;
    out.size = form.oneLineSize;
    out.lines = QStringList{text};
    const auto twoLines = [&out](const QString& line1, const QString& line2) {
        out.lines = QStringList{line1, line2};
        out.size = kWrappedSize;
        out.firstTop = kFirstLineY;
        out.step = kSecondLineY - kFirstLineY;
    };
    switch (form.rule) {
    case CellRule::Plain: break;
    case CellRule::Wrap: {
        const app::WrappedText w = app::DisplayWidthWrap(text, form.limit, form.second > 0 ? form.second : -1);
        if (!w.fits) twoLines(w.line1, w.line2);
        break;
    }
    case CellRule::Split:
        if (text.size() > form.limit) twoLines(text.left(form.limit), text.mid(form.limit, form.second));
        break;
    case CellRule::Figure: return FigureLines(text, room);
    }
    return out;
}

void PrintCell(PageDevice& device, double x, double right, int rowTop, const CellForm& form, const QString& text) {
    const CellLines cell = LayOutCell(form, text, right - x);
    for (int k = 0; k < cell.lines.size(); ++k)
        device.text(x, rowTop + cell.firstTop + k * cell.step, cell.size, cell.lines[k]);
}

void DrawHeadingBand(PageDevice& device, const std::vector<BandCell>& cells, int rightEdge, int ruleBottom) {
    device.line(kTableLeft, kHeadingTop, rightEdge, kHeadingTop);
    for (const BandCell& c : cells) {
        device.line(c.leftRule, kHeadingTop, c.leftRule, ruleBottom);
        if (!c.heading.isEmpty()) device.text(c.headingX, kHeadingTextY, kTextSize, c.heading);
    }
    device.line(rightEdge, kHeadingTop, rightEdge, ruleBottom);
    device.line(kTableLeft, kTableTop, rightEdge, kTableTop);
}

void DrawRow(PageDevice& device, const std::vector<RowCell>& cells, int rightEdge, int top, bool ruled) {
    const int bottom = top + kRowHeight;
    for (size_t i = 0; i < cells.size(); ++i) {
        const RowCell& c = cells[i];
        if (ruled) device.line(c.leftRule, top, c.leftRule, bottom);
        const int right = i + 1 < cells.size() ? cells[i + 1].leftRule : rightEdge;
        PrintCell(device, c.x, right, top, c.form, c.text);
    }
    if (!ruled) return;
    device.line(rightEdge, top, rightEdge, bottom);
    device.line(kTableLeft, bottom, rightEdge, bottom);
}

QStringList BandRightLines(const QString& right, int rightRule) {
    const double margin = rightRule - (kBandLeftX - kTableLeft);
    return app::DisplayWidthLines(right, WidthHeld(margin - kBandRightX, kTextSize),
                                  WidthHeld(margin - kBandLeftX, kTextSize));
}

int DrawBand(PageDevice& device, int top, int rulesTop, int rightRule, const QString& left, const QString& right) {
    const QStringList lines = BandRightLines(right, rightRule);
    const int bottom = top + kBandHeight + int(std::max<qsizetype>(lines.size() - 1, 0)) * kBandLineStep;
    device.line(kTableLeft, rulesTop, kTableLeft, bottom);
    const int y = top + kBandTextY;
    if (!left.isEmpty()) device.text(kBandLeftX, y, kTextSize, left);
    for (int k = 0; k < lines.size(); ++k)
        device.text(k == 0 ? kBandRightX : kBandLeftX, y + k * kBandLineStep, kTextSize, lines[k]);
    device.line(rightRule, rulesTop, rightRule, bottom);
    device.line(kTableLeft, bottom, rightRule, bottom);
    return bottom;
}

}  // namespace printing
