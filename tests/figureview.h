// How a window shows its figures to the user, read from its pixels and its
// widgets' places.
#pragma once

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <vector>

#include "app/grid.h"
#include "app/widgets.h"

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
// not show its whole text from its first character, a typed box (not being
// typed in) narrower than its text, a label narrower than its caption, a
// label, box, push or tool button, toolbar or grid outside the window or the
// frame that holds it, two of them that overlap, or one that runs across a
// side of a frame (drawn behind it or not). Everything of the window counts,
// in its frames too. Empty when nothing does. The window's pending layout is
// done first.
inline QString HiddenFigures(QWidget* window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    std::vector<QWidget*> shown, frames;
    // What the window and its frames hold: not the parts of a box, grid or toolbar.
    const auto placed = [window](QWidget* w) {
        for (QWidget* p = w->parentWidget(); p != window; p = p->parentWidget())
            if (!p || !qobject_cast<QGroupBox*>(p)) return false;
        return true;
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || !placed(w)) continue;
        if (qobject_cast<QGroupBox*>(w)) frames.push_back(w);
        else if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QToolBar*>(w) ||
                 qobject_cast<app::FlexGrid*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w) ||
                 qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            shown.push_back(w);
    }
    const auto name = [](QWidget* w) {
        auto* label = qobject_cast<QLabel*>(w);
        auto* box = qobject_cast<QLineEdit*>(w);
        auto* button = qobject_cast<QAbstractButton*>(w);
        return w->objectName() + (label ? QStringLiteral(" “%1”").arg(label->text())
                                  : box ? QStringLiteral(" “%1”").arg(box->text())
                                  : button ? QStringLiteral(" “%1”").arg(button->text()) : QString());
    };
    // Where a widget shows in the window: a label by the line of its text, a
    // toolbar by the lines of its buttons' captions (drawn flat).
    const auto line = [](QRect r, const QWidget* w) {
        const int h = w->fontMetrics().height();
        return h < r.height() ? QRect(r.x(), r.y() + (r.height() - h) / 2, r.width(), h) : r;
    };
    const auto at = [window, &line](QWidget* w) {
        QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        if (qobject_cast<QToolBar*>(w)) {
            QRect captions;
            for (QToolButton* b : w->findChildren<QToolButton*>())
                if (b->isVisible()) captions |= line(QRect(b->mapTo(window, QPoint(0, 0)), b->size()), b);
            if (!captions.isEmpty()) r = captions;
        }
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() && label->pixmap().isNull())
            r = line(r, w);
        return r;
    };
    for (QWidget* w : shown) {
        if (!w->parentWidget()->rect().contains(w->geometry()))
            return name(w) + QStringLiteral(" lies outside ") +
                   (w->parentWidget() == window ? QStringLiteral("the window") : w->parentWidget()->objectName());
        // A read-only box shows its whole text; a typed box is wide enough
        // for it, unless the user is typing in it (it scrolls with the typing).
        if (auto* box = qobject_cast<QLineEdit*>(w); box && !box->text().isEmpty()) {
            if (box->isReadOnly()) {
                const BoxView view = ViewOf(box);
                if (!view.start || !view.whole) return name(w) + QStringLiteral(" does not show its whole text");
            } else if (!box->hasFocus() && app::WholeTextWidth(box) > box->width()) {
                return name(w) + QStringLiteral(" is too narrow for its text");
            }
        }
        if (auto* label = qobject_cast<QLabel*>(w))
            if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                return name(w) + QStringLiteral(" is cut");
    }
    for (QWidget* f : frames)
        if (!f->parentWidget()->rect().contains(f->geometry())) return f->objectName() + QStringLiteral(" lies outside");
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (at(shown[i]).intersects(at(shown[j])))
                return name(shown[i]) + QStringLiteral(" overlaps ") + name(shown[j]);
    // A frame holds what stands in it between its sides.
    for (QWidget* f : frames) {
        for (QWidget* w : shown)
            if (at(f).intersects(at(w)) && (at(w).left() < at(f).left() || at(w).right() > at(f).right()))
                return name(w) + QStringLiteral(" runs across the side of ") + f->objectName();
        for (QWidget* g : frames)
            if (g != f && at(f).intersects(at(g)) && !at(f).contains(at(g)) && !at(g).contains(at(f)))
                return f->objectName() + QStringLiteral(" overlaps ") + g->objectName();
    }
    return QString();
}

}  // namespace testing_support
