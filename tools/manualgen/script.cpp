/*
 * Runs a diagram script against the otak engine and collects the pictures and moves it yields.
 * playScript cuts the text into words and hands each non-blank line to one Player, which picks the
 * handler by the first word. The handlers share a single board: a game line sets it up, the move
 * lines look their target up in the engine's list and go through play, and picture copies the
 * position as it stands. A picture with the next option waits in pendingNext_ for the following
 * move's marks, so finish must run after the last line. A failed check throws ScriptError and ends
 * the run.
 */
#include "tools/manualgen/script.h"

#include <QRegularExpression>
#include <QStringList>
#include <set>

#include "otak.h"

namespace manualgen {

// Puts the place before the message, as in "demo.txt:12: score takes no words", so that what()
// alone tells where to look.
ScriptError::ScriptError(const QString& file, int line, const QString& message)
    : std::runtime_error(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message).toStdString()) {}

QString cellName(int cell) { return QStringLiteral("%1,%2").arg(otak::rowOf(cell)).arg(otak::columnOf(cell)); }

namespace {

using namespace otak;

QString sideName(int side) { return side == 0 ? QStringLiteral("computer") : QStringLiteral("human"); }

// The First and Second variants of a stage share one wording, since a script author sees no
// difference between them. A stage not named here shows its number.
QString stageName(std::int32_t st) {
    switch (st) {
    case OpeningFirst:
    case OpeningSecond:
        return QStringLiteral("the opening");
    case KasSelectFirst:
    case KasSelectSecond:
        return QStringLiteral("the kas selection");
    case KasSelectChoiceFirst:
    case KasSelectChoiceSecond:
    case KasMoveChoice:
        return QStringLiteral("a choice of capture");
    case KasMove:
        return QStringLiteral("the kas moves");
    case GameOver:
        return QStringLiteral("the end of the game");
    case Scored:
        return QStringLiteral("the end of the game (scored)");
    default:
        return QStringLiteral("stage %1").arg(st);
    }
}

// The keys of a list, each once, in list order.
std::vector<int> distinctKeys(const MoveList& list) {
    std::vector<int> keys;
    for (int j = 0; j < list.entryCount; ++j) {
        // Only neighbours are compared, so this counts on the engine listing equal keys side by
        // side: keys 5 5 7 give 5 7, but 5 7 5 would keep both fives.
        if (j == 0 || list.entries[j - 1].key != list.entries[j].key) keys.push_back(list.entries[j].key);
    }
    return keys;
}

// Holds the state of one script run: the board of the current game, the pictures still waiting for
// a move, and the names used so far.
class Player {
public:
    explicit Player(const QString& file) : file_(file) {}

    void line(int number, const QStringList& words) {
        // Stored before anything is checked, because fail reports line_.
        line_ = number;
        const QString& verb = words[0];
        if (verb == "game") {
            startGame(words);
            return;
        }
        // Each verb but game works on a loaded board, so the order is checked once here and not in
        // the handlers.
        if (!inGame_) fail(QStringLiteral("'%1' before the first game line").arg(verb));
        if (verb == "open") {
            open(words);
        } else if (verb == "kas" || verb == "move") {
            kasOrMove(words);
        } else if (verb == "picture") {
            picture(words);
        } else if (verb == "expect") {
            expect(words);
        } else if (verb == "score") {
            if (words.size() != 1) fail(QStringLiteral("score takes no words"));
            // Only GameOver will do: a game still running and one already at Scored are both
            // refused.
            if (board()[stage] != GameOver) fail(QStringLiteral("score: the game has not ended"));
            scoreGame(board());
        } else {
            fail(QStringLiteral("unknown line '%1'").arg(verb));
        }
    }

    void finish() { checkNothingPending(); }

    ScriptResult result;

private:
    // Being noreturn, it lets callers go straight on after a check, for example using an index
    // that has just been tested for -1.
    [[noreturn]] void fail(const QString& message) const { throw ScriptError(file_, line_, message); }

    BoardState& board() { return board_; }
    const BoardState& board() const { return board_; }

    // Both bounds are allowed. The whole word must be a number, so the empty string valueOf gives
    // for a missing key is reported here too.
    int number(const QString& word, int low, int high, const QString& what) const {
        bool ok = false;
        const int n = word.toInt(&ok);
        if (!ok || n < low || n > high)
            fail(QStringLiteral("%1 must be %2..%3, not '%4'").arg(what).arg(low).arg(high).arg(word));
        return n;
    }

