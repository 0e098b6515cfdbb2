// The computer's turn on the real window, on the test's clock: when the hand-off lets the
// computer choose, the press, the glide onto the target, the blinking captures and the
// release at the first step after more than a second; the player's mouse kept out of the
// animation and the demo; the demo's pace and its next game; and the heartbeat's highlight,
// which repaints only when something changed.
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "tests/window/play_fixture.h"

namespace windowtest {
namespace {

// Drives the computer's turn by hand and watches it through the probe. A test brings the board to
// a stage, starts the hand-off with a button, a human move or HandOffTurn, and lets awaitReply
// bring the choice. From there step advances playNow and gives a heartbeat, and animPhase goes
// from 0 (idle) to 1 (move chosen), 2 (gliding), 3 (captures blinking) and back to 0. The phases
// are timed from timeMark, so tests that count milliseconds set or read it first. Once the
// computer has chosen, its move is entry 0 of the board's move list.
class Turn : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        startPlaying();
    }

    // Looks at the live board codes of the entry's captures, so the answer changes with each
    // blink. An entry that captures nothing counts as marked, because the loop finds no cell to
    // object to.
    bool marked(const otak::MoveEntry& entry) {
        for (int c = 0; c < entry.cellCount; ++c) {
            const std::int32_t code = board()[otak::cells + entry.cells[c]];
            if (code != otak::MarkedOnePoint && code != otak::MarkedTwoPoint) return false;
        }
        return true;
    }

    // The player's own mouse all over the board: presses, drags, releases and clicks.
    void flailAtTheBoard() {
        // The list is built before the first gesture, so both kas cells are the ones held at the
        // call, even if a gesture were to change the board.
        for (int cell :
             {otak::cellAt(9, 3), otak::cellAt(2, 5), board()[otak::kasCell + 1], board()[otak::kasCell + 0]}) {
            // A kasCell entry can be negative, and then there is no cell to point at.
            if (cell < 0) continue;
            hover(pointOf(cell));
            press(pointOf(cell));
            moveHeld(pointOf(cell) + QPoint(44, 0));
            release(pointOf(cell) + QPoint(44, 0));
            QTest::mouseClick(boardWidget(), Qt::LeftButton, Qt::NoModifier, pointOf(cell));
        }
    }
};

// ---- When the computer moves -----------------------------------------------------------

struct NoReply {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ between cases.
    const char* why;
    std::int32_t stage;
    int side;
};

class NoComputerMove : public Turn, public ::testing::WithParamInterface<NoReply> {};

// Reaches a real kas move for side 1 and then overwrites only the stage and the side, so the move
// list stays as it was generated. A choice would show in three places: the animation phase, the
// memo's text and the length of that list.
TEST_P(NoComputerMove, TheHandOffOnlyRefreshes) {
    const NoReply c = GetParam();
    ASSERT_TRUE(reach(1, [&] { return at(otak::KasMove); }));
    board()[otak::stage] = c.stage;
    board()[otak::sideToMove] = c.side;
    const int entries = otak::movesOf(board()).entryCount;
    form->Memo->setPlainText("untouched");
    form->gameResult->setText("stale");

    form->HandOffTurn();
    EXPECT_EQ(probe->inGame.animPhase, 0);
    EXPECT_EQ(form->Memo->toPlainText(), "untouched") << "no choice was made";
    EXPECT_EQ(otak::movesOf(board()).entryCount, entries);
    EXPECT_TRUE(form->Timer->enabled());
    // A settled game's labels stay as they are; any other hand-off refreshes them.
    EXPECT_EQ(form->gameResult->text() == "stale", c.stage == otak::Scored);
}

// The first case keeps a stage in which the computer could move but gives the turn to side 1. The
// others give the turn to side 0, so there it is the stage alone that holds the reply back.
INSTANTIATE_TEST_SUITE_P(Stages, NoComputerMove,
                         ::testing::Values(NoReply{"HumanToMove", otak::KasMove, 1},
                                           NoReply{"KasSelectChoiceFirst", otak::KasSelectChoiceFirst, 0},
                                           NoReply{"KasSelectChoiceSecond", otak::KasSelectChoiceSecond, 0},
                                           NoReply{"KasMoveChoice", otak::KasMoveChoice, 0},
                                           NoReply{"GameOver", otak::GameOver, 0}, NoReply{"Scored", otak::Scored, 0}),
                         [](const ::testing::TestParamInfo<NoReply>& info) { return std::string(info.param.why); });

