// Large pages for the search's big, long-lived memory. The transposition table is probed
// all over its 17 MiB at every node: in ordinary 4 KiB pages that is thousands of address
// translations, more than the processor keeps at hand, and a probe that misses them waits
// for a walk of the page tables as well as for memory. In 2 MiB pages the whole table
// needs nine. No Qt here: the command-line tool and the benchmarks ask for it as well.
#pragma once

#include <cstddef>
#include <span>

namespace plat {

// Asks the system to back the whole 2 MiB pages inside `memory` with large pages, as it
// first touches them. A hint: where the system has none to give, or `memory` holds no
// whole large page, nothing changes. Called before the memory is first written.
void adviseLargePages(std::span<std::byte> memory);

}  // namespace plat
