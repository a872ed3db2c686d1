#pragma once
// The letters a text types out in, one by one: each UTF-8 character whole (a malformed byte counts as a letter of
// its own), so a half-typed text never ends inside a character.
#include <string>
#include <string_view>
#include <vector>

namespace mg {

std::vector<std::string> typedLetters(std::string_view text);

}  // namespace mg
