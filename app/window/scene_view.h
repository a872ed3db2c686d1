#pragma once
// What one frame of the 3D view shows, gathered from a World without touching OpenGL: the sky colour, the
// camera's matrices, the light, every visible renderer as a primitive with its model matrix and colours, and
// (when asked) the wire outlines of colliders that no renderer shows.
//
// The world is left-handed (+X right, +Y up, +Z forward) and so is the camera's view space (it looks along +Z);
// the projection maps view depth near..far to OpenGL's clip depth -1..1.
#include "platform/math/types.h"
#include "platform/render/renderer.h"

#include <array>
#include <optional>
#include <vector>

namespace mg {

class Camera;
class World;

inline constexpr std::size_t kPrimitiveCount = 7;  // MeshPrimitive values
inline constexpr Color kDefaultSky{0.55f, 0.74f, 0.90f, 1.0f};  // as a camera clears by default

struct CameraView {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
};

struct SceneLight {
    Vec3 direction{0.3215f, -0.9186f, 0.2297f};  // where the light travels (unit); by default from above
    Color colour{1, 1, 1, 1};           // colour x intensity
    float ambient = 0.35f;              // share of the colour lit without the light
};

struct MeshInstance {
    Mat4 model{1.0f};
    Color colour{1, 1, 1, 1};
    Color checker{1, 1, 1, 1};  // the second colour of the checker of a textured material (equal: no texture)
};

struct SceneFrame {
    Color sky = kDefaultSky;
    std::optional<CameraView> camera;  // none: nothing renders the world, only the sky shows
    SceneLight light;
    std::array<std::vector<MeshInstance>, kPrimitiveCount> instances;  // by MeshPrimitive
    std::vector<Vec3> colliderLines;  // pairs of world points
    std::size_t instanceCount() const;
};

// The inverse of the camera's world pose (its scale does not count).
Mat4 viewMatrix(Vec3 position, Quat rotation);
// Perspective from the vertical field of view, or orthographic from orthographicSize.
Mat4 projectionMatrix(const Camera& camera, float aspect);

struct SceneOptions {
    float aspect = 16.0f / 9.0f;
    bool colliders = false;
};
SceneFrame collectScene(const World& world, const SceneOptions& options);

}  // namespace mg
