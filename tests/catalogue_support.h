// Helpers of the tests that drive master-data windows.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QtTest>

#include "app/grid.h"
#include "catalogue/catalogue.h"

namespace testing_support {

// Lets closed dialogs delete themselves.
inline void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The open (visible) dialog of type T below parent, or null.
template <typename T>
T* OpenDialog(QObject* parent) {
    const auto all = parent->findChildren<T*>();
    for (T* d : all)
        if (d->isVisible()) return d;
    return nullptr;
}

// Types text into a widget one character at a time (any script).
inline void Type(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 128 && ch.unicode() >= 32) {
            QTest::keyClick(w, ch.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

inline bool Activate(QWidget* w) {
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// The grid's rows below the heading, each as its cells from column 1 joined by '|'.
inline QStringList GridRows(const app::FlexGrid* grid) {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid->Cols(); ++c) cells << grid->TextMatrix(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Column c of every data row.
inline QStringList GridCells(const app::FlexGrid* grid, int c) {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) out << grid->TextMatrix(r, c);
    return out;
}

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

}  // namespace testing_support
