// Component presets: a component entry names a preset file ({"preset": "presets/fast_mover"}) and is built as
// the preset's component, with the entry's own "enabled" and "fields" read over it; problems inside a preset are
// placed in its file and name the use.
#include "scene_test_types.h"

#include "platform/scene/world_hash.h"

using namespace mg;
using namespace mg::scene_test;

namespace {

// A mover with a route and a list: values that are long to write and the same on every object that walks it.
constexpr const char* kFastMover = R"({
  "component": { "type": "Mover", "enabled": false, "fields": {
    "speed": 7, "laps": 3, "label": "fast", "stops": [1, 2, 3],
    "route": [ { "name": "a", "wait": 1 }, { "name": "b", "wait": 2 } ] } }
})";

// A preset whose reference is read where it is used: "goal" is the id in the using scene (or instance).
constexpr const char* kSeeker = R"({ "component": { "type": "Mover", "fields": { "target": {"ref": "goal"} } } })";

// Registers the presets with the same addPrefab call that prefabs use, so one store of names
// serves both; it is the key in the scene text, "preset" or "prefab", that says how a file is
// read.
class ScenePresetsTest : public ObjectsSceneFixture {
protected:
    void SetUp() override {
        ObjectsSceneFixture::SetUp();
        scenes->addPrefab("presets/fast_mover", kFastMover);
        scenes->addPrefab("presets/seeker", kSeeker);
    }
};

// The Marker is there to show position: the built Mover must be the second component, as its entry
// was. The checks then go through plain numbers, text, a list of numbers and a list of structures.
TEST_F(ScenePresetsTest, AComponentThatUsesAPresetGetsEveryValueOfThePreset) {
    ASSERT_TRUE(load(R"({ "name": "A", "components": [ { "type": "Marker" }, { "preset": "presets/fast_mover" } ] })"))
        << problems();
    GameObject* a = world.find("A");
    ASSERT_EQ(a->components().size(), 2u) << "the preset's component takes the entry's place, after the marker";
    const Mover* m = a->getComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(a->components()[1].get(), m);
    EXPECT_FLOAT_EQ(m->speed, 7.0f);
    EXPECT_EQ(m->laps, 3);
    EXPECT_EQ(m->label, "fast");
    EXPECT_EQ(m->stops, (std::vector<int>{1, 2, 3}));
    // Stops the test here if the list is short, because the next line reads index 1.
    ASSERT_EQ(m->route.size(), 2u);
    EXPECT_EQ(m->route[1].name, "b");
    // The preset says false, and the entry says nothing about it.
    EXPECT_FALSE(m->enabled()) << "the preset's enabled flag comes along";
}

// Object A also repeats the type, which is allowed as long as it agrees with the preset's. B uses
// the same preset after A, so it would show values written into the preset itself.
TEST_F(ScenePresetsTest, TheUsesOwnFieldsAndFlagWinOverThePresetsAndOthersKeepThePresetsValues) {
    ASSERT_TRUE(load(R"({ "name": "A", "components": [ { "preset": "presets/fast_mover", "type": "Mover", "enabled": true,
                            "fields": { "speed": 2, "stops": [9] } } ] },
                        { "name": "B", "components": [ { "preset": "presets/fast_mover" } ] })"))
        << problems();
    const Mover* a = world.find("A")->getComponent<Mover>();
    EXPECT_FLOAT_EQ(a->speed, 2.0f);
    // Lists are not merged: [9] takes the place of [1, 2, 3], rather than changing its first item
    // or adding a fourth.
    EXPECT_EQ(a->stops, (std::vector<int>{9})) << "a list given at the use replaces the preset's list";
    EXPECT_EQ(a->laps, 3) << "a field the use leaves out keeps the preset's value";
    EXPECT_TRUE(a->enabled());
    // B gives nothing of its own, so it must still have speed 7 and three stops, not A's 2 and
    // one.
    const Mover* b = world.find("B")->getComponent<Mover>();
    EXPECT_FLOAT_EQ(b->speed, 7.0f) << "one use's values do not leak into another's";
    EXPECT_EQ(b->stops, (std::vector<int>{1, 2, 3}));
}

