#pragma once
// PlaceInOrder: placing items in order on slots, group after group. After the start button the first group
// appears; every OrderSlotLength right drops the next group replaces it, and after the last group NextObject is
// shown and the controller switches its own object off. Wrong drops are only counted.
#include "platform/core/component.h"

#include <vector>

namespace mg {

class Button;

class PlaceInOrder : public Component {
public:
    static void reflect(ClassBuilder<PlaceInOrder>& c);

    void TaptooStart();
    void Slotted();
    void NotSlotted();
    void ActivityCompleted();

    Routine NewActivity();

    void onCreated() override;

    std::vector<ObjectRef> Order;  // the groups, shown one at a time
    int OrderSlotLength = 0;       // right drops that finish one group
    Ref<Button> TaptoStart;
    ObjectRef NextObject;  // shown when every group is done
    int RightDecisions = 0;
    int WrongDecision = 0;
    int currentIndex = 0;  // drops in the current group
    int OrderIndex = 0;    // the current group
};

}  // namespace mg
