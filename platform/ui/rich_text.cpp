/*
 * Removes rich-text tags from a string in a single left-to-right scan. At every '<' the scan asks
 * tagLength how many characters to skip; an answer of 0 means the character is ordinary text and
 * is copied. The string-returning form only reserves storage and passes on to the one that fills a
 * buffer.
 */
#include "platform/ui/rich_text.h"

#include <array>
#include <cctype>

namespace mg {

namespace {

// The casts to unsigned char matter: std::tolower is undefined for negative char values, which
// bytes above 127 can be.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Length of the markup tag starting at text[0] == '<', or 0 when it is not one.
std::size_t tagLength(std::string_view text) {
    // The first '>' ends the tag. For "<size=20>" close is 8, the name is "size", the rest is
    // "=20" and the result is 9.
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos) return 0;
    std::string_view inner = text.substr(1, close - 1);
    const bool closing = !inner.empty() && inner.front() == '/';
    if (closing) inner.remove_prefix(1);
    std::size_t nameEnd = 0;
    while (nameEnd < inner.size() && std::isalpha(static_cast<unsigned char>(inner[nameEnd]))) ++nameEnd;
    const std::string_view name = inner.substr(0, nameEnd);
    const std::string_view rest = inner.substr(nameEnd);
    static constexpr std::array<std::string_view, 5> paired = {"b", "i", "size", "color", "material"};
    for (std::string_view tag : paired) {
        if (!equalsIgnoringCase(name, tag)) continue;
        if (closing) return rest.empty() ? close + 1 : 0;
        const bool plain = tag == "b" || tag == "i";
        if (plain) return rest.empty() ? close + 1 : 0;
        // These tags need at least one character after '=', so "<size=>" stays visible.
        return rest.size() > 1 && rest.front() == '=' ? close + 1 : 0;
    }
    // A closing "</quad>" is not markup and stays in the text.
    if (!closing && equalsIgnoringCase(name, "quad") && (rest.empty() || rest.front() == ' ' || rest.front() == '/'))
        return close + 1;
    return 0;
}

}  // namespace

std::string stripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    stripRichTextInto(text, out);
    return out;
}

// text must not view out's own storage, because out is cleared before text is read.
void stripRichTextInto(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            // After a '<' that opens no tag the scan moves on by one character, so "a<<b>" gives
            // "a<".
            if (const std::size_t n = tagLength(text.substr(i))) {
                i += n;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
}

}  // namespace mg
