/*
 * Plays a sound on zone entry, either directly or through a delayed call by name; no tag is
 * checked.
 */
#include "props/sound_player.h"

#include "platform/audio/audio_source.h"

namespace mg {

void SoundPlayer::reflect(ClassBuilder<SoundPlayer>& c) {
    // Must match the string given to invoke and the op name below.
    c.callsLater({"PlaySound"});
    c.field("Audio", &SoundPlayer::Audio)
        .field("delayTime", &SoundPlayer::delayTime)
        .field("timer", &SoundPlayer::timer)
        .op("PlaySound", &SoundPlayer::PlaySound);
}

void SoundPlayer::onTriggerEnter(Collider&) {
    if (delayTime)
        invoke("PlaySound", timer);
    else
        PlaySound();
}

void SoundPlayer::PlaySound() { Audio->play(); }

}  // namespace mg
