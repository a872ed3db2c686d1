#include "platform/store/store_system.h"

namespace mg {

void StoreSystem::endOfFrame() {
    SettingsStore* store = currentSettings();
    if (!store || !store->hasPendingChanges()) return;
    last_ = store->commitFrame();
    if (last_.ok) {
        if (!lastLoggedError_.empty()) Log::info("settings saved again after an earlier failure");
        lastLoggedError_.clear();
        return;
    }
    ++failures_;
    if (last_.error != lastLoggedError_) {
        Log::error("settings not saved (will retry): " + last_.error);
        lastLoggedError_ = last_.error;
    }
}

StoreSystem& installStore(World& world) {
    if (auto* existing = world.system<StoreSystem>()) return *existing;
    return world.addSystem<StoreSystem>();
}

}  // namespace mg
