/*
 * Builds a window that lists a game's moves, shows the position after a chosen one and has the
 * game reviewed move by move. The list is drawn from `listed_`, a copy of the live record, with
 * `moves_` beside it; `follow` compares that copy with the live game and `Relist` rebuilds from
 * the first row that differs. A position is named by the number of moves played, with -1 in
 * `shownMoves_` for the live game, and list, keys, buttons and graph all choose it through
 * `showMoves`. A review runs on a worker thread, whose news is queued to `MoveReviewed` and
 * `ReviewFinished` and gathered in `held_`. The list's columns, graph, detail text and summary
 * read it through `shownReview`, so a change to `held_` has to be followed by the methods that
 * redraw them.
 */
#include "window/recordform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/patterns.h"
#include "session/stages.h"
#include "window/scoregraph.h"
#include "window/statustext.h"

namespace {

// From left to right as the list shows them. ColumnCount stays last, since it sets the tree's
// number of columns and ends the loop that paints a whole row.
enum Column { NumberColumn, SideColumn, MoveColumn, PointsColumn, LossColumn, ColumnCount };

// The two mistake colours go on the loss column's text and the pale one behind the whole row of a
// serious mistake; the quiet one is for the starting position and for moves that lost nothing.
constexpr QColor kMistakeText(196, 110, 0);
constexpr QColor kSeriousText(190, 30, 30);
constexpr QColor kSeriousRow(255, 232, 228);
constexpr QColor kQuiet(140, 134, 120);

// The record's first `moves` moves, and the switches that bear on them, are those of `prefix`.
bool startsWith(const otak::GameRecord& record, const otak::GameRecord& prefix, int moves) {
    // An ordinal is compared as a bare number, so it says the same thing in both records only
    // under the same pattern, rules and first side. The two counts are tested before the ordinals
    // are read, so that neither array is read past its played moves.
    if (record.patternIndex != prefix.patternIndex || !(record.rules == prefix.rules) ||
        record.firstSide != prefix.firstSide || record.moveCount < moves || prefix.moveCount < moves) {
        return false;
    }
    // With `moves` at 0 this compares nothing and passes, so `follow` can use the function to ask
    // about the settings alone.
    if (!std::equal(record.ordinals, record.ordinals + moves, prefix.ordinals)) return false;
    // A switch counts if it was made before the last of the moves compared: with `moves` 6, one at
    // move 5 counts and one at move 6 does not. Records that differ just in later switches
    // therefore still match.
    auto bearing = [moves](const otak::GameRecord& r) {
        std::vector<otak::RuleSwitch> switches;
        for (int k = 0; k < r.switchCount; ++k) {
            if (r.switches[k].atMove < moves) switches.push_back(r.switches[k]);
        }
        return switches;
    };
    const std::vector<otak::RuleSwitch> a = bearing(record), b = bearing(prefix);
    // Given both ends of both ranges, std::equal also fails when the lists differ in length.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const otak::RuleSwitch& x, const otak::RuleSwitch& y) {
        return x.atMove == y.atMove && x.kasJump == y.kasJump && x.inHand == y.inHand;
    });
}

// Rounds up to whole seconds and never says less than one: 0 ms gives "1 s", and 61200 ms gives 62
// seconds, written "1 min 2 s".
QString timeWords(std::int64_t ms, bool melayu) {
    const std::int64_t seconds = std::max<std::int64_t>(1, (ms + 999) / 1000);
    QString time = seconds < 60 ? QString::number(seconds) + " s"
                                : QString::number(seconds / 60) + " min " + QString::number(seconds % 60) + " s";
    return melayu ? "lebih kurang " + time + " lagi" : "about " + time + " left";
}

}  // namespace

// Gives 0 for no mistake, 1 for a mistake and 2 for a serious one. A depth of 0 marks a move not
// reviewed yet, which counts as no mistake whatever its loss says. The serious limit is tried
// first, so a loss that reaches both limits gives 2.
int mistakeOf(const otak::MoveReview& review) {
    if (review.depth <= 0) return 0;
    if (review.loss() >= kSeriousLoss) return 2;
    return review.loss() >= kMistakeLoss ? 1 : 0;
}

// The reviewer's news, from its worker thread to the window's own: each is queued to the
// window, which acts on it when its event loop comes to it, or drops it once gone.
class TRekodForm::Bridge : public session::Reviewer::Listener {
public:
    explicit Bridge(TRekodForm& form) : form_(form) {}
    void moveReviewed(unsigned job, const otak::MoveReview& review, const session::ReviewProgress& progress) override {
        // The review and the progress are captured by value, because the call runs later, when the
        // references given here may no longer hold. The job number travels along so that the
        // window can tell news of an earlier review from the present one's.
        QMetaObject::invokeMethod(
            &form_, [form = &form_, job, review, progress] { form->MoveReviewed(job, review, progress); },
            Qt::QueuedConnection);
    }
    void reviewFinished(unsigned job) override {
        QMetaObject::invokeMethod(
            &form_, [form = &form_, job] { form->ReviewFinished(job); }, Qt::QueuedConnection);
    }

private:
    TRekodForm& form_;
};

