// The game file: the manual's own game as a file, whole random games written and read back to
// the same record and the same positions, hostile files refused with the line at fault and
// the game they were read into untouched, and the move notation on random positions.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/gamefile.h"
#include "tests/support/random_play.h"

namespace {

using namespace otak;
using testboard::GameDriver;

// The game the manuals follow (manual/diagrams.txt, "game story"), as the file keeps it: the
// human opens with column 4, slides the two-point piece of row 8 in from column 3, and is
// left without a capture after twenty moves, 32 points to 29 with 116 on the board, which
// forfeits them to the computer.
constexpr const char* kStory =
    "rimbul-game 1\n"
    "pattern 1 Awan Mengandung Hujan\n"
    "opening emas\n"
    "selection slide\n"
    "first bottom\n"
    "players computer 1 Ambuyat\n"
    "date 2027-01-03\n"
    "moves\n"
    "1. 4\n"
    "2. 9\n"
    "3. 3,8-4,8\n"
    "4. 8,5-9,5\n"
    "5. 4,8-2,8\n"
    "6. 9,5-9,3\n"
    "7. 2,8-2,10 x1,10\n"
    "8. 9,3-10,3 x10,2\n"
    "9. 2,10-2,9\n"
    "10. 10,3-9,3\n"
    "11. 2,9-2,8\n"
    "12. 9,3-9,8\n"
    "13. 2,8-2,9\n"
    "14. 9,8-9,3\n"
    "15. 2,9-2,8\n"
    "16. 9,3-9,6 x8,6\n"
    "17. 2,8-10,8 x10,9\n"
    "18. 9,6-9,2\n"
    "19. 10,8-10,9 x8,9\n"
    "20. 9,2-9,9\n"
    "result 61 0 top\n";
// The move count is held apart from kStory, so both constants have to follow when a move is added
// to or taken from the text.
constexpr int kStoryMoves = 20;
constexpr int kStoryResultLine = 29;

// ---- Text surgery ---------------------------------------------------------------------------

std::vector<std::string> linesOf(const std::string& text) {
    // Splits at line feeds and drops them. A last line without a line feed still counts, since a
    // failed find gives npos, substr then takes the rest, and setting the position to the size
    // ends the loop. A final line feed adds no empty line.
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Puts a line feed after every line, the last one included, so text that goes through linesOf and
// back gains a final line feed if it had none.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Line `n` (1-based) replaced, removed, or with `line` inserted before it.
std::string withLine(const std::string& text, int n, const std::string& line) {
    // The line number must lie within the text; at() throws for one that does not.
    std::vector<std::string> lines = linesOf(text);
    lines.at(n - 1) = line;
    return joined(lines);
}
std::string without(const std::string& text, int n) {
    // Here `n` must be an existing line. Every later line moves up by one, so a fault behind the
    // removed line is reported one line earlier than in the story.
    std::vector<std::string> lines = linesOf(text);
    lines.erase(lines.begin() + (n - 1));
    return joined(lines);
}
std::string inserted(const std::string& text, int n, const std::string& line) {
    // One past the last line is allowed and appends. In nested calls the inner insertion is done
    // first, so the outer line number counts the lines already added.
    std::vector<std::string> lines = linesOf(text);
    lines.insert(lines.begin() + (n - 1), line);
    return joined(lines);
}
// The first `n` lines.
std::string head(const std::string& text, int n) {
    std::vector<std::string> lines = linesOf(text);
    // A number beyond the end would not be cut down: resize would pad with empty lines, which
    // joined then writes out.
    lines.resize(n);
    return joined(lines);
}

// The story with a review line for each move, all alike but `bestmove`.
std::string reviewed(const std::string& text, int moves, const std::function<std::string(int)>& line) {
    // The callback gets the move number from 1, and `moves` need not match the record: the hostile
    // cases pass one fewer and one more than the story has.
    std::string out = text + "review\n";
    for (int k = 1; k <= moves; ++k) out += line(k) + "\n";
    return out;
}
// Best move 0 is an index into the list of the position before the move. It fits each move of the
// story, because a position from which a move was made has at least one entry.
std::string plainReview(int k) { return std::to_string(k) + ". depth 5 played -3 best 2 bestmove 0"; }

// ---- Comparing ------------------------------------------------------------------------------

// Where two records differ as games, for a readable failure: empty when they do not.
std::string recordDifference(const GameRecord& a, const GameRecord& b) {
    // Compares ordinals and switches only up to their counts, so leftovers further on in the
    // arrays do not matter here; identical() is the stricter check that includes them. The counts
    // are compared before the loops, which lets both records be indexed by one count.
    if (a.patternIndex != b.patternIndex) return "the patterns differ";
    if (!(a.rules == b.rules)) return "the rules differ";
    if (a.firstSide != b.firstSide) return "the first sides differ";
    if (a.moveCount != b.moveCount) return "the move counts differ";
    for (int k = 0; k < a.moveCount; ++k) {
        if (a.ordinals[k] != b.ordinals[k]) return "ordinal " + std::to_string(k) + " differs";
    }
    if (a.switchCount != b.switchCount) return "the switch counts differ";
    for (int k = 0; k < a.switchCount; ++k) {
        const RuleSwitch &x = a.switches[k], &y = b.switches[k];
        if (x.atMove != y.atMove || x.kasJump != y.kasJump || x.inHand != y.inHand) {
            return "switch " + std::to_string(k) + " differs";
        }
    }
    return {};
}

// Names the first field that differs with both values, which tells more in a failure than a plain
// inequality. Rules and move lists are compared as well, because equal fields alone do not show
// that the same moves are on offer.
std::string positionDifference(const BoardState& a, const BoardState& b) {
    for (int f = 0; f < kBoardFields; ++f) {
        if (a[f] != b[f]) {
            return "field " + std::to_string(f) + ": " + std::to_string(a[f]) + " against " + std::to_string(b[f]);
        }
    }
    if (!(a.rules == b.rules)) return "the rules differ";
    if (!sameList(movesOf(a), movesOf(b))) return "the lists differ";
    return {};
}

// Byte for byte, what lies past the counts included.
bool identical(const GameRecord& a, const GameRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Uses EXPECT because the fatal ASSERT macros can only stand in functions returning void. After a
// failure the test therefore goes on with whatever `file` holds.
GameFile readOrFail(const std::string& text) {
    GameFile file;
    const GameFileError error = readGameFile(text, file);
    EXPECT_EQ(error.kind, GameFileError::None) << describeGameFileError(error) << "\n" << text;
    return file;
}

// ---- The manual's game ----------------------------------------------------------------------

TEST(GameFileStory, ReadsAsTheManualTellsTheGameAndIsWrittenBackLetterForLetter) {
    const GameFile file = readOrFail(kStory);
    EXPECT_EQ(file.record.patternIndex, 0);
    // The header words "emas" and "slide" are the default rules, and "first bottom" in the next
    // check is side 1.
    EXPECT_EQ(file.record.rules, Rules{});
    EXPECT_EQ(file.record.firstSide, 1);
    EXPECT_EQ(file.record.moveCount, kStoryMoves);
    EXPECT_EQ(file.record.switchCount, 0);
    EXPECT_EQ(file.players.kind, Players::Computer);
    EXPECT_EQ(file.players.level, 1);
    EXPECT_EQ(file.date, "2027-01-03");
    EXPECT_TRUE(file.review.empty());

    BoardState end;
    // The record holds only ordinals, so the position comes from replaying them. Passing the full
    // move count gives the end of the game, a smaller count the position after that many moves.
    ASSERT_TRUE(rebuildPosition(file.record, kStoryMoves, end));
    EXPECT_EQ(end[stage], GameOver);
    EXPECT_EQ(end[sideToMove], 1) << "the human is stuck";
    // These are the totals before scoring. Side 1 is stuck with points left on the board, so its
    // 32 go to side 0, and 29 + 32 = 61 gives the "61 0 top" of the result line. Of the 180 points
    // at the start, 61 + 116 = 177 are captured or left; the other 3 are the two pieces that
    // became kases.
    EXPECT_EQ(end[captured + 0], 29);
    EXPECT_EQ(end[captured + 1], 32);
    EXPECT_EQ(end[pointsLeft], 116);
    // After the openings and the kas selections the kases stand where the manual shows them:
    // the human's in row 8 of column 4, the computer's in row 5 of column 9.
    BoardState selected;
    ASSERT_TRUE(rebuildPosition(file.record, 4, selected));
    // The notation puts the column first and cellAt the row first: "3,8-4,8" ends at cellAt(8, 4),
    // and "8,5-9,5" at cellAt(5, 9).
    EXPECT_EQ(selected[kasCell + 1], cellAt(8, 4));
    EXPECT_EQ(selected[kasCell + 0], cellAt(5, 9));

    // Byte equality also covers what the record does not hold as such, like the spacing, the
    // pattern's name and the result line.
    EXPECT_EQ(writeGameFile(file), kStory);
}

TEST(GameFileStory, ReadsTheSameThroughWhatPeopleAndOtherSystemsAddToText) {
    const GameFile story = readOrFail(kStory);
    std::string crlf;
    // Each line feed becomes a carriage return and a line feed; every other character is copied as
    // it is.
    for (char c : std::string(kStory)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"carriage returns", crlf},
        {"a byte order mark", "\xEF\xBB\xBF" + std::string(kStory)},
        {"no line feed at the end", std::string(kStory).substr(0, std::strlen(kStory) - 1)},
        {"comments and blank lines",
         inserted(inserted(inserted(kStory, 2, "# kept by hand"), 11, ""), 20, "   # the kas moves   ")},
        {"tabs and spaces", withLine(withLine(kStory, 15, "\t7.   2,8-2,10\t x1,10  "), 3, "  opening\temas ")},
        {"a name of the players' own", withLine(kStory, 6, "players computer 1 Pak Ambuyat \xE2\x9C\x93")},
        {"the run's ends either way round",
         withLine(withLine(kStory, 15, "7. 2,8-2,10 x1,10-1,10"), 25, "17. 2,8-10,8x10,9")},
        {"a run named where there was no choice", withLine(kStory, 13, "5. 4,8-2,8 x2,7-2,10")},
        {"no result", without(kStory, kStoryResultLine)},
        {"a file at the size limit",
         [] {
             // Brings the text to exactly kGameFileMostBytes: the size taken here already includes
             // the "#", and the 1 subtracted leaves room for the final line feed. The hostile case
             // "one byte too many" is the same text with one more dot.
             std::string text = std::string(kStory) + "#";
             text += std::string(kGameFileMostBytes - text.size() - 1, '.') + "\n";
             return text;
         }()},
    };
    // Each variant must give a file equal to the story's. The name after the players' level and
    // the presence of a result line therefore have no part in the equality of two files.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFile file;
        const GameFileError error = readGameFile(c.text, file);
        ASSERT_EQ(error.kind, GameFileError::None) << describeGameFileError(error);
        // Checked before the whole file because it says which part of the record differs, where
        // the comparison after it can only say that something does.
        EXPECT_EQ(recordDifference(file.record, story.record), "");
        EXPECT_TRUE(file == story);
    }
}

// The examples of the manual page (desktop/rimbul-game.5), as a reader of the page copies them.
std::vector<std::string> pageExamples() {
    // The path of the page is a macro set from outside this source. If the page cannot be opened
    // the loop does not run and the list stays empty, which the caller's count check reports
    // together with the path.
    std::ifstream page(RIMBUL_FORMAT_PAGE);
    std::vector<std::string> examples;
    std::string line, example;
    bool inExample = false;
    while (std::getline(page, line)) {
        // In the page's markup .nf starts unfilled text and .fi ends it. A block is kept only when
        // it begins with the game file's first word, so other unfilled blocks are passed over, and
        // the buffer is emptied at both marks.
        if (line == ".nf" || line == ".fi") {
            if (line == ".fi" && example.rfind(kGameFileMagic, 0) == 0) examples.push_back(example);
            inExample = line == ".nf";
            example.clear();
            continue;
        }
        if (!inExample) continue;
        // The page writes a minus as a backslash and a hyphen; a reader sees and copies a plain
        // hyphen. The loop ends because each replacement makes the line one character shorter.
        for (std::size_t at; (at = line.find("\\-")) != std::string::npos;) line.replace(at, 2, "-");
        example += line + "\n";
    }
    return examples;
}

TEST(GameFileManualPage, ItsExamplesAreGameFilesAsTheProgramWritesThem) {
    const std::vector<std::string> examples = pageExamples();
    // A fatal check, since the lines below index both examples.
    ASSERT_EQ(examples.size(), 2u) << RIMBUL_FORMAT_PAGE;
    EXPECT_EQ(examples[0], kStory);
    const GameFile switched = readOrFail(examples[1]);
    EXPECT_EQ(writeGameFile(switched), examples[1]);
    // Jumping before the kas selections, sliding again while the first one was in hand.
    ASSERT_EQ(switched.record.switchCount, 2);
    // A switch is placed by completed moves: 2 means that both openings had been made and no kas
    // had been selected yet.
    EXPECT_EQ(switched.record.switches[0].atMove, 2);
    EXPECT_EQ(switched.record.switches[0].kasJump, 1);
    EXPECT_EQ(switched.record.switches[0].inHand, 0);
    EXPECT_EQ(switched.record.switches[1].atMove, 3);
    EXPECT_EQ(switched.record.switches[1].kasJump, 0);
    // Only tested for being non-zero, so the test does not depend on which value marks a switch
    // made in hand.
    EXPECT_NE(switched.record.switches[1].inHand, 0);
    // A review holds one item for each completed move, in the order of the record.
    EXPECT_EQ(switched.review.size(), static_cast<std::size_t>(switched.record.moveCount));
}

// ---- Round trips of random games ------------------------------------------------------------

// Where the mode is switched while a move with a choice of captures is in hand.
enum class InHand { Never, Selecting, Moving, Either };

// Describes one game for PlayedGame to play and keep. The seed fixes every random choice, so a
// case that needs a certain kind of move works only with a seed whose game offers one; the test
// checks that it did.
struct RoundTrip {
    const char* name;
    std::uint32_t seed;
    int pattern;
    Rules rules;
    // Side 1 is the bottom and side 0 the top, as in the file's "first" line.
    int first;
    int switchBefore;  // the move (0-based) before which the mode is switched; -1 never
    InHand inHand;     // the first such move of that kind is switched while in hand
    int stopAfter;     // the moves made before the game is kept; -1 to the end
    bool leaveInHand;  // the game is kept with that move in hand
    bool review;
    bool thereAndBack;  // each switch is switched back at once: the record keeps the mode in force
    Players players;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RoundTrip. Without it a failing case would be shown as raw bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

using enum InHand;
constexpr Players kTwo{Players::Two}, kDemo{Players::Demo};
constexpr Players computer(int level) { return {Players::Computer, level}; }

// The seeds are matched to their cases. After a change to the move order or to the use of random
// numbers, a case may no longer meet the move it wants to switch in, and its seed then has to be
// chosen again.
const RoundTrip kRoundTrips[] = {
    // name; seed, pattern, rules, first side; switches; kept after, in hand; review, back, players
    {"emas and sliding, bottom first, to the end", 1, 0, {0, 0}, 1, -1, Never, -1, false, false, false, computer(0)},
    {"asli and jumping, top first, to the end, reviewed", 2, 12, {1, 1}, 0, -1, Never, -1, false, true, false, kTwo},
    {"switched before the second kas selection", 3, 5, {0, 0}, 1, 3, Never, -1, false, true, false, computer(3)},
    {"switched before the first move", 4, 33, {1, 0}, 0, 0, Never, -1, false, false, false, kDemo},
    {"switched while a kas selection was in hand",
     5,
     20,
     {1, 0},
     1,
     -1,
     Selecting,
     -1,
     false,
     true,
     false,
     computer(2)},
    {"switched while a kas move was in hand", 6, 38, {0, 1}, 0, -1, Moving, -1, false, false, false, computer(1)},
    {"both switches, not finished", 7, 39, {0, 1}, 1, 2, Moving, 14, false, true, false, kTwo},
    {"switched after the last move, not finished", 8, 9, {1, 1}, 0, 9, Never, 9, false, false, false, kDemo},
    {"kept with a switched kas move in hand", 9, 17, {0, 0}, 1, -1, Moving, -1, true, true, false, computer(3)},
    {"kept with a switched kas selection in hand", 13, 2, {0, 1}, 0, -1, Selecting, -1, true, false, false, kTwo},
    {"kept after the openings", 11, 26, {1, 0}, 0, -1, Never, 2, false, true, false, computer(0)},
    {"kept before any move", 12, 3, {0, 1}, 1, -1, Never, 0, false, false, false, kTwo},
    {"switched there and back before a move", 13, 30, {1, 1}, 1, 6, Never, -1, false, false, true, kTwo},
    {"switched there and back while a move was in hand", 14, 31, {0, 0}, 0, -1, Either, -1, false, true, true, kDemo},
};

// Holds only before a selection is begun. Once a piece is chosen that has several captures, the
// stage is one of the choice stages and this is false.
bool atSelection(const BoardState& p) { return p[stage] == KasSelectFirst || p[stage] == KasSelectSecond; }

// Looks at the stage before the move is applied and tells whether the move would be of the wanted
// kind. The caller adds the other condition, that the move has more than one capture, since a move
// with a single capture is complete at once and is not held in hand.
bool switchesInHand(InHand inHand, const BoardState& p) {
    switch (inHand) {
    case InHand::Never:
        return false;
    case InHand::Selecting:
        return atSelection(p);
    case InHand::Moving:
        return p[stage] == KasMove;
    case InHand::Either:
        return atSelection(p) || p[stage] == KasMove;
    }
    // Not reached for the four enumerators. The random cases stay within them too, as they cast a
    // number from 0 to 3.
    return false;
}

// Plays the case's game as the window does, switches included, and its file as kept.
struct PlayedGame {
    // Plays until the game is over, the wanted number of moves is made or a move is to be left in
    // hand, then builds the file from the driver's record. The driver is kept as a member because
    // checkRoundTrip compares the file with the positions it remembers.
    explicit PlayedGame(const RoundTrip& c) : game(c.seed) {
        game.start(c.pattern, c.first, c.rules);
        // A reference to the driver's live position, so the conditions in the loop see each move
        // and switch as soon as it is made.
        BoardState& p = game.position();
        bool switched = false, switchedInHand = false;
        // A game that the first switch ended stays ended: there is nothing to switch back.
        const auto switchMode = [&] {
            // Turns the mode to the other one: 1 - 0 is 1 and 1 - 1 is 0. The mode is read afresh
            // for the way back, so the second call undoes the first.
            game.switchKasJump(1 - p.rules.kasJump);
            if (c.thereAndBack && !game.over()) game.switchKasJump(1 - p.rules.kasJump);
        };
        for (;;) {
            const int made = game.record().moveCount;
            // Comes before the check for the end of the loop, so that a case with both numbers at
            // 9 still switches after its ninth move. The count does not change while a capture is
            // being chosen, so this switch falls when the count is first reached, before the next
            // move is begun.
            if (!switched && made == c.switchBefore) {
                switchMode();
                switched = true;
            }
            if (game.over() || made == c.stopAfter) break;
            const int index = game.randomIndex();
            // Has to be worked out before the move is applied, which changes both the stage and
            // the list. Only the first suitable move counts, because switchedInHand then stays
            // set.
            const bool inHand = !switchedInHand && switchesInHand(c.inHand, p) && countAlternatives(p, index) > 1;
            game.apply(index);
            // A move with several captures that is not to be switched is finished by the next
            // round, which picks among the alternatives now listed.
            if (!inHand) continue;
            switchMode();
            switchedInHand = true;
            // Works only together with a kind of move to switch in: with Never the loop does not
            // get this far. The record then holds the completed moves, and the one in hand is not
            // counted among them.
            if (c.leaveInHand) {
                keptInHand = true;
                break;
            }
            // Completes the move in hand with any of its alternatives, as the list now holds just
            // these.
            game.apply(static_cast<int>(game.random()() % static_cast<unsigned>(movesOf(p).entryCount)));
        }
        // Counts the occasions, from 0 to 2, so a switch there and back adds only one.
        switchesMade = switched + switchedInHand;
        file.record = game.record();
        file.players = c.players;
        // Odd seeds give a dated file and even ones an empty date, so both forms are written and
        // read.
        file.date = c.seed % 2 ? "2027-01-03" : "";
        if (c.review) {
            for (int k = 0; k < game.record().moveCount; ++k) {
                // Makes up values rather than searching: depths from 1 to 20, played values from
                // -200 to 199, and a best value 0 to 49 above the one played. The best move is
                // drawn from the list before move k, since the reader refuses an index outside
                // that list.
                MoveReview r;
                r.depth = 1 + static_cast<int>(game.random()() % 20);
                r.played = static_cast<int>(game.random()() % 400) - 200;
                r.best = r.played + static_cast<int>(game.random()() % 50);
                r.bestOrdinal = static_cast<int>(game.random()() % movesOf(game.after(k)).entryCount);
                if (k == 1) r = MoveReview{};  // a move the review did not reach
                file.review.push_back(r);
            }
        }
    }

