// The price and quantity adjustment histories (调价历史, 数量调整历史), the
// stock alarm (库存报警) and the expiry alarm (器械有效期报警) with its days
// dialog: read-only list windows, modal over the main window.
#include "stock/stock.h"

#include "app/look.h"
#include "app/money.h"
#include "app/textutil.h"
#include "app/widgets.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <cfenv>
#include <cmath>

namespace stock {

using namespace forms;

namespace {

// Captions are UTF-8 literals; the last member is left empty.
GridColumn Col(const char* caption, int width, ColumnKind kind = ColumnKind::Text) {
    return {QString::fromUtf8(caption), width, kind, {}};
}

// Row 0 holds the headings, so the count is the rows minus one; a list with only headings gives 0.
QString RecordCount(const ListWindow& w) { return QString::number(w.Grid()->Rows() - 1); }

// Shared by the four report windows: no frame, no show-all button, no keyboard commands, and the
// current row rule Heading; each config below adds its columns, statement and summary.
ListConfig ReportConfig(const char* form, const char* caption, const char* title) {
    ListConfig s;
    s.formName = QString::fromUtf8(form);
    s.caption = QString::fromUtf8(caption);
    s.title = QString::fromUtf8(title);
    s.frame = false;
    s.showAllButton = false;
    s.keyboardCommands = false;
    s.currentRow = CurrentRowRule::Heading;
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Histories.

ViewStatement PriceHistoryStatement() {
    // The joins sit in the where clause, so they are inner: an adjustment whose device, category
    // or warehouse row is missing is not listed.
    return {QStringLiteral("select kucuntj.tj_date,kucuntj.ypbh,dm_yp.ypmc,kucuntj.pi_no,dm_yp.fac_name,dm_yp.gg,"
                           "dm_yp.dw,kucuntj.yx_date,dm_yplb.lbmc,dm_yp.pzwh,kucuntj.in_danj,kucuntj.yshj,"
                           "kucuntj.xyshj,dm_ck.ckbh,dm_ck.ckmc From dm_yp, dm_yplb,kucuntj,dm_ck"),
            QStringLiteral("kucuntj.ypbh=dm_yp.ypbh and dm_yp.lbbh=dm_yplb.lbbh and kucuntj.ckbh=dm_ck.ckbh"),
            QStringLiteral("order by  kucuntj.tj_date,kucuntj.ypbh,kucuntj.pi_no,kucuntj.yx_date")};
}

// Same inner joins as the price history: a change whose device, category or warehouse row is gone
// is left out.
ViewStatement QuantityHistoryStatement() {
    return {QStringLiteral("select dm_kucuntsh.tsh_date,dm_kucuntsh.ypbh,dm_yp.ypmc,dm_kucuntsh.pi_no,"
                           "dm_kucuntsh.sl,dm_kucuntsh.xsl,dm_kucuntsh.in_danj,dm_yp.fac_name,dm_yp.gg,dm_yp.dw,"
                           "dm_kucuntsh.yx_date,dm_yplb.lbmc,dm_yp.pzwh,dm_kucuntsh.yshj,dm_ck.ckbh,dm_ck.ckmc "
                           "From dm_yp,dm_yplb,dm_kucuntsh,dm_ck"),
            QStringLiteral("dm_kucuntsh.ypbh=dm_yp.ypbh and dm_yp.lbbh=dm_yplb.lbbh and dm_kucuntsh.ckbh=dm_ck.ckbh"),
            QStringLiteral("order by dm_kucuntsh.tsh_date,dm_kucuntsh.ypbh,dm_kucuntsh.pi_no,dm_kucuntsh.yx_date")};
}

// Built once, at the first call, and shared by every window made from it; the three configs below
// follow the same pattern.
const ListConfig& PriceHistoryConfig() {
    static const ListConfig config = [] {
        ListConfig s = ReportConfig("frmkucuntjls", "调价历史", "调  价  历  史");
        s.columns = {Col("调整日期", 1200), Col("器械编号", 1000), Col("器械名称", 2000), Col("批号", 1300),
                     Col("生产企业", 3500), Col("规格", 3500), Col("单位", 800), Col("有效期至", 1200),
                     Col("分类名称", 1500), Col("注册证号", 3500), Col("进价", 1000, ColumnKind::Money),
                     Col("原预售价", 1000, ColumnKind::Money), Col("调后预售价", 1300, ColumnKind::Money),
                     Col("仓库编号", 1000), Col("仓库名称", 2000)};
        s.showAll = PriceHistoryStatement();
        s.exportTitleColumn = 3;
        s.print = [](ListWindow& w) { PrintPriceHistory(w); };
        s.reportBarGap = 100;   // 打印, 转Excel and 退回 close together
        s.paperSetting = QStringLiteral("Top13");
        s.summary = {{QStringLiteral("记录数:"), QStringLiteral("Text2")}};
        // The result set is not used; the count comes from the filled grid.
        s.summarize = [](ListWindow& w, const app::ResultSet*) { return QStringList{RecordCount(w)}; };
        return s;
    }();
    return config;
}

const ListConfig& QuantityHistoryConfig() {
    static const ListConfig config = [] {
        ListConfig s = ReportConfig("frmkucuntshls", "数量调整历史", "数 量 调 整 历 史");
        GridColumn change = Col("增减数量", 1000, ColumnKind::Number);
        // The cells are numbered one above the columns list: 6 is 调到数量 and 5 原来数量, so 原来数量 10 and
        // 调到数量 7 give −3.
        change.compute = [](const QStringList& cells) {
            app::NumberSum change;
            change.Add(cells[6]);
            change.Subtract(cells[5]);
            return change.Text();
        };
        GridColumn value = Col("增减金额", 1000, ColumnKind::Money);
        // Cell 8 is 进价 and 7 the change: 进价 2.50 with a change of −3 gives −7.50.
        value.compute = [](const QStringList& cells) {
            return app::MoneyProduct(cells[8], cells[7]);
        };
        s.columns = {Col("调整日期", 1200), Col("器械编号", 1000), Col("器械名称", 2000), Col("批号", 1300),
                     Col("原来数量", 1300, ColumnKind::Number), Col("调到数量", 1300, ColumnKind::Number), change,
                     Col("进价", 1000, ColumnKind::Money), value, Col("生产企业", 3500), Col("规格", 3500),
                     Col("单位", 800), Col("有效期至", 1200), Col("分类名称", 1500), Col("注册证号", 3500),
                     Col("预售价", 1000, ColumnKind::Money), Col("仓库编号", 1000), Col("仓库名称", 2000)};
        s.showAll = QuantityHistoryStatement();
        s.exportTitleColumn = 5;
        s.print = [](ListWindow& w) { PrintQuantityHistory(w); };
        s.reportBarGap = 100;   // 打印, 转Excel and 退回 close together
        s.paperSetting = QStringLiteral("Top14");
        s.summary = {{QStringLiteral("记录数:"), QStringLiteral("Text2")},
                     {QStringLiteral("合计增减金额："), QStringLiteral("Text4")}};
        s.summarize = [](ListWindow& w, const app::ResultSet*) {
            // Column 9 is 增减金额, summed as whole cents: rows of −7.50 and 2.25 total −5.25 with no
            // rounding drift.
            return QStringList{RecordCount(w), app::CentsText(w.Grid()->SumCents(9))};
        };
        s.exportSummary = true;
        return s;
    }();
    return config;
}

// ---------------------------------------------------------------------------
// Stock alarm.

ViewStatement StockAlarmStatement() {
    // One row per device over all its stock rows, every warehouse and batch; a device with no
    // stock row is not listed.
    return {QStringLiteral("select dm_kucun.ypbh,dm_yp.ypmc,dm_yp.dw,dm_yp.kcsx,dm_yp.kcxx,numbersum(dm_kucun.sl) from "
                           "dm_kucun,dm_yp"),
            QStringLiteral("dm_kucun.ypbh=dm_yp.ypbh"),
            QStringLiteral("group by dm_kucun.ypbh,dm_yp.ypmc,dm_yp.dw,dm_yp.kcsx,dm_yp.kcxx order by dm_kucun.ypbh")};
}

const ListConfig& StockAlarmConfig() {
    static const ListConfig config = [] {
        ListConfig s = ReportConfig("frmkucunbj", "库存报警", "库存报警信息");
        s.titleColor = QColor(192, 0, 0);
        s.columns = {Col("器械编号", 1500), Col("器械名称", 3000), Col("单位", 800),
                     Col("库存上限", 1000, ColumnKind::Number), Col("库存下限", 1000, ColumnKind::Number),
                     Col("库存数量", 1000, ColumnKind::Number)};
        s.showAll = StockAlarmStatement();
        // Fields: 3 upper limit, 4 lower limit, 5 total.
        s.rowFilter = [](const app::ResultSet& rs, int r) {
            // A null limit reads as 0. With an upper limit of 100 and a lower limit of 10, a total
            // of 5 or 120 is listed and 50 is not.
            const double upper = rs.Value(r, 3).toDouble();
            const double lower = rs.Value(r, 4).toDouble();
            const double total = rs.Value(r, 5).toDouble();
            return total > upper || total < lower;
        };
        // The colour follows the upper limit alone: red while the total stays
        // below it, blue otherwise. With the upper limit at or above the lower
        // one a listed device is short (red) or over (blue), as the note says.
        s.afterFill = [](ListWindow& w) {
            app::FlexGrid* g = w.Grid();
            for (int r = 1; r < g->Rows(); ++r) {
                // Grid columns run one above the statement fields: 4 is 库存上限 and 6 库存数量; upper 100
                // with total 5 is red, total 120 is blue.
                const double upper = app::Val(g->TextMatrix(r, 4));
                const double total = app::Val(g->TextMatrix(r, 6));
                const QColor color = upper > total ? QColor(255, 0, 0) : QColor(0, 0, 255);
                // Every column of the row gets the colour, the first one included.
                for (int c = 0; c < g->Cols(); ++c) g->SetCellForeColor(r, c, color);
            }
        };
        s.note = QStringLiteral("注：字体为红色的记录表示库存数量低于库存下限(缺货)，蓝色表示库存数量高于库存上限！");
        s.exportTitleColumn = 3;
        return s;
    }();
    return config;
}

// ---------------------------------------------------------------------------
// Expiry alarm.

int AlarmDays(double stored) {
    // NaN or an infinity gives 0 days; anything else is clamped to the 16-bit range before
    // rounding.
    if (!std::isfinite(stored)) return 0;
    const double clamped = std::clamp(stored, -32768.0, 32767.0);
    const int mode = std::fegetround();
    // The rounding mode is set to nearest for this call and put back afterwards, so ties go to
    // even whatever mode the caller had set: 2.5 gives 2 and 3.5 gives 4.
    std::fesetround(FE_TONEAREST);
    const double n = std::nearbyint(clamped);
    std::fesetround(mode);
    return int(n);
}

QString AlarmDate(const QDate& today, int days) {
    // Negative days give a date before today; with 30 days the bound is the date 30 days from
    // today.
    return today.addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
}

namespace {

// The stored days; false when they cannot be read (*failure: the status).
bool StoredAlarmDays(int* days, QString* failure) {
    *days = 0;
    // Only the first field of the first row is used; a table with no rows gives 0 days and still
    // counts as read.
    app::ResultSetPtr rs = app::RunSql(app::SqlText(QStringLiteral("select * from ypdeta")), *failure);
    if (!rs) return false;
    // The cell goes through its plain text and Val, so a stored 7.5 becomes 8 in AlarmDays.
    if (rs->RecordCount() > 0) *days = AlarmDays(app::Val(app::CellText(rs->Value(0, 0), app::ColFormat::Plain)));
    return true;
}

}  // namespace

// Lists the stock grid's columns and statement, narrowed on each refill by beforeFill.
const ListConfig& ExpiryAlarmConfig() {
    static const ListConfig config = [] {
        ListConfig s = ReportConfig("frmyxqbj", "器械有效期报警", "器械有效期报警");
        s.titleColor = QColor(192, 0, 0);
        s.columns = StockGridColumns();
        s.showAll = StockListStatement();
        // The statement follows the stored days and today's date on every refill.
        // Days that cannot be read are no 0 days: the box stays empty and the
        // list lists nothing but the warning.
        s.beforeFill = [](ListWindow& w, QString* failure) {
            int days = 0;
            const bool read = StoredAlarmDays(&days, failure);
            // The box is found by the name decorate gave it; without it the filter still runs.
            if (auto* box = w.findChild<QLineEdit*>(QStringLiteral("Text2")))
                box->setText(read ? QString::number(days) : QString());
            if (!read) return false;
            // Only stock with an expiry date set, expiring before today plus the days: with 30
            // days, stock already expired or expiring within the next 30 days is listed.
            w.txtSQL = StockListStatement().Filtered(QStringLiteral("dm_kucun.yx_date<>'' and dm_kucun.yx_date<?"),
                                                     {AlarmDate(QDate::currentDate(), days)});
            return true;
        };
        s.decorate = [](ListWindow& w) {
            // Adds to the top bar, in order, the setting button, the label, the days box and 天,
            // then a stretch that keeps them to the left; the cast takes the bar's layout to be a
            // box layout.
            QLayout* row = w.TopBar()->layout();
            auto* before = new QLabel(QStringLiteral("注：距到期日期小于"), w.TopBar());
            before->setObjectName(QStringLiteral("Label2"));
            auto* days = new QLineEdit(w.TopBar());
            days->setObjectName(QStringLiteral("Text2"));
            app::MakeReadOnly(days);
            days->setFrame(false);
            days->setFocusPolicy(Qt::NoFocus);
            days->setFixedWidth(Px(800));
            QPalette pal = days->palette();
            pal.setColor(QPalette::Text, QColor(192, 0, 0));
            days->setPalette(pal);
            auto* after = new QLabel(QStringLiteral("天"), w.TopBar());
            after->setObjectName(QStringLiteral("Label3"));
            auto* setting = new QPushButton(QStringLiteral("天数设置"), w.TopBar());
            setting->setObjectName(QStringLiteral("Command1"));
            setting->setAutoDefault(false);
            // The window is passed as the dialog's record view, so the dialog's Save can call
            // ShowData on it.
            QObject::connect(setting, &QPushButton::clicked, &w, [&w] { OpenModal(new ExpiryDaysDialog(&w, &w)); });
            row->addWidget(setting);
            row->addWidget(before);
            row->addWidget(days);
            row->addWidget(after);
            static_cast<QBoxLayout*>(row)->addStretch(1);
        };
        s.exportTitleColumn = 5;
        return s;
    }();
    return config;
}

// alarmObject_ is the same view taken as a QObject, null when it is not one; Save calls alarm_
// only while alarmObject_ is set.
ExpiryDaysDialog::ExpiryDaysDialog(RecordView* alarm, QWidget* parent)
    : QDialog(parent), alarm_(alarm), alarmObject_(dynamic_cast<QObject*>(alarm)) {
    setObjectName(QStringLiteral("frmyxqbj1"));
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(QStringLiteral("器械有效期报警设置"));
    app::CloseOnlyWithButtons(this);   // no keys of its own: Enter does not save, Esc does not close
    QLabel* title = MakeTitleLabel(QStringLiteral("器械有效期报警设置"), true, 12, this);
    // Centres the title within the dialog's 4800 width.
    title->move((Px(4800) - title->width()) / 2, Px(150));
    auto* before = new QLabel(QStringLiteral("距到期日期小于"), this);
    before->adjustSize();
    before->move(Px(300), Px(800) + 3);
    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("Text1"));
    box_->setMaxLength(5);
    box_->setFont(app::SongFont(10.5));
    // The box starts 6 pixels to the right of the label's right edge, and 天报警 sits 6 pixels past
    // the box.
    box_->setGeometry(before->geometry().right() + 6, Px(800), Px(1000), Px(330));
    auto* after = new QLabel(QStringLiteral("天报警"), this);
    after->adjustSize();
    after->move(box_->geometry().right() + 6, Px(800) + 3);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Cmdsave"));
    auto* exit = new QPushButton(QStringLiteral("退回 "), this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {ok, exit}) b->setAutoDefault(false);
    ok->setGeometry(Px(700), Px(1450), Px(1300), Px(400));
    exit->setGeometry(Px(2800), Px(1450), Px(1300), Px(400));
    connect(ok, &QPushButton::clicked, this, [this] { Save(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(Px(4800), Px(2150));
}

bool ExpiryDaysDialog::Save() {
    // The box's leading number is stored as typed ("15天" 15, "7.5" 7.5, an
    // empty box or no number 0); the alarm rounds it, half to even, into a
    // 16-bit count of days, so only what cannot be held there is refused.
    const double days = app::Val(box_->text());
    // A value is refused only when clamping changed it: 40000 gives 32767 in AlarmDays and so
    // fails, while 7.5 rounds to 8 both ways and passes.
    if (AlarmDays(days) != std::nearbyint(days)) {
        Warn(QStringLiteral("天数输入不正确，请输入-32768到32767之间的天数！"), this);
        box_->setFocus(Qt::OtherFocusReason);
        box_->selectAll();
        return false;
    }
    QString error;
    // The update has no where clause, so every ypdeta row takes the days; with no row in ypdeta
    // nothing is stored and the alarm keeps reading 0 days.
    if (!app::ExecSql(app::SqlText(QStringLiteral("update ypdeta set alarm_days=?"), {days}), &error)) {
        Warn(QStringLiteral("保存失败：") + error, this);
        return false;
    }
    accept();
    if (alarmObject_) alarm_->ShowData();
    return true;
}

}  // namespace stock
