/*
 * Implements the view of one saved slip: header boxes, a line grid, a totals line holding the
 * toolbar, and printing and Excel export of what is shown. The constructor builds the widgets but
 * reads nothing. On the first show, Load fills the grid and header from txtSQL, then the totals
 * from a second statement bound to the number that the first one put in the number box, then the
 * print settings. Print and Export work from the widgets' current text, so an edited date box is
 * what they output. Before either runs, any settings that failed to load are read again.
 */
#include "forms/slipview.h"

#include "forms/totalsline.h"

#include "app/grid.h"
#include "app/look.h"
#include "app/textutil.h"
#include "app/widgets.h"

#include <QAction>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace forms {

namespace {

// Every box uses the 10.5-point Song font. Locked boxes are read-only, and border false gives the
// flat boxes of the totals line.
QLineEdit* MakeBox(QWidget* parent, const QString& name, bool locked, bool border = true) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(app::SongFont(10.5));
    if (locked) app::MakeReadOnly(box);
    box->setFrame(border);
    return box;
}

// The label is sized to its text when it is made, so later layout can use its width and height.
QLabel* MakeLabel(QWidget* parent, const QString& text, double points, bool bold = false) {
    auto* label = new QLabel(text, parent);
    QFont f = app::SongFont(points);
    f.setBold(bold);
    label->setFont(f);
    label->adjustSize();
    return label;
}

// A negative field index means the kind's statement has no such field, and reads as empty text.
QString FieldText(const app::ResultSet& rs, int row, int field) {
    if (field < 0) return QString();
    return rs.TextAt(row, field);
}

}  // namespace

// txtSQL must be set before the view is shown, because Load reads it on the first show.
SlipView* MakeSlipView(const SlipViewConfig& config, const app::SqlText& sql, QWidget* parent) {
    auto* view = new SlipView(config, parent);
    view->txtSQL = sql;
    return view;
}

