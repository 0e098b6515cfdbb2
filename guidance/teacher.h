// The guided-play teacher: a small window that stays on top of the others and tells the
// human, in one or two sentences, what to do in the current step of the turn and what the
// move under the pointer is worth. It also highlights on the board: the opening column or
// the candidate piece it is talking about, the cell where a picked piece must be dropped,
// and every landing of the kas.
//
// The teacher reads the main window but does not know it: the main window hands it what it
// needs for one refresh (a TeacherSight) at every heartbeat step while guided play is on.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

#include "otak.h"

class QPlainTextEdit;

// Worth of entry `entry` of the position's list: 2 for each captured cell that holds a
// two-point piece, highlighted or not, and 1 for every other.
int entryPoints(const otak::BoardState& position, int entry);

// What the teacher says about the position and the move the human's gesture designates
// (`selectedMove`, -1 when none), in Malay or English. `buttonCaption` is the caption of
// the button with which the human may let the computer begin; it is quoted in the game's
// first step.
QString teacherText(const otak::BoardState& position, int selectedMove, bool melayu, const QString& buttonCaption);

// How the teacher speaks to a player: by name when two people share the board, and with the
// keys when the player used the keyboard last.
struct Addressee {
    QString name;  // "Top player" and the like, or empty when the board has one player
    bool keys = false;
};

// teacherText for that player: the name before the words, the keys after them.
QString teacherText(const otak::BoardState& position, int selectedMove, bool melayu, const QString& buttonCaption,
                    const Addressee& to);

// What the teacher reads of the main window for one refresh, and how it highlights there.
struct TeacherSight {
    const otak::BoardState* position = nullptr;
    int selectedMove = -1;
    bool melayu = false;
    QString buttonCaption;
    // The heartbeat's highlight step counter: it picks the entry the teacher talks about,
    // and the teacher moves it on past the alternatives of a candidate piece.
    int highlightStep = 0;
    Addressee to;  // who the words are for
    std::function<void(int cell)> markCell;
    std::function<void(int entry)> markMove;
    std::function<void()> unmarkAll;
};

class TCikgu : public QWidget {
    Q_OBJECT
public:
    explicit TCikgu(QWidget* owner = nullptr);

    QPlainTextEdit* CikguSays = nullptr;  // the teacher's words, white on black
    int Tag = 0;                          // 1 once the window has been placed

    // Guided play switched on or off. The first showing places the window 100 pixels right
    // of and below `mainWindowTopLeft` and captions it in the interface's language; later
    // ones show and hide it where it is.
    void ShowForGuidedPlay(bool on, QPoint mainWindowTopLeft, bool melayu);

    // One refresh: the teacher's highlighting, then its text.
    void refreshTeacher(TeacherSight& sight);
};

// The teacher's highlighting for one refresh (what refreshTeacher marks).
void markForTeaching(TeacherSight& sight);

// The teacher window, made by the process entry after the main window; null before.
