// Playing on the real window: the human's gestures made with real mouse events on the board,
// computed from the legal list the way a person would aim at the pieces; a clock that stands
// still until the test moves it on, so the animation runs step by step; and the checks that
// the position stays sound after every move.
#pragma once

#include <QCursor>
#include <QPlainTextEdit>

#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "penyumbang.h"
#include "window_fixture.h"

namespace windowtest {

// The test's clock stands still unless the test moves it, except that each reading taken
// during a search moves it on by a millisecond: the search then always reaches its deadline.
inline std::int32_t playNow = 0;
inline std::int32_t playClock() {
    if (otak::gameSettings.searching) return ++playNow;
    return playNow;
}

// A calendar that ticks at each reading: every choice draws from a different seed, the same
// ones on every run.
inline std::int64_t playCalendar() {
    static std::int64_t seconds = 1700000000;
    return ++seconds;
}

// What the engine guarantees after every completed move, whoever made it.
inline std::string unsoundness(const otak::BoardState& position) {
    std::ostringstream problems;
    int points = 0;
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        const std::int32_t code = position[otak::cells + cell];
        if (code == otak::OnePoint || code == otak::MarkedOnePoint) points += 1;
        if (code == otak::TwoPoint || code == otak::MarkedTwoPoint) points += 2;
        for (int side = 0; side < 2; ++side) {
            const bool kasCode = code == otak::KasSide0 + side || code == otak::MarkedKasSide0 + side;
            if (kasCode && cell != position[otak::kasCell + side]) {
                problems << "side " << side << "'s kas code at cell " << cell << " but its kas is at "
                         << position[otak::kasCell + side] << "; ";
            }
        }
    }
    if (points != position[otak::pointsLeft]) {
        problems << "pointsLeft " << position[otak::pointsLeft] << " but the pieces are worth " << points << "; ";
    }
    const int entries = otak::movesOf(position).entryCount;
    if (entries < 0 || entries > otak::kMostMovesInAStage) problems << entries << " entries in the list; ";
    return problems.str();
}

class PlayTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        otak::choiceBudgetScale = 0.01;  // 10 ms of search (40 ms at the strongest level)
        otak::setCalendarSource(&playCalendar);
    }

    void TearDown() override {
        Penyumbang = nullptr;
        credits.reset();
        otak::choiceBudgetScale = 1.0;
        otak::setCalendarSource(nullptr);
        WindowTest::TearDown();
    }

    // The window up, and from then on the test's clock.
    TForm1& startPlaying(Answer answer = Answer::English) {
        TForm1& w = start(answer);
        // The window system reports pointer moves to a window only once it is on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The pointer starts in the board's corner, on no move.
        QTest::mouseMove(w.BoardDisplay, QPoint(2, 2));
        playNow = 1000000;
        otak::setClockSource(&playClock);
        w.timeMark = playNow;
        return w;
    }

    // A credits window of the test's own, as the process entry makes one.
    TPenyumbangForm& makeCredits() {
        credits = std::make_unique<TPenyumbangForm>();
        Penyumbang = credits.get();
        return *credits;
    }

    // ---- Time --------------------------------------------------------------------------

    // One heartbeat `ms` after the last, as the idle hook runs it.
    void step(int ms) {
        playNow += ms;
        bool done = true;
        form->AppIdle(nullptr, done);
        afterEach(true);
    }

    // Steps until the computer's move has been played: ten a second, a few in each phase
    // (every one of them repaints the board).
    void playOutAnimation() {
        for (int steps = 0; form->animPhase != 0; ++steps) {
            ASSERT_LT(steps, 100) << "the animation never ends";
            step(100);
        }
    }

    // ---- The mouse ---------------------------------------------------------------------

    QWidget* boardWidget() { return form->BoardDisplay; }
    QPoint pointOf(int cell) const { return form->CellToPixel(cell); }

    // Moving the pointer with no button held: QTest moves the cursor, and the window
    // system reports the move. A cursor that does not move reports nothing, so it first
    // steps aside by a pixel.
    void hover(QPoint p) {
        if (QCursor::pos() == boardWidget()->mapToGlobal(p)) {
            QTest::mouseMove(boardWidget(), p + QPoint(1, 0));
            afterEach();
        }
        QTest::mouseMove(boardWidget(), p);
        afterEach();
    }

    void press(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(boardWidget(), button, Qt::NoModifier, p);
        afterEach();
    }
    void release(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(boardWidget(), button, Qt::NoModifier, p);
        afterEach();
    }
    // With a button held, QTest sends the move to the board itself.
    void moveHeld(QPoint p) {
        QTest::mouseMove(boardWidget(), p);
        afterEach();
    }

    // A person's click: point at the place, then press and release there.
    void clickAt(QPoint p) {
        hover(p);
        QTest::mouseClick(boardWidget(), Qt::LeftButton, Qt::NoModifier, p);
        afterEach();
    }

    // A person's drag: a press a little off the piece's point, a few moves along the way,
    // and a release where the piece, held at the same offset, covers the target.
    void dragBy(QPoint fromPoint, QPoint toPoint, QPoint grip) {
        press(fromPoint + grip);
        for (int k = 1; k <= 4; ++k) moveHeld(fromPoint + (toPoint - fromPoint) * k / 4 + grip);
        release(toPoint + grip);
    }

    // ---- The human's moves, aimed from the legal list ----------------------------------

    // A cell of entry `e` that designates it: when several entries hold a cell, pointing
    // picks the last of them.
    int designatingCell(int e) {
        const otak::MoveList& list = otak::movesOf(board());
        for (int k = 0; k < list.entries[e].cellCount; ++k) {
            const int cell = list.entries[e].cells[k];
            int last = -1;
            for (int i = 0; i < list.entryCount; ++i) {
                for (int j = 0; j < list.entries[i].cellCount; ++j) {
                    if (list.entries[i].cells[j] == cell) last = i;
                }
            }
            if (last == e) return cell;
        }
        return -1;
    }

    // The first entry with the key of entry `e`: the one a drag designates.
    int firstOfKey(int e) {
        const otak::MoveList& list = otak::movesOf(board());
        for (int i = 0; i < list.entryCount; ++i) {
            if (list.entries[i].key == list.entries[e].key) return i;
        }
        return -1;
    }

    // Points at entry `e` and clicks it, in a stage played by clicking.
    void clickEntry(int e, QPoint aim = QPoint(4, -5)) {
        const int cell = designatingCell(e);
        ASSERT_NE(cell, -1) << "entry " << e << " cannot be pointed at";
        hover(pointOf(cell) + aim);
        ASSERT_EQ(form->selectedMove, e) << "pointing at cell " << cell;
        QTest::mouseClick(boardWidget(), Qt::LeftButton, Qt::NoModifier, pointOf(cell) + aim);
        afterEach();
    }

    // Plays entry `e` of the human's list by mouse, including the choice among alternative
    // captures that a drag may lead to.
    void playHumanMove(int e, QPoint grip = QPoint(-6, 5)) {
        otak::BoardState& position = board();
        const otak::MoveList& list = otak::movesOf(position);
        const std::int32_t stage = position[otak::stage];
        const int side = position[otak::sideToMove];
        const otak::MoveEntry entry = list.entries[e];
        switch (stage) {
        case otak::OpeningFirst:
        case otak::OpeningSecond:
        case otak::KasSelectChoiceFirst:
        case otak::KasSelectChoiceSecond:
        case otak::KasMoveChoice:
            clickEntry(e);
            return;
        case otak::KasSelectFirst:
        case otak::KasSelectSecond:
        case otak::KasMove: {
            const int alternative = e - firstOfKey(e);
            const int from = stage == otak::KasMove ? position[otak::kasCell + side] : entry.key;
            const int to = stage == otak::KasMove ? entry.key
                                                  : otak::cellAt(otak::rowOf(entry.key), position[otak::kasColumn + side]);
            dragBy(pointOf(from), pointOf(to), grip);
            if (position[otak::stage] == stage + 1) {
                // Alternatives: the kept entries stand in their old order from index 0.
                clickEntry(alternative);
            }
            return;
        }
        default:
            FAIL() << "no human move at stage " << stage;
        }
    }

    // ---- Positions made by the engine alone -------------------------------------------

    // One move of whichever side is to move, straight through the engine: a random entry,
    // and in a drag stage the alternative capture it stands for.
    void engineMove(std::mt19937& rng) {
        const otak::MoveList& list = otak::movesOf(board());
        const int e = std::uniform_int_distribution<int>(0, list.entryCount - 1)(rng);
        const std::int32_t stage = board()[otak::stage];
        form->UnmarkAll();
        const bool drag = stage == otak::KasSelectFirst || stage == otak::KasSelectSecond || stage == otak::KasMove;
        const int first = drag ? firstOfKey(e) : e;
        otak::applyMove(board(), first);
        if (board()[otak::stage] == stage + 1 && drag) otak::applyMove(board(), e - first);
    }

    // Plays games on pattern after pattern, both sides by the engine, until side `side` is
    // to move in a position that `wanted` accepts. Returns false when none was found.
    template <typename Wanted>
    bool reach(int side, Wanted wanted) {
        for (int seed = 0; seed < 400; ++seed) {
            std::mt19937 rng(seed);
            form->corakIndex = seed % otak::kPatternCount;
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

    // Run after every heartbeat and every mouse event of the helpers above, when set: a
    // test's check of what each one left behind. Told whether it follows a heartbeat.
    std::function<void(bool heartbeat)> afterEachEvent;
    void afterEach(bool heartbeat = false) {
        if (afterEachEvent) afterEachEvent(heartbeat);
    }
};

}  // namespace windowtest
