#pragma once
// firstaidgive: first aid. The player walking up to the hurt person with the first-aid kit in hand gets the action
// button; pressing it completes objective "8": the kit is used up (gone from the hand, its panel button no longer
// usable), the treated person replaces the hurt one and the blood stops.
#include "platform/core/component.h"

namespace mg {

class Button;
class Collider;

class firstaidgive : public Component {
public:
    static void reflect(ClassBuilder<firstaidgive>& c);

    void firstaidactionbtnfun();

    void onTriggerEnter(Collider& other) override;

    ObjectRef firdaidinhand;
    ObjectRef firstaidaction;
    ObjectRef patient1;
    ObjectRef patient2;
    ObjectRef bloodparticle;
    Ref<Button> firstaidbtninpanel;
};

}  // namespace mg
