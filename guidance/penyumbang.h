// The credits window: a picture, the credits in Malay or in English, and a close button.
// Its hidden hot spots are the way into author mode, which switches the computer's replies
// off; the switch itself belongs to the game, which hears of it through onRepliesSwitched.
#pragma once

#include <QDialog>

#include <functional>

#include "platform/controls.h"
#include "platform/paintbox.h"

class QLabel;
class QTextEdit;

class TPenyumbangForm : public QDialog {
    Q_OBJECT
public:
    explicit TPenyumbangForm(QWidget* owner = nullptr);

    QLabel* PenBackground = nullptr;
    plat::PaintBox* PaintBox1 = nullptr;  // invisible hot spots over the picture
    plat::PaintBox* PaintBox2 = nullptr;
    QTextEdit* Credit = nullptr;         // the credits in Malay
    QTextEdit* CreditEnglish = nullptr;  // the credits in English, hidden until asked for
    plat::Button* PenyumbangButton = nullptr;

    int hotSpotClicks = 0;  // progress through the hot-spot sequence
    // Told false when the sequence is complete (the author plays both sides from now on), and
    // true by the wrong click that ends author mode.
    std::function<void(bool computerReplies)> onRepliesSwitched;

    void PenyumbangButtonClick(QObject* Sender);
    // The hot spots: the author-mode sequence.
    void PaintBox1Click(QObject* Sender);
    void PaintBox2Click(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void HotSpotClick(int spot);
};

// The credits window, made by the process entry after the main window; null before.

// The credits, line for line the same eleven sections in both languages.
extern const char* const kCreditsMalay;
extern const char* const kCreditsEnglish;
