// rimbul-cli ladder: the four opponents each against the one below them, and Cincaluk on
// two threads against Cincaluk on one, in whole games with sides and first moves swapped,
// to show that each level plays better than the one below it and what the second core is
// worth; the results as JSON lines and as a table for the README.
#include <cstdio>
#include <ctime>
#include <string>

#include "tools/rimbul-cli/commands.h"
#include "tools/rimbul-cli/options.h"
#include "tools/rimbul-cli/output.h"
#include "tools/rimbul-cli/selfplay_game.h"

namespace cli {

using namespace otak;

const char* const kLadderHelp =
    "Usage: rimbul-cli ladder [OPTIONS]\n\n"
    "Plays the selfplay ladder: Ambuyat against Cakoi, Belacan against Ambuyat, Cincaluk\n"
    "against Belacan, and Cincaluk on two threads against Cincaluk on one, N games each.\n"
    "The games go through the patterns in turn, four to a pattern: the stronger player (the\n"
    "first named) on either side, moving first or second. Every move is chosen as in the\n"
    "game, with every time budget multiplied by the budget scale. Prints one JSON line per\n"
    "game\n"
    "  {\"match\":m,\"game\":g,\"pattern\":p,\n"
    "   \"upperSide\":s,\"upperFirst\":b,\"moves\":n,\n"
    "   \"upperPoints\":x,\"lowerPoints\":y,\n"
    "   \"winner\":\"upper\"|\"lower\"|\"draw\"}\n"
    "one per match\n"
    "  {\"match\":m,\"games\":n,\"wins\":w,\n"
    "   \"losses\":l,\"draws\":d,\n"
    "   \"pointsFor\":x,\"pointsAgainst\":y}\n"
    "(wins, losses and points from the stronger player's side), and last the same as a\n"
    "Markdown table.\n\n"
    "Options:\n"
    "  --games N          games per match, 4..100000, a multiple of 4 (default 160)\n"
    "  --budget-scale X   multiplies every time budget, a decimal number 0.001..10\n"
    "                     (default 0.05: Belacan 50 ms a move, Cincaluk 200 ms)\n"
    "  --seed S           seed of the choices' random draws (default: the time)\n"
    "  --rule 0|1         opening rule (default 0)\n"
    "  --jump 0|1         kas selection mode (default 0)\n";

namespace {

// A pairing whose results are counted from the side of `upper`.
struct Match {
    const char* name;
    Player upper;  // the one that should win
    Player lower;
};

// In a player's braces the first number picks the opponent, 0 to 3 from Cakoi up to Cincaluk, and
// the last is the number of threads. The last match differs in threads alone, so its result shows
// what the second thread is worth.
const Match kMatches[] = {
    {"Ambuyat–Cakoi", {1, SearchWalk::Pruned, 1}, {0, SearchWalk::Pruned, 1}},
    {"Belacan–Ambuyat", {2, SearchWalk::Pruned, 1}, {1, SearchWalk::Pruned, 1}},
    {"Cincaluk–Belacan", {3, SearchWalk::Pruned, 1}, {2, SearchWalk::Pruned, 1}},
    {"Cincaluk 2 threads–Cincaluk 1 thread", {3, SearchWalk::Pruned, 2}, {3, SearchWalk::Pruned, 1}},
};

// Figures of one match from the upper player's side; wins, losses and draws add up to games.
struct Tally {
    long long games = 0;
    long long wins = 0;
    long long losses = 0;
    long long draws = 0;
    long long pointsFor = 0;
    long long pointsAgainst = 0;
};

}  // namespace

// Plays the matches one after another, printing as it goes and keeping a tally for each, from
// which the closing table is made. A game that cannot be finished ends the whole command with 1,
// without the table.
int runLadder(const std::vector<std::string>& args, const SearchOptions& searches) {
    Options options(args, {{"games", true}, {"budget-scale", true}, {"seed", true}, {"rule", true}, {"jump", true}});
    const long long games = options.integer("games", 4, 100000, 160);
    // Four games cover both sides and both orders of moving for one pattern. A remainder would
    // leave the last pattern unbalanced and favour one player. The default of 160 gives 40
    // patterns four games each.
    if (games % 4 != 0) throw UsageError("--games: " + std::to_string(games) + " is not a multiple of 4");
    const double budgetScale = options.number("budget-scale", 0.001, 10.0, 0.05);
    // Without --seed the clock supplies the seed, so two runs normally draw differently.
    const long long seed = options.integer("seed", 0, 0x7fffffff, static_cast<long long>(std::time(nullptr)));
    Rules rules;
    rules.openingRule = static_cast<int>(options.integer("rule", 0, 1, 0));
    rules.kasJump = static_cast<int>(options.integer("jump", 0, 1, 0));
    // One run of seeds through all the matches.
    ChoiceRequests requests(budgetScale, seed);

    Tally tallies[std::size(kMatches)];
    for (std::size_t m = 0; m < std::size(kMatches); ++m) {
        const Match& match = kMatches[m];
        Tally& tally = tallies[m];
        // Both players keep their own search through the whole match, whichever side they play.
        Seat upper(match.upper, searches);
        Seat lower(match.lower, searches);
        for (long long g = 0; g < games; ++g) {
            // The pattern changes after four games, the side after two and the first mover after
            // one. Game 6 has 6 / 4 = 1, so pattern 2; 6 % 4 / 2 = 1, so the upper player sits on
            // side 1; 6 is even, so it moves first. After the last pattern the count wraps round
            // to pattern 1.
            const int pattern = static_cast<int>((g / 4) % kPatternCount) + 1;
            const int upperSide = static_cast<int>(g % 4 / 2);
            const bool upperFirst = g % 2 == 0;
            // Indexed by side, while the seats belong to players: the seats stay put and just
            // these pointers are swapped from game to game.
            Seat* bySide[2];
            bySide[upperSide] = &upper;
            bySide[1 - upperSide] = &lower;
            GameOutcome game;
            // The third argument is the side that moves first, not the player. In game 7 the upper
            // player has side 1 and moves second, so side 0 begins. A false result means that no
            // move was found, and lastStage tells where.
            if (!playGame(bySide, pattern, upperFirst ? upperSide : 1 - upperSide, rules, requests, game)) {
                std::fprintf(stderr, "rimbul-cli ladder: %s, game %lld: no move at stage %d\n", match.name, g,
                             game.lastStage);
                return 1;
            }
            // The outcome is kept by side, so upperSide turns it back into the players' points.
            const int upperPoints = game.points[upperSide];
            const int lowerPoints = game.points[1 - upperSide];
            // A negative winner is a draw; otherwise it is the number of the winning side, which
            // must be compared with upperSide. With upperSide 1, a winner of 0 is a win for the
            // lower player.
            const char* winner = game.winner < 0 ? "draw" : game.winner == upperSide ? "upper" : "lower";
            ++tally.games;
            // Each comparison adds 1 or 0, and exactly one of the three holds for a game.
            tally.wins += game.winner == upperSide;
            tally.losses += game.winner == 1 - upperSide;
            tally.draws += game.winner < 0;
            tally.pointsFor += upperPoints;
            tally.pointsAgainst += lowerPoints;
            std::printf(
                "{\"match\":\"%s\",\"game\":%lld,\"pattern\":%d,\"upperSide\":%d,\"upperFirst\":%s,\"moves\":%d,"
                "\"upperPoints\":%d,\"lowerPoints\":%d,\"winner\":\"%s\"}\n",
                match.name, g, pattern, upperSide, upperFirst ? "true" : "false", game.moves, upperPoints, lowerPoints,
                winner);
            flushOutput();  // a lost line stops the run before the next game
        }
        std::printf(
            "{\"match\":\"%s\",\"games\":%lld,\"wins\":%lld,\"losses\":%lld,\"draws\":%lld,\"pointsFor\":%lld,"
            "\"pointsAgainst\":%lld}\n",
            match.name, tally.games, tally.wins, tally.losses, tally.draws, tally.pointsFor, tally.pointsAgainst);
        flushOutput();
    }

    // The newline at the start leaves a blank line between the JSON lines and the table; the
    // colons align the figures to the right.
    std::printf("\n| Match | Games | Wins | Losses | Draws | Points |\n|---|---:|---:|---:|---:|---:|\n");
    for (std::size_t m = 0; m < std::size(kMatches); ++m) {
        const Tally& t = tallies[m];
        std::printf("| %s | %lld | %lld | %lld | %lld | %lld–%lld |\n", kMatches[m].name, t.games, t.wins, t.losses,
                    t.draws, t.pointsFor, t.pointsAgainst);
    }
    return 0;
}

}  // namespace cli
