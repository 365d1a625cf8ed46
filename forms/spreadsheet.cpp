#include "forms/spreadsheet.h"

#include "app/grid.h"
#include "app/seams.h"
#include "app/textutil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <xlsxwriter.h>
#include <zlib.h>

namespace forms {

struct SheetWriter::Private {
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
    Private::Item item{row, col, true, false, QString(), double(QDate(1899, 12, 30).daysTo(date))};
    item.date = true;
    d->items.push_back(item);
}

void SheetWriter::Cell(int row, int col, const QString& text, CellKind kind) {
    if (kind != CellKind::Text) {
        const QString t = app::TrimBlanks(text);
        if (t.isEmpty()) return;
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (ok) {
            Number(row, col, v, kind == CellKind::Money);
            return;
        }
    }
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
        if (e != LXW_NO_ERROR && err == LXW_NO_ERROR) err = e;
    }
    const lxw_error closed = workbook_close(wb);
    if (err == LXW_NO_ERROR) err = closed;
    if (err != LXW_NO_ERROR) {
        if (error) *error = QString::fromUtf8(lxw_strerror(err));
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
        app::MsgBox(noApplicationMessage, app::MsgIcon::Warning, QStringLiteral("警告"),
                    app::MsgButtons::Ok, parent);
        return false;
    }
    return true;
}

bool ExportGridToExcel(const app::FlexGrid& grid, const QString& title, int titleColumn,
                       const std::vector<CellKind>& kinds, QWidget* parent,
                       const QString& noApplicationMessage,
                       const std::vector<std::pair<QString, CellKind>>& trailer) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SheetWriter sheet;
    sheet.Text(1, titleColumn, title);
    const int rows = grid.Rows();
    const int cols = grid.Cols();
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

// ---------------------------------------------------------------------------
// Reading back.

QString CellRef(int row, int col) {
    QString letters;
    for (int c = col; c > 0; c = (c - 1) / 26) letters.prepend(QChar('A' + (c - 1) % 26));
    return letters + QString::number(row);
}

namespace {

quint32 Le32(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
}
quint16 Le16(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return quint16(p[0] | (p[1] << 8));
}

// The members of a zip archive by name (stored or deflated).
bool Unzip(const QByteArray& zip, QHash<QString, QByteArray>& files, QString* error) {
    qsizetype eocd = -1;
    for (qsizetype i = zip.size() - 22; i >= 0 && i >= zip.size() - 22 - 65535; --i) {
        if (Le32(zip, i) == 0x06054b50) {
            eocd = i;
            break;
        }
    }
    if (eocd < 0) {
        if (error) *error = QStringLiteral("not a zip archive");
        return false;
    }
    const int count = Le16(zip, eocd + 10);
    qsizetype at = Le32(zip, eocd + 16);
    for (int n = 0; n < count; ++n) {
        if (at + 46 > zip.size() || Le32(zip, at) != 0x02014b50) return false;
        const int method = Le16(zip, at + 10);
        const quint32 csize = Le32(zip, at + 20);
        const quint32 usize = Le32(zip, at + 24);
        const int nameLen = Le16(zip, at + 28);
        const int extraLen = Le16(zip, at + 30);
        const int commentLen = Le16(zip, at + 32);
        const quint32 local = Le32(zip, at + 42);
        const QString name = QString::fromUtf8(zip.constData() + at + 46, nameLen);
        at += 46 + nameLen + extraLen + commentLen;
        if (local + 30 > quint32(zip.size())) return false;
        const qsizetype data = local + 30 + Le16(zip, local + 26) + Le16(zip, local + 28);
        if (data + qsizetype(csize) > zip.size()) return false;
        QByteArray out;
        if (method == 0) {
            out = zip.mid(data, csize);
        } else if (method == 8) {
            out.resize(usize);
            z_stream zs{};
            if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
            zs.avail_in = csize;
            zs.next_out = reinterpret_cast<Bytef*>(out.data());
            zs.avail_out = usize;
            const int rc = inflate(&zs, Z_FINISH);
            inflateEnd(&zs);
            if (rc != Z_STREAM_END) {
                if (error) *error = QStringLiteral("bad deflate data in ") + name;
                return false;
            }
        } else {
            continue;
        }
        files.insert(name, out);
    }
    return true;
}

}  // namespace

bool ReadFirstSheet(const QString& path, QHash<QString, SheetCell>& cells, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    QHash<QString, QByteArray> files;
    if (!Unzip(f.readAll(), files, error)) return false;

    QStringList shared;
    {
        QXmlStreamReader x(files.value(QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) {
                current += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                shared << current;
                inSi = false;
            }
        }
    }
    const QByteArray sheet = files.value(QStringLiteral("xl/worksheets/sheet1.xml"));
    if (sheet.isEmpty()) {
        if (error) *error = QStringLiteral("no first sheet");
        return false;
    }
    QXmlStreamReader x(sheet);
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            SheetCell cell;
            if (type == QLatin1String("s")) {
                cell.text = shared.value(v.toInt());
            } else if (type == QLatin1String("str")) {
                cell.text = v;
            } else {
                cell.isNumber = true;
                cell.number = v.toDouble();
                cell.text = v;
            }
            cells.insert(ref, cell);
        } else if (x.isStartElement() && x.name() == QLatin1String("t") && type == QLatin1String("inlineStr")) {
            SheetCell cell;
            cell.text = x.readElementText();
            cells.insert(ref, cell);
        }
    }
    return true;
}

}  // namespace forms