// The order matters towards the end: the event filter goes on the children that exist by then, so
// a widget added later needs its own, and the captions need the widgets they name.
TRekodForm::TRekodForm(const session::Game& game, QWidget* owner)
    : QWidget(owner, Qt::Window), game_(game), bridge_(std::make_unique<Bridge>(*this)) {
    setObjectName("RekodForm");
    resize(620, 660);
    setMinimumSize(480, 520);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    heading = new QLabel(this);
    heading->setObjectName("heading");
    heading->setTextFormat(Qt::RichText);
    heading->setWordWrap(true);
    layout->addWidget(heading);

    moveList = new QTreeWidget(this);
    moveList->setObjectName("moveList");
    moveList->setColumnCount(ColumnCount);
    moveList->setRootIsDecorated(false);
    moveList->setUniformRowHeights(true);
    moveList->setAlternatingRowColors(true);
    moveList->setSelectionMode(QAbstractItemView::SingleSelection);
    moveList->setAllColumnsShowFocus(true);
    moveList->header()->setStretchLastSection(false);
    moveList->header()->setSectionResizeMode(MoveColumn, QHeaderView::Stretch);
    moveList->header()->setSectionsMovable(false);
    moveList->setColumnWidth(NumberColumn, 44);
    moveList->setColumnWidth(SideColumn, 104);
    moveList->setColumnWidth(PointsColumn, 66);
    moveList->setColumnWidth(LossColumn, 70);
    layout->addWidget(moveList, 1);
    // A row's index is the number of moves played before its position: with 10 moves listed, row 3
    // is the position after three moves, and row 10, the last, is the live game, passed on as -1.
    // `selecting_` is set while the code itself changes the list, so that such a change is not
    // taken for the player's choice.
    connect(moveList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (selecting_ || !item) return;
        const int row = moveList->indexOfTopLevelItem(item);
        showMoves(row >= listed_.moveCount ? -1 : row);
    });

    auto* navigation = new QHBoxLayout;
    navigation->setSpacing(4);
    // Each button hands its key to `NavigationKey`, so a click and the key cannot come to differ.
    // The buttons take no focus, which leaves it on the list.
    auto toolButton = [this, navigation](const char* name, QStyle::StandardPixmap icon, int key) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setIcon(style()->standardIcon(icon));
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(32, 28);
        connect(button, &QToolButton::clicked, this, [this, key] { NavigationKey(key); });
        navigation->addWidget(button);
        return button;
    };
    firstButton = toolButton("firstButton", QStyle::SP_MediaSkipBackward, Qt::Key_Home);
    backButton = toolButton("backButton", QStyle::SP_MediaSeekBackward, Qt::Key_Left);
    forwardButton = toolButton("forwardButton", QStyle::SP_MediaSeekForward, Qt::Key_Right);
    lastButton = toolButton("lastButton", QStyle::SP_MediaSkipForward, Qt::Key_End);
    navigation->addStretch(1);
    playFromHereButton = new QPushButton(this);
    playFromHereButton->setObjectName("playFromHereButton");
    playFromHereButton->setFocusPolicy(Qt::NoFocus);
    // `shownMoves_` is read at the click, not when the button is made; for the live game, -1,
    // nothing is asked of the owner.
    connect(playFromHereButton, &QPushButton::clicked, this, [this] {
        if (shownMoves_ >= 0 && onPlayFromHere) onPlayFromHere(shownMoves_);
    });
    navigation->addWidget(playFromHereButton);
    layout->addLayout(navigation);

    moveDetail = new QLabel(this);
    moveDetail->setObjectName("moveDetail");
    moveDetail->setTextFormat(Qt::RichText);
    moveDetail->setWordWrap(true);
    moveDetail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    moveDetail->setFrameShape(QFrame::StyledPanel);
    moveDetail->setMargin(6);
    // Room for the longest words, a reviewed move's in Malay, so that the list above never
    // jumps as the words change.
    moveDetail->setFixedHeight(4 * fontMetrics().lineSpacing() + 2 * moveDetail->margin() +
                               2 * moveDetail->frameWidth());
    layout->addWidget(moveDetail);

    graph = new ScoreGraph(this);
    graph->setMinimumHeight(120);
    // The same rule as for the list's rows: a point at or past the last move means the live game.
    graph->onPick = [this](int moves) {
        showMoves(moves >= listed_.moveCount ? -1 : moves);
        moveList->setFocus();
    };
    layout->addWidget(graph);

    auto* reviewRow = new QHBoxLayout;
    reviewRow->setSpacing(8);
    reviewButton = new QPushButton(this);
    reviewButton->setObjectName("reviewButton");
    connect(reviewButton, &QPushButton::clicked, this, [this] { startReview(); });
    reviewRow->addWidget(reviewButton);
    reviewProgress = new QProgressBar(this);
    reviewProgress->setObjectName("reviewProgress");
    reviewProgress->setTextVisible(true);
    reviewRow->addWidget(reviewProgress, 1);
    reviewTimeLeft = new QLabel(this);
    reviewTimeLeft->setObjectName("reviewTimeLeft");
    reviewRow->addWidget(reviewTimeLeft);
    cancelButton = new QPushButton(this);
    cancelButton->setObjectName("cancelButton");
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelReview(); });
    reviewRow->addWidget(cancelButton);
    reviewSummary = new QLabel(this);
    reviewSummary->setObjectName("reviewSummary");
    reviewSummary->setWordWrap(true);
    reviewRow->addWidget(reviewSummary, 1);
    layout->addLayout(reviewRow);

    // The window's keys wherever its focus is.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    moveList->setFocus();
    ApplyCaptions();
    // Passed as a new game so that the list is built even for a record without moves; otherwise
    // nothing would differ from the empty `listed_`, and the heading and the start row would be
    // left out.
    follow(session::GameStarted);
}

