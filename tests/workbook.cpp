// Reading a written workbook back, for the tests' checks of exports.
#include "tests/workbook.h"

#include <QFile>
#include <QXmlStreamReader>

#include <zlib.h>

namespace testing_support {

// Turns a 1-based column into spreadsheet letters in bijective base 26. For column 28, (27)%26
// gives B, then c becomes 1 and gives A, so row 3 yields "AB3". A column of 0 or less yields no
// letters.
QString CellRef(int row, int col) {
    QString letters;
    for (int c = col; c > 0; c = (c - 1) / 26) letters.prepend(QChar('A' + (c - 1) % 26));
    return letters + QString::number(row);
}

namespace {

// Reads little-endian values as zip stores them. The top byte is cast to quint32 before shifting
// so bit 31 does not go through signed int.
quint32 Le32(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
}
quint16 Le16(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return quint16(p[0] | (p[1] << 8));
}

// The members of a zip archive by name (stored or deflated).
bool Unzip(const QByteArray& zip, QHash<QString, QByteArray>& files, QString* error) {
    // The end-of-central-directory record is at least 22 bytes and may be followed by a comment of
    // up to 65535 bytes. The search runs backwards over that range for its signature.
    qsizetype eocd = -1;
    for (qsizetype i = zip.size() - 22; i >= 0 && i >= zip.size() - 22 - 65535; --i) {
        if (Le32(zip, i) == 0x06054b50) {
            eocd = i;
            break;
        }
    }
    if (eocd < 0) {
        if (error) *error = QStringLiteral("not a zip archive");
        return false;
    }
    // The entry count is at offset 10 of that record and the central directory's start at offset
    // 16.
    const int count = Le16(zip, eocd + 10);
    qsizetype at = Le32(zip, eocd + 16);
    for (int n = 0; n < count; ++n) {
        // A central header has 46 fixed bytes before its variable parts. This return sets no error
        // text.
        if (at + 46 > zip.size() || Le32(zip, at) != 0x02014b50) return false;
        const int method = Le16(zip, at + 10);
        const quint32 csize = Le32(zip, at + 20);
        const quint32 usize = Le32(zip, at + 24);
        const int nameLen = Le16(zip, at + 28);
        const int extraLen = Le16(zip, at + 30);
        const int commentLen = Le16(zip, at + 32);
        const quint32 local = Le32(zip, at + 42);
        const QString name = QString::fromUtf8(zip.constData() + at + 46, nameLen);
        at += 46 + nameLen + extraLen + commentLen;
        if (local + 30 > quint32(zip.size())) return false;
        // Data starts after the 30-byte local header plus the local name and extra lengths, which
        // can differ from the central ones.
        const qsizetype data = local + 30 + Le16(zip, local + 26) + Le16(zip, local + 28);
        if (data + qsizetype(csize) > zip.size()) return false;
        QByteArray out;
        if (method == 0) {
            out = zip.mid(data, csize);
        } else if (method == 8) {
            // The output buffer is sized from the central directory's uncompressed size, and one
            // Z_FINISH call must fill it. -MAX_WBITS selects raw deflate, since zip members have
            // no zlib header.
            out.resize(usize);
            z_stream zs{};
            if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
            zs.avail_in = csize;
            zs.next_out = reinterpret_cast<Bytef*>(out.data());
            zs.avail_out = usize;
            const int rc = inflate(&zs, Z_FINISH);
            inflateEnd(&zs);
            if (rc != Z_STREAM_END) {
                if (error) *error = QStringLiteral("bad deflate data in ") + name;
                return false;
            }
        } else {
            // Members using any other method are left out without an error.
            continue;
        }
        files.insert(name, out);
    }
    return true;
}

}  // namespace

// Unzips the whole file into memory, then reads the shared strings and the style formats before
// the cells that refer to them. A missing strings or styles member gives an empty list.
bool ReadFirstSheet(const QString& path, QHash<QString, SheetCell>& cells, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    QHash<QString, QByteArray> files;
    if (!Unzip(f.readAll(), files, error)) return false;

    QStringList shared;
    {
        // The text of every t inside one si is joined, so rich-text runs become one string. The
        // list position is the index that cells of type s refer to.
        QXmlStreamReader x(files.value(QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) {
                current += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                shared << current;
                inSi = false;
            }
        }
    }
    // Each cell style's number format code (style index -> code).
    QStringList styleFormats;
    {
        // Built-in format ids are seeded here; numFmt entries add to or replace them. The numFmts
        // block must come before cellXfs, as xf entries are looked up when read.
        QHash<int, QString> codes{{0, QString()}, {1, QStringLiteral("0")}, {2, QStringLiteral("0.00")},
                                  {14, QStringLiteral("m/d/yyyy")}};
        QXmlStreamReader x(files.value(QStringLiteral("xl/styles.xml")));
        bool inCellXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("numFmt")) {
                codes.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                             x.attributes().value(QLatin1String("formatCode")).toString());
            } else if (x.isStartElement() && x.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            } else if (inCellXfs && x.isStartElement() && x.name() == QLatin1String("xf")) {
                const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                // Each xf's position in cellXfs is its style index. An id with no known code is
                // shown as "#" followed by the id.
                styleFormats << codes.value(id, QStringLiteral("#%1").arg(id));
            }
        }
    }
    const QByteArray sheet = files.value(QStringLiteral("xl/worksheets/sheet1.xml"));
    if (sheet.isEmpty()) {
        if (error) *error = QStringLiteral("no first sheet");
        return false;
    }
    QXmlStreamReader x(sheet);
    QString ref, type;
    // A cell without an s attribute gets 0, the first xf's format.
    int style = 0;
    while (!x.atEnd()) {
        x.readNext();
        // Each cell's reference, type and style are remembered until its v or inline t element is
        // read.
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
            style = x.attributes().value(QLatin1String("s")).toInt();
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            SheetCell cell;
            if (type == QLatin1String("s")) {
                cell.text = shared.value(v.toInt());
            } else if (type == QLatin1String("str")) {
                cell.text = v;
            } else {
                // Any other type is taken as a number: the raw text is kept, the value is parsed,
                // and the format comes from the cell's style. An unparsable value reads as 0.
                cell.isNumber = true;
                cell.number = v.toDouble();
                cell.text = v;
                cell.format = styleFormats.value(style);
            }
            cells.insert(ref, cell);
        } else if (x.isStartElement() && x.name() == QLatin1String("t") && type == QLatin1String("inlineStr")) {
            SheetCell cell;
            cell.text = x.readElementText();
            cells.insert(ref, cell);
        }
    }
    return true;
}

}  // namespace testing_support
