// Many thousands of random whole games over every pattern, both opening rules, both kas
// modes and both first players, checking the position's invariants after every move and
// that undo by replay rebuilds exactly the position the game went through.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/boards.h"
#include "tests/support/random_play.h"

namespace {

using namespace otak;
using testboard::GameDriver;

struct Tally {
    int kasPieceValue[2] = {0, 0};  // the pieces that became the two kas
};

// Returns an empty text when every invariant holds, else what broke: the engine's own
// check, and no point created or lost.
std::string checkInvariants(const BoardState& p, const Tally& tally, int startTotal) {
    if (const char* fault = checkPosition(p)) return fault;
    const int total =
        p[captured + 0] + p[captured + 1] + p[pointsLeft] + tally.kasPieceValue[0] + tally.kasPieceValue[1];
    if (total != startTotal) return "captured + left + kas pieces differs from the starting total";
    return {};
}

TEST(RandomGamesTest, InvariantsHoldAndUndoRebuildsEveryPosition) {
    constexpr int kGames = 4000;
    int undos = 0, choiceStages = 0;
    for (int g = 0; g < kGames; ++g) {
        testboard::resetGlobals();
        GameDriver game(static_cast<std::uint32_t>(g) * 2654435761u + 1);
        const int pattern = g % kPatternCount;
        gameSettings.openingRule = (g / kPatternCount) % 2;
        gameSettings.kasJump = (g / (2 * kPatternCount)) % 2;
        const int first = (g / (4 * kPatternCount)) % 2;
        game.start(pattern, first);
        const int startTotal = gamePosition[pointsLeft];
        Tally tally;
        SCOPED_TRACE("game " + std::to_string(g) + ", pattern " + std::to_string(pattern + 1));

        for (int move = 0; !game.over(); ++move) {
            ASSERT_LT(move, 400) << "the game does not end";
            const std::int32_t st = gamePosition[stage];
            const int index = game.randomIndex();
            if (st == KasSelectFirst || st == KasSelectSecond) {
                tally.kasPieceValue[gamePosition[sideToMove]] =
                    pieceValue(gamePosition[cells + movesOf(gamePosition).entries[index].key]);
            }
            game.apply(index);
            const std::int32_t now = gamePosition[stage];
            choiceStages += now == KasSelectChoiceFirst || now == KasSelectChoiceSecond || now == KasMoveChoice;
            ASSERT_EQ(checkInvariants(gamePosition, tally, startTotal), "") << "after move " << move;
            ASSERT_LE(moveLog.moveCount, kMoveLogRoom);

            // Now and then, undo and check the replay against the recorded game, then go on
            // playing from there.
            if (game.random()() % 16 == 0 && !game.over()) {
                const int side = gamePosition[sideToMove];
                const bool choice = now == KasSelectChoiceFirst || now == KasSelectChoiceSecond || now == KasMoveChoice;
                const int drop = side == 0 ? 1 : choice ? 0 : 2;
                const int expected = moveLog.moveCount > drop ? moveLog.moveCount - drop : 0;
                undoTurn(gamePosition);
                ++undos;
                ASSERT_EQ(moveLog.moveCount, expected);
                const testboard::Snapshot& want = game.after(expected);
                for (int f = 0; f < 218; ++f) {
                    ASSERT_EQ(gamePosition[f], want.position[f])
                        << "field " << f << ", undo to " << expected << " moves";
                }
                ASSERT_TRUE(testboard::sameList(moveLists[kGameMoveList], want.list));
                game.truncate(expected);
                // A kas that the undo took back off the board no longer counts.
                for (int k = 0; k < 2; ++k) {
                    const int cell = gamePosition[kasCell + k];
                    if (cell < 0 || cell >= kCellCount || gamePosition[cells + cell] != k) tally.kasPieceValue[k] = 0;
                }
                ASSERT_EQ(checkInvariants(gamePosition, tally, startTotal), "") << "after undo";
            }
        }
        // Scoring moves points between the sides but never creates or loses any.
        const int loser = gamePosition[sideToMove];
        const int left = gamePosition[pointsLeft];
        const int sum = gamePosition[captured + 0] + gamePosition[captured + 1];
        scoreGame(gamePosition);
        EXPECT_EQ(gamePosition[captured + 0] + gamePosition[captured + 1], sum);
        if (left != 0) {
            EXPECT_EQ(gamePosition[captured + loser], 0);
        }
    }
    EXPECT_GT(undos, 1000);
    EXPECT_GT(choiceStages, 100) << "the games should pass through the capture-choice stages";
}

}  // namespace
