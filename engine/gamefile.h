// The game file: a game kept as plain UTF-8 text that a person can read and write, and that
// this program reads back move by move against the rules.
//
//     rimbul-game 1
//     pattern 1 Awan Mengandung Hujan
//     opening emas                      emas | asli
//     selection slide                   slide | jump: the mode the game began with
//     first bottom                      bottom (the human's side, 1) | top (side 0)
//     players two                       computer LEVEL NAME | two | demo
//     date 2027-01-04
//     moves
//     1. 6                              an opening capture: the column
//     2. 5
//     switch jump                       the mode switched before the next move
//     switch slide during               the mode switched while the next move was in hand
//     3. 4,11-6,11 x5,11                a kas selection: the piece's point, then its landing;
//     4. 4,1-5,1 x3,1                   the run captured (its two ends), where there was a choice
//     5. 6,11-6,8 x5,8                  a kas move: the kas's point, then its landing
//     6. 5,1-5,5 x4,5
//     7. 6,8-6,7
//     result 61 0 top                   once the game has ended: the points after its scoring,
//                                       top's and bottom's, then the winner
//     review                            (optional) one line per move, as review.h finds them
//     1. depth 12 played -2 best -1 bestmove 9
//
// (desktop/rimbul-game.5 shows whole files: the lines above come from two games.)
//
// A point is "column,row" (1..11 each), as the status line names points ("column 5, row 9").
// Blank lines and lines starting with '#' are ignored. Keywords are the program's own and
// never translated; the pattern's name and the players' names are only for people (the number
// and the level decide). Later versions of the format keep the first line's name and raise
// its number; this program reads every version up to its own.
//
// In detail (desktop/rimbul-game.5 tells it for people):
// - Words are separated by spaces or tabs; space at either end of a line, a carriage return
//   before its line feed and a UTF-8 byte order mark before the first line are ignored.
// - The first line is the format's name and version. The header lines follow in the order
//   above, each once: the pattern's number (1..40); the level (0 Cakoi, 1 Ambuyat, 2 Belacan,
//   3 Cincaluk); the date as YYYY-MM-DD, or the word "date" alone for none.
// - Moves are numbered from 1, in order. A kas move, like a kas selection, names the point
//   the piece leaves, then its landing. A run is "x" and its two ends in either order ("x4,3"
//   for a run of one piece); the writer names it where the move had a choice of captures, and
//   the reader takes it on any move whose capture it names.
// - "switch MODE" before move N: every list from move N's own on follows MODE. "switch MODE
//   during" before move N: move N's own list stands and the lists after it follow MODE, for
//   move N had a choice of captures and the switch came while it was in hand, or move N was a
//   kas selection that MODE would have left without a candidate; last of all, it is the
//   switch made while the game's next move was in hand. Before one move there is at
//   most one of each, the plain one first. A switch to the mode in force is kept as it came.
// - "result TOP BOTTOM WINNER": side 0's points and side 1's after the game's scoring, the
//   winner top | bottom | draw. Written whenever the game has ended; a reader needs none, but
//   one given must be the game's, and a game that has not ended has none.
// - A review line is "N. depth D played P best B bestmove O": O is the ordinal of the best
//   move in move N's list (as the record keeps ordinals), or -1 with depth 0 for a move the
//   review did not reach. There is one line per move, in order; a review that does not hold
//   one per move is not written.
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
    // Of a fixed type, so that a value from outside the three is still one to check.
    enum Kind : std::int32_t { Computer, Two, Demo } kind = Computer;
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
    bool operator==(const MoveReview&) const = default;
};

struct GameFile {
    GameRecord record;
    Players players;
    std::string date;                // as written, ISO 8601 ("2027-01-03"), may be empty
    std::vector<MoveReview> review;  // one per move of the record, or empty: not reviewed
};

// The same game: pattern, rules, first side, moves and switches (what lies past the counts
// does not count).
bool sameGame(const GameRecord& a, const GameRecord& b);
// The same players (the level counts against the computer only), the same game, date and
// review: what a file keeps.
bool operator==(const Players& a, const Players& b);
bool operator==(const GameFile& a, const GameFile& b);

// Why a file could not be read, for a message that names its line.
struct GameFileError {
    enum Kind {
        None,
        TooLarge,        // over kGameFileMostBytes
        NotText,         // a NUL byte or bytes that are not UTF-8
        NotAGameFile,    // the first line does not name the format
        UnknownVersion,  // a version above kGameFileVersion (detail: the version)
        Truncated,       // a line the header needs is missing (detail: which)
        BadLine,         // a line that is not part of the format (detail: the line)
        UnknownPattern,  // a pattern number outside 1..40
        IllegalMove,     // a move the rules do not allow there (detail: the move)
        AmbiguousMove,   // a move with several captures and no run named (detail: the move)
        BadReview,       // a review line that does not fit its move
        WrongResult,     // a result that is not the game's, or one for a game not ended
    } kind = None;
    int line = 0;        // 1-based; 0 when no line is to blame (too large)
    std::string detail;  // the words at fault, as written
};
// Where a line is missing at the end, `line` is the one after the last. NotText names the
// line of the first byte at fault (no detail); BadLine at a "switch ... during" that no
// choice of captures followed names the switch; BadReview, when lines are missing, the line
// "review" (detail "review"); UnknownPattern's detail is the number as written, BadReview's
// and WrongResult's the line.

// The error in English, with its line: for the console tool.
std::string describeGameFileError(const GameFileError& error);

// The file's text for `file`; the moves are written from its record's ordinals, each checked
// by replaying it, with the run named wherever the move had a choice of captures. The result
// is written when the record's game has ended. Only what replays is written: the moves up to
// the first ordinal that is not in its list. A date that is not YYYY-MM-DD is written as none.
std::string writeGameFile(const GameFile& file);

// Reads `text` into `file`, replaying every move against the rules: None, or what was wrong
// and where. `file` is left as it was unless the whole text is a good game file.
GameFileError readGameFile(std::string_view text, GameFile& file);

// The notation of entry `index` of `position`'s list (a move of its stage), as the file writes
// it, with the run named when the move has alternatives; and the entry a notation names, or
// -1 when it names none, -2 when it names several. In a choice among alternatives the
// notation is the run alone; at the game's end, and for an index outside the list, it is empty.
std::string moveNotation(const BoardState& position, int index);
int entryOfNotation(const BoardState& position, std::string_view notation);

}  // namespace otak
