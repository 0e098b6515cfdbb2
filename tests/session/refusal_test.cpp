// Why a gesture of the player's made nothing happen: at every stage, every point pressed,
// clicked or let go over is refused exactly when nothing happens there, with the reason its
// facts bear out; the keys refuse what the pointer refuses, with the same reason; the reason
// stays until the next gesture, and its cue on the board goes a moment after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "engine/execute.h"
#include "engine/movegen.h"
#include "session/game.h"
#include "session/handoff.h"
#include "session/refusal.h"
#include "session/stages.h"
#include "tests/session/game_fixture.h"

namespace session {
namespace {

std::string kindName(Refused kind) {
    switch (kind) {
    case Refused::Nothing:
        return "Nothing";
    case Refused::ComputerThinking:
        return "ComputerThinking";
    case Refused::ComputerMoving:
        return "ComputerMoving";
    case Refused::DemoPlays:
        return "DemoPlays";
    case Refused::NoPoint:
        return "NoPoint";
    case Refused::OutsideYourHalf:
        return "OutsideYourHalf";
    case Refused::ColumnNotAllowed:
        return "ColumnNotAllowed";
    case Refused::NotACapture:
        return "NotACapture";
    case Refused::NoPiece:
        return "NoPiece";
    case Refused::NotYourPiece:
        return "NotYourPiece";
    case Refused::TheirKas:
        return "TheirKas";
    case Refused::NotBesideColumn:
        return "NotBesideColumn";
    case Refused::CapturesNothing:
        return "CapturesNothing";
    case Refused::NotIntoColumn:
        return "NotIntoColumn";
    case Refused::SidewaysOnly:
        return "SidewaysOnly";
    case Refused::NotYourKas:
        return "NotYourKas";
    case Refused::KasOffLine:
        return "KasOffLine";
    case Refused::KasBlocked:
        return "KasBlocked";
    case Refused::KasOffPoints:
        return "KasOffPoints";
    case Refused::KasCapturesNothing:
        return "KasCapturesNothing";
    }
    return "?";
}

bool inHalf(int cell, int side) {
    const int row = otak::rowOf(cell);
    return side == 0 ? row <= 5 : row >= 7;
}

std::int32_t codeAt(const otak::BoardState& position, int cell) {
    return otak::unmarkedCode(position[otak::cells + cell]);
}

bool marked(const otak::BoardState& position) {
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        if (position[otak::cells + cell] != otak::unmarkedCode(position[otak::cells + cell])) return true;
    }
    return false;
}

// What a press refused at `cell` says of it, checked against the board itself: "" when the
// reason's facts hold.
std::string pressFacts(const otak::BoardState& position, int cell, const Refusal& why) {
    const int side = position[otak::sideToMove];
    const std::int32_t code = codeAt(position, cell);
    const bool theirKas = code == otak::KasSide0 + (1 - side);
    const int distance = position.rules.kasJump == 0 ? 1 : 2;
    const bool atDistance = std::abs(otak::columnOf(cell) - position[otak::kasColumn + side]) == distance;
    bool holds = false;
    switch (why.kind) {
    case Refused::NoPiece:
        holds = !otak::isPiece(code) && !theirKas;
        break;
    case Refused::TheirKas:
        holds = theirKas;
        break;
    case Refused::NotYourPiece:
        holds = otak::isPiece(code) && !inHalf(cell, side);
        break;
    case Refused::NotBesideColumn:
        holds = otak::isPiece(code) && inHalf(cell, side) && !atDistance;
        break;
    case Refused::CapturesNothing:
        holds = otak::isPiece(code) && inHalf(cell, side) && atDistance;
        break;
    case Refused::NotYourKas:
        holds = cell != position[otak::kasCell + side] && !theirKas;
        break;
    default:
        break;
    }
    if (holds && why.cell == cell) return "";
    return kindName(why.kind) + " at cell " + std::to_string(cell) + ", stage " + std::to_string(position[otak::stage]);
}

// The same for the kas carried from `from` and let go over `to`. That a point the kas reaches
// captures nothing is asked of the engine's run counting, with the kas put there by hand.
std::string dropFacts(const otak::BoardState& position, int from, int to, const Refusal& why) {
    const bool alongRow = otak::rowOf(to) == otak::rowOf(from);
    const bool alongColumn = otak::columnOf(to) == otak::columnOf(from);
    bool clear = alongRow || alongColumn;
    for (int cell = std::min(from, to); clear && cell <= std::max(from, to); cell += alongRow ? 1 : otak::kRowWidth) {
        if (cell != from && codeAt(position, cell) != otak::Empty) clear = false;
    }
    bool holds = false;
    switch (why.kind) {
    case Refused::KasOffLine:
        holds = !alongRow && !alongColumn;
        break;
    case Refused::KasBlocked:
        holds = (alongRow || alongColumn) && !clear;
        break;
    case Refused::KasCapturesNothing: {
        otak::BoardState there = position;
        for (int cell = 0; cell < otak::kCellCount; ++cell) there[otak::cells + cell] = codeAt(position, cell);
        there[otak::cells + from] = otak::Empty;
        otak::movesOf(there).entryCount = 0;
        // A kas that moved along its row captures along the column where it stops, and the
        // other way round.
        otak::addRunCaptures(there, to, to, alongRow ? otak::kRowWidth : 1);
        holds = clear && otak::movesOf(there).entryCount == 0;
        break;
    }
    default:
        break;
    }
    if (holds && why.cell == to) return "";
    return kindName(why.kind) + " from cell " + std::to_string(from) + " to " + std::to_string(to);
}

class Refusals : public GameFixture {
protected:
    Point at(int cell) const { return game.CellToPixel(cell); }
    // Halfway between two points of a row: no point is near enough.
    Point between(int cell) const { return {at(cell).x + game.cellSize() / 2, at(cell).y}; }

