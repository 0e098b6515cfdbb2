// Games and the scoreboard, driven through the real buttons, list and menu: settling a
// finished game once, undo, the opponent menu, and the controls before the first capture.
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "tests/window/window_fixture.h"

namespace windowtest {
namespace {

// The tests reach a finished game in two ways: play and playToTheEnd make real moves and let the
// hand-off settle the game, while endGame only writes the figures of an ending and leaves the
// settling to a call of UpdateScoreboard.
class Scoreboard : public WindowTest {
protected:
    // A move made the way the board's handlers make it: unmarked cells, the engine and the
    // game's record, the panels swapped at the game's first capture, then the hand-off.
    void play(int entry) {
        probe->game.UnmarkAll();
        otak::playMove(probe->inGame.record, board(), entry);
        // The stage is OpeningSecond right after the first capture, so the panels are swapped once
        // in a game. The controls for choosing a pattern give way to the score.
        if (board()[otak::stage] == otak::OpeningSecond) {
            form->scorePanel->show();
            form->modePanel->hide();
            form->mainLagiButton->hide();
        }
        // The hand-off also settles a game that has just ended. Waiting for the reply afterwards
        // matters to playToTheEnd, whose next move is taken from the list of the position then on
        // the board.
        form->HandOffTurn();
        probe->awaitReply();
    }

    // Plays the first listed move (the first capture of a choice) until the game ends.
    void playToTheEnd() {
        while (board()[otak::stage] != otak::Scored) {
            // A board left at GameOver would keep the loop going with no game to play, so it stops
            // here. The assertion leaves only this helper, not the test that called it.
            ASSERT_NE(board()[otak::stage], otak::GameOver) << "the hand-off settles the ended game";
            play(0);
        }
    }

    void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

