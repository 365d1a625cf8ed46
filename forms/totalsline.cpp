/*
 * Flows a row of total pairs (label, then figure box) and a trailing group of toolbars into lines
 * at a given width, wrapping whole pieces rather than single items. Arrange does the work:
 * heightForWidth and minimumSize run it without placing anything to measure, and setGeometry runs
 * it again to place the items, so what is measured and what is placed come from the same walk.
 * sizeHint instead sums everything as one unbroken line. The layout deletes the items it still
 * holds when it is destroyed.
 */
#include "forms/totalsline.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace forms {

TotalsLine::TotalsLine(int totals) : totals_(totals) { setContentsMargins(0, 0, 0, 0); }

// takeAt(0) removes the first item each time, so the loop ends once the list is empty, each item
// deleted once.
TotalsLine::~TotalsLine() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void TotalsLine::addItem(QLayoutItem* item) { items_.push_back(item); }

int TotalsLine::count() const { return int(items_.size()); }

QLayoutItem* TotalsLine::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[size_t(index)] : nullptr;
}

QLayoutItem* TotalsLine::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[size_t(index)];
    items_.erase(items_.begin() + index);
    return item;
}

Qt::Orientations TotalsLine::expandingDirections() const { return {}; }

bool TotalsLine::hasHeightForWidth() const { return true; }

int TotalsLine::heightForWidth(int width) const { return Arrange(QRect(0, 0, width, 0), false).height(); }

QSize TotalsLine::sizeHint() const {
    // Everything on one line.
    QSize size(0, 0);
    for (int i = 0; i < count(); ++i) {
        const QSize hint = items_[size_t(i)]->sizeHint();
        // -1 marks a gap with no setting of its own, which falls back to Gap(). With one total,
        // items 40, 60 and 30 wide, pairGap_ 4, barGap_ unset and Gap() 6, the hint is
        // 40+4+60+6+30 = 140 wide.
        const int inside = i < 2 * totals_ ? (i % 2 == 1 ? pairGap_ : -1) : barGap_;
        const int gap = i == 0 ? 0 : inside >= 0 ? inside : Gap();
        size = QSize(size.width() + gap + hint.width(), std::max(size.height(), hint.height()));
    }
    return size;
}

QSize TotalsLine::minimumSize() const {
    // The widest total, or the toolbars, on a line of its own.
    return QSize(Arrange(QRect(0, 0, 0, 0), false).width(), sizeHint().height());
}

void TotalsLine::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

// An explicit spacing wins; otherwise the parent's style gives the horizontal spacing, and 6
// pixels when there is no parent or the style gives none.
int TotalsLine::Gap() const {
    if (spacing() >= 0) return spacing();
    const QWidget* w = parentWidget();
    const int gap = w ? w->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, w) : -1;
    return gap >= 0 ? gap : 6;
}

QSize TotalsLine::Arrange(const QRect& rect, bool place) const {
    const int gap = Gap();
    const int left = rect.x();
    const int right = rect.x() + rect.width();
    // The pieces of the line: each total's label and box, kept together, then
    // the toolbars, kept together at the right.
    struct Piece {
        int first, last;   // items
        bool atRight;
    };
    std::vector<Piece> pieces;
    // Items past 2 * totals_ are toolbars; with no more items than that there is no toolbar piece.
    const int totalItems = std::min(2 * totals_, count());
    for (int i = 0; i + 1 < totalItems; i += 2) pieces.push_back({i, i + 1, false});
    if (totalItems < count()) pieces.push_back({totalItems, count() - 1, true});
    // Inside a total, its label and box stand pairGap_ apart; the toolbars barGap_.
    const auto gapBefore = [this, gap](const Piece& p, int i) {
        const int inside = p.atRight ? barGap_ : pairGap_;
        return i == p.first ? 0 : inside >= 0 ? inside : gap;
    };
    const auto widthOf = [this, &gapBefore](const Piece& p) {
        int w = 0;
        for (int i = p.first; i <= p.last; ++i) w += gapBefore(p, i) + items_[size_t(i)]->sizeHint().width();
        return w;
    };

    int x = left, y = rect.y(), widest = 0, lineHeight = 0;
    std::vector<std::pair<QLayoutItem*, int>> line;   // items of the line being filled, with their x
    const auto endLine = [&] {
        if (line.empty()) return;
        for (const auto& [item, itemX] : line) {
            const QSize hint = item->sizeHint();
            if (place) item->setGeometry(QRect(itemX, y + (lineHeight - hint.height()) / 2, hint.width(), hint.height()));
        }
        // Lines are stacked with the same gap between them as between pieces.
        y += lineHeight + gap;
        x = left;
        lineHeight = 0;
        line.clear();
    };
    for (const Piece& p : pieces) {
        const int w = widthOf(p);
        // The toolbars stand barGap_ clear of the last total.
        if (!line.empty() && p.atRight && barGap_ >= 0) x += barGap_ - gap;
        // The wrap test sees x after the barGap_ adjustment above. A piece is never split: one
        // that overruns the right edge starts a new line, and one wider than the whole width sits
        // alone and runs past it.
        if (!line.empty() && x + w > right) endLine();
        // The toolbar piece is put flush against the right edge, unless x is already further
        // right. With right 500, x 220 and w 120 it starts at 380.
        int itemX = p.atRight ? std::max(x, right - w) : x;
        for (int i = p.first; i <= p.last; ++i) {
            QLayoutItem* item = items_[size_t(i)];
            itemX += gapBefore(p, i);
            line.emplace_back(item, itemX);
            lineHeight = std::max(lineHeight, item->sizeHint().height());
            itemX += item->sizeHint().width();
        }
        x = itemX + gap;
        widest = std::max(widest, w);
    }
    endLine();
    return QSize(widest, std::max(0, y - gap - rect.y()));
}

}  // namespace forms
