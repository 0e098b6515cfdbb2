#include "tools/rimbul-cli/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cli {

void flushOutput() {
    // A write that failed inside printf keeps its data in the buffer, so this flush fails
    // again and errno names the reason; the error flag covers any failure it cannot repeat.
    errno = 0;
    if (std::fflush(stdout) != 0) {
        const int reason = errno;
        throw OutputLost(reason != 0 ? std::strerror(reason) : "write error");
    }
    if (std::ferror(stdout)) throw OutputLost("write error");
}

}  // namespace cli
