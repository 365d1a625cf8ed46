#include "app/money.h"

#include <cmath>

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

qint64 MoneyCents(const QString& amountText) {
    const double value = Val(amountText);
    if (!std::isfinite(value) || std::fabs(value) > 9e15) return 0;
    return std::llround(RoundMoney(value, 2) * 100.0);
}

QString CentsText(qint64 cents) {
    const bool negative = cents < 0;
    const quint64 magnitude = negative ? quint64(-(cents + 1)) + 1 : quint64(cents);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(int(magnitude % 100), 2, 10, QLatin1Char('0'));
}

}  // namespace app