// The id "goal" exists twice, once in the scene and once inside the prefab, so the same preset
// must end at different objects depending on where it is used. The id "seek" is given at each use,
// since a preset cannot carry one, and becomes "h.seek" inside the instance.
TEST_F(ScenePresetsTest, ReferencesInAPresetResolveWhereItIsUsedAndTheUseCanBeReferencedByItsId) {
    scenes->addPrefab("prefabs/hunter", R"({ "root": { "name": "Hunter", "children": [
        { "id": "goal", "name": "InnerGoal" },
        { "name": "Seeker", "components": [ { "preset": "presets/seeker", "id": "seek" } ] } ] } })");
    ASSERT_TRUE(load(R"({ "name": "Goal", "id": "goal" },
                        { "name": "Seeker", "components": [ { "preset": "presets/seeker", "id": "seek" } ] },
                        { "prefab": "prefabs/hunter", "id": "h" },
                        { "name": "Follower", "components": [ { "type": "Mover", "fields": { "leader": {"ref": "seek"} } } ] },
                        { "name": "HunterFollower", "components": [ { "type": "Mover", "fields": { "leader": {"ref": "h.seek"} } } ] })"))
        << problems();
    // Two objects are called Seeker. The checks need the scene's own, which stands before the
    // instance in the text; the other is reached through the Hunter.
    GameObject* seeker = world.find("Seeker");
    GameObject* hunter = world.find("Hunter");
    EXPECT_EQ(seeker->getComponent<Mover>()->target.get(), world.find("Goal"));
    // Child 0 of the Hunter is InnerGoal and child 1 its Seeker. The scene's "goal" stands earlier
    // in the text but must not be taken.
    EXPECT_EQ(hunter->child(1)->getComponent<Mover>()->target.get(), hunter->child(0)) << "inside an instance, its own goal";
    // Here leader is given a component's own id, not an object's, and ends at the component built
    // from the preset.
    EXPECT_EQ(world.find("Follower")->getComponent<Mover>()->leader.get(), seeker->getComponent<Mover>());
    EXPECT_EQ(world.find("HunterFollower")->getComponent<Mover>()->leader.get(), hunter->child(1)->getComponent<Mover>());
}

