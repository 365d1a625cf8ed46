// Amounts in capital numerals and the display-width wrap of printed cells.
#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <cstring>

#include "app/grid.h"
#include "app/money.h"
#include "app/textutil.h"
#include "tests/support.h"

using namespace app;

using Lines = QList<QPair<double, double>>;

// Qt Test fixture: QTEST_MAIN runs each private slot as a test. A slot ending in _data fills rows
// of named columns, and the slot of the same name without the suffix reads one row at a time
// through QFETCH, in the column types declared.
class TestMoney : public QObject {
    Q_OBJECT

private slots:
    void amountInWords_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        // Expected words follow a few rules. When digits are skipped before a nonzero one, a
        // single 零 goes in (1005 gives 壹仟零伍元). A whole zero group followed by a group whose top
        // digit is set adds none (100001000 gives 壹亿壹仟元, but 100000100 gives 壹亿零壹佰元). 元 is always
        // written, even for a zero integer part. A zero 角 or an integer part ending in 0 puts one
        // 零 before the fraction (10.50 gives 零伍角, 15.50 gives 伍角).
        const char* table[][2] = {
            {"1005.00", "壹仟零伍元"},
            {"10.50", "壹拾元零伍角"},
            {"0.05", "元零伍分"},
            {"100000.00", "壹拾万元"},
            {"0.00", "元"},
            {"120000000.00", "壹亿贰仟万元"},
            {"15.50", "壹拾伍元伍角"},
            {"10.05", "壹拾元零伍分"},
            {"0.50", "元零伍角"},
            {"100.10", "壹佰元零壹角"},
            {"100005.00", "壹拾万零伍元"},
            {"1001000.00", "壹佰万零壹仟元"},
            {"10010000.00", "壹仟零壹万元"},
            {"101000000.00", "壹亿零壹佰万元"},
            {"100000100.00", "壹亿零壹佰元"},
            {"100001000.00", "壹亿壹仟元"},
            {"1000000005.00", "壹拾亿零伍元"},
            {"123456789.12", "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分"},
            {"1.00", "壹元"},
            {"100000000.00", "壹亿元"},
            {"1000000000.00", "壹拾亿元"},
            {"1000.01", "壹仟元零壹分"},
            {"", "元"},
            {"2147483647.00", "贰拾壹亿肆仟柒佰肆拾捌万叁仟陆佰肆拾柒元"},
            {"12.34", "壹拾贰元叁角肆分"},
            {"120.05", "壹佰贰拾元零伍分"},
            {"1050.00", "壹仟零伍拾元"},
            {"100100.00", "壹拾万零壹佰元"},
            {"101234.00", "壹拾万零壹仟贰佰叁拾肆元"},
            {"100010000.00", "壹亿零壹万元"},
            {"123456.80", "壹拾贰万叁仟肆佰伍拾陆元捌角"},
            // beyond the 32-bit range the digits are still read one by one
            {"2147483648.00", "贰拾壹亿肆仟柒佰肆拾捌万叁仟陆佰肆拾捌元"},
            {"9999999999.99", "玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
            {"5000000000.50", "伍拾亿元零伍角"},
            {"123456789012.00", "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零壹拾贰元"},
            // negatives: 负 before the words of the absolute value
            {"-1005.00", "负壹仟零伍元"},
            {"-0.05", "负元零伍分"},
            {"-2147483649.00", "负贰拾壹亿肆仟柒佰肆拾捌万叁仟陆佰肆拾玖元"},
            {"-0.00", "元"},
            // texts not in the "##0.00" form are read by their number first
            {"12.5", "壹拾贰元伍角"},
            {"7", "柒元"},
            {"1,005.00", "壹元"},
            {"abc", "元"},
            {" 3.456", "叁元肆角陆分"},
        };
        // row[0][0] is the amount's first character, so the empty amount gets the tag "empty"
        // instead of a blank row name.
        for (auto& row : table)
            QTest::newRow(row[0][0] ? row[0] : "empty") << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }
    void amountInWords() {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        // The table's tail pins how loose texts are read: only the leading number counts.
        // "1,005.00" stops at the comma and is 1, leading blanks are skipped, and " 3.456" is
        // rounded half up to 3.46 before the words. A zero, even "-0.00", carries no 负.
        QCOMPARE(AmountInWords(amount), words);
    }

    // MoneyCents rounds to whole cents half away from zero: -10.505 is -1050.5 cents, which
    // becomes -1051. A text without a leading number counts as 0.
    void cents() {
        QCOMPARE(qint64(MoneyCents(QStringLiteral("123456.78"))), 12345678LL);
        QCOMPARE(qint64(MoneyCents(QStringLiteral("0.10"))), 10LL);
        QCOMPARE(qint64(MoneyCents(QStringLiteral("-10.505"))), -1051LL);
        QCOMPARE(qint64(MoneyCents(QStringLiteral("abc"))), 0LL);
        // thirty lines of 0.10 are 3.00, and a cent on a million is kept
        Cents sum = 0;
        // The sum is kept in whole cents (30 × 10 = 300), so no binary fraction can make it show
        // anything but 3.00.
        for (int i = 0; i < 30; ++i) sum += MoneyCents(QStringLiteral("0.10"));
        QCOMPARE(CentsText(sum), QStringLiteral("3.00"));
        // 123456789 + 1 = 123456790 cents, shown with the point placed two digits from the right.
        QCOMPARE(CentsText(MoneyCents(QStringLiteral("1234567.89")) + MoneyCents(QStringLiteral("0.01"))),
                 QStringLiteral("1234567.90"));
        QCOMPARE(CentsText(-5), QStringLiteral("-0.05"));
        QCOMPARE(CentsText(0), QStringLiteral("0.00"));
        QCOMPARE(CentsText(999999999999LL), QStringLiteral("9999999999.99"));
        // beyond 64 bits nothing wraps
        const QString huge = QStringLiteral("1999999999800000000.00");
        QCOMPARE(CentsText(MoneyCents(huge)), huge);
        QCOMPARE(CentsText(-MoneyCents(huge) - 1), QStringLiteral("-1999999999800000000.01"));
    }

