// Why a gesture was refused, as the status line says it on the real window: every reason at
// every stage where it comes, in both languages, made by real mouse events on the board and,
// where the keys can make it, by the arrows and Return; the line keeps saying it through the
// pointer's moves and heartbeats, and the next gesture that does something takes it away.
#include <QLabel>
#include <QRadioButton>

#include <functional>
#include <string>
#include <vector>

#include "engine/record.h"
#include "session/handoff.h"
#include "session/refusal.h"
#include "session/stages.h"
#include "tests/window/play_fixture.h"

namespace windowtest {
namespace {

using session::Refused;

class RefusalWords;

// One reason at one stage: the game brought to where it comes, the gesture that meets it by
// the mouse and by the keys (none where that way cannot meet it), and its words in English and
// in Malay, %1, %2... standing for the setting's facts.
struct Case {
    const char* name;
    std::function<bool(RefusalWords&)> setUp;
    std::function<void(RefusalWords&)> byMouse;
    std::function<void(RefusalWords&)> byKeys;
    const char* english;
    const char* malay;
};

class RefusalWords : public PlayTest {
public:
    // What the cases below reach of the fixture.
    using PlayTest::at;
    using PlayTest::awaitReply;
    using PlayTest::clickAt;
    using PlayTest::clickEntry;
    using PlayTest::entryWithAlternatives;
    using PlayTest::holdThinking;
    using PlayTest::hover;
    using PlayTest::moveHeld;
    using PlayTest::press;
    using PlayTest::reach;
    using PlayTest::release;
    using WindowTest::board;
    using WindowTest::probe;

    // ---- The setting ---------------------------------------------------------------------

    // The side to move plays the first entry with `key` through the engine, and the first of
    // its captures when it has several.
    bool play(int key) {
        otak::BoardState& b = board();
        const otak::MoveList& list = otak::movesOf(b);
        for (int e = 0; e < list.entryCount; ++e) {
            if (list.entries[e].key != key) continue;
            probe->game.UnmarkAll();
            otak::playMove(probe->inGame.record, b, e);
            if (session::isChoice(b[otak::stage])) otak::playMove(probe->inGame.record, b, 0);
            return true;
        }
        return false;
    }

    // The same, and the window shows the position it leaves.
    bool playShown(int key) {
        const bool played = play(key);
        shown();
        return played;
    }

    // A new game of pattern `pattern` in the kas-selection mode `kasJump`, the opening rule
    // `rule`; the computer opens first when `computerFirst`.
    void newGame(int pattern, int kasJump, int rule, bool computerFirst) {
        // Through the options' own buttons, which a new game sets the game's rules from.
        (rule == 1 ? form->RimbulAsli : form->RimbulEmas)->setChecked(true);
        (kasJump == 1 ? form->mainLompatButton : form->mainSorongButton)->setChecked(true);
        probe->show(probe->game.choosePattern(pattern));
        if (computerFirst) otak::handFirstMove(probe->inGame.record, board(), 0);
        shown();
    }

    // The window shows the position the engine made.
    void shown() { probe->show(session::BoardChanged); }

    // The player's kas selection after the openings of `mine` and `theirs` (pattern 1 unless
    // said), the player first.
    bool kasSelection(int kasJump, int mine = 4, int theirs = 2, int pattern = 0) {
        newGame(pattern, kasJump, 0, false);
        if (!play(mine) || !play(theirs)) return false;
        shown();
        return at(otak::KasSelectFirst);
    }

    // Plays on by the engine, both sides, until the player is at the kas move and `wanted`
    // finds what it looks for.
    template <typename Wanted>
    bool kasMove(Wanted wanted) {
        const bool found = reach(1, [&] { return at(otak::KasMove) && wanted(); });
        shown();
        return found;
    }

    int kas() { return board()[otak::kasCell + 1]; }
    std::int32_t code(int cell) { return otak::unmarkedCode(board()[otak::cells + cell]); }
    static bool onBoard(int cell) {
        return otak::rowOf(cell) >= 1 && otak::rowOf(cell) <= 11 && otak::columnOf(cell) >= 1 &&
               otak::columnOf(cell) <= 11;
    }
    static int stepOf(Qt::Key key) {
        return key == Qt::Key_Left    ? -1
               : key == Qt::Key_Right ? 1
               : key == Qt::Key_Up    ? -otak::kRowWidth
                                      : otak::kRowWidth;
    }
    static QString number(int n) { return QString::number(n); }

    // ---- The gestures --------------------------------------------------------------------

