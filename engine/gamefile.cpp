/*
 * Turns a game into text and text back into a game, replaying its moves in both directions. The
 * writer rebuilds the position before each move to name that move in notation; the reader looks
 * each notation up in the running position's list, applies the entry it finds and logs its
 * ordinal, so a move is accepted only where it is legal. Reading checks size and encoding first,
 * then the version line, then the header in fixed order, and hands the other lines one by one to
 * MovesReader, which keeps record and position in step. The first fault stops the reading, and the
 * caller's GameFile changes only on success.
 */
#include "engine/gamefile.h"

#include <cassert>
#include <charconv>
#include <optional>
#include <utility>

#include "engine/execute.h"
#include "engine/movegen.h"
#include "engine/patterns.h"

namespace otak {

namespace {

// The names the levels go by, for people reading the file; the number decides.
constexpr const char* kLevelNames[] = {"Cakoi", "Ambuyat", "Belacan", "Cincaluk"};
// Must equal the number of names above: the writer indexes that table with levels 0 to 3, and the
// reader accepts the same four digits.
constexpr int kLevels = 4;

// A carriage return is no space here: Lines takes off the one at a line's end, and one elsewhere
// stays part of its word.
bool isSpace(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the same bytes, so it lives only as long as the text it was cut from.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The words of a line, and what follows the first few of them as written.
struct Words {
    // rest_ is kept trimmed from the start, so next() always finds a word at its front and done()
    // is true when only spaces were left.
    explicit Words(std::string_view line) : rest_(trimmed(line)) {}

    // The next word, or an empty view at the end.
    std::string_view next() {
        std::size_t end = 0;
        while (end < rest_.size() && !isSpace(rest_[end])) ++end;
        const std::string_view word = rest_.substr(0, end);
        // At the end of the line `end` equals the size; substr allows that and gives an empty
        // view, so further calls keep returning empty words.
        rest_ = trimmed(rest_.substr(end));
        return word;
    }
    std::string_view rest() const { return rest_; }
    bool done() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

bool allDigits(std::string_view s) {
    // Without this an empty word would pass as a number, and so would a lone "-" once numberOf has
    // cut its sign.
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A whole word as a decimal number: digits with an optional leading '-'.
std::optional<std::int32_t> numberOf(std::string_view s) {
    // The sign is cut for this check alone and from_chars still gets it: "-5" passes and gives -5,
    // while "+5" and "-" are refused here.
    const std::string_view digits = !s.empty() && s.front() == '-' ? s.substr(1) : s;
    if (!allDigits(digits)) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Digits that do not fit 32 bits, such as 2147483648, end here as no number instead of a
    // wrapped value.
    if (error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// ---- Points and moves ----------------------------------------------------------------------

std::string pointText(int cell) { return std::to_string(columnOf(cell)) + "," + std::to_string(rowOf(cell)); }

std::string runText(const MoveEntry& entry) {
    // Cells are listed in increasing order, so the first and last are the run's ends. Five cells
    // from column 3 to column 7 of row 6 read "x3,6-7,6", and a single cell reads just "x3,6". The
    // entry must hold at least one cell.
    std::string text = "x" + pointText(entry.cells[0]);
    if (entry.cellCount > 1) text += "-" + pointText(entry.cells[entry.cellCount - 1]);
    return text;
}

bool isChoice(std::int32_t st) {
    return st == KasSelectChoiceFirst || st == KasSelectChoiceSecond || st == KasMoveChoice;
}
bool isSelection(std::int32_t st) { return st == KasSelectFirst || st == KasSelectSecond; }
bool isOpening(std::int32_t st) { return st == OpeningFirst || st == OpeningSecond; }
// The stages where a move can have a choice of captures, and so be in hand.
bool canHaveChoice(std::int32_t st) { return isSelection(st) || st == KasMove; }

// A kas selection at which mode `kasJump` has no candidate: a switch to it waits for the move.
bool leftWithout(const BoardState& position, std::int32_t kasJump) {
    if (!isSelection(position[stage])) return false;
    // Works on a copy, since listing under the other mode overwrites the list, and the caller
    // still holds an index into the real one.
    BoardState under = position;
    under.rules.kasJump = kasJump;
    generateMoves(under);
    return movesOf(under).entryCount == 0;
}

// Reads a notation from the front.
class Notation {
public:
    // Spaces are skipped only here and where a caller asks for it, so a point written as "3, 5" is
    // refused.
    explicit Notation(std::string_view text) : text_(text) { skipSpace(); }

    bool done() const { return text_.empty(); }
    void skipSpace() {
        while (!text_.empty() && isSpace(text_.front())) text_.remove_prefix(1);
    }
    bool take(char c) {
        // A character that does not match is left in place, so a caller can try an optional part
        // and go on.
        if (text_.empty() || text_.front() != c) return false;
        text_.remove_prefix(1);
        return true;
    }
    // A number of one or two digits.
    bool number(int& value) {
        // Counts up to three digits so that a third one is noticed: "123" gives n = 3 and fails,
        // where stopping at two would read 12 and leave a stray 3 for the next part.
        std::size_t n = 0;
        while (n < text_.size() && n < 3 && text_[n] >= '0' && text_[n] <= '9') ++n;
        if (n == 0 || n > 2) return false;
        value = n == 1 ? text_[0] - '0' : (text_[0] - '0') * 10 + (text_[1] - '0');
        text_.remove_prefix(n);
        return true;
    }
    // "column,row", each 1..11, as a cell.
    bool point(int& cell) {
        int column = 0, row = 0;
        // On failure some of the text may already be used up, so a caller has to give up the whole
        // notation.
        if (!number(column) || !take(',') || !number(row)) return false;
        // Checked before cellAt, so the cell handed out is always one of the 11 x 11 points.
        if (column < 1 || column > 11 || row < 1 || row > 11) return false;
        cell = cellAt(row, column);
        return true;
    }

private:
    std::string_view text_;
};

// ---- Header words ------------------------------------------------------------------------

const char* openingWord(int rule) { return rule == 0 ? "emas" : "asli"; }
// The reader compares against these same words in readHeaderLine and switchLine, where "slide"
// becomes 0 and "jump" 1; changing a word on one side only would make written files unreadable.
const char* selectionWord(int kasJump) { return kasJump == 0 ? "slide" : "jump"; }
const char* sideWord(int side) { return side == 0 ? "top" : "bottom"; }

// The month must already be 1 to 12, as it indexes the table.
int daysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap only when 400 divides them: 2000 has a 29 February, 1900 has not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool isDate(std::string_view s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    // The arithmetic below takes every one of these characters for a digit, so they are checked
    // first.
    if (!allDigits(s.substr(0, 4)) || !allDigits(s.substr(5, 2)) || !allDigits(s.substr(8, 2))) return false;
    const int year = (s[0] - '0') * 1000 + (s[1] - '0') * 100 + (s[2] - '0') * 10 + (s[3] - '0');
    const int month = (s[5] - '0') * 10 + (s[6] - '0');
    const int day = (s[8] - '0') * 10 + (s[9] - '0');
    // The month's range stands before the call on purpose: daysInMonth would read outside its
    // table for month 0 or 13. "2023-02-29" fails at the end, as 29 is more than 28.
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

// The first byte that makes `text` no UTF-8 text (a NUL, a byte outside every sequence, an
// overlong form, a surrogate, a code point past U+10FFFF), or npos.
std::size_t firstBadByte(std::string_view text) {
    // char may be signed, and a byte such as 0xE2 would then compare as negative; the cast makes
    // the ranges below hold on every platform.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = byte(i);
        if (b == 0) return i;
        if (b < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        // 0xC0 and 0xC1 could only begin overlong forms of characters below 0x80, so they are left
        // to the final else, like a stray continuation byte.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            // After 0xE0 a second byte below 0xA0 would encode a value under 0x800, which has a
            // shorter form; after 0xED one above 0x9F would give a surrogate.
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            // The same narrowing for four bytes: 0xF0 needs at least 0x90 to reach 0x10000, and
            // 0xF4 at most 0x8F to stay within 0x10FFFF.
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        } else {
            return i;
        }
        // A sequence cut off by the end of the text fails here too. The index returned is that of
        // the sequence's first byte, not of the byte that broke it.
        if (i + 1 >= text.size() || byte(i + 1) < low || byte(i + 1) > high) return i;
        for (int k = 2; k < length; ++k) {
            if (!continuation(i + k)) return i;
        }
        // Traced for E2 82 AC: the length is 3, 82 lies within 80 to BF, AC is a continuation, and
        // i moves on by 3.
        i += length;
    }
    return std::string_view::npos;
}

// ---- Reading -------------------------------------------------------------------------------

// The lines of a text, numbered from 1, without their line feeds and carriage returns.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}

    // The next line, or false at the end of the text.
    bool next(std::string_view& line) {
        // A line feed at the very end starts no further line: at_ then equals the size. Without a
        // final line feed at_ ends one past the size, which is why the test is not an equality.
        if (at_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(at_, end - at_);
        // Lets files with CR LF line ends read like those with LF alone.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at_ = end + 1;
        ++number_;
        return true;
    }
    // The next line that is neither blank nor a comment.
    bool nextMeaningful(std::string_view& line) {
        while (next(line)) {
            const std::string_view t = trimmed(line);
            if (!t.empty() && t.front() != '#') {
                // Hands out the trimmed line, which is also the form in which faults quote it.
                line = t;
                return true;
            }
        }
        return false;
    }
    // Blank lines and comments are counted as well, so the number matches the one an editor shows.
    int number() const { return number_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int number_ = 0;
};

GameFileError fault(GameFileError::Kind kind, int line, std::string_view detail = {}) {
    // The detail is copied, so the error stays valid after the text it quotes is gone.
    return {kind, line, std::string(detail)};
}

// The header in its order; a line of a header keyword out of its place means that the line
// due there is missing.
constexpr const char* kHeaderWords[] = {"pattern", "opening", "selection", "first", "players", "date", "moves"};

// Gathered completely before the game starts, because beginRecord needs the pattern and the rules
// together.
struct Header {
    int patternIndex = 0;
    Rules rules;
    int firstSide = 1;
    Players players;
    std::string date;
};

// One header line, `word` its first word: false when the rest does not fit it.
bool readHeaderLine(std::string_view word, Words& words, Header& header, GameFileError& error, int line) {
    // Returning false with `error` untouched makes the caller report a BadLine; only a pattern
    // number out of range sets a kind of its own.
    if (word == "pattern") {
        const std::string_view number = words.next();
        // Something that is no number is a bad line, whereas digits too large for 32 bits pass
        // this test and count as an unknown pattern below.
        if (!allDigits(number)) return false;
        const std::optional<std::int32_t> value = numberOf(number);
        if (!value || *value < 1 || *value > kPatternCount) {
            error = fault(GameFileError::UnknownPattern, line, number);
            return false;
        }
        // Patterns are numbered from 1 in the file and from 0 in the table; the writer adds the 1
        // back.
        header.patternIndex = *value - 1;
        return true;  // the name after it is for people
    }
    if (word == "opening" || word == "selection" || word == "first") {
        const std::string_view value = words.next();
        if (!words.done()) return false;
        if (word == "opening" && (value == "emas" || value == "asli")) {
            header.rules.openingRule = value == "asli";
        } else if (word == "selection" && (value == "slide" || value == "jump")) {
            header.rules.kasJump = value == "jump";
        } else if (word == "first" && (value == "top" || value == "bottom")) {
            header.firstSide = value == "bottom";
        } else {
            return false;
        }
        return true;
    }
    if (word == "players") {
        const std::string_view kind = words.next();
        if (kind == "computer") {
            const std::string_view level = words.next();
            // Exactly one character from '0' to '3': "4" and "10" are both refused, so the level
            // always has a name in kLevelNames.
            if (level.size() != 1 || level[0] < '0' || level[0] >= '0' + kLevels) return false;
            header.players = {Players::Computer, level[0] - '0'};
            return true;  // the name after it is for people
        }
        if (!words.done()) return false;
        if (kind == "two") {
            // The file holds no level for this kind, so the default one is taken; comparing two
            // Players ignores it as well.
            header.players = {Players::Two, Players{}.level};
        } else if (kind == "demo") {
            header.players = {Players::Demo, Players{}.level};
        } else {
            return false;
        }
        return true;
    }
    if (word == "date") {
        const std::string_view date = words.next();
        // A bare "date" line is valid and leaves the date empty; the writer produces it when it
        // has no proper date.
        if (!words.done() || (!date.empty() && !isDate(date))) return false;
        header.date = std::string(date);
        return true;
    }
    return word == "moves" && words.done();
}

// The moves, the result and the review, read against the game they make.
class MovesReader {
public:
    MovesReader(const Header& header, GameFile& out) : out_(out) {
        // Record and position start together here and must stay in step: each accepted move or
        // switch reaches both, which end() asserts by rebuilding one from the other.
        beginRecord(out_.record, position_, header.patternIndex, header.rules);
        handFirstMove(out_.record, position_, header.firstSide);
    }

    // One meaningful line of the moves section.
    GameFileError read(std::string_view text, int line) {
        Words words(text);
        const std::string_view first = words.next();
        // Tested before the numbered moves, because review lines begin with a number and a dot too
        // and would be taken for moves.
        if (part_ == Part::Review) return reviewLine(first, words, text, line);
        if (first.size() > 1 && first.back() == '.' && allDigits(first.substr(0, first.size() - 1))) {
            if (part_ != Part::Moves) return fault(GameFileError::BadLine, line, text);
            return moveLine(first, words, text, line);
        }
        if (first == "switch" && part_ == Part::Moves) return switchLine(words, text, line);
        if (first == "result" && part_ == Part::Moves) return resultLine(words, text, line);
        // Allowed straight after the moves as well as after a result, since a game that has not
        // ended has no result line.
        if (first == "review" && words.done()) {
            part_ = Part::Review;
            reviewLineNumber_ = line;
            return {};
        }
        return fault(GameFileError::BadLine, line, text);
    }

    // Once the text has ended; a switch while a move was in hand may stand last, for the move
    // in hand when the game was kept.
    GameFileError end() {
        // A review covers the whole game or is refused: with 30 moves and 29 review lines the
        // fault names the line of the "review" heading, as no single line is wrong.
        if (part_ == Part::Review && static_cast<int>(out_.review.size()) != out_.record.moveCount) {
            return fault(GameFileError::BadReview, reviewLineNumber_, "review");
        }
        assert(rebuildsTo(out_.record, position_));
        return {};
    }

private:
    // Goes forward only. Once past Moves, no move, switch or result line is accepted any more.
    enum class Part { Moves, AfterResult, Review };
    // A switch made while a move was in hand, kept until that move's line arrives. Its own line
    // and text are kept so that a fault found then points at the switch and not at the move.
    struct PendingSwitch {
        int line = 0;  // 0: none
        std::string text;
        std::int32_t kasJump = 0;
    };

    // Called from an assert alone, hence the attribute: builds without asserts would otherwise
    // warn of an unused function.
    [[maybe_unused]] static bool rebuildsTo(const GameRecord& record, const BoardState& position) {
        BoardState rebuilt;
        return rebuildPosition(record, record.moveCount, rebuilt) && rebuilt == position;
    }

    // Where the next switch stands in the game: the plain one before move n is 2n, the one
    // while move n + 1 was in hand 2n + 1, as the record keeps them.
    int slotOf(bool during) const { return 2 * out_.record.moveCount + (during ? 1 : 0); }

    GameFileError moveLine(std::string_view number, Words& words, std::string_view text, int line) {
        const std::optional<std::int32_t> n = numberOf(number.substr(0, number.size() - 1));
        const std::string_view move = words.rest();
        // Numbers must run without gap or repeat: after two logged moves only "3." fits.
        if (!n || *n != out_.record.moveCount + 1 || move.empty()) return fault(GameFileError::BadLine, line, text);
        // Looked up before a pending switch takes effect, because the move was picked up under the
        // old mode and its list. After the game has ended no notation names an entry, so a further
        // move is reported as illegal.
        const int index = entryOfNotation(position_, move);
        if (index == -1) return fault(GameFileError::IllegalMove, line, move);
        if (index == -2) return fault(GameFileError::AmbiguousMove, line, move);
        if (pending_.line != 0) {
            // Only a move with a choice of captures is ever in hand, or a kas selection that
            // the new mode would have left without a candidate.
            if (countAlternatives(position_, index) < 2 && !leftWithout(position_, pending_.kasJump)) {
                return fault(GameFileError::BadLine, pending_.line, pending_.text);
            }
            // Set directly, leaving the list alone, so that `index` still names the entry found
            // above. applyMove then lists the next moves under the new mode.
            position_.rules.kasJump = pending_.kasJump;
            pending_ = {};
        }
        // Taken before applyMove, which replaces the list; reviewLine later checks the best move's
        // ordinal against this size.
        listSizes_.push_back(movesOf(position_).entryCount);
        // Replay carries out the capture the entry names at once and never stops in a choice
        // stage, so each line of the file completes one move.
        const int ordinal = applyMove(position_, index, MoveMode::Replay);
        logMove(out_.record, ordinal);
        return {};
    }

    GameFileError switchLine(Words& words, std::string_view text, int line) {
        const std::string_view mode = words.next();
        const std::string_view during = words.next();
        if ((mode != "slide" && mode != "jump") || (!during.empty() && during != "during") || !words.done()) {
            return fault(GameFileError::BadLine, line, text);
        }
        const std::int32_t kasJump = mode == "jump";
        const bool inHand = !during.empty();
        // One of each kind before a move, the plain one first; and only a move of a stage
        // with choices is ever in hand.
        if (slotOf(inHand) <= lastSlot_ || (inHand && !canHaveChoice(position_[stage]))) {
            return fault(GameFileError::BadLine, line, text);
        }
        // Slots must rise strictly. After 3 moves a plain switch has slot 6 and one in hand slot
        // 7; a second of either kind, or a plain one after the one in hand, is refused until move
        // 4 is logged.
        lastSlot_ = slotOf(inHand);
        GameRecord& record = out_.record;
        if (inHand) {
            // The move in hand is not logged yet, so it counts as moveCount + 1. The position
            // keeps its old mode until moveLine has found the move.
            record.switches[record.switchCount++] = {record.moveCount + 1, kasJump, 1};
            pending_ = {line, std::string(text), kasJump};
        } else if (position_.rules.kasJump != kasJump) {
            switchKasJump(record, position_, kasJump);
        } else {
            // A switch back within one point of the game leaves the mode in force: the record
            // keeps it as the game did, and the position stands.
            record.switches[record.switchCount++] = {record.moveCount, kasJump, 0};
        }
        return {};
    }

    GameFileError resultLine(Words& words, std::string_view text, int line) {
        const std::optional<std::int32_t> top = numberOf(words.next());
        const std::optional<std::int32_t> bottom = numberOf(words.next());
        const std::string_view winner = words.next();
        if (!top || !bottom || (winner != "top" && winner != "bottom" && winner != "draw") || !words.done()) {
            return fault(GameFileError::BadLine, line, text);
        }
        if (position_[stage] != GameOver) return fault(GameFileError::WrongResult, line, text);
        // Scored on a copy: scoreGame moves forfeited captures and changes the stage, and
        // position_ must still equal the rebuilt game in end().
        BoardState scored = position_;
        const int won = scoreGame(scored);
        const std::string_view actual = won == 0 ? "top" : won == 1 ? "bottom" : "draw";
        // The file has to give the scores after any forfeit. With 30 for top, 25 for bottom,
        // points left and bottom to move, bottom loses its 25 and the only line that fits is
        // "result 55 0 top".
        if (*top != scored[captured + 0] || *bottom != scored[captured + 1] || winner != actual) {
            return fault(GameFileError::WrongResult, line, text);
        }
        part_ = Part::AfterResult;
        return {};
    }

    GameFileError reviewLine(std::string_view number, Words& words, std::string_view text, int line) {
        const auto bad = [&] { return fault(GameFileError::BadReview, line, text); };
        const int move = static_cast<int>(out_.review.size());
        if (number.size() < 2 || number.back() != '.') return bad();
        const std::optional<std::int32_t> n = numberOf(number.substr(0, number.size() - 1));
        // The second test keeps `move` within listSizes_, which has one size per move read.
        if (!n || *n != move + 1 || move >= out_.record.moveCount) return bad();
        MoveReview review;
        // The four words must come in this order, each followed by its number; the pointers let
        // one loop fill all the fields.
        for (auto [word, field] : {std::pair{"depth", &review.depth}, std::pair{"played", &review.played},
                                   std::pair{"best", &review.best}, std::pair{"bestmove", &review.bestOrdinal}}) {
            if (words.next() != word) return bad();
            const std::optional<std::int32_t> value = numberOf(words.next());
            if (!value) return bad();
            *field = *value;
        }
        if (!words.done() || review.depth < 0) return bad();
        // The best move is an ordinal in the list the played move was chosen from: with 12
        // entries, 0 to 11 are accepted.
        const bool reached = review.bestOrdinal >= 0 && review.bestOrdinal < listSizes_[move];
        // -1 stands for no best move and is accepted only together with depth 0.
        const bool unreached = review.depth == 0 && review.bestOrdinal == -1;
        if (!reached && !unreached) return bad();
        out_.review.push_back(review);
        return {};
    }

    // Filled as the lines are read, so after a fault it holds half a game; readGameFile passes a
    // local one and drops it then.
    GameFile& out_;
    BoardState position_{};
    Part part_ = Part::Moves;
    // Below slot 0, so that a switch before the first move is accepted.
    int lastSlot_ = -1;
    PendingSwitch pending_;
    std::vector<int> listSizes_;  // the length of each move's list
    int reviewLineNumber_ = 0;
};

GameFileError readInto(std::string_view text, GameFile& out) {
    Lines lines(text);
    std::string_view line;
    // The first line, literally: a program that looks for the format looks there.
    if (!lines.next(line)) return fault(GameFileError::NotAGameFile, 1);
    {
        Words words(line);
        if (words.next() != kGameFileMagic) return fault(GameFileError::NotAGameFile, 1);
        const std::string_view version = words.next();
        if (!allDigits(version) || !words.done()) return fault(GameFileError::BadLine, 1, trimmed(line));
        const std::optional<std::int32_t> value = numberOf(version);
        // A version too large for 32 bits counts as a later one too. This is kept apart from a bad
        // line so that the message can say the file is newer than the program; version 0 is merely
        // a bad line.
        if (!value || *value > kGameFileVersion) return fault(GameFileError::UnknownVersion, 1, version);
        if (*value < 1) return fault(GameFileError::BadLine, 1, trimmed(line));
    }

    Header header;
    for (const char* expected : kHeaderWords) {
        // The text has run out, so the fault names the line after the last, where the missing one
        // was due.
        if (!lines.nextMeaningful(line)) return fault(GameFileError::Truncated, lines.number() + 1, expected);
        Words words(line);
        const std::string_view word = words.next();
        if (word != expected) {
            for (const char* known : kHeaderWords) {
                // A repeated line ends here as well: a second "pattern" where "opening" is due is
                // reported as "opening" missing.
                if (word == known) return fault(GameFileError::Truncated, lines.number(), expected);
            }
            return fault(GameFileError::BadLine, lines.number(), line);
        }
        // Fresh for each line, so that a kind other than None can only come from this call.
        GameFileError error;
        if (!readHeaderLine(word, words, header, error, lines.number())) {
            return error.kind != GameFileError::None ? error : fault(GameFileError::BadLine, lines.number(), line);
        }
    }
    out.players = header.players;
    out.date = header.date;

    MovesReader moves(header, out);
    while (lines.nextMeaningful(line)) {
        if (GameFileError error = moves.read(line, lines.number()); error.kind != GameFileError::None) return error;
    }
    return moves.end();
}

// The line number of byte `at`.
int lineOf(std::string_view text, std::size_t at) {
    int line = 1;
    for (std::size_t i = 0; i < at; ++i) line += text[i] == '\n';
    return line;
}

}  // namespace

// ---- Notation ------------------------------------------------------------------------------

std::string moveNotation(const BoardState& position, int index) {
    const MoveList& list = movesOf(position);
    // Gives an empty string for an index outside the list, as the last branch does for a stage
    // without moves.
    if (index < 0 || index >= list.entryCount) return {};
    const MoveEntry& entry = list.entries[index];
    const std::int32_t st = position[stage];
    const int side = position[sideToMove];
    if (isOpening(st)) return std::to_string(entry.key);
    // In a choice stage the landing is already settled, so the run captured is all there is to
    // name.
    if (isChoice(st)) return runText(entry);
    std::string text;
    if (isSelection(st)) {
        // The piece goes along its own row to the side's kas column: from column 3, row 5, with
        // kas column 8, the text is "3,5-8,5".
        text = pointText(entry.key) + "-" + pointText(cellAt(rowOf(entry.key), position[kasColumn + side]));
    } else if (st == KasMove) {
        text = pointText(position[kasCell + side]) + "-" + pointText(entry.key);
    } else {
        return {};
    }
    // The run is added only when other entries share the key; entryOfNotation would otherwise
    // answer -2 for the text written here.
    if (countAlternatives(position, index) > 1) text += " " + runText(entry);
    return text;
}

// The inverse of moveNotation for the same position: an index into its list, -1 when the text is
// malformed or names no entry, -2 when it fits more than one.
int entryOfNotation(const BoardState& position, std::string_view notation) {
    const MoveList& list = movesOf(position);
    const std::int32_t st = position[stage];
    const int side = position[sideToMove];
    Notation in(notation);

    if (isOpening(st)) {
        int column = 0;
        if (!in.number(column)) return -1;
        in.skipSpace();
        if (!in.done()) return -1;
        for (int j = 0; j < list.entryCount; ++j) {
            if (list.entries[j].key == column) return j;
        }
        return -1;
    }

    // The key the move names: the piece that becomes the kas, or the kas's landing. A choice
    // stage holds one key's alternatives alone.
    int key = -1;
    if (isSelection(st) || st == KasMove) {
        int from = 0, to = 0;
        if (!in.point(from) || !in.take('-') || !in.point(to)) return -1;
        if (isSelection(st)) {
            // The second point follows from the first, but it is still checked, so that a mistyped
            // landing is refused and not quietly corrected.
            if (to != cellAt(rowOf(from), position[kasColumn + side])) return -1;
            key = from;
        } else {
            if (from != position[kasCell + side]) return -1;
            key = to;
        }
        in.skipSpace();
    } else if (!isChoice(st)) {
        return -1;
    }

    int end1 = -1, end2 = -1;
    const bool named = !in.done();
    if (named) {
        if (!in.take('x') || !in.point(end1)) return -1;
        // One point stands for both ends, so "x5,6" fits only an entry that captures that single
        // cell.
        end2 = end1;
        if (in.take('-') && !in.point(end2)) return -1;
        in.skipSpace();
        if (!in.done()) return -1;
    } else if (key == -1) {
        // A choice stage has no key to go by, so without a run nothing has been named.
        return -1;
    }

    int found = -1, count = 0;
    for (int j = 0; j < list.entryCount; ++j) {
        const MoveEntry& entry = list.entries[j];
        if (key != -1 && entry.key != key) continue;
        if (named) {
            const int low = entry.cells[0], high = entry.cells[entry.cellCount - 1];
            // The ends may be written in either order: "x7,6-3,6" names the same run as
            // "x3,6-7,6".
            if (!((end1 == low && end2 == high) || (end1 == high && end2 == low))) continue;
        }
        // Keeps the first match but goes on counting, since a second one turns the answer into -2.
        if (count++ == 0) found = j;
    }
    return count == 0 ? -1 : count > 1 ? -2 : found;
}

// ---- Comparing -----------------------------------------------------------------------------

bool sameGame(const GameRecord& a, const GameRecord& b) {
    // The counts are compared first, so the loops below stay within the filled part of both
    // records; whatever lies beyond is ignored.
    if (a.patternIndex != b.patternIndex || !(a.rules == b.rules) || a.firstSide != b.firstSide ||
        a.moveCount != b.moveCount || a.switchCount != b.switchCount) {
        return false;
    }
    for (int k = 0; k < a.moveCount; ++k) {
        if (a.ordinals[k] != b.ordinals[k]) return false;
    }
    for (int k = 0; k < a.switchCount; ++k) {
        const RuleSwitch &x = a.switches[k], &y = b.switches[k];
        // inHand is compared as yes or no: any two nonzero values are equal.
        if (x.atMove != y.atMove || x.kasJump != y.kasJump || (x.inHand != 0) != (y.inHand != 0)) return false;
    }
    return true;
}

bool operator==(const Players& a, const Players& b) {
    // The level matters only against the computer; the other kinds do not write it, so a game
    // would differ from its own file if it counted.
    return a.kind == b.kind && (a.kind != Players::Computer || a.level == b.level);
}

bool operator==(const GameFile& a, const GameFile& b) {
    return sameGame(a.record, b.record) && a.players == b.players && a.date == b.date && a.review == b.review;
}

// ---- Writing -------------------------------------------------------------------------------

std::string writeGameFile(const GameFile& file) {
    const GameRecord& record = file.record;
    std::string out = std::string(kGameFileMagic) + " " + std::to_string(kGameFileVersion) + "\n";
    out += "pattern " + std::to_string(record.patternIndex + 1) + " " + patternTable[record.patternIndex].name + "\n";
    out += std::string("opening ") + openingWord(record.rules.openingRule) + "\n";
    out += std::string("selection ") + selectionWord(record.rules.kasJump) + "\n";
    out += std::string("first ") + sideWord(record.firstSide) + "\n";
    const Players& players = file.players;
    if (players.kind == Players::Computer) {
        // A level outside 0 to 3 is brought to the nearest one, -1 to 0 and 7 to 3, so that the
        // name lookup stays in its table and the line can be read back.
        const int level = players.level < 0 ? 0 : players.level >= kLevels ? kLevels - 1 : players.level;
        out += "players computer " + std::to_string(level) + " " + kLevelNames[level] + "\n";
    } else {
        out += players.kind == Players::Two ? "players two\n" : "players demo\n";
    }
    // A date the reader would refuse is left out, leaving the bare word, so the file stays
    // readable.
    out += isDate(file.date) ? "date " + file.date + "\n" : "date\n";
    out += "moves\n";

    // Each move named in the position the record rebuilds before it, which has the switches
    // made before it and not those made while it was in hand: they are written where the
    // record has them, in its order.
    const auto switchLine = [](const RuleSwitch& s) {
        return std::string("switch ") + selectionWord(s.kasJump) + (s.inHand ? " during\n" : "\n");
    };
    BoardState position;
    // s runs on through the switches across all moves, and `written` counts the moves named so
    // far, which decides below whether the game came out whole.
    int s = 0, written = 0;
    for (int k = 0;; ++k) {
        for (; s < record.switchCount && !record.switches[s].inHand && record.switches[s].atMove == k; ++s) {
            out += switchLine(record.switches[s]);
        }
        // In-hand switches carry the number of the move they interrupted. With a plain switch at 2
        // and an in-hand one at 3, both come out at k = 2, in that order, just ahead of "3.".
        for (; s < record.switchCount && record.switches[s].inHand && record.switches[s].atMove == k + 1; ++s) {
            out += switchLine(record.switches[s]);
        }
        // Leaves only after the two loops, so switches made after the last move are written too.
        if (k == record.moveCount) break;
        const int ordinal = record.ordinals[k];
        // A record that does not replay, or an ordinal outside the list, ends the moves here;
        // `written` then falls short and neither result nor review is added.
        if (!rebuildPosition(record, k, position) || ordinal < 0 || ordinal >= movesOf(position).entryCount) break;
        out += std::to_string(k + 1) + ". " + moveNotation(position, ordinal) + "\n";
        written = k + 1;
    }

    if (written == record.moveCount) {
        // The loop last rebuilt the position before the final move, or none at all for a game
        // without moves, so the end position is built here.
        rebuildPosition(record, record.moveCount, position);
        if (position[stage] == GameOver) {
            const int winner = scoreGame(position);
            out += "result " + std::to_string(position[captured + 0]) + " " + std::to_string(position[captured + 1]) +
                   " " + (winner == -1 ? "draw" : sideWord(winner)) + "\n";
        }
        // The reader refuses a review that does not cover every move, so one of another length is
        // not written.
        if (!file.review.empty() && static_cast<int>(file.review.size()) == record.moveCount) {
            out += "review\n";
            for (int k = 0; k < record.moveCount; ++k) {
                const MoveReview& r = file.review[k];
                out += std::to_string(k + 1) + ". depth " + std::to_string(r.depth) + " played " +
                       std::to_string(r.played) + " best " + std::to_string(r.best) + " bestmove " +
                       std::to_string(r.bestOrdinal) + "\n";
            }
        }
    }
    return out;
}

// ---- Reading -------------------------------------------------------------------------------

GameFileError readGameFile(std::string_view text, GameFile& file) {
    if (text.size() > kGameFileMostBytes) return fault(GameFileError::TooLarge, 0);
    if (const std::size_t bad = firstBadByte(text); bad != std::string_view::npos) {
        return fault(GameFileError::NotText, lineOf(text, bad));
    }
    // The mark is itself valid UTF-8, so it passes the check above; it has to go because the first
    // word must equal kGameFileMagic exactly.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    GameFile out;
    GameFileError error = readInto(text, out);
    // Only a text read to its end replaces the caller's game; after a fault `file` is as it was.
    if (error.kind == GameFileError::None) file = std::move(out);
    return error;
}

std::string describeGameFileError(const GameFileError& error) {
    const std::string at = error.line > 0 ? "line " + std::to_string(error.line) + ": " : "";
    const std::string quoted = "\"" + error.detail + "\"";
    // There is no default case, so a compiler can warn when a new kind lacks its message; the
    // return at the end serves values outside the enumeration.
    switch (error.kind) {
    case GameFileError::None:
        return "no error";
    case GameFileError::TooLarge:
        return "the file is larger than " + std::to_string(kGameFileMostBytes) + " bytes: no game file is that long";
    case GameFileError::NotText:
        return at + "the file is not UTF-8 text (a NUL byte, or bytes that are not UTF-8)";
    case GameFileError::NotAGameFile:
        return at + "not a Rimbul game file: the first line does not read \"" + kGameFileMagic + " " +
               std::to_string(kGameFileVersion) + "\"";
    case GameFileError::UnknownVersion:
        return at + "the file is of version " + error.detail + " of the game file format; this program reads up to " +
               std::to_string(kGameFileVersion);
    case GameFileError::Truncated:
        // For this kind the detail is the header word that was due, not text from the file.
        return at + "the line \"" + error.detail + "\" is missing";
    case GameFileError::BadLine:
        return at + quoted + " is not a line of a game file here";
    case GameFileError::UnknownPattern:
        return at + "there is no pattern " + error.detail + " (the patterns are numbered 1 to " +
               std::to_string(kPatternCount) + ")";
    case GameFileError::IllegalMove:
        return at + "the move " + quoted + " is not allowed there";
    case GameFileError::AmbiguousMove:
        return at + "the move " + quoted + " has a choice of captures: name the run captured (x and its ends)";
    case GameFileError::BadReview:
        return at + "the review " + quoted + " does not fit the game's moves";
    case GameFileError::WrongResult:
        return at + "the result " + quoted + " is not the game's (it has not ended, or ended otherwise)";
    }
    return at + "unknown error";
}

}  // namespace otak
