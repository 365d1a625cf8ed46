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
#include "tests/figureview.h"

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

}  // namespace testing_support
