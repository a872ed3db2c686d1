#pragma once
// The player's own preferences (sound, window, the frame-time box), kept in the settings store next to the
// progress so that they hold from one run to the next. Read and written through the world's store.
#include <array>
#include <string>
#include <utility>

namespace mg {

class World;

struct PlayerPreferences {
    float volume = 1.0f;  // 0..1
    bool muted = false;
    bool fullscreen = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool frameTime = false;  // the frame-time box of the window

    bool operator==(const PlayerPreferences&) const = default;
};

// The window sizes the settings screen offers, in order.
inline constexpr std::array<std::pair<int, int>, 4> kOfferedWindowSizes{{{1280, 720}, {1600, 900}, {1920, 1080}, {2400, 1080}}};

// The preferences in the world's store; a value missing or out of range reads as its default (all of them
// without a store).
PlayerPreferences loadPreferences(const World& world);
// Writes and commits them; false when the world has no store or it could not save (the values still hold for
// this run).
bool savePreferences(const World& world, const PlayerPreferences& preferences);

// The next offered size after the given one (the first after the last, or after a size not offered).
std::pair<int, int> nextWindowSize(int width, int height);
// "1280 × 720"
std::string windowSizeLabel(int width, int height);

}  // namespace mg
