/*
 * Builds layered noise from a hash of integer grid points and keeps no state between calls.
 * fractalNoise sums layers of valueNoise, which blends the latticeUnit values at the four grid
 * points around a position; latticeUnit in turn scales the bits of latticeHash.
 */
#include "tools/assetgen/noise.h"

#include <cmath>

uint32_t latticeHash(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float latticeUnit(int x, int y, uint32_t seed) {
    // Dropping 8 bits leaves 24, which a float holds exactly, so the result cannot round up to
    // 1.0.
    return static_cast<float>(latticeHash(x, y, seed) >> 8) / 16777216.0f;
}

float valueNoise(float x, float y, float scale, uint32_t seed) {
    const float fx = x / scale, fy = y / scale;
    // floor rather than a bare cast, for negative input: -0.25 gives cell -1 and fraction 0.75,
    // where a cast would give cell 0.
    const float x0 = std::floor(fx), y0 = std::floor(fy);
    const int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
    float tx = fx - x0, ty = fy - y0;
    // The curve is flat at 0 and 1, so neighbouring cells meet without a crease.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = latticeUnit(ix, iy, seed), b = latticeUnit(ix + 1, iy, seed);
    const float c = latticeUnit(ix, iy + 1, seed), d = latticeUnit(ix + 1, iy + 1, seed);
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float fractalNoise(float x, float y, float scale, int octaves, uint32_t seed) {
    float sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // A seed per octave keeps the layers from repeating one another's lattice values.
        sum += valueNoise(x, y, scale, seed + static_cast<uint32_t>(i) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
        scale *= 0.5f;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75. `octaves` must be at least 1, or this is 0 / 0.
    return sum / total;
}
