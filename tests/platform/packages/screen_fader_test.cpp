/*
 * Drives screen fades frame by frame and compares coverage and queue length with values worked out
 * from the frame number. Requests join a queue in the fader, which runs them one after the other
 * in real time, so a fade of one second takes 60 steps of the world. Further tests cover how a
 * fader is found, cloned from a template or created, and how the squared pattern turns coverage
 * into the fill of each square. The package systems must be installed before the first step, which
 * the fixture does.
 */
#include "package_test_support.h"
#include "platform/packages/screen_fader.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mg;
using namespace mg::test;

namespace {

// Asks its fader to cover and then reveal in the update of a chosen frame, as the game's episodes do.
class FadeRequester : public Component {
public:
    Ref<ScreenFader> fader;
    // Frame counts start at 0, so -1 means the request is never made.
    std::int64_t atFrame = -1;
    void update() override {
        if (world().frameCount() != atFrame) return;
        fader->cover(1);
        fader->reveal(2);
    }
};

class ScreenFaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorld(world);
    }
    ScreenFader& newFader() { return world.createObject("Fader").addComponent<ScreenFader>(); }
    // Steps until the world has run `frame` frames.
    void runTo(std::int64_t frame) {
        while (world.frameCount() < frame) world.step(kFrame);
    }
    World world;
};

// The state expected once the world has run `frame` frames; `queued` includes the fade still
// running.
struct Sample {
    std::int64_t frame;
    float coverage;
    std::size_t queued;
};

// The cover fills frames 1 to 60 and the reveal frames 61 to 180. Frame 90 is 30 of the reveal's
// 120 frames in, so coverage is 1 - 30/120 = 0.75; at frame 179 one frame is left, which gives
// 1/120.
TEST_F(ScreenFaderTest, CoverThenRevealRunOneAfterTheOther) {
    ScreenFader& fader = newFader();
    ASSERT_TRUE(fader.cover(1));
    ASSERT_TRUE(fader.reveal(2));
    const Sample samples[] = {{0, 0, 2},     {1, 1 / 60.0f, 2}, {30, 0.5f, 2}, {59, 59 / 60.0f, 2}, {60, 1, 1},
                              {90, 0.75f, 1}, {120, 0.5f, 1},   {179, 1 / 120.0f, 1}, {180, 0, 0},     {240, 0, 0}};
    for (const Sample& s : samples) {
        runTo(s.frame);
        SCOPED_TRACE(s.frame);
        EXPECT_NEAR(fader.coverage(), s.coverage, 1e-4);
        EXPECT_EQ(fader.queueLength(), s.queued);
        EXPECT_EQ(fader.isBusy(), s.queued > 0);
    }
}

TEST_F(ScreenFaderTest, RequestMadeDuringAFrameStartsInTheNextFrame) {
    ScreenFader& fader = newFader();
    // The requester updates before and after the fader, so the order inside the frame cannot matter.
    for (const char* name : {"before", "after"}) {
        GameObject& o = world.createObject(name);
        FadeRequester& r = o.addComponent<FadeRequester>();
        r.fader = &fader;
        r.atFrame = std::string(name) == "before" ? 10 : 1000;
    }
    ScreenFader& other = world.createObject("Other").addComponent<ScreenFader>();
    FadeRequester& late = world.createObject("late").addComponent<FadeRequester>();
    late.fader = &other;
    late.atFrame = 10;

    runTo(10);
    EXPECT_EQ(fader.coverage(), 0);
    EXPECT_EQ(other.coverage(), 0);
    // Frames 11 to 40 are 30 of the 60 that the cover takes, hence one half. Had the request
    // counted its own frame, coverage would be 31/60.
    runTo(40);
    EXPECT_NEAR(fader.coverage(), 0.5f, 1e-4);
    EXPECT_NEAR(other.coverage(), 0.5f, 1e-4);
    // Both fades need 180 frames after frame 10, so the queue runs empty at frame 190.
    runTo(190);
    EXPECT_FALSE(fader.isBusy());
    EXPECT_FALSE(other.isBusy());
}

TEST_F(ScreenFaderTest, FadesRunInRealTimeWhileTheGameIsFrozen) {
    ScreenFader& fader = newFader();
    world.setTimeScale(0);
    // Half a second is 30 frames even at time scale 0, so frame 15 is the midpoint.
    fader.cover(0.5f);
    runTo(15);
    EXPECT_NEAR(fader.coverage(), 0.5f, 1e-4);
    runTo(30);
    EXPECT_EQ(fader.coverage(), 1);
}

