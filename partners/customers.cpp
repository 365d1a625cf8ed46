// Customers: list frmkh, dialog frmkh1 (with the discount rate in percent),
// query frmkhquire and search frmkhallquire.
#include "partners/partners.h"

#include "app/textutil.h"

namespace partners {

using namespace forms;

namespace {

// Boxes of the customer dialog, by their place in the family's field list (top
// to bottom; the rate box Text1(13) holds column 2).
enum CustomerBox {
    // These index s.fields and follow the same order as kColumns, so kRate is both field 2 and
    // column 2.
    kCode, kName, kRate, kTel, kFax, kAddr, kPostcode, kContact, kMobile, kEmail, kWeb, kBank,
    kAccount, kRemark
};

// The 14 columns of kh in stored order: column, list heading and width, the
// query button's prompt.
struct CustomerColumn {
    const char* column;
    const char* heading;
    int width;
    const char* prompt;
};
// The order matters: the column names, grid columns, edit table columns and query buttons
// Command1(i) all follow it by index.
const CustomerColumn kColumns[] = {
    {"khbh", "客户编号", 1200, "输入客户编号查询客户信息"},
    {"khmc", "客户名称", 4000, "输入客户名称查询客户信息"},
    {"dajl", "折扣率", 2000, "输入客户折扣率查询客户信息"},
    {"tel", "客户电话", 2000, "输入客户电话查询客户信息"},
    {"fax", "传真", 2000, "输入客户传真查询客户信息"},
    {"addr", "地址", 4000, "输入客户地址查询客户信息"},
    {"yzbm", "邮政编码", 1000, "输入客户邮政编码查询客户信息"},
    {"lxr", "联系人", 1000, "输入客户联系人查询客户信息"},
    {"shjhm", "手机", 2000, "输入客户联系人的手机查询客户信息"},
    {"email", "电子邮箱", 3000, "输入客户电子邮箱查询客户信息"},
    {"wz", "网址", 4000, "输入客户网址查询客户信息"},
    {"bank", "开户银行", 3000, "输入客户开户银行查询客户信息"},
    {"bank_no", "银行帐号", 2000, "输入客户银行帐号查询客户信息"},
    {"bz", "备注", 4000, "输入客户备注查询客户信息"},
};
// The one column shown as Money in the grid and marked differently among the query buttons.
constexpr int kRateColumn = 2;

// The rate must be above 0; a refused rate empties its box.
bool CustomerChecks(EditDialog& dialog) {
    // A rate of 0 or below, such as "-5", is refused.
    if (app::Val(dialog.Trimmed(kRate)) <= 0) {
        dialog.Refuse(QStringLiteral("折扣率没有正确加入，请输入折扣率！"), kRate, true);
        return false;
    }
    return true;
}

}  // namespace

ViewStatement CustomerShowAll() {
    // No join condition; the rows come ordered by customer code.
    return {QStringLiteral("select * from kh"), QString(), QStringLiteral("order by khbh")};
}

QStringList CustomerColumnNames() {
    QStringList names;
    for (const CustomerColumn& c : kColumns) names << QString::fromUtf8(c.column);
    return names;
}

GridColumns CustomerColumns() {
    GridColumns columns;
    int i = 0;
    for (const CustomerColumn& c : kColumns) {
        // i++ compares before it increments, so the third column (dajl) gets Money.
        columns.push_back({QString::fromUtf8(c.heading), c.width,
                           i++ == kRateColumn ? ColumnKind::Money : ColumnKind::Text});
    }
    return columns;
}

const ListConfig& CustomerListConfig() {
    // Built once on first call and returned by reference afterwards.
    static const ListConfig config = [] {
        ListConfig s;
        s.formName = QStringLiteral("frmkh");
        s.caption = QStringLiteral("客户信息");
        s.title = QStringLiteral("客  户  信  息");
        s.columns = CustomerColumns();
        s.showAll = CustomerShowAll();
        s.focusGridOnActivate = true;
        s.editMode = &app::CustomerEditMode;
        s.editor = EditorFor(&CustomerEditConfig);
        s.recordSelect = QStringLiteral("select * from kh where khbh=?");
        s.deletePrompt = QStringLiteral("真的要删除客户编号为");
        // A customer still named on a sales slip cannot be deleted; limit 1 because one row is
        // enough.
        s.usageChecks = {{QStringLiteral("select khbh from dm_outh where khbh=? limit 1"),
                          QStringLiteral("销售信息中仍存在此客户的信息纪录,不能进行删除操作！")}};
        s.deleteStatement = QStringLiteral("delete from kh where khbh=?");
        s.query = {QStringLiteral("精确查询"), &app::CustomerQueryTarget, 1, QueryDialogFor(&CustomerQueryConfig)};
        s.search.dialog = SearchBoxFor(&CustomerSearchConfig);
        s.exportTitleColumn = 5;
        return s;
    }();
    return config;
}

const EditConfig& CustomerEditConfig() {
    static const EditConfig config = [] {
        EditConfig s;
        s.formName = QStringLiteral("frmkh1");
        s.caption = QStringLiteral("客户信息");
        s.width = 6600;
        s.table = QStringLiteral("kh");
        // The table columns follow kColumns, matching the list's order.
        for (const CustomerColumn& c : kColumns) s.tableColumns << QString::fromUtf8(c.column);
        s.editMode = &app::CustomerEditMode;
        // Enter follows the boxes top to bottom; in the remark it saves.
        s.fields = {
            PartnerBox("Text1(0)", "客户编号:", "khbh", 8, kName),
            PartnerBox("Text1(1)", "客户名称:", "khmc", 40, kRate),
            PartnerBox("Text1(13)", "折扣率：", "dajl", 10, kTel),
            PartnerBox("Text1(2)", "客户电话:", "tel", 20, kFax),
            PartnerBox("Text1(3)", "   传 真:", "fax", 20, kAddr),
            PartnerBox("Text1(4)", "   地 址:", "addr", 40, kPostcode),
            PartnerBox("Text1(5)", "邮政编码:", "yzbm", 10, kContact),
            PartnerBox("Text1(6)", "  联系人:", "lxr", 10, kMobile),
            PartnerBox("Text1(7)", "   手 机:", "shjhm", 20, kEmail),
            PartnerBox("Text1(8)", "电子邮箱:", "email", 30, kWeb),
            PartnerBox("Text1(9)", "   网 址:", "wz", 40, kBank),
            PartnerBox("Text1(10)", "开户银行:", "bank", 30, kAccount),
            PartnerBox("Text1(11)", "银行帐号:", "bank_no", 20, kRemark),
            PartnerBox("Text1(12)", "   备 注:", "bz", 255, kEnterSave, FieldKind::MultiLine),
        };
        // The rate shows "##0.00" once its box is left; a loaded rate shows as stored.
        EditField& rate = s.fields[kRate];
        // s.fields is indexed by CustomerBox, so kRate picks the Text1(13) box.
        rate.format = FieldFormat::Money;
        rate.formatOnLoad = false;
        rate.suffix = QStringLiteral("%");
        // The code is the key; a code already stored gets duplicateMessage.
        s.keyField = kCode;
        s.firstFocus = kCode;
        s.required = {{kCode, QStringLiteral("客户编号不能为空，请输入客户编号！")},
                      {kName, QStringLiteral("客户名称不能为空，请输入客户名称！")}};
        s.check = &CustomerChecks;
        s.duplicateMessage = QStringLiteral("此客户编号的记录已经存在\r\n请重新输入客户编号！");
        return s;
    }();
    return config;
}

const QueryConfig& CustomerQueryConfig() {
    static const QueryConfig config = [] {
        QueryConfig s;
        s.formName = QStringLiteral("frmkhquire");
        s.perRow = 2;
        s.target = &app::CustomerQueryTarget;
        int i = 0;
        for (const CustomerColumn& c : kColumns) {
            s.buttons.push_back({QStringLiteral("Command1(%1)").arg(i), QString::fromUtf8(c.heading),
                                 QString::fromUtf8(c.column), QString::fromUtf8(c.prompt),
                                 i == kRateColumn});
            ++i;
        }
        return s;
    }();
    return config;
}

const SearchConfig& CustomerSearchConfig() {
    // The rate takes part as the text of the stored number (95, 92.5).
    static const SearchConfig config{
        QStringLiteral("frmkhallquire"),
        {{QStringLiteral("khbh")}, {QStringLiteral("khmc")}, {QStringLiteral("dajl"), true},
         {QStringLiteral("tel")}, {QStringLiteral("addr")}, {QStringLiteral("yzbm")},
         {QStringLiteral("lxr")}, {QStringLiteral("shjhm")}, {QStringLiteral("fax")},
         {QStringLiteral("email")}, {QStringLiteral("wz")}, {QStringLiteral("bank")},
         {QStringLiteral("bank_no")}, {QStringLiteral("bz")}},
        QString()};
    return config;
}

}  // namespace partners
