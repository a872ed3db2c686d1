/*
 * Checks how poses follow a hierarchy, how objects and components are found, and how instantiate
 * copies a tree. The pose tests build small trees, move or reparent a part, and compare the result
 * with known numbers or with a pose recomputed from the local ones. The lookup tests change tags
 * and active flags to see what a search skips. The instantiate tests give a template a pose,
 * fields or references and check what the copy holds; the component types they copy are registered
 * with the engine first, and their reflect functions name the fields.
 */
#include "recorder.h"
#include "tests/support/registration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace mg;
using namespace mg::test;

namespace {

// Compares each axis within a small tolerance, because poses composed through rotations carry
// rounding errors.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Hierarchy, ParentingKeepsWorldPoseOrLocalPose) {
    World world;
    auto& car = world.createObject("Car");
    car.setPosition(Vec3(10, 0, 5));
    car.setRotation(quatFromEuler(Vec3(0, 90, 0)));
    auto& player = world.createObject("Player");
    player.setPosition(Vec3(12, 1, 5));

    // With true the world pose stays and the local one is derived from it: the world offset (2, 1,
    // 0) is turned into the car's axes.
    player.setParent(&car, true);
    expectNear(player.position(), Vec3(12, 1, 5));
    expectNear(player.localPosition(), Vec3(0, 1, 2));  // the car faces world +X, so +X is its forward

    // Detaching first makes the next call a real change of parent. The player's local pose is then
    // its world pose, (12, 1, 5), which is why it is reset below.
    player.setParent(nullptr, true);
    player.setParent(&car, false);
    player.setLocalPosition(Vec3(0));
    player.setLocalRotation(identityRotation());
    expectNear(player.position(), Vec3(10, 0, 5));
    EXPECT_EQ(car.childCount(), 1u);
    // The player stops being a root once it has a parent, which leaves the car.
    EXPECT_EQ(world.roots().size(), 1u);
}

// The world pose recomputed from the local poses, without anything a GameObject keeps.
Pose composedFromLocals(const GameObject& o) {
    // A root's local pose is its world pose, which ends the recursion; below it, each local pose
    // is composed onto the parent's result.
    return o.parent() ? compose(composedFromLocals(*o.parent()), o.localPose()) : o.localPose();
}

// Guards against a stale world pose: the leaf is never changed itself, so whatever moves it comes
// from an ancestor or from a new ancestor above the middle object.
TEST(Hierarchy, AWorldPoseReadEarlierFollowsEveryMoveAboveIt) {
    struct Move {
        const char* what;
        std::function<void(GameObject& top, GameObject& middle, GameObject& other)> apply;
    };
    // Each row changes one thing through a different call, since a setter that failed to refresh
    // the objects below it would go unnoticed if only others were tried.
    const std::vector<Move> moves = {
        {"top setPosition", [](GameObject& t, GameObject&, GameObject&) { t.setPosition(Vec3(3, 1, -2)); }},
        {"top setRotation", [](GameObject& t, GameObject&, GameObject&) { t.setRotation(quatFromEuler(Vec3(0, 45, 0))); }},
        {"top setLocalScale", [](GameObject& t, GameObject&, GameObject&) { t.setLocalScale(Vec3(2, 2, 2)); }},
        {"top setLocalPose", [](GameObject& t, GameObject&, GameObject&) {
             // Position, rotation and an uneven scale change together, so a single call must carry
             // all three down to the leaf.
             t.setLocalPose(Pose{Vec3(-1, 0, 4), quatFromEuler(Vec3(10, 0, 0)), Vec3(1, 3, 1)});
         }},
        {"middle setLocalPosition", [](GameObject&, GameObject& m, GameObject&) { m.setLocalPosition(Vec3(0, 5, 0)); }},
        {"middle setLocalRotation", [](GameObject&, GameObject& m, GameObject&) { m.setLocalRotation(quatFromEuler(Vec3(0, 0, 30))); }},
        {"middle translate", [](GameObject&, GameObject& m, GameObject&) { m.translate(Vec3(1, 0, 0), true); }},
        {"middle rotate", [](GameObject&, GameObject& m, GameObject&) { m.rotate(Vec3(0, 90, 0), false); }},
        {"middle moved under another, keeping its local pose",
         [](GameObject&, GameObject& m, GameObject& o) { m.setParent(&o, false); }},
        {"middle moved under another, keeping its world pose",
         [](GameObject&, GameObject& m, GameObject& o) { m.setParent(&o, true); }},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        // A new world for each row keeps one move from building on another.
        World world;
        auto& top = world.createObject("Top");
        top.setPosition(Vec3(1, 2, 3));
        auto& middle = world.createObject("Middle", &top);
        middle.setLocalPosition(Vec3(0, 1, 0));
        auto& leaf = world.createObject("Leaf", &middle);
        leaf.setLocalPosition(Vec3(0, 0, 2));
        auto& other = world.createObject("Other");
        other.setPosition(Vec3(-7, 0, 0));
        other.setRotation(quatFromEuler(Vec3(0, -90, 0)));
        (void)leaf.worldPose();  // read before the move
        (void)other.worldPose();
        move.apply(top, middle, other);
        // Computed after the move, from local poses alone, so a world pose kept from the earlier
        // read can't slip into the expected value.
        const Pose expected = composedFromLocals(leaf);
        expectNear(leaf.position(), expected.position);
        expectNear(leaf.lossyScale(), expected.scale);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::fabs(glm::dot(leaf.rotation(), expected.rotation)), 1.0f, 1e-5f);
    }
}

