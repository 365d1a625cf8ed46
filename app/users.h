// Users and permissions: the user dialog, the password change, and the helpers
// that read a user's row of info by column name.
#pragma once

#include "app/shared.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <map>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace app {

// The position of a column in a result set by its name (any letter case), or -1.
int FieldIndex(const ResultSet& rs, const QString& name);
// The permission flags of the current row, each read from its column by name
// (a missing or empty column reads as 0).
QHash<QString, int> ReadPermissions(const ResultSet& rs);
// Replaces a password stored in the clear by the hashed form of the password
// typed (which matched it). false when the row could not be written.
bool StoreHashedPassword(const QString& userId, const QString& plainStored, const QString& typed);

// The statements of the users list.
SqlText AllUsersQuery();                       // "select user_id from info"
SqlText OneUserQuery(const QString& name);     // user_id of one user
SqlText UserRowQuery(const QString& name);     // the whole row of one user

// The user dialog: add (UserEditMode 1) or modify (2) one user and its flags.
class UserDialog : public QDialog {
    Q_OBJECT
public:
    explicit UserDialog(QWidget* parent = nullptr);

    SqlText txtSQL;                       // mode 2: the row of the user to modify
    std::function<void()> onSaved;        // refreshes the users list after a save

    QLineEdit* Text1[3] = {};             // own password, new password, repetition
    QLineEdit* Text2 = nullptr;           // the user's name
    std::map<int, QCheckBox*> Check1;     // 0..8, 10..37; 11 is hidden
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Wrong own-password entries since the program started (closes at 3).
    static int WrongPasswordCount;

    // The flag column that check box i sets.
    static QString FlagOfBox(int i);

    void Save();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Load();
    bool loaded_ = false;
    int mode_ = 1;
    QString storedPassword_;              // mode 2: the stored value read
};

// The password change of the logged-in user.
class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasswordDialog(QWidget* parent = nullptr);

    QLineEdit* Text1[3] = {};             // current, new, repetition
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    static int WrongPasswordCount;

    void Save();
};

}  // namespace app
