#include "app/money.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/textutil.h"

namespace app {

namespace {

bool IsPlainAmount(const QString& s) {
    int points = 0;
    for (QChar c : s) {
        if (c == QLatin1Char('.')) {
            if (++points > 1) return false;
        } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

bool AllZero(QStringView digits) {
    for (QChar c : digits)
        if (c != QLatin1Char('0')) return false;
    return true;
}

// The 万 and 亿 places of the cycle of eight: 5, 13, 21 ... and 9, 17, 25 ...
bool IsWanPlace(int place) { return place > 1 && (place - 1) % 8 == 4; }
bool IsYiPlace(int place) { return place > 1 && (place - 1) % 8 == 0; }

QString WordsOfPlainAmount(const QString& text) {
    const int point = int(text.indexOf(QLatin1Char('.')));
    const QString integer = point < 0 ? text : text.left(point);
    QString decimals;
    QChar jiao;  // null when no digit follows the point
    if (point >= 0 && point + 1 < text.size()) {
        jiao = text.at(point + 1);
        const QChar fen = text.at(text.size() - 1);
        if (jiao == QLatin1Char('0') && fen == QLatin1Char('0')) {
            // no decimal words
        } else {
            if (jiao == QLatin1Char('0'))
                decimals = QStringLiteral("零");
            else
                decimals = CapitalDigit(jiao.digitValue()) + QStringLiteral("角");
            if (fen != QLatin1Char('0')) decimals += CapitalDigit(fen.digitValue()) + QStringLiteral("分");
        }
    }

    QString words;
    const int length = int(integer.size());
    for (int i = 0; i < length; ++i) {
        const int place = length - i;
        const int d = integer.at(i).digitValue();
        const int next = i + 1 < length ? integer.at(i + 1).digitValue() : 0;
        const QStringView lower = QStringView(integer).mid(i + 1);
        if (d != 0) {
            words += CapitalDigit(d) + CapitalUnit(place);
        } else if (IsYiPlace(place)) {
            words += AllZero(lower) ? QStringLiteral("亿") : QStringLiteral("亿零");
        } else if (IsWanPlace(place)) {
            if (!words.endsWith(QStringLiteral("亿")) && !words.endsWith(QStringLiteral("亿零")))
                words += AllZero(lower) ? QStringLiteral("万") : QStringLiteral("万零");
        } else if (next > 0 && !words.endsWith(QStringLiteral("零"))) {
            words += QStringLiteral("零");
        }
    }
    const bool endsInZero = !integer.isEmpty() && integer.back() == QLatin1Char('0');
    words += endsInZero && jiao != QLatin1Char('0') ? QStringLiteral("元零") : QStringLiteral("元");
    return words + decimals;
}


}  // namespace

QString CapitalDigit(int digit) {
    static const char16_t* const kDigits[] = {u"零", u"壹", u"贰", u"叁", u"肆",
                                              u"伍", u"陆", u"柒", u"捌", u"玖"};
    if (digit < 0 || digit > 9) return QString();
    return QString::fromUtf16(kDigits[digit]);
}

QString CapitalUnit(int place) {
    if (place <= 1) return QString();
    if (IsYiPlace(place)) return QStringLiteral("亿");
    if (IsWanPlace(place)) return QStringLiteral("万");
    switch ((place - 1) % 4) {
    case 1: return QStringLiteral("拾");
    case 2: return QStringLiteral("佰");
    default: return QStringLiteral("仟");
    }
}

namespace {

// Brings a plain amount text to exactly two decimals; false when it is not
// digits with an optional point.
bool ToTwoDecimals(QString* text) {
    if (!IsPlainAmount(*text)) return false;
    const int point = int(text->indexOf(QLatin1Char('.')));
    const int decimals = point < 0 ? -1 : int(text->size()) - point - 1;
    if (decimals < 0)
        *text += QStringLiteral(".00");
    else if (decimals < 2)
        *text += QString(2 - decimals, QLatin1Char('0'));
    else if (decimals > 2)
        return false;
    return true;
}

}  // namespace

QString AmountInWords(const QString& amountText) {
    if (TrimBlanks(amountText).startsWith(kOutOfRangeText)) return kOutOfRangeText;
    QString text = amountText;
    bool negative = false;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text = text.mid(1);
    }
    if (!ToTwoDecimals(&text)) {
        text = FormatMoney(Val(amountText));
        negative = text.startsWith(QLatin1Char('-'));
        if (negative) text = text.mid(1);
    }
    // Leading zeros of the integer part would only write 零 before the words.
    const int intLength = int(text.indexOf(QLatin1Char('.')));
    int lead = 0;
    while (lead < intLength - 1 && text.at(lead) == QLatin1Char('0')) ++lead;
    text = text.mid(lead);
    if (negative && AllZero(QString(text).remove(QLatin1Char('.')))) negative = false;
    return (negative ? QStringLiteral("负") : QString()) + WordsOfPlainAmount(text);
}

namespace {

using U128 = unsigned __int128;
constexpr qint64 kLimb = 1000000000;  // 10^9
constexpr int kQuickScale = 12;       // quick_ counts units of 10^-12

constexpr std::array<U128, 39> kPow10 = [] {
    std::array<U128, 39> t{};
    t[0] = 1;
    for (size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
}();

constexpr U128 Pow10(int n) { return kPow10[size_t(n)]; }

// Every term that lands in quick_ stays below 10^36, and quick_ is moved to
// the limbs before it passes 10^37, so it never nears the 128-bit limit.
constexpr U128 kQuickTerm = Pow10(36);
constexpr U128 kQuickFull = Pow10(37);
// The largest factor m for which m × 10^shift stays below kQuickTerm, per
// shift: the quick path is taken once per stored value, so no division there.
constexpr std::array<U128, 37> kQuickFactor = [] {
    std::array<U128, 37> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = kQuickTerm / kPow10[i];
    return t;
}();

// The shortest decimal of a value with at most two (or six) decimals, found
// without formatting: x = m / 10^scale exactly when m / 10^scale reads back as
// x and x is small enough that no other such decimal reads back as it (a
// binary step below 10^-scale: |x| < 2^46 for cents, 2^33 for six places).
bool QuickScaled(double x, qint64* m, int* scale) {
    const double ax = std::fabs(x);
    if (!(ax < 70368744177664.0)) return false;
    const double cents = std::nearbyint(x * 100.0);
    if (cents / 100.0 == x) {
        *m = qint64(cents);
        *scale = 2;
        return true;
    }
    if (!(ax < 8589934592.0)) return false;
    const double micros = std::nearbyint(x * 1e6);
    if (micros / 1e6 == x) {
        *m = qint64(micros);
        *scale = 6;
        return true;
    }
    return false;
}

// A number cell shows 15 significant digits: a scaled number below 10^15 in
// magnitude shows exactly as it is.
constexpr qint64 kShownDigits = 1000000000000000LL;

// Reads "[+-]digits[.digits][e[+-]digits]" exactly; the caller has checked the form.
Decimal ParseDecimal(const char* p, const char* end) {
    Decimal d;
    if (p < end && (*p == '+' || *p == '-')) d.negative = *p++ == '-';
    int significant = 0;
    bool afterPoint = false;
    for (; p < end; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        if (*p < '0' || *p > '9') break;
        const int digit = *p - '0';
        if (significant == 0 && digit == 0) {
            if (afterPoint) --d.exponent;
            continue;
        }
        if (significant < 38) {
            d.digits = d.digits * 10 + U128(digit);
            ++significant;
            if (afterPoint) --d.exponent;
        } else {
            // Beyond 128 bits: a digit other than 0 cannot be kept.
            if (digit != 0) d.uncountable = true;
            if (!afterPoint) ++d.exponent;
        }
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        int e = 0;
        for (; p < end && *p >= '0' && *p <= '9'; ++p) e = std::min(e * 10 + (*p - '0'), 100000);
        d.exponent += negativeExponent ? -e : e;
    }
    if (d.digits == 0) d = Decimal{};
    return d;
}

// Splits a 128-bit number into base-10^9 limbs, lowest first.
int Limbs(U128 m, qint64* out) {
    int n = 0;
    do {
        out[n++] = qint64(m % U128(kLimb));
        m /= U128(kLimb);
    } while (m != 0);
    return n;
}

qint64 FloorDiv(qint64 v, qint64 d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

// Brings signed limbs to digits 0 .. 10^9 - 1 of the magnitude; tells the sign.
bool Normalise(std::vector<qint64>& limbs) {
    qint64 carry = 0;
    for (qint64& l : limbs) {
        const qint64 v = l + carry;
        carry = FloorDiv(v, kLimb);
        l = v - carry * kLimb;
    }
    while (carry != 0 && carry != -1) {
        const qint64 v = carry;
        carry = FloorDiv(v, kLimb);
        limbs.push_back(v - carry * kLimb);
    }
    if (carry == 0) return false;
    // The value is (limbs) - 10^(9n): its magnitude is the complement plus one.
    for (qint64& l : limbs) l = kLimb - 1 - l;
    for (size_t i = 0;; ++i) {
        if (i == limbs.size()) {
            limbs.push_back(1);
            break;
        }
        if (++limbs[i] < kLimb) break;
        limbs[i] = 0;
    }
    return true;
}

void AddLimbs(std::vector<qint64>& limbs, int& low, bool negative, const qint64* term, int count, int exponent) {
    // Align the term on whole limbs: shift its digits by the rest of exponent / 9.
    const int at = int(FloorDiv(exponent, 9));
    const qint64 shift = qint64(Pow10(exponent - 9 * at));
    qint64 shifted[12];
    qint64 carry = 0;
    for (int i = 0; i < count; ++i) {
        const qint64 v = term[i] * shift + carry;
        shifted[i] = v % kLimb;
        carry = v / kLimb;
    }
    if (carry) shifted[count++] = carry;
    if (limbs.empty()) low = at;
    if (at < low) {
        limbs.insert(limbs.begin(), size_t(low - at), 0);
        low = at;
    }
    const size_t first = size_t(at - low);
    if (limbs.size() < first + size_t(count)) limbs.resize(first + size_t(count), 0);
    for (int i = 0; i < count; ++i) limbs[first + size_t(i)] += negative ? -shifted[i] : shifted[i];
}

// "##0.00" of the value the limbs hold, rounded half away from zero.
QString RoundedText(std::vector<qint64> limbs, int low) {
    const bool negative = Normalise(limbs);
    while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
    if (limbs.empty()) return QStringLiteral("0.00");
    std::string digits = std::to_string(limbs.back());
    char nine[16];
    for (size_t i = limbs.size() - 1; i-- > 0;) {
        std::snprintf(nine, sizeof nine, "%09lld", static_cast<long long>(limbs[i]));
        digits += nine;
    }
    int lastExponent = 9 * low;
    if (lastExponent > -3) {
        digits.append(size_t(lastExponent + 3), '0');
        lastExponent = -3;
    }
    const size_t decimals = size_t(-lastExponent);
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    // Keep the whole part and two decimals; the third decimal decides.
    const size_t kept = digits.size() - decimals + 2;
    const bool up = digits[kept] >= '5';
    digits.resize(kept);
    if (up) {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const size_t lead = std::min(digits.find_first_not_of('0'), digits.size() - 3);
    digits = digits.substr(lead);
    // 10^36 cents and more cannot be counted as Cents: no figure shows.
    if (digits.size() > 36) return kOutOfRangeText;
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    digits.insert(digits.size() - 2, 1, '.');
    return QString::fromLatin1((negative && !zero ? "-" : "") + digits);
}

}  // namespace

Decimal DecimalOf(double value) {
    if (!std::isfinite(value)) return {};
    // Scientific: the plain form would be chosen where it is shorter, and it
    // writes a large whole number with the digits of its binary value
    // (2^60 as 1152921504606846976, not 1.152921504606847e18).
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return ParseDecimal(buf, r.ptr);
}

Decimal DecimalOf(const QString& text) {
    const QByteArray number = LeadingNumberText(text).toLatin1();
    if (number.isEmpty()) {
        // A figure shown out of range stays out of range when it is read.
        Decimal d;
        d.uncountable = TrimBlanks(text).startsWith(kOutOfRangeText);
        return d;
    }
    return ParseDecimal(number.constData(), number.constData() + number.size());
}

bool DecimalOfPlainText(const char* text, int size, Decimal* out) {
    int i = size > 0 && text[0] == '-' ? 1 : 0;
    int digits = 0;
    bool point = false;
    for (; i < size; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            ++digits;
        } else if (text[i] == '.' && !point && digits > 0) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0 || text[size - 1] == '.') return false;
    *out = ParseDecimal(text, text + size);
    return true;
}

Decimal ShownNumber(double value) {
    Decimal d;
    qint64 m;
    int scale;
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        m = qint64(value);
        scale = 0;
    } else if (!QuickScaled(value, &m, &scale) || m >= kShownDigits || m <= -kShownDigits) {
        return DecimalOf(NumberText(value));
    }
    if (m == 0) return d;
    d.negative = m < 0;
    d.digits = U128(m < 0 ? -m : m);
    d.exponent = -scale;
    return d;
}

bool MoneySum::AddQuick(bool negative, U128 m, int exponent) {
    const int shift = exponent + kQuickScale;
    if (shift < 0 || shift > 36 || m >= kQuickFactor[size_t(shift)]) return false;
    const __int128 term = __int128(m * Pow10(shift));
    const U128 magnitude = quick_ < 0 ? U128(-quick_) : U128(quick_);
    if (magnitude >= kQuickFull) {
        qint64 limbs[5];
        AddLimbs(limbs_, low_, quick_ < 0, limbs, Limbs(magnitude, limbs), -kQuickScale);
        quick_ = 0;
    }
    quick_ += negative ? -term : term;
    return true;
}

void MoneySum::AddExact(bool negative, U128 a, U128 b, int exponent) {
    qint64 la[5], lb[5];
    const int na = Limbs(a, la), nb = Limbs(b, lb);
    // Schoolbook product: each column sums at most five products below 10^18.
    quint64 columns[10] = {};
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j) columns[i + j] += quint64(la[i]) * quint64(lb[j]);
    qint64 product[11];
    quint64 carry = 0;
    int n = na + nb;
    for (int k = 0; k < n; ++k) {
        const quint64 v = columns[k] + carry;
        product[k] = qint64(v % quint64(kLimb));
        carry = v / quint64(kLimb);
    }
    while (carry) {
        product[n++] = qint64(carry % quint64(kLimb));
        carry /= quint64(kLimb);
    }
    AddLimbs(limbs_, low_, negative, product, n, exponent);
}

void MoneySum::Add(double value) {
    qint64 m;
    int scale;
    if (QuickScaled(value, &m, &scale)) {
        AddQuick(m < 0, U128(m < 0 ? -m : m), -scale);
        return;
    }
    Add(DecimalOf(value));
}

void MoneySum::AddProduct(double a, double b) {
    // a is a price: one whose cell shows 超出范围 (10^34 yuan or more) makes
    // the line's amount uncountable whatever the quantity, here as in the line.
    if (std::isfinite(a) && std::fabs(a) >= 1e34) {
        uncountable_ = true;
        return;
    }
    qint64 ma, mb;
    int sa, sb;
    if (QuickScaled(a, &ma, &sa) && QuickScaled(b, &mb, &sb) && mb < kShownDigits && mb > -kShownDigits) {
        const __int128 p = __int128(ma) * mb;
        if (AddQuick(p < 0, U128(p < 0 ? -p : p), -(sa + sb))) return;
    }
    AddProduct(DecimalOf(a), ShownNumber(b));
}

void MoneySum::Add(const Decimal& value) {
    if (value.uncountable) uncountable_ = true;
    if (value.digits == 0 || uncountable_) return;
    if (!AddQuick(value.negative, value.digits, value.exponent))
        AddExact(value.negative, value.digits, 1, value.exponent);
}

void MoneySum::AddProduct(const Decimal& a, const Decimal& b) {
    if (a.uncountable || b.uncountable) uncountable_ = true;
    if (a.digits == 0 || b.digits == 0 || uncountable_) return;
    const bool negative = a.negative != b.negative;
    const int exponent = a.exponent + b.exponent;
    const U128 small = U128(1) << 63;
    if (a.digits < small && b.digits < small && AddQuick(negative, a.digits * b.digits, exponent)) return;
    AddExact(negative, a.digits, b.digits, exponent);
}

QString MoneySum::Text() const {
    if (uncountable_) return kOutOfRangeText;
    std::vector<qint64> limbs = limbs_;
    int low = low_;
    if (quick_ != 0) {
        qint64 quick[5];
        const U128 magnitude = quick_ < 0 ? U128(-quick_) : U128(quick_);
        AddLimbs(limbs, low, quick_ < 0, quick, Limbs(magnitude, quick), -kQuickScale);
    }
    return RoundedText(std::move(limbs), low);
}

Cents MoneySum::RoundedCents() const {
    // Text() has at most 36 digits, or none when out of range.
    const QString text = Text();
    if (text == kOutOfRangeText) return Cents::OutOfRange();
    __int128 cents = 0;
    for (QChar c : text)
        if (c.isDigit()) cents = cents * 10 + c.digitValue();
    return Cents::FromWide(text.startsWith(QLatin1Char('-')) ? -cents : cents);
}

QString MoneyProduct(double a, double b) {
    MoneySum sum;
    sum.AddProduct(a, b);
    return sum.Text();
}

QString MoneyProduct(const QString& a, const QString& b) {
    MoneySum sum;
    sum.AddProduct(DecimalOf(a), DecimalOf(b));
    return sum.Text();
}

Cents MoneyCents(const QString& amountText) {
    MoneySum sum;
    sum.Add(DecimalOf(amountText));
    return sum.RoundedCents();
}

QString MoneyBoxText(const QString& typed) {
    const Cents cents = MoneyCents(typed);
    return cents.Countable() ? CentsText(cents) : typed;
}

QString CentsText(Cents cents) {
    if (!cents.Countable()) return kOutOfRangeText;
    const bool negative = cents.Wide() < 0;
    const U128 magnitude = negative ? U128(-cents.Wide()) : U128(cents.Wide());
    // Written from the right: two decimals, the point, at least one whole digit.
    char buf[48];
    char* const end = buf + sizeof buf;
    char* p = end;
    auto write = [&](auto m) {
        do {
            *--p = char('0' + int(m % 10));
            m /= 10;
            if (end - p == 2) *--p = '.';
        } while (m != 0 || end - p < 4);
    };
    // Most figures fit 64 bits, where a digit costs no wide division.
    if (magnitude >> 64 == 0) write(std::uint64_t(magnitude));
    else write(magnitude);
    if (negative) *--p = '-';
    return QString::fromLatin1(p, int(end - p));
}

namespace {

// Half away from zero: v / 10^n rounded to a whole number.
__int128 RoundedDown(__int128 v, int n) {
    const __int128 d = __int128(Pow10(n));
    const __int128 q = v / d, r = v % d;
    if (2 * (r < 0 ? -r : r) >= d) return v < 0 ? q - 1 : q + 1;
    return q;
}

// The cents a money cell shows for a stored price.
Cents ShownCents(double price) {
    qint64 m;
    int scale;
    if (QuickScaled(price, &m, &scale)) return scale == 2 ? Cents(m) : Cents(qint64(RoundedDown(m, scale - 2)));
    return MoneyCents(FormatMoney(price));
}

}  // namespace

Cents LineAmountCents(double price, double less, double quantity) {
    const Cents cents = ShownCents(price) - (less == 0 ? 0 : ShownCents(less));
    if (!cents.Countable()) return cents;
    // A number cell shows 15 significant digits: a quantity with at most six
    // decimals and 15 digits shows exactly as it is stored. Below 2^76 cents
    // the product stays within 128 bits; larger prices take the exact way.
    constexpr __int128 kQuickCents = __int128(1) << 76;
    qint64 m;
    int scale;
    if (QuickScaled(quantity, &m, &scale) && m < kShownDigits && m > -kShownDigits &&
        cents.Wide() < kQuickCents && cents.Wide() > -kQuickCents)
        return Cents::FromWide(RoundedDown(cents.Wide() * m, scale));
    return LineAmountCents(CentsText(cents), QString(), NumberText(quantity));
}

Cents LineAmountCents(const QString& price, const QString& less, const QString& quantity) {
    const Cents cents = MoneyCents(price) - (less.isEmpty() ? 0 : MoneyCents(less));
    if (!cents.Countable()) return cents;
    const bool negative = cents.Wide() < 0;
    const Decimal amount{negative ? U128(-cents.Wide()) : U128(cents.Wide()), -2, negative};
    MoneySum sum;
    sum.AddProduct(amount, DecimalOf(quantity));
    return sum.RoundedCents();
}

namespace {

// The leading number of a cell as an exact decimal: digits and the count of
// decimals. False when the text has no leading number, or one that does not
// fit (an exponent, or more than 18 digits): then the caller reads it the
// general way (DecimalOf).
bool ShownDecimal(const QString& text, __int128* digits, int* decimals) {
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i] == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) negative = text[i++] == QLatin1Char('-');
    __int128 v = 0;
    int count = 0, dec = 0;
    bool point = false, any = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            if (++count > 18) return false;
            v = v * 10 + (c.unicode() - '0');
            any = true;
            if (point) ++dec;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            if (c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('d') || c == QLatin1Char('D'))
                return !any ? (*digits = 0, *decimals = 0, true) : false;
            break;
        }
    }
    *digits = negative ? -v : v;
    *decimals = dec;
    return true;
}

}  // namespace

