#include "catalogue/pinyin.h"

#include <iconv.h>

#include <QList>

#include <array>

namespace catalogue {

namespace {

struct Boundary {
    unsigned code;
    char letter;
};

// The first character of each letter's range in GB2312 order (no I, U, V).
constexpr std::array<Boundary, 23> kBoundaries{{
    {0xB0A1, 'A'}, {0xB0C5, 'B'}, {0xB2C1, 'C'}, {0xB4EE, 'D'}, {0xB6EA, 'E'}, {0xB7A2, 'F'},
    {0xB8C1, 'G'}, {0xB9FE, 'H'}, {0xBBF7, 'J'}, {0xBFA6, 'K'}, {0xC0AC, 'L'}, {0xC2E8, 'M'},
    {0xC4C3, 'N'}, {0xC5B6, 'O'}, {0xC5BE, 'P'}, {0xC6DA, 'Q'}, {0xC8BB, 'R'}, {0xC8F6, 'S'},
    {0xCBFA, 'T'}, {0xCDDA, 'W'}, {0xCEF4, 'X'}, {0xD1B9, 'Y'}, {0xD4D1, 'Z'},
}};

// One converter for the life of the program (one thread uses it).
iconv_t Converter() {
    static iconv_t cd = iconv_open("CP936", "UTF-32LE");
    return cd;
}

}  // namespace

unsigned GbkCode(char32_t ch) {
    if (ch < 0x80) return 0;
    iconv_t cd = Converter();
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);   // reset the shift state
    unsigned char in[4] = {static_cast<unsigned char>(ch & 0xFF),
                           static_cast<unsigned char>((ch >> 8) & 0xFF),
                           static_cast<unsigned char>((ch >> 16) & 0xFF),
                           static_cast<unsigned char>((ch >> 24) & 0xFF)};
    char out[8];
    char* inp = reinterpret_cast<char*>(in);
    char* outp = out;
    size_t inLeft = sizeof in;
    size_t outLeft = sizeof out;
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) return 0;
    const size_t written = sizeof out - outLeft;
    if (written != 2) return 0;   // single-byte (or a four-byte GB18030 form)
    const unsigned lead = static_cast<unsigned char>(out[0]);
    const unsigned trail = static_cast<unsigned char>(out[1]);
    if (lead < 0x81) return 0;
    return (lead << 8) | trail;
}

static QString InitialOf(char32_t ch, const QString& unchanged) {
    const unsigned c = GbkCode(ch);
    if (c != 0) {
        if (c < kBoundaries.front().code) return QStringLiteral("0");
        char letter = 'Z';
        for (const Boundary& b : kBoundaries) {
            if (c >= b.code) letter = b.letter;
            else break;
        }
        return QString(QChar(letter));
    }
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))
        return QString(QChar(static_cast<char16_t>(ch)).toUpper());
    return unchanged;
}

// The number of UTF-16 units of the character at i: 2 for a whole surrogate
// pair, else 1 (a broken pair is one character of its own).
static qsizetype CharLength(const QString& s, qsizetype i) {
    return QChar::isHighSurrogate(s.at(i).unicode()) && i + 1 < s.size() &&
                   QChar::isLowSurrogate(s.at(i + 1).unicode())
               ? 2
               : 1;
}

QString py(const QString& mystr) {
    if (mystr.isEmpty()) return QString();
    const QString first = mystr.left(CharLength(mystr, 0));
    const QList<uint> ucs = first.toUcs4();
    if (ucs.isEmpty()) return mystr;
    return InitialOf(static_cast<char32_t>(ucs.front()), mystr);
}

QString BuildShortCode(const QString& name) {
    QString code;
    code.reserve(name.size());
    for (qsizetype i = 0; i < name.size();) {
        const qsizetype len = CharLength(name, i);
        code += py(name.mid(i, len));
        i += len;
    }
    return code;
}

}  // namespace catalogue
