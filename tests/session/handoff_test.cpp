// The hand-off: when the computer chooses, and where the hand that plays a move presses and
// lets go, at every stage that starts a move and for both sides.
#include <gtest/gtest.h>

#include <string>

#include "session/handoff.h"
#include "tests/support/boards.h"
#include "tests/support/random_play.h"

namespace {

using namespace otak;

// One row of the table: stage and side are written into the position, demo and replies go to the
// call as they are, emptyList clears the move count, and chooses is the expected answer.
struct Decision {
    const char* name;
    std::int32_t stage;
    int side;
    bool demo;
    bool replies;
    bool emptyList;
    bool chooses;
};

class ComputerChooses : public ::testing::TestWithParam<Decision> {};

TEST_P(ComputerChooses, OnlyWhenItsTurnStartsAMove) {
    const Decision d = GetParam();
    // The ending supplies the move list. Stage and side are overwritten afterwards without
    // generating moves again, so a row varies the stage, the side and whether the list is empty,
    // not the moves themselves.
    BoardState p = testboard::twoMoveEnding(0, 0, false);
    p[stage] = d.stage;
    p[sideToMove] = d.side;
    if (d.emptyList) movesOf(p).entryCount = 0;
    EXPECT_EQ(session::computerChoosesNow(p, d.demo, d.replies), d.chooses);
}

// Side 0 is the computer's; the demo adds side 1, as the two HumanToMove rows show by differing in
// demo alone. With replies off the answer is no, even in the demo. An empty list rules out a
// KasMove but not a KasSelectSecond, and the choice stages answer no because the move is already
// in hand.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputerChooses,
    ::testing::Values(Decision{"OpeningFirst", OpeningFirst, 0, false, true, false, true},
                      Decision{"OpeningSecond", OpeningSecond, 0, false, true, false, true},
                      Decision{"KasSelectFirst", KasSelectFirst, 0, false, true, false, true},
                      Decision{"KasSelectSecondEvenEmpty", KasSelectSecond, 0, false, true, true, true},
                      Decision{"KasMove", KasMove, 0, false, true, false, true},
                      Decision{"KasMoveWithNoMove", KasMove, 0, false, true, true, false},
                      Decision{"HumanToMove", KasMove, 1, false, true, false, false},
                      Decision{"HumanToMoveInTheDemo", KasMove, 1, true, true, false, true},
                      Decision{"RepliesSwitchedOff", KasMove, 0, false, false, false, false},
                      Decision{"RepliesSwitchedOffInTheDemo", OpeningFirst, 1, true, false, false, false},
                      Decision{"KasSelectChoiceFirst", KasSelectChoiceFirst, 0, false, true, false, false},
                      Decision{"KasSelectChoiceSecond", KasSelectChoiceSecond, 0, true, true, false, false},
                      Decision{"KasMoveChoice", KasMoveChoice, 0, false, true, false, false},
                      Decision{"GameOver", GameOver, 0, true, true, false, false},
                      Decision{"Scored", Scored, 0, false, true, false, false}),
    [](const ::testing::TestParamInfo<Decision>& info) { return std::string(info.param.name); });

TEST(MovePath, TheOpeningRestsOnTheColumnsCellNearestTheSide) {
    for (int side : {0, 1}) {
        BoardState p;
        loadPattern(p, patternTable[4]);
        p[sideToMove] = side;
        generateOpening(p);
        // An opening entry's key is a column, not a cell. As cellAt takes the row first, side 0
        // rests on row 1 and side 1 on row 11 of that column.
        const MoveEntry& entry = movesOf(p).entries[2];
        const session::MovePath path = session::movePath(p, entry);
        EXPECT_EQ(path.start, cellAt(side == 0 ? 1 : 11, entry.key)) << "side " << side;
        EXPECT_EQ(path.target, path.start);
    }
}

TEST(MovePath, AKasSelectionSlidesAlongItsRowIntoTheKasColumnAndAKasMoveCarriesTheKas) {
    // Random games: every kas selection and kas move of either side, with both kas modes.
    int selections = 0, kasMoves = 0;
    for (int seed = 0; seed < 40; ++seed) {
        std::mt19937 random(seed);
        BoardState p = testboard::randomPosition(random, 0);
        while (p[stage] != GameOver) {
            const int side = p[sideToMove];
            const std::int32_t st = p[stage];
            const MoveList& list = movesOf(p);
            // The stage test sits in the loop condition, so at any other stage no entry is checked
            // and the game just plays on.
            for (int e = 0; e < list.entryCount && (st == KasSelectFirst || st == KasSelectSecond || st == KasMove);
                 ++e) {
                const session::MovePath path = session::movePath(p, list.entries[e]);
                if (st == KasMove) {
                    // For a kas move the key is the destination; for a selection, below, it is the
                    // cell the slide starts from.
                    EXPECT_EQ(path.start, p[kasCell + side]);
                    EXPECT_EQ(path.target, list.entries[e].key);
                    ++kasMoves;
                } else {
                    EXPECT_EQ(path.start, list.entries[e].key);
                    EXPECT_EQ(rowOf(path.target), rowOf(path.start));
                    EXPECT_EQ(columnOf(path.target), p[kasColumn + side]);
                    // The slide may come from either side, hence the absolute value: into kas
                    // column 6 it starts at column 5 or 7, or at 4 or 8 with kasJump set.
                    EXPECT_EQ(std::abs(columnOf(path.target) - columnOf(path.start)), p.rules.kasJump ? 2 : 1);
                    ++selections;
                }
            }
            testboard::randomWholeMove(p, random);
        }
    }
    // The checks above run only inside the loop, so these floors keep the test from passing on
    // games that hardly reach those stages.
    EXPECT_GT(selections, 100);
    EXPECT_GT(kasMoves, 1000);
}

}  // namespace
