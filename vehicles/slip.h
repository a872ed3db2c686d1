#pragma once
// slip: a character tagged "b" walking into the trigger volume falls over: its walking version
// `walkingplayer` is swapped for the falling one `sliperplayer`.
#include "platform/core/component.h"

namespace mg {

class Collider;

class slip : public Component {
public:
    static void reflect(ClassBuilder<slip>& c);

    void onTriggerEnter(Collider& other) override;

    ObjectRef sliperplayer;
    ObjectRef walkingplayer;
};

}  // namespace mg
