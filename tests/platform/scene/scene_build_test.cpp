// A valid scene file builds the tree it describes: objects, poses, components, field values and references.
#include "scene_test_types.h"

#include "platform/scene/scene_builder.h"

using namespace mg;
using namespace mg::scene_test;

namespace {

// Builds a scene from text and compares the live tree with it, from object order and poses to
// field values and references. The fixture gives the text to the scene provider and loads it by
// name; the last test parses and builds by hand, to see the roots before they are activated.
// References are written as ids and become links to live objects, so they may point forward,
// backward or at the object that holds them. The fixture's root belongs to the loaded scene and
// must not be used after another load.
constexpr const char* kLevel = R"({
  "scene": "Level",
  "objects": [
    { "id": "root", "name": "Root", "tag": "LevelManager", "layer": 3,
      "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [
        { "type": "Mover", "id": "rootMover", "fields": {
            "speed": 2.5, "laps": 3, "loop": true, "label": "main", "offset": [0.5, 0, -1],
            "turn": [0, 0, 0.7071068, 0.7071068], "tint": "#ff8000", "gait": "Run", "stops": [4, 5, 6],
            "target": {"ref": "door"}, "leader": {"ref": "carMover"}, "ride": {"ref": "car"},
            "route": [ {"name": "a", "wait": 1.5, "at": {"ref": "door"}}, {"name": "b"} ] } },
        { "type": "Marker", "enabled": false }
      ],
      "children": [
        { "id": "door", "name": "Door", "active": false, "position": [0, 0, 5] },
        { "id": "car", "name": "Car", "rotation": [0, 0, 0, 2],
          "components": [ { "type": "Mover", "id": "carMover", "fields": { "target": null } },
                          { "type": "Car", "fields": { "mass": 1200, "seats": 4 } } ],
          "children": [ { "name": "Wheel" } ] }
      ] },
    { "name": "Second",
      "components": [ { "type": "Spawner", "fields": {
          "points": [ {"ref": "door"}, {"ref": "car"} ], "marker": {"ref": "root"} } } ] }
  ]
})";

class SceneBuildTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scenes->add("Level", kLevel);
        ASSERT_TRUE(world.loadSceneNow("Level")) << world.log().lines().back().text;
        // at() throws on an empty list, so a scene without roots fails here rather than at a bad
        // pointer.
        root = world.roots().at(0);
    }
    GameObject* root = nullptr;
};

TEST_F(SceneBuildTest, RootsAndChildrenKeepTheFileOrder) {
    ASSERT_EQ(world.roots().size(), 2u);
    EXPECT_EQ(world.roots()[0]->name(), "Root");
    EXPECT_EQ(world.roots()[1]->name(), "Second");
    ASSERT_EQ(root->childCount(), 2u);
    EXPECT_EQ(root->child(0)->name(), "Door");
    EXPECT_EQ(root->child(1)->name(), "Car");
    ASSERT_EQ(root->child(1)->childCount(), 1u);
    EXPECT_EQ(root->child(1)->child(0)->name(), "Wheel");
    EXPECT_EQ(world.activeSceneName(), "Level");
}