SlipView::SlipView(const SlipViewConfig& config, QWidget* parent) : QDialog(parent), config_(config) {
    setObjectName(config_.formName);
    setWindowTitle(config_.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    app::HookGridWheel(this);

    // All positions and sizes here are twips, converted with Px.
    auto place = [](QWidget* w, int left, int top) { w->move(Px(left), Px(top)); };
    QLabel* numberLabel = MakeLabel(this, config_.numberLabel, 12);
    numberLabel->setObjectName(QStringLiteral("Label1(0)"));
    place(numberLabel, 480, 165);
    boxes_[kViewNumber] = MakeBox(this, QStringLiteral("Text1(0)"), true);
    boxes_[kViewNumber]->setGeometry(Px(1920), Px(120), Px(2600), Px(360));
    QLabel* dateLabel = MakeLabel(this, config_.dateLabel, 12);
    dateLabel->setObjectName(QStringLiteral("Label1(1)"));
    place(dateLabel, 6045, 165);
    // The date box is not locked: what is typed there is exported and printed.
    date_ = MakeBox(this, QStringLiteral("Text8"), false);
    date_->setGeometry(Px(7320), Px(120), Px(2000), Px(360));

    // Builds one titled frame holding a locked code box and a locked name box, stored in boxes_ at
    // the given indexes. The two labels go into the caller's array, which both frames share, so
    // only the second frame's labels remain in it.
    auto frame = [this](const QString& caption, const QString& name, int left, QLabel** labels,
                        const QString& codeLabel, const QString& nameLabel, SlipViewBox code,
                        SlipViewBox nameBox, const QString& codeName, const QString& nameName) {
        auto* f = new QGroupBox(caption, this);
        f->setObjectName(name);
        f->setFont(app::SongFont(10.5));
        f->setGeometry(Px(left), Px(600), Px(5325), Px(1215));
        labels[0] = MakeLabel(f, codeLabel, 12);
        labels[0]->move(Px(240), Px(330));
        labels[1] = MakeLabel(f, nameLabel, 12);
        labels[1]->move(Px(240), Px(780));
        boxes_[code] = MakeBox(f, codeName, true);
        boxes_[code]->setGeometry(Px(1680), Px(285), Px(3400), Px(360));
        boxes_[nameBox] = MakeBox(f, nameName, true);
        boxes_[nameBox]->setGeometry(Px(1680), Px(735), Px(3400), Px(360));
        return f;
    };
    QLabel* labels[2];
    personFrame_ = frame(QStringLiteral("业务员信息"), QStringLiteral("Frame2"), 188, labels,
                         QStringLiteral("业务员编号："), QStringLiteral("业务员名称:"), kViewPersonCode,
                         kViewPersonName, QStringLiteral("Text1(3)"), QStringLiteral("Text1(4)"));
    partnerFrame_ = frame(config_.partnerFrame, QStringLiteral("Frame1"), 5708, labels, config_.partnerCodeLabel,
                          config_.partnerNameLabel, kViewPartnerCode, kViewPartnerName,
                          QStringLiteral("Text1(1)"), QStringLiteral("Text1(2)"));

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Line1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule_ = rule;

    grid_ = new app::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("msgList"));

    const QString totalCaptions[3] = {QStringLiteral("器械记录数:"), QStringLiteral("合计数量:"),
                                      QStringLiteral("合计金额:")};
    // Pointers to the three members let the loop create each totals box and store it in place:
    // count_, quantity_ and amount_ become Text2, Text3 and Text4, with labels Label6 to Label8.
    QLineEdit** totals[3] = {&count_, &quantity_, &amount_};
    totalsLine_ = std::make_unique<TotalsLine>(3);
    totalsLine_->setSpacing(Px(200));
    totalsLine_->setPairSpacing(Px(60));
    for (int i = 0; i < 3; ++i) {
        totalLabels_[size_t(i)] = MakeLabel(this, totalCaptions[i], 10.5, true);
        totalLabels_[size_t(i)]->setObjectName(QStringLiteral("Label%1").arg(6 + i));
        QLineEdit* box = *totals[i] = MakeBox(this, QStringLiteral("Text%1").arg(2 + i), true, false);
        box->setFixedSize(Px(1300), Px(300));
        // A figure wider than its box widens it: it is read whole, never by its tail.
        connect(box, &QLineEdit::textChanged, this, [this, box] {
            // Laying out after every change lets a wider figure shift the line or make it wrap.
            box->setFixedWidth(app::WholeTextWidth(box, Px(1300)));
            LayoutView();
        });
        totalsLine_->addWidget(totalLabels_[size_t(i)]);
        totalsLine_->addWidget(box);
    }

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    // Each action's object name is the key that ToolAction finds it by.
    auto add = [this](const QString& key, const QString& text, auto slot) {
        QAction* a = toolbar_->addAction(text);
        a->setObjectName(key);
        connect(a, &QAction::triggered, this, slot);
    };
    add(QStringLiteral("print"), QStringLiteral("打印"), [this] { Print(); });
    add(QStringLiteral("Excel"), QStringLiteral("转Excel"), [this] { Export(); });
    add(QStringLiteral("Exit"), config_.exitCaption, [this] { reject(); });
    toolbar_->adjustSize();
    // The toolbar sits at the end of the totals line, so it moves and wraps along with the
    // figures.
    totalsLine_->addWidget(toolbar_);

    // The configured size is in twips; resizing triggers resizeEvent and with it LayoutView.
    resize(Px(config_.width), Px(config_.height));
    app::CloseOnlyWithButtons(this);   // the view has no keys: 退出/退回 or the close box
}

// Removes the wheel hook installed by the constructor.
SlipView::~SlipView() { app::UnhookGridWheel(this); }

QString SlipView::BoxText(SlipViewBox b) const { return boxes_[size_t(b)]->text(); }
QString SlipView::DateText() const { return date_->text(); }
QString SlipView::LineCount() const { return count_->text(); }
QString SlipView::QuantityTotal() const { return quantity_->text(); }
QString SlipView::AmountTotal() const { return amount_->text(); }

QAction* SlipView::ToolAction(const QString& key) const { return findChild<QAction*>(key); }

void SlipView::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Load sets loaded_, so a later show keeps what was read.
    if (!loaded_) Load();
}

