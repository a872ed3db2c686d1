/*
 * Records the start time, then asks oneShotDue on each update whether the delay has passed;
 * audioPlayed is the latch that keeps the sound from starting twice.
 */
#include "props/audio_player.h"

namespace mg {

void AudioPlayer::reflect(ClassBuilder<AudioPlayer>& c) {
    c.field("delayTime", &AudioPlayer::delayTime)
        .field("audioFile", &AudioPlayer::audioFile)
        .field("startTime", &AudioPlayer::startTime)
        .field("audioPlayed", &AudioPlayer::audioPlayed);
}

void AudioPlayer::start() {
    // Replaces any source given through the field.
    audioFile = getComponent<AudioSource>();
    startTime = static_cast<float>(world().time().time);
}

void AudioPlayer::update() {
    if (!oneShotDue(world().time().time, startTime, delayTime, audioPlayed)) return;
    audioPlayed = true;
    audioFile->play();
}

}  // namespace mg
