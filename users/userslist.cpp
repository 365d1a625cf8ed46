// The users list frmyhgl: a member of the master-data list pattern over info,
// adding, modifying and deleting through the shell's user dialog.
#include "users/userslist.h"

#include "app/registry.h"
#include "app/shared.h"
#include "app/textutil.h"
#include "app/users.h"
#include "forms/listwindow.h"

namespace users {

using namespace app;

const forms::ListConfig& UsersListConfig() {
    static const forms::ListConfig config = [] {
        forms::ListConfig s;
        s.formName = QStringLiteral("frmyhgl");
        s.caption = QStringLiteral("用户管理");
        s.title = QStringLiteral("用  户  信  息 ");
        s.kaiTitle = true;
        s.columns = {{QStringLiteral("用户名称"), 2000}};
        s.showAll = {QStringLiteral("select user_id from info "), QString(), QString()};
        s.keyboardCommands = false;
        s.focusGridAfterDelete = false;   // the grid never takes the focus by itself
        s.addCaption = QStringLiteral("添加");
        s.editMode = &UserEditMode;
        s.editor = [](QWidget* parent, const SqlText& record, forms::RecordView* view) -> QDialog* {
            auto* d = new UserDialog(parent);
            d->txtSQL = record;
            d->onSaved = [view] {   // the dialog refreshes the list with its own statement
                view->txtSQL = AllUsersQuery();
                view->ShowData();
            };
            return d;
        };
        s.recordSelect = QStringLiteral("select * from info where user_id = ?");
        s.deletePrompt = QStringLiteral("确实要删除用户名为");
        // The logged-in user cannot be deleted, so info never becomes empty here.
        s.deleteRefusal = [](const QString& key, QString* failed) -> QString {
            QString status;
            ResultSetPtr rs = RunSql(UserRowQuery(key), status);
            if (!rs) {
                *failed = status;   // whether it is the logged-in user is not known
                return QString();
            }
            const int col = FieldIndex(*rs, QStringLiteral("user_id"));
            for (rs->MoveFirst(); col >= 0 && !rs->IsEOF(); rs->MoveNext())
                // user_id compares without regard to letter case, as the table does
                if (TrimBlanks(rs->Text(col)).compare(CurrentUserName, Qt::CaseInsensitive) == 0)
                    return QStringLiteral("这是目前登陆用户,不能进行删除操作！");
            return QString();
        };
        s.deleteStatement = QStringLiteral("delete from info where user_id = ?");
        s.query.caption = QStringLiteral("查询定位");
        s.query.prompt = QStringLiteral("请输入要查询的用户名称");
        s.query.condition = QStringLiteral("user_id=?");
        s.query.focusGrid = false;
        s.exportTitleColumn = 0;
        s.frameWidth = 5115;
        return s;
    }();
    return config;
}

namespace {

void RegisterUsersList() { RegisterWindow(QStringLiteral("menuaddyh"), forms::ListCommand(&UsersListConfig)); }

const ModuleRegistration registration(&RegisterUsersList);

}  // namespace

}  // namespace users
