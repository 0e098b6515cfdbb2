// The teacher's highlighting: the opening column and the candidate piece of the highlight
// counter, with the counter moved on past a piece's alternatives; the drop cell of a picked
// piece; every landing of the kas; nothing at all when there is no move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guidance/teacher.h"
#include "tests/guidance/teacher_board.h"

namespace teachertest {
namespace {

// A sight that marks the way the main window does (by rewriting codes) and notes each call.
class TeacherMarks : public ::testing::Test {
protected:
    // The callbacks hold the position by reference and the sight keeps a pointer to it, so the
    // position must outlive the sight. markForTeaching hands back the moved counter by changing
    // highlightStep in the sight itself, so the tests read it from there afterwards.
    TeacherSight sightOf(otak::BoardState& position, int selectedMove, int counter) {
        TeacherSight sight;
        sight.position = &position;
        sight.selectedMove = selectedMove;
        sight.highlightStep = counter;
        sight.markCell = [this, &position](int cell) {
            calls.push_back("markCell " + std::to_string(otak::rowOf(cell)) + "," +
                            std::to_string(otak::columnOf(cell)));
            position[otak::cells + cell] = otak::markedCode(position[otak::cells + cell]);
        };
        // The log notes the entry's index, but the marks go on the cells the entry captures, not
        // on its key: entry 1 of threeEntries marks just cell (2,1).
        sight.markMove = [this, &position](int entry) {
            calls.push_back("markMove " + std::to_string(entry));
            const otak::MoveEntry& move = otak::movesOf(position).entries[entry];
            for (int k = 0; k < move.cellCount; ++k) {
                position[otak::cells + move.cells[k]] = otak::markedCode(position[otak::cells + move.cells[k]]);
            }
        };
        sight.unmarkAll = [this, &position] {
            calls.push_back("unmarkAll");
            for (int cell = 0; cell < otak::kCellCount; ++cell) {
                position[otak::cells + cell] = otak::unmarkedCode(position[otak::cells + cell]);
            }
        };
        return sight;
    }

    // A cell counts as marked when unmarking would change its code, which works for pieces and
    // empty cells alike. The result is in ascending cell order, so an expected list must be too.
    static std::vector<int> markedCells(const otak::BoardState& position) {
        std::vector<int> marked;
        for (int cell = 0; cell < otak::kCellCount; ++cell) {
            if (position[otak::cells + cell] != otak::unmarkedCode(position[otak::cells + cell]))
                marked.push_back(cell);
        }
        return marked;
    }

