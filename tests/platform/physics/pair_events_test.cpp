// From the touching pairs of two steps to enter / stay / exit (pure logic).
#include "platform/physics/pair_events.h"

#include <gtest/gtest.h>

#include <string>

using namespace mg;

namespace {

// Tests diffPairs by turning its result into text: describe writes each change as a phase with the
// pair's two ids, and the table compares that string with the expected one. A change carries an
// index instead of the pair itself, so describe must get the same two vectors that went into
// diffPairs. The PairKey test covers the ordering that the mixed case relies on.
struct P {
    PairKey key;
    bool trigger = true;
};

std::string describe(const std::vector<PairChange>& changes, const std::vector<P>& prev, const std::vector<P>& cur) {
    std::string out;
    for (const auto& c : changes) {
        // In the kind-change case the exit must read prev to print as a trigger pair, while the
        // enter reads cur and prints "solid".
        const P& p = c.fromPrevious ? prev[c.index] : cur[c.index];
        const char* phase = c.phase == ContactPhase::Enter ? "enter" : c.phase == ContactPhase::Stay ? "stay" : "exit";
        out += std::string(out.empty() ? "" : " ") + phase + "(" + std::to_string(p.key.lo) + "," +
               std::to_string(p.key.hi) + (p.trigger ? "" : " solid") + ")";
    }
    return out;
}

struct DiffCase {
    const char* name;
    std::vector<P> previous, current;
    const char* expected;
};

class Diff : public ::testing::TestWithParam<DiffCase> {};

TEST_P(Diff, Pairs) {
    const DiffCase& d = GetParam();
    EXPECT_EQ(describe(diffPairs(d.previous, d.current), d.previous, d.current), d.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Diff,
    ::testing::Values(
        DiffCase{"NothingBothTimes", {}, {}, ""},
        DiffCase{"NewPairEnters", {}, {{{1, 2}}}, "enter(1,2)"},
        DiffCase{"KeptPairStays", {{{1, 2}}}, {{{1, 2}}}, "stay(1,2)"},
        DiffCase{"GonePairExits", {{{1, 2}}}, {}, "exit(1,2)"},
        DiffCase{"MixedInKeyOrder",
                 {{{1, 2}}, {{1, 5}}, {{3, 4}}},
                 {{{1, 3}}, {{1, 5}}, {{4, 9}}},
                 "exit(1,2) enter(1,3) stay(1,5) exit(3,4) enter(4,9)"},
        DiffCase{"KindChangeLeavesThenEnters", {{{1, 2}, true}}, {{{1, 2}, false}}, "exit(1,2) enter(1,2 solid)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PairKey, IsOrderedWhicheverWayItIsMade) {
    EXPECT_EQ(PairKey::of(7, 3), PairKey::of(3, 7));
    EXPECT_EQ(PairKey::of(7, 3).lo, 3u);
    // lo is compared before hi: (1,9) sorts first because 1 < 2, although 9 > 3.
    EXPECT_TRUE(PairKey::of(1, 9) < PairKey::of(2, 3));
    EXPECT_TRUE(PairKey::of(7, 3).involves(7));
    EXPECT_FALSE(PairKey::of(7, 3).involves(5));
}

}  // namespace
