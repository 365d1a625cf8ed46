#include <QApplication>

#include "app/registry.h"
#include "app/shared.h"
#include "app/textutil.h"

int main(int argc, char** argv) {
    app::TuneHeapForLargeLists();
    QApplication a(argc, argv);
    app::InstallFontSubstitutions();
    app::RegisterAllWindows();
    return 0;
}
