/*
 * Resolves three component references once, at creation, from a single object found by tag.
 * Without such an object it returns early and GM, LM and hudM keep their earlier values.
 */
#include "frontend/level1.h"

#include "frontend/levelmanager.h"
#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "platform/core/world.h"

namespace mg {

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
