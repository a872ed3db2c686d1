#pragma once
// firealarm: the player walking in sets off the fire alarm.
#include "platform/core/component.h"

namespace mg {

class AudioSource;
class Collider;

class firealarm : public Component {
public:
    static void reflect(ClassBuilder<firealarm>& c);

    void onTriggerEnter(Collider& other) override;

    Ref<AudioSource> alrmfire;
};

}  // namespace mg
