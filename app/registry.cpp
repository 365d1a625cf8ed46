/*
 * Maps command names to the windows they open. RegisterAllWindows fills the map once, from the
 * shell and from each module listed by a ModuleRegistration object.
 */
#include "app/registry.h"

#include <QHash>
#include <vector>

#include "app/mainwindow.h"

namespace app {

namespace {
// Function-local statics exist from first use, so static registrations in other files can add to
// them before main runs.
QHash<QString, CommandWindow>& Table() {
    static QHash<QString, CommandWindow> table;
    return table;
}
std::vector<void (*)()>& Modules() {
    static std::vector<void (*)()> modules;
    return modules;
}
}  // namespace

void RegisterWindow(const QString& command, CommandWindow window) {
    Table().insert(command, std::move(window));
}

const CommandWindow* FindCommandWindow(const QString& command) {
    auto it = Table().constFind(command);
    return it == Table().constEnd() ? nullptr : &it.value();
}

ModuleRegistration::ModuleRegistration(void (*registerWindows)()) {
    Modules().push_back(registerWindows);
}

void RegisterAllWindows() {
    // Later calls return at once, so each module registers only once.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterShellWindows();
    for (auto registerWindows : Modules()) registerWindows();
}

}  // namespace app
