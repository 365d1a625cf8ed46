// Every export read back, column by column: quantities, prices, amounts and
// the totals are numbers a sheet can add up (prices and amounts with two
// decimals), while codes, batches and dates stay the text the window shows,
// leading zeros and all. One device 0012 with batch 20240101 runs through
// every window, so a number-looking code or batch shows up where it would be
// taken for a number.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/registry.h"
#include "forms/groupstats.h"
#include "forms/listwindow.h"
#include "forms/returnwindow.h"
#include "forms/slipfinder.h"
#include "forms/slipview.h"
#include "forms/slipwindow.h"
#include "purchase/purchaseplan.h"
#include "purchase/purchasereturns.h"
#include "purchase/purchasestats.h"
#include "sales/salesreturns.h"
#include "stock/stock.h"
#include "stock/stockstats.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace forms;
using namespace testing_support;

namespace {

// Seeds the one device 0012 with batch 20240101, its category, warehouse, supplier 007, salesman
// 08 and customer 009, purchase slip 0001 and sales slip 0002, and a stock row of 4 units at 128
// and 150; the expected statistics follow from these, e.g. 4 × 128 = 512 and 4 × 150 = 600.
void Seed() {
    const char* rows[] = {
        "insert into dm_yplb values ('07','耗材','')",
        "insert into dm_yp (ypbh,ypmc,ypjm,lbbh,dw,gg,fac_name,pzwh,kcxx) values "
        "('0012','注射器','ZSQ','07','支','5ml','甲厂','20172660001',10)",
        "insert into dm_ck values ('01','一库','')",
        "insert into gy (gybh,gymc) values ('007','甲供应商')",
        "insert into dm_ywy (ywybh,ywymc) values ('08','张三')",
        "insert into kh (khbh,khmc) values ('009','甲医院')",
        "insert into dm_inh values ('0001','2026-01-05','007','08','0012','20240101','2027-01-01',128,20,150,'01',"
        "'合格','备注','admin')",
        "insert into dm_outh values ('0002','2026-01-05','009','08','0012','20240101','2027-01-01',168,2.5,'备注',128,"
        "150,'01','admin')",
        "insert into dm_kucun values ('0012','20240101','2027-01-01',128,4,150,'01')",
    };
    // QVERIFY returns from Seed at the first insert that fails, so later rows are not inserted and
    // the failure is recorded against the running test function.
    for (const char* r : rows) QVERIFY(Exec(QString::fromUtf8(r)));
}

// What a sheet cell must hold: "0012" that text; "#20" the number 20 in the
// general format; "$128" the number 128 shown with two decimals; "" nothing.
QString Mismatch(const QHash<QString, SheetCell>& cells, const QString& ref, const QString& expected) {
    // Presence is checked separately because value() returns a default SheetCell for a missing
    // reference, which could not be told apart from an empty cell.
    const bool present = cells.contains(ref);
    const SheetCell c = cells.value(ref);
    // Only used in the failure message: numbers are printed with 15 significant digits and their
    // format in brackets, so "0012" stored as 12 shows as "number 12 []".
    const QString got = !present     ? QStringLiteral("nothing")
                        : c.isNumber ? QStringLiteral("number %1 [%2]").arg(c.number, 0, 'g', 15).arg(c.format)
                                     : QStringLiteral("text '%1'").arg(c.text);
    bool ok;
    if (expected.isEmpty()) {
        // An empty expectation means the cell must not exist at all; an existing cell holding
        // empty text still fails.
        ok = !present;
    } else if (expected.startsWith('#') || expected.startsWith('$')) {
        // The '#' or '$' marker is stripped and the rest compared as a double: "$2560" needs the
        // number 2560 with format "0.00", while "#20" needs 20 with an empty (general) format.
        ok = present && c.isNumber && c.number == expected.mid(1).toDouble() &&
             c.format == (expected.startsWith('$') ? QStringLiteral("0.00") : QString());
    } else {
        // A text expectation fails on any numeric cell, so a code like "0012" written as the
        // number 12 is caught here.
        ok = present && !c.isNumber && c.text == expected;
    }
    // Empty when the cell matches, otherwise a line such as "B2: 0003 expected, text '3'".
    return ok ? QString() : QStringLiteral("%1: %2 expected, %3").arg(ref, expected, got);
}

// Columns 1..n of a sheet row, and nothing after them.
QStringList RowMismatches(const QHash<QString, SheetCell>& cells, int row, const QStringList& expected) {
    QStringList out;
    // The loop runs one column past the expected list: with 17 expected columns, column 18 is
    // checked against an empty expectation, so it must be absent.
    for (int c = 1; c <= expected.size() + 1; ++c) {
        const QString m = Mismatch(cells, CellRef(row, c), c <= expected.size() ? expected[c - 1] : QString());
        if (!m.isEmpty()) out << m;
    }
    return out;
}

}  // namespace

