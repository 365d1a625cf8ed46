// The purchase and sales slip viewers: the finders' roads (typed number, date
// range, typed codes and names, all slips, choice lists) and the slip view
// (header, lines, totals, display widths, export read back), each case run for
// both kinds where they share it.
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <sqlite3.h>

#include "app/money.h"
#include "app/registry.h"
#include "app/shared.h"
#include "printing/page.h"
#include "app/textutil.h"
#include "printing/page.h"
#include "purchase/purchasereturns.h"
#include "sales/salesreturns.h"
#include "tests/workbook.h"
#include "tests/catalogue_support.h"
#include "tests/support.h"

using namespace forms;
using namespace testing_support;

namespace {

void Seed() {
    const char* rows[] = {
        "insert into dm_yplb values ('C1','敷料','')",
        "insert into dm_yp (ypbh,ypmc,ypjm,lbbh,dw,gg,fac_name,pzwh) values ('D1','纱布','SB','C1','包','大号','甲厂','Z1')",
        "insert into dm_yp (ypbh,ypmc,ypjm,lbbh,dw,gg,fac_name,pzwh) values ('D2','口罩','KZ','C1','盒','','乙厂','Z2')",
        "insert into dm_ck values ('01','一号库','')",
        "insert into gy (gybh,gymc) values ('S1','甲供应商')",
        "insert into dm_ywy (ywybh,ywymc) values ('Y1','张业务')",
        "insert into kh (khbh,khmc) values ('K1','甲医院')",
        // Purchase: P001 on the first day of the range, P002 on the last,
        // P003 outside it and with a salesperson whose row is gone.
        "insert into dm_inh values ('P001','2026-01-05','S1','Y1','D1','B1','2027-01-01',3.333,2.5,4.5,'01','合格','备一','admin')",
        "insert into dm_inh values ('P001','2026-01-05','S1','Y1','D2','B2','',10,1,13,'01','','','admin')",
        "insert into dm_inh values ('P002','2026-01-31','S1','Y1','D1','B3','',2,4,3,'01','','','admin')",
        "insert into dm_inh values ('P003','2026-02-01','S1','Y9','D1','B4','',2,4,3,'01','','','admin')",
        // Sales: X002 without customer and salesperson, X003 with a customer
        // code that names no customer.
        "insert into dm_outh values ('X001','2026-01-05','K1','Y1','D1','B1','2027-01-01',3.333,2.5,'备一',3.333,4.5,'01','admin')",
        "insert into dm_outh values ('X001','2026-01-05','K1','Y1','D2','B2','',10,1,'',10,13,'01','admin')",
        "insert into dm_outh values ('X002','2026-01-31','','','D1','B3','',2,4,'',2,3,'01','admin')",
        "insert into dm_outh values ('X003','2026-02-01','K9','Y1','D1','B4','',2,4,'',2,3,'01','admin')",
        "insert into xtsz values ('销售单','销售备注','True',0,'进货单','进货备注','true',0)",
    };
    for (const char* r : rows) QVERIFY(Exec(QString::fromUtf8(r)));
}

struct Kind {
    const SlipFinderConfig& (*finder)();
    QString firstSlip;      // two lines, its partner and salesperson present
    QString missingText;    // the refusal of an unknown number
    QStringList inRange;    // 2026-01-05 .. 2026-01-31
    QString partner;        // code of the first slip's partner
    QString partnerName;
    QString title;          // the export title (xtsz)
    QString firstLineCells; // the view's first line, columns 1..
    QString totals;         // 器械记录数|合计数量|合计金额
};

const Kind& PurchaseKind() {
    static const Kind k{&purchase::PurchaseFinderConfig, "P001", "没有P999此进货单编号！", {"P001", "P002"},
                        "S1", "甲供应商", "进货单",
                        "D1|纱布|B1|2.5|3.33|8.33|4.50|2027-01-01|甲厂|大号|包|敷料|Z1|01|一号库|合格|备一",
                        "2|3.5|18.33"};
    return k;
}

const Kind& SalesKind() {
    static const Kind k{&sales::SalesFinderConfig, "X001", "没有X999此销售单编号！", {"X001", "X002"},
                        "K1", "甲医院", "销售单",
                        "D1|纱布|B1|3.33|2.5|8.33|甲厂|大号|包|2027-01-01|敷料|Z1|4.50|01|一号库|备一",
                        "2|3.5|18.33"};
    return k;
}

// A slip of one line of D1 at this price and quantity (P009 or X009), shown
// in its view; null when it could not be stored.
std::unique_ptr<SlipView> ViewOfOneLine(bool sales, double price, double quantity) {
    if (!Exec(sales ? "insert into dm_outh values ('X009','2026-01-10','K1','Y1','D1','B9','',?,?,'',1,1,'01','admin')"
                    : "insert into dm_inh values ('P009','2026-01-10','S1','Y1','D1','B9','',?,?,1,'01','','','admin')",
              {price, quantity}))
        return nullptr;
    SlipFinder f(sales ? SalesKind().finder() : PurchaseKind().finder());
    std::unique_ptr<SlipView> view(static_cast<SlipView*>(
        f.Config().makeView(nullptr, f.ViewSelection(sales ? QStringLiteral("X009") : QStringLiteral("P009")))));
    view->show();
    return view;
}

}  // namespace

