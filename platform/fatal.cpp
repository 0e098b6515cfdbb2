// FatalError for the game window: the user sees why the program stops, and the process ends
// with a failure status so that whoever started it can tell it did not end normally.
#include <cstdlib>

#include <QString>

#include "otak.h"
#include "platform/dialogs.h"

namespace otak {

void FatalError(const char* message) {
    plat::beep();
    plat::showErrorBox(QStringLiteral("I am dead! ") + QString::fromLatin1(message));
    std::_Exit(3);
}

}  // namespace otak
