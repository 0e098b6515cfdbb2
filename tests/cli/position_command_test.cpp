// rimbul-cli position: the JSON line other tools rely on, and its handling of bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/random_play.h"
#include "tests/cli/run_cli.h"

namespace {

using namespace otak;
using clitest::runCli;

// The integers of the JSON array that follows "name":[ in text.
std::vector<int> arrayAfter(const std::string& text, const std::string& name, std::size_t from = 0) {
    // Steps on by the length stoi consumed: [0,-1] gives 0, then past the comma -1, then the
    // bracket ends it. An absent name gives an empty vector. By default the first match wins, so
    // "cells" means the board and not a move's cells, which come later in the line.
    std::vector<int> values;
    std::size_t at = text.find("\"" + name + "\":[", from);
    if (at == std::string::npos) return values;
    at = text.find('[', at) + 1;
    while (text[at] != ']') {
        std::size_t used = 0;
        values.push_back(std::stoi(text.substr(at), &used));
        at += used;
        if (text[at] == ',') ++at;
    }
    return values;
}

// Builds the argument for --moves: {3, 0} becomes "3,0", and an empty list an empty string.
std::string join(const std::vector<int>& ordinals) {
    std::string s;
    for (int o : ordinals) {
        // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about "," + std::string.
        if (!s.empty()) s += ',';
        s += std::to_string(o);
    }
    return s;
}

// regex_match must consume the whole output, so extra text or a missing final newline fails too.
// The board is 207 numbers with a comma and one without, 208 in all; ten moves and the one spelled
// out make eleven.
TEST(PositionCommandTest, FreshPositionHasTheDocumentedShape) {
    const auto r = runCli({"position"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::regex shape(
        R"(\{"stage":0,"side":1,"pointsLeft":180,"captured":\[0,0\],"kasCell":\[-1,-1\],"kasColumn":\[-1,-1\],)"
        R"("cells":\[(-?\d+,){207}-?\d+\],"moves":\[(\{"ordinal":\d+,"key":\d+,"cells":\[(\d+,){4}\d+\]\},){10})"
        R"(\{"ordinal":10,"key":11,"cells":\[123,139,155,171,187\]\}\]\}\n)");
    EXPECT_TRUE(std::regex_match(r.out, shape)) << r.out;
}

// The integers that follow each "name": in text, in order.
std::vector<int> valuesOf(const std::string& text, const std::string& name) {
    // The quotes and colon in the tag keep a longer name from matching, and each search resumes
    // behind the last tag found.
    std::vector<int> values;
    const std::string tag = "\"" + name + "\":";
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) {
        at += tag.size();
        values.push_back(std::stoi(text.substr(at)));
    }
    return values;
}

// A whole random game of whole moves, as the tool replays them, in the driver's record.
std::vector<int> wholeRandomGame(testboard::GameDriver& game) {
    // Needs a started game. Each ordinal is drawn before its move is applied, and one logMove
    // follows each, so the first n ordinals stand for the first n recorded moves.
    std::vector<int> ordinals;
    while (!game.over()) {
        ordinals.push_back(game.randomIndex());
        logMove(game.record(), applyMove(game.position(), ordinals.back(), MoveMode::Replay));
    }
    return ordinals;
}

TEST(PositionCommandTest, ReplayedPositionMatchesTheEngine) {
    // A whole random game under each option set; the tool's position after every prefix
    // of its moves must be the one the game's record rebuilds.
    for (int g = 0; g < 8; ++g) {
        // The patterns run 1, 6, 11 up to 36, and the three bits of g pick the options, so the
        // eight games cover each combination once: g = 5 gives pattern 26, rule 1, jump 0 and side
        // 1 first.
        const int pattern = 1 + g * 5;
        const int rule = g % 2, jump = (g / 2) % 2, first = (g / 4) % 2;
        Rules rules;
        rules.openingRule = rule;
        rules.kasJump = jump;
        testboard::GameDriver game(100 + g);
        // The driver counts patterns from 0, the command line from 1.
        game.start(pattern - 1, first, rules);
        const std::vector<int> ordinals = wholeRandomGame(game);
        // Check the final position and one in the middle.
        for (std::size_t count : {ordinals.size() / 2, ordinals.size()}) {
            std::vector<int> prefix(ordinals.begin(), ordinals.begin() + static_cast<long>(count));
            const auto r =
                runCli({"position", "--pattern", std::to_string(pattern), "--rule", std::to_string(rule), "--jump",
                        std::to_string(jump), "--first", std::to_string(first), "--moves", join(prefix)});
            ASSERT_EQ(r.status, 0) << r.err;
            BoardState p;
            ASSERT_TRUE(rebuildPosition(game.record(), static_cast<int>(count), p));
            EXPECT_EQ(arrayAfter(r.out, "cells"), std::vector<int>(p.fields.begin(), p.fields.begin() + kCellCount));
            EXPECT_EQ(arrayAfter(r.out, "captured"), (std::vector<int>{p[captured + 0], p[captured + 1]}));
            EXPECT_EQ(arrayAfter(r.out, "kasColumn"), (std::vector<int>{p[kasColumn + 0], p[kasColumn + 1]}));
            EXPECT_NE(r.out.find("\"stage\":" + std::to_string(p[stage]) + ",\"side\":" +
                                 std::to_string(p[sideToMove]) + ",\"pointsLeft\":" + std::to_string(p[pointsLeft])),
                      std::string::npos);
            // The list under the game's rules: a kas selection listed for the other mode
            // would show in its keys.
            std::vector<int> keys;
            // Keys are compared in list order, because an ordinal is a place in this list: the
            // same moves in another order must fail.
            for (int j = 0; j < movesOf(p).entryCount; ++j) keys.push_back(movesOf(p).entries[j].key);
            EXPECT_EQ(valuesOf(r.out, "key"), keys) << "after " << count << " moves of game " << g;
        }
    }
}

// Without --first the tool starts with side 1, so this covers the other value.
TEST(PositionCommandTest, FirstZeroListsSideZerosColumns) {
    const auto r = runCli({"position", "--first", "0", "--pattern", "7"});
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"stage\":0,\"side\":0,"), std::string::npos);
    EXPECT_NE(r.out.find("{\"ordinal\":0,\"key\":1,\"cells\":[17,33,49,65,81]}"), std::string::npos);
}

