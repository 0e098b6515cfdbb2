/*
 * Builds a modeless summary window once, with its labels and buttons still without words, and
 * fills it afresh each time a result is shown. The constructor sets the layout and wires the
 * buttons; showResult then sets texts that were composed beforehand, sizes the window to them,
 * centres it and gives it the focus. A button hides the window before it calls its callback, and a
 * callback left unset is passed over, so the owner can attach them after construction.
 */
#include "window/resultform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* label(QWidget* owner, const char* name) {
    auto* made = new QLabel(owner);
    made->setObjectName(name);
    // The names come from the game (a persona, a side): shown as they stand.
    made->setTextFormat(Qt::PlainText);
    return made;
}

}  // namespace

TKeputusanForm::TKeputusanForm(QWidget* owner) : QDialog(owner) {
    setObjectName("KeputusanForm");
    setModal(false);
    setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(10);

    heading = label(this, "heading");
    // A copy of the inherited font, scaled rather than set outright: a 10 point interface font
    // gives a 15 point heading.
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading);

    auto* table = new QGridLayout;
    table->setHorizontalSpacing(24);
    table->setVerticalSpacing(4);
    for (int side = 0; side < 2; ++side) {
        names[side] = label(this, side == 0 ? "topName" : "bottomName");
        points[side] = label(this, side == 0 ? "topPoints" : "bottomPoints");
        points[side]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->addWidget(names[side], side, 0);
        table->addWidget(points[side], side, 1);
    }
    // Column 2 holds nothing and takes all the spare width, which keeps the points next to the
    // names instead of at the far edge.
    table->setColumnStretch(2, 1);
    layout->addLayout(table);

    forfeit = label(this, "forfeit");
    forfeit->setWordWrap(true);
    layout->addWidget(forfeit);
    hints = label(this, "hints");
    hints->setWordWrap(true);
    layout->addWidget(hints);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    playAgainButton = new QPushButton(this);
    playAgainButton->setObjectName("playAgainButton");
    reviewButton = new QPushButton(this);
    reviewButton->setObjectName("reviewButton");
    closeButton = new QPushButton(this);
    closeButton->setObjectName("closeButton");
    for (QPushButton* button : {playAgainButton, reviewButton, closeButton}) buttons->addWidget(button);
    layout->addLayout(buttons);
    playAgainButton->setDefault(true);

    // Hiding comes first, so that a callback which shows this window again does not have it hidden
    // straight afterwards. The test is needed because calling an empty std::function throws.
    connect(playAgainButton, &QPushButton::clicked, this, [this] {
        hide();
        if (onPlayAgain) onPlayAgain();
    });
    connect(reviewButton, &QPushButton::clicked, this, [this] {
        hide();
        if (onReview) onReview();
    });
    // Close takes the same way out as the Escape key and calls neither callback. The dialog is
    // hidden, not deleted, so it can be shown again.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TKeputusanForm::showResult(const resultwords::Words& words, bool melayu) {
    setWindowTitle(words.title);
    heading->setText(words.heading);
    for (int side = 0; side < 2; ++side) {
        names[side]->setText(words.names[side]);
        points[side]->setText(words.points[side]);
    }
    forfeit->setText(words.forfeit);
    // A hidden label takes no room in the layout, so this must be settled before the height is
    // worked out below.
    forfeit->setHidden(words.forfeit.isEmpty());
    hints->setText(words.hints);
    playAgainButton->setText(melayu ? "Main &Lagi" : "&Play Again");
    reviewButton->setText(melayu ? "&Semak" : "&Review");
    closeButton->setText(melayu ? "&Tutup" : "&Close");
    // Long enough for the forfeit's sentence in a few lines, never wider than that.
    constexpr int kWidth = 380;
    setFixedWidth(kWidth);
    // The wrapped labels make the height depend on the width, so it is asked for at the fixed 380
    // pixels, after all the texts are set. Setting it at each showing lets the window shrink again
    // when a result with a forfeit is followed by one without.
    setFixedHeight(layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(kWidth) : sizeHint().height());
    if (QWidget* owner = parentWidget()) {
        // Both the frame and the position of a top-level window are in screen coordinates, so no
        // mapping is needed. The size must be fixed by now, as half of it is taken off the owner's
        // centre.
        const QRect over = owner->frameGeometry();
        move(over.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
    playAgainButton->setFocus();
}
