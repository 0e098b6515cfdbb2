#include "window/statustext.h"

#include "session/stages.h"

namespace statusline {

namespace {

QString say(bool melayu, const char* malay, const char* english) {
    return QString::fromLatin1(melayu ? malay : english);
}

// A side of the game as the sentences name it: as the subject starting a sentence, as an
// object, and as the owner of points. Malay names the owner after the points ("mata anda"),
// so its owner form is the object form.
struct Party {
    QString subject;
    QString object;
    QString owner;
};

Party partyOf(int side, const Moment& m, bool melayu) {
    if (m.demo) {
        if (side == 0)
            return melayu ? Party{"Sebelah atas", "sebelah atas", "sebelah atas"}
                          : Party{"The top side", "the top side", "the top side's"};
        return melayu ? Party{"Sebelah bawah", "sebelah bawah", "sebelah bawah"}
                      : Party{"The bottom side", "the bottom side", "the bottom side's"};
    }
    if (side == 1) return melayu ? Party{"Anda", "anda", "anda"} : Party{"You", "you", "your"};
    return Party{m.opponent, m.opponent, melayu ? m.opponent : m.opponent + "'s"};
}

QString points(int n, bool melayu) { return QString::number(n) + (melayu ? " mata" : n == 1 ? " point" : " points"); }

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

QString result(const Moment& m, bool melayu) {
    const session::GameResult& r = m.result;
    QString text = m.demo ? say(melayu, "Ala: ", "Demo: ") : QString();
    if (r.winner == -1) {
        const QString draw = melayu ? "Seri, masing-masing " + points(r.points[0], true) + "."
                                    : "A draw, " + points(r.points[0], false) + " each.";
        // After "Demo: " the sentence goes on in small letters.
        text += m.demo ? draw.left(1).toLower() + draw.mid(1) : draw;
    } else {
        const Party winner = partyOf(r.winner, m, melayu);
        const Party loser = partyOf(1 - r.winner, m, melayu);
        const QString who = m.demo ? winner.object : winner.subject;
        text += melayu ? who + " menang, " + points(r.points[r.winner], true) + " lawan " +
                             points(r.points[1 - r.winner], true) + " " + loser.owner + "."
                       : who + " won, " + points(r.points[r.winner], false) + " to " + loser.owner + " " +
                             QString::number(r.points[1 - r.winner]) + ".";
    }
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
    text += m.demo ? say(melayu, " Permainan seterusnya mula sekejap lagi.", " The next game starts in a moment.")
                   : say(melayu, " Klik Main Lagi untuk main sekali lagi.", " Click Play Again for another game.");
    return text;
}

QString demo(const Moment& m, bool melayu) {
    const QString side = partyOf(m.sideToMove, m, melayu).object;
    const QString playing =
        melayu ? "Ala, " + m.opponent + " main kedua-dua belah: " : "Demo, " + m.opponent + " playing both sides: ";
    if (m.thinking) return playing + side + say(melayu, " sedang berfikir...", " is thinking...");
    if (m.animating) return playing + side + say(melayu, " sedang bergerak.", " is moving.");
    return playing + side +
           say(melayu, " bergerak lepas ani. Pilih lawan di Main Baru untuk main sendiri.",
               " moves next. Choose an opponent under New Game to play yourself.");
}

QString computer(const Moment& m, bool melayu) {
    if (m.thinking) return m.opponent + say(melayu, " sedang berfikir...", " is thinking...");
    if (m.animating) return m.opponent + say(melayu, " sedang bergerak.", " is moving.");
    return melayu ? "Giliran " + m.opponent + "." : m.opponent + "'s turn.";
}

// The gesture the stage wants of the player.
QString gesture(const Moment& m, bool melayu) {
    const std::int32_t stage = m.stage;
    if (m.hand == Hand::OverLanding) {
        return say(melayu, "Lepaskan di sini untuk makan buah yang menyala.", "Let go here to capture the lit pieces.");
    }
    if (m.hand == Hand::Holding && session::isKasSelection(stage)) {
        return say(melayu, "Bawa buah atu ke tepi masuk lorong kosong anda, di baris yang sama.",
                   "Move the piece sideways into your empty column, in its own row.");
    }
    if (m.hand == Hand::Holding && stage == otak::KasMove) {
        return say(melayu, "Bawa kas anda sepanjang baris atau lorongnya ke tempat buah menyala.",
                   "Carry your kas along its row or column to where pieces light up.");
    }

    QString turn = say(melayu, "Giliran anda", "Your turn");
    if (m.byHand) {
        turn += m.sideToMove == 0 ? say(melayu, ", untuk sebelah atas", ", for the top side")
                                  : say(melayu, ", untuk sebelah bawah", ", for the bottom side");
    }
    turn += ": ";
    if (session::isOpening(stage)) {
        return turn + say(melayu, "klik satu lorong di separuh papan anda untuk memakannya.",
                          "click a column in your half of the board to capture it.");
    }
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

}  // namespace

QString sentence(const Moment& m, bool melayu) {
    if (session::isOver(m.stage)) return result(m, melayu);
    if (m.demo) return demo(m, melayu);
    if (m.thinking || m.animating || (m.sideToMove == 0 && !m.byHand)) return computer(m, melayu);
    return gesture(m, melayu);
}

QString scoreTip(const QString& opponent, bool demo, bool melayu) {
    if (demo) {
        return say(melayu, "Nombor pertama mata sebelah atas dalam permainan ani, nombor kedua mata sebelah bawah.",
                   "The first number is the top side's points in this round, the second the bottom side's.");
    }
    return melayu ? "Nombor pertama mata " + opponent + " dalam permainan ani, nombor kedua mata anda."
                  : "The first number is " + opponent + "'s points in this round, the second yours.";
}

}  // namespace statusline
