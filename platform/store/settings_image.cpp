#include "platform/store/settings_image.h"

#include "platform/store/settings_database.h"

#include <sqlite3.h>

#include <cstring>

namespace mg {

SettingsLoadResult loadSettingsImage(std::string_view bytes) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, nullptr);
    store_db::Connection db(raw);
    if (rc != SQLITE_OK) {
        return {std::nullopt, "cannot open an in-memory database: " + std::string(sqlite3_errstr(rc))};
    }
    if (!bytes.empty()) {
        const auto size = static_cast<sqlite3_int64>(bytes.size());
        auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
        if (copy == nullptr) {
            return {std::nullopt, "out of memory for a database image of " + std::to_string(bytes.size()) + " bytes"};
        }
        std::memcpy(copy, bytes.data(), bytes.size());
        // A saved file is marked for the WAL journal, which an in-memory image cannot use; the image holds every
        // committed page, so it is read as a plain rollback-journal database.
        if (bytes.size() >= 20 && copy[18] == 2 && copy[19] == 2) {
            copy[18] = 1;
            copy[19] = 1;
        }
        const unsigned flags = SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY;
        if (sqlite3_deserialize(db.get(), "main", copy, size, size, flags) != SQLITE_OK) {
            return {std::nullopt, "cannot load the database image: " + store_db::lastSqliteError(db.get())};
        }
    }
    store_db::DatabaseContents contents = store_db::readSettingsDatabase(db.get());
    if (!contents.error.empty()) {
        return {std::nullopt, contents.error};
    }
    return {std::move(contents.values), {}};
}

}  // namespace mg
