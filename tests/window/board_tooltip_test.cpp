// The tooltip over the board, asked for by the window system's own help event as the pointer
// rests: over a piece it names the piece's worth and the half it stands in, over a kas whose
// kas it is, in the interface language, lit or not; over an empty point, the blocked centre or
// the margin it shows nothing; and it goes once the pointer leaves the piece.
#include <QHelpEvent>
#include <QToolTip>

#include "tests/window/play_fixture.h"
#include "tests/support/boards.h"

namespace windowtest {
namespace {

using otak::cellAt;

struct Spoken {
    int row, column;
    bool lit;  // highlighted, as a capture under the pointer shows it
    const char* malay;
    const char* english;
    const char* malayInDemo;  // while the computer plays both sides
    const char* englishInDemo;
};

const Spoken kPieces[] = {
    {2, 3, false, "Kas komputer", "The computer's kas", "Kas pemain atas", "The top player's kas"},
    {9, 4, false, "Kas anda", "Your kas", "Kas pemain bawah", "The bottom player's kas"},
    {3, 5, false, "Buah satu kayu, di separuh komputer", "One-point piece, in the computer's half",
     "Buah satu kayu, di separuh atas", "One-point piece, in the top half"},
    {4, 9, true, "Buah dua kayu, di separuh komputer", "Two-point piece, in the computer's half",
     "Buah dua kayu, di separuh atas", "Two-point piece, in the top half"},
    {6, 2, false, "Buah dua kayu, di baris tengah", "Two-point piece, on the middle row",
     "Buah dua kayu, di baris tengah", "Two-point piece, on the middle row"},
    {6, 10, true, "Buah satu kayu, di baris tengah", "One-point piece, on the middle row",
     "Buah satu kayu, di baris tengah", "One-point piece, on the middle row"},
    {8, 8, false, "Buah dua kayu, di separuh anda", "Two-point piece, in your half", "Buah dua kayu, di separuh bawah",
     "Two-point piece, in the bottom half"},
    {10, 1, true, "Buah satu kayu, di separuh anda", "One-point piece, in your half",
     "Buah satu kayu, di separuh bawah", "One-point piece, in the bottom half"},
};

class BoardToolTip : public PlayTest, public ::testing::WithParamInterface<Answer> {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        startPlaying(GetParam());
        board() = testboard::kasMoveBoard(1, 0, 0, cellAt(2, 3), cellAt(9, 4),
                                          {{3, 5, otak::OnePoint},
                                           {4, 9, otak::TwoPoint},
                                           {6, 2, otak::TwoPoint},
                                           {6, 10, otak::OnePoint},
                                           {8, 8, otak::TwoPoint},
                                           {10, 1, otak::OnePoint}});
        for (const Spoken& s : kPieces) {
            if (s.lit) probe->game.MarkCell(cellAt(s.row, s.column));
        }
    }
    void TearDown() override {
        QToolTip::hideText();
        waitUntilHidden();
        PlayTest::TearDown();
    }

    // A tip that is asked to go fades out after a moment.
    static bool waitUntilHidden() {
        for (int i = 0; i < 200 && QToolTip::isVisible(); ++i) QTest::qWait(10);
        return !QToolTip::isVisible();
    }

    // The pointer rests at `at` on the board: the help event that the window system then sends,
    // and the tip it brings up.
    QString tipAt(QPoint at) {
        QHelpEvent rest(QEvent::ToolTip, at, form->BoardDisplay->mapToGlobal(at));
        QApplication::sendEvent(form->BoardDisplay, &rest);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

TEST_P(BoardToolTip, NamesEachPieceAndKasUnderThePointerInAGameAndInTheDemo) {
    const bool malay = GetParam() == Answer::Malay;
    for (bool demo : {false, true}) {
        probe->inGame.demoRunning = demo;
        for (const Spoken& s : kPieces) {
            SCOPED_TRACE(std::to_string(s.row) + "," + std::to_string(s.column) + (demo ? " in the demo" : ""));
            const std::string expected =
                demo ? (malay ? s.malayInDemo : s.englishInDemo) : (malay ? s.malay : s.english);
            // Anywhere on the piece's picture, not only at its point.
            const QPoint point = pointOf(cellAt(s.row, s.column));
            EXPECT_EQ(tipAt(point + QPoint(5, -6)).toStdString(), expected);
            EXPECT_EQ(tipAt(point + QPoint(-9, 9)).toStdString(), expected);
        }
    }
    probe->inGame.demoRunning = false;
}

TEST_P(BoardToolTip, SaysNothingWhereThereIsNoPiece) {
    const QPoint nowhere[] = {
        pointOf(cellAt(5, 5)),                   // an empty point
        pointOf(cellAt(6, 6)),                   // the blocked centre
        QPoint(10, 10),                          // the margin
        pointOf(cellAt(3, 5)) + QPoint(11, 11),  // beside a piece, beyond its reach
    };
    for (const QPoint& at : nowhere) {
        SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()));
        // A tip shown over a piece just before goes when the pointer rests where there is none.
        ASSERT_FALSE(tipAt(pointOf(cellAt(9, 4))).isEmpty());
        tipAt(at);
        EXPECT_TRUE(waitUntilHidden()) << QToolTip::text().toStdString();
    }
}

TEST_P(BoardToolTip, GoesWhenThePointerLeavesThePiece) {
    const QPoint kas = pointOf(cellAt(9, 4));
    QTest::mouseMove(form->BoardDisplay, kas);
    ASSERT_FALSE(tipAt(kas).isEmpty());
    QTest::mouseMove(form->BoardDisplay, kas + QPoint(3, 4));
    QTest::qWait(400);
    EXPECT_TRUE(QToolTip::isVisible()) << "still over the kas";
    QTest::mouseMove(form->BoardDisplay, pointOf(cellAt(9, 5)));
    EXPECT_TRUE(waitUntilHidden());
}

INSTANTIATE_TEST_SUITE_P(Languages, BoardToolTip, ::testing::Values(Answer::English, Answer::Malay),
                         [](const ::testing::TestParamInfo<Answer>& info) { return answerName(info.param); });

}  // namespace
}  // namespace windowtest
