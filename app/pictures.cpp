/*
 * Draws the program's toolbar icons, window icon, cover picture and about banner with QPainter,
 * with no image files. Each toolbar picture is a free function that paints on a 64 x 64 grid using
 * the shared helpers Box, Arrow and Cross. ToolbarIcon looks the function up by its key, and
 * DrawnIcon renders it at several pixel sizes by scaling the painter. PaintCover draws on a fixed
 * 1600 x 1000 canvas scaled to any rectangle, and AboutBanner reuses it on a pixmap.
 */
#include "app/pictures.h"

#include "app/textutil.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <functional>

namespace app {

namespace {

// All toolbar pictures are drawn on a 64 x 64 grid and scaled by QIcon.
constexpr int S = 64;

// A cardboard box: a rounded rectangle shaded diagonally from a lighter to a darker tone of c,
// with a darker outline, and a tape line from the middle of the top edge down over 35% of the
// height.
void Box(QPainter& p, const QRectF& r, const QColor& c) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, c.lighter(135));
    g.setColorAt(1, c.darker(115));
    p.setPen(QPen(c.darker(160), 2));
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);
    // the tape across the lid
    p.setPen(QPen(c.darker(170), 2));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.top() + r.height() * 0.35));
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& c, double width = 7) {
    QLineF back = QLineF(to, from);
    back.setLength(width * 1.9);
    // The shaft stops at the head's base, so its round cap stays under the head instead of showing
    // past the tip.
    QLineF shaft(from, back.p2());
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(shaft);
    // The normal is perpendicular to the shaft; only its offset vector is used, added to and taken
    // from the base point to give the head's two back corners.
    QLineF n = back.normalVector();
    n.setLength(width * 1.4);
    QPointF side = n.p2() - n.p1();
    QPolygonF head;
    head << to << back.p2() + side << back.p2() - side;
    p.setPen(QPen(c.darker(130), 1));
    p.setBrush(c);
    p.drawPolygon(head);
}

