#pragma once
// Rich-text markup of UI texts: <b>, <i>, <size=..>, <color=..>, <material=..> and their closing tags, and
// <quad ...>. Only these tags are markup; anything else between angle brackets is shown as written.
#include <string>
#include <string_view>

namespace mg {

// The text as shown, without the markup tags.
std::string stripRichText(std::string_view text);
// The same into `out` (replacing what it held), which keeps its storage.
void stripRichTextInto(std::string_view text, std::string& out);

}  // namespace mg
