#pragma once
// Cameras. Several may be on at once (the player's camera stays on while an episode switches its own camera on);
// exactly one renders: see activeCamera().
#include "platform/core/component.h"
#include "platform/math/types.h"

#include <cstdint>

namespace mg {

class World;

class Camera : public Component {
public:
    static void reflect(ClassBuilder<Camera>& c);

    float fieldOfView() const { return fieldOfView_; }
    // Vertical field of view in degrees, kept within [1, 179]; a value that is not a number is refused with a
    // log line and the old one stays.
    void setFieldOfView(float degrees);
    // Rises every time the camera becomes active and enabled: the later, the higher.
    std::uint64_t enabledOrder() const { return enabledOrder_; }

    void onCreated() override;
    void onEnable() override;

    // ---- fields ----
    float depth = 0;  // priority: the highest depth renders
    Color clearColor{0.55f, 0.74f, 0.90f, 1};  // a day sky, on which the game's dark ink reads
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units, when orthographic
    float nearClip = 0.3f;       // world units
    float farClip = 1000;

private:
    float fieldOfView_ = 60;
    std::uint64_t enabledOrder_ = 0;
};

// The camera that renders: of the enabled cameras on active objects, the one with the highest depth; between
// equal depths, the one most recently enabled (so an episode camera switched on later wins over the player's
// camera that stays on). Null when no camera is on.
Camera* activeCamera(const World& world);
// The camera that renders among those tagged "MainCamera"; when none of them is on, activeCamera().
Camera* mainCamera(const World& world);

}  // namespace mg