TEST(Instantiate, ACopyOfAMovedTreeStandsWhereItIsPut) {
    World world;
    auto& original = world.createObject("Crate");
    auto& lid = world.createObject("Lid", &original);
    lid.setLocalPosition(Vec3(0, 1, 0));
    (void)lid.position();
    // The lid's world pose was read just before as (0, 1, 0). If the copy took that over, its lid
    // would stand there and not at (10, 1, 0).
    GameObject& copy = world.instantiate(original, Vec3(10, 0, 0), identityRotation());
    ASSERT_EQ(copy.childCount(), 1u);
    expectNear(copy.child(0)->position(), Vec3(10, 1, 0));
    copy.setPosition(Vec3(0, 0, -4));
    expectNear(copy.child(0)->position(), Vec3(0, 1, -4));
    // Moving the copy must not reach back into the original tree.
    expectNear(lid.position(), Vec3(0, 1, 0));
}

TEST(Hierarchy, ReparentingUnderOwnDescendantIsRefused) {
    World world;
    auto& a = world.createObject("A");
    auto& b = world.createObject("B", &a);
    // B is already a child of A, so accepting this would close a loop with no root. The call is
    // refused with a log line and both parents stay as they were.
    a.setParent(&b);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_TRUE(world.log().contains("own descendant"));
}

TEST(Hierarchy, ChildrenKeepOrderAndSiblingIndexMoves) {
    World world;
    auto& chain = world.createObject("Chain");
    for (const char* n : {"CP1", "CP2", "CP3"}) world.createObject(n, &chain);
    EXPECT_EQ(chain.child(1)->name(), "CP2");
    // Moves CP3 from index 2 to 0, which shifts the others back: CP3, CP1, CP2.
    chain.child(2)->setSiblingIndex(0);
    EXPECT_EQ(chain.child(0)->name(), "CP3");
    EXPECT_EQ(chain.child(0)->siblingIndex(), 0);
    EXPECT_EQ(chain.findChild("CP2")->name(), "CP2");
    // An index past the last child gives null.
    EXPECT_EQ(chain.child(7), nullptr);
}

TEST(Hierarchy, ActiveInHierarchyFollowsParents) {
    World world;
    auto& root = world.createObject("Root");
    auto& hand = world.createObject("hand", &root);
    auto& key = world.createObject("key1", &hand);
    root.setActive(false);
    // The object's own flag is untouched by a parent; only the combined state changes, so it comes
    // back when the root does.
    EXPECT_TRUE(key.activeSelf());
    EXPECT_FALSE(key.activeInHierarchy());
    root.setActive(true);
    EXPECT_TRUE(key.activeInHierarchy());
}

TEST(Finding, TagAndNameLookupsIgnoreInactiveObjects) {
    World world;
    // Several level roots with the same tags, all inactive but one.
    for (int i = 1; i <= 3; ++i) {
        auto& root = world.createObject("Level" + std::to_string(i));
        auto& lm = world.createObject("Managers", &root);
        lm.setTag("LevelManager");
        // Only Level2 stays active. The objects under Level1 were created first, so a search that
        // ignored the active state could return the wrong one.
        root.setActive(i == 2);
    }
    GameObject* found = world.findWithTag("LevelManager");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->parent()->name(), "Level2");
    EXPECT_EQ(world.findAllWithTag("LevelManager").size(), 1u);
    EXPECT_EQ(world.find("Level2/Managers"), found);
    EXPECT_EQ(world.find("Level1"), nullptr);
    EXPECT_EQ(world.findWithTag("Nothing"), nullptr);
}

TEST(Finding, TagSetAtRunTimeIsFound) {
    World world;
    auto& cp = world.createObject("checkpoint");
    // The miss comes first, so a search that remembered it would fail the check after the tag is
    // set.
    EXPECT_EQ(world.findWithTag("CP"), nullptr);
    cp.setTag("CP");
    EXPECT_EQ(world.findWithTag("CP"), &cp);
}

