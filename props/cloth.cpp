/*
 * Plays a sound when a collision begins, settling the audio source at creation so that later
 * contacts use it directly.
 */
#include "props/cloth.h"

#include "platform/audio/audio_source.h"

namespace mg {

void Cloth::reflect(ClassBuilder<Cloth>& c) { c.field("cloth", &Cloth::cloth); }

void Cloth::onCreated() {
    if (!cloth) cloth = getComponent<AudioSource>();
}

void Cloth::onCollisionEnter(const Collision&) {
    AudioSource& source = *cloth;
    if (!source.isPlaying()) source.play();
}

}  // namespace mg
