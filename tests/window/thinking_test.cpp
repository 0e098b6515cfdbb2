// The computer thinking on its worker thread while the window stays alive: a whole game at
// the strongest level in which, at every reply, the window serves paint events, its menus
// work, the status line says so and the board ignores the player; whatever changes the game
// meanwhile (a new game, undo, the demo, the options, closing the window) stops the search
// and discards it; two windows think at once, each for its own game; and undo during each
// phase of the computer's animation, or with a piece in the hand, leaves the position the
// record replays and the computer replying as before.
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QStatusBar>

#include <functional>

#include "session/gesture.h"
#include "tests/support/record_replay.h"
#include "tests/window/play_fixture.h"

namespace windowtest {
namespace {

// Counts the paint events the board is served.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

bool anyMarked(const otak::BoardState& position) {
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        const std::int32_t code = position[otak::cells + cell];
        if (code != otak::unmarkedCode(code)) return true;
    }
    return false;
}

class Thinking : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        startPlaying();
    }

    // Plays entry `e` of the human's list by mouse and leaves the computer thinking, held;
    // false where the computer's reply is its only legal move, which is played without a search.
    bool humanMoveLeavingTheComputerThinking(int e) {
        holdThinking();
        EXPECT_EQ(mouse->playHumanMove(e), "");
        if (board()[otak::stage] == otak::Scored) return false;
        if (otak::movesOf(board()).entryCount == 1) {
            EXPECT_FALSE(probe->game.computerThinking()) << "one legal move is not thought about";
            EXPECT_NE(probe->inGame.animPhase, 0) << "and is played at once";
            return false;
        }
        EXPECT_TRUE(probe->game.computerThinking()) << "the computer thinks after the human's move";
        return true;
    }

    // Lets the held computer go and lets every event it queued arrive.
    void letGoAndSettle() {
        thinkingHeld = false;
        for (int k = 0; k < 5; ++k) QTest::qWait(20);
    }
};

TEST_F(Thinking, AWholeGameAtTheStrongestLevelKeepsTheWindowServedWhileTheComputerThinks) {
    form->GrandMaster->action()->trigger();
    ASSERT_EQ(probe->game.level(), 3);
    PaintCounter counter(form->BoardDisplay);
    std::mt19937 rng(33);
    int replies = 0;
    while (board()[otak::stage] != otak::Scored) {
        ASSERT_LT(replies, 80) << "the game never ends";
        const otak::MoveList& list = otak::movesOf(board());
        const bool thinking =
            humanMoveLeavingTheComputerThinking(std::uniform_int_distribution<int>(0, list.entryCount - 1)(rng));
        if (HasFailure()) return;
        if (board()[otak::stage] == otak::Scored) break;
        if (!thinking) {
            thinkingHeld = false;
            playOutAnimation();
            if (HasFatalFailure()) return;
            ++replies;
            continue;
        }

        // A paint event is served while the computer thinks.
        const int paintsBefore = counter.paints;
        form->BoardDisplay->update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > paintsBefore; }, 5000)) << "no paint event served";
        EXPECT_TRUE(probe->game.computerThinking());
        EXPECT_EQ(form->statusLine->text(), "Cincaluk is thinking...");

        // The board ignores the player's mouse.
        const otak::BoardState before = board();
        const int logBefore = probe->game.record().moveCount;
        for (int cell : {board()[otak::kasCell + 1], otak::cellAt(9, 3), otak::cellAt(2, 5)}) {
            if (cell < 0) continue;
            clickAt(pointOf(cell));
            press(pointOf(cell));
            moveHeld(pointOf(cell) + QPoint(44, 0));
            release(pointOf(cell) + QPoint(44, 0));
        }
        EXPECT_EQ(board(), before);
        EXPECT_EQ(probe->game.record().moveCount, logBefore);
        EXPECT_EQ(probe->inGame.dragged.heldCell, -1);

        // The menus work, and a theme changes nothing of the game: the computer thinks on.
        if (replies == 0) {
            form->BoardTheme->item(0)->action()->trigger();
            EXPECT_TRUE(probe->game.computerThinking());
        }

        awaitReply();
        // The presses above were refused, and the line still says why, as the turn now stands.
        EXPECT_EQ(form->statusLine->text(), "Not your turn yet: Cincaluk is moving.") << "the choice has arrived";
        ASSERT_EQ(probe->inGame.animPhase, session::PressDue) << "the computer replies";
        playOutAnimation();
        if (HasFatalFailure()) return;
        ++replies;
        ASSERT_EQ(unsoundness(board()), "");
    }
    EXPECT_GE(replies, 2);
    EXPECT_FALSE(form->mainLagiButton->isHidden()) << "the game was settled";
}

