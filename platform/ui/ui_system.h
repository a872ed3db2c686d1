#pragma once
// UiSystem: the pointer side of the UI. Between frames (afterUpdate, after every component's update of the frame)
// it turns the frame's mouse and touches into pointer events for the UI objects under them: press, release,
// click, enter and exit, and drags with their drop. It also takes direct presses, taps and drags from the headless
// runner and tests, queued and applied at the same point of the frame, and keeps the selected object.
//
// A click is a press and a release over the same object (the one whose click handler takes it), with no drag of
// another object in between. A drag begins once the pointer has moved dragThreshold pixels from the press; on the
// release the drop goes to the object under the pointer before the dragged object's end of drag.
#include "platform/core/world.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/ui_tree.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace mg {

class Graphic;

// One graphic as the renderer draws it.
struct UiDrawItem {
    GameObject* object = nullptr;
    const Graphic* graphic = nullptr;
    std::array<Vec2, 4> corners{};  // screen pixels: bottom-left, top-left, top-right, bottom-right
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  // graphic colour x selectable tint, alpha x CanvasGroup alphas
    int sortingOrder = 0;
    float scale = 1.0f;  // screen pixels per unit of its layout (its canvas's scale): text sizes follow it
};

class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}

    // ---- settings ----
    // The world's screen size (screen.h): canvases are laid out on it.
    Vec2 screenSize() const;
    // Sets the world's screen size (rounded to whole pixels); refuses a size that is not finite and at least one
    // pixel (logged). Lays every canvas out again, as it does at the next frame after any change of the screen.
    void setScreenSize(Vec2 size);
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels);  // refuses negative and NaN

    // ---- direct input, applied in afterUpdate in the order asked ----
    // Acts as a tap on `target` that lands on it whatever lies on top of it: the press, release and click go to
    // `target` and its handlers as for a real tap. It is refused (with a warning naming the reason) when `target`
    // is inactive, not below a canvas, below a disabled canvas, or below a CanvasGroup that lets hits through;
    // a non-interactable button takes the tap and does nothing, as a real one does.
    void press(GameObject& target);
    void tapAt(Vec2 screen);
    // Press at `from`, `steps` moves along the line, release at `to`, all in one go.
    void dragFromTo(Vec2 from, Vec2 to, int steps = 5);
    std::size_t queuedCount() const { return queue_.size(); }
    // Why press(target) would be refused now, or "".
    std::string pressProblem(GameObject& target) const;

    // ---- queries ----
    GameObject* raycast(Vec2 screen);                   // top-most object hit, or null
    std::vector<GameObject*> raycastAll(Vec2 screen);  // top-most first
    std::vector<UiDrawItem> drawList();                // bottom first
    // A pointer's event while it is held down (mouse -1, touches by finger), or null.
    const PointerEvent* pointer(int pointerId) const;

    GameObject* selected() const { return selected_.get(); }
    void setSelected(GameObject* object) { selected_.reset(object); }
    void clearSelection() { selected_.reset(); }

    void beginFrame() override;
    void afterUpdate() override;
    void onSceneChanged() override;

private:
    struct Pointer {
        PointerEvent event;
        bool down = false;
        bool touch = false;
    };
    struct Queued {
        enum Kind { Press, Tap, Drag } kind = Press;
        ObjectRef target;
        Vec2 from{0.0f, 0.0f};
        Vec2 to{0.0f, 0.0f};
        int steps = 1;
    };

    void apply(const PointerStep& step);
    void applyQueued(const Queued& q);
    void pressPointer(Pointer& p, Vec2 at, GameObject* forcedHit = nullptr);
    void movePointer(Pointer& p, Vec2 at);
    void releasePointer(Pointer& p, Vec2 at, GameObject* forcedHit = nullptr);
    void updateHover(PointerEvent& event, GameObject* over);
    void deselectIfChanged(GameObject* hit);

    World& world_;
    void followScreen();

    std::uint64_t laidOutRevision_ = 0;
    float dragThreshold_ = 10.0f;
    std::map<int, Pointer> pointers_;
    std::vector<Queued> queue_;
    ObjectRef selected_;
};

// Adds the UiSystem to the world once and returns it.
UiSystem& installUi(World& world);

}  // namespace mg
