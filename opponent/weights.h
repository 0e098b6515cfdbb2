// The move choice's weights: each root move weighs the signed square of its score, lifted
// so that the lightest weighs at least 1; the roll then walks the list by weight.
#pragma once

#include <cstdint>

namespace otak {

struct Weights {
    std::int64_t floor;  // the smallest signed square, but never above 1000
    std::int64_t total;  // S, the sum of all weights
};

// Writes the signed square s * |s| over each score and returns the floor and the total.
// Move j then weighs squares[j] - floor + 1.
Weights signedSquareWeights(std::int32_t* scores, int count);

// The first move at which the roll, less the weights so far, falls below 0; 0 if none.
int pickByRoll(const std::int32_t* squares, int count, const Weights& weights, std::int64_t roll);

}  // namespace otak
