/*
 * start() stamps the world time, and update() compares it with the clock every frame until
 * `enterd` latches.
 */
#include "props/horroaudio_timer.h"

namespace mg {

void HorroaudioTimer::reflect(ClassBuilder<HorroaudioTimer>& c) {
    c.field("AudioFile", &HorroaudioTimer::AudioFile)
        .field("timer", &HorroaudioTimer::timer)
        .field("StartTime", &HorroaudioTimer::StartTime)
        .field("enterd", &HorroaudioTimer::enterd);
}

void HorroaudioTimer::start() {
    AudioFile = getComponent<AudioSource>();
    StartTime = static_cast<float>(world().time().time);
}

void HorroaudioTimer::update() {
    if (missing_.missing(*this, AudioFile.alive(), "the audio source of its object")) return;
    AudioSource& source = *AudioFile;
    // A busy source only postpones the sting: `enterd` stays false, so the next frame tests again.
    if (source.isPlaying() || !oneShotDue(world().time().time, StartTime, timer, enterd)) return;
    enterd = true;
    source.play();
}

}  // namespace mg
