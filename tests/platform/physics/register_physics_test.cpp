// Scenes author colliders, rigidbodies and character controllers through the registry.
#include "physics_fixture.h"

#include "platform/physics/layer_mask.h"
#include "platform/scene/field_json.h"
#include "tests/support/registration.h"

using namespace mg;
using namespace mg::test;

namespace {

// Reads authored values into a component, field by field, as the scene loader does.
void author(Component& c, const Json& values) {
    NoReferences ctx;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const FieldInfo* f = c.classInfo().field(it.key());
        // A fatal assertion returns from author only, not from the test that called it: an unknown
        // field is reported, the values after it are skipped, and the test goes on to its own
        // checks.
        ASSERT_NE(f, nullptr) << it.key();
        // ownerOf, where a field has one, turns the component pointer into the address the field
        // is read into; otherwise the component itself is the target.
        readField(*f, f->ownerOf ? f->ownerOf(&c) : &c, it.value(), ctx);
    }
}

class Authoring : public PhysicsTest {};

TEST_F(Authoring, ColliderFieldsReadFromSceneValues) {
    GameObject& o = world.createObject("Ramp");
    auto& c = o.addComponent<Collider>();
    author(c, Json::parse(R"({"shape": "Mesh", "center": [0, 1, 0], "size": [2, 3, 4], "radius": 0.25,
                              "height": 1.5, "isTrigger": true, "isStatic": true,
                              "meshVertices": [[0,0,0], [1,0,0], [0,0,1]]})"));
    EXPECT_EQ(c.shape, ColliderShape::Mesh);
    EXPECT_EQ(c.center, Vec3(0, 1, 0));
    EXPECT_EQ(c.size, Vec3(2, 3, 4));
    EXPECT_FLOAT_EQ(c.radius, 0.25f);
    EXPECT_FLOAT_EQ(c.height, 1.5f);
    EXPECT_TRUE(c.isTrigger);
    EXPECT_TRUE(c.isStatic);
    // Each inner array becomes one vertex, so the nine numbers give three vertices, a single
    // triangle.
    EXPECT_EQ(c.meshVertices.size(), 3u);
}

TEST_F(Authoring, RigidbodyFieldsReadFromSceneValues) {
    GameObject& o = world.createObject("Car");
    auto& rb = o.addComponent<Rigidbody>();
    author(rb, Json::parse(R"({"mass": 1200, "drag": 0.05, "angularDrag": 2, "useGravity": false,
                               "isKinematic": true, "constraints": "FreezeRotation"})"));
    EXPECT_FLOAT_EQ(rb.mass, 1200);
    EXPECT_FLOAT_EQ(rb.drag, 0.05f);
    EXPECT_FLOAT_EQ(rb.angularDrag, 2);
    EXPECT_FALSE(rb.useGravity);
    EXPECT_TRUE(rb.isKinematic);
    EXPECT_EQ(rb.constraints, RigidbodyConstraints::FreezeRotation);
    // An enum value may also come as a number, which allows combinations that have no name of
    // their own: 10 = 2 + 8 sets two bits, the position freezes for X and Z.
    author(rb, Json::parse(R"({"constraints": 10})"));
    EXPECT_TRUE(hasFlag(rb.constraints, RigidbodyConstraints::FreezePositionX));
    EXPECT_TRUE(hasFlag(rb.constraints, RigidbodyConstraints::FreezePositionZ));
}

TEST_F(Authoring, CharacterControllerIsAColliderWithItsOwnFields) {
    const ClassInfo* info = Registry::global().find("CharacterController");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isA(*Registry::global().find("Collider")));
    GameObject& o = world.createObject("Player");
    auto& cc = o.addComponent<CharacterController>();
    // radius, height and center are Collider fields too; author finds them through the
    // controller's class info next to slopeLimit, stepOffset and skinWidth.
    author(cc, Json::parse(R"({"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0], "slopeLimit": 30,
                               "stepOffset": 0.4, "skinWidth": 0.05})"));
    EXPECT_FLOAT_EQ(cc.radius, 0.3f);
    EXPECT_FLOAT_EQ(cc.height, 1.8f);
    EXPECT_FLOAT_EQ(cc.slopeLimit, 30);
    EXPECT_FLOAT_EQ(cc.stepOffset, 0.4f);
    EXPECT_FLOAT_EQ(cc.skinWidth, 0.05f);
    // The scene values name no shape, so the capsule comes from the controller itself.
    EXPECT_EQ(cc.shape, ColliderShape::Capsule);
}

TEST_F(Authoring, UnknownShapeNameIsRejectedWithTheKnownNames) {
    GameObject& o = world.createObject("Box");
    auto& c = o.addComponent<Collider>();
    NoReferences ctx;
    const FieldInfo* f = c.classInfo().field("shape");
    try {
        readField(*f, &c, Json("Cube"), ctx);
        FAIL() << "accepted an unknown shape";
    } catch (const FieldError& e) {
        // The message has to list the accepted names in this exact order and spelling, so adding a
        // shape to the enum may mean updating this text.
        EXPECT_NE(std::string(e.what()).find("Box, Capsule, Mesh, Sphere"), std::string::npos) << e.what();
    }
    // The failed read must leave the field as it was, here at the default box.
    EXPECT_EQ(c.shape, ColliderShape::Box);
}

// A game component with a layer mask field, like a scanner's probe.
struct Probe : Component {
    LayerMask layerMask;
    static void reflect(ClassBuilder<Probe>& c) { c.field("layerMask", &Probe::layerMask); }
};
// Gives Probe a registry entry, so that author can find the field listed in reflect by its name.
MG_TEST_REGISTRATION([](mg::Registry& r) { r.add<Probe>("PhysicsTestProbe"); });

TEST_F(Authoring, LayerMaskFieldsReadTheirBits) {
    GameObject& o = world.createObject("Scanner");
    auto& p = o.addComponent<Probe>();
    EXPECT_EQ(p.layerMask, LayerMask::all());
    // The mask is authored as an object with a "value" holding the bits: 264 = 8 + 256, which is
    // bit 3 and bit 8.
    author(p, Json::parse(R"({"layerMask": {"value": 264}})"));
    EXPECT_EQ(p.layerMask, LayerMask::of({3, 8}));
    EXPECT_TRUE(p.layerMask.contains(8));
    EXPECT_FALSE(p.layerMask.contains(0));
}

TEST_F(Authoring, CopiedObjectsKeepTheirPhysicsSettingsAndJoinTheSimulation) {
    GameObject& original = boxObject("Crate", Vec3(0, 5, 0), Vec3(2));
    Rigidbody& rb = body(original, true);
    // Set before the copy is made, because the copy is expected to take the values the original
    // has at that moment.
    rb.mass = 3;
    rb.drag = 7;
    GameObject& copy = world.instantiate(original, Vec3(10, 5, 0), Quat(1, 0, 0, 0));
    EXPECT_EQ(copy.getComponent<Collider>()->size, Vec3(2));
    EXPECT_FLOAT_EQ(copy.getComponent<Rigidbody>()->drag, 7);
    // Both colliders are counted before any step has run, so the copy joins on creation.
    EXPECT_EQ(physics.colliderCount(), 2u);
    // Ten steps are 0.2 s. The strong drag slows the fall but does not stop it, and at 10 units
    // apart the two crates cannot touch, so any drop below 5 comes from gravity on the copy.
    steps(10);
    EXPECT_LT(copy.position().y, 5.0f);
}

}  // namespace
