/*
 * Builds the profit settlement dialog (two date pickers, six read-only figure boxes, and the 结算
 * and 退回 buttons) and registers a factory for it under "menucax". Settle runs the four statements
 * of Sums() inside one transaction, binding the picked start and end dates. It stores each result
 * column in the cents slot of its figure, derives the profit, and writes all six boxes. The boxes_
 * array is indexed by Figure and filled by the constructor; Settle and Box both rely on it. When
 * any statement fails, Settle clears the boxes and warns with the cause.
 */
#include "sales/profit.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <iterator>

#include "app/look.h"
#include "app/registry.h"
#include "app/money.h"
#include "app/seams.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "app/widgets.h"
#include "forms/figureroom.h"
#include "forms/groupstats.h"
#include "forms/patterns.h"
#include "forms/perioddialog.h"

namespace sales {

namespace {

// The four sums, each over the rows dated in the period; field by field they
// fill the figures named beside them.
struct Sum {
    // Its parameters take the start date, then the end date.
    const char* statement;
    // figures[f] receives column f of the result's first row.
    std::vector<ProfitSettlement::Figure> figures;
};

// Built once on first call; each Figure before Profit is filled by exactly one sum, so the order
// of the sums does not change the result.
const std::vector<Sum>& Sums() {
    static const std::vector<Sum> sums = {
        {"select moneysum(xsh_danj,sl),moneysum(in_danj,sl) from dm_outh where xsh_date>=? and xsh_date<=?",
         {ProfitSettlement::Revenue, ProfitSettlement::Cost}},
        {"select moneysum(in_danj,sl) from dm_ypbx where bx_date>=? and bx_date<=?", {ProfitSettlement::WriteOffs}},
        {"select moneysum(i_zke) from dm_ltfy where lt_date>=? and lt_date<=?", {ProfitSettlement::Expenses}},
        // price × (counted − before), each product exact: the counted side less the side before
        {"select moneysum(p,q) from (select in_danj p,xsl q from dm_kucuntsh where tsh_date>=?1 and tsh_date<=?2 "
         "union all select -in_danj,sl from dm_kucuntsh where tsh_date>=?1 and tsh_date<=?2)",
         {ProfitSettlement::StockCounts}},
    };
    return sums;
}

}  // namespace

ProfitSettlement::ProfitSettlement(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmouthlyjs"));
    setWindowFlags(forms::kFixedDialogFlags);
    setWindowTitle(QStringLiteral("利润结算"));
    app::CloseOnlyWithButtons(this);   // no keys of its own
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("利  润  结  算"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont tf = app::SongFont(12);
    tf.setBold(true);
    title->setFont(tf);
    QPalette tp = title->palette();
    tp.setColor(QPalette::WindowText, QColor(0, 0, 64));
    title->setPalette(tp);
    outer->addWidget(title, 0, Qt::AlignHCenter);

    auto* period = new QHBoxLayout;
    auto* l2 = new QLabel(QStringLiteral("选择结算时段："), this);
    l2->setObjectName(QStringLiteral("Label2"));
    l2->setFont(app::SongFont(10.5));
    start_ = forms::MakeDatePicker(this, QStringLiteral("DTPicker1"));
    auto* l1 = new QLabel(QStringLiteral("至"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    l1->setFont(app::SongFont(10.5));
    end_ = forms::MakeDatePicker(this, QStringLiteral("DTPicker2"));
    period->addWidget(l2);
    period->addWidget(start_);
    period->addWidget(l1);
    period->addWidget(end_);
    outer->addLayout(period);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* rows = new QGridLayout(frame);
    struct Row {
        const char* label;
        const char* labelName;
        const char* box;
        Figure figure;
    };
    // Display order only: the object names do not follow it (profit is Text5, stock counts Text6).
    // Each Figure below FigureCount appears once, so every boxes_ slot is set before
    // KeepFiguresWhole copies the array.
    const Row design[] = {{"销售收入:", "Label3", "Text1", Revenue},   {"进货成本:", "Label4", "Text2", Cost},
                          {"器械报损：", "Label5", "Text3", WriteOffs}, {"流通费用：", "Label6", "Text4", Expenses},
                          {"库存增减：", "Label8", "Text6", StockCounts}, {"利    润：", "Label7", "Text5", Profit}};
    int r = 0;
    for (const Row& row : design) {
        auto* label = new QLabel(QString::fromUtf8(row.label), frame);
        label->setObjectName(QString::fromUtf8(row.labelName));
        label->setFont(app::SongFont(10.5));
        if (row.figure == Profit) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, QColor(128, 0, 0));
            label->setPalette(p);
        }
        auto* box = new QLineEdit(frame);
        box->setObjectName(QString::fromUtf8(row.box));
        app::MakeReadOnly(box);
        box->setFont(app::SongFont(10.5));
        rows->addWidget(label, r, 0);
        rows->addWidget(box, r, 1);
        // Indexed by figure rather than by r, so Settle and Box find a box whatever the row order.
        boxes_[row.figure] = box;
        ++r;
    }
    outer->addWidget(frame);
    const auto buttons = app::AddButtonRow(outer, this, {{QStringLiteral("结算"), QStringLiteral("Command1")},
                                                         {QStringLiteral("退回"), QStringLiteral("Command2")}});
    // AddButtonRow returns the buttons in the order given: 结算 first, 退回 second.
    settle_ = buttons[0];
    back_ = buttons[1];
    connect(settle_, &QPushButton::clicked, this, &ProfitSettlement::Settle);
    connect(back_, &QPushButton::clicked, this, &QDialog::reject);
    // A figure wider than its box widens the boxes and the window with them
    // (never below its own width): it is read whole, never by its tail.
    forms::KeepFiguresWhole(this, outer, std::vector<QLineEdit*>(std::begin(boxes_), std::end(boxes_)), forms::Px(6015));
}

bool ProfitSettlement::Settle() {
    app::WaitCursor wait;
    const QVariantList period{forms::DateText(start_), forms::DateText(end_)};
    // Zeroed, so Profit starts at 0 before it is computed below.
    app::Cents cents[FigureCount] = {};
    QString failure;
    {
        // One connection and one view of the data for the four sums.
        app::Transaction reading;
        for (const Sum& sum : Sums()) {
            QString status;
            app::ResultSetPtr rs = app::RunSql(app::SqlText(QString::fromUtf8(sum.statement), period), status);
            // A failure stops the loop, so the later sums are not run.
            if (!rs) {
                // Its cause, also when the reading could not even begin.
                failure = reading.Failed() ? reading.Error() : status;
                break;
            }
            // Each statement aggregates, so only the first row is read.
            rs->MoveFirst();
            for (size_t f = 0; f < sum.figures.size(); ++f) {
                // A sum over no rows is 0.00.
                cents[sum.figures[f]] = app::MoneyCents(rs->IsEOF() ? QString() : rs->Text(int(f)));
            }
        }
        // Reached after a break as well, so the transaction ends the same way on success and on
        // failure.
        reading.Commit();
    }
    if (!failure.isEmpty()) {
        for (QLineEdit* box : boxes_) box->clear();
        // The wait cursor is restored before the warning appears, so the cursor is normal while
        // the warning is open.
        wait.Restore();
        forms::WarnReadFailed(failure, this);
        return false;
    }
    // The profit is the arithmetic of the figures as shown.
    cents[Profit] = cents[Revenue] - cents[Cost] - cents[WriteOffs] - cents[Expenses] + cents[StockCounts];
    // Relies on the constructor having set every boxes_ entry.
    for (int f = 0; f < FigureCount; ++f) boxes_[f]->setText(app::CentsText(cents[f]));
    return true;
}

namespace {

// The factory makes a new ProfitSettlement under the given parent each time the window is opened.
void RegisterProfitWindow() {
    app::RegisterWindow(QStringLiteral("menucax"),
                        app::CommandWindow{[](QWidget* parent) -> QWidget* { return new ProfitSettlement(parent); },
                                           false, {}});
}

}  // namespace

// Constructed during static initialisation with the registering function.
static const app::ModuleRegistration registration(&RegisterProfitWindow);

}  // namespace sales
