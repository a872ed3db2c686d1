#pragma once
// Where the values of a JSON text start, by path (see json_path.h), so that an error found after parsing can
// name its line and column. Built in one pass over the text; any input is accepted, a malformed text is indexed
// up to the point where it stops making sense.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

struct TextPosition {
    int line = 1;
    int column = 1;  // counted in characters (UTF-8 sequences), from 1
};

// Line and column of a byte offset; an offset past the end is the end of the text.
TextPosition textPosition(std::string_view text, std::size_t offset);

class JsonPositionIndex {
public:
    explicit JsonPositionIndex(std::string_view text);

    // Byte offset of the first character of the value at `path` (the first one when a key repeats).
    std::optional<std::size_t> valueOffset(std::string_view path) const;
    // Byte offset of the opening quote of the key that ends `path`; `occurrence` 1 is its first repetition.
    std::optional<std::size_t> keyOffset(std::string_view path, std::size_t occurrence = 0) const;
    // The value at `path`, or else the innermost enclosing value that exists (0 when none does).
    std::size_t nearestValueOffset(std::string_view path) const;

private:
    void scan(std::string_view text);
    // Paths are kept as 64-bit hashes folded segment by segment, so memory stays proportional to the number of
    // values however deep the nesting goes. Sorted by (hash, offset) once the scan is done.
    struct Entry {
        std::uint64_t path;
        std::size_t offset;
        friend bool operator<(const Entry& a, const Entry& b) {
            return a.path != b.path ? a.path < b.path : a.offset < b.offset;
        }
    };
    static const Entry* first(const std::vector<Entry>& entries, std::uint64_t path, std::size_t occurrence = 0);
    std::vector<Entry> values_;
    std::vector<Entry> keys_;
};

}  // namespace mg
