#pragma once
// Where a character of a scene text stands, as problems report it.
#include <cstddef>
#include <string_view>
#include <utility>

namespace mg::test_support {

// Line and column (both from 1) of the character at byte offset `at`.
inline std::pair<int, int> lineAndColumnAt(std::string_view text, std::size_t at) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

}  // namespace mg::test_support
