#pragma once
// The ad-mediation SDK as the game reaches it, simulated on the desktop. Each world has one (adsOf(world)); like a
// real SDK it outlives every scene load.
//
// - Nothing is served before initialize(); such requests are refused and logged (the splash screen initializes).
// - A shown ad never blocks the game: show...() returns at once, the ad "shows" (showing() describes the
//   placeholder the window draws) and closes after the simulated delay. Only one ad shows at a time; a request
//   while one shows is refused.
// - A rewarded video watched to the end raises the "watched" event: every subscription gets it once, on the
//   main thread between frames (World::post), and a subscription whose owner component is gone is skipped.
//   Subscriptions are never removed by the game; pressing a button twice subscribes twice.
// - The provider is a system of its world and closes a shown ad between frames (after the updates, before posted
//   callbacks run).
#include "platform/core/world.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

inline constexpr std::string_view kDefaultPlacement = "default";

enum class AdRequestKind { Initialize, LoadRewardedVideo, ShowRewardedVideo, ShowInterstitial };
enum class AdResult {
    Accepted,      // initialize, load
    Refused,       // see reason
    Showing,       // on screen now
    WatchedToEnd,  // rewarded video: the reward event was raised
    ClosedEarly,   // rewarded video closed before its end: no reward
    Closed,        // interstitial closed
};

// One request of the game, as the runner prints it.
struct AdRequest {
    AdRequestKind kind = AdRequestKind::Initialize;
    std::string placement;
    std::int64_t frame = -1;  // frame of the driving world; -1 when no world drives the provider
    AdResult result = AdResult::Accepted;
    std::string reason;  // why it was refused
};

std::string describe(const AdRequest& request);  // "frame 12: show rewarded video \"default\": watched to the end"

// What the simulated network does. Set by tests and the runner.
struct AdSimulation {
    bool rewardedAvailable = true;     // the network has a rewarded video to serve
    bool interstitialAvailable = true;
    bool watchedToEnd = true;          // false: the player closes a rewarded video early
    // An ad closes once both have passed since it was shown: whole frames, and real (unscaled) seconds.
    int closeAfterFrames = 1;
    float closeAfterSeconds = 0;
};

// The placeholder the window draws while an ad shows.
struct AdScreen {
    AdRequestKind kind = AdRequestKind::ShowInterstitial;
    std::string placement;
    std::string label;  // "Advertisement: rewarded video (placement \"default\")"
};

class AdProvider : public WorldSystem {
public:
    using Handler = std::function<void()>;

    explicit AdProvider(World& world) : world_(world) {}
    AdProvider(const AdProvider&) = delete;
    AdProvider& operator=(const AdProvider&) = delete;

    // Rejects negative or non-finite delays (logged; the old settings stay).
    bool configure(const AdSimulation& simulation);
    const AdSimulation& simulation() const { return simulation_; }

    void initialize();
    bool isInitialized() const { return initialized_; }

    // Caches a rewarded video; the cache refills by itself after each shown video.
    void loadRewardedVideo();
    bool isRewardedVideoAvailable(std::string_view placement = kDefaultPlacement) const;
    // True when the ad went on screen.
    bool showRewardedVideo(std::string_view placement = kDefaultPlacement);
    bool showInterstitial(std::string_view placement = kDefaultPlacement);

    // The event "a rewarded video was watched to the end". A subscription without a live owner is refused.
    bool subscribeRewardedVideoWatched(Ref<Component> owner, Handler handler);
    std::size_t subscriptionCount() const { return subscriptions_.size(); }

    const std::optional<AdScreen>& showing() const { return showing_; }
    const std::vector<AdRequest>& requestLog() const { return requests_; }

    // Back to a fresh, uninitialized SDK with the default simulation.
    void reset();

    // Closes the ad on screen once its delay has passed.
    void afterUpdate() override;

private:
    bool refuse(AdRequestKind kind, std::string_view placement, std::string reason, bool asError);
    bool show(AdRequestKind kind, std::string_view placement);
    void close();
    void deliverReward();
    std::int64_t frameNow() const;

    struct Subscription {
        Ref<Component> owner;
        Handler handler;
    };
    struct ShownAd {
        std::size_t request = 0;  // index into requests_
        std::int64_t frame = 0;
        double realTime = 0;
    };

    AdSimulation simulation_;
    bool initialized_ = false;
    bool rewardedCached_ = false;
    World& world_;
    std::vector<Subscription> subscriptions_;
    std::optional<AdScreen> showing_;
    std::optional<ShownAd> shown_;
    std::vector<AdRequest> requests_;
};

// The world's ad provider; one is added the first time it is asked for.
AdProvider& adsOf(World& world);

}  // namespace mg
