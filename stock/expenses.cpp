// The circulation expense list frmltfy and its queries.
#include "stock/outgoings.h"

#include "app/registry.h"
#include "app/textutil.h"

namespace stock {

using namespace forms;

// The condition part is left empty so a query can fill it through Filtered; rows come ordered by
// date.
ViewStatement ExpenseListStatement() {
    return {QStringLiteral("select * from dm_ltfy"), QString(), QStringLiteral("order by lt_date")};
}

const ListConfig& ExpenseListConfig() {
    static const ListConfig config = [] {
        ListConfig s;
        s.formName = QStringLiteral("frmltfy");
        s.caption = QStringLiteral("流通费用信息");
        s.title = QStringLiteral("流  通  费  用  信  息");
        s.kaiTitle = true;
        s.columns = {{QStringLiteral("日期"), 1500},
                     {QStringLiteral("金额"), 1500, ColumnKind::Money},
                     {QStringLiteral("用途"), 4000}};
        s.showAll = ExpenseListStatement();
        s.keyboardCommands = false;
        s.addCaption = QStringLiteral("添加");
        // modify is off, so this list offers only adding and deleting.
        s.modify = false;
        s.editor = ExpenseEditor();
        s.deleteQuestion = QStringLiteral("真的是要删除此流通费用的记录吗？如果是即等于取消这次流通费用！");
        s.deleteNeedsRow = false;
        s.deleteAction = &DeleteExpense;
        s.query.caption = QStringLiteral("查询定位");
        s.query.dialog = QueryDialogFor(&ExpenseQueryConfig);
        s.query.focusGrid = false;
        s.exportTitleColumn = 2;
        return s;
    }();
    return config;
}

// Deletes every row whose date and purpose equal the trimmed grid columns 1 and 3 of the current
// row. The entry merges equal rows, so this is normally just the one shown.
void DeleteExpense(ListWindow& list) {
    WaitCursor wait;
    const app::FlexGrid* grid = list.Grid();
    const int row = grid->Row();
    QString error;
    const bool ok = app::ExecSql(app::SqlText(QStringLiteral("delete from dm_ltfy where lt_date=? and yt=?"),
                                              {app::TrimBlanks(grid->TextMatrix(row, 1)),
                                               app::TrimBlanks(grid->TextMatrix(row, 3))}),
                                 &error);
    // The list is shown again before any warning, so it reflects the table whether or not the
    // delete went through. The cursor is restored first so the warning does not appear under the
    // wait cursor.
    list.ShowAll();
    if (!ok) {
        wait.Restore();
        Warn(QStringLiteral("删除失败：") + error, &list);
    }
}

const QueryConfig& ExpenseQueryConfig() {
    static const QueryConfig config = [] {
        QueryConfig s;
        s.formName = QStringLiteral("frmltfyquire");
        s.perRow = 1;
        QueryButton period;
        period.name = QStringLiteral("cmdltfyquirerq");
        period.caption = QStringLiteral("日期");
        // The date button opens the period dialog over lt_date; the purpose button asks for a text
        // with its prompt and searches the yt column.
        period.opens = PeriodQuery(QStringLiteral("frmltfyquirerq"), QStringLiteral("日期："), QStringLiteral("lt_date"));
        QueryButton purpose;
        purpose.name = QStringLiteral("cmdltfyquireyt");
        purpose.caption = QStringLiteral("用途");
        purpose.column = QStringLiteral("yt");
        purpose.prompt = QStringLiteral("请输入要查询的用途");
        s.buttons = {period, purpose};
        s.escCloses = false;
        return s;
    }();
    return config;
}

namespace {

void RegisterOutgoingWindows() {
    app::RegisterWindow(QStringLiteral("menubs"), ListCommand(&WriteOffListConfig));
    app::RegisterWindow(QStringLiteral("menult"), ListCommand(&ExpenseListConfig));
}

// Constructed at static initialization, this hands RegisterOutgoingWindows, which maps menubs to
// the write-off list and menult to the expense list, to app::ModuleRegistration.
const app::ModuleRegistration registration(&RegisterOutgoingWindows);

}  // namespace

}  // namespace stock
