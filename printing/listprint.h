// The list print program: the stock list, the purchase plan and the price and
// quantity adjustment histories print through one engine, each list a table of
// columns and a footer, on A4, 21*14 cm or 21*9.33 cm paper. A window hands
// the engine a snapshot of what it shows; the engine never reads the database.
//
// Every page carries the title, "共N页  第P页" and the heading band, then up to
// 30, 9 or 5 ruled rows; the footer follows the last row on its page.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "app/printsettings.h"
#include "printing/table.h"

class QWidget;

namespace app {
class FlexGrid;
}

namespace printing {

class PageDevice;

// What a list window shows at the moment its print button is pressed.
struct ListSnapshot {
    QString title;                  // the title label's caption as the window shows it
    QString count;                  // the record-count box's text
    std::vector<QStringList> grid;  // the grid's rows as shown; row 0 holds the captions
    QStringList footer;             // stock list: the totals at purchase and at sale price;
                                    // plan: its total box as shown
    QString operatorName;           // printed after "制单人："

    // What a window hands over: its title label's caption, its record-count
    // box, its grid (every cell, row 0 included), its footer boxes, and the
    // operator's name from the module.
    static ListSnapshot Of(const QString& title, const QString& count, const app::FlexGrid& grid,
                           const QStringList& footer = {});

    // Copies every cell of a grid, row 0 included.
    void TakeGrid(const app::FlexGrid& grid);
    // A cell of the grid; empty outside it.
    QString cell(int row, int column) const;
};

enum class ListKind { StockList, PurchasePlan, PriceHistory, QuantityHistory };

struct ListColumn {
    int ruleX;              // the rule on the column's left
    int headingColumn;      // the heading is row 0 of this grid column, or, when 0, ...
    QString heading;        // ... this literal, printed whatever the grid holds
    int headingX;
    int gridColumn;         // the column whose cells print here
    int cellX;
    CellForm form;          // on A4
    CellForm smallForm;     // on 21*14 cm and 21*9.33 cm
    // The form of the column's cells on a paper.
    const CellForm& formOn(app::PaperSize paper) const {
        return paper == app::PaperSize::A4 ? form : smallForm;
    }
};

// The band after the last row: a ruled totals box with two texts and the
// operator line under it, or the operator line alone.
enum class FooterKind { TotalsBox, OperatorLine };

struct ListFooter {
    FooterKind kind = FooterKind::OperatorLine;
    QString leftLabel;      // followed by footer[0]
    QString rightLabel;     // followed by footer[1], or by the words of footer[0]
    bool rightInWords = false;
};

struct ListMember {
    ListKind kind;
    QString documentName;   // names the print job (and the PDF made without a printer)
    std::vector<ListColumn> columns;
    ListFooter footer;
};

const ListMember& ListMemberOf(ListKind kind);

// The number of grid rows that print: the whole part of the record count,
// never more than the grid's data rows and never below 0.
int PrintedRowCount(const ListSnapshot& snapshot);
// The pages those rows fill on the paper (1 for an empty list).
int ListPageCount(int rows, app::PaperSize paper);

// The footer's two texts as they print.
QString FooterLeftText(const ListMember& member, const ListSnapshot& snapshot);
QString FooterRightText(const ListMember& member, const ListSnapshot& snapshot);

// Draws the whole list on a device whose page 1 is begun; ends nothing. Stops
// when the device refuses a new page.
void DrawList(const ListMember& member, app::PaperSize paper, const ListSnapshot& snapshot,
              PageDevice& device);

// A list window's print command: the paper code that the window read when it
// opened chooses the paper ("b" 21*14 cm, "c" 21*9.33 cm, anything else A4),
// and the list prints as one print job. A failure has been reported with a
// "警告"; true when the document was handed over.
bool PrintList(ListKind kind, const QString& paperCode, const ListSnapshot& snapshot,
               QWidget* parent = nullptr);

}  // namespace printing