// An X reaching r along each axis from c, stroked 0.45 × r wide with round caps; DrawYpbx uses r =
// 10, which gives a 4.5-unit pen.
void Cross(QPainter& p, QPointF c, double r, const QColor& col) {
    p.setPen(QPen(col, r * 0.45, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
    p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
}

void DrawIntkd(QPainter& p) {  // goods coming into the warehouse
    Box(p, QRectF(14, 28, 40, 30), QColor(196, 146, 74));
    Arrow(p, QPointF(34, 2), QPointF(34, 30), QColor(40, 150, 60));
}

void DrawOutkd(QPainter& p) {  // goods going out to a customer
    Box(p, QRectF(6, 28, 40, 30), QColor(196, 146, 74));
    Arrow(p, QPointF(26, 34), QPointF(60, 10), QColor(30, 110, 200));
}

void DrawKucuntz(QPainter& p) {  // stacked stock with a scale
    Box(p, QRectF(4, 36, 26, 22), QColor(196, 146, 74));
    Box(p, QRectF(30, 36, 26, 22), QColor(176, 126, 64));
    Box(p, QRectF(17, 14, 26, 22), QColor(210, 160, 90));
    // The red plus sign above the top box.
    p.setPen(QPen(QColor(200, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(48, 6), QPointF(60, 6));
    p.drawLine(QPointF(54, 0.5), QPointF(54, 12));
}

void DrawCgjh(QPainter& p) {  // a clipboard with a plan
    p.setPen(QPen(QColor(110, 70, 30), 2));
    p.setBrush(QColor(170, 120, 60));
    p.drawRoundedRect(QRectF(10, 6, 44, 54), 4, 4);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawRect(QRectF(15, 12, 34, 44));
    p.setBrush(QColor(150, 150, 160));
    p.setPen(QPen(QColor(80, 80, 90), 1));
    p.drawRoundedRect(QRectF(22, 2, 20, 9), 2, 2);
    // Four rows 9 units apart from y = 20 down to y = 47, inside the 12..56 sheet: a green tick,
    // then a blue line.
    for (int i = 0; i < 4; ++i) {
        double y = 20 + i * 9;
        p.setPen(QPen(QColor(40, 150, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, y), QPointF(20.5, y + 2.5));
        p.drawLine(QPointF(20.5, y + 2.5), QPointF(24, y - 2));
        p.setPen(QPen(QColor(60, 90, 160), 2));
        p.drawLine(QPointF(27, y), QPointF(45, y));
    }
}

void DrawYpbx(QPainter& p) {  // a damaged box written off
    Box(p, QRectF(8, 20, 40, 34), QColor(160, 140, 120));
    p.setPen(QPen(QColor(60, 40, 20), 2));
    p.drawLine(QPointF(14, 30), QPointF(22, 38));
    p.drawLine(QPointF(22, 38), QPointF(18, 46));
    Cross(p, QPointF(48, 16), 10, QColor(210, 30, 30));
}

void DrawLtfy(QPainter& p) {  // coins: circulation expenses
    // Coin edges stacked upward, each 8 units higher than the last and drawn bottom first, so each
    // upper coin covers the one beneath.
    for (int i = 0; i < 4; ++i) {
        QRectF r(8, 44 - i * 8, 34, 12);
        p.setPen(QPen(QColor(150, 110, 0), 1.5));
        p.setBrush(QColor(240, 190, 40));
        p.drawEllipse(r);
    }
    QRectF face(26, 8, 34, 34);
    QRadialGradient g(face.center() - QPointF(5, 5), 20);
    g.setColorAt(0, QColor(255, 230, 120));
    g.setColorAt(1, QColor(220, 160, 20));
    p.setBrush(g);
    p.setPen(QPen(QColor(150, 110, 0), 2));
    p.drawEllipse(face);
    // The pixel size replaces the point size, so the sign's size follows the painter's scale and
    // not the screen's resolution.
    QFont f = SongFont(15);
    f.setBold(true);
    f.setPixelSize(22);
    p.setFont(f);
    p.setPen(QColor(130, 80, 0));
    p.drawText(face, Qt::AlignCenter, QStringLiteral("¥"));
}

void DrawBeifenshj(QPainter& p) {  // a disk
    QRectF r(8, 6, 48, 52);
    p.setPen(QPen(QColor(20, 40, 90), 2));
    p.setBrush(QColor(50, 90, 170));
    p.drawRoundedRect(r, 4, 4);
    p.setBrush(QColor(225, 230, 240));
    p.setPen(Qt::NoPen);
    // The light shutter along the top edge, with a blue window cut into it; the white label with
    // three lines comes next.
    p.drawRect(QRectF(16, 8, 32, 18));
    p.setBrush(QColor(50, 90, 170));
    p.drawRect(QRectF(38, 11, 6, 12));
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.drawRect(QRectF(14, 34, 36, 22));
    p.setPen(QPen(QColor(160, 160, 170), 1.5));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(18, 40 + i * 5), QPointF(46, 40 + i * 5));
}

void DrawQuit(QPainter& p) {  // an open door with an arrow out
    p.setPen(QPen(QColor(70, 50, 30), 2));
    p.setBrush(QColor(120, 90, 60));
    p.drawRect(QRectF(10, 6, 30, 52));
    // The door leaf is hinged on the frame's left edge and wider at its outer side, down to y = 62
    // past the frame, so it looks open.
    QPolygonF door;
    door << QPointF(10, 6) << QPointF(28, 12) << QPointF(28, 62) << QPointF(10, 58);
    p.setBrush(QColor(190, 140, 90));
    p.drawPolygon(door);
    p.setBrush(QColor(240, 210, 80));
    p.drawEllipse(QPointF(24, 36), 2.2, 2.2);
    Arrow(p, QPointF(34, 32), QPointF(62, 32), QColor(200, 40, 40), 6);
}

}  // namespace

// An icon drawn at several pixel sizes from one picture on a design x design canvas.
static QIcon DrawnIcon(std::initializer_list<int> sizes, double design, const std::function<void(QPainter&)>& draw) {
    QIcon icon;
    for (int size : sizes) {
        QPixmap pm(size, size);
        // A transparent fill, so only the painted shapes show.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // One drawing serves every size: with design 64, the 24-pixel image is drawn at a scale of
        // 0.375.
        p.scale(size / design, size / design);
        draw(p);
        // Painting on the pixmap is finished before the icon takes it.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon ToolbarIcon(const QString& key) {
    // Built once, on the first call.
    static const QHash<QString, void (*)(QPainter&)> pictures = {
        {"intkd", DrawIntkd}, {"outkd", DrawOutkd}, {"kucuntz", DrawKucuntz}, {"cgjh", DrawCgjh},
        {"ypbx", DrawYpbx},   {"ltfy", DrawLtfy},   {"beifenshj", DrawBeifenshj}, {"quit", DrawQuit}};
    // An unknown key gives a null function. The lambda skips it, so the icon is then only
    // transparent pixmaps.
    const auto draw = pictures.value(key);
    return DrawnIcon({24, 32, 48, 64}, S, [draw](QPainter& p) {
        if (draw) draw(p);
    });
}

void PaintCover(QPainter& p, const QRect& area) {
    // save and restore around the whole drawing keep the clip, transform, pens and fonts set here
    // from reaching the caller's painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(area);
    // Drawn on a 1600 x 1000 canvas and stretched over the area.
    p.translate(area.topLeft());
    // Width and height scale separately, so the picture stretches out of proportion on any area
    // that is not 16:10.
    p.scale(area.width() / 1600.0, area.height() / 1000.0);

    QLinearGradient sky(0, 0, 0, 1000);
    sky.setColorAt(0, QColor(18, 62, 118));
    sky.setColorAt(0.6, QColor(51, 119, 187));
    sky.setColorAt(1, QColor(170, 210, 235));
    p.fillRect(QRectF(0, 0, 1600, 1000), sky);

    // soft hills
    QPainterPath hills;
    hills.moveTo(0, 760);
    hills.cubicTo(300, 640, 600, 820, 900, 720);
    hills.cubicTo(1150, 640, 1400, 700, 1600, 660);
    hills.lineTo(1600, 1000);
    hills.lineTo(0, 1000);
    hills.closeSubpath();
    QLinearGradient hg(0, 640, 0, 1000);
    hg.setColorAt(0, QColor(90, 170, 150));
    hg.setColorAt(1, QColor(30, 100, 90));
    p.fillPath(hills, hg);

    // a large medical cross in a ring
    QPointF c(1230, 330);
    p.setPen(QPen(QColor(255, 255, 255, 200), 14));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(c, 190, 190);
    QPainterPath bar1, bar2;
    bar1.addRoundedRect(QRectF(c.x() - 45, c.y() - 135, 90, 270), 14, 14);
    bar2.addRoundedRect(QRectF(c.x() - 135, c.y() - 45, 270, 90), 14, 14);
    p.setPen(QPen(QColor(170, 30, 30), 4));
    p.setBrush(QColor(228, 58, 58));
    // Uniting the bars gives one outline, so the pen does not trace across the middle where they
    // overlap.
    p.drawPath(bar1.united(bar2));

    // stacked boxes: the stock
    auto box = [&](double x, double y, double w, double h, QColor col) {
        QLinearGradient g(x, y, x + w, y + h);
        g.setColorAt(0, col.lighter(125));
        g.setColorAt(1, col.darker(120));
        p.setPen(QPen(col.darker(170), 4));
        p.setBrush(g);
        p.drawRect(QRectF(x, y, w, h));
        p.setPen(QPen(QColor(255, 255, 255, 160), 6));
        p.drawLine(QPointF(x + w / 2, y), QPointF(x + w / 2, y + h * 0.3));
    };
    // Three boxes along the bottom, 10 units apart; the two on top start 90 units further right
    // and so sit over the joins.
    box(980, 700, 170, 130, QColor(200, 150, 80));
    box(1160, 700, 170, 130, QColor(185, 135, 70));
    box(1340, 700, 170, 130, QColor(200, 150, 80));
    box(1070, 570, 170, 130, QColor(210, 160, 90));
    box(1250, 570, 170, 130, QColor(190, 140, 75));

    // titles
    QFont big = KaiFont(40);
    big.setPixelSize(120);
    big.setBold(true);
    p.setFont(big);
    // A translucent black copy drawn first, 6 units right and down, acts as the white title's
    // shadow.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QPointF(126, 326), QStringLiteral("昀岫软件"));
    p.setPen(Qt::white);
    p.drawText(QPointF(120, 320), QStringLiteral("昀岫软件"));

    QFont mid = SongFont(20);
    mid.setPixelSize(64);
    mid.setBold(true);
    p.setFont(mid);
    p.setPen(QColor(255, 236, 150));
    p.drawText(QPointF(124, 440), QStringLiteral("医疗器械进销存管理系统"));

    QFont small = SongFont(12);
    small.setPixelSize(38);
    p.setFont(small);
    p.setPen(QColor(230, 240, 255));
    p.drawText(QPointF(128, 520), QStringLiteral("进货 · 销售 · 库存 · 统计"));
    p.drawText(QPointF(128, 580), QStringLiteral("澄枫  V1.7"));
    p.restore();
}

QIcon AppIcon() {
    // A blue rounded square holding a white cross, on the same 64-unit grid, at 16 to 64 pixels.
    return DrawnIcon({16, 32, 48, 64}, 64, [](QPainter& p) {
        p.setPen(QPen(QColor(20, 60, 120), 3));
        p.setBrush(QColor(51, 119, 187));
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
        QPainterPath a, b;
        a.addRoundedRect(QRectF(24, 10, 16, 44), 3, 3);
        b.addRoundedRect(QRectF(10, 24, 44, 16), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(a.united(b));
    });
}

QPixmap AboutBanner(QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // The area is the pixmap's own rectangle, so the cover fills it exactly.
    PaintCover(p, QRect(QPoint(0, 0), size));
    return pm;
}

}  // namespace app
