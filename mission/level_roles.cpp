/*
 * Keeps, for each world, one reference per kind of level-wide component, so that other code can
 * find the running level without scene fields. Components enter themselves through publishRole,
 * and the current functions read the slots back. The holder object is created by the first
 * publication in a world; reading never creates it. A slot that was not filled, or whose component
 * is destroyed, reads as null, which the OrThrow variants turn into MissingReference.
 */
#include "mission/level_roles.h"

#include "mission/audio_manager.h"
#include "mission/check_point_system.h"
#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/playertexturechange.h"
#include "platform/core/world.h"

namespace mg {
namespace {

// The holders of one world. References, so a holder that is destroyed reads as gone.
class LevelRoles : public WorldSystem {
public:
    Ref<LevelManager> levelManager;
    Ref<GameManager> gameManager;
    Ref<HUD_PopupManager> hud;
    Ref<AudioManager> audioManager;
    Ref<CheckPointSystem> checkpoint;
    Ref<playertexturechange> wallet;
};

const LevelRoles* rolesOf(const World& world) { return world.system<LevelRoles>(); }

// Adds the system on first use, which needs a mutable World; the const overload above can only
// report that there is none.
LevelRoles& rolesOf(World& world) {
    if (LevelRoles* roles = world.system<LevelRoles>()) return *roles;
    return world.addSystem<LevelRoles>();
}

// The member pointer selects the slot, so one body serves all the roles. A world where nothing was
// published gives null, just like an empty slot.
template <class T>
T* lookup(const World& world, Ref<T> LevelRoles::*role) {
    const LevelRoles* roles = rolesOf(world);
    return roles ? (roles->*role).get() : nullptr;
}

}  // namespace

LevelManager* currentLevelManager(const World& world) { return lookup(world, &LevelRoles::levelManager); }
GameManager* currentGameManager(const World& world) { return lookup(world, &LevelRoles::gameManager); }
HUD_PopupManager* currentHud(const World& world) { return lookup(world, &LevelRoles::hud); }
AudioManager* currentAudioManager(const World& world) { return lookup(world, &LevelRoles::audioManager); }
CheckPointSystem* currentCheckpoint(const World& world) { return lookup(world, &LevelRoles::checkpoint); }
playertexturechange* currentWallet(const World& world) { return lookup(world, &LevelRoles::wallet); }

// Names the missing type in the error through typeid, so T must be a complete type here.
template <class T>
T& present(T* holder) {
    if (!holder) throw MissingReference(describeMissing(typeid(T)));
    return *holder;
}

LevelManager& currentLevelManagerOrThrow(const World& world) { return present(currentLevelManager(world)); }
HUD_PopupManager& currentHudOrThrow(const World& world) { return present(currentHud(world)); }

// The latest publisher replaces the earlier one without any check, so a newly activated level
// takes over the slot. Nothing here clears a slot; it goes empty when its component is destroyed.
void publishRole(LevelManager& holder) { rolesOf(holder.world()).levelManager = &holder; }
void publishRole(GameManager& holder) { rolesOf(holder.world()).gameManager = &holder; }
void publishRole(HUD_PopupManager& holder) { rolesOf(holder.world()).hud = &holder; }
void publishRole(AudioManager& holder) { rolesOf(holder.world()).audioManager = &holder; }
void publishRole(CheckPointSystem& holder) { rolesOf(holder.world()).checkpoint = &holder; }
void publishRole(playertexturechange& holder) { rolesOf(holder.world()).wallet = &holder; }

}  // namespace mg
