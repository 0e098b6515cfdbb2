// What the window does again at every change of the game, beside showing it.
//
// The pointer: the board learns where the pointer is only when it moves, and a change of the
// game under a still pointer (a new game, an undo, the computer's move done) leaves the game
// pointing at nothing, so that a click there did nothing until the pointer moved. The game is
// told the pointer's point again after such a change, as if it had just moved there.
//
// The demo: it plays patterns, kas-selection modes and board themes of its own; once it ends
// the game has the player's pattern and mode again (the session gives them back), and the
// window shows them and puts the player's theme back.
//
// The result summary: shown when a game that was being played ends (not one opened at its
// end, nor the demo's), and taken away by a new game or an undo.
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include "window/gui.h"
#include "window/recordform.h"
#include "window/resultform.h"
#include "window/resultwords.h"

session::Changes TForm1::FollowGame(session::Changes changes) {
    using namespace session;
    // The player's theme is noted as the demo starts, before it cycles through its own.
    if (!demoShown && game.demoRunning()) NotePlayersTheme();
    if (demoShown && !game.demoRunning()) GiveBackAfterDemo();
    demoShown = game.demoRunning();
    if (!(changes & (GameStarted | Undone | TurnHandedOn))) return NothingChanged;
    // Only a pointer resting on the board, with nothing in the hand, and not after the keys.
    if (boardPointer.x() < 0 || !BoardDisplay->underMouse() || ShowingPast()) return NothingChanged;
    if (game.ignoresPlayer() || game.playerHolds() || game.keysUsedLast()) return NothingChanged;
    return game.moveTo({boardPointer.x(), boardPointer.y()});
}

void TForm1::NoteBoardPointer(int x, int y) { boardPointer = QPoint(x, y); }

void TForm1::NotePlayersTheme() {
    playerBoardTheme = playerPieceTheme = -1;
    for (int i = 0; i < BoardTheme->count(); ++i) {
        if (BoardTheme->item(i)->checked()) playerBoardTheme = i;
    }
    for (int i = 0; i < PieceTheme->count(); ++i) {
        if (PieceTheme->item(i)->checked()) playerPieceTheme = i;
    }
}

void TForm1::GiveBackAfterDemo() {
    // The options show the game's pattern and mode before the new game's panels read them
    // back; their handlers would start a game of their own.
    corakListBox->setItemIndex(game.corakIndex());
    {
        const QSignalBlocker sliding(mainSorongButton), jumping(mainLompatButton);
        (game.rules().kasJump == 0 ? mainSorongButton : mainLompatButton)->setChecked(true);
    }
    // The player's board (with its pieces), then pieces of another theme if so chosen.
    if (playerBoardTheme >= 0 && playerBoardTheme < BoardTheme->count() &&
        !BoardTheme->item(playerBoardTheme)->checked()) {
        BoardTheme->item(playerBoardTheme)->click();
    }
    if (playerPieceTheme >= 0 && playerPieceTheme < PieceTheme->count() &&
        !PieceTheme->item(playerPieceTheme)->checked()) {
        PieceTheme->item(playerPieceTheme)->click();
    }
}

// ---- The result summary ---------------------------------------------------------------------

void TForm1::SetUpResult() {
    resultForm = new TKeputusanForm(this);
    resultForm->onPlayAgain = [this] { mainLagiButtonClick(nullptr); };
    resultForm->onReview = [this] {
        RekodMenuClick(nullptr);
        if (recordForm && recordForm->reviewOffered()) recordForm->startReview();
    };
    // The main window's keys of a game's end work from the summary too.
    for (plat::MenuItem* item : {MainBaruMenu, SintakMenu, KeluarMenu, RekodMenu}) {
        if (item) resultForm->addAction(item->action());
    }
}

void TForm1::FollowResult(session::Changes changes) {
    using namespace session;
    if (!resultForm) return;
    if (changes & (GameStarted | Undone)) resultForm->hide();
    if (!(changes & GameSettled) || changes & GameStarted || game.demoRunning()) return;
    ShowResult();
}

void TForm1::ShowResult() {
    statusline::Moment moment;
    moment.twoPlayers = game.twoPlayers();
    moment.byHand = !game.computerReplies() && !game.twoPlayers();
    moment.opponent = ComputerName();
    moment.result = game.scoreboard().lastResult;
    moment.hintsUsed = game.hintsUsed();
    resultForm->showResult(resultwords::compose(moment, melayu), melayu);
}