    // Reads what cellName writes. The form lets any digits through, so "12,1" gets past the
    // pattern and is then refused as a row outside 1..11, before cellAt sees it.
    int cell(const QString& word) const {
        static const QRegularExpression form(QStringLiteral("^(\\d+),(\\d+)$"));
        const QRegularExpressionMatch m = form.match(word);
        if (!m.hasMatch()) fail(QStringLiteral("'%1' is not a point R,C").arg(word));
        return cellAt(number(m.captured(1), 1, 11, QStringLiteral("a row")),
                      number(m.captured(2), 1, 11, QStringLiteral("a column")));
    }

    // The value after `key` among words[from..], or an empty string when it is absent.
    static QString valueOf(const QStringList& words, int from, const QString& key) {
        // The bound leaves out a key that is the last word: with no value after it, it counts as
        // absent.
        for (int k = from; k + 1 < words.size(); ++k) {
            if (words[k] == key) return words[k + 1];
        }
        return {};
    }

    // Throws by itself instead of through fail, so that the error points at the line of the
    // waiting picture and not at the line that revealed it.
    void checkNothingPending() const {
        if (pendingNext_.empty()) return;
        const Picture& picture = result.pictures[pendingNext_.front()];
        throw ScriptError(file_, picture.line,
                          QStringLiteral("picture %1 marks the next move, and no move follows").arg(picture.name));
    }

    void startGame(const QStringList& words) {
        // The next mark belongs to a move of the same game, so a picture left waiting by the
        // previous game stops the run before its board is replaced.
        checkNothingPending();
        // Ten words are "game", the name and four pairs of key and value. The pairs may stand in
        // any order, as valueOf looks each key up.
        if (words.size() != 10) {
            fail(QStringLiteral("game NAME pattern N rule emas|asli selection slide|jump first human|computer"));
        }
        gameName_ = words[1];
        // The search starts at word 2, so a game that is itself named "pattern" or "rule" is not
        // mistaken for a key.
        const int pattern = number(valueOf(words, 2, "pattern"), 1, kPatternCount, QStringLiteral("pattern"));
        const QString rule = valueOf(words, 2, "rule");
        const QString selection = valueOf(words, 2, "selection");
        const QString first = valueOf(words, 2, "first");
        if (rule != "emas" && rule != "asli") fail(QStringLiteral("rule is emas or asli"));
        if (selection != "slide" && selection != "jump") fail(QStringLiteral("selection is slide or jump"));
        if (first != "human" && first != "computer") fail(QStringLiteral("first is human or computer"));
        // Scripts count patterns from 1 and patternTable from 0: pattern 13 is entry 12.
        pattern_ = pattern - 1;
        Rules rules;
        rules.openingRule = rule == "asli" ? 1 : 0;
        rules.kasJump = selection == "jump" ? 1 : 0;
        BoardState& p = loadPattern(board(), patternTable[pattern_], rules);
        // The side to move is set before generateOpening, so that the list holds the computer's
        // columns.
        if (first == "computer") {
            p[sideToMove] = 0;
            generateOpening(p);
        }
        inGame_ = true;
        // Move numbers start again with each game, while names_ is kept: a picture name may occur
        // only once in the whole script.
        moveNumber_ = 0;
    }

    void expectStage(bool allowed, const QString& verb) const {
        if (!allowed) fail(QStringLiteral("%1: the game is at %2").arg(verb, stageName(board()[stage])));
    }

    static QString keyList(const MoveList& list, bool columns) {
        QStringList names;
        for (int key : distinctKeys(list)) names << (columns ? QString::number(key) : cellName(key));
        return names.isEmpty() ? QStringLiteral("none") : names.join(' ');
    }

    // Alternatives with the same key follow the entry returned, so callers can count on from it.
    // Gives -1 when the key is not in the list, which means the move is not legal here.
    int firstEntryOf(int key) const {
        const MoveList& list = movesOf(board());
        for (int j = 0; j < list.entryCount; ++j) {
            if (list.entries[j].key == key) return j;
        }
        return -1;
    }

