// Ending the game while it is busy: the window closed, SIGTERM (a desktop's logout, `kill`)
// and SIGINT (Ctrl+C), each while the computer thinks, while its move glides, while the
// captures blink before the release, and with the about box up. Every one ends the event
// loop the game runs in, with the search stopped, the box gone and the window closed.
#include <QPointer>
#include <QTimer>

#include <csignal>
#include <ostream>

#include "window/endrequests.h"
#include "tests/window/play_fixture.h"
#include "session/gesture.h"

namespace windowtest {
namespace {

enum class Way { CloseWindow, Sigterm, Sigint };
enum class Moment { Thinking, Gliding, BlinkingCaptures, AboutBoxUp };

std::string nameOf(Way way) {
    switch (way) {
    case Way::CloseWindow:
        return "ClosingTheWindow";
    case Way::Sigterm:
        return "Sigterm";
    case Way::Sigint:
        return "Sigint";
    }
    return "";
}

std::string nameOf(Moment moment) {
    switch (moment) {
    case Moment::Thinking:
        return "WhileTheComputerThinks";
    case Moment::Gliding:
        return "WhileItsMoveGlides";
    case Moment::BlinkingCaptures:
        return "WhileTheCapturesBlink";
    case Moment::AboutBoxUp:
        return "WithTheAboutBoxUp";
    }
    return "";
}

void PrintTo(Way way, std::ostream* out) { *out << nameOf(way); }
void PrintTo(Moment moment, std::ostream* out) { *out << nameOf(moment); }

class EndWhileBusy : public PlayTest, public ::testing::WithParamInterface<std::tuple<Way, Moment>> {
protected:
    void TearDown() override {
        // Closed, the window is deleted by the event loop, or waits for it.
        mouse.reset();
        probe.reset();
        [[maybe_unused]] TForm1* closing = form.release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete watched.data();
        PlayTest::TearDown();
    }

    void reach(Moment moment) {
        if (moment == Moment::Thinking) holdThinking();
        QTest::mouseClick(form->computerPlayButton, Qt::LeftButton);
        if (moment == Moment::Thinking) {
            ASSERT_TRUE(probe->game.computerThinking());
            ASSERT_TRUE(workerComesToTheHold());
            return;
        }
        awaitReply();
        step(100);                                  // the press
        if (moment != Moment::Gliding) step(1100);  // the glide's end
        ASSERT_EQ(probe->inGame.animPhase, moment == Moment::Gliding ? session::Gliding : session::Releasing);
    }

    static void end(Way way) {
        switch (way) {
        case Way::CloseWindow:
            break;
        case Way::Sigterm:
            std::raise(SIGTERM);
            return;
        case Way::Sigint:
            std::raise(SIGINT);
            return;
        }
    }

    // Runs the event loop as the process entry does, ends it the given way once it runs (the
    // about box up first, if asked), and returns the loop's status: 0 when the end ended it,
    // 99 when it was still running twenty seconds later.
    int runAndEnd(Way way, bool aboutBox) {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(20000);
        auto finish = [this, way] {
            if (way == Way::CloseWindow) form->close();
            end(way);
        };
        QTimer::singleShot(0, form.get(), [this, aboutBox, finish] {
            if (!aboutBox) {
                finish();
                return;
            }
            QTimer::singleShot(0, form.get(), [this, finish] {
                EXPECT_EQ(QApplication::activeModalWidget(), probe->flashForm) << "the about box is up";
                finish();
            });
            form->PerihalMenu->action()->trigger();
        });
        return QApplication::exec();
    }

    QPointer<TForm1> watched;  // the window, until the event loop deletes it
};

TEST_P(EndWhileBusy, EndsTheEventLoopWithTheSearchStoppedAndTheBoxGone) {
    const auto [way, moment] = GetParam();
    startPlaying();
    EndRequests endRequests;
    endRequests.attach(form.get());
    reach(moment == Moment::AboutBoxUp ? Moment::Thinking : moment);

    watched = form.get();
    EXPECT_EQ(runAndEnd(way, moment == Moment::AboutBoxUp), 0) << "the event loop went on";
    EXPECT_TRUE(watched.isNull() || !watched->isVisible()) << "the window is still up";
    EXPECT_TRUE(watched.isNull() || !TForm1Probe(*watched).game.computerThinking());
    EXPECT_TRUE(watched.isNull() || !TForm1Probe(*watched).game.search().stopRequested()) << "the next search may run";
    if (moment == Moment::Thinking || moment == Moment::AboutBoxUp) {
        EXPECT_TRUE(holdEndedByStop) << "the search was stopped";
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible()) << "still up: " << window->metaObject()->className();
    }
    EXPECT_EQ(endRequests.requested(), way != Way::CloseWindow);
    thinkingHeld = false;
}

INSTANTIATE_TEST_SUITE_P(Window, EndWhileBusy,
                         ::testing::Combine(::testing::Values(Way::CloseWindow, Way::Sigterm, Way::Sigint),
                                            ::testing::Values(Moment::Thinking, Moment::Gliding,
                                                              Moment::BlinkingCaptures, Moment::AboutBoxUp)),
                         [](const ::testing::TestParamInfo<std::tuple<Way, Moment>>& info) {
                             return nameOf(std::get<0>(info.param)) + nameOf(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace windowtest
