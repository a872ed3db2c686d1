// The navigation mesh follows the active level's static colliders: which colliders count, when the mesh is
// rebuilt, and when a cached build is taken instead.
#include "nav_test_world.h"

using namespace mg;
using namespace mg::test;

namespace {

// Two level roots, as the gameplay scene holds them: A is an open floor, B the same floor with a wall across
// the middle (x = 0, z from -6 to 8) that the walk from (-5, 0, 0) to (5, 0, 0) must go around.
class TwoLevels : public NavWorld {
protected:
    // The base SetUp has to run first, since the helpers below need its world. The walker is
    // created without a level root, so it stays active while the levels under it are switched.
    void SetUp() override {
        NavWorld::SetUp();
        levelA = &levelRoot("LevelA");
        floor(levelA, Vec3(0), 20, 20);
        levelB = &levelRoot("LevelB");
        floor(levelB, Vec3(0), 20, 20);
        obstacle(levelB, Vec3(0, 0, 1), Vec3(1, 2, 14), "Wall");
        walker = &agentAt(from);
    }
    // Two corners mean a straight walk, three or more mean that something bends it.
    std::size_t cornersFromTo() { return nav.calculatePath(from, to).corners.size(); }
    // Both flags are set before the one step, so no frame runs with the two levels active
    // together. Tests that want both have to switch them on themselves.
    void show(GameObject* level) {
        levelA->setActive(level == levelA);
        levelB->setActive(level == levelB);
        world.step(kFrame);
    }

