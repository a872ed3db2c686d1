/*
 * Checks a world's simulated ad provider: which requests are refused, when a shown ad closes and
 * which subscribers are rewarded. The fixture prepares one world and the tests drive it by frame
 * steps, so an ad opened between two steps closes during a later one. Listeners subscribe with
 * themselves as owner and write to a journal shared by the whole process, which lets a test
 * compare the order of callbacks. A rewarded video can be shown only after initialize and then
 * loadRewardedVideo; the tests that want a refusal leave one of them out or let the network have
 * no video.
 */
#include "package_test_support.h"
#include "platform/packages/ad_provider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mg;
using namespace mg::test;

namespace {

// Built on first use and kept for the life of the process, so its entries outlive each test's
// world and stay until someone clears them.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Subscribes like the game's outcome controller: a handler on itself, never removed.
class AdListener : public Component {
public:
    // Prefixes the reward entries, so that several listeners can be told apart in the journal.
    std::string label = "listener";
    int rewards = 0;
    bool journalFrames = false;
    bool destroySelfInUpdate = false;

    void subscribe() {
        // The lambda holds a plain this, which is good only while the component lives. The Ref
        // handed over as owner is what tells the provider that the component is gone. Each call
        // adds another handler, even for the same owner.
        adsOf(world()).subscribeRewardedVideoWatched(Ref<Component>(this), [this] {
            ++rewards;
            journal().push_back(fmt::format("{} reward @{}", label, world().frameCount()));
        });
    }
    void update() override {
        if (journalFrames) journal().push_back(fmt::format("update @{}", world().frameCount()));
        // Destroying from update puts the end of the object before the reward of the same frame.
        if (destroySelfInUpdate) world().destroy(gameObject());
    }
    void lateUpdate() override {
        if (journalFrames) journal().push_back(fmt::format("late @{}", world().frameCount()));
    }
};

class AdProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        prepareWorld(world);
    }

    AdProvider& ads() { return adsOf(world); }
    AdListener& listener(const std::string& label) {
        AdListener& l = world.createObject(label).addComponent<AdListener>();
        l.label = label;
        return l;
    }
    // The order matters: a load made before initialize is refused and caches no video.
    void ready() {
        ads().initialize();
        ads().loadRewardedVideo();
    }

    World world;
};

// The first four flags set up a case and the rest is what must come out of it. shown is the
// expected answer to three questions at once: whether a video is available, whether the show call
// succeeds and whether an ad is on screen afterwards.
struct OutcomeCase {
    const char* name;
    bool initialize;
    bool load;
    bool networkHasVideo;
    bool watchedToEnd;
    bool shown;
    AdResult result;
    int rewardsEach;
    const char* reason;
};

class AdOutcome : public AdProviderTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(AdOutcome, RewardedVideoRequestEndsAsTheSimulationSays) {
    const OutcomeCase& c = GetParam();
    AdSimulation sim;
    sim.rewardedAvailable = c.networkHasVideo;
    sim.watchedToEnd = c.watchedToEnd;
    ASSERT_TRUE(ads().configure(sim));
    if (c.initialize) ads().initialize();
    if (c.load) ads().loadRewardedVideo();
    // Two listeners, so that a reward given to the first subscriber alone would show as a wrong
    // count in the other.
    AdListener& a = listener("a");
    AdListener& b = listener("b");
    a.subscribe();
    b.subscribe();

    EXPECT_EQ(ads().isRewardedVideoAvailable(), c.shown);
    EXPECT_EQ(ads().showRewardedVideo(), c.shown);
    EXPECT_EQ(ads().showing().has_value(), c.shown);
    // By default an ad closes after one frame, so three are enough for a shown video to end, and
    // for a refused one to betray itself by a reward.
    world.stepFrames(3, kFrame);

    EXPECT_FALSE(ads().showing().has_value());
    EXPECT_EQ(a.rewards, c.rewardsEach);
    EXPECT_EQ(b.rewards, c.rewardsEach);
    // Refused requests are logged too, so the log has an entry in each case. The entry of a shown
    // ad gets its final result in place when the ad closes.
    const AdRequest& last = ads().requestLog().back();
    EXPECT_EQ(last.kind, AdRequestKind::ShowRewardedVideo);
    EXPECT_EQ(last.placement, "default");
    EXPECT_EQ(last.result, c.result);
    EXPECT_EQ(last.reason, c.reason);
    if (!c.shown) {
        EXPECT_TRUE(world.log().contains(std::string("show rewarded video refused: ") + c.reason));
    }
}

