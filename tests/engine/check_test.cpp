// The engine's check of a sound position: each kind of fault it must find, and the
// highlighting it must let pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/boards.h"

namespace {

using namespace otak;

// One way to spoil a sound position. The name becomes the end of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct Breakage {
    const char* name;
    std::function<void(BoardState&)> breakIt;
};

// The first pattern after one opening capture: the second side's opening list is up.
BoardState soundPosition() {
    BoardState p;
    loadPattern(p, patternTable[0]);
    applyMove(p, 2);
    return p;
}

class CheckPosition : public ::testing::TestWithParam<Breakage> {};

TEST_P(CheckPosition, FindsTheFault) {
    BoardState p = soundPosition();
    // Shows that the position passes before it is spoiled, so a fault found below comes from
    // breakIt alone. Each case builds its own position, and no damage carries over.
    ASSERT_EQ(checkPosition(p), nullptr);
    GetParam().breakIt(p);
    // Any fault will do here, as the test does not look at which one is reported; each breakage
    // therefore has to avoid causing a second fault by accident.
    EXPECT_NE(checkPosition(p), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CheckPosition,
    ::testing::Values(Breakage{"OffBoardCellNotBlocked", [](BoardState& p) { p[cells + cellAt(0, 3)] = Empty; }},
                      Breakage{"CentreNotBlocked", [](BoardState& p) { p[cells + kCentreCell] = Empty; }},
                      Breakage{"DraggedCodeInACell", [](BoardState& p) { p[cells + cellAt(9, 9)] = DraggedKasSide1; }},
                      Breakage{"KasCodeAwayFromItsCell",
                               [](BoardState& p) {
                                   // Takes the piece's value off the total before the cell is
                                   // overwritten; otherwise pointsLeft would be wrong as well and
                                   // could be the fault that is found.
                                   p[pointsLeft] -= pieceValue(p[cells + cellAt(9, 9)]);
                                   p[cells + cellAt(9, 9)] = KasSide1;
                               }},
                      Breakage{"PointsLeftOff", [](BoardState& p) { p[pointsLeft] += 1; }},
                      Breakage{"NoSideToMove", [](BoardState& p) { p[sideToMove] = 2; }},
                      Breakage{"UnknownStage", [](BoardState& p) { p[stage] = 8; }},
                      Breakage{"TooLongAList", [](BoardState& p) { movesOf(p).entryCount = kMostMovesInAStage + 1; }},
                      Breakage{"OpeningEntryOfFourCells", [](BoardState& p) { movesOf(p).entries[0].cellCount = 4; }},
                      Breakage{"CapturedCellHoldsNoPiece",
                               [](BoardState& p) {
                                   const int cell = movesOf(p).entries[0].cells[0];
                                   // The total is kept right here too, leaving the emptied cell as
                                   // the fault.
                                   p[pointsLeft] -= pieceValue(p[cells + cell]);
                                   p[cells + cell] = Empty;
                               }},
                      Breakage{"CapturedCellsOutOfOrder",
                               [](BoardState& p) {
                                   // The entry still names the same cells, and only their order
                                   // changes.
                                   std::swap(movesOf(p).entries[0].cells[0], movesOf(p).entries[0].cells[1]);
                               }},
                      Breakage{"EvenCaptureInAKasMove",
                               [](BoardState& p) {
                                   // The stage changes along with the count, so that the two cells
                                   // are judged as a kas move and not as an opening capture.
                                   p[stage] = KasMove;
                                   movesOf(p).entries[0].cellCount = 2;
                               }}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

TEST(CheckPositionHighlight, MarkedCodesCountAsWhatTheyMark) {
    BoardState p = soundPosition();
    // Marks every cell, empty and blocked ones included, and leaves pointsLeft alone, so marked
    // pieces must still add up to the same total.
    for (int cell = 0; cell < kCellCount; ++cell) p[cells + cell] = markedCode(p[cells + cell]);
    EXPECT_EQ(checkPosition(p), nullptr);
}

}  // namespace