void SlipView::Load() {
    loaded_ = true;
    // The columns come from the config's factory at load time; with no factory the grid gets no
    // data columns.
    columns_ = config_.columns ? config_.columns() : std::vector<SlipViewColumn>();
    GridColumns gridColumns;
    for (const SlipViewColumn& c : columns_) gridColumns.push_back(c.column);
    InitListGrid(grid_, gridColumns);
    grid_->SetColAlignment(0, Qt::AlignLeft | Qt::AlignTop);
    // A slip that cannot be read is said so, never shown as an empty slip.
    QString failure;
    // LoadTotals runs only when LoadLines succeeded, and it binds the number that LoadLines put in
    // the number box. Both calls write their cause into the same failure text. On any failure the
    // totals are blanked rather than showing zeros.
    const bool slipRead = LoadLines(&failure) && LoadTotals(&failure);
    if (!slipRead) {
        count_->clear();
        quantity_->clear();
        amount_->clear();
    }
    // Settings that cannot be read are read again before a print or an
    // export; one warning tells the first failure.
    QString settingsFailure;
    const bool settingsRead = LoadSettings(&settingsFailure);
    // The slip's own failure is reported in preference to the settings failure.
    if (!slipRead || !settingsRead) app::WarnReadFailed(slipRead ? settingsFailure : failure, this);
}

bool SlipView::LoadSettings(QString* failure) {
    // The title, remark and style are cleared first, so a failed read leaves them empty.
    SlipTitle.clear();
    SlipRemark.clear();
    SlipPrintStyle.clear();
    settingsUnread_ = false;
    app::PrintSettings settings;
    // Without a title setting no print settings are read and the three stay empty. With one, the
    // remark and style member pointers are dereferenced too, so a kind that sets the title must
    // set all three.
    if (config_.titleSetting) {
        if (!app::ReadPrintSettings(&settings, failure)) {
            settingsUnread_ = true;
            return false;
        }
        SlipTitle = settings.*config_.titleSetting;
        SlipRemark = settings.*config_.remarkSetting;
        SlipPrintStyle = settings.*config_.styleSetting;
    }
    // The paper code comes from the one setting the kind names, or stays empty when it names none.
    SlipPaperCode = config_.paperKey.isEmpty() ? QString() : app::GetSetting(config_.paperKey, QString());
    return true;
}

bool SlipView::SettingsRead() {
    QString failure;
    // Settings that were read at load are not read again; a failed earlier read is retried and, if
    // it fails again, warned about.
    if (!settingsUnread_ || LoadSettings(&failure)) return true;
    app::WarnReadFailed(failure, this);
    return false;
}

bool SlipView::LoadLines(QString* failure) {
    // An unreadable statement counts as zero rows for the header boxes.
    app::ResultSetPtr rs = app::RunSql(txtSQL, *failure);
    const int n = rs ? rs->RecordCount() : 0;
    if (n > 0) {
        // The header boxes take their text from the first row only.
        boxes_[kViewNumber]->setText(app::TrimBlanks(FieldText(*rs, 0, config_.numberField)));
        date_->setText(app::TrimBlanks(FieldText(*rs, 0, config_.dateField)));
        boxes_[kViewPartnerCode]->setText(app::TrimBlanks(FieldText(*rs, 0, config_.partnerCodeField)));
        boxes_[kViewPartnerName]->setText(app::TrimBlanks(FieldText(*rs, 0, config_.partnerNameField)));
        boxes_[kViewPersonCode]->setText(app::TrimBlanks(FieldText(*rs, 0, config_.personCodeField)));
        boxes_[kViewPersonName]->setText(app::TrimBlanks(FieldText(*rs, 0, config_.personNameField)));
    } else if (txtSQL.values.size() == 1) {
        // No line of the slip can be shown (its device, category or warehouse
        // rows are gone, or it could not be read): the number it was opened
        // for still heads the view.
        boxes_[kViewNumber]->setText(app::TrimBlanks(txtSQL.values.front().toString()));
    }
    if (!rs) {
        grid_->ClearBody();
        return false;
    }
    const int cols = grid_->Cols();
    // cells holds the body rows in row-major order: data row r, grid column c is cells[r * cols +
    // c]. Grid column 0 stays empty, and entry i of columns_ fills grid column i + 1.
    std::vector<QString> cells(size_t(n) * size_t(cols));
    for (int r = 0; r < n; ++r) {
        QString* row = cells.data() + size_t(r) * size_t(cols);
        for (size_t i = 0; i < columns_.size(); ++i) {
            const SlipViewColumn& c = columns_[i];
            // Columns with a negative position are computed in the next loop, and a null value
            // leaves its cell empty.
            if (c.position < 0) continue;
            const QVariant v = rs->Value(r, c.position);
            if (!v.isValid() || v.isNull()) continue;
            // A money value that arrives as text is parsed with app::Val before formatting; any
            // other is converted to a double.
            row[i + 1] = c.column.kind == ColumnKind::Money
                             ? app::FormatMoney(v.typeId() == QMetaType::QString ? app::Val(v.toString())
                                                                                 : v.toDouble())
                             : rs->TextAt(r, c.position);
        }
        // The amount of a line is its quantity times its price as shown.
        for (size_t i = 0; i < columns_.size(); ++i)
            if (columns_[i].position < 0)
                row[i + 1] = app::MoneyProduct(row[config_.quantityColumn], row[config_.priceColumn]);
    }
    // The n + 1 rows include the heading row 0, so a slip without lines keeps only the heading.
    grid_->SetBody(n + 1, std::move(cells));
    if (n > 0) grid_->SetRow(1);

    bool read = true;
    // Looks a name up by the trimmed code and takes column 1 of the first row. Only the first
    // unreadable look-up's cause is kept. An unreadable or empty result gives an empty name.
    auto lookUp = [&](const QString& statement, const QString& code) {
        QString status;
        app::ResultSetPtr names = app::RunSql(app::SqlText(statement, {app::TrimBlanks(code)}), status);
        if (!names && read) {
            read = false;
            *failure = status;
        }
        return names && names->RecordCount() > 0 ? names->TextAt(0, 1) : QString();
    };
    // A name is looked up only when the slip statement gives no name field and the kind has a
    // look-up statement.
    if (config_.partnerNameField < 0 && !config_.partnerLookup.isEmpty())
        boxes_[kViewPartnerName]->setText(lookUp(config_.partnerLookup, BoxText(kViewPartnerCode)));
    if (config_.personNameField < 0 && !config_.personLookup.isEmpty())
        boxes_[kViewPersonName]->setText(lookUp(config_.personLookup, BoxText(kViewPersonCode)));
    return read;
}