// Each data row runs one export against the database seeded once, then reads the workbook the
// recording seams saw opened last.
class TestExports : public QObject {
    Q_OBJECT
    TempDatabase db;
    // Records the documents opened and the messages shown; cleanup removes those files and clears
    // it so each row reads only its own workbook.
    app::RecordingSeams seams;
    std::unique_ptr<app::ScopedSeams> scoped;
    // Owns the current row's window; resetting it deletes the previous window before a new one
    // takes its place.
    std::unique_ptr<QWidget> window;

    // Returns null when the command is unknown or its window is not a SlipWindow; the window is
    // only shown and activated when the cast succeeds.
    SlipWindow* OpenSlip(const char* command) {
        const app::CommandWindow* cw = app::FindCommandWindow(QString::fromLatin1(command));
        auto* w = cw ? qobject_cast<SlipWindow*>(cw->create(nullptr)) : nullptr;
        window.reset(w);
        if (w) {
            w->show();
            Activate(w);
        }
        return w;
    }
    SlipWindow* OpenReturn(const ReturnKind& kind, const QString& header) {
        auto* w = new SlipWindow(ReturnWindowConfig(kind), nullptr);
        window.reset(w);
        // The header statement's single parameter is bound to "0001", so the header cells show
        // that number.
        w->txtSQL = app::SqlText(header, {QStringLiteral("0001")});
        w->show();
        Activate(w);
        return w;
    }
    // The lines as the line dialogs write them, then Ctrl+E in the grid.
    void ExportLines(SlipWindow* w, const std::vector<QStringList>& lines) {
        for (const QStringList& line : lines) w->AppendLine(line);
        // LinesChanged runs once after all lines are appended so the totals cover every line: for
        // the purchase slip 20 + 2.5 = 22.5 and 2560 + 25 = 2585.
        w->LinesChanged();
        w->Grid()->setFocus();
        // The grid must hold focus for the Ctrl+E key click to reach it.
        QTest::keyClick(w->Grid(), Qt::Key_E, Qt::ControlModifier);
    }

