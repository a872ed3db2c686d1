// The footprint trail: the first print after 10 seconds, then one every 3 seconds, each gone after 10.
#include "props_fixture.h"

#include "props/footstepsinitiate.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// Lets a trail component drop copies of a footprint template at the feet's position and counts
// those lying about as time passes. Prints come from timing alone, without anyone entering the
// zone; entering and leaving affect only a flag and a log line. The counts follow from two
// periods, a new print every three seconds and ten seconds of life for each.
class Footprints : public PropsLevel {
protected:
    void SetUp() override {
        PropsLevel::SetUp();
        // The print is a template, not part of the level, so it is seen only through its copies,
        // which bear the name "Footprint(Clone)".
        scene["templates"].push_back(Json{{"id", "print"}, {"name", "Footprint"}});
        Json feet = plainObject("feet", "Feet");
        feet["position"] = {3, 0.01, 4};
        feet["rotation"] = {0, 90, 0};
        addToLevel(feet);
        addToLevel(triggerObject("fs", "Trail", Vec3(6, 1, 0), "footstepsinitiate",
                 {{"footprint", ref("print")}, {"feetposition", ref("feet")}, {"feetrot", ref("feet")}}));
    }
    std::vector<GameObject*> printObjects() {
        std::vector<GameObject*> out;
        world.visit([&](GameObject& o) {
            if (o.name() == "Footprint(Clone)" && o.activeInHierarchy()) out.push_back(&o);
            // Returning false at "Templates" keeps the walk out of that branch, so nothing stored
            // there is counted as a print on the ground.
            return o.name() != "Templates";
        });
        return out;
    }
    std::size_t prints() {
        return printObjects().size();
    }
};

TEST_F(Footprints, AtMostFourPrintsLieAtATimeEachWhereTheFeetWere) {
    loadLevel();
    step(60 * 10 - 30);
    EXPECT_EQ(prints(), 0u);
    // 570 + 31 frames pass the ten-second mark by one frame, just enough for the first print.
    step(31);
    ASSERT_EQ(prints(), 1u);
    for (GameObject* print : printObjects()) {
        EXPECT_NEAR(print->position().x, 3.0f, 1e-4f);
        EXPECT_NEAR(print->eulerAngles().y, 90.0f, 1e-3f);
    }
    step(60 * 9);  // 19.5 s: prints at 10, 13, 16, 19
    EXPECT_EQ(prints(), 4u);
    step(60);  // 20.5 s: the first has gone, the one of 22 not yet come
    EXPECT_EQ(prints(), 3u);
    step(60 * 10);
    // Ten seconds of life at three-second spacing allow three or four prints, depending on the
    // moment, so only the upper bound is checked.
    EXPECT_LE(prints(), 4u);
}

TEST_F(Footprints, ATrailThatLivesTwelveSecondsLeavesOnePrint) {
    loadLevel();
    step(60 * 12);
    // Destroying the trail ends the dropping of new prints, but the one laid at ten seconds still
    // goes at twenty: its removal does not depend on the trail.
    world.destroy(at("Trail"));
    step(60 * 7);  // 19 s: no print of 13 or 16 s
    EXPECT_EQ(prints(), 1u);
    step(60 * 2);  // 21 s
    EXPECT_EQ(prints(), 0u) << "the one print went 10 s after it was put down";
    EXPECT_EQ(logged("player is Exit"), 0u);
}

TEST_F(Footprints, ThePlayerInsideIsRememberedAndLeavingIsLogged) {
    loadLevel();
    startPlay();
    putPlayer(Vec3(6, 1, 0), 3);
    EXPECT_TRUE(component<footstepsinitiate>("Trail").playerin);
    putPlayer(Vec3(0, 1, 0), 3);
    EXPECT_FALSE(component<footstepsinitiate>("Trail").playerin);
    EXPECT_EQ(logged("player is Exit"), 1u);
}

}  // namespace
