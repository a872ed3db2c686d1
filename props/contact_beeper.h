#pragma once
// The crash beeper shared by Collisions and CollisionStay: a contact marks the time it began; while it lasts
// longer than the threshold, the beep is played again whenever it is quiet, so it repeats for as long as the
// contact lasts. Ending the contact stops the beeping.
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace mg {

// Whether a beep is due: in contact, past the threshold (strictly or at least), and the beep quiet.
inline bool contactBeepDue(bool inContact, double now, double since, float threshold, bool inclusive, bool beepPlaying) {
    if (!inContact || beepPlaying) return false;
    const double held = now - since;
    return inclusive ? held >= static_cast<double>(threshold) - 1e-6 : held > static_cast<double>(threshold);
}

}  // namespace mg
