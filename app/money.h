// Amounts in Chinese capital numerals, as the printed slips and lists state
// their totals after "(大写)：".
#pragma once

#include <QString>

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
// point is read by its leading number and formatted "##0.00" first. Never fails.
QString AmountInWords(const QString& amountText);

// Printed page totals are kept exactly in cents: the amount of a money text
// (its leading number, rounded to the fen) and the "##0.00" text of a sum.
qint64 MoneyCents(const QString& amountText);
QString CentsText(qint64 cents);

}  // namespace app