// Tries both ways to a computer move, the play button and the demo's pace, with the same switch
// off. The last step switches it on again, which shows that the demo was waiting and had not
// stopped.
TEST_F(Turn, WithTheRepliesSwitchedOffTheComputerNeverMoves) {
    makeCredits();
    EXPECT_TRUE(probe->game.computerReplies()) << "on from the start";
    probe->game.setComputerReplies(false);
    form->Memo->setPlainText("untouched");
    QTest::mouseClick(form->computerPlayButton, Qt::LeftButton);
    EXPECT_EQ(probe->inGame.animPhase, 0);
    EXPECT_EQ(form->Memo->toPlainText(), "untouched");

    // Not in the demo either.
    form->DemoGame->action()->trigger();
    // 4000 ms is the demo's full pause, so a move would be due at this heartbeat.
    step(4000);
    EXPECT_EQ(probe->inGame.animPhase, 0);
    EXPECT_EQ(board()[otak::stage], otak::OpeningFirst);

    probe->game.setComputerReplies(true);
    step(4000);
    EXPECT_EQ(probe->inGame.animPhase, 1) << "switched on again, the demo moves";
}

TEST_F(Turn, AComputerWithNothingToChooseAnimatesNothing) {
    // The computer's kas selection with no candidate left beside its column.
    ASSERT_TRUE(reach(0, [&] { return at(otak::KasSelectSecond); }));
    const int column = board()[otak::kasColumn + 0];
    for (int row = 1; row <= 5; ++row) {
        for (int c : {column - 1, column + 1}) {
            // A kas column at the edge has one neighbour only: for column 1 the candidates are 0
            // and 2, and 0 is not on the board.
            if (c < 1 || c > 11) continue;
            std::int32_t& code = board()[otak::cells + otak::cellAt(row, c)];
            // The value must be taken off before the cell is emptied, since code is a reference
            // into the board and would read as Empty afterwards. This keeps pointsLeft in step
            // with the pieces still lying there.
            board()[otak::pointsLeft] -= otak::pieceValue(code);
            code = otak::Empty;
        }
    }
    probe->inGame.gameBoard.rules.kasJump = 0;
    form->HandOffTurn();
    awaitReply();
    EXPECT_EQ(otak::movesOf(board()).entryCount, 0);
    EXPECT_EQ(probe->inGame.animPhase, 0) << "nothing is animated";
    EXPECT_TRUE(form->Timer->enabled()) << "the heartbeat goes on";
    const otak::BoardState before = board();
    // Twenty heartbeats of 50 ms make a full second, after which the whole board state must be
    // equal, not just its cells.
    for (int k = 0; k < 20; ++k) step(50);
    EXPECT_EQ(board(), before);
}

TEST_F(Turn, AHumanMoveThatLeavesTheComputerNoMoveEndsTheGame) {
    // The human's kas selection is made by mouse; the computer, whose column then has no
    // neighbours, has lost: the engine ends the game and the hand-off settles it.
    ASSERT_TRUE(reach(1, [&] { return at(otak::KasSelectFirst); }));
    const int column = board()[otak::kasColumn + 0];
    for (int row = 1; row <= 5; ++row) {
        for (int c = column - 2; c <= column + 2; ++c) {
            // The computer's own column is left alone; only the two columns on either side of it
            // are cleared, as far as they are on the board.
            if (c < 1 || c > 11 || c == column) continue;
            std::int32_t& code = board()[otak::cells + otak::cellAt(row, c)];
            board()[otak::pointsLeft] -= otak::pieceValue(code);
            code = otak::Empty;
        }
    }
    // The cells were changed behind the move list's back, so it is rebuilt before playHumanMove
    // takes entry 0 from it. The human must still have a move, or the game would not end by the
    // path under test.
    otak::generateMoves(board());
    ASSERT_GT(otak::movesOf(board()).entryCount, 0);
    playHumanMove(0);
    EXPECT_EQ(board()[otak::stage], otak::Scored);
    EXPECT_EQ(probe->inGame.animPhase, 0);
    EXPECT_FALSE(form->mainLagiButton->isHidden());
    // Half a second of heartbeats over the settled game, so that the button is tried after the
    // timer has had its chances to disturb it.
    for (int k = 0; k < 10; ++k) step(50);
    QTest::mouseClick(form->mainLagiButton, Qt::LeftButton);
    EXPECT_EQ(board()[otak::stage], otak::OpeningFirst) << "the next game can begin";
}

