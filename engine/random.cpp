/*
 * Keeps one process-wide Mersenne Twister and an optional replacement function, which nextRandom
 * asks first.
 */
#include "engine/random.h"

#include <random>

namespace otak {

namespace {

std::mt19937 generator(1u);
RandomSource randomSource = nullptr;

}  // namespace

void seedRandom(std::uint32_t seed) { generator.seed(seed); }

std::int32_t nextRandom() {
    if (randomSource) return randomSource();
    // Dropping one of the 32 bits keeps the result non-negative.
    return static_cast<std::int32_t>(generator() >> 1);
}

void setRandomSource(RandomSource source) { randomSource = source; }

}  // namespace otak
