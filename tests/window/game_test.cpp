// Whole games of a person against each of the four opponents, played with real mouse events
// on the board: the gestures are computed from the legal list and made as a person makes
// them, and the computer's replies are animated to the end on the test's clock. Every move
// must leave a sound position, and the game must end settled on the scoreboard.
#include <QLabel>

#include "tests/window/play_fixture.h"
#include "session/handoff.h"

namespace windowtest {
namespace {

struct Persona {
    const char* name;
    int level;
    bool computerFirst;  // the game starts with the button that lets the computer move first
};

class WholeGame : public PlayTest, public ::testing::WithParamInterface<Persona> {
protected:
    plat::MenuItem* menuItem(int level) {
        switch (level) {
        case 0:
            return form->Cakoi;
        case 1:
            return form->Novice;
        case 2:
            return form->Master;
        default:
            return form->GrandMaster;
        }
    }

    // The cells the animation starts from and aims at: the chosen entry's path.
    void expectAnimationOfChosenMove() {
        const otak::BoardState& position = board();
        const otak::MoveList& list = otak::movesOf(position);
        ASSERT_EQ(list.entryCount, 1) << "the choice is left as the only entry";
        const session::MovePath path = session::movePath(position, list.entries[0]);
        EXPECT_EQ(QPoint(probe->inGame.animFrom.x, probe->inGame.animFrom.y), pointOf(path.start));
        EXPECT_EQ(QPoint(probe->inGame.animTo.x, probe->inGame.animTo.y), pointOf(path.target));
    }
};

TEST_P(WholeGame, IsPlayedByMouseToTheEndAndSettled) {
    const Persona persona = GetParam();
    startPlaying();
    menuItem(persona.level)->action()->trigger();
    ASSERT_EQ(probe->game.level(), persona.level);
    ASSERT_STREQ(session::personaName(probe->game.opponentLevel()), persona.name);

    std::mt19937 rng(1000 + persona.level);
    if (persona.computerFirst) {
        QTest::mouseClick(form->computerPlayButton, Qt::LeftButton);
        awaitReply();
        ASSERT_EQ(probe->inGame.animPhase, 1) << "the computer takes the opening";
        expectAnimationOfChosenMove();
        playOutAnimation();
    }

    int humanMoves = 0, computerMoves = 0, choices = 0;
    while (board()[otak::stage] != otak::Scored) {
        ASSERT_LT(humanMoves, 120) << "the game never ends";
        ASSERT_EQ(board()[otak::sideToMove], 1) << "the human is to move";
        ASSERT_EQ(probe->inGame.animPhase, 0);
        const otak::MoveList& list = otak::movesOf(board());
        ASSERT_GT(list.entryCount, 0);
        const std::int32_t stageBefore = board()[otak::stage];
        const int logBefore = probe->game.record().moveCount;

        // Any listed move; but a move with alternative captures, whenever there is one,
        // every other turn, so that the choice stages are played too.
        int e = std::uniform_int_distribution<int>(0, list.entryCount - 1)(rng);
        if (humanMoves % 2 == 1) {
            for (int i = list.entryCount - 1; i > 0; --i) {
                if (list.entries[i].key == list.entries[i - 1].key) e = i;
            }
        }
        choices += e != firstOfKey(e) || otak::countAlternatives(board(), e) > 1;
        playHumanMove(e, QPoint(int(rng() % 11) - 5, int(rng() % 11) - 5));
        if (HasFatalFailure()) return;
        ++humanMoves;
        EXPECT_EQ(probe->game.record().moveCount, logBefore + 1) << "one move logged, at stage " << stageBefore;
        ASSERT_EQ(unsoundness(board()), "") << "after the human's move at stage " << stageBefore;

        if (board()[otak::stage] == otak::Scored) break;
        ASSERT_EQ(probe->inGame.animPhase, 1) << "the computer replies, at stage " << board()[otak::stage];
        expectAnimationOfChosenMove();
        playOutAnimation();
        if (HasFatalFailure()) return;
        ++computerMoves;
        EXPECT_EQ(probe->game.record().moveCount, logBefore + 2) << "the computer's move is logged too";
        ASSERT_EQ(unsoundness(board()), "") << "after the computer's move";
    }

    // Settled once: this game's captures are the running totals, the winner has one win.
    const int computer = board()[otak::captured + 0];
    const int human = board()[otak::captured + 1];
    EXPECT_EQ(probe->inGame.computerTotal, computer);
    EXPECT_EQ(probe->inGame.humanTotal, human);
    EXPECT_EQ(probe->inGame.computerWins, computer > human ? 1 : 0);
    EXPECT_EQ(probe->inGame.humanWins, human > computer ? 1 : 0);
    EXPECT_EQ(form->gameResult->text(), QString("%1 - %2").arg(computer).arg(human));
    EXPECT_FALSE(form->mainLagiButton->isHidden()) << "play again is offered";
    EXPECT_GE(computerMoves, 2);

    // Later heartbeats change nothing on the scoreboard.
    for (int k = 0; k < 10; ++k) step(50);
    EXPECT_EQ(probe->inGame.computerTotal, computer);
    EXPECT_EQ(probe->inGame.humanTotal, human);
    EXPECT_EQ(probe->inGame.animPhase, 0);
}

INSTANTIATE_TEST_SUITE_P(Personas, WholeGame,
                         ::testing::Values(Persona{"Cakoi", 0, false}, Persona{"Ambuyat", 1, false},
                                           Persona{"Belacan", 2, true}, Persona{"Cincaluk", 3, false}),
                         [](const ::testing::TestParamInfo<Persona>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace windowtest
