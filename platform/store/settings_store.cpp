/*
 * Serves settings from memory and saves changes to an SQLite file in batches. The setters change
 * values_ at once and queue the same change in pending_; commit passes the queue to writeChanges
 * and, only after success, replays it on committed_ and empties it. A failed commit leaves the
 * queue and the clear flag alone, so the next one tries the same changes again. Values set for
 * this run only enter values_ alone, which is why values_ and committed_ can differ even with
 * nothing queued.
 */
#include "platform/store/settings_store.h"

#include "platform/store/current_settings.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace mg {
namespace {

// What SQLite's message may hide: a directory on a read-only disk, or one this user may not write. SQLite then
// says only "unable to open database file" or "attempt to write a readonly database".
std::string directoryProblem(const std::filesystem::path& file) {
    // A bare file name has no parent path, so the current directory is tested in its place.
    const std::filesystem::path parent = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (::access(parent.c_str(), W_OK) == 0) return {};
    switch (errno) {
        case EROFS: return "the disk is read-only";
        case EACCES:
        case EPERM: return "permission denied to write in " + parent.string();
        default: return {};
    }
}

// Adds the directory's problem unless the text already gives it, at its start or after a colon.
// "cannot open: the disk is read-only: ..." is therefore not given the same cause twice.
StoreOpenResult openFailure(const std::filesystem::path& file, const std::string& text) {
    const std::string cause = directoryProblem(file);
    if (!cause.empty() && text.rfind(cause, 0) != 0 && text.find(": " + cause) == std::string::npos)
        return StoreOpenResult{nullptr, file.string() + ": " + cause + ": " + text};
    return StoreOpenResult{nullptr, file.string() + ": " + text};
}

}  // namespace

StoreOpenResult SettingsStore::open(const std::filesystem::path& file, StoreOptions options) {
    std::error_code ec;
    // A bare file name has an empty parent and needs no directory. Directories that already exist
    // are not an error for create_directories.
    if (const auto parent = file.parent_path(); !parent.empty()) {
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            return openFailure(file, "cannot create the directory " + parent.string() + ": " + ec.message());
        }
    }
    // For a file that does not exist yet this is false, and SQLite creates it below; ec is
    // deliberately not looked at.
    if (std::filesystem::is_directory(file, ec)) {
        return openFailure(file, "is a directory, not a settings database");
    }

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                                   options.vfsName.empty() ? nullptr : options.vfsName.c_str());
    // SQLite can hand back a connection even when opening failed, so it gets its owner before rc
    // is tested and is closed on either path.
    store_db::Connection db(raw);
    if (rc != SQLITE_OK) {
        // The connection is null if SQLite could not allocate it; only the return code can then be
        // turned into text.
        return openFailure(file, "cannot open: " + (db ? store_db::lastSqliteError(db.get()) : sqlite3_errstr(rc)));
    }
    // Set before the checks, so that they too wait for a lock and do not fail at once.
    sqlite3_busy_timeout(db.get(), options.busyTimeoutMs);

    // Everything is checked before the first write, so a file that fails is left exactly as it was.
    store_db::DatabaseContents contents = store_db::readSettingsDatabase(db.get());
    if (!contents.error.empty()) {
        return openFailure(file, contents.error);
    }
    if (std::string error = store_db::prepareForWriting(db.get(), !contents.hasSettingsTable); !error.empty()) {
        return openFailure(file, error);
    }
    // The constructor is private, which rules out std::make_unique. The options are moved only
    // now, after their last use in this function.
    std::unique_ptr<SettingsStore> store(
        new SettingsStore(file, std::move(db), std::move(contents.values), std::move(options)));
    struct stat info{};
    if (::stat(store->file_.c_str(), &info) != 0) {
        return openFailure(file, std::string("cannot find the file after opening it: ") + std::strerror(errno));
    }
    // Device and inode identify the opened file; fileProblem compares them with the path's current
    // ones before each commit that has something to write.
    store->identity_ = FileIdentity{static_cast<unsigned long long>(info.st_dev),
                                    static_cast<unsigned long long>(info.st_ino)};
    return StoreOpenResult{std::move(store), {}};
}

// Copies the map into values_ and then moves it into committed_. Members are initialized in the
// order of their declaration, so values_ must stay declared before committed_, or it would copy a
// map already moved from.
SettingsStore::SettingsStore(std::filesystem::path file, store_db::Connection db, SettingsMap values,
                             StoreOptions options)
    : file_(std::move(file)), db_(std::move(db)), options_(std::move(options)), values_(values),
      committed_(std::move(values)) {}

// Runs while the members still exist, so db_ is open for this last save. It uses save() and may
// therefore wait up to the busy timeout.
SettingsStore::~SettingsStore() {
    if (hasPendingChanges()) {
        const std::size_t count = pendingCount();
        if (const SaveResult result = save(); !result) {
            std::fprintf(stderr, "settings store: %zu unsaved changes are lost at close: %s\n", count,
                         result.error.c_str());
        }
    }
}

