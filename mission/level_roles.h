#pragma once
// The running level's role holders, as any component reaches them: the level controller, the outcome manager,
// the HUD, the sound player, the last checkpoint created and the wallet on screen. Each holder publishes itself in
// its own world when it is created (the wallet when it starts); a lookup answers nullptr when no holder is there
// (no level running, or its root was unloaded), so a caller decides what a missing role means instead of crashing.
namespace mg {

class World;
class LevelManager;
class GameManager;
class HUD_PopupManager;
class AudioManager;
class CheckPointSystem;
class playertexturechange;

LevelManager* currentLevelManager(const World& world);
GameManager* currentGameManager(const World& world);
HUD_PopupManager* currentHud(const World& world);
AudioManager* currentAudioManager(const World& world);
CheckPointSystem* currentCheckpoint(const World& world);
playertexturechange* currentWallet(const World& world);

// The same for a caller that cannot go on without the holder: a missing one throws MissingReference, which the
// engine reports for the calling component before the frame goes on.
LevelManager& currentLevelManagerOrThrow(const World& world);
HUD_PopupManager& currentHudOrThrow(const World& world);

// For the holders: from now on `holder` answers for its role in its world.
void publishRole(LevelManager& holder);
void publishRole(GameManager& holder);
void publishRole(HUD_PopupManager& holder);
void publishRole(AudioManager& holder);
void publishRole(CheckPointSystem& holder);
void publishRole(playertexturechange& holder);

}  // namespace mg
