/*
 * Keeps a number within two limits and mirrors it in the anchors of a fill and a handle rectangle.
 * Pointer positions become a fraction along the slider's axis, then a value, and go through the
 * same set() as calls from code. Changes to the limits or the rounding go through reclamp()
 * instead. Both paths store the clamped value, update the visuals and only then notify, so
 * listeners see the slider in its new state.
 */
#include "platform/ui/slider.h"

#include "platform/math/mathf.h"
#include "platform/ui/ui_tree.h"

#include <algorithm>
#include <cmath>

namespace mg {

void Slider::reflect(ClassBuilder<Slider>& c) {
    c.inherits<Selectable>()
        .field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("value", &Slider::value_)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("SetValue", &Slider::SetValue);
}

float Slider::clampValue(float value) const {
    // The limits may be authored in either order, while std::clamp requires low <= high.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    value = std::clamp(value, low, high);
    // std::round takes halves away from zero: 2.5 becomes 3.
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::set(float value, bool notify) {
    // NaN has to be stopped here, since clamping would let it through: its comparisons are all
    // false.
    if (std::isnan(value)) {
        log().error(describe() + ": value NaN refused; it stays " + std::to_string(this->value()));
        return;
    }
    const float before = this->value();
    value_ = clampValue(value);
    updateVisuals();
    // The comparison uses the clamped value: writing 5 to a 0..1 slider already at 1 raises no
    // event.
    if (notify && value_ != before) onValueChanged.invoke(*this, "onValueChanged", value_);
}

void Slider::setValue(float value) { set(value, true); }
void Slider::setValueWithoutNotify(float value) { set(value, false); }

float Slider::normalizedValue() const {
    // An empty range has no fraction to compute; this avoids dividing by zero.
    if (minValue_ == maxValue_) return 0.0f;
    return inverseLerp(minValue_, maxValue_, value());
}

void Slider::setNormalizedValue(float normalized) {
    if (std::isnan(normalized)) {
        log().error(describe() + ": normalized value NaN refused");
        return;
    }
    setValue(lerp(minValue_, maxValue_, normalized));
}

// before must be read by the caller ahead of its change, because value() clamps with the current
// settings. With range 0..10 and value 8, setMaxValue(5) passes 8, stores 5 and notifies with 5.
void Slider::reclamp(float before) {
    value_ = clampValue(value_);
    updateVisuals();
    if (value_ != before) onValueChanged.invoke(*this, "onValueChanged", value_);
}

void Slider::setMinValue(float minValue) {
    if (std::isnan(minValue)) {
        log().error(describe() + ": minValue NaN refused");
        return;
    }
    const float before = value();
    minValue_ = minValue;
    reclamp(before);
}

void Slider::setMaxValue(float maxValue) {
    if (std::isnan(maxValue)) {
        log().error(describe() + ": maxValue NaN refused");
        return;
    }
    const float before = value();
    maxValue_ = maxValue;
    reclamp(before);
}

void Slider::setWholeNumbers(bool wholeNumbers) {
    // Taken while the old rounding still applies, so that reclamp() can see the difference.
    const float before = value();
    wholeNumbers_ = wholeNumbers;
    reclamp(before);
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    // The fill stretches from the end where the value is lowest. At n = 0.25, LeftToRight spans 0
    // to 0.25 of the parent and RightToLeft spans 0.75 to 1; the other axis is filled completely.
    if (UiRect* fill = fillRect.get()) {
        Vec2 low(0.0f), high(1.0f);
        if (reversed)
            low[axis] = 1.0f - n;
        else
            high[axis] = n;
        // Anchors are written only when they differ, so an unchanged value does not touch the
        // rectangle.
        if (fill->anchorMin() != low || fill->anchorMax() != high) fill->setAnchors(low, high);
    }
    if (UiRect* handle = handleRect.get()) {
        Vec2 low(0.0f), high(1.0f);
        // Both anchors meet at one point on the slider's axis, so the handle moves without being
        // stretched along it.
        low[axis] = high[axis] = reversed ? 1.0f - n : n;
        if (handle->anchorMin() != low || handle->anchorMax() != high) handle->setAnchors(low, high);
    }
}

void Slider::setFromPointer(Vec2 screen) {
    // The track is the parent of the handle, else the parent of the fill, else the slider's own
    // object. The handle itself would not do, as it moves with the value.
    GameObject* area = &gameObject();
    if (UiRect* handle = handleRect.get(); handle && handle->gameObject().parent())
        area = handle->gameObject().parent();
    else if (UiRect* fill = fillRect.get(); fill && fill->gameObject().parent())
        area = fill->gameObject().parent();
    const auto frame = uiFrameOf(*area);
    if (!frame) return;
    const auto local = toLocal(*frame, screen);
    if (!local) return;
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float span = frame->size[axis];
    if (span == 0.0f) return;
    // With a span of 200 and localMin at -100, a local 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed. Clamping holds the value at the end when the drag runs past it.
    float n = clamp01(((*local)[axis] - frame->localMin()[axis]) / span);
    if (reversed) n = 1.0f - n;
    setNormalizedValue(n);
}

void Slider::onPointerDown(PointerEvent& event) {
    // The base class runs first, so the press and selection are recorded before any value listener
    // runs.
    Selectable::onPointerDown(event);
    if (isInteractable()) setFromPointer(event.position);
}

void Slider::onDrag(PointerEvent& event) {
    if (isInteractable()) setFromPointer(event.position);
}

void Slider::onCreated() {
    // value_ is a reflected field and can be filled without passing through set(), so it is
    // brought into range here, without raising onValueChanged.
    value_ = clampValue(value_);
    updateVisuals();
    onValueChanged.reportProblems(*this, "onValueChanged");
}

}  // namespace mg
