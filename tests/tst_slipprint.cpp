// The slip print program: every member on the recording device (pages, rows,
// page lines, bands, cells, wraps, gates, remark), the dispatch, printer
// failures and the PDF output of the QPainter device.
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "app/money.h"
#include "app/seams.h"
#include "app/textutil.h"
#include "printing/page.h"
#include "printing/slipprint.h"
#include "printing/typeface.h"
#include "tests/slip_support.h"

using namespace printing;

namespace {

using testing_support::kPurchaseSlipHeadings;
using testing_support::kSalesSlipHeadings;

// Line i's amount: cents that single precision loses once a page sums them.
QString AmountOf(int i) { return app::CentsText(1234567 * 100 + 1 + i * 7); }

// Builds a slip of `lines` rows, each with 18 cells named "c<column>r<row>". Each cell text is
// unique, so findText can locate any cell. Column 6 holds AmountOf(i), and totalText is the exact
// cent sum of those amounts. All four widths are nonzero, so no width-gated cell is hidden.
SlipSnapshot Slip(SlipWindow window, int lines) {
    SlipSnapshot s;
    s.title = QStringLiteral("昀岫医疗器械销售单");
    s.remark = QStringLiteral("货物当面点清");
    s.partnerName = QStringLiteral("第一人民医院");
    s.dateText = QStringLiteral("2026-12-16");
    s.slipNumber = QStringLiteral("20261216001");
    s.salesperson = QStringLiteral("张三");
    s.operatorName = QStringLiteral("admin");
    s.headings = window == SlipWindow::Sales ? kSalesSlipHeadings : kPurchaseSlipHeadings;
    s.batchWidth = s.expiryWidth = 1500;
    s.makerWidth = s.regNoWidth = 3000;
    app::Cents total = 0;
    for (int i = 1; i <= lines; ++i) {
        QStringList row;
        for (int c = 0; c < 18; ++c) row << QStringLiteral("c%1r%2").arg(c).arg(i);
        // For i = 1 the amount is 1234567 * 100 + 1 + 7 = 123456708 cents, a value large enough
        // that summing in single precision would lose cents.
        row[6] = AmountOf(i);
        total += app::MoneyCents(row[6]);
        s.rows.push_back(row);
    }
    // The line count is given as text, the way the window supplies it; lineCountBeyondTheGrid
    // feeds it values that are not plain numbers.
    s.lineCountText = QString::number(lines);
    s.totalText = app::CentsText(total);
    return s;
}

// The RecordingDevice records into a shared document. A copy is returned after DrawSlip, so the
// returned value does not depend on the device or the shared pointer.
RecordedDocument Draw(const SlipMember& m, const SlipSnapshot& s) {
    auto doc = std::make_shared<RecordedDocument>();
    RecordingDevice device(doc);
    DrawSlip(m, s, device);
    return *doc;
}

// Finds the member for a window, style and paper. If SlipMembers has no such combination, qFatal
// stops the whole test run.
const SlipMember& Member(SlipWindow w, bool one, app::PaperSize paper) {
    for (const auto& m : SlipMembers())
        if (m.window == w && m.styleOne == one && m.paper->paper == paper) return m;
    qFatal("no member");
}

// The x at which the amount column's cells are drawn. If no column matches, -1 comes back, no text
// sits there, and the pagination checks fail.
int AmountX(const SlipMember& m) {
    for (const auto& c : m.columns->columns)
        if (c.gridColumn == m.columns->amountColumn) return c.cellX;
    return -1;
}

// The texts of a page at one height, in drawing order.
QStringList TextsAt(const RecordedPage& p, double y) {
    QStringList out;
    for (const auto& t : p.texts())
        if (t.y == y) out << t.text;
    return out;
}

// Returns the first text item drawn at exactly (x, y), or nullptr when there is none; tests use
// the null result to check that nothing was drawn there.
const PageItem* TextAt(const RecordedPage& p, double x, double y) {
    for (const auto& i : p.items)
        if (i.kind == PageItem::Text && i.x == x && i.y == y) return &i;
    return nullptr;
}

}  // namespace

