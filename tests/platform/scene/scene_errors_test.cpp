// Every problem of a scene file is reported as "file:line:column: path: message", and a scene with a problem
// never replaces the current one.
#include "scene_test_types.h"

#include <random>

#include "platform/scene/json_path.h"
#include "platform/scene/scene_builder.h"

using namespace mg;
using namespace mg::scene_test;

namespace {

// Feeds broken scene texts to the parser and builder and checks which problem comes out, where it
// points and what is left in the world. Two tables hold one mistake per row, the first in readable
// JSON and the second in the JSON syntax itself. Each row runs twice: built directly, to compare
// the problem's place and message, and loaded while the scene Menu is running, to see that Menu
// stays. Expected places are found by searching the text for a needle, not written down as
// numbers. The later tests cover several mistakes at once, extreme nesting and random damage.
constexpr const char* kMenu = R"({"scene": "Menu", "objects": [
  {"name": "MenuRoot", "components": [{"type": "Hooks", "fields": {"label": "menu"}}]}]})";

// A row for a mistake that leaves the JSON readable. The members path, needle and occurrence say
// where the problem must point, so a text may be reworded without recounting lines.
struct ErrorCase {
    // Becomes the last part of the test's name, so GoogleTest needs it unique and made of letters,
    // digits and underscores.
    const char* name;
    const char* text;       // the scene "Level"
    const char* path;       // as shown in the message
    const char* needle;     // the text the problem points at
    // Counts from zero: DuplicateIdPointsAtTheSecondOne uses 1 to reach the second "a", since the
    // first one is legal.
    int occurrence;         // which appearance of the needle
    const char* message;    // expected in the message
};

