// The shared effort meter: clamping on every write, the per-frame drain and per-tap gain, and each mini-game's
// win line compared as the game compares it (in double precision).
#include "minigames/fill_meter.h"
#include "minigames/gymcontrols.h"
#include "minigames/gymcontrols2.h"
#include "minigames/gymcontrols3.h"
#include "minigames/gymcontrols4.h"
#include "minigames/gymcontrolsnew.h"
#include "minigames/gyn.h"
#include "minigames/joging.h"
#include "minigames/tapcontrols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mg {
namespace {

TEST(FillMeter, AMeterBelowZeroBecomesExactlyEmpty) {
    const MeterTuning t{.start = 0.3f, .drainPerFrame = 0.0007f};
    EXPECT_EQ(drainedFill(0.0004f, 1.0f / 60, t), 0.0f);
    EXPECT_TRUE(isEmptyFill(drainedFill(0.0004f, 1.0f / 60, t)));
    EXPECT_FALSE(isEmptyFill(std::numeric_limits<float>::denorm_min()));
}

TEST(FillMeter, AMeterAboveOneStaysFull) {
    const MeterTuning t{.gainPerTap = 0.2f};
    EXPECT_EQ(tappedFill(0.95f, 1.0f / 60, t), 1.0f);
    EXPECT_EQ(clampedFill(7.0f), 1.0f);
    EXPECT_EQ(clampedFill(-3.0f), 0.0f);
    EXPECT_TRUE(std::isnan(clampedFill(std::nanf(""))));  // left for the image to refuse
}

TEST(FillMeter, ATapAddsTheFrameTimeOverAHundredBesidesItsGain) {
    const MeterTuning t{.gainPerTap = 0.1f};
    EXPECT_NEAR(tappedFill(0.3f, 1.0f / 60, t) - 0.3f, 0.1f + 1.0f / 6000, 1e-6);
    // At a low frame rate each tap adds slightly more.
    EXPECT_GT(tappedFill(0.3f, 0.1f, t), tappedFill(0.3f, 1.0f / 60, t));
    EXPECT_NEAR(tappedFill(0.3f, 0.1f, t) - 0.3f, 0.101f, 1e-6);
}

TEST(FillMeter, TheDrainIsPerFrameSoAFasterFrameRateDrainsFaster) {
    const MeterTuning t = gymcontrols::kTuning.meter;
    const auto drainedInOneSecond = [&](int fps) {
        float f = 0.9f;
        for (int i = 0; i < fps; ++i) f = drainedFill(f, 1.0f / static_cast<float>(fps), t);
        return 0.9f - f;
    };
    EXPECT_NEAR(drainedInOneSecond(30), 0.031, 0.0005);
    EXPECT_NEAR(drainedInOneSecond(60), 0.052, 0.0005);
}

struct WinLineCase {
    const char* meter;
    MeterTuning tuning;
    float fill;
    bool wins;
};

class WinLine : public ::testing::TestWithParam<WinLineCase> {};

TEST_P(WinLine, IsComparedAsTheGameComparesIt) {
    const WinLineCase& c = GetParam();
    EXPECT_EQ(reachesWinLine(c.fill, c.tuning), c.wins) << c.meter << " at " << c.fill;
}

INSTANTIATE_TEST_SUITE_P(
    EachMeter, WinLine,
    ::testing::Values(
        // Strictly above 0.95: 0.95f is 0.94999999 in double, so neither it nor anything up to 0.95 wins.
        WinLineCase{"gymcontrols", gymcontrols::kTuning.meter, 0.95f, false},
        WinLineCase{"gymcontrols", gymcontrols::kTuning.meter, std::nextafter(0.95f, 1.0f), true},
        WinLineCase{"gymcontrols2", gymcontrols2::kTuning.meter, 0.95f, false},
        WinLineCase{"gymcontrols2", gymcontrols2::kTuning.meter, 0.951f, true},
        WinLineCase{"gymcontrols3", gymcontrols3::kTuning.meter, 0.95f, false},
        WinLineCase{"gymcontrols3", gymcontrols3::kTuning.meter, 1.0f, true},
        WinLineCase{"gymcontrolsnew", gymcontrolsnew::kTuning, 0.95f, false},
        WinLineCase{"gymcontrolsnew", gymcontrolsnew::kTuning, 0.96f, true},
        // Above 0.97, not 0.95: 0.97f is 0.97000003, just above the line.
        WinLineCase{"gymcontrols4", gymcontrols4::kTuning.meter, 0.96f, false},
        WinLineCase{"gymcontrols4", gymcontrols4::kTuning.meter, std::nextafter(0.97f, 0.0f), false},
        WinLineCase{"gymcontrols4", gymcontrols4::kTuning.meter, 0.97f, true},
        // 0.95 or more, in double: the first float at or above 0.95 is the one after 0.95f.
        WinLineCase{"gyn", gyn::kTuning, 0.95f, false},
        WinLineCase{"gyn", gyn::kTuning, std::nextafter(0.95f, 1.0f), true},
        WinLineCase{"joging", joging::kTuning, 0.94f, false},
        WinLineCase{"joging", joging::kTuning, 0.96f, true},
        // Strictly above 0.9: a meter at 0.9 does not win.
        WinLineCase{"tapcontrols", tapcontrols::kTuning, 0.9f, false},
        WinLineCase{"tapcontrols", tapcontrols::kTuning, 0.9001f, true}),
    [](const ::testing::TestParamInfo<WinLineCase>& info) { return std::string(info.param.meter) + "_" + std::to_string(info.index); });

TEST(OnceLatch, FiresOnlyInTheFirstCallWhoseConditionHolds) {
    OnceLatch latch;
    EXPECT_FALSE(latch.firstTime(false));
    EXPECT_TRUE(latch.firstTime(true));
    EXPECT_FALSE(latch.firstTime(true));
    EXPECT_TRUE(latch.fired());
}

}  // namespace
}  // namespace mg
