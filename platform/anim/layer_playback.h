#pragma once
// The playback of one animator layer: which state plays, how far into it, and the blend into the next state
// while a transition runs. Pure logic over an authored layer and the parameter values, so the state machine can
// be tested without a world.
#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_parameters.h"

#include <string>
#include <vector>

namespace mg {

struct LayerPlayback {
    int state = -1;        // index into the layer's states; -1: the layer has no states
    float time = 0;        // normalised time of `state`: 1 = one clip length, 3 = three lengths
    int next = -1;         // destination while a transition runs
    float nextTime = 0;
    float fadeElapsed = 0;   // seconds
    float fadeDuration = 0;  // seconds
    // Set by a jump (play or cross-fade) this frame: the jump is the frame's motion, so time does not advance.
    bool jumped = false;

    bool inTransition() const { return next >= 0; }
};

LayerPlayback startingPlayback(const AnimatorLayer& layer);

// Where a normalised time falls inside one clip length, 0..1: a looping state wraps (3 is its start), a state
// that does not loop holds its end (3 is its end).
float clipPosition(float normalizedTime, bool loop);

// Whether the exit time of a transition is reached this frame, going from normalised time `before` to `after`.
// A looping state with an exit time below 1 passes that point once per loop; otherwise the exit time, once
// reached, stays reached.
bool exitTimeReached(float before, float after, float exitTime, bool loop);

// Starts a transition to `target` lasting `seconds` (0 or less: switch at once), the target starting at the
// normalised time `targetTime`.
void beginTransition(LayerPlayback& playback, int target, float seconds, float targetTime);

// One frame of a layer: advances time by `dt` seconds (already multiplied by the animator's speed), finishes a
// running transition, or fires the first transition whose exit time and conditions hold ("Any" transitions
// first, then those of the current state, each in authored order). At most one transition starts or ends per
// frame. Trigger parameters that a fired transition tested are appended to `consumedTriggers`.
void stepLayer(const AnimatorLayer& layer, LayerPlayback& playback, const AnimatorParameters& parameters, float dt,
               std::vector<std::string>& consumedTriggers);

}  // namespace mg
