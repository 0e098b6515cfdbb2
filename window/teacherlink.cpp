// Guided play: the menu item that shows and hides the teacher window, and the teacher's
// view of the game at each heartbeat step (the position, the gesture's move, the language,
// the first-move button's caption and the highlight counter). The teacher marks cells and
// moves the counter on through the game's own calls.
#include <QPlainTextEdit>

#include "guidance/penyumbang.h"
#include "guidance/teacher.h"
#include "window/gui.h"

void TForm1::JumpaCikguClick(QObject*) {
    JumpaCikgu->setChecked(!JumpaCikgu->checked());
    if (cikgu) cikgu->ShowForGuidedPlay(JumpaCikgu->checked(), pos(), melayu);
}

void TForm1::refreshTeacher() {
    if (!cikgu || !game.started()) return;
    TeacherSight sight;
    sight.position = &game.position();
    sight.selectedMove = game.selectedMove();
    sight.melayu = melayu;
    sight.buttonCaption = computerPlayButton->text();
    sight.highlightStep = game.highlightStep();
    sight.to.keys = game.keysUsedLast();
    if (game.twoPlayers()) {
        sight.to.name = game.position()[otak::sideToMove] == 0 ? Say("Pemain atas", "Top player")
                                                               : Say("Pemain bawah", "Bottom player");
    }
    sight.markCell = [this](int cell) { game.MarkCell(cell); };
    sight.markMove = [this](int entry) { game.MarkMove(entry); };
    sight.unmarkAll = [this] { game.UnmarkAll(); };
    cikgu->refreshTeacher(sight);
    game.setHighlightStep(sight.highlightStep);
}

void TForm1::AttachTeacher(TCikgu* teacher) {
    cikgu = teacher;
    if (!cikgu) return;
    cikguSays = cikgu->CikguSays;
    cikguRefresh = [this] { refreshTeacher(); };
    // The words have no label of their own for a screen reader to name them by.
    FollowLanguage([this] {
        if (cikgu) cikgu->CikguSays->setAccessibleName(Say("Kata cikgu", "The teacher's words"));
    });
}

void TForm1::AttachCredits(TPenyumbangForm* form) {
    credits = form;
    if (!credits) return;
    credits->onRepliesSwitched = [this](bool replies) {
        game.setComputerReplies(replies);
        UpdateStatusLine();
    };
}
