// Reads that fail: with the file held by another program or with damaged
// pages, every look-up and list says why in a "警告", keeps what the user
// typed, and never reports a missing row or an empty list.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <sqlite3.h>

#include "app/login.h"
#include "app/mainwindow.h"
#include "app/settingsdialogs.h"
#include "app/users.h"
#include "app/registry.h"
#include "app/seams.h"
#include "app/shared.h"
#include "forms/editdialog.h"
#include "forms/groupstats.h"
#include "forms/listwindow.h"
#include "forms/lookuppicker.h"
#include "forms/perioddialog.h"
#include "forms/querydialogs.h"
#include "forms/returnlines.h"
#include "forms/returnwindow.h"
#include "forms/slipfinder.h"
#include "forms/slipview.h"
#include "forms/slipwindow.h"
#include "forms/tradestats.h"
#include "ledger/returns.h"
#include "partners/pickers.h"
#include "purchase/purchase.h"
#include "purchase/purchaseplan.h"
#include "purchase/purchasereturns.h"
#include "sales/profit.h"
#include "sales/sales.h"
#include "sales/salesline.h"
#include "sales/salesreturns.h"
#include "sales/salesslip.h"
#include "stock/outgoings.h"
#include "stock/stock.h"
#include "stock/stockqueries.h"
#include "tests/catalogue_support.h"
#include "tests/shell_support.h"
#include "tests/support.h"

using namespace forms;
using namespace testing_support;

namespace {

const QString kHeld = QStringLiteral("数据库正被其他程序使用，请稍后再试（database is locked）");
const QString kDamaged = QStringLiteral("数据库文件已损坏（database disk image is malformed）");

void Seed() {
    const char* rows[] = {
        "insert into dm_yplb values ('C1','敷料','')",
        "insert into dm_yp (ypbh,ypmc,ypjm,lbbh,dw,gg,fac_name,pzwh) values ('A001','纱布','SB','C1','包','大号','甲厂','Z1')",
        "insert into dm_ck values ('01','一库','')",
        "insert into gy (gybh,gymc) values ('G01','甲供应商')",
        "insert into dm_ywy (ywybh,ywymc) values ('Y1','张三')",
        "insert into kh (khbh,khmc) values ('K1','甲医院')",
        "insert into dm_inh values ('P001','2026-01-05','G01','Y1','A001','B1','2027-01-01',3,2.5,4.5,'01','合格','','admin')",
        "insert into dm_outh values ('X001','2026-01-05','K1','Y1','A001','B1','2027-01-01',3,2.5,'',3,4.5,'01','admin')",
    };
    for (const char* r : rows) QVERIFY(Exec(QString::fromUtf8(r)));
}

// Overwrites the pages of the tables named (their rows and their indexes),
// as a disk fault would: the file's header and its list of tables still read.
bool DamageTables(const QString& path, const QStringList& tables) {
    QList<qint64> pages;
    qint64 pageSize = Count("pragma page_size");
    for (const QString& t : tables) {
        for (const QString& root : Rows("select rootpage from sqlite_master where tbl_name = ? and rootpage > 1", {t}))
            pages << root.toLongLong();
    }
    if (pages.isEmpty() || pageSize <= 0) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) return false;
    const QByteArray junk(int(pageSize), char(0xA5));
    for (qint64 p : pages) {
        if (!f.seek((p - 1) * pageSize) || f.write(junk) != junk.size()) return false;
    }
    return true;
}

