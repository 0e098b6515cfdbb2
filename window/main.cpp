// The process entry: the application object, the main window (whose constructor runs the
// whole start-up), the credits window, the teacher window, then the event loop.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "gui.h"
#include "penyumbang.h"
#include "platform/dialogs.h"
#include "platform/identity.h"
#include "teacher.h"

namespace {

// Qt aborts when it finds no display; say what to do instead.
bool displayAvailable() {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!displayAvailable()) {
        std::fprintf(stderr, "rimbul: no display found: set DISPLAY (or WAYLAND_DISPLAY), or run under xvfb-run\n");
        return 2;
    }
    QApplication application(argc, argv);
    plat::setDesktopIdentity();
    // The computer's search uses the machine's cores; its threads are made before any search.
    otak::setSearchThreads(otak::helpfulSearchThreads());
    try {
        auto* Form1 = new TForm1;
        Penyumbang = new TPenyumbangForm;
        Cikgu = new TCikgu;
        Form1->AttachTeacher();
        Form1->show();
        QApplication::exec();
    } catch (const std::exception& error) {
        plat::showErrorBox(QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
