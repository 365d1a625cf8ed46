#include "forms/returnwindow.h"

#include "app/grid.h"
#include "app/registry.h"
#include "app/seams.h"
#include "forms/spreadsheet.h"

#include <QLineEdit>

namespace forms {

namespace {

const QString kNumberBox = QStringLiteral("Text1(0)");

SlipHeaderBox ReadOnlyBox(const char* name, const QString& label, QRect box) {
    return {QString::fromUtf8(name), label, 0, true, box};
}

SlipExportCell Label(int row, int col, const QString& text) { return {row, col, text, QString()}; }
SlipExportCell Box(int row, int col, const char* box) { return {row, col, QString(), QString::fromUtf8(box)}; }

// A name box filled from its code box whenever the code changes (at load).
SlipLookup CodeNameLookup(const char* codeBox, const QString& select, const char* nameBox) {
    SlipLookup l;
    l.codeBox = QString::fromUtf8(codeBox);
    l.select = select;
    l.outputs = {QString::fromUtf8(nameBox)};
    return l;
}

// The header from the opener's statement: the first row's fields as they are
// stored, not trimmed.
void LoadHeader(const ReturnKind& k, SlipWindow& w) {
    if (w.txtSQL.isEmpty()) return;
    QString status;
    app::ResultSetPtr rs = app::RunSql(w.txtSQL, status);
    if (!rs) {
        app::WarnReadFailed(status, &w);
    } else if (rs->RecordCount() > 0) {
        for (int i = 0; i < k.headerBoxes.size() && i < rs->FieldCount(); ++i)
            w.SetHeaderText(k.headerBoxes[i], rs->TextAt(0, i));
        return;
    }
    // A slip whose partner or salesperson row is gone yields no header row;
    // the slip number the window was opened for still names the slip, so its
    // lines can be picked and returned.
    if (!w.txtSQL.values.isEmpty()) w.SetHeaderText(kNumberBox, w.txtSQL.values.value(0).toString());
}

}  // namespace

SlipConfig ReturnWindowConfig(const ReturnKind& kind) {
    const ReturnKind* k = &kind;
    SlipConfig s;
    s.formName = kind.windowForm;
    s.caption = kind.windowCaption;
    s.width = kind.windowWidth;
    s.height = kind.windowHeight;
    // The places of the slip views: 12 pt labels, the partner's frame on the
    // left and the salesperson's on the right.
    s.header = {
        ReadOnlyBox("Text1(0)", kind.numberLabel, {1920, 120, 2600, 360}),
        ReadOnlyBox("Text1(5)", kind.dateLabel, {9000, 120, 2000, 360}),
        ReadOnlyBox("Text1(1)", kind.partnerCodeLabel, {1868, 885, 3400, 360}),
        ReadOnlyBox("Text1(2)", kind.partnerNameLabel, {1868, 1335, 3400, 360}),
        ReadOnlyBox("Text1(3)", QStringLiteral("业务员编号："), {7388, 885, 3400, 360}),
        ReadOnlyBox("Text1(4)", QStringLiteral("业务员名称:"), {7388, 1335, 3400, 360}),
    };
    s.frames = {{kind.partnerFrame, {188, 600, 5325, 1215}}, {QStringLiteral("业务员信息"), {5708, 600, 5325, 1215}}};
    s.labelPoints = 12;
    s.ruleUnderFrames = true;
    if (!kind.partnerNameSelect.isEmpty())
        s.lookups.push_back(CodeNameLookup("Text1(1)", kind.partnerNameSelect, "Text1(2)"));
    if (!kind.salespersonNameSelect.isEmpty())
        s.lookups.push_back(CodeNameLookup("Text1(3)", kind.salespersonNameSelect, "Text1(4)"));
    s.firstFocus = QStringLiteral("msgList");

    s.columns = kind.returnColumns;
    s.quantityColumn = kind.returnQuantityColumn;
    s.amountColumn = kind.returnAmountColumn;
    s.quantityLabel = QStringLiteral("合计退货数量:");
    s.amountLabel = QStringLiteral("合计退货金额:");
    s.addCaption = QStringLiteral("添加退货器械");
    s.deleteCaption = QStringLiteral("删除退货器械");
    s.openLine = [k](SlipWindow& w) {
        const ReturnTarget target{w.HeaderText(kNumberBox), w.Grid(), [&w] { w.RecomputeTotals(); }};
        OpenModal(new ReturnLineDialog(*k, target, &w));
    };

    // A return proposes no number and stores none of its own.
    s.numberBox = kNumberBox;
    s.checkNumber = false;
    s.commitCaption = kind.commitCaption;
    s.commitKey = kind.commitKey;
    s.exitCaption = kind.exitCaption;
    s.oneBottomBar = true;   // 转Excel, commit, exit
    s.checks = {{[](const SlipWindow& w) { return w.LineCount() == 0; },
                 QStringLiteral("器械信息不能为空,请添加器械"), QString()}};
    s.write = [k](SlipWindow& w, QString* error) { return CommitReturn(*k, w.HeaderText(kNumberBox), *w.Grid(), error); };
    // Every failure begins as the commit's own do; its refusals naming a line stand alone.
    s.saveFailedPrefix = ledger::kReturnFailedPrefix;
    s.writeGivesSentence = true;
    s.closeAfterSave = true;
    s.savedMessage = QStringLiteral("器械已成功退货！");

    s.exportTitle = kind.windowCaption;
    s.exportHeader = {Label(2, 1, kind.numberLabel),      Box(2, 2, "Text1(0)"), Label(2, 3, kind.dateLabel),
                      Box(2, 4, "Text1(5)"),              Label(3, 1, kind.partnerCodeLabel), Box(3, 2, "Text1(1)"),
                      Label(3, 3, QStringLiteral("业务员编号：")), Box(3, 4, "Text1(3)"),
                      Label(4, 1, kind.partnerNameLabel), Box(4, 2, "Text1(2)"),
                      Label(4, 3, QStringLiteral("业务员名称:")), Box(4, 4, "Text1(4)")};
    s.exportColumns = kind.returnExportColumns;
    s.noExcelMessage = kNoExcelMessage;

    s.loaded = [k](SlipWindow& w) { LoadHeader(*k, w); };
    return s;
}

void RegisterReturnWindow(const QString& command, const ReturnKind& kind) {
    const ReturnKind* k = &kind;
    app::CommandWindow w;
    w.create = [k](QWidget* parent) -> QWidget* { return new SlipWindow(ReturnWindowConfig(*k), parent); };
    w.child = false;
    w.setTxtSql = [](QWidget* window, const app::SqlText& sql) {
        if (auto* slip = qobject_cast<SlipWindow*>(window)) slip->txtSQL = sql;
    };
    app::RegisterWindow(command, w);
}

}  // namespace forms