// Another program holding the file for reading and writing.
class Hold {
public:
    explicit Hold(const QString& path) {
        sqlite3_open(QFile::encodeName(path).constData(), &db_);
        ok_ = sqlite3_exec(db_, "begin exclusive", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Hold() { Release(); }
    bool ok() const { return ok_; }
    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

// One look-up as the user meets it: what is open before the fault (prepare),
// what the user does under it (act), and what must be kept afterwards (kept:
// the empty text when all is as it should be, otherwise what differs).
struct Lookup {
    const char* name;
    QStringList tables;   // the tables a damaged file has lost
    std::function<void(QWidget* owner, app::MainWindow* main)> prepare;
    std::function<void(app::RecordingSeams& seams)> act;
    std::function<QString(app::RecordingSeams& seams)> kept;
    QString failedPrefix = QStringLiteral("读取数据失败：");
};

// What prepare made, for act and kept.
QPointer<SlipWindow> g_slip;
std::unique_ptr<app::LoginDialog> g_login;
QPointer<QWidget> g_opened;
QWidget* g_owner = nullptr;
app::MainWindow* g_main = nullptr;
QString g_chosen;   // what a list's choice handed on
QPointer<ListWindow> g_list;

QString Differs(const QString& what, const QString& got, const QString& want) {
    return got == want ? QString() : QStringLiteral("%1: %2, not %3").arg(what, got, want);
}

// A return prompt or a finder's number box asked a second time starts with what was typed.
QString AskedAgainWith(app::RecordingSeams& seams, const QString& typed) {
    if (seams.inputDefaults.size() != 2) return QStringLiteral("asked %1 times").arg(seams.inputDefaults.size());
    return Differs(QStringLiteral("asked again with"), seams.inputDefaults[1], typed);
}

// A purchase slip window with its line dialog open, as Enter in its grid opens it.
purchase::PurchaseLineDialog* OpenPurchaseLine(QWidget* owner) {
    g_slip = purchase::MakePurchaseSlipWindow(owner);
    OpenModal(g_slip);
    Activate(g_slip);
    g_slip->Grid()->setFocus();
    QTest::keyClick(g_slip->Grid(), Qt::Key_Return);
    auto* d = OpenDialog<purchase::PurchaseLineDialog>(g_slip.data());
    if (d) Activate(d);
    return d;
}

// The purchase line dialog with 纱布 taken and 2 at 2.50 typed.
void PurchaseLineWithDevice(QWidget* owner) {
    auto* d = OpenPurchaseLine(owner);
    QVERIFY(d);
    Type(d->Box(purchase::kShortCode), QStringLiteral("sb"));
    QTest::keyClick(d->Box(purchase::kShortCode), Qt::Key_Return);
    QCOMPARE(d->Text(purchase::kName), QStringLiteral("纱布"));
    d->SetText(purchase::kPrice, QStringLiteral("2.5"));
    d->SetText(purchase::kQuantity, QStringLiteral("2"));
}

// The list of every slip that a finder opens.
void OpenSlipList(const SlipFinderConfig& c) {
    SlipFinder finder(c);
    auto* list = new SlipListDialog(c.listFormName, c.listCaption, c.listTitle, c.listTitleKai, 14.25, c.listColumns,
                                    10395, 6900, g_owner);
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->txtSQL = finder.HeaderSelection({}, {});
    g_opened = list;
    list->show();
}

// A slip view opened from its finder with a stored number: the number heads
// the view and no totals of an empty slip are shown.
Lookup ViewLookup(const char* name, const char* table, const SlipFinderConfig& config, const char* number) {
    return {name, {QString::fromLatin1(table)}, nullptr,
            [&config, number](app::RecordingSeams&) {
                SlipFinder finder(config);
                QDialog* view = config.makeView(g_owner, finder.ViewSelection(QString::fromLatin1(number)));
                g_opened = view;
                view->show();
            },
            [number](app::RecordingSeams&) {
                auto* view = qobject_cast<SlipView*>(g_opened.data());
                if (!view) return QStringLiteral("no view");
                return Differs("number", view->BoxText(kViewNumber), number) +
                       Differs("totals", view->LineCount() + view->QuantityTotal() + view->AmountTotal(), "");
            }};
}

// ---------------------------------------------------------------------------
// The slips, returns, statistics and stock windows.

// A road of the purchase finder, asked (when typed is given) with what the user types.
Lookup FinderLookup(const char* name, const char* table, int command, const char* typed) {
    Lookup l{name, {QString::fromLatin1(table)}, nullptr,
             [command, typed](app::RecordingSeams& s) {
                 auto* finder = new SlipFinder(purchase::PurchaseFinderConfig(), g_owner);
                 finder->setAttribute(Qt::WA_DeleteOnClose);
                 g_opened = finder;
                 finder->show();
                 if (typed) s.inputs = {QString::fromUtf8(typed), QString()};
                 finder->Run(command);
             },
             nullptr};
    if (typed) l.kept = [typed](app::RecordingSeams& s) { return AskedAgainWith(s, QString::fromUtf8(typed)); };
    return l;
}

// A slip view whose print settings cannot be read: the slip itself is read
// (or, with the file held, not), and the view says why.
Lookup ViewSettingsLookup(const char* name, const SlipFinderConfig& config, const char* number) {
    Lookup l = ViewLookup(name, "xtsz", config, number);
    l.kept = [number](app::RecordingSeams&) {
        auto* view = qobject_cast<SlipView*>(g_opened.data());
        return view ? Differs("number", view->BoxText(kViewNumber), number) : QStringLiteral("no view");
    };
    return l;
}


// The visible window of type T among the owner's children (named, when a name is given).
template <typename T>
T* ShownBelow(QObject* owner, const QString& name = QString()) {
    if (!owner) return nullptr;
    for (T* w : owner->findChildren<T*>())
        if (w->isVisible() && (name.isEmpty() || w->objectName() == name)) return w;
    return nullptr;
}

// The window of a main-window command, made under the test's owner and shown
// as the main window shows it (a list on its show-all statement).
template <typename T>
T* OpenCommandWindow(const char* command) {
    const app::CommandWindow* cw = app::FindCommandWindow(QString::fromLatin1(command));
    T* w = cw && cw->create ? qobject_cast<T*>(cw->create(g_owner)) : nullptr;
    if (!w) return nullptr;
    w->setWindowFlags(w->windowFlags() | Qt::Window);
    if (cw->setTxtSql && cw->showAll) cw->setTxtSql(w, cw->showAll());
    w->show();
    return w;
}

// The seeded purchase line's stock row, 90 on hand.
void SeedStockRow() {
    QVERIFY(Exec("insert into dm_kucun (ypbh,pi_no,yx_date,in_danj,sl,yshj,ckbh) values "
                 "('A001','B1','2027-01-01',3,90,4.5,'01')"));
}

// A return window of the seeded slip, with the header statement the return
// prompt gives it.
void OpenReturnWindow(bool purchase) {
    g_slip = new SlipWindow(ReturnWindowConfig(purchase ? purchase::PurchaseReturnKind() : sales::SalesReturnKind()),
                            g_owner);
    g_slip->txtSQL =
        purchase ? app::SqlText(QStringLiteral("select distinct dm_inh.inhbh,dm_inh.in_date,dm_inh.gybh,gy.gymc,"
                                               "dm_inh.ywybh,dm_ywy.ywymc from dm_inh,gy,dm_ywy where "
                                               "dm_inh.gybh=gy.gybh and dm_inh.ywybh=dm_ywy.ywybh and "
                                               "dm_inh.inhbh=?"),
                                {QStringLiteral("P001")})
                 : app::SqlText(QStringLiteral("select distinct dm_outh.outhbh,dm_outh.xsh_date,dm_outh.khbh,"
                                               "dm_outh.ywybh from dm_outh where dm_outh.outhbh=?"),
                                {QStringLiteral("X001")});
    OpenModal(g_slip);
}

// The return line dialog over a return window, as Enter in its grid opens it.
ReturnLineDialog* ReturnLine() { return g_slip ? OpenDialog<ReturnLineDialog>(g_slip.data()) : nullptr; }
ReturnLineDialog* OpenReturnLine(bool purchase) {
    OpenReturnWindow(purchase);
    Activate(g_slip);
    g_slip->Grid()->setFocus();
    QTest::keyClick(g_slip->Grid(), Qt::Key_Return);
    ReturnLineDialog* d = ReturnLine();
    if (d) Activate(d);
    return d;
}

// The same, with the slip's line taken (by its code and Enter) and 1 to return.
void TakeReturnLine(bool purchase) {
    ReturnLineDialog* d = OpenReturnLine(purchase);
    QVERIFY(d);
    Type(d->Box(0), QStringLiteral("A001"));
    QTest::keyClick(d->Box(0), Qt::Key_Return);
    QCOMPARE(d->Text(2), QStringLiteral("纱布"));
    d->SetText(d->Kind().quantityBox, QStringLiteral("1"));
    QCOMPARE(d->Text(d->Kind().targetBox), QStringLiteral("01"));
}

// A refused 确定 of the return line: the warehouse as typed, nothing returned.
QString ReturnLineKept() {
    ReturnLineDialog* d = ReturnLine();
    if (!d) return QStringLiteral("the line dialog closed");
    return Differs("warehouse", d->Text(d->Kind().targetBox), "01") +
           Differs("return lines", QString::number(g_slip->LineCount()), "0");
}

// 确定 of a return line taken from the slip (a purchase return's stock row
// holding 90): refused, the warehouse as typed, nothing returned.
Lookup ReturnConfirmLookup(const char* name, const char* table, bool purchase) {
    return {name, {QString::fromLatin1(table)},
            [purchase](QWidget*, app::MainWindow*) {
                if (purchase) SeedStockRow();
                TakeReturnLine(purchase);
            },
            [](app::RecordingSeams&) {
                if (ReturnLineDialog* d = ReturnLine()) QTest::mouseClick(d->ConfirmButton(), Qt::LeftButton);
            },
            [](app::RecordingSeams&) { return ReturnLineKept(); }};
}

// A sales slip window for the seeded customer, its line dialog open on the
// seeded device's code.
sales::SalesLineDialog* SalesLine() { return g_slip ? OpenDialog<sales::SalesLineDialog>(g_slip.data()) : nullptr; }
void OpenSalesLine(QWidget* owner) {
    g_slip = sales::MakeSalesSlipWindow(owner);
    OpenModal(g_slip);
    Activate(g_slip);
    g_slip->SetHeaderText(QStringLiteral("Text1(1)"), QStringLiteral("K1"));
    g_slip->Grid()->setFocus();
    QTest::keyClick(g_slip->Grid(), Qt::Key_Return);
    sales::SalesLineDialog* d = SalesLine();
    QVERIFY(d);
    Activate(d);
    d->SetText(sales::kCode, QStringLiteral("A001"));
    d->SetText(sales::kPrice, QStringLiteral("9.90"));
}

// F3 or F4 in the sales line dialog: no empty box opens, the price stays.
Lookup EarlierLookup(const char* name, void (sales::SalesLineDialog::*open)()) {
    return {name, {QStringLiteral("dm_outh")}, [](QWidget* owner, app::MainWindow*) { OpenSalesLine(owner); },
            [open](app::RecordingSeams&) {
                if (sales::SalesLineDialog* d = SalesLine()) (d->*open)();
            },
            [](app::RecordingSeams&) {
                sales::SalesLineDialog* d = SalesLine();
                if (!d) return QStringLiteral("the line dialog closed");
                return (ShownBelow<sales::EarlierValuesWindow>(d) ? QStringLiteral("an empty box opened") : QString()) +
                       Differs("price", d->Text(sales::kPrice), "9.90");
            }};
}

// A slip window opened: no number is proposed from numbers that could not be read.
Lookup SlipNumberLookup(const char* name, const char* table, SlipWindow* (*make)(QWidget*)) {
    return {name, {QString::fromLatin1(table)}, nullptr,
            [make](app::RecordingSeams&) {
                g_slip = make(g_owner);
                OpenModal(g_slip);
            },
            [](app::RecordingSeams&) {
                return Differs("number", g_slip->HeaderText(QStringLiteral("Text1(0)")), QString());
            }};
}

// 进货统计's chooser, and its 常用汇总统计 period dialog over the year of the seeded slip.
TradeStatsChooser* StatsChooser() { return ShownBelow<TradeStatsChooser>(g_owner); }
PeriodDialog* OpenStatsPeriod() {
    auto* chooser = OpenCommandWindow<TradeStatsChooser>("menutjcx");
    if (!chooser) return nullptr;
    QTest::mouseClick(chooser->Button(0), Qt::LeftButton);
    auto* period = ShownBelow<PeriodDialog>(chooser);
    if (period) period->SetPeriod(QDate(2026, 1, 1), QDate(2026, 12, 31));
    return period;
}
GroupChooser* StatsGrouping() { return ShownBelow<GroupChooser>(StatsChooser()); }
void OpenStatsGrouping() {
    PeriodDialog* period = OpenStatsPeriod();
    QVERIFY(period);
    QTest::mouseClick(period->OkButton(), Qt::LeftButton);
    QVERIFY(StatsGrouping());
}
GroupStatsWindow* StatsResult() { return ShownBelow<GroupStatsWindow>(StatsChooser()); }
// 各[单号]汇总统计 over more slips than its first page: the count and the
// totals are read after the first screen.
void OpenLongSlipStats(bool totalsRead) {
    QVERIFY(Exec("insert into dm_inh (inhbh,in_date,gybh,ywybh,ypbh,pi_no,yx_date,in_sl,in_danj,yshj,ckbh) "
                 "with recursive n(i) as (select 0 union all select i + 1 from n where i < 199) "
                 "select printf('L%03d', i),'2026-02-01','G01','Y1','A001','B1','2027-01-01',1,1,2,'01' from n"));
    OpenStatsGrouping();
    QTest::mouseClick(StatsGrouping()->Button(5), Qt::LeftButton);
    GroupStatsWindow* result = StatsResult();
    QVERIFY(result);
    QVERIFY(result->TotalsPending());
    if (!totalsRead) return;
    QTest::qWait(60);
    QVERIFY(!result->TotalsPending());
    QCOMPARE(result->TotalBox(0)->text(), QStringLiteral("207.50"));
}
// The result window still open, its first screen on show and no totals.
QString LongStatsKept() {
    GroupStatsWindow* result = StatsResult();
    if (!result) return QStringLiteral("the result closed");
    return Differs("first screen", QString::number(result->Grid()->Rows() > 100), "1") +
           Differs("totals", result->TotalBox(0)->text(), QString());
}

// The stock list under the owner, on every stock row.
ListWindow* OpenStockList() {
    SeedStockRow();
    return OpenCommandWindow<ListWindow>("menukucun");
}
ListWindow* StockList() { return g_owner->findChild<ListWindow*>(QStringLiteral("frmkucun")); }

// A main-window list opened by its command (its rows read before the fault).
ListWindow* OpenList(const char* command) {
    g_main->RunCommand(QString::fromLatin1(command));
    const auto subs = g_main->mdiArea()->subWindowList();
    g_list = subs.isEmpty() ? nullptr : qobject_cast<ListWindow*>(subs.back()->widget());
    return g_list;
}

// The device dialog opened by 增加 of the device list, with a name typed.
EditDialog* OpenDeviceAdd() {
    ListWindow* list = OpenList("menuyp");
    if (!list) return nullptr;
    list->Add();
    auto* d = OpenDialog<EditDialog>(list);
    if (d) d->SetText(d->FieldIndex(QStringLiteral("Text1(1)")), QStringLiteral("棉签"));
    return d;
}

// Rows enough that a list reads them a page at a time: n copies of a row,
// numbered into its key ("S0000", "S0001", ...).
void SeedNumbered(const char* insertSelect, int n) {
    QVERIFY(Exec(QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < ?) ") +
                     QString::fromUtf8(insertSelect),
                 {n - 1}));
}

// The purchase finder's list of 300 slips, more than its first screen.
void OpenLongSlipList() {
    SeedNumbered("insert into dm_inh select printf('Q%04d', i),'2026-01-05','G01','Y1','A001','B1',"
                 "'2027-01-01',1,2.5,4.5,'01','合格','','admin' from n",
                 300);
    OpenSlipList(purchase::PurchaseFinderConfig());
}

// A long list scrolled to its end, its last row current, the pages read.
void ScrollToTheEnd(app::FlexGrid* grid) {
    grid->SetTopRow(grid->Rows() - 20);
    grid->SetRow(grid->Rows() - 1);
    for (int i = 0; i < 3; ++i) Settle();
}

// A row shown blank is chosen after its page's failure was told as it came
// into view: choosing it tells the failure again, at that moment.
size_t g_toldBeforeChoice = 0;
void ScrollToTheEndToChoose(app::FlexGrid* grid, const app::RecordingSeams& seams) {
    ScrollToTheEnd(grid);
    g_toldBeforeChoice = seams.messages.size();
}
QString ToldAtChoice(const app::RecordingSeams& seams) {
    return seams.messages.size() > g_toldBeforeChoice ? QString() : QStringLiteral("choosing the row told nothing");
}

// 模糊搜索 of a main-window list, by its button or by Enter: the box stays
// open with the words as typed.
Lookup SearchLookup(const char* name, const char* command, const char* table, const char* words, bool enter) {
    return {name, {QString::fromLatin1(table)}, [command](QWidget*, app::MainWindow*) { OpenList(command); },
            [words, enter](app::RecordingSeams&) {
                if (!g_list) return;
                g_list->ToolAction(QStringLiteral("allquire"))->trigger();
                auto* f = OpenDialog<FuzzySearchBox>(g_list.data());
                if (!f) return;
                Type(f->TextBox(), QString::fromUtf8(words));
                if (enter) QTest::keyClick(f->TextBox(), Qt::Key_Return);
                else QTest::mouseClick(f->SearchButton(), Qt::LeftButton);
            },
            [words](app::RecordingSeams&) {
                auto* f = g_list ? OpenDialog<FuzzySearchBox>(g_list.data()) : nullptr;
                return f ? Differs("typed", f->TextBox()->text(), QString::fromUtf8(words))
                         : QStringLiteral("the search closed");
            }};
}

const std::vector<Lookup>& Lookups() {
    static const std::vector<Lookup> all = {
        {"进货退单", {"dm_inh"}, nullptr,
         [](app::RecordingSeams& s) {
             s.inputs = {QStringLiteral("P001"), QString()};
             g_main->RunCommand(QStringLiteral("menuinhtd"));
         },
         [](app::RecordingSeams& s) { return AskedAgainWith(s, QStringLiteral("P001")); }},
        {"销售退单", {"dm_outh"}, nullptr,
         [](app::RecordingSeams& s) {
             s.inputs = {QStringLiteral(" X001"), QString()};
             g_main->RunCommand(QStringLiteral("menuxyexit"));
         },
         [](app::RecordingSeams& s) { return AskedAgainWith(s, QStringLiteral(" X001")); }},
        {"进货单查看: number", {"dm_inh"}, nullptr,
         [](app::RecordingSeams& s) {
             auto* finder = new SlipFinder(purchase::PurchaseFinderConfig(), g_owner);
             finder->setAttribute(Qt::WA_DeleteOnClose);
             g_opened = finder;
             finder->show();
             s.inputs = {QStringLiteral("P001"), QString()};
             finder->Run(0);
         },
         [](app::RecordingSeams& s) { return AskedAgainWith(s, QStringLiteral("P001")); }},
        {"进货单查看: date range", {"dm_inh"}, nullptr,
         [](app::RecordingSeams&) {
             auto* finder = new SlipFinder(purchase::PurchaseFinderConfig(), g_owner);
             finder->setAttribute(Qt::WA_DeleteOnClose);
             g_opened = finder;
             finder->show();
             finder->Run(1);
             if (auto* range = OpenDialog<SlipDateDialog>(finder))
                 QTest::mouseClick(range->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
         },
         [](app::RecordingSeams&) {
             // The dates chosen stay on show for another try.
             return g_opened && OpenDialog<SlipDateDialog>(g_opened.data()) ? QString()
                                                                           : QStringLiteral("the range closed");
         }},
        ViewLookup("进货单信息查看", "dm_inh", purchase::PurchaseFinderConfig(), "P001"),
        ViewLookup("销售单信息查看", "dm_outh", sales::SalesFinderConfig(), "X001"),
        {"销售单查看: slip list", {"dm_outh"}, nullptr,
         [](app::RecordingSeams&) {
             OpenSlipList(sales::SalesFinderConfig());
         },
         nullptr},
        {"登陆", {"info"}, nullptr,
         [](app::RecordingSeams&) {
             // The user list is read as the dialog opens; the name as 确定 is clicked.
             g_login = std::make_unique<app::LoginDialog>();
             g_login->show();
             shell_testing::Type(g_login->Combo1->lineEdit(), QStringLiteral("admin"));
             shell_testing::Type(g_login->txtPassword, QStringLiteral("admin"));
             QTest::mouseClick(g_login->cmdOK, Qt::LeftButton);
         },
         [](app::RecordingSeams&) {
             return Differs("user", g_login->Combo1->currentText(), "admin") +
                    (g_login->OK ? QStringLiteral("logged in") : QString());
         }},
        {"供应商 list", {"gy"}, nullptr,
         [](app::RecordingSeams&) { g_main->RunCommand(QStringLiteral("menugy")); }, nullptr},
        {"供应商 picker", {"gy"}, nullptr,
         [](app::RecordingSeams&) {
             g_opened = partners::OpenSupplierPicker(g_owner);
             Settle();
         },
         nullptr},
        // The devices are searched as a code is typed.
        {"进货入库: device search", {"dm_yp"},
         [](QWidget* owner, app::MainWindow*) { OpenPurchaseLine(owner); },
         [](app::RecordingSeams&) {
             if (auto* d = OpenDialog<purchase::PurchaseLineDialog>(g_slip.data()))
                 Type(d->Box(purchase::kShortCode), QStringLiteral("sb"));
         },
         [](app::RecordingSeams&) {
             auto* d = OpenDialog<purchase::PurchaseLineDialog>(g_slip.data());
             return d ? Differs("typed", d->Text(purchase::kShortCode), "sb") : QStringLiteral("no dialog");
         }},
        // A device shown blank on a page that could not be read is not taken
        // into the line.
        {"进货入库: a device on a page that could not be read", {"dm_yp"},
         [](QWidget* owner, app::MainWindow*) {
             SeedNumbered("insert into dm_yp (ypbh,ypmc,ypjm,lbbh,dw) "
                          "select printf('D%04d', i), '器械' || i, printf('DX%04d', i), 'C1', '包' from n",
                          600);
             auto* d = OpenPurchaseLine(owner);
             QVERIFY(d);
             Type(d->Box(purchase::kShortCode), QStringLiteral("dx"));
             QVERIFY(d->SearchListShown());
         },
         [](app::RecordingSeams& seams) {
             auto* d = OpenDialog<purchase::PurchaseLineDialog>(g_slip.data());
             if (!d) return;
             ScrollToTheEndToChoose(d->SearchList(), seams);
             QTest::keyClick(d->SearchList(), Qt::Key_Return);
         },
         [](app::RecordingSeams& seams) {
             auto* d = OpenDialog<purchase::PurchaseLineDialog>(g_slip.data());
             if (!d) return QStringLiteral("no dialog");
             return (d->SearchListShown() ? QString() : QStringLiteral("the list closed")) +
                    Differs("typed", d->Text(purchase::kShortCode), "dx") + ToldAtChoice(seams);
         }},
        // The warehouse's name is read as its code is typed; the line's
        // confirmation names the failed read instead of refusing the warehouse.
        {"进货入库: line's warehouse", {"dm_ck"},
         [](QWidget* owner, app::MainWindow*) { PurchaseLineWithDevice(owner); },
         [](app::RecordingSeams&) {
             auto* d = OpenDialog<purchase::PurchaseLineDialog>(g_slip.data());
             if (!d) return;
             d->SetText(purchase::kWarehouse, QString());
             d->SetText(purchase::kWarehouse, QStringLiteral("01"));
             d->Save();
         },
         [](app::RecordingSeams&) {
             auto* d = OpenDialog<purchase::PurchaseLineDialog>(g_slip.data());
             if (!d) return QStringLiteral("no dialog");
             return Differs("warehouse", d->Text(purchase::kWarehouse), "01") +
                    Differs("lines", QString::number(g_slip->LineCount()), "0");
         }},
        // The stock row the line goes into is read at its confirmation (what
        // it will hold must be stored exactly): the line stays as typed.
        {"进货入库: line's stock row", {"dm_kucun"},
         [](QWidget* owner, app::MainWindow*) {
             PurchaseLineWithDevice(owner);
             if (auto* d = OpenDialog<purchase::PurchaseLineDialog>(g_slip.data()))
                 d->SetText(purchase::kWarehouse, QStringLiteral("01"));
         },
         [](app::RecordingSeams&) {
             if (auto* d = OpenDialog<purchase::PurchaseLineDialog>(g_slip.data())) d->Save();
         },
         [](app::RecordingSeams&) {
             auto* d = OpenDialog<purchase::PurchaseLineDialog>(g_slip.data());
             if (!d) return QStringLiteral("no dialog");
             return Differs("quantity", d->Text(purchase::kQuantity), "2") +
                    Differs("lines", QString::number(g_slip->LineCount()), "0");
         }},
        // The supplier's name is read as its code is typed; the save names
        // the failed read instead of refusing the supplier.
        {"进货入库: supplier", {"gy"},
         [](QWidget* owner, app::MainWindow*) {
             g_slip = purchase::MakePurchaseSlipWindow(owner);
             OpenModal(g_slip);
         },
         [](app::RecordingSeams&) {
             g_slip->SetHeaderText("Text1(0)", "N1");
             g_slip->SetHeaderText("Text1(3)", "Y1");
             g_slip->SetHeaderText("Text1(1)", "G01");
             g_slip->AppendLine({"A001", "纱布", "B9", "2", "2.50", "5.00", "4.50", "2027-01-01", "甲厂", "大号",
                                 "包", "敷料", "Z1", "01", "一库", "合格", ""});
             g_slip->LinesChanged();
             g_slip->Grid()->setFocus();
             QTest::keyClick(g_slip->Grid(), Qt::Key_Space);
         },
         [](app::RecordingSeams&) {
             return Differs("supplier", g_slip->HeaderText("Text1(1)"), "G01") +
                    Differs("lines", QString::number(g_slip->LineCount()), "1");
         },
         QStringLiteral("保存失败：")},
        // --- The slips, returns, statistics and stock windows ---------------
        // The return window's header, read as it opens: the number it was
        // opened for still names the slip.
        {"进货退单: header", {"dm_inh"}, nullptr, [](app::RecordingSeams&) { OpenReturnWindow(true); },
         [](app::RecordingSeams&) { return Differs("number", g_slip->HeaderText("Text1(0)"), "P001"); }},
        {"销售退单: customer name", {"kh"}, nullptr, [](app::RecordingSeams&) { OpenReturnWindow(false); },
         [](app::RecordingSeams&) { return Differs("number", g_slip->HeaderText("Text1(0)"), "X001"); }},
        {"进货退单: line search", {"dm_inh"}, [](QWidget*, app::MainWindow*) { QVERIFY(OpenReturnLine(true)); },
         [](app::RecordingSeams&) {
             if (ReturnLineDialog* d = ReturnLine()) Type(d->Box(0), QStringLiteral("A0"));
         },
         [](app::RecordingSeams&) {
             ReturnLineDialog* d = ReturnLine();
             return d ? Differs("typed", d->Text(0), "A0") : QStringLiteral("the line dialog closed");
         }},
        {"进货退单: outgoing warehouse", {"dm_ck"}, [](QWidget*, app::MainWindow*) { QVERIFY(OpenReturnLine(true)); },
         [](app::RecordingSeams&) {
             if (ReturnLineDialog* d = ReturnLine()) Type(d->Box(21), QStringLiteral("01"));
         },
         [](app::RecordingSeams&) {
             ReturnLineDialog* d = ReturnLine();
             return d ? Differs("typed", d->Text(21), "01") + Differs("name", d->Text(22), "")
                      : QStringLiteral("the line dialog closed");
         }},
        // 确定 reads the slip line and the stock row: a failure is no shortage.
        ReturnConfirmLookup("进货退单: stock check, slip line", "dm_inh", true),
        ReturnConfirmLookup("进货退单: stock check, stock row", "dm_kucun", true),
        // The warehouse the stock comes back into must exist: unread, it is no unknown one.
        ReturnConfirmLookup("销售退单: warehouse", "dm_ck", false),
        // ... and, what the stock row will hold being checked, the slip line and that row.
        ReturnConfirmLookup("销售退单: stock check, slip line", "dm_outh", false),
        ReturnConfirmLookup("销售退单: stock check, stock row", "dm_kucun", false),
        SlipNumberLookup("进货入库: slip number", "dm_inh", &purchase::MakePurchaseSlipWindow),
        SlipNumberLookup("销售开单: slip number", "dm_outh", &sales::MakeSalesSlipWindow),
        {"进货入库: print settings", {"xtsz"}, nullptr,
         [](app::RecordingSeams&) {
             g_slip = purchase::MakePurchaseSlipWindow(g_owner);
             OpenModal(g_slip);
         },
         nullptr},
        {"进货入库: line's warehouse typed", {"dm_ck"},
         [](QWidget* owner, app::MainWindow*) { QVERIFY(OpenPurchaseLine(owner)); },
         [](app::RecordingSeams&) {
             if (auto* d = OpenDialog<purchase::PurchaseLineDialog>(g_slip.data())) {
                 d->SetText(purchase::kWarehouse, QString());
                 Type(d->Box(purchase::kWarehouse), QStringLiteral("01"));
             }
         },
         [](app::RecordingSeams&) {
             auto* d = OpenDialog<purchase::PurchaseLineDialog>(g_slip.data());
             return d ? Differs("warehouse", d->Text(purchase::kWarehouse), "01") +
                            Differs("name", d->Text(purchase::kWarehouseName), "")
                      : QStringLiteral("no dialog");
         }},
        // The first warehouse is proposed as the line dialog opens.
        {"进货入库: first warehouse", {"dm_ck"},
         [](QWidget* owner, app::MainWindow*) {
             g_slip = purchase::MakePurchaseSlipWindow(owner);
             OpenModal(g_slip);
             Activate(g_slip);
         },
         [](app::RecordingSeams&) {
             g_slip->Grid()->setFocus();
             QTest::keyClick(g_slip->Grid(), Qt::Key_Return);
         },
         [](app::RecordingSeams&) {
             auto* d = OpenDialog<purchase::PurchaseLineDialog>(g_slip.data());
             return d ? Differs("warehouse", d->Text(purchase::kWarehouse), "") : QStringLiteral("no dialog");
         }},
        // The stock rows are searched as a code is typed.
        {"销售开单: stock search", {"dm_kucun"},
         [](QWidget* owner, app::MainWindow*) {
             SeedStockRow();
             OpenSalesLine(owner);
         },
         [](app::RecordingSeams&) {
             if (sales::SalesLineDialog* d = SalesLine()) Type(d->Box(sales::kShort), QStringLiteral("sb"));
         },
         [](app::RecordingSeams&) {
             sales::SalesLineDialog* d = SalesLine();
             return d ? Differs("typed", d->Text(sales::kShort), "sb") : QStringLiteral("the line dialog closed");
         }},
        // Nor is a stock row shown blank taken into a sales line.
        {"销售开单: a stock row on a page that could not be read", {"dm_kucun"},
         [](QWidget* owner, app::MainWindow*) {
             SeedNumbered("insert into dm_kucun select 'A001', printf('B%04d', i), '2027-01-01', 3, 90, 4.5, '01' from n",
                          600);
             OpenSalesLine(owner);
             sales::SalesLineDialog* d = SalesLine();
             QVERIFY(d);
             d->SetText(sales::kCode, QString());
             Type(d->Box(sales::kShort), QStringLiteral("sb"));
             QVERIFY(d->SearchListShown());
         },
         [](app::RecordingSeams& seams) {
             sales::SalesLineDialog* d = SalesLine();
             if (!d) return;
             ScrollToTheEndToChoose(d->SearchList(), seams);
             QTest::keyClick(d->SearchList(), Qt::Key_Return);
         },
         [](app::RecordingSeams& seams) {
             sales::SalesLineDialog* d = SalesLine();
             if (!d) return QStringLiteral("the line dialog closed");
             return (d->SearchListShown() ? QString() : QStringLiteral("the list closed")) +
                    Differs("typed", d->Text(sales::kShort), "sb") + ToldAtChoice(seams);
         }},
        EarlierLookup("销售开单: earlier prices (F3)", &sales::SalesLineDialog::OpenEarlierPrices),
        EarlierLookup("销售开单: earlier remarks (F4)", &sales::SalesLineDialog::OpenEarlierRemarks),
        ViewLookup("销售单信息查看: customer name", "kh", sales::SalesFinderConfig(), "X001"),
        ViewSettingsLookup("进货单信息查看: print settings", purchase::PurchaseFinderConfig(), "P001"),
        FinderLookup("进货单查看: supplier code", "dm_inh", 2, "G01"),
        FinderLookup("进货单查看: all slips", "dm_inh", 6, nullptr),
        FinderLookup("进货单查看: supplier list", "gy", 7, nullptr),
        // The days box shows no 0 for days that could not be read, and nothing is listed.
        {"器械有效期报警: days", {"ypdeta"}, nullptr,
         [](app::RecordingSeams&) { OpenCommandWindow<ListWindow>("memuyxqbj"); },
         [](app::RecordingSeams&) {
             auto* alarm = g_owner->findChild<ListWindow*>(QStringLiteral("frmyxqbj"));
             auto* days = alarm ? alarm->findChild<QLineEdit*>(QStringLiteral("Text2")) : nullptr;
             if (!days) return QStringLiteral("no alarm");
             return Differs("days", days->text(), "") +
                    Differs("rows", QString::number(alarm->Grid()->Rows() - 1), "0");
         }},
        {"库存: 转仓's warehouse", {"dm_ck"},
         [](QWidget*, app::MainWindow*) {
             ListWindow* list = OpenStockList();
             QVERIFY(list);
             list->Grid()->SetRow(1);
             QTest::mouseClick(list->Button(QStringLiteral("cmdcz")), Qt::LeftButton);
             auto* d = OpenDialog<stock::StockRowDialog>(list);
             QVERIFY(d);
             Activate(d);
             Type(d->Box(stock::kTransferQuantity), QStringLiteral("1"));
         },
         [](app::RecordingSeams&) {
             auto* d = OpenDialog<stock::StockRowDialog>(StockList());
             if (!d) return;
             Type(d->Box(stock::kInput), QStringLiteral("02"));
             QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
         },
         [](app::RecordingSeams&) {
             auto* d = OpenDialog<stock::StockRowDialog>(StockList());
             if (!d) return QStringLiteral("the dialog closed");
             return Differs("warehouse", d->Text(stock::kInput), "02") +
                    Differs("stock", QString::number(Count("select sum(sl) from dm_kucun")), "90");
         }},
        // Typed, the warehouse's name is read: told at once, not only at 确定.
        {"库存: 转仓's warehouse typed", {"dm_ck"},
         [](QWidget*, app::MainWindow*) {
             ListWindow* list = OpenStockList();
             QVERIFY(list);
             list->Grid()->SetRow(1);
             QTest::mouseClick(list->Button(QStringLiteral("cmdcz")), Qt::LeftButton);
             QVERIFY(OpenDialog<stock::StockRowDialog>(list));
         },
         [](app::RecordingSeams&) {
             if (auto* d = OpenDialog<stock::StockRowDialog>(StockList())) Type(d->Box(stock::kInput), QStringLiteral("02"));
         },
         [](app::RecordingSeams&) {
             auto* d = OpenDialog<stock::StockRowDialog>(StockList());
             return d ? Differs("warehouse", d->Text(stock::kInput), "02") : QStringLiteral("the dialog closed");
         }},
        {"库存: 库存数量 comparison", {"dm_kucun"},
         [](QWidget*, app::MainWindow*) {
             ListWindow* list = OpenStockList();
             QVERIFY(list);
             auto* c = new stock::ComparisonDialog(stock::ComparisonDialog::Kind::Quantity, list, list);
             OpenModal(c);
             Type(c->QuantityBox(), QStringLiteral("5"));
         },
         [](app::RecordingSeams&) {
             if (auto* c = ShownBelow<stock::ComparisonDialog>(StockList()))
                 QTest::keyClick(c->QuantityBox(), Qt::Key_Return);
         },
         [](app::RecordingSeams&) {
             auto* c = ShownBelow<stock::ComparisonDialog>(StockList());
             return c ? Differs("typed", c->QuantityBox()->text(), "5") : QStringLiteral("the query closed");
         }},
        {"器械报损: date query", {"dm_ypbx"},
         [](QWidget*, app::MainWindow*) {
             auto* list = OpenCommandWindow<ListWindow>("menubs");
             QVERIFY(list);
             list->ToolAction(QStringLiteral("quire"))->trigger();
             auto* q = OpenDialog<ExactQueryDialog>(list);
             QVERIFY(q);
             QTest::mouseClick(q->findChild<QPushButton*>(QStringLiteral("cmdrqquire")), Qt::LeftButton);
             Settle();
             auto* p = OpenDialog<PeriodDialog>(list);
             QVERIFY(p);
             p->SetPeriod(QDate(2026, 1, 1), QDate(2026, 12, 31));
         },
         [](app::RecordingSeams&) {
             if (auto* p = ShownBelow<PeriodDialog>(g_owner)) QTest::mouseClick(p->OkButton(), Qt::LeftButton);
         },
         [](app::RecordingSeams&) {
             auto* p = ShownBelow<PeriodDialog>(g_owner);
             return p ? Differs("from", p->StartText(), "2026-01-01") : QStringLiteral("the dates closed");
         }},
        {"进货统计: period", {"dm_inh"}, [](QWidget*, app::MainWindow*) { QVERIFY(OpenStatsPeriod()); },
         [](app::RecordingSeams&) {
             if (auto* p = ShownBelow<PeriodDialog>(StatsChooser())) QTest::mouseClick(p->OkButton(), Qt::LeftButton);
         },
         [](app::RecordingSeams&) {
             auto* p = ShownBelow<PeriodDialog>(StatsChooser());
             return p ? Differs("from", p->StartText(), "2026-01-01") + Differs("to", p->EndText(), "2026-12-31")
                      : QStringLiteral("the period closed");
         }},
        {"进货统计: grouping", {"dm_inh"}, [](QWidget*, app::MainWindow*) { OpenStatsGrouping(); },
         [](app::RecordingSeams&) {
             if (GroupChooser* g = StatsGrouping()) QTest::mouseClick(g->Button(2), Qt::LeftButton);
         },
         [](app::RecordingSeams&) {
             return StatsGrouping() && !StatsResult() ? QString() : QStringLiteral("the grouping closed");
         }},
        {"进货统计: totals after the first screen", {"dm_inh"},
         [](QWidget*, app::MainWindow*) { OpenLongSlipStats(false); },
         [](app::RecordingSeams&) { QTest::qWait(60); }, [](app::RecordingSeams&) { return LongStatsKept(); }},
        {"进货统计: export before the totals", {"dm_inh"},
         [](QWidget*, app::MainWindow*) { OpenLongSlipStats(false); },
         [](app::RecordingSeams&) {
             if (GroupStatsWindow* r = StatsResult()) r->ExportAction()->trigger();
         },
         [](app::RecordingSeams& s) {
             return LongStatsKept() + Differs("workbooks", QString::number(s.openedDocuments.size()), "0");
         }},
        {"进货统计: export of a long list", {"dm_inh"},
         [](QWidget*, app::MainWindow*) { OpenLongSlipStats(true); },
         [](app::RecordingSeams&) {
             if (GroupStatsWindow* r = StatsResult()) r->ExportAction()->trigger();
         },
         [](app::RecordingSeams& s) {
             return (StatsResult() ? QString() : QStringLiteral("the result closed")) +
                    Differs("workbooks", QString::number(s.openedDocuments.size()), "0");
         }},
        {"采购计划", {"dm_kucun"}, nullptr,
         [](app::RecordingSeams&) { OpenCommandWindow<purchase::PurchasePlanWindow>("menucgjh"); }, nullptr},
        {"利润结算", {"dm_outh"},
         [](QWidget*, app::MainWindow*) { QVERIFY(OpenCommandWindow<sales::ProfitSettlement>("menucax")); },
         [](app::RecordingSeams&) {
             if (auto* p = ShownBelow<sales::ProfitSettlement>(g_owner))
                 QTest::mouseClick(p->SettleButton(), Qt::LeftButton);
         },
         nullptr},
        // --- The shell, the master-data patterns and the pickers' pages ---
        // The user names are read as the dialog opens.
        {"登陆: user list", {"info"}, nullptr,
         [](app::RecordingSeams&) {
             g_login = std::make_unique<app::LoginDialog>();
             g_login->show();
         },
         [](app::RecordingSeams&) {
             return g_login->isVisible() && !g_login->OK ? QString() : QStringLiteral("the dialog closed");
         }},
        // The user is looked up at 确定: a look-up that fails is no attempt,
        // so three of them end nothing, and the name and password stay.
        {"登陆: user look-up", {"info"},
         [](QWidget*, app::MainWindow*) {
             g_login = std::make_unique<app::LoginDialog>();
             g_login->show();
             shell_testing::Type(g_login->Combo1->lineEdit(), QStringLiteral("admin"));
             shell_testing::Type(g_login->txtPassword, QStringLiteral("admin"));
         },
         [](app::RecordingSeams&) {
             for (int i = 0; i < 3; ++i) QTest::mouseClick(g_login->cmdOK, Qt::LeftButton);
         },
         [](app::RecordingSeams& s) {
             return Differs("user", g_login->Combo1->currentText(), "admin") +
                    Differs("password", g_login->txtPassword->text(), "admin") +
                    Differs("attempts", QString::number(g_login->ClickCount()), "0") +
                    Differs("warnings", QString::number(s.messages.size()), "3") +
                    (g_login->isVisible() && !g_login->OK ? QString() : QStringLiteral("the dialog closed"));
         }},
        // The logged-in user's own password is read at 确定 of the user dialog
        // and of the password change: no wrong password is counted.
        {"用户添加: own password", {"info"},
         [](QWidget* owner, app::MainWindow*) {
             app::UserEditMode = 1;
             app::UserDialog::WrongPasswordCount = 0;
             auto* d = new app::UserDialog(owner);
             d->setAttribute(Qt::WA_DeleteOnClose);
             g_opened = d;
             d->show();
             shell_testing::Type(d->Text1[0], QStringLiteral("admin"));
             shell_testing::Type(d->Text2, QStringLiteral("clerk"));
             shell_testing::Type(d->Text1[1], QStringLiteral("pw"));
             shell_testing::Type(d->Text1[2], QStringLiteral("pw"));
         },
         [](app::RecordingSeams&) {
             if (auto* d = qobject_cast<app::UserDialog*>(g_opened.data())) QTest::mouseClick(d->cmdOK, Qt::LeftButton);
         },
         [](app::RecordingSeams&) {
             auto* d = qobject_cast<app::UserDialog*>(g_opened.data());
             if (!d || !d->isVisible()) return QStringLiteral("the dialog closed");
             return Differs("own password", d->Text1[0]->text(), "admin") +
                    Differs("name", d->Text2->text(), "clerk") +
                    Differs("wrong passwords", QString::number(app::UserDialog::WrongPasswordCount), "0");
         }},
        {"修改密码: own password", {"info"},
         [](QWidget* owner, app::MainWindow*) {
             app::PasswordDialog::WrongPasswordCount = 0;
             auto* d = new app::PasswordDialog(owner);
             d->setAttribute(Qt::WA_DeleteOnClose);
             g_opened = d;
             d->show();
             shell_testing::Type(d->Text1[0], QStringLiteral("admin"));
             shell_testing::Type(d->Text1[1], QStringLiteral("new"));
             shell_testing::Type(d->Text1[2], QStringLiteral("new"));
         },
         [](app::RecordingSeams&) {
             if (auto* d = qobject_cast<app::PasswordDialog*>(g_opened.data()))
                 QTest::mouseClick(d->cmdOK, Qt::LeftButton);
         },
         [](app::RecordingSeams&) {
             auto* d = qobject_cast<app::PasswordDialog*>(g_opened.data());
             if (!d || !d->isVisible()) return QStringLiteral("the dialog closed");
             return Differs("own password", d->Text1[0]->text(), "admin") +
                    Differs("new password", d->Text1[1]->text(), "new") +
                    Differs("wrong passwords", QString::number(app::PasswordDialog::WrongPasswordCount), "0");
         }},
        // 修改 of the users list: the user's row cannot be read, so there is
        // nothing to modify; the dialog closes before anything is typed.
        {"用户管理: 修改", {"info"},
         [](QWidget*, app::MainWindow*) {
             if (ListWindow* list = OpenList("menuaddyh")) list->Grid()->SetRow(1);
         },
         [](app::RecordingSeams&) {
             if (g_list) QTest::mouseClick(g_list->Button(QStringLiteral("cmdModify")), Qt::LeftButton);
         },
         [](app::RecordingSeams&) {
             if (!g_list) return QStringLiteral("no list");
             return OpenDialog<app::UserDialog>(g_list.data()) ? QStringLiteral("an empty user dialog") : QString();
         }},
        // 查询定位 by input box: asked again with the name as typed.
        {"用户管理: 查询定位", {"info"},
         [](QWidget*, app::MainWindow*) { OpenList("menuaddyh"); },
         [](app::RecordingSeams& s) {
             s.inputs = {QStringLiteral("admin "), QString()};
             if (g_list) g_list->ToolAction(QStringLiteral("quire"))->trigger();
         },
         [](app::RecordingSeams& s) { return AskedAgainWith(s, QStringLiteral("admin ")); }},
        // 精确查询's column buttons: asked again with the value as typed.
        {"器械信息: 精确查询", {"dm_yp"},
         [](QWidget*, app::MainWindow*) { OpenList("menuyp"); },
         [](app::RecordingSeams& s) {
             s.inputs = {QStringLiteral("A001"), QString()};
             if (!g_list) return;
             g_list->ToolAction(QStringLiteral("quire"))->trigger();
             if (auto* q = OpenDialog<ExactQueryDialog>(g_list.data())) QTest::mouseClick(q->Button(0), Qt::LeftButton);
         },
         [](app::RecordingSeams& s) { return AskedAgainWith(s, QStringLiteral("A001")); }},
        SearchLookup("器械信息: 模糊搜索", "menuyp", "dm_yp", "纱布 大号", false),
        SearchLookup("库存调整: 模糊搜索", "menukucun", "dm_kucun", "B1", true),
        // 修改 of the device list: the record cannot be read; the dialog
        // closes before anything is typed, and no empty record is offered.
        {"器械信息: 修改", {"dm_yp"},
         [](QWidget*, app::MainWindow*) {
             if (ListWindow* list = OpenList("menuyp")) list->Grid()->SetRow(1);
         },
         [](app::RecordingSeams&) {
             if (g_list) g_list->Modify();
         },
         [](app::RecordingSeams&) {
             if (!g_list) return QStringLiteral("no list");
             return OpenDialog<EditDialog>(g_list.data()) ? QStringLiteral("an empty device dialog") : QString();
         }},
        // 增加 proposes the next code from the codes stored: none made up.
        {"器械信息: 增加's code", {"dm_yp"},
         [](QWidget*, app::MainWindow*) { OpenList("menuyp"); },
         [](app::RecordingSeams&) {
             if (g_list) g_list->Add();
         },
         [](app::RecordingSeams&) {
             auto* d = g_list ? OpenDialog<EditDialog>(g_list.data()) : nullptr;
             return d ? Differs("proposed code", d->Text(0), "") : QStringLiteral("no dialog");
         }},
        // The category's name is read as its code is typed: the code stays.
        {"器械信息: category as typed", {"dm_yplb"},
         [](QWidget*, app::MainWindow*) { OpenDeviceAdd(); },
         [](app::RecordingSeams&) {
             if (auto* d = g_list ? OpenDialog<EditDialog>(g_list.data()) : nullptr) {
                 d->FocusField(d->FieldIndex(QStringLiteral("Text1(2)")));
                 Type(d->Box(d->FieldIndex(QStringLiteral("Text1(2)"))), QStringLiteral("C1"));
             }
         },
         [](app::RecordingSeams&) {
             auto* d = g_list ? OpenDialog<EditDialog>(g_list.data()) : nullptr;
             return d ? Differs("category", d->Text(d->FieldIndex(QStringLiteral("Text1(2)"))), "C1")
                      : QStringLiteral("no dialog");
         }},
        // At 保存 a category without its name is read again before the code
        // is refused: that read failing refuses nothing and saves nothing.
        {"器械信息: category at save", {"dm_yplb"},
         [](QWidget*, app::MainWindow*) {
             EditDialog* d = OpenDeviceAdd();
             QVERIFY(d);
             d->SetText(d->FieldIndex(QStringLiteral("Text1(2)")), QStringLiteral("C2"));
             QCOMPARE(d->Text(d->FieldIndex(QStringLiteral("Text1(3)"))), QString());
             QVERIFY(Exec("insert into dm_yplb values ('C2','器具','')"));
         },
         [](app::RecordingSeams&) {
             if (auto* d = g_list ? OpenDialog<EditDialog>(g_list.data()) : nullptr)
                 QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
         },
         [](app::RecordingSeams&) {
             auto* d = g_list ? OpenDialog<EditDialog>(g_list.data()) : nullptr;
             if (!d) return QStringLiteral("the dialog closed");
             return Differs("category", d->Text(d->FieldIndex(QStringLiteral("Text1(2)"))), "C2") +
                    Differs("devices", QString::number(Count("select count(*) from dm_yp")), "1");
         }},
        // The print settings cannot be read: the dialog closes before a save
        // could put empty titles in place of the stored ones.
        {"销售单打印设置", {"xtsz"},
         [](QWidget*, app::MainWindow*) {
             QVERIFY(Exec("insert into xtsz (xshbt,intbt) values ('甲公司销售单','甲公司进货单')"));
         },
         [](app::RecordingSeams&) {
             auto* d = new app::PrintSettingsDialog(g_owner);
             d->setAttribute(Qt::WA_DeleteOnClose);
             g_opened = d;
             d->show();
         },
         [](app::RecordingSeams&) {
             return g_opened && g_opened->isVisible() ? QStringLiteral("the dialog stayed open") : QString();
         }},
        // The display widths are read when the main window opens: the
        // delivered widths stand in, never hidden columns.
        {"主窗口: display widths", {"outsz"},
         [](QWidget*, app::MainWindow*) {
             app::BatchColumnWidth = app::ExpiryColumnWidth = app::MakerColumnWidth = app::RegNoColumnWidth = 0;
         },
         [](app::RecordingSeams&) {
             auto* w = new app::MainWindow;
             w->setAttribute(Qt::WA_DeleteOnClose);
             g_opened = w;
             w->show();
             w->LoadDisplayWidths();
         },
         [](app::RecordingSeams&) {
             return Differs("widths",
                            QStringLiteral("%1 %2 %3 %4")
                                .arg(app::BatchColumnWidth)
                                .arg(app::ExpiryColumnWidth)
                                .arg(app::MakerColumnWidth)
                                .arg(app::RegNoColumnWidth),
                            "1500 1500 3000 3000");
         }},
        // A long list is read a page at a time as it scrolls: a page that
        // cannot be read is said once, and the list stays.
        {"供应商 picker: page while scrolling", {"gy"},
         [](QWidget* owner, app::MainWindow*) {
             SeedNumbered("insert into gy (gybh,gymc) select printf('S%04d', i), '供应商' || i from n", 600);
             g_opened = partners::OpenSupplierPicker(owner);
             Settle();
         },
         [](app::RecordingSeams& seams) {
             auto* picker = qobject_cast<LookupPicker*>(g_opened.data());
             if (!picker) return;
             ScrollToTheEndToChoose(picker->Grid(), seams);
             // A row shown blank is not taken: it is read again, and still
             // failing, said so.
             picker->Choose();
         },
         [](app::RecordingSeams& seams) {
             auto* picker = qobject_cast<LookupPicker*>(g_opened.data());
             if (!picker || !picker->isVisible()) return QStringLiteral("the picker closed");
             return Differs("rows", QString::number(picker->Grid()->Rows()), "602") + ToldAtChoice(seams);
         }},
        // A long slip list counts its rows after its first screen: a count
        // that cannot be read is said, the rows read stay.
        {"进货单查看: count of a long list", {"dm_inh"},
         [](QWidget*, app::MainWindow*) {
             OpenLongSlipList();
         },
         [](app::RecordingSeams&) { QTest::qWait(100); },
         [](app::RecordingSeams&) {
             auto* list = qobject_cast<SlipListDialog*>(g_opened.data());
             if (!list || !list->isVisible()) return QStringLiteral("the list closed");
             return list->Grid()->Rows() > 1 ? QString() : QStringLiteral("the rows read are gone");
         }},
        // A slip shown blank on a page that could not be read is no slip to
        // open: choosing it reads the page again, and still failing, says so.
        {"进货单查看: a slip on a page that could not be read", {"dm_inh"},
         [](QWidget*, app::MainWindow*) {
             OpenLongSlipList();
             QTest::qWait(100);   // the count, read after the first screen
             g_chosen = QStringLiteral("none");
             if (auto* list = qobject_cast<SlipListDialog*>(g_opened.data()))
                 list->chosen = [](const QString& number) { g_chosen = number; };
         },
         [](app::RecordingSeams& seams) {
             auto* list = qobject_cast<SlipListDialog*>(g_opened.data());
             if (!list) return;
             ScrollToTheEndToChoose(list->Grid(), seams);
             list->Choose();
         },
         [](app::RecordingSeams& seams) {
             auto* list = qobject_cast<SlipListDialog*>(g_opened.data());
             if (!list || !list->isVisible()) return QStringLiteral("the list closed");
             return Differs("chosen", g_chosen, "none") + ToldAtChoice(seams);
         }},
        // The customer's rate prices the sales lines: while it cannot be read
        // no line dialog opens (it would price as if there were no discount).
        {"销售开单: customer's rate before a line", {"kh"},
         [](QWidget* owner, app::MainWindow*) {
             g_slip = sales::MakeSalesSlipWindow(owner);
             OpenModal(g_slip);
             Activate(g_slip);
         },
         [](app::RecordingSeams&) {
             g_slip->SetHeaderText(QStringLiteral("Text1(1)"), QStringLiteral("K1"));
             g_slip->Grid()->setFocus();
             QTest::keyClick(g_slip->Grid(), Qt::Key_Return);
         },
         [](app::RecordingSeams&) {
             return (SalesLine() ? QStringLiteral("a line dialog opened") : QString()) +
                    Differs("customer", g_slip->HeaderText(QStringLiteral("Text1(1)")), "K1");
         }},
    };
    return all;
}

// ---------------------------------------------------------------------------
// Saves that read before they write: a read that fails is a save that fails,
// told with its cause in the window's own failure message, nothing stored.

struct Save {
    const char* name;
    QStringList tables;   // the tables a damaged file has lost
    std::function<void(QWidget* owner)> prepare;
    std::function<void()> act;
    QString failedPrefix;
};

// The stock list's dialog of a button over its first row.
stock::StockRowDialog* OpenStockDialog(const char* button) {
    ListWindow* list = OpenStockList();
    if (!list) return nullptr;
    if (!Exec("insert into dm_ck values ('02','二库','')")) return nullptr;
    list->Grid()->SetRow(1);
    QTest::mouseClick(list->Button(QString::fromLatin1(button)), Qt::LeftButton);
    auto* d = OpenDialog<stock::StockRowDialog>(list);
    if (d) Activate(d);
    return d;
}
Save StockDialogSave(const char* name, const char* button, int box, const char* typed, const char* prefix) {
    return {name, {QStringLiteral("dm_kucun")},
            [button, box, typed](QWidget*) {
                stock::StockRowDialog* d = OpenStockDialog(button);
                QVERIFY(d);
                if (box != stock::kInput) d->SetText(stock::kInput, QStringLiteral("02"));
                d->SetText(box, QString::fromUtf8(typed));
            },
            [] {
                if (auto* d = OpenDialog<stock::StockRowDialog>(StockList()))
                    QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
            },
            QString::fromUtf8(prefix)};
}

// An entry dialog of a list (器械报损 or 流通费用), opened by 添加.
EditDialog* Entry() {
    for (auto* list : g_owner->findChildren<ListWindow*>())
        if (auto* d = OpenDialog<EditDialog>(list)) return d;
    return nullptr;
}
EditDialog* OpenEntry(const char* command) {
    auto* list = OpenCommandWindow<ListWindow>(command);
    if (!list) return nullptr;
    QTest::mouseClick(list->Button(QStringLiteral("cmdAdd")), Qt::LeftButton);
    EditDialog* d = Entry();
    if (d) Activate(d);
    return d;
}

// The purchase slip window with a slip ready to save (number N1).
void FillPurchaseSlip() {
    g_slip->SetHeaderText("Text1(0)", "N1");
    g_slip->SetHeaderText("Text1(3)", "Y1");
    g_slip->SetHeaderText("Text1(1)", "G01");
    g_slip->AppendLine({"A001", "纱布", "B9", "2", "3.00", "6.00", "5.00", "2027-01-01", "甲厂", "大号", "包", "敷料",
                        "Z1", "01", "一库", "合格", ""});
    g_slip->LinesChanged();
}

const std::vector<Save>& Saves() {
    static const std::vector<Save> all = {
        {"进货入库", {"dm_kucun"},
         [](QWidget* owner) {
             g_slip = purchase::MakePurchaseSlipWindow(owner);
             OpenModal(g_slip);
             FillPurchaseSlip();
         },
         [] {
             g_slip->Grid()->setFocus();
             QTest::keyClick(g_slip->Grid(), Qt::Key_Space);
         },
         QStringLiteral("保存失败：")},
        {"销售开单", {"dm_kucun"},
         [](QWidget* owner) {
             SeedStockRow();
             OpenSalesLine(owner);
             g_slip->SetHeaderText("Text1(3)", "Y1");
             sales::SalesLineDialog* d = SalesLine();
             QVERIFY(d);
             d->TakeStockListRow();
             d->ConfirmSalesLine();
             QCOMPARE(g_slip->LineCount(), 1);
         },
         [] {
             g_slip->Commit();
             if (auto* p = OpenDialog<sales::PaymentDialog>(g_slip.data())) QTest::mouseClick(p->SaveButton(), Qt::LeftButton);
         },
         QStringLiteral("保存失败：")},
        {"进货退单", {"dm_kucun"},
         [](QWidget*) {
             SeedStockRow();
             TakeReturnLine(true);
             if (ReturnLineDialog* d = ReturnLine()) QTest::mouseClick(d->ConfirmButton(), Qt::LeftButton);
             QCOMPARE(g_slip->LineCount(), 1);
         },
         [] { g_slip->Commit(); }, ledger::kReturnFailedPrefix},
        StockDialogSave("转仓", "cmdcz", stock::kTransferQuantity, "1", "转仓失败："),
        StockDialogSave("调整价格", "cmdtzjg", stock::kInput, "5", "调整价格失败："),
        StockDialogSave("调整数量", "cmdtzshl", stock::kInput, "80", "调整数量失败："),
        {"器械报损", {"dm_ypbx"},
         [](QWidget*) {
             SeedStockRow();
             EditDialog* d = OpenEntry("menubs");
             QVERIFY(d);
             QTest::mouseClick(d->findChild<QWidget*>(QStringLiteral("Text1(0)Picker")), Qt::LeftButton);
             auto* p = OpenDialog<LookupPicker>(d);
             QVERIFY(p);
             p->Grid()->SetRow(1);
             QTest::keyClick(p->Grid(), Qt::Key_Return);
             Settle();
             d->SetText(d->FieldIndex(QStringLiteral("Text1(15)")), QStringLiteral("2"));
         },
         [] {
             if (EditDialog* d = Entry()) d->Save();
         },
         QStringLiteral("保存失败：")},
        {"流通费用", {"dm_ltfy"},
         [](QWidget*) {
             EditDialog* d = OpenEntry("menult");
             QVERIFY(d);
             d->SetText(d->FieldIndex(QStringLiteral("Text1(0)")), QStringLiteral("5"));
             d->SetText(d->FieldIndex(QStringLiteral("Text1(1)")), QStringLiteral("运费"));
         },
         [] {
             if (EditDialog* d = Entry()) d->Save();
         },
         QStringLiteral("保存失败：")},
        {"删除报损", {"dm_ypbx"},
         [](QWidget*) {
             SeedStockRow();
             QVERIFY(Exec("insert into dm_ypbx values ('2026-01-06','A001','B1','2027-01-01',4.5,'01',3,1,'')"));
             auto* list = OpenCommandWindow<ListWindow>("menubs");
             QVERIFY(list);
             list->Grid()->SetRow(1);
         },
         [] {
             if (auto* list = g_owner->findChild<ListWindow*>(QStringLiteral("frmypbx"))) stock::DeleteWriteOff(*list);
         },
         QStringLiteral("删除失败：")},
    };
    return all;
}

// The stored rows of every table a save writes, but those named (damaged).
QStringList Stored(const QStringList& except) {
    QStringList out;
    for (const char* t : {"dm_inh", "dm_outh", "dm_kucun", "dm_yp", "dm_ypbx", "dm_ltfy", "kucuntj", "dm_kucuntsh"}) {
        const QString table = QString::fromLatin1(t);
        if (except.contains(table)) continue;
        out << table + QLatin1Char(':') + Rows(QStringLiteral("select * from %1 order by rowid").arg(table)).join(QLatin1Char(';'));
    }
    return out;
}

// Each case of a table twice: with the file held by another program and with
// the case's tables' pages damaged.
template <typename Case>
void AddHeldAndDamaged(const char* column, const std::vector<Case>& cases) {
    QTest::addColumn<int>(column);
    QTest::addColumn<bool>("damaged");
    for (size_t i = 0; i < cases.size(); ++i)
        for (const bool damaged : {false, true})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2")
                                         .arg(QString::fromUtf8(cases[i].name),
                                              damaged ? QStringLiteral("damaged") : QStringLiteral("held"))))
                << int(i) << damaged;
}

// Runs act with the file held (and released afterwards) or with the tables'
// pages damaged, and lets the windows settle. The cause a failed read then
// names; empty when the fault could not be made.
QString UnderFault(const QString& path, bool damaged, const QStringList& tables, const std::function<void()>& act) {
    std::unique_ptr<Hold> hold;
    if (damaged) {
        if (!DamageTables(path, tables)) return QString();
    } else {
        hold = std::make_unique<Hold>(path);
        if (!hold->ok()) return QString();
    }
    act();
    Settle();
    return damaged ? kDamaged : kHeld;
}

// What is wrong with the messages shown: none, or one that is no "警告" with
// the warning icon and one of the texts.
QString WrongMessages(const app::RecordingSeams& seams, const QStringList& texts) {
    if (seams.messages.empty()) return QStringLiteral("no message");
    for (const auto& m : seams.messages)
        if (!texts.contains(m.text) || m.title != QStringLiteral("警告") || m.icon != app::MsgIcon::Warning)
            return seams.texts().join(QStringLiteral(" / "));
    return QString();
}

}  // namespace

