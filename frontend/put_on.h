#pragma once
// Putting a material on a list of objects, as the clothes and colour screens do: the first material of each
// object's renderer is replaced, in list order.
#include "platform/core/component.h"
#include "platform/render/material.h"

#include <vector>

namespace mg {

// Puts `material` on the renderer of every object of `objects`; objects without a renderer are left alone.
void putOn(const std::vector<ObjectRef>& objects, const MaterialRef& material);

}  // namespace mg
