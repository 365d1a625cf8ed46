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
        const app::WrappedText w = app::DisplayWidthWrap(text, form.limit);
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

}  // namespace printing
