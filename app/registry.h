// Which window each main-window command opens. Subsystems register their
// windows at start-up; the main window looks them up when a command is chosen.
#pragma once

#include <QString>
#include <functional>

#include "app/shared.h"

class QWidget;

namespace app {

struct CommandWindow {
    // Makes the window (with the parent given) and sets whatever it needs
    // before it is shown (a list window's txtSQL, for instance).
    std::function<QWidget*(QWidget* parent)> create;
    // true: a child window inside the main window (lists); false: modal.
    bool child = true;
    // Optional: sets the window's public txtSQL to a statement that the opener
    // builds at the moment (with its bound values), after create and before
    // the window is shown; the window runs it when it is shown.
    std::function<void(QWidget* window, const SqlText& sql)> setTxtSql;
    // Optional: the statement the window opens on (a list's show-all
    // statement), given to setTxtSql when a main-window command opens it; the
    // window itself is its only source.
    std::function<SqlText()> showAll;
};

// `command` is the main-window command's name ("menuyp"); the main window also
// looks a window up by its form name ("frmyp") when the command has none.
void RegisterWindow(const QString& command, CommandWindow window);
const CommandWindow* FindCommandWindow(const QString& command);

// Registers every subsystem's windows (called once by the program and the tests).
void RegisterAllWindows();

// A module names its registration function once, at namespace scope:
//     static const app::ModuleRegistration registration(&RegisterPartnerWindows);
// RegisterAllWindows then calls it; the shell names no module.
struct ModuleRegistration {
    explicit ModuleRegistration(void (*registerWindows)());
};

}  // namespace app
