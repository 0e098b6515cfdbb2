#include "tests/support/form_probe.h"

#include "session/thinker.h"

TForm1Probe::TForm1Probe(TForm1& f)
    : form(f),
      computerName(f.computerName),
      corakIndex(f.corakIndex),
      gameBoard(f.gameBoard),
      targetCanvas(f.targetCanvas),
      boardBitmap(f.boardBitmap),
      frontBitmap(f.frontBitmap),
      fullRedraw(f.fullRedraw),
      drawnCodes(f.drawnCodes),
      cellSize(f.cellSize),
      demoRunning(f.demoRunning),
      sintakCount(f.sintakCount),
      computerTotal(f.computerTotal),
      humanTotal(f.humanTotal),
      savedComputerTotal(f.savedComputerTotal),
      savedHumanTotal(f.savedHumanTotal),
      computerWins(f.computerWins),
      humanWins(f.humanWins),
      savedComputerWins(f.savedComputerWins),
      savedHumanWins(f.savedHumanWins),
      lastResult(f.scoreboard.lastResult),
      dropCell(f.dropCell),
      liftedCode(f.liftedCode),
      selectedMove(f.selectedMove),
      dragged(f.dragged),
      flashForm(f.flashForm),
      melayu(f.melayu),
      timeMark(f.timeMark),
      animPhase(f.animPhase),
      animFromX(f.animFromX),
      animFromY(f.animFromY),
      animToX(f.animToX),
      animToY(f.animToY),
      glideLastX(f.glideLastX),
      glideLastY(f.glideLastY),
      themePiecePaths(f.themePiecePaths),
      themeBoardPaths(f.themeBoardPaths),
      splashMark(f.splashMark),
      cikguSays(f.cikguSays),
      cikguRefresh(f.cikguRefresh),
      memoTrace(f.memoTrace) {}

void TForm1Probe::awaitReply() {
    if (!form.ComputerThinking()) return;
    const unsigned job = form.thinker->job();
    form.thinker->wait();
    form.ComputerChoiceReady(job);
}
