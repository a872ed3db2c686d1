/*
 * Checks, reads and writes the settings table over a connection the caller has already opened.
 * Reading runs in stages (integrity, presence of the table, column layout, row decoding), and a
 * stage starts only when the one before it passed. Writing expects prepareForWriting to have run
 * first, so that the journal mode is set and the table exists; writeChanges then wraps
 * applyChanges in one transaction. The functions share no state except the connection, whose last
 * error has to be turned into text before another SQLite call replaces it.
 */
#include "platform/store/settings_database.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace mg::store_db {
namespace {

constexpr const char* kTable = "settings";
// Has to agree with kColumns in column order, types and constraints: a table created here is
// compared with that list at the next open. The three value columns allow NULL because a row fills
// only the one that matches its type.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL, "
    "int_value INTEGER, "
    "real_value REAL, "
    "text_value TEXT)";

struct ColumnShape {
    const char* name;
    const char* declaredType;
    bool notNull;
    bool primaryKey;
};
// The order counts, since checkColumns compares the n-th column of the table with the n-th entry
// here.
constexpr std::array<ColumnShape, 5> kColumns{{
    {"key", "TEXT", true, true},
    {"type", "INTEGER", true, false},
    {"int_value", "INTEGER", false, false},
    {"real_value", "REAL", false, false},
    {"text_value", "TEXT", false, false},
}};

// Lets the many early returns below release their statement without a cleanup step of their own.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// On failure the result is null and error holds the text; on success error is left as it was, so
// callers test the statement and not the string.
Statement prepare(sqlite3* db, const char* sql, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        error = lastSqliteError(db);
    }
    return Statement(raw);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its size because the fetch may convert the value, and the byte
    // count then refers to the converted form. Building the string from the size keeps any NUL
    // bytes inside it.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

SqlCell readCell(sqlite3_stmt* statement, int column) {
    // The type is asked for before any value is fetched, since a fetch may convert the cell and
    // make the reported type meaningless.
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: return SqlCell{static_cast<std::int64_t>(sqlite3_column_int64(statement, column))};
        case SQLITE_FLOAT: return SqlCell{sqlite3_column_double(statement, column)};
        case SQLITE_TEXT: return SqlCell{columnText(statement, column)};
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
            // SQLite returns a null pointer for a blob of length zero, so it becomes an empty
            // SqlBlob and stays distinct from the empty cell used for NULL.
            return SqlCell{SqlBlob{bytes == nullptr ? std::string() : std::string(bytes, size)}};
        }
        default: return SqlCell{};
    }
}

// Changes only ASCII letters, independent of the locale, so a column declared as "integer"
// compares equal to "INTEGER".
std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// Returns an empty string for a sound database. The argument 5 limits how many problems SQLite
// reports, which keeps the message short; without problems it yields the single row "ok".
std::string quickCheck(sqlite3* db) {
    std::string error;
    Statement statement = prepare(db, "PRAGMA quick_check(5)", error);
    if (!statement) {
        return "cannot read the database: " + error;
    }
    std::vector<std::string> problems;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::string line = columnText(statement.get(), 0);
        if (line != "ok") {
            // SQLite packs several findings into one row, one per line; the message stays on one line.
            for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at)) {
                line.replace(at, 1, "; ");
            }
            problems.push_back(std::move(line));
        }
    }
    // The loop ends on the last row and also on a failure, so the final code must be looked at
    // before an empty problem list may count as success.
    if (rc != SQLITE_DONE) {
        return "cannot read the database: " + lastSqliteError(db);
    }
    if (problems.empty()) {
        return {};
    }
    std::string text = "the database is damaged:";
    for (const std::string& problem : problems) {
        text += " " + problem + ";";
    }
    // Drops the semicolon after the last problem. The list is not empty here, so the last
    // character is that semicolon.
    text.pop_back();
    return text;
}

// Tells whether the settings table exists; refuses a database made by something else.
std::string findSettingsTable(sqlite3* db, bool& found) {
    std::string error;
    // In LIKE an underscore matches any character, so it is escaped to skip only SQLite's own
    // tables: "sqlite_sequence" is left out, while a table called "sqlitex" still counts as a
    // foreign one.
    Statement statement =
        prepare(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                error);
    if (!statement) {
        return "cannot read the schema: " + error;
    }
    found = false;
    std::string others;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::string name = columnText(statement.get(), 0);
        if (name == kTable) {
            found = true;
        } else {
            others += (others.empty() ? "" : ", ") + quotedKey(name);
        }
    }
    if (rc != SQLITE_DONE) {
        return "cannot read the schema: " + lastSqliteError(db);
    }
    // Other tables next to "settings" are accepted. With no tables at all the result is no error
    // and found == false, which lets the caller create the table.
    if (!found && !others.empty()) {
        return "not a settings database: it has no \"settings\" table but has " + others;
    }
    return {};
}

// Renders both the found and the wanted column, so one string comparison covers name, type and
// constraints, and the message can show both sides. The first column becomes: "key" TEXT PRIMARY
// KEY NOT NULL.
std::string describeColumn(const std::string& name, const std::string& declaredType, bool notNull, bool primaryKey) {
    return quotedKey(name) + " " + declaredType + (primaryKey ? " PRIMARY KEY" : "") + (notNull ? " NOT NULL" : "");
}

