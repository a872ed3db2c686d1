/*
 * Collects keypad presses into a code of up to four digits, mirrors them as sprites and checks the
 * code on request. Key names arrive through the world's pushButtonPressed event, subscribed on
 * creation and dropped on destruction. AddDigitToCodeSequence() sorts them into digits, clear and
 * check. The code text and the sprites are separate state, so a digit is appended first and drawn
 * afterwards.
 */
#include "minigames/digitaldisplay.h"

#include "minigames/keypad_key_events.h"
#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"

#include <array>

namespace mg {

// The match is exact, case included: "Eight" gives 8, while "eight" and "Star" give none.
std::optional<int> digitOfKeyValue(std::string_view value) {
    static constexpr std::array<std::string_view, 10> names = {"Zero", "One", "Two",   "Three", "Four",
                                                               "Five", "Six", "Seven", "Eight", "Nine"};
    for (std::size_t d = 0; d < names.size(); ++d)
        if (names[d] == value) return static_cast<int>(d);
    return std::nullopt;
}

void digitaldisplay::reflect(ClassBuilder<digitaldisplay>& c) {
    c.spriteField("digits", &digitaldisplay::digits)
        .field("characters", &digitaldisplay::characters)
        .field("codesequence", &digitaldisplay::codesequence)
        .field("gm", &digitaldisplay::gm)
        .field("alarm", &digitaldisplay::alarm)
        .op("AddDigitToCodeSequence", &digitaldisplay::AddDigitToCodeSequence)
        .op("DisplayCodeSequence", &digitaldisplay::DisplayCodeSequence)
        .op("CheckResults", &digitaldisplay::CheckResults)
        .op("ResetDisplay", &digitaldisplay::ResetDisplay);
}

bool digitaldisplay::canDraw() const {
    // The blank glyph is entry 10, so the size must be greater than 10, that is at least 11.
    if (digits.size() > kBlankGlyph && characters.size() >= kDisplayPositions) return true;
    log().error(describe() + ": needs 11 digit glyphs and 4 display positions, has " + std::to_string(digits.size()) +
                " and " + std::to_string(characters.size()));
    return false;
}

void digitaldisplay::onCreated() {
    // Without the level's HUD the keypad still works: only the controls are not given back.
    if (HUD_PopupManager* hud = gm ? gm->getComponent<HUD_PopupManager>() : nullptr)
        hud->onshowcontrol();
    else
        log().error(describe() + ": no HUD_PopupManager on gm, the controls are not given back");
    codesequence.clear();
    if (canDraw())
        for (std::size_t k = 0; k < kDisplayPositions; ++k) position(k).sprite = glyph(kBlankGlyph);
    // The callback captures this component, so the subscription must not outlive it; onDestroy()
    // removes it.
    keypadKeyEventsOf(world()).pushButtonPressed.subscribe(*this, [this](const std::string& value) { AddDigitToCodeSequence(value); });
}

void digitaldisplay::onDestroy() { keypadKeyEventsOf(world()).pushButtonPressed.unsubscribe(*this); }

void digitaldisplay::AddDigitToCodeSequence(const std::string& digitEntered) {
    if (const auto digit = digitOfKeyValue(digitEntered)) {
        // Once four digits are entered, further ones are ignored until a reset; nothing scrolls
        // out of the code.
        if (codesequence.size() < kDisplayPositions) {
            codesequence.push_back(static_cast<char>('0' + *digit));
            DisplayCodeSequence(*digit);
        }
    } else if (digitEntered == "Star") {
        debugLog("Enter");
        ResetDisplay();
    } else if (digitEntered == "Hash") {
        // A check with nothing entered is ignored, so it cannot lose the level.
        if (!codesequence.empty()) CheckResults();
    }
}

// Expects the new digit to be in codesequence already, as its length decides how many positions
// stay blank. Entering 8 and then 0 gives n = 2: positions 0 and 1 are blank, position 2 takes the
// 8 from position 3, and position 3 gets the 0.
void digitaldisplay::DisplayCodeSequence(int digitJustEntered) {
    if (digitJustEntered < 0 || digitJustEntered > 9 || !canDraw()) return;
    const std::size_t n = codesequence.size();
    if (n < 1 || n > kDisplayPositions) return;
    // Positions left of the digits entered are blank; the others take their right neighbour's old glyph.
    for (std::size_t k = 0; k + 1 < kDisplayPositions; ++k)
        position(k).sprite = k + n < kDisplayPositions ? glyph(kBlankGlyph) : position(k + 1).sprite;
    position(kDisplayPositions - 1).sprite = glyph(static_cast<std::size_t>(digitJustEntered));
}

void digitaldisplay::ResetDisplay() {
    if (canDraw())
        for (std::size_t k = 0; k < kDisplayPositions; ++k) position(k).sprite = glyph(kBlankGlyph);
    // Cleared even when the display cannot be drawn, so entry starts afresh either way.
    codesequence.clear();
}

void digitaldisplay::CheckResults() {
    // The whole text must match, so a short entry such as "804" counts as wrong.
    if (codesequence == kKeypadCode) {
        debugLog("correct");
        gameManagerOn(gm).onSuccess();
        return;
    }
    debugLog("wrong");
    gameManagerOn(gm).onFail();
    alarm->play();
}

}  // namespace mg
