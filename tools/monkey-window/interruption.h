// A held gesture interrupted: the button pressed and held on a piece, the kas, a capture or
// a column (or a piece taken up by the board's keys), and then, before the release,
// something else takes the pointer or the keyboard: F1 and its about box, a shortcut,
// Escape, a menu opened from the keyboard, a box opened through the Help menu, another
// window made active. Then the button is released (onto the board, where the window
// system's grab sends it, or onto whatever came up), the pointer moves and clicks on the
// board; whatever came up is answered or closed, and the pointer moves and clicks again.
//
// One event or so a step. A step may bring up a box whose own event loop runs the next
// steps, so each step moves the sequence on before it sends its event. Once the sequence is
// over, the game must be sound as soon as it comes to rest (see soundness.h).
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <random>
#include <string>

class TForm1;

namespace monkey {

class Hands;

// What is held when the interruption comes.
enum class Hold {
    Piece,    // a kas selection's piece, with the button
    Kas,      // the kas at the kas move, with the button
    Choice,   // a capture among alternatives, with the button held on it
    Column,   // an opening column, with the button held on it
    Keys,     // a piece or the kas taken up with the board's keys
    Nothing,  // the button held on the board when nothing may be taken up
};

// What takes the pointer or the keyboard.
enum class Taker {
    HelpKey,      // F1: the about box
    Shortcut,     // Ctrl+Z, Ctrl+N, H (a hint), the author's Ctrl+A, C, D, E
    Escape,       // Escape, into whatever has the focus
    Menu,         // a menu opened with its mnemonic
    Box,          // the about box or the credits through the Help menu, or F1 in that menu
    OtherWindow,  // another window made active
};

constexpr Hold kHolds[] = {Hold::Piece, Hold::Kas, Hold::Choice, Hold::Column, Hold::Keys, Hold::Nothing};
constexpr Taker kTakers[] = {Taker::HelpKey, Taker::Shortcut, Taker::Escape,
                             Taker::Menu,    Taker::Box,      Taker::OtherWindow};

const char* nameOf(Hold hold);
const char* nameOf(Taker taker);

class Interruption {
public:
    // `restarts`: the shortcuts may start a game again or undo (not in the demo, which they
    // would start again).
    Interruption(TForm1& form, Hands& hands, std::mt19937& rng, bool restarts);
    ~Interruption();

    // What the player can take up now; Nothing when the game ignores the player.
    Hold holdable();
    // What the stage lets the button take up (never Keys).
    Hold allowedHold() const;

    // Begins a sequence. A hold that the stage does not allow becomes Nothing.
    void begin(Hold hold, Taker taker);
    bool active() const { return phase_ != Phase::Done; }
    void step();

    // Only takes up and carries a little, now: what the run's end finds in the hand.
    Hold holdNow(Hold hold);

    // The sequence as a person would tell it: "the kas held, then F1".
    std::string description() const;
    // When the taker came, the player held a piece or the kas, or pointed at a capture.
    bool heldWhenTaken() const { return heldWhenTaken_; }
    // A finding of the sequence itself: something it brought up that stayed up.
    const std::string& finding() const { return finding_; }

private:
    enum class Phase { Hold, Carry, Take, TakeItem, Release, Move, Click, Answer, MoveAgain, ClickAgain, Done };

    void takeUp();
    void carry();
    void take();
    void takeItem();
    void release();
    void answer();
    QPoint boardPoint();
    QPoint legalPoint();
    // The key of a caption's mnemonic letter; 0 when it has none.
    int mnemonicKey(const QString& text) const;

    TForm1& form_;
    Hands& hands_;
    std::mt19937& rng_;
    bool restarts_;
    Phase phase_ = Phase::Done;
    Hold hold_ = Hold::Nothing;
    Taker taker_ = Taker::HelpKey;
    std::string takerDetail_;
    bool mouseHold_ = false;
    QPoint from_, to_;  // the board points the hold takes up and carries towards
    int answers_ = 0;
    bool heldWhenTaken_ = false;
    std::string finding_;
    std::unique_ptr<QWidget> other_;  // another program's window, as far as focus goes

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
};

}  // namespace monkey
