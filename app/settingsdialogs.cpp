/*
 * Builds two modal settings dialogs. PrintSettingsDialog lays out three tabs of title and note
 * boxes, check boxes and radio-button frames, keeping every radio button in the Option map under
 * its number. Load fills the widgets from the stored print settings and several single keys when
 * the dialog is built. Save writes the print settings first and then the single keys, and closes
 * only when the first write succeeds. DisplaySettingsDialog shows four check boxes seeded from the
 * column-width globals; its Save writes four widths to the outsz table and updates those globals
 * only once the write succeeds.
 */
#include "app/settingsdialogs.h"

#include "app/look.h"
#include "app/printsettings.h"
#include "app/seams.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "app/widgets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace app {

namespace {

// The six paper frames: settings key, frame caption, tab, and the option
// buttons for A4, 21*14 cm and 21*9.33 cm.
struct PaperFrame {
    const char* key;
    const char* caption;
    int tab;
    // Numbers of the option buttons for each paper size, used as keys into the Option map.
    int a4, b, c;
};
// Load and Save both walk this table, so each row is read and written under its key. tab chooses
// the parent widget, while the constructor picks each frame's layout by the row's index.
const PaperFrame kPaperFrames[] = {
    {"Top9", "销售单打印纸张规格", 0, 5, 6, 20},
    {"Top11", "进货单打印纸张规格", 1, 7, 8, 23},
    {"Top15", "采购计划打印纸张规格", 2, 9, 10, 24},
    {"Top12", "库存信息打印纸张规格", 2, 11, 12, 25},
    {"Top13", "库存调价历史打印纸张规格", 2, 13, 14, 26},
    {"Top14", "库存数量调整历史打印纸张规格", 2, 15, 16, 27},
};

// Each button is stored in options under its number, replacing any earlier entry with that number.
// The button group belongs to this frame, so buttons exclude each other only within one frame.
// Each button is named "Option<n>".
QGroupBox* OptionFrame(QWidget* parent, const QString& caption, std::map<int, QRadioButton*>& options,
                       std::initializer_list<std::pair<int, const char*>> buttons) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setFont(SongFont(10.5));
    auto* lay = new QHBoxLayout(frame);
    auto* group = new QButtonGroup(frame);
    for (auto [n, text] : buttons) {
        auto* r = new QRadioButton(QString::fromUtf8(text), frame);
        r->setObjectName(QStringLiteral("Option%1").arg(n));
        group->addButton(r);
        options[n] = r;
        lay->addWidget(r);
    }
    lay->addStretch();
    return frame;
}

QLineEdit* TextBox(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setMaxLength(maxLength);
    e->setFont(SongFont(10.5));
    // The minimum width keeps the title and note boxes the same width, so the labelled rows line
    // up.
    e->setMinimumWidth(360);
    return e;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption) {
    auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(QString::fromUtf8(name));
    c->setFont(SongFont(10.5));
    return c;
}

using app::Warn;

}  // namespace

