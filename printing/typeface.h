// The face every printout prints in and where a text's glyphs stand on the
// page.
//
// The wrap limits of the printed tables count display width: a Chinese
// character 2, a Latin letter or digit 1. They hold only in a face in which a
// Latin letter or digit is exactly half a Chinese character, so the printouts
// use such a face (a Ming face, the printed counterpart of 宋体) whatever the
// printer's own face is.
//
// A text placed at y stands in a cell one em tall from y down: the face's
// ascent and descent are shared out over that em, so the baseline lies at the
// ascent's share of the em below y and a Chinese character's ink stays inside
// the cell.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

namespace printing {

// The family of the print face (Debian package fonts-arphic-uming).
inline const QString kPrintFace = QStringLiteral("AR PL UMing CN");

// The print face at a size in points.
QFont PrintFont(double size);

// True when the machine has the print face; without it the printouts fall
// back to a face that the wrap limits may not fit.
bool HasPrintFace();

// The sheet of every paper is 21 cm wide and a PDF lays the 11500 page units
// across the whole of it; one point is this many page units there.
inline constexpr double kSheetWidthMm = 210;
inline constexpr double kUnitsPerPoint = 11500 / (kSheetWidthMm / 25.4 * 72);

// How far below the top of its cell a text's baseline stands, as a share of
// the em of the print face.
double BaselineShare();

// The ink of a text placed with its top-left corner at (x, y) at a size, in
// page units as a PDF lays it out (empty for a text without ink).
QRectF TextInk(double x, double y, double size, const QString& text);

}  // namespace printing
