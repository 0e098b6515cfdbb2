/*
 * Gives the engine's shared, process-wide game state its storage.
 */
#include "engine/position.h"

namespace otak {

GameSettings gameSettings;
MoveList moveLists[kMoveListSlots];
// Zeroed, so `moves` starts out as kGameMoveList.
BoardState gamePosition{};

}  // namespace otak