PrintSettingsDialog::PrintSettingsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmsz"));
    CloseOnlyWithButtons(this);   // no Esc: it closes through its buttons
    setWindowTitle(QStringLiteral("设置"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    auto* lay = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setFont(SongFont(10.5));
    lay->addWidget(SSTab1);

    QWidget* tabs[3];
    QVBoxLayout* tabLayouts[3];
    const char* tabCaptions[3] = {"销售单打印设置", "进库单打印设置", "其它打印设置"};
    for (int i = 0; i < 3; ++i) {
        tabs[i] = new QWidget(SSTab1);
        tabLayouts[i] = new QVBoxLayout(tabs[i]);
        SSTab1->addTab(tabs[i], QString::fromUtf8(tabCaptions[i]));
    }
    auto labelled = [](QWidget* parent, const char* caption, QWidget* box) {
        auto* row = new QHBoxLayout;
        auto* l = new QLabel(QString::fromUtf8(caption), parent);
        l->setFont(SongFont(10.5));
        // The fixed minimum label width makes the boxes of adjacent rows start at the same place.
        l->setMinimumWidth(110);
        row->addWidget(l);
        row->addWidget(box, 1);
        return row;
    };
    // Captures tabs by reference, so it must only be called while the constructor runs.
    auto paperFrame = [&](const PaperFrame& f) {
        return OptionFrame(tabs[f.tab], QString::fromUtf8(f.caption), Option,
                           {{f.a4, "A4"}, {f.b, "21*14 cm"}, {f.c, "21*9.33 cm"}});
    };

    // 1. sales slip
    QWidget* t = tabs[0];
    Text1 = TextBox(t, "Text1", 25);
    Text2 = TextBox(t, "Text2", 115);
    tabLayouts[0]->addLayout(labelled(t, "销售单表头：", Text1));
    tabLayouts[0]->addLayout(labelled(t, "表尾备注文字：", Text2));
    auto* checks = new QHBoxLayout;
    Check1 = CheckBox(t, "Check1", "出库时自动打印");
    Check3 = CheckBox(t, "Check3", "销售开单库存不显示进价");
    checks->addWidget(Check1);
    checks->addWidget(Check3);
    checks->addStretch();
    tabLayouts[0]->addLayout(checks);
    // Options 1 and 2 are the sales style pair that Load sets from salesStyle and Save reads back
    // as Option[1].
    tabLayouts[0]->addWidget(OptionFrame(t, QStringLiteral("销售单打印式样设置"), Option,
                                         {{1, "打印式样一"}, {2, "打印式样二"}}));
    tabLayouts[0]->addWidget(paperFrame(kPaperFrames[0]));
    // Options 17 and 18 are stored under Top16: a checked 18 is saved as "True", and a checked 17
    // as "False".
    tabLayouts[0]->addWidget(OptionFrame(t, QStringLiteral("销售开单时光标默认返回"), Option,
                                         {{17, "业务员编号"}, {18, "添加器械"}}));
    tabLayouts[0]->addStretch();

    // 2. purchase slip
    t = tabs[1];
    Text3 = TextBox(t, "Text3", 25);
    Text4 = TextBox(t, "Text4", 115);
    tabLayouts[1]->addLayout(labelled(t, "进库单表头：", Text3));
    tabLayouts[1]->addLayout(labelled(t, "表尾备注文字：", Text4));
    Check2 = CheckBox(t, "Check2", "入库时自动打印");
    tabLayouts[1]->addWidget(Check2);
    tabLayouts[1]->addWidget(OptionFrame(t, QStringLiteral("进库单打印式样设置"), Option,
                                         {{3, "打印式样一"}, {4, "打印式样二"}}));
    tabLayouts[1]->addWidget(paperFrame(kPaperFrames[1]));
    tabLayouts[1]->addStretch();

    // 3. the other printouts
    for (int i = 2; i < 6; ++i) tabLayouts[2]->addWidget(paperFrame(kPaperFrames[i]));
    tabLayouts[2]->addStretch();

    {
        const auto row = AddButtonRow(lay, this, {{QStringLiteral("确定"), QStringLiteral("Command1")}, {QStringLiteral("取消"), QStringLiteral("Command2")}});
        Command1 = row[0];
        Command2 = row[1];
    }
    // A fixed size constraint makes the dialog take its layout's size and stay that size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(Command1, &QPushButton::clicked, this, &PrintSettingsDialog::Save);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // Runs last because Load indexes Option and uses the Text and Check pointers, so every widget
    // must already exist.
    Load();
}

void PrintSettingsDialog::Load() {
    PrintSettings s;
    if (QString status; !ReadPrintSettings(&s, &status)) {
        // The stored titles and notes may well be there: the read failed,
        // and says why. A save would put empty boxes in their place, so the
        // dialog closes before anything can be typed.
        WarnReadFailed(status, this);
        // Queued so that it runs once exec has started the dialog's event loop. A direct call from
        // the constructor would come before the dialog is shown.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // Without a row of xtsz neither style is chosen.
    if (s.found) {
        Text1->setText(TrimBlanks(s.salesTitle));
        Text2->setText(TrimBlanks(s.salesNote));
        (IsStyleOne(s.salesStyle) ? Option[1] : Option[2])->setChecked(true);
        Check1->setChecked(s.salesAutoPrint == 1);
        Text3->setText(TrimBlanks(s.purchaseTitle));
        Text4->setText(TrimBlanks(s.purchaseNote));
        (IsStyleOne(s.purchaseStyle) ? Option[3] : Option[4])->setChecked(true);
        Check2->setChecked(s.purchaseAutoPrint == 1);
    }
    // Check3 is checked only when Val reads the Top8 setting as 1.
    Check3->setChecked(Val(GetSetting(QStringLiteral("Top8"))) == 1);
    for (const PaperFrame& f : kPaperFrames) {
        const PaperSize paper = PaperSetting(QString::fromUtf8(f.key));
        // B checks the frame's b button, C its c button, and any other value its A4 button. For
        // example, a Top9 of B checks Option[6].
        Option[paper == PaperSize::B ? f.b : paper == PaperSize::C ? f.c : f.a4]->setChecked(true);
    }
    (GetSetting(QStringLiteral("Top16")) == QLatin1String("True") ? Option[18] : Option[17])->setChecked(true);
}

bool PrintSettingsDialog::event(QEvent* e) {
    // Only when it opens: coming back to the dialog (after a message box, or
    // from another application) leaves the tab the user chose.
    if (e->type() == QEvent::Show) {
        // PrintSettingsPage 1 opens the first tab and 2 the second. Other values keep the tab that
        // is currently shown.
        if (PrintSettingsPage == 1) SSTab1->setCurrentIndex(0);
        else if (PrintSettingsPage == 2) SSTab1->setCurrentIndex(1);
    }
    return QDialog::event(e);
}

void PrintSettingsDialog::Save() {
    app::WaitCursor wait;
    const auto style = [](bool one) { return one ? QStringLiteral("True") : QStringLiteral("False"); };
    PrintSettings s;
    s.salesTitle = TrimBlanks(Text1->text());
    s.salesNote = TrimBlanks(Text2->text());
    // With neither style button checked (no xtsz row and no choice made), the style is saved as
    // "False".
    s.salesStyle = style(Option[1]->isChecked());
    s.salesAutoPrint = Check1->isChecked() ? 1 : 0;
    s.purchaseTitle = TrimBlanks(Text3->text());
    s.purchaseNote = TrimBlanks(Text4->text());
    s.purchaseStyle = style(Option[3]->isChecked());
    s.purchaseAutoPrint = Check2->isChecked() ? 1 : 0;
    QString error;
    // When the print settings cannot be written, nothing else is saved and the dialog stays open.
    // The cursor is restored first so the warning box shows the normal cursor.
    if (!WritePrintSettings(s, &error)) {
        wait.Restore();
        Warn(QStringLiteral("保存打印设置失败，没有改变：") + error, this);
        return;
    }
    // The single keys are written only after the print settings succeed, and their results are not
    // checked.
    SaveSetting(QStringLiteral("Top8"), Check3->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    for (const PaperFrame& f : kPaperFrames) {
        // Mirrors Load: b is tested first, then c, and anything else is saved as "a".
        const QString code = Option[f.b]->isChecked()   ? QStringLiteral("b")
                             : Option[f.c]->isChecked() ? QStringLiteral("c")
                                                        : QStringLiteral("a");
        SaveSetting(QString::fromUtf8(f.key), code);
    }
    SaveSetting(QStringLiteral("Top16"), Option[18]->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    wait.Restore();
    accept();
}

// ---------------------------------------------------------------------------

DisplaySettingsDialog::DisplaySettingsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmouthxssz"));
    CloseOnlyWithButtons(this);   // no Esc: it closes through its buttons
    setWindowTitle(QStringLiteral("销售单显示设置"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    auto* lay = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("销售单显示设置"), this);
    QFont f = KaiFont(12);
    f.setBold(true);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    lay->addWidget(heading);
    auto* row = new QHBoxLayout;
    const char* captions[4] = {"批号", "有效期", "生产企业", "注册证号"};
    const int widths[4] = {BatchColumnWidth, ExpiryColumnWidth, MakerColumnWidth, RegNoColumnWidth};
    for (int i = 0; i < 4; ++i) {
        Check1[i] = CheckBox(this, "", captions[i]);
        Check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        // A column shows as checked when its current global width is nonzero.
        Check1[i]->setChecked(widths[i] != 0);
        row->addWidget(Check1[i]);
    }
    lay->addLayout(row);
    {
        const auto row = AddButtonRow(lay, this, {{QStringLiteral("确定"), QStringLiteral("Cmdsave")}, {QStringLiteral("退回 "), QStringLiteral("cmdExit")}});
        Cmdsave = row[0];
        cmdExit = row[1];
    }
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(Cmdsave, &QPushButton::clicked, this, &DisplaySettingsDialog::Save);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

void DisplaySettingsDialog::Save() {
    const int shown[4] = {1500, 1500, 3000, 3000};
    int w[4];
    // A checked box stores 1500 for the first two columns and 3000 for the last two. An unchecked
    // box stores 0.
    for (int i = 0; i < 4; ++i) w[i] = Check1[i]->isChecked() ? shown[i] : 0;

    QString error;
    bool ok = false;
    QString status;
    if (ResultSetPtr rs = RunSql(SqlText("select * from outsz"), status)) {
        if (rs->RecordCount() > 0) {
            rs->MoveFirst();
            // Sets the first four fields of the first row by position, in the same order as the
            // check boxes.
            for (int i = 0; i < 4; ++i) rs->SetField(i, w[i]);
            ok = rs->Update(&error);
        } else {
            // A database without the row gets it now.
            ok = ExecSql(SqlText(QStringLiteral("insert into outsz values (?,?,?,?)"), {w[0], w[1], w[2], w[3]}),
                         &error);
        }
    } else {
        // A failed read is reported through FailureReason and leaves ok false, so nothing is
        // written.
        error = FailureReason(status);
    }
    if (!ok) {
        // Not stored, not shown: the windows go on with the widths stored.
        Warn(QStringLiteral("保存显示设置失败：") + error, this);
        return;
    }
    // The globals change only after the table has been written. On failure the dialog stays open
    // and keeps the widths already in use.
    BatchColumnWidth = w[0];
    ExpiryColumnWidth = w[1];
    MakerColumnWidth = w[2];
    RegNoColumnWidth = w[3];
    accept();
}

}  // namespace app
