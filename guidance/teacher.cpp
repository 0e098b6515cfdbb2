#include "guidance/teacher.h"

#include <QPlainTextEdit>

#include "platform/controls.h"

namespace {

// Bound to one language for the length of a call, so that each sentence keeps its Malay and
// English forms side by side. Both are decoded as Latin-1.
struct Words {
    bool melayu;
    QString operator()(const char* malay, const char* english) const {
        return QString::fromLatin1(melayu ? malay : english);
    }
};

// Points as the teacher counts them: "1 point", "2 points"; Malay counts "kayu" with no
// plural, as the pieces are named ("buah dua kayu").
QString points(int n, const Words& say) {
    return QString::number(n) + (say.melayu ? " kayu" : n == 1 ? " point" : " points");
}

// The entry designated by the gesture, or -1; an index outside the list designates nothing.
int designated(const otak::BoardState& position, int selectedMove) {
    const int n = otak::movesOf(position).entryCount;
    // With 3 entries, 2 stays 2, while 3 and -1 both give -1. An empty list gives -1 for every
    // index.
    return selectedMove >= 0 && selectedMove < n ? selectedMove : -1;
}

// The entry the teacher talks about when nothing is designated: the highlight counter's.
int currentEntry(const otak::BoardState& position, int highlightStep) {
    // The list must not be empty, since the counter is divided by its length; markForTeaching
    // returns before calling this when it is.
    const int n = otak::movesOf(position).entryCount;
    const int t = highlightStep % n;
    // The remainder takes the sign of the counter, so a negative one is lifted back into range:
    // step -1 with 5 entries becomes 4.
    return t < 0 ? t + n : t;
}

QString openingText(const otak::BoardState& position, int m, const Words& say, const QString& buttonCaption) {
    if (m != -1) {
        return say("Barisan yang anda tunjuk bernilai ", "The column that you are pointing at is worth ") +
               points(entryPoints(position, m), say) + ".";
    }
    QString text = say("Makan salah satu barisan buah", "Capture one of the indicated columns of pieces");
    // Only before the game's first capture may the human let the computer begin instead.
    if (position[otak::stage] == otak::OpeningFirst) {
        text += say(" ATAU petik butang \n[", " OR click the button \n[") + buttonCaption + "]";
    }
    return text;
}

QString kasSelectText(const otak::BoardState& position, int m, const Words& say) {
    if (m == -1) {
        return say("Heret salah satu buah ke lorong yang kosong. Buah itu akan digunakan sebagai \"kas\".",
                   "Drag one of the indicated pieces onto the empty column. That piece will become your \"kas\".");
    }
    QString text = say("Heret kas anda ke tempat yang ditunjukan.", "Drag your kas to the indicated position.");
    const int alternatives = otak::countAlternatives(position, m);
    if (alternatives == 1) {
        text += say(" Anda akan dapat ", " You will capture ") + points(entryPoints(position, m), say) + ".";
    } else {
        text += say(" Anda boleh pilih satu daripada ", " You can then select one of ") +
                QString::number(alternatives) + say(" cara makan.", " possible captures.");
    }
    return text;
}

QString choiceText(const otak::BoardState& position, int m, const Words& say) {
    if (m == -1) return say("Pilih yang mana satu mau makan.", "Select your capture.");
    return say("Pilihan anda bernilai ", "Your choice is worth ") + points(entryPoints(position, m), say) + ".";
}

QString kasMoveText(const otak::BoardState& position, int m, const Words& say) {
    if (m == -1) return say("Heret kas ke tempat yang ditunjuk.", "Drag your kas to any indicated position.");
    const int alternatives = otak::countAlternatives(position, m);
    if (alternatives == 1) {
        return say("Letakkan kas untuk makan buah sebanyak ", "Drop your kas to capture pieces worth ") +
               points(entryPoints(position, m), say) + ".";
    }
    return say("Letakkan kas. Anda boleh pilih satu daripada ", "Drop your kas. You can then select one of ") +
           QString::number(alternatives) + say(" cara makan.", " possible captures.");
}

}  // namespace

// The entry index is not checked here. The cells are read as they stand, so this must run before
// the capture empties them.
int entryPoints(const otak::BoardState& position, int entry) {
    const otak::MoveEntry& move = otak::movesOf(position).entries[entry];
    int points = 0;
    for (int k = 0; k < move.cellCount; ++k) {
        const std::int32_t code = position[otak::cells + move.cells[k]];
        // A highlighted two-point piece has its own code and must still count 2: cells holding
        // TwoPoint, MarkedTwoPoint and a one-point piece make 2 + 2 + 1 = 5.
        points += code == otak::TwoPoint || code == otak::MarkedTwoPoint ? 2 : 1;
    }
    return points;
}

QString teacherText(const otak::BoardState& position, int selectedMove, bool melayu, const QString& buttonCaption) {
    const Words say{melayu};
    const int m = designated(position, selectedMove);
    switch (position[otak::stage]) {
    case otak::OpeningFirst:
    case otak::OpeningSecond:
        return openingText(position, m, say, buttonCaption);
    case otak::KasSelectFirst:
    case otak::KasSelectSecond:
        return kasSelectText(position, m, say);
    case otak::KasSelectChoiceFirst:
    case otak::KasSelectChoiceSecond:
    case otak::KasMoveChoice:
        return choiceText(position, m, say);
    case otak::KasMove:
        return kasMoveText(position, m, say);
    // Takes in GameOver, Scored and any other value of the stage.
    default:
        return say("Permainan tamat.", "Game over.");
    }
}

