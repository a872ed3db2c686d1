// The jog panel's hold counter: unbound it does nothing; bound to a hold button's press and release it counts the
// seconds held and loses the level on release.
#include "minigame_fixture.h"
#include "minigames/btnjog.h"
#include "platform/ui/ui_rect.h"

namespace mg::minigame_test {
namespace {

// Builds a level with one hold button and drives it with a simulated finger, then reads the
// controller's timer, the jogger's pose and the lost popup. Both tests go through build, which
// also starts play, and differ in whether the button carries its press and release bindings.
class HoldCounter : public MinigameLevel {
protected:
    void build(bool bound) {
        addToLevel(animatedModel("ep.me", "Jogger", {"gym5"}));
        Json hold = button("ep.hold", "Hold");
        hold["components"].push_back({{"type", "UiRect"}, {"fields", {{"anchoredPosition", {600, -300}}, {"sizeDelta", {200, 200}}}}});
        if (bound)
            hold["components"].push_back(
                {{"type", "PointerEvents"},
                 {"fields",
                  {{"onPointerDown", Json::array({{{"target", ref("ep.object")}, {"operation", "OnPointerDown"}}})},
                   {"onPointerUp", Json::array({{{"target", ref("ep.object")}, {"operation", "OnPointerUp"}}})}}}});
        addToCanvas(hold);
        addController("btnjog", "ep.ctl", {{"myplayer", ref("ep.me")}});
        loadLevel();
        startPlay();
    }
    void finger(TouchPhase phase) {
        // The touch is only queued here; the step that follows lets the level handle it before the
        // caller looks at the result.
        world.input().queueTouch(2, at("EpisodeCanvas/Hold").getComponent<UiRect>()->screenPosition().value_or(Vec2(0)), phase);
        step();
    }
    float held() { return at("Episode").getComponent<btnjog>()->timeMouseDown; }
};

TEST_F(HoldCounter, LeftUnboundHoldingTheButtonCountsNothing) {
    build(false);
    finger(TouchPhase::Began);
    step(60);
    finger(TouchPhase::Ended);
    EXPECT_EQ(held(), 0.0f);
    EXPECT_EQ(pose("Jogger"), "Rest");
    // Longer than the 121 frames in which the bound button's loss must appear, so a loss started
    // by the release would show by now.
    step(200);
    EXPECT_FALSE(lostPopup());
}

TEST_F(HoldCounter, BoundItCountsTheSecondsHeldAndLosesOnRelease) {
    build(true);
    finger(TouchPhase::Began);
    EXPECT_EQ(pose("Jogger"), "gym5");
    step(60);
    // The frame of the press adds nothing: 60 frames at 1/60 s make 1.0, while a 61st would give
    // about 1.017 and miss the tolerance.
    EXPECT_NEAR(held(), 1.0f, 1e-3) << "60 frames held after the press";
    finger(TouchPhase::Ended);
    EXPECT_EQ(held(), 0.0f);
    EXPECT_FALSE(btnjog::mouseDown(world));
    EXPECT_GE(framesUntil([&] { return lostPopup(); }, 121), 0);
}

}  // namespace
}  // namespace mg::minigame_test
