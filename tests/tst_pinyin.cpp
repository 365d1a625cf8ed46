// The pinyin short code: initials by code page 936 ranges, and the whole-name rule.
#include "catalogue/pinyin.h"

#include <QtTest>

#include <iconv.h>

namespace {
// The character whose code page 936 code is the given two bytes.
QString FromGbk(unsigned code) {
    // Converts one two-byte code page 936 code, high byte first, to the character it stands for,
    // using iconv.
    iconv_t cd = iconv_open("UTF-8", "CP936");
    char in[2] = {char(code >> 8), char(code & 0xFF)};
    char out[8] = {};
    char* ip = in;
    char* op = out;
    size_t il = 2, ol = sizeof out;
    iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    // sizeof out minus the room left is the number of UTF-8 bytes written: a character taking 3
    // bytes leaves ol at 5, so 8 − 5 = 3 bytes are read. If nothing is converted, ol stays 8 and
    // the result is empty.
    return QString::fromUtf8(out, int(sizeof out - ol));
}
}  // namespace

class TestPinyin : public QObject {
    Q_OBJECT
private slots:
    // Rows sit on range edges: the code just before a letter's first character takes the previous
    // letter. Second-level and later codes, and the traditional 輸, give Z. Full-width forms, GBK
    // codes below 啊 and é give "0". ASCII letters come back upper-case, other ASCII comes back
    // unchanged, and characters outside the code page are returned whole.
    void initial_data() {
        QTest::addColumn<QString>("ch");
        QTest::addColumn<QString>("expected");
        QTest::newRow("啊, first of A") << QStringLiteral("啊") << "A";
        QTest::newRow("芭, first of B") << QStringLiteral("芭") << "B";
        QTest::newRow("just before 芭") << FromGbk(0xB0C4) << "A";
        QTest::newRow("just before 匝") << FromGbk(0xD4D0) << "Y";
        QTest::newRow("匝") << QStringLiteral("匝") << "Z";
        QTest::newRow("哦, O") << QStringLiteral("哦") << "O";
        QTest::newRow("啪, P") << QStringLiteral("啪") << "P";
        QTest::newRow("second level") << FromGbk(0xD8A1) << "Z";
        QTest::newRow("last of GB2312") << FromGbk(0xF7FE) << "Z";
        QTest::newRow("traditional 輸") << QStringLiteral("輸") << "Z";
        QTest::newRow("GBK below 啊") << FromGbk(0x8140) << "0";
        QTest::newRow("full-width X") << QStringLiteral("Ｘ") << "0";
        QTest::newRow("full-width digit") << QStringLiteral("１") << "0";
        QTest::newRow("Chinese comma") << QStringLiteral("，") << "0";
        QTest::newRow("ideographic blank") << QStringLiteral("　") << "0";
        QTest::newRow("small letter") << "m" << "M";
        QTest::newRow("capital letter") << "Q" << "Q";
        QTest::newRow("digit") << "5" << "5";
        QTest::newRow("blank") << " " << " ";
        QTest::newRow("punctuation") << "-" << "-";
        QTest::newRow("pinyin letter é") << QStringLiteral("é") << "0";
        QTest::newRow("not in code page") << QStringLiteral("한") << QStringLiteral("한");
        QTest::newRow("emoji") << QStringLiteral("😀") << QStringLiteral("😀");
    }
    void initial() {
        QFETCH(QString, ch);
        QFETCH(QString, expected);
        QCOMPARE(catalogue::py(ch), expected);
    }

    void shortCode_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("一次性注射器") << QStringLiteral("一次性注射器") << "YCXZSQ";
        QTest::newRow("血压计") << QStringLiteral("血压计") << "XYJ";
        QTest::newRow("医用纱布") << QStringLiteral("医用纱布") << "YYSB";
        QTest::newRow("B超机") << QStringLiteral("B超机") << "BCJ";
        QTest::newRow("digits and blank") << QStringLiteral("5ml 注射器") << "5ML ZSQ";
        QTest::newRow("full-width letter") << QStringLiteral("Ｘ光机") << "0GJ";
        QTest::newRow("leading blank kept") << QStringLiteral(" 纱布") << " SB";
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("pair outside the code page") << QStringLiteral("😀纱布") << QStringLiteral("😀SB");
        QTest::newRow("broken pair before text") << QString(QChar(0xD83D)) + QStringLiteral("纱布")
                                                 << QString(QChar(0xD83D)) + QStringLiteral("SB");
        QTest::newRow("lone low surrogate") << QStringLiteral("纱") + QString(QChar(0xDE00)) + QStringLiteral("布")
                                            << QStringLiteral("S") + QString(QChar(0xDE00)) + QStringLiteral("B");
    }
    // The length check holds the rule that each UTF-16 unit yields exactly one unit. That is why a
    // surrogate pair, a broken pair and a lone low surrogate pass through unchanged while the
    // Chinese characters around them still get their initials.
    void shortCode() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const QString code = catalogue::BuildShortCode(name);
        QCOMPARE(code, expected);
        QCOMPARE(code.size(), name.size());
    }
};

QTEST_MAIN(TestPinyin)
#include "tst_pinyin.moc"
