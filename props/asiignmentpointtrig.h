#pragma once
// asiignmentpointtrig: the assignment point. Anything entering opens the assignment panel, takes the touch
// controls away and hides the navigation, objective and timer displays; the panel's exit button closes it,
// brings the displays back and removes the zone's marker. The controls stay hidden: the panel's next step gives
// them back.
#include "platform/core/component.h"

namespace mg {

class Collider;

class asiignmentpointtrig : public Component {
public:
    static void reflect(ClassBuilder<asiignmentpointtrig>& c);

    void exit();

    void onTriggerEnter(Collider& other) override;

    ObjectRef signment;
    ObjectRef nav;
    ObjectRef task;
    ObjectRef time;
    ObjectRef assigncube;
    ObjectRef gm;
};

}  // namespace mg
