// Playing on the real window: the human's gestures made with real mouse events on the board,
// computed from the legal list the way a person would aim at the pieces; a clock that stands
// still until the test moves it on, so the animation runs step by step; and the checks that
// the position stays sound after every move.
#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QPlainTextEdit>
#include <QThread>

#include <atomic>
#include <functional>
#include <random>
#include <string>

#include "guidance/penyumbang.h"
#include "tests/support/board_mouse.h"
#include "tests/support/random_play.h"
#include "tests/window/window_fixture.h"

namespace windowtest {

// The test's clock stands still unless the test moves it, except that each reading the
// computer's choice takes on its worker thread moves it on by a millisecond: the search
// then always reaches its deadline. While the test holds the computer's thinking, the
// worker's first reading waits until the test lets go or the held search is asked to stop;
// a stop that ended the wait is noted.
inline std::atomic<std::int32_t> playNow{0};
inline std::atomic<bool> thinkingHeld{false};
inline std::atomic<const otak::Search*> heldSearch{nullptr};
inline std::atomic<int> workersHeld{0};  // the workers waiting at their held reading now
inline std::atomic<bool> holdEndedByStop{false};
inline std::int32_t playClock() {
    const bool worker = QThread::currentThread() != QCoreApplication::instance()->thread();
    if (!worker) return playNow;
    if (thinkingHeld) {
        ++workersHeld;
        while (thinkingHeld) {
            const otak::Search* held = heldSearch;
            if (held && held->stopRequested()) {
                holdEndedByStop = true;
                break;
            }
            QThread::msleep(1);
        }
        --workersHeld;
    }
    return ++playNow;
}

// A calendar that ticks at each reading: every choice draws from a different seed, the same
// ones on every run.
inline std::atomic<std::int64_t> calendarNow{1700000000};
inline std::int64_t playCalendar() { return ++calendarNow; }

// What the engine guarantees after every completed move, whoever made it.
inline std::string unsoundness(const otak::BoardState& position) {
    const char* fault = otak::checkPosition(position);
    return fault ? fault : "";
}

class PlayTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        otak::setCalendarSource(&playCalendar);
    }

    void TearDown() override {
        thinkingHeld = false;
        mouse.reset();
        // The window goes before the search it holds, so the clock is told to forget it.
        heldSearch = nullptr;
        credits.reset();
        otak::setCalendarSource(nullptr);
        WindowTest::TearDown();
    }

    // The window up, and from then on the test's clock.
    TForm1& startPlaying(Answer answer = Answer::English) {
        TForm1& w = start(answer);
        probe->game.setBudgetScale(0.01);  // 10 ms of search (40 ms at the strongest level)
        mouse = std::make_unique<BoardMouse>(w);
        mouse->afterEvent = [this] { afterEach(); };
        // The window system reports pointer moves to a window only once it is on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The pointer starts in the board's corner, on no move.
        QTest::mouseMove(w.BoardDisplay, QPoint(2, 2));
        playNow = 1000000;
        otak::setClockSource(&playClock);
        probe->inGame.timeMark = playNow;
        return w;
    }

    // A credits window of the test's own, as the process entry makes one.
    TPenyumbangForm& makeCredits() {
        credits = std::make_unique<TPenyumbangForm>();
        form->AttachCredits(credits.get());
        return *credits;
    }

    // ---- Time --------------------------------------------------------------------------

    // One heartbeat `ms` after the last, as the idle hook runs it, and the computer's choice
    // if the step handed the turn to it.
    void step(int ms) {
        playNow += ms;
        bool done = true;
        form->AppIdle(nullptr, done);
        awaitReply();
        afterEach(true);
    }

    // The computer's choice in progress, made and handed to the window.
    void awaitReply() {
        thinkingHeld = false;
        probe->awaitReply();
    }

    // The worker has come to its held reading: a stop from now on is one of a search under way.
    static bool workerComesToTheHold() {
        return QTest::qWaitFor([] { return workersHeld > 0; }, 10000);
    }

    // Keeps the computer thinking, from its next choice on, until the test lets go.
    void holdThinking() {
        heldSearch = &probe->game.search();
        holdEndedByStop = false;
        thinkingHeld = true;
    }

    // Steps until the computer's move has been played: ten a second, a few in each phase
    // (every one of them repaints the board).
    void playOutAnimation() {
        awaitReply();
        for (int steps = 0; probe->inGame.animPhase != 0; ++steps) {
            ASSERT_LT(steps, 100) << "the animation never ends";
            step(100);
        }
    }

    // ---- The mouse ---------------------------------------------------------------------

    QWidget* boardWidget() { return form->BoardDisplay; }
    QPoint pointOf(int cell) const { return form->CellToPixel(cell); }

    void hover(QPoint p) { mouse->hover(p); }
    void press(QPoint p, Qt::MouseButton button = Qt::LeftButton) { mouse->press(p, button); }
    void release(QPoint p, Qt::MouseButton button = Qt::LeftButton) { mouse->release(p, button); }
    void moveHeld(QPoint p) { mouse->moveHeld(p); }
    void clickAt(QPoint p) { mouse->clickAt(p); }
    void dragBy(QPoint fromPoint, QPoint toPoint, QPoint grip) { mouse->dragBy(fromPoint, toPoint, grip); }
    int designatingCell(int e) { return mouse->designatingCell(e); }
    int firstOfKey(int e) { return mouse->firstOfKey(e); }

    // Points at entry `e` and clicks it, in a stage played by clicking.
    void clickEntry(int e, QPoint aim = QPoint(4, -5)) { ASSERT_EQ(mouse->clickEntry(e, aim), ""); }

    // Plays entry `e` of the human's list by mouse, including the choice among alternative
    // captures that a drag may lead to; then the computer's choice, if the move handed the
    // turn to it.
    void playHumanMove(int e, QPoint grip = QPoint(-6, 5)) {
        ASSERT_EQ(mouse->playHumanMove(e, grip), "");
        awaitReply();
    }

    // ---- Positions made by the engine alone -------------------------------------------

    // One move of whichever side is to move, straight through the engine and into the game's
    // record, so that undo rebuilds it: a random entry, and in a drag stage the alternative
    // capture it stands for.
    void engineMove(std::mt19937& rng) {
        probe->game.UnmarkAll();
        testboard::randomWholeMove(board(), probe->inGame.record, rng);
    }

    // Plays games on pattern after pattern, both sides by the engine, until side `side` is
    // to move in a position that `wanted` accepts. Returns false when none was found.
    template <typename Wanted>
    bool reach(int side, Wanted wanted) {
        for (int seed = 0; seed < 400; ++seed) {
            std::mt19937 rng(seed);
            probe->inGame.corakIndex = seed % otak::kPatternCount;
            form->StartGame(false);
            while (board()[otak::stage] != otak::GameOver && board()[otak::stage] != otak::Scored) {
                if (board()[otak::sideToMove] == side && wanted()) return true;
                engineMove(rng);
            }
        }
        return false;
    }

    bool at(std::int32_t stage) { return board()[otak::stage] == stage; }

    // An entry of the list with alternative captures, or -1.
    int entryWithAlternatives() {
        const otak::MoveList& list = otak::movesOf(board());
        for (int i = 0; i < list.entryCount; ++i) {
            if (otak::countAlternatives(board(), i) > 1) return i;
        }
        return -1;
    }

    // A mark in a corner of what the board shows: a repaint puts the board's own picture
    // back over it.
    void markScreen() { form->BoardDisplay->surface().setPixel(0, 0, 0xff123456); }
    bool repainted() { return form->BoardDisplay->surface().pixel(0, 0) != 0xff123456; }

    std::unique_ptr<TPenyumbangForm> credits;
    std::unique_ptr<BoardMouse> mouse;

    // Run after every heartbeat and every mouse event of the helpers above, when set: a
    // test's check of what each one left behind. Told whether it follows a heartbeat.
    std::function<void(bool heartbeat)> afterEachEvent;
    void afterEach(bool heartbeat = false) {
        if (afterEachEvent) afterEachEvent(heartbeat);
    }
};

}  // namespace windowtest
