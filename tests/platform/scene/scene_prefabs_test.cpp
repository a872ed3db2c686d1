// Prefabs: a scene object names a prefab file, and the prefab's subtree is built in its place with the
// instance's ids, parameters and overrides; prefabs nest; problems inside one name its file and the instance.
#include "scene_test_types.h"

#include "platform/scene/world_hash.h"

using namespace mg;
using namespace mg::scene_test;

namespace {

// A small panel: a root with a mover that follows its own child, a counter and a button bound to an outside
// counter given as the parameter "owner".
constexpr const char* kPanel = R"({
  "parameters": { "owner": "the object whose Counter the button presses" },
  "root": { "id": "panel", "name": "Panel", "components": [ { "type": "Mover", "fields": { "speed": 2, "target": {"ref": "knob"} } } ],
    "children": [
      { "id": "knob", "name": "Knob", "position": [1, 2, 3], "components": [ { "type": "Counter", "id": "knobCounter" } ] },
      { "name": "Button", "components": [ { "type": "Panel", "fields": { "onClick": [ { "target": {"ref": "$owner"}, "operation": "Press" } ] } } ] }
    ] }
})";

// A prefab with a panel inside: the owner goes through, and the inner knob is overridden by path.
constexpr const char* kDialog = R"({
  "parameters": { "owner": "" },
  "root": { "id": "dialog", "name": "Dialog", "children": [
    { "prefab": "prefabs/panel", "id": "inner", "parameters": { "owner": {"ref": "$owner"} },
      "overrides": { "Knob": { "position": [9, 9, 9] } } },
    { "name": "Pointer", "components": [ { "type": "Mover", "fields": { "target": {"ref": "inner.knob"} } } ] }
  ] }
})";

// Registers both prefabs under the names by which scene text asks for them, so a test only writes
// the objects of its scene and passes them to load. Texts are kept in memory, but problems place
// them in files made from the name, such as prefabs/panel.json.
class ScenePrefabsTest : public ObjectsSceneFixture {
protected:
    void SetUp() override {
        ObjectsSceneFixture::SetUp();
        scenes->addPrefab("prefabs/panel", kPanel);
        scenes->addPrefab("prefabs/dialog", kDialog);
    }
};

