#include "platform/store/settings_store.h"

#include "platform/store/current_settings.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <system_error>

namespace mg {
namespace {

StoreOpenResult openFailure(const std::filesystem::path& file, const std::string& text) {
    return StoreOpenResult{nullptr, file.string() + ": " + text};
}

}  // namespace

StoreOpenResult SettingsStore::open(const std::filesystem::path& file, StoreOptions options) {
    std::error_code ec;
    if (const auto parent = file.parent_path(); !parent.empty()) {
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            return openFailure(file, "cannot create the directory " + parent.string() + ": " + ec.message());
        }
    }
    if (std::filesystem::is_directory(file, ec)) {
        return openFailure(file, "is a directory, not a settings database");
    }

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                                   options.vfsName.empty() ? nullptr : options.vfsName.c_str());
    store_db::Connection db(raw);
    if (rc != SQLITE_OK) {
        return openFailure(file, "cannot open: " + (db ? store_db::lastSqliteError(db.get()) : sqlite3_errstr(rc)));
    }
    sqlite3_busy_timeout(db.get(), options.busyTimeoutMs);

    // Everything is checked before the first write, so a file that fails is left exactly as it was.
    store_db::DatabaseContents contents = store_db::readSettingsDatabase(db.get());
    if (!contents.error.empty()) {
        return openFailure(file, contents.error);
    }
    if (std::string error = store_db::prepareForWriting(db.get(), !contents.hasSettingsTable); !error.empty()) {
        return openFailure(file, error);
    }
    return StoreOpenResult{
        std::unique_ptr<SettingsStore>(new SettingsStore(file, std::move(db), std::move(contents.values))), {}};
}

SettingsStore::SettingsStore(std::filesystem::path file, store_db::Connection db, SettingsMap values)
    : file_(std::move(file)), db_(std::move(db)), values_(std::move(values)) {}

SettingsStore::~SettingsStore() {
    if (currentSettings() == this) {
        setCurrentSettings(nullptr);
    }
    if (hasPendingChanges()) {
        const std::size_t count = pending_.size() + (clearAllPending_ ? 1 : 0);
        if (const SaveResult result = commitFrame(); !result) {
            std::fprintf(stderr, "settings store: %zu unsaved changes are lost at close: %s\n", count,
                         result.error.c_str());
        }
    }
}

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
    pending_.insert_or_assign(std::string(key), value);
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

void SettingsStore::setInt(std::string_view key, int value) { put(key, StoredValue{value}); }

bool SettingsStore::setFloat(std::string_view key, float value) {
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
    pending_.insert_or_assign(std::string(key), std::nullopt);
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
}

void SettingsStore::deleteAll() {
    values_.clear();
    pending_.clear();
    clearAllPending_ = true;
}

SaveResult SettingsStore::commitFrame() {
    if (!hasPendingChanges()) {
        return {};
    }
    if (std::string error = store_db::writeChanges(db_.get(), clearAllPending_, pending_); !error.empty()) {
        lastError_ = file_.string() + ": cannot save " + std::to_string(pending_.size() + (clearAllPending_ ? 1 : 0)) +
                     " changes (kept for the next save): " + error;
        return SaveResult{false, lastError_};
    }
    pending_.clear();
    clearAllPending_ = false;
    return {};
}

}  // namespace mg
