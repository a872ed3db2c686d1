// A meter whose image (Mask) is missing logs one error naming its controller and idles; the level goes on.
#include "minigame_fixture.h"

namespace mg::minigame_test {
namespace {

class MeterWithoutImage : public MinigameLevel, public ::testing::WithParamInterface<const char*> {};

TEST_P(MeterWithoutImage, LogsOneErrorAndLeavesTheLevelPlayable) {
    addController(GetParam(), "ep.ctl", {{"gm", ref("gmObj")}});
    loadLevel();
    step(200);
    std::size_t errors = 0;
    for (const auto& l : world.log().lines())
        if (l.text.find("no meter image (Mask)") != std::string::npos) {
            ++errors;
            EXPECT_NE(l.text.find(std::string("[") + GetParam() + "]"), std::string::npos) << l.text;
        }
    EXPECT_EQ(errors, 1u);
    EXPECT_FALSE(world.log().contains("missing reference")) << "a missing image is reported once, not caught each frame";
    startPlay();
    EXPECT_FALSE(lostPopup());
}

INSTANTIATE_TEST_SUITE_P(EachMeter, MeterWithoutImage,
                         ::testing::Values("gymcontrols", "gymcontrols2", "gymcontrols3", "gymcontrols4", "gymcontrolsnew",
                                           "tapcontrols"));

}  // namespace
}  // namespace mg::minigame_test
