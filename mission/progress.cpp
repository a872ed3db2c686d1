/*
 * Keeps level progress and coins in the settings store, with no copy in memory, so each call sees
 * the latest stored values. Unlocking is a single number, the highest open level, and every level
 * up to it counts as unlocked.
 */
#include "mission/progress.h"

#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/core/world.h"
#include "platform/store/current_settings.h"

#include <string>

namespace mg::progress {

int selectedLevel(const World& world) { return settings::getInt(world, store_keys::SelectedLevel); }

int unlockedLevel(const World& world) { return settings::getInt(world, store_keys::UnlockedLevel); }

bool isUnlocked(const World& world, int level) { return unlockedLevel(world) >= level; }

bool selectLevel(World& world, int level) {
    if (!isUnlocked(world, level)) return false;
    setSelectedLevel(world, level);
    return true;
}

// Stores the level without the unlock check that selectLevel() makes first.
void setSelectedLevel(World& world, int level) { settings::setInt(world, store_keys::SelectedLevel, level); }

void selectAndPickCharacter(World& world, int level) {
    if (selectLevel(world, level)) world.loadScene(scene_names::CharacterSelection);
}

void unlockLevel(World& world, int level) {
    // This test makes the reward one-time: with 3 unlocked, unlocking 4 pays once, and a repeat
    // returns here.
    if (isUnlocked(world, level)) return;
    setCoins(world, saturatingAdd(coins(world), kCoinsForFirstWin));
    settings::setInt(world, store_keys::UnlockedLevel, level);
    world.log().info(std::to_string(level));
}

bool startFresh(World& world) {
    // Tests that the key exists, not its value, so existing progress is left alone.
    if (settings::hasKey(world, store_keys::UnlockedLevel)) return false;
    settings::setInt(world, store_keys::UnlockedLevel, 1);
    settings::setInt(world, store_keys::SelectedLevel, 1);
    return true;
}

int coins(const World& world) { return settings::getInt(world, store_keys::Coins); }

void setCoins(World& world, int coins) { settings::setInt(world, store_keys::Coins, coins); }

}  // namespace mg::progress