    GameDriver game;
    GameFile file;
    int switchesMade = 0;
    // Set only when a game really ended with a move in hand. The flag in the case merely asks for
    // it, and the game may be over before a suitable move comes.
    bool keptInHand = false;
};

// Empty when `text` reads into a file equal to `played` whose record rebuilds every position
// that game went through, and that is written again as `text`.
std::string checkRoundTrip(const PlayedGame& played, const std::string& text) {
    // Returns words instead of asserting, so that single cases, the loop over random games and the
    // mode test can share it and each stop in its own way. The text of the file is added to the
    // answer, as it is needed to repeat a failure.
    GameFile read;
    const GameFileError error = readGameFile(text, read);
    if (error.kind != GameFileError::None) return "not read: " + describeGameFileError(error) + "\n" + text;
    if (std::string d = recordDifference(read.record, played.file.record); !d.empty()) return d + "\n" + text;
    if (!(read.players == played.file.players) || read.date != played.file.date || read.review != played.file.review) {
        return "the players, the date or the review differ\n" + text;
    }
    // Runs from 0, the position before any move, up to and including the last completed move.
    // Comparing only the end would miss a switch read at the wrong move that happened to lead to
    // the same final position.
    for (int k = 0; k <= read.record.moveCount; ++k) {
        BoardState p;
        if (!rebuildPosition(read.record, k, p)) return "no position after " + std::to_string(k) + " moves";
        if (std::string d = positionDifference(p, played.game.after(k)); !d.empty()) {
            return "the position after " + std::to_string(k) + " moves is not the one played: " + d + "\n" + text;
        }
    }
    if (writeGameFile(read) != text) return "written again, the text differs:\n" + writeGameFile(read) + "\n" + text;
    return {};
}

class GameFileRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(GameFileRoundTrip, ReadsBackTheGameWithEveryPositionAndWritesTheSameText) {
    const RoundTrip& c = GetParam();
    const PlayedGame played(c);
    const GameRecord& record = played.file.record;
    // The case plays what it is named for.
    ASSERT_EQ(played.switchesMade, (c.switchBefore >= 0) + (c.inHand != InHand::Never)) << "a switch never came";
    if (c.stopAfter >= 0) {
        ASSERT_EQ(record.moveCount, c.stopAfter);
    } else if (!c.leaveInHand) {
        ASSERT_TRUE(played.game.over());
    }