// ---- The animation -------------------------------------------------------------------

TEST_F(Turn, TheOpeningPointsAtTheColumnAndClicksIt) {
    QTest::mouseClick(form->computerPlayButton, Qt::LeftButton);
    awaitReply();
    ASSERT_EQ(probe->inGame.animPhase, 1);
    // Copied, not referenced: the release generates the next side's moves into the same list, and
    // the checks at the end still need this entry.
    const otak::MoveEntry chosen = otak::movesOf(board()).entries[0];
    // The captures are added up now because their cells are empty after the release; the sum is
    // later compared with the captured points and the score label.
    int worth = 0;
    for (int c = 0; c < chosen.cellCount; ++c) worth += otak::pieceValue(board()[otak::cells + chosen.cells[c]]);
    const QPoint cell = pointOf(otak::cellAt(1, chosen.key));
    // In the opening the entry's key is a column, not a cell, and both ends of the glide are the
    // same point, since nothing is carried.
    EXPECT_EQ(QPoint(probe->inGame.animFrom.x, probe->inGame.animFrom.y), cell);
    EXPECT_EQ(QPoint(probe->inGame.animTo.x, probe->inGame.animTo.y), cell);

    step(10);  // the press, with the column shown at once
    const std::int32_t pressedAt = playNow;
    EXPECT_EQ(probe->inGame.animPhase, 2);
    // The press moves timeMark to its own moment, and the glide is measured from there, not from
    // the choice.
    EXPECT_EQ(probe->inGame.timeMark, pressedAt);
    EXPECT_TRUE(marked(chosen));

    markScreen();
    step(1);
    EXPECT_TRUE(repainted()) << "the glide's first point";
    EXPECT_EQ(probe->inGame.selectedMove, 0) << "pointing at the column";
    markScreen();
    // Repainting depends on the point having changed. With both ends equal, every later point of
    // this glide is the one already drawn.
    step(500);
    EXPECT_FALSE(repainted()) << "the same point again: no repaint";
    EXPECT_EQ(probe->inGame.animPhase, 2);

    // The glide ends exactly 1000 ms after the press, although its point has not moved.
    playNow = pressedAt + 999;
    // A step of 0 gives a heartbeat at exactly the time set in playNow, here 999 ms after the
    // press; the next step of 1 makes it 1000.
    step(0);
    EXPECT_EQ(probe->inGame.animPhase, 2);
    step(1);
    EXPECT_EQ(probe->inGame.animPhase, 3);
    EXPECT_TRUE(repainted());
    EXPECT_EQ(probe->inGame.timeMark, pressedAt + 1000);

    const int logBefore = probe->game.record().moveCount;
    // The two limits differ by a millisecond: the glide ends when 1000 ms are reached, but the
    // release needs more than 1000, so it comes at 1001.
    step(1000);
    EXPECT_EQ(probe->inGame.animPhase, 3) << "exactly 1000 ms after the glide still blinks";
    step(1);
    EXPECT_EQ(probe->inGame.animPhase, 0);
    EXPECT_EQ(probe->game.record().moveCount, logBefore + 1) << "the click at the release took the column";
    EXPECT_EQ(board()[otak::stage], otak::OpeningSecond);
    EXPECT_EQ(board()[otak::sideToMove], 1);
    EXPECT_FALSE(form->scorePanel->isHidden()) << "the first capture shows the score";
    EXPECT_EQ(board()[otak::captured + 0], worth);
    EXPECT_EQ(form->gameResult->text(), QString("%1 - 0").arg(worth));
    for (int c = 0; c < chosen.cellCount; ++c) EXPECT_EQ(board()[otak::cells + chosen.cells[c]], otak::Empty);
}