TEST(Finding, ComponentLookupInParentsAndChildren) {
    World world;
    auto& car = world.createObject("Car");
    auto& body = world.createObject("Body", &car);
    auto& collider = world.createObject("Collider", &body);
    auto& r = addRecorder(car, "car");
    EXPECT_EQ(collider.getComponentInParent<Recorder>(), &r);
    // The search starts at the object itself, not at its children.
    EXPECT_EQ(car.getComponentInChildren<Recorder>(), &r);
    auto& r2 = addRecorder(collider, "deep");
    EXPECT_EQ(body.getComponentInChildren<Recorder>(), &r2);
    collider.setActive(false);
    // The only Recorder below the body is on an inactive object, so it is skipped unless the
    // caller passes true.
    EXPECT_EQ(body.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(body.getComponentInChildren<Recorder>(true), &r2);
}

// Carries a reference, a plain value and a counter of its own creation steps. The counter isn't
// among the reflected fields, yet a copy starts from the template's count, as the first test below
// shows.
class Linker : public Component {
public:
    ObjectRef partner;
    int value = 0;
    int createdCount = 0;
    void onCreated() override { ++createdCount; }
    static void reflect(ClassBuilder<Linker>& c) { c.field("partner", &Linker::partner).field("value", &Linker::value); }
};
MG_TEST_REGISTRATION([](mg::Registry& r) { r.add<Linker>("Linker"); });

TEST(Instantiate, CopiesFieldsAndPointsInternalReferencesIntoTheCopy) {
    World world;
    auto& outside = world.createObject("Outside");
    auto& templ = world.createObject("Fader");
    auto& inner = world.createObject("Inner", &templ);
    auto& l1 = templ.addComponent<Linker>();
    // Points inside the template, while the second component points outside it, so one copy shows
    // both treatments of a reference.
    l1.partner = ObjectRef(inner);
    l1.value = 7;
    auto& l2 = inner.addComponent<Linker>();
    l2.partner = ObjectRef(outside);

    GameObject& copy = world.instantiate(templ, Vec3(1, 2, 3), identityRotation());
    auto* c1 = copy.getComponent<Linker>();
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->value, 7);
    EXPECT_EQ(c1->partner.get(), copy.child(0)) << "reference into the template points into the copy";
    EXPECT_EQ(copy.child(0)->getComponent<Linker>()->partner.get(), &outside) << "outside references stay";
    // A template created once gives 1 + 1 = 2 in the copy.
    EXPECT_EQ(c1->createdCount, l1.createdCount + 1) << "the copied count plus the copy's own created step";
    expectNear(copy.position(), Vec3(1, 2, 3));
    EXPECT_EQ(copy.name(), "Fader(Clone)");
}

TEST(Instantiate, InactiveTemplateGivesInactiveCopyNotYetCreated) {
    World world;
    auto& templ = world.createObject("Template");
    // Deactivated before the component is added, so the template's own count is still 0 when it is
    // copied.
    templ.setActive(false);
    templ.addComponent<Linker>();
    GameObject& copy = world.instantiate(templ);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.getComponent<Linker>()->createdCount, 0);
    // The creation step put off by the inactive state runs at the first activation.
    copy.setActive(true);
    EXPECT_EQ(copy.getComponent<Linker>()->createdCount, 1);
}

TEST(Instantiate, UnderAParentKeepsTheGivenWorldPose) {
    World world;
    auto& parent = world.createObject("Parent");
    parent.setPosition(Vec3(5, 0, 0));
    auto& templ = world.createObject("Cloud");
    // The position is given in world space, so under a parent at x = 5 the copy's local x becomes
    // 6 - 5 = 1.
    GameObject& copy = world.instantiate(templ, Vec3(6, 0, 0), identityRotation(), &parent);
    EXPECT_EQ(copy.parent(), &parent);
    expectNear(copy.localPosition(), Vec3(1, 0, 0));
}

}  // namespace

namespace {

// A value struct with a reference inside. Describing the field lets the engine find that reference
// within the elements of a vector.
struct Link {
    mg::ObjectRef to;
    static const char* structName() { return "Link"; }
    static void describe(mg::StructBuilder<Link>& b) { b.field("to", &Link::to); }
};

class Linked : public mg::Component {
public:
    std::vector<Link> links;
    static void reflect(mg::ClassBuilder<Linked>& c) { c.field("links", &Linked::links); }
};
MG_TEST_REGISTRATION([](mg::Registry& r) { r.add<Linked>("Linked"); });

TEST(Instantiate, ReferencesInsideValueStructsPointIntoTheCopy) {
    mg::World world;
    auto& templ = world.createObject("Template");
    auto& child = world.createObject("Child", &templ);
    // The reference sits two levels down, in a struct within a vector, and must still be
    // redirected to the copied child.
    templ.addComponent<Linked>().links = {Link{mg::ObjectRef(child)}};
    mg::GameObject& copy = world.instantiate(templ);
    EXPECT_EQ(copy.getComponent<Linked>()->links[0].to.get(), copy.child(0));
}

TEST(Instantiate, UnderAParentWithoutAPoseKeepsTheLocalPose) {
    mg::World world;
    auto& parent = world.createObject("Parent");
    parent.setPosition(mg::Vec3(100, 0, 0));
    auto& templ = world.createObject("Item");
    templ.setLocalPosition(mg::Vec3(1, 2, 3));
    // Without a pose argument the template's local pose is kept and the parent's is added: 100 + 1
    // = 101 on x. The overload that takes a pose reads it as a world pose.
    mg::GameObject& copy = world.instantiate(templ, &parent);
    expectNear(copy.localPosition(), mg::Vec3(1, 2, 3));
    expectNear(copy.position(), mg::Vec3(101, 2, 3));
}

}  // namespace
