#include "app/login.h"

#include "app/dbfile.h"
#include "app/look.h"
#include "app/mainwindow.h"
#include "app/passwords.h"
#include "app/seams.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "app/widgets.h"
#include "app/users.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

LoginDialog::LoginDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("登陆"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    EnableEnterOnButtons();

    auto* lay = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("系统用户登录"), this);
    heading->setFont(SongFont(18));
    heading->setAlignment(Qt::AlignCenter);
    lay->addWidget(heading);

    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    auto* l1 = new QLabel(QStringLiteral("用户名："), frame);
    auto* l2 = new QLabel(QStringLiteral("密  码："), frame);
    l1->setFont(SongFont(12));
    l2->setFont(SongFont(12));
    Combo1 = new QComboBox(frame);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);   // the name is looked up exactly as typed
    Combo1->setFont(SongFont(10.5));
    // The box keeps its width whatever names the list holds, so a long name
    // never stretches the dialog.
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Combo1->setMinimumContentsLength(16);
    Combo1->setFixedWidth(200);
    txtPassword = new QLineEdit(frame);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(20);
    txtPassword->setFont(SongFont(10.5));
    grid->addWidget(l1, 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    lay->addWidget(frame);

    {
        const auto row = AddButtonRow(lay, this, {{QStringLiteral("确定"), QStringLiteral("cmdOK")}, {QStringLiteral("取消"), QStringLiteral("cmdCancel")}});
        cmdOK = row[0];
        cmdCancel = row[1];
    }
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &LoginDialog::OnOK);
    connect(cmdCancel, &QPushButton::clicked, this, &LoginDialog::OnCancel);
    Combo1->installEventFilter(this);
    if (Combo1->lineEdit()) Combo1->lineEdit()->installEventFilter(this);
    txtPassword->installEventFilter(this);

    // The user names, in the order the table delivers them; the first one
    // shown. A list that cannot be read is said so, never left as no users.
    QString status;
    if (ResultSetPtr rs = RunSql(SqlText("select * from info "), status)) {
        const int col = FieldIndex(*rs, QStringLiteral("user_id"));
        for (rs->MoveFirst(); col >= 0 && !rs->IsEOF(); rs->MoveNext())
            Combo1->addItem(TrimBlanks(rs->Text(col)));
        if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
    } else {
        WarnReadFailed(status, this);
    }
}

bool LoginDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (watched == txtPassword) {
                cmdOK->click();
                return true;
            }
            if (watched == Combo1 || watched == Combo1->lineEdit()) {
                txtPassword->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, e);
}

void LoginDialog::keyPressEvent(QKeyEvent* e) {
    // Neither Enter nor Esc has a meaning of its own in this dialog.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

LoginDialog::Attempt LoginDialog::TryLogin() {
    const QString name = Combo1->currentText();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("没有这个用户，请重新输入用户名！"), MsgIcon::Warning, QStringLiteral("警告"),
               MsgButtons::Ok, this);
        Combo1->setFocus();
        return Attempt::Refused;
    }
    QString status;
    ResultSetPtr rs = RunSql(SqlText(QStringLiteral("select * from info where user_id = ?"), {name}), status);
    if (!rs) {
        // The user may well be there: the look-up failed, and says why. The
        // name and the password stay as typed for another try.
        WarnReadFailed(status, this);
        Combo1->setFocus();
        return Attempt::NotRead;
    }
    const int pwCol = FieldIndex(*rs, QStringLiteral("user_password"));
    if (rs->RecordCount() == 0 || pwCol < 0) {
        MsgBox(QStringLiteral("没有这个用户，请重新输入用户名!"), MsgIcon::Warning, QStringLiteral("警告"),
               MsgButtons::Ok, this);
        Combo1->setFocus();
        return Attempt::Refused;
    }
    rs->MoveFirst();
    const QString stored = rs->Text(pwCol);
    const QString typed = txtPassword->text();
    if (!VerifyPassword(typed, stored)) {
        MsgBox(QStringLiteral("输入密码不正确，请重新输入！"), MsgIcon::Warning, QStringLiteral("警告"),
               MsgButtons::Ok, this);
        txtPassword->setFocus();
        txtPassword->clear();
        return Attempt::Refused;
    }
    UserPermissions = ReadPermissions(*rs);
    rs.reset();
    // A password still stored in the clear is replaced by its hashed form.
    if (!IsHashedPassword(stored)) StoreHashedPassword(name, stored, typed);
    OK = true;
    CurrentUserName = TrimBlanks(name);
    return Attempt::LoggedIn;
}

void LoginDialog::OnOK() {
    CurrentUserName.clear();
    const Attempt attempt = TryLogin();
    if (attempt == Attempt::LoggedIn) {
        done(QDialog::Accepted);
        return;
    }
    // A look-up that could not be read is no attempt: only the user's own
    // refused attempts count toward the three that end the program.
    if (attempt == Attempt::NotRead) return;
    if (++clicks_ >= 3) {
        clicks_ = 0;
        done(QDialog::Rejected);
    }
}

void LoginDialog::OnCancel() {
    OK = false;
    done(QDialog::Rejected);
}

void LoginDialog::reject() {
    OnCancel();
}

MainWindow* OpenMainWindow() {
    auto* w = new MainWindow;
    MainForm = w;
    w->showMaximized();
    w->LoadDisplayWidths();
    w->ShowCover();
    w->SetOperator(CurrentUserName);
    w->UpdateClock();
    w->ApplyPermissions(UserPermissions);
    return w;
}

bool DatabaseReadyForStart(QWidget* parent) {
    // The check a restore makes of the file it takes in.
    const QString path = ConnectionString();
    QString why;
    if (IsSystemDatabase(path, &why)) return true;
    MsgBox(QStringLiteral("不能使用数据库文件 ") + QDir::toNativeSeparators(path) + QStringLiteral("：") + why,
           MsgIcon::Critical, kWarningTitle, MsgButtons::Ok, parent);
    return false;
}

MainWindow* StartUp() {
    bool ok;
    {
        LoginDialog login;
        login.exec();
        ok = login.OK;
    }
    if (!ok) return nullptr;
    return OpenMainWindow();
}

}  // namespace app