    // Runs the named export as a user would; the workbook is the last document opened.
    void RunExport(const QString& name) {
        if (name == "purchase slip") {
            SlipWindow* w = OpenSlip("menuinh");
            QVERIFY(w);
            // These header boxes are expected in B2, B3 and D3 of the sheet.
            w->SetHeaderText("Text1(0)", "0003");
            w->SetHeaderText("Text1(3)", "08");
            w->SetHeaderText("Text1(1)", "007");
            // The second line's batch "0034" and quantity 2.5 are there to check that a
            // number-looking batch stays text and that fractional quantities add into the totals.
            ExportLines(w, {{"0012", "注射器", "20240101", "20", "128.00", "2560.00", "150.00", "2027-01-01", "甲厂",
                             "5ml", "支", "耗材", "20172660001", "01", "一库", "合格", "备注"},
                            {"0012", "注射器", "0034", "2.5", "10.00", "25.00", "12.00", "", "甲厂", "5ml", "支",
                             "耗材", "20172660001", "01", "一库", "", ""}});
        } else if (name == "sales slip") {
            SlipWindow* w = OpenSlip("menuouth");
            QVERIFY(w);
            w->SetHeaderText("Text1(0)", "0004");
            w->SetHeaderText("Text1(3)", "08");
            w->SetHeaderText("Text1(1)", "009");
            ExportLines(w, {{"0012", "注射器", "20240101", "168.00", "2.5", "420.00", "甲厂", "5ml", "支", "2027-01-01",
                             "耗材", "20172660001", "150.00", "01", "一库", "备注", "128.00", "1"}});
        } else if (name == "purchase return") {
            // The select fixes the header values: number from the bound parameter, date
            // 2026-01-05, supplier 007 and salesman 08; the line returns 5 at 128, giving 640.
            SlipWindow* w = OpenReturn(purchase::PurchaseReturnKind(),
                                       "select ?,'2026-01-05','007','甲供应商','08','张三'");
            ExportLines(w, {{"0012", "注射器", "20240101", "20", "128.00", "2560.00", "5", "640.00", "01", "一库",
                             "150.00", "2027-01-01", "甲厂", "5ml", "支", "耗材", "20172660001", "01", "一库", "合格",
                             "备注", "1"}});
        } else if (name == "sales return") {
            // The customer's name 甲医院 expected in B4 is not in this select; the row expects the
            // seeded name.
            SlipWindow* w = OpenReturn(sales::SalesReturnKind(), "select ?,'2026-01-05','009','08'");
            ExportLines(w, {{"0012", "ZSQ", "注射器", "20240101", "1", "168.00", "150.00", "01", "一库", "2.5",
                             "168.00", "420.00", "150.00", "2027-01-01", "甲厂", "5ml", "支", "耗材", "20172660001",
                             "01", "一库", "备注", "128.00", "1"}});
        } else if (name == "purchase slip view" || name == "sales slip view") {
            const bool purchaseView = name == "purchase slip view";
            SlipFinder finder(purchaseView ? purchase::PurchaseFinderConfig() : sales::SalesFinderConfig());
            // The views open the seeded slips, 0001 for purchase and 0002 for sales, so their
            // totals cover one line.
            auto* view = static_cast<SlipView*>(finder.Config().makeView(
                nullptr, finder.ViewSelection(purchaseView ? QStringLiteral("0001") : QStringLiteral("0002"))));
            window.reset(view);
            view->show();
            QVERIFY(view->Export());
        } else if (name == "stock statistics") {
            auto* chooser = stock::MakeStockStatsChooser(nullptr);
            window.reset(chooser);
            chooser->show();
            // Button 2 opens the grouped result as a child named frmkucunquiretj1, which is then
            // found and exported.
            QTest::mouseClick(chooser->Button(2), Qt::LeftButton);
            auto* w = chooser->findChild<GroupStatsWindow*>(QStringLiteral("frmkucunquiretj1"));
            QVERIFY(w);
            w->ExportAction()->trigger();
        } else if (name == "purchase statistics") {
            // A bare widget owns the statistics window so cleanup's reset deletes both.
            window = std::make_unique<QWidget>();
            GroupStatsWindow* w = OpenGroupStats(purchase::PurchaseStatsKind().result, 1, "2026-01-01", "2026-12-31",
                                                 window.get());
            QVERIFY(w);
            w->ExportAction()->trigger();
        } else if (name == "purchase plan") {
            const app::CommandWindow* cw = app::FindCommandWindow(QStringLiteral("menucgjh"));
            QVERIFY(cw);
            auto* plan = qobject_cast<purchase::PurchasePlanWindow*>(cw->create(nullptr));
            QVERIFY(plan);
            window.reset(plan);
            plan->show();
            plan->Grid()->setFocus();
            plan->Grid()->SetRow(1);
            plan->Grid()->SetCol(purchase::PurchasePlanWindow::kQuantity);
            // Typing 30 into the quantity cell of row 1 before exporting gives the expected 30 ×
            // 128 = 3840.
            QTest::keyClicks(plan->Editor(), "30");
            plan->ExportAction()->trigger();
        } else if (name == "stock list") {
            ListWindow* list = MakeListWindow(stock::StockListConfig(), nullptr);
            window.reset(list);
            list->show();
            list->Export();
        } else {
            // An unknown name fails the row rather than reading a workbook from an earlier export.
            QFAIL(qPrintable("no such export: " + name));
        }
    }

private slots:
    void initTestCase() {
        // The seams are installed before any window is registered or opened, so every export is
        // recorded.
        scoped = std::make_unique<app::ScopedSeams>(&seams);
        app::RegisterAllWindows();
        Seed();
    }
    void cleanup() {
        window.reset();
        // Removes each workbook before clearing the list, otherwise the paths would be lost and
        // the files left behind.
        for (const QString& f : seams.openedDocuments) QFile::remove(f);
        seams.clear();
    }

