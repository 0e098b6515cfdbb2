// The pruned walk must give every root move exactly the full-width score, at every depth,
// in every kind of position, whatever its transposition table holds from earlier searches:
// on one thread and shared among two, three, five and eight (at any ply below the root
// too, with cut-offs that end the other threads' work there), with the copies of
// the move generator and the frontier that the processor runs fastest and with the plain
// ones.
#include <gtest/gtest.h>

#include <random>

#include "otak.h"
#include "engine/line_masks.h"
#include "engine/movegen_masks.h"
#include "engine/search_move.h"
#include "opponent/position_hash.h"
#include "tests/support/boards.h"
#include "tests/support/random_play.h"
#include "tests/support/searching.h"

namespace {

using namespace otak;
using testboard::searchWithoutDeadline;

struct RootScores {
    int reached;
    std::int32_t byOrdinal[kMoveListRoom];
};

RootScores searchBy(Search& search, BoardState& root, int depth) {
    search.beginRoot(root);
    RootScores out{};
    out.reached = searchWithoutDeadline(search, depth);
    const MoveList& list = movesOf(root);
    for (int j = 0; j < list.entryCount; ++j) out.byOrdinal[list.entries[j].ordinal] = search.rootScores()[j];
    return out;
}

SearchOptions walkOn(SearchWalk walk, int threads = 1) {
    SearchOptions options;
    options.walk = walk;
    options.threads = threads;
    return options;
}

// One search of each walk for the whole test: the pruned one's table carries what it
// learnt from every earlier position and depth into the next.
class PrunedWalkExactness : public ::testing::Test {
protected:
    Search full{walkOn(SearchWalk::FullWidth)};
    Search pruned{walkOn(SearchWalk::Pruned)};
};

// Threads, and whether the fastest copies run.
struct Setting {
    int threads;
    bool fastest;
};

class PrunedWalkExactnessEverywhere : public ::testing::TestWithParam<Setting> {
protected:
    void SetUp() override { allowWideCopies(GetParam().fastest); }
    void TearDown() override { allowWideCopies(true); }
    Search full{walkOn(SearchWalk::FullWidth)};
    Search pruned{walkOn(SearchWalk::Pruned, GetParam().threads)};
};

INSTANTIATE_TEST_SUITE_P(Settings, PrunedWalkExactnessEverywhere,
                         ::testing::Values(Setting{1, true}, Setting{2, true}, Setting{3, true}, Setting{5, true},
                                           Setting{8, true}, Setting{1, false}, Setting{2, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.threads) + "Threads" +
                                    (info.param.fastest ? "Fastest" : "Plain");
                         });

TEST_P(PrunedWalkExactnessEverywhere, RootScoresEqualFullWidthOnRandomPositionsAtEveryAffordableDepth) {
    // As deep as a full-width search of a few hundred thousand positions goes: deep enough
    // for the table, the frontier and the threads' sharing of ply 1 to take part.
    std::mt19937 random(20240611);
    int compared = 0;
    int deepest = 0;
    for (int sample = 0; sample < 80; ++sample) {
        const int moves = static_cast<int>(random() % 70);
        BoardState root = testboard::randomPosition(random, moves);
        if (root[stage] == GameOver || movesOf(root).entryCount == 0) continue;
        for (int depth = 1; depth <= 9; ++depth) {
            const RootScores fullScores = searchBy(full, root, depth);
            const int fullNodes = full.nodeCount();
            const RootScores prunedScores = searchBy(pruned, root, depth);
            const MoveList& list = movesOf(root);
            for (int j = 0; j < list.entryCount; ++j) {
                const int o = list.entries[j].ordinal;
                ASSERT_EQ(prunedScores.byOrdinal[o], fullScores.byOrdinal[o])
                    << "sample " << sample << " (" << moves << " moves, stage " << root[stage] << "), depth " << depth
                    << ", root ordinal " << o;
            }
            EXPECT_LE(prunedScores.reached, fullScores.reached);
            ++compared;
            if (depth > deepest) deepest = depth;
            if (fullNodes > 100000) break;
        }
    }
    EXPECT_GT(compared, 300);
    EXPECT_GE(deepest, 8);
}

TEST_F(PrunedWalkExactness, RootScoresEqualFullWidthOnRandomPositionsAtDepthsOneToFive) {
    std::mt19937 random(20240611);
    int compared = 0;
    for (int sample = 0; sample < 70; ++sample) {
        // Lengths that visit every stage: openings, kas selections, and kas moves early
        // to late in the game.
        const int moves = static_cast<int>(random() % 70);
        BoardState root = testboard::randomPosition(random, moves);
        if (root[stage] == GameOver || movesOf(root).entryCount == 0) continue;
        for (int depth = 1; depth <= 5; ++depth) {
            const RootScores fullScores = searchBy(full, root, depth);
            const RootScores prunedScores = searchBy(pruned, root, depth);
            const MoveList& list = movesOf(root);
            for (int j = 0; j < list.entryCount; ++j) {
                const int o = list.entries[j].ordinal;
                ASSERT_EQ(prunedScores.byOrdinal[o], fullScores.byOrdinal[o])
                    << "sample " << sample << " (" << moves << " moves, stage " << root[stage] << "), depth " << depth
                    << ", root ordinal " << o;
            }
            // The pruned walk sees no deeper than every line goes, and a line that reaches
            // the horizon is never hidden from it entirely when none ends earlier.
            EXPECT_LE(prunedScores.reached, fullScores.reached);
            ++compared;
        }
    }
    EXPECT_GT(compared, 200);
}

TEST_F(PrunedWalkExactness, DeepeningWithSortedRootsAgreesAtEveryIteration) {
    // As the move choice runs it: the same root list sorted between iterations, the table
    // carrying entries from one iteration to the next.
    std::mt19937 random(77);
    for (int sample = 0; sample < 12; ++sample) {
        BoardState root = testboard::randomPosition(random, 4 + static_cast<int>(random() % 40));
        if (root[stage] == GameOver || movesOf(root).entryCount < 2) continue;
        RootScores fullScores[8];
        for (int depth = 1; depth <= 7; ++depth) fullScores[depth] = searchBy(full, root, depth);
        pruned.beginRoot(root);
        const std::int32_t* rootScores = pruned.rootScores();
        for (int depth = 1; depth <= 7; ++depth) {
            searchWithoutDeadline(pruned, depth);
            pruned.sortRootMoves();
            const MoveList& list = movesOf(root);
            for (int j = 0; j < list.entryCount; ++j) {
                if (j > 0) {
                    ASSERT_GE(rootScores[j - 1], rootScores[j]);
                }
                ASSERT_EQ(rootScores[j], fullScores[depth].byOrdinal[list.entries[j].ordinal])
                    << "sample " << sample << ", depth " << depth;
            }
        }
    }
}

TEST_F(PrunedWalkExactness, ShallowReachMeansTheScoresAreFinal) {
    // The pruned walk may see fewer deep lines than there are, so its reached ply can be
    // below the full-width one. The move choice stops deepening when reached falls below
    // the depth; that is only right if deeper searches could not change a score, which
    // holds when every leaf the pruned walk relied on is a game end.
    std::mt19937 random(404);
    int shallow = 0;
    for (int sample = 0; sample < 150 && shallow < 25; ++sample) {
        BoardState root = testboard::randomPosition(random, 40 + static_cast<int>(random() % 50));
        if (root[stage] == GameOver || movesOf(root).entryCount == 0) continue;
        for (int depth = 1; depth <= 6; ++depth) {
            const RootScores prunedScores = searchBy(pruned, root, depth);
            if (prunedScores.reached >= depth) continue;
            ++shallow;
            const RootScores deeper = searchBy(full, root, depth + 3);
            for (int j = 0; j < movesOf(root).entryCount; ++j) {
                const int o = movesOf(root).entries[j].ordinal;
                ASSERT_EQ(prunedScores.byOrdinal[o], deeper.byOrdinal[o]) << "sample " << sample << ", depth " << depth;
            }
            break;
        }
    }
    EXPECT_GT(shallow, 5);
}

TEST(PositionHash, KeyTellsApartEverythingAValueDependsOn) {
    // Same cells, different values: each of these changes what the search would find.
    const BoardState base = testboard::twoMoveEnding(11, 6, true);
    const std::uint64_t cellsPart = cellsHash(base);
    const std::uint64_t key = positionKey(cellsPart, base);
    struct Change {
        const char* what;
        int field;
        int delta;
    };
    for (const Change& c : {Change{"side to move", sideToMove, 1}, Change{"captured by side 0", captured + 0, 1},
                            Change{"captured by side 1", captured + 1, -1}, Change{"points left", pointsLeft, 2},
                            Change{"stage", stage, -2}, Change{"kas column 0", kasColumn + 0, 1},
                            Change{"kas column 1", kasColumn + 1, -12}}) {
        BoardState changed = base;
        changed[c.field] += c.delta;
        EXPECT_NE(positionKey(cellsPart, changed), key) << c.what;
    }
    // The opening rule and the kas-selection mode, which the position carries, change which
    // moves exist.
    BoardState jumping = base;
    jumping.rules.kasJump = 1;
    EXPECT_NE(positionKey(cellsPart, jumping), key) << "kas jump";
    BoardState asli = base;
    asli.rules.openingRule = 1;
    EXPECT_NE(positionKey(cellsPart, asli), key) << "opening rule";
    // The list does not: a search's positions carry whatever list their copy came with.
    BoardState unlisted = base;
    movesOf(unlisted).entryCount = 0;
    EXPECT_EQ(positionKey(cellsPart, unlisted), key);
}

TEST(PositionHash, KasMoveKeyIsTheKeyOfTheMadePosition) {
    // What the walk fetches ahead must be the entry the child then looks up.
    std::mt19937 random(6);
    int checked = 0;
    for (int game = 0; game < 60; ++game) {
        const BoardState p = testboard::randomPosition(random, 8 + static_cast<int>(random() % 40));
        if (p[stage] != KasMove) continue;
        LineMasks masks;
        buildLineMasks(p, masks);
        MoveList list;
        std::int32_t gains[kMoveListRoom];
        generateMovesFromMasks(p, masks, list, gains);
        const std::uint64_t parentCells = cellsHash(p);
        for (int j = 0; j < list.entryCount; ++j) {
            BoardState child = p;
            LineMasks childMasks = masks;
            MoveUndo undo;
            makeSearchMove(child, childMasks, list.entries[j], undo);
            ASSERT_EQ(kasMoveKey(parentCells, p, list.entries[j], gains[j]), positionKey(cellsHash(child), child))
                << "game " << game << ", move " << j;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

TEST(PositionHash, ChildHashFollowsTheCellsAMoveChanges) {
    std::mt19937 random(5);
    for (int game = 0; game < 20; ++game) {
        BoardState p = testboard::randomPosition(random, 0);
        for (int move = 0; move < 120 && movesOf(p).entryCount > 0; ++move) {
            const int index = static_cast<int>(random() % static_cast<unsigned>(movesOf(p).entryCount));
            BoardState child = p;
            applyMove(child, index, MoveMode::Search);
            ASSERT_EQ(childCellsHash(cellsHash(p), p, child, movesOf(p).entries[index]), cellsHash(child))
                << "game " << game << ", move " << move << ", stage " << p[stage];
            ASSERT_NE(positionKey(cellsHash(child), child), positionKey(cellsHash(p), p));
            p = child;
            generateMoves(p);
        }
    }
}

}  // namespace
