// The review of one move: what the move played lost is the best root score minus the played
// move's root score at the depth the review reached, as a search of that position to that
// depth without a deadline finds them, and as the full-width walk does on small depths; a best
// move loses 0; a review cut short by its deadline keeps the deepest iteration that finished;
// a stopped review is no review. Depths are capped and the clock is the test's own, so
// nothing depends on the machine's speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "otak.h"
#include "opponent/review.h"
#include "tests/support/boards.h"
#include "tests/support/random_play.h"
#include "tests/support/searching.h"

namespace {

using namespace otak;

// A budget no review reaches on the test's clocks: only the depth cap or a stop ends it.
constexpr int kNoDeadline = 1 << 29;

std::int32_t standingClock() { return 0; }

// Stands at 0 for `leapAfter` readings, then leaps far past any deadline and runs on by a
// second a reading (a search moves its deadline on by the time between two readings, so a leap
// between them alone would move the deadline as far).
std::atomic<int> leapAfter{0};
std::int32_t leapingClock() {
    const int left = leapAfter.fetch_sub(1);
    return left > 0 ? 0 : (1 << 29) + 1000 * (left < -100000 ? 100000 : -left);
}

// Stands at 0 and asks `stopping` to stop at the `stopAt`-th reading, as another thread would.
std::atomic<Search*> stopping{nullptr};
std::atomic<int> stopAt{0};
std::int32_t stoppingClock() {
    if (stopAt.fetch_sub(1) == 1) stopping.load()->requestStop();
    return 0;
}

// A position in the middle of a game whose side to move has one capture only, with lines deep
// enough behind it that a search of it reads the clock many times.
BoardState singleMovePosition() {
    std::mt19937 random(12);
    for (;;) {
        BoardState p = testboard::randomPosition(random, 10 + static_cast<int>(random() % 30));
        if (p[stage] == KasMove && movesOf(p).entryCount == 1 && p[pointsLeft] > 60) return p;
    }
}

struct Case {
    std::string name;
    BoardState position;
};

// Positions of every stage, from random play, and built ones: a single move, and an ending
// whose lines all lose by the same forfeit.
std::vector<Case> reviewCases() {
    std::vector<Case> cases;
    std::mt19937 random(515);
    for (int moves : {0, 1, 2, 3, 4, 5, 8, 15, 25, 35, 45, 55, 65}) {
        for (int k = 0; k < 2; ++k) {
            BoardState p = testboard::randomPosition(random, moves);
            if (p[stage] == GameOver || movesOf(p).entryCount == 0) continue;
            cases.push_back({"random after " + std::to_string(moves) + " moves #" + std::to_string(k), p});
        }
    }
    cases.push_back({"a single move", testboard::kasMoveBoard(0, 0, 0, cellAt(1, 1), cellAt(11, 11),
                                                              {{1, 2, TwoPoint}, {2, 3, OnePoint}})});
    cases.push_back({"every line lost by forfeit", testboard::twoMoveEnding(11, 6, true)});
    return cases;
}

struct Reference {
    int reached = 0;
    std::int32_t byOrdinal[kMoveListRoom] = {};
    std::int32_t best = kNoScore;
    std::int32_t bestOrdinal = -1;
    std::int32_t worstOrdinal = -1;
};

SearchOptions walkOf(SearchWalk walk) {
    SearchOptions options;
    options.walk = walk;
    return options;
}

// A search of the position to `depth` without a deadline.
Reference referenceOf(Search& search, const BoardState& position, int depth) {
    BoardState root = position;
    search.beginRoot(root);
    Reference out;
    out.reached = testboard::searchWithoutDeadline(search, depth);
    std::int32_t worst = 1 << 20;
    for (int j = 0; j < movesOf(root).entryCount; ++j) {
        const std::int32_t o = movesOf(root).entries[j].ordinal;
        const std::int32_t score = search.rootScores()[j];
        out.byOrdinal[o] = score;
        if (score > out.best) {
            out.best = score;
            out.bestOrdinal = o;
        }
        if (score < worst) {
            worst = score;
            out.worstOrdinal = o;
        }
    }
    return out;
}

class ReviewTest : public ::testing::Test {
protected:
    void SetUp() override { setClockSource(standingClock); }
    void TearDown() override { setClockSource(nullptr); }

    std::optional<MoveReview> review(const BoardState& position, int ordinal, ReviewBudget budget) {
        BoardState root = position;
        return reviewPosition(search, root, ordinal, budget);
    }