    void columnKinds_data();
    void columnKinds();
};

void TestExports::columnKinds_data() {
    QTest::addColumn<QString>("exporter");
    // Each entry is "REF=value", split at the first '=' in columnKinds.
    QTest::addColumn<QStringList>("header");   // "B2=0003": single cells above the grid
    QTest::addColumn<int>("lineRow");
    QTest::addColumn<QStringList>("line");     // the first line, every exported column
    QTest::addColumn<int>("totalsRow");
    QTest::addColumn<QStringList>("totals");

    // Two lines: count 2, quantity 20 + 2.5 = 22.5, amount 2560 + 25 = 2585.
    const QStringList slipTotals{"器械记录数:", "#2", "合计数量:", "#22.5", "合计金额:", "$2585"};
    // The line is on row 6 and the totals on row 8 because the slip's second line fills row 7.
    QTest::newRow("purchase slip")
        << "purchase slip" << QStringList{"B2=0003", "B3=08", "D3=007"} << 6
        << QStringList{"0012",    "注射器", "20240101", "#20",  "$128",        "$2560", "$150", "2027-01-01", "甲厂",
                       "5ml",     "支",     "耗材",     "20172660001", "01", "一库",  "合格", "备注"}
        << 8 << slipTotals;
    QTest::newRow("sales slip")
        << "sales slip" << QStringList{"B2=0004", "B3=08", "D3=009"} << 6
        << QStringList{"0012", "注射器", "20240101", "$168",        "#2.5",  "$420", "甲厂", "5ml",
                       "支",   "2027-01-01", "耗材", "20172660001", "$150", "01",   "一库", "备注"}
        << 7 << QStringList{"器械记录数:", "#1", "合计数量:", "#2.5", "合计金额:", "$420"};
    QTest::newRow("purchase return")
        << "purchase return" << QStringList{"B2=0001", "D2=2026-01-05", "B3=007", "D3=08"} << 6
        << QStringList{"0012", "注射器",     "20240101", "#20",  "$128",        "$2560", "#5",
                       "$640", "01",         "一库",     "$150", "2027-01-01",  "甲厂",  "5ml",
                       "支",   "耗材",       "20172660001", "01", "一库",       "合格",  "备注"}
        << 7 << QStringList{"器械记录数:", "#1", "合计退货数量:", "#5", "合计退货金额:", "$640"};
    QTest::newRow("sales return")
        << "sales return" << QStringList{"B2=0001", "D2=2026-01-05", "B3=009", "D3=08", "B4=甲医院"} << 6
        << QStringList{"0012", "ZSQ",  "注射器", "20240101", "#1",   "$168", "$150",       "01",
                       "一库", "#2.5", "$168",   "$420",     "$150", "2027-01-01", "甲厂", "5ml",
                       "支",   "耗材", "20172660001", "01",  "一库", "备注"}
        << 7 << QStringList{"器械记录数:", "#1", "合计退货数量:", "#1", "合计退货金额:", "$168"};
    // The view of slip 0001 has one line, so its totals sit on row 7 and equal the line: 20 and
    // 2560.
    QTest::newRow("purchase slip view")
        << "purchase slip view" << QStringList{"B2=0001", "D2=2026-01-05", "B3=08", "D3=007"} << 6
        << QStringList{"0012",    "注射器", "20240101", "#20",  "$128",        "$2560", "$150", "2027-01-01", "甲厂",
                       "5ml",     "支",     "耗材",     "20172660001", "01", "一库",  "合格", "备注"}
        << 7 << QStringList{"器械记录数:", "#1", "合计数量:", "#20", "合计金额:", "$2560"};
    QTest::newRow("sales slip view")
        << "sales slip view" << QStringList{"B2=0002", "D2=2026-01-05", "B3=08", "D3=009"} << 6
        << QStringList{"0012", "注射器", "20240101", "$168",        "#2.5",  "$420", "甲厂", "5ml",
                       "支",   "2027-01-01", "耗材", "20172660001", "$150", "01",   "一库", "备注"}
        << 7 << QStringList{"器械记录数:", "#1", "合计数量:", "#2.5", "合计金额:", "$420"};
    // 4 × 128 = 512 by purchase price and 4 × 150 = 600 by sale price from the seeded stock row.
    QTest::newRow("stock statistics by device")
        << "stock statistics" << QStringList{"A2=器械编号", "C2=数量"} << 3
        << QStringList{"0012", "注射器", "#4", "$512", "$600"} << 4
        << QStringList{"合计金额（按进货）：", "$512", "合计金额（按预售)：", "$600"};
    // The seeded purchase slip gives 20 × 128 = 2560.
    QTest::newRow("purchase statistics by device")
        << "purchase statistics" << QStringList{"B2=2026-01-01", "D2=2026-12-31"} << 4
        << QStringList{"0012", "注射器", "#20", "$2560"} << 5 << QStringList{"合计进货金额:", "$2560"};
    // 30 typed × 128 = 3840; the last two numbers match the seeded 10 in kcxx and the 4 on hand.
    QTest::newRow("purchase plan")
        << "purchase plan" << QStringList{"E1=采购计划", "F2=采购数量"} << 3
        << QStringList{"0012", "注射器", "支", "5ml", "甲厂", "#30", "$128", "$3840", "007", "甲供应商", "#10", "#4"}
        << 4 << QStringList{"记录数：", "#1", "合计金额：", "$3840"};
    QTest::newRow("stock list")
        << "stock list" << QStringList{"A2=器械编号"} << 3
        << QStringList{"0012", "ZSQ",  "注射器",      "20240101", "#4",   "甲厂", "5ml", "支",
                       "2027-01-01", "耗材", "20172660001", "$128", "$150", "01",   "一库"}
        << 4 << QStringList{"记录数：", "#1", "合计金额（按进价）：", "$512", "合计金额（按预售价)：", "$600"};
}

void TestExports::columnKinds() {
    QFETCH(QString, exporter);
    QFETCH(QStringList, header);
    QFETCH(int, lineRow);
    QFETCH(QStringList, line);
    QFETCH(int, totalsRow);
    QFETCH(QStringList, totals);
    RunExport(exporter);
    QVERIFY(!seams.openedDocuments.empty());
    QHash<QString, SheetCell> cells;
    QString error;
    // Only the last opened document is read, so an export that opens other files first must open
    // the workbook last.
    QVERIFY2(ReadFirstSheet(seams.openedDocuments.back(), cells, &error), qPrintable(error));
    QStringList wrong;
    for (const QString& h : header) {
        // "B2=0003" gives reference "B2" and expectation "0003"; nothing after '=' would mean the
        // cell must be absent.
        const QString m = Mismatch(cells, h.section('=', 0, 0), h.section('=', 1));
        if (!m.isEmpty()) wrong << m;
    }
    // All mismatches are collected before failing, so one run reports every wrong cell of the
    // header, the line and the totals together.
    wrong << RowMismatches(cells, lineRow, line) << RowMismatches(cells, totalsRow, totals);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestExports)
#include "tst_exports.moc"
