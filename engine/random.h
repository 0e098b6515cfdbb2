// The pseudo-random generator shared by the computer's move choice and the demo:
// uniform non-negative 31-bit integers from a seed. Replaceable, so tests can fix rolls.
#pragma once

#include <cstdint>

namespace otak {

void seedRandom(std::uint32_t seed);

// A uniform integer in 0 .. 2^31 - 1.
std::int32_t nextRandom();

// Replaces the generator; nullptr restores the built-in one.
using RandomSource = std::int32_t (*)();
void setRandomSource(RandomSource source);

}  // namespace otak