namespace {

// The double nearest to ±digits × 10^exponent.
double NearestDouble(bool negative, U128 digits, int exponent) {
    double v;
    if (digits >> 53 == 0 && exponent >= -22 && exponent <= 22) {
        // Both factors are exact doubles, so one rounding: the nearest.
        v = double(std::uint64_t(digits));
        static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        v = exponent < 0 ? v / kTens[-exponent] : v * kTens[exponent];
    } else {
        char buf[64];
        char* p = buf + 40;
        char* const end = p;
        do {
            *--p = char('0' + int(digits % 10));
            digits /= 10;
        } while (digits != 0);
        const int n = std::snprintf(end, size_t(buf + sizeof buf - end), "e%d", exponent);
        const auto r = std::from_chars(p, end + n, v);
        if (r.ec == std::errc::result_out_of_range) v = exponent > 0 ? HUGE_VAL : 0.0;
    }
    return negative ? -v : v;
}

// x × 10^n; false when that leaves 127 bits.
bool TimesTen(__int128* x, int n) {
    if (*x == 0 || n == 0) return true;
    if (n > 38) return false;
    return !__builtin_mul_overflow(*x, __int128(Pow10(n)), x);
}

U128 Magnitude(__int128 x) { return x < 0 ? U128(0) - U128(x) : U128(x); }

// The digits without their trailing zeros, the exponent raised to match.
void DropTrailingZeros(U128* digits, int* exponent) {
    while (*digits != 0 && *digits % 10 == 0) {
        *digits /= 10;
        ++*exponent;
    }
}

}  // namespace