QString teacherText(const otak::BoardState& position, int selectedMove, bool melayu, const QString& buttonCaption,
                    const Addressee& to) {
    const Words say{melayu};
    QString text = teacherText(position, selectedMove, melayu, buttonCaption);
    if (!to.name.isEmpty()) text = to.name + ": " + text;
    const std::int32_t stage = position[otak::stage];
    // An ended game has no move to make, so the key help is left out, though the name stays.
    if (!to.keys || stage == otak::GameOver || stage == otak::Scored) return text;
    // In these stages a piece or the kas is carried to a cell, so the help names taking up,
    // putting down and putting back. The remaining ones are a plain choice.
    const bool carried = stage == otak::KasSelectFirst || stage == otak::KasSelectSecond || stage == otak::KasMove;
    return text + (carried ? say("\n(Anak panah menggerak, Return mengangkat dan melepaskan, Escape membatalkan.)",
                                 "\n(Arrow keys move, Return takes up and puts down, Escape puts back.)")
                           : say("\n(Anak panah menggerak, Return memilih.)", "\n(Arrow keys move, Return chooses.)"));
}

// The position pointer must be set, and so must the callbacks the stage uses, because calling an
// empty std::function throws.
void markForTeaching(TeacherSight& sight) {
    const otak::BoardState& position = *sight.position;
    const otak::MoveList& list = otak::movesOf(position);
    if (list.entryCount == 0) return;  // nothing to point at, and the counter stays
    const int m = designated(position, sight.selectedMove);
    const int t = currentEntry(position, sight.highlightStep);

    switch (position[otak::stage]) {
    case otak::OpeningFirst:
    case otak::OpeningSecond:
        // A designated column gets no mark from here; the highlight turns through the entries only
        // while nothing is designated.
        if (m == -1) sight.markMove(t);
        return;
    case otak::KasSelectFirst:
    case otak::KasSelectSecond:
        // Clearing first leaves one candidate piece marked at a time. If entries 4, 5 and 6 are
        // alternatives of one piece and t is 4, the counter goes up by 2, so one further step
        // reaches entry 7.
        if (m == -1) {
            sight.unmarkAll();
            sight.markCell(list.entries[t].key);
            // The next step moves on to the next candidate piece rather than showing this one
            // again for each of its alternatives.
            sight.highlightStep += otak::countAlternatives(position, t) - 1;
        } else {
            // The cell where the picked piece must be dropped: in its row, in the side's kas
            // column.
            const int row = otak::rowOf(list.entries[m].key);
            // This is the same cell in which makeSearchMove puts the kas for that entry.
            sight.markCell(otak::cellAt(row, position[otak::kasColumn + position[otak::sideToMove]]));
        }
        return;
    case otak::KasMove:
        // Every landing is marked whether or not a move is designated. Entries that are
        // alternatives of one landing repeat its key, so markCell must accept the same cell more
        // than once.
        for (int e = 0; e < list.entryCount; ++e) sight.markCell(list.entries[e].key);
        return;
    default:
        return;  // the choice stages are cycled by the heartbeat itself
    }
}

TCikgu::TCikgu(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName("Cikgu");
    setWindowTitle("Cikgu Kata");
    setFont(plat::sansFont(11, true));
    setFixedSize(208, 94);
    // Showing the teacher leaves the keyboard with the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);

    CikguSays = new QPlainTextEdit(this);
    CikguSays->setObjectName("CikguSays");
    plat::place(CikguSays, 0, 0, 209, 89);
    CikguSays->setReadOnly(true);
    CikguSays->setFont(plat::sansFont(13));
    CikguSays->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    CikguSays->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plat::setBackgroundColour(CikguSays, Qt::black);
    plat::setTextColour(CikguSays, Qt::white);
    CikguSays->setPlainText("CikguSays");
}

void TCikgu::ShowForGuidedPlay(bool on, QPoint mainWindowTopLeft, bool melayu) {
    // A call with on false leaves Tag at 0, so the placing waits for the first real showing. The
    // caption keeps the language of that moment.
    if (Tag == 0 && on) {
        // Placed once, where the main window is at that moment; the user may move it later.
        move(mainWindowTopLeft + QPoint(100, 100));
        Tag = 1;
        setWindowTitle(melayu ? "Apa Nya Cigu" : "Teacher Says");
    }
    setVisible(on);
}

void TCikgu::refreshTeacher(TeacherSight& sight) {
    // Composed before the marking callbacks run, so the words describe the position as it was
    // handed over. They do not depend on highlightStep, which the marking may change.
    const QString text = teacherText(*sight.position, sight.selectedMove, sight.melayu, sight.buttonCaption, sight.to);
    markForTeaching(sight);
    // Unchanged words are left alone: the box keeps its scroll position and does not flicker.
    if (CikguSays->toPlainText() != text) CikguSays->setPlainText(text);
}
