/*
 * Playback here is bookkeeping against the world's unscaled clock: a voice stores its start time
 * and clip length, and whether it still sounds is worked out when asked, with no per-frame update.
 * play() and playOneShot() pass the same gate, build a Voice and report the start to the
 * AudioSystem if the world has one. Pausing replaces the running clock with a stored elapsed time,
 * which the queries read through elapsed(). Ended voices stay stored until replaced, pruned or
 * stopped, so the queries filter them with sounding().
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mg {

namespace {
// Summed frame times land a hair short of round figures; a clip counts as over within this.
constexpr double kTolerance = 1e-6;
}  // namespace

void AudioSource::reflect(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .op("play", &AudioSource::play)
        .op("pause", &AudioSource::pause)
        .op("unPause", &AudioSource::unPause)
        .op("stop", &AudioSource::stop);
}

double AudioSource::now() const { return world().time().unscaledTime; }

double AudioSource::elapsed(const Voice& v) const { return v.pausedAt ? *v.pausedAt : now() - v.startedAt; }

// A looping voice never ends by itself. For others the tolerance ends the clip slightly early:
// with length 1.0, an elapsed time of 0.9999995 already counts as over.
bool AudioSource::sounding(const Voice& v) const { return v.loop || elapsed(v) + kTolerance < v.length; }

bool AudioSource::canPlay(const char* call, const AudioClip& what) {
    if (!isActiveAndEnabled()) {
        log().info(fmt::format("{}: {}(\"{}\"): cannot play a disabled audio source", describe(), call, what.name));
        return false;
    }
    if (what.empty()) {
        log().info(fmt::format("{}: {}: no clip to play", describe(), call));
        return false;
    }
    return true;
}

void AudioSource::record(const std::string& clipName, bool oneShot) {
    if (auto* system = world().system<AudioSystem>())
        system->record(PlayedSound{clipName, gameObject().path(), world().frameCount(), now(), oneShot});
}

void AudioSource::play() {
    // A call refused for an empty clip returns before main_ is touched, so the current main voice
    // goes on.
    if (!canPlay("play", clip)) return;
    Voice v;
    v.clip = clip.name;
    v.length = audioClipsOf(world()).lengthOf(clip);
    // Volume and loop are copied at the start; changing the fields later does not alter a voice
    // already playing.
    v.volume = volume;
    v.loop = loop;
    v.startedAt = now();
    main_ = std::move(v);
    record(clip.name, false);
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!canPlay("playOneShot", oneShot)) return;
    // Voices that are over are dropped here, so a source that plays effects all game keeps a short list.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return !sounding(v); }),
                    oneShots_.end());
    Voice v;
    v.clip = oneShot.name;
    v.length = audioClipsOf(world()).lengthOf(oneShot);
    v.volume = volume * volumeScale;
    v.oneShot = true;
    v.startedAt = now();
    oneShots_.push_back(std::move(v));
    record(oneShot.name, true);
}

void AudioSource::pause() {
    auto hold = [&](Voice& v) {
        // A voice already paused keeps its first value; computing it again would count the paused
        // time as played. Started at 10 and paused at 13, it stores 3.
        if (!v.pausedAt) v.pausedAt = now() - v.startedAt;
    };
    if (main_) hold(*main_);
    for (auto& v : oneShots_) hold(v);
}

void AudioSource::unPause() {
    auto resume = [&](Voice& v) {
        if (!v.pausedAt) return;
        // Moves the start forward by the length of the pause: with 3 seconds played and the clock
        // at 20, the start becomes 17 and elapsed() continues from 3.
        v.startedAt = now() - *v.pausedAt;
        v.pausedAt.reset();
    };
    if (main_) resume(*main_);
    for (auto& v : oneShots_) resume(v);
}

void AudioSource::stop() {
    main_.reset();
    oneShots_.clear();
}

bool AudioSource::isPlaying() const { return main_ && !main_->pausedAt && sounding(*main_); }

bool AudioSource::isPaused() const { return main_ && main_->pausedAt && sounding(*main_); }

float AudioSource::time() const {
    if (!main_ || !sounding(*main_)) return 0;
    const double t = elapsed(*main_);
    // A loop of length 2 that has run for 5 seconds reports 1. The length check keeps fmod from
    // dividing by zero, which would give NaN.
    return static_cast<float>(main_->loop && main_->length > 0 ? std::fmod(t, static_cast<double>(main_->length)) : t);
}

AudioVoice AudioSource::describeVoice(const Voice& v) const {
    AudioVoice out;
    out.clip = v.clip;
    out.oneShot = v.oneShot;
    out.loop = v.loop;
    out.paused = v.pausedAt.has_value();
    out.volume = v.volume;
    out.length = v.length;
    out.elapsed = elapsed(v);
    out.remaining = v.loop ? std::numeric_limits<double>::infinity() : std::max(0.0, v.length - out.elapsed);
    return out;
}

std::vector<AudioVoice> AudioSource::activeVoices() const {
    std::vector<AudioVoice> out;
    if (main_ && sounding(*main_)) out.push_back(describeVoice(*main_));
    for (const auto& v : oneShots_)
        if (sounding(v)) out.push_back(describeVoice(v));
    return out;
}

std::size_t AudioSource::oneShotCount() const {
    return static_cast<std::size_t>(
        std::count_if(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return sounding(v); }));
}

void AudioSource::onEnable() {
    // Testing the clip here keeps a source without one from logging a refusal each time it is
    // enabled.
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace mg
