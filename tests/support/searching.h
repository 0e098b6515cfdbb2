// A search for tests, of the root the search has begun.
#pragma once

#include "opponent/search.h"

namespace testboard {

// One search `depth` plies deep with no deadline; the deepest ply reached.
int searchWithoutDeadline(otak::Search& search, int depth);

}  // namespace testboard
