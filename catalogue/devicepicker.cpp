/*
 * Builds the device picker that a purchase line opens. It lists devices in the look-up list's
 * column order and reuses the catalogue's device dialog, exact query and fuzzy search. On a
 * choice, it writes cells of the chosen row into the line dialog's boxes. The config is built
 * once, on first use, and OpenDevicePicker hands it to forms::OpenPicker together with the opening
 * widget.
 */
#include "catalogue/devicepicker.h"

#include "catalogue/catalogue.h"

namespace catalogue {

using namespace forms;

const PickerConfig& DevicePickerConfig() {
    static const PickerConfig config = [] {
        PickerConfig s;
        s.formName = QStringLiteral("frminh1yp");
        s.caption = QStringLiteral("器械信息 ");
        s.title = QStringLiteral("器  械  信  息 ");
        s.columns = DeviceLookupColumns();
        s.showAll = DeviceLookupQuery();
        s.currentRow = CurrentRowRule::First;
        s.width = 11400;
        s.height = 7200;
        s.sizable = true;
        s.alignToOpener = true;
        s.editMode = &app::DeviceEditMode;
        s.editor = EditorFor(&DeviceEditConfig);
        s.query = {QStringLiteral("精确查询"), &app::DeviceQueryTarget, 2, QueryDialogFor(&DeviceQueryConfig)};
        s.search.target = &app::DeviceSearchTarget;
        // Shares app::DeviceSearchTarget with the device list, which sets 1; here it is 2, so the
        // two openers can be told apart.
        s.search.targetValue = 2;
        s.search.dialog = SearchBoxFor(&DeviceSearchConfig);
        s.searchColumns = PickerSearchColumns({{"器械名称", "dm_yp.ypmc"}, {"器械编号", "dm_yp.ypbh"},
                                         {"拼音简码", "dm_yp.ypjm"}, {"生产企业", "dm_yp.fac_name"},
                                         {"规格", "dm_yp.gg"}, {"单位", "dm_yp.dw"}, {"分类名称", "dm_yplb.lbmc"},
                                         {"注册证号", "dm_yp.pzwh"}, {"进价", "dm_yp.inj"}, {"预售价", "dm_yp.yshj"},
                                         {"库存上限", "dm_yp.kcsx"}, {"库存下限", "dm_yp.kcxx"}, {"备注", "dm_yp.bz"}});
        // The four price and stock-limit columns are flagged as numbers, matched by qualified
        // name; every other search column stays text.
        for (PickerSearchColumn& c : s.searchColumns)
            c.number = c.column == QLatin1String("dm_yp.inj") || c.column == QLatin1String("dm_yp.yshj") ||
                       c.column == QLatin1String("dm_yp.kcsx") || c.column == QLatin1String("dm_yp.kcxx");
        s.trimSearch = true;
        s.flagBeforeRowCheck = true;
        PickerTarget line;
        line.flag = &app::PurchaseLinePickState;
        line.emptyPairFirst = false;   // written over what the boxes hold
        // Maps each cell number to a box name. Text1(7), Text1(9), Text1(10), Text1(12) and
        // Text1(13) get nothing, and the cells after 10 are not written.
        line.writes = {{1, "Text1(0)"}, {2, "Text1(1)"}, {3, "Text1(2)"}, {4, "Text1(3)"}, {5, "Text1(4)"},
                       {6, "Text1(5)"}, {7, "Text1(6)"}, {8, "Text1(8)"}, {9, "Text1(11)"}, {10, "Text1(14)"}};
        s.targets = {line};
        return s;
    }();
    return config;
}

// Returns whatever OpenPicker returns for this config over the opener.
LookupPicker* OpenDevicePicker(QWidget* opener) { return OpenPicker(DevicePickerConfig(), opener); }

}  // namespace catalogue
