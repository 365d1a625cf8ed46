// The print settings every slip and list window reads: the single row of xtsz
// (titles, notes, print style, automatic printing of the sales and purchase
// slips) and the per-user paper codes of the settings store.
#pragma once

#include <QString>

namespace app {

struct PrintSettings {
    bool found = false;        // xtsz has a row
    QString salesTitle;        // xshbt
    QString salesNote;         // xshbz
    QString salesStyle;        // xshdyshy: "True" = style one
    double salesAutoPrint = 0;    // xshzddy: 1 = print on save
    QString purchaseTitle;     // intbt
    QString purchaseNote;      // intbz
    QString purchaseStyle;     // intdyshy
    double purchaseAutoPrint = 0; // intzddy
};

// Reads xtsz by column name; a missing row or a null reads as empty / 0.
// False (with the reason in *error) when the table could not be read.
bool ReadPrintSettings(PrintSettings* settings, QString* error = nullptr);
// Makes these settings the one row of xtsz, all or nothing (found is not
// read). False (with the reason in *error) when nothing was changed.
bool WritePrintSettings(const PrintSettings& settings, QString* error = nullptr);

enum class PaperSize {
    A4,   // anything but "b" and "c"
    B,    // "b": 21*14 cm
    C,    // "c": 21*9.33 cm
};

// The paper of a code, compared exactly ("B" is A4).
PaperSize PaperFromCode(const QString& code);
// The paper of a settings-store key ("Top9" sales slip, "Top11" purchase slip,
// "Top12" stock list, "Top13" price history, "Top14" quantity history, "Top15" plan).
PaperSize PaperSetting(const QString& key);
// The print style flag: exactly "True" is style one, anything else style two.
bool IsStyleOne(const QString& style);

}  // namespace app
