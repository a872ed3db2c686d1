/*
 * Reaches a level's managers and animators by two routes: through the object held in a scene
 * field, or through the holders published for the world. Functions that return a reference throw
 * MissingReference when the component is absent, while the trigger, HUD and controls helpers test
 * a pointer and do nothing. No result is stored, so each call sees the level that is current at
 * that moment.
 */
#include "mission/level_links.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "platform/anim/animator.h"

namespace mg {
namespace {

// The two failures get different texts: an empty field "gm" gives "gm (the object carrying the
// GameManager)", while an object without the component gives "GameManager on" its path, followed
// by "(field gm)".
template <class C>
C& requiredOn(const ObjectRef& holder, std::string_view field, const char* className) {
    const GameObject* o = holder.get();
    if (!o) throw MissingReference(std::string(field) + " (the object carrying the " + className + ")");
    C* found = o->getComponent<C>();
    if (!found) throw MissingReference(std::string(className) + " on " + o->path() + " (field " + std::string(field) + ")");
    return *found;
}

}  // namespace

GameManager& gameManagerOn(const ObjectRef& holder, std::string_view field) {
    return requiredOn<GameManager>(holder, field, "GameManager");
}

HUD_PopupManager& hudOn(const ObjectRef& holder, std::string_view field) {
    return requiredOn<HUD_PopupManager>(holder, field, "HUD_PopupManager");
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

void showHudOn(const ObjectRef& holder) {
    if (HUD_PopupManager* hud = componentOn<HUD_PopupManager>(holder)) hud->onShowHUD();
}

void hideControlsOn(const ObjectRef& holder) {
    if (HUD_PopupManager* hud = componentOn<HUD_PopupManager>(holder)) hud->onhideControl();
}

void showControlsOn(const ObjectRef& holder) {
    if (HUD_PopupManager* hud = componentOn<HUD_PopupManager>(holder)) hud->onshowcontrol();
}

// Turns the null of currentGameManager into MissingReference, so callers can use the result
// unchecked.
GameManager& runningGameManager(const World& world) {
    GameManager* found = currentGameManager(world);
    if (!found) throw MissingReference("the running level's GameManager");
    return *found;
}

LevelManager& runningLevelManager(const World& world) {
    LevelManager* found = currentLevelManager(world);
    if (!found) throw MissingReference("the running level's LevelManager");
    return *found;
}

// Only a missing level throws here. A name that is not the current objective's is dropped silently
// by TaskCompleted.
void completeObjective(const World& world, const std::string& name) { runningLevelManager(world).TaskCompleted(name); }

void hideTouchControls(const World& world) {
    if (HUD_PopupManager* hud = currentHud(world)) hud->onhideControl();
}

void showTouchControls(const World& world) {
    if (HUD_PopupManager* hud = currentHud(world)) hud->onshowcontrol();
}

}  // namespace mg
