// The monkey's interruption sequences replayed against the game, headless: for each thing
// the player can hold (a piece, the kas, a capture choice, a column, a piece carried by the
// keys, the button on nothing while the computer thinks) and each thing that takes the
// pointer or the keyboard before the release (F1, a shortcut, Escape, a menu, a box from
// the Help menu, another window), the sequence the monkey runs, step by step on a timer as
// its ticks run it, boxes' own event loops included. Once the game is at rest it must be
// sound as the monkey checks it: nothing left in the hand, nothing left up, the position
// its record replays to.
#include <QApplication>
#include <QTimer>

#include <random>

#include "session/handoff.h"
#include "session/stages.h"
#include "tests/window/play_fixture.h"
#include "tools/monkey-window/hands.h"
#include "tools/monkey-window/interruption.h"
#include "tools/monkey-window/journal.h"
#include "tools/monkey-window/soundness.h"

namespace windowtest {
namespace {

using monkey::Hold;
using monkey::Taker;

class Sequences : public PlayTest, public ::testing::WithParamInterface<Hold> {
protected:
    // Brings the game to where the player can take up `hold`, the human to move (for Nothing,
    // the computer thinking, held until the test lets go).
    void reachHold(Hold hold, int seed) {
        auto stageIs = [this](auto wanted) { return [this, wanted] { return wanted(board()[otak::stage]); }; };
        switch (hold) {
        case Hold::Column:
            ASSERT_TRUE(reach(1, stageIs(session::isOpening)));
            return;
        case Hold::Piece:
            ASSERT_TRUE(reach(1, stageIs(session::isKasSelection)));
            return;
        case Hold::Kas:
        case Hold::Keys:
            ASSERT_TRUE(reach(1, [this] { return at(otak::KasMove); }));
            return;
        case Hold::Choice: {
            ASSERT_TRUE(reach(1, [this] { return at(otak::KasMove) && entryWithAlternatives() != -1; }));
            const session::MovePath path =
                session::movePath(board(), otak::movesOf(board()).entries[entryWithAlternatives()]);
            dragBy(pointOf(path.start), pointOf(path.target), QPoint(-5, 4));
            ASSERT_TRUE(session::isChoice(board()[otak::stage])) << "the landing offers a choice";
            return;
        }
        case Hold::Nothing: {
            ASSERT_TRUE(reach(1, [this] { return at(otak::KasMove); }));
            holdThinking();
            std::mt19937 rng(seed);
            const int count = otak::movesOf(board()).entryCount;
            ASSERT_EQ(mouse->playHumanMove(firstOfKey(std::uniform_int_distribution<int>(0, count - 1)(rng))), "");
            ASSERT_TRUE(probe->game.computerThinking()) << "the computer's turn";
            return;
        }
        }
    }

    // Runs the sequence to its end on a timer, as the monkey's ticks do: a single shot set
    // again before each step, so that the next step comes inside the event loop of a box or
    // menu that this one opened (Qt never fires a running timer's slot again inside itself).
    // Inside a step nothing else runs: its own key and mouse events may let the timer fire,
    // and a step taken there would come before the one under way had finished.
    void run(monkey::Interruption& sequence) {
        QTimer ticks;
        ticks.setSingleShot(true);
        int depth = 0;
        QObject::connect(&ticks, &QTimer::timeout, [&sequence, &ticks, &depth] {
            ticks.start(1);
            if (depth > 0 && !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) return;
            ++depth;
            sequence.step();
            --depth;
        });
        ticks.start(1);
        EXPECT_TRUE(QTest::qWaitFor([&sequence] { return !sequence.active(); }, 20000))
            << sequence.description() << " never ends";
        ticks.stop();
    }

    monkey::Journal journal;
    monkey::Hands hands{journal};
};

TEST_P(Sequences, LeaveTheGameSoundWhateverTakesThePointer) {
    const Hold hold = GetParam();
    TForm1& w = startPlaying();
    makeCredits();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    journal.start();
    std::mt19937 rng(23);
    monkey::Interruption sequence(w, hands, rng, true);

    int seed = 0;
    for (const Taker taker : monkey::kTakers) {
        SCOPED_TRACE(monkey::nameOf(taker));
        reachHold(hold, ++seed);
        if (HasFailure()) return;
        sequence.begin(hold, taker);
        run(sequence);
        if (hold != Hold::Nothing) {
            EXPECT_TRUE(sequence.heldWhenTaken()) << sequence.description() << ": nothing was in the hand";
        }
        EXPECT_EQ(sequence.finding(), "");

        // The computer's turn, if the sequence's clicks handed it over, played out.
        playOutAnimation();
        ASSERT_TRUE(QTest::qWaitFor([&w] { return monkey::atRest(w); }, 5000)) << sequence.description();
        EXPECT_EQ(monkey::unsoundness(w), "") << sequence.description();
        EXPECT_EQ(monkey::fatalBox(), "");
        if (HasFailure()) {
            for (const std::string& line : journal.before(journal.now(), 20)) ADD_FAILURE() << line;
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Holds, Sequences, ::testing::ValuesIn(monkey::kHolds),
                         [](const ::testing::TestParamInfo<Hold>& info) {
                             switch (info.param) {
                             case Hold::Piece:
                                 return "APiece";
                             case Hold::Kas:
                                 return "TheKas";
                             case Hold::Choice:
                                 return "ACaptureChoice";
                             case Hold::Column:
                                 return "AColumn";
                             case Hold::Keys:
                                 return "APieceCarriedByTheKeys";
                             case Hold::Nothing:
                                 return "NothingWhileTheComputerThinks";
                             }
                             return "";
                         });

}  // namespace
}  // namespace windowtest
