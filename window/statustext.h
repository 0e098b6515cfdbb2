// The words of the status line: one sentence or two, in the interface language, that tell a
// player at every moment of a game what to do or what happened. Composed from a plain
// description of the moment, so that every sentence can be checked without a window.
//
// "You" is the human, side 1, who plays the bottom half. In the demo the computer plays
// both halves, and the two sides are named by their halves: "the top side" (side 0) and
// "the bottom side" (side 1); two people at one board are "the top player" and "the bottom
// player". Points on the board are named by their column and row, each counted from 1 at the
// top left.
#pragma once

#include <QString>

#include <cstdint>

#include "engine/position.h"
#include "session/refusal.h"
#include "session/result.h"
#include "session/shownmove.h"

namespace statusline {

// The player's hand on the board.
enum class Hand {
    Empty,        // nothing held
    Holding,      // a piece or the kas held, away from any landing
    OverLanding,  // held over a landing where it captures: the captures are lit
};

struct Moment {
    std::int32_t stage = otak::OpeningFirst;
    int sideToMove = 1;
    int kasJump = 0;           // kas selection: 0 sliding one column, 1 jumping two
    int choices = 0;           // the alternative captures listed at a choice stage
    bool demo = false;         // the computer plays both sides
    bool byHand = false;       // the computer's replies are off: the player moves for both sides
    bool twoPlayers = false;   // two people play each other: "the top player" and "the bottom player"
    bool keys = false;         // the player used the keyboard last: the words give the keys
    bool thinking = false;     // the computer is choosing its move
    bool animating = false;    // the computer's chosen move is being played on the board
    bool paused = false;       // the demo is held where it stands
    session::Refusal refusal;  // why the player's last gesture was refused, until the next one
    Hand hand = Hand::Empty;
    QString opponent;             // the computer's persona; in the demo the one playing both sides
    session::GameResult result;   // at GameOver and Scored: how the game came out
    session::ShownMove lastMove;  // the computer's move just played, until the player's press
    session::ShownMove hint;      // the hint shown, until the player acts
    bool hintPending = false;     // a hint is being looked for
    int hintsUsed = 0;            // hints asked for in this game
};

// The status line's text for the moment.
QString sentence(const Moment& moment, bool melayu);

// The round's score shows the computer's points, " - ", the human's: the tool tip that says so.
QString scoreTip(const QString& opponent, bool demo, bool melayu, bool twoPlayers = false);

// ---- The words of the game's record ------------------------------------------------------
// The same words for the record window's list of moves.

// Points as the status line counts them: "3 points", "1 point", "3 mata".
QString pointsWords(int points, bool melayu);
// A point of the board as the status line names it: "column 3, row 6".
QString pointWords(int cell, bool melayu);
// Who made a move, as a sentence starts with them: "You", the computer's persona, "The top
// player", "The top side" (the moment's demo, twoPlayers and opponent say which).
QString sideName(int side, const Moment& moment, bool melayu);
// The same side inside a sentence ("you", "Ambuyat", "the top player") and as the owner of
// points ("your", "Ambuyat's"; in Malay, after the points: "anda", "Ambuyat").
QString sideObject(int side, const Moment& moment, bool melayu);
QString sideOwner(int side, const Moment& moment, bool melayu);
// A move without who made it or what it took: "captured column 6", "a piece from column 5,
// row 9 to column 6, row 9 as kas", "kas from column 3, row 4 to column 3, row 9".
QString moveWords(const session::ShownMove& move, bool melayu);

}  // namespace statusline
