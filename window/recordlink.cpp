// The record window from the main window's side: its menu item at the end of the Help menu,
// the record window made and told of every change the window shows, the past position it
// picks painted on the board under a band that says so, its "Play from here" played on the
// game, and its finished review kept with the game. While a past position is shown the board
// takes no move: its pointer and keys are the record window's browsing, and the live game
// goes on underneath.
#include <QKeyEvent>
#include <QLabel>
#include <QWindow>

#include "window/gui.h"
#include "window/recordform.h"

namespace {

// The band's words carry a dash beyond Latin-1.
QString words(bool melayu, const char* malay, const char* english) {
    return QString::fromUtf8(melayu ? malay : english);
}

}  // namespace

void TForm1::RecordFormDeleter::operator()(TRekodForm* form) const { delete form; }

// The ways out that pass the window by stop every search it owns: the game's and the review's.
void TForm1::StopThinking() {
    game.stopThinking();
    if (recordForm) recordForm->stopReviewAtExit();
}

void TForm1::AskToStopThinking() {
    game.askToStopThinking();
    if (recordForm) recordForm->askReviewToStop();
}

void TForm1::SetUpRecord() {
    RekodMenu = new plat::MenuItem(Say("Rekod Permainan", "Game Record"), this);
    RekodMenu->setObjectName("RekodMenu");
    RekodMenu->onClick = [this](QObject* sender) { RekodMenuClick(sender); };
    HelpMenu->add(new plat::MenuItem("-", this));
    HelpMenu->add(RekodMenu);
    RekodMenu->setShortcut(Qt::CTRL | Qt::Key_R);
    // "Re&kod Permainan", "Game &Record": letters no other item of the menu has.
    RekodMenu->setMnemonicAt(melayu ? 2 : 5);
    addAction(RekodMenu->action());

    // A window of its own, not one of this window's widgets; kept above it by the window
    // system once shown (its transient parent).
    recordForm.reset(new TRekodForm(game));
    recordForm->setLanguage(melayu);
    recordForm->onShownChanged = [this] {
        ShowPastBand();
        BoardDisplayPaint(nullptr);
    };
    recordForm->onPlayFromHere = [this](int moves) { Show(game.takeBackTo(moves)); };
    recordForm->onReviewed = [this](const otak::GameRecord& record, std::vector<otak::MoveReview> review) {
        game.setReview(record, std::move(review));
    };

    pastBand = new QLabel(BoardDisplay);
    pastBand->setObjectName("pastBand");
    pastBand->setAlignment(Qt::AlignCenter);
    pastBand->setAttribute(Qt::WA_TransparentForMouseEvents);
    pastBand->setStyleSheet(
        "QLabel { background: rgba(18, 24, 36, 220); color: #ffe08a; border: 1px solid rgba(255, 224, 138, 170);"
        " border-radius: 10px; padding: 0px 12px; font-weight: bold; }");
    pastBand->hide();
}

void TForm1::RekodMenuClick(QObject*) {
    if (!recordForm) return;
    recordForm->winId();
    if (QWindow* handle = recordForm->windowHandle()) handle->setTransientParent(windowHandle());
    recordForm->showBeside(frameGeometry());
}

bool TForm1::ShowingPast() const { return recordForm && recordForm->shownMoves() >= 0; }

const otak::BoardState& TForm1::ShownPosition() const {
    return ShowingPast() ? recordForm->pastPosition() : game.position();
}

void TForm1::FollowRecord(session::Changes changes) {
    if (recordForm) recordForm->follow(changes);
}

void TForm1::PaintShownBoard() {
    if (ShowingPast()) {
        boardView.paintPosition(recordForm->pastPosition(), recordForm->pastBoardMarks(), game, *BoardDisplay);
    } else {
        boardView.paint(game, *BoardDisplay);
    }
}

void TForm1::ShowPastBand() {
    if (!ShowingPast()) {
        pastBand->hide();
        return;
    }
    const int moves = recordForm->shownMoves();
    const int count = game.record().moveCount;
    const QString text =
        moves == 0 ? words(melayu, "Kedudukan lalu: mula permainan \u2014 permainan diteruskan",
                           "Past position: the start \u2014 the game goes on")
                   : words(melayu, "Kedudukan lalu: selepas langkah %1 daripada %2 \u2014 permainan diteruskan",
                           "Past position: after move %1 of %2 \u2014 the game goes on")
                         .arg(moves)
                         .arg(count);
    pastBand->setText(text);
    // In the margin above the top row, clear of the pieces.
    const int cell = game.cellSize();
    const int side = session::boardSide(cell);
    const int height = std::min(24, cell / 2 + 2);
    pastBand->setGeometry(cell / 2, std::max(2, (cell - 14 - height) / 2), side - cell, height);
    pastBand->show();
    pastBand->raise();
}

bool TForm1::PastKeyPress(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        recordForm->browseKey(event.key());
        return true;
    case Qt::Key_Escape:
        recordForm->showLive();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return true;  // no move is made on a past position
    default:
        return false;
    }
}