TEST_F(Turn, APieceGlidesOntoItsTargetBlinksItsCapturesAndIsReleased) {
    // The human's kas selection, then the computer's, which slides a piece along its row.
    ASSERT_TRUE(reach(1, [&] { return at(otak::KasSelectFirst); }));
    playHumanMove(firstOfKey(0));
    ASSERT_EQ(board()[otak::stage], otak::KasSelectSecond);
    ASSERT_EQ(probe->inGame.animPhase, 1);
    const otak::MoveEntry chosen = otak::movesOf(board()).entries[0];
    const QPoint from(probe->inGame.animFrom.x, probe->inGame.animFrom.y);
    const QPoint to(probe->inGame.animTo.x, probe->inGame.animTo.y);
    ASSERT_EQ(from, pointOf(chosen.key));
    ASSERT_NE(from, to);

    step(20);
    const std::int32_t pressedAt = playNow;
    EXPECT_EQ(probe->inGame.dragged.heldCell, chosen.key) << "the press takes the piece";
    EXPECT_EQ(probe->inGame.dragged.heldCode, otak::DraggedKasSide0);

    // The expected point, weighted by the time left and cut to whole pixels. For x from 100 to 400
    // at 333 ms, h is 667 and (333 * 400 + 667 * 100) / 1000 = 199900 / 1000 = 199. The division
    // must come last, as here, or the rounding would differ from the checked values.
    auto glidePoint = [&](int elapsed) {
        const int h = std::max(0, 1000 - elapsed);
        return QPoint(((1000 - h) * to.x() + h * from.x()) / 1000, ((1000 - h) * to.y() + h * from.y()) / 1000);
    };
    // Each time is set from pressedAt and not added up, so the expected point depends on the
    // elapsed time alone.
    for (int elapsed : {16, 333, 500, 871, 999}) {
        playNow = pressedAt + elapsed;
        markScreen();
        step(0);
        EXPECT_EQ(QPoint(probe->inGame.dragged.centreX, probe->inGame.dragged.centreY), glidePoint(elapsed))
            << elapsed << " ms";
        EXPECT_EQ(QPoint(probe->inGame.glideLast.x, probe->inGame.glideLast.y), glidePoint(elapsed));
        EXPECT_TRUE(repainted()) << elapsed << " ms";
        EXPECT_EQ(probe->inGame.animPhase, 2);
    }

    playNow = pressedAt + 1000;
    step(0);
    EXPECT_EQ(probe->inGame.animPhase, 3);
    EXPECT_EQ(QPoint(probe->inGame.dragged.centreX, probe->inGame.dragged.centreY), to) << "exactly on the target";
    EXPECT_NE(probe->inGame.dropCell, -1);
    const std::int32_t glideEnd = playNow;

    // The captures blink 125 ms on, 125 ms off, starting on.
    for (int elapsed : {0, 124, 125, 249, 250, 999, 1000}) {
        playNow = glideEnd + elapsed;
        step(0);
        // Whole division gives the blink's half-period: 0 and 124 give 0 (on), 125 and 249 give 1
        // (off), 250 gives 2 (on), 999 gives 7 (off) and 1000 gives 8 (on).
        EXPECT_EQ(marked(chosen), (elapsed / 125) % 2 == 0) << elapsed << " ms after the glide";
        EXPECT_EQ(probe->inGame.animPhase, 3);
    }
    const int logBefore = probe->game.record().moveCount;
    playNow = glideEnd + 1001;
    step(0);
    EXPECT_EQ(probe->inGame.animPhase, 0);
    EXPECT_EQ(probe->game.record().moveCount, logBefore + 1);
    // The key is the cell the piece came from. Only its row is kept; the column is the computer's
    // kas column.
    EXPECT_EQ(board()[otak::kasCell + 0], otak::cellAt(otak::rowOf(chosen.key), board()[otak::kasColumn + 0]));
    EXPECT_EQ(board()[otak::stage], otak::KasMove);
    EXPECT_EQ(probe->inGame.dragged.heldCell, -1);
    EXPECT_EQ(unsoundness(board()), "");
}

