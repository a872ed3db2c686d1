#pragma once
// Slider: a value within minValue..maxValue, shown by the fill rectangle (its anchors follow the value) and the
// handle. A press or a drag on it sets the value from the pointer while it is interactable.
#include "platform/core/field_type.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_rect.h"

namespace mg {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
MG_ENUM_NAMES(SliderDirection,
              {"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
              {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom});

class Slider : public Selectable, public DragHandler {
public:
    static void reflect(ClassBuilder<Slider>& c);

    // Every write is clamped to the range between minValue and maxValue (either may be the larger) and rounded
    // to a whole number when wholeNumbers is set; NaN is refused. onValueChanged when the value changes.
    float value() const { return clampValue(value_); }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue; 0 when the range is empty.
    float normalizedValue() const;
    void setNormalizedValue(float normalized);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or the rounding clamps the value again (with notice when it changes).
    void setMinValue(float minValue);
    void setMaxValue(float maxValue);
    void setWholeNumbers(bool wholeNumbers);

    void SetValue(float value) { setValue(value); }

    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<UiRect> fillRect;
    Ref<UiRect> handleRect;
    UiEventOf<float> onValueChanged;

    void onPointerDown(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onCreated() override;

private:
    float clampValue(float value) const;
    void set(float value, bool notify);
    void reclamp(float before);
    void updateVisuals();
    void setFromPointer(Vec2 screen);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace mg
