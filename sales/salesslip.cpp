/*
 * Holds the sales slip's side helpers: a customer look-up by code, the print snapshot built from
 * what the window shows, and the spreadsheet export of the header, grid and totals. Each reads its
 * arguments and the database or grid they point to; none of them stores the slip.
 */
#include "sales/salesslip.h"

#include "app/grid.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "forms/spreadsheet.h"
#include "printing/slipprint.h"
#include "sales/salesline.h"

namespace sales {

CustomerRow LookUpCustomer(const QString& code) {
    CustomerRow c;
    app::ResultSetPtr rs =
        app::RunSql(app::SqlText(QStringLiteral("select khmc, dajl from kh where khbh=?"), {app::TrimBlanks(code)}));
    // A failed query or an unknown code returns c as it was built; found is set true only once a
    // row is read.
    if (!rs || rs->IsEmpty()) return c;
    rs->MoveFirst();
    c.found = true;
    c.name = rs->Text(0);
    // A null dajl gives an empty rate rather than the column's text.
    c.rate = rs->IsNull(1) ? QString() : rs->Text(1);
    return c;
}

printing::SlipSnapshot SalesSlipSnapshot(const SalesSlipShown& shown) {
    printing::SlipSnapshot s;
    s.title = shown.title;
    s.remark = shown.remark;
    s.partnerName = shown.customerName;
    s.dateText = printing::SlipDateText(shown.date);
    s.slipNumber = shown.number;
    s.salesperson = shown.salespersonName;
    s.lineCountText = shown.lineCount;
    s.totalText = shown.totalAmount;
    // Without a grid the snapshot gets no lines; FillFromModule runs in both cases, after ReadGrid
    // when there is one.
    if (shown.grid) s.ReadGrid(*shown.grid);
    s.FillFromModule();
    return s;
}

bool ExportSalesSlip(const SalesSlipShown& shown, QWidget* parent) {
    forms::SheetWriter sheet;
    sheet.Text(1, 3, shown.title);
    const std::pair<const char*, QString> header[3][2] = {
        {{"销售单号：", shown.number}, {"销售日期：", QString()}},
        {{"业务员编号：", shown.salespersonCode}, {"客户编号：", shown.customerCode}},
        {{"业务员名称:", shown.salespersonName}, {"客户名称：", shown.customerName}}};
    // Header pairs fill rows 2 to 4, each label in column 2k+1 and its value beside it; 客户编号 (r=1,
    // k=1) lands on row 3, columns 3 and 4.
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 2; ++k) {
            sheet.Text(r + 2, 2 * k + 1, QString::fromUtf8(header[r][k].first));
            sheet.Text(r + 2, 2 * k + 2, header[r][k].second);
        }
    }
    // The date's value cell was written empty above; here it gets the date as a date cell.
    sheet.Date(2, 4, shown.date);
    // The headings and the lines, without the hidden purchase price.
    const app::FlexGrid& grid = *shown.grid;
    // Grid row r goes to sheet row r+5, so the headings (row 0) land on row 5 and the lines
    // follow.
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 1; c < kLinePurchasePrice; ++c) sheet.Text(r + 5, c, app::TrimBlanks(grid.TextMatrix(r, c)));
    // The totals row comes right after the last line: with 3 grid rows (headings and 2 lines) it
    // is row 8.
    const int totals = grid.Rows() + 5;
    const std::pair<const char*, QString> foot[] = {
        {"器械记录数:", shown.lineCount}, {"合计数量:", shown.totalQuantity}, {"合计金额:", shown.totalAmount}};
    for (int k = 0; k < 3; ++k) {
        sheet.Text(totals, 2 * k + 1, QString::fromUtf8(foot[k].first));
        sheet.Text(totals, 2 * k + 2, foot[k].second);
    }
    return forms::SaveAndOpenWorkbook(sheet, parent, QStringLiteral("没有找到Excel，请先安装Excel ！"));
}

}  // namespace sales
