#pragma once
// One stored setting and the pure decoding of a database row into it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace mg {

// The value of one key: exactly one of the three types the game stores.
using StoredValue = std::variant<int, float, std::string>;

// Type codes as written in the database's `type` column.
enum class StoredType : std::int64_t { Int = 1, Float = 2, String = 3 };

StoredType storedTypeOf(const StoredValue& value);

// Every stored value by key; looked up with string_view keys without building a string.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using SettingsMap = std::unordered_map<std::string, StoredValue, KeyHash, std::equal_to<>>;

// One SQL cell as read from the database, before it is trusted.
struct SqlBlob {
    std::string bytes;
};
using SqlCell = std::variant<std::monostate, std::int64_t, double, std::string, SqlBlob>;

// One row of the settings table, as read (without its key).
struct StoredRow {
    SqlCell type;
    SqlCell intValue;
    SqlCell realValue;
    SqlCell textValue;
};

struct DecodeResult {
    std::optional<StoredValue> value;  // set on success
    std::string error;                 // why the row is not a value, otherwise
};

// Turns a row into a value, or explains why it is not one: an unknown type code, a missing (NULL) or mistyped
// value, an integer beyond int's range, a real beyond float's range. Only the column of the row's type is read;
// the others are ignored. Never throws.
DecodeResult decodeStoredRow(const StoredRow& row);

}  // namespace mg
