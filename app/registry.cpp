#include "app/registry.h"

#include "catalogue/catalogue.h"

#include <QHash>

#include "app/mainwindow.h"

namespace app {

namespace {
QHash<QString, CommandWindow>& Table() {
    static QHash<QString, CommandWindow> table;
    return table;
}
}  // namespace

void RegisterWindow(const QString& command, CommandWindow window) {
    Table().insert(command, std::move(window));
}

const CommandWindow* FindCommandWindow(const QString& command) {
    auto it = Table().constFind(command);
    return it == Table().constEnd() ? nullptr : &it.value();
}

// Each subsystem adds its Register... call here.
void RegisterAllWindows() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterShellWindows();
    catalogue::RegisterCatalogueWindows();
}

}  // namespace app
