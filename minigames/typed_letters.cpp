/*
 * Cuts a text into UTF-8 characters by reading the length from each lead byte and checking the
 * bytes after it. For example, the bytes 61 C3 A9 give two letters, of one and two bytes.
 */
#include "minigames/typed_letters.h"

namespace mg {

namespace {

// Bytes of the UTF-8 character starting with `lead`; 1 for a byte that cannot start one.
std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::vector<std::string> typedLetters(std::string_view text) {
    std::vector<std::string> letters;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = utf8Length(static_cast<unsigned char>(text[at]));
        // A character cut off by the end of the text is taken byte by byte, which also keeps the
        // loop below inside the text. Since length is at least 1, the outer loop always advances.
        if (at + length > text.size()) length = 1;
        for (std::size_t k = 1; k < length; ++k)
            if (!isContinuation(static_cast<unsigned char>(text[at + k]))) {
                length = 1;
                break;
            }
        letters.emplace_back(text.substr(at, length));
        at += length;
    }
    return letters;
}

}  // namespace mg
