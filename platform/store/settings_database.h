#pragma once
// The SQLite side of the settings store: checking and reading a database, preparing it for writing, and writing
// a batch of changes in one transaction. Every function returns an error text (empty on success) that does not
// yet name the file; the caller adds it.
#include "platform/store/stored_value.h"

#include <map>
#include <memory>
#include <string>

struct sqlite3;

namespace mg::store_db {

struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
using Connection = std::unique_ptr<sqlite3, SqliteCloser>;

// Queued changes in key order; an empty optional deletes the key.
using PendingChanges = std::map<std::string, std::optional<StoredValue>, std::less<>>;

struct DatabaseContents {
    SettingsMap values;
    bool hasSettingsTable = false;
    std::string error;
};

// Runs an integrity check, checks the schema and decodes every row. Writes nothing: an empty database (no
// tables) reads as hasSettingsTable == false; a database with other tables but no settings table is refused.
DatabaseContents readSettingsDatabase(sqlite3* db);

// Switches to the WAL journal with synchronous=FULL and creates the table if it is missing.
std::string prepareForWriting(sqlite3* db, bool createTable);

// Deletes every row first if clearAll, then applies the changes; all in one transaction, rolled back on failure.
std::string writeChanges(sqlite3* db, bool clearAll, const PendingChanges& changes);

// "<cause>: <message> (SQLite error <extended code>)" of the connection's last failure; the cause (a full or
// read-only disk, a lock held elsewhere, ...) comes first when the error code or the system error tells it.
std::string lastSqliteError(sqlite3* db);
// The plain words for an SQLite failure: from the operating system's error if it is a known one, else from
// SQLite's code; empty when neither says more than SQLite's message.
std::string failureCause(int extendedCode, int systemErrno);

// A key as shown in messages: in double quotes, with control bytes escaped.
std::string quotedKey(std::string_view key);

}  // namespace mg::store_db