    // gtest builds a new fixture for each test, so the log starts empty; a test that loops must
    // clear it wherever an earlier round left entries.
    std::vector<std::string> calls;
};

TEST_F(TeacherMarks, CandidatePiecesTakeTurnsWhateverTheirAlternatives) {
    // Candidates A (two alternatives) and B (one): entries [A, A, B].
    otak::BoardState position = teacherBoard(otak::KasSelectFirst, threeEntries(at(5, 1), at(5, 5)));
    // With three entries, the counter modulo 3 picks the entry. 0 is the first A and moves on to
    // 1, the last A, so the next heartbeat reaches 2, which is B. B has no alternative to pass, so
    // 2 stays; 3 is A again and becomes 4. Without that step A would be pointed at twice as long
    // as B.
    struct Turn {
        int counterBefore;
        int markedKey;
        int counterAfter;
    };
    // Each step of the heartbeat adds 1 to the counter before the teacher looks at it.
    for (const Turn t : {Turn{0, at(5, 1), 1}, Turn{2, at(5, 5), 2}, Turn{3, at(5, 1), 4}, Turn{5, at(5, 5), 5}}) {
        // The same position serves all four turns, so finding a single marked cell also proves
        // that the mark of the turn before was taken away.
        TeacherSight sight = sightOf(position, -1, t.counterBefore);
        markForTeaching(sight);
        EXPECT_EQ(markedCells(position), std::vector<int>{t.markedKey}) << "counter " << t.counterBefore;
        EXPECT_EQ(sight.highlightStep, t.counterAfter) << "counter " << t.counterBefore;
    }
}

TEST_F(TeacherMarks, NothingToPointAtMarksNothingAndLeavesTheCounter) {
    // With no entries there is nothing to take a remainder by, so an empty list has to be caught
    // before the counter is used. The log must stay empty, so not even unmarkAll may be called.
    for (std::int32_t stage : {0, 1, 2, 3, 4, 5, 6, 7, 100, 200}) {
        otak::BoardState position = teacherBoard(stage, {});
        TeacherSight sight = sightOf(position, -1, 7);
        markForTeaching(sight);
        EXPECT_TRUE(calls.empty()) << "stage " << stage;
        EXPECT_EQ(sight.highlightStep, 7) << "stage " << stage;
    }
}

TEST_F(TeacherMarks, TheOpeningColumnOfTheCounterUnlessOneIsPointedAt) {
    for (std::int32_t stage : {otak::OpeningFirst, otak::OpeningSecond}) {
        otak::BoardState position = teacherBoard(stage, threeEntries(at(4, 1), at(4, 5)));
        TeacherSight sight = sightOf(position, -1, 7);  // 7 mod 3 = 1
        markForTeaching(sight);
        EXPECT_EQ(calls, std::vector<std::string>{"markMove 1"});
        EXPECT_EQ(sight.highlightStep, 7);

        calls.clear();
        TeacherSight pointing = sightOf(position, 2, 7);
        markForTeaching(pointing);
        EXPECT_TRUE(calls.empty()) << "the pointed column is the heartbeat's to mark";
    }
}

TEST_F(TeacherMarks, APickedPieceShowsWhereItMustBeDropped) {
    struct Drop {
        std::int32_t stage;
        int side;
        int kasColumn;
    };
    for (const Drop d : {Drop{otak::KasSelectFirst, 1, 3}, Drop{otak::KasSelectSecond, 0, 2}}) {
        calls.clear();
        otak::BoardState position = teacherBoard(d.stage, threeEntries(at(5, 1), at(4, 5)), d.side);
        position[otak::kasColumn + d.side] = d.kasColumn;
        // The other side's column is set to 9, so reading the wrong side's kas would show up as
        // "markCell 4,9".
        position[otak::kasColumn + 1 - d.side] = 9;
        // Counter 4 would pick entry 1 (4 mod 3), whose piece is in row 5; row 4 in the result
        // shows that the selected entry decides, not the counter.
        TeacherSight sight = sightOf(position, 2, 4);
        markForTeaching(sight);
        // Entry 2's piece is in row 4: the drop cell is in row 4, in the mover's kas column.
        EXPECT_EQ(calls, std::vector<std::string>{"markCell 4," + std::to_string(d.kasColumn)});
        EXPECT_EQ(sight.highlightStep, 4);
    }
}

TEST_F(TeacherMarks, EveryLandingOfTheKasIsMarked) {
    // The three entries have two landings, since entries 0 and 1 share the key (4,1). Both
    // landings stay marked whether nothing, the first or the second is pointed at.
    for (int selected : {-1, 0, 2}) {
        otak::BoardState position = teacherBoard(otak::KasMove, threeEntries(at(4, 1), at(4, 5)));
        TeacherSight sight = sightOf(position, selected, 6);
        markForTeaching(sight);
        EXPECT_EQ(markedCells(position), (std::vector<int>{at(4, 1), at(4, 5)})) << "selected " << selected;
        EXPECT_EQ(position[otak::cells + at(4, 5)], otak::MarkedEmpty);
        EXPECT_EQ(sight.highlightStep, 6);
    }
}

TEST_F(TeacherMarks, TheChoiceStagesAndTheEndAreLeftToTheHeartbeat) {
    for (std::int32_t stage :
         {otak::KasSelectChoiceFirst, otak::KasSelectChoiceSecond, otak::KasMoveChoice, otak::GameOver, otak::Scored}) {
        // Entries are there to be marked, with and without a selection, so the empty log comes
        // from the stage and not from an empty list.
        for (int selected : {-1, 1}) {
            otak::BoardState position = teacherBoard(stage, threeEntries(at(4, 1), at(4, 5)));
            TeacherSight sight = sightOf(position, selected, 2);
            markForTeaching(sight);
            EXPECT_TRUE(calls.empty()) << "stage " << stage;
            EXPECT_EQ(sight.highlightStep, 2);
        }
    }
}

}  // namespace
}  // namespace teachertest
