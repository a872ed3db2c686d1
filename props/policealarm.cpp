/*
 * Drives one audio source from two ops; exit pauses instead of stopping, so the playback position
 * is kept.
 */
#include "props/policealarm.h"

#include "platform/audio/audio_source.h"

namespace mg {

void policealarm::reflect(ClassBuilder<policealarm>& c) {
    c.field("alarm", &policealarm::alarm).op("enter", &policealarm::enter).op("exit", &policealarm::exit);
}

void policealarm::enter() { alarm->play(); }

void policealarm::exit() { alarm->pause(); }

}  // namespace mg
