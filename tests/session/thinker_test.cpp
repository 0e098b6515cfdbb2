// The computer's choice on the worker thread: the very move and trace of a choice on the
// caller's own thread for the same clock and random draws; the game position left alone
// while it thinks; a stop that ends the search at once and discards it; nothing to choose.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "opponent/search_threads.h"
#include "session/thinker.h"
#include "tests/support/boards.h"
#include "tests/support/random_play.h"
#include "opponent/transposition.h"

namespace {

using namespace otak;

// Moves on by a millisecond at every reading, whichever thread reads it.
std::atomic<std::int32_t> ticks{0};
std::int32_t tickingClock() { return ticks.fetch_add(1); }
// Never reaches any deadline: only a stop ends a search at the strongest level.
std::int32_t standingClock() { return 0; }
std::int64_t fixedCalendar() { return 1700000000; }

class RecordingTrace : public TraceSink {
public:
    void setText(const char* text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// What the worker tells, kept for the test's thread.
class Recorder : public session::Thinker::Listener {
public:
    void traceChanged(unsigned job, const char* text) override {
        std::lock_guard<std::mutex> lock(mutex_);
        traces_.push_back(text);
        jobs_.push_back(job);
        changed_.notify_all();
    }
    void choiceMade(unsigned job) override {
        std::lock_guard<std::mutex> lock(mutex_);
        made_.push_back(job);
        changed_.notify_all();
    }
    void waitForATrace() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !traces_.empty(); });
    }
    std::vector<std::string> traces() {
        std::lock_guard<std::mutex> lock(mutex_);
        return traces_;
    }
    std::vector<unsigned> jobs() {
        std::lock_guard<std::mutex> lock(mutex_);
        return jobs_;
    }
    std::vector<unsigned> made() {
        std::lock_guard<std::mutex> lock(mutex_);
        return made_;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        traces_.clear();
        jobs_.clear();
        made_.clear();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> traces_;
    std::vector<unsigned> jobs_;
    std::vector<unsigned> made_;
};

class Thinking : public ::testing::Test {
protected:
    void SetUp() override {
        testboard::resetGlobals();
        setCalendarSource(fixedCalendar);
        choiceBudgetScale = 0.01;  // 10 readings of the ticking clock, 40 at the strongest level
    }
    void TearDown() override {
        choiceBudgetScale = 1.0;
        setClockSource(nullptr);
        setCalendarSource(nullptr);
        testboard::resetGlobals();
    }