class TestSlipViewer : public QObject {
    Q_OBJECT

    TempDatabase db;
    app::RecordingSeams seams;
    std::unique_ptr<app::ScopedSeams> scoped;

    const Kind& Current() {
        QFETCH(bool, sales);
        return sales ? SalesKind() : PurchaseKind();
    }
    void AddKinds() {
        QTest::addColumn<bool>("sales");
        QTest::newRow("purchase") << false;
        QTest::newRow("sales") << true;
    }
    static int Command(const SlipFinderConfig& c, const QString& name) {
        for (size_t i = 0; i < c.commands.size(); ++i)
            if (c.commands[i].name == name) return int(i);
        return -1;
    }
    static SlipListDialog* HeaderList(SlipFinder& f) {
        Settle();
        for (SlipListDialog* d : f.findChildren<SlipListDialog*>())
            if (d->isVisible() && d->objectName() == f.Config().listFormName) return d;
        return nullptr;
    }

private slots:
    void initTestCase() {
        scoped = std::make_unique<app::ScopedSeams>(&seams);
        app::RegisterAllWindows();
    }
    void init() {
        db.reset();
        seams.clear();
        Seed();
        app::BatchColumnWidth = 1500;
        app::ExpiryColumnWidth = 1500;
        app::MakerColumnWidth = 3000;
        app::RegNoColumnWidth = 3000;
    }
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        Settle();
    }

    // The main window's commands open the two choosers.
    void commandsAreRegistered() {
        for (const char* c : {"menucx", "menuouthsee"}) {
            const app::CommandWindow* w = app::FindCommandWindow(QString::fromLatin1(c));
            QVERIFY2(w && w->create && !w->child, c);
            std::unique_ptr<QWidget> chooser(w->create(nullptr));
            QVERIFY(qobject_cast<SlipFinder*>(chooser.get()));
        }
    }

    // A typed number, blanks around it, opens the view on that slip; an
    // unknown one is refused with the trimmed number; an empty answer does nothing.
    void numberRoad_data() { AddKinds(); }
    void numberRoad() {
        const Kind& k = Current();
        SlipFinder f(k.finder());
        f.show();
        const int cmd = Command(f.Config(), "cmddhquire");
        seams.inputs = {""};
        f.Run(cmd);
        QVERIFY(seams.messages.empty());
        QVERIFY(!OpenDialog<SlipView>(&f));

        seams.inputs = {" X999 "};
        seams.inputs.front() = QStringLiteral(" ") + k.missingText.mid(2, 4) + QStringLiteral(" ");
        f.Run(cmd);
        QCOMPARE(seams.lastText(), k.missingText);
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));

        seams.inputs = {QStringLiteral("  ") + k.firstSlip + QStringLiteral(" ")};
        f.Run(cmd);
        Settle();
        SlipView* view = OpenDialog<SlipView>(&f);
        QVERIFY(view);
        QCOMPARE(view->BoxText(kViewNumber), k.firstSlip);
        QCOMPARE(view->Grid()->Rows(), 3);
    }

    // A file held by another program, reads blocked too: the look-up refuses
    // with the data layer's reason, as every refusal does.
    void heldFileSaysWhy_data() { AddKinds(); }
    void heldFileSaysWhy() {
        const Kind& k = Current();
        SlipFinder f(k.finder());
        f.show();
        app::SetBusyWait(200);
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(db.path()).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        seams.inputs = {k.firstSlip};
        f.Run(Command(f.Config(), "cmddhquire"));
        QCOMPARE(sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        app::SetBusyWait(5000);
        QCOMPARE(seams.texts(),
                 QStringList{QStringLiteral("读取数据失败：数据库正被其他程序使用，请稍后再试（database is locked）")});
        QCOMPARE(seams.messages.back().title, QStringLiteral("警告"));
        QVERIFY(!OpenDialog<SlipView>(&f));
    }

    // Both ends of a date range are included; a reversed range finds nothing
    // and the dialog closes before the warning.
    void dateRange_data() { AddKinds(); }
    void dateRange() {
        const Kind& k = Current();
        SlipFinder f(k.finder());
        f.show();
        f.Run(Command(f.Config(), "cmrqquire"));
        Settle();
        SlipDateDialog* d = OpenDialog<SlipDateDialog>(&f);
        QVERIFY(d);
        QCOMPARE(d->First()->date(), QDate::currentDate());
        d->First()->setDate(QDate(2026, 1, 5));
        d->Last()->setDate(QDate(2026, 1, 31));
        QTest::mouseClick(d->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        SlipListDialog* list = HeaderList(f);
        QVERIFY(list);
        QStringList numbers = GridCells(list->Grid(), 1);
        numbers.sort();
        QCOMPARE(numbers, k.inRange);
        QCOMPARE(list->Grid()->Row(), 1);
        list->reject();
        Settle();

        f.Run(Command(f.Config(), "cmrqquire"));
        Settle();
        d = OpenDialog<SlipDateDialog>(&f);
        d->First()->setDate(QDate(2026, 1, 31));
        d->Last()->setDate(QDate(2026, 1, 5));
        d->Confirm();
        Settle();
        QCOMPARE(seams.lastText(), QStringLiteral("没有数据！"));
        QVERIFY(!OpenDialog<SlipDateDialog>(&f));
        QVERIFY(!HeaderList(f));
    }

    // Typed codes and names: found, not found, blanks only. A sales slip
    // without customer is found by an empty customer name; a purchase slip
    // always has its supplier, so blanks find nothing there.
    void typedRoads_data() { AddKinds(); }
    void typedRoads() {
        const Kind& k = Current();
        QFETCH(bool, sales);
        SlipFinder f(k.finder());
        f.show();
        const QString codeCmd = sales ? "cmdkhbhquire" : "cmdgybhquire";
        const QString nameCmd = sales ? "cmdkhmcquire" : "cmdgymcquire";

        seams.inputs = {QStringLiteral(" ") + k.partner};
        f.Run(Command(f.Config(), codeCmd));
        SlipListDialog* list = HeaderList(f);
        QVERIFY(list);
        QCOMPARE(GridCells(list->Grid(), 1).first(), k.firstSlip);
        QCOMPARE(list->Grid()->TextMatrix(1, 4), k.partnerName);
        // 选中 closes the list and opens the view over the chooser.
        QTest::mouseClick(list->findChild<QPushButton*>("cmdshoose"), Qt::LeftButton);
        Settle();
        QVERIFY(!HeaderList(f));
        SlipView* view = OpenDialog<SlipView>(&f);
        QVERIFY(view);
        QCOMPARE(view->BoxText(kViewPartnerName), k.partnerName);
        view->reject();
        Settle();

        seams.inputs = {QStringLiteral("无此名")};
        f.Run(Command(f.Config(), nameCmd));
        QCOMPARE(seams.lastText(), QStringLiteral("没有数据！"));
        QVERIFY(!HeaderList(f));

        seams.clear();
        seams.inputs = {QStringLiteral("   ")};
        f.Run(Command(f.Config(), nameCmd));
        list = HeaderList(f);
        if (sales) {
            QVERIFY(list);
            QCOMPARE(GridCells(list->Grid(), 1), QStringList{"X002"});
            QVERIFY(seams.messages.empty());
        } else {
            QVERIFY(!list);
            QCOMPARE(seams.lastText(), QStringLiteral("没有数据！"));
        }
    }

    // All slips: the purchase list leaves out a slip whose salesperson row is
    // gone; the sales list keeps every slip, sorted, with empty names.
    void allSlips_data() { AddKinds(); }
    void allSlips() {
        QFETCH(bool, sales);
        SlipFinder f(Current().finder());
        f.show();
        f.Run(Command(f.Config(), "cmdxdhquire"));
        SlipListDialog* list = HeaderList(f);
        QVERIFY(list);
        QStringList numbers = GridCells(list->Grid(), 1);
        if (sales) {
            QCOMPARE(numbers, (QStringList{"X001", "X002", "X003"}));
            QCOMPARE(list->Grid()->TextMatrix(3, 3), QStringLiteral("K9"));
            QCOMPARE(list->Grid()->TextMatrix(3, 4), QString());
        } else {
            numbers.sort();
            QCOMPARE(numbers, (QStringList{"P001", "P002"}));
        }
        list->reject();
        Settle();
        QVERIFY(Exec(sales ? "delete from dm_outh" : "delete from dm_inh"));
        f.Run(Command(f.Config(), "cmdxdhquire"));
        QCOMPARE(seams.lastText(), QStringLiteral("没有数据！"));
        QVERIFY(!HeaderList(f));
    }

    // The header selection reads the distinct headers of the lines first and
    // joins the names after. On duplicate and missing master rows, codes that
    // differ in letter case from their master row and a slip whose lines
    // disagree on the date, every road lists exactly the rows of the plain
    // join over every line (the sales list in slip-number order).
    void headerSelectionMatchesPlainJoin_data() { AddKinds(); }
    void headerSelectionMatchesPlainJoin() {
        QFETCH(bool, sales);
        const char* extra[] = {
            "insert into gy (gybh,gymc) values ('S2','乙供应商')",
            "insert into gy (gybh,gymc) values ('S2','乙供应商')",
            "insert into gy (gybh,gymc) values ('S3','丙供应商')",
            "insert into gy (gybh,gymc) values ('S3','丙供应商二')",
            "insert into kh (khbh,khmc) values ('K2','乙医院')",
            "insert into kh (khbh,khmc) values ('K2','乙医院')",
            "insert into kh (khbh,khmc) values ('K3','丙医院')",
            "insert into kh (khbh,khmc) values ('K3','丙医院二')",
            "insert into dm_ywy (ywybh,ywymc) values ('Y2','李业务')",
            "insert into dm_ywy (ywybh,ywymc) values ('Y2','李业务')",
            "insert into dm_inh values ('P010','2026-01-10','S2','y2','D1','B1','',1,1,1,'01','','','admin')",
            "insert into dm_inh values ('P010','2026-01-10','S2','y2','D2','B1','',1,1,1,'01','','','admin')",
            "insert into dm_inh values ('P011','2026-01-11','s3','Y1','D1','B1','',1,1,1,'01','','','admin')",
            "insert into dm_inh values ('P011','2026-01-12','s3','Y1','D2','B1','',1,1,1,'01','','','admin')",
            "insert into dm_inh values ('P004','2026-01-20','S9','Y2','D1','B1','',1,1,1,'01','','','admin')",
            "insert into dm_outh values ('X010','2026-01-10','K2','y2','D1','B1','',1,1,'',1,1,'01','admin')",
            "insert into dm_outh values ('X010','2026-01-10','K2','y2','D2','B1','',1,1,'',1,1,'01','admin')",
            "insert into dm_outh values ('X011','2026-01-11','k3','Y1','D1','B1','',1,1,'',1,1,'01','admin')",
            "insert into dm_outh values ('X011','2026-01-12','k3','Y1','D2','B1','',1,1,'',1,1,'01','admin')",
            "insert into dm_outh values ('X004','2026-01-20','K9','Y2','D1','B1','',1,1,'',1,1,'01','admin')",
        };
        for (const char* r : extra) QVERIFY(Exec(QString::fromUtf8(r)));
        const QString plain =
            sales ? QStringLiteral("select distinct dm_outh.outhbh,dm_outh.xsh_date,dm_outh.khbh,kh.khmc,dm_outh.ywybh,"
                                   "dm_ywy.ywymc from ((dm_outh left join kh on dm_outh.khbh = kh.khbh) left join "
                                   "dm_ywy on dm_outh.ywybh = dm_ywy.ywybh) where %1 order by dm_outh.outhbh")
                  : QStringLiteral("select distinct dm_inh.inhbh,dm_inh.in_date,dm_inh.gybh,gy.gymc,dm_inh.ywybh,"
                                   "dm_ywy.ywymc from dm_inh,gy,dm_ywy where dm_inh.gybh = gy.gybh and "
                                   "dm_inh.ywybh = dm_ywy.ywybh and %1");
        const QString t = sales ? QStringLiteral("dm_outh.") : QStringLiteral("dm_inh.");
        const QString partner = sales ? QStringLiteral("khbh") : QStringLiteral("gybh");
        const QString partnerName = sales ? QStringLiteral("kh.khmc") : QStringLiteral("gy.gymc");
        struct Road {
            QString command;     // a typed road, or empty for the condition below
            QString value;
            QString plainCondition;
        };
        const std::vector<Road> roads = {
            {{}, {}, QStringLiteral("1")},
            {{}, {}, t + (sales ? "xsh_date" : "in_date") + ">='2026-01-05' and " + t +
                         (sales ? "xsh_date" : "in_date") + "<='2026-01-11'"},
            {sales ? "cmdkhbhquire" : "cmdgybhquire", sales ? "K3" : "S3", t + partner + "=?"},
            {sales ? "cmdkhmcquire" : "cmdgymcquire", sales ? "丙医院二" : "丙供应商二", partnerName + "=?"},
            {sales ? "cmdkhmcquire" : "cmdgymcquire", sales ? "乙医院" : "乙供应商", partnerName + "=?"},
            {"cmdywybhquire", "Y2", t + "ywybh=?"},
            {"cmdywymcquire", "李业务", "dm_ywy.ywymc=?"},
            {"cmdywymcquire", "张业务", "dm_ywy.ywymc=?"},
        };
        SlipFinder f(Current().finder());
        for (const Road& road : roads) {
            app::SqlText ours;
            if (road.command.isEmpty()) {
                const bool dated = road.plainCondition.contains(QStringLiteral("date"));
                ours = dated ? f.HeaderSelection(f.Config().dateCondition, {"2026-01-05", "2026-01-11"})
                             : f.HeaderSelection({}, {});
            } else {
                ours = f.TypedSelection(f.Config().commands.at(size_t(Command(f.Config(), road.command))), road.value);
            }
            const QVariantList values = road.value.isEmpty() ? QVariantList() : QVariantList{road.value};
            const QStringList expected = Rows(plain.arg(road.plainCondition), values);
            const QStringList got = Rows(ours.text, ours.values);
            QVERIFY2(!expected.isEmpty(), qPrintable(road.plainCondition));
            auto numbers = [](const QStringList& rows) {
                QStringList n;
                for (const QString& r : rows) n << r.section(QLatin1Char('|'), 0, 0);
                return n;
            };
            // The slips in slip-number order (the plain purchase join has none).
            QStringList sorted = numbers(expected);
            sorted.sort();
            QCOMPARE(numbers(got), sales ? numbers(expected) : sorted);
            QStringList a = expected, b = got;
            a.sort();
            b.sort();
            QCOMPARE(b, a);
        }
    }

    // A list longer than a page shows its first page at once and the whole
    // list once its count has been read.
    void longListGrowsToItsCount() {
        app::Transaction tx;
        for (int i = 0; i < 300; ++i)
            QVERIFY(Exec(QStringLiteral("insert into dm_outh values (?,'2026-03-01','K1','Y1','D1','B1','',1,1,'',1,1,"
                                        "'01','admin')"),
                         {QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'))}));
        tx.Commit();
        SlipFinder f(sales::SalesFinderConfig());
        f.show();
        f.Run(Command(f.Config(), "cmdxdhquire"));
        SlipListDialog* list = HeaderList(f);
        QVERIFY(list);
        QTRY_COMPARE(list->Grid()->Rows() - 1, 303);
        QCOMPARE(list->Grid()->TextMatrix(1, 1), QStringLiteral("L000"));
        QCOMPARE(list->Grid()->TextMatrix(300, 1), QStringLiteral("L299"));
        QCOMPARE(list->Grid()->TextMatrix(303, 1), QStringLiteral("X003"));
        QCOMPARE(list->Grid()->Row(), 1);
    }

    // The sales customer choice list shows the empty code and an orphan code
    // with empty names, sorted; choosing the orphan lists its slip.
    void choiceList() {
        SlipFinder f(sales::SalesFinderConfig());
        f.show();
        app::SalesViewerPartyMode = 0;
        f.Run(Command(f.Config(), "cmdxkhquire"));
        QCOMPARE(app::SalesViewerPartyMode, 1);
        Settle();
        SlipListDialog* choice = nullptr;
        for (SlipListDialog* d : f.findChildren<SlipListDialog*>())
            if (d->isVisible() && d->objectName() == "frmouthseexz") choice = d;
        QVERIFY(choice);
        QCOMPARE(choice->windowTitle(), QStringLiteral("请选择客户查看已销售的销售单"));
        QCOMPARE(choice->Title()->text(), QStringLiteral("销  售  单  客  户  信  息"));
        QCOMPARE(GridRows(choice->Grid()), (QStringList{"|", "K1|甲医院", "K9|"}));
        choice->Grid()->SetRow(3);
        choice->Choose();
        SlipListDialog* list = HeaderList(f);
        QVERIFY(list);
        QCOMPARE(GridCells(list->Grid(), 1), QStringList{"X003"});

        // The purchase salesperson list: inner joins, the gone salesperson left out.
        SlipFinder p(purchase::PurchaseFinderConfig());
        p.show();
        p.Run(Command(p.Config(), "cmdxywyquire"));
        QCOMPARE(app::PurchaseViewerPartyMode, 2);
        Settle();
        for (SlipListDialog* d : p.findChildren<SlipListDialog*>())
            if (d->isVisible()) choice = d;
        QCOMPARE(GridRows(choice->Grid()), QStringList{"Y1|张业务"});
        QCOMPARE(choice->windowTitle(), QStringLiteral("请选择业务员查看已进货的进货单"));
    }

    // The view: header, a line with its price shown to two decimals and its
    // amount from the shown price, totals from the stored values; the export
    // read back puts title, header, lines and totals where they belong.
    void viewAndExport_data() { AddKinds(); }
    void viewAndExport() {
        const Kind& k = Current();
        QFETCH(bool, sales);
        SlipFinder f(k.finder());
        app::SaveSetting(sales ? "Top9" : "Top11", "b");
        std::unique_ptr<SlipView> view(static_cast<SlipView*>(
            f.Config().makeView(nullptr, f.ViewSelection(k.firstSlip))));
        view->show();
        QCOMPARE(view->DateText(), QStringLiteral("2026-01-05"));
        QCOMPARE(view->BoxText(kViewPersonName), QStringLiteral("张业务"));
        QCOMPARE(view->BoxText(kViewPartnerCode), k.partner);
        QCOMPARE(GridRows(view->Grid()).first(), k.firstLineCells);
        QCOMPARE(QStringList({view->LineCount(), view->QuantityTotal(), view->AmountTotal()}).join('|'), k.totals);
        QCOMPARE(view->SlipTitle, k.title);
        QCOMPARE(view->SlipPaperCode, QStringLiteral("b"));

        view->DateBox()->setText(QStringLiteral("2026-09-09"));
        QVERIFY(view->Export());
        QCOMPARE(seams.openedDocuments.size(), size_t(1));
        QHash<QString, SheetCell> cells;
        QString error;
        QVERIFY2(ReadFirstSheet(seams.openedDocuments.back(), cells, &error), qPrintable(error));
        QFile::remove(seams.openedDocuments.back());
        QCOMPARE(cells.value("C1").text, k.title);
        QCOMPARE(cells.value("B2").text, k.firstSlip);
        QCOMPARE(cells.value("D2").text, QStringLiteral("2026-09-09"));
        QCOMPARE(cells.value("A3").text, QStringLiteral("业务员编号："));
        QCOMPARE(cells.value("D4").text, k.partnerName);
        QCOMPARE(cells.value("A5").text, QStringLiteral("器械编号"));
        QCOMPARE(cells.value("A6").text, QStringLiteral("D1"));
        QVERIFY(cells.value("F6").isNumber);
        QCOMPARE(cells.value("F6").number, 8.33);
        QCOMPARE(cells.value("A8").text, QStringLiteral("器械记录数:"));
        QVERIFY(cells.value("F8").isNumber);
        QCOMPARE(cells.value("F8").number, 18.33);
        QVERIFY(!cells.contains("A9"));
    }

    // A price stored by another program shows as its shortest decimal: its
    // cell, the line's amount, the view's total and what it prints agree with
    // the statistics over the same line; one of 10^34 yuan is "超出范围" in all.
    void storedPricesAsTyped_data() {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("priceCell");
        QTest::addColumn<QString>("amount");
        const QString out = app::kOutOfRangeText;
        for (bool sales : {false, true}) {
            const char* kind = sales ? "sales" : "purchase";
            QTest::addRow("%s 1e23", kind) << sales << 1e23 << 1.0 << "100000000000000000000000.00"
                                           << "100000000000000000000000.00";
            QTest::addRow("%s near 10^25", kind) << sales << 3.7163072504805467e25 << 3.0
                                                 << "37163072504805467000000000.00"
                                                 << "111489217514416401000000000.00";
            QTest::addRow("%s 10^34", kind) << sales << 1e34 << 1.0 << out << out;
            QTest::addRow("%s 1.005", kind) << sales << 1.005 << 1.0 << "1.01" << "1.01";
        }
    }
    void storedPricesAsTyped() {
        QFETCH(bool, sales);
        QFETCH(double, price);
        QFETCH(double, quantity);
        QFETCH(QString, priceCell);
        QFETCH(QString, amount);
        std::unique_ptr<SlipView> view = ViewOfOneLine(sales, price, quantity);
        QVERIFY(view);
        const QStringList statistics =
            Rows(sales ? "select moneysum(xsh_danj,sl) from dm_outh where outhbh='X009'"
                       : "select moneysum(in_danj,in_sl) from dm_inh where inhbh='P009'");
        QCOMPARE(statistics, QStringList{amount});
        const int priceColumn = sales ? 4 : 5;
        QCOMPARE(view->Grid()->TextMatrix(1, priceColumn), priceCell);
        QCOMPARE(view->Grid()->TextMatrix(1, 6), amount);
        QCOMPARE(view->AmountTotal(), amount);
        QCOMPARE(view->Snapshot().totalText, amount);
    }

    // The totals read whole in the view at its design size, up to the largest
    // the boxes hold: a box widens to its figure, the toolbar goes below the
    // totals when the line cannot hold them, a total that the line cannot hold
    // takes a line of its own, the grid giving up the height; nothing overlaps.
    void totalsReadWhole_data() {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("amount");
        for (bool sales : {false, true}) {
            const char* kind = sales ? "sales" : "purchase";
            QTest::addRow("%s, 22 digits", kind) << sales << 999999999999.0 << 9999999999.0
                                                 << "9999999998990000000001.00";
            QTest::addRow("%s, 34 digits", kind) << sales << 9.99e33 << 1.0 << "9990000000000000000000000000000000.00";
            QTest::addRow("%s, a quantity of 34 digits", kind) << sales << 0.01 << 9e33
                                                               << "90000000000000000000000000000000.00";
        }
    }
    void totalsReadWhole() {
        QFETCH(bool, sales);
        QFETCH(double, price);
        QFETCH(double, quantity);
        QFETCH(QString, amount);
        std::unique_ptr<SlipView> view = ViewOfOneLine(sales, price, quantity);
        QVERIFY(view);
        QCOMPARE(view->size(), QSize(Px(view->Config().width), Px(view->Config().height)));
        QCOMPARE(view->AmountTotal(), amount);
        const QString hidden = HiddenFigures(view.get());
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    }

    // The lines' quantities add up in decimal, as their cells show them, to
    // any number of decimals.
    void quantityTotalInDecimal() {
        for (bool sales : {false, true}) {
            const QString number = sales ? QStringLiteral("X008") : QStringLiteral("P008");
            for (double quantity : {0.0000001, 0.0000002})
                QVERIFY(Exec(sales ? "insert into dm_outh values ('X008','2026-01-10','K1','Y1','D1','B8','',1,?,'',1,1,'01','admin')"
                                   : "insert into dm_inh values ('P008','2026-01-10','S1','Y1','D1','B8','',1,?,1,'01','','','admin')",
                             {quantity}));
            SlipFinder f(sales ? SalesKind().finder() : PurchaseKind().finder());
            std::unique_ptr<SlipView> view(static_cast<SlipView*>(f.Config().makeView(nullptr, f.ViewSelection(number))));
            view->show();
            QCOMPARE(view->QuantityTotal(), QStringLiteral("0.0000003"));
        }
    }

    // 打印 hands the view to the print program with the style and paper
    // loaded when the view opened: exactly "True" is style one, "b" exactly
    // is 21*14 cm ("B" and "" print A4). The purchase view prints as the
    // viewer's slip, the sales view as a sales slip.
    void printDispatch_data() {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("paper");
        for (bool sales : {false, true})
            for (const char* style : {"True", "true"})
                for (const char* paper : {"b", "B", ""})
                    QTest::addRow("%s %s '%s'", sales ? "sales" : "purchase", style, paper)
                        << sales << QString::fromLatin1(style) << QString::fromLatin1(paper);
    }
    void printDispatch() {
        QFETCH(bool, sales);
        QFETCH(QString, style);
        QFETCH(QString, paper);
        QVERIFY(Exec(sales ? "update xtsz set xshdyshy=?" : "update xtsz set intdyshy=?", {style}));
        app::SaveSetting(sales ? "Top9" : "Top11", paper);
        const Kind& k = sales ? SalesKind() : PurchaseKind();
        SlipFinder f(k.finder());
        std::unique_ptr<SlipView> view(
            static_cast<SlipView*>(f.Config().makeView(nullptr, f.ViewSelection(k.firstSlip))));
        view->show();
        // Settings changed after the view opened are not read.
        app::SaveSetting(sales ? "Top9" : "Top11", "c");
        view->ToolAction("print")->trigger();
        QCOMPARE(seams.printed.size(), size_t(1));
        QCOMPARE(seams.printedPapers.back(), app::PaperFromCode(paper));

        auto expected = std::make_shared<printing::RecordedDocument>();
        printing::RecordingDevice device(expected);
        const printing::SlipMember& member = printing::ChooseSlipMember(
            sales ? printing::SlipWindow::Sales : printing::SlipWindow::PurchaseView, style, paper);
        QCOMPARE(member.styleOne, style == "True");
        printing::DrawSlip(member, view->Snapshot(), device);
        const auto& printed = *seams.printed.back();
        QCOMPARE(printed.pages.size(), expected->pages.size());
        for (size_t i = 0; i < printed.pages.size(); ++i)
            QCOMPARE(printed.pages[i].textList(), expected->pages[i].textList());
        QVERIFY(printed.pages.front().findText(k.firstSlip) || printed.pages.front().textList().join("").contains(k.firstSlip));
    }

    // The snapshot holds the view as shown; a column hidden by its display
    // width prints empty.
    void snapshotOfHiddenColumns() {
        app::BatchColumnWidth = 0;
        SlipFinder f(sales::SalesFinderConfig());
        std::unique_ptr<SlipView> view(
            static_cast<SlipView*>(f.Config().makeView(nullptr, f.ViewSelection("X001"))));
        view->show();
        const printing::SlipSnapshot slip = view->Snapshot();
        QCOMPARE(slip.rows.size(), size_t(2));
        QCOMPARE(slip.cell(1, 1), QStringLiteral("D1"));
        QCOMPARE(slip.cell(1, 3), QString());
        QCOMPARE(slip.cell(1, 4), QStringLiteral("3.33"));
        QCOMPARE(slip.lineCountText, QStringLiteral("2"));
        QCOMPARE(slip.totalText, QStringLiteral("18.33"));
        QCOMPARE(slip.partnerName, QStringLiteral("甲医院"));
        QCOMPARE(slip.salesperson, QStringLiteral("张业务"));
        QCOMPARE(slip.title, QStringLiteral("销售单"));
        QCOMPARE(slip.dateText, printing::SlipDateText(QDate(2026, 1, 5)));
    }

    // The sales view takes four widths from the display settings; a hidden
    // column is still exported. Names come from the current master rows; an
    // orphan customer code leaves the name empty.
    void salesViewWidths() {
        app::BatchColumnWidth = 0;
        app::RegNoColumnWidth = 0;
        SlipFinder f(sales::SalesFinderConfig());
        QVERIFY(Exec("update kh set khmc='新名医院' where khbh='K1'"));
        std::unique_ptr<SlipView> view(static_cast<SlipView*>(
            f.Config().makeView(nullptr, f.ViewSelection("X001"))));
        view->show();
        QCOMPARE(view->Grid()->ColWidth(3), 0);
        QCOMPARE(view->Grid()->ColWidth(12), 0);
        QCOMPARE(view->Grid()->ColWidth(7), 3000);
        QCOMPARE(view->BoxText(kViewPartnerName), QStringLiteral("新名医院"));
        QVERIFY(view->Export());
        QHash<QString, SheetCell> cells;
        QVERIFY(ReadFirstSheet(seams.openedDocuments.back(), cells));
        QFile::remove(seams.openedDocuments.back());
        QCOMPARE(cells.value("C5").text, QStringLiteral("批号"));
        QCOMPARE(cells.value("C6").text, QStringLiteral("B1"));

        std::unique_ptr<SlipView> orphan(static_cast<SlipView*>(
            f.Config().makeView(nullptr, f.ViewSelection("X003"))));
        orphan->show();
        QCOMPARE(orphan->BoxText(kViewPartnerCode), QStringLiteral("K9"));
        QCOMPARE(orphan->BoxText(kViewPartnerName), QString());
        std::unique_ptr<SlipView> none(static_cast<SlipView*>(
            f.Config().makeView(nullptr, f.ViewSelection("X002"))));
        none->show();
        QCOMPARE(none->BoxText(kViewPartnerCode), QString());
        QCOMPARE(none->BoxText(kViewPersonName), QString());
        QCOMPARE(none->LineCount(), QStringLiteral("1"));
    }

    // Totals count every stored line of the slip, also one the view cannot
    // show (its device row gone); the grid then holds fewer lines.
    void viewCountsLinesItCannotShow() {
        QVERIFY(Exec("delete from dm_yp where ypbh='D2'"));
        SlipFinder f(purchase::PurchaseFinderConfig());
        std::unique_ptr<SlipView> view(static_cast<SlipView*>(
            f.Config().makeView(nullptr, f.ViewSelection("P001"))));
        view->show();
        QCOMPARE(view->Grid()->Rows(), 2);
        QCOMPARE(view->LineCount(), QStringLiteral("2"));

        // its print takes the grid's one line and announces one page
        view->ToolAction(QStringLiteral("print"))->trigger();
        QCOMPARE(seams.printed.size(), size_t(1));
        const printing::RecordedPage& page = seams.printed[0]->pages.at(0);
        QVERIFY(page.findText(QStringLiteral("共1页  第1页")));
        QVERIFY(page.findText(QStringLiteral("本页小计(小写)：8.33")));
        QVERIFY(page.findText(QStringLiteral("合计金额(小写)：18.33")));
    }

    // 打印 prints the shown slip with the purchase style and paper code read
    // when the view loaded ("true" is style two; "c" is 21*9.33 cm).
    void viewPrints() {
        app::SaveSetting("Top11", "c");
        app::CurrentUserName = QStringLiteral("admin");
        SlipFinder f(purchase::PurchaseFinderConfig());
        std::unique_ptr<SlipView> view(static_cast<SlipView*>(
            f.Config().makeView(nullptr, f.ViewSelection("P001"))));
        view->show();
        app::SaveSetting("Top11", "b");   // read when the view loaded, not now
        view->ToolAction(QStringLiteral("print"))->trigger();
        QCOMPARE(seams.printed.size(), size_t(1));
        QCOMPARE(seams.printedPapers[0], app::PaperSize::C);
        const printing::RecordedPage& page = seams.printed[0]->pages.at(0);
        QCOMPARE(page.scaleHeight, 5110.0);
        QCOMPARE(page.findText(QStringLiteral("进货单"))->y, 550.0);
        QVERIFY(page.findText(QStringLiteral("供应商名称：甲供应商")));
        QVERIFY(page.findText(QStringLiteral("入库日期：2026-01-05")));
        QVERIFY(page.findText(QStringLiteral("入库单号：P001")));
        QVERIFY(page.findText(QStringLiteral("单价")));            // style two's literal heading
        QCOMPARE(page.findText(QStringLiteral("D1"))->x, 550.0);   // style two prints the device code
        QVERIFY(page.findText(QStringLiteral("合计金额(小写)：18.33")));
        QVERIFY(page.findText(QStringLiteral("制单人：admin")));
        QVERIFY(page.findText(QStringLiteral("业务员：张业务")));
        QVERIFY(page.findText(QStringLiteral("进货备注")));
        QVERIFY(seams.messages.empty());
    }
};

QTEST_MAIN(TestSlipViewer)
#include "tst_slipviewer.moc"
