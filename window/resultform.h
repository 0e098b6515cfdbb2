// The result summary: a small window that comes up over the main window when a game ends
// (not in the demo, which goes on to its next game by itself): who won, each side's points,
// the forfeit explained when there was one, and the hints used, with "Play Again" (the
// default, as the score panel's button), "Review" (the record window with its review of the
// game) and "Close". It is modeless: the board stays to be looked at, and the main window's
// keys (a new game, undo, quit, the record) work from it too. A new game or an undo takes it
// away, as the game it tells of is gone.
#pragma once

#include <QDialog>

#include <functional>

#include "window/resultwords.h"

class QLabel;
class QPushButton;

class TKeputusanForm : public QDialog {
    Q_OBJECT

public:
    explicit TKeputusanForm(QWidget* owner);

    QLabel* heading = nullptr;
    QLabel* names[2] = {nullptr, nullptr};  // side 0 (the top) first, as the score cards
    QLabel* points[2] = {nullptr, nullptr};
    QLabel* forfeit = nullptr;  // hidden without a forfeit
    QLabel* hints = nullptr;
    QPushButton* playAgainButton = nullptr;
    QPushButton* reviewButton = nullptr;
    QPushButton* closeButton = nullptr;

    // Shows `words` in the interface language, centred over the owner, raised and active.
    void showResult(const resultwords::Words& words, bool melayu);

    // The buttons: the window has closed itself first.
    std::function<void()> onPlayAgain;
    std::function<void()> onReview;
};
