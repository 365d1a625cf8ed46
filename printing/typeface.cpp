#include "printing/typeface.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>

namespace printing {

QFont PrintFont(double size) {
    QFont font(kPrintFace);
    font.setPointSizeF(size);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool HasPrintFace() { return QFontDatabase::families().contains(kPrintFace); }

double BaselineShare(const QFont& font) {
    const QFontMetricsF metrics(font);
    const double height = metrics.ascent() + metrics.descent();
    return height > 0 ? metrics.ascent() / height : 0.8;
}

QRectF TextInk(double x, double y, double size, const QString& text) {
    // Measured on a face 1000 pixels to the em, where hinting and rounding no
    // longer count, then scaled to the em of the size in page units.
    constexpr int kEm = 1000;
    static const QFont measure = [] {
        QFont f = PrintFont(10);
        f.setPixelSize(kEm);
        return f;
    }();
    static const double share = BaselineShare(measure);
    static QHash<QString, QRectF> cache;
    auto it = cache.constFind(text);
    if (it == cache.constEnd()) {
        QPainterPath path;
        path.addText(0, 0, measure, text);
        it = cache.insert(text, path.boundingRect());
    }
    if (it->isEmpty()) return QRectF();
    const double em = size * kUnitsPerPoint;
    const double scale = em / kEm;
    return QRectF(x + it->x() * scale, y + share * em + it->y() * scale, it->width() * scale, it->height() * scale);
}

}  // namespace printing
