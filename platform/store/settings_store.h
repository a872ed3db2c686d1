#pragma once
// The game's persistent settings: integers, floats and strings by key, kept in an SQLite database.
//
// - One value per key. Writing a key with another type replaces the old value and its type.
// - A read of an absent key returns the given default. A read with the wrong type (getInt of a string key) also
//   returns the default, with no conversion, while hasKey() stays true for that key.
// - Reads come from an in-memory copy loaded at open, so a read right after a write returns the new value.
// - Writes are queued and written in one transaction by commitFrame() (the engine calls it at the end of every
//   frame) or save(). A commit that fails is reported and keeps the queued changes, so the next commit retries.
//   commitFrame() never waits for another connection's lock (a frame must not stall); save() waits up to the
//   busy timeout.
// - What is on disk is known apart from what the game wrote: committedValue() answers only with values whose
//   commit succeeded (or that were loaded at open), so nothing is reported saved before it is.
// - A save file deleted or replaced by another file while the store is open is found at the next commit, which
//   fails and says so instead of writing on to a file no launch will ever read.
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
    // How long save() (and the close) waits for another connection's write lock before it fails (keeping its
    // changes). commitFrame() does not wait.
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
    // A value for this run only: reads see it, nothing of it is written. The game's own write or deletion of the
    // key replaces it as usual (and is saved).
    void setForThisRun(std::string_view key, StoredValue value);

    // Writes every queued change in one transaction, without waiting for a lock held by another connection. With
    // nothing queued it is ok and touches no file.
    SaveResult commitFrame();
    // The game's explicit save and the last one at close: like commitFrame(), waiting up to the busy timeout.
    SaveResult save();

    // The value as saved on disk: loaded at open or written by a commit that succeeded; null if absent there.
    const StoredValue* committedValue(std::string_view key) const;
    // The value the game reads now, saved or not; null if absent.
    const StoredValue* heldValue(std::string_view key) const;

    bool hasPendingChanges() const { return clearAllPending_ || !pending_.empty(); }
    // The queued changes (a pending deleteAll counts as one).
    std::size_t pendingCount() const { return pending_.size() + (clearAllPending_ ? 1 : 0); }
    // The text of the most recent failure (kept after later successes); empty if nothing failed yet.
    const std::string& lastError() const { return lastError_; }
    const std::filesystem::path& file() const { return file_; }
    // Expires when the store is destroyed: users that do not own it (a world) check it before each use.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

private:
    struct FileIdentity {
        unsigned long long device = 0, inode = 0;
    };
    SettingsStore(std::filesystem::path file, store_db::Connection db, SettingsMap values, StoreOptions options);
    SaveResult commit(int busyTimeoutMs);
    // Why the file at file_ is no longer the one this store opened; empty when it still is.
    std::string fileProblem() const;
    void applyToCommitted();
    void put(std::string_view key, StoredValue value);
    template <typename T>
    const T* find(std::string_view key) const;

    std::filesystem::path file_;
    store_db::Connection db_;
    StoreOptions options_;
    FileIdentity identity_{};
    SettingsMap values_;
    SettingsMap committed_;
    store_db::PendingChanges pending_;  // applied after a pending deleteAll
    bool clearAllPending_ = false;
    std::string lastError_;
    std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

}  // namespace mg
