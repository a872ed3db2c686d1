/*
 * Keeps anchoredPosition and the object's local position in step, whichever of the two was changed
 * last. A setter takes in a pending move of the transform first, then changes its field, then lays
 * out again; in another order the move would be measured against the new anchors. Reads that
 * depend on placement go through frame() and cope with an object that has none.
 */
#include "platform/ui/ui_rect.h"

#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/ui/ui_tree.h"

namespace mg {

void UiRect::reflect(ClassBuilder<UiRect>& c) {
    c.field("anchorMin", &UiRect::anchorMin_)
        .field("anchorMax", &UiRect::anchorMax_)
        .field("pivot", &UiRect::pivot_)
        .field("anchoredPosition", &UiRect::anchoredPosition_)
        .field("sizeDelta", &UiRect::sizeDelta_);
}

void UiRect::onCreated() { relayout(false); }

// With a reference of (10, 0) and an anchoredPosition of (5, 0), the object is put at (15, 0). If
// game code then moves it to (40, 0), the next call sets anchoredPosition to (30, 0) and leaves
// the transform alone.
void UiRect::syncTo(const UiFrame& parent) {
    GameObject& object = gameObject();
    const Vec2 reference = anchorReference(parent, layout());
    Vec3 local = object.localPosition();
    const ObjectRef parentNow(object.parent());
    // Before the first sync anchoredPosition wins, whatever the transform holds. A new parent
    // counts as a move even when the local position is unchanged.
    const bool movedByTransform = synced_ && (Vec2(local) != syncedLocal_ || !(syncedParent_ == parentNow));
    if (movedByTransform) {
        anchoredPosition_ = Vec2(local) - reference;
    } else {
        const Vec2 placed = reference + anchoredPosition_;
        if (Vec2(local) != placed) {
            local.x = placed.x;
            local.y = placed.y;
            object.setLocalPosition(local);
        }
    }
    synced_ = true;
    // Read back from the object, since the next call compares it exactly.
    syncedLocal_ = Vec2(object.localPosition());
    syncedParent_ = parentNow;
}

std::optional<UiFrame> UiRect::frame() { return uiFrameOf(gameObject()); }

void UiRect::absorbTransformMove() { (void)frame(); }

// Descendants need a new layout only when this rectangle's size or pivot may have changed; a plain
// move carries them along through the transforms.
void UiRect::relayout(bool subtree) {
    const auto own = frame();
    if (own && subtree) syncUiSubtree(gameObject(), *own);
}

void UiRect::setAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    absorbTransformMove();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    relayout(true);
}

void UiRect::setPivot(Vec2 pivot) {
    absorbTransformMove();
    pivot_ = pivot;
    relayout(true);
}

void UiRect::setSizeDelta(Vec2 sizeDelta) {
    absorbTransformMove();
    sizeDelta_ = sizeDelta;
    relayout(true);
}

Vec2 UiRect::anchoredPosition() {
    absorbTransformMove();
    return anchoredPosition_;
}

void UiRect::setAnchoredPosition(Vec2 position) {
    absorbTransformMove();
    anchoredPosition_ = position;
    relayout(false);
}

float UiRect::rotation() const { return angleAboutZ(gameObject().localRotation()); }

void UiRect::setRotation(float degrees) { gameObject().setLocalRotation(angleAxis(degrees, Vec3(0.0f, 0.0f, 1.0f))); }

std::optional<ScreenBounds> UiRect::screenRect() {
    const auto f = frame();
    if (!f) return std::nullopt;
    return screenBounds(*f);
}

std::optional<Vec2> UiRect::screenPosition() {
    const auto f = frame();
    if (!f) return std::nullopt;
    return mg::screenPivot(*f);
}

void UiRect::setScreenPosition(Vec2 screen) {
    GameObject& object = gameObject();
    const auto own = frame();
    std::optional<UiFrame> parentFrame;
    if (own && object.parent()) parentFrame = uiFrameOf(*object.parent());
    if (!parentFrame) {
        log().warning(describe() + ": setScreenPosition needs the object below a canvas");
        return;
    }
    const auto local = toLocal(*parentFrame, screen);
    if (!local) {
        log().warning(describe() + ": setScreenPosition inside a parent scaled to zero");
        return;
    }
    // Depth is kept; only x and y come from the screen point.
    object.setLocalPosition(Vec3(*local, object.localPosition().z));
    absorbTransformMove();
}

bool UiRect::containsScreenPoint(Vec2 screen) {
    const auto f = frame();
    return f && mg::containsScreenPoint(*f, screen);
}

Vec2 UiRect::size() {
    const auto f = frame();
    return f ? f->size : Vec2(0.0f);
}

}  // namespace mg
