// The ray probe: something up to 100 units in front of the probe shows `waterslider` (for good); something up to
// 1 unit behind it is only logged.
#include "panel_fixture.h"
#include "platform/physics/physics_system.h"

using namespace mg;
using namespace mg::panel_test;

namespace {

// Places a probe at a fixed point, looking along +z, and at most one box on that axis, then steps
// a few frames and looks at the slider and the log. The table covers reach, direction and layer
// mask; the two single tests cover what happens after the box is gone and the line drawn for a
// hit. Objects have to be added before loadLevel, so each test builds its level first. Play is not
// started: stepping the loaded level is enough for the probe to work.
const Vec3 kProbe{-50, 1, -50};

class RayProbe : public PanelLevel {
protected:
    // The default mask of -1 has every bit set, so it lets through boxes on any layer.
    void addProbe(int mask = -1) {
        Json probe = plainObject("rt.probe", "Probe");
        probe["position"] = {kProbe.x, kProbe.y, kProbe.z};
        probe["components"] = {{{"type", "raytest"},
                                {"fields", {{"waterslider", {{"ref", "rt.slider"}}}, {"layerMask", {{"value", mask}}}}}}};
        addToLevel(probe);
        addToLevel(plainObject("rt.slider", "WaterSlider", false));
    }
    // A 2 x 2 x 2 box `along` units in front of the probe (negative: behind it), on `layer`.
    void addBox(float along, int layer = 0) {
        // The box reaches 1 unit to each side of its centre, so a ray meets its face 1 unit sooner
        // than `along` says.
        addToLevel(Json{{"name", "Box"},
                        {"layer", layer},
                        {"position", {kProbe.x, kProbe.y, kProbe.z + along}},
                        {"components", {{{"type", "Collider"}, {"fields", {{"size", {2, 2, 2}}, {"isStatic", true}}}}}}});
    }
};

struct ProbeCase {
    const char* what;
    float boxAlong;  // 0: no box
    int boxLayer;
    int mask;
    bool sliderShown;
    bool hitLogged;
};

class ProbeCases : public RayProbe, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeCases, ShowTheSliderOnlyForSomethingInFrontWithinReach) {
    const ProbeCase& c = GetParam();
    addProbe(c.mask);
    // The slider starts hidden, so without a box it must stay so.
    if (c.boxAlong != 0) addBox(c.boxAlong, c.boxLayer);
    loadLevel();
    step(5);
    EXPECT_EQ(shown("WaterSlider"), c.sliderShown) << c.what;
    EXPECT_EQ(world.log().contains("Hit"), c.hitLogged) << c.what;
}

// Reach counts to the face: a centre at 100 is hit at 99, one at 150 would need 149. Behind the
// probe, -1.5 leaves a gap of 0.5 and is logged, while -5 leaves 4 and is not. Mask 8 is 1 << 3
// and admits layer 3; mask 1 admits layer 0 alone. The tests are named by index because the
// descriptions contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(Table, ProbeCases,
                         ::testing::Values(ProbeCase{"nothing around", 0, 0, -1, false, false},
                                           ProbeCase{"a box 50 ahead", 50, 0, -1, true, true},
                                           ProbeCase{"a box whose face is 99 ahead", 100, 0, -1, true, true},
                                           ProbeCase{"a box 150 ahead", 150, 0, -1, false, false},
                                           ProbeCase{"a box just behind", -1.5f, 0, -1, false, true},
                                           ProbeCase{"a box 5 behind", -5, 0, -1, false, false},
                                           ProbeCase{"a box ahead on a layer outside the mask", 50, 3, 1, false, false},
                                           ProbeCase{"a box ahead on a layer in the mask", 50, 3, 8, true, true}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(RayProbe, TheSliderStaysShownOnceSomethingWasInFront) {
    addProbe();
    addBox(20);
    loadLevel();
    step(2);
    ASSERT_TRUE(shown("WaterSlider"));
    world.destroy(at("Box"));
    step(10);
    EXPECT_TRUE(shown("WaterSlider"));
}

TEST_F(RayProbe, AHitDrawsItsDiagnosticLineAsLongAsTheHit) {
    addProbe();
    addBox(11);
    loadLevel();
    step(2);
    const auto& lines = world.system<PhysicsSystem>()->debugLines();
    // back() on an empty list is undefined, so the test has to stop here if nothing was drawn.
    ASSERT_FALSE(lines.empty());
    // The centre is 11 away and the face 1 nearer, so the line is 10 long.
    EXPECT_NEAR(distance(lines.back().from, lines.back().to), 10.0f, 1e-3f);
}

}  // namespace
