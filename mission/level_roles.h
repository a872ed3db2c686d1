#pragma once
// The running level's role holders, as any component reaches them: the level controller, the outcome manager,
// the HUD and the sound player. Each answers nullptr when no level is running (or its root was unloaded), so a
// caller decides what a missing role means instead of crashing.
namespace mg {

class World;
class LevelManager;
class GameManager;
class HUD_PopupManager;
class AudioManager;

LevelManager* currentLevelManager(const World& world);
GameManager* currentGameManager(const World& world);
HUD_PopupManager* currentHud(const World& world);
AudioManager* currentAudioManager(const World& world);

}  // namespace mg
