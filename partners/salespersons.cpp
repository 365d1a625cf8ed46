// Salespersons: list frmywy, dialog frmywy1 (with the sex box), query
// frmywyquire and search frmywyallquire.
#include "partners/partners.h"

namespace partners {

using namespace forms;

namespace {

// The box indexes follow the kColumns order. Each box's Enter argument names the box that Enter
// moves to, so reordering the enum reorders that chain.
enum SalespersonBox { kCode, kName, kSex, kTel, kAddr, kRemark };

// The 6 columns of dm_ywy in stored order: column, list heading and width, the
// query button's caption and prompt.
struct SalespersonColumn {
    const char* column;
    const char* heading;
    int width;
    const char* button;
    const char* prompt;
};
// This one table drives the grid columns, the dialog's table column list, the query buttons and
// the search columns. Adding a row reaches all four, but the dialog's fields and the enum must be
// extended by hand.
const SalespersonColumn kColumns[] = {
    {"ywybh", "业务员编号", 1200, "业务员编号", "输入业务员编号查询业务员信息"},
    {"ywymc", "业务员姓名", 3000, "业务员姓名", "输入业务员姓名查询业务员信息"},
    {"xb", "性别", 800, "性别", "输入业务员性别查询业务员信息"},
    {"tel", "业务员电话", 3000, "电话", "输入业务员电话查询业务员信息"},
    {"addr", "地址", 3000, "地址", "输入业务员地址查询业务员信息"},
    {"bz", "备注", 3000, "备注", "输入业务员备注查询业务员信息"},
};
// These are the refusal messages for the two usage checks in the list configuration.
const QString kInUsePurchase = QStringLiteral("入库信息中仍存在此业务员信息纪录,不能进行删除操作！");
const QString kInUseSales = QStringLiteral("销售信息中仍存在此业务员信息纪录,不能进行删除操作！");

}  // namespace

ViewStatement SalespersonShowAll() {
    // The list window and the salesperson picker both start from this statement.
    return {QStringLiteral("select * from dm_ywy"), QString(), QStringLiteral("order by ywybh")};
}

GridColumns SalespersonColumns() {
    GridColumns columns;
    // The picker sets its own widths, with 1500 for the code where this table has 1200.
    for (const SalespersonColumn& c : kColumns) columns.push_back({QString::fromUtf8(c.heading), c.width});
    return columns;
}

const ListConfig& SalespersonListConfig() {
    static const ListConfig config = [] {
        ListConfig s;
        s.formName = QStringLiteral("frmywy");
        s.caption = QStringLiteral("业务员信息");
        s.title = QStringLiteral("业  务  员  信  息 ");
        s.columns = SalespersonColumns();
        s.showAll = SalespersonShowAll();
        s.focusGridOnActivate = true;
        s.editMode = &app::SalespersonEditMode;
        s.editor = EditorFor(&SalespersonEditConfig);
        // The single ? is bound to the salesperson code of the row being read.
        s.recordSelect = QStringLiteral("select * from dm_ywy where ywybh=?");
        s.deletePrompt = QStringLiteral("真的要删除业务员编号为");
        // Purchase slip lines first, then sales slip lines.
        s.usageChecks = {{QStringLiteral("select ywybh from dm_inh where ywybh=? limit 1"), kInUsePurchase},
                         {QStringLiteral("select ywybh from dm_outh where ywybh=? limit 1"), kInUseSales}};
        // The usage checks above hold this delete back while a purchase or sales slip row still
        // names the code.
        s.deleteStatement = QStringLiteral("delete from dm_ywy where ywybh=?");
        // Target 1 marks the list window as the one that opened the shared query dialog.
        s.query = {QStringLiteral("精确查询"), &app::SalespersonQueryTarget, 1, QueryDialogFor(&SalespersonQueryConfig)};
        s.search.dialog = SearchBoxFor(&SalespersonSearchConfig);
        s.exportTitleColumn = 2;
        return s;
    }();
    return config;
}

const EditConfig& SalespersonEditConfig() {
    static const EditConfig config = [] {
        EditConfig s;
        s.formName = QStringLiteral("frmywy1");
        s.caption = QStringLiteral("业务员信息");
        s.width = 6300;
        s.height = 4515;
        s.table = QStringLiteral("dm_ywy");
        // The column names follow kColumns order, which matches the field order kCode … kRemark.
        for (const SalespersonColumn& c : kColumns) s.tableColumns << QString::fromUtf8(c.column);
        s.editMode = &app::SalespersonEditMode;
        // Enter in the address saves; the remark takes line breaks.
        s.fields = {
            PartnerBox("Text1(0)", "业务员编号:", "ywybh", 6, kName),
            PartnerBox("Text1(1)", "业务员姓名:", "ywymc", 10, kSex),
            PartnerBox("Combo1", "性      别：", "xb", 0, kTel, FieldKind::Combo),
            PartnerBox("Text1(3)", "电      话: ", "tel", 20, kAddr),
            PartnerBox("Text1(4)", "地      址:", "addr", 40, kEnterSave),
            PartnerBox("Text1(5)", "备      注:", "bz", 255, kEnterNewLine, FieldKind::MultiLine),
        };
        // The sex box lists 男 and 女, takes typed text too, and has no Esc.
        s.fields[kSex].items = {QStringLiteral("男"), QStringLiteral("女")};
        // Esc in the sex combo does not close the dialog.
        s.fields[kSex].escCloses = false;
        // The code is the key: the dialog shows duplicateMessage when that code already exists.
        s.keyField = kCode;
        s.firstFocus = kCode;
        s.required = {{kCode, QStringLiteral("业务员编号不能为空，请输入业务员编号！")},
                      {kName, QStringLiteral("业务员姓名不能为空，请输入业务员姓名！")}};
        s.duplicateMessage = QStringLiteral("此业务员编号的记录已经存在\r\n请重新输入业务员编号！");
        return s;
    }();
    return config;
}

const QueryConfig& SalespersonQueryConfig() {
    static const QueryConfig config = [] {
        QueryConfig s;
        s.formName = QStringLiteral("frmywyquire");
        // With 6 buttons and 2 per row, the query dialog has 3 rows.
        s.perRow = 2;
        s.target = &app::SalespersonQueryTarget;
        int i = 0;
        for (const SalespersonColumn& c : kColumns) {
            // The buttons are named Command1(0) to Command1(5). Their caption is the short button
            // text, for example 电话 rather than the heading 业务员电话.
            s.buttons.push_back({QStringLiteral("Command1(%1)").arg(i++), QString::fromUtf8(c.button),
                                 QString::fromUtf8(c.column), QString::fromUtf8(c.prompt)});
        }
        return s;
    }();
    return config;
}

const SearchConfig& SalespersonSearchConfig() {
    static const SearchConfig config = [] {
        SearchConfig s;
        s.formName = QStringLiteral("frmywyallquire");
        // The search covers all six dm_ywy columns.
        for (const SalespersonColumn& c : kColumns) s.columns.push_back({QString::fromUtf8(c.column)});
        return s;
    }();
    return config;
}

}  // namespace partners