// The reviewer stops and its worker ends before the bridge it reports to goes.
TRekodForm::~TRekodForm() { reviewer_.reset(); }

// Both texts are read as UTF-8, which the arrows and dashes in some of them need.
QString TRekodForm::Say(const char* malay, const char* english) const {
    return QString::fromUtf8(melayu_ ? malay : english);
}

// The rows hold words of the language, so all of them are made anew. `ApplyCaptions` goes first
// because it empties the heading, which `Relist` then writes; the selection follows last, since
// the selected row may have been deleted.
void TRekodForm::setLanguage(bool melayu) {
    melayu_ = melayu;
    ApplyCaptions();
    Relist(0);
    // The words below the list, too, once the language is switched while the window is up.
    ShowSelection();
    UpdateReviewRow();
}

void TRekodForm::ApplyCaptions() {
    setWindowTitle(Say("Rekod Permainan", "Game Record"));
    moveList->setAccessibleName(Say("Langkah-langkah", "Moves"));
    graph->setAccessibleName(Say("Graf nilai permainan", "The graph of the game's worth"));
    moveList->setHeaderLabels(
        {Say("No.", "No."), Say("Siapa", "Side"), Say("Langkah", "Move"), Say("Mata", "Points"), Say("Rugi", "Lost")});
    moveList->headerItem()->setTextAlignment(PointsColumn, Qt::AlignRight | Qt::AlignVCenter);
    moveList->headerItem()->setTextAlignment(LossColumn, Qt::AlignRight | Qt::AlignVCenter);
    moveList->headerItem()->setToolTip(LossColumn,
                                       Say("Mata yang hilang berbanding langkah terbaik; ? silap, ?? silap besar",
                                           "Points lost against the best move; ? a mistake, ?? a serious one"));
    firstButton->setToolTip(Say("Kedudukan mula (Home)", "The start (Home)"));
    backButton->setToolTip(Say("Langkah sebelumnya (\u2190)", "The move before (\u2190)"));
    forwardButton->setToolTip(Say("Langkah seterusnya (\u2192)", "The next move (\u2192)"));
    lastButton->setToolTip(Say("Permainan sekarang (End)", "The game as it stands (End)"));
    playFromHereButton->setText(Say("Main Dari Sini", "Play from Here"));
    playFromHereButton->setToolTip(Say("Kembalikan permainan ke kedudukan ani dan main dari sini",
                                       "Take the game back to this position and play on from it"));
    reviewButton->setText(Say("Semak", "Review"));
    reviewButton->setToolTip(
        Say("Semak setiap langkah dengan carian terkuat", "Check every move with the strongest search"));
    cancelButton->setText(Say("Batal", "Cancel"));
    // The progress bar itself puts its value for %v and its maximum for %m, so this text needs no
    // change as the review goes on.
    reviewProgress->setFormat(Say("%v daripada %m langkah", "%v of %m moves"));
    // Side 1's caption comes first, and `UpdateGraph` asks for the curve with the same side; the
    // two have to be changed together.
    graph->setCaptions(
        SideName(1) + Say(" di depan", " ahead"), SideName(0) + Say(" di depan", " ahead"),
        Say("Graf nilai permainan muncul selepas semakan.", "The graph of the game's worth appears after a review."));
    // `Relist` writes the heading, so a call of this method has to be followed by one of `Relist`.
    heading->setText(QString());
}

// The name depends on the demo, on whether two people play and on the opponent's level. `follow`
// compares the same three to learn whether the names in the list still hold; anything more that is
// put into the moment here has to be compared there too.
QString TRekodForm::SideName(int side) const {
    statusline::Moment moment;
    moment.demo = game_.demoRunning();
    moment.twoPlayers = game_.twoPlayers();
    moment.opponent = QString::fromLatin1(session::personaName(game_.opponentLevel()));
    return statusline::sideName(side, moment, melayu_);
}

