// The program: the login, then the main window until the program ends.
#include "app/login.h"
#include "app/look.h"
#include "app/mainwindow.h"
#include "app/pictures.h"
#include "app/registry.h"
#include "app/seams.h"
#include "app/shared.h"
#include "app/textutil.h"

#include <QApplication>
#include <exception>
#include <memory>

int main(int argc, char* argv[]) {
    app::TuneHeapForLargeLists();
    app::UseChineseLocale();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("昀岫软件"));
    QApplication::setWindowIcon(app::AppIcon());
    app::InstallLook(qapp);
    app::RegisterAllWindows();

    // Whatever goes wrong ends in a message, never in an abort: a file that
    // cannot be used is refused before the login, and a failure nobody
    // handled (memory exhausted, say) is named before the program ends.
    try {
        if (!app::DatabaseReadyForStart()) return 1;
        // The login dialog closing must not end the program before the main window shows.
        QApplication::setQuitOnLastWindowClosed(false);
        std::unique_ptr<app::MainWindow> main(app::StartUp());
        if (!main) return 0;   // no successful login: the program ends
        QApplication::setQuitOnLastWindowClosed(true);
        return qapp.exec();
    } catch (const std::exception& e) {
        app::MsgBox(QStringLiteral("程序出错，即将退出：") + QString::fromLocal8Bit(e.what()), app::MsgIcon::Critical,
                    app::kWarningTitle);
        return 1;
    }
}
