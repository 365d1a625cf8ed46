// The slip print program: one engine prints every slip printout of the system
// (the sales slip, the purchase slip and the purchase slip viewer, in print
// style one and two, on A4, 21*14 cm and 21*9.33 cm paper). A member is a row
// of the member table: a window kind (title height, header words, signature
// row), a column set (rules, headings, cells, wrap limits, width gates) and a
// paper (page height, rows a page, break threshold, ruling, where the footer
// bands stand). The engine reads only the snapshot that the window hands it,
// never the database.
//
// Windows print through the three dispatch functions below; each chooses the
// member from the style text ("True" exactly is style one) and the paper code
// ("b" 21*14 cm, "c" 21*9.33 cm, anything else A4), both as the window read
// them when it opened (xtsz.xshdyshy / xtsz.intdyshy and the settings "Top9" /
// "Top11").
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "app/printsettings.h"

class QWidget;

namespace app {
class FlexGrid;
}

namespace printing {

class PageDevice;

// What a slip window shows at the moment it prints. The window fills it, then
// calls its dispatch; nothing else is read.
//
// - Sales slip window (frmouth): partnerName the customer name box, dateText
//   SlipDateText(date picker), slipNumber the number box, salesperson the
//   salesperson name box, lineCountText the 器械记录数 box, totalText the
//   合计金额 box as shown, title / remark xtsz.xshbt / xtsz.xshbz as loaded
//   when the window opened (untrimmed, empty when missing).
// - Purchase slip window (frminh): the same boxes, supplier in place of the
//   customer, title / remark xtsz.intbt / xtsz.intbz. For automatic printing
//   on save, take the snapshot after the save's checks pass and before the
//   window resets.
// - Purchase slip viewer: partnerName the supplier name, dateText the date box
//   trimmed, the rest as the purchase window.
// In every case: headings and rows from the lines grid (ReadGrid), the four
// display widths from the module (ReadDisplayWidths), operatorName
// app::CurrentUserName (FillFromModule does both).
struct SlipSnapshot {
    QString title;          // the slip title, untrimmed
    QString remark;         // the footer note
    QString partnerName;    // customer or supplier name (the first 16 characters print)
    QString dateText;       // the slip date as it prints (trimmed when printed)
    QString slipNumber;
    QString salesperson;    // printed after "业务员："
    QString lineCountText;  // the line count box; its leading number is the line count
    QString totalText;      // the total box, printed as it stands
    QString operatorName;   // printed after "制单人："
    QStringList headings;              // row 0 of the lines grid, by grid column
    std::vector<QStringList> rows;     // the grid's data rows, by grid column
    int batchWidth = 0, expiryWidth = 0, makerWidth = 0, regNoWidth = 0;

    // Headings and every data row of a lines grid.
    void ReadGrid(const app::FlexGrid& grid);
    // The display widths and the operator's name from the module-wide values.
    void FillFromModule();
    // A cell of data row r (1 = the first line) or of the headings (r = 0);
    // empty outside the grid.
    QString cell(int row, int column) const;
};

// The slip date as the slip windows print it: the Chinese short date form
// ("2026/12/16") whatever the machine's locale.
QString SlipDateText(const QDate& date);

// ---------------------------------------------------------------------------
// The member table.

enum class SlipWindow { Sales, Purchase, PurchaseView };

enum class HeadingForm {
    Grid,               // the grid's row-0 text, when it is not empty
    PriceIfGridHeading, // "单价", when the grid column has a heading
    PriceAlways,        // "单价"
};

enum class CellGate {
    Always,            // two-line cells: always printed
    NotEmpty,          // one-line cells: printed when the text is not empty
    Width,             // printed when the display width is not 0
    NotEmptyAndWidth,  // printed when the text is not empty and the width is not 0
};

enum class DisplayColumn { None, Batch, Expiry, Maker, RegNo };

struct SlipColumn {
    int leftRule;          // x of the column's left rule
    int headingX;
    HeadingForm heading;
    int gridColumn;        // source of the heading and of the cells
    int cellX;
    int wrapLimit;         // 0: one line, never cut; else two lines by display width,
    int secondWrapLimit;   // line 1 up to wrapLimit, line 2 up to secondWrapLimit
    CellGate gate;
    DisplayColumn width;   // the display width that the gate reads
    bool figure = false;   // a one-line figure, wrapped inside its column when it does not fit
};

struct SlipColumnSet {
    const char* name;
    std::array<SlipColumn, 10> columns;
    int rightEdge;      // x of the table's right rule
    int amountColumn;   // grid column of the line amount
};

struct SlipSignature {
    int x;
    const char* caption;
    enum Source { Nothing, Operator, Salesperson } source;
};

struct SlipWindowKind {
    SlipWindow window;
    int titleY;
    const char* partnerWord;   // before the partner name
    const char* dateWord;
    const char* numberWord;
    std::vector<SlipSignature> signatures;
    const char* documentName;  // the print job's name
};

struct SlipPaper {
    app::PaperSize paper;
    int scaleHeight;
    int rowsPerPage;
    int breakThreshold;   // a row begins a new page when the row offset is above it
    bool preRuled;        // the table body is ruled with the headings for every row a page holds
};

struct SlipMember {
    const char* name;
    SlipWindow window;
    bool styleOne;
    const SlipPaper* paper;
    const SlipColumnSet* columns;
    const SlipWindowKind* kind;
};

// Every member: three windows, two styles, three papers.
const std::vector<SlipMember>& SlipMembers();
// The member a window prints with for a style text and a paper code.
const SlipMember& ChooseSlipMember(SlipWindow window, const QString& style, const QString& paperCode);

// Draws the whole slip on a device (page 1 begun): every page, its bands and
// the last page; ends nothing. Stops when the device refuses a new page.
void DrawSlip(const SlipMember& member, const SlipSnapshot& slip, PageDevice& device);
// Prints the slip as one print job (see RunPrintJob): true when it went to the
// printer; a failure has been reported with a "警告".
bool PrintSlip(const SlipMember& member, const SlipSnapshot& slip, QWidget* parent = nullptr);

// The dispatch of each window: its print button, Ctrl+P and automatic printing.
bool PrintSalesSlip(const SlipSnapshot& slip, const QString& style, const QString& paperCode,
                    QWidget* parent = nullptr);
bool PrintPurchaseSlip(const SlipSnapshot& slip, const QString& style, const QString& paperCode,
                       QWidget* parent = nullptr);
bool PrintViewedPurchaseSlip(const SlipSnapshot& slip, const QString& style, const QString& paperCode,
                             QWidget* parent = nullptr);

}  // namespace printing
