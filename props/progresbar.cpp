/*
 * Lowers an image's fill every frame; the image itself holds the running value, which update reads
 * back and passes through drainedFill.
 */
#include "props/progresbar.h"

#include "platform/core/world.h"
#include "platform/ui/graphic.h"

namespace mg {

// The 0.001 is taken per frame whatever its length: a 0.02 second frame removes 0.0012.
float drainedFill(float fill, float frameTime) { return fill - (frameTime / 100.0f + 0.001f); }

void progresbar::reflect(ClassBuilder<progresbar>& c) { c.field("mask", &progresbar::mask); }

void progresbar::start() {
    if (Image* bar = mask.get()) bar->setFillAmount(0.3f);
}

void progresbar::update() {
    if (missing_.missing(*this, mask.alive(), "mask")) return;
    Image& bar = *mask;
    bar.setFillAmount(drainedFill(bar.fillAmount(), world().deltaTime()));
}

}  // namespace mg