// The window hears of the computer's choice from the worker through its own event loop, as in
// the game, with no test waiting on the worker: the choice is played, and the trace shown.
TEST_F(Thinking, TheChoiceArrivesThroughTheEventLoopAlone) {
    form->Memo->setPlainText("untouched");
    QTest::mouseClick(form->computerPlayButton, Qt::LeftButton);
    ASSERT_TRUE(probe->game.computerThinking());
    const auto movesBefore = probe->game.record().moveCount;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !probe->game.computerThinking(); }, 20000))
        << "the choice never reached the window";
    // The heartbeat may already have taken the gesture a step or to its end in the same wait.
    EXPECT_TRUE(probe->inGame.animPhase != 0 || probe->game.record().moveCount > movesBefore)
        << "its gesture is set up or played";
    EXPECT_NE(form->Memo->toPlainText(), "untouched") << "and its trace shown";
}

// Two windows in one process, each showing a game of its own on a pattern and at a level of
// its own: both computers think at once, each with its own search (one of them on two threads),
// and each choice arrives at its own window and is played on its own game alone.
TEST_F(Thinking, TwoWindowsThinkAtOnceEachForItsOwnGame) {
    // A second window, started as the first was, its splash wait on the racing clock.
    otak::setClockSource(&racingClock);
    answerLanguageWindow(Answer::English);
    otak::SearchOptions twoThreads;
    twoThreads.threads = 2;
    auto other = std::make_unique<TForm1>(nullptr, twoThreads);
    TForm1Probe otherProbe(*other);
    other->show();
    otak::setClockSource(&playClock);
    otherProbe.inGame.timeMark = playNow;
    // About two hundred readings of the shared clock each, so that the two searches run side
    // by side for a good while.
    probe->game.setBudgetScale(0.05);
    otherProbe.game.setBudgetScale(0.2);

    form->GrandMaster->action()->trigger();
    other->Master->action()->trigger();
    other->corakListBox->setItemIndex(3);
    other->corakListBoxClick(other->corakListBox);

    struct Shown {
        const char* name;
        TForm1& form;
        TForm1Probe& probe;
        int level;
        int pattern;
    };
    const Shown windows[] = {{"the first window", *form, *probe, 3, 0},
                             {"the second window", *other, otherProbe, 2, 3}};

    // Both computers open. Their workers wait at their first clock reading until both have
    // begun, and then search side by side.
    holdThinking();
    for (const Shown& w : windows) {
        w.form.Memo->setPlainText("untouched");
        QTest::mouseClick(w.form.computerPlayButton, Qt::LeftButton);
        ASSERT_TRUE(w.probe.game.computerThinking()) << w.name;
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return workersHeld == 2; }, 10000)) << "both computers think at once";
    thinkingHeld = false;

    // Each choice reaches its window through the event loop, and each gesture is played out on
    // its window's heartbeat.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !windows[0].probe.game.computerThinking() && !windows[1].probe.game.computerThinking(); }, 20000))
        << "a choice never reached its window";
    for (int steps = 0; windows[0].probe.inGame.animPhase != 0 || windows[1].probe.inGame.animPhase != 0; ++steps) {
        ASSERT_LT(steps, 100) << "a gesture never ends";
        playNow += 100;
        for (const Shown& w : windows) {
            bool done = true;
            w.form.AppIdle(nullptr, done);
        }
    }

    for (const Shown& w : windows) {
        SCOPED_TRACE(w.name);
        const session::Game& game = w.probe.game;
        EXPECT_EQ(game.level(), w.level);
        EXPECT_EQ(game.record().patternIndex, w.pattern);
        EXPECT_EQ(game.record().moveCount, 1) << "the computer's opening was played, once";
        EXPECT_EQ(game.position()[otak::stage], otak::OpeningSecond);
        EXPECT_EQ(game.position()[otak::sideToMove], 1) << "the human is to move";
        EXPECT_EQ(unsoundness(game.position()), "");
        EXPECT_EQ(testboard::recordMismatch(game.record(), game.position()), "")
            << "the position holds its own game's moves alone";
        EXPECT_NE(w.form.Memo->toPlainText(), "untouched") << "the choice's trace is shown";
        EXPECT_GE(w.probe.game.search().iterations(), 2) << "the choice was searched";
    }
    EXPECT_NE(windows[0].probe.game.position(), windows[1].probe.game.position());
}

