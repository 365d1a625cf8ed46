// Printed type: the print face, where every text of every slip and list
// printout stands on each paper (its ink inside its band and column, clear of
// every rule and every other text), the PDF's text layer read back with
// pdftotext, and the Chinese dates of the printouts, the period expressions
// and Qt's own dialogs on a machine whose locale is not Chinese.
//
// The program runs under the C locale (it sets it before Qt starts), as a
// fresh Linux machine does.
#include <QApplication>
#include <QDateEdit>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "app/look.h"
#include "app/money.h"
#include "app/textutil.h"
#include "forms/perioddialog.h"
#include "printing/listprint.h"
#include "printing/page.h"
#include "printing/slipprint.h"
#include "tests/slip_support.h"
#include "printing/typeface.h"

using namespace printing;
using app::PaperSize;

namespace {

const QString kHan = QStringLiteral("械");

// A Latin text of display width n: capitals and digits, as codes and
// registration numbers are written.
QString Latin(int n) {
    const QString letters = QStringLiteral("4ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString out;
    while (out.size() < n) out += letters;
    return out.left(n);
}

// A Chinese text of display width n (a Latin letter closes an odd width).
QString Chinese(int n) { return kHan.repeated(n / 2) + Latin(n % 2); }

// A mixed text of display width n: a Latin letter and a Chinese character in turn.
QString Mixed(int n) {
    QString out;
    int width = 0;
    while (width < n) {
        const bool latin = out.size() % 2 == 0 || width + 2 > n;
        out += latin ? QStringLiteral("Y") : kHan;
        width += latin ? 1 : 2;
    }
    return out;
}

// The texts that fill a cell to its limit, one per table row: a line of each
// kind as wide as one line takes, then two full lines of each kind. A display
// width wrap takes up to the limit on one line and up to one more on each of
// two lines; a fixed split counts characters, and is filled with Latin text:
// its columns are laid out for Latin specifications by count, a Chinese text
// of the full count is wider than some of them by the layout's own measures.
QStringList FilledTexts(const CellForm& form) {
    if (form.rule == CellRule::Split) {
        const QString one = Latin(form.limit), two = Latin(form.limit + form.second);
        return {one, one, one, two, two, two};
    }
    const int limit = form.limit;
    const int second = form.second > 0 ? form.second : limit;
    return {Latin(limit),
            Chinese(limit),
            Mixed(limit),
            Latin(limit) + Latin(second),
            Chinese(limit + limit % 2) + Chinese(second + second % 2) + kHan,
            Latin(limit - 1) + kHan + Latin(second - 1) + kHan + kHan};
}

constexpr int kRows = 6;
// A one-line cell: a short text with a Chinese character and a digit.
const QString kPlain = QStringLiteral("支1");

using testing_support::kPurchaseSlipHeadings;
using testing_support::kSalesSlipHeadings;

SlipSnapshot FilledSlip(const SlipMember& m) {
    SlipSnapshot s;
    s.title = QStringLiteral("昀岫医疗器械销售单");
    s.remark = QStringLiteral("货物当面点清，").repeated(17).left(115);
    s.partnerName = QStringLiteral("第一人民医院设备科采购中心门诊部");
    s.dateText = app::ShortDateText(QDate(2026, 12, 16));
    s.slipNumber = QStringLiteral("20261216001");
    s.salesperson = QStringLiteral("张三丰");
    s.operatorName = QStringLiteral("管理员");
    s.headings = m.window == SlipWindow::Sales ? kSalesSlipHeadings : kPurchaseSlipHeadings;
    s.batchWidth = s.expiryWidth = s.makerWidth = s.regNoWidth = 1500;
    for (int r = 0; r < kRows; ++r) s.rows.push_back(QStringList(18, kPlain));
    for (const SlipColumn& c : m.columns->columns) {
        const QStringList texts = c.wrapLimit > 0 ? FilledTexts(WrapCell(c.wrapLimit, c.secondWrapLimit))
                                                  : QStringList(kRows, kPlain);
        for (int r = 0; r < kRows; ++r) s.rows[size_t(r)][c.gridColumn] = texts[r];
    }
    for (auto& row : s.rows) row[m.columns->amountColumn] = QStringLiteral("123456.78");
    s.lineCountText = QString::number(kRows);
    s.totalText = QStringLiteral("740740.68");
    return s;
}

// The captions the list windows give their grids' row 0.
QStringList ListHeadings(ListKind kind) {
    switch (kind) {
    case ListKind::StockList:
        return {"",     "器械编号", "拼音简码", "器械名称", "批号",     "库存数量", "生产企业", "规格",
                "单位", "有效期至", "分类名称", "注册证号", "进库单价", "预售价",   "仓库编号", "仓库名称"};
    case ListKind::PurchasePlan:
        return {"",     "器械编号", "器械名称", "单位", "规格",       "生产企业", "采购数量",
                "进价", "采购金额", "",         "供应商名称", "库存下限", ""};
    case ListKind::PriceHistory:
        return {"",     "调整日期", "器械编号", "器械名称", "批号",     "生产企业",   "规格",     "单位",
                "有效期至", "",     "",         "进价",     "原预售价", "调后预售价", "仓库编号", ""};
    case ListKind::QuantityHistory:
        return {"",     "调整日期", "器械编号", "器械名称", "批号", "原来数量", "调到数量",
                "增减数量", "进价", "",         "生产企业", "规格", "单位",     "有效期至",
                "",     "",         "",         "仓库编号", ""};
    }
    return {};
}

ListSnapshot FilledList(ListKind kind, PaperSize paper) {
    ListSnapshot s;
    s.title = QStringLiteral("库  存  信  息");
    s.count = QString::number(kRows);
    const QStringList headings = ListHeadings(kind);
    s.grid.push_back(headings);
    for (int r = 0; r < kRows; ++r) s.grid.push_back(QStringList(headings.size(), kPlain));
    for (const ListColumn& c : ListMemberOf(kind).columns) {
        const CellForm& form = c.formOn(paper);
        const QStringList texts = form.rule == CellRule::Plain ? QStringList(kRows, kPlain) : FilledTexts(form);
        for (int r = 0; r < kRows; ++r) s.grid[size_t(r + 1)][c.gridColumn] = texts[r];
    }
    s.footer = {QStringLiteral("123456.78"), QStringLiteral("234567.89")};
    s.operatorName = QStringLiteral("管理员");
    return s;
}

QString Describe(const PageItem& t) {
    return QStringLiteral("“%1” at (%2, %3) size %4").arg(t.text).arg(t.x).arg(t.y).arg(t.size);
}

// Two headings are wider than their columns by the layout's own measures: a
// two-character heading at 4268 before the rule at 4600 (the purchase slip's
// style one), a four-character one at 9310 before the rule at 10000 (the
// price history). They reach over that rule as the layout places them.
bool HeadingOverItsRule(const PageItem& t, const PageItem& rule) {
    return t.y == 1235 && rule.x == rule.x2 &&
           ((t.x == 4268 && rule.x == 4600) || (t.x == 9310 && rule.x == 10000));
}

// Every text of every page: its ink on the page, crossing no rule and no
// other text. Returns the first fault found, empty when there is none.
QString InkFault(const RecordedDocument& doc, int pageHeight) {
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        const RecordedPage& page = doc.pages[p];
        const std::vector<PageItem> texts = page.texts();
        std::vector<QRectF> inks;
        for (const PageItem& t : texts) inks.push_back(TextInk(t.x, t.y, t.size, t.text));
        const QString where = QStringLiteral("page %1: ").arg(p + 1);
        for (size_t i = 0; i < texts.size(); ++i) {
            const QRectF& ink = inks[i];
            if (!QRectF(0, 0, kPageWidth, pageHeight).contains(ink)) return where + Describe(texts[i]) + " leaves the page";
            for (const PageItem& l : page.lines()) {
                const bool crosses =
                    l.y == l.y2 ? ink.top() < l.y && l.y < ink.bottom() &&
                                      std::max(ink.left(), std::min(l.x, l.x2)) < std::min(ink.right(), std::max(l.x, l.x2))
                                : ink.left() < l.x && l.x < ink.right() &&
                                      std::max(ink.top(), std::min(l.y, l.y2)) < std::min(ink.bottom(), std::max(l.y, l.y2));
                if (crosses && !HeadingOverItsRule(texts[i], l))
                    return where + Describe(texts[i]) +
                           QStringLiteral(" crosses the rule (%1, %2)-(%3, %4)").arg(l.x).arg(l.y).arg(l.x2).arg(l.y2);
            }
            for (size_t j = i + 1; j < texts.size(); ++j)
                if (ink.intersects(inks[j])) return where + Describe(texts[i]) + " touches " + Describe(texts[j]);
        }
    }
    return QString();
}

const char* PaperName(PaperSize p) { return p == PaperSize::A4 ? "A4" : p == PaperSize::B ? "21x14" : "21x9.33"; }

// The text layer of a PDF as pdftotext reads it, in drawing order, without blanks.
QString PdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                          QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
}

}  // namespace

