#pragma once
// morduedoor: a door without a key. The hand button shows whenever the player walks into the volume and hides
// whenever anything else does; pressing it opens the door with its sound and, 5 seconds later, the morgue bed.
#include "platform/core/component.h"
#include "platform/ui/button.h"

namespace mg {

class Collider;

class morduedoor : public Component {
public:
    static void reflect(ClassBuilder<morduedoor>& c);

    // The hand button's press.
    void actionbtndoor();
    Routine mordueedoor();

    void onTriggerEnter(Collider& other) override;

    ObjectRef doorToOpen;
    ObjectRef morguebed;
    Ref<Button> hand;
    ObjectRef dooropensound;
};

}  // namespace mg
