// Helpers shared by the statistics tests: the visible window of a name among
// an owner's children, grid rows as text, and a workbook read back.
#pragma once

#include "tests/workbook.h"
#include <QWidget>
#include <QtTest>

#include "app/grid.h"
#include "app/registry.h"
#include "app/seams.h"
#include "forms/groupstats.h"
#include "forms/spreadsheet.h"
#include "forms/tradestats.h"
#include "tests/figureview.h"
#include <QLineEdit>
#include <QPushButton>

namespace stats_testing {

// The visible child window of that type and object name (closed ones wait
// for their deletion and are skipped).
template <typename T>
T* Shown(QObject* owner, const QString& name) {
    for (T* w : owner->findChildren<T*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

// The window a main-window command makes, shown; null when the command is
// not registered as a modal window of that type.
template <typename T>
T* OpenCommand(const char* command) {
    const app::CommandWindow* cw = app::FindCommandWindow(QString::fromLatin1(command));
    if (!cw || !cw->create || cw->child) return nullptr;
    T* w = qobject_cast<T*>(cw->create(nullptr));
    if (w) w->show();
    return w;
}

// Data rows, cells of columns from..to joined by '|'.
inline QStringList GridRows(const app::FlexGrid* grid, int from = 1, int to = -1) {
    if (to < 0) to = grid->Cols() - 1;
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) {
        QStringList cells;
        for (int c = from; c <= to; ++c) cells << grid->TextMatrix(r, c);
        out << cells.join('|');
    }
    return out;
}

inline QStringList Headings(const app::FlexGrid* grid) {
    QStringList out;
    for (int c = 1; c < grid->Cols(); ++c) out << grid->TextMatrix(0, c);
    return out;
}

// The last workbook opened, read back.
inline QHash<QString, testing_support::SheetCell> LastSheet(const app::RecordingSeams& seams) {
    QHash<QString, testing_support::SheetCell> cells;
    if (!seams.openedDocuments.empty()) testing_support::ReadFirstSheet(seams.openedDocuments.back(), cells);
    return cells;
}

// A cell as text: numbers as the shortest text ("12", "37.05").
inline QString CellText(const QHash<QString, testing_support::SheetCell>& cells, int row, int col) {
    const testing_support::SheetCell c = cells.value(testing_support::CellRef(row, col));
    return c.isNumber ? QString::number(c.number, 'g', 15) : c.text;
}

}  // namespace stats_testing

namespace stats_testing {

// A result window whose list is longer than its first page: it shows the
// first page at once and counts and totals the list after its first screen;
// true once it has grown to every row (rows, the heading not counted).
inline bool GrowsToWholeList(const forms::StatsResultWindow* window, int rows) {
    const app::FlexGrid* g = window->Grid();
    if (g->Rows() - 1 != 128 || !window->TotalsPending() || !window->TotalBox(0)->text().isEmpty()) return false;
    return QTest::qWaitFor([window] { return !window->TotalsPending(); }) && g->Rows() - 1 == rows;
}

}  // namespace stats_testing

namespace stats_testing {

// What hides a figure of a window (testing_support::HiddenFigures), or that
// the window is not at its design size (twips).
inline QString HiddenAtDesignSize(QWidget* window, int widthTwips, int heightTwips) {
    if (window->size() != QSize(widthTwips / app::TwipsPerPixel, heightTwips / app::TwipsPerPixel))
        return window->objectName() + QStringLiteral(" is not at its design size");
    return testing_support::HiddenFigures(window);
}

// The chooser's list of every line, opened: what hides a figure of its
// totals at the window's design size (testing_support::HiddenFigures), or
// why it did not open at that size. Empty when all read whole.
inline QString AllLinesHiddenFigures(forms::TradeStatsChooser* chooser, const forms::LineResultConfig& config) {
    QTest::mouseClick(chooser->Button(2), Qt::LeftButton);
    auto* lines = Shown<forms::LineResultWindow>(chooser, config.formName);
    if (!lines) return QStringLiteral("the line result did not open");
    if (!QTest::qWaitFor([lines] { return !lines->TotalsPending(); })) return QStringLiteral("no totals");
    const QString hidden = HiddenAtDesignSize(lines, config.width, config.height);
    lines->close();
    return hidden;
}

}  // namespace stats_testing
