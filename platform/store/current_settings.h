#pragma once
// The settings store the game uses, and the game's access to it.
#include "platform/store/settings_store.h"

#include <string>
#include <string_view>

namespace mg {

// Non-owning: the application owns the store. A store destroyed while current unsets itself.
SettingsStore* currentSettings();
void setCurrentSettings(SettingsStore* store);

// Reads and writes of the current store. With no store set, reads return the default, each write is dropped with
// one line on stderr, and save() fails.
namespace settings {
int getInt(std::string_view key, int def = 0);
float getFloat(std::string_view key, float def = 0.0F);
std::string getString(std::string_view key, std::string def = "");
bool hasKey(std::string_view key);
void setInt(std::string_view key, int value);
bool setFloat(std::string_view key, float value);
void setString(std::string_view key, std::string value);
void deleteKey(std::string_view key);
void deleteAll();
SaveResult save();
}  // namespace settings

}  // namespace mg
