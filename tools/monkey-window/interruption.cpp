/*
 * Plays one interrupted gesture as a state machine: begin() stores the hold and the taker, and
 * each step() runs the helper of the current phase. takeUp() settles what can really be held,
 * chooses the points from_ and to_, and sets mouseHold_, by which carry() and release() choose
 * between button and keys. The Answer phase repeats until no menu, modal box or other window is
 * left, or until its limit is passed. Legal moves are looked up in the form's game when they are
 * needed, since the events sent in between may have changed the position.
 */
#include "tools/monkey-window/interruption.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "session/geometry.h"
#include "session/handoff.h"
#include "session/stages.h"
#include "tests/support/form_probe.h"
#include "tools/monkey-window/hands.h"

namespace monkey {

namespace {

// The shortcuts a person might press with a piece in the hand; the first two start a game
// again or undo.
struct Shortcut {
    int key;
    Qt::KeyboardModifiers modifiers;
};
constexpr Shortcut kShortcuts[] = {{Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_N, Qt::ControlModifier},
                                   {Qt::Key_H, Qt::NoModifier},      {Qt::Key_A, Qt::ControlModifier},
                                   {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_D, Qt::ControlModifier},
                                   {Qt::Key_E, Qt::ControlModifier}};
// Counts the entries at the head of kShortcuts that take() skips when restarts_ is false, so the
// order of that table and this number must change together.
constexpr int kRestartingShortcuts = 2;

// A menu left open, or a box that will not go, after this many answers is a finding.
constexpr int kMostAnswers = 40;

}  // namespace

// The phrases are worded to stand before ", then ..." in description().
const char* nameOf(Hold hold) {
    switch (hold) {
    case Hold::Piece:
        return "a piece held";
    case Hold::Kas:
        return "the kas held";
    case Hold::Choice:
        return "a capture choice held";
    case Hold::Column:
        return "a column held";
    case Hold::Keys:
        return "a piece taken up by the keys";
    case Hold::Nothing:
        return "the button held";
    }
    return "";
}

const char* nameOf(Taker taker) {
    switch (taker) {
    case Taker::HelpKey:
        return "F1";
    case Taker::Shortcut:
        return "a shortcut";
    case Taker::Escape:
        return "Escape";
    case Taker::Menu:
        return "a menu";
    case Taker::Box:
        return "a box from the Help menu";
    case Taker::OtherWindow:
        return "another window";
    }
    return "";
}

Interruption::Interruption(TForm1& form, Hands& hands, std::mt19937& rng, bool restarts)
    : form_(form), hands_(hands), rng_(rng), restarts_(restarts) {}

Interruption::~Interruption() = default;

// Also guards takeUp(): any answer but Nothing means the move list has an entry, so
// below(entryCount) there is never asked for a number out of none.
Hold Interruption::allowedHold() const {
    const session::Game& game = TForm1Probe(form_).game;
    if (!game.started() || game.ignoresPlayer() || otak::movesOf(game.position()).entryCount == 0) return Hold::Nothing;
    const std::int32_t stage = game.stage();
    if (session::isChoice(stage)) return Hold::Choice;
    if (session::isOpening(stage)) return Hold::Column;
    if (session::isKasSelection(stage)) return Hold::Piece;
    return stage == otak::KasMove ? Hold::Kas : Hold::Nothing;
}

// The stage decides first; only a piece or the kas may then become Keys, three times in ten. The
// other holds draw no random number here.
Hold Interruption::holdable() {
    const Hold allowed = allowedHold();
    return (allowed == Hold::Piece || allowed == Hold::Kas) && chance(0.3) ? Hold::Keys : allowed;
}

// The hold is only a request here: takeUp() checks it against the stage at the first step, which
// may come after the game has moved on.
void Interruption::begin(Hold hold, Taker taker) {
    hold_ = hold;
    taker_ = taker;
    takerDetail_.clear();
    answers_ = 0;
    heldWhenTaken_ = false;
    finding_.clear();
    phase_ = Phase::Hold;
}

// Until take() or takeItem() has filled takerDetail_ the taker's general name stands: "a piece
// held, then a shortcut" becomes "a piece held, then Ctrl+Z".
std::string Interruption::description() const {
    return std::string(nameOf(hold_)) + ", then " + (takerDetail_.empty() ? nameOf(taker_) : takerDetail_);
}

// Runs the first two phases at once and sends no release, so the hold lasts after the return. The
// result is the hold that takeUp() settled on, which may differ from the one asked for.
Hold Interruption::holdNow(Hold hold) {
    hold_ = hold;
    takeUp();
    carry();
    phase_ = Phase::Done;
    return hold_;
}

void Interruption::step() {
    if (!active()) return;
    // Kept because phase_ is overwritten before the work is done, and the shared Move and Click
    // cases still need to know which round they are in.
    const Phase now = phase_;
    // The next phase first: this one's event may bring up a box, inside whose event loop the
    // next steps run.
    switch (now) {
    case Phase::Hold:
        phase_ = Phase::Carry;
        takeUp();
        return;
    case Phase::Carry:
        phase_ = Phase::Take;
        carry();
        return;
    case Phase::Take:
        // A box takes two steps: take() opens the Help menu, then takeItem() chooses in it. The
        // other takers are done in one.
        phase_ = taker_ == Taker::Box ? Phase::TakeItem : Phase::Release;
        take();
        return;
    case Phase::TakeItem:
        phase_ = Phase::Release;
        takeItem();
        return;
    case Phase::Release:
        phase_ = Phase::Move;
        release();
        return;
    case Phase::Move:
    case Phase::MoveAgain:
        phase_ = now == Phase::Move ? Phase::Click : Phase::ClickAgain;
        hands_.move(form_.BoardDisplay, boardPoint());
        return;
    case Phase::Click:
    case Phase::ClickAgain:
        phase_ = now == Phase::Click ? Phase::Answer : Phase::Done;
        hands_.click(form_.BoardDisplay, chance(0.5) ? legalPoint() : boardPoint());
        return;
    // The one phase not moved on beforehand: it stays at Answer, also for steps run inside a box's
    // event loop, until answer() itself sets MoveAgain.
    case Phase::Answer:
        answer();
        return;
    case Phase::Done:
        return;
    }
}

// The width serves for both coordinates, so the board is taken as square; for a side of 400 each
// runs from 0 to 399.
QPoint Interruption::boardPoint() {
    const int side = form_.BoardDisplay->width();
    return QPoint(below(side), below(side));
}

// A point that designates one of the legal moves, a little off its cell's point.
QPoint Interruption::legalPoint() {
    const session::Game& game = TForm1Probe(form_).game;
    // The interruption may have left no game or no legal move; any board point then does.
    if (!game.started()) return boardPoint();
    const otak::MoveList& list = otak::movesOf(game.position());
    if (list.entryCount == 0) return boardPoint();
    const otak::MoveEntry& entry = list.entries[below(list.entryCount)];
    const QPoint aim(below(9) - 4, below(9) - 4);
    if (session::startsAMove(game.stage()))
        return form_.CellToPixel(session::movePath(game.position(), entry).start) + aim;
    // An entry with no cells still gives below(1), which is 0, and not an empty range.
    return form_.CellToPixel(entry.cells[below(std::max(1, int(entry.cellCount)))]) + aim;
}

void Interruption::takeUp() {
    const session::Game& game = TForm1Probe(form_).game;
    const Hold allowed = allowedHold();
    // Keys asked for at a stage that lets neither a piece nor the kas be taken up turn into what
    // the stage does allow, held with the button.
    const bool keys = hold_ == Hold::Keys && (allowed == Hold::Piece || allowed == Hold::Kas);
    hold_ = keys ? Hold::Keys : allowed;
    mouseHold_ = hold_ != Hold::Keys;

    // Random points stand for Hold::Nothing; the other holds replace both below.
    from_ = boardPoint();
    to_ = boardPoint();
    if (hold_ != Hold::Nothing) {
        const otak::BoardState& position = game.position();
        const otak::MoveList& list = otak::movesOf(position);
        const otak::MoveEntry& entry = list.entries[below(list.entryCount)];
        if (session::startsAMove(game.stage())) {
            const session::MovePath path = session::movePath(position, entry);
            from_ = form_.CellToPixel(path.start);
            to_ = form_.CellToPixel(path.target);
        } else {
            // A column or a capture is held by keeping the button down over one of its
            // points: the pointer stays there, where a move elsewhere would point at nothing.
            from_ = form_.CellToPixel(entry.cells[below(std::max(1, int(entry.cellCount)))]);
            to_ = from_ + QPoint(below(5) - 2, below(5) - 2);
        }
    }

    if (mouseHold_) {
        // One offset of -4 to 4 pixels for both ends keeps the drag's direction and length. The
        // keys go without it, so that from_ stays on its cell's own point for pixelToCell().
        const QPoint aim(below(9) - 4, below(9) - 4);
        from_ += aim;
        to_ += aim;
        hands_.press(form_.BoardDisplay, from_);
        return;
    }
    // The board's keys: the focus on the board (as a click or Tab gives it), the cursor to
    // the piece, and Space.
    if (form_.focusWidget() != form_.BoardDisplay) form_.BoardDisplay->setFocus(Qt::TabFocusReason);
    const int cell = session::pixelToCell(from_.x(), from_.y(), game.cellSize());
    // The cursor is read again before each key, and rows are matched before columns: at row 2 with
    // the piece in row 4 the key is Down, whatever the columns. The guard ends the loop after 30
    // keys if the cursor does not get there.
    for (int guard = 0; guard < 30 && cell != -1; ++guard) {
        const int at = game.cursorCell();
        if (at == cell) break;
        const int key = otak::rowOf(at) < otak::rowOf(cell)         ? Qt::Key_Down
                        : otak::rowOf(at) > otak::rowOf(cell)       ? Qt::Key_Up
                        : otak::columnOf(at) < otak::columnOf(cell) ? Qt::Key_Right
                                                                    : Qt::Key_Left;
        hands_.key(form_.BoardDisplay, key);
    }
    hands_.key(form_.BoardDisplay, chance(0.5) ? Qt::Key_Space : Qt::Key_Return);
}

void Interruption::carry() {
    if (mouseHold_) {
        // Goes a random part of the way, at times all of it. From (100, 100) to (160, 130) with
        // steps 3 and done 2, the pointer moves to (140, 120).
        const int steps = 1 + below(3);
        const int done = 1 + below(steps);
        hands_.move(form_.BoardDisplay, from_ + (to_ - from_) * done / steps);
        return;
    }
    static constexpr int kArrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    hands_.key(form_.BoardDisplay, kArrows[below(4)]);
}

// The mnemonic of "&Game" is Alt+G; key() drops the Alt, so that the result serves both a title,
// where take() adds Alt again, and an item in an open menu, which needs the letter alone.
int Interruption::mnemonicKey(const QString& text) const {
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    return mnemonic.isEmpty() ? 0 : int(mnemonic[0].key());
}

void Interruption::take() {
    const session::Game& game = TForm1Probe(form_).game;
    // Read before the taker's event is sent, as that event may itself end the hold.
    heldWhenTaken_ = game.started() && (game.playerHolds() || game.selectedMove() != -1);
    QWidget* front = Hands::front(&form_);
    switch (taker_) {
    case Taker::HelpKey:
        hands_.keyToFront(&form_, Qt::Key_F1);
        return;
    case Taker::Shortcut: {
        const int count = int(std::size(kShortcuts));
        // With seven shortcuts the index runs from 0 to 6, or from 2 to 6 when restarts are not
        // wanted.
        const Shortcut& s =
            kShortcuts[restarts_ ? below(count) : kRestartingShortcuts + below(count - kRestartingShortcuts)];
        takerDetail_ = QKeySequence(QKeyCombination(s.modifiers, Qt::Key(s.key))).toString().toStdString();
        hands_.keyToFront(&form_, s.key, s.modifiers);
        return;
    }
    case Taker::Escape:
        hands_.keyToFront(&form_, Qt::Key_Escape);
        return;
    case Taker::Menu:
    case Taker::Box: {
        // The menu bar's titles by their mnemonics, as Alt and a letter open them.
        const QList<QAction*> titles = form_.menuBar()->actions();
        QAction* title = nullptr;
        if (taker_ == Taker::Box) {
            // The Help menu is found by the about item it contains, not by its caption.
            for (QAction* t : titles) {
                if (t->menu() && t->menu()->actions().contains(form_.PerihalMenu->action())) title = t;
            }
        } else if (!titles.isEmpty()) {
            title = titles[below(int(titles.size()))];
        }
        const int key = title ? mnemonicKey(title->text()) : 0;
        // With no title or no mnemonic F1 goes out instead, and takerDetail_ stays empty. For a
        // box, takeItem() then does nothing unless a menu is open.
        if (key == 0) {
            hands_.keyToFront(&form_, Qt::Key_F1);
            return;
        }
        if (taker_ == Taker::Menu) takerDetail_ = "the menu " + title->text().remove('&').toStdString();
        hands_.key(front, key, Qt::AltModifier);
        return;
    }
    case Taker::OtherWindow:
        // Made once, without a parent, so that it is a window of its own; answer() only hides it,
        // and later sequences show it again.
        if (!other_) {
            other_ = std::make_unique<QWidget>();
            other_->setObjectName("AnotherWindow");
            other_->setWindowTitle("Another program");
            other_->resize(300, 200);
        }
        hands_.note("another window made active");
        other_->show();
        other_->activateWindow();
        return;
    }
}

void Interruption::takeItem() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // No menu came up, so there is nothing to choose from; the sequence still goes on to the
    // release.
    if (!menu) return;
    // F1 in the open menu, or an item's mnemonic: the about box or the credits.
    if (chance(0.25)) {
        takerDetail_ = "F1 in the Help menu";
        hands_.key(menu, Qt::Key_F1);
        return;
    }
    // The credits are chosen only while their item is visible; otherwise the about box is. The
    // detail is set before the key, whose box may run further steps before key() returns.
    const bool credits = chance(0.5) && form_.PenyumbangMenu->action()->isVisible();
    QAction* item = credits ? form_.PenyumbangMenu->action() : form_.PerihalMenu->action();
    takerDetail_ = credits ? "the credits from the Help menu" : "the about box from the Help menu";
    const int key = mnemonicKey(item->text());
    if (key != 0) hands_.key(menu, key);
}

