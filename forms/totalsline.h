// The totals line under a grid: each total's label and figure box, left to
// right, then the toolbars at the right. A figure box that widens to its whole
// figure never runs under the toolbars nor past the window's edge: the line
// goes on under itself.
#pragma once

#include <QLayout>
#include <vector>

namespace forms {

// A label and its figure box for each total, left to right, then the toolbars
// (every item after the totals) at its right, as one line at the width it is
// given. A figure box widens to its whole figure: a total that the line then
// cannot hold starts a line of its own under it, and toolbars that the last
// line cannot hold go below it, at the right, the grid above giving up the
// height. The items are added in that order: label, box, label, box, ...,
// toolbars. Items of one line are centred on the line's height.
//
// It lays out a window's layout, or, never installed, a window of fixed
// places: that window asks heightForWidth and calls setGeometry itself.
class TotalsLine : public QLayout {
public:
    explicit TotalsLine(int totals);
    ~TotalsLine() override;

    // The room between a total's label and its box, and before and between
    // the toolbars (the spacing by default); spacing() stands between the
    // totals.
    void setPairSpacing(int pixels) { pairGap_ = pixels; }
    void setBarSpacing(int pixels) { barGap_ = pixels; }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int Gap() const;
    // Lays the items out in rect (placing them when place is set); the width
    // of the widest line piece and the height taken.
    QSize Arrange(const QRect& rect, bool place) const;

    int totals_;
    int pairGap_ = -1;
    int barGap_ = -1;
    std::vector<QLayoutItem*> items_;
};

}  // namespace forms
