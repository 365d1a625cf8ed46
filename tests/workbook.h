// Reads the workbooks that the exports write, so tests can check every cell.
#pragma once

#include <QHash>
#include <QString>

namespace testing_support {

// Reading a workbook back: the first sheet's cells by reference ("A1"); numbers are doubles, text QString.
// A number's format is its format code as the sheet shows it: "" for the
// general format, "0.00", "yyyy-mm-dd" ...; text cells have none.
struct SheetCell {
    bool isNumber = false;
    QString text;
    double number = 0;
    QString format;
};
bool ReadFirstSheet(const QString& path, QHash<QString, SheetCell>& cells, QString* error = nullptr);
// "A1" style reference of a 1-based row and column.
QString CellRef(int row, int col);

}  // namespace testing_support