// Checks the slip print program mostly through the recording device, drawing from snapshots built
// by Slip and comparing exact positions, sizes and texts in the 11500-wide scale.
class TestSlipPrint : public QObject {
    Q_OBJECT

private slots:
    // Test mode sends the standard writable locations to test folders, so the PDF fallback in
    // noPrinterWritesPdf does not write into the user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Every member over the line counts that matter: pages, rows a page, page
    // lines, each page's subtotal in figures and words, the total on the last
    // page only, and where the footer stands.
    void pagination_data() {
        // Rows per member cover: an empty slip, one line, an exactly full page, one line spilling
        // onto a new page, two full pages and a spill onto a third.
        QTest::addColumn<int>("member");
        QTest::addColumn<int>("lines");
        const auto& members = SlipMembers();
        for (int m = 0; m < int(members.size()); ++m) {
            const int r = members[size_t(m)].paper->rowsPerPage;
            for (int n : {0, 1, r, r + 1, 2 * r, 2 * r + 1})
                QTest::addRow("%s, %d lines", members[size_t(m)].name, n) << m << n;
        }
    }
    void pagination() {
        QFETCH(int, member);
        QFETCH(int, lines);
        const SlipMember& m = SlipMembers()[size_t(member)];
        const int r = m.paper->rowsPerPage;
        const SlipSnapshot slip = Slip(m.window, lines);
        const RecordedDocument doc = Draw(m, slip);

        // An empty slip still prints one page. For example, with r = 10 and 21 lines, (21 - 1) /
        // 10 + 1 = 3 pages.
        const int pages = lines == 0 ? 1 : (lines - 1) / r + 1;
        QCOMPARE(int(doc.pages.size()), pages);
        const int amountX = AmountX(m);
        int line = 0;
        for (int p = 0; p < pages; ++p) {
            const RecordedPage& page = doc.pages[size_t(p)];
            const bool last = p == pages - 1;
            // The width scale is 11500 on every paper; only the height scale differs per paper.
            QCOMPARE(page.scaleWidth, 11500.0);
            QCOMPARE(page.scaleHeight, double(m.paper->scaleHeight));
            // Every page carries its own "page count / page number" text.
            QVERIFY(page.findText(QStringLiteral("共%1页  第%2页").arg(pages).arg(p + 1)));

            // rows of the page, in grid order, one band each from y 1450
            const int onPage = last ? lines - line : r;
            // The subtotal is summed in cents from the page's own lines only, to match the printed
            // page subtotal.
            app::Cents cents = 0;
            for (int k = 0; k < onPage; ++k) {
                ++line;
                // Row k's band starts at 1450 + 400k, and a one-line cell has its baseline 115
                // below that, at 1565 + 400k.
                const PageItem* amount = TextAt(page, amountX, 1565 + 400 * k);
                QVERIFY2(amount, qPrintable(QStringLiteral("row %1 of page %2").arg(k + 1).arg(p + 1)));
                QCOMPARE(amount->text, AmountOf(line));
                QCOMPARE(amount->size, 8.0);
                cents += app::MoneyCents(AmountOf(line));
            }
            // Nothing is drawn at the next band's amount position, so the page holds exactly
            // onPage rows.
            QVERIFY(!TextAt(page, amountX, 1565 + 400 * onPage));

            // the footer: relative to the last row on A4, fixed under the table elsewhere
            const double base = m.paper->preRuled ? 1450 + 400 * r : 1450 + 400 * onPage;
            const QString figure = app::CentsText(cents);
            QCOMPARE(TextsAt(page, base + 50),
                     QStringList({QStringLiteral("本页小计(小写)：") + figure,
                                  QStringLiteral("(大写)：") + app::AmountInWords(figure)}));
            QVERIFY(page.hasLine(500, base + 250, 11000, base + 250));
            const PageItem* total = page.findText(QStringLiteral("合计金额(小写)："));
            QCOMPARE(bool(total), last);
            // On the last page the total band lies between the subtotal band and the signatures,
            // pushing them from base + 350 to base + 600; the remark always sits 250 below the
            // signatures.
            const double signature = base + (last ? 600 : 350);
            QVERIFY(page.findText(QStringLiteral("制单人："))->y == signature);
            QCOMPARE(page.findText(QStringLiteral("备注："))->y, signature + 250);
            if (last) {
                QCOMPARE(total->y, base + 300);
                QCOMPARE(total->text, QStringLiteral("合计金额(小写)：") + slip.totalText);
                QCOMPARE(TextsAt(page, base + 300).value(1),
                         QStringLiteral("(大写)：") + app::AmountInWords(slip.totalText));
                QVERIFY(page.hasLine(500, base + 500, 11000, base + 500));
            }
            if (!m.paper->preRuled) {
                // A4: the side rules of the bands start 150 higher
                QVERIFY(page.hasLine(500, base - 150, 500, base + 250));
                if (last) QVERIFY(page.hasLine(11000, base + 100, 11000, base + 500));
            } else {
                QVERIFY(page.hasLine(500, base, 500, base + 250));
                if (last) QVERIFY(page.hasLine(11000, base + 250, 11000, base + 500));
            }
        }
        // Every line of the slip was found on exactly one page.
        QCOMPARE(line, lines);
    }

    // The table's rules: by each row on A4, the whole body in advance elsewhere.
    void rules() {
        // Draws three lines for every member. It checks the heading rule at 1200, each column's
        // left rule and the right rule down to the table bottom, then counts full-width horizontal
        // rules from 1450 to 1450 + 400 * 30.
        for (const auto& m : SlipMembers()) {
            const RecordedDocument doc = Draw(m, Slip(m.window, 3));
            const RecordedPage& page = doc.pages[0];
            const auto& cols = m.columns->columns;
            // Pre-ruled papers draw column rules down the whole ruled body at once, while A4 stops
            // them at the heading band's bottom and draws each row's rules with that row.
            const int bottom = m.paper->preRuled ? 1450 + 400 * m.paper->rowsPerPage : 1450;
            QVERIFY(page.hasLine(500, 1200, 11000, 1200));
            for (size_t c = 1; c < cols.size(); ++c)
                QVERIFY2(page.hasLine(cols[c].leftRule, 1200, cols[c].leftRule, bottom), m.name);
            QVERIFY(page.hasLine(11000, 1200, 11000, bottom));
            int horizontal = 0;
            for (const auto& l : page.lines())
                if (l.y == l.y2 && l.x == 500 && l.x2 == 11000 && l.y >= 1450 && l.y <= 1450 + 400 * 30) ++horizontal;
            if (m.paper->preRuled) {
                // the ruled rows, then the two rules of each footer band
                QCOMPARE(horizontal, m.paper->rowsPerPage + 1 + 2);
            } else {
                // The A4 count of 6 is one rule under the heading band, three row bottoms and two
                // band bottoms.
                QCOMPARE(horizontal, 1 + 3 + 2);   // heading band, three rows, the bands
                for (int k = 0; k < 3; ++k)
                    for (const auto& c : cols)
                        QVERIFY(page.hasLine(c.leftRule, 1450 + 400 * k, c.leftRule, 1850 + 400 * k));
            }
        }
    }