// One problem per case, so nothing cascades from it.
const ErrorCase kSemanticErrors[] = {
    {"UnknownComponentClassSuggestsTheNearest",
     R"({"scene": "Level", "objects": [
  {"name": "A", "components": [
    {"type": "Mover2"}]}]})",
     "objects[0].components[0].type", "\"Mover2\"", 0, "unknown component class \"Mover2\" (did you mean \"Mover\"?)"},
    {"UnknownFieldNamesTheClassAndTheNearestField",
     R"({"scene": "Level", "objects": [
  {"name": "A", "components": [
    {"type": "Mover", "fields": {
       "sped": 2}}]}]})",
     "objects[0].components[0].fields.sped", "\"sped\"", 0, "Mover has no field \"sped\" (did you mean \"speed\"?)"},
    {"WrongValueTypeOfAField",
     R"({"scene": "Level", "objects": [
  {"name": "A", "components": [{"type": "Mover", "fields": {"speed": "fast"}}]}]})",
     "objects[0].components[0].fields.speed", "\"fast\"", 0, "expected a number, got a string"},
    {"IntegerFieldGivenAFraction",
     R"({"scene": "Level", "objects": [
  {"name": "A", "components": [{"type": "Mover", "fields": {"laps": 1.5}}]}]})",
     "objects[0].components[0].fields.laps", "1.5", 0, "expected an integer, got a number"},
    {"WrongValueInsideAListOfStructs",
     R"({"scene": "Level", "objects": [
  {"name": "A", "components": [{"type": "Mover", "fields": {"route": [
      {"name": "a", "wait": 1},
      {"name": "b", "wait": "long"}]}}]}]})",
     "objects[0].components[0].fields.route[1].wait", "\"long\"", 0, "expected a number, got a string"},
    {"WrongElementOfAVector",
     R"({"scene": "Level", "objects": [
  {"name": "A", "components": [{"type": "Mover", "fields": {"offset": [0, "x", 0]}}]}]})",
     "objects[0].components[0].fields.offset[1]", "\"x\"", 0, "expected a number"},
    {"UnknownEnumName",
     R"({"scene": "Level", "objects": [
  {"name": "A", "components": [{"type": "Mover", "fields": {"gait": "Fly"}}]}]})",
     "objects[0].components[0].fields.gait", "\"Fly\"", 0, "unknown enum value \"Fly\""},
    {"DuplicateIdPointsAtTheSecondOne",
     R"({"scene": "Level", "objects": [
  {"id": "a", "name": "A"},
  {"id": "a", "name": "B"}]})",
     "objects[1].id", "\"a\"", 1, "duplicate id \"a\" (first given to objects[0] at line 2)"},
    {"DuplicateIdBetweenAnObjectAndAComponent",
     R"({"scene": "Level", "objects": [
  {"id": "a", "name": "A", "components": [{"type": "Marker", "id": "a"}]}]})",
     "objects[0].components[0].id", "\"a\"", 1, "duplicate id \"a\""},
    {"ReferenceToAMissingId",
     R"({"scene": "Level", "objects": [
  {"name": "A", "components": [{"type": "Mover", "fields": {"target": {"ref": "nowhere"}}}]}]})",
     "objects[0].components[0].fields.target", "{\"ref\": \"nowhere\"}", 0, "no object or component has id \"nowhere\""},
    {"ReferenceToAMisspelledIdSuggestsTheNearest",
     R"({"scene": "Level", "objects": [
  {"id": "door", "name": "Door"},
  {"name": "A", "components": [{"type": "Mover", "fields": {"target": {"ref": "dor"}}}]}]})",
     "objects[1].components[0].fields.target", "{\"ref\": \"dor\"}", 0, "(did you mean \"door\"?)"},
    {"ReferenceInsideAListNamesTheElement",
     R"({"scene": "Level", "objects": [
  {"id": "door", "name": "Door"},
  {"name": "A", "components": [{"type": "Spawner", "fields": {"points": [{"ref": "door"}, {"ref": "gate"}]}}]}]})",
     "objects[1].components[0].fields.points[1]", "{\"ref\": \"gate\"}", 0, "no object or component has id \"gate\""},
    {"ComponentFieldGivenAnObjectWithoutThatComponent",
     R"({"scene": "Level", "objects": [
  {"id": "door", "name": "Door"},
  {"name": "A", "components": [{"type": "Mover", "fields": {"leader": {"ref": "door"}}}]}]})",
     "objects[1].components[0].fields.leader", "{\"ref\": \"door\"}", 0, "object \"door\" has no Mover component"},
    {"ComponentFieldGivenAComponentOfAnotherClass",
     R"({"scene": "Level", "objects": [
  {"name": "A", "components": [{"type": "Marker", "id": "m"},
                               {"type": "Mover", "fields": {"ride": {"ref": "m"}}}]}]})",
     "objects[0].components[1].fields.ride", "{\"ref\": \"m\"}", 0, "component \"m\" is a Marker, this field takes a Vehicle"},
    {"ObjectFieldGivenAComponentId",
     R"({"scene": "Level", "objects": [
  {"name": "A", "components": [{"type": "Marker", "id": "m"},
                               {"type": "Mover", "fields": {"target": {"ref": "m"}}}]}]})",
     "objects[0].components[1].fields.target", "{\"ref\": \"m\"}", 0, "\"m\" is the id of a component; this field takes an object"},
    {"MissingSceneName",
     R"({"objects": [
  {"name": "A"}]})",
     "(document)", "{", 0, "missing key \"scene\""},
    {"SceneNameDoesNotMatchTheFile",
     R"({"scene": "Other",
  "objects": []})",
     "scene", "\"Other\"", 0, "the file names the scene \"Other\" but it is loaded as \"Level\""},
    {"SceneNameIsNotAString",
     R"({"scene": 1, "objects": []})",
     "scene", "1", 0, "expected a string, got an integer"},
    {"UnknownKeyInAnObject",
     R"({"scene": "Level", "objects": [
  {"nmae": "A", "name": "A"}]})",
     "objects[0].nmae", "\"nmae\"", 0, "unknown key \"nmae\" in a scene object (did you mean \"name\"?)"},
    {"UnknownKeyInAComponent",
     R"({"scene": "Level", "objects": [
  {"name": "A", "components": [{"type": "Marker", "enabeld": false}]}]})",
     "objects[0].components[0].enabeld", "\"enabeld\"", 0, "unknown key \"enabeld\" in a component (did you mean \"enabled\"?)"},
    {"UnknownKeyAtTheTop",
     R"({"scene": "Level",
  "object": []})",
     "object", "\"object\"", 0, "unknown key \"object\" in the scene file (did you mean \"objects\"?)"},
    {"KeyGivenTwice",
     R"({"scene": "Level", "objects": [
  {"name": "A",
   "name": "B"}]})",
     "objects[0].name", "\"name\"", 1, "key given twice in one object"},
    {"MissingObjectName",
     R"({"scene": "Level", "objects": [
  {"id": "a"}]})",
     "objects[0]", "{\"id\"", 0, "missing key \"name\""},
    {"MissingComponentType",
     R"({"scene": "Level", "objects": [
  {"name": "A", "components": [{"id": "c"}]}]})",
     "objects[0].components[0]", "{\"id\": \"c\"}", 0, "missing key \"type\""},
    {"RotationWithTwoNumbers",
     R"({"scene": "Level", "objects": [
  {"name": "A", "rotation": [0, 90]}]})",
     "objects[0].rotation", "[0, 90]", 0, "Euler angles [x, y, z] or a quaternion [x, y, z, w]"},
    {"PositionElementNotANumber",
     R"({"scene": "Level", "objects": [
  {"name": "A", "position": [0, true, 0]}]})",
     "objects[0].position[1]", "true", 0, "expected a number"},
    {"ActiveIsNotABoolean",
     R"({"scene": "Level", "objects": [
  {"name": "A", "active": "yes"}]})",
     "objects[0].active", "\"yes\"", 0, "expected true or false, got a string"},
    {"LayerIsOutOfRange",
     R"({"scene": "Level", "objects": [
  {"name": "A", "layer": 4000000000}]})",
     "objects[0].layer", "4000000000", 0, "layer 4000000000 is out of range (-2147483648 to 2147483647)"},
    {"LayerIsNotAnInteger",
     R"({"scene": "Level", "objects": [
  {"name": "A", "layer": 2.5}]})",
     "objects[0].layer", "2.5", 0, "expected an integer layer, got a number"},
    {"ChildrenIsNotAList",
     R"({"scene": "Level", "objects": [
  {"name": "A", "children": {"name": "B"}}]})",
     "objects[0].children", "{\"name\": \"B\"}", 0, "expected a list of scene objects, got an object"},
    {"ObjectIsNotAnObject",
     R"({"scene": "Level", "objects": [
  "A"]})",
     "objects[0]", "\"A\"", 0, "expected a scene object"},
    {"DocumentIsNotAnObject",
     R"([{"scene": "Level"}])",
     "(document)", "[", 0, "a scene file holds one object"},
    {"AbstractClassCannotBeAdded",
     R"({"scene": "Level", "objects": [
  {"name": "A", "components": [{"type": "Shape"}]}]})",
     "objects[0].components[0].type", "\"Shape\"", 0, "class \"Shape\" is abstract"},
    {"BindingToAMisspelledOperation",
     R"({"scene": "Level", "objects": [
  {"id": "counter", "name": "Counter", "components": [{"type": "Counter"}]},
  {"name": "Button", "components": [{"type": "Panel", "fields": {"onClick": [
      {"target": {"ref": "counter"}, "operation": "Press"},
      {"target": {"ref": "counter"}, "operation": "Pres"}]}}]}]})",
     "objects[1].components[0].fields.onClick[1].operation", "\"operation\": \"Pres\"", 0,
     "no operation \"Pres\" on any component of Counter (did you mean \"Press\"?)"},
    {"BindingWithAnArgumentOfTheWrongKind",
     R"({"scene": "Level", "objects": [
  {"id": "counter", "name": "Counter", "components": [{"type": "Counter"}]},
  {"name": "Button", "components": [{"type": "Panel", "fields": {"onClose":
      {"target": {"ref": "counter"}, "operation": "Add", "argument": "String", "stringValue": "lots"}}}]}]})",
     "objects[1].components[0].fields.onClose.operation", "\"operation\": \"Add\"", 0,
     "operation \"Add\" of Counter [Counter] takes float, the binding passes string"},
};

