// The process entry: the application object, the main window (whose constructor runs the
// whole start-up), the credits window, the teacher window, then the event loop. Asked from
// outside to end (a signal, the window manager's close while a box is up), the game ends as
// when its window is closed; the windows go before the application does.
#include <QApplication>
#include <QPointer>

#include <exception>
#include <memory>
#include <optional>

#include "window/endrequests.h"
#include "window/gui.h"
#include "guidance/penyumbang.h"
#include "platform/dialogs.h"
#include "platform/displayguard.h"
#include "platform/identity.h"
#include "platform/largepages.h"
#include "guidance/teacher.h"

int main(int argc, char** argv) {
    // Qt decides which display to use, by its own rules (its command-line options, then the
    // environment); when that display cannot be used, the guard says so and ends the process.
    std::optional<QApplication> application;
    {
        const plat::DisplayGuard guard("rimbul");
        application.emplace(argc, argv);
    }
    plat::setDesktopIdentity();
    // The computer's search, for every level and the hint, uses the machine's cores but one,
    // which is left for the window, as far as more threads still pay; its table is backed by
    // large pages.
    otak::SearchOptions search;
    search.threads = otak::helpfulSearchThreads();
    search.adviseMemory = plat::adviseLargePages;
    EndRequests endRequests;
    QPointer<TForm1> Form1;
    // The credits and teacher windows outlive the main window, which only points at them.
    std::unique_ptr<TPenyumbangForm> credits;
    std::unique_ptr<TCikgu> teacher;
    try {
        // The settings chosen last time, in the desktop's usual place.
        Form1 = new TForm1(nullptr, search, prefs::desktopSettingsFile());
        endRequests.attach(Form1);
        credits = std::make_unique<TPenyumbangForm>();
        teacher = std::make_unique<TCikgu>();
        Form1->AttachTeacher(teacher.get());
        Form1->AttachCredits(credits.get());
        Form1->show();
        // A game file named on the command line (the desktop's "Open With") opens once the
        // language is chosen; one that cannot be read says so over the usual first game.
        const QStringList arguments = QCoreApplication::arguments();
        if (arguments.size() > 1 && !endRequests.requested()) Form1->OpenGameFile(arguments.at(1));
        // A close while its box was up closed the window already: no event loop is wanted.
        if (Form1 && Form1->isVisible() && !endRequests.requested()) QApplication::exec();
    } catch (const std::exception& error) {
        plat::showErrorBox(QString::fromLocal8Bit(error.what()));
    }
    // Closed, the main window is only hidden until the event loop would have deleted it.
    delete Form1;
    return 0;
}
