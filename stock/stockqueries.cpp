/*
 * Builds the stock query forms and the comparison dialog they open. The query form's buttons
 * either prompt for a value matched against one column or open a ComparisonDialog for stock
 * quantity or expiry date. The search box gets its own column list and order. ComparisonDialog
 * pairs an operator from the shared Comparisons list with a typed quantity or a picked date,
 * filters the view's show-all statement with that value as a bound parameter, and reloads the
 * view. It closes only when the reload did not fail, and Enter and Escape are handled from its
 * value field.
 */
#include "stock/stockqueries.h"

#include "app/look.h"
#include "app/textutil.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace stock {

using namespace forms;

namespace {

// The kind is captured by value, and each call builds a new dialog parented to the caller's widget
// and working on the caller's view.
DialogFactory ComparisonFor(ComparisonDialog::Kind kind) {
    return [kind](QWidget* parent, RecordView* view) -> QDialog* { return new ComparisonDialog(kind, view, parent); };
}

// Here column names the SQL column the prompted value is matched against; number is passed true
// only for the two price buttons.
QueryButton Button(const char* name, const char* caption, const char* column, const char* prompt,
                   bool number = false) {
    QueryButton b;
    b.name = QString::fromUtf8(name);
    b.caption = QString::fromUtf8(caption);
    b.column = QString::fromUtf8(column);
    b.prompt = QString::fromUtf8(prompt);
    b.number = number;
    return b;
}

// An opener has no column or prompt, so its button opens the comparison dialog of the given kind
// instead of asking for a value.
QueryButton Opener(const char* name, const char* caption, ComparisonDialog::Kind kind) {
    QueryButton b;
    b.name = QString::fromUtf8(name);
    b.caption = QString::fromUtf8(caption);
    b.opens = ComparisonFor(kind);
    return b;
}

}  // namespace

const QueryConfig& StockQueryConfig() {
    static const QueryConfig config = [] {
        QueryConfig s;
        s.formName = QStringLiteral("frmkucunquire");
        s.frameCaption = QStringLiteral("查询条件");
        s.perRow = 2;
        s.target = &app::StockQueryTarget;
        // Two of these buttons are openers, for quantity and expiry date; the remaining fourteen
        // query one column each.
        s.buttons = {
            Button("Command1", "器械编号", "dm_kucun.ypbh", "输入器械编号查询库存器械信息！"),
            Button("Command2", "器械名称", "dm_yp.ypmc", "输入器械名称查询库存器械信息！"),
            Button("Command3", "拼音简码", "dm_yp.ypjm", "输入器械拼音简码查询库存器械信息！"),
            Button("Command4", "批号", "dm_kucun.pi_no", "输入器械批号查询库存器械信息！"),
            Opener("Command5", "库存数量", ComparisonDialog::Kind::Quantity),
            Opener("Command6", "有效期至", ComparisonDialog::Kind::Expiry),
            Button("Command7", "分类编号", "dm_yp.lbbh", "输入分类编号查询库存器械信息！"),
            Button("Command8", "分类名称", "dm_yplb.lbmc", "输入分类名称查询库存器械信息！"),
            Button("Command13", "单位", "dm_yp.dw", "输入单位查询库存器械信息！"),
            Button("Command12", "厂家名称", "dm_yp.fac_name", "输入生产企业查询库存器械信息！"),
            Button("Command15", "进库单价", "dm_kucun.in_danj", "输入进库单价查询库存器械信息！", true),
            Button("Command16", "预售价", "dm_kucun.yshj", "输入预售价查询库存器械信息！", true),
            Button("Command17", "仓库编号", "dm_kucun.ckbh", "输入仓库编号查询库存器械信息！"),
            Button("Command18", "仓库名称", "dm_ck.ckmc", "输入仓库名称查询库存器械信息！"),
            Button("Command19", "批准文号", "dm_yp.pzwh", "输入注册证号查询库存器械信息！"),
            Button("Command14", "规格", "dm_yp.gg", "输入器械规格查询库存器械信息！"),
        };
        return s;
    }();
    return config;
}

const SearchConfig& StockSearchConfig() {
    // Fifteen columns in the same order as the stock list's select fields; true marks the numeric
    // ones: quantity and the two prices.
    static const SearchConfig config{
        QStringLiteral("frmkucunallquire"),
        {{QStringLiteral("dm_kucun.ypbh")}, {QStringLiteral("dm_yp.ypjm")}, {QStringLiteral("dm_yp.ypmc")},
         {QStringLiteral("dm_kucun.pi_no")}, {QStringLiteral("dm_kucun.sl"), true},
         {QStringLiteral("dm_yp.fac_name")}, {QStringLiteral("dm_yp.gg")}, {QStringLiteral("dm_yp.dw")},
         {QStringLiteral("dm_kucun.yx_date")}, {QStringLiteral("dm_yplb.lbmc")}, {QStringLiteral("dm_yp.pzwh")},
         {QStringLiteral("dm_kucun.in_danj"), true}, {QStringLiteral("dm_kucun.yshj"), true},
         {QStringLiteral("dm_ck.ckbh")}, {QStringLiteral("dm_ck.ckmc")}},
        QStringLiteral("order by dm_kucun.ypbh")};
    return config;
}

