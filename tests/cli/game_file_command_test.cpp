// rimbul-cli and game files: selfplay and play keep the game they played, position shows any
// position of a kept game with the record that gives it again, review scores every move as the
// opponent's own review does, and a bad file is bad input told by its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "opponent/review.h"
#include "otak.h"
#include "tests/cli/kept_games.h"
#include "tests/cli/run_cli.h"

namespace {

using namespace otak;
using clitest::runCli;

// Joins the arguments into a label for SCOPED_TRACE, so that a failing table entry names its own
// command line. Each argument is followed by a space, so an empty one shows as two spaces in a
// row.
std::string shown(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += a + " ";
    return text;
}

// Cuts the text at its newlines and leaves them out. A final newline adds no empty line after it:
// "a\nb\n" gives a and b, "a\n\nb" keeps the empty line between them, and an empty text gives no
// lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        // Without a further newline, end is npos and the length is far too large; substr cuts it
        // to what is left, so an unfinished last line is kept whole.
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

// The integer after "name": in `line`.
long long valueOf(const std::string& line, const std::string& name) {
    // The quotes and the colon belong to the tag, so a longer name that merely contains this one
    // does not match. When several objects are in the text, the first match counts.
    const std::string tag = "\"" + name + "\":";
    const std::size_t at = line.find(tag);
    // EXPECT rather than ASSERT, because the fatal macros can be used only in functions returning
    // void. The test therefore runs on with -99999, which then fails the caller's comparison too.
    // After a match, stoll stops at the first character that is no digit, so the rest of the line
    // does no harm.
    EXPECT_NE(at, std::string::npos) << name << " in " << line;
    return at == std::string::npos ? -99999 : std::stoll(line.substr(at + tag.size()));
}

// Parses a saved file and reports a parse error as a failure of the calling test. That failure is
// not fatal: the GameFile comes back even then, holding whatever the reader left in it.
GameFile readBack(const std::string& path) {
    GameFile file;
    const GameFileError error = readGameFile(clitest::readText(path), file);
    EXPECT_EQ(error.kind, GameFileError::None) << describeGameFileError(error);
    return file;
}

// Writes the first `moves` ordinals in the comma-separated form that both --moves and the printed
// record use. Zero moves give an empty string. The count is not checked, so it must not exceed the
// moves the record holds.
std::string joined(const GameRecord& record, int moves) {
    std::string text;
    for (int k = 0; k < moves; ++k) {
        if (k > 0) text += ',';
        text += std::to_string(record.ordinals[k]);
    }
    return text;
}

// ---- Keeping a game -----------------------------------------------------------------------

TEST(SaveOptionTest, SelfplayKeepsTheGameItPlayed) {
    const clitest::ScratchFolder folder;
    const std::string path = folder.path("kept.rimbul");
    const auto r = runCli({"selfplay", "--a", "1", "--b", "0", "--games", "1", "--seed", "11", "--save", path});
    ASSERT_EQ(r.status, 0) << r.err;
    // The lines are those of the same run without --save.
    EXPECT_EQ(r.out, runCli({"selfplay", "--a", "1", "--b", "0", "--games", "1", "--seed", "11"}).out);
    const GameFile file = readBack(path);
    EXPECT_EQ(file.players.kind, Players::Demo);
    EXPECT_EQ(file.record.patternIndex, 0);
    EXPECT_EQ(file.record.firstSide, 0) << "player a, side 0, moves first in game 0";
    EXPECT_EQ(file.record.moveCount, valueOf(r.out, "moves"));
    // Keeping a game must not score its moves: the saved file has no review in it.
    EXPECT_TRUE(file.review.empty());
    EXPECT_EQ(file.date.size(), 10u) << file.date;
    // The game ended as the line says once it is scored.
    BoardState end;
    // Replays the whole record into `end`. This has to be an ASSERT, since the checks below read a
    // board that a failed rebuild would not have filled properly.
    ASSERT_TRUE(rebuildPosition(file.record, file.record.moveCount, end));
    ASSERT_EQ(end[stage], GameOver);
    scoreGame(end);
    // captured is the slot of side 0's points and the one after it holds side 1's. Player a is
    // side 0, so aPoints goes with the first. The comparison has to come after scoreGame, which
    // works on this same board.
    EXPECT_EQ(end[captured + 0], valueOf(r.out, "aPoints"));
    EXPECT_EQ(end[captured + 1], valueOf(r.out, "bPoints"));
}

TEST(SaveOptionTest, PlayKeepsTheGameItPrinted) {
    const clitest::ScratchFolder folder;
    const std::string path = folder.path("played.rimbul");
    const auto r = runCli({"play", "--seed", "9", "--pattern", "35", "--jump", "1", "--save", path});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, runCli({"play", "--seed", "9", "--pattern", "35", "--jump", "1"}).out);
    const GameFile file = readBack(path);
    EXPECT_EQ(file.players.kind, Players::Two);
    // The option counts patterns from 1 and the record from 0, so --pattern 35 is kept as 34.
    EXPECT_EQ(file.record.patternIndex, 34);
    EXPECT_EQ(file.record.rules.kasJump, 1);
    // Every whole move printed is a move of the record; a half-made one ends in a choice.
    int printed = 0;
    for (const std::string& line : linesOf(r.out)) {
        if (line.find(". side ") != std::string::npos && line.find("to choose from") == std::string::npos) ++printed;
    }
    EXPECT_EQ(file.record.moveCount, printed);
    BoardState end;
    ASSERT_TRUE(rebuildPosition(file.record, file.record.moveCount, end));
    EXPECT_EQ(end[stage], GameOver);
    const std::string score =
        "Final score " + std::to_string(end[captured + 0]) + " : " + std::to_string(end[captured + 1]);
    // The rebuilt board is not passed through scoreGame here, so its captures are compared with
    // the printed score only when no points are left. In a game that ended with points still on
    // the board, the two may differ.
    if (end[pointsLeft] == 0) {
        EXPECT_NE(r.out.find(score), std::string::npos) << "the board was cleared: no forfeit";
    }
}