TEST_F(Turn, TheKasGlidesWithItsStartingCellMarkedWhileTheCapturesBlink) {
    ASSERT_TRUE(reach(1, [&] { return at(otak::KasMove); }));
    const int humanKas = board()[otak::kasCell + 1];
    // Looks for the first move with no more than one alternative, so that the human's move is not
    // held up by a further choice. If there is none, the search stops at the last entry, which is
    // then played as it is.
    int e = 0;
    const otak::MoveList& list = otak::movesOf(board());
    while (e + 1 < list.entryCount && otak::countAlternatives(board(), e) > 1) ++e;
    playHumanMove(e);
    ASSERT_NE(board()[otak::kasCell + 1], humanKas);
    // Which position is reached is not fixed here, and a game that is over brings no reply to
    // animate.
    if (board()[otak::stage] == otak::Scored) GTEST_SKIP() << "the human's move ended this game";
    ASSERT_EQ(probe->inGame.animPhase, 1);
    const int kas = board()[otak::kasCell + 0];
    const otak::MoveEntry chosen = otak::movesOf(board()).entries[0];
    EXPECT_EQ(QPoint(probe->inGame.animFrom.x, probe->inGame.animFrom.y), pointOf(kas));
    EXPECT_EQ(QPoint(probe->inGame.animTo.x, probe->inGame.animTo.y), pointOf(chosen.key));

    playOutAnimation();
    EXPECT_EQ(board()[otak::kasCell + 0], chosen.key);
    EXPECT_EQ(board()[otak::cells + kas], otak::Empty);
    EXPECT_EQ(board()[otak::cells + chosen.key], otak::KasSide0);
    for (int c = 0; c < chosen.cellCount; ++c) EXPECT_EQ(board()[otak::cells + chosen.cells[c]], otak::Empty);
    EXPECT_EQ(unsoundness(board()), "");
}

TEST_F(Turn, TheKasStartingCellShowsMarkedDuringTheBlinking) {
    // A kas move with an empty list would animate nothing, so the search goes on until there is an
    // entry.
    ASSERT_TRUE(reach(0, [&] { return at(otak::KasMove) && otak::movesOf(board()).entryCount > 0; }));
    const int kas = board()[otak::kasCell + 0];
    form->HandOffTurn();
    awaitReply();
    ASSERT_EQ(probe->inGame.animPhase, 1);
    step(1);
    EXPECT_EQ(board()[otak::cells + kas], otak::MarkedKasSide0) << "carried";
    step(1000);
    ASSERT_EQ(probe->inGame.animPhase, 3);
    // 130 / 125 = 1, an odd half-period, so the captures are off. The following 125 ms make 255,
    // and 255 / 125 = 2 turns them on again, while the starting cell stays marked through both.
    step(130);  // captures off
    EXPECT_EQ(board()[otak::cells + kas], otak::MarkedKasSide0);
    EXPECT_FALSE(marked(otak::movesOf(board()).entries[0]));
    step(125);
    EXPECT_EQ(board()[otak::cells + kas], otak::MarkedKasSide0);
    EXPECT_TRUE(marked(otak::movesOf(board()).entries[0]));
}

TEST_F(Turn, ThePlayersMouseCannotTouchTheAnimation) {
    // The test gives every heartbeat itself: the window's own timer, firing among the mouse
    // events, would move the animation on under the check. It stays running (a stopped timer
    // stops the heartbeat too), but would next fire in an hour.
    form->Timer->setInterval(3600 * 1000);
    // The human opens with a click on a column, which hands the turn to the computer.
    hover(pointOf(otak::cellAt(8, 6)));
    QTest::mouseClick(boardWidget(), Qt::LeftButton, Qt::NoModifier, pointOf(otak::cellAt(8, 6)));
    awaitReply();
    ASSERT_EQ(probe->inGame.animPhase, 1) << "the computer replies";
    // The rounds meet the animation before the press, at the press and 700 ms into the glide. The
    // board is copied afresh each time because the heartbeat between rounds may change it; only
    // the mouse may not.
    for (int k = 0; k < 3; ++k) {
        const otak::BoardState before = board();
        const int selected = probe->inGame.selectedMove;
        flailAtTheBoard();
        EXPECT_EQ(board(), before) << "phase " << probe->inGame.animPhase;
        EXPECT_EQ(probe->inGame.selectedMove, selected);
        // After the last round this step brings the time since the press to 1400 ms, past the end
        // of the glide.
        step(k == 0 ? 1 : 700);
    }
    playOutAnimation();
    EXPECT_EQ(board()[otak::stage], otak::KasSelectFirst) << "the computer's opening went through";
    EXPECT_EQ(board()[otak::sideToMove], 1);
}