void NumberSum::AddDecimal(bool negative, U128 digits, int exponent) {
    if (digits == 0) return;
    if (!inexact_ && digits >> 126 == 0) {
        __int128 term = negative ? -__int128(digits) : __int128(digits);
        if (m_ == 0) {
            m_ = term;
            e_ = exponent;
            return;
        }
        for (int attempt = 0; attempt < 2; ++attempt) {
            __int128 m = m_, t = term;
            const bool aligned = exponent < e_ ? TimesTen(&m, e_ - exponent) : TimesTen(&t, exponent - e_);
            __int128 sum;
            if (aligned && !__builtin_add_overflow(m, t, &sum)) {
                m_ = sum;
                e_ = sum == 0 ? 0 : std::min(e_, exponent);
                return;
            }
            // Trailing zeros cost digits: without them the two may still fit.
            U128 a = Magnitude(m_);
            DropTrailingZeros(&a, &e_);
            DropTrailingZeros(&digits, &exponent);
            m_ = m_ < 0 ? -__int128(a) : __int128(a);
            term = negative ? -__int128(digits) : __int128(digits);
        }
    }
    // Beyond 128 bits: carried on in binary, and no longer stored exactly.
    AddApprox(NearestDouble(negative, digits, exponent));
}

void NumberSum::AddApprox(double value) {
    if (!inexact_) approx_ = Value();
    inexact_ = true;
    approx_ += value;
}

