// The status line on the real window, from the first click to the result: it always says
// something, and what it says follows the game (the player's prompt, the computer thinking
// and moving, the piece in the hand, the result with the scoreboard's own figures, the
// demo), in the interface language; and the round's score tells whose number is whose.
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

#include "tests/window/play_fixture.h"
#include "session/gesture.h"
#include "session/stages.h"
#include "window/statustext.h"

namespace windowtest {
namespace {

// Drives the real window with mouse events, button clicks and a held computer player, and after
// each step compares the words in the status label with the state of the board. The game tests
// share this fixture, which only adds a way to read the label; playing, waiting and animation come
// from its base. Their order of calls matters: the thinking is held before the move that starts
// it, then the reply is awaited, then the glide is played out, with a sentence checked at each
// stop. The last, parameterised test plays nothing and instead measures hand-built moments against
// the label's room.
class StatusLine : public PlayTest {
protected:
    std::string text() { return form->statusLine->text().toStdString(); }
};

// One pass of the loop is one move of the player and one reply. The game can end after either
// half, so both are followed by a check for the Scored stage, and the figures are compared only
// after the loop.
TEST_F(StatusLine, FollowsAWholeGameFromTheFirstClickToTheResult) {
    TForm1& w = startPlaying();
    EXPECT_EQ(text(), "Your turn: click a column in your half of the board to capture it.");
    // After every mouse event and heartbeat: one sentence, never an empty line.
    afterEachEvent = [this](bool) { EXPECT_NE(text(), "") << "stage " << board()[otak::stage]; };
    // The fixed seed repeats the player's draws from run to run, but another standard library may
    // turn them into other moves, so the checks below are written to hold for whatever game comes
    // out.
    std::mt19937 rng(5);
    int turns = 0;
    while (board()[otak::stage] != otak::Scored) {
        // The count goes up before it is compared, so 79 passes are allowed and the 80th fails
        // instead of looping for good.
        ASSERT_LT(++turns, 80) << "the game never ends";
        ASSERT_EQ(board()[otak::sideToMove], 1);
        // Taken before the move is played, because the prompt checked below belongs to the stage
        // the player is facing now.
        const std::int32_t stage = board()[otak::stage];
        if (session::isKasSelection(stage)) {
            EXPECT_NE(text().find("into your empty column"), std::string::npos) << text();
        }
        if (stage == otak::KasMove) {
            EXPECT_NE(text().find("drag your kas"), std::string::npos) << text();
        }
        // Has to come before the human move: the thinking starts as a result of that move, and the
        // checks after it need to find it still going on.
        holdThinking();
        const otak::MoveList& list = otak::movesOf(board());
        // The distribution includes both ends, hence entryCount - 1; it needs at least one entry,
        // since a range from 0 to -1 is not allowed. An empty string back means the move went
        // through.
        ASSERT_EQ(mouse->playHumanMove(std::uniform_int_distribution<int>(0, list.entryCount - 1)(rng)), "");
        if (board()[otak::stage] == otak::Scored) break;
        // A reply that is the only legal move is played without thinking about it.
        if (otak::movesOf(board()).entryCount == 1) {
            EXPECT_FALSE(probe->game.computerThinking());
        } else {
            ASSERT_TRUE(probe->game.computerThinking());
            EXPECT_EQ(text(), "Ambuyat is thinking...");
        }
        awaitReply();
        // Leaving here does not pass a stuck game: the assertion after the loop still demands the
        // Scored stage.
        if (probe->inGame.animPhase == session::NoAnimation) break;  // nothing left for the computer
        EXPECT_EQ(text(), "Ambuyat is moving.");
        step(1);
        step(500);
        EXPECT_EQ(text(), "Ambuyat is moving.") << "while the piece glides";
        playOutAnimation();
        if (board()[otak::stage] == otak::Scored) break;
        // rfind with start 0 can only match at the very beginning, so this is a prefix test. The
        // rest is left open because the stage varies and an account of the computer's move may
        // follow.
        EXPECT_EQ(text().rfind("Your turn: ", 0), 0u) << text();
    }
    ASSERT_EQ(board()[otak::stage], otak::Scored);
    // The result in words, with the figures of the round's score.
    const int computer = board()[otak::captured + 0];
    // Side 0 is the computer and side 1 the player, the same order as the two numbers in the score
    // label.
    const int human = board()[otak::captured + 1];
    ASSERT_EQ(w.gameResult->text(), QString("%1 - %2").arg(computer).arg(human));
    const std::string winner =
        computer > human ? "Ambuyat won, " + std::to_string(computer) + " points to your " + std::to_string(human) + "."
        : computer < human
            ? "You won, " + std::to_string(human) + " points to Ambuyat's " + std::to_string(computer) + "."
            : "A draw, " + std::to_string(human) + " points each.";
    EXPECT_EQ(text().rfind(winner, 0), 0u) << text();
    // Compares two truth values, so it fails both when a forfeit goes unmentioned and when one is
    // reported although no points were left on the board.
    EXPECT_EQ(board()[otak::pointsLeft] != 0, text().find(" could not move with ") != std::string::npos) << text();
    EXPECT_NE(text().find("Click Play Again for another game."), std::string::npos);

    // The next game asks for the first click again.
    QTest::mouseClick(w.mainLagiButton, Qt::LeftButton);
    EXPECT_EQ(text(), "Your turn: click a column in your half of the board to capture it.");
}

TEST_F(StatusLine, FollowsThePieceInTheHand) {
    TForm1& w = startPlaying();
    // Plays on until side 1 faces its kas selection; the explicit refresh that follows makes the
    // label speak for that stage before it is read.
    ASSERT_TRUE(reach(1, [&] { return at(otak::KasSelectFirst); }));
    w.UpdateStatusLine();
    EXPECT_EQ(text(), "Your turn: drag one of your pieces sideways into your empty column; it becomes your kas.");
    // Copied, not referenced, as the piece is picked up and put back below. At a kas selection the
    // key is the cell of the piece to drag, so the landing has to be worked out separately.
    const otak::MoveEntry entry = otak::movesOf(board()).entries[0];
    // The piece stays in its own row and lands in the empty column of side 1, which is why only
    // the row is taken from the key.
    const int landing = otak::cellAt(otak::rowOf(entry.key), board()[otak::kasColumn + 1]);
    press(pointOf(entry.key));
    // A small shift off the starting point, enough to carry the piece without reaching a landing.
    moveHeld(pointOf(entry.key) + QPoint(3, 20));
    EXPECT_EQ(text(), "Move the piece sideways into your empty column, in its own row.");
    moveHeld(pointOf(landing));
    // -1 stands for no landing under the piece. Checking it first separates a missed drop cell
    // from a wrong sentence.
    ASSERT_NE(probe->inGame.dropCell, -1);
    EXPECT_EQ(text(), "Let go here to capture the lit pieces.");
    moveHeld(pointOf(entry.key));
    // Letting go over the piece's own cell plays no move, so the prompt for the same stage must
    // come back word for word.
    release(pointOf(entry.key));
    EXPECT_EQ(text(), "Your turn: drag one of your pieces sideways into your empty column; it becomes your kas.")
        << "a piece put back";

    ASSERT_TRUE(reach(1, [&] { return at(otak::KasMove); }));
    const int kas = board()[otak::kasCell + 1];
    // Here the key is the point the kas goes to, unlike at a kas selection, where it names the
    // piece; so the kas's own cell is pressed and the key is the target.
    const int target = otak::movesOf(board()).entries[0].key;
    press(pointOf(kas));
    EXPECT_EQ(text(), "Carry your kas along its row or column to where pieces light up.");
    moveHeld(pointOf(target));
    EXPECT_EQ(text(), "Let go here to capture the lit pieces.");
}

TEST_F(StatusLine, SpeaksMalayInAMalayInterface) {
    TForm1& w = startPlaying(Answer::Malay);
    EXPECT_EQ(text(), "Giliran anda: klik satu lorong di separuh papan anda untuk memakannya.");
    EXPECT_EQ(w.gameResult->toolTip(), "Nombor pertama mata Ambuyat dalam permainan ani, nombor kedua mata anda.");
    holdThinking();
    // Hands the opening to the computer, so its column is taken first and the player is still
    // asked for a column afterwards.
    QTest::mouseClick(w.computerPlayButton, Qt::LeftButton);
    EXPECT_EQ(text(), "Ambuyat sedang berfikir...");
    awaitReply();
    EXPECT_EQ(text(), "Ambuyat sedang bergerak.");
    playOutAnimation();
    // The prompt, then what the computer just did.
    EXPECT_EQ(
        text().rfind("Giliran anda: klik satu lorong di separuh papan anda untuk memakannya. Ambuyat makan lorong ", 0),
        0u)
        << text();
}

TEST_F(StatusLine, AfterAnUndoAsksForTheTurnAgain) {
    TForm1& w = startPlaying();
    playHumanMove(0);
    playOutAnimation();
    playHumanMove(firstOfKey(0));
    playOutAnimation();
    QTest::mouseClick(w.sintakButton, Qt::LeftButton);
    // Compared whole, not by its beginning: after the undo no account of a computer move may trail
    // behind the prompt.
    EXPECT_EQ(text(), "Your turn: drag one of your pieces sideways into your empty column; it becomes your kas.");
}

TEST_F(StatusLine, TellsTheDemoAndItsTwoSides) {
    TForm1& w = startPlaying();
    w.DemoGame->action()->trigger();
    EXPECT_EQ(text(),
              "Demo, Belacan playing both sides: the bottom side moves next. Choose an opponent under New Game "
              "to play yourself.");
    EXPECT_EQ(w.gameResult->toolTip(),
              "The first number is the top side's points in this round, the second the bottom side's.");
    holdThinking();
    // The demo waits between moves, so the test's clock is put forward before the idle handler is
    // called by hand to start the next one.
    playNow += 4000;
    bool done = true;
    w.AppIdle(nullptr, done);
    ASSERT_TRUE(probe->game.computerThinking());
    EXPECT_EQ(text(), "Demo, Belacan playing both sides: the bottom side is thinking...");
    awaitReply();
    EXPECT_EQ(text(), "Demo, Belacan playing both sides: the bottom side is moving.");
    playOutAnimation();
    EXPECT_EQ(text(),
              "Demo, Belacan playing both sides: the top side moves next. Choose an opponent under New Game to "
              "play yourself.");

    // An opponent ends the demo; its name is in the score's tool tip.
    w.Master->action()->trigger();
    EXPECT_EQ(text(), "Your turn: click a column in your half of the board to capture it.");
    EXPECT_EQ(w.gameResult->toolTip(), "The first number is Belacan's points in this round, the second yours.");
    EXPECT_EQ(w.gameCard->toolTip(), w.gameResult->toolTip()) << "anywhere over the round's card";
}

// The longest sentences, with figures of three digits, in the line's two lines of room, on
// the small board and the large one, in both languages.
struct Room {
    int screenHeight;
    Answer answer;
};

// Built on WindowTest, not on the playing fixture, because the sentences come from moments filled
// in by hand and no move is made.
class StatusLineRoom : public WindowTest, public ::testing::WithParamInterface<Room> {};

TEST_P(StatusLineRoom, HoldsTheLongestSentences) {
    // Set before start(), so that the window is built for this height.
    plat::setScreenHeightForTesting(GetParam().screenHeight);
    TForm1& w = start(GetParam().answer);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    statusline::Moment forfeit;
    forfeit.stage = otak::Scored;
    forfeit.opponent = "Cincaluk";
    forfeit.result = session::GameResult{{188, 0}, 0, 1, 100, 104};
    // Copied before hintsUsed is set, so the demo's moment carries no hints, while the two-player
    // copy further down is taken after it and does.
    statusline::Moment demoForfeit = forfeit;
    demoForfeit.demo = true;
    forfeit.hintsUsed = 100;
    statusline::Moment twoPlayersForfeit = forfeit;
    twoPlayersForfeit.twoPlayers = true;
    statusline::Moment jumping;
    jumping.stage = otak::KasSelectSecond;
    jumping.kasJump = 1;
    jumping.byHand = true;
    // The computer's kas selection just played, after the prompt for the player's own.
    statusline::Moment afterTheComputersKas = jumping;
    afterTheComputersKas.byHand = false;
    afterTheComputersKas.opponent = "Cincaluk";
    afterTheComputersKas.lastMove.stage = otak::KasSelectFirst;
    afterTheComputersKas.lastMove.from = otak::cellAt(10, 10);
    afterTheComputersKas.lastMove.to = otak::cellAt(10, 11);
    afterTheComputersKas.lastMove.points = 118;
    statusline::Moment byKeys = jumping;
    byKeys.byHand = false;
    byKeys.twoPlayers = true;
    byKeys.keys = true;
    statusline::Moment hint = afterTheComputersKas;
    // The computer's move is cleared and the same move given as a hint instead. The source is
    // afterTheComputersKas, whose lastMove is still whole.
    hint.lastMove = session::ShownMove{};
    hint.hint = afterTheComputersKas.lastMove;
    const QRect room = w.statusLine->contentsRect();
    for (const statusline::Moment& m :
         {forfeit, demoForfeit, twoPlayersForfeit, jumping, afterTheComputersKas, byKeys, hint}) {
        const QString text = statusline::sentence(m, probe->melayu);
        // The width is the label's own, but the height of 1000 is far more than needed, so the
        // wrapped text reports its full height instead of being cut to the room it is tested
        // against.
        const QRect needed =
            w.statusLine->fontMetrics().boundingRect(QRect(0, 0, room.width(), 1000), Qt::TextWordWrap, text);
        EXPECT_LE(needed.height(), room.height()) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Window, StatusLineRoom,
                         ::testing::Values(Room{500, Answer::Malay}, Room{500, Answer::English},
                                           Room{1024, Answer::Malay}, Room{1024, Answer::English}),
                         [](const ::testing::TestParamInfo<Room>& info) {
                             // Language and height together give each of the four combinations its
                             // own name, which GoogleTest requires.
                             return answerName(info.param.answer) + std::to_string(info.param.screenHeight);
                         });

}  // namespace
}  // namespace windowtest
