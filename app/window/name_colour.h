#pragma once
// Textures are known by name only: the window draws a texture as a checker of the material's colour and a tint
// that comes from the texture's name, so textured surfaces stay apart and look the same on every run.
#include "platform/math/types.h"

#include <string_view>

namespace mg {

// A light, fairly saturated colour from the name (opaque).
Color nameTint(std::string_view name);
// From hue (0..1), saturation and value to RGB (opaque).
Color hsvColour(float hue, float saturation, float value);

}  // namespace mg
