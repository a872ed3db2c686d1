/*
 * Advances one layer's state machine in normalised time and decides which transition fires. While
 * a blend runs, stepLayer moves both states and tests no transitions; otherwise it moves the
 * current state and tests the transitions against the interval just covered. Parameters are
 * read-only here: the triggers of a fired transition are only collected, and resetting them is
 * left to the caller.
 */
#include "platform/anim/layer_playback.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

// Keeps a zero-length state (rejected by validation, but possible in data) from dividing by zero.
constexpr float kMinLength = 1e-4f;
// Summed frame times (1/60 + 1/60 ...) land a hair short of round figures.
constexpr float kTolerance = 1e-5f;

float normalisedStep(const AnimatorState& s, float seconds) {
    // Half a second at speed 2 in a clip of 4 seconds is a step of 0.5 * 2 / 4 = 0.25 clip
    // lengths.
    return seconds * s.speed / std::max(s.length, kMinLength);
}

bool fires(const AnimatorTransition& t, const AnimatorState& source, float before, float after,
           const AnimatorParameters& parameters) {
    // The condition loop passes on an empty list, so without this line such a transition would
    // fire as soon as its state is current.
    if (!t.hasExitTime && t.conditions.empty()) return false;
    if (t.hasExitTime && !exitTimeReached(before, after, t.exitTime, source.loop)) return false;
    for (const auto& c : t.conditions)
        if (!conditionHolds(c, parameters)) return false;
    return true;
}

void consume(const AnimatorTransition& t, const AnimatorParameters& parameters, std::vector<std::string>& out) {
    for (const auto& c : t.conditions) {
        const AnimatorParameter* p = parameters.declaration(c.parameter);
        if (p && p->type == AnimatorParameterType::Trigger) out.push_back(c.parameter);
    }
}

}  // namespace

LayerPlayback startingPlayback(const AnimatorLayer& layer) {
    LayerPlayback p;
    p.state = layer.defaultStateIndex();
    return p;
}

float clipPosition(float normalizedTime, bool loop) {
    if (!loop) return std::clamp(normalizedTime, 0.0f, 1.0f);
    const float f = normalizedTime - std::floor(normalizedTime);
    // For a tiny negative time the subtraction can round up to exactly 1, which belongs to the
    // start of the loop.
    return f >= 1.0f ? 0.0f : f;
}

bool exitTimeReached(float before, float after, float exitTime, bool loop) {
    // With exitTime 0.75, a step from 1.7 to 1.8 compares floor(1.05) = 1 with floor(0.95) = 0 and
    // fires. The step from 1.8 to 1.9 gives 1 and 1, so a condition that turns true only then
    // waits for the next loop.
    if (loop && exitTime < 1.0f) {
        // The k-th pass of the exit point is at k + exitTime; it is reached when this frame crosses one.
        return std::floor(after - exitTime + kTolerance) > std::floor(before - exitTime + kTolerance);
    }
    return after + kTolerance >= exitTime;
}

void beginTransition(LayerPlayback& playback, int target, float seconds, float targetTime) {
    if (seconds <= 0) {
        playback.state = target;
        playback.time = targetTime;
        // Clearing next also ends a blend that was still running.
        playback.next = -1;
        return;
    }
    playback.next = target;
    playback.nextTime = targetTime;
    playback.fadeElapsed = 0;
    playback.fadeDuration = seconds;
}

void stepLayer(const AnimatorLayer& layer, LayerPlayback& playback, const AnimatorParameters& parameters, float dt,
               std::vector<std::string>& consumedTriggers) {
    const int count = static_cast<int>(layer.states.size());
    if (playback.state < 0 || playback.state >= count) return;
    const bool jumped = playback.jumped;
    playback.jumped = false;

    if (playback.inTransition()) {
        if (!jumped) {
            playback.time += normalisedStep(layer.states[static_cast<std::size_t>(playback.state)], dt);
            playback.nextTime += normalisedStep(layer.states[static_cast<std::size_t>(playback.next)], dt);
            playback.fadeElapsed += dt;
        }
        if (playback.fadeElapsed + kTolerance >= playback.fadeDuration) {
            playback.state = playback.next;
            // The target keeps the time it gained during the blend, so its clip continues instead
            // of restarting.
            playback.time = playback.nextTime;
            playback.next = -1;
        }
        return;
    }

    const AnimatorState& current = layer.states[static_cast<std::size_t>(playback.state)];
    const float before = playback.time;
    // After a jump, before equals after, so a looping state's exit point below 1 cannot be crossed
    // in this frame.
    if (!jumped) playback.time += normalisedStep(current, dt);
    const float after = playback.time;

    auto tryFire = [&](const AnimatorTransition& t) {
        const int target = layer.stateIndex(t.to);
        if (target < 0 || !fires(t, current, before, after, parameters)) return false;
        // Reached only once the target exists and the whole transition holds, so a transition that
        // fails leaves its triggers set for others.
        consume(t, parameters, consumedTriggers);
        beginTransition(playback, target, t.duration, 0);
        return true;
    };
    for (const auto& t : layer.transitions) {
        if (t.from != kAnyState) continue;
        // Otherwise an "Any" transition whose conditions stay true would keep restarting the state
        // it has just entered.
        if (!t.canTransitionToSelf && t.to == current.name) continue;
        if (tryFire(t)) return;
    }
    for (const auto& t : layer.transitions)
        if (t.from == current.name && tryFire(t)) return;
}

}  // namespace mg
