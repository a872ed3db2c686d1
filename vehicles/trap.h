#pragma once
// trap: 4 seconds after it is created the trap `mtrap` springs into view with its snap `audioclip`.
#include "platform/core/component.h"

namespace mg {

class AudioSource;

class trap : public Component {
public:
    static void reflect(ClassBuilder<trap>& c);

    Routine trapactive();

    void onCreated() override;

    ObjectRef mtrap;
    Ref<AudioSource> audioclip;
};

}  // namespace mg
