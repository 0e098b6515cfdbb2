#include "tools/measure-window/startup_measure.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <cstdio>

#include "guidance/flash.h"
#include "window/gui.h"
#include "otak.h"
#include "tools/measure-window/process_figures.h"

namespace measure {

namespace {

// Each reading leaps two seconds ahead: the splash's wait ends at its first reading.
std::int32_t leapingClock() {
    static std::int32_t now = 0;
    return now += 2000;
}

}  // namespace

int measureStartup(const otak::SearchOptions& search) {
    QTimer::singleShot(0, [] {
        if (auto* form = qobject_cast<TFlashForm*>(QApplication::activeModalWidget())) form->EnglishButton->click();
    });
    otak::setClockSource(&leapingClock);
    // Qt's quit closes the window, and a closed main window deletes itself.
    QPointer<TForm1> form = new TForm1(nullptr, search);
    const long long workEnds = epochMicroseconds();
    otak::setClockSource(nullptr);
    std::printf("start-up-work-ends-us %lld\n", workEnds);
    form->show();
    QTimer::singleShot(200, [] {
        std::printf("resident %ld kB\n", residentKb());
        QCoreApplication::quit();
    });
    QApplication::exec();
    delete form;
    return 0;
}

}  // namespace measure
