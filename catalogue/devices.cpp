// Devices: list frmyp, dialog frmyp1 (add, modify, copy-add), query frmypquire
// and search frmypallquire; the category and unit pickers open from the dialog.
#include "catalogue/catalogue.h"
#include "catalogue/pinyin.h"

#include "app/registry.h"
#include "app/textutil.h"

#include <QHash>
#include <cmath>
#include <optional>

namespace catalogue {

using namespace forms;

namespace {

// Every column a device grid shows, with its caption and width; the list and
// the look-up list show them in orders of their own.
const QHash<QString, GridColumn>& DeviceColumnTable() {
    // Keyed by qualified column name. Prices carry the Money kind and the stock limits the Number
    // kind; every other column is plain.
    static const QHash<QString, GridColumn> table = {
        {"dm_yp.ypbh", {QStringLiteral("器械编号"), 1000}},
        {"dm_yp.ypmc", {QStringLiteral("器械名称"), 3000}},
        {"dm_yp.ypjm", {QStringLiteral("拼音简码"), 1500}},
        {"dm_yplb.lbmc", {QStringLiteral("分类名称"), 1500}},
        {"dm_yp.dw", {QStringLiteral("单位"), 800}},
        {"dm_yp.gg", {QStringLiteral("规格"), 3200}},
        {"dm_yp.fac_name", {QStringLiteral("生产企业"), 3800}},
        {"dm_yp.pzwh", {QStringLiteral("注册证号"), 3500}},
        {"dm_yp.inj", {QStringLiteral("进价"), 1100, ColumnKind::Money}},
        {"dm_yp.yshj", {QStringLiteral("预售价"), 1100, ColumnKind::Money}},
        {"dm_yp.kcsx", {QStringLiteral("库存上限"), 1000, ColumnKind::Number}},
        {"dm_yp.kcxx", {QStringLiteral("库存下限"), 1000, ColumnKind::Number}},
        {"dm_yp.bz", {QStringLiteral("备注"), 3500}}};
    return table;
}

// The order of the list grid's columns.
const QStringList kListOrder = {"dm_yp.ypbh", "dm_yp.ypmc", "dm_yp.ypjm", "dm_yplb.lbmc", "dm_yp.dw",
                                "dm_yp.gg",   "dm_yp.fac_name", "dm_yp.pzwh", "dm_yp.inj", "dm_yp.yshj",
                                "dm_yp.kcsx", "dm_yp.kcxx", "dm_yp.bz"};
// The look-up order moves the short code, maker and specification ahead of the category.
const QStringList kLookupOrder = {"dm_yp.ypbh", "dm_yp.ypjm", "dm_yp.ypmc", "dm_yp.fac_name", "dm_yp.gg",
                                  "dm_yp.dw",   "dm_yplb.lbmc", "dm_yp.pzwh", "dm_yp.inj", "dm_yp.yshj",
                                  "dm_yp.kcsx", "dm_yp.kcxx", "dm_yp.bz"};
// The same order lists feed the select, so the i-th grid column always matches the i-th selected
// column.
const QString kDeviceColumns = kListOrder.join(QLatin1Char(','));
const QString kLookupColumns = kLookupOrder.join(QLatin1Char(','));

GridColumns ColumnsIn(const QStringList& order) {
    GridColumns out;
    // Every name in both orders is a key of the table, so no lookup falls back to QHash's
    // default-constructed value.
    for (const QString& c : order) out.push_back(DeviceColumnTable().value(c));
    return out;
}
// All four usage checks of the device list share this refusal message.
const QString kInUse = QStringLiteral("入库信息中仍存在此器械信息纪录,不能进行删除操作！");

// Boxes of the device dialog, by their place in the family's field list.
enum DeviceBox {
    // Values 0 to 13 follow the order of the fields list built in DeviceEditConfig and double as
    // Enter targets; a box added there must take the same place here.
    kCode, kName, kShortCode, kCategoryCode, kCategoryName, kUnit, kGuige, kMaker, kRegNo,
    kCost, kPrice, kUpper, kLower, kRemark
};

// A MakeField plus the box's rectangle and its display format, which defaults to text.
EditField Box(const char* name, const char* label, const char* column, int maxLength, int enter,
              QRect box, FieldFormat format = FieldFormat::Text) {
    EditField f = MakeField(name, label, column, maxLength, enter);
    f.box = box;
    f.format = format;
    return f;
}

void OpenCategoryPicker(EditDialog& dialog) {
    WaitCursor wait;
    auto* picker = new LookupPicker(CategoryPickerConfig(), &dialog);
    // The picker is given every category, sorted by code.
    picker->txtSQL = app::SqlText("select * from dm_yplb order by lbbh");
    // If the dialog is destroyed while the picker is open, the chooser does nothing.
    QPointer<EditDialog> d(&dialog);
    picker->chooser = [d](const QStringList& cells) {
        if (!d) return;
        // Raised before writing the code, so CategoryCodeChanged leaves focus alone; the chooser
        // moves focus itself.
        app::CategoryJustPicked = 1;
        // Clearing both boxes first means the following write differs from what the box held, even
        // when the same category is picked again.
        d->SetText(kCategoryCode, QString());
        d->SetText(kCategoryName, QString());
        d->SetText(kCategoryCode, cells.value(0));
        d->SetText(kCategoryName, cells.value(1));
        d->FocusField(kUnit);
    };
    OpenModal(picker);
}

void OpenUnitPicker(EditDialog& dialog) {
    WaitCursor wait;
    auto* picker = new LookupPicker(UnitPickerConfig(), &dialog);
    picker->txtSQL = app::SqlText("select * from dm_dw");
    QPointer<EditDialog> d(&dialog);
    picker->chooser = [d](const QStringList& cells) {
        if (!d) return;
        // The unit box is cleared the same way before the chosen unit is written.
        d->SetText(kUnit, QString());
        d->SetText(kUnit, cells.value(0));
        d->FocusField(kGuige);
    };
    OpenModal(picker);
}

// The name of the category of a code as stored ("" when there is none);
// nullopt when it could not be read (*failed then gets the status).
std::optional<QString> CategoryName(const QString& code, QString* failed) {
    // There are three outcomes: the name, "" when no row has this code, and nullopt when the
    // statement fails.
    QString status;
    app::ResultSetPtr rs =
        app::RunSql(app::SqlText(QStringLiteral("select lbmc from dm_yplb where lbbh=?"), {code}), status);
    if (!rs) {
        *failed = status;
        return std::nullopt;
    }
    // An empty result means "no such category", which is kept apart from a failed read.
    if (rs->RecordCount() == 0) return QString();
    rs->MoveFirst();
    return rs->Text(0);
}

// Every change of the category code shows the category's name; in the add
// modes a known code moves on to the unit box by itself. A name that cannot
// be read is said so; the code stays as typed.
void CategoryCodeChanged(EditDialog& dialog) {
    QString failed;
    const std::optional<QString> name = CategoryName(dialog.Trimmed(kCategoryCode), &failed);
    // When the read fails, value_or clears the name box before the warning.
    dialog.SetText(kCategoryName, name.value_or(QString()));
    if (!name) {
        app::WarnReadFailed(failed, &dialog);
        return;
    }
    // Focus moves on only for a known code, outside modes 2 and 4, and not right after a pick.
    if (!name->isEmpty() && dialog.Mode() != 2 && dialog.Mode() != 4 && app::CategoryJustPicked != 1)
        dialog.FocusField(kUnit);
}

bool DeviceChecks(EditDialog& dialog) {
    if (dialog.Trimmed(kCategoryName).isEmpty()) {
        // The name is missing when the code is no category, or when its
        // look-up failed: it is read again before the code is refused.
        QString failed;
        const std::optional<QString> name = CategoryName(dialog.Trimmed(kCategoryCode), &failed);
        if (!name) {
            app::WarnReadFailed(failed, &dialog);
            dialog.FocusField(kCategoryCode);
            return false;
        }
        if (name->isEmpty()) {
            dialog.Refuse(QStringLiteral("分类信息没有正确加入，请打开分类信息选择记录！"), kCategoryCode);
            return false;
        }
        // A name found on this second read is shown, and the save goes on.
        dialog.SetText(kCategoryName, *name);
    }
    // Example: a lower limit of 50 with an upper limit of 20 is refused, and focus returns to the
    // lower limit box.
    if (app::Val(dialog.Trimmed(kLower)) > app::Val(dialog.Trimmed(kUpper))) {
        dialog.Refuse(QStringLiteral("库存下限不能大于库存上限,请重新输入！"), kLower);
        return false;
    }
    return true;
}

}  // namespace

ViewStatement DeviceListQuery() {
    // The where part is an inner join, so a device whose lbbh matches no category row does not
    // appear in the list.
    return {QStringLiteral("select ") + kDeviceColumns + QStringLiteral(" From dm_yp, dm_yplb"),
            QStringLiteral("dm_yp.lbbh=dm_yplb.lbbh"), QStringLiteral("order by dm_yp.ypbh")};
}

ViewStatement DeviceLookupQuery() {
    return {QStringLiteral("select ") + kLookupColumns + QStringLiteral(" From dm_yp, dm_yplb"),
            QStringLiteral("dm_yp.lbbh=dm_yplb.lbbh"), QStringLiteral("order by dm_yp.ypbh")};
}

GridColumns DeviceLookupColumns() { return ColumnsIn(kLookupOrder); }

QString NextDeviceCode(QString* failed) {
    QString status;
    // Every code is read, and the scan below keeps the greatest numeric value.
    app::ResultSetPtr rs = app::RunSql(app::SqlText("select distinct ypbh from dm_yp"), status);
    if (!rs) {
        if (failed) *failed = status;
        return QString();
    }
    // An empty table gives "0001"; so do codes that all read as 0.
    if (rs->RecordCount() == 0) return QStringLiteral("0001");
    double greatest = 0;
    // Example: codes "0007", "12A" and "0009" give greatest 12, next 13 and the result "0013".
    for (int r = 0; r < rs->RecordCount(); ++r) greatest = std::max(greatest, app::Val(rs->TextAt(r, 0)));
    // Adding 0.5 before floor rounds a fractional greatest value: 12.3 gives floor(13.8)=13, and
    // 12.6 gives 14.
    const double next = std::floor(greatest + 1 + 0.5);   // whole number, half away from zero
    // Pads with zeros to at least four digits; longer numbers stay whole, so 12345 prints "12345".
    return QStringLiteral("%1").arg(static_cast<long long>(next), 4, 10, QLatin1Char('0'));
}

const ListConfig& DeviceListConfig() {
    static const ListConfig config = [] {
        ListConfig s;
        s.formName = QStringLiteral("frmyp");
        s.caption = QStringLiteral("器械信息");
        s.title = QStringLiteral("器  械  信  息 ");
        s.columns = ColumnsIn(kListOrder);
        s.showAll = DeviceListQuery();
        s.focusGridAfterShowAll = true;
        s.editMode = &app::DeviceEditMode;
        s.editor = EditorFor(&DeviceEditConfig);
        s.copyAdd = true;
        // Selects the columns in the order of the dialog's tableColumns; the category name is not
        // read here.
        s.recordSelect = QStringLiteral(
            "select ypbh,ypmc,ypjm,lbbh,dw,gg,fac_name,pzwh,inj,yshj,kcsx,kcxx,bz from dm_yp where ypbh=?");
        s.deletePrompt = QStringLiteral("确定要删除器械信息为");
        // Every table whose rows name the device holds its delete back.
        s.usageChecks = {{QStringLiteral("select ypbh from dm_inh where ypbh=? limit 1"), kInUse},
                         {QStringLiteral("select ypbh from dm_kucun where ypbh=? limit 1"), kInUse},
                         {QStringLiteral("select ypbh from dm_outh where ypbh=? limit 1"), kInUse},
                         {QStringLiteral("select ypbh from dm_ypbx where ypbh=? limit 1"), kInUse}};
        s.deleteStatement = QStringLiteral("delete from dm_yp where ypbh=?");
        s.query = {QStringLiteral("精确查询"), &app::DeviceQueryTarget, 1, QueryDialogFor(&DeviceQueryConfig)};
        s.search.target = &app::DeviceSearchTarget;
        s.search.targetValue = 1;
        s.search.dialog = SearchBoxFor(&DeviceSearchConfig);
        s.exportTitleColumn = 5;
        s.frameWidth = 6555;
        return s;
    }();
    return config;
}

const EditConfig& DeviceEditConfig() {
    static const EditConfig config = [] {
        EditConfig s;
        s.formName = QStringLiteral("frmyp1");
        s.caption = QStringLiteral("器械信息");
        s.width = 6075;
        s.height = 6000;
        s.table = QStringLiteral("dm_yp");
        s.tableColumns = {QStringLiteral("ypbh"), QStringLiteral("ypmc"), QStringLiteral("ypjm"),
                          QStringLiteral("lbbh"), QStringLiteral("dw"), QStringLiteral("gg"),
                          QStringLiteral("fac_name"), QStringLiteral("pzwh"), QStringLiteral("inj"),
                          QStringLiteral("yshj"), QStringLiteral("kcsx"), QStringLiteral("kcxx"),
                          QStringLiteral("bz")};
        s.editMode = &app::DeviceEditMode;
        // The number after maxLength is the box that Enter moves to. kEnterNothing marks the short
        // code, the category code and the category name.
        s.fields = {
            Box("Text1(0)", "器械编号：", "ypbh", 20, kName, {1440, 120, 2175, 330}),
            Box("Text1(1)", "器械名称：", "ypmc", 30, kCategoryCode, {1440, 480, 3495, 330}),
            Box("Text2", "拼音简码：", "ypjm", 30, kEnterNothing, {1440, 840, 2175, 330}),   // no keys
            Box("Text1(2)", "分类编号：", "lbbh", 10, kEnterNothing, {1440, 1440, 2055, 330}),
            Box("Text1(3)", "分类名称：", "", 20, kEnterNothing, {1440, 1800, 3495, 330}),
            Box("Text1(6)", "单    位：", "dw", 8, kGuige, {1440, 2280, 1215, 330}),
            Box("Text1(7)", "规    格：", "gg", 30, kMaker, {1440, 2640, 3495, 330}),
            Box("Text1(8)", "生产企业：", "fac_name", 40, kRegNo, {1440, 3000, 3495, 330}),
            Box("Text1(9)", "注册证号：", "pzwh", 40, kCost, {1440, 3360, 3495, 330}),
            Box("Text1(10)", "进    价：", "inj", 12, kPrice, {1440, 3720, 1935, 330}, FieldFormat::Money),
            Box("Text1(12)", "预售价：", "yshj", 12, kUpper, {1440, 4080, 1935, 330}, FieldFormat::Money),
            Box("Text1(13)", "库存上限：", "kcsx", 10, kLower, {1440, 4440, 1935, 330}, FieldFormat::Plain),
            Box("Text1(14)", "库存下限：", "kcxx", 10, kEnterSave, {1440, 4800, 1935, 330}, FieldFormat::Plain),
            Box("Text1(15)", "备注：", "bz", 225, kEnterNewLine, {3600, 4560, 2295, 570}),
        };
        s.frames = {{QStringLiteral("分类信息"), {120, 1140, 5835, 1060}}};
        s.fields[kCategoryName].kind = FieldKind::ReadOnly;
        // Marks the prices and the stock limits as figures.
        for (int field : {kCost, kPrice, kUpper, kLower}) s.fields[size_t(field)].figure = true;
        s.fields[kShortCode].escCloses = false;
        s.fields[kRemark].kind = FieldKind::MultiLine;
        // These buttons sit beside the category code and unit boxes; F2 on those boxes opens the
        // same pickers.
        s.fields[kCategoryCode].pickerButton = QStringLiteral("打开分类信息");
        s.fields[kUnit].pickerButton = QStringLiteral("打开单位信息");
        s.keyField = kCode;
        s.firstFocus = kName;
        s.required = {{kCode, QStringLiteral("器械编号不能为空，请输入器械编号！")},
                      {kName, QStringLiteral("器械名称不能为空，请输入器械名称！")}};
        s.duplicateMessage = QStringLiteral("此器械编号的记录已经存在\r\n请重新输入器械编号！");
        s.shortCodeField = kShortCode;
        // The short code is built from the name box by BuildShortCode.
        s.shortCodeOf = &BuildShortCode;
        s.shortCodeSource = kName;
        // NextDeviceCode supplies a proposed code for the key box.
        s.proposeKey = &NextDeviceCode;
        s.check = &DeviceChecks;
        // Only the category code box reacts to changes.
        s.changed = [](EditDialog& d, int field) {
            if (field == kCategoryCode) CategoryCodeChanged(d);
        };
        // Entering the category code box clears the pick flag, so a code typed afterwards moves
        // focus on again.
        s.focused = [](EditDialog&, int field) {
            if (field == kCategoryCode) app::CategoryJustPicked = 0;
        };
        s.f2 = [](EditDialog& d, int field) {
            if (field == kCategoryCode) OpenCategoryPicker(d);
            else if (field == kUnit) OpenUnitPicker(d);
        };
        // A freshly loaded dialog also starts with the flag cleared.
        s.loaded = [](EditDialog&) { app::CategoryJustPicked = 0; };
        return s;
    }();
    return config;
}

const QueryConfig& DeviceQueryConfig() {
    static const QueryConfig config = [] {
        QueryConfig s;
        s.formName = QStringLiteral("frmypquire");
        s.perRow = 2;
        s.target = &app::DeviceQueryTarget;
        struct B {
            int index;
            const char* caption;
            const char* column;
            const char* prompt;
            bool number;
        };
        // The index gives the button name Command1(index); 6 and 7 are not used.
        const B buttons[] = {
            {0, "器械编号", "dm_yp.ypbh", "输入器械编号查询器械信息", false},
            {1, "器械名称", "dm_yp.ypmc", "输入器械名称查询器械信息", false},
            {2, "拼音简码", "dm_yp.ypjm", "输入拼音简码查询器械信息", false},
            {3, "备注", "dm_yp.bz", "输入备注信息查询器械信息", false},
            {4, "分类编号", "dm_yplb.lbbh", "输入分类编号查询器械信息", false},
            {5, "分类名称", "dm_yplb.lbmc", "输入分类名称查询器械信息", false},
            {8, "注册证号", "dm_yp.pzwh", "输入注册证号查询器械信息", false},
            {9, "生产企业", "dm_yp.fac_name", "输入生产企业查询器械信息", false},
            {10, "单位", "dm_yp.dw", "输入器械单位查询器械信息", false},
            {11, "规格", "dm_yp.gg", "输入器械规格查询器械信息", false},
            {12, "进价", "dm_yp.inj", "输入进价查询器械信息", true},
            {13, "预售价", "dm_yp.yshj", "输入预售价查询器械信息", true},
            {14, "库存上限", "dm_yp.kcsx", "输入库存上限查询器械信息", true},
            {15, "库存下限", "dm_yp.kcxx", "输入库存下限查询器械信息", true},
        };
        // Only the four price and limit buttons carry true in their last member.
        for (const B& b : buttons)
            s.buttons.push_back({QStringLiteral("Command1(%1)").arg(b.index), QString::fromUtf8(b.caption),
                                 QString::fromUtf8(b.column), QString::fromUtf8(b.prompt), b.number});
        return s;
    }();
    return config;
}

const SearchConfig& DeviceSearchConfig() {
    static const SearchConfig config = [] {
        SearchConfig s;
        s.formName = QStringLiteral("frmypallquire");
        // The text columns come first, then the four numeric ones, with the remark last.
        for (const char* c : {"dm_yp.ypbh", "dm_yp.ypmc", "dm_yp.ypjm", "dm_yplb.lbmc", "dm_yp.dw", "dm_yp.gg",
                              "dm_yp.fac_name", "dm_yp.pzwh"})
            s.columns.push_back({QString::fromUtf8(c), false});
        for (const char* c : {"dm_yp.inj", "dm_yp.yshj", "dm_yp.kcsx", "dm_yp.kcxx"})
            s.columns.push_back({QString::fromUtf8(c), true});
        s.columns.push_back({QStringLiteral("dm_yp.bz"), false});
        return s;
    }();
    return config;
}

void RegisterCatalogueWindows() {
    // Maps the menu names to the three list windows.
    app::RegisterWindow(QStringLiteral("menuyplb"), ListCommand(&CategoryListConfig));
    app::RegisterWindow(QStringLiteral("menudw"), ListCommand(&UnitListConfig));
    app::RegisterWindow(QStringLiteral("menuyp"), ListCommand(&DeviceListConfig));
}

// A namespace-scope static, constructed during static initialization with
// RegisterCatalogueWindows.
static const app::ModuleRegistration registration(&RegisterCatalogueWindows);

}  // namespace catalogue
