// The program-wide pseudo-random generator: seed := seed * 134775813 + 1 (mod 2^32), starting at 0.
#pragma once

#include <cstdint>

namespace mivo {

// The current seed; tests set it back with ResetRandom.
inline std::uint32_t randomSeed = 0;

inline void ResetRandom(std::uint32_t seed = 0) { randomSeed = seed; }

inline std::uint32_t NextRandomSeed() {
    randomSeed = randomSeed * 134775813u + 1u;
    return randomSeed;
}

// A real in [0, 1): the new seed / 2^32.
inline double RandomReal() { return NextRandomSeed() / 4294967296.0; }

// An integer in [0, m): (m * seed) div 2^32.
inline std::uint32_t RandomBelow(std::uint32_t m) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(m) * NextRandomSeed()) >> 32);
}

}  // namespace mivo