    GameObject* levelA = nullptr;
    GameObject* levelB = nullptr;
    NavMeshAgent* walker = nullptr;
    const Vec3 from{-5, 0, 0}, to{5, 0, 0};
};

TEST_F(TwoLevels, InactiveLevelRootsGiveNoMeshAndNoBuild) {
    // There is an agent in the world, so these frames do ask for navigation; with both roots
    // inactive there is no geometry to build from.
    world.stepFrames(3, kFrame);
    EXPECT_EQ(nav.mesh(), nullptr);
    EXPECT_EQ(nav.buildCount(), 0);
    walker->setDestination(to);
    world.step(kFrame);
    // A destination set while there is no mesh must not move the agent, not even in a straight
    // line.
    EXPECT_EQ(walker->pathStatus(), NavPathStatus::Invalid);
    EXPECT_EQ(walker->gameObject().position(), from);
}

TEST_F(TwoLevels, ActivatingAnotherLevelRebuildsAndReactivatingTheFirstTakesTheCachedMesh) {
    show(levelA);
    EXPECT_EQ(nav.buildCount(), 1);
    ASSERT_NE(nav.mesh(), nullptr);
    // Kept to compare addresses later: getting the same object back proves it was taken from the
    // cache, which an equal path would not.
    const NavMesh* meshA = nav.mesh();
    EXPECT_EQ(cornersFromTo(), 2u) << "open floor: straight";

    show(levelB);
    EXPECT_EQ(nav.buildCount(), 2);
    EXPECT_GE(cornersFromTo(), 3u) << "the wall of level B bends the path";

    show(levelA);
    EXPECT_EQ(nav.buildCount(), 2) << "level A's mesh comes from the cache";
    EXPECT_EQ(nav.mesh(), meshA);
    EXPECT_EQ(cornersFromTo(), 2u);
    show(levelB);
    EXPECT_EQ(nav.buildCount(), 2);
    // Four switches so far, but only two different geometries, hence two builds and two cached
    // meshes.
    EXPECT_EQ(nav.cachedMeshCount(), 2u);

    world.stepFrames(10, kFrame);
    EXPECT_EQ(nav.buildCount(), 2) << "unchanged geometry is not rebuilt";
}

TEST_F(TwoLevels, BothLevelsActiveTogetherAreOneMoreGeometry) {
    show(levelA);
    // Set directly because show() would switch level A off. The pair is a geometry of its own: one
    // build for A, one for A and B together, and B's wall still bends the path.
    levelB->setActive(true);
    world.step(kFrame);
    EXPECT_EQ(nav.buildCount(), 2);
    EXPECT_GE(cornersFromTo(), 3u);
}

TEST_F(TwoLevels, AWalkingAgentReplansWhenTheLevelChangesUnderIt) {
    show(levelA);
    walker->setDestination(to);
    world.step(kFrame);
    EXPECT_EQ(walker->pathCorners().size(), 2u);
    // The single step inside show() must be enough for the whole change: new mesh, new path,
    // nothing pending.
    show(levelB);
    EXPECT_FALSE(walker->pathPending());
    EXPECT_GE(walker->pathCorners().size(), 3u);
    // Walking on to the end shows that the replanned path is really followed and not just stored.
    EXPECT_GT(stepUntil([&] { return walker->hasArrived(); }, 900), 0);
    EXPECT_LT(flatDistance(walker->gameObject().position(), to), 0.05f);
}

TEST_F(TwoLevels, TheCacheKeepsAtMostItsCapacityAndDropsTheLeastRecentlyUsed) {
    NavMeshSettings s;
    s.cacheCapacity = 1;
    ASSERT_TRUE(nav.setSettings(s));
    // With room for one mesh the order of builds is A (1), B (2, which pushes A out) and A again
    // (3). With room for two, the last one would be a cache hit.
    show(levelA);
    show(levelB);
    EXPECT_EQ(nav.cachedMeshCount(), 1u);
    show(levelA);
    EXPECT_EQ(nav.buildCount(), 3) << "A was dropped to make room for B";
}

// A level loader: switches a level root on from its update, as the game's loader does.
class ActivatesInUpdate : public Component {
public:
    ObjectRef level;
    // Switching on happens in the middle of a frame, after the frame has begun with the level
    // inactive. Repeating it in later frames changes nothing.
    void update() override {
        if (level) level->setActive(true);
    }
};

// Sends its agent to `goal` when created, like a walker placed in a level root.
class WalksWhenCreated : public Component {
public:
    Vec3 goal{0};
    // The goal is read once, when this runs, so a later assignment has no effect. The object must
    // already have its NavMeshAgent, as the pointer is used unchecked.
    void onCreated() override { getComponent<NavMeshAgent>()->setDestination(goal); }
};

TEST_F(NavWorld, AnAgentSentOffAsItsLevelIsSwitchedOnWalksOnThatLevelsMeshInTheSameFrame) {
    GameObject& level = levelRoot("Level");
    floor(&level, Vec3(0), 20, 20);
    GameObject& walker = world.createObject("Walker", &level);
    walker.setPosition(Vec3(-4, 0, 2));
    // The agent goes on before WalksWhenCreated, which looks it up.
    NavMeshAgent& agent = walker.addComponent<NavMeshAgent>();
    walker.addComponent<WalksWhenCreated>().goal = Vec3(4, 0, 2);
    world.createObject("Loader").addComponent<ActivatesInUpdate>().level = ObjectRef(level);

    // One step has to hold the whole chain: the loader's update switches the level on, the walker
    // asks for its path, the mesh is built, the path is found and the first movement is made.
    world.step(kFrame);
    EXPECT_EQ(nav.buildCount(), 1);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
    EXPECT_GT(walker.position().x, -4.0f) << "already moving in the activation frame";
}

struct BlockerCase {
    const char* name;
    bool isStatic;
    bool isTrigger;
    bool componentEnabled;
    bool objectActive;
    // The expected result: whether the path has to bend around the wall.
    bool blocks;
};

class WhichCollidersCount : public NavWorld, public ::testing::WithParamInterface<BlockerCase> {};

TEST_P(WhichCollidersCount, OnlyActiveEnabledStaticSolidCollidersShapeTheMesh) {
    const BlockerCase& c = GetParam();
    floor(nullptr, Vec3(0), 20, 20);
    // The wall covers z from -8 to 8 on a floor reaching to 10, so a blocking wall still leaves
    // two units at each end and the path bends instead of ending early.
    Collider& wall = obstacle(nullptr, Vec3(0, 0, 0), Vec3(1, 2, 16), "Wall");
    // The flags change on a wall that already exists. The query below looks at the geometry again,
    // so it sees the final state.
    wall.isStatic = c.isStatic;
    wall.isTrigger = c.isTrigger;
    wall.setEnabled(c.componentEnabled);
    wall.gameObject().setActive(c.objectActive);
    const NavPath path = nav.calculatePath(Vec3(-5, 0, 0), Vec3(5, 0, 0));
    // Without this check an invalid path with no corners would pass as "not blocked", since its
    // size is not above 2 either.
    ASSERT_NE(path.status, NavPathStatus::Invalid);
    EXPECT_EQ(path.corners.size() > 2, c.blocks);
}

// The first case blocks, and each of the others differs from it in a single flag, so a failure
// points at that flag.
INSTANTIATE_TEST_SUITE_P(Cases, WhichCollidersCount,
                         ::testing::Values(BlockerCase{"StaticSolid", true, false, true, true, true},
                                           BlockerCase{"NotStatic", false, false, true, true, false},
                                           BlockerCase{"Trigger", true, true, true, true, false},
                                           BlockerCase{"ComponentDisabled", true, false, false, true, false},
                                           BlockerCase{"ObjectInactive", true, false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavWorld, MovingAStaticColliderRebuildsTheMesh) {
    floor(nullptr, Vec3(0), 20, 20);
    Collider& wall = obstacle(nullptr, Vec3(0, 0, 0), Vec3(1, 2, 16), "Wall");
    EXPECT_GE(nav.calculatePath(Vec3(-5, 0, 0), Vec3(5, 0, 0)).corners.size(), 3u);
    EXPECT_EQ(nav.buildCount(), 1);
    // Unlike a world step, a direct query does not wait for moved geometry to settle: the very
    // next call builds and answers for the new position.
    wall.gameObject().setPosition(Vec3(0, 1, 30));  // off the floor
    EXPECT_EQ(nav.calculatePath(Vec3(-5, 0, 0), Vec3(5, 0, 0)).corners.size(), 2u);
    EXPECT_EQ(nav.buildCount(), 2);
}

TEST_F(NavWorld, AStaticColliderSlidingForManyFramesIsBuiltOnceItStopsAndAgentsKeepTheOldMeshMeanwhile) {
    floor(nullptr, Vec3(0), 20, 20);
    // At z = 30 the door covers z from 22 to 38, well clear of the floor's edge at 10.
    Collider& door = obstacle(nullptr, Vec3(0, 0, 30), Vec3(1, 2, 16), "Door");  // open: off the floor
    NavMeshAgent& walker = agentAt(Vec3(-5, 0, 0));
    world.step(kFrame);
    ASSERT_EQ(nav.buildCount(), 1);
    // The address is compared in each frame of the slide: the same mesh must stay in use, not an
    // equal one.
    const NavMesh* open = nav.mesh();

    // The door slides shut over 30 frames, as an animated door does.
    for (int frame = 1; frame <= 30; ++frame) {
        // One unit per frame, from z = 29 down to 0. From frame 13 on (z = 17, covering 9 to 25)
        // the door overlaps the floor, yet the old mesh stays in use.
        door.gameObject().setPosition(Vec3(0, 0, 30 - frame));
        world.step(kFrame);
        EXPECT_EQ(nav.buildCount(), 1) << "frame " << frame << " of the slide";
        EXPECT_EQ(nav.mesh(), open);
    }
    const float settle = NavMeshSettings{}.movingGeometrySettleSeconds;
    // The cast rounds down, so two frames are added to be surely past the settle time: 10.7 frames
    // become 10 and then 12.
    const int settleFrames = static_cast<int>(settle / kFrame) + 2;
    world.stepFrames(settleFrames, kFrame);
    EXPECT_EQ(nav.buildCount(), 2) << "one build for the door at rest";
    walker.setDestination(Vec3(5, 0, 0));
    world.step(kFrame);
    EXPECT_GE(walker.pathCorners().size(), 3u) << "the shut door bends the walk";
    // A second full wait shows that the settle time does not run out again and start another
    // build.
    world.stepFrames(settleFrames, kFrame);
    EXPECT_EQ(nav.buildCount(), 2) << "a door at rest is not built again";
}

TEST_F(NavWorld, ASwitchedOnColliderIsBuiltInTheSameFrameEvenWhileAnotherMoves) {
    floor(nullptr, Vec3(0), 20, 20);
    Collider& wall = obstacle(nullptr, Vec3(0, 0, 0), Vec3(1, 2, 16), "Wall");
    // Switched off before the first step, so the first build holds the floor alone.
    wall.gameObject().setActive(false);
    // Without an agent the steps would not look at the geometry, and the build counts would stay
    // at 0.
    agentAt(Vec3(-5, 0, 0));
    world.step(kFrame);
    ASSERT_EQ(nav.buildCount(), 1);
    wall.gameObject().setActive(true);
    world.step(kFrame);
    EXPECT_EQ(nav.buildCount(), 2) << "a collider appearing is not a move: no waiting";
}

// The geometry check remembers each collider's bounds; any change of what they are made from must still show.
TEST_F(NavWorld, ResizingAStaticBoxRebuildsTheMesh) {
    floor(nullptr, Vec3(0), 20, 20);
    Collider& wall = obstacle(nullptr, Vec3(0, 0, 0), Vec3(1, 2, 16), "Wall");
    EXPECT_GE(nav.calculatePath(Vec3(-5, 0, 0), Vec3(5, 0, 0)).corners.size(), 3u);
    // The field is written directly, with no call that could announce the change. It has to be
    // found by comparing the collider with what was remembered.
    wall.size = Vec3(1, 2, 2);  // a short post now: the straight line passes beside it
    nav.refresh();
    EXPECT_EQ(nav.buildCount(), 2);
    // The second refresh must find the new size already remembered, or each check would build
    // again.
    nav.refresh();
    EXPECT_EQ(nav.buildCount(), 2);
}

TEST_F(NavWorld, EditingAMeshCollidersVerticesInPlaceRebuildsTheMesh) {
    Collider& ground = staticCollider(nullptr, "Ground", Vec3(0), ColliderShape::Mesh, [](Collider& c) {
        c.meshVertices = {Vec3(-10, 0, -10), Vec3(10, 0, -10), Vec3(10, 0, 10),
                          Vec3(-10, 0, -10), Vec3(10, 0, 10), Vec3(-10, 0, 10)};
    });
    EXPECT_TRUE(nav.samplePosition(Vec3(8, 0, 8), Vec3(0.5f)).has_value());
    EXPECT_EQ(nav.buildCount(), 1);
    // The square shrinks from 10 to 2.5 units on each side of the centre, so the point (8, 0, 8)
    // is no longer near any ground. A check of the vector's address or length would miss this.
    for (Vec3& v : ground.meshVertices) v *= 0.25f;  // same vector, same size: only its contents change
    nav.refresh();
    EXPECT_EQ(nav.buildCount(), 2);
    EXPECT_FALSE(nav.samplePosition(Vec3(8, 0, 8), Vec3(0.5f)).has_value());
}

TEST_F(NavWorld, TheRememberedBoundsGiveTheSignatureOfAFreshScan) {
    floor(nullptr, Vec3(0), 20, 20);
    Collider& wall = obstacle(nullptr, Vec3(0, 0, 0), Vec3(1, 2, 16), "Wall");
    Collider& post = staticCollider(nullptr, "Post", Vec3(3, 1, 3), ColliderShape::Capsule, [](Collider& c) {
        c.radius = 0.5f;
        c.height = 2;
    });
    // One memo serves all four scans, so each scan after the first meets entries left by the one
    // before. The scan without a memo works everything out anew and is the reference.
    ColliderBoundsMemo memo;
    EXPECT_EQ(scanNavigationGeometry(world, memo), scanNavigationGeometry(world));
    // The bounds of a box depend on its pose, those of a capsule on its fields too. Changing one
    // of each covers both ways an entry can grow old.
    wall.gameObject().setRotation(glm::angleAxis(0.5f, Vec3(0, 1, 0)));
    post.radius = 0.75f;
    EXPECT_EQ(scanNavigationGeometry(world, memo), scanNavigationGeometry(world));
    wall.gameObject().setActive(false);
    EXPECT_EQ(scanNavigationGeometry(world, memo), scanNavigationGeometry(world));
    // The wall comes back unchanged after a scan without it, so an entry kept from before and one
    // made anew must give the same signature.
    wall.gameObject().setActive(true);
    EXPECT_EQ(scanNavigationGeometry(world, memo), scanNavigationGeometry(world));
}

TEST_F(NavWorld, InvalidateForcesARebuildOfUnchangedGeometry) {
    floor(nullptr, Vec3(0), 10, 10);
    nav.refresh();
    nav.refresh();
    EXPECT_EQ(nav.buildCount(), 1);
    // Afterwards neither the current mesh nor a cached one may be used, although the geometry is
    // the same; otherwise the count would stay at 1.
    nav.invalidate();
    nav.refresh();
    EXPECT_EQ(nav.buildCount(), 2);
}

TEST_F(NavWorld, WithoutAgentsNothingIsScannedOrBuiltUntilAskedFor) {
    floor(nullptr, Vec3(0), 10, 10);
    world.stepFrames(5, kFrame);
    EXPECT_EQ(nav.buildCount(), 0);
    // A query needs a mesh even when no agent does, so this call builds it on the spot.
    EXPECT_TRUE(nav.samplePosition(Vec3(1, 0, 1), Vec3(1)).has_value());
    EXPECT_EQ(nav.buildCount(), 1);
}

}  // namespace
