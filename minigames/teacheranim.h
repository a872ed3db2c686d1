#pragma once
// teacheranim: the teacher's animation starts (the animator trigger "a" on its own object) 5 seconds after its
// object is created.
#include "platform/core/component.h"

namespace mg {

class Animator;

class teacheranim : public Component {
public:
    static void reflect(ClassBuilder<teacheranim>& c);

    static constexpr float kStartAfter = 5;

    Routine playanimm();

    void onCreated() override;

private:
    Ref<Animator> anim;
};

}  // namespace mg
