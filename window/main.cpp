// The process entry: the application object, the main window (whose constructor runs the
// whole start-up), the credits window, then the event loop.
#include <QApplication>
#include <QProcessEnvironment>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "gui.h"
#include "penyumbang.h"
#include "platform/dialogs.h"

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

// For tools/measure-startup: the resident memory once the window is up, then stop.
void reportResidentMemoryAndQuit() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) std::fprintf(stderr, "resident %s\n", line.c_str() + 6);
    }
    QCoreApplication::quit();
}

}  // namespace

int main(int argc, char** argv) {
    if (!displayAvailable()) {
        std::fprintf(stderr, "rimbul: no display found: set DISPLAY (or WAYLAND_DISPLAY), or run under xvfb-run\n");
        return 2;
    }
    QApplication application(argc, argv);
    try {
        auto* Form1 = new TForm1;
        Penyumbang = new TPenyumbangForm;
        Form1->show();
        if (std::getenv("RIMBUL_MEASURE_STARTUP")) QTimer::singleShot(200, &reportResidentMemoryAndQuit);
        QApplication::exec();
    } catch (const std::exception& error) {
        plat::showErrorBox(QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