TEST(SaveOptionTest, ASaveThatCannotBeMadeOrIsNotOneGameIsAFailureAndKeepsNothing) {
    const clitest::ScratchFolder folder;
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* mentions;
    };
    // The folders in this path do not exist, so the arguments are in order and it is the saving
    // that fails. That is status 4, as against status 2 for options that are refused.
    const std::string nowhere = folder.path("no/such/folder/game.rimbul");
    const std::string two = folder.path("two.rimbul");
    const Case cases[] = {
        {{"selfplay", "--a", "0", "--b", "0", "--games", "2", "--budget-scale", "0.001", "--save", two},
         2,
         "--games 1"},
        {{"selfplay", "--a", "0", "--b", "0", "--games", "1", "--save", ""}, 2, "--save"},
        {{"play", "--save"}, 2, "--save"},
        {{"play", "--seed", "3", "--save", nowhere}, 4, "no/such/folder"},
        {{"selfplay", "--a", "0", "--b", "0", "--games", "1", "--budget-scale", "0.001", "--save", nowhere},
         4,
         "no/such/folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.args));
        const auto r = runCli(c.args);
        EXPECT_EQ(r.status, c.status);
        // Exactly one newline on the error stream: each failure is told in a single line, with no
        // usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        if (c.status == 2) {
            EXPECT_EQ(r.out, "") << "bad input plays nothing";
        }
    }
    // The refused two-game run must not leave a file behind, not even an empty one.
    EXPECT_FALSE(clitest::fileExists(two));
}

// ---- A kept game's positions ---------------------------------------------------------------