    // The same start for both threads' choices: a cold table and ordering, the clock at 0.
    static void coldStart() {
        clearTable();
        resetOrdering();
        ticks = 0;
        setClockSource(tickingClock);
    }
};

TEST_F(Thinking, TheWorkersChoiceIsTheCallersOwnForTheSameClockAndDraws) {
    Recorder recorder;
    session::Thinker thinker(&recorder);
    std::mt19937 random(90210);
    int compared = 0;
    for (int sample = 0; sample < 12; ++sample) {
        BoardState& game = testboard::randomPosition(random, static_cast<int>(random() % 50));
        if (game[stage] == GameOver || movesOf(game).entryCount < 2) continue;
        gameSettings.level = sample % 4;
        const BoardState before = game;
        const MoveList listBefore = movesOf(game);

        coldStart();
        RecordingTrace own;
        const int index = chooseComputerMove(game, own);
        ASSERT_EQ(index, 0);
        const MoveList ownList = movesOf(game);

        game = before;
        moveLists[kGameMoveList] = listBefore;
        coldStart();
        recorder.clear();
        const unsigned job = thinker.start(game);
        EXPECT_TRUE(thinker.thinking());
        thinker.wait();
        const std::optional<session::Choice> choice = thinker.take();
        ASSERT_TRUE(choice.has_value());
        EXPECT_FALSE(thinker.thinking());
        EXPECT_EQ(choice->index, 0);
        EXPECT_EQ(choice->trace, own.texts.back());
        EXPECT_EQ(recorder.traces(), own.texts) << "every iteration's trace, in order";
        EXPECT_EQ(recorder.jobs(), std::vector<unsigned>(own.texts.size(), job));
        session::applyChoice(game, *choice);
        EXPECT_TRUE(testboard::sameList(movesOf(game), ownList)) << "sample " << sample;
        EXPECT_EQ(game, before) << "the game position itself is left alone";
        ++compared;
    }
    EXPECT_GE(compared, 8);
}

TEST_F(Thinking, TheGamePositionAndItsListStayAsTheyWereWhileTheWorkerThinks) {
    session::Thinker thinker;
    BoardState& game = loadPattern(patternTable[7]);
    const BoardState before = game;
    const MoveList listBefore = movesOf(game);
    setClockSource(tickingClock);
    gameSettings.level = 3;
    thinker.start(game);
    thinker.wait();
    EXPECT_EQ(game, before);
    EXPECT_TRUE(testboard::sameList(movesOf(game), listBefore));
    const std::optional<session::Choice> choice = thinker.take();
    ASSERT_TRUE(choice.has_value());
    // The choice is one of the game's own moves, with the ordinal it was listed with.
    bool listed = false;
    for (int j = 0; j < listBefore.entryCount; ++j) {
        const MoveEntry& e = listBefore.entries[j];
        listed = listed || (e.ordinal == choice->entry.ordinal && e.key == choice->entry.key);
    }
    EXPECT_TRUE(listed);
}

TEST_F(Thinking, AStopEndsTheSearchAtOnceAndDiscardsIt) {
    Recorder recorder;
    session::Thinker thinker(&recorder);
    BoardState& game = loadPattern(patternTable[0]);
    const MoveList listBefore = movesOf(game);
    setClockSource(standingClock);
    gameSettings.level = 3;  // 39 plies deep with a clock that never runs out
    const unsigned job = thinker.start(game);
    recorder.waitForATrace();  // the search is under way
    thinker.stop();
    EXPECT_FALSE(thinker.thinking());
    EXPECT_FALSE(thinker.take().has_value());
    EXPECT_FALSE(searchStopRequested()) << "the next search may run";
    EXPECT_TRUE(testboard::sameList(movesOf(game), listBefore));
    EXPECT_EQ(gameSettings.searching, 0);

    // The next choice runs to its end and is the next job.
    setClockSource(tickingClock);
    const unsigned next = thinker.start(game);
    EXPECT_NE(next, job);
    thinker.wait();
    const std::optional<session::Choice> choice = thinker.take();
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->index, 0);
    EXPECT_NE(choice->trace.find("Roll: "), std::string::npos) << choice->trace;
}

TEST_F(Thinking, AStopRightAfterTheStartAndAThinkerDestroyedWhileThinkingEndAtOnce) {
    BoardState& game = loadPattern(patternTable[2]);
    setClockSource(standingClock);
    gameSettings.level = 3;
    {
        session::Thinker thinker;
        for (int k = 0; k < 5; ++k) {
            thinker.start(game);
            thinker.stop();
            EXPECT_FALSE(thinker.thinking());
            EXPECT_FALSE(searchStopRequested());
        }
        Recorder recorder;
        session::Thinker destroyed(&recorder);
        // (Only one thinker may think at a time: the first one is idle now.)
        destroyed.start(game);
        recorder.waitForATrace();
    }
    EXPECT_FALSE(searchStopRequested());
    EXPECT_EQ(gameSettings.searching, 0);
}

TEST_F(Thinking, NothingToChooseLeavesAnEmptyListAndNoTrace) {
    // The side to move's kas selection with no candidate left beside its column.
    BoardState& game = loadPattern(patternTable[0]);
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
    thinker.start(game);
    thinker.wait();
    const std::optional<session::Choice> choice = thinker.take();
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->index, -1);
    EXPECT_FALSE(choice->traced);
    session::applyChoice(game, *choice);
    EXPECT_EQ(movesOf(game).entryCount, 0);
}

TEST(ApplyChoice, LeavesTheChosenEntryWithItsOrdinalAsTheOnlyOne) {
    BoardState& game = loadPattern(patternTable[0]);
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
