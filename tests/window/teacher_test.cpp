// Guided play on the real window: the menu item shows the teacher, placed once beside the
// board and captioned in the interface's language; the heartbeat keeps its words up to date
// and lets it highlight (the candidate pieces in turn, every landing of the kas); the
// hand-off empties its words after a move.
#include <QPlainTextEdit>

#include "tests/guidance/teacher_board.h"
#include "tests/window/play_fixture.h"
#include "guidance/teacher.h"

namespace windowtest {
namespace {

class GuidedPlay : public PlayTest {
protected:
    // The window, and the teacher as the process entry makes it.
    TForm1& begin(Answer answer = Answer::English) {
        TForm1& w = startPlaying(answer);
        teacher = std::make_unique<TCikgu>();
        w.AttachTeacher(teacher.get());
        return w;
    }

    void TearDown() override {
        form.reset();
        teacher.reset();
        PlayTest::TearDown();
    }

    void toggle() { form->JumpaCikgu->action()->trigger(); }
    std::string says() const { return teacher->CikguSays->toPlainText().toStdString(); }
    bool marked(int cell) { return board()[otak::cells + cell] != otak::unmarkedCode(board()[otak::cells + cell]); }
    int markedCount() {
        int n = 0;
        for (int cell = 0; cell < otak::kCellCount; ++cell) n += marked(cell);
        return n;
    }

