#pragma once
// HorroaudioTimer: the horror sting: plays the audio source of its own object once, `timer` seconds (4.5) after
// it started, unless the source is already playing then (it plays as soon as the source is quiet).
#include "props/delayed_one_shot.h"
#include "props/prop_support.h"

namespace mg {

class HorroaudioTimer : public Component {
public:
    static void reflect(ClassBuilder<HorroaudioTimer>& c);

    void start() override;
    void update() override;

    Ref<AudioSource> AudioFile;
    float timer = 4.5f;
    float StartTime = 0;
    bool enterd = false;  // played

private:
    props::MissingOnce missing_;
};

}  // namespace mg
