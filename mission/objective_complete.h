#pragma once
// Small level markers around the objective flow.
//   ObjectiveComplete: holds an objective name on a trigger volume but completes nothing by itself; its
//                      ActivateNext() steps a chain of sibling markers on.
//   levelcomp:         wins the level as soon as its object is created (a scene wins by switching it on).
//   Level1:            looks up the level's managers and does nothing else.
#include "mission/mission_types.h"
#include "platform/core/component.h"

#include <string>

namespace mg {

class GameManager;
class HUD_PopupManager;
class LevelManager;
class levelmanager;

class ObjectiveComplete : public Component {
public:
    static void reflect(ClassBuilder<ObjectiveComplete>& c);

    // When the parent has more than one child: activates the parent's second child and destroys this object.
    void ActivateNext();

    void onCreated() override;

    std::string ObjectiveName;
    TriggerType triggerType = TriggerType::Enter;

    LevelManager* levelManager() const { return LM.get(); }

private:
    Ref<LevelManager> LM;
};

class levelcomp : public Component {
public:
    static void reflect(ClassBuilder<levelcomp>&) {}
    void onCreated() override;
};

class Level1 : public Component {
public:
    static void reflect(ClassBuilder<Level1>& c);
    void onCreated() override;

    GameManager* gameManager() const { return GM.get(); }
    HUD_PopupManager* hudManager() const { return hudM.get(); }

private:
    Ref<GameManager> GM;
    Ref<levelmanager> LM;
    Ref<HUD_PopupManager> hudM;
};

}  // namespace mg
