// The world hash: equal for equal states however they were reached, different when anything it covers changes.
#include "scene_test_types.h"

#include "platform/scene/world_hash.h"

#include <functional>
#include <limits>

using namespace mg;
using namespace mg::scene_test;

namespace {

// Both children of Root are there to be told apart: index 0 is A, and index 1 is B, which the
// Mover's target names by id. Other is the second root and starts inactive, so a test can switch
// it on. The route holds a single entry, which gives the struct list case a value to edit.
constexpr const char* kScene = R"({"scene": "Level", "objects": [
  {"id": "root", "name": "Root", "tag": "LevelManager", "position": [1, 2, 3], "rotation": [0, 30, 0],
   "components": [{"type": "Mover", "fields": {"speed": 2, "target": {"ref": "b"}, "route": [{"name": "w", "wait": 1}]}}],
   "children": [{"id": "a", "name": "A"}, {"id": "b", "name": "B", "components": [{"type": "Car"}]}]},
  {"name": "Other", "active": false}]})";

class WorldHashTest : public SceneFixture {
protected:
    // The base setup runs first, and the scene text is registered before the load that asks for it
    // by name. A failed load is fatal here, so no test body runs against a world without roots.
    void SetUp() override {
        SceneFixture::SetUp();
        scenes->add("Level", kScene);
        ASSERT_TRUE(world.loadSceneNow("Level"));
    }
    // Needs the loaded scene: roots keep the order of the scene's list, so index 0 is the object
    // that carries the Mover.
    GameObject& root() { return *world.roots()[0]; }
};

TEST_F(WorldHashTest, TwoWorldsBuiltFromTheSameSceneHashTheSame) {
    World other;
    other.setSceneProvider(scenes);
    ASSERT_TRUE(other.loadSceneNow("Level"));
    // The two worlds hand out different handles for the same object, so the equal hashes below
    // show that handles do not enter the hash.
    EXPECT_NE(other.roots()[0]->handleId(), root().handleId());
    EXPECT_EQ(worldHash(other), worldHash(world));
    // Both worlds take the same number of equal steps, so their clocks and moved objects must
    // still agree afterwards.
    world.stepFrames(10, kFrame);
    other.stepFrames(10, kFrame);
    EXPECT_EQ(worldHash(other), worldHash(world));
}

TEST_F(WorldHashTest, TheHashIsStableWhileNothingChanges) { EXPECT_EQ(worldHash(world), worldHash(world)); }

