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
#include "forms/listwindow.h"
#include "forms/lookuppicker.h"
#include "forms/querydialogs.h"
#include "forms/slipfinder.h"
#include "forms/slipview.h"
#include "forms/slipwindow.h"
#include "partners/pickers.h"
#include "purchase/purchase.h"
#include "purchase/purchasereturns.h"
#include "sales/salesreturns.h"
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
         [](app::RecordingSeams&) {
             auto* picker = qobject_cast<LookupPicker*>(g_opened.data());
             if (!picker) return;
             picker->Grid()->SetTopRow(picker->Grid()->Rows() - 20);
             picker->Grid()->SetRow(picker->Grid()->Rows() - 1);
             for (int i = 0; i < 3; ++i) Settle();
         },
         [](app::RecordingSeams&) {
             auto* picker = qobject_cast<LookupPicker*>(g_opened.data());
             if (!picker || !picker->isVisible()) return QStringLiteral("the picker closed");
             return Differs("rows", QString::number(picker->Grid()->Rows()), "602");
         }},
        // A long slip list counts its rows after its first screen: a count
        // that cannot be read is said, the rows read stay.
        {"进货单查看: count of a long list", {"dm_inh"},
         [](QWidget*, app::MainWindow*) {
             SeedNumbered("insert into dm_inh select printf('Q%04d', i),'2026-01-05','G01','Y1','A001','B1',"
                          "'2027-01-01',1,2.5,4.5,'01','合格','','admin' from n",
                          300);
             OpenSlipList(purchase::PurchaseFinderConfig());
         },
         [](app::RecordingSeams&) { QTest::qWait(100); },
         [](app::RecordingSeams&) {
             auto* list = qobject_cast<SlipListDialog*>(g_opened.data());
             if (!list || !list->isVisible()) return QStringLiteral("the list closed");
             return list->Grid()->Rows() > 1 ? QString() : QStringLiteral("the rows read are gone");
         }},
    };
    return all;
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
    void failedReadIsToldAndInputKept_data() {
        QTest::addColumn<int>("lookup");
        QTest::addColumn<bool>("damaged");
        for (size_t i = 0; i < Lookups().size(); ++i) {
            QTest::newRow(qPrintable(QStringLiteral("%1, held").arg(QString::fromUtf8(Lookups()[i].name))))
                << int(i) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, damaged").arg(QString::fromUtf8(Lookups()[i].name))))
                << int(i) << true;
        }
    }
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
        std::unique_ptr<Hold> hold;
        if (damaged) {
            QVERIFY(DamageTables(db.path(), l.tables));
        } else {
            hold = std::make_unique<Hold>(db.path());
            QVERIFY(hold->ok());
        }
        seams.clear();
        l.act(seams);
        Settle();
        if (hold) hold->Release();
        const QString cause = damaged ? kDamaged : kHeld;
        QVERIFY2(!seams.messages.empty(), "no message");
        // The failed read itself is told first (a save then names it too).
        QVERIFY2(seams.messages.front().text.startsWith(QStringLiteral("读取数据失败：")),
                 qPrintable(seams.texts().join(" / ")));
        for (const auto& m : seams.messages) {
            QVERIFY2(m.text == QStringLiteral("读取数据失败：") + cause || m.text == l.failedPrefix + cause,
                     qPrintable(seams.texts().join(" / ")));
            QCOMPARE(m.title, QStringLiteral("警告"));
            QCOMPARE(m.icon, app::MsgIcon::Warning);
        }
        QVERIFY2(seams.lastText().startsWith(l.failedPrefix), qPrintable(seams.texts().join(" / ")));
        if (l.kept) {
            const QString differs = l.kept(seams);
            QVERIFY2(differs.isEmpty(), qPrintable(differs));
        }
        if (!damaged) QCOMPARE(Count("select count(*) from dm_inh"), inhRows);
        g_main = nullptr;
        app::MainForm = nullptr;
    }
};

QTEST_MAIN(TestFailedReads)
#include "tst_failedreads.moc"
