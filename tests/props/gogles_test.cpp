// The goggles: an 18-second button cycle (3 usable, 15 not) and three seconds of drunk view per use.
#include "props_fixture.h"

#include "platform/render/camera_image_effect.h"

using namespace mg;
using namespace mg::props_test;

namespace {

class Goggles : public PropsLevel {
protected:
    void SetUp() override {
        PropsLevel::SetUp();
        addToLevel(plainObject("sparkles", "Sparkles", false));
        addToLevel(plainObject("gogCanvas", "GogglesCanvas", false));
        addToLevel(withComponent("gog", "Goggles", "gogles", {{"goglebtn", ref("gogButton")}, {"myparticle", ref("sparkles")}, {"canv", ref("gogCanvas")}}, false));
        addButton("gogButton", "GogglesButton", "gog", "gogles", "gogle");
    }
    bool usable() { return component<Button>("HUD/GogglesButton").interactable(); }
};

TEST_F(Goggles, TheButtonIsUsableThreeSecondsOutOfEighteen) {
    loadLevel();
    startPlay();
    at("Goggles").setActive(true);
    step();
    EXPECT_TRUE(shown("GogglesCanvas"));
    std::vector<int> switches;  // frames (from the start) at which the button's state changed
    bool last = usable();
    EXPECT_TRUE(last);
    for (int frame = 1; frame <= 60 * 40; ++frame) {
        step();
        if (usable() != last) {
            switches.push_back(frame);
            last = usable();
        }
    }
    ASSERT_GE(switches.size(), 4u);
    EXPECT_NEAR(switches[0], 180, 2);
    EXPECT_NEAR(switches[1], 1080, 2);
    EXPECT_NEAR(switches[2], 1260, 2);
    EXPECT_NEAR(switches[3], 2160, 2);
}

TEST_F(Goggles, PressingPutsOnTheDrunkViewForThreeSecondsAndTheButtonStaysOffUntilTheNextWindow) {
    loadLevel();
    startPlay();
    at("Goggles").setActive(true);
    step(30);
    ASSERT_TRUE(press("GogglesButton"));
    EXPECT_TRUE(drunkViewShown(world));
    EXPECT_TRUE(shown("Sparkles"));
    EXPECT_FALSE(usable());
    step(59);
    press("GogglesButton");  // unusable: the click does nothing
    step(60 * 2);
    EXPECT_FALSE(drunkViewShown(world)) << "off three seconds after the one accepted press";
    EXPECT_FALSE(shown("Sparkles"));
    step(60 * 10);  // about 13.5 s into the cycle
    EXPECT_FALSE(usable());
    step(60 * 5);  // past 18 s: the next window
    EXPECT_TRUE(usable());
}

}  // namespace
