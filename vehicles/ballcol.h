#pragma once
// ballcol: a banana (a collider tagged "banana") rolling into the trigger volume trips the passer-by `ped`
// (animator trigger "bana"), stops the level's countdown and wins the level; every banana wins again.
#include "platform/core/component.h"

namespace mg {

class Collider;

class ballcol : public Component {
public:
    static void reflect(ClassBuilder<ballcol>& c);

    void onTriggerEnter(Collider& other) override;

    ObjectRef ped;
};

}  // namespace mg
