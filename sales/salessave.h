// Storing a sales slip: one dm_outh row per grid line, each line's quantity
// taken out of its stock row, all in one transaction.
#pragma once

#include <QDate>
#include <QString>

namespace app {
class FlexGrid;
}

namespace sales {

// What the save reads of the slip window.
struct SalesSlipData {
    QString number;            // slip number box, trimmed on save
    QDate date;
    QString customerCode;      // trimmed on save; may be empty
    QString salespersonCode;   // trimmed on save; may be empty
    const app::FlexGrid* grid = nullptr;   // the sales slip grid (lines from row 1)
};

enum class SaveResult {
    Saved,
    EmptyNumber,    // nothing written
    NumberExists,   // nothing written
    NoLines,        // nothing written
    Failed,         // a statement failed, or a line's stock row is gone: nothing written, error says why
};

// The refusal messages of the save.
inline const QString kEmptyNumberMessage = QStringLiteral("单号不能为空，请输入单号！");
inline const QString kNumberExistsMessage = QStringLiteral("已存在此单号，请重新输入单号！");
inline const QString kNoLinesMessage = QStringLiteral("器械信息不能为空,请添加器械！");

// The checks of the save alone (Saved: the slip may be saved).
SaveResult CheckSalesSlip(const SalesSlipData& slip, QString* error = nullptr);

// Checks the number and the lines, then writes every line and lowers its
// stock row in grid order: the row the line was taken from (the identity in
// its hidden column), or, for a line without one, the row of its values.
// All or nothing. Shows no message.
SaveResult SaveSalesSlip(const SalesSlipData& slip, QString* error = nullptr);

}  // namespace sales