    void open(const QStringList& words) {
        BoardState& p = board();
        expectStage(p[stage] == OpeningFirst || p[stage] == OpeningSecond, QStringLiteral("open"));
        if ((words.size() != 2 && words.size() != 4) || (words.size() == 4 && words[2] != "points")) {
            fail(QStringLiteral("open C [points N]"));
        }
        const int column = number(words[1], 1, 11, QStringLiteral("a column"));
        // During the opening an entry's key is a column number, not a cell.
        const int index = firstEntryOf(column);
        if (index < 0) {
            fail(QStringLiteral("the %1 may not take column %2 here; it may take %3")
                     .arg(sideName(p[sideToMove]))
                     .arg(column)
                     .arg(keyList(movesOf(p), true)));
        }
        // Copied because play applies the move to the same board that holds the list. The waiting
        // pictures get the cells of this one capture and no arrow, as no kas moves in the opening.
        const MoveEntry entry = movesOf(p).entries[index];
        markPendingPictures({std::vector<int>(entry.cells, entry.cells + entry.cellCount)}, -1, -1);
        // -1 tells play not to check the points.
        const int points = words.size() == 4 ? number(words[3], 1, 10, QStringLiteral("points")) : -1;
        play(index, -1, words.join(' '), points);
    }

    // Handles both verbs, as they share their grammar and their choice among captures. They differ
    // in the stage they need and in what the key means: the piece that becomes the kas, or the
    // point the kas moves to.
    void kasOrMove(const QStringList& words) {
        BoardState& p = board();
        const bool selection = words[0] == "kas";
        if (selection) {
            expectStage(p[stage] == KasSelectFirst || p[stage] == KasSelectSecond, words[0]);
        } else {
            expectStage(p[stage] == KasMove, words[0]);
        }
        if (words.size() != 2 && words.size() != 4 && words.size() != 6) {
            fail(QStringLiteral("%1 R,C [take R,C] [points N]").arg(words[0]));
        }
        // Options come in pairs from word 2 on, so the names stand at even positions and the
        // values between them are read later.
        for (int k = 2; k < words.size(); k += 2) {
            if (words[k] != "take" && words[k] != "points") fail(QStringLiteral("unknown word '%1'").arg(words[k]));
        }
        const int key = cell(words[1]);
        const int index = firstEntryOf(key);
        const int side = p[sideToMove];
        if (index < 0) {
            fail(QStringLiteral("%1 %2 is not a legal %3 of the %4 here; the legal ones: %5")
                     .arg(words[0], words[1], selection ? QStringLiteral("kas selection") : QStringLiteral("kas move"),
                          sideName(side), keyList(movesOf(p), false)));
        }
        const MoveList& list = movesOf(p);
        // The n entries from index on are the captures open to this one key. They are copied
        // before play changes the list, since a waiting picture shows all of them and not just the
        // chosen one.
        const int n = countAlternatives(p, index);
        std::vector<std::vector<int>> alternatives;
        for (int k = 0; k < n; ++k) {
            const MoveEntry& e = list.entries[index + k];
            alternatives.emplace_back(e.cells, e.cells + e.cellCount);
        }

        int chosen = 0;
        const QString take = valueOf(words, 2, "take");
        if (!take.isEmpty()) {
            const int wanted = cell(take);
            chosen = -1;
            // Stops at the first alternative that holds the wanted cell, so when two share it the
            // earlier one is played. With captures {3,4 3,5} and {3,5 3,6}, "take 3,6" gives 1 and
            // "take 3,5" gives 0.
            for (int k = 0; k < n && chosen < 0; ++k) {
                for (int c : alternatives[k]) {
                    if (c == wanted) chosen = k;
                }
            }
            if (chosen < 0) fail(QStringLiteral("no capture of %1 %2 takes %3").arg(words[0], words[1], take));
        } else if (n > 1) {
            // A choice is never made silently: with more than one capture the script has to name a
            // cell.
            fail(QStringLiteral("%1 %2 offers %3 captures: name one with take R,C").arg(words[0], words[1]).arg(n));
        }

        // A selected piece slides or jumps along its own row to the side's kas column: with that
        // column at 6, the piece at 8,3 gets an arrow from 8,3 to 8,6. A move runs from the kas to
        // the key.
        const int from = selection ? key : p[kasCell + side];
        const int to = selection ? cellAt(rowOf(key), p[kasColumn + side]) : key;
        // Comes before play, because both the kas cell and the list are read from the position
        // before the move.
        markPendingPictures(alternatives, from, to);

        int points = -1;
        const QString pointsWord = valueOf(words, 2, "points");
        if (!pointsWord.isEmpty()) points = number(pointsWord, 1, 18, QStringLiteral("points"));
        // A choice is passed on only when there are several captures; with one, the engine is
        // expected to finish the move in a single step.
        play(index, n > 1 ? chosen : -1, words.join(' '), points);
    }

