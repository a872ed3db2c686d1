#pragma once
// RaceDestination: the finish line of a race. Every collider that crosses it is named in the log; a car tagged
// "Rival" crossing it fails the level (again at each further crossing). The player's own car changes nothing.
#include "platform/core/component.h"

namespace mg {

class Collider;
class LevelManager;

class RaceDestination : public Component {
public:
    static void reflect(ClassBuilder<RaceDestination>& c);

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;

private:
    Ref<LevelManager> LM;  // the level's, found by the tag "LevelManager" when created
};

}  // namespace mg