void Interruption::release() {
    if (!mouseHold_) {
        // The keys put down what they carry, into whatever has the keyboard now.
        hands_.keyToFront(&form_, chance(0.5) ? Qt::Key_Return : Qt::Key_Space);
        return;
    }
    // The window system sends the release to the window that grabbed the button at the
    // press, or (a box or window that took the grab) to the one now in front.
    QWidget* front = Hands::front(&form_);
    // With something else in front, half the releases still go to the board. They land at to_,
    // even when carry() stopped short of it.
    if (front == &form_ || front == nullptr || chance(0.5)) {
        hands_.release(form_.BoardDisplay, to_);
    } else {
        hands_.release(front, QPoint(front->width() / 2, front->height() / 2));
    }
}

void Interruption::answer() {
    // The 41st answer of a sequence gives up: it records the finding and moves on, so that a box
    // that never closes cannot hold the sequence here for good.
    if (++answers_ > kMostAnswers) {
        QWidget* up = Hands::front(nullptr);
        finding_ = "after " + description() + ", " + Hands::nameOf(up) + " stays up whatever is pressed";
        phase_ = Phase::MoveAgain;
        return;
    }
    // The menu comes before the box, since an open popup takes the input even over a modal box.
    // Each branch sends one answer and returns; the next step looks again at what is still up.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        if (chance(0.7)) {
            hands_.key(menu, Qt::Key_Escape);
        } else {
            // A click outside closes the menu.
            hands_.click(form_.BoardDisplay, boardPoint());
        }
        return;
    }
    if (QWidget* box = QApplication::activeModalWidget()) {
        // One time in five the window is closed, one in five a button is clicked, otherwise a key
        // is pressed. A box with no usable button falls through to the key as well.
        const int way = below(5);
        if (way == 0) {
            // The window manager's close, as its title bar's button asks for it.
            hands_.note("the box closed by its window's close button");
            box->windowHandle()->close();
            return;
        }
        if (way == 1) {
            std::vector<QAbstractButton*> buttons;
            for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
                if (button->isVisible() && button->isEnabled()) buttons.push_back(button);
            }
            if (!buttons.empty()) {
                QAbstractButton* button = buttons[below(int(buttons.size()))];
                hands_.click(button, button->rect().center());
                return;
            }
        }
        static constexpr int kAnswers[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space};
        hands_.key(box, kAnswers[below(3)]);
        return;
    }
    // Reached only with no menu or box left. Hiding the other window makes this test fail at the
    // next step, which lets the sequence go on.
    if (other_ && other_->isVisible()) {
        hands_.note("the game's window made active again");
        other_->hide();
        form_.activateWindow();
        return;
    }
    phase_ = Phase::MoveAgain;
}

}  // namespace monkey