    // Executes entry `index`, then alternative `choice` when the move waits for one, the way
    // the window does: the first entry of the key, then the chosen capture.
    void play(int index, int choice, const QString& text, int expectedPoints) {
        BoardState& p = board();
        const int side = p[sideToMove];
        // The points of a move are the growth of the mover's captured total, so it has to be read
        // before applyMove.
        const int before = p[captured + side];
        const MoveEntry entry = movesOf(p).entries[index];
        std::vector<int> taken(entry.cells, entry.cells + entry.cellCount);
        applyMove(p, index);
        if (choice >= 0) {
            const std::int32_t st = p[stage];
            if (st != KasSelectChoiceFirst && st != KasSelectChoiceSecond && st != KasMoveChoice) {
                fail(QStringLiteral("the engine made the move without waiting for the choice of capture"));
            }
            // While the engine waits, its list holds just the alternatives. That is why choice
            // counts from 0 within the key's captures and not from index.
            const MoveEntry& e = movesOf(p).entries[choice];
            taken.assign(e.cells, e.cells + e.cellCount);
            applyMove(p, choice);
        }
        // A finished move passes the turn, even one that ends the game; an unchanged side means
        // the engine still waits for something.
        if (p[sideToMove] == side) fail(QStringLiteral("the move did not complete"));
        const int points = p[captured + side] - before;
        if (expectedPoints >= 0 && points != expectedPoints) {
            fail(QStringLiteral("the move captures %1 points, not %2").arg(points).arg(expectedPoints));
        }
        MoveRecord record;
        record.game = gameName_;
        record.number = ++moveNumber_;
        record.side = side;
        record.text = text;
        record.captured = taken;
        record.points = points;
        result.moves.push_back(record);
    }

    // Several pictures can wait for the same move, and each gets the same marks. The indices stay
    // valid while result.pictures grows, which pointers into the vector would not.
    void markPendingPictures(const std::vector<std::vector<int>>& captures, int from, int to) {
        for (std::size_t index : pendingNext_) {
            Picture& picture = result.pictures[index];
            picture.captures = captures;
            picture.arrowFrom = from;
            picture.arrowTo = to;
        }
        pendingNext_.clear();
    }

    void picture(const QStringList& words) {
        static const QRegularExpression nameForm(QStringLiteral("^[A-Za-z0-9_-]+$"));
        if (words.size() < 2 || !nameForm.match(words[1]).hasMatch()) fail(QStringLiteral("picture NAME [options]"));
        if (!names_.insert(words[1]).second) fail(QStringLiteral("a second picture named %1").arg(words[1]));
        const BoardState& p = board();
        Picture picture;
        picture.name = words[1];
        picture.file = file_;
        picture.line = line_;
        // A copy of the whole board, so later moves leave the picture as it was.
        picture.position = p;
        bool next = false;
        for (int k = 2; k < words.size(); ++k) {
            const QString& option = words[k];
            if (option == "title") {
                picture.title = QString::fromLatin1(patternTable[pattern_].name);
            } else if (option == "numbers") {
                picture.numbers = true;
            } else if (option == "next") {
                next = true;
            } else if (option == "choices") {
                addChoices(picture);
            } else if (option == "cross") {
                // Takes the following word as the point, so the loop does not read it as an
                // option.
                if (++k >= words.size()) fail(QStringLiteral("cross R,C"));
                picture.crosses.push_back(checkedCross(cell(words[k])));
            } else {
                fail(QStringLiteral("unknown picture option '%1'").arg(option));
            }
        }
        result.pictures.push_back(picture);
        // The index is taken after push_back, when the new picture is the last element.
        if (next) pendingNext_.push_back(result.pictures.size() - 1);
    }

    // The meaning of a key depends on the stage, so the same list fills columns, candidates or
    // landings. A stage that waits for a capture, or an ended game, has no choices to show.
    void addChoices(Picture& picture) const {
        const BoardState& p = board();
        const std::vector<int> keys = distinctKeys(movesOf(p));
        switch (p[stage]) {
        case OpeningFirst:
        case OpeningSecond:
            picture.columns = keys;
            picture.columnsTopRow = p[sideToMove] == 0 ? 1 : 7;
            break;
        case KasSelectFirst:
        case KasSelectSecond:
            picture.candidates = keys;
            break;
        case KasMove:
            picture.landings = keys;
            break;
        default:
            fail(QStringLiteral("choices: the game is at %1").arg(stageName(p[stage])));
        }
    }