    const std::string text = writeGameFile(played.file);
    EXPECT_EQ(checkRoundTrip(played, text), "");
    // These three compare presence with expectation in both directions: a result only for an ended
    // game, a review only when there are moves to review, and "during" whenever the mode was
    // switched in hand, even if it was switched back at once.
    EXPECT_EQ(text.find("\nresult ") != std::string::npos, played.game.over()) << text;
    EXPECT_EQ(text.find("\nreview\n") != std::string::npos, c.review && record.moveCount > 0) << text;
    EXPECT_EQ(text.find(" during\n") != std::string::npos, c.inHand != InHand::Never) << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, GameFileRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them to differ. Two cases that differ only in
                             // punctuation or spaces would get the same name here.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values other than EOF, and a plain char may be negative.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

TEST(GameFileRoundTrips, ManyRandomGamesOfEveryKindReadBackWhole) {
    int finished = 0, inHand = 0;
    for (std::uint32_t seed = 100; seed < 400; ++seed) {
        std::mt19937 random(seed);
        // The initializers in braces are evaluated from left to right, so the draws come in a
        // fixed order and a seed gives the same case again. About two games in three get a switch
        // before one of the moves 0 to 29, one in four a stop after 0 to 39 moves, and one in
        // eight asks to be left in hand.
        RoundTrip c{"random",
                    seed,
                    static_cast<int>(random() % kPatternCount),
                    {static_cast<int>(random() % 2), static_cast<int>(random() % 2)},
                    static_cast<int>(random() % 2),
                    random() % 3 ? static_cast<int>(random() % 30) : -1,
                    static_cast<InHand>(random() % 4),
                    random() % 4 ? -1 : static_cast<int>(random() % 40),
                    random() % 8 == 0,
                    random() % 2 == 0,
                    random() % 4 == 0,
                    {Players::Computer, static_cast<int>(random() % 4)}};
        const PlayedGame played(c);
        finished += played.game.over();
        inHand += played.keptInHand;
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_EQ(checkRoundTrip(played, writeGameFile(played.file)), "");
    }
    // Show that the 300 games cover enough of both kinds. Without them a change in the driver
    // could leave the loop with hardly any finished games, or none kept in hand, and the test
    // would still pass.
    EXPECT_GT(finished, 100);
    EXPECT_GT(inHand, 3);
}

TEST(GameFileRoundTrips, AReviewOfSomeMovesOnlyIsNotWritten) {
    GameFile file = readOrFail(reviewed(kStory, kStoryMoves, plainReview));
    ASSERT_EQ(file.review.size(), static_cast<std::size_t>(kStoryMoves));
    // With 19 items for 20 moves the writer leaves the whole review out. The text is therefore the
    // plain story, and the file read from it equals this one only after its own review is cleared.
    file.review.pop_back();  // a review still at work
    const std::string text = writeGameFile(file);
    EXPECT_EQ(text, kStory);
    file.review.clear();
    EXPECT_TRUE(readOrFail(text) == file);
}

TEST(GameFileRoundTrips, ASwitchThatWouldLeaveASelectionWithoutCandidatesIsKeptForTheMove) {
    // In pattern 14 under sliding play, a second kas selection can be left without a candidate
    // by jumping: the mode does not end the game at a click, the side keeps its sliding
    // candidates for this move, and what the move lists jumps. The file says so with "during".
    for (std::uint32_t seed = 0; seed < 5000; ++seed) {
        // Tries seeds until a game reaches the rare position. Index 13 is pattern 14, and the seed
        // also varies the first side and one of the rules.
        GameDriver game(seed);
        game.start(13, static_cast<int>(seed % 2), {0, static_cast<int>(seed / 2 % 2)});
        while (game.record().moveCount < 3 && !game.over()) game.apply(game.randomIndex());
        // Three completed moves, two openings and the first kas selection, lead here unless the
        // game has already ended.
        if (game.position()[stage] != KasSelectSecond) continue;
        // The jumping list is tried on a copy, so the game itself is still untouched when the mode
        // is switched below.
        BoardState jumping = game.position();
        jumping.rules.kasJump = 1;
        generateMoves(jumping);
        if (movesOf(jumping).entryCount != 0) continue;

        // A copy, not a reference, because the switch works on the game whose list this is.
        const MoveList sliding = movesOf(game.position());
        game.switchKasJump(1);
        ASSERT_FALSE(game.over()) << "a click of the mode ended the game";
        EXPECT_TRUE(sameList(movesOf(game.position()), sliding)) << "the sliding candidates stay";
        game.apply(game.randomIndex());
        while (!game.over() && (game.position()[stage] == KasSelectChoiceSecond)) game.apply(game.randomIndex());
        // Once the move is complete the new mode is in force, although the move itself was picked
        // from the sliding candidates.
        EXPECT_EQ(game.position().rules.kasJump, 1);

        // The constructor plays a game of its own, which is then replaced. Game, record and date
        // must all be overwritten together, since checkRoundTrip holds the file against the
        // positions of the driver. The case asks for no review, so none is left over from the
        // replaced game.
        PlayedGame played(RoundTrip{"", seed, 13, {}, 0, -1, Never, -1, false, false, false, kTwo});
        played.game = game;
        played.file.record = game.record();
        played.file.date = seed % 2 ? "2027-01-03" : "";
        const std::string text = writeGameFile(played.file);
        // The switch line must stand directly before move 4, the move for which the old candidates
        // were kept.
        ASSERT_NE(text.find("\nswitch jump during\n4. "), std::string::npos) << text;
        EXPECT_EQ(checkRoundTrip(played, text), "");
        // One such position is enough. The failure after the loop is reached only if none of the
        // 5000 seeds gives one.
        return;
    }
    FAIL() << "no kas selection that jumping leaves without a candidate";
}

// ---- Hostile files --------------------------------------------------------------------------

struct Hostile {
    const char* name;
    std::string text;
    GameFileError::Kind kind;
    // Counted from 1 in the altered text, not in the story; 0 stands for a fault of the file as a
    // whole, such as its size.
    int line;
    const char* detail;  // nullptr: not checked
};

std::vector<Hostile> hostileFiles() {
    const std::string story = kStory;
    const int review = kStoryResultLine + 1;  // the line "review"
    std::string nul = story;
    nul.insert(nul.find("Ambuyat") + 3, 1, '\0');
    using K = GameFileError;
    return {
        {"one byte too many", story + "#" + std::string(kGameFileMostBytes - story.size() - 1, '.') + "\n", K::TooLarge,
         0, nullptr},
        {"a NUL byte", nul, K::NotText, 6, nullptr},
        {"a byte that is no UTF-8", withLine(story, 2, "pattern 1 Awan \xFF"), K::NotText, 2, nullptr},
        {"an overlong form", inserted(story, 3, "# \xC0\xAF"), K::NotText, 3, nullptr},
        {"a surrogate", withLine(story, 2, "pattern 1 \xED\xA0\x80"), K::NotText, 2, nullptr},
        {"past U+10FFFF", withLine(story, 2, "pattern 1 \xF4\x90\x80\x80"), K::NotText, 2, nullptr},
        {"a sequence cut at the end", story + "# \xE2\x82", K::NotText, kStoryResultLine + 1, nullptr},
        {"another format", withLine(story, 1, "rimbul-gam 1"), K::NotAGameFile, 1, nullptr},
        {"nothing", "", K::NotAGameFile, 1, nullptr},
        {"a comment before the first line", "# a game\n" + story, K::NotAGameFile, 1, nullptr},
        {"a later version", withLine(story, 1, "rimbul-game 2"), K::UnknownVersion, 1, "2"},
        {"a version past every number", withLine(story, 1, "rimbul-game 99999999999999999999"), K::UnknownVersion, 1,
         "99999999999999999999"},
        {"a version in words", withLine(story, 1, "rimbul-game one"), K::BadLine, 1, "rimbul-game one"},
        {"version 0", withLine(story, 1, "rimbul-game 0"), K::BadLine, 1, "rimbul-game 0"},
        {"no opening", without(story, 3), K::Truncated, 3, "opening"},
        {"the header cut after the date", head(story, 7), K::Truncated, 8, "moves"},
        {"the first line alone", head(story, 1), K::Truncated, 2, "pattern"},
        {"pattern 41", withLine(story, 2, "pattern 41 Awan"), K::UnknownPattern, 2, "41"},
        {"pattern 0", withLine(story, 2, "pattern 0"), K::UnknownPattern, 2, "0"},
        {"a pattern in words", withLine(story, 2, "pattern one"), K::BadLine, 2, "pattern one"},
        {"an unknown opening rule", withLine(story, 3, "opening emax"), K::BadLine, 3, "opening emax"},
        {"two selection modes", withLine(story, 4, "selection slide jump"), K::BadLine, 4, nullptr},
        {"an unknown side", withLine(story, 5, "first left"), K::BadLine, 5, "first left"},
        {"level 4", withLine(story, 6, "players computer 4 Cakoi"), K::BadLine, 6, nullptr},
        {"unknown players", withLine(story, 6, "players robots"), K::BadLine, 6, nullptr},
        {"29 February of a common year", withLine(story, 7, "date 2027-02-29"), K::BadLine, 7, "date 2027-02-29"},
        {"a date not in ISO 8601", withLine(story, 7, "date 03/01/2027"), K::BadLine, 7, nullptr},
        {"an unknown header line", withLine(story, 3, "colour red"), K::BadLine, 3, "colour red"},
        {"the column opposite", withLine(story, 10, "2. 8"), K::IllegalMove, 10, "8"},
        {"a kas selection from a point that has none", withLine(story, 11, "3. 5,8-4,8"), K::IllegalMove, 11,
         "5,8-4,8"},
        {"a kas move from where the kas is not", withLine(story, 13, "5. 4,9-2,8"), K::IllegalMove, 13, "4,9-2,8"},
        {"a run that is not there", withLine(story, 15, "7. 2,8-2,10 x1,9"), K::IllegalMove, 15, "2,8-2,10 x1,9"},
        {"a move after the end", inserted(story, kStoryResultLine, "21. 2,8-2,7"), K::IllegalMove, kStoryResultLine,
         "2,8-2,7"},
        {"nonsense for a move", withLine(story, 9, "1. e4"), K::IllegalMove, 9, "e4"},
        {"a choice of captures with no run named", withLine(story, 15, "7. 2,8-2,10"), K::AmbiguousMove, 15,
         "2,8-2,10"},
        {"a move numbered out of turn", withLine(story, 15, "8. 2,8-2,10 x1,10"), K::BadLine, 15, nullptr},
        {"a number with no move", withLine(story, 15, "7."), K::BadLine, 15, nullptr},
        {"a line of no kind", inserted(story, 12, "pass"), K::BadLine, 12, "pass"},
        {"an unknown mode", inserted(story, 13, "switch sideways"), K::BadLine, 13, nullptr},
        {"two switches before one move", inserted(inserted(story, 13, "switch jump"), 14, "switch slide"), K::BadLine,
         14, "switch slide"},
        {"a plain switch after one in hand", inserted(inserted(story, 15, "switch jump during"), 16, "switch slide"),
         K::BadLine, 16, nullptr},
        {"in hand before a move with no choice", inserted(story, 13, "switch jump during"), K::BadLine, 13,
         "switch jump during"},
        {"in hand before an opening", inserted(story, 9, "switch jump during"), K::BadLine, 9, nullptr},
        {"in hand after the end", inserted(story, kStoryResultLine, "switch jump during"), K::BadLine, kStoryResultLine,
         nullptr},
        {"a move after the result", story + "21. 2,8-2,7\n", K::BadLine, kStoryResultLine + 1, nullptr},
        {"two results", story + "result 61 0 top\n", K::BadLine, kStoryResultLine + 1, nullptr},
        {"a result in words", withLine(story, kStoryResultLine, "result top wins"), K::BadLine, kStoryResultLine,
         nullptr},
        {"wrong points", withLine(story, kStoryResultLine, "result 61 1 top"), K::WrongResult, kStoryResultLine,
         "result 61 1 top"},
        {"the points before the forfeit", withLine(story, kStoryResultLine, "result 29 32 bottom"), K::WrongResult,
         kStoryResultLine, nullptr},
        {"the wrong winner", withLine(story, kStoryResultLine, "result 61 0 draw"), K::WrongResult, kStoryResultLine,
         nullptr},
        {"a result before the end", head(story, 18) + "result 10 10 draw\n", K::WrongResult, 19, nullptr},
        {"a best move past the list",
         reviewed(story, kStoryMoves,
                  [](int k) { return k == 1 ? "1. depth 5 played 0 best 0 bestmove 11" : plainReview(k); }),
         K::BadReview, review + 1, "1. depth 5 played 0 best 0 bestmove 11"},
        {"a best move past the second opening's list",
         reviewed(story, kStoryMoves,
                  [](int k) { return k == 2 ? "2. depth 5 played 0 best 0 bestmove 10" : plainReview(k); }),
         K::BadReview, review + 2, nullptr},
        {"no best move at a depth",
         reviewed(story, kStoryMoves,
                  [](int k) { return k == 3 ? "3. depth 5 played 0 best 0 bestmove -1" : plainReview(k); }),
         K::BadReview, review + 3, nullptr},
        {"a negative depth",
         reviewed(story, kStoryMoves,
                  [](int k) { return k == 4 ? "4. depth -1 played 0 best 0 bestmove 0" : plainReview(k); }),
         K::BadReview, review + 4, nullptr},
        {"a review line out of turn",
         reviewed(story, kStoryMoves,
                  [](int k) { return k == 5 ? "6. depth 5 played 0 best 0 bestmove 0" : plainReview(k); }),
         K::BadReview, review + 5, nullptr},
        {"a word missing",
         reviewed(story, kStoryMoves, [](int k) { return k == 6 ? "6. depth 5 played 0 bestmove 0" : plainReview(k); }),
         K::BadReview, review + 6, nullptr},
        {"a review line short", reviewed(story, kStoryMoves - 1, plainReview), K::BadReview, review, "review"},
        {"a review line over", reviewed(story, kStoryMoves + 1, plainReview), K::BadReview, review + kStoryMoves + 1,
         nullptr},
        {"a move after the review", reviewed(story, kStoryMoves, plainReview) + "21. 2,8-2,7\n", K::BadReview,
         review + kStoryMoves + 1, nullptr},
    };
}

TEST(GameFileHostile, EachFaultIsNamedWithItsLineAndTheGameReadIntoStaysAsItWas) {
    // The game being read into: another good file, so that any trace of the bad one shows.
    GameFile before = readOrFail(reviewed(withLine(kStory, 6, "players two"), kStoryMoves, plainReview));
    for (const Hostile& c : hostileFiles()) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so that damage done by one file cannot hide in or spill over
        // to the next case.
        GameFile file = before;
        const GameFileError error = readGameFile(c.text, file);
        EXPECT_EQ(error.kind, c.kind) << describeGameFileError(error);
        EXPECT_EQ(error.line, c.line) << describeGameFileError(error);
        if (c.detail) {
            EXPECT_EQ(error.detail, c.detail);
        }
        // Compares the raw bytes, so that ordinals or switches written past the counts by a
        // reading that was given up halfway would show too. The equality after it covers the
        // players, the date and the review.
        EXPECT_TRUE(identical(file.record, before.record));
        EXPECT_TRUE(file == before);
        // The console's words name the line at fault.
        const std::string words = describeGameFileError(error);
        if (c.line > 0) {
            EXPECT_EQ(words.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << words;
        }
        if (c.detail && *c.detail) {
            EXPECT_NE(words.find(c.detail), std::string::npos) << words;
        }
    }
}

// ---- Notation -------------------------------------------------------------------------------

bool atChoice(const BoardState& p) {
    // In these stages the list holds only the captures open to a move already begun, which is why
    // their notation has no starting and landing point.
    return p[stage] == KasSelectChoiceFirst || p[stage] == KasSelectChoiceSecond || p[stage] == KasMoveChoice;
}

TEST(GameFileNotation, EveryEntryOfRandomPositionsIsNamedAndFoundAgain) {
    int alternatives = 0, choices = 0;
    for (std::uint32_t seed = 0; seed < 600; ++seed) {
        std::mt19937 random(seed);
        BoardState p = testboard::randomPosition(random, static_cast<int>(seed % 60));
        // An ended game lists no moves, so there is nothing to name.
        if (p[stage] == GameOver) continue;
        SCOPED_TRACE("seed " + std::to_string(seed));
        const MoveList& list = movesOf(p);
        for (int j = 0; j < list.entryCount; ++j) {
            const std::string notation = moveNotation(p, j);
            // Finding the same index again also proves that no two entries of a position share a
            // notation.
            ASSERT_EQ(entryOfNotation(p, notation), j) << notation;
            const std::size_t run = notation.find(" x");
            // The run is written only when it is needed to tell captures apart; a move with a
            // single capture is named by its points alone.
            ASSERT_EQ(run != std::string::npos, countAlternatives(p, j) > 1) << notation;
            if (run == std::string::npos) continue;
            ++alternatives;
            // -2 means that the move exists but has several captures, as opposed to -1 for a text
            // that names no entry.
            EXPECT_EQ(entryOfNotation(p, notation.substr(0, run)), -2) << "the move without its run";
        }
        // A choice among the alternatives names each by its run alone.
        for (int j = 0; j < list.entryCount; ++j) {
            // Takes only the first entry of a group with the same key. The list after the move
            // then begins with this entry, so alternative k there is entry j + k of the full list,
            // which the comparison below relies on.
            if (countAlternatives(p, j) < 2 || (j > 0 && list.entries[j - 1].key == list.entries[j].key)) continue;
            BoardState choice = p;
            applyMove(choice, j, MoveMode::Play);
            ASSERT_TRUE(atChoice(choice));
            for (int k = 0; k < movesOf(choice).entryCount; ++k) {
                const std::string notation = moveNotation(choice, k);
                ASSERT_EQ(notation[0], 'x');
                EXPECT_EQ(entryOfNotation(choice, notation), k) << notation;
                // Cutting the full notation at its "x" must leave exactly the notation used in the
                // choice stage.
                EXPECT_EQ(notation, moveNotation(p, j + k).substr(moveNotation(p, j + k).find('x')));
                ++choices;
            }
            EXPECT_EQ(entryOfNotation(choice, moveNotation(p, j)), -1) << "a whole move where a capture is chosen";
            // One choice per position is enough; the total is checked after the loop.
            break;
        }
    }
    EXPECT_GT(alternatives, 100);
    EXPECT_GT(choices, 20);
}

TEST(GameFileNotation, NamesNothingForNonsenseAndAtTheEnd) {
    const GameFile story = readOrFail(kStory);
    BoardState opening, kasMove, end;
    ASSERT_TRUE(rebuildPosition(story.record, 0, opening));
    // Six moves in, it is side 1's turn, and its kas stands where move 5, "4,8-2,8", put it.
    ASSERT_TRUE(rebuildPosition(story.record, 6, kasMove));  // the human's kas at 2,8
    ASSERT_TRUE(rebuildPosition(story.record, kStoryMoves, end));
    ASSERT_EQ(kasMove[kasCell + 1], cellAt(8, 2));
    // All columns are open to the first opening, so column 4 is index 3. Blanks around the text
    // are accepted, as the next line shows.
    EXPECT_EQ(moveNotation(opening, 3), "4");
    EXPECT_EQ(entryOfNotation(opening, " 4 "), 3);
    // Columns run from 1 to 11, so 0 and 12 lie just outside. An opening also takes neither a run
    // nor a row.
    for (const char* nonsense : {"", " ", "0", "12", "04x", "4 x4,7-4,11", "4,8", "-4", "e4"}) {
        EXPECT_EQ(entryOfNotation(opening, nonsense), -1) << '"' << nonsense << '"';
    }
    // Along column 2 down to row 10, where the one-point piece at the edge and the run on the
    // other side are the choice.
    const int chosen = entryOfNotation(kasMove, "2,8-2,10 x1,10");
    ASSERT_GE(chosen, 0);
    // The key is the landing cell and cells[0] the first captured one; both are given row first,
    // against the column first of the notation.
    EXPECT_EQ(movesOf(kasMove).entries[chosen].key, cellAt(10, 2));
    EXPECT_EQ(movesOf(kasMove).entries[chosen].cells[0], cellAt(10, 1));
    // A run of one piece may also be written with both ends, which are then the same point.
    EXPECT_EQ(entryOfNotation(kasMove, "2,8-2,10 x1,10-1,10"), chosen);
    // Near misses of the valid "2,8-2,10 x1,10": parts cut off or doubled, blanks around the
    // hyphen, row and column swapped, a wrong starting point, a point off the board, and a run
    // given alone, which counts only in a choice stage.
    for (const char* nonsense :
         {"", "4", "2,8", "2,8-", "2,8-2,10x", "2,8-2,10 x1,10-", "2,8-2,10 x1,10 x1,10", "2,8-2,10 junk", "8,2-10,2",
          "2,8-2,12 x1,10", "12,8-2,10", "2,8 - 2,10", "x1,10", "2,8-2,8", "2,8-2,10 x2,10", "2,7-2,10 x1,10"}) {
        EXPECT_EQ(entryOfNotation(kasMove, nonsense), -1) << '"' << nonsense << '"';
    }
    EXPECT_EQ(entryOfNotation(kasMove, "2,8-2,10"), -2);
    EXPECT_EQ(entryOfNotation(end, "2,8-2,7"), -1);
    // The list of an ended game is empty, so even index 0 is out of range. An index outside the
    // list gives an empty text, tested here on both sides: -1 and the first one past the end.
    EXPECT_EQ(moveNotation(end, 0), "");
    EXPECT_EQ(moveNotation(kasMove, -1), "");
    EXPECT_EQ(moveNotation(kasMove, movesOf(kasMove).entryCount), "");
}

}  // namespace
