// Listing legal moves: the odd-run capture rule, the opening columns under both rules,
// kas selections and kas moves, and the order of the list.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/boards.h"

namespace {

using namespace otak;
using testboard::fromRows;
using testboard::listText;
using Texts = std::vector<std::string>;

// The kas lands on column 6 of row 3 after a vertical move; the left side is read from
// column 5 towards column 1, the right side from column 7 towards column 11.
struct RunCase {
    const char* left;
    const char* right;
    Texts expected;
};

TEST(MoveGenTest, RunsOnBothSidesOfALanding) {
    const RunCase cases[] = {
        {"PPPH", "HHP", {"54:3,3 3,4 3,5"}},
        {"PH", "PPH", {"54:3,5 3,7 3,8"}},
        {"PH", "PH", {}},
        {"HP", "PPPH", {"54:3,5", "54:3,7 3,8 3,9"}},
        {".PP", "H", {"54:3,7"}},
        {"P.P.H", "HH", {}},
        {"H", "H", {}},    // 1 + 1 of the same kind is even
        {"PPP", "P", {}},  // 3 + 1
        {"H", "HH", {"54:3,5 3,7 3,8"}},
        {"", "", {}},  // border on both sides
        {"HHH", "", {"54:3,3 3,4 3,5"}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " | " + c.right);
        std::string row(11, '.');
        for (int k = 0; c.left[k]; ++k) row[4 - k] = c.left[k];
        for (int k = 0; c.right[k]; ++k) row[6 + k] = c.right[k];
        BoardState p = fromRows({"...........", "...........", row.c_str(), "...........", "...........", ".....-.....",
                                 "...........", "...........", "...........", "...........", "..........."});
        addRunCaptures(p, cellAt(3, 6), cellAt(3, 6), 1);
        EXPECT_EQ(listText(p), c.expected);
    }
}

TEST(MoveGenTest, RunsStopAtAKasAndAtTheCentre) {
    // Row 3: the kas at column 3 ends the run on the left, so the two H beyond it do not
    // join the H on the right (which would make an odd 3).
    BoardState p = fromRows({"...........", "...........", "HHK.H......", "...........", "...........", ".....-.....",
                             "...........", "...........", "...........", "...........", "..........."});
    addRunCaptures(p, cellAt(3, 4), cellAt(3, 4), 1);
    EXPECT_EQ(listText(p), (Texts{"52:3,5"}));

    // Column 6: the centre ends the upward run at one H, so with one H below it is even.
    BoardState q = fromRows({"...........", "...........", "...........", "...........", ".....H.....", ".....-.....",
                             ".....H.....", "...........", ".....H.....", "...........", "..........."});
    addRunCaptures(q, cellAt(8, 6), cellAt(8, 6), kRowWidth);
    EXPECT_EQ(listText(q), Texts{});
}

struct OpeningCase {
    int rule;
    int firstColumn;
    std::vector<int> allowed;
};

TEST(MoveGenTest, SecondOpeningColumnsFollowTheRule) {
    const OpeningCase cases[] = {
        {0, 3, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11}}, {1, 3, {6, 7, 8, 9, 10, 11}},
        {0, 9, {1, 2, 4, 5, 6, 7, 8, 9, 10, 11}}, {1, 9, {1, 2, 3, 4, 5, 6}},
        {0, 6, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}}, {1, 6, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}},
        {0, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},  {1, 11, {1, 2, 3, 4, 5, 6}},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE("rule " + std::to_string(c.rule) + ", first column " + std::to_string(c.firstColumn));
        BoardState p;
        loadPattern(p, patternTable[0], Rules{.kasJump = 0, .openingRule = c.rule});
        applyMove(p, c.firstColumn - 1);
        ASSERT_EQ(p[stage], OpeningSecond);
        ASSERT_EQ(p[sideToMove], 0);
        const MoveList& list = movesOf(p);
        std::vector<int> keys;
        for (int j = 0; j < list.entryCount; ++j) {
            keys.push_back(list.entries[j].key);
            EXPECT_EQ(list.entries[j].ordinal, j);
            // Side 0 captures in rows 1..5, top to bottom.
            for (int k = 0; k < 5; ++k) EXPECT_EQ(list.entries[j].cells[k], cellAt(1 + k, list.entries[j].key));
        }
        EXPECT_EQ(keys, c.allowed);
    }
}

TEST(MoveGenTest, FirstOpeningForSideZeroUsesRowsOneToFive) {
    BoardState p;
    loadPattern(p, patternTable[0]);
    p[sideToMove] = 0;
    generateOpening(p);
    ASSERT_EQ(movesOf(p).entryCount, 11);
    EXPECT_EQ(testboard::cellsText(movesOf(p).entries[3]), "1,4 2,4 3,4 4,4 5,4");
}