// The place is chosen the first time only; later calls leave the window where the player moved it
// and just bring it to the front.
void TRekodForm::showBeside(const QRect& mainWindowFrame) {
    if (!placed_) {
        placed_ = true;
        // Beside the main window where the screen has room, on its right or else its left;
        // over its right edge where neither has.
        QPoint place = mainWindowFrame.topRight() + QPoint(8, 0);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            const int outer = frameGeometry().width();
            // Takes the left side only if the window fits there whole. With the main window from
            // 100 to 1000, a screen ending at 1279 and a form 640 wide, the right would need 1008
            // + 640 = 1648 and the left would start at -548, so the place stays 1008 and the clamp
            // below pulls it back to 639.
            if (place.x() + outer > area.right() && mainWindowFrame.left() - 8 - outer >= area.left()) {
                place.setX(mainWindowFrame.left() - 8 - outer);
            }
            // The inner max keeps the upper limit from falling under the lower one on a screen
            // smaller than the window, where std::clamp would be undefined; the window then starts
            // at the screen's left edge.
            place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() - outer)));
            place.setY(std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() - height())));
        }
        move(place);
    }
    show();
    raise();
    activateWindow();
    moveList->setFocus();
}

// ---- Following the game ---------------------------------------------------------------------

void TRekodForm::follow(session::Changes changes) {
    // Only a game opened from a file starts past its first capture (Game::openGame says both).
    if (changes & session::GameStarted) opened_ = (changes & session::FirstCapture) != 0;
    const otak::GameRecord& record = game_.record();
    // Whether the side names already in the rows are still the right ones. If not, the list is
    // rebuilt from the top even though no move has changed.
    const bool named =
        listedDemo_ == game_.demoRunning() && listedTwo_ == game_.twoPlayers() && listedLevel_ == game_.opponentLevel();
    int same = 0;
    // `same` becomes the number of leading moves the list and the game share. It stays 0 when the
    // settings or any rule switch differ, since equal ordinals then prove nothing. After two of 10
    // moves are taken back it is 8, and after a ninth is played on a list of 8 it is 8 too.
    if (named && startsWith(record, listed_, 0) && record.switchCount == listed_.switchCount &&
        std::equal(record.switches, record.switches + record.switchCount, listed_.switches,
                   [](const otak::RuleSwitch& x, const otak::RuleSwitch& y) {
                       return x.atMove == y.atMove && x.kasJump == y.kasJump && x.inHand == y.inHand;
                   })) {
        const int common = std::min(record.moveCount, listed_.moveCount);
        while (same < common && record.ordinals[same] == listed_.ordinals[same]) ++same;
    }
    // Both counts are needed: the first catches moves taken back or changed, the second moves
    // added.
    const bool relist = same != listed_.moveCount || same != record.moveCount || (changes & session::GameStarted);

    // A review belongs to the game reviewed: once the game is another, it stops or goes.
    if (reviewing() && !startsWith(record, reviewRecord_, reviewRecord_.moveCount)) {
        // A running review needs all the moves it was started on to be in the game still; moves
        // played after them do not disturb it.
        cancelReview();
    } else if (!reviewing() && !held_.empty() && !startsWith(record, reviewRecord_, heldDone_)) {
        // Taking back a single reviewed move is enough to end up here, because `startsWith` wants
        // the record to be at least `heldDone_` moves long.
        held_.clear();
        heldDone_ = 0;
        heldFinished_ = false;
    }
    if (relist) {
        if (!named) ApplyCaptions();
        // Must come before the choice of position below, since `showMoves` reads `listed_`,
        // `moves_` and the rows made here.
        Relist(named ? same : 0);
        // A new game, or a position shown that the game no longer has or no longer reaches
        // the same way.
        if ((changes & session::GameStarted) || shownMoves_ >= record.moveCount || shownMoves_ > same) {
            // With 8 moves left in the game, a shown position of 8 is the live one already. With
            // `same` at 5, position 5 is still reached by unchanged moves and stays, while 6 goes.
            showLive();
        } else {
            // Needed for the live game as well: -1 is passed on and the selection moves to the new
            // last row.
            showMoves(shownMoves_);
        }
    }
    UpdateButtons();
    UpdateReviewRow();
}

