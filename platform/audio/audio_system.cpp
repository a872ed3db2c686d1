/*
 * Formats and counts the clip starts that audio sources record, and attaches the log to a world.
 * Counting scans the whole log by exact clip name, one-shots included.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

namespace mg {

std::string describe(const PlayedSound& sound) {
    return fmt::format("frame {}: {}{} from {}", sound.frame, sound.clip, sound.oneShot ? " (one-shot)" : "",
                       sound.source);
}

std::size_t AudioSystem::countPlayed(const std::string& clip) const {
    return static_cast<std::size_t>(
        std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& s) { return s.clip == clip; }));
}

AudioSystem& installAudio(World& world) {
    // A repeated install returns the system already there, so its recorded log survives.
    if (auto* existing = world.system<AudioSystem>()) return *existing;
    return world.addSystem<AudioSystem>();
}

}  // namespace mg