TEST(GamePositionTest, EachPositionOfAKeptGameIsThePositionOfItsRecord) {
    const clitest::ScratchFolder folder;
    for (int g = 0; g < 4; ++g) {
        SCOPED_TRACE("game " + std::to_string(g));
        const GameFile game = clitest::randomGame(200 + g, g * 9, g % 2);
        const std::string path = folder.write("g" + std::to_string(g), writeGameFile(game));
        // The reference is bound to a member of the GameFile that readBack returns, which keeps
        // that whole temporary alive to the end of the loop body. If readBack returned a reference
        // instead, this would no longer hold.
        const GameRecord& record = readBack(path).record;
        const int n = record.moveCount;
        // Both ends of the game, the positions next to them, one early position and the middle
        // one.
        for (int at : {0, 1, 4, n / 2, n - 1, n}) {
            SCOPED_TRACE("at " + std::to_string(at));
            std::vector<std::string> args = {"position", "--game", path};
            // For the last position, games 1 and 3 leave --at out, which checks that the default
            // is the end of the game. Games 0 and 2 give the same position by its number.
            if (at != n || g % 2 == 0) {
                args.push_back("--at");
                args.push_back(std::to_string(at));
            }
            const auto r = runCli(args);
            ASSERT_EQ(r.status, 0) << r.err;
            // The record field is last: the rest is the JSON of position, and the record
            // gives it again through the position options.
            const std::size_t field = r.out.find(",\"record\":{");
            ASSERT_NE(field, std::string::npos) << r.out;
            // The pattern is printed counted from 1, as --pattern takes it. The closing "]}}" ends
            // the ordinals, the record and the whole object, which is why the record has to be the
            // last field.
            const std::string expectedRecord = ",\"record\":{\"pattern\":" + std::to_string(record.patternIndex + 1) +
                                               ",\"rule\":" + std::to_string(record.rules.openingRule) +
                                               ",\"jump\":" + std::to_string(record.rules.kasJump) +
                                               ",\"first\":" + std::to_string(record.firstSide) + ",\"ordinals\":[" +
                                               joined(record, at) + "]}}\n";
            EXPECT_EQ(r.out.substr(field), expectedRecord);
            // The same position asked for without the file. At position 0 the --moves argument is
            // an empty string, which the command has to take as no moves.
            const auto same =
                runCli({"position", "--pattern", std::to_string(record.patternIndex + 1), "--rule",
                        std::to_string(record.rules.openingRule), "--jump", std::to_string(record.rules.kasJump),
                        "--first", std::to_string(record.firstSide), "--moves", joined(record, at)});
            ASSERT_EQ(same.status, 0) << same.err;
            // Cutting at `field` also removes the brace that closes the whole object, so the brace
            // and the newline are put back before the comparison.
            EXPECT_EQ(r.out.substr(0, field) + "}\n", same.out);
        }
    }
}

TEST(GamePositionTest, SwitchesOfTheKasSelectionAreListedWithTheRecord) {
    // A game switched while a kas selection was in hand.
    GameFile game;
    // Not each seed gives a game with a switch in it, so seeds are tried from 1 upwards until one
    // does.
    for (std::uint32_t seed = 1; game.record.switchCount < 1; ++seed) game = clitest::randomGame(seed, 3, 1, true);
    const RuleSwitch inHand = game.record.switches[0];
    ASSERT_TRUE(inHand.inHand);
    const clitest::ScratchFolder folder;
    const std::string path = folder.write("switched", writeGameFile(game));
    // atMove is the number of the move in hand, counted from 1. With atMove 8, seven moves were
    // made: --at 7 must not list the switch, while --at 8 must list it as [7,jump,1].
    const int made = inHand.atMove - 1;  // the moves made when it came
    // The outer bracket is left open, so the text still matches when the game has further switches
    // after this one. The final 1 stands for inHand, asserted above.
    const std::string listed = ",\"switches\":[[" + std::to_string(made) + "," + std::to_string(inHand.kasJump) + ",1]";
    const auto before = runCli({"position", "--game", path, "--at", std::to_string(made)});
    ASSERT_EQ(before.status, 0) << before.err;
    EXPECT_EQ(before.out.find("\"switches\""), std::string::npos) << "it holds from the move in hand on";
    const auto after = runCli({"position", "--game", path, "--at", std::to_string(made + 1)});
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_NE(after.out.find(listed), std::string::npos) << after.out;
    // The position itself is the record's, switch and all.
    BoardState p;
    // Two moves beyond the first position that lists the switch. The game must be long enough for
    // that, or the rebuild fails here.
    ASSERT_TRUE(rebuildPosition(game.record, made + 3, p));
    const auto later = runCli({"position", "--game", path, "--at", std::to_string(made + 3)});
    std::vector<int> keys;
    for (int j = 0; j < movesOf(p).entryCount; ++j) keys.push_back(movesOf(p).entries[j].key);
    std::vector<int> shownKeys;
    // Collects the keys in the order they are printed, so the comparison covers their number and
    // order as well. The 6 is the length of "key": with its quotes and colon.
    for (std::size_t at = later.out.find("\"key\":"); at != std::string::npos;
         at = later.out.find("\"key\":", at + 1)) {
        shownKeys.push_back(std::stoi(later.out.substr(at + 6)));
    }
    EXPECT_EQ(shownKeys, keys);
}