TEST_F(Thinking, TheStatusLineSpeaksTheInterfaceLanguage) {
    // A window of its own, in Malay, started on the racing clock as every window is.
    probe.reset();
    mouse.reset();
    form.reset();
    otak::setClockSource(&racingClock);
    startPlaying(Answer::Malay);
    holdThinking();
    QTest::mouseClick(form->computerPlayButton, Qt::LeftButton);
    ASSERT_TRUE(probe->game.computerThinking());
    EXPECT_EQ(form->statusLine->text(), "Ambuyat sedang berfikir...");
    awaitReply();
    EXPECT_EQ(form->statusLine->text(), "Ambuyat sedang bergerak.");
}

TEST_F(Thinking, TheStatusLineAddsBelowTheClientArea) {
    EXPECT_EQ(form->client->size(), QSize(738, 529)) << "the client area keeps its size";
    EXPECT_FALSE(form->statusBar()->isHidden());
    EXPECT_GE(form->height(), 529 + form->menuBar()->height() + form->statusBar()->height());
    EXPECT_GE(form->statusBar()->geometry().top(), form->client->geometry().bottom());
}

// ---- Changes while the computer thinks -----------------------------------------------

struct Change {
    const char* name;
    bool computerFirst;                 // the computer thinks about its opening, else its kas move
    std::function<void(TForm1&)> make;  // the player's action
    std::int32_t stageAfter;
    bool computerReplies;  // the computer still moves afterwards (its choice made again)
};

class ChangeWhileThinking : public Thinking, public ::testing::WithParamInterface<Change> {};

