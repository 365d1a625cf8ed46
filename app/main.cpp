#include <QApplication>

#include "app/registry.h"
#include "app/textutil.h"

int main(int argc, char** argv) {
    QApplication a(argc, argv);
    app::InstallFontSubstitutions();
    app::RegisterAllWindows();
    return 0;
}