TEST(PositionCommandTest, BadInputIsOneLineOnStderrWithStatusTwo) {
    // A whole game's ordinals, then one more.
    testboard::GameDriver game(42);
    // Must be the game the tool assumes when given --moves alone. From another start the ordinals
    // could be refused earlier as beyond the list, and the "ended" case would not be reached.
    game.start(0, 1);
    std::vector<int> ordinals = wholeRandomGame(game);
    ordinals.push_back(0);

    // `mentions` is text stderr must contain, which ties each refusal to its expected cause.
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Patterns run from 1 to 40, so 0 and 41 are the nearest refused values. The opening list has
    // ordinals 0 to 10, so 11 is the first beyond it. -1 parses and is refused by the replay,
    // while twenty digits fail as a number and so name the option.
    const Case cases[] = {
        {{"position", "--colour", "1"}, "--colour"},
        {{"position", "--pattern", "0"}, "--pattern"},
        {{"position", "--pattern", "41"}, "--pattern"},
        {{"position", "--pattern", "x"}, "--pattern"},
        {{"position", "--pattern", "1.5"}, "--pattern"},
        {{"position", "--pattern"}, "--pattern"},
        {{"position", "--rule", "2"}, "--rule"},
        {{"position", "--jump", "-1"}, "--jump"},
        {{"position", "--first", "yes"}, "--first"},
        {{"position", "--moves", "11"}, "beyond"},
        {{"position", "--moves", "-1"}, "beyond"},
        {{"position", "--moves", "3,x"}, "--moves"},
        {{"position", "--moves", "3,,4"}, "--moves"},
        {{"position", "--moves", "99999999999999999999"}, "--moves"},
        {{"position", "--moves", join(ordinals)}, "ended"},
        {{"position", "extra"}, "extra"},
        {{"position", "--pattern", "2", "--pattern", "3"}, "twice"},
        {{"teleport"}, "teleport"},
        {{}, "Usage"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        const auto r = runCli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // With no arguments the tool prints its usage, which may take several lines.
        if (!c.args.empty()) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
}

TEST(PositionCommandTest, HelpDescribesEveryCommandAndOption) {
    const auto overview = runCli({"--help"});
    ASSERT_EQ(overview.status, 0);
    for (const char* command : {"play", "position"}) {
        EXPECT_NE(overview.out.find(command), std::string::npos) << command;
        const auto help = runCli({command, "--help"});
        EXPECT_EQ(help.status, 0);
        // The command's name in the usage line tells its own help from the general text.
        EXPECT_NE(help.out.find("Usage: rimbul-cli " + std::string(command)), std::string::npos);
    }
    const auto help = runCli({"position", "--help"});
    for (const char* option : {"--pattern", "--rule", "--jump", "--first", "--moves"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
}

// The closing check runs the same command again and compares the whole output, so nothing that
// play prints may vary between runs, such as a time.
TEST(PlayCommandTest, PlaysAWholeGameAndPrintsTheBoards) {
    const auto r = runCli({"play", "--seed", "9", "--pattern", "35", "--jump", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Final score"), std::string::npos);
    // The first board is pattern 35 with its X/O shown as P/H.
    EXPECT_NE(r.out.find("PPHPPHPPHHP\n"), std::string::npos);
    EXPECT_NE(r.out.find("K"), std::string::npos);
    EXPECT_NE(r.out.find("k"), std::string::npos);
    // Same seed, same game.
    EXPECT_EQ(runCli({"play", "--seed", "9", "--pattern", "35", "--jump", "1"}).out, r.out);
}

}  // namespace
