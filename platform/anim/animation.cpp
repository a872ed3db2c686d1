/*
 * Plays one clip at a time from a list, with an index into the list and a clock in seconds as its
 * playing state. Starting a clip only sets these two; the pose changes when advance() moves the
 * clock and samples the curves. Enabling the component makes it known to the world's animation
 * system, and disabling it resets the state, so the next automatic start begins at 0.
 */
#include "platform/anim/animation.h"

#include "platform/anim/animation_system.h"
#include "platform/core/world.h"

#include <cmath>

namespace mg {

void AnimationClip::describe(StructBuilder<AnimationClip>& b) {
    b.field("name", &AnimationClip::name)
        .field("length", &AnimationClip::length)
        .field("loop", &AnimationClip::loop)
        .field("curves", &AnimationClip::curves);
}

void Animation::reflect(ClassBuilder<Animation>& c) {
    c.field("clips", &Animation::clips)
        .field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .op("play", static_cast<bool (Animation::*)()>(&Animation::play))
        .op("stop", static_cast<void (Animation::*)()>(&Animation::stop));
}

int Animation::clipIndex(std::string_view clipName) const {
    // With duplicate names the first clip wins.
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clipName) return static_cast<int>(i);
    return -1;
}

bool Animation::play() {
    if (clip.empty()) {
        if (clips.empty()) {
            log().info(describe() + ": play: there is no clip");
            return false;
        }
        return play(clips.front().name);
    }
    return play(clip);
}

bool Animation::play(std::string_view clipName) {
    const int i = clipIndex(clipName);
    if (i < 0) {
        log().info(fmt::format("{}: play: no clip \"{}\"", describe(), clipName));
        return false;
    }
    if (!gameObject().activeInHierarchy()) {
        log().info(fmt::format("{}: play(\"{}\"): the object is inactive", describe(), clipName));
        return false;
    }
    if (playing_ == i) return true;
    playing_ = i;
    time_ = 0;
    return true;
}

void Animation::stop() {
    playing_ = -1;
    time_ = 0;
}

void Animation::stop(std::string_view clipName) {
    if (isPlaying(clipName)) stop();
}

bool Animation::isPlaying(std::string_view clipName) const {
    return playing_ >= 0 && clips[static_cast<std::size_t>(playing_)].name == clipName;
}

std::string Animation::playingClip() const {
    return playing_ >= 0 ? clips[static_cast<std::size_t>(playing_)].name : std::string();
}

void Animation::advance(float dt) {
    if (playing_ < 0) return;
    if (static_cast<std::size_t>(playing_) >= clips.size()) {  // the clip list was edited meanwhile
        stop();
        return;
    }
    const AnimationClip& c = clips[static_cast<std::size_t>(playing_)];
    time_ += dt;
    if (c.loop) {
        // Keeps the remainder so the loop does not lose time: 2.3 s into a 2 s clip becomes 0.3 s.
        // A length of 0 is left out because fmod by zero gives NaN.
        if (c.length > 0) time_ = std::fmod(time_, c.length);
        samplePose(playing_, time_);
    } else if (time_ + 1e-5f >= c.length) {
        // The tolerance in the test absorbs rounding in the summed frame times, so a clip does not
        // need one more frame for a tiny remainder. Sampling comes before stop(), which clears the
        // index.
        samplePose(playing_, c.length);  // the clip ends on its last pose
        stop();
    } else {
        samplePose(playing_, time_);
    }
}

void Animation::samplePose(int clipIndex, float seconds) {
    // The binding is kept between frames and renewed when the number of clips changes. Curves are
    // passed in clip order, so the clip's index also selects its layer.
    if (!pose_.isBound() || boundClips_ != clips.size()) {
        std::vector<const ClipPose::Curves*> curves;
        for (const auto& c : clips) curves.push_back(&c.curves);
        pose_.bind(gameObject(), curves, describe());
        boundClips_ = clips.size();
    }
    if (pose_.propertyCount() == 0) return;
    pose_.begin();
    pose_.layer(clipIndex, seconds);
    pose_.apply();
}

void Animation::onEnable() {
    if (auto* system = world().system<AnimationSystem>()) system->track(*this);
    if (playAutomatically && !clips.empty()) play();
}

void Animation::onDisable() { stop(); }

}  // namespace mg
