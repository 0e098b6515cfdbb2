// The game's record window: a modeless window beside the board that lists the moves of the
// game in progress, numbered, by side, in the status line's words, and follows the game as it
// goes on. A move selected (or the keys ←, →, Home and End) puts the position after it on the
// main board, plainly marked as past, while the live game goes on untouched; "Play from here"
// takes the game back to it. End, or the game's last move selected, returns to the live board.
//
// Once a game has ended, or for a game opened from a file, "Review" has every move scored in
// the background by the strongest search, on a reviewer of the window's own with all cores
// but one, never the game's thinker: a progress bar, the time left and Cancel meanwhile. Each
// move then shows the points it lost against the best one, mistakes are marked, a reviewed
// move selected shows its best move on the board beside it, and a graph shows the expected
// score over the game; the finished review is kept with the game (and so in its file).
//
// A new game, an undo or "Play from here" stops a review under way: the review belongs to the
// game reviewed, and once that is gone there is nothing to keep it with, while its cores are
// better given back to the new game's computer. Moves played on after it in an opened game
// that had not ended leave it running; it then shows for the moves it reviewed.
//
// The window reads the game and changes it only through its owner, the main window, which is
// told through the handlers below and owns the game for the window's whole life.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/gamefile.h"
#include "engine/record.h"
#include "opponent/review.h"
#include "session/game.h"
#include "session/reviewer.h"
#include "window/boardmarks.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;
class ScoreGraph;

// A move that lost this many points or more against the best one is a mistake, and one that
// lost kSeriousLoss or more a serious one. A capture's choice usually turns on a piece or
// two; two two-point pieces given away is more than a slip, and a move that throws a won
// game away loses the 50 a decided game counts for besides.
constexpr int kMistakeLoss = 4;
constexpr int kSeriousLoss = 10;

// 0 for a move of `review` that lost little, 1 for a mistake, 2 for a serious one; 0 for a
// move not reviewed.
int mistakeOf(const otak::MoveReview& review);

class TRekodForm : public QWidget {
    Q_OBJECT
    friend struct TRekodFormProbe;  // tests tell it a reviewer's news as the worker would

public:
    explicit TRekodForm(const session::Game& game, QWidget* owner = nullptr);
    ~TRekodForm() override;

    // ---- Controls ------------------------------------------------------------------
    QLabel* heading = nullptr;        // the pattern and who plays
    QTreeWidget* moveList = nullptr;  // row 0 the start, row k the position after move k
    QToolButton* firstButton = nullptr;
    QToolButton* backButton = nullptr;
    QToolButton* forwardButton = nullptr;
    QToolButton* lastButton = nullptr;
    QPushButton* playFromHereButton = nullptr;
    QLabel* moveDetail = nullptr;  // the position shown, its move and the best one, in words
    ScoreGraph* graph = nullptr;
    QPushButton* reviewButton = nullptr;
    QProgressBar* reviewProgress = nullptr;
    QLabel* reviewTimeLeft = nullptr;
    QPushButton* cancelButton = nullptr;
    QLabel* reviewSummary = nullptr;  // what a finished review found

    // The interface language, for every caption and the words of the list.
    void setLanguage(bool melayu);
    // Shown beside the main window the first time (to the right of `mainWindowFrame`), then
    // where it was left; raised and active.
    void showBeside(const QRect& mainWindowFrame);

    // ---- Following the game -------------------------------------------------------------
    // The game changed as `changes` say (or in any way): the list follows its record, a
    // position shown that the game no longer has gives way to the live board, and a review
    // under way stops when the game is no longer the one reviewed.
    void follow(session::Changes changes);

    // ---- The position shown ------------------------------------------------------------
    // Moves made in the past position shown, or -1 while the board shows the live game.
    int shownMoves() const { return shownMoves_; }
    // Shows the position after `moves` moves (the live game from the game's move count on).
    void showMoves(int moves);
    void showLive() { showMoves(-1); }
    // ←, →, Home and End as the window takes them: the move before, the next, the start, the
    // live game. False for any other key.
    bool browseKey(int key) { return NavigationKey(key); }
    // The past position shown, and its marks: the move that led to it and, reviewed, the best
    // move in its stead.
    const otak::BoardState& pastPosition() const { return past_; }
    const BoardMarks& pastBoardMarks() const { return pastMarks_; }

    // ---- The review ------------------------------------------------------------------
    // How long each move is searched; a test gives a depth cap on a standing clock.
    void setReviewBudget(const otak::ReviewBudget& budget) { budget_ = budget; }
    // The review is offered: a game ended or opened, not reviewed yet, none running.
    bool reviewOffered() const;
    bool reviewing() const;
    void startReview();
    void cancelReview();
    // The process is ending by a way that passes the windows by: the review's search stops
    // (and its worker reports nothing more), or, where nothing may be waited for, is asked to.
    void stopReviewAtExit() {
        if (reviewer_) reviewer_->stop();
    }
    void askReviewToStop() {
        if (reviewer_) reviewer_->search().requestStop();
    }
    // The review shown for each move listed, as far as there is one (depth 0: none).
    std::vector<otak::MoveReview> shownReview() const;
    // The reviewer's search, made at the first review (null before): its threads.
    const otak::Search* reviewSearch() const;

    // ---- What the owner is told ----------------------------------------------------------
    // The board is to show another position: the past one or the live game again.
    std::function<void()> onShownChanged;
    // "Play from here" at the position after `moves` moves.
    std::function<void(int moves)> onPlayFromHere;
    // A whole review of the game `record` is done.
    std::function<void(const otak::GameRecord& record, std::vector<otak::MoveReview> review)> onReviewed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Bridge;
    friend class Bridge;

    QString Say(const char* malay, const char* english) const;
    void ApplyCaptions();
    // The list again from move `from` on; the start's row and the moves before stay.
    void Relist(int from);
    void ShowReviewColumns();
    void ShowSelection();
    void UpdateButtons();
    void UpdateGraph();
    void UpdateReviewRow();
    QString DetailText() const;
    QString SideName(int side) const;
    // The key of the window's navigation: true when it was one.
    bool NavigationKey(int key);
    // From the reviewer, on the window's own thread.
    void MoveReviewed(unsigned job, const otak::MoveReview& review, const session::ReviewProgress& progress);
    void ReviewFinished(unsigned job);
    // The review the window holds for `listed_` (running, or finished for a game played on),
    // as far as the record still starts with the moves it reviewed.
    int HeldReviewMoves() const;

    const session::Game& game_;
    bool melayu_ = false;
    bool placed_ = false;
    bool selecting_ = false;  // the list's selection is being set by the window itself

    otak::GameRecord listed_;  // the record as the list shows it
    bool listedDemo_ = false, listedTwo_ = false;
    int listedLevel_ = -1;
    std::vector<session::ShownMove> moves_;  // one per move listed
    bool opened_ = false;                    // the game on the board came from a file

    int shownMoves_ = -1;
    otak::BoardState past_{};
    BoardMarks pastMarks_;

    otak::ReviewBudget budget_;
    std::unique_ptr<Bridge> bridge_;
    std::unique_ptr<session::Reviewer> reviewer_;  // made at the first review, after the bridge
    unsigned reviewJob_ = 0;
    otak::GameRecord reviewRecord_;       // the record the window's review is of
    std::vector<otak::MoveReview> held_;  // its reviews, as they come
    int heldDone_ = 0;                    // how many have come
    bool heldFinished_ = false;
};
