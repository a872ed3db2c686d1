#pragma once
// Plays what the world's audio sources start, through SDL2 audio: every new entry of AudioSystem::playedLog()
// sounds once, from content/sounds/<clip>.wav when there is one, otherwise as the clip's generated beep. Voices
// overlap (mixed in the audio callback). Without an audio device (a headless display) it says so once in the
// log and stays silent; the game does not notice.
#include "platform/core/log.h"

#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mg {

class AudioSystem;

class SoundPlayer {
public:
    // Its problems (no device, a clip file it cannot read) are written to `log`, the played world's.
    SoundPlayer(std::filesystem::path soundsDirectory, Log& log);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool silent() const { return device_ == 0; }
    // Why there is no sound ("" when there is): one line for the player.
    const std::string& problem() const { return problem_; }
    // Loudness of every voice, 0 (none) to 1 (as recorded); muted plays nothing and keeps the volume.
    void setVolume(float volume);
    void setMuted(bool muted);
    float volume() const { return volume_; }
    bool muted() const { return muted_; }
    // Starts the clips logged since the last call (a cleared log starts over).
    void update(const AudioSystem* audio);
    std::size_t startedCount() const { return started_; }
    // Voices still sounding.
    std::size_t activeVoices();
    // The samples a clip plays at the device's rate (mono, -1..1).
    const std::vector<float>& samplesOf(const std::string& clip);
    int sampleRate() const { return rate_; }

    // Fills `frames` frames of the device's channels with the sounding voices at the volume (the audio thread's work).
    void mix(float* out, int frames);
    int channels() const { return channels_; }

private:
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        std::size_t position = 0;
    };
    static void callback(void* self, Uint8* stream, int length);
    std::vector<float> loadWav(const std::filesystem::path& file);

    std::filesystem::path directory_;
    Log& log_;
    std::string problem_;
    std::atomic<float> volume_{1.0f};
    std::atomic<bool> muted_{false};
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 48000;
    int channels_ = 2;
    std::size_t seen_ = 0;
    std::size_t started_ = 0;
    std::map<std::string, std::shared_ptr<const std::vector<float>>> clips_;
    std::mutex mutex_;  // voices_ is shared with the audio thread
    std::vector<Voice> voices_;
};

}  // namespace mg
