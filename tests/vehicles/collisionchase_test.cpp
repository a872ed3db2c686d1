// Catching criminals: each body tagged "criminal" entering the catcher's volume takes 20 off the health shown on
// the slider; the fifth hit brings it to 0 and wins the level; the sixth does nothing more; other tags are ignored.
#include "vehicle_fixture.h"

#include "platform/ui/slider.h"
#include "vehicles/collisionchase.h"

using namespace mg;
using namespace mg::vehicle_test;

namespace collisionchase_test {

// The catcher's spot and the crook's resting place lie 12 units apart along z, so a body sent back
// to rest is well clear and its next visit is a new entry.
const Vec3 kCatcher{8, 1, 8};
const Vec3 kAway{8, 1, 20};

class Criminals : public VehicleLevel {
protected:
    void SetUp() override {
        VehicleLevel::SetUp();
        Json slider = plainObject("cc.slider", "Health");
        slider["components"] = {{{"type", "Slider"}, {"fields", {{"maxValue", 100}, {"value", 100}}}}};
        addCanvas("cc.canvas", "ChaseCanvas", {slider});
        // The scene sets health to 40 rather than 100 on purpose: a reading of 100 after loading
        // can then only come from the component itself.
        addToLevel(triggerObject("cc.catcher", "Catcher", kCatcher, "collisionchase",
                                 {{"slid", ref("cc.slider")}, {"levelupp", ref("gmObj")}, {"health", 40}}));
        addToLevel(movingBody("cc.crook", "Crook", "criminal", kAway));
        addToLevel(movingBody("cc.walker", "Walker", "Untagged", kAway + Vec3(3, 0, 0)));
        loadAndStart();
    }
    // One hit is a round trip into the catcher and back to where the body stood. The start is read
    // before the first move; without the return, later calls would find the body already inside
    // and make no new entry.
    void hit(const std::string& who) {
        const Vec3 back = at(who).position();
        moveTo(who, kCatcher);
        moveTo(who, back);
    }
    int health() { return at("Catcher").getComponent<collisionchase>()->health; }
    float sliderValue() { return at("ChaseCanvas/Health").getComponent<Slider>()->value(); }
};

TEST_F(Criminals, TheHealthStartsAtAHundredWhateverTheSceneSays) { EXPECT_EQ(health(), 100); }

TEST_F(Criminals, EachHitTakesTwentyAndShowsOnTheSlider) {
    hit("Crook");
    EXPECT_EQ(health(), 80);
    EXPECT_FLOAT_EQ(sliderValue(), 80);
    EXPECT_EQ(logged("80"), 1u);
}

TEST_F(Criminals, TheFifthHitWinsAndTheSixthDoesNothingMore) {
    for (int i = 0; i < 4; ++i) hit("Crook");
    // Four hits leave 100 - 4 * 20 = 20 and the advertisement count still at 1, so the rise to 2
    // after the next hit marks the win.
    step(5);
    EXPECT_EQ(momentAds(), 1u);
    hit("Crook");
    EXPECT_EQ(health(), 0);
    EXPECT_EQ(logged("levelup"), 1u);
    EXPECT_EQ(momentAds(), 2u);
    hit("Crook");
    // Health is not clamped at 0: the sixth hit still subtracts, 0 - 20 = -20, yet adds no second
    // "levelup" line and no advertisement.
    EXPECT_EQ(health(), -20);
    EXPECT_EQ(logged("levelup"), 1u);
    EXPECT_EQ(momentAds(), 2u);
    letOutcomeShow();
    EXPECT_TRUE(wonPopup());
    EXPECT_EQ(savedOpenLevel(), 4);
}

TEST_F(Criminals, OtherTagsAreIgnored) {
    // Six visits are one more than a criminal needs to win, so a single counted one would show in
    // the health.
    for (int i = 0; i < 6; ++i) hit("Walker");
    putCar(kCatcher);
    EXPECT_EQ(health(), 100);
    EXPECT_FALSE(wonPopup());
}

TEST_F(Criminals, ACatcherWithoutItsSliderStillWinsAtTheFifthHit) {
    world.destroy(at("ChaseCanvas/Health"));
    step();
    for (int i = 0; i < 5; ++i) hit("Crook");
    EXPECT_EQ(health(), 0);
    letOutcomeShow();
    EXPECT_TRUE(wonPopup());
}

TEST_F(Criminals, ItSetsTheTimeScaleBackToOne) {
    // Stopping time first means the scale of 1 read below, with no step between, must come from
    // adding the component.
    world.setTimeScale(0);
    GameObject& extra = world.createObject("SecondCatcher");
    collisionchase& second = extra.addComponent<collisionchase>();
    EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(second.health, 100);
}

}  // namespace collisionchase_test
