// The game's news on the board for a screen reader (boardnews.h), and the two keys near the end
// of the Help menu that tell again: F6 the last news, F7 the score.
#include "window/boardnews.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

#include <algorithm>

#include "window/boardaccess.h"
#include "window/gui.h"

namespace boardnews {

bool sameMove(const session::ShownMove& a, const session::ShownMove& b) {
    return a.stage == b.stage && a.side == b.side && a.from == b.from && a.to == b.to && a.column == b.column &&
           a.capturedCount == b.capturedCount && std::equal(a.captured, a.captured + a.capturedCount, b.captured);
}

}  // namespace boardnews

void TForm1::SetUpBoardNews() {
    UlangMenu = new plat::MenuItem(QString(), this);
    UlangMenu->setObjectName("UlangMenu");
    // "Ula&ng", "&Last", "&Markah", "Sc&ore": letters no other item of the menu has.
    Caption(UlangMenu, "Ula&ng Berita Tadi", "Repeat &Last News");
    UlangMenu->onClick = [this](QObject*) { TellOnBoard(newsSaid); };
    MarkahMenu = new plat::MenuItem(QString(), this);
    MarkahMenu->setObjectName("MarkahMenu");
    Caption(MarkahMenu, "Baca &Markah", "Read Sc&ore");
    MarkahMenu->onClick = [this](QObject*) { TellOnBoard(ScoreWords()); };
    HelpMenu->add(new plat::MenuItem("-", this));
    HelpMenu->add(UlangMenu);
    HelpMenu->add(MarkahMenu);
    UlangMenu->setShortcut(QKeySequence(Qt::Key_F6));
    MarkahMenu->setShortcut(QKeySequence(Qt::Key_F7));
    addAction(UlangMenu->action());
    addAction(MarkahMenu->action());
}

QString TForm1::ScoreWords() const {
    if (!game.started()) return Say("Belum ada permainan", "No game yet");
    const otak::BoardState& position = game.position();
    const session::Scoreboard& score = game.scoreboard();
    const QString computer = computerCard->title(), human = humanCard->title();
    return Say("Markah: ", "Score: ") + computer + " " + QString::number(position[otak::captured + 0]) + ", " + human +
           " " + QString::number(position[otak::captured + 1]) + Say(". Menang: ", ". Wins: ") + computer + " " +
           QString::number(score.computerWins) + ", " + human + " " + QString::number(score.humanWins) + ".";
}

QString TForm1::BoardCellNews(int cell) const {
    if (boardNews.isEmpty() || !BoardDisplay->hasFocus() || cell != game.cursorCell()) return QString();
    return boardNews + " ";
}

void TForm1::TellOnBoard(const QString& words) {
    if (words.isEmpty() || !game.started()) return;
    newsSaid = words;
    // Away from the board the news is left to the status line and the teacher's window.
    if (!BoardDisplay->hasFocus()) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(BoardDisplay, words);
#else
    boardNews = words;
    QAccessibleEvent event(BoardDisplay, QAccessible::Focus);
    event.setChild(boardaccess::childOf(game.cursorCell()));
#endif
    QAccessible::updateAccessibility(&event);
    if (boardNewsHeard) boardNewsHeard(event);
}

void TForm1::FollowBoardNews() {
    if (!game.started()) return;
    const session::ShownMove& move = game.lastMove();
    const session::ShownMove& hint = game.hint();
    const std::int32_t stage = game.stage();
    const QString teacher = cikguSays && JumpaCikgu->checked() ? cikguSays->toPlainText() : QString();
    const bool ended = stage != newsSeen.stage && (stage == otak::GameOver || stage == otak::Scored);
    const bool moved = move.shown() && !boardnews::sameMove(move, newsSeen.lastMove);
    const bool hinted = hint.shown() && !boardnews::sameMove(hint, newsSeen.hint);
    const bool advised = !teacher.isEmpty() && teacher != newsSeen.teacher;
    newsSeen = {move, hint, stage, teacher};
    // The status line words the move, the hint and the end; the teacher speaks for itself.
    if (moved || hinted || ended) {
        TellOnBoard(statusLine->text());
    } else if (advised) {
        TellOnBoard(teacher);
    }
}

void TForm1::TellRefusal() {
    if (game.refusal().kind != session::Refused::Nothing) TellOnBoard(statusLine->text());
}
