#pragma once
// The grey-box meshes of the renderer's primitives, in the object's own units with the engine's sizes: box 1 unit
// on each side, sphere 1 across, capsule and cylinder 1 across and 2 high along Y, plane 10 x 10 in XZ facing +Y,
// quad 1 x 1 in XY facing -Z. All centred on the origin. And the wire outlines of colliders.
#include "platform/math/types.h"
#include "platform/render/renderer.h"

#include <cstdint>
#include <vector>

namespace mg {

class Collider;

struct MeshVertex {
    Vec3 position{};
    Vec3 normal{};
    Vec2 uv{};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
};

// Custom meshes (content meshes the window does not have) are drawn as boxes.
MeshData primitiveMesh(MeshPrimitive primitive);

// Line segments (pairs of world points) outlining a collider's shape as the physics sees it.
std::vector<Vec3> colliderWireLines(const Collider& collider);

}  // namespace mg
