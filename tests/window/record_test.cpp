// The game's record window on the real window, driven by real events: its menu item, the list
// of moves that follows the game, past positions on the board while the live game goes on
// (the computer thinking meanwhile), the board that takes no move while the past is shown,
// "Play from here", the keys, and the review with its marks, progress, Cancel and graph.
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <random>

#include "engine/gamefile.h"
#include "session/handoff.h"
#include "session/stages.h"
#include "tests/support/random_play.h"
#include "tests/window/play_fixture.h"
#include "tests/window/record_probe.h"
#include "window/recordform.h"
#include "window/scoregraph.h"
#include "window/statustext.h"

namespace windowtest {
namespace {

enum Column { NumberColumn, SideColumn, MoveColumn, PointsColumn, LossColumn };

// The clock of the review tests stands, so that only a depth cap ends a move's search; while
// `reviewHeld`, the reviewer's worker waits at its first reading until the test lets go or the
// review is stopped.
inline std::atomic<bool> reviewHeld{false};
inline std::atomic<const otak::Search*> heldReview{nullptr};
inline std::atomic<int> reviewWaiting{0};
inline std::int32_t reviewClock() {
    const bool worker = QThread::currentThread() != QCoreApplication::instance()->thread();
    if (worker && reviewHeld) {
        ++reviewWaiting;
        while (reviewHeld) {
            const otak::Search* search = heldReview;
            if (search && search->stopRequested()) break;
            QThread::msleep(1);
        }
        --reviewWaiting;
    }
    return playNow;
}

class RecordTest : public PlayTest {
protected:
    void TearDown() override {
        reviewHeld = false;
        form.reset();
        heldReview = nullptr;
        PlayTest::TearDown();
    }

    TRekodForm& record() { return *form->recordWindow(); }
    QTreeWidget& list() { return *record().moveList; }
    void open() {
        form->RekodMenu->action()->trigger();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&record()));
    }
    int rows() { return list().topLevelItemCount(); }
    QString text(int row, int column) { return list().topLevelItem(row)->text(column); }
    void key(Qt::Key k) { QTest::keyClick(&list(), k); }
    void clickRow(int row) {
        list().scrollToItem(list().topLevelItem(row));
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {},
                          list().visualItemRect(list().topLevelItem(row)).center());
    }

    // Moves of both sides straight through the engine into the game's record, then shown as
    // after a move: `count` of them, or fewer if the game ends.
    void engineMoves(int count, std::uint32_t seed) {
        std::mt19937 rng(seed);
        for (int k = 0; k < count && !session::isOver(board()[otak::stage]); ++k) engineMove(rng);
        // As after the moves themselves: past the first capture the score panel shows.
        probe->show(session::BoardChanged | (probe->game.record().moveCount > 0 ? session::FirstCapture : 0u));
    }
    // The game played on by the engine to its end, and settled.
    void playToTheEnd(std::uint32_t seed) {
        engineMoves(400, seed);
        probe->show(probe->game.refreshScore() | session::BoardChanged);
        ASSERT_EQ(board()[otak::stage], otak::Scored);
    }
    // Engine moves until the player is to make a kas move.
    void reachThePlayersKasMove(std::uint32_t seed) {
        std::mt19937 rng(seed);
        while (!(at(otak::KasMove) && board()[otak::sideToMove] == 1)) {
            ASSERT_FALSE(session::isOver(board()[otak::stage]));
            engineMove(rng);
        }
        probe->show(session::BoardChanged);
    }

    // What the board's picture shows at a cell's point.
    QRgb shownAt(int cell) { return form->BoardDisplay->surface().pixel(pointOf(cell)); }

    void useTheReviewClock() { otak::setClockSource(&reviewClock); }
    void startHeldReview() {
        reviewHeld = true;
        record().reviewButton->click();
        heldReview = record().reviewSearch();
        ASSERT_TRUE(QTest::qWaitFor([] { return reviewWaiting > 0; }, 10000)) << "the worker never reads the clock";
    }
};

// ---- The menu item and the list --------------------------------------------------------------

