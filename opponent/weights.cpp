#include "opponent/weights.h"

namespace otak {

Weights signedSquareWeights(std::int32_t* scores, int count) {
    // The running minimum starts at 1000, not at the first square: when every square is
    // above 1000 the weights keep their differences instead of the worst move weighing 1.
    Weights w{1000, 0};
    for (int j = 0; j < count; ++j) {
        const std::int64_t s = scores[j];
        const std::int64_t square = s * (s < 0 ? -s : s);
        scores[j] = static_cast<std::int32_t>(square);
        if (square < w.floor) w.floor = square;
    }
    for (int j = 0; j < count; ++j) w.total += scores[j] - w.floor + 1;
    return w;
}

int pickByRoll(const std::int32_t* squares, int count, const Weights& weights, std::int64_t roll) {
    for (int j = 0; j < count; ++j) {
        roll -= squares[j] - weights.floor + 1;
        if (roll < 0) return j;
    }
    return 0;
}

}  // namespace otak
