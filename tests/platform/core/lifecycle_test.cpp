/*
 * Checks the order and timing of component hooks as objects are activated, disabled, stepped and
 * destroyed, and how references behave once their target is gone. Most tests build a few objects,
 * attach Recorders that write their hooks to the shared journal, and compare the journal with an
 * expected list. Created and enable run inside the call that activates or adds a component, while
 * start, update and late wait for a step. Destruction also waits for a step, so tests check both
 * sides of it.
 */
#include "recorder.h"

#include <gtest/gtest.h>

using namespace mg;
using namespace mg::test;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is one static vector for the whole process, so lines from an earlier test
        // would otherwise end up in this one's comparison.
        journal().clear();
    }
    World world;
};

// A level root that is built inactive and then activated, as the level loader does.
struct InactiveTree {
    GameObject* root;
    GameObject* a;
    GameObject* b;
    GameObject* a1;
};

// The root is made inactive before anything is added, so no hook runs while the tree is built. A1
// is created after B but sits under A: hooks in creation order would put b before a1, hooks in
// tree order put a1 first, which lets the expected list tell the two apart.
InactiveTree buildInactiveTree(World& world) {
    InactiveTree t{};
    t.root = &world.createObject("Root");
    t.root->setActive(false);
    t.a = &world.createObject("A", t.root);
    t.b = &world.createObject("B", t.root);
    t.a1 = &world.createObject("A1", t.a);
    addRecorder(*t.root, "root");
    addRecorder(*t.a, "a");
    addRecorder(*t.a, "a#2");
    addRecorder(*t.a1, "a1");
    addRecorder(*t.b, "b");
    return t;
}

TEST_F(Lifecycle, ActivationCreatesSubtreeInPreOrderInsideTheCall) {
    auto t = buildInactiveTree(world);
    EXPECT_TRUE(journal().empty()) << "nothing runs while the root is inactive";
    t.root->setActive(true);
    const std::vector<std::string> expected = {"root:created", "root:enable", "a:created",  "a:enable",
                                               "a#2:created",  "a#2:enable",  "a1:created", "a1:enable",
                                               "b:created",    "b:enable"};
    EXPECT_EQ(journal(), expected);
}

TEST_F(Lifecycle, StartRunsBeforeFirstUpdateAndOnlyOnce) {
    auto& o = world.createObject("O");
    addRecorder(o, "o");
    world.step(kFrame);
    world.step(kFrame);
    // Both steps contribute an update and a late line, but start appears only in the first.
    const std::vector<std::string> expected = {"o:created", "o:enable", "o:start", "o:update",
                                               "o:late",    "o:update", "o:late"};
    EXPECT_EQ(journal(), expected);
}

// Objects being activated already count as active when the first created step runs.
class FindsSibling : public Component {
public:
    bool foundManager = false;
    void onCreated() override { foundManager = world().findWithTag("LevelManager") != nullptr; }
};

TEST_F(Lifecycle, SubtreeCountsAsActiveWhileItsComponentsAreCreated) {
    auto& root = world.createObject("Level");
    root.setActive(false);
    // Checkpoint comes before Manager in the tree, so its created step runs before the walk
    // reaches Manager. The lookup succeeds only if the whole subtree was marked active beforehand.
    auto& cp = world.createObject("Checkpoint", &root);
    auto& finder = cp.addComponent<FindsSibling>();
    auto& manager = world.createObject("Manager", &root);
    manager.setTag("LevelManager");
    root.setActive(true);
    EXPECT_TRUE(finder.foundManager);
}

