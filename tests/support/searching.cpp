/*
 * Runs the engine's depth search with the largest std::int32_t as its deadline.
 */
#include "tests/support/searching.h"

#include <cstdint>

#include "otak.h"

namespace testboard {

int searchWithoutDeadline(int depth) {
    std::int32_t deadline = 0x7FFFFFFF;
    return otak::searchToDepth(depth, deadline);
}

}  // namespace testboard
