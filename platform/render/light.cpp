/*
 * Binds the light's type, colour, intensity and range to their reflected field names.
 */
#include "platform/render/light.h"

namespace mg {

void Light::reflect(ClassBuilder<Light>& c) {
    c.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range);
}

}  // namespace mg
