// Not a test: pictures of the real windows for a person to look at, taken on a real display
// (for instance under xvfb-run). Writes into the folder given as the first argument:
//   options.png   the main window before the first capture, with the theme menu open
//   newgame-menu.png, helpmenu.png   the New Game and Help menus
//   game-NN-*.png a game against Ambuyat from the first click to the result, the pieces in
//                 the hand, a choice among captures when one comes up, the score's tool tip
//                 and a result with a forfeit; demo-*.png the demo waiting, thinking, moving
//   score.png     the score panel with large counts
//   about.png     the about box          credits.png  the credits window
//   teacher.png   guided play: the teacher window over the board
//   diagram.png, diagram-title.png, board.png   what Ctrl+C, Ctrl+E and Ctrl+D copy in
//                 author mode (the PNG half of the clipboard offer)
//   lit-opening-*.png, lit-kasmove-*.png, tip-*.png   what the board lights up in every
//                 board theme, and its tooltips (highlight_shots.h)
//   keys-*.png, hint.png, last-move-*.png, two-players.png   the board played by keys, a
//                 hint, the computer's last move, two players (keys_shots.h)
//   record-*.png  the game's record window: a game, its review under way, a reviewed move's
//                 past position on the board (record_shots.h); with a fourth argument
//                 "record", these alone
//   question-*.png, result.png   the questions before a game is lost (a new game and quitting
//                 with a game under way, an opponent chosen after a finished game) and the
//                 result summary (asking_shots.h); with a fourth argument "asking", these alone
//   numbers-*.png, path-*.png, hint-*.png   the board's column and row numbers and the
//                 computer's last move and a hint drawn as paths, in every board theme
//                 (numbers_shots.h); with a fourth argument "numbers", these alone
//   refusal-*.png, possible-*.png   every kind of refused gesture with its words and its cue,
//                 and Show Possible Moves at each stage (refusal_shots.h); with a fourth
//                 argument "refusals", these alone
//   language-english-first.png, speed-menu-*.png, language-menu-*.png, demo-paused-*.png
//                 the language question with English chosen last, the Animation Speed and
//                 Language submenus and the demo held, in each language (prefs_shots.h);
//                 with a fourth argument "prefs", these alone
// A third argument names the folder taken as the program's own (for its Themes).
// The second argument "ms" answers the language question in Malay, anything else English.
#include <QApplication>
#include <QCursor>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <cstdio>
#include <random>
#include <utility>

#include "guidance/flash.h"
#include "window/gui.h"
#include "guidance/penyumbang.h"
#include "platform/system.h"
#include "session/handoff.h"
#include "session/stages.h"
#include "tests/support/board_mouse.h"
#include "tests/support/form_probe.h"
#include "guidance/teacher.h"
#include "tests/window/asking_shots.h"
#include "tests/window/highlight_shots.h"
#include "tests/window/keys_shots.h"
#include "tests/window/prefs_shots.h"
#include "tests/window/numbers_shots.h"
#include "tests/window/record_shots.h"
#include "tests/window/refusal_shots.h"

namespace {

QString folder;

// After `settleMs` of the program running on; 0 for at once, before the moment passes.
void shoot(const QString& name, int settleMs = 300) {
    QApplication::processEvents();
    if (settleMs > 0) QTest::qWait(settleMs);
    // Just the program's windows: everything visible, with a small margin.
    QRect area;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) area = area.united(window->frameGeometry());
    }
    area.adjust(-10, -10, 10, 10);
    QScreen* screen = QGuiApplication::primaryScreen();
    screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(folder + "/" + name);
    std::printf("wrote %s\n", qPrintable(folder + "/" + name));
}

void answerLanguage(bool malay) {
    QTimer::singleShot(100, [malay] {
        auto* form = qobject_cast<TFlashForm*>(QApplication::activeModalWidget());
        if (!form) return;
        shoot("language.png");
        (malay ? form->BruneiButton : form->EnglishButton)->click();
    });
}