std::string checkColumns(sqlite3* db) {
    std::string error;
    Statement statement = prepare(db, "PRAGMA table_info(settings)", error);
    if (!statement) {
        return "cannot read the schema: " + error;
    }
    std::size_t index = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        // In a table_info row, field 1 is the name, 2 the declared type, 3 the NOT NULL flag and 5
        // the column's position in the primary key, counted from 1, with 0 for a column outside
        // it.
        const std::string found =
            describeColumn(columnText(statement.get(), 1), upper(columnText(statement.get(), 2)),
                           sqlite3_column_int(statement.get(), 3) != 0, sqlite3_column_int(statement.get(), 5) != 0);
        // Must come before kColumns is indexed: a sixth column arrives with index 5, one past the
        // last entry.
        if (index >= kColumns.size()) {
            return "the \"settings\" table has an unexpected extra column " + found;
        }
        const ColumnShape& want = kColumns[index];
        const std::string wanted = describeColumn(want.name, want.declaredType, want.notNull, want.primaryKey);
        if (found != wanted) {
            return "the \"settings\" table has the column " + found + " where " + wanted + " belongs";
        }
        ++index;
    }
    if (rc != SQLITE_DONE) {
        return "cannot read the schema: " + lastSqliteError(db);
    }
    // Each column seen so far matched, so index names the first one missing. A table that ends
    // after real_value leaves index at 4, which is "text_value".
    if (index < kColumns.size()) {
        return std::string("the \"settings\" table lacks the column \"") + kColumns[index].name + "\"";
    }
    return {};
}

// Fills values row by row, so after an error it may hold the rows decoded before the bad one;
// readSettingsDatabase clears them.
std::string readRows(sqlite3* db, SettingsMap& values) {
    std::string error;
    Statement statement = prepare(db, "SELECT key, type, int_value, real_value, text_value FROM settings", error);
    if (!statement) {
        return "cannot read the settings: " + error;
    }
    int rc = SQLITE_ROW;
    std::size_t rowNumber = 0;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        ++rowNumber;
        // The declared type does not guarantee this: SQLite stores a blob in a TEXT column
        // unchanged.
        if (sqlite3_column_type(statement.get(), 0) != SQLITE_TEXT) {
            return "row " + std::to_string(rowNumber) + " of the settings has a key that is not text";
        }
        std::string key = columnText(statement.get(), 0);
        const StoredRow row{readCell(statement.get(), 1), readCell(statement.get(), 2),
                            readCell(statement.get(), 3), readCell(statement.get(), 4)};
        DecodeResult decoded = decodeStoredRow(row);
        if (!decoded.value) {
            return "setting " + quotedKey(key) + ": " + decoded.error;
        }
        values.insert_or_assign(std::move(key), std::move(*decoded.value));
    }
    if (rc != SQLITE_DONE) {
        return "cannot read the settings: " + lastSqliteError(db);
    }
    return {};
}

// Asks sqlite3_exec for no message of its own, as lastSqliteError takes the text from the
// connection.
std::string execute(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return lastSqliteError(db);
    }
    return {};
}

