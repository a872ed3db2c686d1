#pragma once
// The player's saved progress and the names the game shares: the store keys, the scene names, and the operations
// on the progress every screen and level uses. The progress is one number, the highest unlocked level
// ("openlevel"); "key" is the selected level, counted from 1.
#include <string_view>

namespace mg {

class World;

// Keys of the settings store.
namespace store_keys {
inline constexpr std::string_view SelectedLevel = "key";
inline constexpr std::string_view UnlockedLevel = "openlevel";
inline constexpr std::string_view Coins = "MoneyAmount";
inline constexpr std::string_view Character = "char";
inline constexpr std::string_view Difficulty = "clowns";
inline constexpr std::string_view Uniform = "uniform";
inline constexpr std::string_view NewTop = "newTop";
inline constexpr std::string_view Language = "Language";
}  // namespace store_keys

// Scenes the game loads by name.
namespace scene_names {
inline constexpr std::string_view Splash = "Splash";
inline constexpr std::string_view Menu = "Menu";
inline constexpr std::string_view LevelSelect = "levelselecion";
inline constexpr std::string_view CharacterSelection = "characterselection";
inline constexpr std::string_view Loading = "Loading";
inline constexpr std::string_view MapSelect = "select_map";
inline constexpr std::string_view SchoolMenu = "SchoolSceneMenu";
}  // namespace scene_names

// Coins credited the first time a level is won.
inline constexpr int kCoinsForFirstWin = 100;

namespace progress {

// The selected level ("key"); 0 when absent.
int selectedLevel(const World& world);
// The highest unlocked level ("openlevel"); 0 when absent.
int unlockedLevel(const World& world);
bool isUnlocked(const World& world, int level);
// Stores `level` as the selected one when it is unlocked; false (nothing stored) when it is locked.
bool selectLevel(World& world, int level);
// Stores `level` as the selected one, unlocked or not (a level root that does not exist picks the nearest).
void setSelectedLevel(World& world, int level);
// selectLevel, then on to the character choice ("characterselection"); a locked level does nothing.
void selectAndPickCharacter(World& world, int level);
// Unlocks `level` and credits the first-win coins the first time; an already unlocked level changes nothing.
void unlockLevel(World& world, int level);
// A first start (no "openlevel" yet) unlocks and selects level 1. True when it did.
bool startFresh(World& world);

int coins(const World& world);
void setCoins(World& world, int coins);

}  // namespace progress
}  // namespace mg
