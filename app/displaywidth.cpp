// Display widths by code page 936 and the two-line wrap of printed cells.
#include "app/textutil.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>

namespace app {

namespace {

// Bytes that code page 936 needs for one character: 1, 2, or 0 when it has none.
int Cp936Bytes(char32_t c) {
    static iconv_t cd = iconv_open("CP936", "UTF-32LE");
    static std::mutex lock;
    if (cd == iconv_t(-1)) return c < 0x80 ? 1 : 2;
    uint32_t in = uint32_t(c);
    char out[8];
    char* inp = reinterpret_cast<char*>(&in);
    size_t inLeft = sizeof in;
    char* outp = out;
    size_t outLeft = sizeof out;
    std::lock_guard<std::mutex> guard(lock);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1)) return 0;
    return int(sizeof out - outLeft);
}

}  // namespace

int DisplayWidth(char32_t c) {
    if (c == 0) return 2;
    if (c < 0x80) return 1;
    // One byte per character of the basic plane, filled as characters are met:
    // 0 not yet known, else the width + 1.
    static std::array<std::uint8_t, 0x10000> known{};
    if (c < 0x10000 && known[c]) return known[c] - 1;
    const int bytes = Cp936Bytes(c);
    const int width = bytes == 2 ? 2 : 1;
    if (c < 0x10000) known[c] = std::uint8_t(width + 1);
    return width;
}

WrappedText DisplayWidthWrap(const QString& text, int limit, int secondLimit) {
    if (secondLimit < 0) secondLimit = limit;
    // Takes characters from `from` while the width so far is below `lim`;
    // returns the end (in UTF-16 units, never inside a surrogate pair).
    auto take = [&text](qsizetype from, int lim) {
        int width = 0;
        qsizetype i = from;
        while (i < text.size() && width < lim) {
            char32_t c = text.at(i).unicode();
            qsizetype step = 1;
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
                step = 2;
            }
            width += DisplayWidth(c);
            i += step;
        }
        return i;
    };
    WrappedText out;
    const qsizetype end1 = take(0, limit);
    if (end1 >= text.size()) {
        out.line1 = text;
        return out;
    }
    out.fits = false;
    out.line1 = text.left(end1);
    out.line2 = text.mid(end1, take(end1, secondLimit) - end1);
    return out;
}

int DisplayWidth(const QString& text) {
    int width = 0;
    for (char32_t c : text.toUcs4()) width += DisplayWidth(c);
    return width;
}

QStringList DisplayWidthLines(const QString& text, int firstLimit, int limit) {
    QStringList lines;
    QString rest = text;
    int lineLimit = std::max(firstLimit, 1);
    while (!rest.isEmpty()) {
        QString line = DisplayWidthWrap(rest, lineLimit).line1;
        if (line.size() > 1 && DisplayWidth(line) > lineLimit) line.chop(line.back().isLowSurrogate() ? 2 : 1);
        lines << line;
        rest = rest.mid(line.size());
        lineLimit = std::max(limit, 1);
    }
    return lines;
}

}  // namespace app
