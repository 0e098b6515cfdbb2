/*
 * Binds references to the window's own fields, so tests read and change the live values, and a
 * probe must not outlive its form.
 */
#include "tests/support/form_probe.h"

TForm1Probe::TForm1Probe(TForm1& f)
    : form(f),
      game(f.game),
      inGame(f.game),
      boardView(f.boardView),
      boardBitmap(f.boardView.boardBitmap_),
      frontBitmap(f.boardView.frontBitmap_),
      fullRedraw(f.boardView.fullRedraw_),
      flashForm(f.flashForm),
      melayu(f.melayu),
      themePiecePaths(f.themePiecePaths),
      themeBoardPaths(f.themeBoardPaths),
      splashMark(f.splashMark),
      cikguSays(f.cikguSays),
      cikguRefresh(f.cikguRefresh),
      memoTrace(f.memoTrace),
      spriteSheet(f.spriteSheet),
      cikgu(f.cikgu),
      credits(f.credits),
      questionAnswer(f.questionAnswer) {}

// The changes awaitChoice returns go straight to the form's Show, the same way show passes them.
void TForm1Probe::awaitReply() { form.Show(game.awaitChoice()); }

void TForm1Probe::show(session::Changes changes) { form.Show(changes); }
