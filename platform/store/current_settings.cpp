/*
 * Forwards reads and writes of settings to the store that belongs to a given world. Each call
 * looks the store up again through the world's StoreSystem, so nothing is cached here and a
 * changed store takes effect at the next call. Reads fall back to the caller's default without a
 * message, while writes report what they drop. Writes take a const World because they change the
 * store, not the world object.
 */
#include "platform/store/current_settings.h"

#include "platform/store/store_system.h"

#include <cstdio>

namespace mg {
namespace {

// Returns the world's store, or reports that the write `what` is dropped.
SettingsStore* storeForWrite(const World& world, const char* what, std::string_view key) {
    // The caller must still test the result for null: this only prints the message. `what` is
    // worded to fit after "dropped", as in "dropped the deletion of".
    SettingsStore* store = currentSettings(world);
    if (store == nullptr) {
        std::fprintf(stderr, "settings: no settings store is open; dropped %s of %s\n", what,
                     store_db::quotedKey(key).c_str());
    }
    return store;
}

}  // namespace

SettingsStore* currentSettings(const World& world) {
    const StoreSystem* system = world.system<StoreSystem>();
    // Null has two causes, a world without a StoreSystem and a system without a store; callers
    // treat both alike.
    return system != nullptr ? system->store() : nullptr;
}

// Goes through installStore, so the caller need not add a StoreSystem first.
void setCurrentSettings(World& world, SettingsStore* store) { installStore(world).setStore(store); }

namespace settings {

int getInt(const World& world, std::string_view key, int def) {
    const SettingsStore* store = currentSettings(world);
    return store != nullptr ? store->getInt(key, def) : def;
}

float getFloat(const World& world, std::string_view key, float def) {
    const SettingsStore* store = currentSettings(world);
    return store != nullptr ? store->getFloat(key, def) : def;
}

std::string getString(const World& world, std::string_view key, std::string def) {
    const SettingsStore* store = currentSettings(world);
    // `def` is moved only on the branch that has a store; the other branch returns it intact.
    return store != nullptr ? store->getString(key, std::move(def)) : def;
}

bool hasKey(const World& world, std::string_view key) {
    const SettingsStore* store = currentSettings(world);
    return store != nullptr && store->hasKey(key);
}

void setInt(const World& world, std::string_view key, int value) {
    if (SettingsStore* store = storeForWrite(world, "the write", key)) store->setInt(key, value);
}

bool setFloat(const World& world, std::string_view key, float value) {
    SettingsStore* store = storeForWrite(world, "the write", key);
    // False covers both a missing store and a write the store did not accept.
    return store != nullptr && store->setFloat(key, value);
}

void setString(const World& world, std::string_view key, std::string value) {
    if (SettingsStore* store = storeForWrite(world, "the write", key)) store->setString(key, std::move(value));
}

void deleteKey(const World& world, std::string_view key) {
    if (SettingsStore* store = storeForWrite(world, "the deletion", key)) store->deleteKey(key);
}

void deleteAll(const World& world) {
    // Does not use storeForWrite, whose message names a single key.
    SettingsStore* store = currentSettings(world);
    if (store == nullptr) {
        std::fprintf(stderr, "settings: no settings store is open; dropped the deletion of every key\n");
        return;
    }
    store->deleteAll();
}

SaveResult save(const World& world) {
    SettingsStore* store = currentSettings(world);
    // Prints nothing: the reason travels in the result, for the caller to show.
    if (store == nullptr) return SaveResult{false, "no settings store is open; nothing can be saved"};
    return store->save();
}

}  // namespace settings
}  // namespace mg
