#include "mission/objective_complete.h"

#include "mission/sibling_chain.h"

#include "frontend/levelmanager.h"
#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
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

void levelcomp::onCreated() {
    if (GameManager* gm = GameManager::Instance.get())
        gm->onSuccess();
    else
        debugLog("levelcomp: no level to win");
}

void Level1::reflect(ClassBuilder<Level1>& c) {
    c.field("GM", &Level1::GM).field("LM", &Level1::LM).field("hudM", &Level1::hudM);
}

void Level1::onCreated() {
    const GameObject* tagged = world().findWithTag("GameManager");
    if (!tagged) return;
    GM = tagged->getComponent<GameManager>();
    LM = tagged->getComponent<levelmanager>();
    hudM = tagged->getComponent<HUD_PopupManager>();
}

}  // namespace mg