// One field gets two references, "goal" from the preset and "early" from the use. The Goal is not
// yet known when the Seeker is read, so a preset reference kept for later could overwrite the one
// already found.
TEST_F(ScenePresetsTest, AReferenceTheUseGivesWinsWhereverTheObjectsStandInTheFile) {
    // The preset's goal is written after the use and the use's own target before it: the use's still wins.
    ASSERT_TRUE(load(R"({ "name": "Early", "id": "early" },
                        { "name": "Seeker", "components": [ { "preset": "presets/seeker", "fields": { "target": {"ref": "early"} } } ] },
                        { "name": "Goal", "id": "goal" })"))
        << problems();
    EXPECT_EQ(world.find("Seeker")->getComponent<Mover>()->target.get(), world.find("Early"));
}

// Three layers meet on one component: the preset gives laps 3, speed 7 and enabled false, the
// prefab's entry adds nothing, and the instance sets laps 8 and enabled true. The override finds
// the component by its class, Mover, although the prefab only names the preset.
TEST_F(ScenePresetsTest, AnInstanceOverridesAComponentThatCameFromAPreset) {
    scenes->addPrefab("prefabs/runner", R"({ "root": { "name": "Runner", "components": [ { "preset": "presets/fast_mover" } ] } })");
    ASSERT_TRUE(load(R"({ "prefab": "prefabs/runner", "id": "r", "overrides": { "": { "components": { "Mover": { "laps": 8, "enabled": true } } } } })"))
        << problems();
    const Mover* m = world.find("Runner")->getComponent<Mover>();
    EXPECT_EQ(m->laps, 8);
    EXPECT_FLOAT_EQ(m->speed, 7.0f);
    EXPECT_TRUE(m->enabled());
}

// Covers both kinds of preset at once: A has plain values with one replaced at the use, speed 2
// for 7, and B has a reference. The written-out A must also say "enabled": false, because that
// flag comes from the preset.
TEST_F(ScenePresetsTest, APresetBuildsTheSameWorldAsTheComponentWrittenOut) {
    ASSERT_TRUE(load(R"({ "name": "Goal", "id": "goal" },
                        { "name": "A", "components": [ { "preset": "presets/fast_mover", "fields": { "speed": 2 } } ] },
                        { "name": "B", "components": [ { "preset": "presets/seeker" } ] })"))
        << problems();
    // Kept before the other scene is built, so that the two hashes describe separate worlds.
    const std::uint64_t withPresets = worldHash(world);
    EXPECT_EQ(withPresets, hashOfWrittenOutScene(R"({"scene": "Level", "objects": [
      { "name": "Goal", "id": "goal" },
      { "name": "A", "components": [ { "type": "Mover", "enabled": false, "fields": {
          "speed": 2, "laps": 3, "label": "fast", "stops": [1, 2, 3],
          "route": [ { "name": "a", "wait": 1 }, { "name": "b", "wait": 2 } ] } } ] },
      { "name": "B", "components": [ { "type": "Mover", "fields": { "target": {"ref": "goal"} } } ] } ]})"));
}

// Runs the list of cases below on top of the two good presets, which stay available as the target
// of suggestions and of wrong uses.
class ScenePresetProblems : public ScenePresetsTest, public ::testing::WithParamInterface<PlacedProblemCase> {};

TEST_P(ScenePresetProblems, TheSceneDoesNotLoadAndTheProblemNamesItsPlace) {
    const PlacedProblemCase& c = GetParam();
    scenes->addPrefab("presets/misspelt", "{ \"component\": { \"type\": \"Mover\",\n  \"fields\": { \"sped\": 1 } } }");
    scenes->addPrefab("presets/unknown_class", R"({ "component": { "type": "Mvoer" } })");
    scenes->addPrefab("presets/with_id", R"({ "component": { "type": "Mover", "id": "m" } })");
    scenes->addPrefab("presets/stacked", R"({ "component": { "preset": "presets/fast_mover" } })");
    // The type stands at the top of the file instead of inside "component", so the file is valid
    // JSON but not a preset.
    scenes->addPrefab("presets/no_component", R"({ "type": "Mover" })");
    // The text stops after the key, so it cannot be parsed at all. There is then no component to
    // point into, and the problem is placed at the use.
    scenes->addPrefab("presets/not_json", "{ \"component\": ");
    // No object has this id in the scene either. The reference is looked up where the preset is
    // used, but the problem is placed where it was written, in the preset's file.
    scenes->addPrefab("presets/to_nowhere", R"({ "component": { "type": "Mover", "fields": { "target": {"ref": "gaol"} } } })");
    scenes->addPrefab("prefabs/uses_misspelt", "{ \"root\": { \"name\": \"P\",\n \"components\": [ { \"preset\": \"presets/misspelt\" } ] } }");
    // The Goal is the object that "gaol" is close to, and its id is also the one taken again by a
    // component in the duplicate case.
    EXPECT_FALSE(load(std::string(R"({ "name": "Goal", "id": "goal" }, )") + c.objects));
    const std::string all = problems();
    EXPECT_NE(all.find(c.where), std::string::npos) << all;
    EXPECT_NE(all.find(c.message), std::string::npos) << all;
    // The Goal comes first and is valid, so finding it would mean that part of a failed scene was
    // kept.
    EXPECT_EQ(world.find("Goal"), nullptr) << "nothing of the scene is kept";
}

// Mistakes in the entry itself are placed in Level.json with their path, such as
// components[0].fields.lasp; mistakes in a preset that can be parsed are placed in its own file.
// When a problem passes through several files, the message lists them from the inside out, first
// the use of the preset and then the instance of the prefab. The last case shows that objects and
// components share one set of ids: "goal" is an object, and a component may not take it.
INSTANTIATE_TEST_SUITE_P(
    EachKind, ScenePresetProblems,
    ::testing::Values(
        PlacedProblemCase{"UnknownPreset", R"({ "name": "A", "components": [ { "preset": "presets/fast_mvoer" } ] })",
                          "Level.json:1:", "components[0].preset: no preset named \"presets/fast_mvoer\" (did you mean \"presets/fast_mover\"?)"},
        PlacedProblemCase{"PresetNameNotAString", R"({ "name": "A", "components": [ { "preset": 3 } ] })", "Level.json:1:",
                          "components[0].preset: expected a string, got an integer"},
        PlacedProblemCase{"UnknownFieldAtTheUse",
                          R"({ "name": "A", "components": [ { "preset": "presets/fast_mover", "fields": { "lasp": 1 } } ] })",
                          "Level.json:1:", "components[0].fields.lasp: Mover has no field \"lasp\" (did you mean \"laps\"?)"},
        PlacedProblemCase{"UnknownKeyAtTheUse", R"({ "name": "A", "components": [ { "preset": "presets/fast_mover", "feilds": {} } ] })",
                          "Level.json:1:", "unknown key \"feilds\" in a component that uses a preset (did you mean \"fields\"?)"},
        PlacedProblemCase{"TypeThatDiffersFromThePresets", R"({ "name": "A", "components": [ { "preset": "presets/fast_mover", "type": "Counter" } ] })",
                          "Level.json:1:", "components[0].type: preset \"presets/fast_mover\" is a Mover component, not \"Counter\""},
        PlacedProblemCase{"BadValueAtTheUse", R"({ "name": "A", "components": [ { "preset": "presets/fast_mover", "enabled": 1 } ] })",
                          "Level.json:1:", "components[0].enabled: expected true or false, got an integer"},
        PlacedProblemCase{"ProblemInsideThePresetNamesTheUse", R"({ "name": "A", "components": [ { "preset": "presets/misspelt" } ] })",
                          "presets/misspelt.json:2:", "component.fields.sped: Mover has no field \"sped\" (did you mean \"speed\"?) (in the use of preset \"presets/misspelt\" at Level.json:1)"},
        PlacedProblemCase{"ProblemInsideAPresetUsedByAPrefabNamesBoth", R"({ "prefab": "prefabs/uses_misspelt", "id": "u" })",
                          "presets/misspelt.json:2:", "(in the use of preset \"presets/misspelt\" at prefabs/uses_misspelt.json:2, in instance \"u\" of prefab \"prefabs/uses_misspelt\" at Level.json:1)"},
        PlacedProblemCase{"UnknownClassInThePreset", R"({ "name": "A", "components": [ { "preset": "presets/unknown_class" } ] })",
                          "presets/unknown_class.json:1:", "unknown component class \"Mvoer\" (did you mean \"Mover\"?)"},
        PlacedProblemCase{"IdInThePreset", R"({ "name": "A", "components": [ { "preset": "presets/with_id" } ] })",
                          "presets/with_id.json:1:", "component.id: a preset's component has no id (give it where the preset is used)"},
        PlacedProblemCase{"PresetsDoNotStack", R"({ "name": "A", "components": [ { "preset": "presets/stacked" } ] })",
                          "presets/stacked.json:1:", "a preset's component has no preset of its own (presets do not stack)"},
        PlacedProblemCase{"FileWithoutAComponent", R"({ "name": "A", "components": [ { "preset": "presets/no_component" } ] })",
                          "presets/no_component.json:1:", "unknown key \"type\" in a preset file"},
        PlacedProblemCase{"FileThatIsNotJson", R"({ "name": "A", "components": [ { "preset": "presets/not_json" } ] })",
                          "Level.json:1:", "preset \"presets/not_json\" (presets/not_json.json) cannot be used: its file has problems"},
        PlacedProblemCase{"ReferenceInThePresetToNowhere", R"({ "name": "A", "components": [ { "preset": "presets/to_nowhere" } ] })",
                          "presets/to_nowhere.json:1:", "no object or component has id \"gaol\" (did you mean \"goal\"?)"},
        PlacedProblemCase{"DuplicateIdOfAUse",
                          R"({ "name": "A", "components": [ { "preset": "presets/fast_mover", "id": "goal" } ] })",
                          "Level.json:1:", "duplicate id \"goal\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases above check the line but not the column. On the second line two spaces, "fields", a
// colon and the brace take up the first 14 columns with their spacing, so the quote that opens
// "sped" is at column 15: the problem points at the key and not at its value.
TEST_F(ScenePresetsTest, AProblemInAPresetIsPlacedAtItsLineAndColumn) {
    // Registered again here, because the fixture's SetUp adds only the two good presets.
    scenes->addPrefab("presets/misspelt", "{ \"component\": { \"type\": \"Mover\",\n  \"fields\": { \"sped\": 1 } } }");
    EXPECT_FALSE(load(R"({ "name": "A", "components": [ { "preset": "presets/misspelt" } ] })"));
    EXPECT_NE(problems().find("presets/misspelt.json:2:15: component.fields.sped"), std::string::npos) << problems();
}

}  // namespace
