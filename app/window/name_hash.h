#pragma once
// A stable hash of a name (FNV-1a, 64 bits): the same name gives the same beep and the same colour on every run
// and every machine.
#include <cstdint>
#include <string_view>

namespace mg {

inline std::uint64_t nameHash(std::string_view name) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// A fraction in [0, 1) from bits [shift, shift + 16) of the name's hash.
inline float nameFraction(std::string_view name, int shift) {
    return static_cast<float>((nameHash(name) >> shift) & 0xFFFFu) / 65536.0f;
}

}  // namespace mg
