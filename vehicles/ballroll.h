#pragma once
// ballroll: a banana (a collider tagged "banana") rolling into the trigger volume trips the passer-by `ped`
// (animator trigger "bana"), shows the onlookers' `laugh` and wins the level; every banana wins again. Nothing
// else, the player included, sets it off.
#include "platform/core/component.h"

namespace mg {

class Collider;

class ballroll : public Component {
public:
    static void reflect(ClassBuilder<ballroll>& c);

    void onTriggerEnter(Collider& other) override;

    ObjectRef ped;
    ObjectRef laugh;
    ObjectRef moral;  // authored in the levels; the prank does not use it
};

}  // namespace mg
