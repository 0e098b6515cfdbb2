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
        GameDriver game(static_cast<std::uint32_t>(g) * 2654435761u + 1);
        const int pattern = g % kPatternCount;
        const Rules rules{.kasJump = (g / (2 * kPatternCount)) % 2, .openingRule = (g / kPatternCount) % 2};
        const int first = (g / (4 * kPatternCount)) % 2;
        game.start(pattern, first, rules);
        BoardState& position = game.position();
        const GameRecord& record = game.record();
        const int startTotal = position[pointsLeft];
        Tally tally;
        SCOPED_TRACE("game " + std::to_string(g) + ", pattern " + std::to_string(pattern + 1));

        for (int move = 0; !game.over(); ++move) {
            ASSERT_LT(move, 400) << "the game does not end";
            const std::int32_t st = position[stage];
            const int index = game.randomIndex();
            if (st == KasSelectFirst || st == KasSelectSecond) {
                tally.kasPieceValue[position[sideToMove]] =
                    pieceValue(position[cells + movesOf(position).entries[index].key]);
            }
            game.apply(index);
            const std::int32_t now = position[stage];
            choiceStages += now == KasSelectChoiceFirst || now == KasSelectChoiceSecond || now == KasMoveChoice;
            ASSERT_EQ(checkInvariants(position, tally, startTotal), "") << "after move " << move;
            ASSERT_LE(record.moveCount, kMoveLogRoom);

            // Now and then, undo and check the replay against the recorded game, then go on
            // playing from there.
            if (game.random()() % 16 == 0 && !game.over()) {
                const int side = position[sideToMove];
                const bool choice = now == KasSelectChoiceFirst || now == KasSelectChoiceSecond || now == KasMoveChoice;
                const int drop = side == 0 ? 1 : choice ? 0 : 2;
                const int expected = record.moveCount > drop ? record.moveCount - drop : 0;
                undoTurn(game.record(), position);
                ++undos;
                ASSERT_EQ(record.moveCount, expected);
                const BoardState& want = game.after(expected);
                for (int f = 0; f < kBoardFields; ++f) {
                    ASSERT_EQ(position[f], want[f]) << "field " << f << ", undo to " << expected << " moves";
                }
                ASSERT_EQ(position.rules, want.rules);
                ASSERT_TRUE(sameList(movesOf(position), movesOf(want)));
                game.truncate(expected);
                // A kas that the undo took back off the board no longer counts.
                for (int k = 0; k < 2; ++k) {
                    const int cell = position[kasCell + k];
                    if (cell < 0 || cell >= kCellCount || position[cells + cell] != k) tally.kasPieceValue[k] = 0;
                }
                ASSERT_EQ(checkInvariants(position, tally, startTotal), "") << "after undo";
            }
        }
        // Scoring moves points between the sides but never creates or loses any.
        const int loser = position[sideToMove];
        const int left = position[pointsLeft];
        const int sum = position[captured + 0] + position[captured + 1];
        scoreGame(position);
        EXPECT_EQ(position[captured + 0] + position[captured + 1], sum);
        if (left != 0) {
            EXPECT_EQ(position[captured + loser], 0);
        }
    }
    EXPECT_GT(undos, 1000);
    EXPECT_GT(choiceStages, 100) << "the games should pass through the capture-choice stages";
}

}  // namespace
