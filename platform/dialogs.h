// The standard message boxes and the system beep. A box shows its text as plain text, as it
// stands: a file name with markup in it is shown, not obeyed.
//
// Tests cannot answer a modal box, so a hook can take every box instead of the screen: it
// receives what would have been shown, and the box returns as if its OK button was pressed.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace plat {

enum class BoxKind { Message, Error };

// A plain message box with one OK button (the user's own mistakes and missing programs).
void showMessage(const QString& text);

// The application's error box: an error icon, the text, one OK button.
void showErrorBox(const QString& text);

void beep();

// Replaces every box by a call of the hook; an empty hook restores the real boxes.
using BoxHook = std::function<void(BoxKind kind, const QString& text)>;
void setBoxHook(BoxHook hook);

// A fatal error is about to show its box and end the process at once: `hook` is told first,
// on the window's thread, so that what still runs on other threads (the computer's search) is
// asked to stop. The process's own, set by its entry; nullptr for none.
void setBeforeFatalEnd(void (*hook)());
void beforeFatalEnd();

}  // namespace plat