void closeModalLater(const QString& name) {
    QTimer::singleShot(300, [name] {
        shoot(name);
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
}

// Waits, the game running as ever, until `done` holds.
template <typename Done>
void waitFor(Done done, int ms = 20000) {
    if (!QTest::qWaitFor(done, ms)) std::printf("gave up waiting after %d ms\n", ms);
}

// A game against Ambuyat played by the pointer, the computer replying in its own time, with a
// picture at each kind of moment: what the status line says is the point of them.
void playGame(TForm1* form) {
    TForm1Probe probe(*form);
    BoardMouse mouse(*form);
    otak::BoardState& board = probe.inGame.gameBoard;
    int count = 0;
    auto game = [&count](const char* what, int settleMs = 300) {
        shoot(QString("game-%1-%2.png").arg(++count, 2, 10, QChar('0')).arg(what), settleMs);
    };
    auto computerDone = [&] {
        return session::isOver(board[otak::stage]) ||
               (board[otak::sideToMove] == 1 && !probe.game.computerThinking() && probe.inGame.animPhase == 0);
    };
    auto moveStarted = [&] { return probe.inGame.animPhase != 0 || session::isOver(board[otak::stage]); };

    form->Novice->click();
    game("start");
    const int column = mouse.designatingCell(0);
    mouse.hover(mouse.pointOf(column));
    game("pointing-at-a-column");
    mouse.clickEntry(0);
    game("computer-thinking", 0);
    waitFor(moveStarted);
    QTest::qWait(300);
    game("computer-moving");
    waitFor(computerDone);

    std::mt19937 rng(7);
    bool heldPiece = false, heldKas = false, choiceShown = false;
    while (!session::isOver(board[otak::stage])) {
        const std::int32_t stage = board[otak::stage];
        const otak::MoveList& list = otak::movesOf(board);
        if (session::isKasSelection(stage) && !heldPiece) {
            heldPiece = true;
            game("kas-selection");
            const session::MovePath path = session::movePath(board, list.entries[0]);
            const QPoint grip(-6, 5);
            mouse.press(mouse.pointOf(path.start) + grip);
            mouse.moveHeld(mouse.pointOf(path.start) + grip + QPoint(0, 14));
            game("holding-a-piece");
            mouse.moveHeld(mouse.pointOf(path.target) + grip);
            game("piece-over-its-landing");
            mouse.release(mouse.pointOf(path.target) + grip);
        } else if (stage == otak::KasMove && !heldKas) {
            heldKas = true;
            game("kas-move");
            const session::MovePath path = session::movePath(board, list.entries[0]);
            const QPoint grip(-6, 5);
            mouse.press(mouse.pointOf(path.start) + grip);
            mouse.moveHeld(mouse.pointOf(path.start) + grip + QPoint(10, 10));
            game("carrying-the-kas");
            mouse.moveHeld(mouse.pointOf(path.target) + grip);
            game("kas-over-a-landing");
            mouse.release(mouse.pointOf(path.target) + grip);
        } else if (session::isKasDrag(stage) && !choiceShown) {
            // A move with alternative captures, when there is one, to show the choice.
            int pick = std::uniform_int_distribution<int>(0, list.entryCount - 1)(rng);
            for (int i = 0; i < list.entryCount; ++i) {
                if (otak::countAlternatives(board, i) > 1) pick = i;
            }
            const session::MovePath path = session::movePath(board, list.entries[pick]);
            mouse.dragBy(mouse.pointOf(path.start), mouse.pointOf(path.target), QPoint(-6, 5));
        } else {
            mouse.playHumanMove(std::uniform_int_distribution<int>(0, list.entryCount - 1)(rng));
        }
        if (session::isChoice(board[otak::stage]) && board[otak::sideToMove] == 1) {
            if (!choiceShown) {
                choiceShown = true;
                QTest::qWait(400);  // the captures light up in turn
                game("choosing-a-capture");
            }
            mouse.clickEntry(0);
        }
        if (board[otak::sideToMove] == 1 && !session::isOver(board[otak::stage])) continue;
        waitFor(computerDone);
    }
    game("result");
    // The pointer resting on the round's score; a tool tip shows in the active window only.
    form->activateWindow();
    (void)QTest::qWaitForWindowActive(form);
    QCursor::setPos(form->gameResult->mapToGlobal(form->gameResult->rect().center()));
    waitFor([] { return QToolTip::isVisible(); }, 3000);
    game("score-tool-tip");
    QCursor::setPos(form->BoardDisplay->mapToGlobal(QPoint(2, 2)));
    QToolTip::hideText();

    // A game that ends with the computer to move, no capture left to it and 12 points still on
    // the board: it forfeits its captures, settled and told as any end is.
    board[otak::captured + 0] = 35;
    board[otak::captured + 1] = 40;
    board[otak::pointsLeft] = 12;
    board[otak::sideToMove] = 0;
    board[otak::stage] = otak::GameOver;
    form->HandOffTurn();
    game("forfeit");
}

void watchDemo(TForm1* form) {
    TForm1Probe probe(*form);
    form->DemoGame->click();
    waitFor([&] { return probe.game.computerThinking(); });
    shoot("demo-thinking.png", 0);
    waitFor([&] { return probe.inGame.animPhase != 0; });
    QTest::qWait(300);
    shoot("demo-moving.png");
    waitFor([&] { return probe.inGame.animPhase == 0; });
    shoot("demo-waiting.png");
    form->Novice->click();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    folder = argc > 1 ? argv[1] : ".";
    const bool malay = argc > 2 && QString(argv[2]) == "ms";

    if (argc > 3) plat::setProgramFolderForTesting(argv[3]);
    answerLanguage(malay);
    auto* form = new TForm1;
    auto* credits = new TPenyumbangForm;
    form->AttachCredits(credits);
    form->AttachTeacher(new TCikgu);
    form->show();
    // The games are changed under way for the pictures: nothing is asked, but where a picture
    // is of the question itself (asking_shots.h).
    TForm1Probe(*form).questionAnswer = [](const plat::Question&) { return plat::Reply::GoOn; };
    QTest::qWait(300);
    if (argc > 4 && QString(argv[4]) == "record") {
        shootRecord(*form, [](const QString& name) { shoot(name); });
        return 0;
    }
    if (argc > 4 && QString(argv[4]) == "asking") {
        shootAsking(*form, [](const QString& name) { shoot(name); });
        return 0;
    }
    if (argc > 4 && QString(argv[4]) == "prefs") {
        shootPreferences(*form, [](const QString& name) { shoot(name); });
        return 0;
    }
    if (argc > 4 && QString(argv[4]) == "refusals") {
        shootRefusals(*form, [](const QString& name) { shoot(name); });
        return 0;
    }
    if (argc > 4 && QString(argv[4]) == "numbers") {
        shootBoardNumbers(*form, [](const QString& name) { shoot(name); });
        return 0;
    }

    form->NewTheme->menu()->popup(form->mapToGlobal(QPoint(80, 20)));
    QTest::qWait(100);
    form->BoardTheme->action()->hover();
    QTimer::singleShot(100, [form] { form->NewTheme->menu()->setActiveAction(form->BoardTheme->action()); });
    shoot("options.png");
    form->NewTheme->menu()->close();
    form->HelpMenu->menu()->popup(form->mapToGlobal(QPoint(160, 20)));
    shoot("helpmenu.png");
    form->HelpMenu->menu()->close();
    form->NewGame->menu()->popup(form->mapToGlobal(QPoint(0, 20)));
    shoot("newgame-menu.png");
    form->NewGame->menu()->close();

    playGame(form);
    watchDemo(form);

    // Every file theme, board and pieces.
    for (int i = 1; i < form->BoardTheme->count(); ++i) {
        form->BoardTheme->item(i)->click();
        shoot(QString("theme%1.png").arg(i));
    }
    form->BoardTheme->item(0)->click();
    shootHighlights(*form, [](const QString& name) { shoot(name); });
    shootPlayModes(*form, [](const QString& name) { shoot(name); });
    shootRecord(*form, [](const QString& name) { shoot(name); });
    shootPreferences(*form, [](const QString& name) { shoot(name); });
    shootAsking(*form, [](const QString& name) { shoot(name); });
    shootBoardNumbers(*form, [](const QString& name) { shoot(name); });
    shootRefusals(*form, [](const QString& name) { shoot(name); });

    // Large counts in the score panel.
    TForm1Probe probe(*form);
    probe.inGame.computerWins = 123;
    probe.inGame.humanWins = 4567;
    probe.inGame.computerTotal = 12345;
    probe.inGame.humanTotal = 123456;
    probe.inGame.gameBoard[otak::captured + 0] = 118;
    probe.inGame.gameBoard[otak::captured + 1] = 120;
    form->SintakNote->setText(malay ? "Sudah 12 kali" : "Number of undos: 12");
    form->modePanel->hide();
    form->scorePanel->show();
    form->mainLagiButton->show();
    form->UpdateScoreboard();
    shoot("score.png");

    // Guided play on a fresh game: the teacher's words and its highlighted column.
    form->corakListBoxClick(nullptr);
    form->JumpaCikgu->action()->trigger();
    QTest::qWait(700);
    shoot("teacher.png");

    // Author mode by the hot spots, then the three copy keys.
    credits->show();
    QTest::qWait(200);
    for (int spot : {1, 2, 2, 1, 2, 1}) {
        QTest::mouseClick(spot == 1 ? credits->PaintBox1 : credits->PaintBox2, Qt::LeftButton);
    }
    credits->hide();
    for (auto [key, name] : {std::pair{Qt::Key_C, "diagram.png"}, std::pair{Qt::Key_E, "diagram-title.png"},
                             std::pair{Qt::Key_D, "board.png"}}) {
        QTest::keyClick(form, key, Qt::ControlModifier);
        const QMimeData* offer = QGuiApplication::clipboard()->mimeData();
        QImage copied;
        if (offer) copied.loadFromData(offer->data("image/png"), "PNG");
        copied.save(folder + "/" + name);
        std::printf("wrote %s (%s)\n", qPrintable(folder + "/" + name),
                    offer ? qPrintable(offer->formats().join(", ")) : "nothing on the clipboard");
    }
    form->JumpaCikgu->action()->trigger();

    closeModalLater("about.png");
    form->PerihalMenuClick(nullptr);
    closeModalLater("credits.png");
    form->PenyumbangMenuClick(nullptr);
    return 0;
}
