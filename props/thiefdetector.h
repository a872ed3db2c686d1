#pragma once
// thiefdetector: the player walking in sounds the alarm, loses the touch controls and fails the level.
#include "platform/core/component.h"

namespace mg {

class AudioSource;
class Collider;

class thiefdetector : public Component {
public:
    static void reflect(ClassBuilder<thiefdetector>& c);

    void onTriggerEnter(Collider& other) override;

    ObjectRef gm;
    Ref<AudioSource> alert;
};

}  // namespace mg
