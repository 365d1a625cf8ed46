// Warehouses: list frmck, dialog frmck1, query frmckquire and search
// frmckallquire.
#include "partners/partners.h"

namespace partners {

using namespace forms;

namespace {

// These indexes match the field order and the tableColumns order below.
enum WarehouseBox { kCode, kName, kRemark };

// One message serves all four usage checks.
const QString kInUse = QStringLiteral("入库信息中仍存在此仓库信息纪录,不能进行删除操作！");

}  // namespace

ViewStatement WarehouseShowAll() {
    // The warehouse list window and the warehouse picker both start from this statement.
    return {QStringLiteral("select * from dm_ck"), QString(), QStringLiteral("order by ckbh")};
}

GridColumns WarehouseColumns() {
    // These three columns are used unchanged by the warehouse picker.
    return {{QStringLiteral("仓库编号"), 1000}, {QStringLiteral("仓库名称"), 2000}, {QStringLiteral("备注"), 3000}};
}

const ListConfig& WarehouseListConfig() {
    static const ListConfig config = [] {
        ListConfig s;
        s.formName = QStringLiteral("frmck");
        s.caption = QStringLiteral("仓库信息 ");
        s.title = QStringLiteral("仓  库  信  息 ");
        s.columns = WarehouseColumns();
        s.showAll = WarehouseShowAll();
        // The warehouse list leaves the focus alone when it is activated.
        s.focusGridOnActivate = false;
        s.editMode = &app::WarehouseEditMode;
        s.editor = EditorFor(&WarehouseEditConfig);
        s.recordSelect = QStringLiteral("select * from dm_ck where ckbh=?");
        // The prompt opens the delete confirmation; the rest of the message is not in this file.
        s.deletePrompt = QStringLiteral("确定要删除仓库信息为");
        // Every table whose rows name the warehouse holds its delete back: the
        // lists that join those rows to dm_ck would lose them otherwise.
        s.usageChecks = {{QStringLiteral("select ckbh from dm_inh where ckbh=? limit 1"), kInUse},
                         {QStringLiteral("select ckbh from dm_kucun where ckbh=? limit 1"), kInUse},
                         {QStringLiteral("select ckbh from dm_outh where ckbh=? limit 1"), kInUse},
                         {QStringLiteral("select ckbh from dm_ypbx where ckbh=? limit 1"), kInUse}};
        // Reached only when none of the four usage checks finds a row naming the code.
        s.deleteStatement = QStringLiteral("delete from dm_ck where ckbh=?");
        // Target 1 is the list window's number; the picker passes 2.
        s.query = {QStringLiteral("精确查询"), &app::WarehouseQueryTarget, 1, QueryDialogFor(&WarehouseQueryConfig)};
        s.search.dialog = SearchBoxFor(&WarehouseSearchConfig);
        s.exportTitleColumn = 2;
        return s;
    }();
    return config;
}

const EditConfig& WarehouseEditConfig() {
    static const EditConfig config = [] {
        EditConfig s;
        s.formName = QStringLiteral("frmck1");
        s.caption = QStringLiteral("仓库信息 ");
        s.width = 5400;
        s.table = QStringLiteral("dm_ck");
        // These are listed by hand, so they must stay in step with the fields and the enum: ckbh,
        // ckmc, bz.
        s.tableColumns = {QStringLiteral("ckbh"), QStringLiteral("ckmc"), QStringLiteral("bz")};
        s.editMode = &app::WarehouseEditMode;
        // Enter goes from the code to the name, and Enter in the name saves. The remark takes line
        // breaks and up to 255 characters.
        s.fields = {
            PartnerBox("Text1(0)", "仓库编号：", "ckbh", 6, kName),
            PartnerBox("Text1(1)", "仓库名称：", "ckmc", 20, kEnterSave),
            PartnerBox("Text1(2)", "备    注：", "bz", 255, kEnterNewLine, FieldKind::MultiLine),
        };
        s.keyField = kCode;
        s.firstFocus = kCode;
        s.required = {{kCode, QStringLiteral("仓库编号不能为空,请输入仓库编号！")},
                      {kName, QStringLiteral("仓库名称不能为空,请输入仓库名称！")}};
        s.duplicateMessage = QStringLiteral("此仓库编号的记录已经存在\r\n请重新输入仓库编号！");
        return s;
    }();
    return config;
}

const QueryConfig& WarehouseQueryConfig() {
    static const QueryConfig config = [] {
        QueryConfig s;
        s.formName = QStringLiteral("frmckquire");
        // With 3 buttons and 1 per row, the three buttons stack vertically.
        s.perRow = 1;
        s.target = &app::WarehouseQueryTarget;
        // These buttons have their own form names rather than the numbered Command1(n) of the
        // other query dialogs.
        s.buttons = {
            {QStringLiteral("cmdbhquire"), QStringLiteral("仓库编号"), QStringLiteral("ckbh"),
             QStringLiteral("输入仓库编号查询仓库信息")},
            {QStringLiteral("cmdmcquire"), QStringLiteral("仓库名称"), QStringLiteral("ckmc"),
             QStringLiteral("输入仓库名称查询仓库信息")},
            {QStringLiteral("cmdbzquire"), QStringLiteral("备注"), QStringLiteral("bz"),
             QStringLiteral("输入仓库备注查询仓库信息")},
        };
        return s;
    }();
    return config;
}

const SearchConfig& WarehouseSearchConfig() {
    // This is aggregate initialization in member order: the form name, the three dm_ck columns,
    // then an empty string. Any change to SearchConfig's member order changes what these positions
    // fill.
    static const SearchConfig config{QStringLiteral("frmckallquire"),
                                 {{QStringLiteral("ckbh")}, {QStringLiteral("ckmc")}, {QStringLiteral("bz")}},
                                 QString()};
    return config;
}

}  // namespace partners
