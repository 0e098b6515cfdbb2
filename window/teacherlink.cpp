// Guided play: the menu item that shows and hides the teacher window, and the teacher's
// view of this window at each heartbeat step (the position, the gesture's move, the
// language, the first-move button's caption and the highlight counter).
#include <QPlainTextEdit>

#include "window/gui.h"
#include "guidance/teacher.h"

void TForm1::JumpaCikguClick(QObject*) {
    JumpaCikgu->setChecked(!JumpaCikgu->checked());
    if (Cikgu) Cikgu->ShowForGuidedPlay(JumpaCikgu->checked(), pos(), melayu);
}

void TForm1::refreshTeacher() {
    if (!Cikgu || !gameBoard) return;
    TeacherSight sight;
    sight.position = gameBoard;
    sight.selectedMove = selectedMove;
    sight.melayu = melayu;
    sight.buttonCaption = computerPlayButton->text();
    sight.highlightStep = Timer->tag();
    sight.markCell = [this](int cell) { MarkCell(cell); };
    sight.markMove = [this](int entry) { MarkMove(entry); };
    sight.unmarkAll = [this] { UnmarkAll(); };
    Cikgu->refreshTeacher(sight);
    Timer->setTag(sight.highlightStep);
}

void TForm1::AttachTeacher() {
    if (!Cikgu) return;
    cikguSays = Cikgu->CikguSays;
    cikguRefresh = [this] { refreshTeacher(); };
}
