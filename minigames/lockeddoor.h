#pragma once
// lockeddoor: a door opened with a key. The player arriving while holding the key (`key1` shown) gets the hand
// button; pressing it opens the door (animator trigger "close", the door sound for 5 seconds), uses up the key and
// completes the objective `ObjectiveName`. In the night level the inventory's spear item (`spear`) is shown first;
// where there is no such inventory that step is skipped and the rest runs as usual.
#include "platform/core/component.h"
#include "platform/ui/button.h"

#include <string>

namespace mg {

class Collider;

class lockeddoor : public Component {
public:
    static void reflect(ClassBuilder<lockeddoor>& c);

    // The hand button's press.
    void actionbtndoor();
    // The door sound's object on for 5 seconds.
    Routine doorsound();

    void onTriggerEnter(Collider& other) override;

    ObjectRef doorToOpen;
    Ref<Button> hand;
    Ref<Button> keypanelbtn;
    ObjectRef dooropensound;
    ObjectRef key1;
    std::string ObjectiveName;
    ObjectRef spear;  // the night inventory's spear item; empty in other levels
};

// The night inventory's item to show before a key door opens: `spear` while it is a live object of `world`.
GameObject* liveInventoryItem(const ObjectRef& spear, const World& world);

}  // namespace mg
