#include "props/prop_support.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"

namespace mg::props {

bool tagged(const Collider& other, std::string_view tag) { return other.gameObject().compareTag(tag); }

void hideTouchControls(World& world) {
    if (HUD_PopupManager* hud = currentHud(world)) hud->onhideControl();
}

void showTouchControls(World& world) {
    if (HUD_PopupManager* hud = currentHud(world)) hud->onshowcontrol();
}

bool MissingOnce::missing(const Component& owner, bool present, std::string_view what) {
    if (present) {
        reported_ = false;
        return false;
    }
    if (!reported_) Log::error(owner.describe() + ": " + std::string(what) + " is missing; it does nothing until it is there");
    reported_ = true;
    return true;
}

GameManager& gameManagerOn(const ObjectRef& gm) {
    GameManager* found = gm->getComponent<GameManager>();
    if (!found) throw MissingReference("GameManager on " + gm->path());
    return *found;
}

HUD_PopupManager& hudOn(const ObjectRef& gm) {
    HUD_PopupManager* found = gm->getComponent<HUD_PopupManager>();
    if (!found) throw MissingReference("HUD_PopupManager on " + gm->path());
    return *found;
}

GameManager& currentGame(World& world) {
    GameManager* found = currentGameManager(world);
    if (!found) throw MissingReference("the running level's GameManager");
    return *found;
}

LevelManager& currentLevel(World& world) {
    LevelManager* found = currentLevelManager(world);
    if (!found) throw MissingReference("the running level's LevelManager");
    return *found;
}

void completeObjective(World& world, const std::string& name) { currentLevel(world).TaskCompleted(name); }

void fireTrigger(const Ref<Animator>& animator, std::string_view trigger) { animator->setTrigger(trigger); }

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    const Vec3 delta = to - from;
    const float distance = magnitude(delta);
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + delta / distance * maxStep;
}

void play(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get()) s->play();
}

}  // namespace mg::props