void NumberSum::AddText(const QString& shown, bool negative) {
    __int128 d;
    int dec;
    if (ShownDecimal(shown, &d, &dec) && d != 0) {
        AddDecimal((d < 0) != negative, Magnitude(d), -dec);
        return;
    }
    const Decimal exact = DecimalOf(shown);
    if (exact.uncountable) {
        AddApprox(negative ? -Val(shown) : Val(shown));
        return;
    }
    AddDecimal(exact.negative != negative, exact.digits, exact.exponent);
}

void NumberSum::AddStored(double value, bool negative) {
    const Decimal d = ShownNumber(value);
    AddDecimal(d.negative != negative, d.digits, d.exponent);
}

void NumberSum::AddSum(const NumberSum& other, bool negative) {
    if (other.inexact_) {
        AddApprox(negative ? -other.approx_ : other.approx_);
        return;
    }
    AddDecimal((other.m_ < 0) != negative, Magnitude(other.m_), other.e_);
}

void NumberSum::Add(const QString& shown) { AddText(shown, false); }
void NumberSum::Add(const NumberSum& other) { AddSum(other, false); }
void NumberSum::Subtract(const NumberSum& other) { AddSum(other, true); }
void NumberSum::Subtract(const QString& shown) { AddText(shown, true); }
void NumberSum::Add(double value) { AddStored(value, false); }
void NumberSum::Subtract(double value) { AddStored(value, true); }

