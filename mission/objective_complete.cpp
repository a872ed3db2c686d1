#include "mission/objective_complete.h"

#include "mission/level_manager.h"
#include "mission/sibling_chain.h"
#include "platform/core/world.h"

namespace mg {

void ObjectiveComplete::reflect(ClassBuilder<ObjectiveComplete>& c) {
    c.field("LM", &ObjectiveComplete::LM)
        .field("ObjectiveName", &ObjectiveComplete::ObjectiveName)
        .field("triggerType", &ObjectiveComplete::triggerType)
        .op("ActivateNext", &ObjectiveComplete::ActivateNext);
}

void ObjectiveComplete::onCreated() { LM = LevelManager::findByTag(world(), "GameManager"); }

// The same stepping as the other chain links, so two links stepping on in one frame hand over in turn.
void ObjectiveComplete::ActivateNext() { stepChainOn(gameObject()); }

}  // namespace mg
