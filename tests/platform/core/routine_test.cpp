/*
 * Checks when routines run, resume and end, by having components note frame numbers from inside
 * them. A routine runs at once up to its first wait; later steps run while the world is stepped in
 * frames of kFrame. The Stepper tests cover timed, frame and end of frame waits, nesting,
 * stopping, starting by name and exceptions. The Pinger tests compare what becomes of routines and
 * of delayed calls when their object is deactivated or destroyed.
 */
#include "recorder.h"
#include "tests/support/registration.h"

#include <gtest/gtest.h>

using namespace mg;
using namespace mg::test;

namespace {

// Records the frame number at which each step of a routine runs.
class Stepper : public Component {
public:
    std::vector<std::int64_t> frames;
    // selfStopping reads this when it resumes, so a test must store the handle before stepping the
    // world.
    RoutineHandle handle;

    // The list is taken by value because the routine outlives the call that made it: a reference
    // to a temporary list would dangle after the first wait.
    Routine waits(std::vector<float> seconds) {
        frames.push_back(world().frameCount());
        for (float s : seconds) {
            co_await waitSeconds(s);
            frames.push_back(world().frameCount());
        }
    }
    Routine frameByFrame(int n) {
        frames.push_back(world().frameCount());
        for (int i = 0; i < n; ++i) {
            co_await nextFrame();
            frames.push_back(world().frameCount());
        }
    }
    Routine selfStopping() {
        frames.push_back(1);
        co_await waitSeconds(0.1f);
        stopRoutine(handle);  // the rest of this step still runs
        frames.push_back(2);
        co_await waitSeconds(0.1f);
        frames.push_back(3);  // never
    }
    Routine inner() {
        co_await waitSeconds(0.5f);
        frames.push_back(world().frameCount());
    }
    // startRoutine runs inner up to its wait and gives back a handle that can itself be awaited.
    // The frame is stored negated to tell this entry from inner's.
    Routine outer() {
        co_await startRoutine(inner());
        frames.push_back(-world().frameCount());
    }
    Routine atEndOfFrame() {
        co_await endOfFrame();
        frames.push_back(world().frameCount());
    }
    // Waits one frame first, so that the exception is thrown when the world resumes the routine
    // and not inside startRoutine.
    Routine failing() {
        co_await nextFrame();
        ObjectRef missing;
        missing->setActive(false);
    }
    Routine named() {
        frames.push_back(42);
        co_return;
    }
    // Only named is started by name in the tests; the others are started from the Routine object
    // they return.
    static void reflect(ClassBuilder<Stepper>& c) { c.op("named", &Stepper::named); }
};
MG_TEST_REGISTRATION([](mg::Registry& r) { r.add<Stepper>("Stepper"); });

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        // With the step done first, routines start in frame 1, and each expected frame is 1 plus
        // the frames waited.
        world.step(kFrame);  // frame 1: the object exists from here on
        stepper = &world.createObject("S").addComponent<Stepper>();
    }
    World world;
    Stepper* stepper = nullptr;
};

struct WaitCase {
    std::vector<float> seconds;
    std::vector<std::int64_t> frames;  // started in frame 1, at 60 frames per second
};

class RoutineWaits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeOnTheFirstFrameWhoseGameTimeReachedTheWait) {
    stepper->startRoutine(stepper->waits(GetParam().seconds));
    world.stepFrames(400, kFrame);
    EXPECT_EQ(stepper->frames, GetParam().frames);
}

// A wait is counted from the frame in which the one before it ended. At 1/60 s a frame, 0.05 s is
// 3 frames, so three such waits begun in frame 1 end in frames 4, 7 and 10; 1.5 s is 90 frames and
// ends in frame 91.
INSTANTIATE_TEST_SUITE_P(Table, RoutineWaits,
                         ::testing::Values(WaitCase{{0.0f}, {1, 2}},          // a wait of 0 resumes next frame
                                           WaitCase{{0.01f}, {1, 2}},         // a short wait lasts one frame
                                           WaitCase{{1.0f}, {1, 61}},         // 60 frames of 1/60 s
                                           WaitCase{{1.0f, 0.01f}, {1, 61, 62}},
                                           WaitCase{{0.05f, 0.05f, 0.05f}, {1, 4, 7, 10}},
                                           WaitCase{{1.5f}, {1, 91}}));

TEST_F(Routines, RunsAtOnceUpToItsFirstWait) {
    stepper->startRoutine(stepper->waits({1.0f}));
    EXPECT_EQ(stepper->frames, (std::vector<std::int64_t>{1}));
}

// With time standing still, the three frame waits still finish in frames 2, 3 and 4. Once the
// scale is back at 1, the 0.1 s wait needs 6 frames, and 7 are stepped to leave one spare.
TEST_F(Routines, TimeScaleZeroFreezesTimedWaitsButNotFrameWaits) {
    world.setTimeScale(0);
    stepper->startRoutine(stepper->waits({0.1f}));
    auto& other = world.createObject("F").addComponent<Stepper>();
    other.startRoutine(other.frameByFrame(3));
    world.stepFrames(100, kFrame);
    EXPECT_EQ(stepper->frames.size(), 1u) << "timed wait frozen";
    EXPECT_EQ(other.frames, (std::vector<std::int64_t>{1, 2, 3, 4}));
    world.setTimeScale(1);
    world.stepFrames(7, kFrame);
    EXPECT_EQ(stepper->frames.size(), 2u);
}

TEST_F(Routines, StopFromInsideTheRoutineFinishesTheCurrentStep) {
    // The handle is assigned after the routine has reached its first wait and before any step
    // resumes it, so it is set by the time selfStopping uses it.
    stepper->handle = stepper->startRoutine(stepper->selfStopping());
    world.stepFrames(60, kFrame);
    EXPECT_EQ(stepper->frames, (std::vector<std::int64_t>{1, 2}));
    EXPECT_FALSE(stepper->isRunning(stepper->handle));
}

