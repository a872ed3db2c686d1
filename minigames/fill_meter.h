#pragma once
// The effort meters of the mini-games: the fill amount of a UI image, kept within 0..1 on every write, drained
// every frame by (frame time / 100 + a constant) and raised by each tap by (frame time / 100 + another constant).
// "Empty" is exactly 0, which the clamping makes reachable. Each controller brings its own tunings.
#include "platform/core/component.h"
#include "platform/ui/graphic.h"

namespace mg {

// How the fill is held against the win line. The comparison is made in double precision, so a fill of 0.97f
// (0.97000003) is above 0.97 while 0.95f (0.94999999) is neither above nor at 0.95.
enum class WinComparison { Above, AtLeast };

struct MeterTuning {
    float start = 0;         // fill when the controller is created
    float drainPerFrame = 0; // taken every frame besides frame time / 100
    float gainPerTap = 0;    // added by a tap besides frame time / 100
    double winLine = 1;
    WinComparison comparison = WinComparison::Above;
};

// NaN passes through, for the image to refuse it (its old value stays).
float clampedFill(float fill);
float drainedFill(float fill, float frameTime, const MeterTuning& tuning);
float tappedFill(float fill, float frameTime, const MeterTuning& tuning);
bool isEmptyFill(float fill);
bool reachesWinLine(float fill, const MeterTuning& tuning);

// One meter bound to its image. A missing image throws MissingReference (the engine logs it per callback).
class FillMeter {
public:
    FillMeter(Ref<Image> image, MeterTuning tuning) : image_(image), tuning_(tuning) {}

    float fill() const { return image_->fillAmount(); }
    void set(float fill) const { image_->setFillAmount(clampedFill(fill)); }
    void reset() const { set(tuning_.start); }
    void drain(float frameTime) const { set(drainedFill(fill(), frameTime, tuning_)); }
    void tap(float frameTime) const { set(tappedFill(fill(), frameTime, tuning_)); }
    bool empty() const { return isEmptyFill(fill()); }
    bool won() const { return reachesWinLine(fill(), tuning_); }

private:
    Ref<Image> image_;
    MeterTuning tuning_;
};

// An outcome a controller tests every frame: it is reported once, in the first frame its condition holds.
class OnceLatch {
public:
    // True only the first time it is called with `condition` true.
    bool firstTime(bool condition) {
        if (!condition || fired_) return false;
        fired_ = true;
        return true;
    }
    bool fired() const { return fired_; }

private:
    bool fired_ = false;
};

// Whether a meter's image (the field Mask) is there; the first time it is not, one error line names the
// controller, so a meter without its image idles instead of logging every frame.
bool meterImagePresent(const Ref<Image>& image, const Component& owner, OnceLatch& reported);

}  // namespace mg