    // Cents count exactly below 10^34 yuan; beyond, a figure is out of range
    // and stays so through every sum, difference and reading: it never shows
    // as a number, and never wraps or caps into one.
    void centsOutOfRange_data() {
        // The rows bracket the bound: 34 nines with .994 round down and stay countable, while .995
        // rounds up to 10^34 and does not. Digits past the 38th significant one matter only when
        // one of them is nonzero. Leading zeros after the point do not count as significant, so
        // 0.000…5 is an ordinary 0.00.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString nines(34, '9');
        QTest::newRow("34 digits") << nines + ".994" << nines + ".99";
        QTest::newRow("negative 34 digits") << "-" + nines + ".99" << "-" + nines + ".99";
        QTest::newRow("rounds up to 10^34") << nines + ".995" << kOutOfRangeText;
        QTest::newRow("35 digits") << "1" + QString(34, '0') << kOutOfRangeText;
        QTest::newRow("negative 35 digits") << "-1" + QString(34, '0') << kOutOfRangeText;
        QTest::newRow("10^37 cents, the old cap") << "1" + QString(35, '0') << kOutOfRangeText;
        QTest::newRow("exponent") << "1e40" << kOutOfRangeText;
        // The out-of-range text read again stays out of range, with or without blanks, so a figure
        // printed and re-read cannot turn into a number.
        QTest::newRow("the text of a figure out of range") << kOutOfRangeText << kOutOfRangeText;
        QTest::newRow("with blanks") << " " + kOutOfRangeText + " " << kOutOfRangeText;
        QTest::newRow("a digit beyond the 38th") << "1." + QString(39, '0') + "1" << kOutOfRangeText;
        QTest::newRow("zeros beyond the 38th") << "1." + QString(45, '0') << "1.00";
        QTest::newRow("leading zeros are not significant") << "0." + QString(40, '0') + "5" << "0.00";
    }
    void centsOutOfRange() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        const Cents cents = MoneyCents(text);
        QCOMPARE(CentsText(cents), shown);
        QCOMPARE(cents.Countable(), shown != kOutOfRangeText);
        // MoneyProduct by "1" must give what the plain reading shows, for figures in range and out
        // of it alike.
        QCOMPARE(MoneyProduct(text, QStringLiteral("1")), shown);
        // the words of a figure out of range say so
        if (!cents.Countable()) QCOMPARE(AmountInWords(CentsText(cents)), kOutOfRangeText);
        // nothing brings an uncountable figure back into range
        if (!cents.Countable()) {
            // Every result here would be an ordinary number for countable figures; cents - cents
            // would be zero. Out of range, each stays uncountable, because any operand out of
            // range makes the result out of range.
            for (const Cents& c : {cents + 1, cents - cents, -cents, Cents(5) - cents, cents + (-cents)})
                QCOMPARE(CentsText(c), kOutOfRangeText);
            // The compound assignments follow the same rule as the binary operators: adding and
            // then removing the figure leaves 7 out of range, not 7.
            Cents sum = 7;
            sum += cents;
            sum -= cents;
            QCOMPARE(CentsText(sum), kOutOfRangeText);
        }
    }

    void centsArithmeticAtTheLimit() {
        // top is 10^36 - 1 cents, the largest countable figure. One cent more is 10^34 yuan, the
        // first figure out of range.
        const Cents top = MoneyCents(QString(34, '9') + ".99");
        QVERIFY(top.Countable());
        QCOMPARE(CentsText(top - 1 + 1), CentsText(top));
        QVERIFY(!(top + 1).Countable());
        QVERIFY(!(-top - 1).Countable());
        // The difference of two countable figures is countable even at the limit; only the results
        // past the bound fall out.
        QVERIFY((top - top).Countable());
        QCOMPARE(CentsText(top + (-top)), QStringLiteral("0.00"));
        // the sum of the two largest figures does not wrap into a number
        QCOMPARE(CentsText(top + top), kOutOfRangeText);
        QCOMPARE(CentsText(-top - top), kOutOfRangeText);
    }

    // Sums of money: each stored number taken as typed, products exact, one
    // rounding half away from zero at the end. Each row: the lines (price,
    // quantity), the sum of the products, and what binary doubles would show.
    void exactSums_data() {
        // Each line's price × quantity is added exactly, with the one rounding done by Text and
        // RoundedCents. Both must agree with the database's moneysum over the same doubles.
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("sum");
        using L = Lines;
        // 1.5 × 39.21666666666667 = 58.825000000000005, a hair above the half cent, so the sum
        // shows 58.83.
        const double third = 117.65 / 3;  // a price stored as 39.21666666666667
        // 4480.75 × 0.5 = 2240.375 exactly, and half away from zero gives 2240.38.
        QTest::newRow("half of 4480.75") << L{{4480.75, 0.5}} << "2240.38";
        QTest::newRow("1.5 x a price of many decimals") << L{{third, 1.5}} << "58.83";
        // 1.005 + 1.005 + 1.005 = 3.015 when the decimals are taken as typed; the single rounding
        // at the end gives 3.02.
        QTest::newRow("three products ending in .005")
            << L{{10.05, 0.1}, {0.335, 3}, {1.005, 1}} << "3.02";
        QTest::newRow("a whole half cent below zero") << L{{-0.005, 1}} << "-0.01";
        // 0.005 - 0.01 = -0.005, a half cent that rounds away from zero to -0.01.
        QTest::newRow("half cent from a difference") << L{{0.005, 1}, {-0.01, 1}} << "-0.01";
        // -0.005 + 10^-20 is just inside the half cent, so it rounds to zero, and zero is shown
        // without a sign.
        QTest::newRow("just short of a half cent") << L{{-0.005, 1}, {1e-20, 1}} << "0.00";
        // 0.004999 + 0.000001000001 = 0.005000000001, just past the half cent, so 0.01.
        QTest::newRow("just past a half cent") << L{{0.004999, 1}, {1.000001e-6, 1}} << "0.01";
        QTest::newRow("no line") << L{} << "0.00";
        QTest::newRow("zero stays unsigned") << L{{-0.001, 1}} << "0.00";
        QTest::newRow("0.1 + 0.2") << L{{0.1, 1}, {0.2, 1}} << "0.30";
        // The price is read as 0.3333333333333333; three of them make 0.9999999999999999, which
        // rounds to 1.00.
        QTest::newRow("a third three times") << L{{1.0 / 3, 3}} << "1.00";
        // 12.34 × 0.125 = 1.5425 and 7.77 × 2.5 = 19.425; together 20.9675, which rounds to 20.97.
        QTest::newRow("fractional quantities") << L{{12.34, 0.125}, {7.77, 2.5}} << "20.97";
        // Each product is 999999999900000000, and their sum of 19 digits needs more than 64 bits
        // of cents.
        QTest::newRow("boxes at their limits")
            << L{{100000000, 9999999999.0}, {100000000, 9999999999.0}} << "1999999999800000000.00";
        QTest::newRow("limit less a cent") << L{{100000000, 9999999999.0}, {-0.01, 1}} << "999999999899999999.99";
        // lines in range whose running sum leaves it on the way
        QTest::newRow("large lines that cancel")
            << L{{9e33, 1}, {9e33, 1}, {-9e33, 1}, {-9e33, 1}, {0.015, 1}} << "0.02";
        // a price beyond the range is a line that cannot be counted, cancelled or not
        QTest::newRow("huge prices and a tiny one") << L{{1e300, 1}, {-1e300, 1}, {0.015, 1}} << QString(kOutOfRangeText);
        // a quantity counts as its cell shows it: 0.7 + 0.2 summed in binary is 0.9
        QTest::newRow("quantity stored as 0.8999999999999999") << L{{0.05, 0.7 + 0.2}} << "0.05";
        // The quantity is about 1.1 × 10^-16, so the line is about 1.1 × 10^-10 and shows 0.00.
        QTest::newRow("quantity left below zero by binary") << L{{1e6, 0.9 - (0.7 + 0.2)}} << "0.00";
    }
    void exactSums() {
        QFETCH(Lines, lines);
        QFETCH(QString, sum);
        MoneySum products;
        for (const auto& [price, quantity] : lines) products.AddProduct(price, quantity);
        QCOMPARE(products.Text(), sum);
        QCOMPARE(CentsText(products.RoundedCents()), sum);

        // the same sum in the database, over the stored numbers
        testing_support::TempDatabase db;
        QVERIFY(testing_support::Exec(QStringLiteral("create table t(a real, b real)")));
        for (const auto& [price, quantity] : lines)
            QVERIFY(testing_support::Exec(QStringLiteral("insert into t values(?,?)"), QVariantList{price, quantity}));
        // The real columns hold the same doubles that AddProduct took, so the SQL moneysum over
        // (price, quantity) must produce the same text as the in-memory sum.
        QCOMPARE(testing_support::Rows(QStringLiteral("select moneysum(a,b) from t")), QStringList{sum});
        // a single factor, and a text of the user's own
        if (lines.size() == 1 && lines[0].second == 1)
            QCOMPARE(testing_support::Rows(QStringLiteral("select moneysum(a) from t")), QStringList{sum});
    }

    void exactSumOfManyLines() {
        MoneySum sum, tenths;
        for (int i = 0; i < 100000; ++i) {
            // 100000 × 0.015 = 1500.000 exactly; the further 0.005 below makes 1500.005, which
            // rounds to 1500.01.
            sum.AddProduct(0.015, 1);  // 1500.00 exactly; binary doubles drift off it
            tenths.Add(0.1);
        }
        sum.AddProduct(0.005, 1);
        QCOMPARE(sum.Text(), QStringLiteral("1500.01"));
        QCOMPARE(tenths.Text(), QStringLiteral("10000.00"));
        // texts as written, exponents and wide integers included
        MoneySum texts;
        // DecimalOf reads the leading number: "1元" is 1, and " 2.5e-3x" skips the blank, takes the
        // exponent and stops at x, giving 0.0025. 99999999999999999999.995 + 0.0025 = …999.9975,
        // which rounds up to 10^20.
        texts.AddProduct(DecimalOf(QStringLiteral("99999999999999999999.995")), DecimalOf(QStringLiteral("1元")));
        texts.Add(DecimalOf(QStringLiteral(" 2.5e-3x")));
        QCOMPARE(texts.Text(), QStringLiteral("100000000000000000000.00"));
        QCOMPARE(MoneyProduct(QStringLiteral("0.5"), QStringLiteral("4480.75")), QStringLiteral("2240.38"));
        // The double overload reads 1e8 and 9999999999 as their shortest decimals and multiplies
        // them exactly.
        QCOMPARE(MoneyProduct(100000000, 9999999999.0), QStringLiteral("999999999900000000.00"));
    }

    // Sums of texts as written (what moneysum adds up over grouped sums and
    // money texts): exact at any size on the way, and out of range only at the
    // end, or when a text cannot be read exactly.
    void textSums_data() {
        // A running sum of texts may pass 10^34 and come back, as the 1e300 row shows. By
        // contrast, a 1e300 price in exactSums leaves the sum out of range even when cancelled.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("sum");
        const QString v28 = QStringLiteral("1234567890123456789012345678.9");
        const QString nines(34, '9');
        // Text always shows two decimals, so a 28-digit figure with one decimal comes back with a
        // trailing 0.
        QTest::newRow("28 digits sum to themselves") << QStringList{v28} << v28 + "0";
        QTest::newRow("28 digits twice") << QStringList{v28, v28} << "2469135780246913578024691357.80";
        QTest::newRow("28 digits less themselves") << QStringList{v28, "-" + v28, "0.015"} << "0.02";
        QTest::newRow("the largest") << QStringList{nines + ".994"} << nines + ".99";
        // nines + 0.99 + 0.004 = nines.994, which rounds down to the largest figure in range;
        // 0.995 instead would round up to 10^34.
        QTest::newRow("the largest by two") << QStringList{nines, "0.99", "0.004"} << nines + ".99";
        QTest::newRow("rounds to 10^34") << QStringList{nines, "0.995"} << kOutOfRangeText;
        // The running sum reaches about 2 × 10^34 and returns to 1; only the final figure is
        // judged.
        QTest::newRow("out of range and back") << QStringList{nines, nines, "1", "-" + nines, "-" + nines} << "1.00";
        QTest::newRow("far out and back") << QStringList{"1e300", "0.5", "-1e300"} << "0.50";
        // Reading the out-of-range text makes the whole sum uncountable, whatever else is added.
        QTest::newRow("an out-of-range figure added") << QStringList{"1", kOutOfRangeText, "2"} << kOutOfRangeText;
        QTest::newRow("a digit beyond the 38th") << QStringList{"1", "1." + QString(39, '0') + "1"} << kOutOfRangeText;
    }
    void textSums() {
        QFETCH(QStringList, texts);
        QFETCH(QString, sum);
        MoneySum money;
        for (const QString& t : texts) money.Add(DecimalOf(t));
        QCOMPARE(money.Text(), sum);
        QCOMPARE(CentsText(money.RoundedCents()), sum);

        testing_support::TempDatabase db;
        QVERIFY(testing_support::Exec(QStringLiteral("create table t(x text)")));
        // The texts go into a text column, so the SQL moneysum reads them as written rather than
        // as doubles.
        for (const QString& t : texts) QVERIFY(testing_support::Exec(QStringLiteral("insert into t values(?)"), {t}));
        QCOMPARE(testing_support::Rows(QStringLiteral("select moneysum(x) from t")), QStringList{sum});
    }

    // A line's amount from the stored numbers is the amount of the texts the
    // cells show, and the database's lineamount and numbersum agree with the
    // grid's cells and column sums.
    void lineAmounts_data() {
        // The amount is (price - less) × quantity, where price and less are first taken at the
        // cents their money cells show. 15.00 - 12.01 = 2.99, and 2.99 × 4 = 11.96.
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("less");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::newRow("plain") << 12.5 << 0.0 << 3.0 << "37.50";
        QTest::newRow("price shown rounded up") << 12.006 << 0.0 << 1.0 << "12.01";
        QTest::newRow("half a cent of the product") << 0.35 << 0.0 << 0.5 << "0.18";
        QTest::newRow("negative half a cent") << -0.35 << 0.0 << 0.5 << "-0.18";
        QTest::newRow("discount of shown prices") << 15.0 << 12.006 << 4.0 << "11.96";
        // The double 2.675 lies just under 2.675, but its cell shows 2.68, and the amount follows
        // the cell.
        QTest::newRow("price below its shown rounding") << 2.675 << 0.0 << 1.0 << "2.68";
        // The price counts as its shown 1.23, so 1000 of them make 1230.00, not 1234.57.
        QTest::newRow("six decimals") << 1.234567 << 0.0 << 1000.0 << "1230.00";
        // 0.3 - 0.1 is stored as 0.19999999999999998 but counts as the shown 0.2, so 10 × 0.2 =
        // 2.00.
        QTest::newRow("quantity as shown, not as stored") << 10.0 << 0.0 << 0.3 - 0.1 << "2.00";
        QTest::newRow("quantity of sixteen digits") << 1.0 << 0.0 << 1234567890.123456 << "1234567890.12";
        QTest::newRow("tiny quantity") << 100.0 << 0.0 << 0.000000125 << "0.00";
        // 99999999.99 × 99999999 = 9999999999000000 - 99999999.99 = 9999999899000000.01.
        QTest::newRow("huge") << 99999999.99 << 0.0 << 99999999.0 << "9999999899000000.01";
        // A NaN quantity yields 0.00; in the database it is stored as a null value.
        QTest::newRow("not a number") << 5.0 << 0.0 << std::nan("") << "0.00";
        // prices whose cents times the quantity's digits pass 128 bits; a
        // money cell shows such a price as its shortest decimal
        QTest::newRow("price near 10^25, six decimals")
            << 3.7163072504805467e25 << 0.0 << -821599.735 << "-30533170521733957913751245000000.00";
        // The price taken as its shortest decimal is 37163072504805467000000000; less 1.50 and
        // times 0.001 gives …466999999.9985, which rounds up to …467000000.00.
        QTest::newRow("price near 10^25 less a price")
            << 3.7163072504805467e25 << 1.5 << 0.001 << "37163072504805467000000.00";
        // 2^110 × 7.7 is about 9.995 × 10^33, still 34 digits; × 7.71 passes 10^34.
        const double p110 = std::ldexp(1.0, 110);   // 1.298074214633707e33
        QTest::newRow("amount of 34 digits") << p110 << 0.0 << 7.7 << "9995171452679543900000000000000000.00";
        QTest::newRow("amount of 35 digits") << p110 << 0.0 << 7.71 << QString(kOutOfRangeText);
        // A price beyond the range makes the amount out of range even with quantity 0; it does not
        // become 0.00.
        QTest::newRow("price of 35 digits, no quantity") << 1e35 << 0.0 << 0.0 << QString(kOutOfRangeText);
        QTest::newRow("far beyond") << 1e300 << 0.0 << -1e300 << QString(kOutOfRangeText);
    }
    void lineAmounts() {
        QFETCH(double, price);
        QFETCH(double, less);
        QFETCH(double, quantity);
        QFETCH(QString, amount);
        QCOMPARE(CentsText(LineAmountCents(price, less, quantity)), amount);
        // The same line through the text overload, the way a slip view computes it. When there is
        // no discount, an empty text stands for it, so both the two-term and three-term forms are
        // covered.
        const QString shown = CentsText(LineAmountCents(FormatMoney(price), less == 0 ? QString() : FormatMoney(less),
                                                        NumberText(quantity)));
        QCOMPARE(shown, amount);

        testing_support::TempDatabase db;
        QVERIFY(testing_support::Exec(QStringLiteral("create table t(a, b, q)")));
        QVERIFY(testing_support::Exec(QStringLiteral("insert into t values(?,?,?)"),
                                      QVariantList{price, less, std::isnan(quantity) ? QVariant() : QVariant(quantity)}));
        // Two-argument lineamount has no discount term; the three-argument form takes the discount
        // as its middle argument.
        const QString sql = less == 0 ? QStringLiteral("select moneysum(lineamount(a,q)) from t")
                                      : QStringLiteral("select moneysum(lineamount(a,b,q)) from t");
        QCOMPARE(testing_support::Rows(sql), QStringList{amount});
    }

    // a × b / divisor exactly, rounded once half away from zero: the sales
    // line's discounted price and its back-computed rate.
    void quotients_data() {
        // MoneyQuotient(a, b, divisor) is a × b / divisor on the texts exactly, rounded once to
        // cents half away from zero. 1.50 × 95 / 100 = 1.425 gives 1.43, and 1.43 × 100 / 1.50 =
        // 95.333… gives 95.33.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("divisor");
        QTest::addColumn<QString>("result");
        QTest::newRow("price at a rate, half up") << "1.50" << "95.00" << "100" << "1.43";
        QTest::newRow("price at a rate, down") << "12.34" << "95.00" << "100" << "11.72";
        QTest::newRow("rate of a price, half up") << "0.09" << "100" << "1.60" << "5.63";
        QTest::newRow("rate of a price, repeating") << "1.43" << "100" << "1.50" << "95.33";
        QTest::newRow("two thirds, up") << "2" << "1" << "3" << "0.67";
        QTest::newRow("one third of a cent") << "0.01" << "1" << "3" << "0.00";
        // The text is read exactly, just under a half cent, so it rounds to 0.00.
        QTest::newRow("just below half a cent") << "0.004999999999999999" << "1" << "1" << "0.00";
        QTest::newRow("negative half away from zero") << "-1.50" << "95" << "100" << "-1.43";
        // Two negative signs cancel: -0.09 × 100 / -1.60 = 5.625, which gives 5.63.
        QTest::newRow("two negatives") << "-0.09" << "100" << "-1.60" << "5.63";
        QTest::newRow("negative tiny is 0.00") << "-0.001" << "1" << "1" << "0.00";
        QTest::newRow("zero") << "0" << "95" << "100" << "0.00";
        // A zero divisor, or a divisor text with no number, gives the out-of-range text instead of
        // a figure.
        QTest::newRow("by zero") << "1.50" << "95" << "0" << QString(kOutOfRangeText);
        QTest::newRow("by nothing") << "1.50" << "95" << "abc" << QString(kOutOfRangeText);
        // Exponents far past a double's range still work: 10^-5000 × 3 / (2 × 10^-5000) = 1.5.
        QTest::newRow("exponents cancel") << "1e-5000" << "3" << "2e-5000" << "1.50";
        QTest::newRow("tiny quotient") << "1" << "1" << "1e300" << "0.00";
        // A 38-digit dividend over a 38-digit divisor is exactly 10, with no rounding.
        QTest::newRow("38 digits each") << "12345678901234567890123456789012345678" << "1"
                                        << "1234567890123456789012345678901234567.8" << "10.00";
        QTest::newRow("largest in range") << "9999999999999999999999999999999999.994" << "1" << "1"
                                          << "9999999999999999999999999999999999.99";
        QTest::newRow("rounds up to the range") << "9999999999999999999999999999999999.995" << "1" << "1"
                                                << QString(kOutOfRangeText);
        QTest::newRow("beyond") << "1e34" << "100" << "100" << QString(kOutOfRangeText);
        // 10^99999 / 10^-99999 = 10^199998, far out of range.
        QTest::newRow("far beyond") << "1e99999" << "1" << "1e-99999" << QString(kOutOfRangeText);
        QTest::newRow("uncountable") << QString(kOutOfRangeText) << "1" << "1" << QString(kOutOfRangeText);
    }
    // A money box once left shows the typed number "##0.00", read as typed,
    // never through a double; what the range cannot hold stays as typed.
    void moneyBoxes_data() {
        // MoneyBoxText shows a typed box as "##0.00" by reading the text as a decimal. So 1.005
        // rounds to 1.01, and 17- or 20-digit figures keep every digit.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "12.5" << "12.50";
        // Leading blanks and a trailing unit word are dropped from the reading.
        QTest::newRow("unit word") << " 12.5元" << "12.50";
        QTest::newRow("half cent up") << "1.005" << "1.01";
        QTest::newRow("half cent down, negative") << "-2.675" << "-2.68";
        QTest::newRow("seventeen digits") << "12345678901234567.891" << "12345678901234567.89";
        QTest::newRow("twenty digits") << "98765432109876543210.125" << "98765432109876543210.13";
        QTest::newRow("tiny negative") << "-0.001" << "0.00";
        QTest::newRow("no number") << "abc" << "0.00";
        QTest::newRow("largest in range") << "9999999999999999999999999999999999.994"
                                          << "9999999999999999999999999999999999.99";
        // A text that does not fit the range is left exactly as typed, unlike a text with no
        // number, which shows 0.00.
        QTest::newRow("10^34 stays as typed") << "1e34" << "1e34";
        QTest::newRow("beyond stays as typed") << "1e400" << "1e400";
    }
    void moneyBoxes() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(MoneyBoxText(typed), shown);
    }

    void quotients() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, divisor);
        QFETCH(QString, result);
        QCOMPARE(MoneyQuotient(a, b, divisor), result);
    }

    // Over many values: a × b / 1 is the exact product, and a × 100 / 100
    // the amount a shows.
    void quotientsAgreeWithProducts() {
        // A fixed seed gives the same 20000 pairs on every run. a is an integer from -10^9 to 10^9
        // with three decimals, and b is below 100000 with four.
        QRandomGenerator random(35);
        for (int i = 0; i < 20000; ++i) {
            // rightJustified pads the random decimals with zeros, so 5 becomes ".005" rather than
            // ".5".
            const QString a = QString::number(qint64(random.generate64() % 2000000001) - 1000000000) + QLatin1Char('.') +
                              QString::number(random.bounded(1000)).rightJustified(3, QLatin1Char('0'));
            const QString b = QString::number(random.bounded(100000)) + QLatin1Char('.') +
                              QString::number(random.bounded(10000)).rightJustified(4, QLatin1Char('0'));
            // Dividing by 1 must add no rounding of its own to the exact product.
            QCOMPARE(MoneyQuotient(a, b, QStringLiteral("1")), MoneyProduct(a, b));
            // a × 100 / 100 gives back a itself, so its cents must match the plain reading of a,
            // its third decimal included.
            QCOMPARE(MoneyQuotient(a, QStringLiteral("100"), QStringLiteral("100")), CentsText(MoneyCents(a)));
        }
    }

    // A stored number is read one way everywhere: as the shortest decimal that
    // reads back as it. Its money cell, the line amount from the cells (the
    // slip views), lineamount (the line lists), the slip views' totals and the
    // statistics' exact products all show the same figure, or all "超出范围".
    void storedNumbersReadOneWay_data() {
        // cell is what FormatMoney shows for the stored price, and amount is price × quantity.
        // Every route here must reach the same text.
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("amount");
        const QString out = kOutOfRangeText;
        // The double nearest 10^23 is 99999999999999991611392, but its shortest decimal is 1e23,
        // so the cell shows 10^23 exactly.
        QTest::newRow("1e23") << 1e23 << 1.0 << "100000000000000000000000.00" << "100000000000000000000000.00";
        QTest::newRow("price near 10^25 times three")
            << 3.7163072504805467e25 << 3.0 << "37163072504805467000000000.00" << "111489217514416401000000000.00";
        // 2^60 = 1152921504606846976, whose shortest decimal is 1.152921504606847e18. The cell
        // shows that, and twice it is 2305843009213694000.
        QTest::newRow("2^60 twice") << std::ldexp(1.0, 60) << 2.0 << "1152921504606847000.00" << "2305843009213694000.00";
        // The double just below 10^34 reads as 9.999999999999998e33, still inside the range.
        QTest::newRow("largest below 10^34") << std::nextafter(1e34, 0.0) << 1.0
                                             << "9999999999999998000000000000000000.00"
                                             << "9999999999999998000000000000000000.00";
        QTest::newRow("10^34") << 1e34 << 1.0 << out << out;
        QTest::newRow("-10^34") << -1e34 << 2.0 << out << out;
        QTest::newRow("10^34 times a tenth") << 1e34 << 0.1 << out << out;
        // Times 0 still gives out of range, since the price itself cannot be counted.
        QTest::newRow("10^34 times nothing") << 1e34 << 0.0 << out << out;
        // binary values just below a half cent round as the decimal typed
        QTest::newRow("1.005") << 1.005 << 1.0 << "1.01" << "1.01";
        QTest::newRow("2.675") << 2.675 << 1.0 << "2.68" << "2.68";
        QTest::newRow("0.285") << 0.285 << 1.0 << "0.29" << "0.29";
        QTest::newRow("-1.015") << -1.015 << 1.0 << "-1.02" << "-1.02";
    }
    void storedNumbersReadOneWay() {
        QFETCH(double, price);
        QFETCH(double, quantity);
        QFETCH(QString, cell);
        QFETCH(QString, amount);
        QCOMPARE(FormatMoney(price), cell);
        // The words show out of range exactly when the cell does.
        QCOMPARE(AmountInWords(cell) == kOutOfRangeText, cell == kOutOfRangeText);
        QCOMPARE(CentsText(LineAmountCents(price, 0, quantity)), amount);
        // The quantity goes in as its shown text and the price as its cell, in either order of
        // operands.
        QCOMPARE(MoneyProduct(NumberText(quantity), cell), amount);
        QCOMPARE(MoneyProduct(price, quantity), amount);

        testing_support::TempDatabase db;
        QVERIFY(testing_support::Exec(QStringLiteral("create table t(a real, q real)")));
        QVERIFY(testing_support::Exec(QStringLiteral("insert into t values(?,?)"), QVariantList{price, quantity}));
        QCOMPARE(testing_support::Rows(QStringLiteral("select money(a) from t")), QStringList{cell});
        // Rows joins a row's columns with "|". All three SQL routes (money text, line amount and
        // raw doubles) must give the amount.
        QCOMPARE(testing_support::Rows(QStringLiteral("select moneysum(lineamount(a,q)), moneysum(money(a),q), "
                                                      "moneysum(a,q) from t")),
                 QStringList{amount + "|" + amount + "|" + amount});
    }

    void lineAmountsOverManyValues() {
        // Stored numbers of every shape against the amount of their shown texts.
        QRandomGenerator random(28);
        // Price is a random value rounded at one scale and divided by another, so both magnitude
        // and decimal count vary. For example, 1234.5 rounded at 100 and divided by 10^4 gives
        // 12.345.
        const double scales[] = {1, 10, 100, 1000, 1e4, 1e6, 1e9};
        for (int i = 0; i < 20000; ++i) {
            const double price = std::round(random.bounded(1e7) * scales[random.bounded(7)]) / scales[random.bounded(7)];
            // One time in three the discount is zero, so the empty-text no-discount form is
            // compared.
            const double less = random.bounded(3) == 0 ? 0.0 : random.bounded(1000.0);
            const int shape = random.bounded(3);
            // Quantity shapes: whole numbers below 1000, values with three decimals, and a
            // difference of two randoms that may be negative and carry binary noise.
            const double quantity = shape == 0   ? double(random.bounded(1000))
                                    : shape == 1 ? std::round(random.bounded(100.0) * 1000) / 1000
                                                 : random.bounded(100.0) - random.bounded(100.0);
            const Cents stored = LineAmountCents(price, less, quantity);
            const Cents shown = LineAmountCents(FormatMoney(price), less == 0 ? QString() : FormatMoney(less),
                                                NumberText(quantity));
            // On failure the three inputs are printed with 17 significant digits, enough to
            // rebuild each double exactly.
            QVERIFY2(stored == shown, qPrintable(QStringLiteral("%1 %2 %3").arg(price, 0, 'g', 17).arg(less, 0, 'g', 17)
                                                      .arg(quantity, 0, 'g', 17)));
        }
    }

    // Stock quantities in decimal: stored numbers as their cells show them,
    // typed texts as written, the exact sum stored as the double that reads
    // back as it, or refused when no double does.
    void quantitySums_data() {
        // Sign is -1, 0 or 1. Stored reports whether the exact sum may be written as a double and,
        // if so, writes it into value.
        QTest::addColumn<QList<double>>("stored");
        QTest::addColumn<QStringList>("typed");   // added, "-" subtracts
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sign");
        QTest::addColumn<bool>("storable");
        using D = QList<double>;
        QTest::newRow("0.7 + 0.2") << D{0.7, 0.2} << QStringList{} << "0.9" << 1 << true;
        QTest::newRow("0.9 sold") << D{0.7, 0.2} << QStringList{"-0.9"} << "0" << 0 << true;
        // The stored 0.8999999999999999 is read as its shown 0.9, so selling 0.9 leaves exactly 0.
        QTest::newRow("a binary sum read as shown") << D{0.7 + 0.2} << QStringList{"-0.9"} << "0" << 0 << true;
        QTest::newRow("a binary leftover shows as it is")
            << D{0.9 - (0.7 + 0.2)} << QStringList{} << "0.000000000000000111022302462516" << 1 << true;
        QTest::newRow("short") << D{0.3} << QStringList{"-0.30000001"} << "-0.00000001" << -1 << true;
        // The exact 80 - 10^-40 shows as 80, yet Stored refuses it, so writing the sum cannot
        // silently drop the difference.
        QTest::newRow("80 less 1e-40") << D{80} << QStringList{"-1e-40"} << "80" << 1 << false;
        // 1000000000000000.5 has 17 significant digits; the text keeps them all, and Stored
        // refuses it.
        QTest::newRow("10^15 and a half") << D{1e15} << QStringList{"0.5"}
                                          << "1000000000000000.5" << 1 << false;
        // Fifteen significant digits are accepted, while the next row's sixteen are refused.
        QTest::newRow("fifteen digits") << D{} << QStringList{"99999999999999.9"} << "99999999999999.9" << 1 << true;
        QTest::newRow("sixteen digits typed") << D{} << QStringList{"0.1234567890123456"}
                                              << "0.1234567890123456" << 1 << false;
        // 10^-40 + 10^-40 = 2 × 10^-40, few digits and storable.
        QTest::newRow("tiny and tiny") << D{1e-40} << QStringList{"1e-40"}
                                       << "0." + QString(39, '0') + "2" << 1 << true;
        // The text keeps every digit of sums beyond what a double holds, and Stored refuses them.
        QTest::newRow("beyond a double") << D{} << QStringList{"1e309"} << "1" + QString(309, '0') << 1 << false;
        QTest::newRow("below a double's range") << D{} << QStringList{"1e-310"} << "0." + QString(309, '0') + "1"
                                                << 1 << false;
        // Only leading numbers count: "2.5箱" is 2.5, "1,000" stops at the comma and is 1, and
        // "abc" and "" add nothing, making 3.5.
        QTest::newRow("leading numbers") << D{} << QStringList{"2.5箱", "1,000", "abc", ""} << "3.5" << 1 << true;
        QTest::newRow("large numbers that cancel") << D{1e30, -1e30} << QStringList{"0.1"} << "0.1" << 1 << true;
    }
    void quantitySums() {
        QFETCH(QList<double>, stored);
        QFETCH(QStringList, typed);
        QFETCH(QString, text);
        QFETCH(int, sign);
        QFETCH(bool, storable);
        NumberSum sum;
        for (double v : stored) sum.Add(v);
        for (const QString& t : typed) {
            // A leading "-" marks a subtraction: the rest of the text goes to Subtract, and every
            // other text is added.
            if (t.startsWith(QLatin1Char('-'))) sum.Subtract(t.mid(1));
            else sum.Add(t);
        }
        QCOMPARE(sum.Text(), text);
        QCOMPARE(sum.Sign(), sign);
        double value = -1;
        QCOMPARE(sum.Stored(&value), storable);
        if (storable) {
            // The double nearest to the exact sum, which its cell shows as it is.
            QCOMPARE(value, text.toDouble());
            QCOMPARE(NumberText(value), text);
        }
        // A typed quantity of more than 15 significant digits is refused in its box.
        if (stored.isEmpty() && typed.size() == 1)
            QCOMPARE(TypedLineFault(QStringLiteral("1"), typed[0]) == RangeFault::Quantity, !storable);
    }

    void numberSums() {
        // What a grid column of these cells adds up to, in the database too.
        const QList<QVariant> values{0.1, 0.2, 0.3 - 0.1, 1e14, -3, QStringLiteral("2.5箱"), QString(), QVariant()};
        NumberSum cells;
        for (const QVariant& v : values)
            cells.Add(v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ? NumberText(v.toDouble())
                                                                                       : v.toString());
        QCOMPARE(NumberText(cells.Value()), QStringLiteral("100000000000000"));
        NumberSum tenths;
        // 100000 tenths counted exactly are 10000, with no binary drift.
        for (int i = 0; i < 100000; ++i) tenths.Add(0.1);
        QCOMPARE(NumberText(tenths.Value()), QStringLiteral("10000"));

        testing_support::TempDatabase db;
        QVERIFY(testing_support::Exec(QStringLiteral("create table t(q)")));
        for (const QVariant& v : values) QVERIFY(testing_support::Exec(QStringLiteral("insert into t values(?)"), {v}));
        QCOMPARE(testing_support::Rows(QStringLiteral("select numtext(numbersum(q)) from t")),
                 QStringList{QStringLiteral("100000000000000")});
        // With no rows, numbersum still gives 0 rather than nothing.
        QCOMPARE(testing_support::Rows(QStringLiteral("select numtext(numbersum(q)) from t where 0")),
                 QStringList{QStringLiteral("0")});
    }

    // Three decimals and more are added exactly too: a million cells of 0.001
    // are 1000, in a grid's column sum and in the database's numbersum.
    void numberSumsOfThousandths() {
        constexpr int kCells = 1000000;
        FlexGrid grid;
        grid.SetCaptions({QString(), QStringLiteral("数量")});
        // Row 0 holds the captions, so the cells are rows 1 to kCells of the quantity column.
        grid.SetRows(kCells + 1);
        const QString thousandth = QStringLiteral("0.001");
        for (int r = 1; r <= kCells; ++r) grid.SetTextMatrix(r, 1, thousandth);
        QCOMPARE(NumberText(grid.SumColumn(1)), QStringLiteral("1000"));
        NumberSum stored;
        for (int i = 0; i < kCells; ++i) stored.Add(0.001);
        QCOMPARE(NumberText(stored.Value()), QStringLiteral("1000"));

        testing_support::TempDatabase db;
        // The recursive query yields one row for each i from 1 to 1000000. numbersum over a
        // million 0.001 values gives 1000, and over the text '0.0015' gives 1500.
        QCOMPARE(testing_support::Rows(QStringLiteral(
                     "with recursive c(i) as (select 1 union all select i + 1 from c where i < 1000000) "
                     "select numtext(numbersum(0.001)), numtext(numbersum('0.0015')) from c")),
                 QStringList{QStringLiteral("1000|1500")});
    }

    // Sums written by moneysum are read back without a conversion, to the
    // same decimal as any text; other texts are left to the general reading.
    void plainTexts() {
        // A plain text is an optional minus, digits, and optionally a point followed by digits.
        // Leading zeros such as "0001.10" are allowed.
        for (const char* t : {"0.00", "-0.50", "123456789012345678901234567890.12", "7", "0001.10", "-12"}) {
            Decimal plain;
            // DecimalOfPlainText takes the characters and their length and fills the Decimal. Its
            // result must add up exactly as DecimalOf's does.
            QVERIFY2(DecimalOfPlainText(t, int(strlen(t)), &plain), t);
            MoneySum a, b;
            a.Add(plain);
            b.Add(DecimalOf(QString::fromLatin1(t)));
            QCOMPARE(a.Text(), b.Text());
        }
        // Rejected shapes: nothing, a lone sign, a point with no digit on one side, two points, a
        // blank, an exponent, a plus, a unit word and a grouping comma.
        for (const char* t : {"", "-", ".5", "5.", "1.2.3", " 1", "1e5", "+1", "12元", "1,000"}) {
            Decimal d;
            QVERIFY2(!DecimalOfPlainText(t, int(strlen(t)), &d), t);
        }
        testing_support::TempDatabase db;
        // '1.005' is plain, while ' 2.5元' goes through the general reading as 2.5. 1.005 + 2.5 -
        // 0.01 = 3.495, which rounds to 3.50.
        QCOMPARE(testing_support::Rows(QStringLiteral("select moneysum(x) from (select '1.005' x union all "
                                                      "select ' 2.5元' union all select '-0.01')")),
                 QStringList{QStringLiteral("3.50")});
    }

    void capitalTables() {
        QCOMPARE(CapitalDigit(0), QStringLiteral("零"));
        QCOMPARE(CapitalDigit(9), QStringLiteral("玖"));
        // Digits outside 0 to 9 give an empty text.
        QCOMPARE(CapitalDigit(10), QString());
        QCOMPARE(CapitalDigit(-1), QString());
        // CapitalUnit(p) is the unit of the p-th digit from the right. 拾, 佰 and 仟 repeat after 万
        // and again after 亿, and position 1, the units, has none.
        const QStringList units{"", "拾", "佰", "仟", "万", "拾", "佰", "仟", "亿", "拾"};
        for (int p = 1; p <= 10; ++p) QCOMPARE(CapitalUnit(p), units[p - 1]);
        QCOMPARE(CapitalUnit(0), QString());
    }

    void displayWidths() {
        QCOMPARE(DisplayWidth(U'a'), 1);
        QCOMPARE(DisplayWidth(U' '), 1);
        QCOMPARE(DisplayWidth(U'器'), 2);
        QCOMPARE(DisplayWidth(U'，'), 2);   // full-width signs are double-byte
        QCOMPARE(DisplayWidth(U'：'), 2);
        QCOMPARE(DisplayWidth(0), 2);
        // characters that code page 936 cannot store count 1
        QCOMPARE(DisplayWidth(U'😀'), 1);
        QCOMPARE(DisplayWidth(U'ก'), 1);   // Thai
    }

    // DisplayWidthWrap places a character while the width before it is below the limit. A
    // double-width character starting at the last column may therefore end the line one past it:
    // 18 letters and a Chinese make 20 at 19. The rest goes to line2 under the same limit, and
    // anything left after that is dropped.
    void wrap_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        const QString han = QStringLiteral("器");
        QTest::newRow("empty fits") << QString() << 19 << QString() << QString();
        QTest::newRow("10 Chinese fit 19") << han.repeated(10) << 19 << han.repeated(10) << QString();
        QTest::newRow("11 Chinese wrap 10+1") << han.repeated(11) << 19 << han.repeated(10) << han;
        // 25 Chinese at width 2: ten fill each line, and five are dropped, so fits is false.
        QTest::newRow("25 Chinese lose 5") << han.repeated(25) << 19 << han.repeated(10) << han.repeated(10);
        QTest::newRow("19 letters fit") << QString(19, 'a') << 19 << QString(19, 'a') << QString();
        QTest::newRow("20 letters wrap") << QString(20, 'a') << 19 << QString(19, 'a') << QStringLiteral("a");
        QTest::newRow("18 letters, a Chinese, 2 letters") << QString(18, 'a') + han + "bb" << 19
                                                        << QString(18, 'a') + han << QStringLiteral("bb");
        // 9 Chinese and a letter reach exactly 19, so the next Chinese starts at 19, which is not
        // below the limit, and it moves to line2.
        QTest::newRow("9 Chinese, a letter, a Chinese") << han.repeated(9) + "x" + han << 19
                                                      << han.repeated(9) + "x" << han;
        QTest::newRow("4 letters 5 Chinese at 11") << QStringLiteral("abcd") + han.repeated(5) << 11
                                                 << QStringLiteral("abcd") + han.repeated(4) << han;
        QTest::newRow("6 Chinese fit 11") << han.repeated(6) << 11 << han.repeated(6) << QString();
        QTest::newRow("7 Chinese at 11") << han.repeated(7) << 11 << han.repeated(6) << han;
        QTest::newRow("21 letters fit 21") << QString(21, 'a') << 21 << QString(21, 'a') << QString();
        QTest::newRow("22 letters at 21") << QString(22, 'a') << 21 << QString(21, 'a') << QStringLiteral("a");
        QTest::newRow("12 Chinese at 21") << han.repeated(12) << 21 << han.repeated(11) << han;
        QTest::newRow("10 letters and a Chinese fit 11") << QString(10, 'a') + han << 11 << QString(10, 'a') + han
                                                       << QString();
        // The emoji is one character of width 1, so "ab😀" reaches 3 without splitting its two
        // UTF-16 units.
        QTest::newRow("emoji counts 1, never split") << QStringLiteral("ab😀cd") << 3 << QStringLiteral("ab😀")
                                                    << QStringLiteral("cd");
    }
    void wrap() {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        const WrappedText w = DisplayWidthWrap(text, limit);
        QCOMPARE(w.line1, line1);
        QCOMPARE(w.line2, line2);
        // fits holds exactly when line1 took the whole text.
        QCOMPARE(w.fits, line1 == text);
    }

    void wrapSecondLineHasItsOwnLimit() {
        // The third argument is line2's own limit: 30 letters give 10 on line1 and 5 on line2, and
        // the last 15 are dropped.
        const WrappedText w = DisplayWidthWrap(QString(30, 'a'), 10, 5);
        QCOMPARE(w.line1, QString(10, 'a'));
        QCOMPARE(w.line2, QString(5, 'a'));
    }

    // The wrap over as many lines as a text takes: nothing dropped, no line
    // past its limit (a double-width character that would pass it begins the
    // next line), the first line with its own limit.
    void wrapOverLines_data() {
        // DisplayWidthLines returns as many lines as the text takes. Unlike DisplayWidthWrap, a
        // double-width character that would pass the limit starts the next line, so at limit 5
        // each line holds two Chinese.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("lines");
        const QString han = QStringLiteral("器");
        // An empty text yields no line at all, not one empty line.
        QTest::newRow("empty") << QString() << 5 << 5 << QStringList();
        QTest::newRow("fits") << QStringLiteral("12345.00") << 8 << 8 << QStringList{"12345.00"};
        // 37 characters by 14 give lines of 14, 14 and 9.
        QTest::newRow("37 digits by 14") << QString(34, '9') + ".00" << 14 << 14
                                         << QStringList{QString(14, '9'), QString(14, '9'), QString(6, '9') + ".00"};
        QTest::newRow("Chinese at an odd limit") << han.repeated(5) << 5 << 5
                                                 << QStringList{han.repeated(2), han.repeated(2), han};
        QTest::newRow("first line shorter") << QString(10, 'a') << 3 << 5
                                            << QStringList{"aaa", "aaaaa", "aa"};
        // A limit below one character's width still puts one character on each line: "a" fills the
        // zero-width first line, and the Chinese goes alone on the next.
        QTest::newRow("a limit below one character") << QStringLiteral("a") + han << 0 << 1 << QStringList{"a", han};
    }
    void wrapOverLines() {
        QFETCH(QString, text);
        QFETCH(int, first);
        QFETCH(int, limit);
        QFETCH(QStringList, lines);
        QCOMPARE(DisplayWidthLines(text, first, limit), lines);
    }
};

// QTEST_MAIN supplies main() for the fixture. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestMoney)
#include "tst_money.moc"
