/*
 * Builds the four partner look-up picker configurations and opens them modally over an opener.
 * Each configuration is built once, by a lambda, into a function-local static. The salesperson and
 * warehouse openers first store the caller's target number in a shared app global, which the
 * configuration's target pointer reads, so each opening overwrites the previous number. The
 * customer opener builds its LookupPicker by hand: it sets the statement text and a chooser that
 * raises CustomerJustPicked and passes on the first three cells, then shows the picker with
 * OpenModal.
 */
#include "partners/pickers.h"

#include "partners/partners.h"

namespace partners {

using namespace forms;

const PickerConfig& SalespersonPickerConfig() {
    static const PickerConfig config = [] {
        PickerConfig s;
        s.formName = QStringLiteral("frminh1ywy");
        s.gridQueryKeys = false;   // no F2 or Ctrl+S in the grid
        s.caption = QStringLiteral("请选取业务员信息");
        s.title = QStringLiteral("业  务  员  信  息 ");
        s.columns = PickerColumns({{"业务员编号", 1500}, {"业务员姓名", 3000}, {"性别", 800}, {"业务员电话", 3000},
                             {"地址", 3000}, {"备注", 3000}});
        s.showAll = SalespersonShowAll();
        s.currentRow = CurrentRowRule::First;
        s.width = 9000;
        s.height = 6600;
        s.editMode = &app::SalespersonEditMode;
        s.editor = EditorFor(&SalespersonEditConfig);
        // This uses the same query dialog and target variable as the salesperson list window,
        // which passes 1 where the picker passes 2.
        s.query = {QStringLiteral("查询定位"), &app::SalespersonQueryTarget, 2,
                   QueryDialogFor(&SalespersonQueryConfig)};
        // The type-ahead entries pair a heading with its dm_ywy column and put the name first,
        // while the grid order starts with the code.
        s.searchColumns = PickerSearchColumns({{"业务员姓名", "ywymc"}, {"业务员编号", "ywybh"}, {"性别", "xb"},
                                         {"业务员电话", "tel"}, {"地址", "addr"}, {"备注", "bz"}});
        // OpenSalespersonPicker sets this global before opening. Its value picks the pair below
        // with the same first number, 1 or 2.
        s.target = &app::SalespersonPickerTarget;
        // The flag is set only by a choose that writes; another target
        // writes nothing and the picker stays open.
        s.targets = {CodeNamePair(1, &app::PurchaseSalespersonJustPicked, "Text1(3)", "Text1(4)", "Text1(1)"),
                     CodeNamePair(2, &app::SalesSalespersonJustPicked, "Text1(3)", "Text1(4)", "Text1(1)")};
        return s;
    }();
    return config;
}

const PickerConfig& SupplierPickerConfig() {
    static const PickerConfig config = [] {
        PickerConfig s;
        s.formName = QStringLiteral("frminh1gy");
        s.gridQueryKeys = false;   // no F2 or Ctrl+S in the grid
        s.caption = QStringLiteral("选取供应商信息");
        s.title = QStringLiteral("供  应  商  信  息");
        s.columns = PickerColumns({{"供应商编号", 1500}, {"供应商名称", 4000}, {"拼音简码", 2000}, {"供应商电话", 2000},
                             {"传真", 2000}, {"地址", 4000}, {"邮政编码", 1000}, {"联系人", 1000},
                             {"手机", 2000}, {"电子邮箱", 3000}, {"网址", 4000}, {"开户银行", 3000},
                             {"银行帐号", 2000}, {"备注", 4000}});
        s.showAll = SupplierShowAll();
        s.currentRow = CurrentRowRule::First;
        s.width = 10500;
        s.height = 6600;
        s.editMode = &app::SupplierEditMode;
        s.editor = EditorFor(&SupplierEditConfig);
        s.query = {QStringLiteral("查询定位"), &app::SupplierQueryTarget, 2,
                   QueryDialogFor(&SupplierQueryConfig)};
        s.searchColumns = PickerSearchColumns({{"供应商名称", "gymc"}, {"供应商编号", "gybh"}, {"拼音简码", "gyjm"},
                                         {"供应商电话", "tel"}, {"传真", "fax"}, {"地址", "addr"},
                                         {"邮政编码", "yzbm"}, {"联系人", "lxr"}, {"手机", "shjhm"},
                                         {"电子邮箱", "email"}, {"网址", "wz"}, {"开户银行", "bank"},
                                         {"银行帐号", "bank_no"}, {"备注", "bz"}});
        // Of the four pickers, only this one turns flagBeforeRowCheck on.
        s.flagBeforeRowCheck = true;
        // No target pointer is set here, so the single pair carries 0. It writes the code and name
        // boxes and sends the focus to msgList.
        s.targets = {CodeNamePair(0, &app::SupplierJustPicked, "Text1(1)", "Text1(2)", "msgList")};
        return s;
    }();
    return config;
}

const PickerConfig& WarehousePickerConfig() {
    static const PickerConfig config = [] {
        PickerConfig s;
        s.formName = QStringLiteral("frminh1ck");
        s.gridQueryKeys = false;   // no F2 or Ctrl+S in the grid
        s.caption = QStringLiteral("仓库信息  ");
        s.title = QStringLiteral("仓  库  信  息 ");
        // The picker reuses the list window's three columns and widths unchanged.
        s.columns = WarehouseColumns();
        s.showAll = WarehouseShowAll();
        // The warehouse and customer pickers start on the last row; the salesperson and supplier
        // pickers start on the first.
        s.currentRow = CurrentRowRule::Last;
        s.width = 7200;
        s.height = 5400;
        s.addCaption = QStringLiteral("添加");
        s.editMode = &app::WarehouseEditMode;
        s.editor = EditorFor(&WarehouseEditConfig);
        s.query = {QStringLiteral("查询定位"), &app::WarehouseQueryTarget, 2,
                   QueryDialogFor(&WarehouseQueryConfig)};
        // Only the warehouse picker moves the focus into the grid when it opens.
        s.focusGridOnOpen = true;
        s.target = &app::WarehousePickerTarget;
        // No flag and no focus: the opener keeps the focus it had. Another
        // target closes the picker without writing.
        s.targets = {CodeNamePair(1, nullptr, "Text1(15)", "Text1(16)", ""), CodeNamePair(2, nullptr, "Text1(23)", "Text1(24)", ""),
                     CodeNamePair(3, nullptr, "Text1(21)", "Text1(22)", ""), CodeNamePair(4, nullptr, "Text1(16)", "Text1(17)", "")};
        s.closeOnUnknownTarget = true;
        return s;
    }();
    return config;
}

const PickerConfig& CustomerPickerConfig() {
    static const PickerConfig config = [] {
        PickerConfig s;
        s.formName = QStringLiteral("frmouth1kh");
        s.gridQueryKeys = false;   // no F2 or Ctrl+S in the grid
        s.caption = QStringLiteral("请选取客户信息");
        s.title = QStringLiteral("客  户  信  息 ");
        s.columns = CustomerColumns();
        // Only the code column's width changes, and only on this copy; the other widths stay as
        // CustomerColumns gives them.
        s.columns[0].width = 1500;
        s.showAll = CustomerShowAll();
        s.currentRow = CurrentRowRule::Last;
        s.width = 9600;
        s.height = 6000;
        s.editMode = &app::CustomerEditMode;
        s.editor = EditorFor(&CustomerEditConfig);
        s.query = {QStringLiteral("查询定位"), &app::CustomerQueryTarget, 2, QueryDialogFor(&CustomerQueryConfig)};
        // Type-ahead on every column but the first (名称 first), as typed.
        const GridColumns columns = CustomerColumns();
        const QStringList names = CustomerColumnNames();
        // The name column is added first. The loop then adds the rest in stored order and skips
        // index 1, so no column appears twice: for n grid columns the entries run 1, 0, 2, 3 …
        // n-1. The third field is true only for column 2, the rate.
        s.searchColumns.push_back({columns[1].caption, names[1], false});
        for (int i = 0; i < int(columns.size()); ++i)
            if (i != 1) s.searchColumns.push_back({columns[size_t(i)].caption, names[i], i == 2});
        return s;
    }();
    return config;
}

LookupPicker* OpenSalespersonPicker(QWidget* opener, int target) {
    // The global is written before OpenPicker so that this picker sees this opening's number.
    app::SalespersonPickerTarget = target;
    return OpenPicker(SalespersonPickerConfig(), opener);
}

LookupPicker* OpenSupplierPicker(QWidget* opener) { return OpenPicker(SupplierPickerConfig(), opener); }

LookupPicker* OpenWarehousePicker(QWidget* opener, int target) {
    app::WarehousePickerTarget = target;
    return OpenPicker(WarehousePickerConfig(), opener);
}

LookupPicker* OpenCustomerPicker(QWidget* opener, std::function<void(const PickedCustomer&)> chosen,
                                 std::function<void()> after) {
    // The guard covers both building and opening the picker.
    WaitCursor wait;
    auto* picker = new LookupPicker(CustomerPickerConfig(), opener);
    // The picker is built here rather than through OpenPicker, so the all-rows statement is set
    // here too.
    picker->txtSQL = CustomerPickerConfig().showAll.Text();
    picker->chooser = [chosen](const QStringList& cells) {
        // The flag is raised even when chosen is empty. QStringList::value returns an empty string
        // for a missing cell, so a short row passes empty fields rather than failing.
        app::CustomerJustPicked = 1;
        if (chosen) chosen({cells.value(0), cells.value(1), cells.value(2)});
    };
    // after may be empty; it defaults to {} in the header.
    OpenModal(picker, std::move(after));
    return picker;
}

}  // namespace partners