TEST(MoveGenTest, KasSelectionEvaluatesTheCandidateAsGone) {
    // Side 1 emptied column 4. Row 8: the left candidate P leaves a gap, so H at column 2
    // joins the H run to the right (1 + 2); the right candidate H leaves P and H as two
    // odd runs of different kinds, which are alternatives of one key.
    BoardState p = fromRows({"...........", "...........", "...........", "...........", "...........", "...-.-.....",
                             "...........", ".HP.HH.....", "...........", "...........", "..........."},
                            1, KasSelectFirst);
    p[kasColumn + 1] = 4;
    generateKasSelection(p);
    EXPECT_EQ(listText(p), (Texts{"131:8,2 8,5 8,6", "133:8,3", "133:8,6"}));
    EXPECT_EQ(p[cells + cellAt(8, 3)], TwoPoint) << "candidate restored";
    EXPECT_EQ(p[cells + cellAt(8, 5)], OnePoint);
}

TEST(MoveGenTest, KasSelectionCandidatesAtTheEdgeColumns) {
    struct Case {
        int jump;
        int column;
        std::set<int> candidateColumns;
    };
    const Case cases[] = {
        {0, 1, {2}},  {0, 11, {10}}, {0, 6, {5, 7}}, {1, 1, {3}},    {1, 2, {4}},
        {1, 10, {8}}, {1, 11, {9}},  {1, 6, {4, 8}}, {1, 3, {1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("jump " + std::to_string(c.jump) + ", column " + std::to_string(c.column));
        // Over all patterns, with side 1's half of the column emptied, the candidates lie
        // exactly in the expected columns, ordered by row with the left candidate first.
        std::set<int> seen;
        for (int i = 0; i < kPatternCount; ++i) {
            BoardState p;
            loadPattern(p, patternTable[i], Rules{.kasJump = c.jump, .openingRule = 0});
            p[stage] = KasSelectFirst;
            p[kasColumn + 1] = c.column;
            for (int row = 7; row <= 11; ++row) p[cells + cellAt(row, c.column)] = Empty;
            generateKasSelection(p);
            const MoveList& list = movesOf(p);
            for (int j = 0; j < list.entryCount; ++j) {
                const int key = list.entries[j].key;
                if (j > 0) {
                    EXPECT_GE(key, list.entries[j - 1].key);
                }
                EXPECT_GE(rowOf(key), 7);
                seen.insert(columnOf(key));
            }
        }
        EXPECT_EQ(seen, c.candidateColumns);
    }
}

TEST(MoveGenTest, KasSelectionSkipsACandidateCellAlreadyEmptied) {
    // Side 1's kas column is 5. With both neighbours present each candidate captures; once
    // the other side's capture down column 4 has emptied (7,4), only (7,6) is a candidate.
    BoardState p = fromRows({"...........", "...........", "...........", "...........", "...........", "....H-.....",
                             "...H.H.....", "...........", "...........", "...........", "..........."},
                            1, KasSelectSecond);
    p[kasColumn + 1] = 5;
    generateKasSelection(p);
    EXPECT_EQ(listText(p), (Texts{"116:7,6", "116:6,5", "118:7,4", "118:6,5"}));
    p[cells + cellAt(7, 4)] = Empty;
    p[pointsLeft] -= 1;
    generateKasSelection(p);
    EXPECT_EQ(listText(p), (Texts{"118:6,5"}));
}

TEST(MoveGenTest, KasMovesInDirectionOrderCapturingAcrossTheirLine) {
    BoardState p = fromRows({"...........", ".K.........", "...........", "...........", "...........", "....P-.....",
                             "...........", "..PH..HH...", "....k......", "PPP........", "....H......"});
    generateMoves(p);
    EXPECT_EQ(listText(p), (Texts{
                               "133:8,4 8,7 8,8",     // up to row 8: a run through the landing along the row
                               "165:10,1 10,2 10,3",  // down to row 10
                               "151:8,7",             // right: captures along each landing's column
                               "152:8,8",
                               "148:8,4",
                               "146:10,2",  // left; the other kas at row 2 stops the upward run
                               "145:10,1",
                           }));
    for (int j = 0; j < movesOf(p).entryCount; ++j) EXPECT_EQ(movesOf(p).entries[j].ordinal, j);
}

TEST(MoveGenTest, BlockedKasHasNoMoves) {
    BoardState p = fromRows({"...........", "...........", "...........", "...........", "...........", ".....-.....",
                             "...........", "....H......", "...HkH.....", "....H......", "..........."});
    generateMoves(p);
    EXPECT_EQ(movesOf(p).entryCount, 0);
}

}  // namespace