// Joins the scene fixture with a table row as parameter; GoogleTest makes a new fixture object for
// each test and row.
class SceneErrors : public SceneFixture, public ::testing::WithParamInterface<ErrorCase> {};

// Parses and builds by hand, without the provider, so the result can be inspected. The count of
// one matters as much as the text: a mistake must not set off follow-up reports.
TEST_P(SceneErrors, BuildReportsOneProblemAtItsPlace) {
    const ErrorCase& c = GetParam();
    const auto doc = SceneDocument::parse("scenes/Level.json", "Level", c.text);
    const SceneBuild build = buildScene(world, *doc);
    ASSERT_EQ(build.problems.size(), 1u) << joinProblems(build.problems);
    const SceneProblem& p = build.problems[0];
    const auto [line, column] = placeOf(c.text, c.needle, c.occurrence);
    // A line of 0 or less means the row's needle is not in its text; stopping here keeps a mistake
    // in the table from looking like one in the builder.
    ASSERT_GT(line, 0) << "bad test case: needle not found";
    EXPECT_EQ(p.file, "scenes/Level.json");
    EXPECT_EQ(p.line, line) << p.text();
    EXPECT_EQ(p.column, column) << p.text();
    const std::string expectedPrefix =
        "scenes/Level.json:" + std::to_string(line) + ":" + std::to_string(column) + ": " + c.path + ": ";
    EXPECT_EQ(p.text().substr(0, expectedPrefix.size()), expectedPrefix) << p.text();
    EXPECT_NE(p.message.find(c.message), std::string::npos) << p.text();
    // Checks both sides of a failed build: no roots are handed out, and no half-built objects stay
    // in the world.
    EXPECT_TRUE(build.roots.empty());
    EXPECT_EQ(world.objectCount(), 0u) << "a failed build keeps nothing";
}

