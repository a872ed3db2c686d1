#pragma once
// The one-shot sound players (AudioPlayer, HorroaudioTimer): each takes the audio source of its own object when
// it starts, remembers the game time, and plays the source once, `delay` seconds later, in the first frame whose
// condition holds. A reloaded level plays it again (the player is a new component).
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace mg {

// Due once at least `delay` seconds have passed since `startedAt` and it has not played yet.
inline bool oneShotDue(double now, double startedAt, float delay, bool played) {
    return !played && now - startedAt >= static_cast<double>(delay) - 1e-6;
}

}  // namespace mg
