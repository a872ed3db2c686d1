/*
 * Moves a picture with the pointer and decides at the end of the drag whether it returns.
 * onBeginDrag() records the position and parent and publishes the item as the world's dragged one;
 * onEndDrag() compares the parent with the recorded one to see whether a slot took it.
 */
#include "minigames/draggable_image.h"

#include "platform/core/published_instance.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"

namespace mg {

void DraggableImage::reflect(ClassBuilder<DraggableImage>& c) {
    c.field("OldPos", &DraggableImage::OldPos).field("OldParent", &DraggableImage::OldParent);
}

void DraggableImage::blockPointerHits(bool block) {
    if (CanvasGroup* group = getComponent<CanvasGroup>()) group->blocksRaycasts = block;
}

ObjectRef& DraggableImage::DraggedItem(World& world) { return sharedInWorld<DraggableImage, ObjectRef>(world); }

void DraggableImage::onBeginDrag(PointerEvent&) {
    DraggedItem(world()) = &gameObject();
    OldPos = gameObject().position();
    OldParent = gameObject().parent();
    blockPointerHits(false);
}

void DraggableImage::onDrag(PointerEvent& event) { gameObject().setPosition(Vec3(event.position, 0.0f)); }

void DraggableImage::onEndDrag(PointerEvent&) {
    blockPointerHits(true);
    // Cleared only if the entry still names this item, so another item's drag is not wiped out.
    if (DraggedItem(world()).get() == &gameObject()) DraggedItem(world()) = nullptr;
    if (gameObject().parent() != OldParent.get()) {
        // A slot parked the item: it stays there for good.
        world().destroy(*this);
        return;
    }
    gameObject().setPosition(OldPos);
}

}  // namespace mg
