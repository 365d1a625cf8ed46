/*
 * Implements the page model's devices and the print-job runner. PageHeight and PaperPageSize map a
 * paper to the model's height and to a PDF sheet. RecordingDevice appends texts and lines to a
 * shared RecordedDocument that the caller reads afterwards, and can be told to fail at a page or
 * at the end. PainterDevice converts page units to printer pixels and records the first failure as
 * its error, after which every call does nothing. OpenSystemPrinter chooses the default printer or
 * a PDF file, and RunPrintJob opens through the seams, draws, then ends or abandons the document
 * and warns. Both openers are registered with the seams during static initialisation.
 */
#include "printing/page.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStandardPaths>

#include "app/seams.h"
#include "app/textutil.h"
#include "printing/typeface.h"

namespace printing {

int PageHeight(app::PaperSize paper) {
    switch (paper) {
    case app::PaperSize::B: return 7666;
    case app::PaperSize::C: return 5110;
    default: return 15333;
    }
}

QPageSize PaperPageSize(app::PaperSize paper) {
    switch (paper) {
    case app::PaperSize::B:
        return QPageSize(QSizeF(210, 140), QPageSize::Millimeter, QStringLiteral("21*14 cm"));
    case app::PaperSize::C:
        return QPageSize(QSizeF(210, 93.3), QPageSize::Millimeter, QStringLiteral("21*9.33 cm"));
    default: return QPageSize(QPageSize::A4);
    }
}

// Converts the advance from screen pixels to twips, at 1440 per inch. A 200-pixel title at 96 dpi
// measures 3000 units. Without a screen, 96 dpi is assumed.
double TitleWidth(const QString& title, bool bold) {
    QFont font = app::SongFont(kTitleSize);
    font.setBold(bold);
    const QFontMetricsF metrics(font);
    double dpi = 96;
    if (auto* screen = QGuiApplication::primaryScreen()) dpi = screen->logicalDotsPerInchX();
    return metrics.horizontalAdvance(title) * 1440.0 / dpi;
}

// ---------------------------------------------------------------------------
std::vector<PageItem> RecordedPage::texts() const {
    std::vector<PageItem> out;
    for (const auto& i : items)
        if (i.kind == PageItem::Text) out.push_back(i);
    return out;
}

std::vector<PageItem> RecordedPage::lines() const {
    std::vector<PageItem> out;
    for (const auto& i : items)
        if (i.kind == PageItem::Line) out.push_back(i);
    return out;
}

QStringList RecordedPage::textList() const {
    QStringList out;
    for (const auto& i : items)
        if (i.kind == PageItem::Text) out << i.text;
    return out;
}

const PageItem* RecordedPage::findText(const QString& prefix) const {
    for (const auto& i : items)
        if (i.kind == PageItem::Text && i.text.startsWith(prefix)) return &i;
    return nullptr;
}

bool RecordedPage::hasLine(double x1, double y1, double x2, double y2) const {
    for (const auto& i : items)
        if (i.kind == PageItem::Line && i.x == x1 && i.y == y1 && i.x2 == x2 && i.y2 == y2) return true;
    return false;
}

RecordingDevice::RecordingDevice(std::shared_ptr<RecordedDocument> doc) : doc_(std::move(doc)) {
    // Page 1 is begun at construction, as the PageDevice contract requires.
    doc_->pages.emplace_back();
}

void RecordingDevice::setScale(double width, double height) {
    // Once the document is ended, killed or failed, open() is false and nothing more is recorded.
    if (!open()) return;
    doc_->pages.back().scaleWidth = width;
    doc_->pages.back().scaleHeight = height;
}

void RecordingDevice::text(double x, double y, double size, const QString& text) {
    if (open()) doc_->pages.back().items.push_back({PageItem::Text, x, y, 0, 0, size, text});
}

void RecordingDevice::line(double x1, double y1, double x2, double y2) {
    if (open()) doc_->pages.back().items.push_back({PageItem::Line, x1, y1, x2, y2, 0, QString()});
}

bool RecordingDevice::newPage() {
    if (!open()) return false;
    // Compared with the number of the page about to begin. With one page recorded, failOnPage 2
    // fails the first newPage. Since at least one page always exists, the values 0 and 1 never
    // trigger a failure.
    if (failOnPage == int(doc_->pages.size()) + 1) {
        error_ = QStringLiteral("打印机拒绝了新的一页");
        return false;
    }
    doc_->pages.emplace_back();
    return true;
}

bool RecordingDevice::endDoc() {
    if (!open()) return false;
    if (failOnEnd) {
        error_ = QStringLiteral("打印机没有接受打印内容");
        return false;
    }
    doc_->ended = true;
    return true;
}

void RecordingDevice::killDoc() {
    // A document that failed but was never ended is still marked killed.
    if (doc_->ended) return;
    doc_->killed = true;
}

// ---------------------------------------------------------------------------
struct PainterDevice::Private {
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    // Set by setScale. Both axes use it, so a unit is equally long across and down.
    double unit = 1;   // device pixels per page unit, across and down
    bool ended = false;
};

PainterDevice::PainterDevice(std::unique_ptr<QPrinter> printer) : d(std::make_unique<Private>()) {
    d->printer = std::move(printer);
    // A begin that fails leaves error_ set, so failed() is true and every later call returns
    // early.
    if (!d->painter.begin(d->printer.get())) {
        error_ = QStringLiteral("无法打开打印机“%1”").arg(d->printer->printerName());
        return;
    }
    // The pen is the printer's resolution over 200, in device pixels, and at least 1: at 600 dpi
    // it is 3 pixels.
    const double width = d->printer->resolution() / 200.0;
    d->painter.setPen(QPen(Qt::black, width < 1 ? 1 : width));
    d->painter.setRenderHint(QPainter::Antialiasing, false);
    // Starts on the A4 scale until the first page head sets the paper's scale.
    setScale(kPageWidth, PageHeight(app::PaperSize::A4));
}

// Abandons the job unless it was ended. After endDoc this does nothing.
PainterDevice::~PainterDevice() { killDoc(); }

void PainterDevice::setScale(double width, double height) {
    if (failed() || width <= 0 || height <= 0) return;
    // A unit is as long down the page as across it: the width across the
    // printable area sets it, and the height only says how far down the
    // page's model reaches (A4 is laid out as 21 x 28 cm).
    const QRectF area = d->printer->pageRect(QPrinter::DevicePixel);
    // For example, a printable width of 4800 pixels over 11500 units gives about 0.417 pixels per
    // unit.
    d->unit = area.width() / width;
}

void PainterDevice::text(double x, double y, double size, const QString& text) {
    if (failed() || d->ended) return;
    const QFont font = PrintFont(size);
    d->painter.setFont(font);
    // One em in device pixels is points × dpi / 72, so 9 pt at 600 dpi is 75 pixels. drawText
    // places the baseline, so the text is moved down by BaselineShare() ems to put its cell's top
    // at y.
    const double em = size * d->printer->resolution() / 72.0;
    d->painter.drawText(QPointF(x * d->unit, y * d->unit + BaselineShare() * em), text);
}

void PainterDevice::line(double x1, double y1, double x2, double y2) {
    if (failed() || d->ended) return;
    d->painter.drawLine(QPointF(x1 * d->unit, y1 * d->unit), QPointF(x2 * d->unit, y2 * d->unit));
}

bool PainterDevice::newPage() {
    if (failed() || d->ended) return false;
    if (!d->printer->newPage()) {
        error_ = QStringLiteral("打印机拒绝了新的一页");
        return false;
    }
    return true;
}

bool PainterDevice::endDoc() {
    if (failed() || d->ended) return false;
    // ended is set before end() is tried, so a failed end is never aborted later by killDoc.
    d->ended = true;
    if (!d->painter.end()) {
        error_ = QStringLiteral("打印内容没有送到打印机");
        return false;
    }
    if (d->printer->printerState() == QPrinter::Error) {
        error_ = QStringLiteral("打印机报告了错误");
        return false;
    }
    return true;
}

void PainterDevice::killDoc() {
    if (d->ended) return;
    d->ended = true;
    if (d->painter.isActive()) {
        // Aborts only a painter that is still active. If begin failed there is nothing to abort.
        d->printer->abort();
        d->painter.end();
    }
}

// ---------------------------------------------------------------------------
namespace {

std::unique_ptr<QPrinter> PdfPrinter(const QString& path, const QString& documentName,
                                     app::PaperSize paper) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setDocName(documentName);
    printer->setPageSize(PaperPageSize(paper));
    printer->setPageOrientation(QPageLayout::Portrait);
    // The PDF is the sheet itself: the page's 11500 units span its whole width
    // and the model's height is the paper's (21 x 28, 14 or 9.33 cm).
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return printer;
}

// A file name made of the document's name: letters, digits and Chinese
// characters are kept, everything else (path signs included) becomes "_".
QString SafeFileName(const QString& name) {
    QString out;
    // isLetterOrNumber also keeps Chinese characters. An empty name becomes "打印", and longer names
    // are cut to 60 characters.
    for (QChar c : name) out += c.isLetterOrNumber() ? c : QLatin1Char('_');
    return out.isEmpty() ? QStringLiteral("打印") : out.left(60);
}

}  // namespace

