/*
 * Converts between a PlayerPreferences value and the keys in the world's settings store. Loading
 * starts from the defaults and replaces only what passes its check; saving writes each key and
 * then commits them together.
 */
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
// Limits in pixels for a stored window side, both inclusive.
constexpr int kMinSide = 160, kMaxSide = 16384;
}  // namespace

PlayerPreferences loadPreferences(const World& world) {
    PlayerPreferences p;
    if (!currentSettings(world)) return p;
    const float volume = settings::getFloat(world, kVolume, p.volume);
    // The finite test must come first, since clamp passes NaN through. A stored 1.7 becomes 1,
    // while NaN or infinity leaves the default.
    if (std::isfinite(volume)) p.volume = std::clamp(volume, 0.0f, 1.0f);
    p.muted = settings::getInt(world, kMuted, 0) != 0;
    p.fullscreen = settings::getInt(world, kFullscreen, 0) != 0;
    const int w = settings::getInt(world, kWidth, p.windowWidth), h = settings::getInt(world, kHeight, p.windowHeight);
    // Both sides are taken or neither: a stored 1920 by 100 leaves 1280 by 720, not a mix.
    if (w >= kMinSide && w <= kMaxSide && h >= kMinSide && h <= kMaxSide) {
        p.windowWidth = w;
        p.windowHeight = h;
    }
    p.frameTime = settings::getInt(world, kFrameTime, 0) != 0;
    return p;
}

bool savePreferences(const World& world, const PlayerPreferences& p) {
    // Leaving early avoids one "dropped" line on stderr for each of the writes below.
    if (!currentSettings(world)) return false;
    settings::setFloat(world, kVolume, std::clamp(p.volume, 0.0f, 1.0f));
    settings::setInt(world, kMuted, p.muted ? 1 : 0);
    settings::setInt(world, kFullscreen, p.fullscreen ? 1 : 0);
    settings::setInt(world, kWidth, p.windowWidth);
    settings::setInt(world, kHeight, p.windowHeight);
    settings::setInt(world, kFrameTime, p.frameTime ? 1 : 0);
    return settings::save(world).ok;
}

std::pair<int, int> nextWindowSize(int width, int height) {
    const auto at = std::find(kOfferedWindowSizes.begin(), kOfferedWindowSizes.end(), std::pair{width, height});
    // Testing for end() first keeps `at + 1` valid. 1600 by 900 gives 1920 by 1080; the last size,
    // 2400 by 1080, wraps to 1280 by 720, and so does 1920 by 1200, which is not offered.
    if (at == kOfferedWindowSizes.end() || at + 1 == kOfferedWindowSizes.end()) return kOfferedWindowSizes.front();
    return *(at + 1);
}

std::string windowSizeLabel(int width, int height) { return std::to_string(width) + " \u00d7 " + std::to_string(height); }

}  // namespace mg