    // The arrows that bring the cursor, nothing carried, to `cell`.
    void cursorTo(int cell) {
        while (otak::columnOf(game.cursorCell()) < otak::columnOf(cell)) game.moveCursor(Direction::Right);
        while (otak::columnOf(game.cursorCell()) > otak::columnOf(cell)) game.moveCursor(Direction::Left);
        while (otak::rowOf(game.cursorCell()) < otak::rowOf(cell)) game.moveCursor(Direction::Down);
        while (otak::rowOf(game.cursorCell()) > otak::rowOf(cell)) game.moveCursor(Direction::Up);
        ASSERT_EQ(game.cursorCell(), cell);
    }

    // A random entry of the player's by the pointer, the release followed by its click as the
    // window sends it; a move with alternative captures then waits for the choice, the
    // player's next.
    void playerMoves(std::mt19937& rng) {
        const int e = std::uniform_int_distribution<int>(0, list().entryCount - 1)(rng);
        if (isKasDrag(game.stage())) {
            const MovePath path = movePath(game.position(), list().entries[e]);
            game.press(at(path.start));
            game.moveTo(at(path.target));
            game.release();
            game.click();
            return;
        }
        game.moveTo(at(designatingCell(e)));
        game.click();
    }

    // Plays on, the computer answering, until the player is to move at a stage `wanted`
    // accepts; false when the game ends first.
    template <typename Wanted>
    bool playUntil(std::mt19937& rng, Wanted wanted) {
        for (int moves = 0; moves < 200 && !isOver(game.stage()); ++moves) {
            if (game.computersTurn()) computerMoves();
            if (isOver(game.stage())) return false;
            if (wanted(game.stage())) return true;
            playerMoves(rng);
        }
        return false;
    }
};

// The board's own example: against Ambuyat, pattern 1, Sliding Play, column 4 taken and the
// computer's answer in; a piece far from the empty column is pressed and dragged towards it.
TEST_F(Refusals, APieceThatCannotReachTheEmptyColumnIsRefusedAndSaysWhyByMouseAndKeys) {
    game.chooseOpponent(1);
    game.choosePattern(0);
    game.setTimeMark(now);
    game.moveTo(at(otak::cellAt(9, 4)));
    game.click();
    ASSERT_EQ(game.position()[otak::kasColumn + 1], 4);
    computerMoves();
    ASSERT_EQ(game.stage(), otak::KasSelectFirst);
    ASSERT_EQ(game.position()[otak::sideToMove], 1);

    const int far = otak::cellAt(9, 8);
    EXPECT_NE(game.press(at(far)) & BoardChanged, 0u) << "the cue is on the board";
    const Refusal why = game.refusal();
    EXPECT_EQ(why.kind, Refused::NotBesideColumn);
    EXPECT_EQ(why.cell, far);
    EXPECT_EQ(why.emptyColumn, 4);
    EXPECT_EQ(why.kasJump, 0);
    EXPECT_EQ(game.refusalCue(), far);
    for (int column = 7; column >= 4; --column) game.moveTo(at(otak::cellAt(9, column)));
    EXPECT_FALSE(game.playerHolds()) << "nothing is lifted";
    EXPECT_FALSE(marked(game.position())) << "nothing lights";
    game.release();
    EXPECT_EQ(game.refusal(), why) << "kept until the next gesture";

    // A candidate that captures nothing, if this board has one, by the keys as by the mouse.
    for (int row = 7; row <= 11; ++row) {
        for (int column : {3, 5}) {
            const int cell = otak::cellAt(row, column);
            game.press(at(cell));
            if (!game.refusal().refused()) {
                game.settleHand();
                continue;
            }
            const Refusal byMouse = game.refusal();
            EXPECT_EQ(byMouse.kind, Refused::CapturesNothing);
            cursorTo(cell);
            game.cursorAct();
            EXPECT_FALSE(game.keysHold());
            EXPECT_EQ(game.refusal(), byMouse);
        }
    }
    cursorTo(far);
    game.cursorAct();
    EXPECT_EQ(game.refusal(), why) << "Return at the cursor refuses as the press does";
    EXPECT_FALSE(game.keysHold());

    // The next gesture that takes a piece up clears it.
    game.press(at(movePath(game.position(), list().entries[0]).start));
    EXPECT_TRUE(game.playerHolds());
    EXPECT_FALSE(game.refusal().refused());
    EXPECT_EQ(game.refusalCue(), -1);
}

// Every point at every stage, over whole games on several patterns and both kas-selection
// modes: a press, a click or a release is refused exactly when it makes nothing happen, and the
// reason's facts hold on the board; Return at the cursor gives the press's own reason.
TEST_F(Refusals, EveryPointAtEveryStageIsRefusedExactlyWhenNothingHappensAndForAReasonThatHolds) {
    int seen[32] = {};
    int swept = 0;
    // Games end early as the computer's choices fall, so enough of them to sweep well over a
    // hundred positions whatever it chooses.
    for (int seed = 0; seed < 10; ++seed) {
        std::mt19937 rng(seed);
        game.setKasJump(seed % 2);
        game.choosePattern(seed * 7 % 40);
        game.chooseOpponent(0);
        game.setTimeMark(now);
        // The computer opens in every other game: the player's opening is then the one a rule
        // may forbid a column of.
        if (seed % 2 == 1) game.computerFirst();
        int positions = 0;
        while (positions++ < 40 && playUntil(rng, [](std::int32_t) { return true; })) {
            ++swept;
            game.UnmarkAll();  // the pondering highlight's marks are no part of the position
            const otak::BoardState position = game.position();
            const std::int32_t stage = game.stage();
            const int side = position[otak::sideToMove];
            for (int row = 1; row <= 11; ++row) {
                for (int column = 1; column <= 11; ++column) {
                    const int cell = otak::cellAt(row, column);
                    if (isKasDrag(stage)) {
                        game.press(at(cell));
                        const Refusal byMouse = game.refusal();
                        ++seen[int(byMouse.kind)];
                        EXPECT_EQ(game.playerHolds(), !byMouse.refused()) << kindName(byMouse.kind);
                        if (byMouse.refused()) {
                            EXPECT_EQ(pressFacts(position, cell, byMouse), "");
                            EXPECT_EQ(byMouse, pressRefusal(position, cell));
                        }
                        game.settleHand();
                        cursorTo(cell);
                        game.cursorAct();
                        EXPECT_EQ(game.refusal(), byMouse) << "Return at cell " << cell;
                        EXPECT_EQ(game.keysHold(), !byMouse.refused());
                        game.cursorCancel();
                    } else {
                        game.moveTo(at(cell));
                        const bool designates = game.selectedMove() != -1;
                        if (designates) continue;  // its click would play the move
                        game.click();
                        const Refusal why = game.refusal();
                        ++seen[int(why.kind)];
                        EXPECT_TRUE(why.refused()) << "cell " << cell << " at stage " << stage;
                        const Refused expected = isChoice(stage)      ? Refused::NotACapture
                                                 : inHalf(cell, side) ? Refused::ColumnNotAllowed
                                                                      : Refused::OutsideYourHalf;
                        EXPECT_EQ(why.kind, expected) << "cell " << cell << " at stage " << stage;
                    }
                    ASSERT_EQ(game.position(), position) << "a refusal changes nothing";
                }
            }
            // Let go over every point: a release away from a landing is refused, unless the
            // piece or kas goes back where it was taken.
            if (isKasDrag(stage) && !HasFailure()) {
                const int from = movePath(position, list().entries[0]).start;
                for (int row = 1; row <= 11; ++row) {
                    for (int column = 1; column <= 11; ++column) {
                        const int to = otak::cellAt(row, column);
                        game.press(at(from));
                        game.moveTo(at(to));
                        if (game.playerOverLanding()) {
                            game.settleHand();
                            continue;
                        }
                        game.release();
                        const Refusal why = game.refusal();
                        ++seen[int(why.kind)];
                        EXPECT_EQ(why.refused(), to != from) << "from " << from << " to " << to;
                        if (why.refused() && stage == otak::KasMove) {
                            EXPECT_EQ(dropFacts(position, from, to, why), "");
                        }
                        if (why.refused() && isKasSelection(stage)) {
                            EXPECT_EQ(why.kind, Refused::NotIntoColumn);
                            EXPECT_EQ(why.cell, to);
                        }
                        ASSERT_EQ(game.position(), position) << "the piece went back";
                    }
                }
            }
            if (HasFailure()) return;
            playerMoves(rng);
        }
    }
    EXPECT_GT(swept, 100) << "positions swept";
    // The sweep met every reason a point can have.
    for (Refused kind : {Refused::ColumnNotAllowed, Refused::OutsideYourHalf, Refused::NotACapture, Refused::NoPiece,
                         Refused::NotYourPiece, Refused::TheirKas, Refused::NotBesideColumn, Refused::CapturesNothing,
                         Refused::NotIntoColumn, Refused::NotYourKas, Refused::KasOffLine, Refused::KasBlocked,
                         Refused::KasCapturesNothing}) {
        EXPECT_GT(seen[int(kind)], 0) << kindName(kind);
    }
}

// A drop that leads to a choice among captures is followed by the click that ends its gesture,
// as the window sends it: that click points at nothing and is no refusal. The next click, once
// the pointer has pointed, is the choice's.
TEST_F(Refusals, TheClickEndingADropThatLeadsToAChoiceIsNoRefusal) {
    game.chooseOpponent(1);
    game.setTimeMark(now);
    std::mt19937 rng(2);
    int alternatives = -1;
    ASSERT_TRUE(playUntil(rng, [&](std::int32_t stage) {
        alternatives = -1;
        for (int e = 0; e < list().entryCount && isKasDrag(stage); ++e) {
            if (otak::countAlternatives(game.position(), e) > 1) alternatives = e;
        }
        return alternatives != -1;
    }));
    // The pointer last pointed at a column of the opening: not what this click points at.
    const MovePath path = movePath(game.position(), list().entries[alternatives]);
    game.press(at(path.start));
    game.moveTo(at(path.target));
    game.release();
    ASSERT_TRUE(isChoice(game.stage()));
    // The window system may report the pointer at the landing before the click comes.
    game.moveTo(at(path.target));
    game.click();
    EXPECT_FALSE(game.refusal().refused()) << kindName(game.refusal().kind);
    EXPECT_TRUE(isChoice(game.stage()));
    int away = -1;
    for (int cell = otak::cellAt(1, 1); cell <= otak::cellAt(11, 11) && away == -1; ++cell) {
        if (otak::columnOf(cell) >= 1 && otak::columnOf(cell) <= 11 &&
            clickRefusal(game.position(), cell).kind == Refused::NotACapture) {
            away = cell;
        }
    }
    ASSERT_NE(away, -1);
    game.moveTo(at(away));
    game.click();
    EXPECT_EQ(game.refusal().kind, Refused::NotACapture);
}

// Off the points: a press, a click, or the kas let go between them.
TEST_F(Refusals, BetweenThePointsNothingIsTakenAndTheKasGoesBack) {
    game.chooseOpponent(1);
    game.setTimeMark(now);
    game.moveTo(between(otak::cellAt(9, 4)));
    game.click();
    EXPECT_EQ(game.refusal().kind, Refused::NoPoint);
    EXPECT_EQ(game.refusal().stage, otak::OpeningFirst);
    EXPECT_EQ(game.refusalCue(), -1) << "no point to outline";
    EXPECT_EQ(game.record().moveCount, 0);

    std::mt19937 rng(3);
    ASSERT_TRUE(playUntil(rng, [](std::int32_t stage) { return stage == otak::KasMove; }));
    game.press(between(otak::cellAt(9, 4)));
    EXPECT_EQ(game.refusal().kind, Refused::NoPoint);
    const int kas = game.position()[otak::kasCell + 1];
    game.press(at(kas));
    ASSERT_TRUE(game.playerHolds());
    game.moveTo({-200, -200});
    game.release();
    EXPECT_EQ(game.refusal().kind, Refused::KasOffPoints);
    EXPECT_EQ(game.refusal().cell, kas) << "the cue is where it went back";
    EXPECT_EQ(game.refusal().kasCell, kas);
    EXPECT_EQ(game.position()[otak::cells + kas], otak::KasSide1);
}

// The opening rules: the column opposite under Rimbul Emas, the other half under Rimbul Asli,
// each told with the rule and the column the computer took.
TEST_F(Refusals, AColumnTheOpeningRuleForbidsNamesTheRuleAndTheComputersColumn) {
    for (int rule : {0, 1}) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            game.chooseOpponent(1);
            game.setOpeningRule(rule);
            game.setTimeMark(now);
            game.computerFirst();
            computerMoves();
            ASSERT_EQ(game.stage(), otak::OpeningSecond);
            const int taken = game.position()[otak::kasColumn + 0];
            int forbidden = 12 - taken;
            if (rule == 1) forbidden = taken == 6 ? 6 : taken < 6 ? 1 + attempt : 11 - attempt;
            game.moveTo(at(otak::cellAt(7 + attempt, forbidden)));
            EXPECT_EQ(game.selectedMove(), -1);
            game.click();
            const Refusal why = game.refusal();
            EXPECT_EQ(why.kind, Refused::ColumnNotAllowed) << "rule " << rule << ", column " << forbidden;
            EXPECT_EQ(why.openingRule, rule);
            EXPECT_EQ(why.otherColumn, taken);
            EXPECT_EQ(otak::columnOf(why.cell), forbidden);
            EXPECT_EQ(game.record().moveCount, 1);
            // The cursor and Return say the same.
            cursorTo(otak::cellAt(7 + attempt, forbidden));
            game.cursorAct();
            EXPECT_EQ(game.refusal(), why);
            // The top half, and the middle row, are nobody's to take for the player.
            for (int row : {3, 6}) {
                game.moveTo(at(otak::cellAt(row, taken == 6 ? 5 : 6)));
                game.click();
                EXPECT_EQ(game.refusal().kind, Refused::OutsideYourHalf) << "row " << row;
            }
        }
    }
}