std::unique_ptr<PageDevice> OpenPdfDevice(const QString& path, const QString& documentName,
                                          app::PaperSize paper) {
    return std::make_unique<PainterDevice>(PdfPrinter(path, documentName, paper));
}

std::unique_ptr<PageDevice> OpenSystemPrinter(const QString& documentName, app::PaperSize paper,
                                              QString* notice, QString* error) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    std::unique_ptr<PageDevice> device;
    if (!info.isNull()) {
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        printer->setDocName(documentName);
        device = std::make_unique<PainterDevice>(std::move(printer));
    } else {
        QString folder;
        const QString path = app::NewDocumentPath(SafeFileName(documentName), QStringLiteral(".pdf"), &folder);
        // An empty path means no file could be made, and folder says where it was tried.
        if (path.isEmpty()) {
            if (error) *error = QStringLiteral("没有找到打印机，也无法在“%1”保存PDF文件").arg(folder);
            return nullptr;
        }
        device = OpenPdfDevice(path, documentName, paper);
        if (notice)
            *notice = QStringLiteral("没有找到打印机，打印内容已保存为PDF文件：\n%1")
                          .arg(QDir::toNativeSeparators(path));
    }
    // Either kind of device may have failed in its constructor. Its error is passed on and no
    // device is returned.
    if (device->failed()) {
        if (error) *error = device->error();
        return nullptr;
    }
    return device;
}