    QPoint point(int cell) const { return pointOf(cell); }
    // Halfway between two points of a row: no point is near enough.
    QPoint between(int cell) const { return pointOf(cell) + QPoint(form->CellToPixel(1).x() / 2, 0); }

    void key(Qt::Key k) { QTest::keyClick(form->BoardDisplay, k); }
    // The arrows that bring the cursor, carrying nothing, to `cell`.
    void cursorTo(int cell) {
        for (int guard = 0; probe->game.cursorCell() != cell && guard < 30; ++guard) {
            const int c = probe->game.cursorCell();
            key(otak::columnOf(c) < otak::columnOf(cell)   ? Qt::Key_Right
                : otak::columnOf(c) > otak::columnOf(cell) ? Qt::Key_Left
                : otak::rowOf(c) < otak::rowOf(cell)       ? Qt::Key_Down
                                                           : Qt::Key_Up);
        }
        ASSERT_EQ(probe->game.cursorCell(), cell);
    }
    // Return at `cell`.
    void returnAt(int cell) {
        cursorTo(cell);
        key(Qt::Key_Return);
    }
    // The piece or kas at `from` taken up by the keys and carried by arrows to `to` in its line.
    void carry(int from, int to) {
        returnAt(from);
        ASSERT_TRUE(probe->game.keysHold());
        for (int guard = 0; probe->game.cursorCell() != to && guard < 12; ++guard) {
            const int c = probe->game.cursorCell();
            key(otak::rowOf(c) == otak::rowOf(to)
                    ? (otak::columnOf(to) > otak::columnOf(c) ? Qt::Key_Right : Qt::Key_Left)
                    : (otak::rowOf(to) > otak::rowOf(c) ? Qt::Key_Down : Qt::Key_Up));
        }
        ASSERT_EQ(probe->game.cursorCell(), to);
    }
    // A drag by the mouse from the point of `from` to `to`, let go there.
    void dragTo(int from, QPoint to) {
        press(point(from));
        moveHeld((point(from) + to) / 2);
        moveHeld(to);
        release(to);
    }

