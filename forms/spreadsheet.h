// Spreadsheet export: every list and slip window that hands its contents to a
// spreadsheet writes an .xlsx workbook through this layer. The workbook is
// saved as a new file in the system's temporary folder and opened with the
// desktop's default application. Rows and columns are 1-based as the sheet
// shows them (row 1, column 1 is A1).
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

namespace app {
class FlexGrid;
}

namespace forms {

// How a column goes into the sheet: text cells keep leading zeros and are
// never read as formulas; numbers are real numbers (Money with two decimals),
// so a column of quantities, prices or amounts adds up in the sheet.
enum class CellKind { Text, Number, Money };

inline const QString kNoExcelMessage = QStringLiteral("没有找到Excel，请先安装Microsoft Excel ！");

class SheetWriter {
public:
    SheetWriter();
    ~SheetWriter();
    SheetWriter(const SheetWriter&) = delete;
    SheetWriter& operator=(const SheetWriter&) = delete;

    // Writes text as text, whatever it looks like.
    void Text(int row, int col, const QString& text);
    void Number(int row, int col, double value, bool money = false);
    // A date value (shown yyyy-mm-dd).
    void Date(int row, int col, const QDate& date);
    // A number column's cell as the grid shows it: empty stays empty; a plain
    // decimal the sheet holds exactly (up to 15 significant digits) is written
    // as that number (Money: with two decimals, unless it shows more);
    // anything else, a longer figure included, as its text.
    void Cell(int row, int col, const QString& text, CellKind kind);

    // Writes the workbook to a new file in the temporary folder; false with the
    // reason in *error. Path() then names the file.
    bool Save(QString* error);
    QString Path() const { return path_; }

private:
    struct Private;
    std::unique_ptr<Private> d;
    QString path_;
};

// Saves the workbook and opens it with the desktop. On failure it tells the
// user ("警告", warning icon): the file could not be written (with the reason),
// or no application opened it (noApplicationMessage, followed by the line
// "工作簿已保存在：" and the path of the workbook, moved for keeping into the
// documents folder). Returns true when opened.
bool SaveAndOpenWorkbook(SheetWriter& sheet, QWidget* parent,
                         const QString& noApplicationMessage = kNoExcelMessage);

// The list-window export: the title into row 1 at titleColumn; grid row r
// (headings included) into sheet row r + 2, grid column c (from 1) into sheet
// column c, each cell trimmed; kinds[c - 1] tells how grid column c is written
// (missing entries: text). The heading row is always text. trailer, when
// given, goes on the row after the grid's last, from column 1 on.
bool ExportGridToExcel(const app::FlexGrid& grid, const QString& title, int titleColumn,
                       const std::vector<CellKind>& kinds, QWidget* parent,
                       const QString& noApplicationMessage = kNoExcelMessage,
                       const std::vector<std::pair<QString, CellKind>>& trailer = {});

}  // namespace forms
