/*
 * Reads and writes the single row of the xtsz table, which holds the sales and purchase slips'
 * titles, notes, print styles and automatic printing flags. It also maps paper codes and style
 * flags to what they mean. Reading accepts an empty table. Writing replaces the whole table within
 * one transaction.
 */
#include "app/printsettings.h"

#include "app/shared.h"

namespace app {

bool ReadPrintSettings(PrintSettings* settings, QString* error) {
    *settings = PrintSettings();
    QString status;
    ResultSetPtr rs = RunSql(SqlText(QStringLiteral(
                                 "select xshbt, xshbz, xshdyshy, xshzddy, intbt, intbz, intdyshy, intzddy "
                                 "from xtsz")),
                             status);
    if (!rs) {
        if (error) *error = status;
        return false;
    }
    // An empty table is no error: found stays false.
    if (rs->RecordCount() == 0) return true;
    rs->MoveFirst();
    settings->found = true;
    settings->salesTitle = rs->Text(0);
    settings->salesNote = rs->Text(1);
    settings->salesStyle = rs->Text(2);
    settings->salesAutoPrint = rs->Number(3);
    settings->purchaseTitle = rs->Text(4);
    settings->purchaseNote = rs->Text(5);
    settings->purchaseStyle = rs->Text(6);
    settings->purchaseAutoPrint = rs->Number(7);
    return true;
}

bool WritePrintSettings(const PrintSettings& s, QString* error) {
    // The delete and the insert share one transaction, and only Commit's result decides what is
    // returned.
    Transaction t;
    ExecSql(SqlText("delete from xtsz"));
    ExecSql(SqlText(QStringLiteral("insert into xtsz (xshbt,xshbz,xshdyshy,xshzddy,intbt,intbz,intdyshy,intzddy) "
                                   "values (?,?,?,?,?,?,?,?)"),
                    {s.salesTitle, s.salesNote, s.salesStyle, s.salesAutoPrint, s.purchaseTitle, s.purchaseNote,
                     s.purchaseStyle, s.purchaseAutoPrint}));
    if (t.Commit()) return true;
    if (error) *error = t.Error();
    return false;
}

PaperSize PaperFromCode(const QString& code) {
    if (code == QLatin1String("b")) return PaperSize::B;
    if (code == QLatin1String("c")) return PaperSize::C;
    return PaperSize::A4;
}

PaperSize PaperSetting(const QString& key) { return PaperFromCode(GetSetting(key)); }

bool IsStyleOne(const QString& style) { return style == QLatin1String("True"); }

}  // namespace app