// ---- The demo ------------------------------------------------------------------------

TEST_F(Turn, TheDemoPlaysItsOwnMovesEveryFourSecondsAndIgnoresThePlayer) {
    // A score other than 0, so that the reset by the demo can be seen.
    probe->inGame.computerWins = 3;
    form->DemoGame->action()->trigger();
    EXPECT_TRUE(probe->inGame.demoRunning);
    EXPECT_EQ(probe->game.level(), 2);
    EXPECT_EQ(probe->game.highlightStep(), 0);
    EXPECT_EQ(probe->inGame.computerWins, 0) << "the running score starts again";
    EXPECT_TRUE(form->computerPlayButton->isHidden());
    EXPECT_EQ(board()[otak::sideToMove], 1) << "the first game starts as the pattern has it";

    // Starts the four seconds at a known moment, so that 3999 and 4000 ms can be told apart.
    probe->inGame.timeMark = playNow;
    const otak::BoardState before = board();
    flailAtTheBoard();
    EXPECT_EQ(board(), before);
    EXPECT_EQ(probe->inGame.selectedMove, -1);

    step(3999);
    EXPECT_EQ(probe->inGame.animPhase, 0);
    step(1);
    ASSERT_EQ(probe->inGame.animPhase, 1) << "four seconds on, the demo moves";
    EXPECT_EQ(probe->inGame.animFrom.y, pointOf(otak::cellAt(11, 1)).y()) << "side 1's opening starts from row 11";
    // At 100 ms a step the animation takes 22 steps: one for the press, ten for the glide and
    // eleven for the blinking, which needs more than 1000 ms. The limit of 100 only keeps a stuck
    // animation from looping for ever.
    for (int steps = 0; probe->inGame.animPhase != 0; ++steps) {
        ASSERT_LT(steps, 100) << "the animation never ends";
        flailAtTheBoard();
        step(100);
    }
    EXPECT_EQ(board()[otak::stage], otak::OpeningSecond) << "the demo's move went through";
    // The demo's gestures hand nothing on: no choice has cut the next side's list down.
    EXPECT_GT(otak::movesOf(board()).entryCount, 1);
    // The release leaves timeMark at the end of the glide, so the blinking counts towards the next
    // pause: with the 1100 ms it took here, about 2900 ms are left to wait.
    const std::int32_t glideEnd = probe->inGame.timeMark;

    // The next move comes 4000 ms after the glide's end.
    playNow = glideEnd + 3999;
    step(0);
    EXPECT_EQ(probe->inGame.animPhase, 0);
    step(1);
    EXPECT_EQ(probe->inGame.animPhase, 1);
    playOutAnimation();
    EXPECT_EQ(board()[otak::stage], otak::KasSelectFirst);
}

// Random numbers of the demo's next game, in the order they are drawn.
std::int32_t demoDraws() {
    // Three values for three draws, after which the sequence starts over. The position is static
    // and outlives the test, so a different number of draws would shift the values for a repeated
    // run.
    static const std::int32_t draws[] = {7, 45, 4};
    static int next = 0;
    return draws[next++ % 3];
}

