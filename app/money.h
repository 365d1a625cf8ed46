// Amounts in Chinese capital numerals, as the printed slips and lists state
// their totals after "(大写)：".
#pragma once

#include <QString>
#include <vector>

namespace app {

// The capital numeral of a digit 0..9 (零 壹 贰 叁 肆 伍 陆 柒 捌 玖); empty for
// anything else.
QString CapitalDigit(int digit);
// The unit of a place of the integer part counted from its right end (1 = the
// units digit): "" 拾 佰 仟 万 拾 佰 仟 亿 拾 佰 仟 for places 1 to 12, then 万
// again (万亿) and on in the same cycle; empty for places below 1.
QString CapitalUnit(int place);

// The words of an amount text in the form "##0.00" ("1005.00" -> 壹仟零伍元,
// "10.50" -> 壹拾元零伍角, "0.05" -> 元零伍分, "" -> 元). The integer part is read
// digit by digit, so any length converts; a leading "-" writes 负 before the
// words of the absolute value. A text that is not digits with an optional
// point is read by its leading number and formatted "##0.00" first; a figure
// shown out of range (kOutOfRangeText) stays kOutOfRangeText. Never fails.
QString AmountInWords(const QString& amountText);

// ---------------------------------------------------------------------------
// Money figures built from several stored values are exact: every number is
// taken as the shortest decimal text that reads back as it (what the user
// typed: 0.1 is 0.1, never 0.1000000000000000055), products are multiplied
// exactly, and the result is rounded half away from zero to cents only once,
// at the end. Sums and products are exact at any size on the way; a figure
// that ends at 10^34 yuan or beyond shows kOutOfRangeText (see Cents).

// The text a money figure shows in place of a number when it cannot be
// counted: the figure reaches 10^34 yuan either way, or it is built from a
// number that cannot be read exactly. Read back, it stays such a figure.
inline const QString kOutOfRangeText = QStringLiteral("超出范围");

// Whole cents, exact below 10^36 cents (10^34 yuan) either way. A figure
// beyond is out of range, and so is every sum or difference with it: it shows
// as kOutOfRangeText, never as a number, and never wraps into a figure.
class Cents {
public:
    constexpr Cents(long long cents = 0) : v_(cents) {}
    // Out of range when |cents| >= 10^36.
    static constexpr Cents FromWide(__int128 cents) {
        Cents c;
        c.v_ = InRange(cents) ? cents : kOut;
        return c;
    }
    static constexpr Cents OutOfRange() { return FromWide(kOut); }
    constexpr bool Countable() const { return InRange(v_); }
    // The cents; meaningful only when Countable().
    constexpr __int128 Wide() const { return v_; }
    explicit constexpr operator long long() const { return static_cast<long long>(v_); }

    friend constexpr Cents operator+(Cents a, Cents b) {
        return a.Countable() && b.Countable() ? FromWide(a.v_ + b.v_) : OutOfRange();
    }
    friend constexpr Cents operator-(Cents a, Cents b) {
        return a.Countable() && b.Countable() ? FromWide(a.v_ - b.v_) : OutOfRange();
    }
    constexpr Cents operator-() const { return Countable() ? FromWide(-v_) : OutOfRange(); }
    constexpr Cents& operator+=(Cents b) { return *this = *this + b; }
    constexpr Cents& operator-=(Cents b) { return *this = *this - b; }
    friend constexpr bool operator==(Cents a, Cents b) { return a.v_ == b.v_; }

    static constexpr __int128 kLimit = __int128(1000000000000000000LL) * 1000000000000000000LL;  // 10^36

private:
    static constexpr __int128 kOut = -kLimit * 100;
    static constexpr bool InRange(__int128 v) { return v > -kLimit && v < kLimit; }
    __int128 v_;
};

// A number as an exact decimal: (-1 if negative) × digits × 10^exponent.
// Uncountable: read from kOutOfRangeText, or from a text with significant
// digits beyond the 38th; a sum with it is out of range.
struct Decimal {
    unsigned __int128 digits = 0;
    int exponent = 0;
    bool negative = false;
    bool uncountable = false;
};
// A stored number as its shortest round-trip decimal; 0 for what is not finite.
Decimal DecimalOf(double value);
// The leading number of a text exactly as written ("12.5元" -> 12.5, "abc" ->
// 0); uncountable when a significant digit beyond the 38th is not 0, or when
// the text is kOutOfRangeText.
Decimal DecimalOf(const QString& text);
// A stored number as a number cell shows it (NumberText: at most 15
// significant digits; 0.8999999999999999 is 0.9), exactly.
Decimal ShownNumber(double value);
// The same for a plain number text "[-]digits[.digits]" (what moneysum
// writes), read without a conversion; false, and nothing read, for any other.
bool DecimalOfPlainText(const char* text, int size, Decimal* out);

// The one sum behind every money figure the program shows, prints or exports
// from several values: the statistics, the stock list's totals, the plan and
// slip totals and the profit settlement. The database runs the same sum as the
// aggregate moneysum(x) / moneysum(a, b) (see app/shared.cpp).
class MoneySum {
public:
    void Add(double value);
    // A stored price a times a stored quantity b, the quantity as its number
    // cell shows it (NumberSum); a price of 10^34 yuan or more makes the sum
    // out of range, as it does the line's amount.
    void AddProduct(double a, double b);
    void Add(const Decimal& value);
    void AddProduct(const Decimal& a, const Decimal& b);
    // "##0.00" of the exact sum; "0.00" when nothing was added; never "-0.00";
    // kOutOfRangeText when the sum is out of range or an uncountable number
    // was added.
    QString Text() const;
    Cents RoundedCents() const;

private:
    // Adds m × 10^exponent to the quick part when it fits there.
    bool AddQuick(bool negative, unsigned __int128 m, int exponent);
    void AddExact(bool negative, unsigned __int128 a, unsigned __int128 b, int exponent);

