// A character turns to talk when the player comes near: the animator trigger "talk" of `dummy` is set at each entry
// of the player, and not for anything else.
#include "panel_fixture.h"

using namespace mg;
using namespace mg::panel_test;

namespace {

// Sets up a character with a small animation graph and a trigger volume 3 units in front of it,
// then watches which state the graph is in. Walking the player into the volume sets the trigger,
// the graph uses it to leave Idle for Talk, and Talk falls back to Idle by itself. The tests step
// a frame after the walk so that the graph can act on the trigger.
const Vec3 kNear{6, 1, 0};

class TalkingCharacter : public PanelLevel {
protected:
    void SetUp() override {
        PanelLevel::SetUp();
        Json dummy = plainObject("tt.dummy", "Talker");
        dummy["position"] = {6, 0, 3};
        // Both transitions take no time, so the state changes without a blend. Talk lasts 2
        // seconds and its exit time leads back to Idle, which is what makes a second entry
        // visible.
        dummy["components"] = {{{"type", "Animator"},
                                {"fields",
                                 {{"controller",
                                   {{"parameters", {{{"name", "talk"}, {"type", "trigger"}}}},
                                    {"layers",
                                     {{{"name", "Base"},
                                       {"states", {{{"name", "Idle"}, {"loop", true}}, {{"name", "Talk"}, {"length", 2}}}},
                                       {"transitions",
                                        {{{"from", "Idle"}, {"to", "Talk"}, {"duration", 0},
                                          {"conditions", {{{"parameter", "talk"}, {"mode", "If"}}}}},
                                         {{"from", "Talk"}, {"to", "Idle"}, {"duration", 0}, {"hasExitTime", true}}}}}}}}}}}}};
        addToLevel(dummy);
        addToLevel(triggerObject("tt.near", "NearTalker", kNear, "talktrigger", {{"dummy", {{"ref", "tt.dummy"}}}}));
    }
    Animator& talker() { return *at("Talker").getComponent<Animator>(); }
};

TEST_F(TalkingCharacter, ThePlayerComingNearMakesTheCharacterTalk) {
    loadAndStart();
    EXPECT_EQ(talker().currentState(), "Idle");
    walkTo(kNear);
    step();
    EXPECT_EQ(talker().currentState(), "Talk");
}

TEST_F(TalkingCharacter, EachEntryTalksAgain) {
    loadAndStart();
    walkTo(kNear);
    // 150 frames are 2.5 seconds, enough for the 2 seconds of Talk to end while the player still
    // stands inside.
    step(150);
    ASSERT_EQ(talker().currentState(), "Idle") << "the talk ended";
    // Walking out first is needed, since it is a new entry that sets the trigger and not staying
    // inside.
    walkTo(Vec3(0, 1, 0));
    walkTo(kNear);
    step();
    EXPECT_EQ(talker().currentState(), "Talk");
}

TEST_F(TalkingCharacter, TheCarComingNearDoesNotMakeItTalk) {
    loadAndStart();
    putCar(kNear, 5);
    EXPECT_EQ(talker().currentState(), "Idle");
    // The state alone could miss a trigger that is set but not yet used, so the trigger itself is
    // read as well.
    EXPECT_FALSE(talker().getBool("talk"));
}

}  // namespace
