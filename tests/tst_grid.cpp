// The grid and its wheel scrolling.
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include "app/grid.h"
#include "app/shared.h"
#include "tests/support.h"

using namespace app;

namespace {

// Sends a vertical wheel event at (5, 5) in target's coordinates; delta is the angle delta, with
// no pixel delta, and the event is delivered at once.
void Wheel(QWidget* target, int delta) {
    QPoint pos(5, 5);
    QWheelEvent ev(QPointF(pos), QPointF(target->mapToGlobal(pos)), QPoint(), QPoint(0, delta), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &ev);
}

// A shown window with a grid above a line edit; the grid has a caption row and 100 body rows, 101
// in all, and column 1 of body row r holds r.
struct Window {
    QWidget w;
    FlexGrid* grid;
    QLineEdit* edit;
    Window() {
        auto* lay = new QVBoxLayout(&w);
        grid = new FlexGrid(&w);
        edit = new QLineEdit(&w);
        lay->addWidget(grid);
        lay->addWidget(edit);
        grid->SetCaptions({"", "编号", "名称"});
        std::vector<QString> cells;
        for (int r = 0; r < 100; ++r) cells.insert(cells.end(), {QString(), QString::number(r + 1), "x"});
        // The row count includes the caption row; the cells are the body's, three per row, given
        // row by row.
        grid->SetBody(101, std::move(cells));
        w.resize(300, 200);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
};

}  // namespace

class TestGrid : public QObject {
    Q_OBJECT

private slots:
    // The captions form row 0 and TextMatrix reaches them too; cells out of range read as empty.
    void cellsCaptionsAndWidths() {
        FlexGrid g;
        g.SetCaptions({"", "编号", "名称", "单价"});
        QCOMPARE(g.Rows(), 1);
        QCOMPARE(g.Cols(), 4);
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("编号"));
        QCOMPARE(g.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("名称"));
        g.SetRows(3);
        g.SetTextMatrix(2, 3, "1.50");
        QCOMPARE(g.TextMatrix(2, 3), QStringLiteral("1.50"));
        QCOMPARE(g.TextMatrix(1, 3), QString());
        QCOMPARE(g.TextMatrix(9, 9), QString());  // outside: empty, no crash
        g.SetColWidth(0, 300);
        // Width 0 hides the column, while ColWidth still returns the value that was set.
        g.SetColWidth(2, 0);
        g.SetColWidth(3, 1500);
        QVERIFY(g.isColumnHidden(2));
        // A set width of 1500 is shown as 100 pixels, 15 units to the pixel.
        QCOMPARE(g.columnWidth(3), 100);
        QCOMPARE(g.ColWidth(3), 1500);
        QCOMPARE(g.ColWidth(2), 0);
        g.SetCellForeColor(1, 1, Qt::red);
        // Grid row 1 is model row 0, because the captions are the header rather than a model row.
        QCOMPARE(g.model()->data(g.model()->index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        // Shrinking the grid keeps the captions; ClearBody leaves only the caption row and sets
        // the current row to 0.
        g.SetRows(2);
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.TextMatrix(0, 2), QStringLiteral("名称"));
        g.ClearBody();
        QCOMPARE(g.Rows(), 1);
        QCOMPARE(g.Row(), 0);
    }

    // FillFromResult returns the number of records and writes field c into column c + 1 from row 1
    // on, leaving column 0 empty.
    void fillFromResult() {
        testing_support::TempDatabase db;
        QVERIFY(testing_support::Exec("insert into dm_kucun values ('A','B1','',2.675,10,3,'01')"));
        QVERIFY(testing_support::Exec("insert into dm_kucun values ('B','','2027-01-01',1,0.5,1.2,'02')"));
        auto rs = RunSql(SqlText("select * from dm_kucun order by ypbh"));
        FlexGrid g;
        g.SetCaptions({"", "编号", "批号", "有效期", "进价", "数量", "预售价", "仓库"});
        // Only the Money column rounds to two places, showing 2.675 as 2.68; the other numbers
        // print like NumberText (10, 0.5).
        g.SetColFormat(4, ColFormat::Money);
        QCOMPARE(g.FillFromResult(*rs), 2);
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("A"));
        QCOMPARE(g.TextMatrix(1, 4), QStringLiteral("2.68"));
        QCOMPARE(g.TextMatrix(1, 5), QStringLiteral("10"));
        QCOMPARE(g.TextMatrix(2, 5), QStringLiteral("0.5"));
        QCOMPARE(g.TextMatrix(2, 3), QStringLiteral("2027-01-01"));
        QCOMPARE(g.TextMatrix(1, 0), QString());
        QCOMPARE(g.TextMatrix(0, 2), QStringLiteral("批号"));
    }

