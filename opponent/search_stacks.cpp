#include "search_stacks.h"

namespace otak {

SearchStacks searchStacks;

}  // namespace otak
