/*
 * Reads the leading number of typed text and writes numbers for grid cells and money without
 * exponents. std::to_chars supplies the shortest decimal that reads back as the value, and
 * rounding is half away from zero on those decimal digits, not on the binary value. Val,
 * HasLeadingNumber and LeadingNumberText share one scanner, which runs after leading spaces and
 * tabs are skipped. FormatMoney tries an exact-cents path before falling back to FormatFixed.
 * Blank trimming, date texts and CJK font substitution round out the helpers.
 */
#include "app/textutil.h"

#include <QDate>
#include <QFont>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "app/money.h"

namespace app {

namespace {

// Length of the leading number in text starting at `from` (sign, digits,
// one decimal point, an exponent with digits); 0 when there is none.
int LeadingNumberLength(const QString& s, int from) {
    int i = from;
    const int n = int(s.size());
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
    int digits = 0;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) ++i, ++digits;
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) ++i, ++digits;
    }
    // With no digits on either side of the point there is no number: "-", "." and "+.e5" all give
    // 0.
    if (digits == 0) return 0;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) ++j;
        int expDigits = 0;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) ++j, ++expDigits;
        // An exponent is taken only when it has digits, so "1e" and "1e+" give length 1.
        if (expDigits) i = j;
    }
    return i - from;
}

int SkipLeadingSpace(const QString& s) {
    int i = 0;
    while (i < s.size() && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t'))) ++i;
    return i;
}

// The shortest decimal text of |v| that reads back as v, written out without
// an exponent: 1e23 -> "100000000000000000000000", never the digits of the
// binary value nearest to it (99999999999999991611392).
std::string ShortestDecimal(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    // "d[.ddd]e[+-]xx"
    const std::string_view sci(buf, size_t(r.ptr - buf));
    const size_t e = sci.find('e');
    std::string digits(1, sci[0]);
    // A one-digit mantissa such as "5e-03" has no point (e is 1), so no fraction digits are
    // appended.
    if (e > 2) digits.append(sci.substr(2, e - 2));
    int exponent = 0;
    const char* x = buf + e + 1;
    // std::from_chars does not accept a leading '+', so it is stepped over.
    if (*x == '+') ++x;
    std::from_chars(x, r.ptr, exponent);
    const int intDigits = exponent + 1;  // digits before the point
    // Example: 0.005 gives digits "5" and exponent -3, so intDigits is -2 and the text is "0.005".
    if (intDigits <= 0) return "0." + std::string(size_t(-intDigits), '0') + digits;
    if (size_t(intDigits) >= digits.size()) return digits + std::string(size_t(intDigits) - digits.size(), '0');
    return digits.substr(0, size_t(intDigits)) + "." + digits.substr(size_t(intDigits));
}

}  // namespace

double Val(const QString& text) {
    const int from = SkipLeadingSpace(text);
    const int len = LeadingNumberLength(text, from);
    if (len == 0) return 0;
    bool ok = false;
    double v = text.mid(from, len).toDouble(&ok);
    // An overflow such as "1e999" is not finite and reads as 0, like text without a number.
    if (!ok || !std::isfinite(v)) return 0;
    return v;
}

QStringView LeadingNumberText(const QString& text) {
    const int from = SkipLeadingSpace(text);
    return QStringView(text).mid(from, LeadingNumberLength(text, from));
}

bool HasLeadingNumber(const QString& text) {
    return LeadingNumberLength(text, SkipLeadingSpace(text)) > 0;
}

QString FormatFixed(double value, int decimals) {
    // A value that is not a number (an overflowing product) keeps the form.
    if (!std::isfinite(value)) value = 0;
    std::string s = ShortestDecimal(value);
    std::string intPart = s, frac;
    if (auto dot = s.find('.'); dot != std::string::npos) {
        intPart = s.substr(0, dot);
        frac = s.substr(dot + 1);
    }
    bool roundUp = false;
    if (int(frac.size()) > decimals) {
        // Only the first dropped digit decides, and it is taken from the decimal text: 2.675 keeps
        // "67", sees '5' and rounds up.
        roundUp = frac[size_t(decimals)] >= '5';
        frac.resize(size_t(decimals));
    }
    while (int(frac.size()) < decimals) frac.push_back('0');
    std::string digits = intPart + frac;
    if (roundUp) {
        int i = int(digits.size()) - 1;
        while (i >= 0 && digits[size_t(i)] == '9') digits[size_t(i--)] = '0';
        if (i >= 0)
            ++digits[size_t(i)];
        else
            digits.insert(digits.begin(), '1');
    }
    std::string ip = digits.substr(0, digits.size() - size_t(decimals));
    std::string fp = digits.substr(digits.size() - size_t(decimals));
    size_t nz = ip.find_first_not_of('0');
    ip = nz == std::string::npos ? "0" : ip.substr(nz);
    // A value that rounds to all zeros, such as -0.004, is written without a minus sign.
    bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !zero ? "-" : "") + ip + (decimals ? "." + fp : "");
    return QString::fromStdString(out);
}