struct Language {
    const char* name;
    Answer answer;
    bool melayu;
    const char* item;
    const char* title;
};

class RecordWindowIn : public RecordTest, public ::testing::WithParamInterface<Language> {};

TEST_P(RecordWindowIn, OpensFromTheLastItemOfTheHelpMenuModelessAndTheGameGoesOn) {
    TForm1& w = startPlaying(GetParam().answer);
    plat::MenuItem* help = w.HelpMenu;
    ASSERT_GT(help->count(), 2);
    // After the items it found there, behind a separator; items added later follow it.
    ASSERT_GT(help->indexOf(w.RekodMenu), 0);
    EXPECT_EQ(help->item(help->indexOf(w.RekodMenu) - 1)->caption(), "-");
    EXPECT_GT(help->indexOf(w.RekodMenu), help->indexOf(w.PerihalMenu));
    EXPECT_EQ(w.RekodMenu->caption().toStdString(), GetParam().item);
    EXPECT_TRUE(record().isHidden());

    open();
    EXPECT_TRUE(record().isVisible());
    EXPECT_EQ(record().windowTitle().toStdString(), GetParam().title);
    EXPECT_FALSE(record().isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(rows(), 1) << "the starting position alone";

    // The game goes on with the window up: a move played on the board is listed at once.
    clickEntry(0);
    awaitReply();
    playOutAnimation();
    EXPECT_EQ(probe->game.record().moveCount, 2);
    EXPECT_EQ(rows(), 3);
    record().close();
    EXPECT_TRUE(record().isHidden());
}

TEST_P(RecordWindowIn, ListsTheMovesNumberedBySideInTheStatusLinesWordsAndFollowsTheGame) {
    startPlaying(GetParam().answer);
    open();
    engineMoves(14, 3);
    const bool melayu = GetParam().melayu;
    const int count = probe->game.record().moveCount;
    ASSERT_EQ(rows(), count + 1);
    for (int k = 0; k < count; ++k) {
        const session::ShownMove move = probe->game.recordedMove(k);
        EXPECT_EQ(text(k + 1, NumberColumn), QString::number(k + 1) + ".");
        EXPECT_EQ(text(k + 1, SideColumn).toStdString(),
                  move.side == 1 ? (melayu ? "Anda" : "You") : std::string("Ambuyat"));
        EXPECT_EQ(text(k + 1, MoveColumn), statusline::moveWords(move, melayu)) << "move " << k + 1;
        EXPECT_EQ(text(k + 1, PointsColumn), statusline::pointsWords(move.points, melayu));
    }
    EXPECT_TRUE(text(1, MoveColumn).startsWith(melayu ? "makan lorong " : "captured column "));

    engineMoves(3, 4);
    EXPECT_EQ(rows(), probe->game.record().moveCount + 1) << "moves played on";
    // Taken back, the list shrinks; a new game starts it afresh.
    probe->show(probe->game.undo());
    EXPECT_EQ(rows(), probe->game.record().moveCount + 1);
    form->Novice->click();
    EXPECT_EQ(rows(), 1);

    // Two people at one board are named by their halves.
    form->DuaPemainMenu->click();
    engineMoves(2, 5);
    EXPECT_EQ(text(1, SideColumn).toStdString(), melayu ? "Pemain bawah" : "The bottom player");
    EXPECT_EQ(text(2, SideColumn).toStdString(), melayu ? "Pemain atas" : "The top player");
}

INSTANTIATE_TEST_SUITE_P(Languages, RecordWindowIn,
                         ::testing::Values(Language{"Malay", Answer::Malay, true, "Rekod Permainan", "Rekod Permainan"},
                                           Language{"English", Answer::English, false, "Game Record", "Game Record"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Past positions ----------------------------------------------------------------------------

// While the computer thinks (held at its search), every way of browsing shows a past position
// on the board, under its band, and the game's position and record stay as they were; the
// computer's move then comes while the past is still shown and is listed, and End returns to
// the live board.
TEST_F(RecordTest, BrowsingNeverChangesTheLiveGameWhileTheComputerThinks) {
    TForm1& w = startPlaying();
    reachThePlayersKasMove(8);
    open();
    holdThinking();
    ASSERT_EQ(mouse->playHumanMove(0), "");
    ASSERT_TRUE(workerComesToTheHold());
    ASSERT_TRUE(probe->game.computerThinking());
    const otak::BoardState position = probe->game.position();
    const otak::GameRecord before = probe->game.record();
    const int count = before.moveCount;

    // A cell whose picture differs between the start and now: a piece taken since.
    int taken = -1;
    otak::BoardState start;
    probe->game.positionAfter(0, start);
    for (int cell = 0; cell < otak::kCellCount && taken < 0; ++cell) {
        if (otak::isPiece(start[otak::cells + cell]) && position[otak::cells + cell] == otak::Empty) taken = cell;
    }
    ASSERT_GE(taken, 0);
    const QRgb live = shownAt(taken);

    key(Qt::Key_Home);
    EXPECT_EQ(record().shownMoves(), 0);
    EXPECT_TRUE(w.ShowingPast());
    EXPECT_TRUE(w.pastBand->isVisible());
    const QRgb past = shownAt(taken);
    EXPECT_NE(past, live) << "the board shows the start, with the piece still there";
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_EQ(record().shownMoves(), 2);
    EXPECT_TRUE(w.pastBand->text().contains("after move 2 of " + QString::number(count)));
    clickRow(count - 3);
    EXPECT_EQ(record().shownMoves(), count - 3);
    otak::BoardState expected;
    probe->game.positionAfter(count - 3, expected);
    EXPECT_TRUE(w.ShownPosition() == expected);
    key(Qt::Key_Left);
    EXPECT_EQ(record().shownMoves(), count - 4);

    EXPECT_TRUE(probe->game.position() == position) << "browsing left the game's position as it was";
    EXPECT_TRUE(otak::sameGame(probe->game.record(), before));
    EXPECT_TRUE(probe->game.computerThinking()) << "and the computer thinking";

    // The computer's move comes, and is played, while the past is shown.
    playOutAnimation();
    EXPECT_EQ(probe->game.record().moveCount, count + 1);
    EXPECT_EQ(rows(), count + 2) << "the list follows the live game";
    EXPECT_EQ(record().shownMoves(), count - 4) << "the past position stays shown";
    EXPECT_TRUE(w.pastBand->text().contains("of " + QString::number(count + 1)));
    EXPECT_TRUE(w.ShownPosition() == [&] {
        otak::BoardState p;
        probe->game.positionAfter(count - 4, p);
        return p;
    }());

    key(Qt::Key_End);
    EXPECT_EQ(record().shownMoves(), -1);
    EXPECT_FALSE(w.ShowingPast());
    EXPECT_FALSE(w.pastBand->isVisible());
    EXPECT_NE(shownAt(taken), past) << "the live board again, the piece gone";
    // A move of the live game selected is the live game too.
    clickRow(count - 1);
    clickRow(count + 1);
    EXPECT_FALSE(w.ShowingPast());
}

// With a past position shown the board takes no move, by the pointer or by the keys (its arrows
// browse the record instead); back on the live board it takes one again.
TEST_F(RecordTest, TheBoardTakesNoMoveWhileThePastIsShown) {
    TForm1& w = startPlaying();
    reachThePlayersKasMove(12);
    open();
    key(Qt::Key_Left);
    ASSERT_TRUE(w.ShowingPast());
    const otak::BoardState position = probe->game.position();
    const int count = probe->game.record().moveCount;

    // A drag of the kas to a landing, a click, and the keys that would carry and put it down.
    const session::MovePath path = session::movePath(board(), otak::movesOf(board()).entries[0]);
    dragBy(pointOf(path.start), pointOf(path.target), QPoint(-6, 5));
    EXPECT_EQ(probe->inGame.dragged.heldCell, -1) << "nothing taken up";
    clickAt(pointOf(path.target));
    w.BoardDisplay->setFocus();
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Space, Qt::Key_Down, Qt::Key_Return}) {
        QTest::keyClick(w.BoardDisplay, k);
    }
    EXPECT_EQ(probe->game.record().moveCount, count);
    EXPECT_TRUE(probe->game.position() == position);
    EXPECT_FALSE(probe->game.cursorShown());
    // The board's arrows browse the record.
    QTest::keyClick(w.BoardDisplay, Qt::Key_Left);
    EXPECT_EQ(record().shownMoves(), count - 2);
    QTest::keyClick(w.BoardDisplay, Qt::Key_Escape);
    EXPECT_FALSE(w.ShowingPast());

    playHumanMove(0);
    EXPECT_GT(probe->game.record().moveCount, count) << "the live board takes the move";
}

// ---- Play from here ---------------------------------------------------------------------------

struct FromHere {
    const char* name;
    bool twoPlayers;
};

class PlayFromHereIn : public RecordTest, public ::testing::WithParamInterface<FromHere> {};

// The game the board had, undone once as the undo button would, against the same game taken
// back in the window to the move that undo leaves: the same position, record and score.
TEST_P(PlayFromHereIn, EqualsUndoingToThatMove) {
    TForm1& w = startPlaying();
    if (GetParam().twoPlayers) w.DuaPemainMenu->click();
    open();
    engineMoves(20, 21);
    if (!GetParam().twoPlayers) reachThePlayersKasMove(22);
    probe->show(probe->game.refreshScore());

    session::Game undone;
    session::GameProbe undoneProbe(undone);
    if (GetParam().twoPlayers) undone.startTwoPlayers();
    undoneProbe.record = probe->game.record();
    undoneProbe.gameBoard = probe->game.position();
    undoneProbe.started = true;
    undone.undo();
    const int moves = undone.record().moveCount;
    ASSERT_LT(moves, probe->game.record().moveCount);

    clickRow(moves);
    ASSERT_EQ(record().shownMoves(), moves);
    ASSERT_TRUE(record().playFromHereButton->isEnabled());
    QTest::mouseClick(record().playFromHereButton, Qt::LeftButton);
    EXPECT_TRUE(probe->game.position() == undone.position());
    EXPECT_TRUE(otak::sameGame(probe->game.record(), undone.record()));
    EXPECT_EQ(probe->game.scoreboard().sintakCount, 1);
    EXPECT_EQ(probe->game.scoreboard().humanWins, undone.scoreboard().humanWins);
    EXPECT_EQ(w.SintakNote->text(), "Number of undos: 1");
    EXPECT_FALSE(w.ShowingPast()) << "the game as taken back is the live board";
    EXPECT_FALSE(w.pastBand->isVisible());
    EXPECT_EQ(rows(), moves + 1);
    EXPECT_FALSE(record().playFromHereButton->isEnabled());
    EXPECT_FALSE(probe->game.computerThinking()) << "the player's turn, as after an undo";
}

INSTANTIATE_TEST_SUITE_P(Players, PlayFromHereIn,
                         ::testing::Values(FromHere{"AgainstTheComputer", false}, FromHere{"TwoPlayers", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The keys --------------------------------------------------------------------------------

struct Keys {
    const char* name;
    std::vector<Qt::Key> keys;
    int shown;  // moves of the position shown; -1 the live board; kFromEnd + k: k before the last
};
constexpr int kFromEnd = 1000;

class RecordKeys : public RecordTest, public ::testing::WithParamInterface<Keys> {};

TEST_P(RecordKeys, BrowseThePositions) {
    startPlaying();
    open();
    engineMoves(10, 6);
    const int count = probe->game.record().moveCount;
    for (Qt::Key k : GetParam().keys) key(k);
    const int expected = GetParam().shown >= kFromEnd / 2 ? count - (GetParam().shown - kFromEnd) : GetParam().shown;
    EXPECT_EQ(record().shownMoves(), expected);
    EXPECT_EQ(form->ShowingPast(), expected >= 0);
    QTreeWidgetItem* current = list().currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(list().indexOfTopLevelItem(current), expected < 0 ? count : expected) << "the row selected";
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, RecordKeys,
    ::testing::Values(Keys{"Home", {Qt::Key_Home}, 0}, Keys{"HomeRight", {Qt::Key_Home, Qt::Key_Right}, 1},
                      Keys{"Left", {Qt::Key_Left}, kFromEnd + 1},
                      Keys{"LeftLeftRight", {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right}, kFromEnd + 1},
                      Keys{"LeftRight", {Qt::Key_Left, Qt::Key_Right}, -1},
                      Keys{"HomeLeft", {Qt::Key_Home, Qt::Key_Left}, 0},
                      Keys{"HomeEnd", {Qt::Key_Home, Qt::Key_End}, -1}, Keys{"End", {Qt::Key_End}, -1},
                      Keys{"Right", {Qt::Key_Right}, -1}, Keys{"UpFromTheLive", {Qt::Key_Up}, kFromEnd + 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The review ---------------------------------------------------------------------------------

// Offered once the game has ended, never during it; under way it shows its progress and Cancel
// while the window answers, and Cancel ends it with nothing kept.
TEST_F(RecordTest, AReviewRunsInTheBackgroundWithItsProgressAndCancel) {
    startPlaying();
    useTheReviewClock();
    open();
    engineMoves(12, 9);
    EXPECT_FALSE(record().reviewButton->isEnabled()) << "not while the game goes on";
    playToTheEnd(9);
    ASSERT_TRUE(record().reviewButton->isEnabled());

    startHeldReview();
    EXPECT_TRUE(record().reviewing());
    EXPECT_TRUE(record().reviewProgress->isVisible());
    EXPECT_EQ(record().reviewProgress->value(), 0);
    EXPECT_EQ(record().reviewProgress->maximum(), probe->game.record().moveCount);
    EXPECT_TRUE(record().cancelButton->isVisible());
    EXPECT_FALSE(record().reviewButton->isVisible());
    EXPECT_EQ(record().reviewTimeLeft->text(), "Estimating the time...");
    EXPECT_NE(record().reviewSearch(), &probe->game.search()) << "a search of its own, never the game's";
    EXPECT_EQ(record().reviewSearch()->threads(), otak::helpfulSearchThreads()) << "the computer's threads";
    // The window answers meanwhile.
    key(Qt::Key_Home);
    EXPECT_EQ(record().shownMoves(), 0);

    QTest::mouseClick(record().cancelButton, Qt::LeftButton);
    EXPECT_FALSE(record().reviewing());
    EXPECT_FALSE(record().reviewProgress->isVisible());
    EXPECT_TRUE(record().reviewButton->isVisible());
    EXPECT_TRUE(record().reviewButton->isEnabled()) << "offered again";
    EXPECT_TRUE(probe->game.review().empty());
    for (int row = 1; row < rows(); ++row) EXPECT_EQ(text(row, LossColumn), "") << "row " << row;
}

// What each reviewed move lost, its mark as a mistake, the time left, and the best move shown
// on the board beside the move played, both in words, as the reviewer's news tells them.
TEST_F(RecordTest, ReviewedMovesShowWhatTheyLostTheirMistakeAndTheBestMove) {
    TForm1& w = startPlaying();
    useTheReviewClock();
    open();
    playToTheEnd(14);
    startHeldReview();
    TRekodFormProbe news(record());

    // Kas moves late in the game, each with another move in its list.
    const int count = probe->game.record().moveCount;
    std::vector<int> moves;
    // (The last move's row is the game as it ended: the live board.)
    for (int k = count - 2; k >= 0 && moves.size() < 3; --k) {
        otak::BoardState before;
        probe->game.positionAfter(k, before);
        if (before[otak::stage] == otak::KasMove && otak::movesOf(before).entryCount > 1)
            moves.insert(moves.begin(), k);
    }
    ASSERT_EQ(moves.size(), 3u);
    const int losses[3] = {0, kMistakeLoss + 1, kSeriousLoss + 2};
    const char* const texts[3] = {"0", "\u22125 ?", "\u221212 ??"};
    int bestOrdinals[3];
    for (int i = 0; i < 3; ++i) {
        const int played = probe->game.record().ordinals[moves[i]];
        bestOrdinals[i] = losses[i] == 0 ? played : (played == 0 ? 1 : 0);
        news.moveReviewed(moves[i], {6, 10 - losses[i], 10, bestOrdinals[i]}, moves[i] + 1, 3000);
    }
    EXPECT_EQ(record().reviewProgress->value(), moves[2] + 1);
    EXPECT_TRUE(record().reviewTimeLeft->text().startsWith("about ")) << record().reviewTimeLeft->text().toStdString();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(text(moves[i] + 1, LossColumn), QString::fromUtf8(texts[i])) << "move " << moves[i] + 1;
    }
    EXPECT_EQ(mistakeOf({6, 0, kMistakeLoss - 1, 0}), 0);
    EXPECT_EQ(mistakeOf({6, 0, kMistakeLoss, 0}), 1);
    EXPECT_EQ(mistakeOf({6, 0, kSeriousLoss, 0}), 2);

    // The serious one selected: the move played and the best one, marked apart on the board.
    clickRow(moves[2] + 1);
    ASSERT_TRUE(w.ShowingPast());
    const session::ShownMove played = probe->game.recordedMove(moves[2]);
    const session::ShownMove best = probe->game.recordedMove(moves[2], bestOrdinals[2]);
    auto marked = [&](int cell, MarkKind kind) {
        const BoardMarks& marks = record().pastBoardMarks();
        return std::any_of(marks.begin(), marks.end(),
                           [&](const BoardMark& m) { return m.cell == cell && m.kind == kind; });
    };
    EXPECT_TRUE(marked(played.to, MarkKind::PlayedTo));
    EXPECT_TRUE(marked(played.from, MarkKind::PlayedFrom));
    if (best.to != played.to) {
        EXPECT_TRUE(marked(best.to, MarkKind::BestTo));
    }
    for (int k = 0; k < best.capturedCount; ++k) EXPECT_TRUE(marked(best.captured[k], MarkKind::BestCapture));
    const QString detail = record().moveDetail->text();
    EXPECT_TRUE(detail.contains(statusline::moveWords(played, false))) << detail.toStdString();
    EXPECT_TRUE(detail.contains("Best: ")) << detail.toStdString();
    EXPECT_TRUE(detail.contains(statusline::moveWords(best, false))) << detail.toStdString();
    EXPECT_TRUE(detail.contains("a serious mistake"));
    // The best move's landing is drawn over on the board's shown picture alone.
    EXPECT_NE(probe->frontBitmap.pixel(pointOf(best.to)), probe->boardBitmap.pixel(pointOf(best.to)));

    // The best move itself: no second mark.
    clickRow(moves[0] + 1);
    EXPECT_TRUE(record().moveDetail->text().contains("The best move."));
    const BoardMarks& marks = record().pastBoardMarks();
    EXPECT_TRUE(std::none_of(marks.begin(), marks.end(), [](const BoardMark& m) {
        return m.kind == MarkKind::BestTo || m.kind == MarkKind::BestCapture;
    }));
    QTest::mouseClick(record().cancelButton, Qt::LeftButton);
}

// A whole review on the search at a depth cap: every move's loss listed as found, the review
// kept with the game for its file, the graph of the game's worth drawn, and a click on it going
// to its move.
TEST_F(RecordTest, AFinishedReviewIsKeptWithTheGameAndAClickOnItsGraphGoesToTheMove) {
    TForm1& w = startPlaying();
    useTheReviewClock();
    open();
    playToTheEnd(17);
    record().setReviewBudget({otak::kReviewBudgetMs, 2});
    QTest::mouseClick(record().reviewButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !record().reviewing(); }, 60000));

    const int count = probe->game.record().moveCount;
    const std::span<const otak::MoveReview> kept = probe->game.review();
    ASSERT_EQ(int(kept.size()), count);
    EXPECT_EQ(probe->game.keptGame().review.size(), kept.size()) << "what Save writes";
    int mistakes = 0;
    for (int k = 0; k < count; ++k) {
        ASSERT_GT(kept[k].depth, 0) << "move " << k + 1;
        const QString lost = text(k + 1, LossColumn);
        EXPECT_TRUE(lost.startsWith(
            kept[k].loss() == 0 ? QString("0") : QString::fromUtf8("\u2212") + QString::number(kept[k].loss())))
            << "move " << k + 1 << ": " << lost.toStdString();
        EXPECT_EQ(lost.endsWith("??"), mistakeOf(kept[k]) == 2);
        EXPECT_EQ(lost.endsWith(" ?"), mistakeOf(kept[k]) == 1);
        mistakes += mistakeOf(kept[k]) != 0;
    }
    EXPECT_TRUE(record().reviewSummary->text().startsWith("Reviewed: "));
    EXPECT_FALSE(record().reviewButton->isEnabled()) << "reviewed already";

    ScoreGraph& graph = *record().graph;
    ASSERT_EQ(graph.points(), count + 1);
    for (int moves : {0, count / 2, count - 1}) {
        QTest::mouseClick(&graph, Qt::LeftButton, {}, graph.pointOf(moves));
        EXPECT_EQ(record().shownMoves(), moves);
        EXPECT_EQ(graph.selected(), moves);
        EXPECT_TRUE(w.ShowingPast());
    }
    QTest::mouseClick(&graph, Qt::LeftButton, {}, graph.pointOf(count));
    EXPECT_FALSE(w.ShowingPast()) << "the last point is the game as it ended";
}

// A new game while the review runs stops it: the review is the old game's, which is gone.
TEST_F(RecordTest, ANewGameStopsAReviewUnderWay) {
    startPlaying();
    useTheReviewClock();
    open();
    playToTheEnd(23);
    startHeldReview();
    ASSERT_TRUE(record().reviewing());
    QTest::mouseClick(form->mainLagiButton, Qt::LeftButton);
    EXPECT_FALSE(record().reviewing());
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(record().reviewButton->isEnabled());
    EXPECT_TRUE(probe->game.review().empty());
}

// A game opened from a file is offered its review though it has not ended, and the review its
// file keeps is shown at once, with none offered again.
TEST_F(RecordTest, AGameOpenedFromAFileIsOfferedItsReviewOrShowsTheOneItKeeps) {
    startPlaying();
    open();
    reachThePlayersKasMove(40);
    otak::GameFile file = probe->game.keptGame();
    const int count = file.record.moveCount;
    form->Novice->click();
    EXPECT_FALSE(record().reviewButton->isEnabled());

    probe->show(probe->game.openGame(file));
    ASSERT_EQ(rows(), count + 1);
    EXPECT_FALSE(session::isOver(board()[otak::stage]));
    EXPECT_TRUE(record().reviewButton->isEnabled()) << "an opened game";

    for (int k = 0; k < count; ++k) file.review.push_back({3, 10 - (k % 3) * kMistakeLoss, 10, 0});
    probe->show(probe->game.openGame(file));
    EXPECT_FALSE(record().reviewButton->isEnabled()) << "reviewed already";
    EXPECT_EQ(text(1, LossColumn), "0");
    EXPECT_EQ(text(2, LossColumn), QString::fromUtf8("\u22124 ?"));
    EXPECT_EQ(text(3, LossColumn), QString::fromUtf8("\u22128 ?"));
    EXPECT_TRUE(record().reviewSummary->text().startsWith("Reviewed: "));
    EXPECT_EQ(record().graph->points(), count + 1);
}

// The main window going away while its review searches, on a clock that would never end the
// search: the review stops with the window, and both go.
TEST_F(RecordTest, TheWindowGoesAwayWhileItsReviewSearches) {
    startPlaying();
    useTheReviewClock();
    open();
    playToTheEnd(31);
    record().setReviewBudget({otak::kReviewBudgetMs, otak::kDeepestSearch});
    startHeldReview();
    reviewHeld = false;  // the search under way from here on
    ASSERT_TRUE(QTest::qWaitFor([] { return reviewWaiting == 0; }, 10000));
    ASSERT_TRUE(record().reviewing());
    QPointer<TRekodForm> window = &record();
    form.reset();
    EXPECT_TRUE(window.isNull());
}

}  // namespace
}  // namespace windowtest