class TestFailedReads : public QObject {
    Q_OBJECT
    TempDatabase db;
    app::RecordingSeams seams;
    std::unique_ptr<app::ScopedSeams> scoped;
    QWidget owner;

private slots:
    void initTestCase() {
        scoped = std::make_unique<app::ScopedSeams>(&seams);
        app::RegisterAllWindows();
        g_owner = &owner;
        owner.show();
    }
    void init() {
        db.reset();
        seams.clear();
        app::SetBusyWait(100);
    }
    void cleanup() {
        app::SetBusyWait(5000);
        g_login.reset();
        delete g_opened.data();
        app::UserEditMode = 0;
        delete g_slip.data();
        for (QWidget* w : owner.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
        Settle();
    }

    // Every look-up, with the file held and with its tables' pages damaged.
    void failedReadIsToldAndInputKept_data() { AddHeldAndDamaged("lookup", Lookups()); }
    void failedReadIsToldAndInputKept() {
        QFETCH(int, lookup);
        QFETCH(bool, damaged);
        const Lookup& l = Lookups()[size_t(lookup)];
        Seed();
        app::CurrentUserName = QStringLiteral("admin");
        app::UserPermissions.clear();
        for (const QString& c : app::PermissionColumns()) app::UserPermissions.insert(c, 1);
        app::MainWindow main;
        g_main = &main;
        main.ApplyPermissions(app::UserPermissions);
        main.show();
        main.LoadDisplayWidths();   // as the program's start reads them
        if (l.prepare) l.prepare(&owner, &main);
        const qint64 inhRows = Count("select count(*) from dm_inh");
        seams.clear();
        const QString cause = UnderFault(db.path(), damaged, l.tables, [&] { l.act(seams); });
        QVERIFY(!cause.isEmpty());
        const QString wrong = WrongMessages(seams, {QStringLiteral("读取数据失败：") + cause, l.failedPrefix + cause});
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        // The failed read itself is told first (a save then names it too).
        QVERIFY2(seams.messages.front().text.startsWith(QStringLiteral("读取数据失败：")),
                 qPrintable(seams.texts().join(" / ")));
        QVERIFY2(seams.lastText().startsWith(l.failedPrefix), qPrintable(seams.texts().join(" / ")));
        if (l.kept) {
            const QString differs = l.kept(seams);
            QVERIFY2(differs.isEmpty(), qPrintable(differs));
        }
        if (!damaged) QCOMPARE(Count("select count(*) from dm_inh"), inhRows);
        g_main = nullptr;
        app::MainForm = nullptr;
    }

    // Settings that could not be read as the slip window opened are read
    // again by the save: still unreadable, the save names the cause and
    // neither prints nor stores; readable, the slip prints as they say. The
    // print and the export of a slip window or view read them again too.
    void unreadSettingsAreReadAgain() {
        Seed();
        app::CurrentUserName = QStringLiteral("admin");
        QVERIFY(Exec("insert into xtsz (intbt, intdyshy, intzddy) values ('入库单', 'True', 1)"));
        auto open = [this] {
            g_slip = purchase::MakePurchaseSlipWindow(&owner);
            OpenModal(g_slip);
            Settle();
        };
        auto save = [] {
            g_slip->Grid()->setFocus();
            QTest::keyClick(g_slip->Grid(), Qt::Key_Space);
            Settle();
        };
        {
            Hold hold(db.path());
            QVERIFY(hold.ok());
            open();
        }
        QCOMPARE(seams.texts(), QStringList{QStringLiteral("读取数据失败：") + kHeld});
        seams.clear();
        FillPurchaseSlip();
        save();
        QVERIFY2(seams.messages.empty(), qPrintable(seams.texts().join(" / ")));
        QCOMPARE(seams.printed.size(), size_t(1));
        QCOMPARE(Count("select count(*) from dm_inh where inhbh='N1'"), 1LL);
        delete g_slip.data();

        QVERIFY(DamageTables(db.path(), {QStringLiteral("xtsz")}));
        seams.clear();
        open();
        QCOMPARE(seams.texts(), QStringList{QStringLiteral("读取数据失败：") + kDamaged});
        seams.clear();
        FillPurchaseSlip();
        g_slip->SetHeaderText("Text1(0)", "N2");
        save();
        QCOMPARE(seams.texts(), QStringList{QStringLiteral("保存失败：") + kDamaged});
        QVERIFY(seams.printed.empty());
        QCOMPARE(Count("select count(*) from dm_inh where inhbh='N2'"), 0LL);
        QCOMPARE(g_slip->LineCount(), 1);
        // Nor do the print and the export go on without them.
        seams.clear();
        QVERIFY(!g_slip->Print());
        g_slip->Export();
        QCOMPARE(seams.texts(), QStringList(2, QStringLiteral("读取数据失败：") + kDamaged));
        QVERIFY(seams.printed.empty());
        QVERIFY(seams.openedDocuments.empty());

        // Nor do a slip view's.
        seams.clear();
        SlipFinder finder(purchase::PurchaseFinderConfig());
        std::unique_ptr<QDialog> view(purchase::PurchaseFinderConfig().makeView(&owner, finder.ViewSelection("P001")));
        auto* slipView = qobject_cast<SlipView*>(view.get());
        QVERIFY(slipView);
        slipView->show();
        Settle();
        QCOMPARE(slipView->AmountTotal(), QStringLiteral("7.50"));
        QVERIFY(!slipView->Print());
        QVERIFY(!slipView->Export());
        QCOMPARE(seams.texts(), QStringList(3, QStringLiteral("读取数据失败：") + kDamaged));
        QVERIFY(seams.printed.empty());
        QVERIFY(seams.openedDocuments.empty());
    }

    // Every save that reads, with the file held and with its tables' pages damaged.
    void failedReadInASaveStoresNothing_data() { AddHeldAndDamaged("save", Saves()); }
    void failedReadInASaveStoresNothing() {
        QFETCH(int, save);
        QFETCH(bool, damaged);
        const Save& sv = Saves()[size_t(save)];
        Seed();
        app::CurrentUserName = QStringLiteral("admin");
        sv.prepare(&owner);
        const QStringList before = Stored(sv.tables);
        const int waits = app::WaitsInsideTransaction();
        seams.clear();
        const QString cause = UnderFault(db.path(), damaged, sv.tables, sv.act);
        QVERIFY(!cause.isEmpty());
        const QString wrong = WrongMessages(seams, {sv.failedPrefix + cause, QStringLiteral("读取数据失败：") + cause});
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        // The save's failure first; a list refreshed after it may tell its own failed read.
        QCOMPARE(seams.messages.front().text, sv.failedPrefix + cause);
        QCOMPARE(Stored(sv.tables), before);
        QCOMPARE(app::WaitsInsideTransaction(), waits);
    }
};

QTEST_MAIN(TestFailedReads)
#include "tst_failedreads.moc"
