// The patrolling teacher: she catches a player who stands with the back to her closer than 2 (the level is lost
// and the game freezes 4 seconds later), chases a turned back between 2 and 5 (7 in level 4) when their heights
// add up to less than 3, and otherwise patrols her points on the navigation mesh, a leg every 4 seconds at best.
#include "minigames/teachercaught.h"
#include "platform/anim/animator.h"
#include "platform/store/current_settings.h"
#include "watcher_fixture.h"

#include <set>

namespace mg::minigame_test {
namespace {

// Drives the patrolling watcher through a loaded level and judges her by what can be seen outside:
// her two sound objects, the caught flag, her position and her agent. A test calls build, which
// stores the level numbers, adds the watcher, loads and starts play, and only then places the
// player relative to where she stands. One step is enough for her to choose between catching,
// chasing and patrolling. The sounds alone can't tell a catch from a patrol, because Sound1 is on
// and Sound2 off in both, so patrolling also asks that nobody was caught.
class Teacher : public WatcherLevel {
protected:
    // The order is fixed: settings and watcher fields have to be in place before loadLevel builds
    // the objects from them. Entries of extra are copied last, so one with the same key replaces a
    // default such as points.
    void build(int level, Json points = Json::array(), Json extra = Json::object()) {
        settings::setInt(world, "key", level);
        settings::setInt(world, "openlevel", level);
        Json fields = {{"Sound1", ref("w.sound1")}, {"sound2", ref("w.sound2")}, {"points", points}};
        for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
        addWatcher("teachercaught", fields);
        loadLevel();
        startPlay();
    }
    // Dereferences without a check, so it may be called only after build has loaded a level with
    // the watcher in it.
    teachercaught& teacher() { return *watcher().getComponent<teachercaught>(); }
    bool chasing() { return shown("Sound2") && !shown("Sound1"); }
    bool patrolling() { return shown("Sound1") && !shown("Sound2") && !teacher().caught(); }
};

// One row of the decision table; the watcher stands at her home position and the player straight
// ahead of her.
struct Watch {
    int level;
    float away;     // from the teacher, straight ahead of her (+Z)
    float facing;   // the player's heading: 0 = back to her, 180 = facing her
    const char* expected;
};

TEST_F(Teacher, WhatSheDoesByDistanceFacingAndLevel) {
    // The rows come in pairs around each limit: 1.95 and 2.3 around the catch at 2, 4.8 and 5.3
    // around the chase at 5, 6.8 and 7.3 around the 7 of level 4. The headings 30 and 40 show that
    // a back turned 30 degrees off still counts and one 40 degrees off doesn't.
    for (const Watch& w : {Watch{3, 1.5f, 0, "caught"}, Watch{3, 1.95f, 0, "caught"}, Watch{3, 2.3f, 0, "chase"},
                           Watch{3, 4.8f, 0, "chase"}, Watch{3, 5.3f, 0, "patrol"}, Watch{4, 5.3f, 0, "chase"},
                           Watch{4, 6.8f, 0, "chase"}, Watch{4, 7.3f, 0, "patrol"}, Watch{3, 1.0f, 180, "patrol"},
                           Watch{3, 3.0f, 180, "patrol"}, Watch{3, 1.5f, 30, "caught"}, Watch{3, 1.5f, 40, "patrol"},
                           Watch{3, 3.0f, 40, "patrol"}, Watch{3, 1.5f, 90, "patrol"}}) {
        SCOPED_TRACE(std::string("level ") + std::to_string(w.level) + ", " + std::to_string(w.away) + " away, facing " +
                     std::to_string(w.facing));
        // Each row gets a world of its own, since a catch is final and would decide the rows after
        // it. The first pass throws away the world that the framework had set up.
        TearDown();
        SetUp();
        build(w.level);
        placePlayer(w.away, 0, w.facing);
        step();
        // The question mark stands for a state that fits none of the three, so a wrong mix of
        // sounds fails the row instead of passing for a patrol.
        const std::string seen = teacher().caught() ? "caught" : chasing() ? "chase" : patrolling() ? "patrol" : "?";
        EXPECT_EQ(seen, w.expected);
    }
}

TEST_F(Teacher, ACatchLosesTheLevelAndFreezesTheGameFourSecondsLater) {
    build(3);
    placePlayer(1.5f, 0, 0);
    step();
    ASSERT_TRUE(teacher().caught());
    EXPECT_EQ(pose("Teacher"), "talk");
    EXPECT_FALSE(shown("FailSound"));
    EXPECT_TRUE(shown("Sound1"));
    EXPECT_FALSE(shown("Sound2"));
    EXPECT_FALSE(agent().enabled());
    // The freeze is timed from the popup: it has to fall 111 to 125 frames after it. With the
    // freeze 240 frames after the catch, the popup itself comes at about 2 seconds.
    ASSERT_GE(framesUntil([&] { return lostPopup(); }, 130), 0);
    EXPECT_EQ(world.timeScale(), 1.0f);
    step(110);
    EXPECT_EQ(world.timeScale(), 1.0f);
    step(15);
    EXPECT_EQ(world.timeScale(), 0.0f);
    // The level played was 3, and losing it leaves the unlocked level at 3.
    EXPECT_EQ(unlocked(), 3);
}

TEST_F(Teacher, AfterTheCatchNothingMoreHappens) {
    build(3);
    placePlayer(1.5f, 0, 0);
    step();
    ASSERT_TRUE(teacher().caught());
    // Counted after the catch, so a rise could come only from a second failure, which the player
    // now placed at 1.2 would cause if she still watched.
    const std::size_t failAds = momentAds();
    placePlayer(1.2f, 0, 0);
    step(30);
    EXPECT_EQ(momentAds(), failAds) << "one failure";
    const Vec3 where = watcher().position();
    placePlayer(3.0f, 0, 0);
    step(30);
    EXPECT_EQ(distance(watcher().position(), where), 0.0f) << "she no longer chases";
}

TEST_F(Teacher, AChaseWalksStraightAtThePlayerAtOneUnitASecondAndTurnsHerToward) {
    build(3);
    // The bearing of 30 degrees makes the turn measurable. Facing +Z she would score cos 30 = 0.87
    // against the direction to the player, below the 0.9 asked for at the end, so she passes only
    // by turning.
    placePlayer(4.0f, 30, 0);
    const Vec3 start = watcher().position();
    const float before = playerDistance();
    step(30);
    ASSERT_TRUE(chasing());
    const float walked = distance(watcher().position(), start);
    // 30 frames are half a second, which at one unit a second is 0.5.
    EXPECT_NEAR(walked, 0.5f, 0.05f);
    EXPECT_NEAR(playerDistance(), before - walked, 0.05f);
    const Vec3 toPlayer = normalized(player().position() - watcher().position());
    EXPECT_GT(dot(watcher().forward(), toPlayer), 0.9f);
}

TEST_F(Teacher, AChaseDuringAPatrolLegHoldsTheLegAndTheLegGoesOnAfterIt) {
    const Vec3 point(0, 0, -18);
    build(3, patrolPoints({point}));
    // Her agent's speed is 2, so a velocity above 1.5 means that the leg is well under way when
    // the chase interrupts it.
    ASSERT_GE(framesUntil([&] { return magnitude(agent().velocity()) > 1.5f; }, 60 * 6), 0) << "she sets off on her leg";
    placePlayer(4.0f, 0, 0);
    const float before = playerDistance();
    step(60);
    ASSERT_TRUE(chasing());
    // The agent is stopped but keeps its destination, which is why the leg can go on without a new
    // one being chosen.
    EXPECT_TRUE(agent().isStopped());
    EXPECT_NEAR(playerDistance(), before - 1.0f, 0.1f) << "a second of the chase takes her a unit nearer";
    // At 9 units the player is out of reach of the chase, and one frame later the agent has to be
    // running again.
    placePlayer(9.0f, 0, 0);
    step();
    EXPECT_TRUE(patrolling());
    EXPECT_FALSE(agent().isStopped());
    ASSERT_GE(framesUntil([&] { return distance(watcher().position(), point) < 0.5f; }, 60 * 8), 0) << "her leg goes on";
}

TEST_F(Teacher, ThePlayerStandingHighIsNotChased) {
    build(3);
    placePlayer(3.0f, 0, 0);
    // Lifted by 3.2 at a floor distance of 3, the player is about 4.4 away, still inside the chase
    // range of 5. So it is the sum of heights, above 3, that keeps her from chasing.
    player().setPosition(player().position() + Vec3(0, 3.2f, 0));
    step();
    EXPECT_TRUE(patrolling());
}

TEST_F(Teacher, InOrderSheWalksHerPointsALegEveryFourSecondsAtBestWithHerWalkOnTheAnimator) {
    build(3, patrolPoints({Vec3(-4, 0, -10), Vec3(4, 0, -10), Vec3(0, 0, -14)}), {{"MoveToStart", true}});
    std::vector<int> legs;
    std::vector<std::int64_t> legFrames;
    // Far from any point, so that the first destination already counts as a new leg.
    Vec3 last(1e9f);
    bool walkShown = false;
    const Animator& anim = *watcher().getComponent<Animator>();
    for (int i = 0; i < 60 * 40; ++i) {
        // Read before the step, because the animator is compared for exact equality with the
        // velocity the agent had when the frame began.
        const Vec3 velocity = agent().velocity();
        step();
        walkShown = walkShown || (magnitude(velocity) > 0.5f && anim.getFloat("x") == velocity.x);
        if (agent().hasDestination() && distance(agent().destination(), last) > 0.01f) {
            last = agent().destination();
            // Names the point by its side: x = -4 gives 0, x = 4 gives 1 and x = 0 gives 2. The
            // limits at -1 and 1 leave room for a destination that is not exactly on the point.
            legs.push_back(last.x < -1 ? 0 : last.x > 1 ? 1 : 2);
            legFrames.push_back(world.frameCount());
        }
    }
    ASSERT_GE(legs.size(), 4u);
    // Four legs are needed to see the order 0, 1, 2 and the return to 0; 240 frames between two
    // legs are the 4 seconds.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(legs[i], static_cast<int>(i % 3)) << "leg " << i;
    for (std::size_t i = 1; i < legFrames.size(); ++i) EXPECT_GE(legFrames[i] - legFrames[i - 1], 240) << "leg " << i;
    EXPECT_TRUE(walkShown);
}

TEST_F(Teacher, AtRandomSheNeverPicksTheLastPoint) {
    build(3, patrolPoints({Vec3(-4, 0, -10), Vec3(4, 0, -10), Vec3(0, 0, -15)}), {{"isRandom", true}});
    std::set<int> picked;
    // 90 seconds hold about 22 legs at one every 4 seconds. The destination is sampled each frame
    // and the set drops the repeats, leaving just the indexes that were ever chosen.
    for (int i = 0; i < 60 * 90; ++i) {
        step();
        if (agent().hasDestination()) {
            const Vec3 d = agent().destination();
            picked.insert(d.x < -1 ? 0 : d.x > 1 ? 1 : 2);
        }
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1}));
}

TEST_F(Teacher, WithoutPointsSheStandsStillAndNothingIsLogged) {
    build(3);
    const std::size_t errors = world.errorCount();
    step(600);
    EXPECT_FALSE(agent().hasDestination());
    EXPECT_EQ(distance(watcher().position(), kWatcherHome), 0.0f);
    EXPECT_EQ(world.errorCount(), errors);
}

TEST_F(Teacher, WithOnePointSheWalksThereAndStays) {
    // The random pick leaves out the last point of several, yet a single point, which is also the
    // last, must still be walked to.
    build(3, patrolPoints({Vec3(5, 0, -10)}), {{"isRandom", true}});
    step(60 * 12);
    EXPECT_LT(distance(watcher().position(), Vec3(5, 0, -10)), 0.3f);
    const Vec3 there = watcher().position();
    step(60 * 10);
    EXPECT_LT(distance(watcher().position(), there), 0.05f);
    EXPECT_EQ(world.errorCount(), 0u);
}

}  // namespace
}  // namespace mg::minigame_test
