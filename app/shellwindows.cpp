// The shell's own windows, found by the main window like every other window.
#include "app/mainwindow.h"
#include "app/registry.h"
#include "app/settingsdialogs.h"
#include "app/users.h"

namespace app {

// Each registration pairs a menu command name with a factory that builds the window under the
// given parent; the flag after it is true only for the cover page, and every entry leaves the last
// value empty.
void RegisterShellWindows() {
    RegisterWindow(QStringLiteral("menuxgmm"), {[](QWidget* p) { return new PasswordDialog(p); }, false, {}});
    RegisterWindow(QStringLiteral("menubfm"), {[](QWidget* p) { return new CoverPage(p); }, true, {}});
    RegisterWindow(QStringLiteral("menudysz"), {[](QWidget* p) { return new PrintSettingsDialog(p); }, false, {}});
    // A second command name opens the same print settings dialog as the one above.
    RegisterWindow(QStringLiteral("menujdysz"), {[](QWidget* p) { return new PrintSettingsDialog(p); }, false, {}});
    RegisterWindow(QStringLiteral("menuxshisz"),
                   {[](QWidget* p) { return new DisplaySettingsDialog(p); }, false, {}});
    RegisterWindow(QStringLiteral("meunabout"), {[](QWidget* p) { return new AboutBox(p); }, false, {}});
}

}  // namespace app
