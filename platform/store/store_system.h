#pragma once
// Makes the settings of every frame durable at the end of that frame: one transaction per frame, so a crash loses
// at most the frame in progress. A failed commit is logged once per distinct error and retried; it is never taken
// as saved. A frame's commit never waits for a lock, and after a failure the retries back off (1, 2, 4, ... up to
// kMaxRetryGapFrames frames apart), so a held lock or a full disk costs the frames almost nothing.
#include "platform/core/world.h"
#include "platform/store/current_settings.h"

namespace mg {

class StoreSystem : public WorldSystem {
public:
    static constexpr std::int64_t kMaxRetryGapFrames = 32;

    void endOfFrame() override;
    // The last commit that was tried; failed until a retry succeeds.
    const SaveResult& lastResult() const { return last_; }
    // Whether the progress is not being saved now (the last try failed and its changes are still queued).
    bool savingFails() const { return !last_.ok; }
    std::size_t failedCommits() const { return failures_; }
    std::size_t attemptedCommits() const { return attempts_; }

private:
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
