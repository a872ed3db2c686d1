#pragma once
// policealarm: two buttons, one that sounds the police alarm and one that pauses it.
#include "platform/core/component.h"

namespace mg {

class AudioSource;

class policealarm : public Component {
public:
    static void reflect(ClassBuilder<policealarm>& c);

    void enter();
    void exit();

    Ref<AudioSource> alarm;
};

}  // namespace mg