// Runs the same rows as a load during play: a request with loadScene, then the switch during the
// next step. Menu is loaded first so that there is a scene to lose.
TEST_P(SceneErrors, LoadAtRunTimeKeepsTheCurrentScene) {
    const ErrorCase& c = GetParam();
    scenes->add("Menu", kMenu);
    scenes->add("Level", c.text);
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    world.step(kFrame);
    GameObject* menuRoot = world.find("MenuRoot");
    ASSERT_NE(menuRoot, nullptr);
    // The count catches objects that a failed build might leave behind, since looking up MenuRoot
    // alone would not show them.
    const std::size_t objectsBefore = world.objectCount();

    EXPECT_TRUE(world.loadScene("Level")) << "the scene exists; its problems show when it is built";
    world.step(kFrame);

    EXPECT_EQ(world.activeSceneName(), "Menu");
    // The same pointer, not just an object of the same name: Menu was kept, not torn down and
    // loaded again.
    EXPECT_EQ(world.find("MenuRoot"), menuRoot);
    EXPECT_TRUE(menuRoot->activeInHierarchy());
    EXPECT_EQ(world.objectCount(), objectsBefore);
    const auto [line, column] = placeOf(c.text, c.needle, c.occurrence);
    // The log is searched from Level.json on, so the check holds whatever directory the provider
    // puts in front.
    EXPECT_TRUE(world.log().contains("Level.json:" + std::to_string(line) + ":" + std::to_string(column) + ": " + c.path))
        << (world.log().lines().empty() ? "" : world.log().lines().back().text);
    EXPECT_TRUE(world.log().contains("staying in \"Menu\""));
    world.step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Menu") << "nothing retries the broken scene";
}