// ---- Reviewing a kept game -----------------------------------------------------------------

TEST(ReviewCommandTest, EveryMoveAsTheReviewScoresItAndEachSidesLosses) {
    const clitest::ScratchFolder folder;
    const GameFile game = clitest::randomGame(31, 12, 0);
    const std::string path = folder.write("review.rimbul", writeGameFile(game));
    const GameRecord& record = game.record;
    // A depth cap far inside the budget: the same scores on any machine.
    const ReviewBudget budget{600000, 3};
    // The budget and depth given here must equal those in `budget`, or the scores below are not
    // comparable. Two threads are asked for, yet the lines are still expected in the order of the
    // moves.
    const auto r = runCli({"review", path, "--budget-ms", "600000", "--depth", "3", "--threads", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(record.moveCount) + 2) << "the moves, then the two sides";
    EXPECT_EQ(r.out.back(), '\n');

    Search search;
    BoardState position;
    long long moves[2] = {0, 0}, loss[2] = {0, 0}, mistakes[2] = {0, 0};
    for (int move = 0; move < record.moveCount; ++move) {
        // reviewMove fills `position`, and the side to move is read from it just below, so the
        // call has to come first. The result is optional and is asserted before it is used.
        const std::optional<MoveReview> review = reviewMove(search, record, move, budget, position);
        ASSERT_TRUE(review.has_value());
        const int side = position[sideToMove];
        const std::string expected =
            "{\"move\":" + std::to_string(move + 1) + ",\"side\":" + std::to_string(side) +
            ",\"ordinal\":" + std::to_string(record.ordinals[move]) + ",\"depth\":" + std::to_string(review->depth) +
            ",\"played\":" + std::to_string(review->played) + ",\"best\":" + std::to_string(review->best) +
            ",\"loss\":" + std::to_string(review->loss()) + ",\"bestOrdinal\":" + std::to_string(review->bestOrdinal) +
            "}";
        EXPECT_EQ(lines[move], expected);
        ++moves[side];
        loss[side] += review->loss();
        // A loss of 5 or more counts as a mistake, the same limit the help text states. Losses of
        // 4 and 5 by one side add 9 to its loss but 1 to its mistakes.
        if (review->loss() >= 5) ++mistakes[side];
    }
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(lines[record.moveCount + side],
                  "{\"side\":" + std::to_string(side) + ",\"moves\":" + std::to_string(moves[side]) + ",\"loss\":" +
                      std::to_string(loss[side]) + ",\"mistakes\":" + std::to_string(mistakes[side]) + "}");
    }
    EXPECT_GT(mistakes[0] + mistakes[1], 0) << "random moves make mistakes";
    EXPECT_EQ(moves[0] + moves[1], record.moveCount);
}

TEST(ReviewCommandTest, AGameWithoutMovesHasOnlyItsSummary) {
    const clitest::ScratchFolder folder;
    GameFile game;
    BoardState position;
    // Starts a record and plays nothing, so the file is valid but holds no moves. The command must
    // still print a line of zeros for both sides and succeed.
    beginRecord(game.record, position, 5, Rules{});
    const std::string path = folder.write("empty.rimbul", writeGameFile(game));
    const auto r = runCli({"review", path});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"side\":0,\"moves\":0,\"loss\":0,\"mistakes\":0}\n"
              "{\"side\":1,\"moves\":0,\"loss\":0,\"mistakes\":0}\n");
}

// ---- Bad files ----------------------------------------------------------------------------

