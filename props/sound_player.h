#pragma once
// SoundPlayer: anything entering its zone plays `Audio`, at once or (with `delayTime`) `timer` seconds later;
// every entry schedules its own play.
#include "platform/core/component.h"

namespace mg {

class AudioSource;
class Collider;

class SoundPlayer : public Component {
public:
    static void reflect(ClassBuilder<SoundPlayer>& c);

    void PlaySound();

    void onTriggerEnter(Collider& other) override;

    Ref<AudioSource> Audio;
    bool delayTime = false;  // play late
    float timer = 0;         // seconds of delay
};

}  // namespace mg