bool SlipView::LoadTotals(QString* failure) {
    // The totals start at zero, so a slip without a totals row shows 0, 0 and 0.00.
    count_->setText(QStringLiteral("0"));
    quantity_->setText(QStringLiteral("0"));
    amount_->setText(QStringLiteral("0.00"));
    app::ResultSetPtr rs =
        app::RunSql(app::SqlText(config_.totalsStatement, {app::TrimBlanks(BoxText(kViewNumber))}), *failure);
    if (!rs) return false;
    if (rs->RecordCount() == 0) return true;
    count_->setText(app::TrimBlanks(rs->TextAt(0, 0)));
    // The quantities summed as their cells show them: 0.1 + 0.2 is 0.3.
    quantity_->setText(app::NumberText(rs->Value(0, 1).toDouble()));
    // The amount passes through whole cents parsed from its text, not through a double.
    amount_->setText(app::CentsText(app::MoneyCents(rs->TextAt(0, 2))));
    return true;
}

printing::SlipSnapshot SlipView::Snapshot() const {
    printing::SlipSnapshot slip;
    slip.title = SlipTitle;
    slip.remark = SlipRemark;
    slip.partnerName = BoxText(kViewPartnerName);
    // The date is read from the editable box. When printDateAsSlipWindow is set and the text
    // parses as yyyy-MM-dd, SlipDateText reformats it; otherwise it is printed as typed.
    const QString date = app::TrimBlanks(DateText());
    const QDate asDate = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    slip.dateText = config_.printDateAsSlipWindow && asDate.isValid() ? printing::SlipDateText(asDate) : date;
    slip.slipNumber = BoxText(kViewNumber);
    slip.salesperson = BoxText(kViewPersonName);
    slip.lineCountText = LineCount();
    slip.totalText = AmountTotal();
    slip.ReadGrid(*grid_);
    slip.FillFromModule();
    // Columns hidden at width 0 are emptied in every snapshot row, so they print blank.
    for (int c = 1; c < grid_->Cols(); ++c) {
        if (grid_->ColWidth(c) != 0) continue;
        for (QStringList& row : slip.rows)
            if (c < row.size()) row[c].clear();
    }
    return slip;
}

bool SlipView::Print() {
    // Nothing prints when the kind has no print function or the settings still cannot be read.
    if (!config_.print || !SettingsRead()) return false;
    return config_.print(Snapshot(), SlipPrintStyle, SlipPaperCode, this);
}