    void editingAFilledGridKeepsTheOtherCells() {
        testing_support::TempDatabase db;
        for (int i = 1; i <= 3; ++i)
            QVERIFY(testing_support::Exec("insert into dm_ck values (?, ?, '')", {QString::number(i), "库" + QString::number(i)}));
        FlexGrid g;
        g.SetCaptions({"", "编号", "名称", "备注"});
        // FillFromResult takes RunSql's result directly.
        QCOMPARE(g.FillFromResult(RunSql(SqlText("select * from dm_ck order by ckbh"))), 3);
        g.SetTextMatrix(2, 2, "改");
        QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("库1"));
        QCOMPARE(g.TextMatrix(2, 2), QStringLiteral("改"));
        QCOMPARE(g.TextMatrix(3, 1), QStringLiteral("3"));
        // Growing the grid keeps the filled rows.
        g.SetRows(5);
        g.SetTextMatrix(4, 1, "4");
        QCOMPARE(g.TextMatrix(3, 2), QStringLiteral("库3"));
        QCOMPARE(g.TextMatrix(4, 1), QStringLiteral("4"));
        QCOMPARE(g.TextMatrix(0, 2), QStringLiteral("名称"));
        // A failed query leaves an empty body.
        QCOMPARE(g.FillFromResult(RunSql(SqlText("select * from nowhere"))), 0);
        QCOMPARE(g.Rows(), 1);
    }

    void currentRow() {
        Window w;
        QCOMPARE(w.grid->Rows(), 101);
        w.grid->SetRow(5);
        QCOMPARE(w.grid->Row(), 5);
        QCOMPARE(w.grid->TextMatrix(w.grid->Row(), 1), QStringLiteral("5"));
        // A row outside the grid is ignored and the current row stays 5.
        w.grid->SetRow(500);  // outside: unchanged
        QCOMPARE(w.grid->Row(), 5);
    }

    // After HookGridWheel, the focused grid becomes WheelGrid; any wheel turn moves its top row by
    // exactly one, never above row 1, even when the wheel turns over the line edit.
    void wheelMovesFocusedGridOneRow() {
        Window w;
        HookGridWheel(&w.w);
        w.grid->setFocus();
        QTRY_COMPARE(WheelGrid, w.grid);
        QCOMPARE(w.grid->TopRow(), 1);
        Wheel(w.grid->viewport(), -120);  // toward the user
        QCOMPARE(w.grid->TopRow(), 2);
        Wheel(w.grid->viewport(), -360);  // any amount: one row
        QCOMPARE(w.grid->TopRow(), 3);
        Wheel(w.grid->viewport(), 120);
        Wheel(w.grid->viewport(), 120);
        QCOMPARE(w.grid->TopRow(), 1);
        Wheel(w.grid->viewport(), 120);  // already at the top
        QCOMPARE(w.grid->TopRow(), 1);
        Wheel(w.edit, -120);  // anywhere in the window: still the focused grid
        QCOMPARE(w.grid->TopRow(), 2);
        UnhookGridWheel(&w.w);
    }

    // With the edit focused, WheelGrid is null and turning the wheel over the grid does not scroll
    // it.
    void wheelWithoutFocusedGridDoesNothing() {
        Window w;
        HookGridWheel(&w.w);
        w.edit->setFocus();
        QTRY_VERIFY(w.edit->hasFocus());
        QVERIFY(WheelGrid == nullptr);
        Wheel(w.grid->viewport(), -120);
        QCOMPARE(w.grid->TopRow(), 1);
        UnhookGridWheel(&w.w);
    }

    // Hooks are kept per window: unhooking the picker leaves the slip window hooked, and its grid
    // still scrolls.
    void hooksAreKeptPerWindow() {
        Window slip, picker;
        HookGridWheel(&slip.w);
        HookGridWheel(&picker.w);
        UnhookGridWheel(&picker.w);  // the picker closes first
        QVERIFY(IsGridWheelHooked(&slip.w));
        QVERIFY(!IsGridWheelHooked(&picker.w));
        slip.w.activateWindow();
        slip.grid->setFocus();
        QTRY_COMPARE(WheelGrid, slip.grid);
        Wheel(slip.grid->viewport(), -120);
        QCOMPARE(slip.grid->TopRow(), 2);
        UnhookGridWheel(&slip.w);
    }
};

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
