#pragma once
// digitaldisplay: the four-position display of a keypad. It hears every keypad key press: digits fill it from the
// right and scroll left like a calculator (at most four), "Star" clears it, "Hash" checks what is entered against
// the code "8046": the right code wins the level; a wrong one plays the alarm and loses it (again at each wrong
// check). A check clears nothing.
#include "platform/core/component.h"
#include "platform/ui/graphic.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class AudioSource;

inline constexpr const char* kKeypadCode = "8046";
inline constexpr std::size_t kDisplayPositions = 4;
inline constexpr std::size_t kBlankGlyph = 10;  // entry of `digits` drawn in an empty position

// The digit a key value names ("Zero".."Nine"), or none.
std::optional<int> digitOfKeyValue(std::string_view value);

class digitaldisplay : public Component {
public:
    static void reflect(ClassBuilder<digitaldisplay>& c);

    // The display's listener on the keypad keys' event.
    void AddDigitToCodeSequence(const std::string& digitEntered);
    // Redraws the display after `digitJustEntered` was appended.
    void DisplayCodeSequence(int digitJustEntered);
    void CheckResults();
    void ResetDisplay();

    void onCreated() override;
    void onDestroy() override;

    std::vector<std::string> digits;  // sprites: 0..9 the digits, 10 the blank glyph
    std::vector<Ref<Image>> characters;  // the four positions, left to right
    std::string codesequence;
    ObjectRef gm;
    Ref<AudioSource> alarm;

private:
    // False (with one log line) when `digits` or `characters` are too short to draw with.
    bool canDraw() const;
    const std::string& glyph(std::size_t entry) const { return digits[entry]; }
    Image& position(std::size_t k) const { return *characters[k]; }
};

}  // namespace mg
