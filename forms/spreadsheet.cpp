/*
 * Collects a sheet's cells in memory and writes them to a new .xlsx file with libxlsxwriter only
 * when Save is called. Cell decides by the column's kind and the cell's text whether a cell
 * becomes a number or stays text. ExportGridToExcel puts a title in sheet row 1, the grid from row
 * 2 and an optional trailer row under it. SaveAndOpenWorkbook then saves the file and opens it, or
 * keeps it in the documents folder when it cannot be opened. Rows and columns are counted from 1
 * here, and Save turns them into the library's 0-based indices.
 */
#include "forms/spreadsheet.h"

#include "app/grid.h"
#include "app/money.h"
#include "app/seams.h"
#include "app/textutil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

namespace forms {

struct SheetWriter::Private {
    // `number` is set for numbers and dates alike; `money` chooses the "0.00" format; for a date,
    // `value` holds its day count.
    struct Item {
        int row;
        int col;
        bool number;
        bool money;
        QString text;
        double value;
        bool date = false;
    };
    std::vector<Item> items;
};

SheetWriter::SheetWriter() : d(std::make_unique<Private>()) {}
SheetWriter::~SheetWriter() = default;

void SheetWriter::Text(int row, int col, const QString& text) {
    d->items.push_back({row, col, false, false, text, 0});
}

void SheetWriter::Number(int row, int col, double value, bool money) {
    d->items.push_back({row, col, true, money, QString(), value});
}

void SheetWriter::Date(int row, int col, const QDate& date) {
    // A sheet counts days from 30 December 1899.
    Private::Item it{row, col, true, false, QString(), double(QDate(1899, 12, 30).daysTo(date))};
    it.date = true;
    d->items.push_back(it);
}

namespace {

// The number a cell shows when a sheet can hold it exactly: a plain decimal
// ("20", "-3.5", "128.00") of at most 15 significant digits, which a sheet's
// number keeps and shows back as written. Anything else (a longer figure, an
// exponent, letters) stays the text the grid shows.
bool ExactNumber(const QString& text, double* value, int* decimals) {
    const QByteArray latin = text.toLatin1();
    app::Decimal parsed;
    if (text.size() != latin.size() || !app::DecimalOfPlainText(latin.constData(), int(latin.size()), &parsed))
        return false;
    // Counts significant digits: "0012.500" gives "0012500", which loses its leading and trailing
    // zeros and leaves "125", three digits; "128.00" keeps two decimals.
    QByteArray digits;
    for (char ch : latin)
        if (ch >= '0' && ch <= '9') digits += ch;
    qsizetype first = 0, last = digits.size();
    while (first < last && digits[first] == '0') ++first;
    while (last > first && digits[last - 1] == '0') --last;
    if (last - first > 15) return false;
    const qsizetype point = latin.indexOf('.');
    *decimals = point < 0 ? 0 : int(latin.size() - point - 1);
    *value = latin.toDouble();
    return true;
}

}  // namespace

void SheetWriter::Cell(int row, int col, const QString& text, CellKind kind) {
    if (kind != CellKind::Text) {
        const QString t = app::TrimBlanks(text);
        // A blank number cell is not written at all, so it stays empty in the sheet.
        if (t.isEmpty()) return;
        double v = 0;
        int decimals = 0;
        if (ExactNumber(t, &v, &decimals)) {
            // A money cell keeps two decimals; one that shows more keeps them all.
            Number(row, col, v, kind == CellKind::Money && decimals <= 2);
            return;
        }
    }
    // Text kinds, and numbers that are not exact, keep the grid's text as given, without trimming.
    Text(row, col, text);
}

bool SheetWriter::Save(QString* error) {
    // Reserve a new file name in the temporary folder.
    QTemporaryFile reserve(QDir(QDir::tempPath()).filePath(QStringLiteral("yx_XXXXXX.xlsx")));
    reserve.setAutoRemove(false);
    if (!reserve.open()) {
        if (error) *error = reserve.errorString();
        return false;
    }
    path_ = reserve.fileName();
    reserve.close();

    const QByteArray file = QFile::encodeName(path_);
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb) {
        if (error) *error = QStringLiteral("无法创建工作簿");
        return false;
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* money = workbook_add_format(wb);
    format_set_num_format(money, "0.00");
    lxw_format* day = workbook_add_format(wb);
    format_set_num_format(day, "yyyy-mm-dd");
    lxw_error err = LXW_NO_ERROR;
    for (const Private::Item& it : d->items) {
        // A cell with a row or column below 1 has no place in the sheet and is skipped without an
        // error.
        if (it.row < 1 || it.col < 1) continue;
        const lxw_row_t r = static_cast<lxw_row_t>(it.row - 1);
        const lxw_col_t c = static_cast<lxw_col_t>(it.col - 1);
        lxw_error e;
        if (it.number) {
            e = worksheet_write_number(ws, r, c, it.value, it.date ? day : it.money ? money : nullptr);
        } else if (it.text.isEmpty()) {
            continue;   // an empty cell stays empty
        } else {
            const QByteArray utf8 = it.text.toUtf8();
            e = worksheet_write_string(ws, r, c, utf8.constData(), nullptr);
        }
        // Only the first write error is kept, and the loop goes on, so workbook_close still runs
        // and releases the workbook.
        if (e != LXW_NO_ERROR && err == LXW_NO_ERROR) err = e;
    }
    const lxw_error closed = workbook_close(wb);
    if (err == LXW_NO_ERROR) err = closed;
    if (err != LXW_NO_ERROR) {
        if (error) *error = QString::fromUtf8(lxw_strerror(err));
        // On any error the file is deleted, so no half-written workbook is left behind.
        QFile::remove(path_);
        return false;
    }
    return true;
}

bool SaveAndOpenWorkbook(SheetWriter& sheet, QWidget* parent, const QString& noApplicationMessage) {
    QString error;
    if (!sheet.Save(&error)) {
        app::MsgBox(QStringLiteral("无法写入工作簿文件：") + error, app::MsgIcon::Warning,
                    QStringLiteral("警告"), app::MsgButtons::Ok, parent);
        return false;
    }
    if (!app::OpenDocument(sheet.Path())) {
        // Nothing opens the workbook: it is kept in the documents folder, where
        // it outlives the temporary folder, and the user is told where.
        QString kept = app::NewDocumentPath(QStringLiteral("工作簿"), QStringLiteral(".xlsx"));
        // A rename can fail between volumes, so copying and then removing is tried next. With no
        // documents path, or when both fail, the user is told the temporary path instead.
        if (kept.isEmpty() || !(QFile::rename(sheet.Path(), kept) ||
                                (QFile::copy(sheet.Path(), kept) && QFile::remove(sheet.Path()))))
            kept = sheet.Path();
        app::MsgBox(noApplicationMessage + QStringLiteral("\n工作簿已保存在：") + QDir::toNativeSeparators(kept),
                    app::MsgIcon::Warning, QStringLiteral("警告"), app::MsgButtons::Ok, parent);
        return false;
    }
    return true;
}

bool ExportGridToExcel(const app::FlexGrid& grid, const QString& title, int titleColumn,
                       const std::vector<CellKind>& kinds, QWidget* parent,
                       const QString& noApplicationMessage,
                       const std::vector<std::pair<QString, CellKind>>& trailer) {
    // The wait cursor is restored before the save, because saving and opening may show a message
    // box.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SheetWriter sheet;
    sheet.Text(1, titleColumn, title);
    const int rows = grid.Rows();
    const int cols = grid.Cols();
    // Grid row r goes to sheet row r + 2 and grid column c to sheet column c. Column 0 is skipped,
    // and the header row and columns beyond `kinds` are text. A three-row grid fills rows 2 to 4,
    // and the trailer goes to row 5.
    for (int r = 0; r < rows; ++r) {
        for (int c = 1; c < cols; ++c) {
            const QString text = app::TrimBlanks(grid.TextMatrix(r, c));
            const CellKind kind =
                (r == 0 || c - 1 >= static_cast<int>(kinds.size())) ? CellKind::Text : kinds[c - 1];
            sheet.Cell(r + 2, c, text, kind);
        }
    }
    for (size_t i = 0; i < trailer.size(); ++i)
        sheet.Cell(rows + 2, int(i) + 1, app::TrimBlanks(trailer[i].first), trailer[i].second);
    QApplication::restoreOverrideCursor();
    return SaveAndOpenWorkbook(sheet, parent, noApplicationMessage);
}

}  // namespace forms
