// Text and money helpers shared by every window.
#pragma once

#include <QString>
#include <QStringList>

class QFont;

class QDate;

namespace app {

// A typed number by its leading numeric part: "12.5元" -> 12.5, "abc" -> 0,
// " 3" -> 3, "-2e1x" -> -20, "" -> 0.
double Val(const QString& text);
// True when the text starts with a number (after leading blanks).
bool HasLeadingNumber(const QString& text);
// The leading number's own characters ("  -2e1x" -> "-2e1"); empty when there is none.
QStringView LeadingNumberText(const QString& text);

// "##0.00": two decimals, no thousands separator, half away from zero on the
// shortest decimal that reads back as the value, which is what was typed
// (2.675 -> "2.68", 1.005 -> "1.01", -0.005 -> "-0.01", 1e23 ->
// "100000000000000000000000.00"). A value whose figure reaches 10^34 yuan
// shows kOutOfRangeText (app/money.h), as every total over it does. Every
// money cell shows a stored number through it.
QString FormatMoney(double value);
// Rounds the same shortest decimal to `decimals` places the same way and
// formats with exactly that many, at any size.
QString FormatFixed(double value, int decimals);
// A number as a grid shows it: at most 15 significant digits, no exponent, no
// trailing zeros (12 -> "12", 12.5 -> "12.5", 0.1 + 0.2 -> "0.3"). A value that
// is not finite shows "0"; FormatMoney/FormatFixed show it as "0.00".
QString NumberText(double value);
// Rounds half away from zero on the decimal value.
double RoundMoney(double value, int decimals = 2);

// Trimming and splitting at the ordinary blank U+0020 only.
QString TrimBlanks(const QString& s);
QString TrimLeftBlanks(const QString& s);
QString TrimRightBlanks(const QString& s);
// Whether two codes are one as the database compares them: without the
// surrounding blanks and without regard to letter case.
bool SameText(const QString& a, const QString& b);
// Splits at every blank, keeping empty pieces ("a  b" -> "a", "", "b").
QStringList SplitBlanks(const QString& s);

// The date text "yyyy-mm-dd" of today.
QString TodayText();
// A date in the short form of the Chinese (China) locale ("2026/12/16"),
// whatever the machine's own locale is.
QString ShortDateText(const QDate& date);

// Fonts named by the forms (宋体, 楷体_GB2312) map to installed CJK faces.
void InstallFontSubstitutions();
QFont SongFont(double pointSize);
QFont KaiFont(double pointSize);

// Display width of a character as the printouts count it: 1 for what code page
// 936 stores in one byte, 2 for what it stores in two (Chinese characters,
// full-width signs) and for the character of code 0; 1 for a character that
// code page 936 cannot store.
int DisplayWidth(char32_t c);
// The display width of a text: its characters' widths added up.
int DisplayWidth(const QString& text);

// A cell text split into at most two printed lines by display width. Each line
// takes characters while the width taken so far is below its limit, so a line
// ends at the limit or one past it; what fits neither line is dropped.
struct WrappedText {
    bool fits = true;   // the whole text is line 1
    QString line1;
    QString line2;      // empty when it fits
};
WrappedText DisplayWidthWrap(const QString& text, int limit, int secondLimit = -1);
// The same wrap over as many lines as a text takes, nothing dropped: line 1 at
// most firstLimit wide, every later line at most limit. A line ends where the
// wrap ends it, or one character sooner when that character is double-width
// and would pass the limit (it begins the next line).
QStringList DisplayWidthLines(const QString& text, int firstLimit, int limit);

}  // namespace app
