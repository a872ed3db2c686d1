#pragma once
// The kinds and value records of the checkpoint chain: what a checkpoint does when it is released, the variants
// of the objective task, and the object switches of SetActive checkpoints.
#include "platform/core/registry.h"
#include "platform/core/ref.h"

namespace mg {

enum class CheckPoint {
    Simple = 0,
    ObjectiveTask = 1,
    Cutscene = 2,
    Dialogue = 3,
    SetActive = 4,
    animation = 5,
    fader = 6,
    waiting = 7
};
MG_ENUM_NAMES(CheckPoint,
              {"Simple", CheckPoint::Simple}, {"ObjectiveTask", CheckPoint::ObjectiveTask},
              {"Cutscene", CheckPoint::Cutscene}, {"Dialogue", CheckPoint::Dialogue},
              {"SetActive", CheckPoint::SetActive}, {"animation", CheckPoint::animation},
              {"fader", CheckPoint::fader}, {"waiting", CheckPoint::waiting});

enum class ObjectiveTaskType { None = 0, PickORPlace = 1, OnlyAnimation = 2, CallAFunction = 3 };
MG_ENUM_NAMES(ObjectiveTaskType,
              {"None", ObjectiveTaskType::None}, {"PickORPlace", ObjectiveTaskType::PickORPlace},
              {"OnlyAnimation", ObjectiveTaskType::OnlyAnimation},
              {"CallAFunction", ObjectiveTaskType::CallAFunction});

// One object switched by a SetActive checkpoint, and the active state it is given.
struct SetActiveObjects {
    ObjectRef sceneObject;
    bool state = false;

    static const char* structName() { return "SetActiveObjects"; }
    static void describe(StructBuilder<SetActiveObjects>& b) {
        b.field("sceneObject", &SetActiveObjects::sceneObject).field("state", &SetActiveObjects::state);
    }
};

}  // namespace mg
