#pragma once
// A level marker that holds an objective name on a trigger volume but completes nothing by itself; its
// ActivateNext() steps a chain of sibling markers on.
#include "mission/mission_types.h"
#include "platform/core/component.h"

#include <string>

namespace mg {

class LevelManager;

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

}  // namespace mg