double NumberSum::Value() const { return inexact_ ? approx_ : NearestDouble(m_ < 0, Magnitude(m_), e_); }

int NumberSum::Sign() const {
    if (inexact_) return (approx_ > 0) - (approx_ < 0);
    return (m_ > 0) - (m_ < 0);
}

QString NumberSum::Text() const {
    if (inexact_) return NumberText(approx_);
    if (m_ == 0) return QStringLiteral("0");
    U128 magnitude = Magnitude(m_);
    int exponent = e_;
    DropTrailingZeros(&magnitude, &exponent);
    std::string digits;
    for (; magnitude != 0; magnitude /= 10) digits.insert(digits.begin(), char('0' + int(magnitude % 10)));
    const int whole = int(digits.size()) + exponent;   // digits before the point
    std::string out;
    if (exponent >= 0) out = digits + std::string(size_t(exponent), '0');
    else if (whole <= 0) out = "0." + std::string(size_t(-whole), '0') + digits;
    else out = digits.substr(0, size_t(whole)) + "." + digits.substr(size_t(whole));
    return QString::fromLatin1((m_ < 0 ? "-" : "") + out);
}

bool NumberSum::Stored(double* value) const {
    if (inexact_) return false;
    U128 magnitude = Magnitude(m_);
    int exponent = e_;
    DropTrailingZeros(&magnitude, &exponent);
    // Up to 15 significant digits a double holds any decimal of the normal
    // range, and NumberText shows it as it is.
    if (magnitude >= Pow10(15)) return false;
    const double v = NearestDouble(m_ < 0, magnitude, exponent);
    if (!std::isfinite(v) || (magnitude != 0 && std::fabs(v) < DBL_MIN)) return false;
    *value = v;
    return true;
}

