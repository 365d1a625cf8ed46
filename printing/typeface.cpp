#include "printing/typeface.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>

namespace printing {

QFont PrintFont(double size) {
    QFont font(kPrintFace);
    font.setPointSizeF(size);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);   // every Latin letter half a Chinese character, whatever its neighbour
    return font;
}

bool HasPrintFace() { return QFontDatabase::families().contains(kPrintFace); }

namespace {

// The print face 1000 pixels to the em, where hinting and rounding no longer
// count: every measure is taken on it and scaled to the size in use.
constexpr int kEm = 1000;

const QFont& MeasuringFont() {
    static const QFont font = [] {
        QFont f = PrintFont(10);
        f.setPixelSize(kEm);
        return f;
    }();
    return font;
}

}  // namespace

double BaselineShare() {
    static const double share = [] {
        const QFontMetricsF metrics(MeasuringFont());
        const double height = metrics.ascent() + metrics.descent();
        return height > 0 ? metrics.ascent() / height : 0.8;
    }();
    return share;
}

QRectF TextInk(double x, double y, double size, const QString& text) {
    static QHash<QString, QRectF> cache;
    auto it = cache.constFind(text);
    if (it == cache.constEnd()) {
        QPainterPath path;
        path.addText(0, 0, MeasuringFont(), text);
        it = cache.insert(text, path.boundingRect());
    }
    if (it->isEmpty()) return QRectF();
    const double em = size * kUnitsPerPoint;
    const double scale = em / kEm;
    return QRectF(x + it->x() * scale, y + BaselineShare() * em + it->y() * scale, it->width() * scale,
                  it->height() * scale);
}

}  // namespace printing