// Returns null both for an absent key and for a value of another type, which is how the getters
// come to return their default in either case. The pointer leads into values_ and ends with the
// entry.
template <typename T>
const T* SettingsStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int SettingsStore::getInt(std::string_view key, int def) const {
    const int* value = find<int>(key);
    return value != nullptr ? *value : def;
}

float SettingsStore::getFloat(std::string_view key, float def) const {
    const float* value = find<float>(key);
    return value != nullptr ? *value : def;
}

std::string SettingsStore::getString(std::string_view key, std::string def) const {
    const std::string* value = find<std::string>(key);
    return value != nullptr ? *value : def;
}

bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::put(std::string_view key, StoredValue value) {
    // Copies the value here because it is moved into values_ below. The queue holds one entry per
    // key, so ten writes of a key in one frame become a single row write.
    pending_.insert_or_assign(std::string(key), value);
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

void SettingsStore::setInt(std::string_view key, int value) { put(key, StoredValue{value}); }

bool SettingsStore::setFloat(std::string_view key, float value) {
    // Only NaN is refused; infinities go on to put().
    if (std::isnan(value)) {
        lastError_ = file_.string() + ": setting " + store_db::quotedKey(key) + ": NaN cannot be stored; kept the old value";
        std::fprintf(stderr, "settings store: %s\n", lastError_.c_str());
        return false;
    }
    put(key, StoredValue{value});
    return true;
}

void SettingsStore::setString(std::string_view key, std::string value) { put(key, StoredValue{std::move(value)}); }

void SettingsStore::deleteKey(std::string_view key) {
    // Replaces a queued write of the same key. The deletion is queued even if the key is not held,
    // which does no harm in the database.
    pending_.insert_or_assign(std::string(key), std::nullopt);
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
}

// Leaves pending_ alone, so a write of this key queued earlier is still saved, with its own value.
void SettingsStore::setForThisRun(std::string_view key, StoredValue value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}

void SettingsStore::deleteAll() {
    values_.clear();
    // Earlier changes are pointless once all rows go. After setInt("a"), deleteAll() and
    // setInt("b"), only "b" is queued, pendingCount() is 2, and the commit leaves "b" as the only
    // row.
    pending_.clear();
    clearAllPending_ = true;
}

// A timeout of 0 turns waiting off, so a lock held elsewhere fails the commit at once and the
// changes stay queued for the next frame.
SaveResult SettingsStore::commitFrame() { return commit(0); }

SaveResult SettingsStore::save() { return commit(options_.busyTimeoutMs); }

// The pointer leads into committed_: a later successful commit can change the value behind it or
// erase the entry.
const StoredValue* SettingsStore::committedValue(std::string_view key) const {
    const auto it = committed_.find(key);
    return it == committed_.end() ? nullptr : &it->second;
}

const StoredValue* SettingsStore::heldValue(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Looks the path up again because an open file stays writable after it is deleted or replaced, so
// SQLite's writes alone would not reveal it.
std::string SettingsStore::fileProblem() const {
    struct stat info{};
    if (::stat(file_.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return "the save file is gone (deleted, or its directory removed, while the game runs)";
        }
        return std::string("cannot look at the save file: ") + std::strerror(errno);
    }
    if (static_cast<unsigned long long>(info.st_dev) != identity_.device ||
        static_cast<unsigned long long>(info.st_ino) != identity_.inode) {
        return "the save file was replaced by another file while the game runs";
    }
    return {};
}

// Repeats on the map what applyChanges did in the database, in the same order: clear first, then
// the queued changes. It uses the queue and not values_, which may hold values meant for this run
// only.
void SettingsStore::applyToCommitted() {
    if (clearAllPending_) committed_.clear();
    for (const auto& [key, change] : pending_) {
        if (!change) {
            if (auto it = committed_.find(key); it != committed_.end()) committed_.erase(it);
        } else if (auto it = committed_.find(key); it != committed_.end()) {
            it->second = *change;
        } else {
            committed_.emplace(key, *change);
        }
    }
}

SaveResult SettingsStore::commit(int busyTimeoutMs) {
    if (!hasPendingChanges()) {
        return {};
    }
    std::string error = fileProblem();
    if (error.empty()) {
        // The timeout belongs to the connection that commitFrame() and save() share, so it is set
        // anew for each commit.
        sqlite3_busy_timeout(db_.get(), busyTimeoutMs);
        error = store_db::writeChanges(db_.get(), clearAllPending_, pending_);
    }
    if (!error.empty()) {
        lastError_ = file_.string() + ": cannot save " + std::to_string(pendingCount()) +
                     " changes (kept for the next save): " + error;
        return SaveResult{false, lastError_};
    }
    // Must run before the queue and the flag are reset, since it reads both.
    applyToCommitted();
    pending_.clear();
    clearAllPending_ = false;
    return {};
}

}  // namespace mg
