#pragma once
// Helpers of the settings-store tests: a scratch directory, a raw SQLite connection beside the store, file bytes.
#include "tests/support/scratch_directory.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace mg::store_test {

using test_support::ScratchDirectory;

// A second connection to the store's file, as another process would have.
class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& file) {
        sqlite3* raw = nullptr;
        rc_ = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw);
    }
    bool ok() const { return rc_ == SQLITE_OK; }

    // Runs SQL; returns SQLite's error message, empty on success.
    std::string exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) {
            return {};
        }
        std::string text = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        return text;
    }

    // The first column of the first row as an integer; -1 if there is no row or the query fails.
    long long queryInt(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        long long value = -1;
        if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        return value;
    }

private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    std::unique_ptr<sqlite3, Closer> db_;
    int rc_ = SQLITE_ERROR;
};

// The table as the store creates it, for tests that plant rows by hand.
inline const char* const kSettingsTableSql =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, int_value INTEGER, "
    "real_value REAL, text_value TEXT)";

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace mg::store_test
