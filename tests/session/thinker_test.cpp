// The computer's choice on the worker thread: the very move and trace of a choice on the
// caller's own thread for the same clock and random draws; the game position left alone
// while it thinks; a stop that ends the search at once and discards it; nothing to choose.
// Two thinkers think at once as each would alone: each has a search of its own, and the one
// stopped is the only one that stops.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "session/thinker.h"
#include "tests/session/worker_watch.h"
#include "tests/support/boards.h"
#include "tests/support/random_play.h"

namespace {

using namespace otak;
using sessiontest::WorkerWatch;

constexpr double kScale = 0.01;  // 10 readings of the ticking clock, 40 at the strongest level

// Moves on by a millisecond at every reading, whichever thread reads it.
std::atomic<std::int32_t> ticks{0};
std::int32_t tickingClock() { return ticks.fetch_add(1); }
// Never reaches any deadline: only a depth cap or a stop ends a search.
std::int32_t standingClock() { return 0; }

class RecordingTrace : public TraceSink {
public:
    void setText(const char* text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// A thinker and the watch on its worker. The worker is let go before the thinker stops it,
// so that a test that ends early never leaves it held.
struct Watched {
    explicit Watched(bool held = false, const SearchOptions& options = {}) : watch(held), thinker(&watch, options) {}
    ~Watched() { watch.release(); }
    WorkerWatch watch;
    session::Thinker thinker;
};

// A choice as its thinker made it, with the traces it left and its search's root scores.
struct Made {
    session::Choice choice;
    std::vector<std::string> traces;
    std::vector<std::int32_t> rootScores;
};

Made madeBy(Watched& w) {
    w.thinker.wait();
    Made made;
    const std::optional<session::Choice> choice = w.thinker.take();
    EXPECT_TRUE(choice.has_value());
    if (choice) made.choice = *choice;
    made.traces = w.watch.traces();
    // Read once the choice is taken: the worker is done with its search. The root list then
    // holds only the chosen entry, but the scores stand as the last iteration sorted them.
    const std::int32_t* scores = w.thinker.search().rootScores();
    made.rootScores.assign(scores, scores + kMoveListRoom);
    return made;
}

// The trace without its node counts, which differ with the number of search threads.
std::string withoutNodes(const std::string& trace) {
    std::string out;
    for (std::size_t at = 0; at < trace.size();) {
        std::size_t end = trace.find('\n', at);
        end = end == std::string::npos ? trace.size() : end + 1;
        const std::string line = trace.substr(at, end - at);
        if (line.find(" nodes") == std::string::npos) out += line;
        at = end;
    }
    return out;
}

// A random position with a choice to make: two moves or more, the game not over.
BoardState positionToChooseIn(std::mt19937& random) {
    for (;;) {
        BoardState p = testboard::randomPosition(random, static_cast<int>(random() % 50));
        if (p[stage] != GameOver && movesOf(p).entryCount >= 2) return p;
    }
}

BoardState withChoice(BoardState position, const session::Choice& choice) {
    session::applyChoice(position, choice);
    return position;
}

class Thinking : public ::testing::Test {
protected:
    void SetUp() override { setCalendarSource(sessiontest::fixedCalendar); }
    void TearDown() override {
        setClockSource(nullptr);
        setCalendarSource(nullptr);
    }

    // The same start for both threads' choices: a cold table and ordering, the clock at 0.
    static void coldStart(Search& search) {
        search.clearTable();
        search.resetOrdering();
        ticks = 0;
        setClockSource(tickingClock);
    }
};

TEST_F(Thinking, TheWorkersChoiceIsTheCallersOwnForTheSameClockAndDraws) {
    WorkerWatch recorder;
    session::Thinker thinker(&recorder);
    Search own;
    std::mt19937 random(90210);
    int compared = 0;
    for (int sample = 0; sample < 12; ++sample) {
        BoardState game = testboard::randomPosition(random, static_cast<int>(random() % 50));
        if (game[stage] == GameOver || movesOf(game).entryCount < 2) continue;
        const ChoiceRequest request{sample % 4, kScale};
        const BoardState before = game;

        BoardState mine = game;
        coldStart(own);
        RecordingTrace ownTrace;
        const int index = chooseComputerMove(own, mine, request, ownTrace);
        ASSERT_EQ(index, 0);

        coldStart(thinker.search());
        recorder.clear();
        const unsigned job = thinker.start(game, request);
        EXPECT_TRUE(thinker.thinking());
        thinker.wait();
        const std::optional<session::Choice> choice = thinker.take();
        ASSERT_TRUE(choice.has_value());
        EXPECT_FALSE(thinker.thinking());
        EXPECT_EQ(choice->index, 0);
        EXPECT_EQ(choice->trace, ownTrace.texts.back());
        EXPECT_EQ(recorder.traces(), ownTrace.texts) << "every iteration's trace, in order";
        EXPECT_EQ(recorder.jobs(), std::vector<unsigned>(ownTrace.texts.size(), job));
        EXPECT_TRUE(game == before) << "the game position itself is left alone";
        session::applyChoice(game, *choice);
        EXPECT_TRUE(sameList(movesOf(game), movesOf(mine))) << "sample " << sample;
        EXPECT_EQ(game.fields, before.fields);
        ++compared;
    }
    EXPECT_GE(compared, 8);
}

TEST_F(Thinking, TheGamePositionAndItsListStayAsTheyWereWhileTheWorkerThinks) {
    session::Thinker thinker;
    BoardState game;
    loadPattern(game, patternTable[7]);
    const BoardState before = game;
    setClockSource(tickingClock);
    thinker.start(game, ChoiceRequest{3, kScale});
    thinker.wait();
    EXPECT_TRUE(game == before);
    const std::optional<session::Choice> choice = thinker.take();
    ASSERT_TRUE(choice.has_value());
    // The choice is one of the game's own moves, with the ordinal it was listed with.
    bool listed = false;
    for (int j = 0; j < movesOf(before).entryCount; ++j) {
        const MoveEntry& e = movesOf(before).entries[j];
        listed = listed || (e.ordinal == choice->entry.ordinal && e.key == choice->entry.key);
    }
    EXPECT_TRUE(listed);
}

TEST_F(Thinking, AStopEndsTheSearchAtOnceAndDiscardsIt) {
    WorkerWatch recorder;
    session::Thinker thinker(&recorder);
    BoardState game;
    loadPattern(game, patternTable[0]);
    const BoardState before = game;
    setClockSource(standingClock);
    // 39 plies deep with a clock that never runs out.
    const unsigned job = thinker.start(game, ChoiceRequest{3, kScale});
    recorder.waitForATrace();  // the search is under way
    thinker.stop();
    EXPECT_FALSE(thinker.thinking());
    EXPECT_FALSE(thinker.take().has_value());
    EXPECT_FALSE(thinker.search().stopRequested()) << "the next search may run";
    EXPECT_TRUE(game == before);

    // The next choice runs to its end and is the next job.
    setClockSource(tickingClock);
    const unsigned next = thinker.start(game, ChoiceRequest{3, kScale});
    EXPECT_NE(next, job);
    thinker.wait();
    const std::optional<session::Choice> choice = thinker.take();
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->index, 0);
    EXPECT_NE(choice->trace.find("Roll: "), std::string::npos) << choice->trace;
}

TEST_F(Thinking, AStopRightAfterTheStartAndThinkersDestroyedWhileThinkingEndAtOnce) {
    BoardState game;
    loadPattern(game, patternTable[2]);
    setClockSource(standingClock);
    const ChoiceRequest endless{3, kScale};
    {
        Watched first;
        for (int k = 0; k < 5; ++k) {
            first.thinker.start(game, endless);
            first.thinker.stop();
            EXPECT_FALSE(first.thinker.thinking());
            EXPECT_FALSE(first.thinker.search().stopRequested());
        }
        // Two thinkers under way at once, each only ended by its destruction.
        Watched second;
        first.thinker.start(game, endless);
        second.thinker.start(game, endless);
        first.watch.waitForATrace();
        second.watch.waitForATrace();
    }
}

TEST_F(Thinking, NothingToChooseLeavesAnEmptyListAndNoTrace) {
    // The side to move's kas selection with no candidate left beside its column.
    BoardState game;
    loadPattern(game, patternTable[0]);
    applyMove(game, 3);
    applyMove(game, 8);
    ASSERT_EQ(game[stage], KasSelectFirst);
    const int side = game[sideToMove];
    const int column = game[kasColumn + side];
    for (int row = side == 0 ? 1 : 7; row <= (side == 0 ? 5 : 11); ++row) {
        for (int c = column - 2; c <= column + 2; ++c) {
            if (c < 1 || c > 11 || c == column) continue;
            std::int32_t& code = game[cells + cellAt(row, c)];
            game[pointsLeft] -= pieceValue(code);
            code = Empty;
        }
    }
    setClockSource(tickingClock);
    session::Thinker thinker;
    thinker.start(game, ChoiceRequest{1, kScale});
    thinker.wait();
    const std::optional<session::Choice> choice = thinker.take();
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->index, -1);
    EXPECT_FALSE(choice->traced);
    session::applyChoice(game, *choice);
    EXPECT_EQ(movesOf(game).entryCount, 0);
}

// ---- Two thinkers at once --------------------------------------------------------------------

// Two choices made at once, each held at its first trace until both are under way, against
// the same two made one after the other on thinkers as cold: the same root scores, choices and
// traces. Levels 0 and 1 end at their depth cap (4 plies) on a clock that never reaches a
// deadline, so nothing depends on timing. A table, stacks, scores or a trace that two searches
// shared would show as a difference here, and to ThreadSanitizer.
class TwoThinkers : public Thinking, public ::testing::WithParamInterface<int> {};

TEST_P(TwoThinkers, AtOnceChooseAsTheSameTwoOneAfterTheOther) {
    const int threads = GetParam();
    const SearchOptions options{threads};
    setClockSource(standingClock);
    std::mt19937 random(4711 + threads);
    for (int sample = 0; sample < 6; ++sample) {
        // Even samples give both the same position, odd ones a position each.
        BoardState positions[2];
        positions[0] = positionToChooseIn(random);
        positions[1] = sample % 2 == 0 ? positions[0] : positionToChooseIn(random);
        const BoardState before[2] = {positions[0], positions[1]};
        const ChoiceRequest requests[2] = {ChoiceRequest{0, 1.0, true, 11u + sample},
                                           ChoiceRequest{1, 1.0, true, 29u + sample}};

        Made together[2];
        {
            Watched both[2] = {Watched(true, options), Watched(true, options)};
            for (int k = 0; k < 2; ++k) both[k].thinker.start(positions[k], requests[k]);
            for (Watched& w : both) w.watch.waitForATrace();
            for (Watched& w : both) w.watch.release();
            for (int k = 0; k < 2; ++k) together[k] = madeBy(both[k]);
        }
        Made alone[2];
        for (int k = 0; k < 2; ++k) {
            Watched one(false, options);
            one.thinker.start(positions[k], requests[k]);
            alone[k] = madeBy(one);
        }

        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE("sample " + std::to_string(sample) + ", thinker " + std::to_string(k));
            EXPECT_TRUE(positions[k] == before[k]) << "each thinks on a copy";
            ASSERT_EQ(together[k].choice.index, 0);
            ASSERT_EQ(alone[k].choice.index, 0);
            EXPECT_NE(together[k].rootScores[0], kNoScore) << "the root moves were scored";
            EXPECT_EQ(together[k].rootScores, alone[k].rootScores);
            EXPECT_TRUE(sameList(movesOf(withChoice(positions[k], together[k].choice)),
                                 movesOf(withChoice(positions[k], alone[k].choice))));
            ASSERT_FALSE(together[k].traces.empty());
            EXPECT_NE(together[k].choice.trace.find("Roll: "), std::string::npos);
            if (threads == 1) {
                EXPECT_EQ(together[k].traces, alone[k].traces) << "every iteration's, node counts and all";
            } else {
                ASSERT_EQ(together[k].traces.size(), alone[k].traces.size());
                for (std::size_t t = 0; t < alone[k].traces.size(); ++t) {
                    EXPECT_EQ(withoutNodes(together[k].traces[t]), withoutNodes(alone[k].traces[t]));
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SearchThreads, TwoThinkers, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + (info.param == 1 ? "Thread" : "Threads");
                         });

// While two thinkers think, one is stopped: the other searches on, through the other's stop,
// to its deadline and draws its move. A stop flag the two shared would end it with nothing.
TEST_F(Thinking, StoppingOneOfTwoThinkersLeavesTheOtherToItsChoice) {
    setClockSource(sessiontest::testClock);
    sessiontest::resetTestClock(false);
    BoardState stopped, going;
    loadPattern(stopped, patternTable[0]);
    loadPattern(going, patternTable[3]);
    const BoardState before = going;
    Watched first, second;
    // At levels 3 and 2 neither ends before the clock runs.
    first.thinker.start(stopped, ChoiceRequest{3, kScale});
    second.thinker.start(going, ChoiceRequest{2, kScale});
    first.watch.waitForATrace();
    second.watch.waitForATrace();

    first.thinker.stop();
    EXPECT_FALSE(first.thinker.thinking());
    EXPECT_FALSE(first.thinker.take().has_value());
    EXPECT_FALSE(first.thinker.search().stopRequested()) << "its next search may run";
    EXPECT_FALSE(second.watch.anyMade()) << "the other searches on";
    EXPECT_FALSE(second.thinker.search().stopRequested()) << "the stop was the other's";

    sessiontest::clockRuns = true;  // the other's deadline comes
    second.thinker.wait();
    const std::optional<session::Choice> choice = second.thinker.take();
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->index, 0) << "a move was drawn";
    EXPECT_NE(choice->trace.find("Roll: "), std::string::npos) << choice->trace;
    bool listed = false;
    for (int j = 0; j < movesOf(before).entryCount; ++j) {
        const MoveEntry& e = movesOf(before).entries[j];
        listed = listed || (e.ordinal == choice->entry.ordinal && e.key == choice->entry.key);
    }
    EXPECT_TRUE(listed) << "one of its own position's moves";
    EXPECT_TRUE(going == before);
}

TEST(ApplyChoice, LeavesTheChosenEntryWithItsOrdinalAsTheOnlyOne) {
    BoardState game;
    loadPattern(game, patternTable[0]);
    session::Choice choice;
    choice.index = 0;
    choice.entry = movesOf(game).entries[6];
    movesOf(game).entries[6].key = -5;  // the list's own copy is not what is taken
    session::applyChoice(game, choice);
    ASSERT_EQ(movesOf(game).entryCount, 1);
    EXPECT_EQ(movesOf(game).entries[0].ordinal, 6);
    EXPECT_EQ(movesOf(game).entries[0].key, choice.entry.key);
    EXPECT_EQ(movesOf(game).entries[0].cellCount, 5);
}

}  // namespace