    std::unique_ptr<TCikgu> teacher;
};

struct Language {
    const char* name;
    Answer answer;
    const char* caption;
};

class TeacherWindow : public GuidedPlay, public ::testing::WithParamInterface<Language> {};

TEST_P(TeacherWindow, ShownByTheMenuItemPlacedOnceAndHiddenWhereItWas) {
    TForm1& w = begin(GetParam().answer);
    EXPECT_FALSE(w.JumpaCikgu->checked()) << "guided play is off at start-up";
    EXPECT_TRUE(teacher->isHidden());
    EXPECT_EQ(teacher->windowTitle(), "Cikgu Kata");
    EXPECT_EQ(says(), "CikguSays");
    EXPECT_EQ(teacher->size(), QSize(208, 94));
    EXPECT_TRUE(teacher->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(teacher->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint))
        << "the menu item is the only way to hide it";

    toggle();
    EXPECT_TRUE(w.JumpaCikgu->checked());
    EXPECT_TRUE(teacher->isVisible());
    const QPoint firstPlace = w.pos() + QPoint(100, 100);
    EXPECT_EQ(teacher->pos(), firstPlace);
    EXPECT_EQ(teacher->windowTitle(), GetParam().caption);

    teacher->CikguSays->setPlainText("advice");
    toggle();
    EXPECT_FALSE(w.JumpaCikgu->checked());
    EXPECT_TRUE(teacher->isHidden());
    EXPECT_EQ(says(), "advice") << "hiding does not clear the words";

    // The main window moves; the teacher stays where it was first shown.
    w.move(w.pos() + QPoint(37, 23));
    toggle();
    toggle();
    EXPECT_TRUE(teacher->isHidden());
    EXPECT_EQ(teacher->pos(), firstPlace);
    toggle();
    EXPECT_TRUE(teacher->isVisible());
    EXPECT_EQ(teacher->pos(), firstPlace);
    EXPECT_EQ(teacher->windowTitle(), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(Languages, TeacherWindow,
                         ::testing::Values(Language{"English", Answer::English, "Teacher Says"},
                                           Language{"Malay", Answer::Malay, "Apa Nya Cigu"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

TEST_F(GuidedPlay, TheWordsFollowTheGameAndTheHandOffEmptiesThem) {
    TForm1& w = begin();
    step(300);
    EXPECT_EQ(says(), "CikguSays") << "guided play is off: no refresh";
    toggle();
    step(300);
    EXPECT_EQ(says(), "Capture one of the indicated columns of pieces OR click the button \n[" +
                          w.computerPlayButton->text().toStdString() + "]");
    EXPECT_GT(markedCount(), 0) << "the column the teacher talks about";

    // Pointing at a column: its worth, counted from the pieces it holds.
    const QPoint column = pointOf(otak::cellAt(9, 4));
    hover(column);
    ASSERT_NE(probe->inGame.selectedMove, -1);
    int worth = 0;
    const otak::MoveEntry& entry = otak::movesOf(board()).entries[probe->inGame.selectedMove];
    for (int k = 0; k < entry.cellCount; ++k)
        worth += otak::pieceValue(otak::unmarkedCode(board()[otak::cells + entry.cells[k]]));
    step(50);
    EXPECT_EQ(says(), "The column that you are pointing at is worth " + std::to_string(worth) + " points.");

    QTest::mouseClick(boardWidget(), Qt::LeftButton, Qt::NoModifier, column);
    ASSERT_EQ(board()[otak::stage], otak::OpeningSecond);
    EXPECT_EQ(says(), "") << "the hand-off empties the words";

    // The computer's column; then the human's kas selection, in words.
    playOutAnimation();
    step(300);
    ASSERT_EQ(board()[otak::stage], otak::KasSelectFirst);
    EXPECT_EQ(says(), "Drag one of the indicated pieces onto the empty column. That piece will become your \"kas\".");

    board()[otak::stage] = otak::Scored;
    step(300);
    EXPECT_EQ(says(), "Game over.");
}

TEST_F(GuidedPlay, MalayWordsInAMalayWindow) {
    TForm1& w = begin(Answer::Malay);
    toggle();
    step(300);
    EXPECT_EQ(says(),
              "Makan salah satu barisan buah ATAU petik butang \n[" + w.computerPlayButton->text().toStdString() + "]");
    EXPECT_NE(w.computerPlayButton->text().indexOf("Main Tah Dulu"), -1);
}

TEST_F(GuidedPlay, TheCandidatePiecesTakeTurnsOnTheBoard) {
    begin();
    using teachertest::at;
    // Candidates A, with two alternatives, and B: entries [A, A, B].
    board() = teachertest::teacherBoard(otak::KasSelectFirst, teachertest::threeEntries(at(5, 1), at(5, 5)), 1);
    probe->game.setHighlightStep(2);
    probe->inGame.timeMark = playNow;
    step(300);
    EXPECT_EQ(markedCount(), 0) << "guided play off: nothing is marked until a drag begins";

    toggle();
    probe->game.setHighlightStep(2);
    struct Turn {
        int marked;
        int counterAfter;
    };
    // Each step adds 1 to the counter; the teacher then skips A's second alternative.
    for (const Turn t : {Turn{at(5, 1), 4}, Turn{at(5, 5), 5}, Turn{at(5, 1), 7}, Turn{at(5, 5), 8}}) {
        step(300);
        EXPECT_TRUE(marked(t.marked)) << "counter now " << probe->game.highlightStep();
        EXPECT_EQ(markedCount(), 1);
        EXPECT_EQ(probe->game.highlightStep(), t.counterAfter);
    }
}

TEST_F(GuidedPlay, EveryLandingOfTheKasIsMarked) {
    begin();
    ASSERT_TRUE(reach(1, [&] { return at(otak::KasMove); }));
    probe->game.UnmarkAll();
    probe->inGame.timeMark = playNow;
    step(300);
    EXPECT_EQ(markedCount(), 0) << "guided play off: no landing is marked before a drag";

    toggle();
    step(300);
    const otak::MoveList& list = otak::movesOf(board());
    ASSERT_GT(list.entryCount, 0);
    for (int e = 0; e < list.entryCount; ++e) {
        EXPECT_EQ(board()[otak::cells + list.entries[e].key], otak::MarkedEmpty) << "landing of entry " << e;
    }
    EXPECT_EQ(says(), "Drag your kas to any indicated position.");
}

}  // namespace
}  // namespace windowtest