// The combo box is filled in this order, so a combo index is also an index here; op is pasted into
// the filter text, which is why it comes only from this fixed list.
const std::vector<Comparison>& Comparisons() {
    static const std::vector<Comparison> list = {
        {QStringLiteral("小于"), QStringLiteral("<")},       {QStringLiteral("等于"), QStringLiteral("=")},
        {QStringLiteral("小于等于"), QStringLiteral("<=")},  {QStringLiteral("大于等于"), QStringLiteral(">=")},
        {QStringLiteral("大于"), QStringLiteral(">")},       {QStringLiteral("不等于"), QStringLiteral("<>")},
    };
    return list;
}

ComparisonDialog::ComparisonDialog(Kind kind, RecordView* view, QWidget* parent)
    : QDialog(parent), kind_(kind), view_(view), viewObject_(dynamic_cast<QObject*>(view)) {
    const bool quantity = kind == Kind::Quantity;
    setObjectName(quantity ? QStringLiteral("frmkucunquirekcshl") : QStringLiteral("frmkucunquireyxq"));
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(QStringLiteral("条件查询"));
    app::CloseOnlyWithButtons(this);   // Esc closes only from the value field
    auto* frame = new QGroupBox(quantity ? QStringLiteral("库存数量条件查询") : QStringLiteral("有效期条件查询"), this);
    frame->setGeometry(Px(120), Px(120), Px(5400), Px(900));
    auto* label = new QLabel(quantity ? QStringLiteral("库存数量:") : QStringLiteral("有效期:"), frame);
    label->move(Px(150), Px(400));
    combo_ = new QComboBox(frame);
    combo_->setObjectName(QStringLiteral("Combo2"));
    for (const Comparison& c : Comparisons()) combo_->addItem(c.word);
    // The dialog starts on the first entry, "<".
    combo_->setCurrentIndex(0);
    combo_->setGeometry(Px(1250), Px(360), Px(1600), Px(330));
    QWidget* value;
    if (quantity) {
        quantity_ = new QLineEdit(frame);
        quantity_->setObjectName(QStringLiteral("Text1"));
        value = quantity_;
    } else {
        // The date picker starts one year after today.
        date_ = new QDateEdit(QDate::currentDate().addYears(1), frame);
        date_->setObjectName(QStringLiteral("DTPicker1"));
        date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date_->setCalendarPopup(true);
        value = date_;
    }
    value->setGeometry(Px(3000), Px(360), Px(2200), Px(330));
    // The filter watches the value field for Enter, Escape and, for quantities, loss of focus.
    value->installEventFilter(this);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    // With autoDefault off, Enter does not press OK or Cancel; Enter only runs the query through
    // the value field's filter.
    for (QPushButton* b : {ok, cancel}) b->setAutoDefault(false);
    ok->setGeometry(Px(600), Px(1150), Px(1200), Px(375));
    cancel->setGeometry(Px(3840), Px(1150), Px(1200), Px(375));
    connect(ok, &QPushButton::clicked, this, &ComparisonDialog::Run);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Tab order is set only for the quantity form; the date form keeps the order in which its
    // widgets were created.
    if (quantity) {
        setTabOrder(quantity_, cancel);
        setTabOrder(cancel, ok);
        setTabOrder(ok, combo_);
    }
    setFixedSize(Px(5760), Px(1700));
}

void ComparisonDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Focus is set after the base show so that it lands on the value field and not on the first
    // widget in tab order.
    if (quantity_) quantity_->setFocus(Qt::OtherFocusReason);
    else date_->setFocus(Qt::OtherFocusReason);
}

bool ComparisonDialog::eventFilter(QObject* watched, QEvent* event) {
    QWidget* value = quantity_ ? static_cast<QWidget*>(quantity_) : date_;
    if (watched == value) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (IsEnterKey(k)) {
                Run();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                reject();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && quantity_) {
            // On focus out the quantity text is rewritten as the number Val reads from it, so the
            // user sees the value Run will use; the event still goes on to the base filter.
            quantity_->setText(app::NumberText(app::Val(app::TrimBlanks(quantity_->text()))));
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ComparisonDialog::Run() {
    // The clamp turns index -1 (nothing chosen) into 0, the "<" entry.
    const int at = std::clamp(combo_->currentIndex(), 0, int(Comparisons().size()) - 1);
    const QString op = Comparisons()[size_t(at)].op;
    if (viewObject_) {
        WaitCursor wait;
        if (kind_ == Kind::Quantity) {
            const double value = app::Val(app::TrimBlanks(quantity_->text()));
            // The value is bound to the placeholder, not written into the SQL; for example "大于等于"
            // at index 3 with 5 typed gives dm_kucun.sl>=? bound to 5.
            view_->txtSQL = view_->ShowAllStatement().Filtered(QStringLiteral("dm_kucun.sl") + op + QStringLiteral("?"),
                                                               {value});
        } else {
            // The date is bound as a yyyy-MM-dd string, the same format the picker displays.
            const QString value = date_->date().toString(QStringLiteral("yyyy-MM-dd"));
            view_->txtSQL = view_->ShowAllStatement().Filtered(
                QStringLiteral("dm_kucun.yx_date") + op + QStringLiteral("?"), {value});
        }
        view_->ShowData();
        // A list that could not be read has warned: what was chosen stays for another try.
        if (view_->LastShowFailed()) return;
    }
    accept();
}

}  // namespace stock
