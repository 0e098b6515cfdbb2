#pragma once
// Repeatable pseudo-random texture: every value is a pure function of its
// coordinates and a seed, so the pictures come out the same on every run.

#include <cstdint>

// A well-mixed 32-bit hash of a lattice point.
uint32_t latticeHash(int x, int y, uint32_t seed);
// The hash as a number in [0, 1).
float latticeUnit(int x, int y, uint32_t seed);
// Smoothly interpolated lattice noise in [0, 1]; one lattice cell is `scale` pixels.
float valueNoise(float x, float y, float scale, uint32_t seed);
// Sum of `octaves` layers of value noise, each half the size and weight of the
// previous one, rescaled to [0, 1].
float fractalNoise(float x, float y, float scale, int octaves, uint32_t seed);
