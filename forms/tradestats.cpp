/*
 * Builds the trade-statistics windows for one TradeStatsKind. A chooser offers three routes: a
 * period route that checks with an exists query that the dates hold lines, then hands a grouping
 * mode to the group statistics; a builder route that adds conditions to a date range and runs the
 * filtered statement; and an all-lines route that runs the unfiltered one. Both line routes end in
 * LineResultWindow, which shows one grid column per configured column, fills its totals with one
 * aggregate query over the shown rows and exports to a workbook. Free functions assemble field
 * lists and grouping statements.
 */
#include "forms/tradestats.h"

#include <QAction>
#include <algorithm>
#include <iterator>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include "app/look.h"
#include "app/money.h"
#include "app/seams.h"
#include "app/textutil.h"
#include "app/widgets.h"
#include "forms/pagedrows.h"
#include "forms/perioddialog.h"
#include "forms/spreadsheet.h"

namespace forms {

// Built once on first use. The builder's operator list is filled in this order and read back by
// position, so an entry's index links the caption shown to the operator put into the statement.
const std::vector<Comparison>& Comparisons() {
    static const std::vector<Comparison> list = {
        {QStringLiteral("等于"), QStringLiteral("=")},       {QStringLiteral("大于"), QStringLiteral(">")},
        {QStringLiteral("大于等于"), QStringLiteral(">=")},  {QStringLiteral("小于"), QStringLiteral("<")},
        {QStringLiteral("小于等于"), QStringLiteral("<=")},  {QStringLiteral("不等于"), QStringLiteral("<>")},
    };
    return list;
}

// Only caption, width and field are set; every other member keeps its default.
LineColumn LineField(const char* caption, int width, int field) {
    LineColumn c;
    c.caption = QString::fromUtf8(caption);
    c.width = width;
    c.field = field;
    return c;
}

// Count first, quantity second, then the caller's totals in their order; that order is both the
// order of the total boxes and the order ReadTotals reads its aggregates back in.
std::vector<LineTotal> CountAndQuantityTotals(int quantityColumn, std::vector<LineTotal> more) {
    std::vector<LineTotal> totals = {
        {QStringLiteral("记录数:"), QStringLiteral("Text2"), LineTotalKind::Count},
        {QStringLiteral("合计数量:"), QStringLiteral("Text3"), LineTotalKind::Quantity, quantityColumn}};
    totals.insert(totals.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    return totals;
}

std::vector<BuilderField> SlipLineFields(const QString& lines, const std::vector<BuilderField>& partner,
                                         const BuilderField& slipNumber, const std::vector<BuilderField>& figures) {
    // Qualifies a column of the lines table: lines "t" and "ypbh" give "t.ypbh"; the other fields
    // name columns of the code tables directly.
    const auto of = [&lines](const char* column) { return lines + QLatin1Char('.') + QLatin1String(column); };
    std::vector<BuilderField> fields = {
        {QStringLiteral("器械编号"), of("ypbh")},
        {QStringLiteral("器械名称"), QStringLiteral("dm_yp.ypmc")},
        {QStringLiteral("业务员编号"), of("ywybh")},
        {QStringLiteral("业务员名称"), QStringLiteral("dm_ywy.ywymc")},
    };
    // The list order is the order of the builder's field list: device and salesman, then the
    // partner fields, then batch, category, manufacturer and warehouse, the slip number, unit,
    // specification and registration number, and the figures last.
    fields.insert(fields.end(), partner.begin(), partner.end());
    fields.insert(fields.end(), {
                                    {QStringLiteral("批号"), of("pi_no")},
                                    {QStringLiteral("分类编号"), QStringLiteral("dm_yp.lbbh")},
                                    {QStringLiteral("分类名称"), QStringLiteral("dm_yplb.lbmc")},
                                    {QStringLiteral("生产企业"), QStringLiteral("dm_yp.fac_name")},
                                    {QStringLiteral("仓库编号"), of("ckbh")},
                                    {QStringLiteral("仓库名称"), QStringLiteral("dm_ck.ckmc")},
                                    slipNumber,
                                    {QStringLiteral("单位"), QStringLiteral("dm_yp.dw")},
                                    {QStringLiteral("规格"), QStringLiteral("dm_yp.gg")},
                                    {QStringLiteral("注册证号"), QStringLiteral("dm_yp.pzwh")},
                                });
    fields.insert(fields.end(), figures.begin(), figures.end());
    return fields;
}

// ---------------------------------------------------------------------------
// Line result

LineResultWindow::LineResultWindow(const LineResultConfig& config, QWidget* parent)
    : StatsResultWindow(config.formName, config.caption, config.width, config.height, config.caption, parent),
      config_(config) {
    AddGridAndTotals(config_.totals, 1400);
    // Captions and widths follow column order, so grid column n (from 1) is config_.columns[n -
    // 1]; ReadTotals counts columns the same way.
    QStringList captions;
    std::vector<int> widths;
    for (const LineColumn& c : config_.columns) {
        captions << c.caption;
        widths.push_back(c.width);
    }
    SetUpColumns(captions, widths);
}

std::vector<app::SourceColumn> LineResultWindow::Columns() const {
    std::vector<app::SourceColumn> columns;
    for (const LineColumn& c : config_.columns) {
        app::SourceColumn sc;
        // A column with a field reads that source field in its format; a negative field marks a
        // column computed from other columns of the same row.
        if (c.field >= 0) {
            sc.field = c.field;
            sc.format = c.format;
        } else {
            // The amount of the prices as shown (two decimals) times the quantity.
            const int a = c.minuend, b = c.subtrahend, f = c.factor;
            // The column numbers are copied into the lambda, so it does not reach config_ when it
            // runs. Without a subtrahend (0 or less) an empty text goes in its place.
            sc.compute = [a, b, f](const app::FlexGridModel& m, int row) {
                return app::CentsText(
                    app::LineAmountCents(m.text(row, a), b > 0 ? m.text(row, b) : QString(), m.text(row, f)));
            };
        }
        columns.push_back(std::move(sc));
    }
    return columns;
}

bool LineResultWindow::Load() {
    // The wait cursor is handed on to ShowRows and stays up until the load returns.
    app::WaitCursor wait;
    return ShowRows(wait, txtSQL, Columns(), true);
}

bool LineResultWindow::ReadTotals(QString* status) {
    // Over every line of the statement, as the grid's cells show them.
    const auto fieldOf = [this](int column) {
        // Turns a 1-based grid column into the name of its source field: a column whose field is 7
        // gives "f7".
        return QStringLiteral("f%1").arg(config_.columns.at(size_t(column - 1)).field);
    };
    // One select list for all totals: count(*) as field 0, then one aggregate per Quantity or
    // Money total, in the order of config_.totals. Count totals add nothing, since they reuse
    // field 0.
    QStringList figures{QStringLiteral("count(*)")};
    for (const LineTotal& t : config_.totals) {
        if (t.kind == LineTotalKind::Quantity) {
            figures << QStringLiteral("numbersum(%1)").arg(fieldOf(t.column));
        } else if (t.kind == LineTotalKind::Money) {
            const LineColumn& c = config_.columns.at(size_t(t.column - 1));
            // A money total over a computed column repeats that column's arithmetic in SQL, with
            // or without the subtrahend by the same test as Columns(), so the total is built the
            // way its cells are.
            if (c.field >= 0)
                figures << QStringLiteral("moneysum(money(%1))").arg(fieldOf(t.column));
            else if (c.subtrahend > 0)
                figures << QStringLiteral("moneysum(lineamount(%1,%2,%3))")
                               .arg(fieldOf(c.minuend), fieldOf(c.subtrahend), fieldOf(c.factor));
            else
                figures << QStringLiteral("moneysum(lineamount(%1,%2))").arg(fieldOf(c.minuend), fieldOf(c.factor));
        }
    }
    // A failed query leaves its message in *status and returns false, as does an empty result; the
    // boxes then keep their previous text.
    app::ResultSetPtr rs = app::RunSql(OverShownRows(figures.join(QLatin1Char(','))), *status);
    if (!rs || rs->RecordCount() == 0) return false;
    rs->MoveFirst();
    const int count = int(rs->Number(0));
    SetPagedCount(count);
    // field advances only for Quantity and Money totals, keeping it in step with the select list:
    // with totals Count, Quantity, Money it reads fields 1 and 2, while the count comes from field
    // 0.
    int field = 1;
    for (size_t i = 0; i < config_.totals.size(); ++i) {
        const LineTotal& t = config_.totals[i];
        QString text;
        switch (t.kind) {
        case LineTotalKind::Count:
            text = QString::number(count);
            break;
        case LineTotalKind::Quantity:
            // Added as exact decimals: 0.1 and 0.2 give 0.3.
            text = app::NumberText(rs->Number(field++));
            break;
        case LineTotalKind::Money:
            // The money sum is read as text and turned into cents, not read back as a double.
            text = app::CentsText(app::MoneyCents(rs->Text(field++)));
            break;
        }
        // totalBoxes_ runs parallel to config_.totals, one box per total.
        totalBoxes_[i]->setText(text);
    }
    return true;
}

void LineResultWindow::Export() {
    app::WaitCursor wait;
    // If the rows cannot all be read, nothing is exported.
    if (!ReadAllForExport(wait)) return;
    SheetWriter sheet;
    std::vector<CellKind> columnKinds;
    for (const LineColumn& c : config_.columns) {
        // Computed columns (negative field) and columns in Money format go out as Money, columns
        // marked number as Number, and the rest as text so leading zeros survive.
        const bool money = c.field < 0 || c.format == app::ColFormat::Money;
        columnKinds.push_back(money ? CellKind::Money : c.number ? CellKind::Number : CellKind::Text);
    }
    std::vector<CellKind> totalKinds;
    for (const LineTotal& t : config_.totals)
        totalKinds.push_back(t.kind == LineTotalKind::Money ? CellKind::Money : CellKind::Number);
    ExportSheet(sheet, wait, config_.exportTitleColumn, 2, columnKinds, totalKinds);
}

LineResultWindow* OpenLineResult(const LineResultConfig& config, const app::SqlText& sql, QWidget* parent,
                                 std::function<void()> after) {
    // If the load fails the window is deleted before it is ever shown and the caller gets nullptr;
    // otherwise it opens modally with after handed to OpenModal.
    auto* window = new LineResultWindow(config, parent);
    window->txtSQL = sql;
    if (!window->Load()) {
        delete window;
        return nullptr;
    }
    OpenModal(window, std::move(after));
    return window;
}

// ---------------------------------------------------------------------------
// Condition builder

ConditionBuilder::ConditionBuilder(const TradeStatsKind& kind, QWidget* parent) : QDialog(parent), kind_(kind) {
    setObjectName(kind_.builderForm);
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(kind_.builderCaption);
    app::CloseOnlyWithButtons(this);   // no keys of its own
    auto* outer = new QVBoxLayout(this);

    auto* periodRow = new QHBoxLayout;
    periodLabel_ = new QLabel(QStringLiteral("选择时段："), this);
    periodLabel_->setObjectName(QStringLiteral("Label2"));
    periodLabel_->setFont(app::SongFont(10.5));
    start_ = MakeDatePicker(this, QStringLiteral("DTPicker1"));
    toLabel_ = new QLabel(QStringLiteral("至"), this);
    toLabel_->setObjectName(QStringLiteral("Label1"));
    toLabel_->setFont(app::SongFont(10.5));
    end_ = MakeDatePicker(this, QStringLiteral("DTPicker2"));
    periodRow->addWidget(periodLabel_);
    periodRow->addWidget(start_);
    periodRow->addWidget(toLabel_);
    periodRow->addWidget(end_);
    periodRow->addStretch();
    outer->addLayout(periodRow);

    auto* conditionRow = new QHBoxLayout;
    check_ = new QCheckBox(this);
    check_->setObjectName(QStringLiteral("Check1"));
    conditionRow->addWidget(check_);
    row_ = new QGroupBox(this);
    row_->setObjectName(QStringLiteral("Frame1"));
    auto* rowLayout = new QHBoxLayout(row_);
    auto* options = new QVBoxLayout;
    and_ = new QRadioButton(QStringLiteral("并且"), row_);
    and_->setObjectName(QStringLiteral("Option1"));
    or_ = new QRadioButton(QStringLiteral("或者"), row_);
    or_->setObjectName(QStringLiteral("Option2"));
    and_->setChecked(true);
    options->addWidget(and_);
    options->addWidget(or_);
    rowLayout->addLayout(options);
    fieldList_ = new QComboBox(row_);
    fieldList_->setObjectName(QStringLiteral("Combo1"));
    // Fields and operators are listed in table order, so a list position indexes kind_.fields and
    // Comparisons() directly, as AddCondition does.
    for (const BuilderField& f : kind_.fields) fieldList_->addItem(f.caption);
    opList_ = new QComboBox(row_);
    opList_->setObjectName(QStringLiteral("Combo2"));
    for (const Comparison& c : Comparisons()) opList_->addItem(c.caption);
    value_ = new QLineEdit(row_);
    value_->setObjectName(QStringLiteral("Text1"));
    rowLayout->addWidget(fieldList_);
    rowLayout->addWidget(opList_);
    rowLayout->addWidget(value_, 1);
    conditionRow->addWidget(row_, 1);
    outer->addLayout(conditionRow);

    const auto addRow = app::AddButtonRow(outer, this, {{kind_.addCaption, QStringLiteral("Command1")}});
    add_ = addRow[0];
    auto* label3 = new QLabel(QStringLiteral("查询条件表达式："), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setFont(app::SongFont(10.5));
    outer->addWidget(label3);
    expression_ = new QPlainTextEdit(this);
    expression_->setObjectName(QStringLiteral("Text3"));
    expression_->setReadOnly(true);
    expression_->setFixedHeight(Px(900));
    QPalette pal = expression_->palette();
    pal.setColor(QPalette::Base, QColor(224, 224, 224));
    pal.setColor(QPalette::Text, QColor(128, 0, 0));
    expression_->setPalette(pal);
    outer->addWidget(expression_);
    const auto buttons = app::AddButtonRow(
        outer, this, {{QStringLiteral("执行查询"), QStringLiteral("Command2")}, {QStringLiteral("退回"), QStringLiteral("Command3")}});
    run_ = buttons[0];
    back_ = buttons[1];
    setFixedWidth(Px(7920));

    connect(check_, &QCheckBox::toggled, this, &ConditionBuilder::EnableRow);
    connect(add_, &QPushButton::clicked, this, &ConditionBuilder::AddCondition);
    connect(run_, &QPushButton::clicked, this, &ConditionBuilder::RunQuery);
    connect(back_, &QPushButton::clicked, this, &QDialog::reject);
    // The condition row starts disabled and stays so until the check box is ticked or the first
    // condition is added.
    EnableRow(false);
}

void ConditionBuilder::EnableRow(bool on) { row_->setEnabled(on); }

QString ConditionBuilder::Expression() const { return expression_->toPlainText(); }

void ConditionBuilder::AddCondition() {
    const QString from = DateText(start_);
    const QString to = DateText(end_);
    const bool andWord = and_->isChecked();
    const QString connective = andWord ? QStringLiteral("并且") : QStringLiteral("或者");
    const QString sqlWord = andWord ? QStringLiteral("and") : QStringLiteral("or");
    // Column and operator come from the fixed tables by list position; the
    // value is always bound.
    const int fi = std::clamp(fieldList_->currentIndex(), 0, int(kind_.fields.size()) - 1);
    const int oi = std::clamp(opList_->currentIndex(), 0, int(Comparisons().size()) - 1);
    const BuilderField& field = kind_.fields[size_t(fi)];
    const Comparison& cmp = Comparisons()[size_t(oi)];
    const QString typed = app::TrimBlanks(value_->text());
    // Number fields bind the value through app::Val, others bind the trimmed text; the readable
    // line shows the typed text either way.
    const QVariant bound = field.number ? QVariant(app::Val(typed)) : QVariant(typed);
    const QString readable = field.caption + cmp.caption + typed;
    // Each added condition is a leading connective, column, operator and one placeholder, e.g. "
    // and dm_yp.gg = ?", its value appended to condition_.values in the same order.
    const QString sqlPart = QStringLiteral(" %1 %2 %3 ?").arg(sqlWord, field.column, cmp.op);

    const bool ticked = check_->isChecked();
    QString expression = expression_->toPlainText();
    // After the first press, a press with the check box cleared does nothing at all; with it
    // ticked the row's condition is appended to both the readable text and the statement.
    if (!expression.isEmpty()) {
        if (!ticked) return;
        expression += QStringLiteral(" ") + connective + QStringLiteral(" ") + readable;
        condition_.text += sqlPart;
        condition_.values << bound;
    } else {
        // The first press fixes the period: the date range opens both texts with its two bound
        // dates, and the row's condition follows only when the box is ticked. Ticked, with "and",
        // 规格, 等于 and "10ml", the statement becomes "d >= ? and d <= ? and dm_yp.gg = ?" (d the
        // date column) with values from, to, "10ml".
        expression = kind_.expressionPrefix + ShortDateText(start_) + toLabel_->text() + ShortDateText(end_);
        condition_.text = QStringLiteral("%1 >= ? and %1 <= ?").arg(kind_.dateColumn);
        condition_.values = {from, to};
        if (ticked) {
            expression += QStringLiteral(" ") + connective + QStringLiteral(" ") + readable;
            condition_.text += sqlPart;
            condition_.values << bound;
        }
    }
    expression_->setPlainText(expression);
    // Ticking the box also enables the row; the period pickers and labels are then disabled, so
    // the dates cannot change once they are in the expression.
    check_->setChecked(true);
    EnableRow(true);
    for (QWidget* w : {static_cast<QWidget*>(start_), static_cast<QWidget*>(end_),
                       static_cast<QWidget*>(periodLabel_), static_cast<QWidget*>(toLabel_)})
        w->setEnabled(false);
}

app::SqlText ConditionBuilder::Statement() const {
    // The whole condition is parenthesised so it stays one term where Filtered puts it, its values
    // bound in the order their placeholders appear.
    return kind_.lines.Filtered(QStringLiteral("(") + condition_.text + QStringLiteral(")"), condition_.values);
}

void ConditionBuilder::RunQuery() {
    // Until Add has been pressed there is no condition, not even the period, so the query is
    // refused.
    if (condition_.text.isEmpty()) {
        app::Warn(QStringLiteral("查询条件表达式不能为空，请加入查询条件！"), this);
        return;
    }
    OpenLineResult(kind_.lineResult, Statement(), this);
}

// ---------------------------------------------------------------------------
// Chooser

TradeStatsChooser::TradeStatsChooser(const TradeStatsKind& kind, QWidget* parent) : QDialog(parent), kind_(kind) {
    setObjectName(kind_.chooserForm);
    setWindowFlags(kFixedDialogFlags);
    setWindowTitle(kind_.chooserCaption);
    app::CloseOnlyWithButtons(this);   // no keys of its own
    auto* outer = new QVBoxLayout(this);
    const QString captions[] = {QStringLiteral("常用汇总统计"), QStringLiteral("万能查询"), kind_.allLinesCaption};
    // Button order fixes the routes: Command1 opens the period statistics, Command2 the builder,
    // Command3 all lines.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        b->setFont(app::SongFont(10.5));
        b->setAutoDefault(false);
        b->setFixedSize(Px(3495), Px(495));
        outer->addWidget(b, 0, Qt::AlignHCenter);
        buttons_.push_back(b);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    exitAction_ = OneButtonBar(bottom, this, QStringLiteral("Toolbar1"), QStringLiteral("退回"),
                               QStringLiteral("Exit"));
    outer->addLayout(bottom);
    connect(buttons_[0], &QPushButton::clicked, this, &TradeStatsChooser::OpenPeriod);
    connect(buttons_[1], &QPushButton::clicked, this, &TradeStatsChooser::OpenBuilder);
    connect(buttons_[2], &QPushButton::clicked, this, &TradeStatsChooser::OpenAllLines);
    connect(exitAction_, &QAction::triggered, this, &QDialog::reject);
}

bool TradeStatsChooser::PeriodHasLines(const TradeStatsKind& kind, const QString& from, const QString& to,
                                       bool* has, QString* error) {
    QString status;
    // Returns whether the query ran; *has tells whether the period holds lines. has must point
    // somewhere, error may be null.
    app::ResultSetPtr rs = app::RunSql(
        app::SqlText(QStringLiteral("select exists(select 1 from %1 where %2 >= ? and %2 <= ?)")
                         .arg(kind.table, kind.dateColumn),
                     {from, to}),
        status);
    // On failure *has is left untouched and the message goes to *error when one is given.
    if (!rs) {
        if (error) *error = status;
        return false;
    }
    // A query that ran but returned no row counts as no lines.
    rs->MoveFirst();
    *has = !rs->IsEOF() && rs->Number(0) != 0;
    return true;
}

void TradeStatsChooser::OpenPeriod() {
    auto* dialog = new PeriodDialog(QStringLiteral("统计时段："), this);
    dialog->setObjectName(kind_.periodForm);
    struct Outcome {
        bool confirmed = false, has = false;
        QString from, to;
    };
    // The outcome is held by both lambdas, so it lives as long as either of them, after the dialog
    // is gone.
    auto outcome = std::make_shared<Outcome>();
    dialog->onConfirm = [this, dialog, outcome](const QString& from, const QString& to) {
        QString error;
        // Returning true lets the dialog close with the outcome filled in.
        if (!PeriodHasLines(kind_, from, to, &outcome->has, &error)) {
            // The period chosen stays on show for another try.
            WarnReadFailed(error, dialog);
            return false;
        }
        outcome->confirmed = true;
        outcome->from = from;
        outcome->to = to;
        return true;
    };
    // The dialog has closed before "没有数据！" or the grouping dialog shows.
    OpenModal(dialog, [this, outcome] {
        // A cancelled dialog leaves confirmed false and ends here without a message.
        if (!outcome->confirmed) return;
        if (!outcome->has) {
            app::Warn(QStringLiteral("没有数据！"), this);
            return;
        }
        // The chosen period is written back through the kind's pointers, when it has them, before
        // the grouping dialog opens.
        if (kind_.periodFrom) *kind_.periodFrom = outcome->from;
        if (kind_.periodTo) *kind_.periodTo = outcome->to;
        OpenGrouping(outcome->from, outcome->to);
    });
}

void TradeStatsChooser::OpenGrouping(const QString& from, const QString& to) {
    auto* grouping = new GroupChooser(kind_.groupingForm, kind_.result.modes, this);
    grouping->SetPeriod(from, to);
    grouping->onChoose = [this, grouping](int mode) {
        // The mode is stored through kind_.mode when set; the period passed on is read back from
        // the grouping dialog and trimmed, not taken from the from and to given here.
        if (kind_.mode) *kind_.mode = mode;
        // The result loads while the grouping dialog still shows; the dialog
        // closes before the result is shown, and the chooser comes back after.
        OpenGroupStats(kind_.result, mode, app::TrimBlanks(grouping->From()), app::TrimBlanks(grouping->To()), this,
                       [grouping] { grouping->close(); });
    };
    OpenModal(grouping);
}

void TradeStatsChooser::OpenBuilder() { OpenModal(new ConditionBuilder(kind_, this)); }

// The all-lines route runs the unfiltered statement of the lines.
void TradeStatsChooser::OpenAllLines() { OpenLineResult(kind_.lineResult, kind_.lines.Text(), this); }

QString KeyGrouping(const QString& lines, const QString& dateColumn, const QString& key,
                    const std::vector<GroupSum>& sums, const QString& join, const QString& name) {
    // Both ends of the period are placeholders on the lines table's date column, bound from first,
    // to second.
    const QString period = QStringLiteral("%1.%2>=? and %1.%2<=?").arg(lines, dateColumn);
    QStringList inner, outer;
    for (size_t i = 0; i < sums.size(); ++i) {
        // Sum i is named s<i> in the inner select and, with a join, added up again in the outer
        // one by its addedBy function, e.g. "sum(o.s0)".
        inner << QStringLiteral("%1 s%2").arg(sums[i].lines).arg(i);
        outer << QStringLiteral("%1(o.s%2)").arg(sums[i].addedBy).arg(i);
    }
    // Without a join one grouping by key is enough: lines "t", key "k", date "d" and one sum
    // "sum(t.q)" give "select t.k,sum(t.q) s0 from t where t.d>=? and t.d<=? group by t.k order by
    // t.k".
    if (join.isEmpty())
        return QStringLiteral("select %1.%2,%3 from %1 where %4 group by %1.%2 order by %1.%2")
            .arg(lines, key, inner.join(QLatin1Char(',')), period);
    // With a join the per-key sums become a subquery o keyed by k; join attaches other tables to
    // it, and the outer select groups again by o.k and name, so each row gives key, name, then the
    // re-added sums.
    return QStringLiteral("select o.k,%1,%2 from (select %3.%4 k,%5 from %3 where %6 group by %3.%4) o %7 "
                          "group by o.k,%1 order by o.k")
        .arg(name, outer.join(QLatin1Char(',')), lines, key, inner.join(QLatin1Char(',')), period, join);
}

QString KeyOrderGrouping(const QString& lines, const QString& dateColumn, const QString& key,
                         const std::vector<GroupSum>& sums) {
    // The unary plus keeps the date index out of it: that road would sum the
    // whole period before the first group.
    QStringList figures;
    for (size_t i = 0; i < sums.size(); ++i) figures << QStringLiteral("%1 s%2").arg(sums[i].lines).arg(i);
    // Result columns are the key, then s0, s1, ... in the order of sums; from and to are bound in
    // that order.
    return QStringLiteral("select %1.%2,%3 from %1 where +%1.%4>=? and +%1.%4<=? group by %1.%2 order by %1.%2")
        .arg(lines, key, figures.join(QLatin1Char(',')), dateColumn);
}

app::CommandWindow TradeStatsCommand(const TradeStatsKind& (*kind)()) {
    // kind is a function called each time a chooser is created, so each chooser gets the kind as
    // it stands then, not one fixed when the command is built.
    return app::CommandWindow{[kind](QWidget* parent) -> QWidget* { return new TradeStatsChooser(kind(), parent); },
                              false, {}};
}

}  // namespace forms
