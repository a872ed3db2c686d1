#pragma once
// SlotHandler: a slot of a drag-and-drop activity. It takes the dragged item whose name equals the name of its
// reference item SlottedItem (several items may share a name, so one slot takes a whole group), parks it centred
// on itself, and tells the activity controller on ControllerObject "Slotted"; any other item gets "NotSlotted"
// and goes back where its drag began. A drop while nothing is being dragged is ignored.
#include "platform/core/component.h"
#include "platform/ui/pointer_event.h"

namespace mg {

class SlotHandler : public Component, public DropHandler {
public:
    static void reflect(ClassBuilder<SlotHandler>& c);

    // The item of the last drop on any slot of `world`.
    static ObjectRef& SlottedObject(World& world);

    void onDrop(PointerEvent& event) override;

    ObjectRef ControllerObject;  // receives the messages "Slotted" and "NotSlotted"
    ObjectRef SlottedItem;       // reference item: the slot takes items of this name
};

}  // namespace mg