// ---------------------------------------------------------------------------
// Quotients.

namespace {

// A whole number of any size in 32-bit limbs, lowest first, without leading
// zero limbs (0 is empty). Only the quotients use it, a few times per
// keystroke, so it is kept plain.
using WideNumber = std::vector<std::uint32_t>;

WideNumber WideOf(U128 v) {
    WideNumber w;
    for (; v != 0; v >>= 32) w.push_back(std::uint32_t(v));
    return w;
}

void TrimWide(WideNumber& w) {
    while (!w.empty() && w.back() == 0) w.pop_back();
}

WideNumber WideProduct(const WideNumber& a, const WideNumber& b) {
    if (a.empty() || b.empty()) return {};
    WideNumber p(a.size() + b.size(), 0);
    for (size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (size_t j = 0; j < b.size(); ++j) {
            const std::uint64_t t = std::uint64_t(a[i]) * b[j] + p[i + j] + carry;
            p[i + j] = std::uint32_t(t);
            carry = t >> 32;
        }
        p[i + b.size()] = std::uint32_t(carry);
    }
    TrimWide(p);
    return p;
}

void TimesPowerOfTen(WideNumber& w, int n) {
    for (; n > 0; n -= 9) {
        const std::uint64_t factor = std::uint64_t(Pow10(std::min(n, 9)));
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : w) {
            const std::uint64_t t = limb * factor + carry;
            limb = std::uint32_t(t);
            carry = t >> 32;
        }
        if (carry) w.push_back(std::uint32_t(carry));
    }
}

