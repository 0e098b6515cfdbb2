// The splash window: shown modally at start-up to ask for the language, then without a
// modal loop as the splash screen while the start-up finishes, and later as the about box.
#pragma once

#include <QDialog>

#include "platform/controls.h"

class QLabel;

class TFlashForm : public QDialog {
    Q_OBJECT
public:
    explicit TFlashForm(QWidget* owner);

    QLabel* Image1 = nullptr;               // the splash picture
    QLabel* Label1 = nullptr;               // "Version 1.8"
    plat::Button* BruneiButton = nullptr;   // "Melayu Brunei": modal result Yes
    plat::Button* EnglishButton = nullptr;  // "English": modal result No; later the about box's button
    QWidget* Question = nullptr;            // the language question in words, in both, above its buttons

    // The language question offers `malay`'s button first: it has the focus, and Return
    // presses it.
    void offerFirst(bool malay) { malayFirst = malay; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool malayFirst = true;
};
