#include "minigames/episode_links.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "platform/anim/animator.h"

#include <string>

namespace mg {

GameManager& gameManagerOn(const ObjectRef& holder, std::string_view field) {
    const GameObject* o = holder.get();
    if (!o) throw MissingReference(std::string(field) + " (the object carrying the GameManager)");
    GameManager* gm = o->getComponent<GameManager>();
    if (!gm) throw MissingReference("GameManager on " + o->path() + " (field " + std::string(field) + ")");
    return *gm;
}

void setTriggerOn(const ObjectRef& model, std::string_view trigger) {
    if (Animator* a = componentOn<Animator>(model)) a->setTrigger(trigger);
}

void hideHudOn(const ObjectRef& holder) {
    if (HUD_PopupManager* hud = componentOn<HUD_PopupManager>(holder)) hud->onHideHUD();
}

void hideControlsOn(const ObjectRef& holder) {
    if (HUD_PopupManager* hud = componentOn<HUD_PopupManager>(holder)) hud->onhideControl();
}

}  // namespace mg
