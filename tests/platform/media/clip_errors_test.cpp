// A clip written wrong in a scene names its place, "file:line:column: path: message", and the scene is not
// loaded; a state's keys that its length never reaches are reported when the animator is created.
#include "clip_scene_fixture.h"

#include "platform/scene/scene_builder.h"

using namespace mg;
using namespace mg::test;

namespace {

// Feeds scenes with one wrong curve through parsing and building, and checks the problem that
// comes back. Each row of the table gives a curve, the end of the path to blame and a piece of the
// message. The parameterized test wraps the curve in a one-door scene, writes it out as text and
// builds it into a scratch world, so that line numbers come from real text. The last test takes
// the other route: its scene loads, and the complaint is found in the world's log.
struct ClipError {
    const char* name;
    Json curve;           // the one curve of the state "Open"
    const char* path;     // below ...states[0].curves[0]
    const char* message;  // expected in the problem
};

// The indices are all 0 because the scene holds one object with one component, one layer, one
// state and one curve. A row's path is appended to this.
const std::string kStatePath = "objects[0].components[0].fields.controller.layers[0].states[0].curves[0]";

class ClipErrors : public ClipScene, public ::testing::WithParamInterface<ClipError> {};

TEST_P(ClipErrors, NamesThePlaceOfTheMistake) {
    const ClipError& c = GetParam();
    const Json scene{{"scene", "Clips"},
                     {"objects", {{{"name", "Door"}, {"components", {animatorWith({clipState("Open", 1, {c.curve})})}}}}}};
    const std::string text = scene.dump(1);
    const auto doc = SceneDocument::parse("content/scenes/Clips.json", "Clips", text);
    World scratch;
    const SceneBuild build = buildScene(scratch, *doc);
    // One mistake must give exactly one problem, with no follow-on errors. This is an assertion
    // because the next line reads element 0.
    ASSERT_EQ(build.problems.size(), 1u) << joinProblems(build.problems);
    const SceneProblem& p = build.problems[0];
    EXPECT_EQ(p.path, kStatePath + c.path);
    EXPECT_NE(p.message.find(c.message), std::string::npos) << p.message;
    EXPECT_GT(p.line, 1);
    EXPECT_EQ(p.text().rfind("content/scenes/Clips.json:" + std::to_string(p.line) + ":", 0), 0u) << p.text();
}

// The misspellings are the input under test, so correcting one removes the mistake its row
// expects. The path points at the part to blame: with keys at 0.5 s and then 0.2 s it is the
// second key, .keys[1].time, and with mixed rotations it is the first key whose form differs from
// the one before. Row names become test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Clip, ClipErrors,
    ::testing::Values(
        ClipError{"UnknownProperty", curve("", "positon", {key(0, {0, 0, 0})}), ".property",
                  "unknown property \"positon\""},
        ClipError{"UnknownFieldSuggestsTheNearest", curve("", "Image.fillAmont", {key(0, 1)}), ".property",
                  "Image has no field \"fillAmont\" (did you mean \"fillAmount\"?)"},
        ClipError{"UnknownClassSuggestsTheNearest", curve("", "Lihgt.intensity", {key(0, 1)}), ".property",
                  "unknown component class \"Lihgt\" (did you mean \"Light\"?)"},
        ClipError{"ColourWithoutAChannel", curve("", "Graphic.color", {key(0, 1)}), ".property",
                  "name one channel (r, g, b or a)"},
        ClipError{"FieldOfAnotherType", curve("", "Image.sprite", {key(0, 1)}), ".property",
                  "curves animate float, bool, colour and vector fields"},
        ClipError{"KeyTimesGoingBack", curve("", "position", {key(0.5f, {0, 0, 0}), key(0.2f, {0, 1, 0})}),
                  ".keys[1].time", "key times must increase: 0.2 s comes after 0.5 s"},
        ClipError{"NegativeTime", curve("", "active", {key(-1, true)}), ".keys[0].time", "cannot be negative"},
        ClipError{"PositionOfTwoNumbers", curve("", "position", {key(0, {0, 1})}), ".keys[0].value",
                  "expected [x, y, z]"},
        ClipError{"ActiveGivenANumber", curve("", "active", {key(0, 1)}), ".keys[0].value", "expected true or false"},
        ClipError{"MixedRotationKeys", curve("", "rotation", {key(0, {0, 0, 0}), key(1, {0, 0, 0, 1})}),
                  ".keys[1].value", "all Euler angles [x, y, z] or all quaternions"},
        ClipError{"NoKeys", curve("", "position", Json::array()), ".keys", "an empty list"},
        ClipError{"UnknownInterpolation", curve("", "position", {key(0, {0, 0, 0})}, "smooth"), ".interpolation",
                  "unknown enum value \"smooth\""},
        ClipError{"EmptyNameInAPath", curve("Panel//Handle", "position", {key(0, {0, 0, 0})}), ".path",
                  "has an empty name"},
        ClipError{"MisspeltKeyOfACurve", Json{{"property", "position"}, {"kyes", Json::array()}}, ".kyes",
                  "unknown key \"kyes\" of a curve (did you mean \"keys\"?)"}),
    [](const ::testing::TestParamInfo<ClipError>& info) { return std::string(info.param.name); });

TEST_F(ClipScene, KeysAfterTheStateLengthAreReportedWhenTheAnimatorIsCreated) {
    // A key at 2 s in a state 1 s long does not stop the scene from loading; it is only logged.
    // The curve's object path is empty, so the message has nothing before ":position".
    load({{{"name", "Door"},
           {"components",
            {animatorWith({clipState("Open", 1, {curve("", "position", {key(0, {0, 0, 0}), key(2, {0, 1, 0})})})})}}}});
    EXPECT_TRUE(world.log().contains("state \"Open\": curve :position has a key at 2 s, after the state's length of 1 s"));
}

}  // namespace