// Two instances of one prefab stand side by side, which would expose a reference or value shared
// between them. Both contain an object with the id "knob", and both are given the same outside
// object as their "owner".
TEST_F(ScenePrefabsTest, AnInstanceBuildsThePrefabWithItsInternalReferencesInside) {
    ASSERT_TRUE(load(R"({ "name": "Owner", "id": "owner", "components": [ { "type": "Counter" } ] },
                        { "prefab": "prefabs/panel", "id": "p1", "parameters": { "owner": {"ref": "owner"} } },
                        { "prefab": "prefabs/panel", "id": "p2", "name": "Second", "position": [5, 0, 0],
                          "parameters": { "owner": {"ref": "owner"} } })"))
        << problems();
    // The first instance gives no name and keeps the prefab root's "Panel"; the second gives its
    // own, which is how the two are told apart here.
    GameObject* first = world.find("Panel");
    GameObject* second = world.find("Second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Child 0 is the Knob and child 1 the Button, in the order the prefab lists them.
    EXPECT_EQ(first->getComponent<Mover>()->target.get(), first->child(0)) << "each instance's reference stays inside it";
    EXPECT_EQ(second->getComponent<Mover>()->target.get(), second->child(0));
    EXPECT_FLOAT_EQ(second->localPose().position.x, 5.0f);
    // The pose is local to the parent, so the Knob keeps y = 2 from [1, 2, 3] although its root
    // was moved to x = 5.
    EXPECT_FLOAT_EQ(second->child(0)->localPose().position.y, 2.0f) << "the prefab's own values stay";

    Counter* owner = world.find("Owner")->getComponent<Counter>();
    // Runs the first onClick entry of each Button directly, without a click. Its target was
    // written as "$owner" in the prefab and has become the Owner's Counter.
    callPersistent(second->child(1)->getComponent<Panel>()->onClick[0], nullptr, world, "the panel's button");
    callPersistent(first->child(1)->getComponent<Panel>()->onClick[0], nullptr, world, "the panel's button");
    // One press from each instance gives 2; a parameter bound in only one of them would leave 1.
    EXPECT_EQ(owner->presses, 2) << "the parameter reaches the object outside both instances";
}

// Override keys are paths of object names, not ids: the empty path is the instance's root and
// "Knob" is the child below it. One entry can change the object itself, change fields of
// components it already has, and add components and children.
TEST_F(ScenePrefabsTest, OverridesChangeFieldsPoseFlagsAndAddComponentsAndChildren) {
    ASSERT_TRUE(load(R"({ "name": "Owner", "id": "owner", "components": [ { "type": "Counter" } ] },
                        { "prefab": "prefabs/panel", "id": "p1", "parameters": { "owner": {"ref": "owner"} },
                          "overrides": {
                            "": { "components": { "Mover": { "speed": 7, "target": {"ref": "owner"} } } },
                            "Knob": { "active": false, "tag": "Knob", "components": { "Counter": { "enabled": false, "presses": 3 } },
                                      "addComponents": [ { "type": "Hooks", "fields": { "label": "added" } } ],
                                      "addChildren": [ { "name": "Extra", "id": "extra" } ] } } },
                        { "name": "Reader", "components": [ { "type": "Mover", "fields": { "target": {"ref": "p1.knob"}, "leader": {"ref": "p1"} } } ] })"))
        << problems();
    GameObject* panel = world.find("Panel");
    // Reached through its parent, because the override switches this object off and the test
    // should not depend on how find treats inactive objects.
    GameObject* knob = panel->child(0);
    EXPECT_FLOAT_EQ(panel->getComponent<Mover>()->speed, 7.0f);
    // The id "owner" belongs to the scene, not to the prefab. It works here without a parameter
    // because the override is scene text; the same reference inside the prefab file would be a
    // problem.
    EXPECT_EQ(panel->getComponent<Mover>()->target.get(), world.find("Owner")) << "an override's reference is read where it is written";
    EXPECT_FALSE(knob->activeSelf());
    EXPECT_EQ(knob->tag(), "Knob");
    EXPECT_FALSE(knob->getComponent<Counter>()->enabled());
    EXPECT_EQ(knob->getComponent<Counter>()->presses, 3);
    // Position is absent from the override, so z is still the 3 of the prefab's [1, 2, 3].
    EXPECT_FLOAT_EQ(knob->localPose().position.z, 3.0f) << "values the override does not name stay the prefab's";
    ASSERT_NE(knob->getComponent<Hooks>(), nullptr);
    EXPECT_EQ(knob->getComponent<Hooks>()->label, "added");
    // The prefab's Knob has no children of its own, so the added one is the only one and stands at
    // index 0.
    ASSERT_EQ(knob->childCount(), 1u);
    EXPECT_EQ(knob->child(0)->name(), "Extra");

    // The Reader is an ordinary scene object, and it reaches into the instance by id: "knob"
    // inside instance "p1" is "p1.knob".
    const Mover* reader = world.find("Reader")->getComponent<Mover>();
    EXPECT_EQ(reader->target.get(), knob) << "an id inside an instance is the instance's id, a dot, and the id";
    // Here "p1" names an object while leader holds a component, so the reference ends at the Mover
    // on that object.
    EXPECT_EQ(reader->leader.get(), panel->getComponent<Mover>()) << "the prefab root's id is the instance's id";
}

// The owner passes through two levels: the scene gives it to "d", the dialog gives its own
// "$owner" to "inner", and the panel's button uses it. Two sets of overrides also meet on the same
// panel, one written in the dialog and one in the scene.
TEST_F(ScenePrefabsTest, PrefabsNestAndPassTheirParametersOn) {
    ASSERT_TRUE(load(R"({ "name": "Owner", "id": "owner", "components": [ { "type": "Counter" } ] },
                        { "prefab": "prefabs/dialog", "id": "d", "parameters": { "owner": {"ref": "owner"} },
                          "overrides": { "Panel": { "components": { "Mover": { "speed": 4 } } } } })"))
        << problems();
    GameObject* dialog = world.find("Dialog");
    // The dialog's first child is the root of the inner instance and carries the panel's name, so
    // the scene's override path is "Panel" and not the id "inner".
    GameObject* panel = dialog->child(0);
    EXPECT_EQ(panel->name(), "Panel");
    // The panel has the Knob at x = 1 and the dialog's override moves it to 9. The scene's own
    // override does not mention the Knob, so it must not undo this.
    EXPECT_FLOAT_EQ(panel->child(0)->localPose().position.x, 9.0f) << "the inner instance's override";
    EXPECT_FLOAT_EQ(panel->getComponent<Mover>()->speed, 4.0f) << "the outer override, through the inner instance";
    // The Pointer is written in the dialog and names the knob as "inner.knob", the form a scene
    // uses for an instance of its own.
    EXPECT_EQ(dialog->child(1)->getComponent<Mover>()->target.get(), panel->child(0));
    callPersistent(panel->child(1)->getComponent<Panel>()->onClick[0], nullptr, world, "the panel's button");
    EXPECT_EQ(world.find("Owner")->getComponent<Counter>()->presses, 1);
}

// The written-out scene has the Knob's position already replaced and the parameter already filled
// in. Its ids differ, "knob" against "p1.knob", and the Counter's id is left out, so equal hashes
// also mean that ids do not count towards the hash.
TEST_F(ScenePrefabsTest, AnInstanceBuildsTheSameWorldAsTheSubtreeWrittenOut) {
    ASSERT_TRUE(load(R"({ "name": "Owner", "id": "owner", "components": [ { "type": "Counter" } ] },
                        { "prefab": "prefabs/panel", "id": "p1", "parameters": { "owner": {"ref": "owner"} },
                          "overrides": { "Knob": { "position": [0, 0, 1] } } })"))
        << problems();
    // Taken as a plain number before the second scene is built, so it describes the instanced
    // world alone.
    const std::uint64_t instanced = worldHash(world);
    EXPECT_EQ(instanced, hashOfWrittenOutScene(R"({"scene": "Level", "objects": [
      { "name": "Owner", "id": "owner", "components": [ { "type": "Counter" } ] },
      { "id": "panel", "name": "Panel", "components": [ { "type": "Mover", "fields": { "speed": 2, "target": {"ref": "knob"} } } ],
        "children": [
          { "id": "knob", "name": "Knob", "position": [0, 0, 1], "components": [ { "type": "Counter" } ] },
          { "name": "Button", "components": [ { "type": "Panel", "fields": { "onClick": [ { "target": {"ref": "owner"}, "operation": "Press" } ] } } ] } ] } ]})"));
}

// Takes the two good prefabs from ScenePrefabsTest and one case at a time from the list below. A
// case gives its name, the objects to add to the scene, the place the problem must name and the
// message it must contain.
class ScenePrefabProblems : public ScenePrefabsTest, public ::testing::WithParamInterface<PlacedProblemCase> {};

TEST_P(ScenePrefabProblems, TheSceneDoesNotLoadAndTheProblemNamesItsPlace) {
    const PlacedProblemCase& c = GetParam();
    // The three prefabs with problems are registered in every case, though only the cases that
    // name them build them. This one misspells a field of Mover.
    scenes->addPrefab("prefabs/broken", R"({ "root": { "name": "Broken", "components": [ { "type": "Mover", "fields": { "sped": 1 } } ] } })");
    // The root is an instance of the same prefab, so building it would never end unless the
    // repeated name is noticed.
    scenes->addPrefab("prefabs/loop", R"({ "root": { "prefab": "prefabs/loop", "id": "again" } })");
    // The scene does have an "owner", but a prefab's plain reference is looked up only inside the
    // prefab, and the message points to parameters instead.
    scenes->addPrefab("prefabs/outside", R"({ "root": { "name": "Outside", "components": [ { "type": "Mover", "fields": { "target": {"ref": "owner"} } } ] } })");
    // The Owner comes first, so that the cases have a real id to refer to and a valid object
    // stands before the problem.
    EXPECT_FALSE(load(std::string(R"({ "name": "Owner", "id": "owner", "components": [ { "type": "Counter" } ] }, )") + c.objects));
    const std::string all = problems();
    // Place and message are looked for separately, so the column and the path between them are not
    // fixed by these cases.
    EXPECT_NE(all.find(c.where), std::string::npos) << all;
    EXPECT_NE(all.find(c.message), std::string::npos) << all;
    // The Owner has no problem of its own; its absence shows that a scene is taken whole or not at
    // all.
    EXPECT_EQ(world.find("Owner"), nullptr) << "nothing of the scene is kept";
}

// Problems in how an instance is written are placed in Level.json; those inside a prefab are
// placed in the prefab's file. Near misses get a suggestion, such as "Knbo" for "Knob". In the
// duplicate case, instance "p" already gives its child the id "p.knob", so a scene object with
// that id clashes. The first text of each case becomes the end of the test's name, so it must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    EachKind, ScenePrefabProblems,
    ::testing::Values(
        PlacedProblemCase{"UnknownPrefab", R"({ "prefab": "prefabs/panle", "id": "p" })", "Level.json:1:",
                          "no prefab named \"prefabs/panle\" (did you mean \"prefabs/panel\"?)"},
        PlacedProblemCase{"MissingInstanceId", R"({ "prefab": "prefabs/panel", "parameters": { "owner": {"ref": "owner"} } })",
                          "Level.json:1:", "missing key \"id\""},
        PlacedProblemCase{"ParameterNotGiven", R"({ "prefab": "prefabs/panel", "id": "p" })", "Level.json:1:",
                          "instance \"p\" of prefab \"prefabs/panel\" does not give the parameter \"owner\""},
        PlacedProblemCase{"UnknownParameter",
                          R"({ "prefab": "prefabs/panel", "id": "p", "parameters": { "owner": {"ref": "owner"}, "ownr": {"ref": "owner"} } })",
                          "Level.json:1:", "has no parameter \"ownr\" (did you mean \"owner\"?)"},
        PlacedProblemCase{"ParameterToNowhere", R"({ "prefab": "prefabs/panel", "id": "p", "parameters": { "owner": {"ref": "ownr"} } })",
                          "Level.json:1:", "the parameter \"owner\" of instance \"p\": no object or component has id \"ownr\" (did you mean \"owner\"?)"},
        PlacedProblemCase{"BadOverridePath",
                          R"({ "prefab": "prefabs/panel", "id": "p", "parameters": { "owner": {"ref": "owner"} }, "overrides": { "Knbo": { "active": false } } })",
                          "Level.json:1:", "instance \"p\" of prefab \"prefabs/panel\": no object \"Knbo\" under \"Panel\" (did you mean \"Knob\"?)"},
        PlacedProblemCase{"BadOverrideField",
                          R"({ "prefab": "prefabs/panel", "id": "p", "parameters": { "owner": {"ref": "owner"} }, "overrides": { "Knob": { "components": { "Counter": { "pressed": 1 } } } } })",
                          "Level.json:1:", "Counter has no field \"pressed\" (did you mean \"presses\"?)"},
        PlacedProblemCase{"OverrideOfAMissingComponent",
                          R"({ "prefab": "prefabs/panel", "id": "p", "parameters": { "owner": {"ref": "owner"} }, "overrides": { "Knob": { "components": { "Mover": { "speed": 1 } } } } })",
                          "Level.json:1:", "\"Knob\" has no Mover component"},
        PlacedProblemCase{"ProblemInsideThePrefabNamesTheInstance", R"({ "prefab": "prefabs/broken", "id": "b" })",
                          "prefabs/broken.json:1:", "Mover has no field \"sped\" (did you mean \"speed\"?) (in instance \"b\" of prefab \"prefabs/broken\" at Level.json:1)"},
        PlacedProblemCase{"ReferenceOutOfThePrefab", R"({ "prefab": "prefabs/outside", "id": "o" })", "prefabs/outside.json:1:",
                          "a reference to an object outside the prefab is one of its parameters"},
        PlacedProblemCase{"PrefabInstancingItself", R"({ "prefab": "prefabs/loop", "id": "l" })", "prefabs/loop.json:1:",
                          "prefab \"prefabs/loop\" instances itself (prefabs/loop -> prefabs/loop)"},
        PlacedProblemCase{"DuplicateIdAcrossInstances",
                          R"({ "prefab": "prefabs/panel", "id": "p", "parameters": { "owner": {"ref": "owner"} } }, { "name": "Clash", "id": "p.knob" })",
                          "Level.json:1:", "duplicate id \"p.knob\" (first given to root.children[0] at prefabs/panel.json:"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
