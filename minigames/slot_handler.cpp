/*
 * A drop takes the item from the drag state shared through DraggableImage, judges it by name,
 * reports the result and clears that state.
 */
#include "minigames/slot_handler.h"

#include "minigames/draggable_image.h"
#include "platform/core/game_object.h"
#include "platform/core/published_instance.h"
#include "platform/core/world.h"

namespace mg {

void SlotHandler::reflect(ClassBuilder<SlotHandler>& c) {
    c.sends("ControllerObject", &SlotHandler::ControllerObject, {"Slotted", "NotSlotted"}).field("SlottedItem", &SlotHandler::SlottedItem);
}

ObjectRef& SlotHandler::SlottedObject(World& world) { return sharedInWorld<SlotHandler, ObjectRef>(world); }

void SlotHandler::onDrop(PointerEvent&) {
    GameObject* item = DraggableImage::DraggedItem(world()).get();
    if (!item) return;
    // Recorded before the item is judged, so wrong items are stored too.
    SlottedObject(world()) = item;
    const GameObject* reference = SlottedItem.get();
    // Without a reference item every drop counts as wrong.
    const bool right = reference && item->name() == reference->name();
    if (right) {
        // The parent is set first, so the zero position is relative to this slot.
        item->setParent(&gameObject());
        item->setLocalPosition(Vec3(0.0f));
    }
    if (GameObject* controller = ControllerObject.get()) controller->sendMessage(right ? "Slotted" : "NotSlotted");
    DraggableImage::DraggedItem(world()) = nullptr;
}

}  // namespace mg
