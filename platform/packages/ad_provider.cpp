/*
 * Simulates an ad SDK as a small state machine driven by the world's frames. A show request must
 * pass the checks for initialization, availability and another ad on screen; then shown_ and
 * showing_ are set together and a Showing entry joins the request log. afterUpdate measures the
 * frames and seconds since that moment and calls close, which writes the outcome into the same log
 * entry. A rewarded video watched to the end also posts the subscribers' handlers to run later.
 */
#include "platform/packages/ad_provider.h"

#include <cmath>

namespace mg {
namespace {

const char* kindText(AdRequestKind kind) {
    switch (kind) {
        case AdRequestKind::Initialize: return "initialize";
        case AdRequestKind::LoadRewardedVideo: return "load rewarded video";
        case AdRequestKind::ShowRewardedVideo: return "show rewarded video";
        case AdRequestKind::ShowInterstitial: return "show interstitial";
    }
    return "?";
}

const char* resultText(AdResult result) {
    switch (result) {
        case AdResult::Accepted: return "accepted";
        case AdResult::Refused: return "refused";
        case AdResult::Showing: return "showing";
        case AdResult::WatchedToEnd: return "watched to the end";
        case AdResult::ClosedEarly: return "closed early";
        case AdResult::Closed: return "closed";
    }
    return "?";
}

// A component whose object (or an ancestor) is being destroyed in this frame counts as gone already.
bool isGone(const Component* c) {
    if (!c || c->isDestroyRequested()) return true;
    for (const GameObject* o = &c->gameObject(); o; o = o->parent())
        if (o->isDestroyRequested()) return true;
    return false;
}

std::string placementOrDefault(std::string_view placement) {
    return placement.empty() ? std::string(kDefaultPlacement) : std::string(placement);
}

}  // namespace

std::string describe(const AdRequest& r) {
    std::string text = fmt::format("frame {}: {}", r.frame, kindText(r.kind));
    if (!r.placement.empty()) text += fmt::format(" \"{}\"", r.placement);
    text += fmt::format(": {}", resultText(r.result));
    if (!r.reason.empty()) text += " (" + r.reason + ")";
    return text;
}

AdProvider& adsOf(World& world) {
    if (AdProvider* ads = world.system<AdProvider>()) return *ads;
    return world.addSystem<AdProvider>(world);
}

bool AdProvider::configure(const AdSimulation& s) {
    // NaN fails the >= 0 test, while positive infinity passes it and is caught by isfinite. An
    // infinite delay would keep the ad on screen forever and block every later one.
    if (s.closeAfterFrames < 0 || !(s.closeAfterSeconds >= 0) || !std::isfinite(s.closeAfterSeconds)) {
        world_.log().error(fmt::format("ad provider: close delay of {} frames / {} s rejected; the settings stay",
                               s.closeAfterFrames, s.closeAfterSeconds));
        return false;
    }
    simulation_ = s;
    return true;
}

void AdProvider::initialize() {
    // A repeated call leaves no entry in the request log.
    if (initialized_) {
        world_.log().info("ad provider: already initialized");
        return;
    }
    initialized_ = true;
    requests_.push_back({AdRequestKind::Initialize, {}, frameNow(), AdResult::Accepted, {}});
    world_.log().info("ad provider: initialized");
}

// Returns false in every case, so a show method can refuse and return in one statement. The reason
// is formatted into the log line before it is moved into the request entry.
bool AdProvider::refuse(AdRequestKind kind, std::string_view placement, std::string reason, bool asError) {
    const std::string line = fmt::format("ad provider: {} refused: {}", kindText(kind), reason);
    if (asError)
        world_.log().error(line);
    else
        world_.log().info(line);
    requests_.push_back({kind, std::string(placement), frameNow(), AdResult::Refused, std::move(reason)});
    return false;
}

void AdProvider::loadRewardedVideo() {
    if (!initialized_) {
        refuse(AdRequestKind::LoadRewardedVideo, {}, "not initialized", false);
        return;
    }
    // Showing a video does not clear this flag, only reset does, so one load serves any number of
    // videos.
    rewardedCached_ = true;
    requests_.push_back({AdRequestKind::LoadRewardedVideo, {}, frameNow(), AdResult::Accepted, {}});
}

// The placement is ignored: availability is the same for all of them. Asking before initialization
// writes a log line each time.
bool AdProvider::isRewardedVideoAvailable(std::string_view) const {
    if (!initialized_) {
        world_.log().info("ad provider: not initialized; no rewarded video available");
        return false;
    }
    return rewardedCached_ && simulation_.rewardedAvailable;
}

bool AdProvider::showRewardedVideo(std::string_view placement) {
    const std::string where = placementOrDefault(placement);
    // Before initialization this check is skipped, so that show refuses with the reason "not
    // initialized". Availability is tested ahead of the ad on screen, so if both stand in the way
    // the log names the missing video.
    if (initialized_ && !isRewardedVideoAvailable(where))
        return refuse(AdRequestKind::ShowRewardedVideo, where, "no rewarded video available", false);
    return show(AdRequestKind::ShowRewardedVideo, where);
}

bool AdProvider::showInterstitial(std::string_view placement) {
    const std::string where = placementOrDefault(placement);
    // Interstitials need no load call; the simulation setting alone decides.
    if (initialized_ && !simulation_.interstitialAvailable)
        return refuse(AdRequestKind::ShowInterstitial, where, "no interstitial available", false);
    return show(AdRequestKind::ShowInterstitial, where);
}

bool AdProvider::show(AdRequestKind kind, std::string_view placement) {
    if (!initialized_) return refuse(kind, placement, "not initialized", false);
    if (showing_) return refuse(kind, placement, "another ad is showing", false);
    requests_.push_back({kind, std::string(placement), frameNow(), AdResult::Showing, {}});
    // The request is kept as an index because requests_ can grow, and move its elements, while the
    // ad shows: a refused second request is appended too. The entry must be pushed first; with 3
    // earlier entries the index is 3.
    shown_ = ShownAd{requests_.size() - 1, world_.frameCount(), world_.time().unscaledTime};
    const char* what = kind == AdRequestKind::ShowRewardedVideo ? "rewarded video" : "interstitial";
    showing_ = AdScreen{kind, std::string(placement),
                        fmt::format("Advertisement: {} (placement \"{}\")", what, placement)};
    world_.log().info(fmt::format("ad provider: showing {} \"{}\"", what, placement));
    return true;
}

bool AdProvider::subscribeRewardedVideoWatched(Ref<Component> owner, Handler handler) {
    if (!owner || !handler) {
        world_.log().error("ad provider: a rewarded-video subscription needs a live owner and a handler; refused");
        return false;
    }
    subscriptions_.push_back({owner, std::move(handler)});
    return true;
}

void AdProvider::afterUpdate() {
    if (!shown_) return;
    const std::int64_t frames = world_.frameCount() - shown_->frame;
    const double seconds = world_.time().unscaledTime - shown_->realTime;
    // With the default of 1 frame and 0 seconds, an ad shown at frame count 10 stays while the
    // count is 10 and closes at 11.
    if (frames < simulation_.closeAfterFrames) return;
    // The tolerance lets a delay count as passed when rounding leaves the time difference a hair
    // short of it.
    if (seconds + Scheduler::kDueTolerance < simulation_.closeAfterSeconds) return;
    close();
}

void AdProvider::close() {
    // This reference holds as long as nothing is appended to requests_ here; the reward handlers,
    // which may request another ad, are posted and not called from this function.
    AdRequest& request = requests_[shown_->request];
    const bool rewarded = request.kind == AdRequestKind::ShowRewardedVideo;
    if (!rewarded)
        request.result = AdResult::Closed;
    else
        request.result = simulation_.watchedToEnd ? AdResult::WatchedToEnd : AdResult::ClosedEarly;
    world_.log().info(fmt::format("ad provider: {} \"{}\" {}", rewarded ? "rewarded video" : "interstitial",
                          request.placement, resultText(request.result)));
    // Both go together: showing_ makes show refuse a new ad, and shown_ makes afterUpdate keep
    // timing this one.
    shown_.reset();
    showing_.reset();
    if (request.result == AdResult::WatchedToEnd) deliverReward();
}

void AdProvider::deliverReward() {
    // Subscriptions whose owner is gone can never be served again: drop them, then serve a snapshot, so that a
    // handler that subscribes again is served from the next video on.
    std::erase_if(subscriptions_, [](const Subscription& s) { return isGone(s.owner.get()); });
    for (const Subscription& s : subscriptions_) {
        Component& owner = *s.owner;
        // The closure carries its own copies of the reference and the handler, so it does not
        // depend on subscriptions_ staying unchanged until it runs. The owner is checked again
        // inside because it may be destroyed between posting and running.
        owner.world().post([&world = world_, ref = s.owner, handler = s.handler] {
            if (isGone(ref.get())) {
                world.log().info("ad provider: reward skipped for a subscriber that is gone");
                return;
            }
            handler();
        });
    }
}

// An ad on screen is dropped without an outcome or a reward. shown_ has to be cleared along with
// requests_, since it holds an index into that list. Rewards already posted are not withdrawn.
void AdProvider::reset() {
    simulation_ = {};
    initialized_ = false;
    rewardedCached_ = false;
    subscriptions_.clear();
    showing_.reset();
    shown_.reset();
    requests_.clear();
}

std::int64_t AdProvider::frameNow() const { return world_.frameCount(); }

}  // namespace mg
