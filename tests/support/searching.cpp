/*
 * Searches with the largest signed 32-bit value as deadline, leaving depth as the limit.
 */
#include "tests/support/searching.h"

#include <cstdint>

namespace testboard {

int searchWithoutDeadline(otak::Search& search, int depth) {
    std::int32_t deadline = 0x7FFFFFFF;
    return search.searchToDepth(depth, deadline);
}

}  // namespace testboard
