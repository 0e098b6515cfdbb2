#include "guidance/flash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "platform/picture.h"

TFlashForm::TFlashForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("flashForm");
    setFont(plat::sansFont(11));
    setFixedSize(500, 300);

    auto* picture = new plat::PictureLabel(this);
    Image1 = picture;
    Image1->setObjectName("Image1");
    plat::place(Image1, 0, 0, 500, 300);
    picture->load(":/assets/splash.png");
    // By the game's name, the same in both languages, until one is chosen; the about box
    // describes it in the language of the moment.
    Image1->setAccessibleName("Rimbul Emas");

    Label1 = new QLabel("Version 1.8", this);
    Label1->setObjectName("Label1");
    // Wide enough for the desktop font; the text starts where the picture leaves room for it.
    plat::place(Label1, 416, 160, 80, 13);

    BruneiButton = new plat::Button("Melayu Brunei", this);
    BruneiButton->setObjectName("BruneiButton");
    plat::place(BruneiButton, 384, 224, 97, 25);
    BruneiButton->setModalResult(plat::mrYes);

    EnglishButton = new plat::Button("English", this);
    EnglishButton->setObjectName("EnglishButton");
    plat::place(EnglishButton, 384, 256, 97, 25);
    EnglishButton->setModalResult(plat::mrNo);

    // The question in both languages, since neither is chosen yet; the window's title says
    // the same to the desktop and to a screen reader.
    setWindowTitle(QString::fromUtf8("Rimbul \u2014 Pilih bahasa / Choose a language"));
    // On the red above the buttons' panel, one line for each language.
    Question = new QWidget(this);
    Question->setObjectName("Question");
    plat::place(Question, 348, 108, 140, 36);
    const char* const lines[] = {"Pilih bahasa:", "Choose a language:"};
    for (int i = 0; i < 2; ++i) {
        auto* line = new QLabel(QString::fromLatin1(lines[i]), Question);
        line->setObjectName(i == 0 ? "QuestionMalay" : "QuestionEnglish");
        line->setFont(plat::sansFont(12, true));
        plat::setTextColour(line, Qt::white);
        plat::place(line, 0, 18 * i, 140, 18);
        line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    setTabOrder(BruneiButton, EnglishButton);
    // Return presses the button with the focus; Escape closes the window as its close box
    // would (which at the language question means English).
    for (plat::Button* button : {BruneiButton, EnglishButton}) button->setAutoDefault(true);
    BruneiButton->setFocus();
}

void TFlashForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // While it asks, a screen reader names the window in the language offered first and
    // reads the question in both, with the choices, as the picture shows it.
    if (!Question->isHidden()) {
        setAccessibleName(malayFirst ? "Pilih bahasa" : "Choose a language");
        setAccessibleDescription(
            "Pilih bahasa: Melayu Brunei atau English. Choose a language: Melayu Brunei or English.");
    }
    // The first button shown takes the focus: at the language question the language offered
    // first, in the about box its close button.
    plat::Button* offered = malayFirst ? BruneiButton : EnglishButton;
    plat::Button* other = malayFirst ? EnglishButton : BruneiButton;
    for (plat::Button* button : {offered, other}) {
        if (!button->isHidden()) {
            button->setFocus();
            button->setDefault(true);
            break;
        }
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}
