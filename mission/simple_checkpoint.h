#pragma once
// SimpleCheckpoint: a plain link of a chain of siblings. Entering its volume does nothing; ActivateNext() (for
// scene bindings: an episode's last button steps the chain on) activates the next link and destroys this one.
#include "mission/mission_types.h"
#include "platform/core/component.h"

namespace mg {

class LevelManager;

class SimpleCheckpoint : public Component {
public:
    static void reflect(ClassBuilder<SimpleCheckpoint>& c);

    // With a next link: activates it and destroys this link at the end of the frame; the last link stays.
    void ActivateNext();

    void onCreated() override;

    LevelManager* levelManager() const { return LM.get(); }

    TriggerType triggerType = TriggerType::Enter;  // stored, not used

private:
    Ref<LevelManager> LM;
};

}  // namespace mg
