// The page-drawing interface that every printout draws on, its QPainter
// implementation (a printer, or a PDF file when the machine has no printer),
// the recording implementation that tests read, and the print-job runner that
// reports failures.
//
// Page model: every page is drawn in a user scale of 11500 units across the
// printable width, from the printable area's top left, a unit as long down as
// across; by paper the model reaches 15333, 7666 or 5110 units down (21 x 28,
// 14 or 9.33 cm on a sheet 21 cm wide). x grows to the right, y downward. A
// text is placed by the top-left corner of its cell and a font size in
// points, in the print face (printing/typeface.h). Rules are straight black
// lines between two points.
#pragma once

#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "app/printsettings.h"

class QPrinter;
class QWidget;

namespace printing {

inline constexpr int kPageWidth = 11500;
// 15333, 7666 or 5110: the page's height in page units.
int PageHeight(app::PaperSize paper);
// The sheet a PDF of the paper is laid out on (A4, 21*14 cm, 21*9.33 cm).
QPageSize PaperPageSize(app::PaperSize paper);

// Font sizes of the printouts.
inline constexpr double kTitleSize = 15;
inline constexpr double kTextSize = 9;      // header line, headings, bands
inline constexpr double kCellSize = 8;      // a cell on one line
inline constexpr double kWrappedSize = 7;   // each line of a cell on two lines

// The width of a title at size 15 as the windows measure it (their own face,
// in twips), used as page units to centre the title. The list windows' title
// labels are bold.
double TitleWidth(const QString& title, bool bold = false);

// One print document. Page 1 is begun when the device is opened; a failed
// step marks the device failed and later steps do nothing.
class PageDevice {
public:
    virtual ~PageDevice() = default;
    // Page set-up of the page being drawn: its scale across and down.
    virtual void setScale(double width, double height) = 0;
    // Prints one text with its top-left corner at (x, y).
    virtual void text(double x, double y, double size, const QString& text) = 0;
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    // Ends the page and begins the next; false when the printer refused.
    virtual bool newPage() = 0;
    // Ends the document and hands it to the printer; false when that failed.
    virtual bool endDoc() = 0;
    // Abandons the document in progress; does nothing once it has been ended.
    virtual void killDoc() = 0;
    virtual bool failed() const = 0;
    virtual QString error() const = 0;
};

// ---------------------------------------------------------------------------
// What a recording device keeps of a document.
struct PageItem {
    enum Kind { Text, Line };
    Kind kind = Text;
    double x = 0, y = 0;     // text: top-left; line: first point
    double x2 = 0, y2 = 0;   // line: second point
    double size = 0;         // text: font size
    QString text;
};

struct RecordedPage {
    double scaleWidth = 0, scaleHeight = 0;
    std::vector<PageItem> items;

    std::vector<PageItem> texts() const;
    std::vector<PageItem> lines() const;
    // The texts in drawing order.
    QStringList textList() const;
    // The first text that starts with prefix; nullptr when there is none.
    const PageItem* findText(const QString& prefix) const;
    bool hasLine(double x1, double y1, double x2, double y2) const;
};

struct RecordedDocument {
    QString name;
    std::vector<RecordedPage> pages;
    bool ended = false;    // handed to the printer
    bool killed = false;   // abandoned before it was ended
};

class RecordingDevice : public PageDevice {
public:
    explicit RecordingDevice(std::shared_ptr<RecordedDocument> doc);
    // Failures to simulate: beginning this page (2 = the first new page) fails;
    // ending the document fails.
    int failOnPage = 0;
    bool failOnEnd = false;

    void setScale(double width, double height) override;
    void text(double x, double y, double size, const QString& text) override;
    void line(double x1, double y1, double x2, double y2) override;
    bool newPage() override;
    bool endDoc() override;
    void killDoc() override;
    bool failed() const override { return !error_.isEmpty(); }
    QString error() const override { return error_; }

private:
    bool open() const { return !doc_->ended && !doc_->killed && error_.isEmpty(); }
    std::shared_ptr<RecordedDocument> doc_;
    QString error_;
};

// ---------------------------------------------------------------------------
// Draws on a QPrinter that is set up already (a printer or a PDF file).
class PainterDevice : public PageDevice {
public:
    explicit PainterDevice(std::unique_ptr<QPrinter> printer);
    ~PainterDevice() override;

    void setScale(double width, double height) override;
    void text(double x, double y, double size, const QString& text) override;
    void line(double x1, double y1, double x2, double y2) override;
    bool newPage() override;
    bool endDoc() override;
    void killDoc() override;
    bool failed() const override { return !error_.isEmpty(); }
    QString error() const override { return error_; }

private:
    struct Private;
    std::unique_ptr<Private> d;
    QString error_;
};

// A PDF document at path, its sheet the paper's.
std::unique_ptr<PageDevice> OpenPdfDevice(const QString& path, const QString& documentName,
                                          app::PaperSize paper);
// The default printer; without one, a PDF file in the user's documents folder,
// whose path *notice then tells. nullptr with the reason in *error when neither
// can be opened.
std::unique_ptr<PageDevice> OpenSystemPrinter(const QString& documentName, app::PaperSize paper,
                                              QString* notice, QString* error);

// Runs one print job on the printer that the seams give: draw() draws every
// page on the device (page 1 is begun) and stops when newPage() fails. The
// document is then ended and handed over; a failure at any step abandons the
// document and shows a "警告" with the reason, and a document that went to a
// PDF file in place of a printer is followed by a "警告" that says where.
// True when the document was handed over.
bool RunPrintJob(const QString& documentName, app::PaperSize paper,
                 const std::function<void(PageDevice&)>& draw, QWidget* parent = nullptr);

}  // namespace printing
