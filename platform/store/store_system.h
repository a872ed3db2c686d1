#pragma once
// The world's settings store, made durable at the end of every frame: one transaction per frame, so a crash loses
// at most the frame in progress. A failed commit is logged once per distinct error and retried; it is never taken
// as saved. A frame's commit never waits for a lock, and after a failure the retries back off (1, 2, 4, ... up to
// kMaxRetryGapFrames frames apart), so a held lock or a full disk costs the frames almost nothing.
#include "platform/core/world.h"
#include "platform/store/settings_store.h"

#include <memory>

namespace mg {

class StoreSystem : public WorldSystem {
public:
    static constexpr std::int64_t kMaxRetryGapFrames = 32;

    explicit StoreSystem(World& world) : world_(world) {}

    // Non-owning; a store destroyed while set reads as none from then on.
    void setStore(SettingsStore* store);
    SettingsStore* store() const { return alive_.expired() ? nullptr : store_; }

    void endOfFrame() override;
    // The last commit that was tried; failed until a retry succeeds.
    const SaveResult& lastResult() const { return last_; }
    // Whether the progress is not being saved now (the last try failed and its changes are still queued).
    bool savingFails() const { return !last_.ok; }
    std::size_t failedCommits() const { return failures_; }
    std::size_t attemptedCommits() const { return attempts_; }

private:
    World& world_;  // its log tells when saving fails and when it works again
    SettingsStore* store_ = nullptr;
    std::weak_ptr<const void> alive_;
    SaveResult last_{};
    std::string lastLoggedError_;
    std::size_t failures_ = 0;
    std::size_t attempts_ = 0;
    std::int64_t frame_ = 0;
    std::int64_t nextTry_ = 0;
    std::int64_t gap_ = 1;
};

StoreSystem& installStore(World& world);

}  // namespace mg
