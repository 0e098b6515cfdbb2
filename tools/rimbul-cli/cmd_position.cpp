// rimbul-cli position: a position and its legal moves as one JSON line, a stable
// interface for other tools and checks.
#include <cstdio>
#include <string>

#include "tools/rimbul-cli/commands.h"
#include "tools/rimbul-cli/setup.h"

namespace cli {

using namespace otak;

const char* const kPositionHelp =
    "Usage: rimbul-cli position [OPTIONS]\n\n"
    "Sets up a position and prints it as one JSON line:\n"
    "  {\"stage\":S,\"side\":X,\"pointsLeft\":P,\"captured\":[a,b],\n"
    "   \"kasCell\":[c0,c1],\"kasColumn\":[k0,k1],\"cells\":[208 integers],\n"
    "   \"moves\":[{\"ordinal\":o,\"key\":k,\"cells\":[...]},...]}\n"
    "with the legal moves in list order.\n\nOptions:\n" RIMBUL_POSITION_OPTIONS_HELP;

namespace {

void appendInt(std::string& out, long long value) { out += std::to_string(value); }

}  // namespace

int runPosition(const std::vector<std::string>& args, const SearchOptions&) {
    Options options(args, positionOptions());
    const ReplayedGame game = setUpPosition(options);
    const BoardState& position = game.position;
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
    out += "]}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

}  // namespace cli
