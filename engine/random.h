// Pseudo-random generators of uniform non-negative 31-bit integers, as objects: each search
// draws its move choice from its own and each game its demo's next game, so that no two of
// them share a sequence or race for one.
#pragma once

#include <cstdint>
#include <random>

namespace otak {

class RandomGenerator {
public:
    // Replaces the generator's draws (a test's script); nullptr restores them.
    using Source = std::int32_t (*)();

    explicit RandomGenerator(std::uint32_t seed = 1) : engine_(seed) {}

    void seed(std::uint32_t seed) { engine_.seed(seed); }

    // A uniform integer in 0 .. 2^31 - 1.
    std::int32_t next() { return source_ ? source_() : static_cast<std::int32_t>(engine_() >> 1); }

    void setSource(Source source) { source_ = source; }

private:
    std::mt19937 engine_;
    Source source_ = nullptr;
};

}  // namespace otak
