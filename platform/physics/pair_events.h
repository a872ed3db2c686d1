#pragma once
// From the contact pairs of two consecutive physics steps to enter / stay / exit events (pure logic).
#include <algorithm>
#include <compare>
#include <cstdint>
#include <vector>

namespace mg {

// A pair of colliders by their handle serials, lower first: serials never repeat, so this key is stable and
// orders pairs by creation.
struct PairKey {
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;
    static PairKey of(std::uint64_t a, std::uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }
    bool involves(std::uint64_t serial) const { return lo == serial || hi == serial; }
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

enum class ContactPhase { Exit = 0, Enter = 1, Stay = 2 };

struct PairChange {
    ContactPhase phase;
    bool fromPrevious;  // the pair's data is previous[index] (exits) or current[index]
    std::size_t index;
};

// `previous` and `current` are sorted by key with unique keys; P has `.key` and `.trigger`. A pair present in
// both steps whose kind changed (trigger / solid) leaves as the old kind and enters as the new one. The result is
// in key order, an exit before an enter of the same key.
// This form fills `out` (cleared first), so that a caller stepping every frame keeps its capacity.
template <class P>
void diffPairs(const std::vector<P>& previous, const std::vector<P>& current, std::vector<PairChange>& out) {
    out.clear();
    std::size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
        if (j == current.size() || (i < previous.size() && previous[i].key < current[j].key)) {
            out.push_back({ContactPhase::Exit, true, i++});
        } else if (i == previous.size() || current[j].key < previous[i].key) {
            out.push_back({ContactPhase::Enter, false, j++});
        } else {
            if (previous[i].trigger != current[j].trigger) {
                out.push_back({ContactPhase::Exit, true, i});
                out.push_back({ContactPhase::Enter, false, j});
            } else {
                out.push_back({ContactPhase::Stay, false, j});
            }
            ++i;
            ++j;
        }
    }
}

template <class P>
std::vector<PairChange> diffPairs(const std::vector<P>& previous, const std::vector<P>& current) {
    std::vector<PairChange> out;
    out.reserve(current.size() + previous.size() / 4);
    diffPairs(previous, current, out);
    return out;
}

}  // namespace mg
