#pragma once
// AnimationPlayer: anything entering its zone plays the default clip of the legacy animation on `obj`.
#include "platform/core/component.h"

namespace mg {

class Animation;
class Collider;

class AnimationPlayer : public Component {
public:
    static void reflect(ClassBuilder<AnimationPlayer>& c);

    void start() override;
    void onTriggerEnter(Collider& other) override;

    ObjectRef obj;
    Ref<Animation> anim;
};

}  // namespace mg
