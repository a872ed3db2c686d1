#pragma once
// The HUD navigation package: a round minimap centred on the player, and the markers shown on it.
//
// The game sets `playerCamera` and `playerTransform` (on foot: the player camera rig; in the car: the vehicle
// camera). The map is centred on `playerTransform` and turns with the camera's heading (the transform's when
// there is no camera). MinimapMarker is passive: a marker joins the scene's minimap when it is enabled (and the
// minimap gathers the markers present when it starts); markers that are destroyed drop out of the list, and
// markers that are inactive or disabled are not shown.
#include "platform/core/component.h"
#include "platform/packages/minimap_math.h"
#include "platform/render/camera.h"

#include <string>
#include <vector>

namespace mg {

class MinimapMarker : public Component {
public:
    static void reflect(ClassBuilder<MinimapMarker>& c);

    void onEnable() override;

    std::string icon = "marker";  // sprite name the window draws
    Color color{1, 0.8f, 0, 1};
    bool showWhenFar = true;      // far markers are pinned to the rim; false hides them instead
};

// One marker as the window draws it.
struct MinimapBlip {
    Ref<MinimapMarker> marker;
    MapPoint point;
};

class Minimap : public Component {
public:
    static void reflect(ClassBuilder<Minimap>& c);

    void addMarker(MinimapMarker& marker);  // ignores a marker already listed
    // The markers to draw now; empty while `playerTransform` is not set.
    std::vector<MinimapBlip> blips() const;
    float heading() const;  // degrees, the yaw the map turns with

    void start() override;
    void lateUpdate() override;  // drops destroyed markers

    Ref<Camera> playerCamera;
    ObjectRef playerTransform;
    std::vector<Ref<MinimapMarker>> markers;
    float worldRadius = 60;       // world units from the centre to the rim
    bool rotateWithPlayer = true;

private:
    void dropDeadMarkers();
};

}  // namespace mg