// Keeps the rows of the first `from` moves and makes the rest anew. Row 0 is the starting
// position, so the move with index k is in row k + 1. With `from` 8 and 10 moves listed, nine rows
// stay, and the loop goes on with index 8.
void TRekodForm::Relist(int from) {
    const otak::GameRecord& record = game_.record();
    from = std::clamp(from, 0, int(moves_.size()));
    // The copy is taken before the review's columns are filled, because `shownReview` sizes its
    // answer by `listed_`. The three values after it are what `follow` compares the next time.
    listed_ = record;
    listedDemo_ = game_.demoRunning();
    listedTwo_ = game_.twoPlayers();
    listedLevel_ = game_.opponentLevel();

    const QString pattern = QString::fromLatin1(otak::patternTable[record.patternIndex].name);
    QString players;
    if (game_.demoRunning()) {
        players = Say("Ala: ", "Demo: ") + QString::fromLatin1(session::personaName(game_.level())) +
                  Say(" main kedua-dua belah", " playing both sides");
    } else if (game_.twoPlayers()) {
        players = Say("Pemain atas lawan pemain bawah", "The top player against the bottom player");
    } else {
        players = SideName(0) + Say(" lawan anda", " against you");
    }
    // The label shows rich text, so names are escaped before they are put between the tags.
    heading->setText("<b style='font-size:15px'>" + Say("Corak ", "Pattern ") +
                     QString::number(record.patternIndex + 1) + ": " + pattern.toHtmlEscaped() + "</b><br>" +
                     players.toHtmlEscaped());

    // Deleting the selected row makes the tree choose another, which would call `showMoves` while
    // the rows and `moves_` do not match yet.
    selecting_ = true;
    if (moveList->topLevelItemCount() == 0) moveList->addTopLevelItem(new QTreeWidgetItem);
    QTreeWidgetItem* start = moveList->topLevelItem(0);
    start->setText(MoveColumn, Say("Kedudukan mula", "The starting position"));
    start->setForeground(MoveColumn, kQuiet);
    while (moveList->topLevelItemCount() > from + 1) delete moveList->takeTopLevelItem(from + 1);
    moves_.resize(from);
    for (int k = from; k < record.moveCount; ++k) {
        const session::ShownMove move = game_.recordedMove(k);
        moves_.push_back(move);
        auto* item = new QTreeWidgetItem;
        item->setText(NumberColumn, QString::number(k + 1) + ".");
        item->setText(SideColumn, SideName(move.side));
        item->setText(MoveColumn, statusline::moveWords(move, melayu_));
        item->setToolTip(MoveColumn, item->text(MoveColumn));
        item->setText(PointsColumn, statusline::pointsWords(move.points, melayu_));
        item->setTextAlignment(PointsColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(LossColumn, Qt::AlignRight | Qt::AlignVCenter);
        moveList->addTopLevelItem(item);
    }
    selecting_ = false;
    // Comes after the loop, since it writes into the rows and stops at the first one missing.
    ShowReviewColumns();
    UpdateGraph();
}

// ---- The position shown ---------------------------------------------------------------------

void TRekodForm::showMoves(int moves) {
    // Turns any count outside the past positions into -1: with 10 moves listed, 0 to 9 are past
    // positions and 10 is the live game. In a game without moves even 0 is live.
    const int count = listed_.moveCount;
    const int shown = moves < 0 || moves >= count ? -1 : moves;
    shownMoves_ = shown;
    pastMarks_ = BoardMarks{};
    if (shown >= 0) {
        game_.positionAfter(shown, past_);
        // The move that led to the position, drawn with it; the starting position has none, so an
        // empty one is passed.
        const session::ShownMove played = shown > 0 ? moves_[shown - 1] : session::ShownMove{};
        session::ShownMove best;
        const std::vector<otak::MoveReview> review = shownReview();
        // The best move belongs to the same turn as the move played, so its index is `shown - 1`
        // as well. It is looked up only once that turn has been reviewed and a best move is known.
        if (shown > 0 && review[shown - 1].depth > 0 && review[shown - 1].bestOrdinal >= 0) {
            best = game_.recordedMove(shown - 1, review[shown - 1].bestOrdinal);
        }
        pastMarks_ = pastMarks(played, best);
    }
    ShowSelection();
    UpdateButtons();
    // Called last, so that the listener finds the past position and its marks ready.
    if (onShownChanged) onShownChanged();
}

void TRekodForm::ShowSelection() {
    const int row = shownMoves_ < 0 ? listed_.moveCount : shownMoves_;
    // Without the flag, setting the current item would come back through the list's signal into
    // `showMoves`, which calls this method.
    selecting_ = true;
    if (QTreeWidgetItem* item = moveList->topLevelItem(row)) {
        moveList->setCurrentItem(item);
        moveList->scrollToItem(item);
    }
    selecting_ = false;
    graph->setSelected(row);
    moveDetail->setText(DetailText());
}

// Returns whether the key was one of its own, which tells `eventFilter` to keep it from the
// focused widget. The live game counts as position `count`: with 10 moves, Left from there shows
// 9, and Right from 9 gives 10, the live game again.
bool TRekodForm::NavigationKey(int key) {
    const int count = listed_.moveCount;
    const int at = shownMoves_ < 0 ? count : shownMoves_;
    switch (key) {
    case Qt::Key_Left:
        // In a game without moves this passes 0, which `showMoves` turns into the live game.
        showMoves(std::max(0, at - 1));
        return true;
    case Qt::Key_Right:
        showMoves(at + 1 >= count ? -1 : at + 1);
        return true;
    case Qt::Key_Home:
        showMoves(count == 0 ? -1 : 0);
        return true;
    case Qt::Key_End:
        showLive();
        return true;
    default:
        return false;
    }
}

bool TRekodForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys held with Ctrl, Alt or Meta are left to their usual use. The others are caught
        // before the list sees them, so that its own handling of arrows, Home and End does not
        // move the selection a second time.
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
            NavigationKey(key->key())) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TRekodForm::closeEvent(QCloseEvent* event) {
    // Closed, the window leaves the board to the live game; a review goes on meanwhile.
    showLive();
    QWidget::closeEvent(event);
}