int CompareWide(const WideNumber& a, const WideNumber& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// a -= b, for a >= b.
void SubtractWide(WideNumber& a, const WideNumber& b) {
    std::int64_t borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        std::int64_t t = std::int64_t(a[i]) - borrow - (i < b.size() ? std::int64_t(b[i]) : 0);
        borrow = t < 0;
        a[i] = std::uint32_t(t + (borrow << 32));
    }
    TrimWide(a);
}

// w = 2w + bit.
void ShiftInBit(WideNumber& w, bool bit) {
    std::uint32_t carry = bit;
    for (std::uint32_t& limb : w) {
        const std::uint32_t out = limb >> 31;
        limb = (limb << 1) | carry;
        carry = out;
    }
    if (carry) w.push_back(carry);
}

int DigitCount(U128 v) {
    int n = 0;
    for (; v != 0; v /= 10) ++n;
    return n;
}

}  // namespace

Cents QuotientCents(const Decimal& a, const Decimal& b, const Decimal& divisor) {
    if (a.uncountable || b.uncountable || divisor.uncountable || divisor.digits == 0) return Cents::OutOfRange();
    if (a.digits == 0 || b.digits == 0) return Cents(0);
    // In cents: da × db × 10^shift / dd.
    const int shift = a.exponent + b.exponent - divisor.exponent + 2;
    // The quotient lies in [10^low, 10^(low + 3)): sure beyond the range, or
    // below a tenth of a cent (0), the numbers need not be built at all.
    const int low = DigitCount(a.digits) + DigitCount(b.digits) - DigitCount(divisor.digits) - 2 + shift;
    if (low >= 36) return Cents::OutOfRange();
    if (low + 3 <= -1) return Cents(0);
    WideNumber numerator = WideProduct(WideOf(a.digits), WideOf(b.digits));
    WideNumber denominator = WideOf(divisor.digits);
    TimesPowerOfTen(shift > 0 ? numerator : denominator, shift > 0 ? shift : -shift);
    // Long division bit by bit; the quotient is below 10^38, within 127 bits.
    U128 quotient = 0;
    WideNumber rest;
    for (size_t i = numerator.size() * 32; i-- > 0;) {
        ShiftInBit(rest, (numerator[i / 32] >> (i % 32)) & 1);
        quotient <<= 1;
        if (CompareWide(rest, denominator) >= 0) {
            SubtractWide(rest, denominator);
            quotient |= 1;
        }
    }
    // Half away from zero: up when twice the rest reaches the divisor.
    ShiftInBit(rest, false);
    if (CompareWide(rest, denominator) >= 0) ++quotient;
    if (quotient >= U128(Cents::kLimit)) return Cents::OutOfRange();
    const bool negative = (a.negative != b.negative) != divisor.negative;
    return Cents::FromWide(negative ? -__int128(quotient) : __int128(quotient));
}

QString MoneyQuotient(const QString& a, const QString& b, const QString& divisor) {
    return CentsText(QuotientCents(DecimalOf(a), DecimalOf(b), DecimalOf(divisor)));
}

RangeFault TypedLineFault(const QString& price, const QString& quantity, Cents held, const QString& merged) {
    if (!MoneyCents(price).Countable()) return RangeFault::Price;
    if (!MoneyCents(quantity).Countable()) return RangeFault::Quantity;
    // A quantity is kept as the double that reads back as it: one of more
    // than 15 significant digits would be kept as another number.
    NumberSum typed;
    typed.Add(quantity);
    double stored;
    if (!typed.Stored(&stored)) return RangeFault::Quantity;
    const Cents amount = LineAmountCents(price, QString(), quantity);
    if (!(held + amount).Countable()) return RangeFault::Quantity;
    return merged.isEmpty() ? RangeFault::None : TypedLineFault(price, merged);
}

}  // namespace app
