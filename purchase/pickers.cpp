/*
 * Builds each of the four look-up picker configurations once, on first use, in a function-local
 * static, and opens the pickers modal. Columns and SearchColumns turn UTF-8 literal pairs into
 * grid columns and type-ahead columns. Pair builds a write set that puts picker columns 1 and 2
 * into a code box and a name box. One configuration serves every opener, so the salesperson and
 * warehouse openers first store their target number in the app-wide global that the configuration
 * points at, and Open then shows the picker.
 */
#include "purchase/pickers.h"

#include "catalogue/catalogue.h"
#include "partners/partners.h"

namespace purchase {

using namespace forms;

namespace {

// The list order becomes the grid's column order. Each caption is decoded from UTF-8 so the
// Chinese literals reach the grid intact, and each width is passed on unchanged.
GridColumns Columns(std::initializer_list<std::pair<const char*, int>> list) {
    GridColumns out;
    for (const auto& [caption, width] : list) out.push_back({QString::fromUtf8(caption), width});
    return out;
}

// Each pair gives the caption the type-ahead offers and the table column it searches. number stays
// at its default here; the device picker sets it afterwards for its numeric columns.
std::vector<PickerSearchColumn> SearchColumns(std::initializer_list<std::pair<const char*, const char*>> list) {
    std::vector<PickerSearchColumn> out;
    for (const auto& [caption, column] : list) out.push_back({QString::fromUtf8(caption), QString::fromUtf8(column)});
    return out;
}

// A code-and-name pair written into the opener: empty both, then column 1
// into the code box and column 2 into the name box.
PickerTarget Pair(int value, int* flag, const char* code, const char* name, const char* focus) {
    PickerTarget t;
    // value is the target number this write set answers to. The supplier picker, which has no
    // target global, gives 0.
    t.value = value;
    t.flag = flag;
    t.writes = {{1, QString::fromUtf8(code)}, {2, QString::fromUtf8(name)}};
    t.emptyPairFirst = true;
    t.focus = QString::fromUtf8(focus);
    return t;
}

// The wait cursor lives for this scope, so it covers both building and opening the picker. The
// all-rows statement is copied into txtSQL before OpenModal so that the picker already holds it
// when it opens. The pointer is returned so the caller can connect to the picker's finished
// signal.
LookupPicker* Open(const PickerConfig& config, QWidget* opener) {
    WaitCursor wait;
    auto* picker = new LookupPicker(config, opener);
    picker->txtSQL = config.showAll.Text();
    OpenModal(picker);
    return picker;
}

}  // namespace

const PickerConfig& SalespersonPickerConfig() {
    // Built on the first call only, and later calls return the same object. The per-open target
    // number therefore cannot live here and is kept in a global instead.
    static const PickerConfig config = [] {
        PickerConfig s;
        s.formName = QStringLiteral("frminh1ywy");
        s.caption = QStringLiteral("请选取业务员信息");
        s.title = QStringLiteral("业  务  员  信  息 ");
        s.columns = Columns({{"业务员编号", 1500}, {"业务员姓名", 3000}, {"性别", 800}, {"业务员电话", 3000},
                             {"地址", 3000}, {"备注", 3000}});
        s.showAll = partners::SalespersonShowAll();
        s.currentRow = CurrentRowRule::First;
        s.width = 9000;
        s.height = 6600;
        s.editMode = &app::SalespersonEditMode;
        s.editor = EditorFor(&partners::SalespersonEditConfig);
        s.query = {QStringLiteral("查询定位"), &app::SalespersonQueryTarget, 2,
                   QueryDialogFor(&partners::SalespersonQueryConfig)};
        // The type-ahead offers the name first, while the grid shows the code first. The second
        // item of each pair is the table's column name, not the caption.
        s.searchColumns = SearchColumns({{"业务员姓名", "ywymc"}, {"业务员编号", "ywybh"}, {"性别", "xb"},
                                         {"业务员电话", "tel"}, {"地址", "addr"}, {"备注", "bz"}});
        // OpenSalespersonPicker writes this global before opening, so 1 selects the purchase
        // slip's write set and 2 selects the sales slip's.
        s.target = &app::SalespersonPickerTarget;
        // The flag is set only by a choose that writes; another target
        // writes nothing and the picker stays open.
        s.targets = {Pair(1, &app::PurchaseSalespersonJustPicked, "Text1(3)", "Text1(4)", "Text1(1)"),
                     Pair(2, &app::SalesSalespersonJustPicked, "Text1(3)", "Text1(4)", "Text1(1)")};
        return s;
    }();
    return config;
}

const PickerConfig& SupplierPickerConfig() {
    static const PickerConfig config = [] {
        PickerConfig s;
        s.formName = QStringLiteral("frminh1gy");
        s.caption = QStringLiteral("选取供应商信息");
        s.title = QStringLiteral("供  应  商  信  息");
        s.columns = Columns({{"供应商编号", 1500}, {"供应商名称", 4000}, {"拼音简码", 2000}, {"供应商电话", 2000},
                             {"传真", 2000}, {"地址", 4000}, {"邮政编码", 1000}, {"联系人", 1000},
                             {"手机", 2000}, {"电子邮箱", 3000}, {"网址", 4000}, {"开户银行", 3000},
                             {"银行帐号", 2000}, {"备注", 4000}});
        s.showAll = partners::SupplierShowAll();
        s.currentRow = CurrentRowRule::First;
        s.width = 10500;
        s.height = 6600;
        s.editMode = &app::SupplierEditMode;
        s.editor = EditorFor(&partners::SupplierEditConfig);
        s.query = {QStringLiteral("查询定位"), &app::SupplierQueryTarget, 2,
                   QueryDialogFor(&partners::SupplierQueryConfig)};
        s.searchColumns = SearchColumns({{"供应商名称", "gymc"}, {"供应商编号", "gybh"}, {"拼音简码", "gyjm"},
                                         {"供应商电话", "tel"}, {"传真", "fax"}, {"地址", "addr"},
                                         {"邮政编码", "yzbm"}, {"联系人", "lxr"}, {"手机", "shjhm"},
                                         {"电子邮箱", "email"}, {"网址", "wz"}, {"开户银行", "bank"},
                                         {"银行帐号", "bank_no"}, {"备注", "bz"}});
        s.flagBeforeRowCheck = true;
        // The single write set fills the purchase slip's code and name boxes and then moves the
        // focus to msgList.
        s.targets = {Pair(0, &app::SupplierJustPicked, "Text1(1)", "Text1(2)", "msgList")};
        return s;
    }();
    return config;
}

const PickerConfig& WarehousePickerConfig() {
    static const PickerConfig config = [] {
        PickerConfig s;
        s.formName = QStringLiteral("frminh1ck");
        s.caption = QStringLiteral("仓库信息  ");
        s.title = QStringLiteral("仓  库  信  息 ");
        s.columns = partners::WarehouseColumns();
        s.showAll = partners::WarehouseShowAll();
        // The warehouse picker is the only one that starts on the last row; the other three start
        // on the first.
        s.currentRow = CurrentRowRule::Last;
        s.width = 7200;
        s.height = 5400;
        s.addCaption = QStringLiteral("添加");
        s.editMode = &app::WarehouseEditMode;
        s.editor = EditorFor(&partners::WarehouseEditConfig);
        s.query = {QStringLiteral("查询定位"), &app::WarehouseQueryTarget, 2,
                   QueryDialogFor(&partners::WarehouseQueryConfig)};
        s.focusGridOnOpen = true;
        s.target = &app::WarehousePickerTarget;
        // No flag and no focus: the opener keeps the focus it had. Another
        // target closes the picker without writing.
        s.targets = {Pair(1, nullptr, "Text1(15)", "Text1(16)", ""), Pair(2, nullptr, "Text1(23)", "Text1(24)", ""),
                     Pair(3, nullptr, "Text1(21)", "Text1(22)", ""), Pair(4, nullptr, "Text1(16)", "Text1(17)", "")};
        // Box names belong to each target's own dialog. For example, Text1(16) is the name box for
        // target 1 but the code box for target 4.
        s.closeOnUnknownTarget = true;
        return s;
    }();
    return config;
}

const PickerConfig& DevicePickerConfig() {
    static const PickerConfig config = [] {
        PickerConfig s;
        s.formName = QStringLiteral("frminh1yp");
        s.caption = QStringLiteral("器械信息 ");
        s.title = QStringLiteral("器  械  信  息 ");
        // These columns and this all-rows query are the same ones the purchase line dialog's
        // search list uses, so a picked row and a searched row carry the same cells.
        s.columns = catalogue::DeviceLookupColumns();
        s.showAll = catalogue::DeviceLookupQuery();
        s.currentRow = CurrentRowRule::First;
        s.width = 11400;
        s.height = 7200;
        s.sizable = true;
        s.alignToOpener = true;
        s.editMode = &app::DeviceEditMode;
        s.editor = EditorFor(&catalogue::DeviceEditConfig);
        s.query = {QStringLiteral("精确查询"), &app::DeviceQueryTarget, 2, QueryDialogFor(&catalogue::DeviceQueryConfig)};
        s.search.target = &app::DeviceSearchTarget;
        s.search.targetValue = 2;
        s.search.dialog = SearchBoxFor(&catalogue::DeviceSearchConfig);
        s.searchColumns = SearchColumns({{"器械名称", "dm_yp.ypmc"}, {"器械编号", "dm_yp.ypbh"},
                                         {"拼音简码", "dm_yp.ypjm"}, {"生产企业", "dm_yp.fac_name"},
                                         {"规格", "dm_yp.gg"}, {"单位", "dm_yp.dw"}, {"分类名称", "dm_yplb.lbmc"},
                                         {"注册证号", "dm_yp.pzwh"}, {"进价", "dm_yp.inj"}, {"预售价", "dm_yp.yshj"},
                                         {"库存上限", "dm_yp.kcsx"}, {"库存下限", "dm_yp.kcxx"}, {"备注", "dm_yp.bz"}});
        // Every column gets assigned, so only the four captioned 进价, 预售价, 库存上限 and 库存下限 end up
        // numeric. The test compares the qualified column name, so those columns stay numeric only
        // while their dm_yp. prefix matches.
        for (PickerSearchColumn& c : s.searchColumns)
            c.number = c.column == QLatin1String("dm_yp.inj") || c.column == QLatin1String("dm_yp.yshj") ||
                       c.column == QLatin1String("dm_yp.kcsx") || c.column == QLatin1String("dm_yp.kcxx");
        s.trimSearch = true;
        s.flagBeforeRowCheck = true;
        // The line dialog's write set has no value and has its own flag, PurchaseLinePickState.
        // The dialog acts on a returned pick only when that flag reads 1. It resets the flag to 2
        // on load and whenever a code box takes the focus.
        PickerTarget line;
        line.flag = &app::PurchaseLinePickState;
        line.emptyPairFirst = false;   // written over what the boxes hold
        // Picker columns 1 to 7 go to boxes Text1(0) to Text1(6). Column 8 goes to the
        // registration box, 9 to the purchase price and 10 to the planned sale price. These are
        // the same cells that TakeSearchRow copies from the dialog's own list.
        line.writes = {{1, "Text1(0)"}, {2, "Text1(1)"}, {3, "Text1(2)"}, {4, "Text1(3)"}, {5, "Text1(4)"},
                       {6, "Text1(5)"}, {7, "Text1(6)"}, {8, "Text1(8)"}, {9, "Text1(11)"}, {10, "Text1(14)"}};
        s.targets = {line};
        return s;
    }();
    return config;
}

// The target is stored before opening because the shared configuration cannot carry it.
LookupPicker* OpenSalespersonPicker(QWidget* opener, int target) {
    app::SalespersonPickerTarget = target;
    return Open(SalespersonPickerConfig(), opener);
}

LookupPicker* OpenSupplierPicker(QWidget* opener) { return Open(SupplierPickerConfig(), opener); }

LookupPicker* OpenWarehousePicker(QWidget* opener, int target) {
    app::WarehousePickerTarget = target;
    return Open(WarehousePickerConfig(), opener);
}

LookupPicker* OpenDevicePicker(QWidget* opener) { return Open(DevicePickerConfig(), opener); }

}  // namespace purchase