    // Rows count from 0, so row 2 is pattern 3. The row is scrolled into view first, because its
    // rectangle is given in the viewport's coordinates and could lie outside it. The click goes to
    // the viewport, the widget that receives a Qt list's mouse events.
    void clickRow(int row) {
        plat::ListBox* list = form->corakListBox;
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    // An ended game: `captured` points each, `left` still on the board, `side` to move.
    void endGame(int computer, int human, int left, int side) {
        // Index 0 is the computer and 1 the human. The cells stay as they were, so the figures
        // need not add up to the 180 points of a full board: endGame(40, 50, 3, 1) makes only 93.
        board()[otak::captured + 0] = computer;
        board()[otak::captured + 1] = human;
        board()[otak::pointsLeft] = left;
        board()[otak::sideToMove] = side;
        board()[otak::stage] = otak::GameOver;
    }

    QString text(QLabel* label) { return label->text(); }
};

TEST_F(Scoreboard, ADrawnGameAddsToBothTotalsAndNoWin) {
    TForm1& w = start(Answer::English);
    endGame(60, 60, 0, 1);
    w.UpdateScoreboard();
    EXPECT_EQ(board()[otak::stage], otak::Scored);
    EXPECT_EQ(probe->inGame.computerTotal, 60);
    EXPECT_EQ(probe->inGame.humanTotal, 60);
    EXPECT_EQ(probe->inGame.computerWins, 0);
    EXPECT_EQ(probe->inGame.humanWins, 0);
    EXPECT_EQ(text(w.gameResult), "60 - 60");
    EXPECT_EQ(text(w.computerWin), "Win: 0");
    EXPECT_EQ(text(w.humanTotalEat), "Total Capture: 60");
    EXPECT_FALSE(w.mainLagiButton->isHidden());
}

// The human is to move with 3 points left, so the human's 50 go to the computer: 40 + 50 = 90
// against 0. The 3 points on the board go to neither side.
TEST_F(Scoreboard, TheSideToMoveForfeitsItsCapturesWhenPointsAreLeft) {
    TForm1& w = start(Answer::Malay);
    endGame(40, 50, 3, 1);
    w.UpdateScoreboard();
    EXPECT_EQ(probe->inGame.computerTotal, 90);
    EXPECT_EQ(probe->inGame.humanTotal, 0);
    EXPECT_EQ(probe->inGame.computerWins, 1);
    EXPECT_EQ(probe->inGame.humanWins, 0);
    EXPECT_EQ(text(w.gameResult), "90 - 0") << "the computer's figure first";
    EXPECT_EQ(text(w.computerWin), "Menang: 1");
    EXPECT_EQ(text(w.humanWin), "Menang: 0");
    EXPECT_EQ(text(w.computerTotalEat), "Jumlah Makan: 90");
}

TEST_F(Scoreboard, AGameIsSettledOnceHoweverOftenItIsRefreshed) {
    TForm1& w = start();
    endGame(70, 50, 0, 0);
    w.UpdateScoreboard();
    // A marker text: if the second refresh wrote the labels again, it would be replaced by "Win:
    // 1" or its Malay form. The first refresh has already taken the stage from GameOver to Scored.
    w.computerWin->setText("untouched");
    w.UpdateScoreboard();
    EXPECT_EQ(probe->inGame.computerTotal, 70);
    EXPECT_EQ(probe->inGame.humanTotal, 50);
    EXPECT_EQ(probe->inGame.computerWins, 1);
    EXPECT_EQ(text(w.computerWin), "untouched") << "a settled game changes nothing, not even the labels";
}

TEST_F(Scoreboard, TheDemoSettlesWithoutOfferingPlayAgain) {
    TForm1& w = start();
    probe->inGame.demoRunning = true;
    // Hidden by hand first, so that finding it hidden afterwards means the settling did not show
    // it.
    w.mainLagiButton->hide();
    endGame(70, 50, 0, 0);
    w.UpdateScoreboard();
    EXPECT_EQ(probe->inGame.computerWins, 1);
    EXPECT_TRUE(w.mainLagiButton->isHidden());
}

// The expected notes after one and after two undos, in the language that the answer chooses.
struct UndoCase {
    Answer answer;
    const char* firstNote;
    const char* secondNote;
};

class Undo : public Scoreboard, public ::testing::WithParamInterface<UndoCase> {};

// Plays two whole games, so that the score at the start of the second is not zero. Undoing the end
// of the second must bring back the first game's figures and not an empty scoreboard.
TEST_P(Undo, PutsTheScoreBackToTheStartOfTheGameAndCountsTheUndos) {
    TForm1& w = start(GetParam().answer);
    playToTheEnd();
    const int wins[2] = {probe->inGame.computerWins, probe->inGame.humanWins};
    const int totals[2] = {probe->inGame.computerTotal, probe->inGame.humanTotal};
    // With totals of zero, going back to the start of the game would look the same as clearing the
    // score.
    ASSERT_GT(totals[0] + totals[1], 0);

    click(w.mainLagiButton);
    EXPECT_EQ(w.windowTitle(), "Rimbul Emas: Awan Mengandung Hujan");
    EXPECT_EQ(probe->inGame.computerTotal, totals[0]) << "play again keeps the score";
    playToTheEnd();
    // The second game has to change the totals, or the checks after the undo would pass without
    // anything being put back.
    ASSERT_NE(probe->inGame.computerTotal + probe->inGame.humanTotal, totals[0] + totals[1]);
    ASSERT_FALSE(w.mainLagiButton->isHidden());

    click(w.sintakButton);
    EXPECT_TRUE(w.mainLagiButton->isHidden());
    EXPECT_NE(board()[otak::stage], otak::Scored);
    EXPECT_EQ(probe->inGame.computerWins, wins[0]);
    EXPECT_EQ(probe->inGame.humanWins, wins[1]);
    EXPECT_EQ(probe->inGame.computerTotal, totals[0]);
    EXPECT_EQ(probe->inGame.humanTotal, totals[1]);
    // The space before the number makes the whole figure count: a label ending in "150" also ends
    // in "50", but not in " 50". It also lets one check serve both languages.
    EXPECT_TRUE(text(w.humanTotalEat).endsWith(" " + QString::number(totals[1])));
    EXPECT_EQ(text(w.SintakNote), GetParam().firstNote);
    // The second undo goes further back in the same game, so the count goes on from 1 to 2.
    click(w.sintakButton);
    EXPECT_EQ(text(w.SintakNote), GetParam().secondNote);
    EXPECT_EQ(probe->inGame.sintakCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Window, Undo,
                         ::testing::Values(UndoCase{Answer::Malay, "Sudah 1 kali", "Sudah 2 kali"},
                                           UndoCase{Answer::English, "Number of undos: 1", "Number of undos: 2"}),
                         [](const ::testing::TestParamInfo<UndoCase>& info) { return answerName(info.param.answer); });

TEST_F(Scoreboard, UndoBackToTheFirstStageStartsThePatternAgain) {
    TForm1& w = start();
    // Set before the pattern is chosen, so that the new game begins with 5 and 7 as its score and
    // the undo has something other than zero to keep.
    probe->inGame.computerTotal = 5;
    probe->inGame.humanTotal = 7;
    clickRow(2);  // pattern 3, score kept
    play(0);      // the human's opening capture
    ASSERT_EQ(board()[otak::stage], otak::OpeningSecond);
    ASSERT_FALSE(w.scorePanel->isHidden());
    ASSERT_TRUE(w.modePanel->isHidden());

    click(w.sintakButton);
    EXPECT_EQ(board()[otak::stage], otak::OpeningFirst);
    EXPECT_EQ(board()[otak::sideToMove], 1);
    EXPECT_EQ(board()[otak::pointsLeft], 180);
    EXPECT_TRUE(w.scorePanel->isHidden());
    EXPECT_FALSE(w.modePanel->isHidden());
    // Going back to the first stage begins the pattern afresh, so it is not counted as an undo:
    // the note is empty and the count is 0, unlike an undo later in the game.
    EXPECT_EQ(text(w.SintakNote), "");
    EXPECT_EQ(probe->inGame.sintakCount, 0);
    EXPECT_EQ(probe->inGame.corakIndex, 2);
    EXPECT_EQ(w.windowTitle(), "Rimbul Emas: " + QString::fromLatin1(otak::patternTable[2].name));
    EXPECT_EQ(probe->inGame.computerTotal, 5);
    EXPECT_EQ(probe->inGame.humanTotal, 7);
}

TEST_F(Scoreboard, LawanBelacanSetsLevelNamesAndStartsTheScoreAgain) {
    TForm1& w = start(Answer::Malay);
    // Wins, totals and the demo flag are given values that differ from a fresh start, so that the
    // reset can be seen.
    probe->inGame.computerWins = probe->inGame.humanWins = 3;
    probe->inGame.computerTotal = probe->inGame.humanTotal = 100;
    probe->inGame.demoRunning = true;
    w.Master->action()->trigger();
    EXPECT_EQ(probe->game.level(), 2);
    EXPECT_EQ(std::string(session::personaName(probe->game.opponentLevel())), "Belacan");
    EXPECT_EQ(w.computerCard->title(), "Belacan");
    EXPECT_EQ(w.humanCard->title(), "Jalama");
    EXPECT_EQ(w.computerPlayButton->text(), "Belacan, Main Tah Dulu");
    EXPECT_FALSE(probe->inGame.demoRunning);
    // None of these figures can be negative, so a sum of 0 means that the four of them are 0.
    EXPECT_EQ(
        probe->inGame.computerWins + probe->inGame.humanWins + probe->inGame.computerTotal + probe->inGame.humanTotal,
        0);
    // The saved figures have to be cleared with the live ones, or the score against the former
    // opponent would remain in them.
    EXPECT_EQ(probe->game.scoreboard().savedComputerTotal + probe->game.scoreboard().savedHumanTotal +
                  probe->game.scoreboard().savedComputerWins + probe->game.scoreboard().savedHumanWins,
              0);
}

struct OpponentCase {
    // A pointer to member, so that the table can name a menu item before any window exists; the
    // test joins it to its own window with the .* operator.
    plat::MenuItem* TForm1::*item;
    int level;
    const char* english;
};

class Opponents : public Scoreboard, public ::testing::WithParamInterface<OpponentCase> {};

TEST_P(Opponents, EachItemSetsItsLevelAndName) {
    TForm1& w = start(Answer::English);
    (w.*(GetParam().item))->action()->trigger();
    EXPECT_EQ(probe->game.level(), GetParam().level);
    EXPECT_EQ(w.computerPlayButton->text(), QString(GetParam().english) + ", You Move First");
    EXPECT_EQ(w.humanCard->title(), "Human");
}

// The English name is also the suffix of the test's name, so it must remain a single word of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Window, Opponents,
    ::testing::Values(OpponentCase{&TForm1::Cakoi, 0, "Cakoi"}, OpponentCase{&TForm1::Novice, 1, "Ambuyat"},
                      OpponentCase{&TForm1::Master, 2, "Belacan"}, OpponentCase{&TForm1::GrandMaster, 3, "Cincaluk"}),
    [](const ::testing::TestParamInfo<OpponentCase>& info) { return std::string(info.param.english); });

// Puts the demo's state in by hand and calls StartGame to bring the controls into line with it,
// then tries to change the mode and the pattern as a player would.
TEST_F(Scoreboard, DuringTheDemoTheKasButtonsAndPatternListFollowTheDemo) {
    TForm1& w = start();
    probe->inGame.demoRunning = true;
    probe->inGame.corakIndex = 5;
    w.corakListBox->setItemIndex(5);
    // A kasJump of 0 goes with mainSorongButton and 1 with mainLompatButton.
    probe->inGame.gameBoard.rules.kasJump = 0;
    w.StartGame(false);
    EXPECT_TRUE(w.computerPlayButton->isHidden());
    EXPECT_TRUE(w.sintakButton->isHidden());
    // The cards name the persona playing each side, by its half.
    EXPECT_EQ(w.computerCard->title(), "Belacan, top side");
    EXPECT_EQ(w.humanCard->title(), "Belacan, bottom side");

    // A click checks a radio button by itself, so the window has to set the buttons back as well
    // as leave the rule alone.
    click(w.mainLompatButton);
    EXPECT_TRUE(w.mainSorongButton->isChecked()) << "the player's click is undone";
    EXPECT_FALSE(w.mainLompatButton->isChecked());
    EXPECT_EQ(probe->game.rules().kasJump, 0);

    // The opposite mode, to show that the buttons follow the rules and are not simply held on
    // mainSorongButton.
    probe->inGame.gameBoard.rules.kasJump = 1;
    w.StartGame(false);
    EXPECT_TRUE(w.mainLompatButton->isChecked()) << "the buttons show the demo's mode";

    play(0);  // something to lose if the game restarts
    // The capture just made swapped the panels, so they are swapped back by hand before a row of
    // the list is clicked.
    w.scorePanel->hide();
    w.modePanel->show();
    // Row 9 differs from the demo's pattern 5, so a click that was obeyed would show in the list,
    // the index and the title.
    clickRow(9);
    EXPECT_EQ(w.corakListBox->itemIndex(), 5);
    EXPECT_EQ(probe->inGame.corakIndex, 5);
    EXPECT_EQ(w.windowTitle(), "Rimbul Emas: " + QString::fromLatin1(otak::patternTable[5].name));
    EXPECT_EQ(board()[otak::stage], otak::OpeningFirst) << "the demo's game starts again on its own pattern";
}

TEST_F(Scoreboard, ControlsBeforeTheFirstCapture) {
    TForm1& w = start();
    // A marker for the score: it has to outlast the change of pattern and both changes of the
    // opening rule below.
    probe->inGame.computerTotal = 11;

    clickRow(3);
    EXPECT_EQ(probe->inGame.corakIndex, 3);
    EXPECT_EQ(w.windowTitle(), "Rimbul Emas: " + QString::fromLatin1(otak::patternTable[3].name));
    EXPECT_EQ(probe->inGame.computerTotal, 11);

    probe->inGame.sintakCount = 4;  // a new game would set it back to 0
    click(w.mainLompatButton);
    EXPECT_EQ(probe->game.rules().kasJump, 1);
    EXPECT_TRUE(w.RimbulEmas->isChecked()) << "the opening rule is a group of its own";
    click(w.mainSorongButton);
    EXPECT_EQ(probe->game.rules().kasJump, 0);
    EXPECT_EQ(probe->inGame.sintakCount, 4) << "the kas mode starts no new game";

    // Unlike the kas mode, the opening rule starts a new game. The undo count falls from 4 to 0,
    // while pattern 3 and the score are kept.
    click(w.RimbulAsli);
    EXPECT_EQ(probe->game.rules().openingRule, 1);
    EXPECT_EQ(probe->inGame.sintakCount, 0);
    EXPECT_EQ(probe->inGame.corakIndex, 3);
    click(w.RimbulEmas);
    EXPECT_EQ(probe->game.rules().openingRule, 0);
    EXPECT_EQ(probe->inGame.computerTotal, 11);
}

TEST_F(Scoreboard, TheComputerMayMoveFirst) {
    TForm1& w = start(Answer::English);
    QPlainTextEdit teacher;
    teacher.setPlainText("Capture one of the indicated columns of pieces");
    probe->cikguSays = &teacher;
    // Marks a move first, so that the loop below can show that the hand-off took the marks away.
    probe->game.MarkMove(0);
    click(w.computerPlayButton);
    // The reply is not awaited here, so the board is looked at while it is the computer's turn.
    EXPECT_EQ(board()[otak::sideToMove], 0);
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        // unmarkedCode gives a cell's code without its mark, so the two are equal only where no
        // mark is left.
        EXPECT_EQ(board()[otak::cells + cell], otak::unmarkedCode(board()[otak::cells + cell])) << cell;
    }
    EXPECT_EQ(teacher.toPlainText(), "") << "the hand-off empties the teacher's text";
    EXPECT_EQ(text(w.computerWin), "Win: 0") << "and refreshes the scoreboard";
    // The teacher is a local widget that is destroyed when the test returns, so the pointer to it
    // is cleared before then.
    probe->cikguSays = nullptr;
}

}  // namespace
}  // namespace windowtest
