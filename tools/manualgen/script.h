// The manuals' board diagrams as scripted games: every position is reached by playing real
// moves with the rules engine, so a diagram can only show what the game really plays.
//
// A script is a text file of lines (a "#" starts a comment):
//
//   game NAME pattern N rule emas|asli selection slide|jump first human|computer
//   open C [points N]            the side to move captures column C (1..11) in the opening
//   kas R,C [take R,C] [points N]   the piece at row R, column C becomes the kas
//   move R,C [take R,C] [points N]  the kas moves to row R, column C
//   picture NAME [title] [numbers] [choices] [next] [cross R,C ...]
//   expect [over] [tomove human|computer] [computer N] [human N] [left N]
//   score                        settles an ended game (the forfeit), as the window does
//
// Rows run 1..11 from the top (the computer's back row) and columns 1..11 from the left.
// "take" names one cell of the capture chosen when a move offers several, and must be
// given then; "points" checks what the move captures. Any move that is not in the
// engine's list, and any check that fails, stops the run with the line's number.
//
// A picture shows the position as it stands. Its options mark, on top of the diagram:
// "next" the move on the following line (its captures ringed, every alternative in its
// own style, and the path of a kas as an arrow); "choices" every move the side to move
// has (the columns it may take, the pieces that may become its kas, or the points where
// its kas may stop); "cross R,C" an empty point that the kas can reach but where it
// captures nothing; "title" the pattern's name above the board; "numbers" the column
// numbers below it.
#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

#include "engine/position.h"

namespace manualgen {

// The point of failure in a script: its file, line and what is wrong there.
class ScriptError : public std::runtime_error {
public:
    ScriptError(const QString& file, int line, const QString& message);
};

// One diagram: a position the engine reached and the marks to draw on it.
struct Picture {
    QString name;
    QString file;
    int line = 0;
    otak::BoardState position{};
    QString title;                           // empty: no title
    bool numbers = false;                    // column numbers below the board
    std::vector<std::vector<int>> captures;  // cells of each alternative capture, ringed
    int arrowFrom = -1, arrowTo = -1;        // the kas's path, when it has one
    std::vector<int> columns;                // opening columns the mover may take
    int columnsTopRow = 0;                   // first row of the mover's half
    std::vector<int> candidates;             // pieces that may become the kas
    std::vector<int> landings;               // points where the kas may stop
    std::vector<int> crosses;                // reachable points that capture nothing
};

// One completed move, as the engine made it: for the authors of the manuals' captions.
struct MoveRecord {
    QString game;
    int number = 0;  // 1 for the game's first move
    int side = 0;    // 0 the computer, 1 the human
    QString text;    // the script's words for it
    std::vector<int> captured;
    int points = 0;
};

struct ScriptResult {
    std::vector<Picture> pictures;
    std::vector<MoveRecord> moves;
};

// Plays every game of the script text. Throws ScriptError at the first line that is wrong.
ScriptResult playScript(const QString& text, const QString& fileName);

// "R,C" of a cell, as scripts write it.
QString cellName(int cell);

}  // namespace manualgen
