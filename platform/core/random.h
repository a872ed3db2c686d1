#pragma once
// Seedable random numbers with the ranges the game expects: integers with an exclusive maximum, floats with an
// inclusive one. The generator (xoshiro128**) and the mapping are our own, so a seed gives the same numbers on
// every platform.
#include <array>
#include <cstdint>

namespace mg {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) { reseed(seed); }
    void reseed(std::uint32_t seed);
    std::uint32_t nextU32();
    // [minInclusive, maxExclusive); returns min when max <= min.
    int range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive]
    float range(float minInclusive, float maxInclusive);
    float value01();  // [0, 1]

private:
    std::array<std::uint32_t, 4> s_{};
};

}  // namespace mg
