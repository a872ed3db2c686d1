// The arming of the shared action button belongs to the button's own world: another world's buttons are never
// held by it, and a world made after one that armed a button starts with nothing armed.
#include "mission/action_button_arming.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

// Checks who holds the shared action button after arming, releasing, destroying the holder and
// changing worlds. Holder is an empty component that serves only as an identity to arm with. The
// tests build a button and a holder in a bare World, without a level, and ask holderOf, isHeldBy
// and release about them.
class Holder : public Component {};

// Plain pointers into a World, which owns both objects; they are valid only while that world and
// the object in question exist.
struct ButtonAndHolder {
    Button* button;
    Holder* holder;
};

// Button and holder sit on separate objects, so that a holder can be destroyed while its button
// lives on.
ButtonAndHolder buildOne(World& world) {
    GameObject& o = world.createObject("ActionButton");
    return {&o.addComponent<Button>(), &world.createObject("CheckPoint").addComponent<Holder>()};
}

TEST(ActionButtonArming, TheArmingOfOneWorldIsNotSeenInAnother) {
    World a;
    World b;
    const ButtonAndHolder inA = buildOne(a);
    const ButtonAndHolder inB = buildOne(b);
    ActionButtonArming::arm(*inA.button, *inA.holder);
    EXPECT_EQ(ActionButtonArming::holderOf(*inA.button), inA.holder);
    EXPECT_EQ(ActionButtonArming::holderOf(*inB.button), nullptr);
    // Comes before the matching release on purpose: a refused release must leave the arming of the
    // first world as it was, which the next line proves by succeeding.
    EXPECT_FALSE(ActionButtonArming::release(*inB.button, *inA.holder)) << "another world's button is not held";
    EXPECT_TRUE(ActionButtonArming::release(*inA.button, *inA.holder));
    EXPECT_EQ(ActionButtonArming::holderOf(*inA.button), nullptr);
}

TEST(ActionButtonArming, AWorldMadeAfterOneThatArmedStartsWithNothingArmed) {
    // Each round ends with the button still armed when its world goes away. A record that outlived
    // the world could then be met by the next round's button, so the empty check comes before the
    // arming.
    for (int round = 0; round < 3; ++round) {
        World world;
        const ButtonAndHolder built = buildOne(world);
        EXPECT_EQ(ActionButtonArming::holderOf(*built.button), nullptr) << "round " << round;
        ActionButtonArming::arm(*built.button, *built.holder);
        EXPECT_TRUE(ActionButtonArming::isHeldBy(*built.button, *built.holder));
    }
}

TEST(ActionButtonArming, AHolderThatIsGoneHoldsNothingAndALaterArmingTakesOver) {
    World world;
    const ButtonAndHolder built = buildOne(world);
    ActionButtonArming::arm(*built.button, *built.holder);
    Holder& later = world.createObject("LaterCheckPoint").addComponent<Holder>();
    world.destroy(built.holder->gameObject());
    // The destruction is complete only after a step, so the world runs one before the holder is
    // asked for. From here on built.holder must not be used.
    world.step(0.02f);
    EXPECT_EQ(ActionButtonArming::holderOf(*built.button), nullptr);
    // No release comes first: a new arming can follow directly when the old holder is gone.
    ActionButtonArming::arm(*built.button, later);
    EXPECT_EQ(ActionButtonArming::holderOf(*built.button), &later);
}

}  // namespace
