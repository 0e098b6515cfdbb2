// A game kept as a file keeps and opens: what keptGame says of the game (its record and who
// played it), and the game that openGame puts in place of the one in progress, from any file
// of any players at any point of the game; a file that cannot be played changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/execute.h"
#include "engine/gamefile.h"
#include "engine/movegen.h"
#include "engine/record.h"
#include "session/game.h"
#include "session/gesture.h"
#include "session/handoff.h"
#include "session/stages.h"
#include "tests/session/game_fixture.h"
#include "tests/support/game_probe.h"
#include "tests/support/random_play.h"
#include "tests/support/record_replay.h"

namespace session {
namespace {

// A record as text, for comparisons that say where two records part.
std::string recordText(const otak::GameRecord& record) {
    std::string text = "pattern " + std::to_string(record.patternIndex) + " rules " +
                       std::to_string(record.rules.openingRule) + "/" + std::to_string(record.rules.kasJump) +
                       " first " + std::to_string(record.firstSide) + " moves";
    for (int k = 0; k < record.moveCount; ++k) text += " " + std::to_string(record.ordinals[k]);
    text += " switches";
    for (int k = 0; k < record.switchCount; ++k) {
        const otak::RuleSwitch& s = record.switches[k];
        text += " " + std::to_string(s.atMove) + ":" + std::to_string(s.kasJump) + (s.inHand ? "h" : "");
    }
    return text;
}

// A game played by random whole moves straight through the engine, as a file would hold it.
struct Played {
    otak::GameRecord record;
    otak::BoardState position{};
};

// From pattern `pattern` with side `first` opening, until `done` holds or the game ends.
Played play(std::uint32_t seed, int pattern, int first, const otak::Rules& rules,
            const std::function<bool(testboard::GameDriver&)>& done) {
    testboard::GameDriver driver(seed);
    driver.start(pattern, first, rules);
    auto& d = driver;
    for (int guard = 0; !d.over() && !done(d); ++guard) {
        if (guard > 400) {
            ADD_FAILURE() << "the game never ends";
            break;
        }
        driver.apply(driver.randomIndex());
    }
    return {driver.record(), driver.position()};
}

// Plays entry `e` of the game's list as the player's gestures play it, the choice among
// alternatives included.
void playByGestures(Game& game, int e) {
    const otak::MoveList& list = otak::movesOf(game.position());
    if (isKasDrag(game.stage())) {
        const otak::MoveEntry entry = list.entries[e];
        const MovePath path = movePath(game.position(), entry);
        int first = e;
        while (first > 0 && list.entries[first - 1].key == entry.key) --first;
        game.press(game.CellToPixel(path.start));
        game.moveTo(game.CellToPixel(path.target));
        game.release();
        if (isChoice(game.stage())) {
            game.moveTo(game.CellToPixel(designatingCell(otak::movesOf(game.position()), e - first)));
            game.click();
        }
        return;
    }
    game.moveTo(game.CellToPixel(designatingCell(list, e)));
    game.click();
}

// An entry of the list that the pointer can designate.
int designatable(const Game& game, std::mt19937& random) {
    const otak::MoveList& list = otak::movesOf(game.position());
    for (;;) {
        const int e = std::uniform_int_distribution<int>(0, list.entryCount - 1)(random);
        if (isKasDrag(game.stage()) || designatingCell(list, e) != -1) return e;
    }
}

otak::GameFile fileOf(const Played& played, otak::Players::Kind kind, int level = 1) {
    otak::GameFile file;
    file.record = played.record;
    file.players.kind = kind;
    file.players.level = level;
    return file;
}

class Keeping : public GameFixture {};

// ---- What is kept --------------------------------------------------------------------------

TEST_F(Keeping, TheGameKeptNamesWhoPlayedItAndHoldsItsRecord) {
    struct Case {
        const char* name;
        std::function<void(Game&)> begin;
        otak::Players::Kind kind;
        int level;  // looked at for the computer alone
    };
    const Case cases[] = {
        {"Cakoi", [](Game& g) { g.chooseOpponent(0); }, otak::Players::Computer, 0},
        {"Ambuyat", [](Game& g) { g.chooseOpponent(1); }, otak::Players::Computer, 1},
        {"Belacan", [](Game& g) { g.chooseOpponent(2); }, otak::Players::Computer, 2},
        {"Cincaluk", [](Game& g) { g.chooseOpponent(3); }, otak::Players::Computer, 3},
        {"two players", [](Game& g) { g.startTwoPlayers(); }, otak::Players::Two, 0},
        {"the demo", [](Game& g) { g.startDemo(); }, otak::Players::Demo, 0},
        {"two players, then Belacan",
         [](Game& g) {
             g.startTwoPlayers();
             g.chooseOpponent(2);
         },
         otak::Players::Computer, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.begin(game);
        // A game under way, whoever plays it: the record as the game holds it.
        GameProbe probe(game);
        const Played played =
            play(7, 12, 0, {1, 1}, [](testboard::GameDriver& d) { return d.record().moveCount >= 9; });
        probe.record = played.record;
        probe.gameBoard = played.position;
        const otak::GameFile kept = game.keptGame();
        EXPECT_EQ(kept.players.kind, c.kind);
        if (c.kind == otak::Players::Computer) {
            EXPECT_EQ(kept.players.level, c.level);
        }
        EXPECT_EQ(recordText(kept.record), recordText(played.record));
        EXPECT_TRUE(kept.date.empty()) << "the date is the caller's";
        EXPECT_TRUE(kept.review.empty()) << "no review was kept";
        game.stopThinking();
    }
}

// A switch of the kas-selection mode that waits for the end of the next move: made while the
// move was in hand, or at a kas selection that the new mode would have left without a
// candidate. The game kept holds it as it waits, through the file too, and the game opened from
// it waits the same way: the mode is the one chosen, the list the old mode's, and every
// position after is the one its record replays to.
TEST_F(Keeping, ASwitchWaitingForTheMoveIsKeptAndOpenedWaiting) {
    enum Waits { MoveInHand, NoCandidate };
    auto waits = [](const otak::BoardState& position, Waits kind) {
        const std::int32_t stage = position[otak::stage];
        if (kind == MoveInHand) return isChoice(stage);
        if (!isKasSelection(stage)) return false;
        otak::BoardState other = position;
        other.rules.kasJump = position.rules.kasJump ? 0 : 1;
        otak::generateMoves(other);
        return otak::movesOf(other).entryCount == 0;
    };
    for (const Waits kind : {MoveInHand, NoCandidate}) {
        int found = 0;
        for (std::uint32_t seed = 1; seed < 3000 && found < 3; ++seed) {
            testboard::GameDriver driver(seed);
            driver.start(int(seed % otak::kPatternCount), int(seed / 7 % 2), {0, int(seed % 2)});
            while (!driver.over() && !waits(driver.position(), kind)) driver.apply(driver.randomIndex());
            if (driver.over()) continue;
            ++found;
            SCOPED_TRACE(std::string(kind == MoveInHand ? "a move in hand" : "no candidate") + ", seed " +
                         std::to_string(seed));
            const int switched = driver.position().rules.kasJump ? 0 : 1;
            driver.switchKasJump(switched);
            const otak::RuleSwitch& made = driver.record().switches[driver.record().switchCount - 1];
            ASSERT_EQ(made.inHand, 1) << "the switch waits";

            game.startTwoPlayers();
            GameProbe probe(game);
            probe.record = driver.record();
            probe.gameBoard = driver.position();
            const otak::GameFile kept = game.keptGame();
            EXPECT_EQ(recordText(kept.record), recordText(driver.record()));
            otak::GameFile read;
            ASSERT_EQ(otak::readGameFile(otak::writeGameFile(kept), read).kind, otak::GameFileError::None);
            EXPECT_EQ(recordText(read.record), recordText(kept.record));

            Game opened;
            opened.setBudgetScale(0.01);
            opened.openGame(read);
            ASSERT_EQ(opened.rules().kasJump, switched) << "the mode chosen is the game's";
            ASSERT_FALSE(isOver(opened.stage())) << "the old mode's list stands for this move";
            const otak::BoardState before = testboard::replayedRecord(read.record);
            ASSERT_EQ(otak::movesOf(opened.position()).entryCount, otak::movesOf(before).entryCount);
            // On to the end by gestures: every position is the one its record replays to.
            std::mt19937 random(seed);
            for (int moves = 0; !isOver(opened.stage()); ++moves) {
                ASSERT_LT(moves, 200);
                playByGestures(opened, designatable(opened, random));
                ASSERT_EQ(testboard::recordMismatch(opened.record(), opened.position()), "") << "move " << moves;
            }
        }
        EXPECT_EQ(found, 3) << (kind == MoveInHand ? "a move in hand" : "no candidate");
    }
}

// ---- What is opened ------------------------------------------------------------------------

// Games of every kind of players, at the start, under way with either side to move, and over.
TEST_F(Keeping, AGameOpensAsItWasKeptAndTheSideToMoveHasTheTurn) {
    enum Point { Start, HumanToMove, ComputerToMove, End };
    struct Case {
        const char* name;
        otak::Players::Kind kind;
        int level;
        int first;
        Point point;
        bool thinks;  // the computer's choice starts at once
    };
    const Case cases[] = {
        {"two players, under way", otak::Players::Two, 0, 1, HumanToMove, false},
        {"two players, top to move", otak::Players::Two, 0, 0, ComputerToMove, false},
        {"two players, over", otak::Players::Two, 0, 1, End, false},
        {"Belacan, the player to move", otak::Players::Computer, 2, 1, HumanToMove, false},
        {"Cakoi, the computer to move", otak::Players::Computer, 0, 1, ComputerToMove, true},
        {"Ambuyat opens", otak::Players::Computer, 1, 0, Start, true},
        {"the player opens", otak::Players::Computer, 3, 1, Start, false},
        {"Cincaluk, over", otak::Players::Computer, 3, 0, End, false},
        {"the demo, under way", otak::Players::Demo, 0, 1, HumanToMove, true},
    };
    int seed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++seed;
        const Played played = play(
            seed, seed * 3 % otak::kPatternCount, c.first, {seed % 2, seed / 2 % 2}, [&](testboard::GameDriver& d) {
                const int side = d.position()[otak::sideToMove];
                switch (c.point) {
                case Start:
                    return true;
                case HumanToMove:
                    return d.record().moveCount >= 7 && side == 1 && startsAMove(d.position()[otak::stage]);
                case ComputerToMove:
                    return d.record().moveCount >= 7 && side == 0 && startsAMove(d.position()[otak::stage]);
                case End:
                    return false;
                }
                return false;
            });
        ASSERT_EQ(isOver(played.position[otak::stage]), c.point == End);

        // A running score, which the game opened starts afresh.
        game.chooseOpponent(1);
        GameProbe(game).humanWins = 3;
        GameProbe(game).computerTotal = 40;
        const Changes changes = game.openGame(fileOf(played, c.kind, c.level));

        EXPECT_TRUE(changes & GameStarted);
        EXPECT_EQ(bool(changes & FirstCapture), played.record.moveCount > 0) << "the score shows past the first move";
        EXPECT_EQ(recordText(game.record()), recordText(played.record));
        EXPECT_EQ(game.twoPlayers(), c.kind == otak::Players::Two);
        EXPECT_EQ(game.demoRunning(), c.kind == otak::Players::Demo);
        if (c.kind == otak::Players::Computer) {
            EXPECT_EQ(game.opponentLevel(), c.level);
        }
        EXPECT_EQ(game.computerThinking(), c.thinks);
        EXPECT_EQ(game.scoreboard().sintakCount, 0);

        if (c.point == End) {
            // Opened at its end, settled once, its result on a scoreboard of its own.
            EXPECT_EQ(game.stage(), otak::Scored);
            EXPECT_TRUE(changes & GameSettled);
            otak::BoardState scored = played.position;
            const int winner = otak::scoreGame(scored);
            const Scoreboard& board = game.scoreboard();
            EXPECT_EQ(board.computerWins, winner == 0 ? 1 : 0);
            EXPECT_EQ(board.humanWins, winner == 1 ? 1 : 0);
            EXPECT_EQ(board.computerTotal, scored[otak::captured + 0]);
            EXPECT_EQ(board.humanTotal, scored[otak::captured + 1]);
            EXPECT_EQ(game.refreshScore(), NothingChanged) << "never settled twice";
            EXPECT_EQ(game.position()[otak::captured + 0], scored[otak::captured + 0]);
            continue;
        }
        EXPECT_FALSE(changes & GameSettled);
        EXPECT_EQ(testboard::recordMismatch(game.record(), game.position()), "");
        EXPECT_EQ(game.position(), played.position);
        const Scoreboard& board = game.scoreboard();
        EXPECT_EQ(board.computerWins + board.humanWins + board.computerTotal + board.humanTotal, 0);
        if (c.thinks) {
            // The computer's move is played on the game opened, and kept in its record.
            game.setTimeMark(now);
            computerMoves();
            EXPECT_EQ(game.record().moveCount, played.record.moveCount + 1);
            EXPECT_EQ(testboard::recordMismatch(game.record(), game.position()), "");
        }
        game.stopThinking();
    }
}

TEST_F(Keeping, OpeningEndsTheComputersTurnInProgressAndItsChoiceIsNeverPlayed) {
    game.chooseOpponent(2);
    game.computerFirst();
    ASSERT_TRUE(game.computerThinking());
    const unsigned job = game.thinkingJob();
    const Played played = play(3, 5, 1, {}, [](testboard::GameDriver& d) { return d.record().moveCount >= 5; });
    game.openGame(fileOf(played, otak::Players::Two));
    EXPECT_FALSE(game.computerThinking());
    EXPECT_EQ(game.takeChoice(job), NothingChanged);
    EXPECT_EQ(game.position(), played.position);
    EXPECT_EQ(recordText(game.record()), recordText(played.record));
}

TEST_F(Keeping, AReviewKeptWithTheGameIsOpenedWithIt) {
    const Played played = play(11, 20, 1, {}, [](testboard::GameDriver& d) { return d.record().moveCount >= 6; });
    otak::GameFile file = fileOf(played, otak::Players::Two);
    for (int k = 0; k < played.record.moveCount; ++k) file.review.push_back({10 + k, -k, k, k % 3});
    game.openGame(file);
    ASSERT_EQ(game.review().size(), file.review.size());
    EXPECT_EQ(game.review()[4].depth, 14);
    const otak::GameFile kept = game.keptGame();
    ASSERT_EQ(kept.review.size(), file.review.size());
    EXPECT_EQ(kept.review[5].played, -5);
}

// Whatever is wrong with a file, the game in progress goes on as it stood: here the computer
// thinking over its opening, which a refused file must not stop.
TEST_F(Keeping, AFileThatCannotBePlayedChangesNothing) {
    const Played good = play(5, 9, 1, {}, [](testboard::GameDriver& d) { return d.record().moveCount >= 8; });
    struct Corruption {
        const char* name;
        std::function<void(otak::GameFile&)> apply;
    };
    const Corruption corruptions[] = {
        {"a pattern before the first", [](otak::GameFile& f) { f.record.patternIndex = -1; }},
        {"a pattern past the last", [](otak::GameFile& f) { f.record.patternIndex = otak::kPatternCount; }},
        {"no such first side", [](otak::GameFile& f) { f.record.firstSide = 2; }},
        {"no such opening rule", [](otak::GameFile& f) { f.record.rules.openingRule = 2; }},
        {"a move not in its list", [](otak::GameFile& f) { f.record.ordinals[3] = 999; }},
        {"a negative ordinal", [](otak::GameFile& f) { f.record.ordinals[0] = -1; }},
        {"more moves than a game has", [](otak::GameFile& f) { f.record.moveCount = otak::kMoveLogRoom + 1; }},
        {"a negative count of moves", [](otak::GameFile& f) { f.record.moveCount = -2; }},
        {"a negative count of switches", [](otak::GameFile& f) { f.record.switchCount = -1; }},
        {"more switches than there is room for", [](otak::GameFile& f) { f.record.switchCount = 100000; }},
        {"no such level", [](otak::GameFile& f) { f.players.level = 4; }},
        {"a negative level", [](otak::GameFile& f) { f.players.level = -1; }},
        {"no such players", [](otak::GameFile& f) { f.players.kind = otak::Players::Kind(7); }},
    };
    game.chooseOpponent(1);
    game.computerFirst();
    ASSERT_TRUE(game.computerThinking());
    const otak::BoardState before = game.position();
    const std::string record = recordText(game.record());
    const unsigned job = game.thinkingJob();
    for (const Corruption& c : corruptions) {
        SCOPED_TRACE(c.name);
        otak::GameFile file = fileOf(good, otak::Players::Computer, 2);
        c.apply(file);
        EXPECT_EQ(game.openGame(file), NothingChanged);
        EXPECT_EQ(game.position(), before);
        EXPECT_EQ(recordText(game.record()), record);
        EXPECT_EQ(game.opponentLevel(), 1);
        EXPECT_TRUE(game.computerThinking());
        EXPECT_EQ(game.thinkingJob(), job) << "the computer's turn goes on undisturbed";
    }
    // The good file itself opens.
    EXPECT_NE(game.openGame(fileOf(good, otak::Players::Computer, 2)), NothingChanged);
    EXPECT_EQ(game.position(), good.position);
}

}  // namespace
}  // namespace session
