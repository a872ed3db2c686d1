#pragma once
// The settings store a world plays with, and the game's access to it. Each world has its own (two worlds of one
// process never share progress by accident); the application or test owns the store and hands it to the world.
#include "platform/store/settings_store.h"

#include <string>
#include <string_view>

namespace mg {

class World;

// Non-owning: the application owns the store. A store destroyed while a world still uses it reads as none.
SettingsStore* currentSettings(const World& world);
void setCurrentSettings(World& world, SettingsStore* store);

// Reads and writes of the world's store. With no store set, reads return the default, each write is dropped with
// one line on stderr, and save() fails.
namespace settings {
int getInt(const World& world, std::string_view key, int def = 0);
float getFloat(const World& world, std::string_view key, float def = 0.0F);
std::string getString(const World& world, std::string_view key, std::string def = "");
bool hasKey(const World& world, std::string_view key);
void setInt(const World& world, std::string_view key, int value);
bool setFloat(const World& world, std::string_view key, float value);
void setString(const World& world, std::string_view key, std::string value);
void deleteKey(const World& world, std::string_view key);
void deleteAll(const World& world);
SaveResult save(const World& world);
}  // namespace settings

}  // namespace mg