    // On searches apart from the review's.
    Reference referenceOf(const BoardState& position, int depth, SearchWalk walk) {
        return ::referenceOf(walk == SearchWalk::Pruned ? pruned : full, position, depth);
    }

    Search search;
    Search pruned{walkOf(SearchWalk::Pruned)};
    Search full{walkOf(SearchWalk::FullWidth)};
};

// The review at a depth against the reference at the review's depth, for the best move and
// the worst: the loss is the difference of the two root scores, and the best move's is 0.
void expectLossesOfTheReference(const Case& c, const std::optional<MoveReview>& best,
                                const std::optional<MoveReview>& worst, const Reference& ref) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(best.has_value());
    ASSERT_TRUE(worst.has_value());
    EXPECT_EQ(best->best, ref.best);
    EXPECT_EQ(best->played, ref.best);
    EXPECT_EQ(best->loss(), 0) << "a best move loses nothing";
    EXPECT_EQ(ref.byOrdinal[best->bestOrdinal], ref.best) << "the best move's ordinal names a best move";
    EXPECT_EQ(worst->best, ref.best);
    EXPECT_EQ(worst->played, ref.byOrdinal[ref.worstOrdinal]);
    EXPECT_EQ(worst->loss(), ref.best - ref.byOrdinal[ref.worstOrdinal]);
    EXPECT_EQ(worst->depth, best->depth);
}

TEST_F(ReviewTest, LossIsTheBestRootScoreMinusThePlayedOnesAtTheDepthReached) {
    int lossy = 0;
    int compared = 0;
    for (const Case& c : reviewCases()) {
        for (int cap : {1, 2, 4, 6}) {
            const Reference atCap = referenceOf(c.position, cap, SearchWalk::Pruned);
            const std::optional<MoveReview> best = review(c.position, atCap.bestOrdinal, {kNoDeadline, cap});
            const std::optional<MoveReview> worst = review(c.position, atCap.worstOrdinal, {kNoDeadline, cap});
            ASSERT_TRUE(best.has_value()) << c.name;
            // The deepening ends at its cap, or earlier where no line goes deeper: then the
            // scores are final and the reference at the review's depth is the same.
            EXPECT_LE(best->depth, cap);
            if (atCap.reached == cap) {
                EXPECT_EQ(best->depth, cap) << c.name;
            }
            const Reference ref = referenceOf(c.position, best->depth, SearchWalk::Pruned);
            expectLossesOfTheReference(c, best, worst, ref);
            if (worst && worst->loss() > 0) ++lossy;
            ++compared;
        }
    }
    EXPECT_GT(compared, 80);
    EXPECT_GT(lossy, 40) << "most of the positions have a move that loses";
}

TEST_F(ReviewTest, LossesAgreeWithTheFullWidthWalkOnSmallDepths) {
    for (const Case& c : reviewCases()) {
        for (int cap : {1, 2, 3}) {
            const Reference full = referenceOf(c.position, cap, SearchWalk::FullWidth);
            const std::optional<MoveReview> best = review(c.position, full.bestOrdinal, {kNoDeadline, cap});
            const std::optional<MoveReview> worst = review(c.position, full.worstOrdinal, {kNoDeadline, cap});
            ASSERT_TRUE(best.has_value()) << c.name;
            const Reference ref =
                best->depth == cap ? full : referenceOf(c.position, best->depth, SearchWalk::FullWidth);
            expectLossesOfTheReference(c, best, worst, ref);
        }
    }
}

TEST_F(ReviewTest, EveryMoveOfAPositionIsReviewedAgainstTheSameBest) {
    // Each root move played in turn: the best score and depth stay, the loss is never below 0,
    // and exactly the moves the reference scores best lose nothing.
    std::mt19937 random(77);
    const BoardState p = testboard::randomPosition(random, 30);
    ASSERT_EQ(p[stage], KasMove);
    ASSERT_GE(movesOf(p).entryCount, 3);
    const Reference ref = referenceOf(p, 5, SearchWalk::Pruned);
    ASSERT_EQ(ref.reached, 5);
    for (int o = 0; o < movesOf(p).entryCount; ++o) {
        const std::optional<MoveReview> r = review(p, o, {kNoDeadline, 5});
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->depth, 5);
        EXPECT_EQ(r->best, ref.best);
        EXPECT_EQ(r->played, ref.byOrdinal[o]) << "ordinal " << o;
        EXPECT_GE(r->loss(), 0);
        EXPECT_EQ(r->loss() == 0, ref.byOrdinal[o] == ref.best);
    }
}

