#pragma once
// goalcompl: the finish zone. The player, in the car or on foot, reaching it wins the level; every entry reports
// the win again.
#include "platform/core/component.h"

namespace mg {

class Collider;

class goalcompl : public Component {
public:
    static void reflect(ClassBuilder<goalcompl>& c);

    void onTriggerEnter(Collider& other) override;

    ObjectRef gm;  // carries the level's GameManager
};

}  // namespace mg