TEST_F(Routines, WaitingForAnotherRoutineResumesWhenItEnds) {
    stepper->startRoutine(stepper->outer());
    world.stepFrames(60, kFrame);
    ASSERT_EQ(stepper->frames.size(), 2u);
    // Inner starts waiting in frame 1, and 0.5 s is 30 frames, which gives frame 31.
    EXPECT_EQ(stepper->frames[0], 31);
    EXPECT_EQ(stepper->frames[1], -31) << "resumed in the same frame the inner one ended";
}

// The routine starts between steps, after frame 1 has finished, so the next end of frame it meets
// is that of frame 2.
TEST_F(Routines, EndOfFrameWaitResumesInTheSameFrame) {
    stepper->startRoutine(stepper->atEndOfFrame());
    world.step(kFrame);
    EXPECT_EQ(stepper->frames, (std::vector<std::int64_t>{2}));
}

TEST_F(Routines, StartByNameRunsTheRegisteredRoutine) {
    // The routine ends without waiting, so the handle may already read as not running; the
    // recorded 42 then shows that it did start.
    EXPECT_TRUE(stepper->startRoutine("named") || !stepper->frames.empty());
    EXPECT_EQ(stepper->frames, (std::vector<std::int64_t>{42}));
    EXPECT_FALSE(stepper->startRoutine("nope"));
    EXPECT_TRUE(world.log().contains("no routine named nope"));
}

// The second routine records its start and three more frames, 4 entries, although the first one
// threw in the same frame as its first resume. The log line names the object, its class and the
// reason.
TEST_F(Routines, AnExceptionInsideARoutineIsLoggedAndEndsOnlyThatRoutine) {
    stepper->startRoutine(stepper->failing());
    stepper->startRoutine(stepper->frameByFrame(3));
    world.stepFrames(5, kFrame);
    EXPECT_EQ(stepper->frames.size(), 4u);
    EXPECT_TRUE(world.log().contains("S [Stepper] routine: missing reference"));
}

struct OwnershipCase {
    const char* name;
    bool deactivate;
    bool destroy;
    bool routineRuns;
    bool delayedCallRuns;
};

class Pinger : public Component {
public:
    int routineSteps = 0;
    int calls = 0;
    void ping() { ++calls; }
    // Has no end of its own: it goes on until it is stopped or its owner is destroyed. The wait in
    // each pass is what hands control back to the world.
    Routine ticking() {
        for (;;) {
            co_await waitSeconds(0.1f);
            ++routineSteps;
        }
    }
    static void reflect(ClassBuilder<Pinger>& c) { c.op("ping", &Pinger::ping).callsLater({"ping"}); }
};
MG_TEST_REGISTRATION([](mg::Registry& r) { r.add<Pinger>("Pinger"); });

class RoutineOwnership : public ::testing::TestWithParam<OwnershipCase> {};

// The ping is due in frame 30 and the first tick in frame 6, so neither has happened after the 3
// opening frames. The object is then inactive for one frame only, and the 60 frames after that
// leave ample time for both, so whatever is missing at the end was stopped by the change itself.
TEST_P(RoutineOwnership, DeactivationStopsRoutinesDelayedCallsGoOnDestroyEndsBoth) {
    World world;
    auto& o = world.createObject("Owner");
    auto& p = o.addComponent<Pinger>();
    p.startRoutine(p.ticking());
    p.invoke("ping", 0.5f);
    world.stepFrames(3, kFrame);
    if (GetParam().deactivate) o.setActive(false);
    if (GetParam().destroy) world.destroy(o);
    const int stepsBefore = p.routineSteps;
    world.step(kFrame);
    // A row sets at most one of the two flags. After a destroy, the step above has ended the
    // object, and o must not be used any more.
    if (GetParam().deactivate) o.setActive(true);  // routines do not come back on reactivation
    world.stepFrames(60, kFrame);
    // p was destroyed along with its object, so its counters cannot be read; the number of objects
    // is checked instead.
    if (GetParam().destroy) {
        EXPECT_EQ(world.objectCount(), 0u);
        return;
    }
    EXPECT_EQ(p.routineSteps > stepsBefore, GetParam().routineRuns) << GetParam().name;
    EXPECT_EQ(p.calls == 1, GetParam().delayedCallRuns) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, RoutineOwnership,
                         ::testing::Values(OwnershipCase{"untouched", false, false, true, true},
                                           OwnershipCase{"deactivated", true, false, false, true},
                                           OwnershipCase{"destroyed", false, true, false, false}));

// The owner goes at the end of the first frame, while the call is due in frame 6. Stepping 30
// frames takes the world well past that time without the component.
TEST(RoutineOwnershipDestroy, DestroyedOwnerNeverRunsItsDelayedCall) {
    World world;
    auto& o = world.createObject("Owner");
    auto& p = o.addComponent<Pinger>();
    Ref<Pinger> ref(p);
    p.invoke("ping", 0.1f);
    world.destroy(o);
    world.stepFrames(30, kFrame);
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(world.scheduler().runningRoutines(), 0u);
}

TEST(RoutineStart, RefusedOnAnInactiveObject) {
    World world;
    auto& o = world.createObject("Owner");
    auto& p = o.addComponent<Pinger>();
    o.setActive(false);
    // The refused start returns a handle that reads as false, and the log gives the reason.
    EXPECT_FALSE(p.startRoutine(p.ticking()));
    EXPECT_TRUE(world.log().contains("inactive"));
}

}  // namespace
