#include "platform/store/player_preferences.h"

#include "platform/store/current_settings.h"

#include <algorithm>
#include <cmath>

namespace mg {
namespace {
constexpr const char* kVolume = "SoundVolume";
constexpr const char* kMuted = "SoundMuted";
constexpr const char* kFullscreen = "Fullscreen";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kFrameTime = "ShowFrameTime";
constexpr int kMinSide = 160, kMaxSide = 16384;
}  // namespace

PlayerPreferences loadPreferences() {
    PlayerPreferences p;
    if (!currentSettings()) return p;
    const float volume = settings::getFloat(kVolume, p.volume);
    if (std::isfinite(volume)) p.volume = std::clamp(volume, 0.0f, 1.0f);
    p.muted = settings::getInt(kMuted, 0) != 0;
    p.fullscreen = settings::getInt(kFullscreen, 0) != 0;
    const int w = settings::getInt(kWidth, p.windowWidth), h = settings::getInt(kHeight, p.windowHeight);
    if (w >= kMinSide && w <= kMaxSide && h >= kMinSide && h <= kMaxSide) {
        p.windowWidth = w;
        p.windowHeight = h;
    }
    p.frameTime = settings::getInt(kFrameTime, 0) != 0;
    return p;
}

bool savePreferences(const PlayerPreferences& p) {
    if (!currentSettings()) return false;
    settings::setFloat(kVolume, std::clamp(p.volume, 0.0f, 1.0f));
    settings::setInt(kMuted, p.muted ? 1 : 0);
    settings::setInt(kFullscreen, p.fullscreen ? 1 : 0);
    settings::setInt(kWidth, p.windowWidth);
    settings::setInt(kHeight, p.windowHeight);
    settings::setInt(kFrameTime, p.frameTime ? 1 : 0);
    return settings::save().ok;
}

std::pair<int, int> nextWindowSize(int width, int height) {
    const auto at = std::find(kOfferedWindowSizes.begin(), kOfferedWindowSizes.end(), std::pair{width, height});
    if (at == kOfferedWindowSizes.end() || at + 1 == kOfferedWindowSizes.end()) return kOfferedWindowSizes.front();
    return *(at + 1);
}

std::string windowSizeLabel(int width, int height) { return std::to_string(width) + " \u00d7 " + std::to_string(height); }

}  // namespace mg