// Creates both SceneErrors tests for each row and names them after it, so a single row can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(EachKind, SceneErrors, ::testing::ValuesIn(kSemanticErrors),
                         [](const ::testing::TestParamInfo<ErrorCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- malformed JSON

struct SyntaxCase {
    const char* name;
    const char* text;
    const char* needle;  // where the parser stopped; "" for the end of the text
    const char* path;    // the innermost object or list open there
    const char* message;
};

// The parser often stops past the mistake. In UnterminatedString the string swallows the closing
// brackets, so the place is the end of the text. In MissingColon it is the [ that stands where the
// colon belongs, and that list is not open yet, so the path is still (document).
const SyntaxCase kSyntaxErrors[] = {
    {"TrailingComma", "{\"scene\": \"Level\",\n \"objects\": [\n  {\"name\": \"A\"},\n ]}", "]}", "objects", "unexpected ']'"},
    {"MissingColon", "{\"scene\": \"Level\",\n \"objects\" [] }", "[]", "(document)", "expected ':'"},
    {"UnterminatedString", "{\"scene\": \"Level\",\n \"objects\": [{\"name\": \"A}]}", "", "objects[0]", "missing closing quote"},
    {"BareWord", "{\"scene\": \"Level\",\n \"objects\": [{\"name\": A}]}", "A}", "objects[0]", "invalid literal"},
    {"Empty", "", "", "(document)", "unexpected end of input"},
    {"TextAfterTheDocument", "{\"scene\": \"Level\"}\nmore", "m", "(document)", "expected end of input"},
    {"NumberTooLarge", "{\"scene\": \"Level\", \"objects\": [{\"name\": \"A\", \"layer\": 1e999}]}", "1e999", "objects[0]", "number overflow"},
};

class SceneSyntaxErrors : public SceneFixture, public ::testing::WithParamInterface<SyntaxCase> {};

TEST_P(SceneSyntaxErrors, ReportFileLineAndColumn) {
    const SyntaxCase& c = GetParam();
    const std::string text = c.text;
    const auto doc = SceneDocument::parse("scenes/Level.json", "Level", text);
    EXPECT_EQ(doc->json(), nullptr);
    // The parse has failed, yet the build still runs: it has to pass on the parser's problem and
    // add none of its own.
    const SceneBuild build = buildScene(world, *doc);
    ASSERT_EQ(build.problems.size(), 1u) << joinProblems(build.problems);
    const SceneProblem& p = build.problems[0];
    int line = 0, column = 0;
    // An empty needle cannot be searched for: it would match at the start of the text, while the
    // end is meant.
    if (std::string(c.needle).empty()) {
        line = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        // The column is the length of the last line plus one. UnterminatedString has 27 characters
        // after its newline, so 28; the empty text has no newline, so 0 - 0 + 1 = 1. Counting
        // bytes is enough because these texts are plain ASCII.
        column = static_cast<int>(text.size() - (text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1)) + 1;
    } else {
        std::tie(line, column) = placeOf(text, c.needle);
    }
    EXPECT_EQ(p.line, line) << p.text();
    EXPECT_EQ(p.column, column) << p.text();
    // The problem stores the path itself, empty for the whole document; the table holds the form
    // shown to the user.
    EXPECT_EQ(displayJsonPath(p.path), c.path);
    EXPECT_NE(p.message.find(c.message), std::string::npos) << p.text();
    // The JSON library starts its messages with its own tag and place; if that were left in, the
    // place would appear twice.
    EXPECT_EQ(p.message.find("json.exception"), std::string::npos) << "the place is given once, in front";
}

// Checks less than the run for the first table: the exact place is covered above, so here it is
// enough that the file is named and Menu remains.
TEST_P(SceneSyntaxErrors, LoadAtRunTimeKeepsTheCurrentScene) {
    scenes->add("Menu", kMenu);
    scenes->add("Level", GetParam().text);
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    world.loadScene("Level");
    world.step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_NE(world.find("MenuRoot"), nullptr);
    EXPECT_TRUE(world.log().contains("Level.json:"));
}

INSTANTIATE_TEST_SUITE_P(EachKind, SceneSyntaxErrors, ::testing::ValuesIn(kSyntaxErrors),
                         [](const ::testing::TestParamInfo<SyntaxCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- all at once

TEST_F(SceneFixture, EveryProblemOfAFileIsReportedInFileOrder) {
    // Holds four mistakes on three lines. The missing reference in A can be judged only once all
    // ids are known, yet it is expected first, because the order follows the text and not the time
    // of discovery.
    const std::string text = R"({"scene": "Level", "objects": [
  {"name": "A", "components": [{"type": "Mover", "fields": {"target": {"ref": "gone"}}}]},
  {"name": "B", "colour": "red"},
  {"name": "C", "components": [{"type": "Mooover"}, {"type": "Mover", "fields": {"speed": true, "laps": 2}}]}]})";
    const auto doc = SceneDocument::parse("Level.json", "Level", text);
    const SceneBuild build = buildScene(world, *doc);
    ASSERT_EQ(build.problems.size(), 4u) << joinProblems(build.problems);
    EXPECT_EQ(build.problems[0].path, "objects[0].components[0].fields.target");
    EXPECT_EQ(build.problems[1].path, "objects[1].colour");
    EXPECT_EQ(build.problems[2].path, "objects[2].components[0].type");
    EXPECT_EQ(build.problems[3].path, "objects[2].components[1].fields.speed");
    for (std::size_t i = 1; i < build.problems.size(); ++i)
        EXPECT_LE(build.problems[i - 1].line, build.problems[i].line);
}

