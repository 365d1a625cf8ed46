#include "printing/table.h"

#include "app/textutil.h"
#include "printing/page.h"

namespace printing {

int RowsPerPage(app::PaperSize paper) {
    switch (paper) {
    case app::PaperSize::B: return 9;
    case app::PaperSize::C: return 5;
    default: return 30;
    }
}

CellLines LayOutCell(const CellForm& form, const QString& text) {
    CellLines out;
    out.size = form.oneLineSize;
    out.line1 = text;
    switch (form.rule) {
    case CellRule::Plain: break;
    case CellRule::Wrap: {
        const app::WrappedText w = app::DisplayWidthWrap(text, form.limit, form.second > 0 ? form.second : -1);
        if (!w.fits) out = {true, w.line1, w.line2, kWrappedSize};
        break;
    }
    case CellRule::Split:
        if (text.size() > form.limit)
            out = {true, text.left(form.limit), text.mid(form.limit, form.second), kWrappedSize};
        break;
    }
    return out;
}

void PrintCell(PageDevice& device, double x, int rowTop, const CellForm& form, const QString& text) {
    const CellLines lines = LayOutCell(form, text);
    if (!lines.twoLines) {
        if (!lines.line1.isEmpty()) device.text(x, rowTop + kOneLineY, lines.size, lines.line1);
        return;
    }
    device.text(x, rowTop + kFirstLineY, lines.size, lines.line1);
    device.text(x, rowTop + kSecondLineY, lines.size, lines.line2);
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
    for (const RowCell& c : cells) {
        if (ruled) device.line(c.leftRule, top, c.leftRule, bottom);
        PrintCell(device, c.x, top, c.form, c.text);
    }
    if (!ruled) return;
    device.line(rightEdge, top, rightEdge, bottom);
    device.line(kTableLeft, bottom, rightEdge, bottom);
}

}  // namespace printing