TEST_F(Turn, AFinishedDemoGameIsFollowedByARandomOne) {
    form->AddThemeItems("Second", -1);  // the built-in theme once more: two themes to cycle
    form->DemoGame->action()->trigger();
    int checkedTheme = -1;
    // Finds where the cycle stands now, since the check below expects the item after it, going
    // back to item 0 after the last.
    for (int i = 0; i < form->BoardTheme->count(); ++i) {
        if (form->BoardTheme->item(i)->checked()) checkedTheme = i;
    }
    probe->inGame.computerTotal = 17;
    board()[otak::stage] = otak::Scored;
    probe->inGame.timeMark = playNow;
    // Set just before the heartbeat that begins the new game, so that no earlier draw uses up a
    // value and moves the others along.
    probe->inGame.random.setSource(&demoDraws);
    step(4000);

    EXPECT_EQ(probe->game.rules().kasJump, 1) << "7 mod 2";
    EXPECT_TRUE(form->mainLompatButton->isChecked());
    EXPECT_EQ(probe->inGame.corakIndex, 45 % form->corakListBox->count());
    EXPECT_EQ(form->corakListBox->itemIndex(), probe->inGame.corakIndex);
    EXPECT_EQ(form->windowTitle(),
              "Rimbul Emas: " + QString::fromLatin1(otak::patternTable[probe->inGame.corakIndex].name));
    EXPECT_EQ(board()[otak::stage], otak::OpeningFirst);
    EXPECT_EQ(board()[otak::sideToMove], 0) << "4 mod 2, where the pattern has side 1";
    EXPECT_EQ(probe->inGame.computerTotal, 17) << "the running score is kept";
    EXPECT_TRUE(form->BoardTheme->item((checkedTheme + 1) % form->BoardTheme->count())->checked()) << "the next theme";
    EXPECT_EQ(probe->inGame.animPhase, 0) << "its first move comes 4 s later";
    step(3999);
    EXPECT_EQ(probe->inGame.animPhase, 0);
    // The fixed draws are withdrawn before the heartbeat in which the demo chooses its move.
    probe->inGame.random.setSource(nullptr);
    step(1);
    EXPECT_EQ(probe->inGame.animPhase, 1);
}

TEST_F(Turn, ChoosingAnOpponentEndsTheDemo) {
    form->DemoGame->action()->trigger();
    step(4000);
    ASSERT_EQ(probe->inGame.animPhase, 1);
    form->Cakoi->action()->trigger();
    EXPECT_FALSE(probe->inGame.demoRunning);
    EXPECT_EQ(probe->inGame.animPhase, 0) << "the animation is dropped";
    EXPECT_EQ(probe->game.level(), 0);
    // Ten seconds in all, more than twice the demo's pause, so a demo still running would have
    // moved.
    for (int k = 0; k < 100; ++k) step(100);
    EXPECT_EQ(board()[otak::stage], otak::OpeningFirst) << "the human is to move";
}

// ---- The heartbeat while the human ponders -------------------------------------------

TEST_F(Turn, ThePonderingHumanSeesARepaintOnlyWhenTheHighlightMoves) {
    probe->inGame.timeMark = playNow;
    const int tag = probe->game.highlightStep();
    markScreen();
    // The fifth heartbeat is at 250 ms and changes nothing; the sixth, at 300 ms, moves the
    // highlight by one step.
    for (int k = 0; k < 5; ++k) step(50);
    EXPECT_FALSE(repainted()) << "nothing changed in 250 ms";
    EXPECT_EQ(probe->game.highlightStep(), tag);
    step(50);
    EXPECT_TRUE(repainted());
    EXPECT_EQ(probe->game.highlightStep(), tag + 1);
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        const std::int32_t code = board()[otak::cells + cell];
        // A code equal to its own unmarked form carries no mark, so the highlight has moved on
        // without marking a cell.
        EXPECT_EQ(code, otak::unmarkedCode(code)) << "at the opening only the pointed column shows";
    }

    // The pointer resting on a column: it shows, at every step.
    const QPoint column = pointOf(otak::cellAt(10, 8));
    hover(column);
    ASSERT_NE(probe->inGame.selectedMove, -1);
    // These three heartbeats cover only 150 ms, less than the highlight needed for its step above,
    // yet each must repaint with the column marked.
    for (int k = 0; k < 3; ++k) {
        markScreen();
        step(50);
        EXPECT_TRUE(repainted());
        EXPECT_TRUE(marked(otak::movesOf(board()).entries[probe->inGame.selectedMove]));
    }
}

TEST_F(Turn, GuidedPlayRefreshesTheTeacherAtEachStepThatRepaints) {
    int refreshes = 0;
    // Counts the refreshes through the probe's hook, which holds a reference to the local counter.
    probe->cikguRefresh = [&] { ++refreshes; };
    probe->inGame.timeMark = playNow;
    step(300);
    EXPECT_EQ(refreshes, 0) << "guided play is off";
    // The box is ticked between heartbeats, and ticking it together with the 300 ms step gives one
    // refresh in all. The 50 ms step after it is too short for another.
    form->JumpaCikgu->setChecked(true);
    step(300);
    EXPECT_EQ(refreshes, 1);
    step(50);
    EXPECT_EQ(refreshes, 1) << "a step that ends early refreshes nothing";
}

}  // namespace
}  // namespace windowtest
