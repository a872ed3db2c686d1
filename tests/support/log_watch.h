#pragma once
// The lines a world's log got after a point in a test: a test that acts several times on one world checks only
// what the newest action said.
#include "platform/core/log.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

namespace mg::test_support {

class LogWatch {
public:
    explicit LogWatch(const Log& log) : log_(log), from_(log.written()) {}

    // The lines written since the watch began (those the log still keeps).
    std::span<const LogLine> lines() const {
        const auto& all = log_.lines();
        const std::uint64_t fresh = std::min<std::uint64_t>(log_.written() - from_, all.size());
        return {all.data() + (all.size() - fresh), static_cast<std::size_t>(fresh)};
    }
    std::size_t count(std::string_view text) const {
        return static_cast<std::size_t>(std::count_if(lines().begin(), lines().end(), [&](const LogLine& l) {
            return l.text.find(text) != std::string::npos;
        }));
    }
    bool contains(std::string_view text) const { return count(text) > 0; }
    // Starts over from now.
    void restart() { from_ = log_.written(); }

private:
    const Log& log_;
    std::uint64_t from_;
};

}  // namespace mg::test_support
