// A search for tests, run inside the SearchScope of its root.
#pragma once

namespace testboard {

// One search `depth` plies deep with no deadline; the deepest ply reached.
int searchWithoutDeadline(int depth);

}  // namespace testboard
