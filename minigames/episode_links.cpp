/*
 * Finds a component on a referenced object and returns it or acts on it. The functions that return
 * a reference throw MissingReference when the component is not there, so their callers need no
 * null test. Those that set a trigger or show and hide the HUD or controls skip the step instead,
 * so a scene may do without these parts.
 */
#include "minigames/episode_links.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "platform/anim/animator.h"

#include <string>

namespace mg {

GameManager& gameManagerOn(const ObjectRef& holder, std::string_view field) {
    const GameObject* o = holder.get();
    // Tested apart from the component, so the message tells an empty reference from an object
    // without a GameManager; both name the field to look at.
    if (!o) throw MissingReference(std::string(field) + " (the object carrying the GameManager)");
    GameManager* gm = o->getComponent<GameManager>();
    if (!gm) throw MissingReference("GameManager on " + o->path() + " (field " + std::string(field) + ")");
    return *gm;
}

GameManager& gameManagerOn(const ObjectRef& gm) { return gameManagerOn(gm, "gm"); }

HUD_PopupManager& hudOn(const ObjectRef& gm) {
    HUD_PopupManager* found = gm->getComponent<HUD_PopupManager>();
    if (!found) throw MissingReference("HUD_PopupManager on " + gm->path());
    return *found;
}

Animator& animatorOn(const ObjectRef& object) {
    Animator* found = object->getComponent<Animator>();
    if (!found) throw MissingReference("Animator on " + object->path());
    return *found;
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

void showHudOn(const ObjectRef& holder) {
    if (HUD_PopupManager* hud = componentOn<HUD_PopupManager>(holder)) hud->onShowHUD();
}

void showControlsOn(const ObjectRef& holder) {
    if (HUD_PopupManager* hud = componentOn<HUD_PopupManager>(holder)) hud->onshowcontrol();
}

}  // namespace mg