QString TRekodForm::DetailText() const {
    const int count = listed_.moveCount;
    // The dot and the square are in the colours that the words further down give to the marks on
    // the board, blue for the move played and green for the best one.
    const QString played = QString("<span style='color:%1'>\u25cf</span> ").arg(QColor(60, 140, 235).name());
    const QString best = QString("<span style='color:%1'>\u25a0</span> ").arg(QColor(40, 170, 80).name());
    if (shownMoves_ < 0) {
        QString text = "<b>" + Say("Permainan sekarang", "The game as it stands") + "</b>";
        if (count > 0) {
            text += Say(" \u2014 pilih langkah untuk melihat kedudukan selepasnya di papan; permainan diteruskan.",
                        " \u2014 select a move to see the position after it on the board; the game goes on.");
        }
        return text;
    }
    QString text = "<b>" +
                   (shownMoves_ == 0 ? Say("Kedudukan mula", "The starting position")
                                     : Say("Selepas langkah ", "After move ") + QString::number(shownMoves_)) +
                   "</b>";
    if (shownMoves_ == 0) {
        return text + Say(" \u2014 kedudukan lalu; tekan End untuk kembali ke permainan.",
                          " \u2014 a past position; End returns to the game.");
    }
    const session::ShownMove& move = moves_[shownMoves_ - 1];
    text += " \u2014 " + SideName(move.side).toHtmlEscaped() + ": " + played +
            statusline::moveWords(move, melayu_).toHtmlEscaped() + ", " +
            statusline::pointsWords(move.points, melayu_) + Say(" (bulatan biru)", " (blue circles)") + ".";
    const std::vector<otak::MoveReview> review = shownReview();
    const otak::MoveReview& r = review[shownMoves_ - 1];
    // A move not reviewed yet ends with its points; the comparison with the best move is added
    // once its review is in.
    if (r.depth > 0) {
        const session::ShownMove other = game_.recordedMove(shownMoves_ - 1, r.bestOrdinal);
        if (r.loss() == 0 || !other.shown()) {
            text += "<br>" + Say("Langkah terbaik.", "The best move.");
        } else {
            text += "<br>" + Say("Terbaik: ", "Best: ") + best + statusline::moveWords(other, melayu_).toHtmlEscaped() +
                    ", " + statusline::pointsWords(other.points, melayu_) +
                    Say(" (segi empat hijau)", " (green squares)") + ". " + Say("Rugi ", "Lost ") +
                    statusline::pointsWords(r.loss(), melayu_);
            const int mark = mistakeOf(r);
            if (mark == 1) text += Say(": <b>silap</b>", ": <b>a mistake</b>");
            if (mark == 2) text += Say(": <b>silap besar</b>", ": <b>a serious mistake</b>");
            text += ".";
        }
    }
    return text;
}

// ---- The review ---------------------------------------------------------------------------

bool TRekodForm::reviewing() const { return reviewer_ && reviewer_->reviewing(); }

// Null until the first review is started. The search belongs to the reviewer, so the pointer must
// not be used once this window is gone.
const otak::Search* TRekodForm::reviewSearch() const { return reviewer_ ? &reviewer_->search() : nullptr; }

// How many of the listed moves, counted from the first, the held results cover, or 0 once the list
// no longer begins with the moves reviewed. This relies on `heldDone_` counting from the front.
int TRekodForm::HeldReviewMoves() const {
    if (held_.empty() || !startsWith(listed_, reviewRecord_, heldDone_)) return 0;
    return heldDone_;
}

// One entry for each listed move, so callers may index it by move; those without a result keep
// their default values. A whole review kept with the game is preferred to the held one.
std::vector<otak::MoveReview> TRekodForm::shownReview() const {
    std::vector<otak::MoveReview> review(static_cast<std::size_t>(listed_.moveCount));
    const std::span<const otak::MoveReview> kept = game_.review();
    // The live record can be ahead of the list until `follow` has run, so equal lengths are not
    // enough: the kept review is used only if the live game begins with exactly the listed moves.
    if (int(kept.size()) == listed_.moveCount && startsWith(game_.record(), listed_, listed_.moveCount)) {
        std::copy(kept.begin(), kept.end(), review.begin());
        return review;
    }
    const int held = std::min(HeldReviewMoves(), listed_.moveCount);
    std::copy(held_.begin(), held_.begin() + held, review.begin());
    return review;
}

