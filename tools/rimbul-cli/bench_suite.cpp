/*
 * Keeps a fixed table of game beginnings, written as a pattern, settings and a list of move
 * ordinals, and turns an entry into a board by replaying its list. No board is stored, so what an
 * entry stands for depends on the move generation as well as on its numbers.
 */
#include "tools/rimbul-cli/bench_suite.h"

#include "tools/rimbul-cli/setup.h"

namespace cli {

using namespace otak;

namespace {

// Positions reached by fixed move sequences from several patterns and settings, each with
// the depth that rimbul-cli scaling searches it to.
const SuitePosition kSuite[] = {
    {"opening-p1", 1, 0, 0, 1, "", 15},
    {"opening-p22-asli", 22, 1, 0, 1, "3", 17},
    {"kas-select-p13-jump", 13, 0, 1, 1, "3,9", 17},
    {"kas-select-p39-jump", 39, 0, 1, 1, "9,1,7", 18},
    {"kas-select-p35", 35, 0, 0, 0, "9,4", 18},
    {"early-p1", 1, 0, 0, 1, "2,9,2,1,0,7,1", 20},
    {"early-p40-asli-jump", 40, 1, 1, 0, "5,2,3,20,0,0,0", 19},
    {"early-p18", 18, 0, 0, 1, "3,5,12,2,1,0,0,0", 21},
    {"middle-p13-jump", 13, 0, 1, 1, "3,9,17,2,2,3,0,2,0,3,2,2,1,0,1,2,1,3,2,1,0,1,4,3,2,0", 16},
    {"middle-p22-asli", 22, 1, 0, 1, "3,2,3,12,3,1,0,0,0,3,4,0,3,4,2,1,0,0,0,2,0,0,2,4,1,1", 14},
    {"middle-p35", 35, 0, 0, 0, "9,4,5,2,10,4,0,3,0,5,0,1,0,2,3,0,0,2,0,0,0,1,1", 18},
    {"late-p39-jump", 39, 0, 1, 1,
     "9,1,7,8,0,0,0,3,0,1,0,1,3,1,5,3,0,0,4,4,4,4,5,1,1,2,1,5,6,2,1,1,1,4,1,0,9,3,5,7,3,8,4,4,0,5,5,1,4,3", 18},
    {"late-p18", 18, 0, 0, 1,
     "3,5,12,2,1,0,0,0,0,1,1,0,3,1,3,1,1,0,1,0,3,0,0,5,1,2,3,3,3,0,0,0,0,3,2,3,0,5,0,2,1,0,3,2,4,1,1,4,0,0,1,0,1,1",
     20},
    {"late-p13-jump", 13, 0, 1, 1,
     "3,9,17,2,2,3,0,2,0,3,2,2,1,0,1,2,1,3,2,1,0,1,4,3,2,0,5,0,1,0,4,0,2,7,4,6,3,3,4,7,1,5,0,0,2,3,1,4,3,4,1,8,3,9,2,4,3,4,0,2",
     17},
};

}  // namespace

// The span points into a static table, so it stays valid for the whole run.
std::span<const SuitePosition> benchSuite() { return kSuite; }

BoardState setUpSuitePosition(const SuitePosition& p) {
    Rules rules;
    rules.openingRule = p.rule;
    rules.kasJump = p.jump;
    // Ordinals outside 0..kMoveListRoom - 1 are outside the range given to the parser. The entry
    // "9,1,7" on pattern 39, for instance, replays three moves with jumping on.
    return replayGame(p.pattern, rules, p.first, parseIntegerList("moves", p.moves, 0, kMoveListRoom - 1)).position;
}

}  // namespace cli
