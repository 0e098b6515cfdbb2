// The game file: a game kept as plain UTF-8 text that a person can read and write, and that
// this program reads back move by move against the rules.
//
//     rimbul-game 1
//     pattern 1 Awan Mengandung Hujan
//     opening emas                      emas | asli
//     selection slide                   slide | jump: the mode the game began with
//     first bottom                      bottom (the human's side, 1) | top (side 0)
//     players computer 3 Cincaluk       computer LEVEL NAME | two | demo
//     date 2027-01-03
//     moves
//     1. 6                              an opening capture: the column
//     2. 4
//     3. 5,9-6,9                        a kas selection: the piece's point, then its landing
//     switch jump                       the mode switched before the next move
//     4. 2,3-4,3 x4,1-4,5               the run captured (its two ends), where there was a choice
//     switch slide during               the mode switched while the next move was in hand
//     5. 6,9-6,11
//     result 84 96 bottom               the points after the game's scoring, then the winner
//     review                            (optional) one line per move, as review.h finds them
//     1. depth 14 played 3 best 3 bestmove 6
//
// A point is "column,row" (1..11 each), as the status line names points ("column 5, row 9").
// Blank lines and lines starting with '#' are ignored. Keywords are the program's own and
// never translated; the pattern's name and the players' names are only for people (the number
// and the level decide). Later versions of the format keep the first line's name and raise
// its number; this program reads every version up to its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/record.h"

namespace otak {

constexpr int kGameFileVersion = 1;
constexpr const char* kGameFileMagic = "rimbul-game";
// Far more than the longest game with its review: a file larger than this is no game file.
constexpr std::size_t kGameFileMostBytes = 1 << 20;

// Who played the game.
struct Players {
    enum Kind { Computer, Two, Demo } kind = Computer;
    int level = 1;  // the computer's level, 0..3, when kind is Computer
};

// What a review found for one move: the searched depth, the scores of the move played and of
// the best move (from the mover's side, exact at that depth) and the best move's ordinal.
struct MoveReview {
    std::int32_t depth = 0;
    std::int32_t played = 0;
    std::int32_t best = 0;
    std::int32_t bestOrdinal = -1;
    std::int32_t loss() const { return best - played; }
};

struct GameFile {
    GameRecord record;
    Players players;
    std::string date;                 // as written, ISO 8601 ("2027-01-03"), may be empty
    std::vector<MoveReview> review;   // one per move of the record, or empty: not reviewed
};

// Why a file could not be read, for a message that names its line.
struct GameFileError {
    enum Kind {
        None,
        TooLarge,         // over kGameFileMostBytes
        NotText,          // a NUL byte or bytes that are not UTF-8
        NotAGameFile,     // the first line does not name the format
        UnknownVersion,   // a version above kGameFileVersion (detail: the version)
        Truncated,        // a line the header needs is missing (detail: which)
        BadLine,          // a line that is not part of the format (detail: the line)
        UnknownPattern,   // a pattern number outside 1..40
        IllegalMove,      // a move the rules do not allow there (detail: the move)
        AmbiguousMove,    // a move with several captures and no run named (detail: the move)
        BadReview,        // a review line that does not fit its move
    } kind = None;
    int line = 0;        // 1-based; 0 when no line is to blame (too large, not text)
    std::string detail;  // the words at fault, as written
};

// The file's text for `file`; the moves are written from its record's ordinals, each checked
// by replaying it, with the run named wherever the move had a choice of captures. The result
// is written when the record's game has ended.
std::string writeGameFile(const GameFile& file);

// Reads `text` into `file`, replaying every move against the rules: None, or what was wrong
// and where. `file` is left as it was unless the whole text is a good game file.
GameFileError readGameFile(std::string_view text, GameFile& file);

// The notation of entry `index` of `position`'s list (a move of its stage), as the file writes
// it, with the run named when the move has alternatives; and the entry a notation names, or
// -1 when it names none, -2 when it names several.
std::string moveNotation(const BoardState& position, int index);
int entryOfNotation(const BoardState& position, std::string_view notation);

}  // namespace otak
