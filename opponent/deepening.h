// Iterative deepening of the root position's moves: depth 1, 2, 3, ... while time lasts,
// the root list sorted best first after every iteration so that the next one (and the
// trace) takes the best moves first.
#pragma once

#include <cstdint>

namespace otak {

// Told after every iteration, once the root list is sorted.
class IterationObserver {
public:
    virtual ~IterationObserver() = default;
    virtual void afterIteration(int depth, int reached) = 0;
};

// Deepens until depth `depthCap` (at most 39) is done, the clock reaches the deadline
// before an iteration, an iteration reaches less than its depth (no line goes that deep,
// or time ran out inside it), the root list has fewer than two moves, or the search was
// asked to stop. Returns the number of iterations run.
int deepenSearch(std::int32_t& deadline, int depthCap, IterationObserver* observer);

}  // namespace otak
