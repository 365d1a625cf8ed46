// Start-up and the login dialog.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace app {

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(QWidget* parent = nullptr);

    // Yes once a login succeeded.
    bool OK = false;
    int ClickCount() const { return clicks_; }

    QComboBox* Combo1 = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void OnOK();
    void OnCancel();
    void reject() override;   // the close box: as 取消

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    enum class Attempt { LoggedIn, Refused, NotRead };
    Attempt TryLogin();
    int clicks_ = 0;
};

class MainWindow;

// Whether the database file can be used at all, checked before the login: a
// file that is missing, held by another program, no database, or not one of
// this system (its tables, a user) is refused with a message naming the file
// and the cause. The program then ends.
bool DatabaseReadyForStart(QWidget* parent = nullptr);

// The program's start: the login, then the main window with the cover page,
// the status bar and the commands enabled from the user's flags. Returns the
// main window, or null when the program is to end (no successful login).
MainWindow* StartUp();
// The part of StartUp after a successful login.
MainWindow* OpenMainWindow();

}  // namespace app