    // Header words, title height, date and signature row per window.
    void headerAndSignatures_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("titleY");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("signatures");
        QTest::addColumn<QList<int>>("signatureX");
        const QStringList sales{"客户名称：", "销售日期：", "销售单号："};
        const QStringList purchase{"供应商名称：", "入库日期：", "入库单号："};
        const QStringList salesSig{"制单人：admin", "业务员：张三", "发货人：", "复核人：", "出库人：", "送货人：", "收货人："};
        const QStringList purchaseSig{"制单人：admin", "业务员：张三", "入库人：", "签收人："};
        // The title is drawn at y 400 for sales and purchase slips and at y 550 for the viewed
        // purchase slip. Signature x positions are 1460 apart on sales slips and unevenly spaced
        // on purchase slips.
        QTest::newRow("sales") << int(SlipWindow::Sales) << 400 << sales << salesSig
                               << QList<int>{550, 2010, 3470, 4930, 6390, 7850, 9310};
        QTest::newRow("purchase") << int(SlipWindow::Purchase) << 400 << purchase << purchaseSig
                                  << QList<int>{550, 3150, 5800, 8400};
        QTest::newRow("view") << int(SlipWindow::PurchaseView) << 550 << purchase << purchaseSig
                              << QList<int>{550, 3150, 5800, 8400};
    }
    void headerAndSignatures() {
        QFETCH(int, window);
        QFETCH(int, titleY);
        QFETCH(QStringList, words);
        QFETCH(QStringList, signatures);
        QFETCH(QList<int>, signatureX);
        for (bool one : {true, false}) {
            SlipSnapshot slip = Slip(SlipWindow(window), 2);
            // The padded title, the twenty-character partner name and the padded date test
            // trimming and cutting in the header row.
            slip.title = QStringLiteral("  标题  ");
            slip.partnerName = QStringLiteral("一二三四五六七八九十一二三四五六七八九十");
            slip.dateText = QStringLiteral(" 2026/12/16 ");
            const RecordedDocument doc = Draw(Member(SlipWindow(window), one, app::PaperSize::A4), slip);
            const RecordedPage& page = doc.pages[0];
            const PageItem* title = page.findText(QStringLiteral("标题"));
            QVERIFY(title);
            QCOMPARE(title->text, QStringLiteral("标题"));
            // Title texts are drawn trimmed, but the x below is centred on the untrimmed title's
            // width.
            QCOMPARE(title->y, double(titleY));
            QCOMPARE(title->size, 15.0);
            QCOMPARE(title->x, (11500 - TitleWidth(slip.title)) / 2);   // measured with the blanks
            // At y 950 the header row holds the partner name cut to its first 16 characters, the
            // trimmed date, the slip number and the page counter, in drawing order.
            QCOMPARE(TextsAt(page, 950),
                     QStringList({words[0] + QStringLiteral("一二三四五六七八九十一二三四五六"),
                                  words[1] + QStringLiteral("2026/12/16"), words[2] + slip.slipNumber,
                                  QStringLiteral("共1页  第1页")}));
            QCOMPARE(TextAt(page, 4475, 950)->size, 9.0);
            // The signature row is found through its first word, so its y can differ between
            // members while the texts and x positions are still checked.
            const double y = page.findText(QStringLiteral("制单人："))->y;
            QCOMPARE(TextsAt(page, y), signatures);
            for (int i = 0; i < signatureX.size(); ++i) QVERIFY(TextAt(page, signatureX[i], y));
        }
    }

    void emptyFieldsPrintTheirWordsAlone() {
        // With zero lines, an empty title and empty fields, each label still prints alone and the
        // footer shows zero amounts.
        SlipSnapshot slip = Slip(SlipWindow::Sales, 0);
        slip.title.clear();
        slip.partnerName.clear();
        slip.slipNumber.clear();
        slip.salesperson.clear();
        slip.remark.clear();
        slip.totalText = QStringLiteral("0.00");
        const RecordedDocument doc = Draw(Member(SlipWindow::Sales, true, app::PaperSize::A4), slip);
        const RecordedPage& page = doc.pages[0];
        // Nothing is drawn at the title's height at the first text's x, so an empty title produces
        // no text item there.
        QVERIFY(!TextAt(page, page.texts()[0].x, 400));
        QCOMPARE(page.findText(QStringLiteral("客户名称"))->text, QStringLiteral("客户名称："));
        QCOMPARE(page.findText(QStringLiteral("销售单号"))->text, QStringLiteral("销售单号："));
        QCOMPARE(page.findText(QStringLiteral("业务员"))->text, QStringLiteral("业务员："));
        // With no rows on A4 the base is 1450, so the subtotal sits at 1500, the total at 1750
        // (base + 300) and the remark at 1450 + 600 + 250.
        QCOMPARE(TextsAt(page, 1500), QStringList({"本页小计(小写)：0.00", "(大写)：元"}));
        QCOMPARE(TextsAt(page, 1750), QStringList({"合计金额(小写)：0.00", "(大写)：元"}));
        QCOMPARE(TextsAt(page, 1450 + 850), QStringList({"备注："}));
    }

    // The headings: grid row 0, and the three forms of the price heading.
    void headings() {
        for (const auto& m : SlipMembers()) {
            SlipSnapshot slip = Slip(m.window, 1);
            // The price column is grid column 4 on sales slips and 5 on purchase slips.
            const int priceColumn = m.window == SlipWindow::Sales ? 4 : 5;
            for (bool emptyPrice : {false, true}) {
                if (emptyPrice) slip.headings[priceColumn].clear();
                const RecordedPage page = Draw(m, slip).pages[0];
                QStringList expected;
                for (const auto& c : m.columns->columns) {
                    QString h = slip.headings[c.gridColumn];
                    // PriceAlways prints the fixed price heading even when the grid heading is
                    // empty. PriceIfGridHeading prints it only when the grid has one. Other
                    // columns print the grid heading itself, and an empty heading draws nothing.
                    if (c.heading == HeadingForm::PriceAlways) h = QStringLiteral("单价");
                    if (c.heading == HeadingForm::PriceIfGridHeading) h = h.isEmpty() ? QString() : QStringLiteral("单价");
                    if (!h.isEmpty()) expected << h;
                    if (!h.isEmpty()) QVERIFY(TextAt(page, c.headingX, 1235));
                }
                QCOMPARE(TextsAt(page, 1235), expected);
                const bool styleTwo = !m.styleOne;
                // Together these give the rule: style-two members always show the price heading,
                // and style-one members show it only when the grid heading is not empty.
                QCOMPARE(TextsAt(page, 1235).contains(QStringLiteral("单价")), styleTwo || !emptyPrice);
            }
        }
    }

    // Per column set: the wrapped columns at their limits (fits, wraps, loses
    // its tail) and which cells the display widths gate.
    void cells_data() {
        // Each row of this table is checked on both A4 and C paper for the chosen window and
        // style.
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("styleOne");
        // Laid out flat as triples: grid column, cell x, and the number of narrow characters that
        // fit on one line.
        QTest::addColumn<QList<int>>("wrapped");   // grid column, x, limit, ...
        QTest::addColumn<QList<int>>("gatedByWidth");   // grid columns hidden when the widths are 0
        QTest::newRow("sales one") << int(SlipWindow::Sales) << true
                                   << QList<int>{2, 550, 19, 8, 2120, 11, 7, 3100, 15, 12, 9350, 21}
                                   << QList<int>{7, 3, 10, 12};
        QTest::newRow("sales two") << int(SlipWindow::Sales) << false
                                   << QList<int>{2, 1340, 19, 8, 5264, 11, 7, 6430, 19} << QList<int>{3, 10, 7};
        QTest::newRow("purchase one") << int(SlipWindow::Purchase) << true
                                      << QList<int>{2, 550, 11, 10, 1600, 11, 9, 2750, 17, 13, 9350, 21}
                                      << QList<int>{9, 13, 3, 8};
        QTest::newRow("purchase two") << int(SlipWindow::Purchase) << false
                                      << QList<int>{2, 1340, 17, 10, 5264, 13, 9, 6430, 19} << QList<int>{9};
        QTest::newRow("view one") << int(SlipWindow::PurchaseView) << true
                                  << QList<int>{2, 550, 11, 10, 1600, 11, 9, 2750, 17, 13, 9350, 21}
                                  << QList<int>{9, 13, 3, 8};
        QTest::newRow("view two") << int(SlipWindow::PurchaseView) << false
                                  << QList<int>{2, 1340, 17, 10, 5264, 13, 9, 6430, 19} << QList<int>{9};
    }
    void cells() {
        QFETCH(int, window);
        QFETCH(bool, styleOne);
        QFETCH(QList<int>, wrapped);
        QFETCH(QList<int>, gatedByWidth);
        for (app::PaperSize paper : {app::PaperSize::A4, app::PaperSize::C}) {
            const SlipMember& m = Member(SlipWindow(window), styleOne, paper);
            for (int w = 0; w < wrapped.size(); w += 3) {
                const int col = wrapped[w], x = wrapped[w + 1], limit = wrapped[w + 2];
                const QString han = QStringLiteral("械");
                // row 1 fits exactly, row 2 wraps by one, row 3 loses its tail
                SlipSnapshot slip = Slip(SlipWindow(window), 3);
                // Row 1 is exactly the limit in narrow letters and fits on one line at size 8. Row
                // 2 is one letter short plus two wide characters and wraps onto two lines at size
                // 7. Row 3 has limit + 3 wide characters and overflows.
                slip.rows[0][col] = QString(limit, 'a');
                slip.rows[1][col] = QString(limit - 1, 'a') + han + han;
                slip.rows[2][col] = han.repeated(limit + 3);
                const RecordedPage page = Draw(m, slip).pages[0];
                const PageItem* fits = TextAt(page, x, 1565);
                QVERIFY2(fits, m.name);
                QCOMPARE(fits->text, QString(limit, 'a'));
                QCOMPARE(fits->size, 8.0);
                // A wrapped cell uses two baselines, 55 and 185 below its band top; the second
                // row's band starts at 1850, giving 1905 and 2035.
                QCOMPARE(TextAt(page, x, 400 + 1505)->text, QString(limit - 1, 'a') + han);
                QCOMPARE(TextAt(page, x, 400 + 1635)->text, han);
                QCOMPARE(TextAt(page, x, 400 + 1635)->size, 7.0);
                // Each wrapped line holds (limit + 1) / 2 wide characters. For a limit of 19 that
                // is 10 per line, so of the 22 in row 3 the last two are dropped.
                const int perLine = (limit + 1) / 2;
                QCOMPARE(TextAt(page, x, 800 + 1505)->text, han.repeated(perLine));
                QCOMPARE(TextAt(page, x, 800 + 1635)->text, han.repeated(perLine));
                // No single-line baseline is drawn for a wrapped cell.
                QVERIFY(!TextAt(page, x, 800 + 1565));
            }
            // with every width 0 the gated cells go blank; headings stay
            SlipSnapshot slip = Slip(SlipWindow(window), 1);
            // With every display width at 0, all ten headings are still drawn, but each cell whose
            // grid column is in gatedByWidth prints nothing.
            slip.batchWidth = slip.expiryWidth = slip.makerWidth = slip.regNoWidth = 0;
            const RecordedPage hidden = Draw(m, slip).pages[0];
            QCOMPARE(TextsAt(hidden, 1235).size(), 10);
            for (const auto& c : m.columns->columns) {
                const QString text = slip.rows[0][c.gridColumn];
                // This works because Slip makes every cell text unique, so finding it anywhere on
                // the page means that cell was drawn.
                const bool printed = hidden.findText(text) != nullptr;
                QCOMPARE(printed, !gatedByWidth.contains(c.gridColumn));
            }
            // each width opens its own column only
            for (int which = 0; which < 4; ++which) {
                // Starts each case from the all-zero snapshot and opens one width at a time, so a
                // column that opens must be tied to that width alone.
                SlipSnapshot one = slip;
                int* widths[] = {&one.batchWidth, &one.expiryWidth, &one.makerWidth, &one.regNoWidth};
                *widths[which] = 1500;
                const RecordedPage page = Draw(m, one).pages[0];
                for (const auto& c : m.columns->columns) {
                    // Each column's DisplayColumn says which of the four widths controls it;
                    // ungated columns print whatever the widths are.
                    const bool opened = (which == 0 && c.width == DisplayColumn::Batch) ||
                                        (which == 1 && c.width == DisplayColumn::Expiry) ||
                                        (which == 2 && c.width == DisplayColumn::Maker) ||
                                        (which == 3 && c.width == DisplayColumn::RegNo);
                    const bool expected = !gatedByWidth.contains(c.gridColumn) || opened;
                    QCOMPARE(page.findText(one.rows[0][c.gridColumn]) != nullptr, expected);
                }
            }
        }
    }

    // A figure that its column cannot hold on one line wraps inside the
    // column, over more lines at smaller sizes as it needs them, every digit
    // kept in order; an ordinary figure keeps its one line at size 8. Every
    // price, quantity and amount column of every member.
    void figuresWrapInsideTheirColumns_data() {
        // The figures range from an ordinary amount to ones too long for one line in any price,
        // quantity or amount column.
        QTest::addColumn<QString>("figure");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("ordinary") << "12345.67" << true;
        QTest::newRow("the largest a line takes") << "9999999998990000000001.00" << false;
        QTest::newRow("34 digits") << QString(34, '9') + ".99" << false;
        QTest::newRow("a quantity of 60 digits") << QString(60, '9') << false;
    }
    // Puts the figure into the second row of each price, quantity and amount column. Every text
    // item drawn at that cell's x within the row's band is collected and checked: its ink lies
    // strictly inside the column rules and the band, and the pieces joined in drawing order give
    // back the figure exactly.
    void figuresWrapInsideTheirColumns() {
        QFETCH(QString, figure);
        QFETCH(bool, oneLine);
        for (const SlipMember& m : SlipMembers()) {
            const auto& cols = m.columns->columns;
            for (size_t c = 0; c < cols.size(); ++c) {
                // grid columns 4, 5 and 6: price, quantity and amount of both slips
                if (cols[c].gridColumn < 4 || cols[c].gridColumn > 6) continue;
                const double left = cols[c].leftRule;
                // The last column has no next left rule, so its right bound is the column set's
                // right edge.
                const double right = c + 1 < cols.size() ? cols[c + 1].leftRule : m.columns->rightEdge;
                SlipSnapshot slip = Slip(m.window, 2);
                slip.rows[1][cols[c].gridColumn] = figure;
                const RecordedPage page = Draw(m, slip).pages[0];
                // The first row's band is 1450 to 1850, so the second row's band starts at 1850.
                const double top = 1450 + 400;   // the second row
                const QString where = QStringLiteral("%1, column at %2").arg(m.name).arg(left);
                QString read;
                int lines = 0;
                for (const PageItem& t : page.texts()) {
                    if (t.x != cols[c].cellX || t.y < top || t.y >= top + 400) continue;
                    ++lines;
                    read += t.text;
                    // TextInk gives the drawn glyph box for that position, size and text, so the
                    // bounds check uses the real ink rather than the anchor point.
                    const QRectF ink = TextInk(t.x, t.y, t.size, t.text);
                    QVERIFY2(ink.left() > left && ink.right() < right, qPrintable(where));
                    QVERIFY2(ink.top() > top && ink.bottom() < top + 400, qPrintable(where));
                    if (oneLine) {
                        QCOMPARE(t.y, top + 115);
                        QCOMPARE(t.size, 8.0);
                    }
                }
                QVERIFY2(read == figure, qPrintable(where + ": " + read));
                // The ordinary figure must take exactly one line, and each long figure must take
                // more than one.
                QVERIFY2(oneLine == (lines == 1), qPrintable(where));
            }
        }
    }

    // The amount in words that its band's line cannot hold goes on over
    // further lines inside the band, each from 550 to the band's right rule;
    // the band grows by them and the bands, signatures and remark under it
    // move down, all on the page.
    void wordsWrapInsideTheirBand_data() {
        // Figures that lead to one, two and two lines of the amount in words.
        QTest::addColumn<QString>("figure");
        QTest::addColumn<int>("lines");
        QTest::newRow("ordinary") << "1005.00" << 1;
        QTest::newRow("the largest a slip takes") << "19999999997980000000002.00" << 2;
        QTest::newRow("34 digits") << QString(34, '9') + ".99" << 2;
    }
    // Uses a full last page and sets every amount to 0.00 except the first, so the page subtotal
    // and the slip total both equal the figure. Both bands are then checked the same way.
    void wordsWrapInsideTheirBand() {
        QFETCH(QString, figure);
        QFETCH(int, lines);
        for (const SlipMember& m : SlipMembers()) {
            SlipSnapshot slip = Slip(m.window, m.paper->rowsPerPage);   // a full last page
            for (auto& row : slip.rows) row[6] = QStringLiteral("0.00");
            slip.rows[0][6] = figure;
            slip.totalText = figure;
            const RecordedPage page = Draw(m, slip).pages.back();
            const QString where = QString::fromUtf8(m.name);
            double bandBottom = 0;
            for (const QString label : {QStringLiteral("本页小计(小写)："), QStringLiteral("合计金额(小写)：")}) {
                const PageItem* first = page.findText(label);
                QVERIFY2(first && first->text == label + figure, qPrintable(where));
                QString words;
                int taken = 0;
                for (int k = 0; k < 4; ++k)
                    if (const PageItem* t = TextAt(page, k == 0 ? 6000 : 550, first->y + 200 * k)) {
                        ++taken;
                        words += t->text;
                        QVERIFY2(TextInk(t->x, t->y, t->size, t->text).right() < 11000, qPrintable(where));
                    }
                QCOMPARE(words, QStringLiteral("(大写)：") + app::AmountInWords(figure));
                QCOMPARE(taken, lines);
                // The label sits 50 below its band top, and a band is 250 tall plus 200 for each
                // extra line. For example, two lines with the label at y Y give a bottom at Y +
                // 400.
                bandBottom = first->y - 50 + 250 + 200 * (lines - 1);
                QVERIFY2(page.hasLine(500, bandBottom, 11000, bandBottom), qPrintable(where));
                // The right rule spans either the band itself or 150 more above it, which matches
                // the taller A4 side rule checked in pagination.
                QVERIFY2(page.hasLine(11000, bandBottom - 250 - 200 * (lines - 1), 11000, bandBottom) ||
                             page.hasLine(11000, bandBottom - 400 - 200 * (lines - 1), 11000, bandBottom),
                         qPrintable(where));
            }
            // The signatures follow 100 below the last band's bottom and the remark 250 below
            // them, so both move down with the wrapped words.
            QCOMPARE(page.findText(QStringLiteral("制单人："))->y, bandBottom + 100);
            QCOMPARE(page.findText(QStringLiteral("备注："))->y, bandBottom + 350);
            // No text's ink may run past the paper's height scale, even after the bands grow.
            for (const PageItem& t : page.texts())
                QVERIFY2(TextInk(t.x, t.y, t.size, t.text).bottom() < m.paper->scaleHeight, qPrintable(where));
        }
    }

    void remarkCuts_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        // The remark takes 57 characters on its first line and up to 58 on its second, and the
        // rest is dropped. For example, a length of 120 prints 57 + 58 and drops 5.
        QTest::newRow("57") << 57 << 57 << 0;
        QTest::newRow("58") << 58 << 57 << 1;
        QTest::newRow("115") << 115 << 57 << 58;
        QTest::newRow("120") << 120 << 57 << 58;
    }
    void remarkCuts() {
        QFETCH(int, length);
        QFETCH(int, first);
        QFETCH(int, second);
        QString remark;
        // Consecutive code points make every character distinct, so a wrong cut point or order
        // would show in the left and mid comparisons.
        for (int i = 0; i < length; ++i) remark += QChar(0x4e00 + i);
        for (const auto& m : SlipMembers()) {
            // One line past a page gives a two-page slip, so the remark is checked on every page,
            // not only the last.
            SlipSnapshot slip = Slip(m.window, m.paper->rowsPerPage + 1);
            slip.remark = remark;
            const RecordedDocument doc = Draw(m, slip);
            for (const RecordedPage& page : doc.pages) {
                const PageItem* word = page.findText(QStringLiteral("备注："));
                QCOMPARE(word->x, 550.0);
                // The remark text starts at x 1200 on the same baseline as its label at 550, and
                // its second line is 200 lower.
                const PageItem* line1 = TextAt(page, 1200, word->y);
                QCOMPARE(line1->text, remark.left(first));
                const PageItem* line2 = TextAt(page, 1200, word->y + 200);
                QCOMPARE(line2 ? line2->text.size() : 0, second);
                if (line2) QCOMPARE(line2->text, remark.mid(57, second));
            }
        }
    }

    // Subtotals are exact in cents; figures and words agree with the lines.
    void subtotalsAreExact() {
        SlipSnapshot slip = Slip(SlipWindow::Sales, 2);
        // 1234567.89 + 0.01 must give exactly 1234567.90; a float sum at this size could be off by
        // a cent.
        slip.rows[0][6] = QStringLiteral("1234567.89");
        slip.rows[1][6] = QStringLiteral("0.01");
        slip.totalText = QStringLiteral("1234567.90");
        RecordedPage page = Draw(Member(SlipWindow::Sales, true, app::PaperSize::A4), slip).pages[0];
        QCOMPARE(page.findText(QStringLiteral("本页小计"))->text, QStringLiteral("本页小计(小写)：1234567.90"));
        QCOMPARE(TextsAt(page, 1450 + 800 + 50)[1], QStringLiteral("(大写)：壹佰贰拾叁万肆仟伍佰陆拾柒元玖角"));

        slip = Slip(SlipWindow::Purchase, 1);
        slip.rows[0][6] = QStringLiteral("123456.78");
        // On pre-ruled C paper the footer stays under the ruled table whatever the row count, so
        // one line still puts the subtotal at y 3500.
        page = Draw(Member(SlipWindow::Purchase, false, app::PaperSize::C), slip).pages[0];
        QCOMPARE(TextsAt(page, 3500),
                 QStringList({"本页小计(小写)：123456.78", "(大写)：壹拾贰万叁仟肆佰伍拾陆元柒角捌分"}));

        // letters add nothing; a negative line lowers the page
        slip = Slip(SlipWindow::Sales, 3);
        // Text that is not a number adds zero to the subtotal but is still printed in its cell,
        // and -10.50 + 3.25 gives -7.25 with its words marked negative.
        slip.rows[0][6] = QStringLiteral("abc");
        slip.rows[1][6] = QStringLiteral("-10.50");
        slip.rows[2][6] = QStringLiteral("3.25");
        page = Draw(Member(SlipWindow::Sales, false, app::PaperSize::B), slip).pages[0];
        QCOMPARE(TextsAt(page, 5100), QStringList({"本页小计(小写)：-7.25", "(大写)：负柒元贰角伍分"}));
        QVERIFY(page.findText(QStringLiteral("abc")));
    }

    // The total prints as the window shows it, its words from its number.
    void totalAsShown() {
        SlipSnapshot slip = Slip(SlipWindow::Purchase, 1);
        // The total is printed exactly as the window shows it, so "0" is not reformatted to
        // "0.00".
        slip.totalText = QStringLiteral("0");
        const RecordedPage page = Draw(Member(SlipWindow::Purchase, true, app::PaperSize::A4), slip).pages[0];
        // One line on A4 gives a base of 1850, which puts the total band's text at 2150.
        QCOMPARE(TextsAt(page, 1450 + 400 + 300), QStringList({"合计金额(小写)：0", "(大写)：元"}));
    }

    // The line count never takes the print past the grid's rows.
    void lineCountBeyondTheGrid() {
        for (app::PaperSize paper : {app::PaperSize::A4, app::PaperSize::B, app::PaperSize::C}) {
            // The viewed purchase slip, with a count larger than the grid's rows, still prints one
            // page whose last ruled row is filled.
            const SlipMember& m = Member(SlipWindow::PurchaseView, true, paper);
            const int r = m.paper->rowsPerPage;
            SlipSnapshot slip = Slip(SlipWindow::PurchaseView, r);
            // The line count is r + 3, but the snapshot has only r rows, so the extra lines have
            // no row to print.
            slip.lineCountText = QString::number(r + 3);   // lines whose device row is gone
            const RecordedDocument doc = Draw(m, slip);
            QCOMPARE(int(doc.pages.size()), 1);
            QVERIFY(doc.pages[0].findText(QStringLiteral("共1页  第1页")));
            // The last row's baseline is 1565 + 400 * (r - 1); a cell there shows that the row
            // count was capped at r rather than dropped.
            QVERIFY(TextAt(doc.pages[0], 6450, 1565 + 400 * (r - 1)));
        }
        // a count below the grid prints the first lines only; a count that is
        // not a number, or negative, prints none
        SlipSnapshot slip = Slip(SlipWindow::Sales, 5);
        // With five rows and a count of 2, only the first two amounts appear.
        slip.lineCountText = QStringLiteral("2");
        RecordedDocument doc = Draw(Member(SlipWindow::Sales, true, app::PaperSize::A4), slip);
        QVERIFY(doc.pages[0].findText(AmountOf(2)));
        QVERIFY(!doc.pages[0].findText(AmountOf(3)));
        // "x", "-40" and an empty count all print no lines, but the print still produces one page
        // with its page counter.
        for (QString count : {QStringLiteral("x"), QStringLiteral("-40"), QString()}) {
            slip.lineCountText = count;
            doc = Draw(Member(SlipWindow::Sales, true, app::PaperSize::C), slip);
            QCOMPARE(int(doc.pages.size()), 1);
            QVERIFY(doc.pages[0].findText(QStringLiteral("共1页  第1页")));
            QVERIFY(!doc.pages[0].findText(AmountOf(1)));
        }
    }

    // style ("True" only is style one) x paper code ("b", "c", else A4).
    void dispatch_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("styleOne");
        QTest::addColumn<int>("paper");
        // Only the exact "True" selects style one, and only lowercase "b" and "c" select papers B
        // and C, so "true", "B", "a" and the empty string fall back to style two or A4. That makes
        // 3 x 5 combinations.
        for (QString style : {"True", "true", ""})
            for (QString code : {"a", "b", "c", "B", ""}) {
                const int paper = code == "b" ? int(app::PaperSize::B) : code == "c" ? int(app::PaperSize::C)
                                                                                        : int(app::PaperSize::A4);
                QTest::addRow("'%s' '%s'", qPrintable(style), qPrintable(code))
                    << style << code << (style == "True") << paper;
            }
    }
    void dispatch() {
        QFETCH(QString, style);
        QFETCH(QString, code);
        QFETCH(bool, styleOne);
        QFETCH(int, paper);
        app::RecordingSeams seams;
        app::ScopedSeams scoped(&seams);
        using Print = bool (*)(const SlipSnapshot&, const QString&, const QString&, QWidget*);
        // Each window has its own print function, and each is checked against the member that
        // ChooseSlipMember picks for the same style and code.
        const std::pair<SlipWindow, Print> windows[] = {{SlipWindow::Sales, &PrintSalesSlip},
                                                        {SlipWindow::Purchase, &PrintPurchaseSlip},
                                                        {SlipWindow::PurchaseView, &PrintViewedPurchaseSlip}};
        for (const auto& [window, print] : windows) {
            const SlipMember& m = ChooseSlipMember(window, style, code);
            QCOMPARE(int(m.window), int(window));
            QCOMPARE(m.styleOne, styleOne);
            QCOMPARE(int(m.paper->paper), paper);
            // Recordings are cleared for each window, so index 0 below is always this window's
            // document.
            seams.clear();
            const SlipSnapshot slip = Slip(window, 12);
            // The print is called with no parent widget.
            QVERIFY(print(slip, style, code, nullptr));
            QCOMPARE(int(seams.printed.size()), 1);
            QCOMPARE(int(seams.printedPapers[0]), paper);
            const RecordedDocument& doc = *seams.printed[0];
            // A successful print ends the document. The kill that follows the end does not mark
            // the document as killed.
            QVERIFY(doc.ended);
            QVERIFY(!doc.killed);   // the kill after the end leaves the document printing
            QCOMPARE(doc.pages[0].scaleHeight, double(m.paper->scaleHeight));
            // The partner label comes from the member's kind, which shows the document was drawn
            // with the chosen member.
            QVERIFY(doc.pages[0].findText(QString::fromUtf8(m.kind->partnerWord)));
            QVERIFY(seams.messages.empty());
        }
    }

    // A printer failure abandons the document and says why; nothing is left open.
    void printerFailures() {
        app::RecordingSeams seams;
        app::ScopedSeams scoped(&seams);
        // Twenty lines give the B paper slip more than one page, so a failure on page 2 falls
        // between pages.
        const SlipSnapshot slip = Slip(SlipWindow::Sales, 20);

        seams.printerFailsOnPage = 2;
        // Failing on the second page abandons the job after one recorded page: it is killed, never
        // ended, and one warning starting with the failure prefix is shown.
        QVERIFY(!PrintSalesSlip(slip, "True", "b"));
        QCOMPARE(int(seams.printed.size()), 1);
        QVERIFY(seams.printed[0]->killed);
        QVERIFY(!seams.printed[0]->ended);
        QCOMPARE(int(seams.printed[0]->pages.size()), 1);
        QCOMPARE(seams.messages.size(), size_t(1));
        QCOMPARE(seams.messages[0].title, QStringLiteral("警告"));
        QCOMPARE(seams.messages[0].icon, app::MsgIcon::Warning);
        QVERIFY(seams.messages[0].text.startsWith(QStringLiteral("打印失败：")));

        seams.clear();
        seams.printerFailsOnPage = 0;
        // The failure flags are set and reset explicitly for each case, so each scenario tests
        // only one failure.
        seams.printerFailsOnEnd = true;
        // A failure at the end of the document also kills the job and gives exactly one warning.
        QVERIFY(!PrintPurchaseSlip(slip, "", ""));
        QVERIFY(seams.printed[0]->killed);
        QCOMPARE(seams.messages.size(), size_t(1));

        seams.clear();
        seams.printerFailsOnEnd = false;
        seams.noPrinter = true;
        // Without a printer no document is started at all, and only the warning is recorded.
        QVERIFY(!PrintViewedPurchaseSlip(slip, "True", "c"));
        QVERIFY(seams.printed.empty());
        QCOMPARE(seams.messages.size(), size_t(1));
        QCOMPARE(seams.messages[0].title, QStringLiteral("警告"));

        // and the next print works again
        seams.clear();
        seams.noPrinter = false;
        // After failures the same seams print normally, so no failure state carries over to the
        // next job.
        QVERIFY(PrintSalesSlip(slip, "True", "b"));
        QVERIFY(seams.printed[0]->ended);
    }

    // The QPainter device writes a PDF with Chinese text, one per paper.
    void pdfOutput() {
        QTemporaryDir dir;
        // Draws one line past a page on each paper and checks the PDF that the QPainter device
        // writes.
        for (app::PaperSize paper : {app::PaperSize::A4, app::PaperSize::B, app::PaperSize::C}) {
            const QString path = dir.filePath(QStringLiteral("slip%1.pdf").arg(int(paper)));
            auto device = OpenPdfDevice(path, QStringLiteral("销售单"), paper);
            QVERIFY(!device->failed());
            const SlipMember& m = Member(SlipWindow::Sales, true, paper);
            DrawSlip(m, Slip(SlipWindow::Sales, m.paper->rowsPerPage + 1), *device);
            // endDoc reports success on a writable path.
            QVERIFY(device->endDoc());
            device->killDoc();   // after the end: nothing happens
            // Releases the device before the file is opened and read.
            device.reset();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray pdf = f.readAll();
            QVERIFY(pdf.startsWith("%PDF"));
            // The /FontFile entry shows that a font program is embedded for the Chinese text.
            QVERIFY(pdf.contains("/FontFile"));   // the Chinese face is embedded
            // "/Type /Page" also matches inside "/Type /Pages", so subtracting the second count
            // leaves only the page objects. That must be 2 for rowsPerPage + 1 lines.
            QCOMPARE(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), 2);
        }
    }

    // A PDF that cannot be written fails at once and leaves nothing open.
    void unwritablePdfFails() {
        QTemporaryDir dir;
        // The folder does not exist, so the device cannot create its file.
        const QString path = dir.filePath(QStringLiteral("no/such/folder/x.pdf"));
        auto device = OpenPdfDevice(path, QStringLiteral("销售单"), app::PaperSize::A4);
        // The failure is known as soon as the device opens, before anything is drawn, and it
        // carries a non-empty error.
        QVERIFY(device->failed());
        QVERIFY(!device->error().isEmpty());
        // Drawing on a failed device is accepted without effect, and newPage and endDoc both
        // report failure.
        device->text(100, 100, 9, QStringLiteral("不打印"));
        QVERIFY(!device->newPage());
        QVERIFY(!device->endDoc());
        device->killDoc();
        device.reset();
        // No partial file is left behind.
        QVERIFY(!QFile::exists(path));
    }

    // Without a printer the job goes to a PDF in the documents folder and the
    // warning says where.
    void noPrinterWritesPdf() {
        // Uses the base Seams::openPrinter, so the real printer lookup and its PDF fallback run
        // while messages are still recorded.
        struct SystemPrinter : app::RecordingSeams {
            std::shared_ptr<PageDevice> openPrinter(const QString& name, app::PaperSize paper, QString* notice,
                                                    QString* error) override {
                return Seams::openPrinter(name, paper, notice, error);
            }
        } seams;
        app::ScopedSeams scoped(&seams);
        // The fallback only happens on a machine with no default printer, so the test is skipped
        // elsewhere.
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a printer");
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        // The scope guard puts HOME back when the slot returns, even when a check fails part way.
        const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });
        // The documents folder is resolved after HOME is redirected, so it falls under the
        // temporary home.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(PrintSalesSlip(Slip(SlipWindow::Sales, 3), "True", "", nullptr));
        QCOMPARE(seams.messages.size(), size_t(1));
        QCOMPARE(seams.messages[0].title, QStringLiteral("警告"));
        const QString text = seams.messages[0].text;
        QVERIFY2(folder.startsWith(home.path()), qPrintable(folder));
        QVERIFY2(text.contains(QDir::toNativeSeparators(folder)), qPrintable(text));
        // The warning ends with the full path of the PDF, so everything from the folder's start is
        // taken as the file path.
        const QString path = text.mid(text.indexOf(QDir::toNativeSeparators(folder)));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        // The file name starts with the job title, then the slip number, then an underscore.
        QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("销售单20261216001_")));
        QFile::remove(path);
    }
};

// QTEST_MAIN builds the application object and runs every private slot of TestSlipPrint, including
// each data-driven row.
QTEST_MAIN(TestSlipPrint)
#include "tst_slipprint.moc"
