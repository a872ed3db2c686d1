// Keeping the on-screen controls shown: they go off when mobc is created and are back 0.1 seconds later, and
// whenever something hides them while mobc is active they are back within 0.1 seconds.
#include "minigame_fixture.h"

namespace mg::minigame_test {
namespace {

class KeepControls : public MinigameLevel {
protected:
    void SetUp() override {
        MinigameLevel::SetUp();
        addToCanvas(plainObject("m.controls", "MobileControls"));
        addController("mobc", "ep.ctl", {{"mobcontrols", ref("m.controls")}}, false);
        loadLevel();
        startPlay();
    }
    static constexpr const char* kControls = "EpisodeCanvas/MobileControls";
};

TEST_F(KeepControls, TheControlsGoOffWhenItBeginsAndAreBackATenthOfASecondLater) {
    at("Episode").setActive(true);
    EXPECT_FALSE(shown(kControls));
    const int frames = framesUntil([&] { return shown(kControls); }, 30);
    ASSERT_GE(frames, 0);
    EXPECT_LE(frames, 8);
    EXPECT_GE(frames, 5);
}

TEST_F(KeepControls, HidingThemWhileItIsActiveLastsATenthOfASecondAtMost) {
    at("Episode").setActive(true);
    step(10);
    for (int offset : {0, 1, 3, 5}) {
        SCOPED_TRACE("hidden " + std::to_string(offset) + " frames into the cycle");
        step(offset);
        at(kControls).setActive(false);
        const int frames = framesUntil([&] { return shown(kControls); }, 30);
        ASSERT_GE(frames, 0);
        EXPECT_LE(frames, 7);
    }
}

TEST_F(KeepControls, OnceItIsOffTheControlsStayAsTheyAre) {
    at("Episode").setActive(true);
    step(10);
    at("Episode").setActive(false);
    at(kControls).setActive(false);
    step(60);
    EXPECT_FALSE(shown(kControls));
    at("Episode").setActive(true);
    EXPECT_GE(framesUntil([&] { return shown(kControls); }, 8), 0) << "switched on again, it keeps them again";
}

}  // namespace
}  // namespace mg::minigame_test
