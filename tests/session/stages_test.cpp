// The groups of stages, for every stage there is.
#include <gtest/gtest.h>

#include <string>

#include "session/stages.h"

namespace {

using namespace otak;

struct StageGroups {
    const char* name;
    std::int32_t stage;
    // The answers expected from the six functions, in the order the test asks them. Groups may
    // overlap: KasSelectFirst is a kas selection, a kas drag and the start of a move.
    bool opening, kasSelection, kasDrag, choice, over, startsAMove;
};

class Stages : public ::testing::TestWithParam<StageGroups> {};

TEST_P(Stages, BelongToTheirGroups) {
    const StageGroups& s = GetParam();
    EXPECT_EQ(session::isOpening(s.stage), s.opening);
    EXPECT_EQ(session::isKasSelection(s.stage), s.kasSelection);
    EXPECT_EQ(session::isKasDrag(s.stage), s.kasDrag);
    EXPECT_EQ(session::isChoice(s.stage), s.choice);
    EXPECT_EQ(session::isOver(s.stage), s.over);
    EXPECT_EQ(session::startsAMove(s.stage), s.startsAMove);
}

// Each named stage is in exactly one of opening, kasDrag, choice and over, and a move starts in
// the first two only: a choice stage completes a move already begun. KasMove is a drag but no
// selection. The last row passes 8, which is none of the named stages, and every function must
// answer false, so an unknown value is not taken for a game that is over. A new stage needs a row
// here.
INSTANTIATE_TEST_SUITE_P(
    EveryStage, Stages,
    ::testing::Values(
        StageGroups{"OpeningFirst", OpeningFirst, true, false, false, false, false, true},
        StageGroups{"OpeningSecond", OpeningSecond, true, false, false, false, false, true},
        StageGroups{"KasSelectFirst", KasSelectFirst, false, true, true, false, false, true},
        StageGroups{"KasSelectChoiceFirst", KasSelectChoiceFirst, false, false, false, true, false, false},
        StageGroups{"KasSelectSecond", KasSelectSecond, false, true, true, false, false, true},
        StageGroups{"KasSelectChoiceSecond", KasSelectChoiceSecond, false, false, false, true, false, false},
        StageGroups{"KasMove", KasMove, false, false, true, false, false, true},
        StageGroups{"KasMoveChoice", KasMoveChoice, false, false, false, true, false, false},
        StageGroups{"GameOver", GameOver, false, false, false, false, true, false},
        StageGroups{"Scored", Scored, false, false, false, false, true, false},
        StageGroups{"NoSuchStage", 8, false, false, false, false, false, false}),
    [](const ::testing::TestParamInfo<StageGroups>& info) { return std::string(info.param.name); });

}  // namespace
