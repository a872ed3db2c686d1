#include "platform/store/current_settings.h"

#include <cstdio>

namespace mg {
namespace {

SettingsStore* gCurrent = nullptr;

// Returns the current store, or reports that the write `what` is dropped.
SettingsStore* storeForWrite(const char* what, std::string_view key) {
    if (gCurrent == nullptr) {
        std::fprintf(stderr, "settings: no settings store is open; dropped %s of %s\n", what,
                     store_db::quotedKey(key).c_str());
    }
    return gCurrent;
}

}  // namespace

SettingsStore* currentSettings() { return gCurrent; }
void setCurrentSettings(SettingsStore* store) { gCurrent = store; }

namespace settings {

int getInt(std::string_view key, int def) { return gCurrent != nullptr ? gCurrent->getInt(key, def) : def; }

float getFloat(std::string_view key, float def) { return gCurrent != nullptr ? gCurrent->getFloat(key, def) : def; }

std::string getString(std::string_view key, std::string def) {
    return gCurrent != nullptr ? gCurrent->getString(key, std::move(def)) : def;
}

bool hasKey(std::string_view key) { return gCurrent != nullptr && gCurrent->hasKey(key); }

void setInt(std::string_view key, int value) {
    if (SettingsStore* store = storeForWrite("the write", key)) {
        store->setInt(key, value);
    }
}

bool setFloat(std::string_view key, float value) {
    SettingsStore* store = storeForWrite("the write", key);
    return store != nullptr && store->setFloat(key, value);
}

void setString(std::string_view key, std::string value) {
    if (SettingsStore* store = storeForWrite("the write", key)) {
        store->setString(key, std::move(value));
    }
}

void deleteKey(std::string_view key) {
    if (SettingsStore* store = storeForWrite("the deletion", key)) {
        store->deleteKey(key);
    }
}

void deleteAll() {
    if (gCurrent == nullptr) {
        std::fprintf(stderr, "settings: no settings store is open; dropped the deletion of every key\n");
        return;
    }
    gCurrent->deleteAll();
}

SaveResult save() {
    if (gCurrent == nullptr) {
        return SaveResult{false, "no settings store is open; nothing can be saved"};
    }
    return gCurrent->save();
}

}  // namespace settings
}  // namespace mg