TEST_F(SceneFixture, ReferencesToAComponentOfAnUnknownClassAreNotReportedTwice) {
    const auto doc = SceneDocument::parse("Level.json", "Level", R"({"scene": "Level", "objects": [
  {"id": "a", "name": "A", "components": [{"type": "Gizmo", "id": "g"}]},
  {"name": "B", "components": [{"type": "Mover", "fields": {"leader": {"ref": "g"}, "ride": {"ref": "a"}}}]}]})");
    // The id g belongs to a component of the unknown class, and A might offer what ride takes if
    // Gizmo were known, so neither reference can be judged. Only the class itself is reported.
    const SceneBuild strict = buildScene(world, *doc);
    ASSERT_EQ(strict.problems.size(), 1u) << joinProblems(strict.problems);
    EXPECT_NE(strict.problems[0].message.find("unknown component class \"Gizmo\""), std::string::npos);
    SceneBuildOptions lenient;
    // Unknown classes are now accepted, and with them the references that lead to them, so the
    // same document builds without a problem.
    lenient.allowUnknownClasses = true;
    const SceneBuild allowed = buildScene(world, *doc, lenient);
    EXPECT_TRUE(allowed.ok()) << joinProblems(allowed.problems);
}

TEST_F(SceneFixture, NestingDeeperThanTheLimitIsAProblemNotACrash) {
    std::string text = R"({"scene": "Level", "objects": [)";
    // Goes ten levels past the limit, so a report per level would show up as several problems
    // where one is expected.
    const int depth = kMaxSceneDepth + 10;
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    // Each level opened an object and a list, so both are closed; the last pair closes the objects
    // list and the document. The text stays valid JSON, and the depth is its only mistake.
    for (int i = 0; i < depth; ++i) text += "]}";
    text += "]}";
    const auto doc = SceneDocument::parse("Level.json", "Level", text);
    const SceneBuild build = buildScene(world, *doc);
    ASSERT_EQ(build.problems.size(), 1u) << joinProblems(build.problems);
    EXPECT_NE(build.problems[0].message.find("nested deeper than"), std::string::npos);
    EXPECT_EQ(world.objectCount(), 0u);
}

}  // namespace

