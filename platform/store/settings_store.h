#pragma once
// The game's persistent settings: integers, floats and strings by key, kept in an SQLite database.
//
// - One value per key. Writing a key with another type replaces the old value and its type.
// - A read of an absent key returns the given default. A read with the wrong type (getInt of a string key) also
//   returns the default, with no conversion, while hasKey() stays true for that key.
// - Reads come from an in-memory copy loaded at open, so a read right after a write returns the new value.
// - Writes are queued and written in one transaction by commitFrame() (the engine calls it at the end of every
//   frame) or save(). A commit that fails is reported and keeps the queued changes, so the next commit retries.
// - WAL journal with synchronous=FULL: a commit that reported success survives a process kill and a power cut.
// - A damaged or foreign database makes open() fail with a message naming the file; the file is never replaced,
//   repaired or deleted.
#include "platform/store/data_directory.h"
#include "platform/store/settings_database.h"
#include "platform/store/stored_value.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace mg {

struct SaveResult {
    bool ok = true;
    std::string error;  // empty when ok

    explicit operator bool() const { return ok; }
};

class SettingsStore;

struct StoreOpenResult {
    std::unique_ptr<SettingsStore> store;  // null on failure
    std::string error;                     // names the file and gives SQLite's message on failure
};

struct StoreOptions {
    // How long a commit waits for another connection's write lock before it fails (keeping its changes).
    int busyTimeoutMs = 100;
    // The SQLite VFS that reaches the file; empty: SQLite's default (tests pass one that injects disk faults).
    std::string vfsName{};
};

class SettingsStore {
public:
    // Opens or creates the database at `file` (creating its directory if missing), checks it (integrity, schema,
    // every row) and loads every value. Nothing is written to a file that fails the checks.
    static StoreOpenResult open(const std::filesystem::path& file, StoreOptions options = {});

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    // Commits what is still queued; a failure goes to stderr since nobody is left to ask.
    ~SettingsStore();

    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.0F) const;
    std::string getString(std::string_view key, std::string def = "") const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int value);
    // NaN cannot be stored (SQLite keeps it as NULL): the write is refused, the old value stays, false is returned
    // and lastError() says why.
    bool setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes every queued change in one transaction. With nothing queued it is ok and touches no file.
    SaveResult commitFrame();
    // The game's explicit save: the same as commitFrame(), now.
    SaveResult save() { return commitFrame(); }

    bool hasPendingChanges() const { return clearAllPending_ || !pending_.empty(); }
    // The text of the most recent failure (kept after later successes); empty if nothing failed yet.
    const std::string& lastError() const { return lastError_; }
    const std::filesystem::path& file() const { return file_; }

private:
    SettingsStore(std::filesystem::path file, store_db::Connection db, SettingsMap values);
    void put(std::string_view key, StoredValue value);
    template <typename T>
    const T* find(std::string_view key) const;

    std::filesystem::path file_;
    store_db::Connection db_;
    SettingsMap values_;
    store_db::PendingChanges pending_;  // applied after a pending deleteAll
    bool clearAllPending_ = false;
    std::string lastError_;
};

}  // namespace mg
