// rimbul-cli play: one whole game with random legal moves, the board printed after each
// move, for a first look at the rules without the game window.
#include <cstdio>
#include <ctime>
#include <random>
#include <string>

#include "tools/rimbul-cli/commands.h"
#include "tools/rimbul-cli/gamefiles.h"
#include "tools/rimbul-cli/output.h"
#include "tools/rimbul-cli/setup.h"

namespace cli {

using namespace otak;

const char* const kPlayHelp =
    "Usage: rimbul-cli play [OPTIONS]\n\n"
    "Plays one whole game with random legal moves for both sides and prints the board\n"
    "after each move: row 1 on top, P a two-point piece, H a one-point piece, K side 0's\n"
    "kas (the computer), k side 1's kas (the human), '.' an empty cell, '-' the centre.\n\n"
    "Options:\n"
    "  --pattern N      starting pattern 1..40 (default: chosen at random)\n"
    "  --rule 0|1       opening rule: 0 Rimbul Emas, 1 Rimbul Asli (default 0)\n"
    "  --jump 0|1       kas selection: 0 sliding, 1 jumping (default 0)\n"
    "  --seed S         seed of the random moves (default: the time)\n"
    "  --save FILE      keep the game in FILE as a game file (players: two), once it\n"
    "                   has ended\n";

namespace {

// Marks are stripped from the code first, so a marked piece prints as the same letter as an
// unmarked one. Whatever is not a piece, a kas or an empty cell prints as '-'.
char cellChar(std::int32_t code) {
    switch (unmarkedCode(code)) {
    case TwoPoint:
        return 'P';
    case OnePoint:
        return 'H';
    case KasSide0:
        return 'K';
    case KasSide1:
        return 'k';
    case Empty:
        return '.';
    default:
        return '-';
    }
}

void printBoard(const BoardState& position) {
    for (int row = 1; row <= 11; ++row) {
        // Room for 11 cells, the newline and the terminating zero. Columns count from 1, so column
        // 11 lands in line[10].
        char line[13];
        for (int column = 1; column <= 11; ++column) line[column - 1] = cellChar(position[cells + cellAt(row, column)]);
        line[11] = '\n';
        line[12] = '\0';
        std::fputs(line, stdout);
    }
}

// The three choice stages share one text, since the move before has already named the place. A
// stage not listed falls to the last text.
const char* stageName(std::int32_t st) {
    switch (st) {
    case OpeningFirst:
        return "first opening capture";
    case OpeningSecond:
        return "second opening capture";
    case KasSelectFirst:
        return "first kas selection";
    case KasSelectChoiceFirst:
        return "choice of capture";
    case KasSelectSecond:
        return "second kas selection";
    case KasSelectChoiceSecond:
        return "choice of capture";
    case KasMove:
        return "kas move";
    case KasMoveChoice:
        return "choice of capture";
    default:
        return "end of game";
    }
}

// In the two opening stages a move's key is itself a column number; in the others it is a cell,
// from which row and column are worked out.
std::string where(std::int32_t st, int key) {
    if (st == OpeningFirst || st == OpeningSecond) return "column " + std::to_string(key);
    return "row " + std::to_string(rowOf(key)) + " column " + std::to_string(columnOf(key));
}

}  // namespace

// Plays on one board and one record in step until the stage is GameOver, then saves the record if
// asked and scores the board. The search options are not used, as moves are drawn at random.
int runPlay(const std::vector<std::string>& args, const SearchOptions&) {
    Options options(args, {{"pattern", true}, {"rule", true}, {"jump", true}, {"seed", true}, {"save", true}});
    const std::string save = savePath(options);
    const long long seed = options.integer("seed", 0, 0x7fffffff, static_cast<long long>(std::time(nullptr)));
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    // The default is worked out before the call, so one number is drawn even when --pattern is
    // given. Repeating a run with the pattern and seed it printed therefore gives the same moves.
    const long long pattern =
        options.integer("pattern", 1, kPatternCount, 1 + static_cast<long long>(random() % kPatternCount));
    Rules rules;
    rules.openingRule = static_cast<int>(options.integer("rule", 0, 1, 0));
    rules.kasJump = static_cast<int>(options.integer("jump", 0, 1, 0));

    GameRecord record;
    BoardState position;
    // Patterns count from 1 for the user and from 0 here and in patternTable.
    beginRecord(record, position, static_cast<int>(pattern - 1), rules);
    std::printf("Pattern %lld \"%s\", %s, %s play, seed %lld\n\n", pattern, patternTable[pattern - 1].name,
                rules.openingRule ? "Rimbul Asli" : "Rimbul Emas", rules.kasJump ? "jumping" : "sliding", seed);
    printBoard(position);

    for (int move = 1; position[stage] != GameOver; ++move) {
        const MoveList& list = movesOf(position);
        // Stage and side are read before the move, because playMove changes the position and the
        // line printed afterwards is about the side that moved.
        const std::int32_t st = position[stage];
        const int side = position[sideToMove];
        // Relies on a position that is not over having at least one move; a count of 0 would be a
        // division by zero.
        int index = static_cast<int>(random() % static_cast<std::uint32_t>(list.entryCount));
        // A move with several captures is made from the first entry of its key; the
        // choice among them follows as a stage of its own.
        while (index > 0 && list.entries[index - 1].key == list.entries[index].key && st != KasMoveChoice &&
               st != KasSelectChoiceFirst && st != KasSelectChoiceSecond) {
            // Entries with the same key stand side by side: if 3, 4 and 5 share one and 5 was
            // drawn, the index goes back to 3. In a choice stage the drawn entry is itself the
            // choice, so it is left alone.
            --index;
        }
        // Copied, because playing the move may rewrite the list that `list` refers to.
        const MoveEntry entry = list.entries[index];
        // The points gained are the difference from this figure after the move.
        const int before = position[captured + side];
        playMove(record, position, index);
        std::printf("\n%d. side %d, %s at %s", move, side, stageName(st), where(st, entry.key).c_str());
        if (position[captured + side] != before) {
            std::printf(": captures %d point%s", position[captured + side] - before,
                        position[captured + side] - before == 1 ? "" : "s");
        } else if (position[stage] != st || position[sideToMove] == side) {
            std::printf(": %d captures to choose from", movesOf(position).entryCount);
        }
        std::printf("  (score %d : %d)\n", position[captured + 0], position[captured + 1]);
        printBoard(position);
        flushOutput();  // a lost board stops the game
    }

    // The record is saved before the scoring below touches the board.
    if (!save.empty()) saveGameFile(save, playedGame(record, Players::Two));

    // The side left to move at the end is the one that cannot capture. This and the points left
    // are read before scoreGame, which may change the position.
    const int loser = position[sideToMove];
    const int left = position[pointsLeft];
    // Negative for a draw, otherwise the winning side's number.
    const int winner = scoreGame(position);
    std::printf("\nSide %d cannot capture. ", loser);
    if (left != 0) std::printf("%d points are still on the board, so side %d forfeits its captures. ", left, loser);
    std::printf("Final score %d : %d, %s.\n", position[captured + 0], position[captured + 1],
                winner < 0    ? "a draw"
                : winner == 0 ? "side 0 wins"
                              : "side 1 wins");
    return 0;
}

}  // namespace cli