bool TRekodForm::reviewOffered() const {
    if (!game_.started() || game_.demoRunning() || reviewing() || listed_.moveCount == 0) return false;
    // A game still in play is not offered a review unless it was opened from a file.
    if (!session::isOver(game_.stage()) && !opened_) return false;
    // A whole review shown already.
    const int count = listed_.moveCount;
    // A cancelled review leaves nothing held and so can be started again.
    return !(int(game_.review().size()) == count || (heldFinished_ && HeldReviewMoves() == count));
}

void TRekodForm::startReview() {
    if (!reviewOffered()) return;
    // Made at the first review and used again for later ones.
    if (!reviewer_) {
        // As many threads as the computer's search: all cores but the window's, as far as
        // more still pay.
        otak::SearchOptions options;
        options.threads = otak::helpfulSearchThreads();
        reviewer_ = std::make_unique<session::Reviewer>(bridge_.get(), options);
    }
    // The review works from this copy, so the live game may go on while it runs.
    reviewRecord_ = game_.record();
    // Given its full size now, since `MoveReviewed` writes each result at its move's index.
    held_.assign(static_cast<std::size_t>(reviewRecord_.moveCount), otak::MoveReview{});
    heldDone_ = 0;
    heldFinished_ = false;
    // News is handled by this thread's event loop, after this method has returned, so the job
    // number is stored before any news is compared with it.
    reviewJob_ = reviewer_->start(reviewRecord_, budget_);
    reviewProgress->setRange(0, reviewRecord_.moveCount);
    reviewProgress->setValue(0);
    reviewTimeLeft->setText(Say("Menganggar masa...", "Estimating the time..."));
    // Takes an earlier review's losses out of the column and puts the waiting mark on the first
    // move.
    ShowReviewColumns();
    UpdateButtons();
    UpdateReviewRow();
}

void TRekodForm::cancelReview() {
    if (!reviewing()) return;
    // News already queued may still arrive after this; `MoveReviewed` and `ReviewFinished` drop
    // it. The results so far are thrown away, and that has to be done before the columns and the
    // graph are redrawn from them.
    reviewer_->stop();
    held_.clear();
    heldDone_ = 0;
    heldFinished_ = false;
    ShowReviewColumns();
    UpdateGraph();
    if (shownMoves_ >= 0) showMoves(shownMoves_);  // the best move's marks go
    UpdateButtons();
    UpdateReviewRow();
}

void TRekodForm::MoveReviewed(unsigned job, const otak::MoveReview& review, const session::ReviewProgress& progress) {
    // Queued news may come after its review was cancelled or another was started; the job number
    // tells the second case. The range test guards the write below.
    if (!reviewing() || job != reviewJob_ || progress.move < 0 || progress.move >= int(held_.size())) return;
    held_[progress.move] = review;
    heldDone_ = progress.done;
    reviewProgress->setValue(progress.done);
    if (progress.done > 0 && progress.done < progress.total) {
        // Takes the moves left to cost as much on average as those done: 20000 ms for 5 of 15
        // moves gives 20000 * 10 / 5 = 40000, shown as 40 s. The condition above keeps a division
        // by zero out and skips the estimate when no move is left.
        const std::int64_t left = std::int64_t(progress.elapsedMs) * (progress.total - progress.done) / progress.done;
        reviewTimeLeft->setText(timeWords(left, melayu_));
    }
    ShowReviewColumns();
    UpdateGraph();
    // The move shown now has its best move to show.
    if (shownMoves_ == progress.move + 1) showMoves(shownMoves_);
}

void TRekodForm::ReviewFinished(unsigned job) {
    // The reviewer has to count as reviewing until its results are taken, and no longer after
    // that, or `UpdateReviewRow` below would leave the progress bar up.
    if (!reviewing() || job != reviewJob_) return;
    std::optional<std::vector<otak::MoveReview>> review = reviewer_->take();
    if (!review) return;
    held_ = *review;
    heldDone_ = int(held_.size());
    heldFinished_ = true;
    // Gives the record that was reviewed, since the live game may have gone on. It runs before the
    // redrawing below, so that a review stored with the game by then is the one shown.
    if (onReviewed) onReviewed(reviewRecord_, held_);
    ShowReviewColumns();
    UpdateGraph();
    if (shownMoves_ >= 0) showMoves(shownMoves_);
    UpdateButtons();
    UpdateReviewRow();
}

