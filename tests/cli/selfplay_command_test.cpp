// rimbul-cli selfplay: whole games between two computer players, repeatable from a seed.
// Cakoi and Ambuyat stop at four plies, far inside their second a move, so their games
// depend on the seed alone; these are the games the tool played when each choice took its
// seed from a calendar counting up from --seed, and a seed must keep naming them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_cli.h"

namespace {

using clitest::runCli;

const char* const kSeed11 =
    "{\"game\":0,\"pattern\":1,\"first\":\"a\",\"moves\":68,\"aPoints\":0,\"bPoints\":167,\"winner\":\"b\","
    "\"aMeanDepth\":3.88,\"bMeanDepth\":3.76}\n"
    "{\"game\":1,\"pattern\":2,\"first\":\"b\",\"moves\":59,\"aPoints\":0,\"bPoints\":135,\"winner\":\"b\","
    "\"aMeanDepth\":4.00,\"bMeanDepth\":3.87}\n"
    "{\"game\":2,\"pattern\":3,\"first\":\"a\",\"moves\":70,\"aPoints\":0,\"bPoints\":172,\"winner\":\"b\","
    "\"aMeanDepth\":4.00,\"bMeanDepth\":4.00}\n"
    "{\"games\":3,\"aWins\":0,\"bWins\":3,\"draws\":0,\"aPoints\":0,\"bPoints\":474}\n";

const char* const kSeed11Jumping =
    "{\"game\":0,\"pattern\":1,\"first\":\"a\",\"moves\":67,\"aPoints\":167,\"bPoints\":0,\"winner\":\"a\","
    "\"aMeanDepth\":4.00,\"bMeanDepth\":3.76}\n"
    "{\"game\":1,\"pattern\":2,\"first\":\"b\",\"moves\":68,\"aPoints\":97,\"bPoints\":80,\"winner\":\"a\","
    "\"aMeanDepth\":3.94,\"bMeanDepth\":3.97}\n"
    "{\"game\":2,\"pattern\":3,\"first\":\"a\",\"moves\":70,\"aPoints\":93,\"bPoints\":84,\"winner\":\"a\","
    "\"aMeanDepth\":3.86,\"bMeanDepth\":3.71}\n"
    "{\"games\":3,\"aWins\":3,\"bWins\":0,\"draws\":0,\"aPoints\":357,\"bPoints\":164}\n";

struct PinnedGames {
    std::vector<std::string> args;
    const char* out;
};

const PinnedGames kPinned[] = {
    {{"selfplay", "--a", "1", "--b", "0", "--games", "3", "--seed", "11"}, kSeed11},
    {{"selfplay", "--a", "1", "--b", "0", "--games", "3", "--seed", "11", "--jump", "1"}, kSeed11Jumping},
    // A player's threads change neither its scores nor its draws.
    {{"selfplay", "--a", "1", "--b", "0", "--games", "3", "--seed", "11", "--jump", "1", "--a-threads", "2"},
     kSeed11Jumping},
    // The full-width walk, the other opening rule, and seeds that pass 2^31 as they count up.
    {{"selfplay", "--a", "0,full", "--b", "1", "--games", "4", "--seed", "2147483646", "--rule", "1", "--b-threads",
      "3"},
     "{\"game\":0,\"pattern\":1,\"first\":\"a\",\"moves\":56,\"aPoints\":0,\"bPoints\":169,\"winner\":\"b\","
     "\"aMeanDepth\":3.86,\"bMeanDepth\":3.93}\n"
     "{\"game\":1,\"pattern\":2,\"first\":\"b\",\"moves\":21,\"aPoints\":0,\"bPoints\":71,\"winner\":\"b\","
     "\"aMeanDepth\":3.60,\"bMeanDepth\":4.00}\n"
     "{\"game\":2,\"pattern\":3,\"first\":\"a\",\"moves\":59,\"aPoints\":171,\"bPoints\":0,\"winner\":\"a\","
     "\"aMeanDepth\":4.00,\"bMeanDepth\":3.86}\n"
     "{\"game\":3,\"pattern\":4,\"first\":\"b\",\"moves\":68,\"aPoints\":80,\"bPoints\":98,\"winner\":\"b\","
     "\"aMeanDepth\":3.24,\"bMeanDepth\":3.62}\n"
     "{\"games\":4,\"aWins\":1,\"bWins\":3,\"draws\":0,\"aPoints\":251,\"bPoints\":338}\n"},
};

std::string shown(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += a + " ";
    return text;
}

TEST(SelfplayCommandTest, ASeedNamesTheSameGamesAsEver) {
    for (const PinnedGames& c : kPinned) {
        SCOPED_TRACE(shown(c.args));
        const auto r = runCli(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

}  // namespace
