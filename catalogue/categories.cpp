// Device categories: list frmyplb, dialog frmyplb1, query frmyplbquire, search
// frmyplballquire and the device dialog's category picker frmyp1lb.
#include "catalogue/catalogue.h"

namespace catalogue {

using namespace forms;

namespace {
// Holds the select, no join condition, and an order by the code, so the list and the picker both
// show categories sorted by lbbh.
ViewStatement CategoryShowAll() {
    return {QStringLiteral("select * from dm_yplb"), QString(), QStringLiteral("order by lbbh")};
}
// The list and the picker share these three headings and widths.
GridColumns CategoryColumns() {
    return {{QStringLiteral("分类编号"), 1000}, {QStringLiteral("分类名称"), 2000}, {QStringLiteral("备注"), 3000}};
}
}  // namespace

const ListConfig& CategoryListConfig() {
    // The lambda runs once, on the first call, and the static config then lives for the process.
    // The editor is given the config function itself rather than a built config.
    static const ListConfig config = [] {
        ListConfig s;
        s.formName = QStringLiteral("frmyplb");
        s.caption = QStringLiteral("器械分类信息");
        s.title = QStringLiteral("器  械  分  类  信  息 ");
        s.columns = CategoryColumns();
        s.showAll = CategoryShowAll();
        s.focusGridOnActivate = true;
        // The list, the dialog and the picker all point at the same app::CategoryEditMode.
        s.editMode = &app::CategoryEditMode;
        s.editor = EditorFor(&CategoryEditConfig);
        s.recordSelect = QStringLiteral("select * from dm_yplb where lbbh=?");
        s.deletePrompt = QStringLiteral("真的要删除分类编号为");
        // A category still named by any device row cannot be deleted. Because of limit 1, the
        // check stops at the first matching device.
        s.usageChecks = {{QStringLiteral("select lbbh from dm_yp where lbbh=? limit 1"),
                          QStringLiteral("器械信息列表中仍存在此器械分类的纪录,不能进行删除操作！")}};
        s.deleteStatement = QStringLiteral("delete from dm_yplb where lbbh=?");
        // The list passes 1 and the picker passes 2 to the same app::CategoryQueryTarget, so each
        // opener leaves its own value there.
        s.query = {QStringLiteral("精确查询"), &app::CategoryQueryTarget, 1, QueryDialogFor(&CategoryQueryConfig)};
        s.search.dialog = SearchBoxFor(&CategorySearchConfig);
        s.exportTitleColumn = 2;
        return s;
    }();
    return config;
}

const EditConfig& CategoryEditConfig() {
    static const EditConfig config = [] {
        EditConfig s;
        s.formName = QStringLiteral("frmyplb1");
        s.caption = QStringLiteral("器械分类");
        s.width = 5400;
        s.table = QStringLiteral("dm_yplb");
        s.tableColumns = {QStringLiteral("lbbh"), QStringLiteral("lbmc"), QStringLiteral("bz")};
        s.editMode = &app::CategoryEditMode;
        EditField code;
        code.name = QStringLiteral("Text1(0)");
        code.label = QStringLiteral("分类编号：");
        code.column = QStringLiteral("lbbh");
        code.maxLength = 10;
        // Enter in the code box moves to field 1, the name box; Enter in the name box saves.
        code.enter = 1;
        EditField name;
        name.name = QStringLiteral("Text1(1)");
        name.label = QStringLiteral("分类名称：");
        name.column = QStringLiteral("lbmc");
        name.maxLength = 20;
        name.enter = kEnterSave;
        EditField remark;
        remark.name = QStringLiteral("Text1(2)");
        remark.label = QStringLiteral("备    注：");
        remark.column = QStringLiteral("bz");
        remark.maxLength = 255;
        // The remark box is multi-line and sets no Enter target.
        remark.kind = FieldKind::MultiLine;
        s.fields = {code, name, remark};
        // The numbers are positions in s.fields, so only the code and the name are required and
        // the remark may stay empty.
        s.required = {{0, QStringLiteral("分类编号不能为空，请输入分类编号！")},
                      {1, QStringLiteral("分类名称不能为空，请输入分类名称！")}};
        // The \r\n splits the message over two lines.
        s.duplicateMessage = QStringLiteral("此分类编号的记录已经存在\r\n请重新输入分类编号！");
        return s;
    }();
    return config;
}

const QueryConfig& CategoryQueryConfig() {
    static const QueryConfig config = [] {
        QueryConfig s;
        s.formName = QStringLiteral("frmyplbquire");
        // One button per row, so the three query buttons stack vertically.
        s.perRow = 1;
        s.target = &app::CategoryQueryTarget;
        s.buttons = {
            {QStringLiteral("cmdbhquire"), QStringLiteral("分类编号"), QStringLiteral("lbbh"),
             QStringLiteral("输入分类编号查询分类信息")},
            {QStringLiteral("cmdmcquire"), QStringLiteral("分类名称"), QStringLiteral("lbmc"),
             QStringLiteral("输入分类名称查询分类信息")},
            {QStringLiteral("cmdbzquire"), QStringLiteral("备注"), QStringLiteral("bz"),
             QStringLiteral("输入备注信息查询分类信息")},
        };
        return s;
    }();
    return config;
}

const SearchConfig& CategorySearchConfig() {
    // The search covers the code, the name and the remark; the last member is left empty.
    static const SearchConfig config{QStringLiteral("frmyplballquire"),
                                 {{QStringLiteral("lbbh")}, {QStringLiteral("lbmc")}, {QStringLiteral("bz")}},
                                 QString()};
    return config;
}

const PickerConfig& CategoryPickerConfig() {
    static const PickerConfig config = [] {
        PickerConfig s;
        s.formName = QStringLiteral("frmyp1lb");
        s.caption = QStringLiteral("请选取器械分类信息 ");
        s.title = QStringLiteral("器  械  分  类  信  息 ");
        s.columns = CategoryColumns();
        s.showAll = CategoryShowAll();
        s.currentRow = CurrentRowRule::Heading;
        s.width = 7200;
        s.height = 5400;
        // Gives the picker an add button that opens the same category dialog the list uses.
        s.addCaption = QStringLiteral("增加");
        s.editMode = &app::CategoryEditMode;
        s.editor = EditorFor(&CategoryEditConfig);
        // Uses the same query dialog as the list, with the value 2 in place of the list's 1.
        s.query = {QStringLiteral("查询定位"), &app::CategoryQueryTarget, 2, QueryDialogFor(&CategoryQueryConfig)};
        return s;
    }();
    return config;
}

}  // namespace catalogue
