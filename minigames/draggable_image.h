#pragma once
// DraggableImage: a picture item of a drag-and-drop activity. It follows the finger while dragged and goes back
// to where the drag began unless a slot took it (a SlotHandler made it its child); a taken item can no longer be
// dragged. The item's CanvasGroup stops blocking pointer hits during the drag, so the slot under the finger
// receives the drop (which comes before the item's end of drag).
#include "platform/core/component.h"
#include "platform/ui/pointer_event.h"

namespace mg {

class DraggableImage : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    static void reflect(ClassBuilder<DraggableImage>& c);

    // The item being dragged now in `world`, shared by all its items and slots; empty when nothing is dragged.
    static ObjectRef& DraggedItem(World& world);

    void onBeginDrag(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onEndDrag(PointerEvent& event) override;

    Vec3 OldPos{0.0f};   // world position when the drag began
    ObjectRef OldParent;  // parent when the drag began

private:
    void blockPointerHits(bool block);
};

}  // namespace mg
