// The game's news told through the board's focused cell, on the real window with real keys:
// the computer's reply, a refused arrow or Return, F6 repeating the last news and F7 reading
// the score, each at the front of the cursor's cell's name with one focus event for that cell,
// in both languages, and gone from the name at the board's next key.
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>

#include <vector>

#include "session/handoff.h"
#include "session/stages.h"
#include "tests/window/play_fixture.h"
#include "window/boardaccess.h"
#include "window/statustext.h"

namespace windowtest {
namespace {

using otak::cellAt;

struct Heard {
    QAccessible::Event type;
    int child;
    QString name;
};

class BoardNews : public PlayTest, public ::testing::WithParamInterface<Answer> {
protected:
    TForm1& begin() {
        TForm1& w = startPlaying(GetParam());
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.boardNewsHeard = [this](const QAccessibleEvent& event) {
            QAccessibleInterface* iface = event.accessibleInterface();
            heard.push_back({event.type(), event.child(), iface ? iface->text(QAccessible::Name) : QString()});
        };
        return w;
    }
    bool malay() const { return GetParam() == Answer::Malay; }

    void key(Qt::Key k) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, k);
    }
    void cursorTo(int cell) {
        for (int guard = 0; probe->game.cursorCell() != cell && guard < 30; ++guard) {
            const int at = probe->game.cursorCell();
            key(otak::columnOf(at) < otak::columnOf(cell)   ? Qt::Key_Right
                : otak::columnOf(at) > otak::columnOf(cell) ? Qt::Key_Left
                : otak::rowOf(at) < otak::rowOf(cell)       ? Qt::Key_Down
                                                            : Qt::Key_Up);
        }
        ASSERT_EQ(probe->game.cursorCell(), cell);
    }

    QString cursorName() {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(form->BoardDisplay);
        return table->child(boardaccess::childOf(probe->game.cursorCell()))->text(QAccessible::Name);
    }
    QString plainName() { return form->BoardCellName(probe->game.cursorCell()); }
    QString status() { return form->findChild<QLabel*>("statusLine")->text(); }
    std::vector<Heard> focusEvents() {
        std::vector<Heard> focus;
        for (const Heard& h : heard) {
            if (h.type == QAccessible::Focus) focus.push_back(h);
        }
        return focus;
    }
    // One focus event, for the cursor's cell, whose name is `news` before the cell's own name.
    void expectToldOnce(const QString& news) {
        const std::vector<Heard> focus = focusEvents();
        ASSERT_EQ(focus.size(), 1u);
        EXPECT_EQ(focus[0].child, boardaccess::childOf(probe->game.cursorCell()));
        EXPECT_EQ(focus[0].name, news + " " + plainName());
        EXPECT_EQ(cursorName(), news + " " + plainName());
    }
    // The opening taken at column 3 and the computer's reply played out.
    void openAndHearTheReply() {
        cursorTo(cellAt(9, 3));
        heard.clear();
        key(Qt::Key_Return);
        playOutAnimation();
    }

    std::vector<Heard> heard;
};

TEST_P(BoardNews, TheComputersReplyIsToldAtTheCursorsCellUntilTheNextKey) {
    begin();
    openAndHearTheReply();
    const session::ShownMove reply = probe->game.lastMove();
    ASSERT_TRUE(reply.shown());
    const QString words = status();
    EXPECT_TRUE(words.contains(statusline::moveWords(reply, malay()))) << words.toStdString();
    expectToldOnce(words);
    // The next arrow moves on to a cell named as the board shows it, and the news is gone.
    const int before = probe->game.cursorCell();
    key(Qt::Key_Left);
    ASSERT_NE(probe->game.cursorCell(), before);
    EXPECT_EQ(cursorName(), plainName());
    EXPECT_EQ(form->BoardCellNews(before), QString());
}

TEST_P(BoardNews, RepeatAndScoreKeysTellTheirWordsAtTheCursorsCell) {
    begin();
    openAndHearTheReply();
    const QString news = status();
    key(Qt::Key_Left);
    heard.clear();
    key(Qt::Key_F6);
    expectToldOnce(news);
    heard.clear();
    key(Qt::Key_F7);
    const otak::BoardState& b = board();
    const QString score = QString::number(b[otak::captured + 0]) + ", ";
    ASSERT_EQ(focusEvents().size(), 1u);
    EXPECT_TRUE(cursorName().startsWith(malay() ? "Markah: " : "Score: ")) << cursorName().toStdString();
    EXPECT_TRUE(cursorName().contains(score + form->humanCard->title() + " " + QString::number(b[otak::captured + 1])))
        << cursorName().toStdString();
    // F6 repeats the last thing said: now the score.
    const QString scoreWords = cursorName().chopped(plainName().size() + 1);
    heard.clear();
    key(Qt::Key_F6);
    expectToldOnce(scoreWords);
}

TEST_P(BoardNews, ARefusedArrowAndARefusedReturnTellTheirReason) {
    begin();
    openAndHearTheReply();
    ASSERT_TRUE(session::isKasSelection(board()[otak::stage]));
    // Return on an empty point: no piece to take up.
    cursorTo(cellAt(9, 3));
    heard.clear();
    key(Qt::Key_Return);
    ASSERT_NE(probe->game.refusal().kind, session::Refused::Nothing);
    expectToldOnce(status());
    // A carried piece stepped off its way.
    const session::MovePath path = session::movePath(board(), otak::movesOf(board()).entries[0]);
    cursorTo(path.start);
    key(Qt::Key_Return);
    ASSERT_TRUE(probe->game.keysHold());
    heard.clear();
    key(Qt::Key_Up);
    ASSERT_EQ(probe->game.refusal().kind, session::Refused::SidewaysOnly);
    expectToldOnce(status());
}

TEST_P(BoardNews, AHintIsToldAtTheCursorsCellAndNothingIsToldAwayFromTheBoard) {
    TForm1& w = begin();
    heard.clear();
    key(Qt::Key_H);
    awaitReply();
    ASSERT_TRUE(probe->game.hint().shown());
    expectToldOnce(status());
    // The keyboard elsewhere: the board's cells keep their own names and nothing is told.
    w.sintakButton->setFocusPolicy(Qt::StrongFocus);
    w.sintakButton->setFocus();
    ASSERT_FALSE(w.BoardDisplay->hasFocus());
    heard.clear();
    QTest::keyClick(&w, Qt::Key_F7);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(form->BoardCellNews(probe->game.cursorCell()), QString());
    // Back on the board, F6 repeats what was said away from it: the score.
    w.BoardDisplay->setFocus();
    heard.clear();
    key(Qt::Key_F6);
    ASSERT_EQ(focusEvents().size(), 1u);
    EXPECT_TRUE(cursorName().startsWith(malay() ? "Markah: " : "Score: ")) << cursorName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Window, BoardNews, ::testing::Values(Answer::English, Answer::Malay),
                         [](const ::testing::TestParamInfo<Answer>& info) { return answerName(info.param); });

}  // namespace
}  // namespace windowtest
