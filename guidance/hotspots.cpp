// The way into author mode: two invisible hot spots side by side over the credits picture,
// PaintBox1 on the left and PaintBox2 on the right. Six clicks in the right order switch the
// computer's replies off; a click out of order starts the count again, and a wrong click on
// the left spot also switches the replies back on, so a double click on the left spot is
// the way out.
#include "guidance/penyumbang.h"

namespace {

// The hot spots to click, in order: left, right, right, left, right, left.
constexpr int kSequence[] = {1, 2, 2, 1, 2, 1};
constexpr int kSequenceLength = sizeof(kSequence) / sizeof(kSequence[0]);

// The wrong click that ends author mode as well.
constexpr int kRestoringSpot = 1;

}  // namespace

void TPenyumbangForm::PaintBox1Click(QObject*) { HotSpotClick(1); }

void TPenyumbangForm::PaintBox2Click(QObject*) { HotSpotClick(2); }

void TPenyumbangForm::HotSpotClick(int spot) {
    if (hotSpotClicks >= 0 && hotSpotClicks < kSequenceLength && kSequence[hotSpotClicks] == spot) {
        ++hotSpotClicks;
        if (hotSpotClicks == kSequenceLength) {
            if (onRepliesSwitched) onRepliesSwitched(false);
            // Ready for the sequence again, should author mode be left and entered anew.
            hotSpotClicks = 0;
        }
        return;
    }
    hotSpotClicks = 0;
    if (spot == kRestoringSpot && onRepliesSwitched) onRepliesSwitched(true);
}
