// The game record: the positions it rebuilds, undo by replay, the kas-selection mode switched
// during a game, and positions and records as values that share nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "tests/support/boards.h"
#include "tests/support/random_play.h"

namespace {

using namespace otak;
using testboard::GameDriver;

// Records and positions are plain ints through and through, so "exactly as they were" is
// byte for byte, the stale entries past a list's end included.
static_assert(std::has_unique_object_representations_v<GameRecord>);
static_assert(std::has_unique_object_representations_v<BoardState>);
bool identical(const GameRecord& a, const GameRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool identical(const BoardState& a, const BoardState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Where two positions differ, for a readable failure: empty when they are equal.
std::string difference(const BoardState& a, const BoardState& b) {
    for (int f = 0; f < kBoardFields; ++f) {
        if (a[f] != b[f])
            return "field " + std::to_string(f) + ": " + std::to_string(a[f]) + " against " + std::to_string(b[f]);
    }
    if (!(a.rules == b.rules)) return "the rules differ";
    if (!sameList(movesOf(a), movesOf(b))) return "the lists differ";
    return {};
}

bool atChoice(const BoardState& p) {
    const std::int32_t st = p[stage];
    return st == KasSelectChoiceFirst || st == KasSelectChoiceSecond || st == KasMoveChoice;
}
bool atSelection(const BoardState& p) { return p[stage] == KasSelectFirst || p[stage] == KasSelectSecond; }

// Index of the first entry with alternatives in the position's list, or -1.
int firstWithAlternatives(const BoardState& p) {
    for (int j = 0; j < movesOf(p).entryCount; ++j) {
        if (countAlternatives(p, j) > 1) return j;
    }
    return -1;
}

// The position rebuilt from the first `moves` moves of the record.
BoardState rebuilt(const GameRecord& record, int moves) {
    BoardState p;
    EXPECT_TRUE(rebuildPosition(record, moves, p));
    return p;
}

// Empty when rebuilding the first `moves` moves gives the position the game had then, and
// leaves the game's record and position exactly as they were.
std::string checkRebuild(GameDriver& game, int moves) {
    const GameRecord record = game.record();
    const BoardState live = game.position();
    BoardState out;
    if (!rebuildPosition(game.record(), moves, out)) return "no position rebuilt after " + std::to_string(moves);
    if (!identical(game.record(), record)) return "rebuilding changed the record";
    if (!identical(game.position(), live)) return "rebuilding changed the live position";
    if (std::string differs = difference(out, game.after(moves)); !differs.empty())
        return "the position after " + std::to_string(moves) + " moves is not the one played: " + differs;
    return {};
}

class RecordTest : public ::testing::Test {
protected:
    static void expectRestored(GameDriver& game, int moves) {
        EXPECT_EQ(game.record().moveCount, moves);
        EXPECT_EQ(difference(game.position(), game.after(moves)), "");
    }

    // Plays from pattern `pattern` with the human first until `moves` moves are recorded,
    // taking random legal moves (and a random alternative in a choice stage).
    static bool playTo(GameDriver& game, int pattern, int moves) {
        game.start(pattern, 1);
        while (game.record().moveCount < moves) {
            if (game.over()) return false;
            game.apply(game.randomIndex());
        }
        return game.position()[stage] == KasMove;
    }

    // Plays on until a kas selection with alternatives is the human's to make.
    static bool playToSelectionWithAlternatives(GameDriver& game) {
        while (!game.over() && !(atSelection(game.position()) && game.position()[sideToMove] == 1 &&
                                 firstWithAlternatives(game.position()) >= 0)) {
            game.apply(game.randomIndex());
        }
        return !game.over();
    }
};

TEST_F(RecordTest, UndoOnTheHumansTurnTakesBackTwoMoves) {
    GameDriver game(7);
    ASSERT_TRUE(playTo(game, 0, 6));  // openings, kas selections, a kas move each
    ASSERT_EQ(game.position()[sideToMove], 1);
    undoTurn(game.record(), game.position());
    expectRestored(game, 4);
    EXPECT_EQ(game.position()[stage], KasMove);
    EXPECT_EQ(game.position()[sideToMove], 1);
}

TEST_F(RecordTest, UndoOnTheComputersTurnTakesBackOneMove) {
    GameDriver game(11);
    ASSERT_TRUE(playTo(game, 4, 5));
    ASSERT_EQ(game.position()[sideToMove], 0);
    undoTurn(game.record(), game.position());
    expectRestored(game, 4);
}

TEST_F(RecordTest, UndoLastMoveTakesBackOneMoveWhoeverMadeIt) {
    GameDriver game(13);
    game.start(9, 0);
    while (!game.over() && game.record().moveCount < 7) game.apply(game.randomIndex());
    ASSERT_EQ(game.record().moveCount, 7);
    for (int moves = 6; moves >= 0; --moves) {
        undoLastMove(game.record(), game.position());
        expectRestored(game, moves);
    }
    undoLastMove(game.record(), game.position());  // nothing left to take back
    expectRestored(game, 0);
}

TEST_F(RecordTest, UndoDuringAChoiceDropsNothingAndReplaysTheChosenCapture) {
    for (std::uint32_t seed = 1; seed < 500; ++seed) {
        GameDriver game(seed);
        game.start(static_cast<int>(seed % kPatternCount), 1);
        BoardState& position = game.position();
        // Play on until the human, in the kas-move stage, has a landing with two captures.
        while (!game.over() &&
               !(position[stage] == KasMove && position[sideToMove] == 1 && firstWithAlternatives(position) >= 0)) {
            game.apply(game.randomIndex());
        }
        if (game.over()) continue;
        const int index = firstWithAlternatives(position);
        const int recorded = game.record().moveCount;

        game.apply(index);
        ASSERT_EQ(position[stage], KasMoveChoice);
        EXPECT_EQ(game.record().moveCount, recorded) << "a half-made move is not recorded";
        undoTurn(game.record(), position);
        expectRestored(game, recorded);

        // The second capture is recorded by its ordinal in the full list...
        game.apply(index);
        const int chosenOrdinal = movesOf(position).entries[1].ordinal;
        game.apply(1);
        ASSERT_EQ(game.record().moveCount, recorded + 1);
        EXPECT_EQ(game.record().ordinals[recorded], chosenOrdinal);
        EXPECT_EQ(chosenOrdinal, index + 1);

        // ...so that a later undo replays it whole with the same capture.
        auto completeOneMove = [&] {
            const int n = game.record().moveCount;
            while (!game.over() && game.record().moveCount == n) game.apply(game.randomIndex());
        };
        completeOneMove();  // the computer's reply
        completeOneMove();  // the human's next move
        if (game.over()) continue;
        ASSERT_EQ(position[sideToMove], 0);
        undoTurn(game.record(), position);
        expectRestored(game, recorded + 2);
        return;
    }
    FAIL() << "no kas move with alternatives found";
}

TEST_F(RecordTest, UndoPastTheStartEmptiesTheRecord) {
    GameDriver game(3);
    game.start(2, 0);  // the computer moves first
    game.apply(0);     // its opening
    ASSERT_EQ(game.position()[sideToMove], 1);
    undoTurn(game.record(), game.position());  // the human's turn: wants to drop two, only one is there
    EXPECT_EQ(game.position()[stage], OpeningFirst);
    EXPECT_EQ(game.position()[sideToMove], 0) << "the first player of the record";
    expectRestored(game, 0);
}

TEST_F(RecordTest, TheFirstMoveIsHandedOverOnlyBeforeAnyMove) {
    for (int first : {0, 1}) {
        SCOPED_TRACE(first);
        GameDriver game(1);
        game.start(0, first);
        EXPECT_EQ(game.record().firstSide, first);
        EXPECT_EQ(game.position()[sideToMove], first);
        game.apply(0);
        EXPECT_EQ(game.record().moveCount, 1);
        const GameRecord record = game.record();
        const BoardState position = game.position();
        handFirstMove(game.record(), game.position(), 1 - first);
        EXPECT_TRUE(identical(game.record(), record));
        EXPECT_TRUE(identical(game.position(), position));
    }
}

TEST_F(RecordTest, BeginningARecordForgetsTheGameItHeld) {
    GameDriver game(21);
    game.start(3, 0, Rules{.kasJump = 1, .openingRule = 1});
    while (game.record().moveCount < 8 && !game.over()) game.apply(game.randomIndex());
    game.switchKasJump(0);
    ASSERT_GT(game.record().switchCount, 0);

    const Rules rules{.kasJump = 0, .openingRule = 1};
    beginRecord(game.record(), game.position(), 17, rules);
    const GameRecord& record = game.record();
    EXPECT_EQ(record.patternIndex, 17);
    EXPECT_EQ(record.rules, rules);
    EXPECT_EQ(record.firstSide, 1);
    EXPECT_EQ(record.moveCount, 0);
    EXPECT_EQ(record.switchCount, 0);
    BoardState fresh;
    loadPattern(fresh, patternTable[17], rules);
    EXPECT_EQ(difference(game.position(), fresh), "");
}

// Random games under other rules than the default ones, some with the computer first, with
// the kas-selection mode switched now and then: in the opening, at a kas selection, inside a
// choice among alternatives and at the kas-moving stage. Every position the game went through
// is rebuilt from the record, while the game goes on and once it has ended.
struct SwitchingGame {
    std::uint32_t seed;
    int pattern;
    int first;
    Rules rules;
};

TEST_F(RecordTest, RebuildsEveryPositionOfGamesWithSwitchedModes) {
    const SwitchingGame games[] = {
        {3, 0, 0, {.kasJump = 1, .openingRule = 1}},    {17, 5, 0, {.kasJump = 0, .openingRule = 1}},
        {29, 12, 1, {.kasJump = 1, .openingRule = 1}},  {41, 19, 0, {.kasJump = 1, .openingRule = 0}},
        {57, 26, 1, {.kasJump = 0, .openingRule = 1}},  {73, 33, 0, {.kasJump = 1, .openingRule = 1}},
        {89, 38, 0, {.kasJump = 0, .openingRule = 1}},  {97, 39, 0, {.kasJump = 1, .openingRule = 1}},
        {101, 34, 1, {.kasJump = 1, .openingRule = 0}}, {113, 8, 0, {.kasJump = 1, .openingRule = 1}},
    };
    int inOpening = 0, atSelections = 0, inChoices = 0, atKasMoves = 0;
    for (const SwitchingGame& g : games) {
        SCOPED_TRACE("seed " + std::to_string(g.seed));
        GameDriver game(g.seed);
        game.start(g.pattern, g.first, g.rules);
        const BoardState& position = game.position();
        for (int step = 0; !game.over(); ++step) {
            ASSERT_LT(step, 400) << "the game does not end";
            const std::int32_t st = position[stage];
            const unsigned roll = game.random()() % 8;
            const bool opening = st == OpeningFirst || st == OpeningSecond;
            const bool switching = atSelection(position) || atChoice(position) ? roll < 4
                                   : opening                                   ? roll < 2
                                                                               : roll < 1;
            if (switching) {
                inOpening += opening;
                atSelections += st == KasSelectFirst || st == KasSelectSecond;
                inChoices += atChoice(position);
                atKasMoves += st == KasMove;
                const int mode = 1 - position.rules.kasJump;
                game.switchKasJump(mode);
                ASSERT_EQ(position.rules.kasJump, mode);
                ASSERT_EQ(game.record().switches[game.record().switchCount - 1].kasJump, mode);
                if (game.over()) break;  // the new mode left the side at a kas selection with none
            }
            game.apply(game.randomIndex());
            const int moves = game.record().moveCount;
            ASSERT_EQ(checkRebuild(game, moves), "") << "step " << step;
            ASSERT_EQ(checkRebuild(game, static_cast<int>(game.random()() % static_cast<unsigned>(moves + 1))), "")
                << "step " << step;
        }
        EXPECT_GT(game.record().switchCount, 0);
        for (int k = 0; k <= game.record().moveCount; ++k) ASSERT_EQ(checkRebuild(game, k), "") << k << " moves";
    }
    EXPECT_GT(inOpening, 0);
    EXPECT_GT(atSelections, 0);
    EXPECT_GT(inChoices, 0);
    EXPECT_GT(atKasMoves, 0);
}

// A kas selection made in the mode switched to just before it, and the mode switched back
// later: undo replays every move in the mode it was made in, not in the one in force now, so
// the cells, captures and stages are the ones played. The switch back still holds after the
// undo (the mode the player chose last stays), and a kas selection is listed again for it.
TEST_F(RecordTest, UndoAfterAModeSwitchRebuildsThePositionsPlayed) {
    int differing = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameDriver game(seed);
        game.start(static_cast<int>(seed * 7 % kPatternCount), static_cast<int>(seed % 2),
                   Rules{.kasJump = 0, .openingRule = static_cast<int>(seed / 2 % 2)});
        while (!game.over() && !atSelection(game.position())) game.apply(game.randomIndex());
        ASSERT_FALSE(game.over());
        game.switchKasJump(1);
        // Both kas selections and some kas moves, then back to sliding candidates.
        while (!game.over() && game.record().moveCount < 8) game.apply(game.randomIndex());
        if (game.over()) continue;
        game.switchKasJump(0);
        game.apply(game.randomIndex());
        while (atChoice(game.position())) game.apply(game.randomIndex());

        // Replaying under the mode in force now would not give the game played.
        GameRecord oneMode = game.record();
        oneMode.rules.kasJump = 0;
        oneMode.switchCount = 0;
        BoardState replayed;
        differing += !rebuildPosition(oneMode, oneMode.moveCount, replayed) || !(replayed == game.position());

        for (int moves = game.record().moveCount - 1; moves >= 0; --moves) {
            undoLastMove(game.record(), game.position());
            ASSERT_EQ(game.record().moveCount, moves);
            BoardState expected = game.after(moves);
            expected.rules.kasJump = 0;
            if (atSelection(expected)) generateMoves(expected);
            ASSERT_EQ(difference(game.position(), expected), "") << "undo to " << moves << " moves";
        }
    }
    EXPECT_GT(differing, 0) << "no game where the mode made a difference";
}

// A choice among alternatives is taken back right after the mode was switched in it: the kas
// selection stands again, in the new mode and with the list of that mode.
TEST_F(RecordTest, UndoInAChoiceAfterAModeSwitchListsTheNewMode) {
    int checked = 0;
    for (std::uint32_t seed = 1; seed <= 200 && checked < 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameDriver game(seed);
        game.start(static_cast<int>(seed % kPatternCount), 1, Rules{.kasJump = static_cast<int>(seed % 2)});
        if (!playToSelectionWithAlternatives(game)) continue;
        BoardState position = game.position();
        const int newMode = 1 - position.rules.kasJump;
        position.rules.kasJump = newMode;
        generateMoves(position);
        if (movesOf(position).entryCount == 0) continue;  // the new mode would end the game
        const int moves = game.record().moveCount;

        game.apply(firstWithAlternatives(game.position()));
        ASSERT_TRUE(atChoice(game.position()));
        const MoveList alternatives = movesOf(game.position());
        game.switchKasJump(newMode);
        EXPECT_TRUE(sameList(movesOf(game.position()), alternatives)) << "the move in hand ends in the old mode";

        undoTurn(game.record(), game.position());
        EXPECT_EQ(game.record().moveCount, moves);
        EXPECT_EQ(game.position().rules.kasJump, newMode);
        EXPECT_EQ(difference(game.position(), position), "");
        EXPECT_EQ(difference(rebuilt(game.record(), moves), position), "");
        ++checked;
    }
    EXPECT_EQ(checked, 5);
}

// At both kas selections of many games: the candidates of the new mode are listed at once, as
// the rules list them for that position; a mode without candidates there waits for the move's
// end instead of ending the game. Switching to the mode already in force records nothing.
TEST_F(RecordTest, SwitchingAtAKasSelectionListsTheNewModesCandidatesAtOnce) {
    int checked = 0, held = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameDriver game(seed);
        game.start(static_cast<int>(seed % kPatternCount), static_cast<int>(seed % 2),
                   Rules{.kasJump = static_cast<int>(seed / 2 % 2), .openingRule = static_cast<int>(seed / 4 % 2)});
        while (!game.over() && game.position()[stage] < KasMove) {
            if (!atSelection(game.position())) {
                game.apply(game.randomIndex());
                continue;
            }
            GameDriver switched = game;
            const GameRecord& record = switched.record();
            const BoardState before = switched.position();
            const int switches = record.switchCount;
            switchKasJump(switched.record(), switched.position(), before.rules.kasJump);
            EXPECT_EQ(record.switchCount, switches) << "the mode in force";
            EXPECT_TRUE(identical(switched.position(), before));

            const int newMode = 1 - before.rules.kasJump;
            BoardState relisted = before;
            relisted.rules.kasJump = newMode;
            generateMoves(relisted);
            // A side the new mode would leave without a selection keeps the old mode's for
            // this move, and the switch holds for what the move lists.
            const bool none = movesOf(relisted).entryCount == 0;
            BoardState expected = none ? before : relisted;
            expected.rules.kasJump = newMode;
            held += none;

            switched.switchKasJump(newMode);
            EXPECT_EQ(difference(switched.position(), expected), "");
            ASSERT_EQ(record.switchCount, switches + 1);
            EXPECT_EQ(record.switches[switches].atMove, record.moveCount + (none ? 1 : 0));
            EXPECT_EQ(record.switches[switches].inHand, none ? 1 : 0);
            EXPECT_EQ(record.switches[switches].kasJump, newMode);
            EXPECT_EQ(difference(rebuilt(record, record.moveCount), none ? before : expected), "");
            if (none) {
                // The selection made, what it lists follows the new mode, in the game as rebuilt.
                switched.apply(switched.randomIndex());
                while (atChoice(switched.position())) switched.apply(switched.randomIndex());
                EXPECT_EQ(switched.position().rules.kasJump, newMode);
                EXPECT_EQ(difference(rebuilt(record, record.moveCount), switched.position()), "");
            }
            ++checked;

            // The game goes on in its own mode, to its next kas selection.
            game.apply(game.randomIndex());
            while (atChoice(game.position())) game.apply(game.randomIndex());
        }
    }
    EXPECT_GT(checked, 500);
    EXPECT_GE(held, 2) << "some kas selections have candidates in one mode only";
}

// A switch waiting for the end of a kas selection that the new mode would leave without
// candidates, then that selection taken back: the switch waits again, and the undo does not
// end the game there.
TEST_F(RecordTest, UndoOfTheSelectionAWaitingSwitchWaitedForKeepsItWaiting) {
    int checked = 0;
    for (std::uint32_t seed = 0; seed < 4000 && checked < 5; ++seed) {
        GameDriver game(seed);
        game.start(static_cast<int>(seed % kPatternCount), static_cast<int>(seed / 40 % 2),
                   Rules{.kasJump = 0, .openingRule = static_cast<int>(seed / 80 % 2)});
        bool found = false;
        while (!game.over() && game.position()[stage] < KasMove && !found) {
            if (atSelection(game.position())) {
                BoardState jumping = game.position();
                jumping.rules.kasJump = 1;
                generateMoves(jumping);
                found = movesOf(jumping).entryCount == 0;
            }
            if (!found) game.apply(game.randomIndex());
            while (!found && atChoice(game.position())) game.apply(game.randomIndex());
        }
        if (!found) continue;
        SCOPED_TRACE("seed " + std::to_string(seed));

        const BoardState before = game.position();
        game.switchKasJump(1);
        game.apply(game.randomIndex());
        while (atChoice(game.position())) game.apply(game.randomIndex());
        undoLastMove(game.record(), game.position());
        EXPECT_FALSE(game.over()) << "the undo ended the game";
        BoardState expected = before;
        expected.rules.kasJump = 1;
        EXPECT_EQ(difference(game.position(), expected), "") << "the sliding candidates, the jumping mode";
        const RuleSwitch& last = game.record().switches[game.record().switchCount - 1];
        EXPECT_EQ(last.inHand, 1);
        EXPECT_EQ(last.atMove, game.record().moveCount + 1);
        ++checked;
    }
    EXPECT_EQ(checked, 5);
}

// A player toggling the mode back and forth at one kas selection: the record keeps one switch
// for it, however often, and has room for the rest of the game.
TEST_F(RecordTest, SwitchesBeforeOneMoveKeepOnlyTheLast) {
    GameDriver game(5);
    game.start(6, 1, Rules{.kasJump = 0, .openingRule = 1});
    while (!game.over() && !atSelection(game.position())) game.apply(game.randomIndex());
    ASSERT_FALSE(game.over());
    const BoardState before = game.position();
    for (int k = 0; k < 3 * kMoveLogRoom; ++k) {
        game.switchKasJump(1);
        ASSERT_FALSE(game.over()) << "the pattern should have jumping candidates too";
        game.switchKasJump(0);
        ASSERT_EQ(game.record().switchCount, 1);
    }
    EXPECT_EQ(difference(game.position(), before), "");
    EXPECT_EQ(difference(rebuilt(game.record(), game.record().moveCount), before), "");
}

TEST_F(RecordTest, ACopiedPositionSharesNothingWithTheOriginal) {
    GameDriver game(9);
    game.start(11, 1);
    while (!game.over() && !(game.position()[stage] == KasMove && movesOf(game.position()).entryCount > 1)) {
        game.apply(game.randomIndex());
    }
    ASSERT_FALSE(game.over());
    const BoardState original = game.position();

    BoardState changed = game.position();
    changed[cells + movesOf(changed).entries[0].cells[0]] = Empty;
    movesOf(changed).entries[0].key = 0;
    movesOf(changed).entryCount = 1;
    changed.rules.kasJump = 1 - changed.rules.kasJump;
    EXPECT_TRUE(identical(game.position(), original));

    BoardState moved = game.position();
    applyMove(moved, 0, MoveMode::Replay);
    applyMove(moved, 0, MoveMode::Play);
    EXPECT_TRUE(identical(game.position(), original));

    // Undo on copies of the record and the position: the game's own stand as they were.
    const GameRecord record = game.record();
    GameRecord recordCopy = game.record();
    BoardState positionCopy = game.position();
    undoLastMove(recordCopy, positionCopy);
    EXPECT_EQ(recordCopy.moveCount, record.moveCount - 1);
    EXPECT_EQ(difference(positionCopy, game.after(record.moveCount - 1)), "");
    EXPECT_TRUE(identical(game.record(), record));
    EXPECT_TRUE(identical(game.position(), original));
}

// A corrupted record: an ordinal that is not in the list it is replayed on.
TEST_F(RecordTest, RebuildingStopsAtAnOrdinalOutsideItsList) {
    GameDriver game(31);
    game.start(14, 0, Rules{.kasJump = 1, .openingRule = 1});
    while (!game.over() && game.record().moveCount < 12) game.apply(game.randomIndex());
    ASSERT_EQ(game.record().moveCount, 12);

    for (const int at : {0, 1, 3, 6, 11}) {
        const int listed = movesOf(game.after(at)).entryCount;
        for (const int ordinal : {-1, listed, kMoveListRoom, 1 << 30}) {
            SCOPED_TRACE("move " + std::to_string(at) + ", ordinal " + std::to_string(ordinal));
            GameRecord corrupted = game.record();
            corrupted.ordinals[at] = ordinal;
            BoardState out;
            EXPECT_FALSE(rebuildPosition(corrupted, corrupted.moveCount, out));
            EXPECT_EQ(difference(out, game.after(at)), "");
            EXPECT_TRUE(rebuildPosition(corrupted, at, out)) << "the moves before it are sound";
        }
    }
    // Asked for more moves than it holds, a record rebuilds them all.
    EXPECT_EQ(difference(rebuilt(game.record(), game.record().moveCount + 5), game.after(game.record().moveCount)), "");
}

}  // namespace
