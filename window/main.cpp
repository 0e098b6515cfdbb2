// The process entry: the application object, the main window (whose constructor runs the
// whole start-up), the credits window, the teacher window, then the event loop.
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <optional>
#include <string>

#include "flash.h"
#include "gui.h"
#include "measureplay.h"
#include "penyumbang.h"
#include "platform/dialogs.h"
#include "platform/displayguard.h"
#include "platform/identity.h"
#include "teacher.h"

namespace {

// For tools/measure-startup: the resident memory once the window is up, then stop.
void reportResidentMemoryAndQuit() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) std::fprintf(stderr, "resident %s\n", line.c_str() + 6);
    }
    QCoreApplication::quit();
}

// For tools/measure-startup: the language question is answered at once, so that only the
// program's own work is timed.
void answerLanguageAtOnce() {
    QTimer::singleShot(0, [] {
        if (auto* form = qobject_cast<TFlashForm*>(QApplication::activeModalWidget())) form->EnglishButton->click();
    });
}

}  // namespace

int main(int argc, char** argv) {
    // Qt decides which display to use, by its own rules (its command-line options, then the
    // environment); when that display cannot be used, the guard says so and ends the process.
    std::optional<QApplication> application;
    {
        const plat::DisplayGuard guard("rimbul");
        application.emplace(argc, argv);
    }
    plat::setDesktopIdentity();
    const bool measuring = std::getenv("RIMBUL_MEASURE_STARTUP") != nullptr;
    if (measuring || playMeasurementWanted()) answerLanguageAtOnce();
    try {
        auto* Form1 = new TForm1;
        Penyumbang = new TPenyumbangForm;
        Cikgu = new TCikgu;
        Form1->AttachTeacher();
        Form1->show();
        if (measuring) QTimer::singleShot(200, &reportResidentMemoryAndQuit);
        if (playMeasurementWanted()) startPlayMeasurement(*Form1);
        QApplication::exec();
    } catch (const std::exception& error) {
        plat::showErrorBox(QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
