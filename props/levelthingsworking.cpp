/*
 * Each press goes through choreProgressAfterPress(), and starttask() then updates the slider and
 * the controls from the result.
 */
#include "props/levelthingsworking.h"

#include "mission/level_links.h"
#include "platform/core/object_switches.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "props/prop_support.h"

#include <sstream>

namespace mg {

float choreProgressAfterPress(float current, bool enabled) {
    // Only exactly 1 stops the count: 0.5 becomes 0.55, while a value already past 1 would still
    // grow.
    if (!enabled || current == 1.0f) return current;
    return current + 0.05f;
}

void levelthingsworking::reflect(ClassBuilder<levelthingsworking>& c) {
    c.field("playtask", &levelthingsworking::playtask)
        .field("slide", &levelthingsworking::slide)
        .field("workinganim", &levelthingsworking::workinganim)
        .field("currentValue", &levelthingsworking::currentValue)
        .field("a", &levelthingsworking::a)
        .op("starttask", &levelthingsworking::starttask);
}

void levelthingsworking::starttask() {
    const float next = choreProgressAfterPress(currentValue, a);
    // An unchanged value means the press did not count, so the touch controls are left as they
    // are.
    if (next != currentValue) {
        currentValue = next;
        hideTouchControls(world());
        if (Slider* s = slide.get()) s->setValue(currentValue);
    }
    // The test is >= because the rounded sum can step over 1. It stands outside the branch above,
    // so a press at exactly 1 still closes the chore.
    if (currentValue >= 1.0f) {
        showTouchControls(world());
        setObjectActive(playtask, false);
        setObjectActive(slide, false);
        setObjectActive(workinganim, false);
    }
    std::ostringstream line;
    line << currentValue << " " << (slide ? slide->value() : 0.0f);
    debugLog(line.str());
}

}  // namespace mg
