/*
 * Plays the alarm source at each entry of a collider tagged as the player; nothing here stops it
 * on leaving.
 */
#include "props/firealarm.h"

#include "mission/level_links.h"
#include "platform/audio/audio_source.h"
#include "props/prop_support.h"

namespace mg {

void firealarm::reflect(ClassBuilder<firealarm>& c) { c.field("alrmfire", &firealarm::alrmfire); }

void firealarm::onTriggerEnter(Collider& other) {
    if (props::taggedPlayer(other)) props::play(alrmfire);
}

}  // namespace mg
