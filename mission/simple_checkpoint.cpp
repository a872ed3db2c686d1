/*
 * Forwards ActivateNext to stepChainOn for its own object; the level manager is looked up by tag
 * at creation and kept for levelManager().
 */
#include "mission/simple_checkpoint.h"

#include "mission/level_manager.h"
#include "mission/sibling_chain.h"
#include "platform/core/world.h"

namespace mg {

void SimpleCheckpoint::reflect(ClassBuilder<SimpleCheckpoint>& c) {
    c.field("triggerType", &SimpleCheckpoint::triggerType)
        .field("LM", &SimpleCheckpoint::LM)
        .op("ActivateNext", &SimpleCheckpoint::ActivateNext);
}

void SimpleCheckpoint::onCreated() { LM = LevelManager::findByTag(world(), "GameManager"); }

void SimpleCheckpoint::ActivateNext() { stepChainOn(gameObject()); }

}  // namespace mg
