/*
 * Draws hue, saturation and value from three separate 16-bit pieces of a name's hash and converts
 * them to RGB.
 */
#include "app/window/name_colour.h"

#include "app/window/name_hash.h"

#include <cmath>

namespace mg {

Color hsvColour(float hue, float saturation, float value) {
    const float h = (hue - std::floor(hue)) * 6.0f;
    // A tiny negative hue can round to a full turn and give h = 6; the modulo brings it back to
    // sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = value * (1 - saturation), q = value * (1 - saturation * f), t = value * (1 - saturation * (1 - f));
    switch (sector) {
        case 0: return {value, t, p, 1};
        case 1: return {q, value, p, 1};
        case 2: return {p, value, t, 1};
        case 3: return {p, q, value, 1};
        case 4: return {t, p, value, 1};
        default: return {value, p, q, 1};
    }
}

Color nameTint(std::string_view name) {
    return hsvColour(nameFraction(name, 0), 0.35f + 0.3f * nameFraction(name, 16), 0.75f + 0.2f * nameFraction(name, 32));
}

}  // namespace mg