TEST_F(ReviewTest, ADeadlineInsideAnIterationKeepsTheDeepestThatFinished) {
    // The clock leaps past the deadline after a number of readings: wherever that falls, the
    // review's scores are those of a whole iteration, the one before the iteration cut short.
    std::mt19937 random(99);
    const BoardState p = testboard::randomPosition(random, 20);
    ASSERT_EQ(p[stage], KasMove);
    const Reference worstAt6 = referenceOf(p, 6, SearchWalk::Pruned);
    int cutShort = 0;
    for (int readings : {2, 3, 4, 5, 6, 8, 10, 12, 16, 20, 30, 40}) {
        SCOPED_TRACE("leap after " + std::to_string(readings) + " readings");
        search.clearTable();
        leapAfter = readings;
        setClockSource(leapingClock);
        BoardState root = p;
        const std::optional<MoveReview> r = reviewPosition(search, root, worstAt6.worstOrdinal, {100, kDeepestSearch});
        setClockSource(standingClock);
        ASSERT_TRUE(r.has_value());
        ASSERT_GE(r->depth, 1);
        if (search.iterations() > r->depth) ++cutShort;
        const Reference ref = referenceOf(p, r->depth, SearchWalk::Pruned);
        EXPECT_EQ(r->best, ref.best);
        EXPECT_EQ(r->played, ref.byOrdinal[worstAt6.worstOrdinal]);
        EXPECT_EQ(ref.byOrdinal[r->bestOrdinal], ref.best);
    }
    EXPECT_GE(cutShort, 3) << "deadlines that fell inside an iteration";
}

TEST_F(ReviewTest, AStoppedReviewIsNoReview) {
    std::mt19937 random(5);
    const BoardState p = testboard::randomPosition(random, 12);
    ASSERT_EQ(p[stage], KasMove);
    const BoardState single = singleMovePosition();
    for (const BoardState* position : {&p, &single}) {
        // Asked before it starts.
        search.requestStop();
        EXPECT_FALSE(review(*position, 0, {kNoDeadline, kDeepestSearch}).has_value());
        search.clearStop();
        // Asked in the middle, at a reading of the clock well inside the deepening.
        for (int at : {2, 5, 30}) {
            stopping = &search;
            stopAt = at;
            setClockSource(stoppingClock);
            EXPECT_FALSE(review(*position, 0, {kNoDeadline, kDeepestSearch}).has_value())
                << "stopped at reading " << at;
            EXPECT_LE(stopAt.load(), 0) << "the stop came while it searched";
            setClockSource(standingClock);
            search.clearStop();
        }
        // And once the stop is cleared the same review runs to its cap.
        const std::optional<MoveReview> r = review(*position, 0, {kNoDeadline, 3});
        ASSERT_TRUE(r.has_value());
        EXPECT_GE(r->depth, 1);
    }
}

TEST_F(ReviewTest, ASingleMoveIsScoredAndLosesNothing) {
    // The deepening leaves a single move unsearched; the review still scores it, deepening
    // to its cap, so that every position of a game has a best score.
    const BoardState built =
        testboard::kasMoveBoard(0, 0, 0, cellAt(1, 1), cellAt(11, 11), {{1, 2, TwoPoint}, {2, 3, OnePoint}});
    for (const BoardState& single : {built, singleMovePosition()}) {
        ASSERT_EQ(movesOf(single).entryCount, 1);
        const std::optional<MoveReview> r = review(single, movesOf(single).entries[0].ordinal, {kNoDeadline, 5});
        ASSERT_TRUE(r.has_value());
        const Reference ref = referenceOf(single, r->depth, SearchWalk::FullWidth);
        if (ref.reached == r->depth) {
            EXPECT_EQ(r->depth, 5) << "a game that goes on is deepened to the cap";
        }
        EXPECT_EQ(r->best, ref.best);
        EXPECT_EQ(r->played, ref.best);
        EXPECT_EQ(r->loss(), 0);
        EXPECT_EQ(r->bestOrdinal, movesOf(single).entries[0].ordinal);
        EXPECT_NE(r->best, kNoScore);
    }
}

TEST_F(ReviewTest, NoReviewOfAMoveNotThere) {
    std::mt19937 random(8);
    const BoardState p = testboard::randomPosition(random, 10);
    EXPECT_FALSE(review(p, movesOf(p).entryCount, {kNoDeadline, 2}).has_value());
    EXPECT_FALSE(review(p, -1, {kNoDeadline, 2}).has_value());
    EXPECT_FALSE(review(p, 0, {0, 2}).has_value()) << "no time for a first iteration";

    testboard::GameDriver game(12);
    game.start(4, 1);
    for (int k = 0; k < 6; ++k) game.apply(game.randomIndex());
    GameRecord record = game.record();
    BoardState position;
    EXPECT_FALSE(reviewMove(search, record, record.moveCount, {kNoDeadline, 2}, position).has_value());
    EXPECT_FALSE(reviewMove(search, record, -1, {kNoDeadline, 2}, position).has_value());
    record.ordinals[2] = 99;  // a corrupted record does not replay to its fourth move
    EXPECT_FALSE(reviewMove(search, record, 3, {kNoDeadline, 2}, position).has_value());
}

