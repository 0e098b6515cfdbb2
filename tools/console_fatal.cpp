// FatalError for programs without a window: the message goes to stderr and the process
// ends at once with a failure status, so a script or a test sees that something broke.
#include <cstdio>
#include <cstdlib>

#include "engine/position.h"

namespace otak {

void FatalError(const char* message) {
    std::fprintf(stderr, "I am dead! %s\n", message);
    std::fflush(stderr);
    std::_Exit(3);
}

}  // namespace otak