TEST_F(ScreenFaderTest, EachRequestTakesItsFullTimeFromWhereTheLastLeftOff) {
    ScreenFader& fader = newFader();
    fader.reveal(1);  // already clear: the queue still waits a second
    fader.cover(0);   // then covers at once
    fader.reveal(0.5f);
    runTo(59);
    EXPECT_EQ(fader.coverage(), 0);
    EXPECT_EQ(fader.queueLength(), 3u);
    // Two requests end in this one frame, the reveal and the instant cover, so the queue drops
    // from 3 to 1. The last reveal then takes 30 frames, and frame 75 is its middle.
    runTo(60);
    EXPECT_NEAR(fader.coverage(), 1, 1e-4);  // the frame's left-over time passes the instant cover on
    EXPECT_EQ(fader.queueLength(), 1u);
    runTo(75);
    EXPECT_NEAR(fader.coverage(), 0.5f, 1e-4);
}

TEST_F(ScreenFaderTest, BadDurationsAreRefused) {
    ScreenFader& fader = newFader();
    for (float d : {-1.0f, NAN, INFINITY}) {
        EXPECT_FALSE(fader.cover(d));
        EXPECT_FALSE(fader.reveal(d));
    }
    // A refused request returns false and leaves nothing in the queue.
    EXPECT_FALSE(fader.isBusy());
    EXPECT_TRUE(world.log().contains("cover over -1 s refused: not a duration"));
}

TEST_F(ScreenFaderTest, InactiveFaderHoldsItsQueue) {
    ScreenFader& fader = newFader();
    fader.cover(1);
    fader.gameObject().setActive(false);
    runTo(60);
    EXPECT_EQ(fader.coverage(), 0);
    fader.gameObject().setActive(true);
    // Half coverage after 30 active frames shows that the 60 inactive ones are not made up for.
    runTo(90);
    EXPECT_NEAR(fader.coverage(), 0.5f, 1e-4);
}

TEST_F(ScreenFaderTest, FindsTheSceneFaderBeforeUsingTheTemplate) {
    GameObject& templ = world.createObject("FaderTemplate");
    templ.addComponent<ScreenFader>().color = Color{1, 1, 1, 1};
    // The template is inactive, yet the fader made from it must come out active.
    templ.setActive(false);

    ScreenFader* fromTemplate = findOrCreateFader(world, &templ);
    ASSERT_NE(fromTemplate, nullptr);
    EXPECT_NE(&fromTemplate->gameObject(), &templ);
    EXPECT_EQ(fromTemplate->gameObject().name(), "FaderTemplate(Clone)");
    EXPECT_TRUE(fromTemplate->isActiveAndEnabled());
    EXPECT_EQ(fromTemplate->color, (Color{1, 1, 1, 1}));

    // An unchanged object count proves that the later calls reuse the first clone, with or without
    // a template.
    const std::size_t objects = world.objectCount();
    EXPECT_EQ(findOrCreateFader(world, &templ), fromTemplate);
    EXPECT_EQ(findOrCreateFader(world, nullptr), fromTemplate);
    EXPECT_EQ(world.objectCount(), objects);
}

TEST_F(ScreenFaderTest, CreatesAFaderWhenThereIsNoneAndNoUsableTemplate) {
    GameObject& bare = world.createObject("NotAFader");
    bare.setActive(false);
    // A template without a fader is still cloned, and the ScreenFader is added to the clone.
    ScreenFader* fromBare = findOrCreateFader(world, &bare);
    ASSERT_NE(fromBare, nullptr);
    EXPECT_EQ(fromBare->gameObject().name(), "NotAFader(Clone)");
    EXPECT_TRUE(world.log().contains("fader template \"NotAFader\" carries no ScreenFader; one is added"));

    World empty;
    ScreenFader* created = findOrCreateFader(empty, nullptr);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject().name(), "ScreenFader");
    EXPECT_EQ(findOrCreateFader(empty, nullptr), created);
}

TEST(SquaredPattern, EmptyAtZeroFullAtOneAndSweepsFromTheTopLeft) {
    const int columns = 16, rows = 9;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            EXPECT_EQ(squaredPatternFill(0, c, r, columns, rows), 0);
            EXPECT_EQ(squaredPatternFill(1, c, r, columns, rows), 1);
            // Starting from 0 also rules out a negative fill; after that a square may never shrink
            // while coverage grows in steps of 0.05.
            float last = 0;
            for (int step = 0; step <= 20; ++step) {
                const float fill = squaredPatternFill(step / 20.0f, c, r, columns, rows);
                EXPECT_GE(fill, last);
                last = fill;
            }
        }
    EXPECT_GT(squaredPatternFill(0.5f, 0, 0, columns, rows), squaredPatternFill(0.5f, 15, 8, columns, rows));
    EXPECT_EQ(squaredPatternFill(0.4f, 0, 0, 0, 0), 0.4f);  // no grid: plain coverage
}

}  // namespace