bool SlipView::Export() {
    if (!SettingsRead()) return false;
    WaitCursor wait;
    SheetWriter sheet;
    // Sheet layout: the title in row 1, column 3; rows 2 to 4 hold label and value pairs in
    // columns 1 to 4; the grid starts at row 5.
    sheet.Text(1, 3, SlipTitle);
    sheet.Text(2, 1, config_.numberLabel);
    sheet.Text(2, 2, BoxText(kViewNumber));
    sheet.Text(2, 3, config_.dateLabel);
    sheet.Text(2, 4, DateText());
    sheet.Text(3, 1, QStringLiteral("业务员编号："));
    sheet.Text(3, 2, BoxText(kViewPersonCode));
    sheet.Text(3, 3, config_.partnerCodeLabel);
    sheet.Text(3, 4, BoxText(kViewPartnerCode));
    sheet.Text(4, 1, QStringLiteral("业务员名称:"));
    sheet.Text(4, 2, BoxText(kViewPersonName));
    sheet.Text(4, 3, config_.partnerNameLabel);
    sheet.Text(4, 4, BoxText(kViewPartnerName));
    GridColumns gridColumns;
    for (const SlipViewColumn& c : columns_) gridColumns.push_back(c.column);
    const std::vector<CellKind> kinds = ExportKinds(gridColumns);
    const int rows = grid_->Rows();
    // Grid row r goes to sheet row r + 5 and grid column c to sheet column c, with column 0
    // skipped. Row 0 is the heading and is written as plain text. ExportKinds gives one kind per
    // data column, hence the c - 1 index.
    for (int r = 0; r < rows; ++r)
        for (int c = 1; c < grid_->Cols(); ++c) {
            const QString text = app::TrimBlanks(grid_->TextMatrix(r, c));
            // A computed amount is money too.
            CellKind kind = size_t(c - 1) < kinds.size() ? kinds[size_t(c - 1)] : CellKind::Text;
            if (size_t(c - 1) < columns_.size() && columns_[size_t(c - 1)].position < 0) kind = CellKind::Money;
            if (r == 0) sheet.Text(r + 5, c, text);
            else sheet.Cell(r + 5, c, text, kind);
        }
    // The totals follow the last grid row. With a heading and three lines, rows is 4, the grid
    // fills sheet rows 5 to 8 and the totals go in row 9.
    sheet.Text(rows + 5, 1, QStringLiteral("器械记录数:"));
    sheet.Cell(rows + 5, 2, LineCount(), CellKind::Number);
    sheet.Text(rows + 5, 3, QStringLiteral("合计数量:"));
    sheet.Cell(rows + 5, 4, QuantityTotal(), CellKind::Number);
    sheet.Text(rows + 5, 5, QStringLiteral("合计金额:"));
    sheet.Cell(rows + 5, 6, AmountTotal(), CellKind::Money);
    wait.Restore();
    return SaveAndOpenWorkbook(sheet, this, QStringLiteral("没有找到Excel，请先安装Excel ！"));
}

void SlipView::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    LayoutView();
}

void SlipView::LayoutView() {
    // Nothing is laid out while the view or the main window is minimized.
    if (isMinimized() || (app::MainForm && app::MainForm->isMinimized())) return;
    const int w = width();
    const int h = height();
    const int frameBottom = partnerFrame_->geometry().bottom();
    const int gridTop = frameBottom + Px(300);
    // The totals and the toolbar on one line under the grid; a figure that
    // the line cannot hold takes a line of its own below, the grid giving up
    // the height.
    const int lineLeft = Px(200);
    const int lineWidth = std::max(0, w - Px(100) - lineLeft);
    const int oneLine = totalsLine_->sizeHint().height();
    // lines is the full height the totals line needs at this width, and lines - oneLine is the
    // height that wrapping adds. The grid gives up that height but keeps at least 600 twips.
    const int lines = totalsLine_->heightForWidth(lineWidth);
    const int gridHeight = std::max(Px(600), h - gridTop - Px(800) - (lines - oneLine));
    grid_->setGeometry(Px(100), gridTop, std::max(Px(600), w - Px(200)), gridHeight);
    rule_->setGeometry(Px(100), frameBottom + Px(50), std::max(0, w - Px(200)), 2);
    // The labels' tops stand 290 below the grid.
    const int totalsTop = gridTop + gridHeight + Px(290);
    // The line starts half the difference between its one-line height and a label's height above
    // totalsTop. With a 30-pixel line and 20-pixel labels, it starts 5 pixels higher.
    const int lineTop = totalsTop - (oneLine - totalLabels_[0]->sizeHint().height()) / 2;
    totalsLine_->setGeometry(QRect(lineLeft, lineTop, lineWidth, lines));
}

}  // namespace forms
