// The damage bars count hits up from 0.01: each hit adds its amount and the frame time / 100, the bar never
// passes 1, the target burns above 0.7 and is beaten above 0.95 (both strict).
#include "vehicles/damage_bar.h"

#include <gtest/gtest.h>

using namespace mg;

namespace damage_bar_test {

struct HitsCase {
    const char* what;
    float amount;
    float frameTime;  // the frame time of the hit: a physics step for rams, a frame for button presses
    int hitsToBurn;
    int hitsToBeat;
};

int hitsUntil(const HitsCase& c, bool (*reached)(float)) {
    float fill = kDamageBarStart;
    for (int hits = 1; hits <= 100; ++hits) {
        fill = damagedFill(fill, c.amount, c.frameTime);
        if (reached(fill)) return hits;
    }
    return -1;
}

class HitsNeeded : public ::testing::TestWithParam<HitsCase> {};

TEST_P(HitsNeeded, TheBarBurnsAndIsBeatenAfterTheHitsThePlayerExpects) {
    const HitsCase& c = GetParam();
    EXPECT_EQ(hitsUntil(c, isBurning), c.hitsToBurn) << c.what;
    EXPECT_EQ(hitsUntil(c, isBeaten), c.hitsToBeat) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Family, HitsNeeded,
                         ::testing::Values(HitsCase{"a rammed car", kRamHit, 0.02f, 5, 7},
                                           HitsCase{"a smashed car", kSmashHit, 1.0f / 60, 2, 2},
                                           HitsCase{"a broken door", kRamHit, 1.0f / 60, 5, 7},
                                           HitsCase{"a crowbar door", kCrowbarHit, 1.0f / 60, 14, 19}));

TEST(DamageBar, SixRamsLeaveTheBarAtAboutPointNineOne) {
    float fill = kDamageBarStart;
    for (int i = 0; i < 6; ++i) fill = damagedFill(fill, kRamHit, 0.02f);
    EXPECT_NEAR(fill, 0.91f, 0.002f);
    EXPECT_TRUE(isBurning(fill));
    EXPECT_FALSE(isBeaten(fill));
}

TEST(DamageBar, TheBarStopsAtOne) {
    EXPECT_FLOAT_EQ(damagedFill(0.9f, kSmashHit, 0.02f), 1.0f);
    EXPECT_FLOAT_EQ(damagedFill(1.0f, kRamHit, 0.02f), 1.0f);
}

TEST(DamageBar, TheLinesAreStrict) {
    EXPECT_FALSE(isBurning(0.7f));
    EXPECT_TRUE(isBurning(0.7001f));
    EXPECT_FALSE(isBeaten(0.95f));
    EXPECT_TRUE(isBeaten(0.9501f));
}

TEST(DamageBar, AHitThatIsNotANumberLeavesTheBarAsItWas) {
    EXPECT_FLOAT_EQ(damagedFill(0.4f, std::nanf(""), 0.02f), 0.4f);
}

}  // namespace damage_bar_test