    // An empty point in line with the mover's kas, with nothing between, that is no legal
    // landing: the kas could stop there but would capture nothing.
    int checkedCross(int target) const {
        const BoardState& p = board();
        // At the end of the game the list is empty: every point the kas reaches is a cross.
        const int kas = p[kasCell + p[sideToMove]];
        // The walk below starts at the kas, so an ended game qualifies only if the side to move
        // has one.
        if (p[stage] != KasMove && !(p[stage] == GameOver && kas >= 0)) {
            fail(QStringLiteral("cross: the game is at %1").arg(stageName(p[stage])));
        }
        if (p[cells + target] != Empty) fail(QStringLiteral("cross %1: the point is not empty").arg(cellName(target)));
        int step = 0;
        // Cells are numbered row by row, so a step along a row is 1 and a step down a column is
        // kRowWidth. If neither line matches, step stays 0 and the loop below would never reach
        // the target.
        if (rowOf(target) == rowOf(kas)) step = target > kas ? 1 : -1;
        if (columnOf(target) == columnOf(kas)) step = target > kas ? kRowWidth : -kRowWidth;
        if (step == 0)
            fail(QStringLiteral("cross %1: not in line with the kas at %2").arg(cellName(target), cellName(kas)));
        // Looks only at the points between the two ends; the target was found empty above.
        for (int c = kas + step; c != target; c += step) {
            if (p[cells + c] != Empty)
                fail(QStringLiteral("cross %1: the way from the kas is blocked at %2")
                         .arg(cellName(target), cellName(c)));
        }
        if (firstEntryOf(target) >= 0) fail(QStringLiteral("cross %1: the kas captures there").arg(cellName(target)));
        return target;
    }

    // Checks run from left to right, and the first that fails ends the run. "over" stands alone,
    // while the others use up two words: "tomove human left 12" is two checks.
    void expect(const QStringList& words) {
        const BoardState& p = board();
        for (int k = 1; k < words.size(); ++k) {
            const QString& what = words[k];
            if (what == "over") {
                if (p[stage] != GameOver && p[stage] != Scored) {
                    fail(QStringLiteral("expected the game to be over; it is at %1").arg(stageName(p[stage])));
                }
                continue;
            }
            if (++k >= words.size()) fail(QStringLiteral("expect %1 needs a value").arg(what));
            const QString& value = words[k];
            if (what == "tomove") {
                const int side = value == "computer" ? 0 : value == "human" ? 1 : -1;
                if (side < 0) fail(QStringLiteral("tomove is human or computer"));
                if (p[sideToMove] != side) fail(QStringLiteral("expected the %1 to move").arg(value));
                continue;
            }
            const int n = number(value, 0, 180, what);
            int actual = 0;
            if (what == "computer") {
                actual = p[captured + 0];
            } else if (what == "human") {
                actual = p[captured + 1];
            } else if (what == "left") {
                actual = p[pointsLeft];
            } else {
                fail(QStringLiteral("unknown expectation '%1'").arg(what));
            }
            if (actual != n) fail(QStringLiteral("expected %1 %2, the game has %3").arg(what).arg(n).arg(actual));
        }
    }

    QString file_;
    int line_ = 0;
    bool inGame_ = false;
    QString gameName_;
    BoardState board_{};
    int pattern_ = 0;
    int moveNumber_ = 0;
    // Indices into result.pictures of those waiting for the next move; empty whenever no next mark
    // is open.
    std::vector<std::size_t> pendingNext_;
    std::set<QString> names_;
};

}  // namespace

// One Player serves the whole text, so pictures and moves of all its games end up in one result,
// in script order.
ScriptResult playScript(const QString& text, const QString& fileName) {
    Player player(fileName);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int k = 0; k < lines.size(); ++k) {
        QString line = lines[k];
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        // Cuts at the first "#" wherever it stands, even inside a word. A line that is only a
        // comment has no words left and is skipped, but still counts in the numbering.
        if (hash >= 0) line.truncate(hash);
        // Skipping empty parts lets lines be indented and ensures that words[0] exists for
        // Player::line. A carriage return at the end of a line counts as white space too.
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (!words.isEmpty()) player.line(k + 1, words);
    }
    player.finish();
    return player.result;
}

}  // namespace manualgen