// ---- Moves of a record ---------------------------------------------------------------------

// A random game with the kas-selection mode switched while each kas selection was in hand,
// where its player had a choice of captures (the switch then holds for the lines after it).
struct SwitchedGame {
    GameRecord record;
    std::vector<int> switchedMoves;  // the moves in hand at a switch
};

SwitchedGame gameWithSwitchesInHand(std::uint32_t seed) {
    testboard::GameDriver game(seed);
    game.start(static_cast<int>(seed % kPatternCount), static_cast<int>(seed % 2));
    SwitchedGame out;
    while (!game.over()) {
        game.apply(game.randomIndex());
        const std::int32_t st = game.position()[stage];
        if (st == KasSelectChoiceFirst || st == KasSelectChoiceSecond) {
            out.switchedMoves.push_back(game.record().moveCount);
            game.switchKasJump(game.position().rules.kasJump == 0 ? 1 : 0);
        }
    }
    out.record = game.record();
    return out;
}

TEST_F(ReviewTest, AMoveOfARecordIsReviewedInThePositionBeforeIt) {
    // Games whose first kas selection was switched in hand: the second player's kas selection
    // after it is listed under the new mode, which a review two plies deep sees.
    std::vector<SwitchedGame> games;
    for (std::uint32_t seed = 1; games.size() < 3; ++seed) {
        SwitchedGame game = gameWithSwitchesInHand(seed);
        const bool firstSelectionSwitched =
            std::find(game.switchedMoves.begin(), game.switchedMoves.end(), 2) != game.switchedMoves.end();
        if (game.record.moveCount >= 12 && firstSelectionSwitched) games.push_back(game);
    }
    int switchesThatMatter = 0;
    Search own;
    for (const SwitchedGame& game : games) {
        for (int move = 0; move < game.record.moveCount; ++move) {
            SCOPED_TRACE("move " + std::to_string(move));
            BoardState before;
            ASSERT_TRUE(rebuildPosition(game.record, move, before));
            const bool switched =
                std::find(game.switchedMoves.begin(), game.switchedMoves.end(), move) != game.switchedMoves.end();
            // The lines after a move switched in hand follow the new mode, its own list the old.
            BoardState lines = before;
            if (switched) lines.rules.kasJump = lines.rules.kasJump == 0 ? 1 : 0;
            BoardState root = lines;
            const std::optional<MoveReview> expected =
                reviewPosition(own, root, game.record.ordinals[move], {kNoDeadline, 3});
            BoardState position;
            const std::optional<MoveReview> r = reviewMove(search, game.record, move, {kNoDeadline, 3}, position);
            ASSERT_TRUE(r.has_value() && expected.has_value());
            EXPECT_EQ(r->depth, expected->depth);
            EXPECT_EQ(r->played, expected->played);
            EXPECT_EQ(r->best, expected->best);
            if (switched) {
                BoardState unswitched = before;
                const std::optional<MoveReview> old =
                    reviewPosition(own, unswitched, game.record.ordinals[move], {kNoDeadline, 3});
                ASSERT_TRUE(old.has_value());
                if (old->played != r->played || old->best != r->best) ++switchesThatMatter;
            }
        }
    }
    EXPECT_GE(switchesThatMatter, 1) << "a mode switched in hand changes what the lines after it are worth";
}

TEST_F(ReviewTest, TheLastMoveIsScoredAsTheEndedGame) {
    // The move that ends a game is worth what its mover makes of the ended position, whose
    // score is the other side's to move.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        const SwitchedGame game = gameWithSwitchesInHand(seed);
        const int last = game.record.moveCount - 1;
        BoardState position;
        const std::optional<MoveReview> r = reviewMove(search, game.record, last, {kNoDeadline, 4}, position);
        ASSERT_TRUE(r.has_value());
        BoardState ended;
        ASSERT_TRUE(rebuildPosition(game.record, game.record.moveCount, ended));
        ASSERT_EQ(ended[stage], GameOver);
        EXPECT_EQ(r->played, -endedGameScore(ended)) << "seed " << seed;
    }
}

}  // namespace
