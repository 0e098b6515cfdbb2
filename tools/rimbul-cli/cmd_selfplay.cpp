// rimbul-cli selfplay: whole games between two computer players, each move chosen by
// chooseComputerMove exactly as in the game, to compare levels and walks.
#include <cstdio>
#include <ctime>
#include <string>

#include "tools/rimbul-cli/commands.h"
#include "tools/rimbul-cli/gamefiles.h"
#include "tools/rimbul-cli/selfplay_game.h"
#include "tools/rimbul-cli/output.h"
#include "tools/rimbul-cli/setup.h"

namespace cli {

using namespace otak;

// Plays a series of whole games between two computer players and totals wins, draws and points by
// player. parsePlayer reads each player's level, walk and threads, and runSelfplay makes one Seat
// from each and passes both to playGame for every game. The seats and the ChoiceRequests are made
// once and serve all the games. Side 0 is player a and side 1 player b throughout, whoever moves
// first, so the arrays indexed by side need no swapping. Each game's line is flushed before the
// next game starts.
const char* const kSelfplayHelp =
    "Usage: rimbul-cli selfplay --a LEVEL[,full] --b LEVEL[,full] --games N [OPTIONS]\n\n"
    "Plays N whole games between player a (side 0) and player b (side 1), both moving\n"
    "with the computer's own move choice. Game g (from 0) uses pattern g mod 40 + 1, and\n"
    "player a moves first in the even games, player b in the odd ones. ',full' makes a\n"
    "player search full-width instead of with the pruned walk.\n"
    "Prints one JSON line per game and a last line\n"
    "  {\"games\":N,\"aWins\":w,\"bWins\":w,\"draws\":d,\n"
    "   \"aPoints\":p,\"bPoints\":p}\n"
    "with the points totalled over all games after each game's scoring.\n\n"
    "Options:\n"
    "  --a LEVEL[,full]   player a: strength level 0..3\n"
    "  --b LEVEL[,full]   player b: strength level 0..3\n"
    "  --a-threads N      threads of player a's search, 1.." RIMBUL_MOST_THREADS_TEXT
    " (default 1)\n"
    "  --b-threads N      threads of player b's search, 1.." RIMBUL_MOST_THREADS_TEXT
    " (default 1)\n"
    "  --games N          number of games, 1..100000\n"
    "  --budget-scale X   multiplies every time budget, a decimal number 0.001..10\n"
    "                     (default 1)\n"
    "  --seed S           seed of the choices' random draws (default: the time)\n"
    "  --rule 0|1         opening rule (default 0)\n"
    "  --jump 0|1         kas selection mode (default 0)\n"
    "  --save FILE        keep the game in FILE as a game file (players: demo), once it\n"
    "                     has ended; only with --games 1\n";

namespace {

// Reads one player from --a or --b and from the option of the same name with -threads added. The
// level is required; the walk is the pruned one unless ',full' follows, and the threads default to
// 1.
Player parsePlayer(const Options& options, const char* name) {
    const auto raw = options.text(name);
    if (!raw) throw UsageError(std::string("--") + name + " is required");
    std::string levelText = *raw;
    SearchWalk walk = SearchWalk::Pruned;
    if (const auto comma = levelText.find(','); comma != std::string::npos) {
        // Everything after the first comma must be exactly full, so 2,full is level 2 on the
        // full-width walk, while 2,Full and 2,full,x are refused.
        if (levelText.substr(comma + 1) != "full") {
            throw UsageError(std::string("--") + name + ": '" + *raw + "' is not LEVEL or LEVEL,full");
        }
        walk = SearchWalk::FullWidth;
        // Only the part before the comma goes on to parseNumber, which would otherwise be handed
        // the suffix as part of the number.
        levelText = levelText.substr(0, comma);
    }
    const int level = static_cast<int>(parseNumber(name, levelText, 0LL, 3LL));
    const int threads = static_cast<int>(options.integer(std::string(name) + "-threads", 1, kMostSearchThreads, 1));
    return {level, walk, threads};
}

}  // namespace

int runSelfplay(const std::vector<std::string>& args, const SearchOptions& searches) {
    Options options(args, {{"a", true},
                           {"b", true},
                           {"a-threads", true},
                           {"b-threads", true},
                           {"games", true},
                           {"budget-scale", true},
                           {"seed", true},
                           {"rule", true},
                           {"jump", true},
                           {"save", true}});
    const Player players[2] = {parsePlayer(options, "a"), parsePlayer(options, "b")};
    if (!options.has("games")) throw UsageError("--games is required");
    const long long games = options.integer("games", 1, 100000, 1);
    const std::string save = savePath(options);
    // A game file holds one game, so a longer series is refused before any game is played.
    if (!save.empty() && games != 1) throw UsageError("--save keeps one game: it needs --games 1");
    const double budgetScale = options.number("budget-scale", 0.001, 10.0, 1.0);
    const long long seed = options.integer("seed", 0, 0x7fffffff, static_cast<long long>(std::time(nullptr)));
    Rules rules;
    rules.openingRule = static_cast<int>(options.integer("rule", 0, 1, 0));
    rules.kasJump = static_cast<int>(options.integer("jump", 0, 1, 0));
    // One object for the whole run: the seed goes in once here and is not given again for each
    // game.
    ChoiceRequests requests(budgetScale, seed);
    Seat a(players[0], searches);
    Seat b(players[1], searches);
    // The index is the side, matching the order of `players` and of the wins and points below.
    Seat* const bySide[2] = {&a, &b};

    long long wins[2] = {0, 0};
    long long draws = 0;
    long long points[2] = {0, 0};
    for (long long g = 0; g < games; ++g) {
        // Game 0 has pattern 1 with player a first, and game 1 pattern 2 with player b first. With
        // 40 patterns, game 40 comes back to pattern 1, again with player a first. Only the moves'
        // order changes, not the sides.
        const int pattern = static_cast<int>(g % kPatternCount) + 1;
        const int first = g % 2 == 0 ? 0 : 1;
        GameOutcome game;
        if (!playGame(bySide, pattern, first, rules, requests, game)) {
            // Cannot happen: an empty list ends the game before anyone is asked.
            std::fprintf(stderr, "rimbul-cli selfplay: game %lld: no move at stage %d\n", g, game.lastStage);
            return 1;
        }
        // A negative winner means a draw and must be caught before `winner` is used as an index
        // into wins.
        if (game.winner < 0) {
            ++draws;
        } else {
            ++wins[game.winner];
        }
        // Points are added for drawn games too, so the totals cover all the games and not just
        // those that were won.
        points[0] += game.points[0];
        points[1] += game.points[1];
        std::printf(
            "{\"game\":%lld,\"pattern\":%d,\"first\":\"%s\",\"moves\":%d,\"aPoints\":%d,\"bPoints\":%d,"
            "\"winner\":\"%s\",\"aMeanDepth\":%.2f,\"bMeanDepth\":%.2f}\n",
            g, pattern, first == 0 ? "a" : "b", game.moves, game.points[0], game.points[1],
            game.winner < 0    ? "draw"
            : game.winner == 0 ? "a"
                               : "b",
            game.meanDepth[0], game.meanDepth[1]);
        flushOutput();  // a lost line stops the run before the next game
        // This comes after the flush, so if the game's line is lost the command ends without
        // writing the file. It runs at most once, since --save was accepted only with a single
        // game.
        if (!save.empty()) saveGameFile(save, playedGame(game.record, Players::Demo));
    }
    std::printf("{\"games\":%lld,\"aWins\":%lld,\"bWins\":%lld,\"draws\":%lld,\"aPoints\":%lld,\"bPoints\":%lld}\n",
                games, wins[0], wins[1], draws, points[0], points[1]);
    return 0;
}

}  // namespace cli
