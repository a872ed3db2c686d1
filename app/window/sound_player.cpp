/*
 * Turns newly logged clip starts into voices and mixes them for SDL. Two threads meet here: update
 * runs on the game's side, loads or synthesizes samples and appends voices, while SDL's audio
 * thread enters through callback into mix, which advances and removes them. The voice list is
 * guarded by the mutex; the clip cache stays out of mix and needs no lock.
 */
#include "app/window/sound_player.h"

#include "app/window/clip_tone.h"
#include "app/window/quiet_stderr.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cstring>

namespace mg {

SoundPlayer::SoundPlayer(std::filesystem::path soundsDirectory, Log& log) : directory_(std::move(soundsDirectory)), log_(log) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = std::string("no sound device (") + SDL_GetError() + "); the game plays without sound";
        log_.warning("sound: " + problem_);
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SoundPlayer::callback;
    want.userdata = this;
    // SDL may change the rate and channel count but not the format, so mix can rely on floats. A
    // result of 0 means failure, which is why device_ == 0 stands for silent.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        problem_ = std::string("no sound device (") + SDL_GetError() + "); the game plays without sound";
        log_.warning("sound: " + problem_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    rate_ = have.freq;
    channels_ = have.channels;
    // The device opens paused. Starting it only now ensures the callback finds rate_ and channels_
    // already set.
    SDL_PauseAudioDevice(device_, 0);
}

SoundPlayer::~SoundPlayer() {
    if (device_ == 0) return;
    // Closing stops the callback before the voices and the mutex it uses are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<float> SoundPlayer::loadWav(const std::filesystem::path& file) {
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wavFormat, &buffer, &length)) {
        log_.warning("sound: cannot read " + file.string() + " (" + SDL_GetError() + "); a beep plays instead");
        return {};
    }
    SDL_AudioCVT cvt;
    std::vector<float> out;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 1, rate_) >= 0) {
        // SDL converts in place, so the buffer needs room for the largest intermediate size,
        // length times len_mult.
        std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
        std::memcpy(work.data(), buffer, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) == 0) {
            out.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
            std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
        }
    }
    SDL_FreeWAV(buffer);
    return out;
}

const std::vector<float>& SoundPlayer::samplesOf(const std::string& clip) {
    auto& slot = clips_[clip];
    if (!slot) {
        std::vector<float> samples;
        std::error_code ec;
        if (const auto file = directory_ / (clip + ".wav"); !clip.empty() && std::filesystem::is_regular_file(file, ec))
            samples = loadWav(file);
        // A missing file, a failed read and a failed conversion all arrive here as empty samples
        // and get the tone. The result is cached, so a file added later is not picked up.
        if (samples.empty()) samples = synthesizeTone(clip, rate_);
        slot = std::make_shared<const std::vector<float>>(std::move(samples));
    }
    return *slot;
}

void SoundPlayer::update(const AudioSystem* audio) {
    if (!audio) return;
    const auto& log = audio->playedLog();
    // A log shorter than what was already seen has been cleared: with seen_ at 5 and 2 entries,
    // both entries start.
    if (log.size() < seen_) seen_ = 0;
    for (; seen_ < log.size(); ++seen_) {
        ++started_;
        if (silent()) continue;
        // Fills the cache entry used below. Doing it before taking the lock keeps file reading
        // from stalling the audio thread.
        samplesOf(log[seen_].clip);
        std::lock_guard lock(mutex_);
        voices_.push_back({clips_[log[seen_].clip], 0});
    }
}

std::size_t SoundPlayer::activeVoices() {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void SoundPlayer::callback(void* self, Uint8* stream, int length) {
    auto* player = static_cast<SoundPlayer*>(self);
    // SDL passes bytes: 8192 bytes / 4 per float / 2 channels makes 1024 frames.
    player->mix(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float)) / player->channels_);
}

void SoundPlayer::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void SoundPlayer::setMuted(bool muted) { muted_ = muted; }

void SoundPlayer::mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels_, 0.0f);
    // Muting only zeroes the gain; voices still advance, so unmuting does not replay what was
    // missed.
    const float gain = muted_ ? 0.0f : volume_.load();
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const auto& s = *v.samples;
        for (int f = 0; f < frames && v.position < s.size(); ++f, ++v.position)
            for (int c = 0; c < channels_; ++c) out[f * channels_ + c] += gain * s[v.position];
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.position >= v.samples->size(); }),
                  voices_.end());
    // Overlapping voices add up, so two at 0.8 reach 1.6 and are cut to 1.
    for (int i = 0; i < frames * channels_; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace mg