// Binds key and text without copying them, so both must stay alive and unchanged until the
// statement has been stepped. They live in the PendingChanges map, which applyChanges does not
// modify.
void bindChange(sqlite3_stmt* upsert, const std::string& key, const StoredValue& value) {
    sqlite3_reset(upsert);
    // A reset keeps the old bindings. Without this line, a string written after an int would carry
    // the earlier number along in int_value.
    sqlite3_clear_bindings(upsert);
    sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int64(upsert, 2, static_cast<sqlite3_int64>(storedTypeOf(value)));
    if (const auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int64(upsert, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(upsert, 4, static_cast<double>(*f));
    } else {
        // Whatever is neither int nor float has to be a string here, otherwise std::get throws.
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text64(upsert, 5, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
}

// Expects an open transaction, since a failure halfway leaves the earlier changes applied until
// writeChanges rolls them back. The clearing comes first because the queued changes were made
// after it and must survive it.
std::string applyChanges(sqlite3* db, bool clearAll, const PendingChanges& changes) {
    if (clearAll) {
        if (std::string error = execute(db, "DELETE FROM settings"); !error.empty()) {
            return error;
        }
    }
    std::string error;
    Statement upsert = prepare(
        db, "INSERT OR REPLACE INTO settings (key, type, int_value, real_value, text_value) VALUES (?1, ?2, ?3, ?4, ?5)",
        error);
    // Skipped when the first prepare failed, so that error still describes that failure.
    Statement remove = upsert ? prepare(db, "DELETE FROM settings WHERE key = ?1", error) : Statement();
    if (!upsert || !remove) {
        return error;
    }
    for (const auto& [key, change] : changes) {
        sqlite3_stmt* statement = remove.get();
        if (change) {
            bindChange(upsert.get(), key, *change);
            statement = upsert.get();
        } else {
            // The statement must be reset before it can be bound again; its only parameter is
            // overwritten each time, so no bindings need clearing.
            sqlite3_reset(remove.get());
            sqlite3_bind_text64(remove.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        // Neither statement returns rows, so success is SQLITE_DONE at the first step. Deleting a
        // key that is not in the table also ends that way.
        if (sqlite3_step(statement) != SQLITE_DONE) {
            return "setting " + quotedKey(key) + ": " + lastSqliteError(db);
        }
    }
    return {};
}

}  // namespace

// Accepts null, and with statements still open it postpones the real close until they are
// finalized.
void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

std::string failureCause(int extendedCode, int systemErrno) {
    // The low byte of an extended code is its primary code: 778 (a failed write) gives 10,
    // SQLITE_IOERR.
    const int primary = extendedCode & 0xFF;
    // The system error is the last one of any file call, so it only explains failures of the file itself.
    const bool fileFailure = primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN ||
                             primary == SQLITE_READONLY || primary == SQLITE_PERM;
    // For other failures 0 selects the default branch, so a leftover ENOSPC cannot be blamed for,
    // say, a constraint error. An unlisted system error also falls through to the switch on
    // SQLite's own code.
    switch (fileFailure ? systemErrno : 0) {
        case ENOSPC:
        case EDQUOT: return "the disk is full";
        case EROFS: return "the disk is read-only";
        case EACCES:
        case EPERM: return "permission denied";
        case EIO: return "the device reported an I/O error";
        default: break;
    }
    switch (primary) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_READONLY: return "the file is read-only";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program holds the file's lock";
        case SQLITE_PERM: return "permission denied";
        default: return {};
    }
}

// A full disk, for example, gives "the disk is full: database or disk is full (SQLite error 13)".
std::string lastSqliteError(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db);
    std::string text = std::string(sqlite3_errmsg(db)) + " (SQLite error " + std::to_string(code) + ")";
    if (const std::string cause = failureCause(code, sqlite3_system_errno(db)); !cause.empty()) {
        text = cause + ": " + text;
    }
    return text;
}

std::string quotedKey(std::string_view key) {
    std::string text = "\"";
    for (const char c : key) {
        // Without the cast, bytes from 0x80 up could be negative and be taken for control
        // characters; with it, UTF-8 text passes unchanged. A newline is shown as \x0A and a
        // double quote as \x22.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
            text += escaped.data();
        } else {
            text += c;
        }
    }
    return text + "\"";
}

DatabaseContents readSettingsDatabase(sqlite3* db) {
    DatabaseContents contents;
    contents.error = quickCheck(db);
    if (contents.error.empty()) {
        contents.error = findSettingsTable(db, contents.hasSettingsTable);
    }
    if (contents.error.empty() && contents.hasSettingsTable) {
        contents.error = checkColumns(db);
        if (contents.error.empty()) {
            contents.error = readRows(db, contents.values);
        }
    }
    // An error never comes with a partial set of values. hasSettingsTable may still be true, so
    // callers have to look at error first.
    if (!contents.error.empty()) {
        contents.values.clear();
    }
    return contents;
}

std::string prepareForWriting(sqlite3* db, bool createTable) {
    std::string error;
    Statement journal = prepare(db, "PRAGMA journal_mode=WAL", error);
    if (!journal) {
        return "cannot switch to the WAL journal: " + error;
    }
    if (sqlite3_step(journal.get()) != SQLITE_ROW) {
        return "cannot switch to the WAL journal: " + lastSqliteError(db);
    }
    // SQLite reports a refused switch not as an error but by returning the mode that stays in
    // force, such as "delete", so the returned name has to be compared.
    if (const std::string mode = columnText(journal.get(), 0); mode != "wal") {
        return "cannot switch to the WAL journal: the journal mode stays \"" + mode + "\"";
    }
    // This is the smart pointer's reset, which finalizes the statement; it has been stepped to a
    // row and would otherwise remain active during the commands below.
    journal.reset();
    // Unlike the WAL mode, this setting belongs to the connection and is not kept in the file, so
    // it is needed after every open.
    if (error = execute(db, "PRAGMA synchronous=FULL"); !error.empty()) {
        return "cannot set synchronous=FULL: " + error;
    }
    if (createTable) {
        if (error = execute(db, kCreateTable); !error.empty()) {
            return "cannot create the settings table: " + error;
        }
    }
    return {};
}

std::string writeChanges(sqlite3* db, bool clearAll, const PendingChanges& changes) {
    // Takes the write lock at the start, so another writer shows up here, after at most the
    // connection's busy timeout, and not in the middle of the changes.
    if (std::string error = execute(db, "BEGIN IMMEDIATE"); !error.empty()) {
        return "cannot start the transaction: " + error;
    }
    std::string error = applyChanges(db, clearAll, changes);
    if (error.empty()) {
        error = execute(db, "COMMIT");
    }
    // Some failures, such as a full disk, can make SQLite roll back by itself, and then autocommit
    // is on again and there is nothing to undo. The error text was built earlier, so the rollback
    // cannot overwrite it.
    if (!error.empty() && sqlite3_get_autocommit(db) == 0) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return error;
}

}  // namespace mg::store_db
