// Activators: what walks into a zone switches an animation, a light or an object.
#include "props_fixture.h"

#include "platform/anim/animation.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// Objects are added to the level before loadLevel. The zone tests then start play and check the
// state first, so that a later change can be put down to the arrival.
class Activators : public PropsLevel {};

TEST_F(Activators, AnythingEnteringPlaysTheLegacyAnimationOfItsObject) {
    Json gate = plainObject("gate", "Gate");
    // With automatic play on, the animation could be running before anything entered the zone.
    gate["components"] = {{{"type", "Animation"},
                           {"fields", {{"clips", {{{"name", "Swing"}, {"length", 2}}}}, {"playAutomatically", false}}}}};
    addToLevel(gate);
    addToLevel(triggerObject("ap", "GateZone", Vec3(6, 1, 0), "AnimationPlayer", {{"obj", ref("gate")}}));
    loadLevel();
    startPlay();
    EXPECT_FALSE(component<Animation>("Gate").isPlaying());
    putCar(Vec3(6, 1, 0), 3);
    EXPECT_TRUE(component<Animation>("Gate").isPlaying("Swing"));
}

TEST_F(Activators, TheLightAnimationWaitsSwitchedOffUntilSomethingEnters) {
    Json lamp = plainObject("lamp", "Lamp");
    // The zone refers to the Lamp object, but what it switches is the enabled flag of the Animator
    // on it. The test needs no triggers, so the list is empty.
    lamp["components"] = Json::array({animatorWithTriggers({})});
    addToLevel(lamp);
    addToLevel(triggerObject("la", "LightZone", Vec3(6, 1, 0), "LightActivator", {{"toActivate", ref("lamp")}}));
    loadLevel();
    startPlay();
    EXPECT_FALSE(component<Animator>("Lamp").enabled());
    putPlayer(Vec3(6, 1, 0), 3);
    EXPECT_TRUE(component<Animator>("Lamp").enabled());
}

TEST_F(Activators, DynamicLightsAreAllSwitchedOnWhenItStarts) {
    addToLevel(plainObject("l1", "Light1", false));
    addToLevel(plainObject("l2", "Light2", false));
    addToLevel(withComponent("dla", "Lights", "DynamicLightsActivator", {{"lights", {ref("l1"), ref("l2")}}}));
    loadLevel();
    // One step after loading is enough: there is no zone here, and nothing has to arrive.
    step();
    EXPECT_TRUE(shown("Light1"));
    EXPECT_TRUE(shown("Light2"));
}

TEST_F(Activators, TheDeactivatorSwitchesItsObjectOffWhenAnythingEnters) {
    // The wall starts out shown, and the check before the car comes proves that loading and
    // starting play leave it so.
    addToLevel(plainObject("wall", "Wall"));
    addToLevel(triggerObject("da", "WallZone", Vec3(6, 1, 0), "DeActivator", {{"obj", ref("wall")}}));
    loadLevel();
    startPlay();
    EXPECT_TRUE(shown("Wall"));
    putCar(Vec3(6, 1, 0), 3);
    EXPECT_FALSE(shown("Wall"));
}

}  // namespace
