// rimbul-cli position: a position and its legal moves as one JSON line, a stable
// interface for other tools and checks.
#include <cstdio>
#include <string>

#include "tools/rimbul-cli/commands.h"
#include "tools/rimbul-cli/gamefiles.h"
#include "tools/rimbul-cli/setup.h"

namespace cli {

using namespace otak;

// Turns a position into one line of JSON on stdout. runPosition has two ways to get the position:
// setUpPosition builds it from the position options, or loadGameFile reads a kept game and
// rebuildPosition replays its first moves. Both ways pass through positionFields, which leaves the
// outer object open so that recordField can add the game's record before runPosition closes it.
// The line is built whole in a string and written with a single call.
const char* const kPositionHelp =
    "Usage: rimbul-cli position [OPTIONS]\n\n"
    "Sets up a position and prints it as one JSON line:\n"
    "  {\"stage\":S,\"side\":X,\"pointsLeft\":P,\"captured\":[a,b],\n"
    "   \"kasCell\":[c0,c1],\"kasColumn\":[k0,k1],\"cells\":[208 integers],\n"
    "   \"moves\":[{\"ordinal\":o,\"key\":k,\"cells\":[...]},...]}\n"
    "with the legal moves in list order.\n\nOptions:\n" RIMBUL_POSITION_OPTIONS_HELP
    "  --game FILE      the position of the game kept in FILE instead, with one more field\n"
    "                   after the moves: \"record\":{\"pattern\":p,\"rule\":r,\"jump\":j,\n"
    "                   \"first\":f,\"ordinals\":[...]}, the game as the options above\n"
    "                   give it (the moves made, as --moves takes them), and, when the\n"
    "                   kas selection was switched before the position, \"switches\":\n"
    "                   [[m,jump,during],...], each made once m moves were made (during 1:\n"
    "                   while move m+1 was in hand)\n"
    "  --at N           with --game: the position after the first N moves, 0..the game's\n"
    "                   moves (default: after all of them)\n";

namespace {

void appendInt(std::string& out, long long value) { out += std::to_string(value); }

// The position's fields and moves, without the closing brace.
std::string positionFields(const BoardState& position) {
    // The moves array below follows this list's own order, as the help text promises.
    const MoveList& list = movesOf(position);
    std::string out = "{\"stage\":";
    appendInt(out, position[stage]);
    out += ",\"side\":";
    appendInt(out, position[sideToMove]);
    out += ",\"pointsLeft\":";
    appendInt(out, position[pointsLeft]);
    out += ",\"captured\":[";
    appendInt(out, position[captured + 0]);
    out += ',';
    appendInt(out, position[captured + 1]);
    out += "],\"kasCell\":[";
    appendInt(out, position[kasCell + 0]);
    out += ',';
    appendInt(out, position[kasCell + 1]);
    out += "],\"kasColumn\":[";
    appendInt(out, position[kasColumn + 0]);
    out += ',';
    appendInt(out, position[kasColumn + 1]);
    out += "],\"cells\":[";
    for (int i = 0; i < kCellCount; ++i) {
        if (i > 0) out += ',';
        appendInt(out, position[cells + i]);
    }
    out += "],\"moves\":[";
    // Each move prints its own ordinal, since the index j is only its place in the list and a
    // sorted list, such as the search command prints, puts the two out of step.
    for (int j = 0; j < list.entryCount; ++j) {
        const MoveEntry& e = list.entries[j];
        if (j > 0) out += ',';
        out += "{\"ordinal\":";
        appendInt(out, e.ordinal);
        out += ",\"key\":";
        appendInt(out, e.key);
        out += ",\"cells\":[";
        for (int k = 0; k < e.cellCount; ++k) {
            if (k > 0) out += ',';
            appendInt(out, e.cells[k]);
        }
        out += "]}";
    }
    out += "]";
    return out;
}

// The game up to `moves` moves, as the position options give it.
std::string recordField(const GameRecord& record, int moves) {
    std::string out = ",\"record\":{\"pattern\":";
    // The record counts patterns from 0 and the options from 1, so patternIndex 0 is written as 1.
    appendInt(out, record.patternIndex + 1);
    out += ",\"rule\":";
    appendInt(out, record.rules.openingRule);
    out += ",\"jump\":";
    appendInt(out, record.rules.kasJump);
    out += ",\"first\":";
    appendInt(out, record.firstSide);
    out += ",\"ordinals\":[";
    // `moves` must not exceed record.moveCount; runPosition keeps to this by the range it gives
    // --at.
    for (int k = 0; k < moves; ++k) {
        if (k > 0) out += ',';
        appendInt(out, record.ordinals[k]);
    }
    out += ']';
    // The switches that hold in the position: those made once at most `moves` moves were
    // made, and those made while one of those moves was in hand.
    std::string switches;
    for (int s = 0; s < record.switchCount; ++s) {
        const RuleSwitch& sw = record.switches[s];
        // For a switch made in hand, atMove is the number of the move being made, so one fewer had
        // been completed: atMove 5 in hand gives madeAt 4, while atMove 4 between moves also gives
        // 4.
        const int madeAt = sw.inHand ? sw.atMove - 1 : sw.atMove;
        // With `moves` 4 and madeAt 4, a switch between moves is kept, because four moves were
        // made, but one in hand is skipped, because it belongs to move 5, which this position has
        // not reached.
        if (sw.inHand ? madeAt >= moves : madeAt > moves) continue;
        if (!switches.empty()) switches += ',';
        switches += '[';
        appendInt(switches, madeAt);
        switches += ',';
        appendInt(switches, sw.kasJump != 0 ? 1 : 0);
        switches += ',';
        appendInt(switches, sw.inHand != 0 ? 1 : 0);
        switches += ']';
    }
    // The field is left out altogether when no switch holds, so a reader has to treat it as
    // optional.
    if (!switches.empty()) out += ",\"switches\":[" + switches + "]";
    out += '}';
    return out;
}

}  // namespace

int runPosition(const std::vector<std::string>& args, const SearchOptions&) {
    std::vector<OptionRule> accepted = positionOptions();
    accepted.push_back({"game", true});
    accepted.push_back({"at", true});
    Options options(args, accepted);
    if (!options.has("game")) {
        if (options.has("at")) throw UsageError("--at needs --game");
        const ReplayedGame game = setUpPosition(options);
        const std::string out = positionFields(game.position) + "}\n";
        std::fputs(out.c_str(), stdout);
        return 0;
    }
    // This walks a fresh positionOptions() and not `accepted`, which also holds game and at and
    // would make the command refuse its own --game.
    for (const OptionRule& rule : positionOptions()) {
        if (options.has(rule.name)) {
            throw UsageError(std::string("--") + rule.name + " cannot be given with --game: the game is the file's");
        }
    }
    const GameFile file = loadGameFile(*options.text("game"));
    // The move count serves as both the upper bound and the default, so leaving out --at gives the
    // position after the last move, and --at 0 the one before the first.
    const int moves = static_cast<int>(options.integer("at", 0, file.record.moveCount, file.record.moveCount));
    BoardState position;
    // Cannot fail: the reader replayed every move.
    if (!rebuildPosition(file.record, moves, position)) throw UsageError("the game's moves do not replay");
    // recordField starts with a comma and closes only its own object; the final brace here closes
    // the one positionFields opened.
    const std::string out = positionFields(position) + recordField(file.record, moves) + "}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

}  // namespace cli
