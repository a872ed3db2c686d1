/*
 * Checks calls scheduled by operation name on a component: when they run, in which order, and
 * which requests are turned down with a log line. The fixture puts one Caller into a fresh world;
 * the tests schedule calls on it, step the world in frames of kFrame, and compare what Caller
 * noted, a letter and the frame it ran in. The names come from reflect, where callsLater lists the
 * operations that may be delayed.
 */
#include "recorder.h"
#include "tests/support/registration.h"

#include <gtest/gtest.h>

using namespace mg;
using namespace mg::test;

namespace {

class Caller : public Component {
public:
    std::vector<std::string> calls;
    void a() { calls.push_back("a@" + std::to_string(world().frameCount())); }
    void b() { calls.push_back("b@" + std::to_string(world().frameCount())); }
    Routine waitThenMark(float s) {
        co_await waitSeconds(s);
        calls.push_back("routine@" + std::to_string(world().frameCount()));
    }
    void c() { calls.push_back("c@" + std::to_string(world().frameCount())); }
    static void reflect(ClassBuilder<Caller>& c) { c.op("a", &Caller::a).op("b", &Caller::b).op("c", &Caller::c).callsLater({"a", "b"}); }
};
// Registered at namespace scope because the first World freezes the registry, and a later add
// throws.
MG_TEST_REGISTRATION([](mg::Registry& r) { r.add<Caller>("Caller"); });

// Declares a delayed call of an operation it does not have (a misspelt "b").
class Misspelt : public Component {
public:
    void b() {}
    // Not registered with the others, since adding this class throws; its test uses a Registry of
    // its own.
    static void reflect(ClassBuilder<Misspelt>& c) { c.op("b", &Misspelt::b).callsLater({"bb"}); }
};

class DelayedCalls : public ::testing::Test {
protected:
    void SetUp() override {
        caller = &world.createObject("C").addComponent<Caller>();
    }
    World world{WorldConfig{0.02f, 8, 1, 64}};
    Caller* caller = nullptr;
};

// Calls fall due at 3 s and 7 s, frames 180 and 420. The next, at 11 s or frame 660, lies past the
// 601 frames stepped but inside the 600 after the cancel, so a call still pending would show in
// the final count.
TEST_F(DelayedCalls, RepeatingCallFirstAfterDelayThenEveryPeriod) {
    caller->invokeRepeating("a", 3, 4);
    world.stepFrames(10 * 60 + 1, kFrame);  // 10 s from frame 0
    EXPECT_EQ(caller->calls, (std::vector<std::string>{"a@180", "a@420"}));
    EXPECT_TRUE(caller->isInvoking("a"));
    caller->cancelInvoke("a");
    EXPECT_FALSE(caller->isInvoking("a"));
    world.stepFrames(600, kFrame);
    EXPECT_EQ(caller->calls.size(), 2u);
}

// One second from frame 0 is frame 60 and from frame 30 is frame 90: two calls of the same
// operation can be pending at once.
TEST_F(DelayedCalls, EarlierHideCallDoesNotWaitForLaterOnes) {
    caller->invoke("a", 1);
    world.stepFrames(30, kFrame);
    caller->invoke("a", 1);
    world.stepFrames(100, kFrame);
    EXPECT_EQ(caller->calls, (std::vector<std::string>{"a@60", "a@90"}));
}

TEST_F(DelayedCalls, SameDueTimeRunsInRegistrationOrderWithRoutines) {
    caller->invoke("b", 0.5f);
    // startRoutine runs the routine up to its wait at once, so that wait is registered between the
    // two calls.
    caller->startRoutine(caller->waitThenMark(0.5f));
    caller->invoke("a", 0.5f);
    world.stepFrames(40, kFrame);
    EXPECT_EQ(caller->calls, (std::vector<std::string>{"b@30", "routine@30", "a@30"}));
}

TEST_F(DelayedCalls, UnknownOperationIsLoggedAndNothingIsScheduled) {
    caller->invoke("nothere", 0.1f);
    EXPECT_TRUE(world.log().contains("no operation named nothere"));
    EXPECT_FALSE(caller->isInvoking());
}

TEST_F(DelayedCalls, AMisspeltOperationIsLoggedWithTheNearestDeclaredOne) {
    caller->invoke("aa", 0.1f);
    EXPECT_TRUE(world.log().contains("no operation named aa to call later (did you mean \"a\"?)"));
    EXPECT_FALSE(caller->isInvoking());
}

// c is an operation but is not listed in callsLater. It would fall due in frame 6, well within the
// 30 frames stepped.
TEST_F(DelayedCalls, AnOperationTheClassDoesNotDeclareItCallsLaterIsRefused) {
    caller->invoke("c", 0.1f);
    EXPECT_TRUE(world.log().contains("c is not among the operations Caller declares it calls later"));
    EXPECT_FALSE(caller->isInvoking());
    world.stepFrames(30, kFrame);
    EXPECT_TRUE(caller->calls.empty());
}

TEST(DelayedCallDeclarations, AClassDeclaringADelayedCallItLacksFailsToRegister) {
    try {
        Registry registry;
        registry.add<Misspelt>("Misspelt");
        FAIL() << "registered";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Misspelt calls \"bb\" later but has no such operation (did you mean \"b\"?)");
    }
}

TEST_F(DelayedCalls, RepeatingCallNeedsAPositivePeriod) {
    caller->invokeRepeating("a", 0, 0);
    EXPECT_FALSE(caller->isInvoking());
    EXPECT_TRUE(world.log().contains("period above 0"));
}

}  // namespace
