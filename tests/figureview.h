// How a window shows its figures to the user, read from its pixels and its
// widgets' places.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <vector>

#include "app/grid.h"

namespace testing_support {

// How a box draws its text as the user sees it, against a copy wide enough
// for all of it: start when it shows the text from its first character, whole
// when nothing of the text lies beyond its right edge.
struct BoxView {
    bool start = false;
    bool whole = false;
};
inline BoxView ViewOf(QLineEdit* box) {
    QLineEdit copy;
    copy.setFont(box->font());
    copy.setPalette(box->palette());
    copy.setFrame(box->hasFrame());
    copy.setAlignment(box->alignment());
    copy.setTextMargins(box->textMargins());
    copy.setReadOnly(true);
    copy.setText(box->text());
    copy.setCursorPosition(0);
    copy.resize(box->width() + box->fontMetrics().horizontalAdvance(box->text()) + 100, box->height());
    const QImage shown = box->grab().toImage();
    const QImage wide = copy.grab().toImage();
    // Compared inside the box's border (drawn otherwise with the focus); the
    // text may reach into the box's inner margin, not past it.
    const int edge = box->width() - 4;
    const int margin = box->width() - 2;
    BoxView view{true, true};
    for (int y = 3; y < shown.height() - 3 && y < wide.height() - 3; ++y) {
        for (int x = 3; x < edge; ++x)
            if (shown.pixel(x, y) != wide.pixel(x, y)) view.start = false;
        const QRgb background = wide.pixel(wide.width() - 5, y);
        for (int x = margin; x < wide.width() - 5; ++x)
            if (wide.pixel(x, y) != background) view.whole = false;
    }
    return view;
}

// What keeps a figure of a window from being read: a read-only box that does
// not show its whole text from its first character, a label narrower than its
// caption, a label, box, toolbar or grid outside the window, or two of them
// that overlap. Empty when nothing does. The window's pending layout is done
// first.
inline QString HiddenFigures(QWidget* window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    std::vector<QWidget*> shown;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->parentWidget() == window && w->isVisible() &&
            (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QToolBar*>(w) ||
             qobject_cast<app::FlexGrid*>(w)))
            shown.push_back(w);
    const auto name = [](QWidget* w) {
        auto* label = qobject_cast<QLabel*>(w);
        auto* box = qobject_cast<QLineEdit*>(w);
        return w->objectName() + (label ? QStringLiteral(" “%1”").arg(label->text())
                                        : box ? QStringLiteral(" “%1”").arg(box->text()) : QString());
    };
    for (QWidget* w : shown) {
        if (!window->rect().contains(w->geometry())) return name(w) + QStringLiteral(" lies outside the window");
        // A figure box: read-only (a typed box scrolls with the typing).
        if (auto* box = qobject_cast<QLineEdit*>(w); box && box->isReadOnly() && !box->text().isEmpty()) {
            const BoxView view = ViewOf(box);
            if (!view.start || !view.whole) return name(w) + QStringLiteral(" does not show its whole text");
        }
        if (auto* label = qobject_cast<QLabel*>(w))
            if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                return name(w) + QStringLiteral(" is cut");
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                return name(shown[i]) + QStringLiteral(" overlaps ") + name(shown[j]);
    return QString();
}

}  // namespace testing_support
