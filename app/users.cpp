#include "app/users.h"

#include "app/passwords.h"
#include "app/look.h"
#include "app/seams.h"
#include "app/textutil.h"
#include "app/widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace app {

int FieldIndex(const ResultSet& rs, const QString& name) {
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (rs.FieldName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QHash<QString, int> ReadPermissions(const ResultSet& rs) {
    QHash<QString, int> flags;
    for (const QString& column : PermissionColumns()) {
        const int i = FieldIndex(rs, column);
        flags.insert(column, i < 0 ? 0 : int(Val(TrimBlanks(rs.Text(i)))));
    }
    return flags;
}

bool StoreHashedPassword(const QString& userId, const QString& plainStored, const QString& typed) {
    ResultSetPtr rs = RunSql(SqlText(QStringLiteral("select user_password from info where user_id = ? and "
                                                    "user_password = ?"),
                                     {userId, plainStored}));
    if (!rs || rs->RecordCount() == 0) return false;
    rs->MoveFirst();
    QString hashed;
    try {
        hashed = MakeStoredPassword(typed);
    } catch (const std::exception&) {
        // No memory for the hash now: the password stays as it is stored,
        // and the login goes on.
        return false;
    }
    rs->SetField(0, hashed);
    return rs->Update();
}

SqlText AllUsersQuery() {
    return SqlText(QStringLiteral("select user_id from info"));
}
SqlText OneUserQuery(const QString& name) {
    return SqlText(QStringLiteral("select user_id from info where user_id = ?"), {name});
}
SqlText UserRowQuery(const QString& name) {
    return SqlText(QStringLiteral("select * from info where user_id = ?"), {name});
}

namespace {

QLineEdit* PasswordBox(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(20);
    e->setFont(SongFont(10.5));
    return e;
}

// The 确定/取消 row of the user dialogs; 取消 closes the dialog.
void AddOkCancel(QDialog* dialog, QBoxLayout* lay, QPushButton** ok, QPushButton** cancel) {
    const auto row = AddButtonRow(lay, dialog, {{QStringLiteral("确定"), QStringLiteral("cmdOK")},
                                                {QStringLiteral("取消"), QStringLiteral("cmdCancel")}});
    *ok = row[0];
    *cancel = row[1];
    dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
    QObject::connect(*cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

QLabel* Label(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(SongFont(10.5));
    return l;
}

using app::Warn;

// The logged-in user's row (its password only, writable) when the typed
// password is theirs. Otherwise refuses as both user dialogs do: the box is
// emptied, and the third wrong password in a row closes the dialog. A row
// that cannot be read is said so and is no wrong password: the box keeps
// what was typed and nothing is counted.
ResultSetPtr CheckOwnPassword(QDialog* dialog, QLineEdit* box, int& wrongCount) {
    QString status;
    ResultSetPtr rs = RunSql(SqlText(QStringLiteral("select user_password from info where user_id = ?"),
                                     {CurrentUserName}),
                             status);
    if (!rs) {
        WarnReadFailed(status, dialog);
        box->setFocus();
        return nullptr;
    }
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        if (VerifyPassword(box->text(), rs->Text(0))) return rs;
    }
    Warn(QStringLiteral("请输入正确的登陆密码!"), dialog);
    box->setFocus();
    box->clear();
    if (++wrongCount >= 3) {
        wrongCount = 0;
        dialog->reject();
    }
    return nullptr;
}

const char* const kBoxCaptions[38] = {
    "修改密码", "用户管理", "清空数据", "备份数据", "恢复数据", "系统封面", "销售单打印设置",
    "进库单打印设置", "销售单显示设置", nullptr, "器械分类", "器械分类", "计量单位", "器械信息",
    "供应商", "客户", "业务员", "仓库", "采购计划", "进货入库", "进货退单", "进货单查看",
    "进货统计查询", "销售开单", "销售退单", "销售单查看", "销售统计查询", "利润结算", "库存调整",
    "调价历史", "数量调整历史", "库存报警", "有效期报警", "库存统计查询", "器械报损", "流通费用",
    "帮助", "关于本系统"};

// The five columns of the frame: group captions and their boxes; -1 is the gap
// before a second group in the same column.
struct BoxColumn {
    const char* caption;
    std::vector<int> boxes;
    const char* secondCaption;
    std::vector<int> secondBoxes;
};
const BoxColumn kColumns[] = {
    {"系统设置", {0, 1, 2, 3, 4, 5, 6, 7, 8}, nullptr, {}},
    {"基本信息设置", {10, 12, 13, 14, 15, 16, 17}, nullptr, {}},
    {"进货信息管理", {18, 19, 20, 21, 22}, "其它支出", {34, 35}},
    {"销售信息管理", {23, 24, 25, 26, 27}, "帮助", {36, 37}},
    {"库存信息管理", {28, 29, 30, 31, 32, 33}, nullptr, {}},
};

}  // namespace

int UserDialog::WrongPasswordCount = 0;
int PasswordDialog::WrongPasswordCount = 0;

QString UserDialog::FlagOfBox(int i) {
    return PermissionColumns().value(i < 9 ? i : i - 1);
}

UserDialog::UserDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLoginaddyh"));
    CloseOnlyWithButtons(this);   // no Esc: it closes through its buttons
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    auto* lay = new QVBoxLayout(this);

    auto* boxes = new QGridLayout;
    Text1[0] = PasswordBox(this);
    Text2 = new QLineEdit(this);
    Text2->setFont(SongFont(10.5));
    Text1[1] = PasswordBox(this);
    Text1[2] = PasswordBox(this);
    Text1[0]->setObjectName(QStringLiteral("Text1_0"));
    Text1[1]->setObjectName(QStringLiteral("Text1_1"));
    Text1[2]->setObjectName(QStringLiteral("Text1_2"));
    Text2->setObjectName(QStringLiteral("Text2"));
    boxes->addWidget(Label(QStringLiteral("系统登录密码："), this), 0, 0);
    boxes->addWidget(Text1[0], 0, 1);
    boxes->addWidget(Label(QStringLiteral("新用户名："), this), 0, 2);
    boxes->addWidget(Text2, 0, 3);
    boxes->addWidget(Label(QStringLiteral("新用户密码："), this), 1, 0);
    boxes->addWidget(Text1[1], 1, 1);
    boxes->addWidget(Label(QStringLiteral("验证密码："), this), 1, 2);
    boxes->addWidget(Text1[2], 1, 3);
    lay->addLayout(boxes);

    auto* frame = new QGroupBox(QStringLiteral("权限设置"), this);
    frame->setFont(SongFont(10.5));
    auto* cols = new QHBoxLayout(frame);
    cols->setSpacing(16);   // the group captions never run into each other
    for (const BoxColumn& c : kColumns) {
        auto* col = new QVBoxLayout;
        auto addGroup = [&](const char* caption, const std::vector<int>& list) {
            auto* head = new QLabel(QString::fromUtf8(caption), frame);
            QFont f = SongFont(10.5);
            f.setBold(true);
            head->setFont(f);
            col->addWidget(head);
            for (int i : list) {
                auto* b = new QCheckBox(QString::fromUtf8(kBoxCaptions[i]), frame);
                b->setObjectName(QStringLiteral("Check1_%1").arg(i));
                b->setFont(SongFont(10.5));
                Check1[i] = b;
                col->addWidget(b);
            }
        };
        addGroup(c.caption, c.boxes);
        if (c.secondCaption) {
            col->addSpacing(16);
            addGroup(c.secondCaption, c.secondBoxes);
        }
        col->addStretch();
        cols->addLayout(col);
    }
    // The second 器械分类 flag: never shown, never changed by the user.
    auto* hidden = new QCheckBox(QString::fromUtf8(kBoxCaptions[11]), frame);
    hidden->setObjectName(QStringLiteral("Check1_11"));
    hidden->hide();
    Check1[11] = hidden;
    lay->addWidget(frame);

    AddOkCancel(this, lay, &cmdOK, &cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &UserDialog::Save);
}

void UserDialog::showEvent(QShowEvent* e) {
    if (!loaded_) {
        loaded_ = true;
        Load();
    }
    QDialog::showEvent(e);
}

void UserDialog::Load() {
    mode_ = UserEditMode == 2 ? 2 : 1;
    setWindowTitle(mode_ == 2 ? QStringLiteral("用户修改") : QStringLiteral("用户添加"));
    if (mode_ != 2) return;
    // A modify never renames: without the user's row there is nothing to save.
    MakeReadOnly(Text2);
    QString status;
    ResultSetPtr rs = RunSql(txtSQL, status);
    if (!rs) {
        // The user may well be there: the read failed, and says why. Nothing
        // was typed yet, and a dialog without the user's row has nothing to
        // modify: it closes.
        WarnReadFailed(status, this);
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    if (rs->RecordCount() == 0) return;
    rs->MoveFirst();
    const int idCol = FieldIndex(*rs, QStringLiteral("user_id"));
    const int pwCol = FieldIndex(*rs, QStringLiteral("user_password"));
    if (idCol < 0 || pwCol < 0) return;
    Text2->setText(TrimBlanks(rs->Text(idCol)));
    // The stored password is kept, never shown: the boxes stay empty and an
    // untouched password writes the stored value back unchanged.
    storedPassword_ = rs->Text(pwCol);
    const QHash<QString, int> flags = ReadPermissions(*rs);
    for (auto& [i, box] : Check1) box->setChecked(flags.value(FlagOfBox(i)) != 0);
}

void UserDialog::Save() {
    if (!CheckOwnPassword(this, Text1[0], WrongPasswordCount)) return;
    const QString name = TrimBlanks(Text2->text());
    if (name.isEmpty()) {
        Warn(QStringLiteral("用户名不能为空!"), this);
        Text2->setFocus();
        return;
    }
    const QString pw1 = TrimBlanks(Text1[1]->text());
    const QString pw2 = TrimBlanks(Text1[2]->text());
    const bool keepStored = mode_ == 2 && !storedPassword_.isEmpty() && Text1[1]->text().isEmpty() &&
                            Text1[2]->text().isEmpty();
    if (!keepStored) {
        if (pw1.isEmpty()) {
            Warn(QStringLiteral("密码不能为空!"), this);
            Text1[1]->setFocus();
            return;
        }
        if (pw1 != pw2) {
            Warn(QStringLiteral("两次输入的密码不一致!"), this);
            Text1[2]->setFocus();
            Text1[2]->clear();
            return;
        }
    }
    QStringList columns{QStringLiteral("user_id"), QStringLiteral("user_password")};
    QVariantList values{name, keepStored ? storedPassword_ : MakeStoredPassword(pw1)};
    for (int i = 0; i < 38; ++i) {
        if (i == 9) continue;
        columns << FlagOfBox(i);
        values << (Check1.at(i)->isChecked() ? 1 : 0);
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    {
        // The check that a new name is free and the write see one state of
        // the database; a check that cannot be read stores nothing and is
        // said as the save's failure, everything typed kept.
        Transaction t;
        if (mode_ == 1) {
            ResultSetPtr rs = RunSql(OneUserQuery(name));
            if (rs && rs->RecordCount() > 0) {
                t.Rollback();
                Warn(QStringLiteral("此用户已经存在请重新输入用户名！"), this);
                Text2->setFocus();
                return;
            }
        }
        ExecSql(SqlText(QStringLiteral("delete from info where user_id = ?"), {name}));
        ExecSql(SqlText(QStringLiteral("insert into info (%1) values (%2)")
                            .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                        values));
        if (!t.Commit()) {
            Warn(QStringLiteral("保存用户失败，没有改变：") + t.Error(), this);
            return;
        }
    }
    if (mode_ == 1)
        MsgBox(QStringLiteral("添加用户成功!"), MsgIcon::Warning, QStringLiteral("添加"), MsgButtons::Ok, this);
    else
        MsgBox(QStringLiteral("修改用户成功!"), MsgIcon::Warning, QStringLiteral("修改"), MsgButtons::Ok, this);
    if (onSaved) onSaved();
    accept();
}

PasswordDialog::PasswordDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLoginmimaxg"));
    CloseOnlyWithButtons(this);   // no Esc: it closes through its buttons
    setWindowTitle(QStringLiteral("修改秘密"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    auto* lay = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const char* captions[3] = {"输入登录密码：", "输入新密码：", "验证新密码："};
    for (int i = 0; i < 3; ++i) {
        Text1[i] = PasswordBox(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        grid->addWidget(Label(QString::fromUtf8(captions[i]), this), i, 0);
        grid->addWidget(Text1[i], i, 1);
    }
    lay->addLayout(grid);
    AddOkCancel(this, lay, &cmdOK, &cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &PasswordDialog::Save);
}

void PasswordDialog::Save() {
    ResultSetPtr rs = CheckOwnPassword(this, Text1[0], WrongPasswordCount);
    if (!rs) return;
    const QString pw1 = TrimBlanks(Text1[1]->text());
    const QString pw2 = TrimBlanks(Text1[2]->text());
    if (pw1.isEmpty()) {
        rs.reset();
        Warn(QStringLiteral("新密码不能为空!"), this);
        Text1[1]->setFocus();
        return;
    }
    if (pw1 != pw2) {
        rs.reset();
        Warn(QStringLiteral("两次输入的新密码不一致!"), this);
        Text1[2]->setFocus();
        Text1[2]->clear();
        return;
    }
    rs->SetField(0, MakeStoredPassword(pw1));
    QString error;
    const bool written = rs->Update(&error);
    rs.reset();
    if (!written) {
        Warn(QStringLiteral("修改密码失败：") + error, this);
        return;
    }
    MsgBox(QStringLiteral("密码修改成功!"), MsgIcon::Warning, QStringLiteral("修改密码"), MsgButtons::Ok, this);
    accept();
}

}  // namespace app
