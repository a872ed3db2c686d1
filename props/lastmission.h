#pragma once
// lastmission: the final scene. The player walking in with the first-aid kit from the night inventory in hand
// gets the last button (the kit's panel button becomes usable either way); without a live inventory the kit
// counts as not held. The button uses up the kit, swaps the brother for his two other versions, plays the
// closing cutscene for `waittime` seconds (controls away, the cutscene camera instead of the player's), switches
// the level's event camera on, wins the level and completes objective "13".
#include "platform/core/component.h"

namespace mg {

class Collider;

class lastmission : public Component {
public:
    static void reflect(ClassBuilder<lastmission>& c);

    // The final scene started last in `world`, or null.
    static lastmission* instance(const World& world);

    void lastbtnn();
    Routine playcutscene();

    void start() override;
    void onTriggerEnter(Collider& other) override;

    ObjectRef lastbtn;
    ObjectRef bro1;
    ObjectRef bro2;
    ObjectRef bro3;
    ObjectRef ingamecutscene;
    int waittime = 0;
};

}  // namespace mg