TEST_F(SceneBuildTest, NamesTagsLayersAndActiveFlagsAreSetAndMissingOnesTakeDefaults) {
    EXPECT_EQ(root->tag(), "LevelManager");
    EXPECT_EQ(root->layer(), 3);
    EXPECT_TRUE(root->activeInHierarchy());
    GameObject* door = root->findChild("Door");
    EXPECT_FALSE(door->activeSelf());
    EXPECT_FALSE(door->activeInHierarchy());
    // A slash descends a level, so this finds Wheel under Car. Wheel has only a name in the file,
    // so its tag, layer and active flag are the defaults.
    GameObject* wheel = root->findChild("Car/Wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->tag(), "Untagged");
    EXPECT_EQ(wheel->layer(), 0);
    EXPECT_TRUE(wheel->activeInHierarchy());
}

TEST_F(SceneBuildTest, PosesAreLocalToTheParent) {
    EXPECT_EQ(root->localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(root->localScale(), Vec3(2, 2, 2));
    // The rotations are compared through the turn that leads from one to the other, whose angle is
    // zero when they agree.
    EXPECT_NEAR(glm::angle(root->localRotation() * glm::inverse(quatFromEuler(Vec3(0, 90, 0)))), 0.0f, 1e-5f);
    GameObject* door = root->findChild("Door");
    EXPECT_EQ(door->localPosition(), Vec3(0, 0, 5));
    // Yaw 90 turns +Z toward +X; the parent's scale 2 doubles the offset.
    const Vec3 world = door->position();
    // Door's local (0, 0, 5) becomes (0, 0, 10) by the scale, (10, 0, 0) by the turn and (11, 2,
    // 3) after adding Root's position.
    EXPECT_NEAR(world.x, 11.0f, 1e-4f);
    EXPECT_NEAR(world.y, 2.0f, 1e-4f);
    EXPECT_NEAR(world.z, 3.0f, 1e-4f);
    GameObject* wheel = root->findChild("Car/Wheel");
    EXPECT_EQ(wheel->localPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(wheel->localScale(), Vec3(1, 1, 1));
    // A quaternion given unnormalised is normalised.
    const Quat carTurn = root->findChild("Car")->localRotation();
    // The file gives [0, 0, 0, 2] with w last; divided by its length 2 it is the identity.
    EXPECT_NEAR(carTurn.w, 1.0f, 1e-6f);
}

TEST_F(SceneBuildTest, ComponentsAreAddedInOrderWithTheirEnabledFlag) {
    ASSERT_EQ(root->components().size(), 2u);
    EXPECT_EQ(root->components()[0]->className(), "Mover");
    EXPECT_EQ(root->components()[1]->className(), "Marker");
    EXPECT_TRUE(root->components()[0]->enabled());
    EXPECT_FALSE(root->components()[1]->enabled());
    EXPECT_TRUE(root->components()[1]->isCreated()) << "a disabled component is still created";
}

TEST_F(SceneBuildTest, FieldValuesAreReadThroughTheirCodecs) {
    const Mover* m = root->getComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->laps, 3);
    EXPECT_TRUE(m->loop);
    EXPECT_EQ(m->label, "main");
    EXPECT_EQ(m->offset, Vec3(0.5f, 0, -1));
    EXPECT_NEAR(m->turn.z, 0.7071068f, 1e-6f);
    EXPECT_FLOAT_EQ(m->tint.r, 1.0f);
    // The colour #ff8000 holds its channels as hexadecimal bytes: ff is 255 and gives 1, 80 is 128
    // and gives 128/255, about 0.502.
    EXPECT_NEAR(m->tint.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(m->gait, Gait::Run);
    EXPECT_EQ(m->stops, (std::vector<int>{4, 5, 6}));
    ASSERT_EQ(m->route.size(), 2u);
    EXPECT_EQ(m->route[0].name, "a");
    EXPECT_FLOAT_EQ(m->route[0].wait, 1.5f);
    EXPECT_EQ(m->route[1].name, "b");
    const Car* car = root->findChild("Car")->getComponent<Car>();
    EXPECT_FLOAT_EQ(car->mass, 1200.0f) << "an inherited field";
    EXPECT_EQ(car->seats, 4);
}

TEST_F(SceneBuildTest, ReferencesResolveToObjectsAndComponents) {
    GameObject* door = root->findChild("Door");
    GameObject* carObject = root->findChild("Car");
    const Mover* m = root->getComponent<Mover>();
    EXPECT_EQ(m->target.get(), door);
    EXPECT_EQ(m->leader.get(), carObject->getComponent<Mover>()) << "a component id";
    // The id "car" names the object, and the field's type picks what is taken from it: here its
    // Car component, although a Mover comes first, while points[1] below gets the object itself.
    EXPECT_EQ(m->ride.get(), carObject->getComponent<Car>()) << "an object id: its first component of the class";
    EXPECT_EQ(m->route[0].at.get(), door) << "a reference inside a value struct";
    EXPECT_FALSE(carObject->getComponent<Mover>()->target.assigned()) << "null clears a reference";
    const Spawner* s = world.roots()[1]->getComponent<Spawner>();
    ASSERT_EQ(s->points.size(), 2u);
    EXPECT_EQ(s->points[0].get(), door);
    EXPECT_EQ(s->points[1].get(), carObject);
    // Marker is the second component of Root and is disabled, which does not keep a reference from
    // finding it.
    EXPECT_EQ(s->marker.get(), root->getComponent<Marker>());
}

TEST_F(SceneBuildTest, ReferencesReachObjectsLaterInTheFile) {
    // "leader" on Root points at a component declared further down; "points" on Second point back up.
    const Mover* m = root->getComponent<Mover>();
    EXPECT_TRUE(m->leader.alive());
    EXPECT_TRUE(world.roots()[1]->getComponent<Spawner>()->points[0].alive());
}

TEST_F(SceneBuildTest, AReferenceToAComponentAddedLaterToTheSameObjectResolves) {
    // The object is there when its Mover is read, its Car not yet: the reference waits until everything exists.
    scenes->add("Garage", R"({"scene": "Garage", "objects": [
      { "id": "bay", "name": "Bay", "components": [
          { "type": "Mover", "fields": { "ride": {"ref": "bay"}, "target": {"ref": "bay"} } },
          { "type": "Car", "fields": { "seats": 5 } } ] } ]})");
    ASSERT_TRUE(world.loadSceneNow("Garage")) << world.log().lines().back().text;
    // The load has replaced Level, so the first root is now Bay and the fixture's root must be
    // left alone.
    GameObject* bay = world.roots().at(0);
    const Mover* m = bay->getComponent<Mover>();
    EXPECT_EQ(m->ride.get(), bay->getComponent<Car>());
    EXPECT_EQ(m->target.get(), bay);
}

TEST_F(SceneBuildTest, ReloadingBuildsAFreshCopyFromTheCachedDocument) {
    const auto doc = scenes->document("Level");
    // The id is read before the reload because root does not outlive it; the copy has the same
    // names but a new id.
    const HandleId before = root->handleId();
    ASSERT_TRUE(world.loadSceneNow("Level"));
    EXPECT_EQ(scenes->document("Level"), doc);
    ASSERT_EQ(world.roots().size(), 2u);
    EXPECT_NE(world.roots()[0]->handleId(), before);
    // The new Mover has to point at the new Door; a link kept from the first build would lead into
    // the old tree.
    EXPECT_EQ(world.roots()[0]->getComponent<Mover>()->target.get(), world.roots()[0]->findChild("Door"));
}

TEST(SceneObjectCount, CountsObjectsChildrenAndTemplates) {
    InMemorySceneProvider scenes;
    scenes.add("Level", kLevel);
    // Root, Door, Car, Wheel and Second make 5. The second text also gives 5: A and B, plus T, U
    // and V from the templates.
    EXPECT_EQ(scenes.objectCountHint("Level"), 5u);
    scenes.add("WithTemplates", R"({"scene": "WithTemplates", "objects": [{"name": "A", "children": [{"name": "B"}]}],
                                    "templates": [{"name": "T", "children": [{"name": "U"}, {"name": "V"}]}]})");
    EXPECT_EQ(scenes.objectCountHint("WithTemplates"), 5u);
}

TEST(SceneBuildDirect, BuildsStagedRootsThatRunNoHookUntilActivated) {
    // The journal is shared between tests, so earlier entries are removed before this test
    // compares it exactly.
    journal().clear();
    World world;
    const auto doc = SceneDocument::parse("Direct.json", "Direct", R"({"scene": "Direct", "objects": [
        {"name": "A", "components": [{"type": "Hooks", "fields": {"label": "a"}}]}]})");
    SceneBuild build = buildScene(world, *doc);
    ASSERT_TRUE(build.ok()) << joinProblems(build.problems);
    ASSERT_EQ(build.roots.size(), 1u);
    EXPECT_FALSE(build.roots[0]->activeInHierarchy());
    EXPECT_TRUE(journal().empty());
    // Building has already read the fields, so the hook that runs on activation finds its label:
    // the entry is a:created, with the a from the file.
    world.activateStaged(*build.roots[0]);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:created"}));
}

}  // namespace