bool RunPrintJob(const QString& documentName, app::PaperSize paper,
                 const std::function<void(PageDevice&)>& draw, QWidget* parent) {
    QString notice, error;
    // The opener comes from the seams, which hold both the system-printer opener and the recording
    // opener registered below.
    std::shared_ptr<PageDevice> device = app::CurrentSeams()->openPrinter(documentName, paper, &notice, &error);
    if (!device) {
        app::Warn(QStringLiteral("打印失败：%1").arg(error.isEmpty() ? QStringLiteral("无法打开打印机") : error),
                  parent);
        return false;
    }
    draw(*device);
    // Covers a failure during drawing, such as a refused page, as well as a failed end. Either way
    // the document is abandoned and the device's error is shown.
    if (device->failed() || !device->endDoc()) {
        device->killDoc();
        app::Warn(QStringLiteral("打印失败：%1").arg(device->error()), parent);
        return false;
    }
    device->killDoc();  // the ended document is left as it is
    // The device is released before the PDF notice is shown.
    device.reset();
    if (!notice.isEmpty()) app::Warn(notice, parent);
    return true;
}

// The shell opens printers through its seam; this layer registers them there.
namespace {

std::shared_ptr<PageDevice> OpenSharedSystemPrinter(const QString& documentName, app::PaperSize paper,
                                                    QString* notice, QString* error) {
    return OpenSystemPrinter(documentName, paper, notice, error);
}

std::shared_ptr<PageDevice> OpenRecordingDevice(const QString& documentName, int failOnPage, bool failOnEnd,
                                                std::shared_ptr<RecordedDocument>* document) {
    auto doc = std::make_shared<RecordedDocument>();
    doc->name = documentName;
    *document = doc;
    auto device = std::make_unique<RecordingDevice>(doc);
    device->failOnPage = failOnPage;
    device->failOnEnd = failOnEnd;
    return device;
}

// Runs the registration during static initialisation; the bool exists only so the call has an
// initialiser.
const bool kPrintersRegistered = (app::RegisterPrinters({&OpenSharedSystemPrinter, &OpenRecordingDevice}), true);

}  // namespace

}  // namespace printing
