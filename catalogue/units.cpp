// Units of measure: list frmdw, dialog frmdw1, search frmdwallquire and the
// device dialog's unit picker frmyp1dw. The unit text is its own key.
#include "catalogue/catalogue.h"

namespace catalogue {

using namespace forms;

namespace {
ViewStatement UnitShowAll() {
    return {QStringLiteral("select * from dm_dw"), QString(), QString()};
}
GridColumns UnitColumns() {
    return {{QStringLiteral("单位"), 1000}};
}
const QString kUnitPrompt = QStringLiteral("请输入要查询的单位");
}  // namespace

const ListConfig& UnitListConfig() {
    static const ListConfig config = [] {
        ListConfig s;
        s.formName = QStringLiteral("frmdw");
        s.caption = QStringLiteral("单位信息 ");
        s.title = QStringLiteral("单  位  信  息");
        s.columns = UnitColumns();
        s.showAll = UnitShowAll();
        s.focusGridOnActivate = true;
        s.editMode = &app::UnitEditMode;
        s.editor = EditorFor(&UnitEditConfig);
        s.recordSelect = QStringLiteral("select * from dm_dw where dw=?");
        s.deletePrompt = QStringLiteral("确定要删除单位信息为");
        s.deleteStatement = QStringLiteral("delete from dm_dw where dw=?");
        s.query.caption = QStringLiteral("精确查询");
        s.query.prompt = kUnitPrompt;
        s.query.condition = QStringLiteral("dw=?");
        s.query.focusGrid = true;
        s.search.dialog = SearchBoxFor(&UnitSearchConfig);
        s.exportTitleColumn = 2;
        return s;
    }();
    return config;
}

const EditConfig& UnitEditConfig() {
    static const EditConfig config = [] {
        EditConfig s;
        s.formName = QStringLiteral("frmdw1");
        s.caption = QStringLiteral("单位信息 ");
        s.width = 4200;
        s.table = QStringLiteral("dm_dw");
        s.tableColumns = {QStringLiteral("dw")};
        s.editMode = &app::UnitEditMode;
        EditField unit;
        unit.name = QStringLiteral("Text1");
        unit.label = QStringLiteral("单位：");
        unit.column = QStringLiteral("dw");
        unit.maxLength = 8;
        unit.enter = kEnterSave;
        unit.box = QRect(1200, 240, 2400, 330);
        s.fields = {unit};
        s.required = {{0, QStringLiteral("单位不能为空")}};
        s.duplicateMessage = QStringLiteral("此单位的记录已经存在\r\n请重新输入单位！");
        s.duplicateCheckAlways = true;
        s.lockKeyOnModify = false;
        return s;
    }();
    return config;
}

const SearchConfig& UnitSearchConfig() {
    static const SearchConfig config{QStringLiteral("frmdwallquire"), {{QStringLiteral("dw")}},
                                 QStringLiteral("order by dw")};
    return config;
}

const PickerConfig& UnitPickerConfig() {
    static const PickerConfig config = [] {
        PickerConfig s;
        s.formName = QStringLiteral("frmyp1dw");
        s.caption = QStringLiteral("单位信息");
        s.title = QStringLiteral("单  位  信  息");
        s.kaiTitle = true;
        s.columns = UnitColumns();
        s.showAll = UnitShowAll();
        s.currentRow = CurrentRowRule::Last;
        s.width = 4800;
        s.height = 5400;
        s.addCaption = QStringLiteral("添加");
        s.editMode = &app::UnitEditMode;
        s.editor = EditorFor(&UnitEditConfig);
        s.query.caption = QStringLiteral("查询定位");
        s.query.prompt = kUnitPrompt;
        s.query.condition = QStringLiteral("dw=?");
        s.query.focusGrid = false;
        return s;
    }();
    return config;
}

}  // namespace catalogue