// The keys' own refusals: an arrow that would take what they carry off its way.
TEST_F(Refusals, AnArrowOffTheCarriedPiecesWayIsRefusedAndTheCarryGoesOn) {
    game.chooseOpponent(1);
    game.setTimeMark(now);
    std::mt19937 rng(11);
    ASSERT_TRUE(playUntil(rng, [](std::int32_t stage) { return isKasSelection(stage); }));
    const MovePath path = movePath(game.position(), list().entries[0]);
    cursorTo(path.start);
    game.cursorAct();
    ASSERT_TRUE(game.keysHold());
    EXPECT_NE(game.moveCursor(Direction::Up) & BoardChanged, 0u);
    EXPECT_EQ(game.refusal().kind, Refused::SidewaysOnly);
    EXPECT_EQ(game.refusal().cell, path.start - otak::kRowWidth);
    EXPECT_EQ(game.cursorCell(), path.start);
    EXPECT_TRUE(game.keysHold()) << "still carried";
    game.moveCursor(otak::columnOf(path.target) > otak::columnOf(path.start) ? Direction::Right : Direction::Left);
    EXPECT_FALSE(game.refusal().refused()) << "a step it may take clears it";
    game.cursorCancel();

    // At the kas move: off its lines after a step along one, and into a point not empty.
    bool offLine = false, blocked = false;
    for (int moves = 0; moves < 60 && !(offLine && blocked); ++moves) {
        if (!playUntil(rng, [](std::int32_t stage) { return stage == otak::KasMove; })) break;
        const int kas = game.position()[otak::kasCell + 1];
        for (Direction d : {Direction::Left, Direction::Right, Direction::Up, Direction::Down}) {
            const int step = d == Direction::Left ? -1 : d == Direction::Right ? 1 : d == Direction::Up ? -16 : 16;
            const int next = kas + step;
            const std::int32_t code = codeAt(game.position(), next);
            const int row = otak::rowOf(next), column = otak::columnOf(next);
            if (row < 1 || row > 11 || column < 1 || column > 11) continue;  // the cursor goes nowhere
            cursorTo(kas);
            game.cursorAct();
            ASSERT_TRUE(game.keysHold());
            game.moveCursor(d);
            if (code != otak::Empty) {
                EXPECT_EQ(game.refusal().kind, Refused::KasBlocked);
                EXPECT_EQ(game.refusal().cell, next);
                EXPECT_EQ(game.cursorCell(), kas);
                blocked = true;
            } else {
                EXPECT_FALSE(game.refusal().refused());
                const Direction across = d == Direction::Left || d == Direction::Right
                                             ? (otak::rowOf(kas) > 1 ? Direction::Up : Direction::Down)
                                             : (otak::columnOf(kas) > 1 ? Direction::Left : Direction::Right);
                game.moveCursor(across);
                EXPECT_EQ(game.refusal().kind, Refused::KasOffLine);
                EXPECT_EQ(game.cursorCell(), next);
                offLine = true;
            }
            EXPECT_TRUE(game.keysHold());
            game.cursorCancel();
        }
        playerMoves(rng);
    }
    EXPECT_TRUE(offLine && blocked) << "both seen";
}