// networkEmpty and neverLoaded share one reason, as both leave no video in the cache.
// notInitialized does call load, but the missing initialize decides its reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdOutcome,
    ::testing::Values(
        OutcomeCase{"watched", true, true, true, true, true, AdResult::WatchedToEnd, 1, ""},
        OutcomeCase{"closedEarly", true, true, true, false, true, AdResult::ClosedEarly, 0, ""},
        OutcomeCase{"networkEmpty", true, true, false, true, false, AdResult::Refused, 0, "no rewarded video available"},
        OutcomeCase{"neverLoaded", true, false, true, true, false, AdResult::Refused, 0, "no rewarded video available"},
        OutcomeCase{"notInitialized", false, true, true, true, false, AdResult::Refused, 0, "not initialized"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdProviderTest, RequestsBeforeInitializeAreRefusedAndLogged) {
    ads().loadRewardedVideo();
    EXPECT_FALSE(ads().isRewardedVideoAvailable());
    EXPECT_FALSE(ads().showInterstitial());
    EXPECT_FALSE(ads().showRewardedVideo());
    // The availability query leaves no entry; the load and the two show calls make the three.
    ASSERT_EQ(ads().requestLog().size(), 3u);
    for (const AdRequest& r : ads().requestLog()) {
        EXPECT_EQ(r.result, AdResult::Refused);
        EXPECT_EQ(r.reason, "not initialized");
    }
    EXPECT_TRUE(world.log().contains("load rewarded video refused: not initialized"));
    EXPECT_TRUE(world.log().contains("show interstitial refused: not initialized"));

    ads().initialize();
    EXPECT_FALSE(ads().isRewardedVideoAvailable());  // the refused load did not cache a video
    ads().loadRewardedVideo();
    EXPECT_TRUE(ads().isRewardedVideoAvailable());
}

TEST_F(AdProviderTest, RewardArrivesBetweenUpdateAndLateUpdateOfTheClosingFrame) {
    ready();
    AdListener& l = listener("l");
    l.journalFrames = true;
    l.subscribe();
    // Moves the counter to 1, so the video opens in frame 1 and its delay of one frame ends in
    // frame 2.
    world.step(kFrame);  // frame 1
    ASSERT_TRUE(ads().showRewardedVideo());
    // Drops what frame 1 wrote, leaving only the closing frame to compare.
    journal().clear();
    world.step(kFrame);  // frame 2: closes after one frame
    const std::vector<std::string> expected = {"update @2", "l reward @2", "late @2"};
    EXPECT_EQ(journal(), expected);
}

TEST_F(AdProviderTest, EverySubscriptionIsServedOncePerVideoAndNoneIsRemoved) {
    ready();
    AdListener& l = listener("l");
    l.subscribe();
    l.subscribe();  // the skip button pressed twice
    ASSERT_TRUE(ads().showRewardedVideo());
    EXPECT_FALSE(ads().showRewardedVideo());  // second press while the video shows
    world.stepFrames(2, kFrame);
    // One owner with two subscriptions is called twice per video: 2 after the first video and 4
    // after the second.
    EXPECT_EQ(l.rewards, 2);
    // The refused press stays the newest entry although the first video ended after it, because
    // closing an ad updates that ad's own entry and adds none.
    EXPECT_EQ(ads().requestLog().back().reason, "another ad is showing");

    ASSERT_TRUE(ads().showRewardedVideo());  // the cache refilled by itself
    world.stepFrames(2, kFrame);
    EXPECT_EQ(l.rewards, 4);
    EXPECT_EQ(ads().subscriptionCount(), 2u);
}

TEST_F(AdProviderTest, DestroyedOwnersAreSkippedSafely) {
    ready();
    AdListener& gone = listener("gone");
    AdListener& dying = listener("dying");
    AdListener& alive = listener("alive");
    gone.subscribe();
    dying.subscribe();
    alive.subscribe();
    // gone is destroyed a frame before the video opens, while dying is still there when it opens
    // and goes in the update of the closing frame. Both must be passed over without stopping the
    // call to alive.
    world.destroy(gone.gameObject());
    world.step(kFrame);
    ASSERT_TRUE(ads().showRewardedVideo());
    dying.destroySelfInUpdate = true;  // destroyed in the very frame the reward arrives
    world.step(kFrame);

    EXPECT_EQ(alive.rewards, 1);
    EXPECT_EQ(journal(), std::vector<std::string>{"alive reward @2"});
    EXPECT_EQ(world.errorCount(), 0u);
    world.step(kFrame);
    EXPECT_EQ(ads().subscriptionCount(), 1u);  // dead owners are forgotten at the next video
    ASSERT_TRUE(ads().showRewardedVideo());
    world.stepFrames(2, kFrame);
    EXPECT_EQ(ads().subscriptionCount(), 1u);
}

TEST_F(AdProviderTest, SubscribersOfAnUnloadedSceneAreNoOps) {
    auto scenes = std::make_shared<CodeScenes>();
    scenes->add("1", [](World&, GameObject& root) {
        root.addComponent<AdListener>().label = "level";
    });
    scenes->add("levelselecion", [](World&, GameObject&) {});
    world.setSceneProvider(scenes);
    ASSERT_TRUE(world.loadSceneNow("1"));
    ready();
    AdSimulation sim;
    // Three frames keep the video open while the requested scene replaces the level, so it ends
    // with its subscriber already gone.
    sim.closeAfterFrames = 3;
    ASSERT_TRUE(ads().configure(sim));
    world.roots().front()->getComponent<AdListener>()->subscribe();
    ASSERT_TRUE(ads().showRewardedVideo());
    world.loadScene("levelselecion");  // the level is gone before the video ends
    world.stepFrames(3, kFrame);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(world.errorCount(), 0u);
    // Losing the subscriber changes who is called, not how the video ends.
    EXPECT_EQ(ads().requestLog().back().result, AdResult::WatchedToEnd);
}

TEST_F(AdProviderTest, AdClosesOnceBothTheFrameAndTheRealTimeDelayHavePassed) {
    struct Case {
        int frames;
        float seconds;
        float timeScale;
        int expectedSteps;
    };
    // The columns are frames, seconds, time scale and expected steps. Half a second takes 30 steps
    // of kFrame, so the seconds decide for {1, 0.5} and the frames for {40, 0.5}. Time scale 0
    // still gives 30, since the delay runs on unscaled time. A delay of nothing at all closes at
    // the first step, not within the show call.
    const Case cases[] = {{1, 0, 1, 1}, {5, 0, 1, 5}, {1, 0.5f, 1, 30}, {1, 0.5f, 0, 30}, {40, 0.5f, 1, 40}, {0, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} frames, {} s, time scale {}", c.frames, c.seconds, c.timeScale));
        ads().reset();
        ready();
        AdSimulation sim;
        sim.closeAfterFrames = c.frames;
        sim.closeAfterSeconds = c.seconds;
        ASSERT_TRUE(ads().configure(sim));
        world.setTimeScale(c.timeScale);
        ASSERT_TRUE(ads().showInterstitial());
        int steps = 0;
        // The cap lies well above the largest expected count of 40; an ad that never closes then
        // fails the comparison below instead of hanging the test.
        while (ads().showing() && steps < 200) {
            world.step(kFrame);
            ++steps;
        }
        EXPECT_EQ(steps, c.expectedSteps);
        EXPECT_EQ(ads().requestLog().back().result, AdResult::Closed);
    }
}

TEST_F(AdProviderTest, PlaceholderDescribesTheAdOnScreen) {
    ready();
    ASSERT_TRUE(ads().showInterstitial("default"));
    ASSERT_TRUE(ads().showing());
    EXPECT_EQ(ads().showing()->kind, AdRequestKind::ShowInterstitial);
    EXPECT_EQ(ads().showing()->label, "Advertisement: interstitial (placement \"default\")");
    EXPECT_EQ(describe(ads().requestLog().back()), "frame 0: show interstitial \"default\": showing");
    world.step(kFrame);
    EXPECT_FALSE(ads().showing());
    // The same entry now reads closed, yet keeps frame 0, the frame of the request, although the
    // ad closed in frame 1.
    EXPECT_EQ(describe(ads().requestLog().back()), "frame 0: show interstitial \"default\": closed");
}

TEST_F(AdProviderTest, BadDelaysAreRejectedAndTheOldSettingsStay) {
    AdSimulation good;
    good.closeAfterFrames = 7;
    ASSERT_TRUE(ads().configure(good));
    // A negative frame count, a negative time, NaN and infinity. NaN compares false with
    // everything, so a check for seconds below zero would not catch it by itself.
    for (auto [frames, seconds] : {std::pair{-1, 0.0f}, {1, -0.5f}, {1, NAN}, {1, INFINITY}}) {
        AdSimulation bad;
        bad.closeAfterFrames = frames;
        bad.closeAfterSeconds = seconds;
        EXPECT_FALSE(ads().configure(bad));
    }
    // The rejected settings carried -1 or 1 frames, so 7 proves that nothing of them was taken
    // over.
    EXPECT_EQ(ads().simulation().closeAfterFrames, 7);
    EXPECT_TRUE(world.log().contains("close delay"));
}

TEST_F(AdProviderTest, EachWorldHasItsOwnProvider) {
    ready();
    World other;
    // The fixture prepared only its own world, so the second one gets its package systems here,
    // before adsOf is asked for its provider.
    installPackageSystems(other);
    AdProvider& otherAds = adsOf(other);
    EXPECT_NE(&otherAds, &ads());
    EXPECT_FALSE(otherAds.isInitialized()) << "initializing one world's SDK leaves another's alone";
    EXPECT_TRUE(ads().showInterstitial());
    EXPECT_FALSE(otherAds.showing()) << "an ad shown in one world is not on another's screen";
    EXPECT_TRUE(otherAds.requestLog().empty());
    EXPECT_EQ(ads().requestLog().back().frame, world.frameCount()) << "requests carry their own world's frame";
}

TEST_F(AdProviderTest, SubscriptionWithoutOwnerIsRefused) {
    // A handler without an owner could not be dropped when the things it captured die, so the
    // provider takes neither an empty owner nor an empty handler, and a refused call leaves no
    // subscription behind.
    EXPECT_FALSE(ads().subscribeRewardedVideoWatched(Ref<Component>(), [] {}));
    AdListener& l = listener("l");
    EXPECT_FALSE(ads().subscribeRewardedVideoWatched(Ref<Component>(&l), nullptr));
    EXPECT_EQ(ads().subscriptionCount(), 0u);
}

}  // namespace
