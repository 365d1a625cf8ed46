// The main window: menus, toolbar, status bar with the clock, the child-window
// area, and the commands that open every other window.
#pragma once

#include <QDialog>
#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class QToolBar;

namespace app {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QMdiArea* mdiArea() const { return mdi_; }
    // A menu command by its name ("menuyp", "exit"), a toolbar button by its key.
    QAction* MenuCommand(const QString& name) const { return commands_.value(name); }
    QAction* ToolButton(const QString& key) const { return buttons_.value(key); }
    QToolBar* toolBar() const { return toolbar_; }
    QTimer* clockTimer() const { return timer_; }

    // Status bar panels 1 (operator) and 2 (date and time).
    QString StatusText(int panel) const;
    void SetOperator(const QString& name);
    void UpdateClock();

    // Enables every menu command but 退出, and the seven toolbar buttons, from the flags.
    void ApplyPermissions(const QHash<QString, int>& flags);

    // Runs a menu command by its name, as choosing it does.
    void RunCommand(const QString& name);
    void ShowCover();
    void CloseAllChildren();
    // Reads the display column widths from outsz. A read that fails keeps
    // the widths read last; before the first read it uses the delivered ones
    // and says so, once.
    void LoadDisplayWidths();

    // The file the file dialog holds, and the two whole-database commands on it.
    QString dialogFileName;
    void BackupDatabase();
    void RestoreDataBase();

    // Ending and restarting the program (tests replace them).
    static std::function<void()> EndProgram;
    static std::function<bool()> RestartProgram;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void OpenTarget(const QString& command, const QString& form);
    QWidget* ShowWindow(QWidget* w, bool child);
    // typed: the answer the prompt starts with (asked again after a failed look-up).
    void ReturnPrompt(bool purchase, const QString& typed = QString());
    void DoBackup();
    void DoRestore();
    void DoClear();
    void DoHelp();

    QMdiArea* mdi_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QLabel* panel1_ = nullptr;
    QLabel* panel2_ = nullptr;
    QTimer* timer_ = nullptr;
    QHash<QString, QAction*> commands_;
    QHash<QString, QAction*> buttons_;
    bool widthsRead_ = false;     // outsz has been read once
    bool widthsUnread_ = false;   // its first read failed (and was said)
};

// The cover page: one picture filling the child window.
class CoverPage : public QWidget {
    Q_OBJECT
public:
    explicit CoverPage(QWidget* parent = nullptr);
protected:
    void paintEvent(QPaintEvent*) override;
};

// The about box.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

// The date and time text of the status bar ("日期：mm-dd-yyyy  时间：hh:mm:ss").
QString ClockText(const QDateTime& now);

// Registers the shell's own windows (users, settings, cover, about).
void RegisterShellWindows();

}  // namespace app
