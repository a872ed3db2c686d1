/*
 * Draws come from four 32-bit words of state, filled by reseed from one seed and advanced one step
 * by each nextU32. The ranges and value01 are mappings of a single nextU32 draw, so the order of
 * calls decides which caller gets which number.
 */
#include "platform/core/random.h"

namespace mg {
namespace {
// `k` must lie in 1..31: a shift of a 32-bit value by 32 is undefined.
std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
std::uint32_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}
}  // namespace

void Random::reseed(std::uint32_t seed) {
    std::uint64_t x = seed;
    for (auto& v : s_) v = splitmix(x);
    // An all-zero state maps to itself under the shifts and xors, so nextU32 would return 0
    // forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::nextU32() {
    const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, as INT_MIN to INT_MAX would overflow an int. For range(0, 10), a
    // draw of 0x80000000 gives 5; the shifted product always stays below the span.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the mapping unbiased enough for game use and identical everywhere.
    const std::uint64_t r = (static_cast<std::uint64_t>(nextU32()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

// 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1 reachable.
float Random::value01() { return static_cast<float>(nextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value01();
}

}  // namespace mg
