#pragma once
// The damage bars of the chases and door breaks: the fill amount of a UI image (kept within 0..1 by the image)
// counts the damage done to a target. Each hit adds its amount plus the frame time / 100; above 0.7 the target
// burns, above 0.95 it is beaten (both strict, compared in float as the bar holds it). Nothing lowers a bar.
#include "platform/core/component.h"
#include "platform/ui/graphic.h"

namespace mg {

inline constexpr float kDamageBarStart = 0.01f;
inline constexpr float kBurningLine = 0.7f;
inline constexpr float kBeatenLine = 0.95f;
inline constexpr float kRamHit = 0.15f;     // a ram, a door hit, a touch
inline constexpr float kSmashHit = 0.5f;    // an attack on a car
inline constexpr float kCrowbarHit = 0.05f; // a crowbar blow

// The fill after one hit of `amount` in a frame of `frameTime` seconds, clamped to 0..1.
float damagedFill(float fill, float amount, float frameTime);
bool isBurning(float fill);
bool isBeaten(float fill);

// Reports a one-time condition once (the first missing part, the first outcome).
class Once {
public:
    bool firstTime() {
        if (done_) return false;
        done_ = true;
        return true;
    }
    bool done() const { return done_; }

private:
    bool done_ = false;
};

// One bar bound to its image. Reading or writing a missing image throws MissingReference.
class DamageBar {
public:
    explicit DamageBar(const Ref<Image>& image) : image_(image) {}

    float fill() const { return image_->fillAmount(); }
    void set(float fill) const { image_->setFillAmount(fill); }
    void hit(float amount, float frameTime) const { set(damagedFill(fill(), amount, frameTime)); }
    bool burning() const { return isBurning(fill()); }
    bool beaten() const { return isBeaten(fill()); }

private:
    Ref<Image> image_;
};

// Whether the bar's image (the field Mask) is there; the first time it is not, one error line names the owner,
// so a bar without its image idles instead of logging every frame.
bool damageBarPresent(const Ref<Image>& image, const Component& owner, Once& reported);

}  // namespace mg