QString FormatMoney(double value) {
    // Most stored figures are whole cents below 2^46 (about 7 × 10^13): there
    // a binary step is below a cent, so the cents nearest to value × 100 are
    // its shortest decimal whenever they read back as it.
    if (std::fabs(value) < 70368744177664.0) {
        // Example: 12.34 gives 1234 cents, which read back exactly. 2.675 × 100 is just below
        // 267.5, so the check fails and FormatFixed gives "2.68".
        const double cents = std::nearbyint(value * 100.0);
        if (cents / 100.0 == value) return CentsText(Cents(static_cast<long long>(cents)));
    }
    const QString text = FormatFixed(value, 2);
    // 10^34 yuan and beyond cannot be counted (see Cents): no figure shows.
    const int digits = int(text.size()) - 1 - (text.startsWith(QLatin1Char('-')) ? 1 : 0);
    return digits > 36 ? kOutOfRangeText : text;
}

// The formatted text is parsed back, so the result is the double nearest the rounded decimal.
double RoundMoney(double value, int decimals) { return FormatFixed(value, decimals).toDouble(); }

QString NumberText(double value) {
    if (!std::isfinite(value) || value == 0) return QStringLiteral("0");
    // Rounded to 15 significant digits, then written out without an exponent
    // and without trailing zeros: 0.1 + 0.2 -> "0.3", 1e20 -> "100000000000000000000".
    char buf[64];
    // Precision 14 in scientific form gives 15 significant digits: 0.1 + 0.2 becomes
    // "3.00000000000000e-01", which is trimmed to "3" with exponent -1 and then written as "0.3".
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string sci(buf, r.ptr);            // "d.ddddddddddddddde+XX"
    const size_t e = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    // std::stoi accepts the signed exponent, for example "+20" or "-01".
    const int exponent = std::stoi(sci.substr(e + 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    const int intDigits = exponent + 1;           // digits before the point
    if (intDigits <= 0) {
        out = "0." + std::string(size_t(-intDigits), '0') + digits;
    } else if (size_t(intDigits) >= digits.size()) {
        out = digits + std::string(size_t(intDigits) - digits.size(), '0');
    } else {
        out = digits.substr(0, size_t(intDigits)) + "." + digits.substr(size_t(intDigits));
    }
    return QString::fromStdString((value < 0 ? "-" : "") + out);
}

// Only U+0020 is removed here; tabs stay, although the number scanner skips them.
QString TrimLeftBlanks(const QString& s) {
    int i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
    return s.mid(i);
}

QString TrimRightBlanks(const QString& s) {
    int j = int(s.size());
    while (j > 0 && s[j - 1] == QLatin1Char(' ')) --j;
    return s.left(j);
}

QString TrimBlanks(const QString& s) { return TrimLeftBlanks(TrimRightBlanks(s)); }

bool SameText(const QString& a, const QString& b) {
    return TrimBlanks(a).compare(TrimBlanks(b), Qt::CaseInsensitive) == 0;
}

QStringList SplitBlanks(const QString& s) { return s.split(QLatin1Char(' '), Qt::KeepEmptyParts); }

QString TodayText() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

QString ShortDateText(const QDate& date) {
    return QLocale(QLocale::Chinese, QLocale::China).toString(date, QLocale::ShortFormat);
}

void InstallFontSubstitutions() {
    // The Song and Kai names prefer the serif face and 黑体 prefers the sans face, each falling back
    // to the other.
    const QStringList serif = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), serif);
    QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"), serif);
    QFont::insertSubstitutions(QStringLiteral("楷体"), serif);
    QFont::insertSubstitutions(QStringLiteral("黑体"),
                               {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")});
}

QFont SongFont(double pointSize) {
    // The family name is looked up through the substitutions installed above when the font is
    // matched.
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(pointSize);
    return f;
}

QFont KaiFont(double pointSize) {
    QFont f(QStringLiteral("楷体_GB2312"));
    f.setPointSizeF(pointSize);
    return f;
}

}  // namespace app
