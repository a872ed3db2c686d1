#pragma once
// A fingerprint of a world's state for determinism checks: run a scenario twice (or with another split of
// frames) and compare. FNV-1a (64 bit) over, in hierarchy order (roots in order, each tree pre-order, inactive
// and staged objects included):
//   per object: name, tag, layer, own active flag, local position / rotation / scale, number of children and of
//               components;
//   per component, in order: class name, enabled flag, and every registered field as its scene writer writes it,
//               references written as the target's path ("Root#0/Child#2", ":<index>" appended for a component);
//   then the world's game time, frame count, time scale and active scene name.
// Every float (poses, field values, time) is rounded to 1e-4 first, and a rotation is hashed with one sign of its
// quaternion, so the same state hashes the same however it was reached. Handle ids never enter the hash.
#include "platform/core/world.h"

#include <cstdint>

namespace mg {

// Plain fields (bool, int, float, string, vec2, vec3, color, rotation) are read straight from memory as the same
// bytes their JSON form gives, so both encodings give the same hash; `Json` writes every field through the scene
// writer (slower; kept to check the fast one).
enum class HashEncoding { Binary, Json };

std::uint64_t worldHash(const World& world, HashEncoding encoding = HashEncoding::Binary);

}  // namespace mg