    // What the setting found for the gesture, and the facts the words name.
    int cell = -1;
    int from = -1;
    int to = -1;
    Qt::Key arrow = Qt::Key_Up;   // the kas move: the arrow from the kas to `to`
    Qt::Key across = Qt::Key_Up;  // and from there across its lines
    QStringList facts;
};

// ---- The cases ---------------------------------------------------------------------------------

// A kas move where the player's kas has a neighbour of the kind `empty` asks for, on the board.
std::function<bool(RefusalWords&)> kasBeside(bool empty) {
    return [empty](RefusalWords& t) {
        return t.kasMove([&] {
            for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
                const int next = t.kas() + RefusalWords::stepOf(k);
                if (!RefusalWords::onBoard(next) || (t.code(next) == otak::Empty) != empty) continue;
                // Off its lines from there: a point beside it across the line it moved along.
                const bool sideways = k == Qt::Key_Left || k == Qt::Key_Right;
                const Qt::Key across = sideways ? (otak::rowOf(next) > 1 ? Qt::Key_Up : Qt::Key_Down)
                                                : (otak::columnOf(next) > 1 ? Qt::Key_Left : Qt::Key_Right);
                t.arrow = k;
                t.across = across;
                t.to = next;
                t.cell = next + RefusalWords::stepOf(across);
                return true;
            }
            return false;
        });
    };
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        // ---- Whose turn ----
        {"ComputerThinking",
         [](RefusalWords& t) {
             t.holdThinking();
             t.clickEntry(0);
             t.cell = otak::cellAt(9, 3);
             return t.probe->game.computerThinking();
         },
         [](RefusalWords& t) { t.press(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "Not your turn yet: Ambuyat is thinking...", "Belum giliran anda: Ambuyat sedang berfikir..."},
        {"ComputerMoving",
         [](RefusalWords& t) {
             t.clickEntry(0);
             t.awaitReply();
             t.cell = otak::cellAt(9, 3);
             return t.probe->inGame.animPhase != 0;
         },
         [](RefusalWords& t) { t.press(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "Not your turn yet: Ambuyat is moving.", "Belum giliran anda: Ambuyat sedang bergerak."},
        {"DemoPlays",
         [](RefusalWords& t) {
             t.probe->show(t.probe->game.startDemo());
             t.cell = otak::cellAt(9, 3);
             return t.probe->game.demoRunning();
         },
         [](RefusalWords& t) { t.press(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "The demo plays both sides: choose an opponent under New Game to play yourself.",
         "Ala main kedua-dua belah: pilih lawan di Main Baru untuk main sendiri."},

        // ---- The opening ----
        {"OpeningNoPoint", [](RefusalWords&) { return true; },
         [](RefusalWords& t) { t.clickAt(t.between(otak::cellAt(9, 4))); }, nullptr,
         "There is no point there: click right on a piece of a column in your half.",
         "Inda ada tempat di situ: klik betul-betul pada buah satu lorong di separuh papan anda."},
        {"OutsideYourHalf",
         [](RefusalWords& t) {
             t.cell = otak::cellAt(3, 4);
             return true;
         },
         [](RefusalWords& t) { t.clickAt(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "That is not your half of the board: click a column in the bottom five rows.",
         "Atu bukan separuh papan anda: klik satu lorong di lima baris bawah."},
        {"OutsideYourHalfTheMiddleRow",
         [](RefusalWords& t) {
             t.cell = otak::cellAt(6, 2);
             return true;
         },
         [](RefusalWords& t) { t.clickAt(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "That is not your half of the board: click a column in the bottom five rows.",
         "Atu bukan separuh papan anda: klik satu lorong di lima baris bawah."},
        {"RimbulEmasOpposite",
         [](RefusalWords& t) {
             t.newGame(0, 0, 0, true);
             t.cell = otak::cellAt(9, 8);
             return t.playShown(4);
         },
         [](RefusalWords& t) { t.clickAt(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "Rimbul Emas does not allow column 8: it is exactly opposite column 4, which Ambuyat took.",
         "Rimbul Emas inda membenarkan lorong 8: ia betul-betul bertentangan dengan lorong 4 yang dimakan Ambuyat."},
        {"RimbulAsliLeftHalf",
         [](RefusalWords& t) {
             t.newGame(0, 0, 1, true);
             t.cell = otak::cellAt(10, 2);
             return t.playShown(3);
         },
         [](RefusalWords& t) { t.clickAt(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "Rimbul Asli does not allow column 2: Ambuyat took column 3, so take a column from 6 to 11.",
         "Rimbul Asli inda membenarkan lorong 2: Ambuyat sudah makan lorong 3, jadi makan satu lorong dari 6 hingga "
         "11."},
        {"RimbulAsliRightHalf",
         [](RefusalWords& t) {
             t.newGame(0, 0, 1, true);
             t.cell = otak::cellAt(7, 10);
             return t.playShown(9);
         },
         [](RefusalWords& t) { t.clickAt(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "Rimbul Asli does not allow column 10: Ambuyat took column 9, so take a column from 1 to 6.",
         "Rimbul Asli inda membenarkan lorong 10: Ambuyat sudah makan lorong 9, jadi makan satu lorong dari 1 hingga "
         "6."},
        {"RimbulAsliCentre",
         [](RefusalWords& t) {
             t.newGame(0, 0, 1, true);
             t.cell = otak::cellAt(11, 6);
             return t.playShown(6);
         },
         [](RefusalWords& t) { t.clickAt(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "Rimbul Asli does not allow the centre column: Ambuyat took it, so take any other column.",
         "Rimbul Asli inda membenarkan lorong tengah: Ambuyat sudah memakannya, jadi makan lorong yang lain."},

        // ---- A choice among captures ----
        {"NotACapture",
         [](RefusalWords& t) {
             const bool found = t.reach(
                 1, [&] { return session::isKasDrag(t.board()[otak::stage]) && t.entryWithAlternatives() != -1; });
             if (!found) return false;
             const int e = t.entryWithAlternatives();
             t.probe->game.UnmarkAll();
             otak::playMove(t.probe->inGame.record, t.board(), e);
             t.shown();
             // A point of the player's half that none of the captures takes.
             for (int c = otak::cellAt(7, 1); c <= otak::cellAt(11, 11); ++c) {
                 if (RefusalWords::onBoard(c) && session::clickRefusal(t.board(), c).kind == Refused::NotACapture)
                     t.cell = c;
             }
             return t.cell != -1 && session::isChoice(t.board()[otak::stage]);
         },
         [](RefusalWords& t) { t.clickAt(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "That is not one of the captures to choose from: click one of the lit pieces.",
         "Atu bukan salah satu pilihan makan: klik salah satu buah yang menyala."},

        // ---- The kas selection ----
        {"KasSelectionNoPoint", [](RefusalWords& t) { return t.kasSelection(0); },
         [](RefusalWords& t) { t.press(t.between(otak::cellAt(9, 5))); }, nullptr,
         "There is no point there: press right on one of your pieces next to your empty column (column 4).",
         "Inda ada tempat di situ: tekan betul-betul pada satu buah anda di sebelah lorong kosong anda (lorong 4)."},
        {"NoPiece",
         [](RefusalWords& t) {
             t.cell = otak::cellAt(9, 4);
             return t.kasSelection(0);
         },
         [](RefusalWords& t) { t.press(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "There is no piece there: drag one of your pieces next to your empty column (column 4).",
         "Inda ada buah di situ: heret satu buah anda di sebelah lorong kosong anda (lorong 4)."},
        {"NotYourPiece",
         [](RefusalWords& t) {
             t.cell = otak::cellAt(6, 1);
             return t.kasSelection(0);
         },
         [](RefusalWords& t) { t.press(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "That piece is not yours: yours are in the bottom five rows.",
         "Buah atu bukan buah anda: buah anda di lima baris bawah."},
        {"NotBesideColumnSliding",
         [](RefusalWords& t) {
             t.cell = otak::cellAt(9, 8);
             return t.kasSelection(0);
         },
         [](RefusalWords& t) { t.dragTo(t.cell, t.point(otak::cellAt(9, 5))); },
         [](RefusalWords& t) { t.returnAt(t.cell); },
         "Only a piece next to your empty column (column 4) can slide into it.",
         "Hanya buah di sebelah lorong kosong anda (lorong 4) dapat disorong masuk."},
        {"NotBesideColumnJumping",
         [](RefusalWords& t) {
             t.cell = otak::cellAt(9, 5);
             return t.kasSelection(1);
         },
         [](RefusalWords& t) { t.press(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "Only a piece two columns from your empty column (column 4) can jump into it.",
         "Hanya buah dua lorong dari lorong kosong anda (lorong 4) dapat melompat masuk."},
        {"CapturesNothing",
         [](RefusalWords& t) {
             // A pattern and openings with a piece beside the empty column whose slide captures
             // nothing.
             for (int pattern = 0; pattern < otak::kPatternCount; ++pattern) {
                 for (int mine = 1; mine <= 11; ++mine) {
                     if (!t.kasSelection(0, mine, mine == 2 ? 3 : 10, pattern)) continue;
                     for (int c = otak::cellAt(7, 1); c <= otak::cellAt(11, 11); ++c) {
                         if (!RefusalWords::onBoard(c)) continue;
                         if (session::pressRefusal(t.board(), c).kind != Refused::CapturesNothing) continue;
                         t.cell = c;
                         return true;
                     }
                 }
             }
             return false;
         },
         [](RefusalWords& t) { t.press(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "This piece cannot become your kas: it captures nothing in that column.",
         "Buah ani inda dapat jadi kas anda: ia inda makan apa-apa di lorong atu."},
        {"NotIntoColumn",
         [](RefusalWords& t) {
             // Jumping: the column between the piece and the empty one, where the keys can
             // take it too.
             if (!t.kasSelection(1)) return false;
             const session::MovePath path = session::movePath(t.board(), otak::movesOf(t.board()).entries[0]);
             t.from = path.start;
             t.to = (path.start + path.target) / 2;
             return true;
         },
         [](RefusalWords& t) { t.dragTo(t.from, t.point(t.to)); },
         [](RefusalWords& t) {
             t.carry(t.from, t.to);
             t.key(Qt::Key_Return);
         },
         "The piece went back: it must go sideways into your empty column, in its own row.",
         "Buah atu balik ke tempatnya: ia mesti dibawa ke tepi masuk lorong kosong anda, di baris yang sama."},
        {"SidewaysOnly",
         [](RefusalWords& t) {
             if (!t.kasSelection(0)) return false;
             t.from = session::movePath(t.board(), otak::movesOf(t.board()).entries[0]).start;
             return true;
         },
         nullptr,
         [](RefusalWords& t) {
             t.returnAt(t.from);
             t.key(otak::rowOf(t.from) > 7 ? Qt::Key_Up : Qt::Key_Down);
         },
         "The piece moves only sideways in its own row, between its point and your empty column.",
         "Buah atu hanya bergerak ke tepi di barisnya sendiri, antara tempatnya dan lorong kosong anda."},
        {"TheirKasAtTheKasSelection",
         [](RefusalWords& t) {
             t.newGame(0, 0, 0, true);
             if (!t.play(2) || !t.play(4)) return false;
             // The computer's kas selection, its first candidate.
             if (!t.play(otak::movesOf(t.board()).entries[0].key)) return false;
             t.shown();
             t.cell = t.board()[otak::kasCell + 0];
             return t.at(otak::KasSelectSecond);
         },
         [](RefusalWords& t) { t.press(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "That is Ambuyat's kas: drag one of your own pieces next to your empty column (column 4).",
         "Atu kas Ambuyat: heret satu buah anda sendiri di sebelah lorong kosong anda (lorong 4)."},

        // ---- The kas move ----
        {"KasMoveNoPoint", [](RefusalWords& t) { return t.kasMove([] { return true; }); },
         [](RefusalWords& t) { t.press(t.between(otak::cellAt(9, 5))); }, nullptr,
         "There is no point there: press right on your kas.",
         "Inda ada tempat di situ: tekan betul-betul pada kas anda."},
        {"NotYourKas",
         [](RefusalWords& t) {
             return t.kasMove([&] {
                 t.cell = -1;
                 for (int c = otak::cellAt(1, 1); c <= otak::cellAt(11, 11); ++c) {
                     if (RefusalWords::onBoard(c) && otak::isPiece(t.code(c))) t.cell = c;
                 }
                 t.facts = {RefusalWords::number(otak::columnOf(t.kas())), RefusalWords::number(otak::rowOf(t.kas()))};
                 return t.cell != -1;
             });
         },
         [](RefusalWords& t) { t.press(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "Only your kas moves now: it is at column %1, row %2.",
         "Hanya kas anda yang bergerak sekarang: ia di lorong %1, baris %2."},
        {"TheirKasAtTheKasMove",
         [](RefusalWords& t) {
             return t.kasMove([&] {
                 t.cell = t.board()[otak::kasCell + 0];
                 t.facts = {RefusalWords::number(otak::columnOf(t.kas())), RefusalWords::number(otak::rowOf(t.kas()))};
                 return true;
             });
         },
         [](RefusalWords& t) { t.press(t.point(t.cell)); }, [](RefusalWords& t) { t.returnAt(t.cell); },
         "That is Ambuyat's kas: yours is at column %1, row %2.", "Atu kas Ambuyat: kas anda di lorong %1, baris %2."},
        {"KasOffLine", kasBeside(true), [](RefusalWords& t) { t.dragTo(t.kas(), t.point(t.cell)); },
         [](RefusalWords& t) {
             t.returnAt(t.kas());
             t.key(t.arrow);
             t.key(t.across);
         },
         "Your kas moves only along its own row or column.",
         "Kas anda hanya bergerak sepanjang baris atau lorongnya sendiri."},
        {"KasBlocked", kasBeside(false), [](RefusalWords& t) { t.dragTo(t.kas(), t.point(t.to)); },
         [](RefusalWords& t) {
             t.returnAt(t.kas());
             t.key(t.arrow);
         },
         "Your kas cannot go there: its way is blocked.", "Kas anda inda dapat ke situ: jalannya tersekat."},
        {"KasOffPoints", [](RefusalWords& t) { return t.kasMove([] { return true; }); },
         [](RefusalWords& t) { t.dragTo(t.kas(), QPoint(3, 3)); }, nullptr,
         "Your kas went back: let go of it right on a point along its row or column.",
         "Kas anda balik ke tempatnya: lepaskan ia betul-betul pada satu tempat sepanjang baris atau lorongnya."},
        {"KasCapturesNothing",
         [](RefusalWords& t) {
             return t.kasMove([&] {
                 t.to = -1;
                 for (int c = otak::cellAt(1, 1); c <= otak::cellAt(11, 11); ++c) {
                     if (!RefusalWords::onBoard(c)) continue;
                     if (session::dropRefusal(t.board(), t.kas(), c).kind == Refused::KasCapturesNothing) t.to = c;
                 }
                 return t.to != -1;
             });
         },
         [](RefusalWords& t) { t.dragTo(t.kas(), t.point(t.to)); },
         [](RefusalWords& t) {
             t.carry(t.kas(), t.to);
             t.key(Qt::Key_Return);
         },
         "Your kas captures nothing there.", "Kas anda inda makan apa-apa di situ."},
    };
    return all;
}

struct Way {
    int index;  // into cases()
    Answer language;
    bool keys;
};

void PrintTo(const Way& way, std::ostream* out) {
    *out << cases()[way.index].name << (way.keys ? " by keys" : " by mouse") << " in " << answerName(way.language);
}

std::vector<Way> ways() {
    std::vector<Way> all;
    for (int i = 0; i < int(cases().size()); ++i) {
        for (Answer language : {Answer::English, Answer::Malay}) {
            if (cases()[i].byMouse) all.push_back({i, language, false});
            if (cases()[i].byKeys) all.push_back({i, language, true});
        }
    }
    return all;
}

class EveryRefusal : public RefusalWords, public ::testing::WithParamInterface<Way> {};

TEST_P(EveryRefusal, SaysWhyInTheStatusLineUntilTheNextGesture) {
    const Way way = GetParam();
    const Case& c = cases()[way.index];
    startPlaying(way.language);
    ASSERT_TRUE(c.setUp(*this)) << "no setting for " << c.name;
    const otak::BoardState before = board();
    const int moves = probe->game.record().moveCount;
    (way.keys ? c.byKeys : c.byMouse)(*this);
    if (HasFatalFailure()) return;

    QString words = QString::fromUtf8(way.language == Answer::Malay ? c.malay : c.english);
    for (const QString& fact : facts) words = words.arg(fact);
    EXPECT_EQ(form->statusLine->text().toStdString(), words.toStdString());
    EXPECT_TRUE(probe->game.refusal().refused());
    EXPECT_EQ(probe->game.record().moveCount, moves) << "nothing was played";
    if (!probe->game.computersTurn() && !probe->game.demoRunning()) {
        EXPECT_EQ(probe->inGame.dragged.heldCell == -1, !probe->game.keysHold());
        if (!probe->game.keysHold()) {
            EXPECT_EQ(board(), before) << "what was taken up went back";
        }
    }

    // The words stay through the heartbeat and the pointer's moves.
    if (!probe->game.computersTurn() && !probe->game.demoRunning()) {
        step(100);
        hover(QPoint(3, 3));
        step(2000);
        EXPECT_EQ(form->statusLine->text().toStdString(), words.toStdString()) << "a moment later";
    }
}

INSTANTIATE_TEST_SUITE_P(Window, EveryRefusal, ::testing::ValuesIn(ways()),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             const Way& way = info.param;
                             return std::string(cases()[way.index].name) + (way.keys ? "ByKeys" : "ByMouse") +
                                    answerName(way.language);
                         });

// The next gesture that does something takes the words away; one that is refused again says
// its own reason.
TEST_F(RefusalWords, TheNextGestureThatDoesSomethingTakesTheWordsAway) {
    startPlaying();
    ASSERT_TRUE(kasSelection(0));
    press(point(otak::cellAt(9, 8)));
    release(point(otak::cellAt(9, 8)));
    ASSERT_EQ(form->statusLine->text(), "Only a piece next to your empty column (column 4) can slide into it.");
    press(point(otak::cellAt(9, 4)));
    release(point(otak::cellAt(9, 4)));
    EXPECT_EQ(form->statusLine->text(),
              "There is no piece there: drag one of your pieces next to your empty column (column 4).");
    const session::MovePath path = session::movePath(board(), otak::movesOf(board()).entries[0]);
    press(point(path.start));
    moveHeld(point(path.start) + QPoint(0, 10));
    EXPECT_EQ(form->statusLine->text(), "Move the piece sideways into your empty column, in its own row.");
    release(point(path.start) + QPoint(0, 10));
    EXPECT_EQ(form->statusLine->text(),
              "Your turn: drag one of your pieces sideways into your empty column; it becomes your kas.")
        << "back where it was taken: nothing refused";
}

// A drag that leads to a choice among captures ends with the click the board sends after every
// press and release: the line asks for the choice, and tells of no refusal.
TEST_F(RefusalWords, ADropThatLeadsToAChoiceAsksForTheChoice) {
    startPlaying();
    ASSERT_TRUE(reach(1, [&] { return session::isKasDrag(board()[otak::stage]) && entryWithAlternatives() != -1; }));
    const session::MovePath path = session::movePath(board(), otak::movesOf(board()).entries[entryWithAlternatives()]);
    dragTo(path.start, point(path.target));
    ASSERT_TRUE(session::isChoice(board()[otak::stage]));
    EXPECT_FALSE(probe->game.refusal().refused());
    EXPECT_EQ(form->statusLine->text().left(11), "Your turn: ");
    EXPECT_TRUE(form->statusLine->text().endsWith("click the one you want.")) << form->statusLine->text().toStdString();
}

}  // namespace
}  // namespace windowtest
