// Reads the workbooks that the exports write, so tests can check every cell.
#pragma once

#include <QHash>
#include <QString>

namespace testing_support {

// Reading a workbook back: the first sheet's cells by reference ("A1"); numbers are doubles, text QString.
struct SheetCell {
    bool isNumber = false;
    QString text;
    double number = 0;
};
bool ReadFirstSheet(const QString& path, QHash<QString, SheetCell>& cells, QString* error = nullptr);
// "A1" style reference of a 1-based row and column.
QString CellRef(int row, int col);

}  // namespace testing_support
