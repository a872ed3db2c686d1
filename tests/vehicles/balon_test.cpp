// The balloon: its body is pushed along the balloon's own up direction every physics step, so a balloon whose
// thrust beats its weight floats up, a tilted one drifts the way it leans, and one without thrust falls.
#include "action_fixture.h"

namespace mg::action_test {
namespace balon_cases {

struct BalloonCase {
    const char* name;
    float thrust;
    float tiltDegreesAboutZ;
    bool rises;
    int sideways;  // sign of the drift along x
};

class Balloon : public ActionLevel, public ::testing::WithParamInterface<BalloonCase> {
protected:
    void SetUp() override {
        ActionLevel::SetUp();
        const BalloonCase& c = GetParam();
        Json b = plainObject("ep.balloon", "Balloon");
        b["position"] = {-6, 3, 0};
        b["rotation"] = {0, 0, c.tiltDegreesAboutZ};
        b["components"] = {{{"type", "Collider"}, {"fields", {{"shape", "Sphere"}, {"radius", 0.3}}}},
                           {{"type", "Rigidbody"}, {"fields", {{"mass", 0.1}}}},
                           {{"type", "balon"}, {"fields", {{"thrust", c.thrust}}}}};
        addToLevel(b);
        loadLevel();
    }
};

TEST_P(Balloon, FloatsAlongItsUpDirectionWhenTheThrustBeatsItsWeight) {
    const BalloonCase& c = GetParam();
    const Vec3 start = at("Balloon").position();
    step(60);
    const Vec3 end = at("Balloon").position();
    if (c.rises) EXPECT_GT(end.y, start.y + 0.5f);
    else EXPECT_LT(end.y, start.y);
    if (c.sideways == 0) EXPECT_NEAR(end.x, start.x, 1e-3);
    else EXPECT_GT((end.x - start.x) * static_cast<float>(c.sideways), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Thrusts, Balloon,
                         ::testing::Values(BalloonCase{"Upright", 3, 0, true, 0},
                                           BalloonCase{"LeaningLeft", 3, 30, true, -1},
                                           BalloonCase{"LeaningRight", 3, -30, true, 1},
                                           BalloonCase{"NoThrust", 0, 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace balon_cases
}  // namespace mg::action_test