void TRekodForm::ShowReviewColumns() {
    const std::vector<otak::MoveReview> review = shownReview();
    // Results come from the first move on, so the number done is also the index of the next move;
    // -1 matches no row when nothing runs.
    const int running = reviewing() ? heldDone_ : -1;  // the move under review
    for (int k = 0; k < int(review.size()); ++k) {
        QTreeWidgetItem* item = moveList->topLevelItem(k + 1);
        if (!item) break;
        const otak::MoveReview& r = review[k];
        QString text;
        QString tip;
        QColor colour = palette().color(QPalette::Text);
        const int mark = mistakeOf(r);
        if (r.depth > 0) {
            // A loss of 3 is written as a true minus sign and 3, with the question marks after it
            // if it counts as a mistake, and no loss as a plain 0.
            text = r.loss() == 0 ? "0" : QString::fromUtf8("\u2212") + QString::number(r.loss());
            if (mark == 1) text += " ?";
            if (mark == 2) text += " ??";
            if (mark == 1) colour = kMistakeText;
            if (mark == 2) colour = kSeriousText;
            if (mark == 0 && r.loss() == 0) colour = kQuiet;
            tip = mark == 2       ? Say("Silap besar", "A serious mistake")
                  : mark == 1     ? Say("Silap", "A mistake")
                  : r.loss() == 0 ? Say("Langkah terbaik", "The best move")
                                  : Say("Hampir terbaik", "Close to the best");
        } else if (k == running) {
            text = QString::fromUtf8("\u2026");
        }
        // Text, tip, colour, font and background are set for unreviewed moves too, so that nothing
        // of a dropped review stays in the row.
        if (item->text(LossColumn) != text) item->setText(LossColumn, text);
        item->setToolTip(LossColumn, tip);
        item->setForeground(LossColumn, colour);
        QFont font = item->font(LossColumn);
        font.setBold(mark == 2);
        item->setFont(LossColumn, font);
        // An empty brush gives the row its usual alternating colour back.
        const QBrush row = mark == 2 ? QBrush(kSeriousRow) : QBrush();
        for (int c = 0; c < ColumnCount; ++c) item->setBackground(c, row);
    }
}

void TRekodForm::UpdateGraph() {
    const std::vector<otak::MoveReview> review = shownReview();
    bool any = false;
    for (const otak::MoveReview& r : review) any |= r.depth > 0;
    // Without a single reviewed move the graph is emptied, which also clears the curve of a review
    // just cancelled.
    if (!any) {
        graph->setCurve({}, {});
        return;
    }
    // One mark for each listed move, 0 where it is not reviewed, so the marks keep the order of
    // the moves.
    std::vector<int> marks;
    for (const otak::MoveReview& r : review) marks.push_back(mistakeOf(r));
    graph->setCurve(session::scoreCurve(listed_, review, 1), std::move(marks));
}

void TRekodForm::UpdateButtons() {
    const int count = listed_.moveCount;
    // The live game counts as the position after the last move, so the way back is open from it as
    // soon as there is a move, while the way forward is open only from a past position.
    const int at = shownMoves_ < 0 ? count : shownMoves_;
    firstButton->setEnabled(count > 0 && at > 0);
    backButton->setEnabled(count > 0 && at > 0);
    forwardButton->setEnabled(shownMoves_ >= 0);
    lastButton->setEnabled(shownMoves_ >= 0);
    playFromHereButton->setEnabled(shownMoves_ >= 0 && game_.started() && !game_.demoRunning());
}

// The button and summary share the row with the progress, time and cancel button, and one group is
// hidden while the other shows. The button's state depends on the game's stage and the held
// results, so this is called after either changes.
void TRekodForm::UpdateReviewRow() {
    const bool running = reviewing();
    reviewButton->setVisible(!running);
    reviewButton->setEnabled(reviewOffered());
    reviewProgress->setVisible(running);
    reviewTimeLeft->setVisible(running);
    cancelButton->setVisible(running);
    QString summary;
    if (!running) {
        const std::vector<otak::MoveReview> review = shownReview();
        int reviewed = 0, mistakes = 0, serious = 0;
        for (const otak::MoveReview& r : review) {
            reviewed += r.depth > 0;
            // Mistakes and serious ones are counted apart; a serious one is not in the first
            // number.
            mistakes += mistakeOf(r) == 1;
            serious += mistakeOf(r) == 2;
        }
        // The totals are given for a whole review only. The test against 0 keeps out a game
        // without moves, where 0 of 0 would pass as complete.
        if (reviewed > 0 && reviewed == int(review.size())) {
            summary = Say("Semakan selesai: ", "Reviewed: ") + QString::number(mistakes) +
                      Say(" silap, ", mistakes == 1 ? " mistake, " : " mistakes, ") + QString::number(serious) +
                      Say(" silap besar.", " serious.");
        } else if (game_.demoRunning()) {
            summary = Say("Ala inda disemak.", "The demo is not reviewed.");
        } else if (!reviewOffered() && listed_.moveCount > 0) {
            // A whole review was caught by the first branch, so a game that reaches this one with
            // no review offered is still being played.
            summary = Say("Semakan ada bila permainan tamat.", "A review is offered once the game has ended.");
        }
    }
    if (reviewSummary->text() != summary) reviewSummary->setText(summary);
    reviewSummary->setVisible(!running);
}
