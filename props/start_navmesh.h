#pragma once
// startNavmesh: keeps its walkers (NM_Patrol, NM_MoveToDes on the same object, disabled as authored) waiting
// until the player presses the level's start button, then switches them on. It listens to the start button of
// the HUD on the object tagged "GameManager"; the listener stays for the life of the level.
#include "platform/core/component.h"

namespace mg {

class GameManager;

class startNavmesh : public Component {
public:
    static void reflect(ClassBuilder<startNavmesh>& c);

    void startNM();

    void start() override;

    Ref<GameManager> GM;
};

}  // namespace mg