TEST_P(ChangeWhileThinking, StopsTheSearchAndDiscardsIt) {
    const Change c = GetParam();
    if (c.computerFirst) {
        holdThinking();
        QTest::mouseClick(form->computerPlayButton, Qt::LeftButton);
    } else {
        ASSERT_TRUE(reach(1, [&] { return at(otak::KasMove); }));
        humanMoveLeavingTheComputerThinking(0);
        if (HasFailure()) return;
    }
    ASSERT_TRUE(probe->game.computerThinking());
    const int logBefore = probe->game.record().moveCount;

    c.make(*form);
    EXPECT_FALSE(probe->game.search().stopRequested());
    EXPECT_EQ(board()[otak::stage], c.stageAfter);
    EXPECT_FALSE(anyMarked(board()));
    if (!c.computerReplies) {
        EXPECT_FALSE(probe->game.computerThinking()) << "the search was stopped";
        letGoAndSettle();
        EXPECT_EQ(probe->inGame.animPhase, 0) << "no move appears afterwards";
        for (int k = 0; k < 10; ++k) step(300);
        EXPECT_EQ(probe->inGame.animPhase, 0);
        EXPECT_LE(probe->game.record().moveCount, logBefore) << "nothing was played";
        EXPECT_FALSE(form->statusLine->text().contains("thinking")) << form->statusLine->text().toStdString();
        EXPECT_FALSE(form->statusLine->text().isEmpty());
        return;
    }
    // A change that keeps the game: the computer chooses again and plays normally.
    ASSERT_TRUE(probe->game.computerThinking());
    awaitReply();
    ASSERT_EQ(probe->inGame.animPhase, session::PressDue);
    playOutAnimation();
    EXPECT_EQ(probe->game.record().moveCount, logBefore + 1);
    EXPECT_EQ(board()[otak::sideToMove], 1);
    EXPECT_EQ(unsoundness(board()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeWhileThinking,
    ::testing::Values(
        Change{"AnOpponent", false, [](TForm1& w) { w.Cakoi->action()->trigger(); }, otak::OpeningFirst, false},
        Change{"Undo", false, [](TForm1& w) { QTest::mouseClick(w.sintakButton, Qt::LeftButton); }, otak::KasMove,
               false},
        Change{"TheDemo", false, [](TForm1& w) { w.DemoGame->action()->trigger(); }, otak::OpeningFirst, false},
        Change{"APattern", true,
               [](TForm1& w) {
                   w.corakListBox->setItemIndex(3);
                   w.corakListBoxClick(w.corakListBox);
               },
               otak::OpeningFirst, false},
        Change{"TheOpeningRule", true, [](TForm1& w) { QTest::mouseClick(w.RimbulAsli, Qt::LeftButton); },
               otak::OpeningFirst, false},
        Change{"TheKasMode", true,
               [](TForm1& w) {
                   QTest::mouseClick(w.mainLompatButton, Qt::LeftButton);
                   EXPECT_EQ(TForm1Probe(w).game.rules().kasJump, 1);
               },
               otak::OpeningFirst, true}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(Thinking, ClosingTheWindowStopsTheSearch) {
    holdThinking();
    QTest::mouseClick(form->computerPlayButton, Qt::LeftButton);
    ASSERT_TRUE(probe->game.computerThinking());
    ASSERT_TRUE(workerComesToTheHold());
    mouse.reset();
    probe.reset();
    QPointer<TForm1> watched(form.release());
    watched->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(holdEndedByStop) << "the search was stopped";
    thinkingHeld = false;
}

// ---- Undo during the computer's animation and with a piece in the hand -------------

struct UndoMoment {
    const char* name;
    std::int32_t stage;  // the human's move before the computer's reply
    int afterPressMs;    // -1: before the press; else this long after it
};

class UndoDuringTheReply : public Thinking, public ::testing::WithParamInterface<UndoMoment> {};

TEST_P(UndoDuringTheReply, LeavesTheReplayedPositionAndTheComputerRepliesAfterwards) {
    const UndoMoment m = GetParam();
    ASSERT_TRUE(reach(1, [&] { return at(m.stage); }));
    const otak::BoardState before = board();
    const otak::MoveList listBefore = otak::movesOf(board());
    const int logBefore = probe->game.record().moveCount;
    playHumanMove(firstOfKey(0));
    if (HasFatalFailure()) return;
    if (board()[otak::stage] == otak::Scored) GTEST_SKIP() << "the human's move ended the game";
    ASSERT_EQ(probe->inGame.animPhase, session::PressDue);
    if (m.afterPressMs >= 0) {
        step(1);
        for (int ms = 0; ms < m.afterPressMs; ms += 100) step(std::min(100, m.afterPressMs - ms));
    }
    const int phase = probe->inGame.animPhase;

    QTest::mouseClick(form->sintakButton, Qt::LeftButton);
    EXPECT_EQ(probe->inGame.animPhase, 0) << "the animation ended, phase " << phase;
    EXPECT_EQ(probe->inGame.dragged.heldCell, -1);
    EXPECT_EQ(probe->game.record().moveCount, logBefore) << "the human's move was taken back";
    EXPECT_EQ(board(), before) << "the position the record replays";
    EXPECT_TRUE(otak::sameList(otak::movesOf(board()), listBefore));

    // Heartbeats later nothing has moved by itself, and the computer replies as ever.
    for (int k = 0; k < 30; ++k) step(100);
    EXPECT_EQ(probe->game.record().moveCount, logBefore);
    playHumanMove(firstOfKey(0));
    if (board()[otak::stage] == otak::Scored) return;
    ASSERT_EQ(probe->inGame.animPhase, session::PressDue);
    playOutAnimation();
    EXPECT_EQ(probe->game.record().moveCount, logBefore + 2);
    EXPECT_EQ(board()[otak::sideToMove], 1);
    EXPECT_EQ(unsoundness(board()), "");
}

INSTANTIATE_TEST_SUITE_P(Moments, UndoDuringTheReply,
                         ::testing::Values(UndoMoment{"KasSelectionBeforeThePress", otak::KasSelectFirst, -1},
                                           UndoMoment{"KasSelectionGliding", otak::KasSelectFirst, 400},
                                           UndoMoment{"KasSelectionCapturesShown", otak::KasSelectFirst, 1050},
                                           UndoMoment{"KasSelectionCapturesHidden", otak::KasSelectFirst, 1150},
                                           UndoMoment{"KasMoveBeforeThePress", otak::KasMove, -1},
                                           UndoMoment{"KasMoveJustPressed", otak::KasMove, 0},
                                           UndoMoment{"KasMoveGliding", otak::KasMove, 700},
                                           UndoMoment{"KasMoveCapturesShown", otak::KasMove, 1300},
                                           UndoMoment{"KasMoveCapturesHidden", otak::KasMove, 1200}),
                         [](const ::testing::TestParamInfo<UndoMoment>& info) { return std::string(info.param.name); });

class UndoWithAPieceInTheHand : public Thinking, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(UndoWithAPieceInTheHand, PutsItBackAndUndoesTheLastTurn) {
    const std::int32_t stage = GetParam();
    // A turn of the human and the computer's reply, then the human holds the next piece.
    ASSERT_TRUE(reach(1, [&] { return at(stage == otak::KasMove ? otak::KasMove : otak::OpeningFirst); }));
    const otak::BoardState before = board();
    const int logBefore = probe->game.record().moveCount;
    playHumanMove(0);
    if (HasFatalFailure()) return;
    playOutAnimation();
    if (board()[otak::stage] == otak::Scored) GTEST_SKIP() << "the game ended";
    ASSERT_EQ(board()[otak::stage], stage);
    ASSERT_EQ(board()[otak::sideToMove], 1);

    const otak::MoveList& list = otak::movesOf(board());
    const int from = stage == otak::KasMove ? board()[otak::kasCell + 1] : list.entries[0].key;
    press(pointOf(from));
    moveHeld(pointOf(from) + QPoint(20, 30));
    ASSERT_EQ(probe->inGame.dragged.heldCell, from);
    // The undo comes by keyboard, with the mouse still holding the piece.
    form->sintakButton->click();
    EXPECT_EQ(probe->inGame.dragged.heldCell, -1) << "the piece is put back";
    EXPECT_FALSE(anyMarked(board()));
    EXPECT_EQ(probe->game.record().moveCount, logBefore) << "the human's last move and the reply taken back";
    EXPECT_EQ(board(), before);
    release(pointOf(from) + QPoint(20, 30));
    EXPECT_EQ(board(), before) << "the release of the dropped piece does nothing";

    playHumanMove(0);
    if (board()[otak::stage] == otak::Scored) return;
    ASSERT_EQ(probe->inGame.animPhase, session::PressDue) << "the computer replies";
    playOutAnimation();
    EXPECT_EQ(probe->game.record().moveCount, logBefore + 2);
    EXPECT_EQ(unsoundness(board()), "");
}

INSTANTIATE_TEST_SUITE_P(Stages, UndoWithAPieceInTheHand, ::testing::Values(otak::KasSelectFirst, otak::KasMove),
                         [](const ::testing::TestParamInfo<std::int32_t>& info) {
                             return std::string(info.param == otak::KasMove ? "KasMove" : "KasSelection");
                         });

}  // namespace
}  // namespace windowtest
