/*
 * Builds the credits window: a picture with two transparent click areas over it, two read-only
 * texts sharing one rectangle, and a closing button. The constructor creates all of it with the
 * Malay text showing and the English one hidden. Clicks on the areas go through their handlers to
 * the hot-spot count, and each showing centres the window again.
 */
#include "guidance/penyumbang.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "platform/picture.h"
#include <QTextEdit>

namespace {

QTextEdit* creditsMemo(QWidget* parent, const char* name, const char* text) {
    auto* memo = new QTextEdit(parent);
    memo->setObjectName(name);
    plat::place(memo, 168, 0, 337, 273);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plat::setBackgroundColour(memo, Qt::white);
    memo->setPlainText(QString::fromLatin1(text));
    // setAlignment reaches only the paragraphs in the selection, so the whole text is selected
    // first; moving the cursor then drops the selection and leaves the view at the top.
    memo->selectAll();
    memo->setAlignment(Qt::AlignCenter);
    memo->moveCursor(QTextCursor::Start);
    return memo;
}

}  // namespace

// With these flags the title bar carries no close box.
TPenyumbangForm::TPenyumbangForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("Penyumbang");
    setWindowTitle("Rimbul Emas");
    setFont(plat::sansFont(11));
    setFixedSize(505, 314);

    auto* picture = new plat::PictureLabel(this);
    PenBackground = picture;
    PenBackground->setObjectName("PenBackground");
    plat::place(PenBackground, 0, 0, 169, 314);
    picture->load(":/assets/credits.png");
    PenBackground->setAccessibleName("Rimbul Emas");

    // Created after the picture, so both areas lie above it and receive the clicks. They share
    // column 72 (56 + 17 = 73), where the later PaintBox2 is on top.
    PaintBox1 = new plat::PaintBox(this);
    PaintBox1->setObjectName("PaintBox1");
    plat::place(PaintBox1, 56, 32, 17, 17);
    PaintBox1->setTransparent(true);
    PaintBox2 = new plat::PaintBox(this);
    PaintBox2->setObjectName("PaintBox2");
    plat::place(PaintBox2, 72, 32, 17, 17);
    PaintBox2->setTransparent(true);
    // The hot spots are parts of the picture's emblem; the window names them again in the
    // language of the moment.
    PaintBox1->setAccessibleName("Lambang, sebelah kiri");
    PaintBox2->setAccessibleName("Lambang, sebelah kanan");
    PaintBox1->onClick = [this](QObject* sender) { PaintBox1Click(sender); };
    PaintBox2->onClick = [this](QObject* sender) { PaintBox2Click(sender); };

    Credit = creditsMemo(this, "Credit", kCreditsMalay);
    CreditEnglish = creditsMemo(this, "CreditEnglish", kCreditsEnglish);
    CreditEnglish->hide();
    Credit->setAccessibleName("Penyumbang");
    CreditEnglish->setAccessibleName("Credits");

    PenyumbangButton = new plat::Button("Bah", this);
    PenyumbangButton->setObjectName("PenyumbangButton");
    plat::place(PenyumbangButton, 304, 280, 75, 25);
    PenyumbangButton->setModalResult(plat::mrOk);
    PenyumbangButton->onClick = [this](QObject* sender) { PenyumbangButtonClick(sender); };
    // Return closes the window, wherever the focus is in it.
    PenyumbangButton->setDefault(true);
    PenyumbangButton->setFocus();
}

// The window is hidden, not destroyed, and the hot-spot count is left as it stands.
void TPenyumbangForm::PenyumbangButtonClick(QObject*) { hide(); }

void TPenyumbangForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The frame's size counts the title bar, which the fixed 505 by 314 leaves out; area.x()
        // matters when the primary screen does not start at 0.
        move(area.x() + (area.width() - frameGeometry().width()) / 2,
             area.y() + (area.height() - frameGeometry().height()) / 2);
    }
}