TEST(GameFileInputTest, ABadFileIsBadInputToldByItsLine) {
    const clitest::ScratchFolder folder;
    const std::string good = writeGameFile(clitest::randomGame(5, 0, 1));
    // The header and the two opening captures: lines 1 to 10.
    std::size_t end = good.find("moves\n") + 6;
    for (int k = 0; k < 2; ++k) end = good.find('\n', end) + 1;
    const std::string opened = good.substr(0, end);
    struct Case {
        const char* name;
        std::string text;
        const char* mentions;  // besides the file's name
    };
    // The text with the zero byte is built with its length, 14 characters of header line plus the
    // zero and a newline, because a plain literal would end at the zero. The last case is one byte
    // over the size limit.
    const Case cases[] = {
        {"not a game file", "hello\n", "line 1"},
        {"a later version", "rimbul-game 99\n", "version 99"},
        {"an illegal move", opened + "3. 1,1-1,2\n", "line 11"},
        {"a bad line", opened + "bogus\n", "line 11"},
        {"not text", std::string("rimbul-game 1\n\0\n", 16), "line 2"},
        {"too large", std::string(kGameFileMostBytes + 1, '#'), "larger than"},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write("bad" + std::to_string(made++) + ".rimbul", c.text);
        // Both commands that read a game file must refuse it alike. The first list is spelled with
        // its type because the braces alone would give the loop no element type.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"position", "--game", path}, {"review", path, "--depth", "1"}}) {
            SCOPED_TRACE(shown(args));
            const auto r = runCli(args);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        }
    }
}

TEST(GameFileInputTest, BadOptionsAndMissingFilesAreBadInput) {
    const clitest::ScratchFolder folder;
    const GameFile game = clitest::randomGame(6, 1, 0);
    const std::string path = folder.write("game.rimbul", writeGameFile(game));
    const std::string missing = folder.path("missing.rimbul");
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // One move past the end is the first --at refused, since the game's own length is a valid
    // position. The other position cases pair options that exclude each other, or give --at
    // without a game. The last one names a second file where review takes one.
    const Case cases[] = {
        {{"position", "--game", missing}, missing},
        {{"review", missing}, missing},
        {{"position", "--game", path, "--at", std::to_string(game.record.moveCount + 1)}, "--at"},
        {{"position", "--game", path, "--at", "-1"}, "--at"},
        {{"position", "--at", "3"}, "--game"},
        {{"position", "--game", path, "--moves", "1"}, "--moves"},
        {{"position", "--game", path, "--pattern", "2"}, "--pattern"},
        {{"review"}, "file"},
        {{"review", "--depth", "3"}, "file"},
        {{"review", path, "--budget-ms", "0"}, "--budget-ms"},
        {{"review", path, "--depth", "40"}, "--depth"},
        {{"review", path, "--threads", "17"}, "--threads"},
        {{"review", path, "--bogus"}, "--bogus"},
        {{"review", path, path}, path},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.args));
        const auto r = runCli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
}

TEST(GameFileInputTest, HelpTellsTheNewOptionsAndTheMistakes) {
    const auto overview = runCli({"--help"});
    ASSERT_EQ(overview.status, 0);
    // The newline and the two spaces tie the match to the start of an entry in the command list,
    // so the word elsewhere in the text does not count.
    EXPECT_NE(overview.out.find("\n  review     "), std::string::npos) << overview.out;
    const auto review = runCli({"review", "--help"});
    ASSERT_EQ(review.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the help begins with the usage line.
    EXPECT_EQ(review.out.rfind("Usage: rimbul-cli review FILE", 0), 0u) << review.out;
    // One of these phrases contains a line break, so wrapping that paragraph of the help
    // differently fails the test. Its 5 is the limit used for counting mistakes above and has to
    // change together with it.
    for (const char* words : {"--budget-ms", "--depth", "--threads", "5\npoints or more", "(default 1000)"}) {
        EXPECT_NE(review.out.find(words), std::string::npos) << words;
    }
    for (const char* command : {"selfplay", "play"}) {
        EXPECT_NE(runCli({command, "--help"}).out.find("--save FILE"), std::string::npos) << command;
    }
    const auto position = runCli({"position", "--help"});
    for (const char* words : {"--game FILE", "--at N", "\"record\":{"}) {
        EXPECT_NE(position.out.find(words), std::string::npos) << words;
    }
}

}  // namespace
