#pragma once
// Integer arithmetic that stops at the ends of int instead of overflowing: coins, levels and counters read from a
// save can hold any int, and a sum past the end must not wrap around to a negative amount.
#include <limits>

namespace mg {

constexpr int saturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return sum;
}

constexpr int saturatingSub(int a, int b) {
    int difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return difference;
}

}  // namespace mg
