#pragma once
// CarCamera: the camera that follows the driven car, on its own scene object (found in the scene by type).
//
// Views, cycled by switchView(): Follow (behind and above at `distance` / `height`), Near (a closer chase
// view) and Top (high above, looking down, the car's forward up on screen). In lateUpdate, after the car moved,
// the camera's heading eases toward the car's and its position eases toward the view's place, and it looks at
// a point `lookHeight` above the car. resetView() goes back to Follow and puts the camera at once behind the car.
#include "platform/core/component.h"
#include "platform/math/pose.h"

namespace mg {

enum class CarCameraView { Follow = 0, Near = 1, Top = 2 };
MG_ENUM_NAMES(CarCameraView,
              {"Follow", CarCameraView::Follow}, {"Near", CarCameraView::Near}, {"Top", CarCameraView::Top});

struct CarCameraRig {
    float distance = 6;
    float height = 2.5f;
    float nearDistance = 3.5f;
    float nearHeight = 1.6f;
    float topHeight = 18;
    float lookHeight = 1;
};

// Where the camera of `view` stands and how it is turned, for a target at `targetPosition` whose heading (yaw
// in degrees about +Y, 0 along +Z) is `headingYaw`.
Pose carCameraPose(CarCameraView view, const CarCameraRig& rig, Vec3 targetPosition, float headingYaw);
// Heading yaw of a forward direction in degrees; `fallback` when it points straight up or down.
float headingOf(Vec3 forward, float fallback);

class CarCamera : public Component {
public:
    static void reflect(ClassBuilder<CarCamera>& c);

    void setTarget(GameObject* car);
    void setTarget(GameObject& car) { setTarget(&car); }
    GameObject* targetObject() const { return target.get(); }

    void resetView();
    void switchView();
    CarCameraView currentView() const { return view; }

    void lateUpdate() override;

    Ref<GameObject> target;
    CarCameraView view = CarCameraView::Follow;
    float distance = 6;
    float height = 2.5f;
    float nearDistance = 3.5f;
    float nearHeight = 1.6f;
    float topHeight = 18;
    float lookHeight = 1;
    float followSpeed = 6;    // position easing rate per second
    float rotationSpeed = 4;  // heading easing rate per second

private:
    CarCameraRig rig() const;
    void snap();

    float heading_ = 0;
    bool placed_ = false;  // the heading has been taken from a target
};

}  // namespace mg
