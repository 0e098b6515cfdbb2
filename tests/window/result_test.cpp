// The result summary at the end of a game: its words in both languages (who won, each side's
// points, a forfeit explained, a draw, the hints used, two players), the summary that comes up
// when the player's own last move ends a game, and its buttons: Play Again, Review (the record
// window reviewing the game), Close; Ctrl+Z from it; none in the demo.
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include <ostream>
#include <random>

#include "engine/execute.h"
#include "session/demo.h"
#include "session/stages.h"
#include "tests/window/play_fixture.h"
#include "window/recordform.h"
#include "window/resultform.h"
#include "window/resultwords.h"

namespace windowtest {
namespace {

// ---- The words ------------------------------------------------------------------------------

struct Summary {
    // Doubles as the suffix of the test's name, so it has to be unique in the table and made of
    // letters and digits alone, as GoogleTest asks of parameter names.
    const char* name;
    bool melayu;
    bool twoPlayers;
    // Indexed by side: 0 is the computer or the top player, 1 the human or the bottom player. A
    // winner of -1 means a draw and a forfeitSide of -1 means that nobody forfeited.
    session::GameResult result;
    int hints;
    const char* heading;
    // Names and points follow the same side order as result.points, so the opponent's or top
    // player's entry comes first.
    const char* names[2];
    const char* points[2];
    // Empty when no side forfeited; the words must then be empty too.
    const char* forfeit;
    const char* hintsUsed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Summary. Without it a failing row would be printed as raw bytes.
void PrintTo(const Summary& s, std::ostream* out) { *out << s.name; }

class TheSummarysWords : public ::testing::TestWithParam<Summary> {};

// Fills a Moment by hand and passes it straight to compose, so these rows need no window and no
// played game. A change of wording in either language has to be made in the table as well.
TEST_P(TheSummarysWords, TellWhoWonThePointsTheForfeitAndTheHints) {
    const Summary& s = GetParam();
    statusline::Moment moment;
    // Set for the two-player rows too, whose expected texts do not contain it: the opponent's name
    // must not slip into a game between two people.
    moment.opponent = "Ambuyat";
    moment.twoPlayers = s.twoPlayers;
    moment.result = s.result;
    moment.hintsUsed = s.hints;
    const resultwords::Words words = resultwords::compose(moment, s.melayu);
    EXPECT_EQ(words.title, s.melayu ? "Keputusan Permainan" : "Game Result");
    EXPECT_EQ(words.heading, s.heading);
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(words.names[side], s.names[side]);
        EXPECT_EQ(words.points[side], s.points[side]);
    }
    // The points in a row already include the forfeit. In YouForfeit the top side's 55 holds the
    // 20 taken from the human, who is left with 0, while the sentence still has to name the 20
    // from forfeited and the 12 from pointsLeft. TheComputerForfeits has forfeited = 1 to check
    // the singular, "1 point".
    EXPECT_EQ(words.forfeit, s.forfeit);
    EXPECT_EQ(words.hints, s.hintsUsed);
}

// Results as scored: points[] after the forfeit; {points, winner, forfeitSide, forfeited, pointsLeft}.
INSTANTIATE_TEST_SUITE_P(
    Words, TheSummarysWords,
    ::testing::Values(
        Summary{"YouWon",
                false,
                false,
                {{20, 35}, 1, -1, 0, 0},
                0,
                "You won!",
                {"Ambuyat", "You"},
                {"20 points", "35 points"},
                "",
                "No hints were used."},
        Summary{"YouForfeit",
                false,
                false,
                {{55, 0}, 0, 1, 20, 12},
                1,
                "Ambuyat won.",
                {"Ambuyat", "You"},
                {"55 points", "0 points"},
                "You could not move with 12 points still on the board, so your 20 points went to Ambuyat.",
                "Hints used: 1."},
        Summary{"TheComputerForfeits",
                false,
                false,
                {{0, 61}, 1, 0, 1, 3},
                0,
                "You won!",
                {"Ambuyat", "You"},
                {"0 points", "61 points"},
                "Ambuyat could not move with 3 points still on the board, so Ambuyat's 1 point went to you.",
                "No hints were used."},
        Summary{"ADraw",
                false,
                false,
                {{30, 30}, -1, -1, 0, 0},
                2,
                "A draw.",
                {"Ambuyat", "You"},
                {"30 points", "30 points"},
                "",
                "Hints used: 2."},
        Summary{"TwoPlayers",
                false,
                true,
                {{0, 50}, 1, 0, 9, 4},
                3,
                "The bottom player won.",
                {"The top player", "The bottom player"},
                {"0 points", "50 points"},
                "The top player could not move with 4 points still on the board, so the top player's 9 points went "
                "to the bottom player.",
                "Hints used by the two players: 3."},
        Summary{"MalayYouWon",
                true,
                false,
                {{20, 35}, 1, -1, 0, 0},
                0,
                "Anda menang!",
                {"Ambuyat", "Anda"},
                {"20 mata", "35 mata"},
                "",
                "Inda ada petunjuk diguna."},
        Summary{"MalayTheComputerForfeits",
                true,
                false,
                {{0, 61}, 1, 0, 20, 12},
                1,
                "Anda menang!",
                {"Ambuyat", "Anda"},
                {"0 mata", "61 mata"},
                "Ambuyat inda dapat bergerak lagi sedangkan 12 mata masih ada di papan, jadi 20 mata Ambuyat pindah "
                "ke anda.",
                "Petunjuk diguna: 1."},
        Summary{"MalayYouForfeit",
                true,
                false,
                {{55, 0}, 0, 1, 20, 12},
                0,
                "Ambuyat menang.",
                {"Ambuyat", "Anda"},
                {"55 mata", "0 mata"},
                "Anda inda dapat bergerak lagi sedangkan 12 mata masih ada di papan, jadi 20 mata anda pindah ke "
                "Ambuyat.",
                "Inda ada petunjuk diguna."},
        Summary{"MalayADraw",
                true,
                false,
                {{30, 30}, -1, -1, 0, 0},
                2,
                "Seri.",
                {"Ambuyat", "Anda"},
                {"30 mata", "30 mata"},
                "",
                "Petunjuk diguna: 2."},
        Summary{"MalayTwoPlayers",
                true,
                true,
                {{0, 50}, 1, 0, 9, 4},
                3,
                "Pemain bawah menang.",
                {"Pemain atas", "Pemain bawah"},
                {"0 mata", "50 mata"},
                "Pemain atas inda dapat bergerak lagi sedangkan 4 mata masih ada di papan, jadi 9 mata pemain atas "
                "pindah ke pemain bawah.",
                "Petunjuk diguna oleh kedua-dua pemain: 3."}),
    [](const ::testing::TestParamInfo<Summary>& info) { return std::string(info.param.name); });

// ---- On the window ------------------------------------------------------------------------------

class ResultSummary : public PlayTest {
protected:
    // Starts a game and waits until its window is active, because the tests send keys to the
    // widget with the focus and that depends on an active window. The expectation does not stop
    // the test, so the window is returned either way.
    TForm1& startSumming(Answer language = Answer::English) {
        TForm1& w = startPlaying(language);
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

    // Dereferences the fixture's form, so it can be used only after startSumming.
    TKeputusanForm& summary() { return *form->resultWindow(); }

    // Both sides played straight through the engine to the end, and settled as after a move.
    void finishGame(std::uint32_t seed = 20270106) {
        // With the replies off, the loop below can make both sides' moves without the computer
        // answering in between. They go back on before the window is refreshed. A failed assertion
        // at the end leaves only this helper, which is why the callers go on to assert that the
        // summary is visible.
        probe->game.setComputerReplies(false);
        // A fixed seed gives the same sequence of numbers on every run, so a failure can be
        // repeated; another seed lets a test ask for a different game.
        std::mt19937 rng(seed);
        while (!session::isOver(board()[otak::stage])) engineMove(rng);
        probe->game.setComputerReplies(true);
        // refreshScore settles the game, taking the stage from GameOver to Scored, and returns
        // flags for show. The other two flags are added because the moves did not go through the
        // window, which still has to catch up with the first capture and the changed board.
        probe->show(probe->game.refreshScore() | session::FirstCapture | session::BoardChanged);
        ASSERT_EQ(board()[otak::stage], otak::Scored);
    }

    // An entry of the human's list that ends the game with points still on the board, so that
    // the computer forfeits; -1 when there is none.
    int forfeitingEntry() {
        // Tries the listed moves one after another on copies of the board and returns the first
        // that fits, so the live position changes only by losing its marks.
        const otak::MoveList& list = otak::movesOf(board());
        // Marks are kept in the cell codes, so they are cleared before the board is copied for the
        // trials.
        probe->game.UnmarkAll();
        for (int e = 0; e < list.entryCount; ++e) {
            // A move with a choice of captures waits for it rather than ending the game.
            if (otak::countAlternatives(board(), e) > 1) continue;
            // A fresh copy for each entry, or one trial move would be played on top of another.
            otak::BoardState after = board();
            otak::applyMove(after, e);
            // applyMove ends the game without scoring it, hence GameOver here and not Scored. An
            // ending with 0 points left is passed over, as nobody forfeits then.
            if (after[otak::stage] == otak::GameOver && after[otak::pointsLeft] > 0) return e;
        }
        return -1;
    }
};

// ResultSummary is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TheSummaryOfAGameTheHumanEnds : public ResultSummary, public ::testing::WithParamInterface<Answer> {};

// Works out the ending on copies of the board first, then plays the same move through the window
// and compares the summary with what the engine foretold.
TEST_P(TheSummaryOfAGameTheHumanEnds, ComesUpWithItsWordsAndTheHintUsed) {
    const bool malay = GetParam() == Answer::Malay;
    TForm1& w = startSumming(GetParam());
    // The stage is tested first, so the move list is searched only where a move can start.
    ASSERT_TRUE(reach(1, [this] { return session::startsAMove(board()[otak::stage]) && forfeitingEntry() >= 0; }))
        << "no game found that the human ends";
    probe->show(session::BoardChanged);  // the hint's item follows the position reached
    // Searched for again because the condition above gives back only yes or no, not the entry.
    const int e = forfeitingEntry();
    otak::BoardState after = board();
    otak::applyMove(after, e);
    // Two copies are needed: after keeps the points left on the board when the game ended, while
    // scored has the captures as they stand once the forfeit is counted.
    otak::BoardState scored = after;
    const int winner = otak::scoreGame(scored);
    // A hint first, then the move that ends the game.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_H);
    // The hint has to be finished before its count is read and before the move is made.
    awaitReply();
    ASSERT_EQ(probe->game.hintsUsed(), 1);
    EXPECT_FALSE(summary().isVisible()) << "not before the end";
    // The entry was found before the hint, so this relies on the hint leaving the position and its
    // move list as they were.
    playHumanMove(e);
    ASSERT_EQ(board()[otak::stage], otak::Scored);

    ASSERT_TRUE(summary().isVisible());
    EXPECT_EQ(summary().windowTitle(), malay ? "Keputusan Permainan" : "Game Result");
    const QString you = malay ? "Anda" : "You";
    EXPECT_EQ(summary().heading->text(), winner == 1   ? (malay ? "Anda menang!" : "You won!")
                                         : winner == 0 ? (malay ? "Ambuyat menang." : "Ambuyat won.")
                                                       : (malay ? "Seri." : "A draw."));
    EXPECT_EQ(summary().names[0]->text(), "Ambuyat");
    EXPECT_EQ(summary().names[1]->text(), you);
    // The side with index 1 is the human. Only English has a singular: 1 gives "1 point" and 61
    // gives "61 points", where Malay has "mata" for both.
    EXPECT_EQ(summary().points[1]->text(),
              QString::number(scored[otak::captured + 1]) + (malay                             ? " mata"
                                                             : scored[otak::captured + 1] == 1 ? " point"
                                                                                               : " points"));
    const QString left = QString::number(after[otak::pointsLeft]) + (malay                          ? " mata"
                                                                     : after[otak::pointsLeft] == 1 ? " point"
                                                                                                    : " points");
    EXPECT_TRUE(summary().forfeit->isVisible());
    // Only the start of the sentence is compared; the rest names the captures the computer lost,
    // and those depend on the game that was found.
    EXPECT_TRUE(summary().forfeit->text().startsWith(malay ? "Ambuyat inda dapat bergerak lagi sedangkan " + left
                                                           : "Ambuyat could not move with " + left))
        << summary().forfeit->text().toStdString();
    EXPECT_EQ(summary().hints->text(), malay ? "Petunjuk diguna: 1." : "Hints used: 1.");
    // The ampersand marks the shortcut letter in a Qt button's text, so it is taken out and the
    // check does not depend on which letter was chosen.
    EXPECT_EQ(summary().playAgainButton->text().remove('&'), malay ? "Main Lagi" : "Play Again");
    EXPECT_EQ(summary().reviewButton->text().remove('&'), malay ? "Semak" : "Review");
    EXPECT_EQ(summary().closeButton->text().remove('&'), malay ? "Tutup" : "Close");
    EXPECT_TRUE(summary().playAgainButton->isDefault());
    // The status line keeps its own words of the end.
    EXPECT_FALSE(w.statusLine->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Window, TheSummaryOfAGameTheHumanEnds, ::testing::Values(Answer::English, Answer::Malay),
                         [](const ::testing::TestParamInfo<Answer>& info) { return answerName(info.param); });

TEST_F(ResultSummary, PlayAgainStartsTheNextGameWithTheScoreCardsKept) {
    TForm1& w = startSumming();
    finishGame();
    ASSERT_TRUE(summary().isVisible());
    // A copy taken before the click, so that the later figures are compared with the old ones and
    // not with themselves.
    const session::Scoreboard cards = probe->game.scoreboard();
    QTest::mouseClick(summary().playAgainButton, Qt::LeftButton);
    EXPECT_FALSE(summary().isVisible());
    // An empty record shows that a new game began and the summary was not merely hidden.
    EXPECT_EQ(probe->game.record().moveCount, 0);
    EXPECT_EQ(probe->game.scoreboard().computerWins, cards.computerWins);
    EXPECT_EQ(probe->game.scoreboard().humanWins, cards.humanWins);
    EXPECT_EQ(probe->game.scoreboard().humanTotal, cards.humanTotal);
    EXPECT_FALSE(w.modePanel->isHidden());
}

TEST_F(ResultSummary, ReviewOpensTheRecordWindowReviewingTheGame) {
    TForm1& w = startSumming();
    TRekodForm& record = *w.recordWindow();
    // Set before the button is clicked, because that click starts the review.
    record.setReviewBudget({5, 2});
    finishGame();
    ASSERT_TRUE(record.reviewOffered());
    QTest::mouseClick(summary().reviewButton, Qt::LeftButton);
    EXPECT_FALSE(summary().isVisible());
    EXPECT_TRUE(record.isVisible());
    // The review may be over by the time this line runs, so either a running review or one with
    // results counts as started.
    EXPECT_TRUE(record.reviewing() || !record.shownReview().empty()) << "its review started";
    EXPECT_EQ(board()[otak::stage], otak::Scored) << "the game stays as it ended";
    // Waits up to a minute with events still being handled, so that the record window is closed
    // only after its review has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !record.reviewing(); }, 60000));
    record.close();
}

TEST_F(ResultSummary, CloseEscapeAndTheWindowsCloseLeaveTheEndedGameOnTheBoard) {
    startSumming();
    // Way 0 is the Close button, 1 the Escape key and 2 closing through the window system's
    // handle. Ways 1 and 2 first start a new game with the button beside the board and use the
    // seeds 20270107 and 20270108.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        if (way > 0) {
            form->mainLagiButton->click();
            finishGame(20270106 + way);
        } else {
            finishGame();
        }
        ASSERT_TRUE(summary().isVisible());
        if (way == 0) QTest::mouseClick(summary().closeButton, Qt::LeftButton);
        if (way == 1) QTest::keyClick(&summary(), Qt::Key_Escape);
        // windowHandle is null until a widget's native window exists, so this needs the summary to
        // have been shown, as asserted above.
        if (way == 2) summary().windowHandle()->close();
        EXPECT_FALSE(summary().isVisible());
        EXPECT_EQ(board()[otak::stage], otak::Scored);
        EXPECT_FALSE(form->mainLagiButton->isHidden()) << "Play Again beside the board";
    }
}

TEST_F(ResultSummary, CtrlZFromTheSummaryTakesTheLastTurnBackAndTheSummaryWithIt) {
    startSumming();
    finishGame();
    ASSERT_TRUE(summary().isVisible());
    // The key goes to the widget with the focus, so the summary is made active first; otherwise
    // the shortcut could be tried on the main window instead.
    QApplication::setActiveWindow(&summary());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &summary(), Qt::Key_Z,
                    Qt::ControlModifier);
    EXPECT_EQ(probe->inGame.sintakCount, 1);
    EXPECT_NE(board()[otak::stage], otak::Scored);
    EXPECT_FALSE(summary().isVisible());
}

// The moves are made through the engine from a fixed seed, and the demo itself has to notice the
// end, settle the game and go on.
TEST_F(ResultSummary, TheDemoGoesOnToItsNextGameWithoutOne) {
    TForm1& w = startSumming();
    w.DemoGame->action()->trigger();
    std::mt19937 rng(5);
    while (!session::isOver(board()[otak::stage])) engineMove(rng);
    // One millisecond more than the demo's pause, so that the pause has run out.
    step(session::kDemoPauseMs + 1);
    ASSERT_EQ(board()[otak::stage], otak::OpeningFirst) << "the demo's next game";
    // The two totals are added because a side that forfeits scores 0; a sum above 0 shows that the
    // finished game was counted before the next one began.
    EXPECT_GT(probe->inGame.computerTotal + probe->inGame.humanTotal, 0) << "its game settled";
    EXPECT_FALSE(summary().isVisible());
}

}  // namespace
}  // namespace windowtest