// The reason's life: through pointer moves, releases and heartbeats it stays; its cue goes a
// moment after the first heartbeat; a move made, a new game or the next press clears it.
TEST_F(Refusals, AReasonStaysUntilTheNextGestureAndItsCueGoesAMomentAfter) {
    game.chooseOpponent(1);
    game.setTimeMark(now);
    game.moveTo(at(otak::cellAt(2, 3)));
    game.click();
    const Refusal why = game.refusal();
    ASSERT_EQ(why.kind, Refused::OutsideYourHalf);
    EXPECT_EQ(game.refusalCue(), otak::cellAt(2, 3));
    game.moveTo(at(otak::cellAt(1, 1)));
    game.release();
    EXPECT_EQ(step(10) & BoardChanged, 0u) << "the first heartbeat starts the cue's time";
    step(kRefusalCueMs - 20);
    EXPECT_EQ(game.refusalCue(), otak::cellAt(2, 3)) << "still shown, a moment after it";
    EXPECT_NE(step(20) & BoardChanged, 0u) << "the cue goes, and the board is painted again";
    EXPECT_EQ(game.refusalCue(), -1);
    EXPECT_EQ(game.refusal(), why) << "the words stay";
    game.pointerUsed();
    game.moveCursor(Direction::Left);
    EXPECT_EQ(game.refusal(), why) << "the cursor moved, nothing carried: no new gesture on the game";

    // A press refused while the computer thinks is past once its move is made.
    game.moveTo(at(otak::cellAt(9, 4)));
    game.click();
    ASSERT_TRUE(game.computerThinking());
    game.press(at(otak::cellAt(9, 5)));
    EXPECT_EQ(game.refusal().kind, Refused::ComputerThinking);
    EXPECT_EQ(game.refusalCue(), otak::cellAt(9, 5));
    computerMoves();
    EXPECT_FALSE(game.refusal().refused());

    game.press(at(otak::cellAt(1, 1)));
    ASSERT_TRUE(game.refusal().refused());
    game.startGame(false);
    EXPECT_FALSE(game.refusal().refused()) << "a new game clears it";
    EXPECT_EQ(game.refusalCue(), -1);
}

}  // namespace
}  // namespace session
