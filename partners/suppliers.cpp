// Suppliers: list frmgy, dialog frmgy1 (with the pinyin short code of the name),
// query frmgyquire and search frmgyallquire.
#include "partners/partners.h"

#include "catalogue/pinyin.h"

namespace partners {

using namespace forms;

namespace {

// Boxes of the supplier dialog, by their place in the family's field list.
enum SupplierBox {
    // The enum order matches kColumns and the field list. Box names run Text1(0), Text1(1), then
    // Text2 for the short code, so from kTel on each Text1 number is the enum index minus one; for
    // example kTel is 3 and its box is Text1(2).
    kCode, kName, kShortCode, kTel, kFax, kAddr, kPostcode, kContact, kMobile, kEmail, kWeb,
    kBank, kAccount, kRemark
};

// The 14 columns of gy in stored order: column, list heading and width, the
// query button's prompt.
struct SupplierColumn {
    const char* column;
    const char* heading;
    int width;
    const char* prompt;
};
// This table feeds the grid columns, the table column list, the query buttons and the search. Each
// query button's caption is the heading itself, since there is no separate button text.
const SupplierColumn kColumns[] = {
    {"gybh", "供应商编号", 1200, "输入供应商编号查询供应商信息"},
    {"gymc", "供应商名称", 4000, "输入供应商名称查询供应商信息"},
    {"gyjm", "拼音简码", 2000, "输入拼音简码查询供应商信息"},
    {"tel", "供应商电话", 2000, "输入供应商电话查询供应商信息"},
    {"fax", "传真", 2000, "输入供应商传真查询供应商信息"},
    {"addr", "地址", 4000, "输入供应商地址查询供应商信息"},
    {"yzbm", "邮政编码", 1000, "输入供应商邮政编码查询供应商信息"},
    {"lxr", "联系人", 1000, "输入供应商联系人查寻供应商信息"},
    {"shjhm", "手机", 2000, "输入供应商手机查询供应商信息"},
    {"email", "电子邮箱", 3000, "输入供应商电子邮箱查询供应商信息"},
    {"wz", "网址", 4000, "输入供应商网址查询供应商信息"},
    {"bank", "开户银行", 3000, "输入供应商开户银行查询供应商信息"},
    {"bank_no", "银行帐号", 2000, "输入供应商银行帐号查询供应商信息"},
    {"bz", "备注", 4000, "输入供应商备注查询供应商信息"},
};

}  // namespace

ViewStatement SupplierShowAll() {
    // The supplier list window and the supplier picker both start from this statement.
    return {QStringLiteral("select * from gy"), QString(), QStringLiteral("order by gybh")};
}

GridColumns SupplierColumns() {
    GridColumns columns;
    for (const SupplierColumn& c : kColumns) columns.push_back({QString::fromUtf8(c.heading), c.width});
    return columns;
}

const ListConfig& SupplierListConfig() {
    static const ListConfig config = [] {
        ListConfig s;
        s.formName = QStringLiteral("frmgy");
        s.caption = QStringLiteral("供应商信息");
        s.title = QStringLiteral("供  应  商  信  息");
        s.columns = SupplierColumns();
        s.showAll = SupplierShowAll();
        s.focusGridOnActivate = true;
        s.editMode = &app::SupplierEditMode;
        s.editor = EditorFor(&SupplierEditConfig);
        s.recordSelect = QStringLiteral("select * from gy where gybh=?");
        s.deletePrompt = QStringLiteral("确定要删除供应商编号为");
        // Only purchase slip rows in dm_inh are checked, and a single matching row is enough to
        // refuse the delete.
        s.usageChecks = {{QStringLiteral("select gybh from dm_inh where gybh=? limit 1"),
                          QStringLiteral("进库信息中仍存在此供应商的信息纪录,不能进行删除操作！")}};
        // Reached only when the usage check finds no row for the code.
        s.deleteStatement = QStringLiteral("delete from gy where gybh=?");
        // Target 1 is the list window's number; the picker passes 2.
        s.query = {QStringLiteral("精确查询"), &app::SupplierQueryTarget, 1, QueryDialogFor(&SupplierQueryConfig)};
        s.search.dialog = SearchBoxFor(&SupplierSearchConfig);
        s.exportTitleColumn = 5;
        return s;
    }();
    return config;
}

const EditConfig& SupplierEditConfig() {
    static const EditConfig config = [] {
        EditConfig s;
        s.formName = QStringLiteral("frmgy1");
        s.caption = QStringLiteral("供应商信息");
        s.width = 6600;
        s.table = QStringLiteral("gy");
        // These 14 names in kColumns order line up with the 14 fields below.
        for (const SupplierColumn& c : kColumns) s.tableColumns << QString::fromUtf8(c.column);
        s.editMode = &app::SupplierEditMode;
        // The short code is built from the name and skipped by the Enter chain;
        // Enter in the bank account saves, in the remark it breaks the line.
        s.fields = {
            PartnerBox("Text1(0)", "供应商编号:", "gybh", 8, kName),
            PartnerBox("Text1(1)", "供应商名称:", "gymc", 40, kTel),
            PartnerBox("Text2", "拼音简码：", "gyjm", 40, kEnterNothing),
            PartnerBox("Text1(2)", "供应商电话:", "tel", 20, kFax),
            PartnerBox("Text1(3)", "      传真:", "fax", 20, kAddr),
            PartnerBox("Text1(4)", "      地址:", "addr", 40, kPostcode),
            PartnerBox("Text1(5)", "  邮政编码:", "yzbm", 10, kContact),
            PartnerBox("Text1(6)", "    联系人:", "lxr", 10, kMobile),
            PartnerBox("Text1(7)", "      手机:", "shjhm", 20, kEmail),
            PartnerBox("Text1(8)", "  电子邮箱:", "email", 30, kWeb),
            PartnerBox("Text1(9)", "      网址:", "wz", 40, kBank),
            PartnerBox("Text1(10)", "  开户银行:", "bank", 30, kAccount),
            PartnerBox("Text1(11)", "  银行帐号:", "bank_no", 20, kEnterSave),
            PartnerBox("Text1(12)", "      备注:", "bz", 255, kEnterNewLine, FieldKind::MultiLine),
        };
        // Esc in the short-code box does not close the dialog.
        s.fields[kShortCode].escCloses = false;
        s.keyField = kCode;
        s.firstFocus = kCode;
        // These three settings work together: the dialog fills box kShortCode by passing the text
        // of box kName through catalogue::BuildShortCode. Moving either box means updating the
        // matching setting.
        s.shortCodeField = kShortCode;
        s.shortCodeOf = &catalogue::BuildShortCode;
        s.shortCodeSource = kName;
        // Only the code and the name are required; the short code is derived, and every other
        // field may stay empty.
        s.required = {{kCode, QStringLiteral("供应商编号不能为空，请输入供应商编号！")},
                      {kName, QStringLiteral("供应商名称不能为空，请输入供应商名称！")}};
        s.duplicateMessage = QStringLiteral("已经存在此供应商编号的记录\r\n请重新输入供应商编号！");
        return s;
    }();
    return config;
}

const QueryConfig& SupplierQueryConfig() {
    static const QueryConfig config = [] {
        QueryConfig s;
        s.formName = QStringLiteral("frmgyquire");
        // With 14 buttons and 2 per row, the query dialog has 7 rows.
        s.perRow = 2;
        s.target = &app::SupplierQueryTarget;
        int i = 0;
        for (const SupplierColumn& c : kColumns) {
            // The buttons are named Command1(0) to Command1(13) in column order.
            s.buttons.push_back({QStringLiteral("Command1(%1)").arg(i++), QString::fromUtf8(c.heading),
                                 QString::fromUtf8(c.column), QString::fromUtf8(c.prompt)});
        }
        return s;
    }();
    return config;
}

const SearchConfig& SupplierSearchConfig() {
    static const SearchConfig config = [] {
        SearchConfig s;
        s.formName = QStringLiteral("frmgyallquire");
        // The search covers all 14 gy columns.
        for (const SupplierColumn& c : kColumns) s.columns.push_back({QString::fromUtf8(c.column)});
        return s;
    }();
    return config;
}

}  // namespace partners