    // Most terms (up to six decimals per factor) land in quick_, in units of
    // 10^-12; the rest, and quick_ when it grows large, in the limbs: base
    // 10^9, limb i worth 10^(9 × (low_ + i)), each signed until normalised.
    __int128 quick_ = 0;
    std::vector<qint64> limbs_;
    int low_ = 0;
    bool uncountable_ = false;
};

// "##0.00" of a × b computed exactly: a line's amount from its price and quantity.
QString MoneyProduct(double a, double b);
QString MoneyProduct(const QString& a, const QString& b);
// A money text's leading number in whole cents, exactly, rounded half away
// from zero; 0 for a text without a number; out of range for a number that
// reaches 10^34 yuan and for kOutOfRangeText.
Cents MoneyCents(const QString& amountText);
// "##0.00" of whole cents; kOutOfRangeText when they are out of range.
QString CentsText(Cents cents);
// What a money box shows once it is left: the typed number "##0.00", read
// exactly as typed. A figure the money range cannot hold stays as typed, so
// the box's own check refuses it and the user sees what was typed.
QString MoneyBoxText(const QString& typed);

// A line's amount as the line lists show it: (price − less) × quantity, each
// price taken as a money cell shows it (its shortest decimal rounded to cents,
// FormatMoney) and the quantity as a number cell shows it, the product rounded
// to cents. The amount cells and every total over them come from here; the
// database runs it as lineamount(price, quantity) and lineamount(price, less,
// quantity). Exact for any stored numbers, so a price stored as 1e23 counts as
// 100000000000000000000000.00 here as in its cell and in moneysum; out of range
// when a price or the amount reaches 10^34 yuan.
Cents LineAmountCents(double price, double less, double quantity);
// The same from the cells' texts (an empty less: none).
Cents LineAmountCents(const QString& price, const QString& less, const QString& quantity);

// The exact sum of numbers as number cells show them: each text's leading
// number added as written (0.1 + 0.2 is 0.3), a text without one adding 0,
// and a stored number as its cell shows it (NumberText: at most 15
// significant digits, so a stored 0.8999999999999999 adds 0.9). The grids'
// column sums, the database's numbersum(x) and every quantity that stock
// moves by (ledger/stockrows.cpp) use it: a stock quantity is counted in
// decimal, as money is.
class NumberSum {
public:
    void Add(const QString& shown);
    // A stored number, as a number cell shows it.
    void Add(double value);
    void Subtract(const QString& shown);
    void Subtract(double value);
    void Add(const NumberSum& other);
    void Subtract(const NumberSum& other);
    // The sum as the nearest double.
    double Value() const;
    // -1, 0 or 1: the sign of the sum.
    int Sign() const;
    // The sum written as a number cell writes one (no exponent, no trailing
    // zeros: "0.9", "-2", "0"), with every digit it has, more than 15 too.
    QString Text() const;
    // The sum as a quantity is stored: the double that reads back, and shows,
    // as the exact sum. False when there is none: the sum needs more than 15
    // significant digits (80 less 1e-40), lies beyond the range of a stored
    // number, or a text could not be read exactly.
    bool Stored(double* value) const;

private:
    void AddDecimal(bool negative, unsigned __int128 digits, int exponent);
    void AddText(const QString& shown, bool negative);
    void AddStored(double value, bool negative);
    void AddSum(const NumberSum& other, bool negative);
    // Adds value in binary: the sum is no longer exact.
    void AddApprox(double value);

    // The sum is m_ × 10^e_, exactly; a sum that leaves 128 bits on the way
    // is carried on as approx_ alone.
    __int128 m_ = 0;
    int e_ = 0;
    bool inexact_ = false;
    double approx_ = 0;
};

// ---------------------------------------------------------------------------
// Quotients: a price from its rate and a rate from its price, computed
// exactly from the decimal numbers as written and rounded once.

// a × b / divisor in whole cents, exact, rounded half away from zero once:
// 1.50 × 95 / 100 is 1.43 (1.425), never 1.42. Out of range when the quotient
// reaches 10^34 yuan, when a number is uncountable, or when the divisor is 0.
Cents QuotientCents(const Decimal& a, const Decimal& b, const Decimal& divisor);
// "##0.00" of the same from the leading numbers of three texts, read as
// DecimalOf reads a typed number; kOutOfRangeText where QuotientCents is out
// of range.
QString MoneyQuotient(const QString& a, const QString& b, const QString& divisor);

// ---------------------------------------------------------------------------
// Typed numbers the money range must hold. Every dialog that keeps a typed
// price, quantity or amount asks this before it keeps anything, and refuses
// the box at fault with that box's message.

enum class RangeFault { None, Price, Quantity };
// Which of a typed line's figures cannot be counted: the price, or the
// quantity, when the number itself reaches 10^34 (or cannot be read exactly,
// or, the quantity, cannot be stored exactly: NumberSum::Stored),
// also where the amount would be 0; else the quantity when the amount price ×
// quantity, or `held` (the total the line is added to) with that amount, is
// out of range. None when all can be counted. merged: the quantity of the
// equal line the typed one joins, if it joins one; that line's amount at the
// price must be countable too.
RangeFault TypedLineFault(const QString& price, const QString& quantity = QString(), Cents held = Cents(0),
                          const QString& merged = QString());

}  // namespace app