TEST_F(Lifecycle, DeactivateAndReactivateRunsDisableAndEnableButNotCreatedAgain) {
    auto& o = world.createObject("O");
    // Update and late lines are switched off so that the step adds nothing but start to the
    // journal.
    addRecorder(o, "o").logUpdates = false;
    world.step(kFrame);
    o.setActive(false);
    o.setActive(true);
    const std::vector<std::string> expected = {"o:created", "o:enable", "o:start", "o:disable", "o:enable"};
    EXPECT_EQ(journal(), expected);
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButGetsNoStartOrUpdateUntilEnabled) {
    auto& o = world.createObject("O");
    // The object is inactive while the recorder is added, which leaves time to disable it before
    // its created step. On an active object, created and enable would already have run inside
    // addComponent.
    o.setActive(false);
    auto& r = addRecorder(o, "o");
    r.setEnabled(false);
    o.setActive(true);
    world.step(kFrame);
    EXPECT_EQ(journal(), (std::vector<std::string>{"o:created"}));
    r.setEnabled(true);
    world.step(kFrame);
    EXPECT_EQ(journal(), (std::vector<std::string>{"o:created", "o:enable", "o:start", "o:update", "o:late"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    struct Spawner : Component {
        // update runs again in the second step; without this flag it would spawn another recorder
        // and add lines to the journal.
        bool done = false;
        void update() override {
            if (done) return;
            done = true;
            addRecorder(world().createObject("Spawned"), "s");
        }
    };
    world.createObject("Spawner").addComponent<Spawner>();
    world.step(kFrame);
    EXPECT_EQ(journal(), (std::vector<std::string>{"s:created", "s:enable"}));
    world.step(kFrame);
    EXPECT_EQ(journal(), (std::vector<std::string>{"s:created", "s:enable", "s:start", "s:update", "s:late"}));
}

TEST_F(Lifecycle, DestroyHappensAtTheEndOfTheFrameAndCodeAfterItStillRuns) {
    auto& parent = world.createObject("Chain");
    auto& cp = world.createObject("CP1", &parent);
    cp.setTag("CP");
    world.createObject("CP2", &parent);
    addRecorder(cp, "cp").logUpdates = false;
    world.destroy(cp);
    EXPECT_EQ(parent.childCount(), 2u) << "still a child until the end of the frame";
    EXPECT_EQ(world.findWithTag("CP"), &cp) << "until the end of the frame it can still be found by tag";
    ObjectRef ref(cp);
    EXPECT_TRUE(ref.alive());
    // The step ends the frame, and that is when the queued destroy is carried out: the reference
    // goes dead and the parent drops from two children to one.
    world.step(kFrame);
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(parent.childCount(), 1u);
    EXPECT_EQ(parent.child(0)->name(), "CP2");
    EXPECT_EQ(journal().back(), "cp:destroy");
}

// At 1/60 s a frame, 0.5 s is 30 frames. The object is checked after 29 and after 31, one frame to
// either side, so rounding in the summed time does not decide the result.
TEST_F(Lifecycle, DestroyAfterDelayWaitsGameTime) {
    auto& o = world.createObject("Temp");
    ObjectRef ref(o);
    world.destroy(o, 0.5f);
    world.stepFrames(29, kFrame);
    EXPECT_TRUE(ref.alive());
    world.stepFrames(2, kFrame);
    EXPECT_FALSE(ref.alive());
}

TEST_F(Lifecycle, DestroyingAComponentKeepsTheObject) {
    auto& o = world.createObject("Item");
    auto& r = addRecorder(o, "drag");
    // A Ref can be asked about its target after the component is gone; the plain reference r must
    // not be used after the step.
    Ref<Recorder> ref(r);
    world.destroy(r);
    world.step(kFrame);
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal().back(), "drag:destroy");
}

// A component that dereferences a missing reference every frame.
class Broken : public Component {
public:
    ObjectRef target;
    // The target is never set, so following it throws before setActive is reached, once in each
    // frame.
    void update() override { target->setActive(true); }
};
class Counter : public Component {
public:
    int frames = 0;
    void update() override { ++frames; }
};

// Three frames give three errors, one per failed update, while Counter under the same parent still
// counts all three. The logged line has to name the object by its path, the callback that failed
// and the reason, so that the faulty component can be found.
TEST_F(Lifecycle, MissingReferenceIsLoggedPerCallbackAndTheFrameGoesOn) {
    auto& level = world.createObject("Level");
    auto& bad = world.createObject("Bad", &level);
    bad.addComponent<Broken>();
    auto& counter = world.createObject("Good", &level).addComponent<Counter>();
    world.stepFrames(3, kFrame);
    EXPECT_EQ(counter.frames, 3);
    EXPECT_EQ(world.errorCount(), 3u);
    ASSERT_FALSE(world.log().lines().empty());
    const std::string& line = world.log().lines().back().text;
    EXPECT_NE(line.find("Level/Bad"), std::string::npos) << line;
    EXPECT_NE(line.find("update"), std::string::npos) << line;
    EXPECT_NE(line.find("missing reference"), std::string::npos) << line;
}

// Ten new objects are made after the destroy so that a freed slot can be taken again. The old
// reference must still read as missing and throw when followed, not lead to whichever object now
// sits there.
TEST_F(Lifecycle, RefToDestroyedObjectReadsMissingEvenAfterSlotReuse) {
    auto& a = world.createObject("A");
    ObjectRef ref(a);
    world.destroy(a);
    world.step(kFrame);
    // Names built with std::string, not `"B" + std::to_string(i)`: g++ 12 at -O3 reports a false -Wrestrict
    // inside that operator+.
    for (int i = 0; i < 10; ++i) world.createObject(std::string("B").append(std::to_string(i)));
    EXPECT_FALSE(ref.alive());
    EXPECT_THROW(ref->name(), MissingReference);
}

}  // namespace
