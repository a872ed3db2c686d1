#pragma once
// Makes the settings of every frame durable at the end of that frame: one transaction per frame, so a crash loses
// at most the frame in progress. A failed commit is logged once per distinct error and retried next frame; it is
// never taken as saved.
#include "platform/core/world.h"
#include "platform/store/current_settings.h"

namespace mg {

class StoreSystem : public WorldSystem {
public:
    void endOfFrame() override;
    const SaveResult& lastResult() const { return last_; }
    std::size_t failedCommits() const { return failures_; }

private:
    SaveResult last_{};
    std::string lastLoggedError_;
    std::size_t failures_ = 0;
};

StoreSystem& installStore(World& world);

}  // namespace mg
