// The question put before something is lost: a box that says what would go, and offers to
// keep it first. Its buttons are Save (when there is something to save), the way on without
// saving, and Cancel; Escape and the box's own close button cancel. The texts are shown as
// they stand, never read as markup: they carry names from outside (a game's file).
#pragma once

#include <QString>

class QWidget;

namespace plat {

struct Question {
    QString title;   // the box's window title
    QString text;    // the question itself
    QString detail;  // what would be lost, under it
    // The buttons' captions, each with an ampersand before its mnemonic letter. No Save
    // button when `save` is empty.
    QString save;
    QString goOn;
    QString cancel;
};

enum class Reply { Save, GoOn, Cancel };

// Asks `question` in a modal box over `owner` and returns the button chosen. Save, when
// there is one, is the default (Return); otherwise the way on. The box's object name is
// "question" and its buttons' "saveButton", "goOnButton" and "cancelButton".
Reply ask(QWidget* owner, const Question& question);

}  // namespace plat
