// The program's own pictures, drawn in code: the toolbar buttons, the cover
// page and the banner of the about box.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

class QPainter;
class QRect;

namespace app {

// The picture of a main-window toolbar button by its key (intkd, outkd,
// kucuntz, cgjh, ypbx, ltfy, beifenshj, quit).
QIcon ToolbarIcon(const QString& key);
// The program's own window icon.
QIcon AppIcon();
// Paints the cover picture stretched over `area`.
void PaintCover(QPainter& p, const QRect& area);
// The banner across the top of the about box.
QPixmap AboutBanner(QSize size);

}  // namespace app
