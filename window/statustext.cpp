/*
 * Puts the state of the game into words, in Malay or English, for the window to show. The main
 * path starts at sentence(), which gets a Moment, a snapshot of the game, and picks one speaker
 * for it: the result, a refusal, the demo, the computer's turn or the player's prompt. These build
 * their text from small shared phrases for sides, points and places, so that a side has the same
 * name wherever it is mentioned. Nothing is remembered between calls: the same Moment and language
 * give the same text. The functions at the end lend the same phrases to callers outside.
 */
#include "window/statustext.h"

#include "session/stages.h"

namespace statusline {

namespace {

// Picks one of two fixed texts by language. Both are read as Latin-1, one byte to a character, so
// a text passed here must keep to that set: a letter stored as several UTF-8 bytes would come out
// as several characters.
QString say(bool melayu, const char* malay, const char* english) {
    return QString::fromLatin1(melayu ? malay : english);
}

// A side of the game as the sentences name it: as the subject starting a sentence, as an
// object, and as the owner of points. Malay names the owner after the points ("mata anda"),
// so its owner form is the object form.
struct Party {
    QString subject;
    QString object;
    // The English form already carries its ending ("your", "Ambuyat's") and stands before the
    // noun, so a sentence adds only a space and what is owned.
    QString owner;
};

// Side 0 is the top of the board and side 1 the bottom. Two people are asked about first, then the
// demo, and only what is left is a player against the computer. In those first two cases neither
// side may be called "you", which is why they must return before side 1 is looked at.
Party partyOf(int side, const Moment& m, bool melayu) {
    if (m.twoPlayers) {
        if (side == 0)
            return melayu ? Party{"Pemain atas", "pemain atas", "pemain atas"}
                          : Party{"The top player", "the top player", "the top player's"};
        return melayu ? Party{"Pemain bawah", "pemain bawah", "pemain bawah"}
                      : Party{"The bottom player", "the bottom player", "the bottom player's"};
    }
    if (m.demo) {
        if (side == 0)
            return melayu ? Party{"Sebelah atas", "sebelah atas", "sebelah atas"}
                          : Party{"The top side", "the top side", "the top side's"};
        return melayu ? Party{"Sebelah bawah", "sebelah bawah", "sebelah bawah"}
                      : Party{"The bottom side", "the bottom side", "the bottom side's"};
    }
    if (side == 1) return melayu ? Party{"Anda", "anda", "anda"} : Party{"You", "you", "your"};
    // The opponent's name keeps its capital in every form, so subject and object are the same.
    // Only the English owner differs: "Ambuyat" becomes "Ambuyat's".
    return Party{m.opponent, m.opponent, melayu ? m.opponent : m.opponent + "'s"};
}

// Only English has a singular, and only for exactly 1: "0 points", "1 point", "2 points". Malay
// says "mata" for any number.
QString points(int n, bool melayu) { return QString::number(n) + (melayu ? " mata" : n == 1 ? " point" : " points"); }

// Two to four are spelled out as words in small letters, fit for the middle of a sentence. Any
// other number is written in digits, so a larger count still reads properly.
QString count(int n, bool melayu) {
    switch (n) {
    case 2:
        return say(melayu, "dua", "two");
    case 3:
        return say(melayu, "tiga", "three");
    case 4:
        return say(melayu, "empat", "four");
    default:
        return QString::number(n);
    }
}

// Puts up to four parts together in a fixed order: who won, a forfeit if there was one, what comes
// next, and the hints used. Each part after the first brings its own leading space, so that
// leaving one out leaves no gap.
QString result(const Moment& m, bool melayu) {
    const session::GameResult& r = m.result;
    QString text = m.demo ? say(melayu, "Ala: ", "Demo: ") : QString();
    // A winner of -1 means a draw and must be dealt with here: below, the winner is used as an
    // index into the points, and 1 - winner as the other side, which works for 0 and 1 only. The
    // draw tells one side's points for both.
    if (r.winner == -1) {
        const QString draw = melayu ? "Seri, masing-masing " + points(r.points[0], true) + "."
                                    : "A draw, " + points(r.points[0], false) + " each.";
        // After "Demo: " the sentence goes on in small letters.
        text += m.demo ? draw.left(1).toLower() + draw.mid(1) : draw;
    } else {
        // With winner 1 and points of 40 for side 0 and 65 for side 1, a player against Ambuyat
        // reads "You won, 65 points to Ambuyat's 40." The Malay puts the owner last: "Anda menang,
        // 65 mata lawan 40 mata Ambuyat."
        const Party winner = partyOf(r.winner, m, melayu);
        const Party loser = partyOf(1 - r.winner, m, melayu);
        // The object form serves as the subject after "Demo: " because it begins with a small
        // letter: "Demo: the top side won".
        const QString who = m.demo ? winner.object : winner.subject;
        text += melayu ? who + " menang, " + points(r.points[r.winner], true) + " lawan " +
                             points(r.points[1 - r.winner], true) + " " + loser.owner + "."
                       : who + " won, " + points(r.points[r.winner], false) + " to " + loser.owner + " " +
                             QString::number(r.points[1 - r.winner]) + ".";
    }
    // A forfeitSide of -1 means that nobody forfeited. Otherwise two separate numbers are told:
    // pointsLeft, what was still on the board, and forfeited, what went over to the other side.
    // The giver is named as a subject because it opens a new sentence.
    if (r.forfeitSide != -1) {
        const Party gave = partyOf(r.forfeitSide, m, melayu);
        const Party got = partyOf(1 - r.forfeitSide, m, melayu);
        text += melayu ? " " + gave.subject + " inda dapat bergerak lagi sedangkan " + points(r.pointsLeft, true) +
                             " masih ada di papan, jadi " + points(r.forfeited, true) + " " + gave.owner +
                             " pindah ke " + got.object + "."
                       : " " + gave.subject + " could not move with " + points(r.pointsLeft, false) +
                             " left on the board, so " + gave.owner + " " + points(r.forfeited, false) + " went to " +
                             got.object + ".";
    }
    // The demo goes on by itself, so its watcher is told to expect the next game; a player has to
    // ask for one with the button.
    text += m.demo ? say(melayu, " Permainan seterusnya mula sekejap lagi.", " The next game starts in a moment.")
                   : say(melayu, " Klik Main Lagi untuk main sekali lagi.", " Click Play Again for another game.");
    // Two people share the hints: they are counted for a player against the computer only.
    if (m.hintsUsed > 0 && !m.twoPlayers) {
        text += melayu ? " Petunjuk diguna: " + QString::number(m.hintsUsed) + "."
                       : " Hints used: " + QString::number(m.hintsUsed) + ".";
    }
    return text;
}

// A point of the board: "column 3, row 6".
QString where(int cell, bool melayu) {
    // The column comes before the row in both languages. The cell is the board's own index, turned
    // into the numbers a reader sees by columnOf and rowOf.
    return say(melayu, "lorong ", "column ") + QString::number(otak::columnOf(cell)) +
           say(melayu, ", baris ", ", row ") + QString::number(otak::rowOf(cell));
}

// The computer's move just played, in words: where its piece or kas came from and what it took.
QString lastMove(const Moment& m, bool melayu) {
    // The mover is named as the opponent without looking at any side, so this fits only a move the
    // computer made. A stage that is neither the opening nor the kas selection is worded as a move
    // of the kas.
    const session::ShownMove& move = m.lastMove;
    const QString who = m.opponent;
    const QString took = points(move.points, melayu);
    if (session::isOpening(move.stage)) {
        return melayu ? who + " makan lorong " + QString::number(move.column) + ", " + took + "."
                      : who + " captured column " + QString::number(move.column) + ", " + took + ".";
    }
    if (session::isKasSelection(move.stage)) {
        return melayu ? who + " mengheret buah dari " + where(move.from, true) + " ke " + where(move.to, true) +
                            " jadi kasnya dan makan " + took + "."
                      : who + " moved a piece from " + where(move.from, false) + " to " + where(move.to, false) +
                            " as its kas and captured " + took + ".";
    }
    return melayu ? who + " mengheret kasnya dari " + where(move.from, true) + " ke " + where(move.to, true) +
                        " dan makan " + took + "."
                  : who + " moved its kas from " + where(move.from, false) + " to " + where(move.to, false) +
                        " and captured " + took + ".";
}

// The hint, in words.
QString hint(const Moment& m, bool melayu) {
    // The hint speaks to whoever is to move as "you", so no side has to be named, not even with
    // two people at the board. Its points are told as what the move would capture, not as
    // something already won.
    const session::ShownMove& move = m.hint;
    const QString worth = points(move.points, melayu);
    const QString lead = say(melayu, "Petunjuk: ", "Hint: ");
    if (session::isOpening(move.stage)) {
        return lead + (melayu ? "makan lorong " + QString::number(move.column) + ", " + worth + "."
                              : "capture column " + QString::number(move.column) + ", " + worth + ".");
    }
    if (session::isKasSelection(move.stage)) {
        return lead + (melayu ? "heret buah di " + where(move.from, true) + " ke " + where(move.to, true) +
                                    " jadi kas anda; ia makan " + worth + "."
                              : "move the piece at " + where(move.from, false) + " to " + where(move.to, false) +
                                    " as your kas; it captures " + worth + ".");
    }
    if (move.stage == otak::KasMove) {
        return lead + (melayu ? "heret kas anda dari " + where(move.from, true) + " ke " + where(move.to, true) +
                                    "; ia makan " + worth + "."
                              : "move your kas from " + where(move.from, false) + " to " + where(move.to, false) +
                                    "; it captures " + worth + ".");
    }
    // What remains is a choice among captures, named by the first piece it takes. The count is
    // checked first so that an entry of an empty list is not read; cell 0 is used then.
    const int first = move.capturedCount > 0 ? move.captured[0] : 0;
    return lead + (melayu ? "pilih makan di " + where(first, true) + ", " + worth + "."
                          : "choose the capture at " + where(first, false) + ", " + worth + ".");
}

// One opponent plays both sides here, so the sentence names it once and then tells the sides apart
// as top and bottom. The side stands after a colon, hence the object form with its small letter.
QString demo(const Moment& m, bool melayu) {
    const QString side = partyOf(m.sideToMove, m, melayu).object;
    const QString playing =
        melayu ? "Ala, " + m.opponent + " main kedua-dua belah: " : "Demo, " + m.opponent + " playing both sides: ";
    // The pause is asked about before thinking and moving, since it can hold during either. The
    // line then says what was held: "Demo paused, press P to go on: the top side is thinking."
    if (m.paused) {
        const QString where = m.thinking    ? say(melayu, " sedang berfikir.", " is thinking.")
                              : m.animating ? say(melayu, " sedang bergerak.", " is moving.")
                                            : say(melayu, " bergerak lepas ani.", " moves next.");
        return say(melayu, "Ala dijeda, tekan P untuk menyambung: ", "Demo paused, press P to go on: ") + side + where;
    }
    if (m.thinking) return playing + side + say(melayu, " sedang berfikir...", " is thinking...");
    if (m.animating) return playing + side + say(melayu, " sedang bergerak.", " is moving.");
    return playing + side +
           say(melayu, " bergerak lepas ani. Pilih lawan di Main Baru untuk main sendiri.",
               " moves next. Choose an opponent under New Game to play yourself.");
}

// The last sentence covers the moments when it is the computer's turn but it neither thinks nor
// moves a piece yet.
QString computer(const Moment& m, bool melayu) {
    if (m.thinking) return m.opponent + say(melayu, " sedang berfikir...", " is thinking...");
    if (m.animating) return m.opponent + say(melayu, " sedang bergerak.", " is moving.");
    return melayu ? "Giliran " + m.opponent + "." : m.opponent + "'s turn.";
}

// What the stage wants of the player, with the keys.
QString keysFor(const Moment& m, bool melayu) {
    // These texts follow "Your turn: " and so begin with a small letter. The last one has no test
    // of its own: a stage that is none of the three above gets the words for choosing a capture.
    const std::int32_t stage = m.stage;
    if (session::isOpening(stage)) {
        return say(melayu, "pergi ke satu lorong di separuh papan anda dengan kekunci anak panah dan tekan Return.",
                   "go to a column in your half of the board with the arrow keys and press Return.");
    }
    if (session::isKasSelection(stage)) {
        return say(melayu,
                   "angkat satu buah anda dengan Return, bawa ia ke lorong kosong anda dengan kekunci anak panah "
                   "dan tekan Return.",
                   "take up one of your pieces with Return, carry it into your empty column with the arrow keys "
                   "and press Return.");
    }
    if (stage == otak::KasMove) {
        return say(melayu,
                   "angkat kas anda dengan Return, bawa ia dengan kekunci anak panah ke tempat yang dapat makan "
                   "dan tekan Return.",
                   "take up your kas with Return, carry it with the arrow keys to a point where it captures and "
                   "press Return.");
    }
    return say(melayu, "pergi ke pilihan makan yang anda mahu dengan kekunci anak panah dan tekan Return.",
               "go to the capture you want with the arrow keys and press Return.");
}

// The gesture the stage wants of the player.
QString gesture(const Moment& m, bool melayu) {
    // The order of the tests decides what the player reads. A piece in the hand comes first,
    // because what to do with it matters more than a hint; then a hint being looked for, then a
    // hint found, and last the plain prompt for the stage. Where keys and pointer need different
    // words, m.keys chooses between them.
    const std::int32_t stage = m.stage;
    if (m.hand == Hand::OverLanding) {
        return m.keys ? say(melayu, "Tekan Return di sini untuk makan buah yang menyala; Escape membatalkan.",
                            "Press Return here to capture the lit pieces; Escape puts it back.")
                      : say(melayu, "Lepaskan di sini untuk makan buah yang menyala.",
                            "Let go here to capture the lit pieces.");
    }
    // A held piece is described only in the kas selection and the kas move. In any other stage a
    // hand that is merely holding falls through to the hint and the prompt below.
    if (m.hand == Hand::Holding && session::isKasSelection(stage)) {
        return m.keys ? say(melayu,
                            "Bawa buah atu dengan kekunci anak panah ke lorong kosong anda; Return melepaskan, "
                            "Escape membatalkan.",
                            "Carry the piece with the arrow keys into your empty column; Return puts it down, "
                            "Escape puts it back.")
                      : say(melayu, "Bawa buah atu ke tepi masuk lorong kosong anda, di baris yang sama.",
                            "Move the piece sideways into your empty column, in its own row.");
    }
    if (m.hand == Hand::Holding && stage == otak::KasMove) {
        return m.keys ? say(melayu,
                            "Bawa kas anda dengan kekunci anak panah sepanjang baris atau lorongnya; Return "
                            "melepaskan, Escape membatalkan.",
                            "Carry your kas with the arrow keys along its row or column; Return puts it down, "
                            "Escape puts it back.")
                      : say(melayu, "Bawa kas anda sepanjang baris atau lorongnya ke tempat buah menyala.",
                            "Carry your kas along its row or column to where pieces light up.");
    }
    // A search still running hides a hint already at hand, so the line does not show a move while
    // another is being looked for.
    if (m.hintPending) return say(melayu, "Mencari petunjuk...", "Looking for a hint...");
    if (m.hint.shown()) return hint(m, melayu);

    // The lead says whose turn it is, and the rest of the sentence is added after the colon. When
    // one player makes the moves of both sides by hand, the side is added: "Your turn, for the top
    // side: ".
    QString turn = say(melayu, "Giliran anda", "Your turn");
    if (m.twoPlayers) {
        turn = m.sideToMove == 0 ? say(melayu, "Giliran pemain atas", "The top player's turn")
                                 : say(melayu, "Giliran pemain bawah", "The bottom player's turn");
    } else if (m.byHand) {
        turn += m.sideToMove == 0 ? say(melayu, ", untuk sebelah atas", ", for the top side")
                                  : say(melayu, ", untuk sebelah bawah", ", for the bottom side");
    }
    turn += ": ";
    // From here on the words speak of clicking and dragging, so a player who last used the keys
    // must be answered before them.
    if (m.keys) return turn + keysFor(m, melayu);
    if (session::isOpening(stage)) {
        return turn + say(melayu, "klik satu lorong di separuh papan anda untuk memakannya.",
                          "click a column in your half of the board to capture it.");
    }
    // A kasJump of 0 slides a piece in from the next column; any other value takes the sentence
    // below, with its two columns.
    if (session::isKasSelection(stage) && m.kasJump == 0) {
        return turn + say(melayu, "heret satu buah anda ke tepi masuk lorong kosong anda; buah atu jadi kas anda.",
                          "drag one of your pieces sideways into your empty column; it becomes your kas.");
    }
    if (session::isKasSelection(stage)) {
        return turn + say(melayu,
                          "heret satu buah anda dua lorong ke tepi masuk lorong kosong anda; buah atu jadi kas anda.",
                          "drag one of your pieces two columns sideways into your empty column; it becomes your kas.");
    }
    if (stage == otak::KasMove) {
        return turn + say(melayu, "heret kas anda sepanjang baris atau lorongnya ke tempat yang dapat makan.",
                          "drag your kas along its row or column to a point where it captures.");
    }
    // A choice among alternative captures: they light up one after another until one is
    // pointed at.
    if (melayu) {
        return turn + "ada " + count(m.choices, true) + " pilihan makan yang menyala bergilir; klik yang anda mahu.";
    }
    return turn + count(m.choices, false) + " captures are possible and light up in turn; click the one you want.";
}

// ---- Refusals ------------------------------------------------------------------------------

// The mover's five rows, as the refusals name them.
QString rowsOf(int side, bool melayu) {
    // The half is told by the side's number alone: 0 has the top five rows, anything else the
    // bottom five.
    return side == 0 ? say(melayu, "lima baris atas", "the top five rows")
                     : say(melayu, "lima baris bawah", "the bottom five rows");
}

// The pieces that may become the kas: "next to your empty column (column 4)".
QString besideColumn(const session::Refusal& r, bool melayu) {
    // Gives a phrase without a full stop, because some callers go on after it. With column 4
    // empty, a kasJump of 0 means the pieces in columns 3 and 5, and the other mode those in
    // columns 2 and 6.
    const QString column = QString::number(r.emptyColumn);
    if (r.kasJump == 0) {
        return melayu ? "di sebelah lorong kosong anda (lorong " + column + ")"
                      : "next to your empty column (column " + column + ")";
    }
    return melayu ? "dua lorong dari lorong kosong anda (lorong " + column + ")"
                  : "two columns from your empty column (column " + column + ")";
}

// The column a rule forbids, and why.
QString forbiddenColumn(const Moment& m, bool melayu) {
    // Here r.side is the player who was refused, so 1 - r.side is the one who took the other
    // column. It is named in the object form, as it stands inside the sentence.
    const session::Refusal& r = m.refusal;
    const QString column = QString::number(otak::columnOf(r.cell));
    const QString other = QString::number(r.otherColumn);
    const QString took = partyOf(1 - r.side, m, melayu).object;
    if (r.openingRule == 0) {
        return melayu ? "Rimbul Emas inda membenarkan lorong " + column +
                            ": ia betul-betul bertentangan dengan lorong " + other + " yang dimakan " + took + "."
                      : "Rimbul Emas does not allow column " + column + ": it is exactly opposite column " + other +
                            ", which " + took + " took.";
    }
    // The centre has to be handled before the ranges. A 6 would otherwise fail the test "below 6"
    // and give "1 to 6", a range that contains the very column being refused.
    if (r.otherColumn == 6) {
        return melayu ? "Rimbul Asli inda membenarkan lorong tengah: " + took +
                            " sudah memakannya, jadi makan lorong yang lain."
                      : "Rimbul Asli does not allow the centre column: " + took + " took it, so take any other column.";
    }
    // The player must take the centre or a column beyond it, seen from the one already taken. If
    // the other side took column 3 and the player tried column 2, the answer is "take a column
    // from 6 to 11"; after column 9 it is "1 to 6".
    const QString range =
        r.otherColumn < 6 ? say(melayu, "6 hingga 11", "6 to 11") : say(melayu, "1 hingga 6", "1 to 6");
    return melayu ? "Rimbul Asli inda membenarkan lorong " + column + ": " + took + " sudah makan lorong " + other +
                        ", jadi makan satu lorong dari " + range + "."
                  : "Rimbul Asli does not allow column " + column + ": " + took + " took column " + other +
                        ", so take a column from " + range + ".";
}

// Why the player's last gesture made nothing happen.
QString refused(const Moment& m, bool melayu) {
    using session::Refused;
    // The refusal brings its own stage, side, empty column and kas-selection mode, and the advice
    // is built from those rather than from the same things in the Moment. Each kind returns its
    // own sentence. There is no default, so a kind added without a case here would end at the
    // empty text below.
    const session::Refusal& r = m.refusal;
    switch (r.kind) {
    case Refused::Nothing:
        break;
    case Refused::ComputerThinking:
    case Refused::ComputerMoving:
        // Told as it stands now: a press while it thought may be read while it moves.
        return say(melayu, "Belum giliran anda: ", "Not your turn yet: ") + m.opponent +
               (m.thinking ? say(melayu, " sedang berfikir...", " is thinking...")
                           : say(melayu, " sedang bergerak.", " is moving."));
    case Refused::DemoPlays:
        return say(melayu, "Ala main kedua-dua belah: pilih lawan di Main Baru untuk main sendiri.",
                   "The demo plays both sides: choose an opponent under New Game to play yourself.");
    case Refused::NoPoint:
        // The same miss needs different advice in each stage, because what can be pressed differs:
        // a column, a lit piece, a piece that may become the kas, or the kas itself.
        if (session::isOpening(r.stage)) {
            return say(melayu, "Inda ada tempat di situ: klik betul-betul pada buah satu lorong di separuh papan anda.",
                       "There is no point there: click right on a piece of a column in your half.");
        }
        if (session::isChoice(r.stage)) {
            return say(melayu, "Inda ada tempat di situ: klik betul-betul pada salah satu buah yang menyala.",
                       "There is no point there: click right on one of the lit pieces.");
        }
        if (session::isKasSelection(r.stage)) {
            return say(melayu, "Inda ada tempat di situ: tekan betul-betul pada satu buah anda ",
                       "There is no point there: press right on one of your pieces ") +
                   besideColumn(r, melayu) + ".";
        }
        return say(melayu, "Inda ada tempat di situ: tekan betul-betul pada kas anda.",
                   "There is no point there: press right on your kas.");
    case Refused::OutsideYourHalf:
        return say(melayu, "Atu bukan separuh papan anda: klik satu lorong di ",
                   "That is not your half of the board: click a column in ") +
               rowsOf(r.side, melayu) + ".";
    case Refused::ColumnNotAllowed:
        return forbiddenColumn(m, melayu);
    case Refused::NotACapture:
        return say(melayu, "Atu bukan salah satu pilihan makan: klik salah satu buah yang menyala.",
                   "That is not one of the captures to choose from: click one of the lit pieces.");
    case Refused::NoPiece:
        return say(melayu, "Inda ada buah di situ: heret satu buah anda ",
                   "There is no piece there: drag one of your pieces ") +
               besideColumn(r, melayu) + ".";
    case Refused::NotYourPiece:
        return say(melayu, "Buah atu bukan buah anda: buah anda di ", "That piece is not yours: yours are in ") +
               rowsOf(r.side, melayu) + ".";
    // The braces are needed: without them the cases further down would jump past the
    // initialisation of owner and lead, which C++ does not allow.
    case Refused::TheirKas: {
        const QString owner = partyOf(1 - r.side, m, melayu).owner;
        const QString lead = melayu ? "Atu kas " + owner + ": " : "That is " + owner + " kas: ";
        // During the kas selection the advice is to choose a piece, as that is how the player gets
        // a kas. In another stage the player is shown where the own kas stands, for example "That
        // is Ambuyat's kas: yours is at column 3, row 6."
        if (session::isKasSelection(r.stage)) {
            return lead + say(melayu, "heret satu buah anda sendiri ", "drag one of your own pieces ") +
                   besideColumn(r, melayu) + ".";
        }
        return lead + say(melayu, "kas anda di ", "yours is at ") + where(r.kasCell, melayu) + ".";
    }
    case Refused::NotBesideColumn:
        // The verb follows the mode as the phrase before it does: "Only a piece next to your empty
        // column (column 4) can slide into it", or "two columns from" it and "can jump".
        return say(melayu, "Hanya buah ", "Only a piece ") + besideColumn(r, melayu) +
               (r.kasJump == 0 ? say(melayu, " dapat disorong masuk.", " can slide into it.")
                               : say(melayu, " dapat melompat masuk.", " can jump into it."));
    case Refused::CapturesNothing:
        return say(melayu, "Buah ani inda dapat jadi kas anda: ia inda makan apa-apa di lorong atu.",
                   "This piece cannot become your kas: it captures nothing in that column.");
    case Refused::NotIntoColumn:
        return say(melayu,
                   "Buah atu balik ke tempatnya: ia mesti dibawa ke tepi masuk lorong kosong anda, di baris yang sama.",
                   "The piece went back: it must go sideways into your empty column, in its own row.");
    case Refused::SidewaysOnly:
        return say(melayu,
                   "Buah atu hanya bergerak ke tepi di barisnya sendiri, antara tempatnya dan lorong kosong anda.",
                   "The piece moves only sideways in its own row, between its point and your empty column.");
    case Refused::NotYourKas:
        return say(melayu, "Hanya kas anda yang bergerak sekarang: ia di ", "Only your kas moves now: it is at ") +
               where(r.kasCell, melayu) + ".";
    case Refused::KasOffLine:
        return say(melayu, "Kas anda hanya bergerak sepanjang baris atau lorongnya sendiri.",
                   "Your kas moves only along its own row or column.");
    case Refused::KasBlocked:
        return say(melayu, "Kas anda inda dapat ke situ: jalannya tersekat.",
                   "Your kas cannot go there: its way is blocked.");
    case Refused::KasOffPoints:
        return say(
            melayu,
            "Kas anda balik ke tempatnya: lepaskan ia betul-betul pada satu tempat sepanjang baris atau lorongnya.",
            "Your kas went back: let go of it right on a point along its row or column.");
    case Refused::KasCapturesNothing:
        return say(melayu, "Kas anda inda makan apa-apa di situ.", "Your kas captures nothing there.");
    }
    return QString();
}

}  // namespace

// The first case that fits wins. A finished game hides everything else, and a refusal comes before
// the demo and the computer's turn because it answers something the player just did and would
// otherwise go unexplained.
QString sentence(const Moment& m, bool melayu) {
    if (session::isOver(m.stage)) return result(m, melayu);
    // Why the last gesture was refused, until the next one.
    if (m.refusal.refused()) return refused(m, melayu);
    if (m.demo) return demo(m, melayu);
    // With side 0 to move it is the computer's turn even while nothing is thinking or moving,
    // unless a person plays that side, by hand or as one of two players. Those two cases must go
    // on to the prompt below.
    if (m.thinking || m.animating || (m.sideToMove == 0 && !m.byHand && !m.twoPlayers)) return computer(m, melayu);
    // The computer's move just played is told after the player's prompt, until the player
    // takes up the game again.
    if (m.lastMove.shown() && m.hand == Hand::Empty && !m.hintPending && !m.hint.shown()) {
        // The prompt comes first and the news after it, as in "Your turn: click a column in your
        // half of the board to capture it. Ambuyat captured column 4, 5 points."
        return gesture(m, melayu) + " " + lastMove(m, melayu);
    }
    return gesture(m, melayu);
}

// The first number belongs to side 0 and the second to side 1, and two players are asked about
// before the demo, as in partyOf. Three of the parameters are bool, so a call that swaps them
// still compiles: keep to the order demo, melayu, twoPlayers.
QString scoreTip(const QString& opponent, bool demo, bool melayu, bool twoPlayers) {
    if (twoPlayers) {
        return say(melayu, "Nombor pertama mata pemain atas dalam permainan ani, nombor kedua mata pemain bawah.",
                   "The first number is the top player's points in this round, the second the bottom player's.");
    }
    if (demo) {
        return say(melayu, "Nombor pertama mata sebelah atas dalam permainan ani, nombor kedua mata sebelah bawah.",
                   "The first number is the top side's points in this round, the second the bottom side's.");
    }
    return melayu ? "Nombor pertama mata " + opponent + " dalam permainan ani, nombor kedua mata anda."
                  : "The first number is " + opponent + "'s points in this round, the second yours.";
}

QString pointsWords(int n, bool melayu) { return points(n, melayu); }

QString pointWords(int cell, bool melayu) { return where(cell, melayu); }

// The whole Moment is passed because a side's name depends on who is playing: only its twoPlayers,
// demo and opponent are read. This form starts a sentence; inside one, sideObject is the one to
// use.
QString sideName(int side, const Moment& moment, bool melayu) { return partyOf(side, moment, melayu).subject; }

QString sideObject(int side, const Moment& moment, bool melayu) { return partyOf(side, moment, melayu).object; }

QString sideOwner(int side, const Moment& moment, bool melayu) { return partyOf(side, moment, melayu).owner; }

// Tells a move without its mover and its points, so unlike lastMove it suits either side, and the
// caller can put a name before it.
QString moveWords(const session::ShownMove& move, bool melayu) {
    if (session::isOpening(move.stage)) {
        return say(melayu, "makan lorong ", "captured column ") + QString::number(move.column);
    }
    // The path is built only after the opening has returned, since an opening move is told by its
    // column alone.
    const QString path = say(melayu, " dari ", " from ") + where(move.from, melayu) + say(melayu, " ke ", " to ") +
                         where(move.to, melayu);
    if (session::isKasSelection(move.stage)) {
        return say(melayu, "buah", "a piece") + path + say(melayu, " jadi kas", " as kas");
    }
    // Any remaining stage is told as a move of the kas, for example "kas from column 3, row 6 to
    // column 5, row 6".
    return "kas" + path;
}

}  // namespace statusline
