#include "mission/level_roles.h"

#include "mission/audio_manager.h"
#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"

namespace mg {

// The managers publish themselves when their level root is created; a published manager of another world (a
// finished test, a previous session) does not answer for this one.
template <class T>
static T* ofWorld(const Ref<T>& published, const World& world) {
    T* found = published.get();
    return found && &found->world() == &world ? found : nullptr;
}

LevelManager* currentLevelManager(const World& world) { return ofWorld(LevelManager::instance, world); }
GameManager* currentGameManager(const World& world) { return ofWorld(GameManager::Instance, world); }
HUD_PopupManager* currentHud(const World& world) { return ofWorld(HUD_PopupManager::Instance, world); }
AudioManager* currentAudioManager(const World& world) { return ofWorld(AudioManager::instance, world); }

}  // namespace mg