TEST_F(WorldHashTest, EveryCoveredPartOfTheStateChangesTheHash) {
    // Each entry makes one small edit to a loaded world. The frame case steps by zero seconds, so
    // its difference cannot come from elapsed time, while the time case steps by a real frame.
    const struct {
        const char* what;
        std::function<void(World&, GameObject&)> change;
    } cases[] = {
        {"name", [](World&, GameObject& r) { r.setName("Root2"); }},
        {"tag", [](World&, GameObject& r) { r.setTag("Untagged"); }},
        {"layer", [](World&, GameObject& r) { r.setLayer(5); }},
        {"active flag", [](World&, GameObject& r) { r.child(0)->setActive(false); }},
        {"inactive object's own flag", [](World& w, GameObject&) { w.roots()[1]->setActive(true); }},
        {"position", [](World&, GameObject& r) { r.setLocalPosition(Vec3(1, 2, 3.001f)); }},
        {"rotation", [](World&, GameObject& r) { r.setLocalEulerAngles(Vec3(0, 31, 0)); }},
        {"scale", [](World&, GameObject& r) { r.setLocalScale(Vec3(1, 1, 2)); }},
        {"child order", [](World&, GameObject& r) { r.child(1)->setSiblingIndex(0); }},
        {"parent", [](World&, GameObject& r) { r.child(1)->setParent(r.child(0), false); }},
        {"field value", [](World&, GameObject& r) { r.getComponent<Mover>()->speed = 2.5f; }},
        {"value inside a struct list", [](World&, GameObject& r) { r.getComponent<Mover>()->route[0].wait = 2; }},
        {"reference target", [](World&, GameObject& r) { r.getComponent<Mover>()->target.reset(r.child(0)); }},
        {"enabled flag", [](World&, GameObject& r) { r.getComponent<Mover>()->setEnabled(false); }},
        {"added component", [](World&, GameObject& r) { r.child(0)->addComponent<Marker>(); }},
        {"new object", [](World& w, GameObject&) { w.createObject("New"); }},
        {"frame", [](World& w, GameObject&) { w.step(0); }},
        {"time", [](World& w, GameObject&) { w.step(kFrame); }},
        {"time scale", [](World& w, GameObject&) { w.setTimeScale(0.5f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps the edits apart, so one change can neither hide nor
        // cancel another.
        World fresh;
        fresh.setSceneProvider(scenes);
        ASSERT_TRUE(fresh.loadSceneNow("Level"));
        const std::uint64_t before = worldHash(fresh);
        c.change(fresh, *fresh.roots()[0]);
        EXPECT_NE(worldHash(fresh), before);
    }
}

TEST_F(WorldHashTest, DifferencesBelowTheRoundingAndTheQuaternionSignDoNotCount) {
    const std::uint64_t before = worldHash(world);
    // Floats near 3 lie about 2.4e-7 apart, so adding 1e-6 really stores a new z. The hash must
    // round it away, yet still notice the step from 3 to 3.001 made in the test above.
    root().setLocalPosition(root().localPosition() + Vec3(0, 0, 1e-6f));
    root().getComponent<Mover>()->speed = 2.000001f;
    const Quat q = root().localRotation();
    // A quaternion and its negation describe the same rotation. For 30 degrees about y that is
    // roughly (0.966, 0, 0.259, 0) and (-0.966, 0, -0.259, 0), which must hash alike.
    root().setLocalRotation(Quat(-q.w, -q.x, -q.y, -q.z));
    EXPECT_EQ(worldHash(world), before);
}

TEST_F(WorldHashTest, ReferencesHashByWhereTheTargetIsNotByHandle) {
    // Two objects with the same name: pointing at the second one is not the same as pointing at the first.
    root().child(0)->setName("B");
    // Both children are now called B and the target is still the second one, so a hash that used
    // only the target's name could not see the switch made next.
    const std::uint64_t atSecond = worldHash(world);
    root().getComponent<Mover>()->target.reset(root().child(0));
    EXPECT_NE(worldHash(world), atSecond);
}

TEST_F(WorldHashTest, FieldsReadFromMemoryHashAsTheirSceneFormDoes) {
    // Recordings made before keep replaying: the fast encoding must give the JSON encoding's hash for every
    // plain field type, whatever the values.
    Mover& mover = *root().getComponent<Mover>();
    // The edits pile up on one Mover, and the empty first entry compares the encodings on the
    // scene as loaded. The label is built with an explicit length to keep the text after its
    // embedded nul. NaN and infinity come last because they overwrite the speed.
    const std::function<void()> changes[] = {
        [] {},
        [&] { mover.speed = -7.25f; },
        [&] { mover.laps = -3; },
        [&] { mover.loop = !mover.loop; },
        [&] { mover.label = std::string("a label\0with a nul", 19); },
        [&] { mover.offset = Vec3(0.5f, -1e9f, 3.00004f); },
        [&] { mover.turn = Quat(-0.5f, 0.5f, -0.5f, 0.5f); },
        [&] { mover.tint = Color{0.1f, 0.2f, 0.3f, 0.4f}; },
        [&] { mover.speed = std::numeric_limits<float>::quiet_NaN(); },
        [&] { mover.speed = -std::numeric_limits<float>::infinity(); },
    };
    std::uint64_t previous = 0;
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        const std::uint64_t binary = worldHash(world, HashEncoding::Binary);
        EXPECT_EQ(binary, worldHash(world, HashEncoding::Json));
        // Agreement alone would also hold if both encodings skipped a field, so each edit must
        // move the hash away from the round before. The first round is compared with 0.
        EXPECT_NE(binary, previous);
        previous = binary;
    }
}

TEST_F(WorldHashTest, EveryPlainFieldTypeChangesTheHash) {
    // Each entry touches one field of a newly loaded Mover. The rotation has unit length, since
    // 0.8 squared plus 0.6 squared is 1, so it stays a valid rotation.
    const struct {
        const char* what;
        std::function<void(Mover&)> change;
    } cases[] = {
        {"int", [](Mover& m) { m.laps += 1; }},
        {"bool", [](Mover& m) { m.loop = !m.loop; }},
        {"string", [](Mover& m) { m.label += "x"; }},
        {"vec3", [](Mover& m) { m.offset.y += 0.01f; }},
        {"rotation", [](Mover& m) { m.turn = Quat(0.8f, 0.6f, 0, 0); }},
        {"color", [](Mover& m) { m.tint.a = 0.5f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World fresh;
        fresh.setSceneProvider(scenes);
        ASSERT_TRUE(fresh.loadSceneNow("Level"));
        const std::uint64_t before = worldHash(fresh);
        c.change(*fresh.roots()[0]->getComponent<Mover>());
        EXPECT_NE(worldHash(fresh), before);
    }
}

}  // namespace
