/*
 * Turns a finished game's result into the finished sentences of the summary, without touching a
 * window. compose reads the result and the kind of game from the moment, takes the sides' names
 * and the wording of points from the status line's helpers, and fills the fields in turn; only the
 * forfeit may stay empty.
 */
#include "window/resultwords.h"

namespace resultwords {

namespace {

// Both texts must be plain Latin-1: each byte becomes one character, so a UTF-8 sequence would
// come out as several wrong ones.
QString say(bool melayu, const char* malay, const char* english) {
    return QString::fromLatin1(melayu ? malay : english);
}

}  // namespace

Words compose(const statusline::Moment& m, bool melayu) {
    using statusline::pointsWords;
    const session::GameResult& r = m.result;
    Words words;
    words.title = say(melayu, "Keputusan Permainan", "Game Result");
    // Side 1 is addressed as "you" only when one person plays against the computer. With two
    // players or in the demo, a win by side 1 is told by the side's name, as a win by side 0 is in
    // every kind of game.
    if (r.winner == -1) {
        words.heading = say(melayu, "Seri.", "A draw.");
    } else if (r.winner == 1 && !m.twoPlayers && !m.demo) {
        words.heading = say(melayu, "Anda menang!", "You won!");
    } else {
        words.heading = statusline::sideName(r.winner, m, melayu) + say(melayu, " menang.", " won.");
    }
    for (int side = 0; side < 2; ++side) {
        words.names[side] = statusline::sideName(side, m, melayu);
        words.points[side] = pointsWords(r.points[side], melayu);
    }
    if (r.forfeitSide != -1) {
        // Sides are 0 and 1, so 1 minus the one is the other: a forfeit by side 1 gives gave = 1
        // and got = 0.
        const int gave = r.forfeitSide, got = 1 - r.forfeitSide;
        const QString who = statusline::sideName(gave, m, melayu);
        const QString to = statusline::sideObject(got, m, melayu);
        const QString whose = statusline::sideOwner(gave, m, melayu);
        // Each language has its sentence built whole, because the owner's word follows the points
        // in Malay and precedes them in English. Two amounts are told: the points left on the
        // board and the points that changed sides.
        words.forfeit = melayu ? who + " inda dapat bergerak lagi sedangkan " + pointsWords(r.pointsLeft, true) +
                                     " masih ada di papan, jadi " + pointsWords(r.forfeited, true) + " " + whose +
                                     " pindah ke " + to + "."
                               : who + " could not move with " + pointsWords(r.pointsLeft, false) +
                                     " still on the board, so " + whose + " " + pointsWords(r.forfeited, false) +
                                     " went to " + to + ".";
    }
    const QString used = QString::number(m.hintsUsed);
    // With two players the count is one total for both, and the words say so. Zero has a sentence
    // of its own; a count of 3 against the computer gives "Hints used: 3."
    if (m.twoPlayers) {
        words.hints = m.hintsUsed == 0
                          ? say(melayu, "Inda ada petunjuk diguna.", "No hints were used.")
                          : say(melayu, "Petunjuk diguna oleh kedua-dua pemain: ", "Hints used by the two players: ") +
                                used + ".";
    } else {
        words.hints = m.hintsUsed == 0 ? say(melayu, "Inda ada petunjuk diguna.", "No hints were used.")
                                       : say(melayu, "Petunjuk diguna: ", "Hints used: ") + used + ".";
    }
    return words;
}

}  // namespace resultwords
