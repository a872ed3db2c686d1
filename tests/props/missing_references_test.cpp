// Per-frame props that lack a reference they need say so once and wait quietly, instead of failing every frame.
#include "props_fixture.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// Runs one test over a table of components that need a reference and do not have it, either
// because the field was left out or because the object it names is destroyed during play. Each
// case gives a component and its fields; the test puts them on one object, removes the "gone"
// object after two frames and lets two more seconds pass. It then counts the error lines tagged
// with the component's name and expects exactly one.
struct MissingCase {
    // Becomes part of the generated test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char* name;
    const char* component;
    Json fields;
};

// GoogleTest finds this by overload and prints the short name for a failing case instead of the
// raw bytes of the struct.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingReferences : public PropsLevel, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingReferences, AreReportedOnceAndNothingFailsEveryFrame) {
    const MissingCase& c = GetParam();
    Json gone = plainObject("gone", "Gone");
    // The object carries a camera so that it can also fill a field that expects one, as in the
    // LookAtCamera case.
    gone["components"] = {{{"type", "Camera"}, {"fields", {{"depth", -5}}}}};
    addToLevel(gone);
    addToLevel(withComponent("subject", "Subject", c.component, c.fields));
    loadLevel();
    step(2);
    // Destroying the object after two frames turns a reference that was good at loading into a
    // dead one, which the component has to notice while running.
    if (GameObject* gone = find("Gone")) world.destroy(*gone);
    step(120);
    std::size_t lines = 0;
    // Matching the "[component]" tag keeps errors logged by other parts of the level out of the
    // count.
    for (const LogLine& line : world.log().lines())
        if (line.level == LogLevel::Error && line.text.find(std::string("[") + c.component + "]") != std::string::npos) ++lines;
    // Zero would mean the problem went unreported; a number near 120 would mean it was reported
    // again each frame.
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(world.errorCount(), 0u) << "no callback failed";
}

INSTANTIATE_TEST_SUITE_P(
    Props, MissingReferences,
    ::testing::Values(MissingCase{"DirectionArrowTarget", "directionarrow", Json{{"target", ref("gone")}}},
                      MissingCase{"FollowCameraTarget", "CameraFollow", Json{{"target", ref("gone")}}},
                      MissingCase{"FollowerWithoutAgent", "SampleNavMesh", Json{{"Target", ref("gone")}}},
                      MissingCase{"CageWithoutSuspect", "cageon", Json{{"cubep", ref("subject")}, {"mplayer", ref("player")}}},
                      MissingCase{"CloudWithoutField", "cloud_self", Json::object()},
                      MissingCase{"SignWithoutCamera", "LookAtCamera", Json{{"lookAtCamera", ref("gone")}}},
                      MissingCase{"TestWalkerWithoutBody", "Player", Json::object()},
                      MissingCase{"RigWithoutCameraP", "test_mera_ch", Json::object()},
                      MissingCase{"RingWithoutRectangle", "revolveingg", Json::object()},
                      MissingCase{"BarWithoutMask", "progresbar", Json::object()},
                      MissingCase{"StingWithoutSource", "HorroaudioTimer", Json::object()},
                      MissingCase{"PatrolSpotGone", "patrol", Json{{"speed", 1}, {"movespots", {ref("gone")}}}},
                      MissingCase{"ElevatorMarkerGone", "elevator", Json{{"uppos", ref("gone")}}},
                      MissingCase{"WandererWithoutAgent", "NavigateToTarget", Json{{"targets", {ref("gone")}}}}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

}  // namespace