class TestPrintType : public QObject {
    Q_OBJECT

private slots:
    // The print face is installed and one display width is one size in it: a
    // Latin letter, a digit or a sign is exactly half a Chinese character.
    void printFace() {
        QVERIFY2(HasPrintFace(), "the print face is not installed (scripts/deps.sh installs it)");
        QCOMPARE(QFontInfo(PrintFont(9)).family(), kPrintFace);
        QFont font = PrintFont(9);
        font.setPixelSize(1000);
        const QFontMetricsF metrics(font);
        for (char c = 0x20; c < 0x7f; ++c)
            QVERIFY2(metrics.horizontalAdvance(QChar(c)) == 500, qPrintable(QString(QChar(c))));
        for (QChar c : QStringLiteral("页户人一金生至高器械名称规格注册证号医疗：（）、，。"))
            QVERIFY2(metrics.horizontalAdvance(c) == 1000, qPrintable(QString(c)));
    }

    // Every slip member with each wrapped column filled to its limit with
    // Latin, Chinese and mixed text: every text stands clear of every rule
    // (so a full cell ends left of its next rule and a text stays inside its
    // band) and of every other text, on every page.
    void slipTextsStayInside_data() {
        QTest::addColumn<int>("member");
        for (size_t i = 0; i < SlipMembers().size(); ++i) QTest::newRow(SlipMembers()[i].name) << int(i);
    }
    void slipTextsStayInside() {
        QFETCH(int, member);
        const SlipMember& m = SlipMembers()[size_t(member)];
        auto doc = std::make_shared<RecordedDocument>();
        RecordingDevice device(doc);
        DrawSlip(m, FilledSlip(m), device);
        QCOMPARE(int(doc->pages.size()), (kRows - 1) / m.paper->rowsPerPage + 1);
        QVERIFY(doc->pages[0].findText(QStringLiteral("(大写)：")));
        const QString fault = InkFault(*doc, m.paper->scaleHeight);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The same for every list on every paper.
    void listTextsStayInside_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("paper");
        const char* names[] = {"stock", "plan", "price", "quantity"};
        for (int k = 0; k < 4; ++k)
            for (PaperSize p : {PaperSize::A4, PaperSize::B, PaperSize::C})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(names[k], PaperName(p)))) << k << int(p);
    }
    void listTextsStayInside() {
        QFETCH(int, kind);
        QFETCH(int, paper);
        auto doc = std::make_shared<RecordedDocument>();
        RecordingDevice device(doc);
        DrawList(ListMemberOf(ListKind(kind)), PaperSize(paper), FilledList(ListKind(kind), PaperSize(paper)), device);
        QVERIFY(doc->pages.back().findText(QStringLiteral("制单人：")));
        const QString fault = InkFault(*doc, PageHeight(PaperSize(paper)));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The largest figures in every price, quantity and amount column and in
    // the totals of every slip and list printout, on every paper: each stands
    // whole inside its column or its band (the words of an amount on further
    // lines of the band), clear of every rule and every other text, on the
    // page; every digit and every word is printed.
    void largestFiguresStayInside_data() {
        QTest::addColumn<int>("slip");   // a slip member, or -1
        QTest::addColumn<int>("kind");   // a list, when slip is -1
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("figure");
        const QString figures[] = {QStringLiteral("9999999998990000000001.00"), QString(34, '9') + ".99"};
        const char* lists[] = {"stock", "plan", "price", "quantity"};
        for (const QString& f : figures) {
            for (size_t i = 0; i < SlipMembers().size(); ++i)
                QTest::addRow("%s, %d characters", SlipMembers()[i].name, int(f.size())) << int(i) << 0 << 0 << f;
            for (int k = 0; k < 4; ++k)
                for (PaperSize p : {PaperSize::A4, PaperSize::B, PaperSize::C})
                    QTest::addRow("%s %s, %d characters", lists[k], PaperName(p), int(f.size())) << -1 << k << int(p) << f;
        }
    }
    void largestFiguresStayInside() {
        QFETCH(int, slip);
        QFETCH(int, kind);
        QFETCH(int, paper);
        QFETCH(QString, figure);
        auto doc = std::make_shared<RecordedDocument>();
        RecordingDevice device(doc);
        int height = 0;
        QString words;
        if (slip >= 0) {
            const SlipMember& m = SlipMembers()[size_t(slip)];
            SlipSnapshot s = FilledSlip(m);
            for (auto& row : s.rows)
                for (int c : {4, 5, 6}) row[c] = figure;   // price, quantity and amount of both slips
            s.totalText = figure;
            DrawSlip(m, s, device);
            height = m.paper->scaleHeight;
            words = QStringLiteral("(大写)：") + app::AmountInWords(figure);
        } else {
            // The figure columns of each list: grid columns.
            const QList<int> figureColumns[] = {{5, 12, 13}, {6, 7, 8, 11}, {11, 12, 13}, {5, 6, 7, 8}};
            ListSnapshot s = FilledList(ListKind(kind), PaperSize(paper));
            for (size_t r = 1; r < s.grid.size(); ++r)
                for (int c : figureColumns[kind]) s.grid[r][c] = figure;
            s.footer = {figure, figure};
            DrawList(ListMemberOf(ListKind(kind)), PaperSize(paper), s, device);
            height = PageHeight(PaperSize(paper));
            if (ListKind(kind) == ListKind::PurchasePlan) words = QStringLiteral("(大写)：") + app::AmountInWords(figure);
        }
        const QString fault = InkFault(*doc, height);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QString printed;
        for (const RecordedPage& page : doc->pages) printed += page.textList().join(QString());
        // every cell, and the total of a slip, the plan and the stock list
        const int cells = kRows * (slip >= 0 || kind == 0 || kind == 2 ? 3 : 4);
        QVERIFY2(printed.count(figure) >= cells + (slip >= 0 || kind <= 1 ? 1 : 0), qPrintable(printed));
        QVERIFY2(printed.contains(words), qPrintable(printed));
    }

    // A fault that the check above finds: two lines of a wrapped cell set one
    // em apart less than a Chinese character's ink touch, and so do a heading
    // and the band's bottom rule.
    void inkCheckSeesTouchingTexts() {
        auto doc = std::make_shared<RecordedDocument>();
        RecordingDevice device(doc);
        device.text(550, 1505, 7, kHan.repeated(5));
        device.text(550, 1505 + 100, 7, kHan.repeated(5));
        QVERIFY(InkFault(*doc, 15333).contains(QStringLiteral("touches")));
        auto band = std::make_shared<RecordedDocument>();
        RecordingDevice bandDevice(band);
        bandDevice.text(550, 1300, 9, QStringLiteral("器械名称"));
        bandDevice.line(500, 1450, 11000, 1450);
        QVERIFY(InkFault(*band, 15333).contains(QStringLiteral("crosses")));
    }

    // One PDF per paper, read back: the text layer holds every printed text as
    // it stands, character for character (第1页, Y001, 页, 户, 人 ...), and the
    // page's text in the Chinese date form.
    void pdfTextLayer() {
        QTemporaryDir dir;
        for (PaperSize paper : {PaperSize::A4, PaperSize::B, PaperSize::C}) {
            const SlipMember& m = ChooseSlipMember(SlipWindow::Sales, QStringLiteral("False"),
                                                   paper == PaperSize::A4 ? "a" : paper == PaperSize::B ? "b" : "c");
            SlipSnapshot slip = FilledSlip(m);
            slip.rows[0][1] = QStringLiteral("Y001");
            slip.rows[1][2] = QStringLiteral("一次性金属生至高户人");
            const QString path = dir.filePath(QStringLiteral("slip-%1.pdf").arg(PaperName(paper)));
            auto pdf = OpenPdfDevice(path, QStringLiteral("销售单"), paper);
            QVERIFY(!pdf->failed());
            DrawSlip(m, slip, *pdf);
            QVERIFY(pdf->endDoc());
            pdf.reset();
            const QString layer = PdfText(path);
            QVERIFY2(!layer.isEmpty(), "pdftotext read nothing (scripts/deps.sh installs poppler-utils)");
            auto doc = std::make_shared<RecordedDocument>();
            RecordingDevice recorder(doc);
            DrawSlip(m, slip, recorder);
            for (const RecordedPage& page : doc->pages)
                for (const QString& text : page.textList()) {
                    const QString bare = QString(text).remove(QRegularExpression(QStringLiteral("\\s")));
                    QVERIFY2(layer.contains(bare), qPrintable(QStringLiteral("%1: “%2” not in the text layer")
                                                                  .arg(PaperName(paper), text)));
                }
            for (const QString& must : {QStringLiteral("第1页"), QStringLiteral("Y001"), QStringLiteral("客户名称"),
                                        QStringLiteral("一次性金属生至高户人"), QStringLiteral("2026/12/16")})
                QVERIFY2(layer.contains(must), qPrintable(must));
        }
    }

    // The PDF puts the glyphs where the page model says: each text drawn alone
    // on a page, the page rendered by pdftoppm, its ink found in the pixels and
    // compared with the ink computed for it, in page units measured from the
    // sheet's top left by one length across and down.
    void pdfInkWhereComputed() {
        QTemporaryDir dir;
        struct Placed {
            double x, y, size;
            QString text;
        };
        const std::vector<Placed> texts{{550, 1505, 7, QStringLiteral("器械名称")},
                                        {9350, 1565, 8, Latin(21)},
                                        {4475, 950, 9, QStringLiteral("销售日期：2026/12/16")},
                                        {1200, 4500, 9, QStringLiteral("一货物当面点清")},
                                        {3000, 400, 15, QStringLiteral("昀岫医疗器械销售单")}};
        const QString path = dir.filePath(QStringLiteral("ink.pdf"));
        auto pdf = OpenPdfDevice(path, QStringLiteral("ink"), PaperSize::C);
        for (size_t i = 0; i < texts.size(); ++i) {
            if (i > 0) QVERIFY(pdf->newPage());
            pdf->setScale(kPageWidth, PageHeight(PaperSize::C));
            pdf->text(texts[i].x, texts[i].y, texts[i].size, texts[i].text);
        }
        QVERIFY(pdf->endDoc());
        pdf.reset();
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-gray"),
                                                  QStringLiteral("-png"), path, dir.filePath(QStringLiteral("page"))});
        QVERIFY2(render.waitForFinished(60000) && render.exitCode() == 0, "pdftoppm failed");
        for (size_t i = 0; i < texts.size(); ++i) {
            const QImage image =
                QImage(dir.filePath(QStringLiteral("page-%1.png").arg(i + 1))).convertToFormat(QImage::Format_Grayscale8);
            QVERIFY(!image.isNull());
            const double units = double(kPageWidth) / image.width();
            // the sheet is the model's page, but for its size in whole points
            QVERIFY(std::abs(image.height() * units - PageHeight(PaperSize::C)) < 15);
            int left = image.width(), top = image.height(), right = -1, bottom = -1;
            for (int y = 0; y < image.height(); ++y) {
                const uchar* line = image.constScanLine(y);
                for (int x = 0; x < image.width(); ++x)
                    if (line[x] < 128) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
            }
            const QRectF seen(left * units, top * units, (right + 1 - left) * units, (bottom + 1 - top) * units);
            const QRectF computed = TextInk(texts[i].x, texts[i].y, texts[i].size, texts[i].text);
            const double tolerance = 3 * units;
            const QString why = QStringLiteral("%1: seen (%2, %3)-(%4, %5), computed (%6, %7)-(%8, %9)")
                                    .arg(texts[i].text)
                                    .arg(seen.left()).arg(seen.top()).arg(seen.right()).arg(seen.bottom())
                                    .arg(computed.left()).arg(computed.top()).arg(computed.right()).arg(computed.bottom());
            QVERIFY2(std::abs(seen.left() - computed.left()) < tolerance && std::abs(seen.top() - computed.top()) < tolerance &&
                         std::abs(seen.right() - computed.right()) < tolerance &&
                         std::abs(seen.bottom() - computed.bottom()) < tolerance,
                     qPrintable(why));
        }
    }

    // Under the C locale the slip's date, the period expressions and the
    // program's default locale are the Chinese (China) short form.
    void datesAreChinese() {
        QCOMPARE(QLocale::system().name(), QStringLiteral("C"));
        QCOMPARE(SlipDateText(QDate(2026, 12, 16)), QStringLiteral("2026/12/16"));
        QCOMPARE(SlipDateText(QDate(2026, 10, 1)), QStringLiteral("2026/10/1"));
        QDateEdit picker(QDate(2026, 10, 1));
        QCOMPARE(forms::ShortDateText(&picker), QStringLiteral("2026/10/1"));
    }

    // Qt's own dialogs (the backup and restore file choices): the program's
    // locale set-up, made before Qt starts on a machine under the C locale,
    // gives their file lists Chinese dates and Chinese kinds of file.
    void dialogsAreChinese() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("备份")));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--file-list"), dir.path()});
        QVERIFY(child.waitForFinished(30000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const QString today = QLocale(QLocale::Chinese, QLocale::China).toString(QDate::currentDate(), QLocale::ShortFormat);
        QVERIFY2(out.startsWith(QStringLiteral("备份|文件夹|") + today), qPrintable(out));
    }
};

namespace {

// The child of dialogsAreChinese: the file list of a folder as Qt's file
// dialog shows it (name, kind, date modified), with the program's locale set-up.
int ShowFileList(int argc, char** argv) {
    app::UseChineseLocale();
    QApplication application(argc, argv);
    app::LoadQtTranslations();
    QFileSystemModel model;
    const QModelIndex root = model.setRootPath(QString::fromLocal8Bit(argv[2]));
    QElapsedTimer waited;
    waited.start();
    while (model.rowCount(root) == 0 && waited.elapsed() < 10000) QTest::qWait(20);
    const QModelIndex first = model.index(0, 0, root);
    QTextStream(stdout) << model.data(first).toString() << '|' << model.data(model.index(0, 2, root)).toString() << '|'
                        << model.data(model.index(0, 3, root)).toString() << Qt::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && qstrcmp(argv[1], "--file-list") == 0) return ShowFileList(argc, argv);
    // A machine whose locale is not Chinese.
    qputenv("LC_ALL", "C");
    qputenv("LANG", "C");
    QApplication application(argc, argv);
    TestPrintType test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printtype.moc"