namespace {

// Random damage to a valid scene: every result is either a built scene or problems with a place in the text, and
// a failed build leaves nothing behind.
TEST_F(SceneFixture, DamagedTextGivesProblemsWithAPlaceNeverACrash) {
    // Mixes ids, references, nested lists, a colour, an enum, a binding and templates, so that
    // random damage can reach many kinds of value.
    const std::string valid = R"({"scene": "Level", "objects": [
  {"id": "a", "name": "A", "tag": "T", "position": [1, 2, 3], "rotation": [0, 90, 0, 1],
   "components": [{"type": "Mover", "id": "m", "fields": {"speed": 2, "target": {"ref": "b"}, "leader": {"ref": "m"},
                   "route": [{"name": "w", "wait": 1, "at": {"ref": "a"}}], "tint": "#ff00ff", "gait": "Run"}},
                  {"type": "Panel", "fields": {"onClick": [{"target": {"ref": "b"}, "operation": "Press"}]}}],
   "children": [{"id": "b", "name": "B", "active": false, "components": [{"type": "Counter"}]}]}],
 "templates": [{"id": "t", "name": "T", "children": [{"name": "U"}]}]})";
    {
        World scratch;
        // The starting text must build, or failures in the rounds would say nothing about the
        // damage.
        const SceneBuild undamaged = buildScene(scratch, *SceneDocument::parse("Level.json", "Level", valid));
        ASSERT_TRUE(undamaged.ok()) << joinProblems(undamaged.problems);
    }
    // The seed is fixed, so each run makes the same texts and a failing one comes back.
    std::mt19937 rng(11);
    // Leans towards characters that change structure, numbers and literals. The last three bytes
    // are a two-byte character, which breaks when only one half is used, and ff, which no valid
    // UTF-8 text contains.
    const std::string alphabet = "{}[]\":,\\ 0123456789.-eEtrufalsn\n\xC3\xA9\xff";
    int built = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = valid;
        const int edits = 1 + static_cast<int>(rng() % 4);
        // An edit can leave nothing, as a cut at 0 does; the test for empty text also keeps the
        // remainder below from dividing by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = rng() % text.size();
            switch (rng() % 4) {
                case 0: text[at] = alphabet[rng() % alphabet.size()]; break;
                // Removes 1 to 8 bytes; erase stops at the end of the text, so the length needs no
                // limit of its own.
                case 1: text.erase(at, 1 + rng() % 8); break;
                case 2: text.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
                default: text.resize(at); break;
            }
        }
        // Counted after the edits, since they can add or remove newlines.
        const int lineCount = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        // A new World per round, so objects left by one failed build could not be blamed on a
        // later one.
        World scratch;
        const auto doc = SceneDocument::parse("Level.json", "Level", text);
        const SceneBuild build = buildScene(scratch, *doc);
        if (build.ok()) {
            ++built;
            continue;
        }
        EXPECT_EQ(scratch.objectCount(), 0u) << text;
        for (const auto& p : build.problems) {
            // A problem must point into the text: line and column count from 1, and a mistake at
            // the very end may be on a last, empty line, which lineCount includes.
            EXPECT_GE(p.line, 1) << p.text();
            EXPECT_LE(p.line, lineCount) << p.text();
            EXPECT_GE(p.column, 1) << p.text();
            EXPECT_FALSE(p.message.empty());
        }
        // One bad text is enough to study; without the break, thousands of rounds could repeat the
        // same failure.
        if (testing::Test::HasFailure()) break;
    }
    // If no text were built, the success branch would not have run, and the rounds would show only
    // how failures behave.
    EXPECT_GT(built, 0) << "some damage (inside strings, numbers) still builds";
}

}  // namespace
