#pragma once
// AudioPlayer: plays the audio source of its own object once, `delayTime` seconds after it started (in its first
// frame with 0).
#include "props/delayed_one_shot.h"

namespace mg {

class AudioPlayer : public Component {
public:
    static void reflect(ClassBuilder<AudioPlayer>& c);

    void start() override;
    void update() override;

    float delayTime = 0;
    Ref<AudioSource> audioFile;
    float startTime = 0;
    bool audioPlayed = false;
};

}  // namespace mg
