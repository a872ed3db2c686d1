#pragma once
// LevelStartCutscene: moves the level's cutscene camera while the level-start cutscene plays (LevelManager
// switches the camera object on for it and off again). lerpFwd and slerp close a fixed share of the distance to
// the target per second until StopDistance; lerpBwd drifts toward the camera's first child; rotateAround turns the
// camera about the vertical axis through the target; Animated leaves it to the camera's animator.
#include "platform/core/component.h"

namespace mg {

enum class CutSceneType { none = 0, lerpFwd = 1, lerpBwd = 2, slerp = 3, rotateAround = 4, Animated = 5 };
MG_ENUM_NAMES(CutSceneType,
              {"none", CutSceneType::none}, {"lerpFwd", CutSceneType::lerpFwd}, {"lerpBwd", CutSceneType::lerpBwd},
              {"slerp", CutSceneType::slerp}, {"rotateAround", CutSceneType::rotateAround},
              {"Animated", CutSceneType::Animated});

class LevelStartCutscene : public Component {
public:
    static void reflect(ClassBuilder<LevelStartCutscene>& c);

    void onCreated() override;
    void update() override;

    CutSceneType cutSceneType = CutSceneType::none;
    ObjectRef Target;
    float Speed = 1;
    float StopDistance = 0;  // world units
    bool UsePlayerTarget = false;
    bool UseLookAt = false;  // stored; drives nothing
    bool IsSkipAble = false;  // LevelManager shows the skip button
    Vec3 offset{0, 0, 0};     // stored; drives nothing
};

}  // namespace mg
