/*
 * Commits the store's pending changes at the end of a frame, spacing retries by counted frames
 * instead of time.
 */
#include "platform/store/store_system.h"

#include <algorithm>

namespace mg {

void StoreSystem::setStore(SettingsStore* store) {
    store_ = store;
    // store() tests this weak pointer first, so the raw pointer is not handed out once the store's
    // lifetime has expired.
    alive_ = store != nullptr ? store->lifetime() : std::weak_ptr<const void>();
}

void StoreSystem::endOfFrame() {
    ++frame_;
    SettingsStore* store = this->store();
    if (!store || !store->hasPendingChanges()) return;
    if (frame_ < nextTry_) return;
    ++attempts_;
    last_ = store->commitFrame();
    if (last_.ok) {
        if (!lastLoggedError_.empty()) world_.log().info("settings saved again after an earlier failure");
        lastLoggedError_.clear();
        gap_ = 1;
        nextTry_ = 0;
        return;
    }
    ++failures_;
    // With gap_ at 1, a failure in frame 10 puts the next tries in frames 11, 13 and 17 while they
    // keep failing.
    nextTry_ = frame_ + gap_;
    gap_ = std::min(gap_ * 2, kMaxRetryGapFrames);
    if (last_.error != lastLoggedError_) {
        world_.log().error("settings not saved (will retry): " + last_.error);
        lastLoggedError_ = last_.error;
    }
}

StoreSystem& installStore(World& world) {
    if (auto* existing = world.system<StoreSystem>()) return *existing;
    return world.addSystem<StoreSystem>(world);
}

}  // namespace mg
