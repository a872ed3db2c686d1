// The keypad lock: the panel shows when the player walks up to it; digits fill the display from the right and
// scroll left, at most four; "Star" clears; "Hash" checks against "8046": the right code wins, a wrong one sounds
// the alarm and loses (again at each wrong check). Every display hears every key of its world.
#include "keypad_fixture.h"
#include "minigames/keypad_key.h"
#include "minigames/keypad_key_events.h"
#include "minigames/push_button_value.h"

using namespace mg;
using namespace mg::panel_test;

namespace {

using Glyphs = std::vector<std::string>;
// Short name for the blank glyph, so that an expected display reads as four positions from left to
// right.
const std::string B = "blank";

// Adds nothing to KeypadLevel but gives these tests their suite name, and serves as the base of
// the parameterised WrongCode.
class Keypad : public KeypadLevel {};

TEST(KeyValue, IsTheNameBeforeTheFirstUnderscore) {
    EXPECT_EQ(keyValueOf("Seven_key"), "Seven");
    EXPECT_EQ(keyValueOf("Hash_key_2"), "Hash");
    // A leading underscore gives an empty value, while a name with no underscore gives no value at
    // all. Callers can tell the two apart.
    EXPECT_EQ(keyValueOf("_odd"), "");
    EXPECT_EQ(keyValueOf("Eight"), std::nullopt);
}

TEST(KeyDigit, NamesTheTenDigitsOnly) {
    EXPECT_EQ(digitOfKeyValue("Zero"), 0);
    EXPECT_EQ(digitOfKeyValue("Nine"), 9);
    // The match is case-sensitive, so "nine" is not a digit.
    EXPECT_EQ(digitOfKeyValue("nine"), std::nullopt);
    EXPECT_EQ(digitOfKeyValue("Star"), std::nullopt);
}

TEST_F(Keypad, ThePanelShowsWhenThePlayerWalksUpAndStays) {
    addKeypad();
    loadAndStart();
    EXPECT_FALSE(shown("KeypadCanvas/Dialpad"));
    // The trigger reacts to the player only. The car is tried first, while the panel is still
    // hidden, and moved off before the player comes.
    putCar(kKeypadSpot, 5);
    EXPECT_FALSE(shown("KeypadCanvas/Dialpad")) << "the car does not open it";
    putCar(Vec3(30, 1, 30), 5);
    walkTo(kKeypadSpot);
    step();
    EXPECT_TRUE(shown("KeypadCanvas/Dialpad"));
    EXPECT_EQ(display(), (Glyphs{B, B, B, B}));
    walkTo(Vec3(0, 1, 0));
    EXPECT_TRUE(shown("KeypadCanvas/Dialpad")) << "nothing hides it again";
}

TEST_F(Keypad, DigitsFillFromTheRightAndScrollLeft) {
    addKeypad();
    atTheKeypad();
    press("Five");
    EXPECT_EQ(display(), (Glyphs{B, B, B, "d5"}));
    press("Seven");
    EXPECT_EQ(display(), (Glyphs{B, B, "d5", "d7"}));
    press("Zero");
    EXPECT_EQ(display(), (Glyphs{B, "d5", "d7", "d0"}));
    press("One");
    EXPECT_EQ(display(), (Glyphs{"d5", "d7", "d0", "d1"}));
    // The held code is plain text in the order of entry. It reads the same as the display from
    // left to right once four digits are in.
    EXPECT_EQ(displayOf().codesequence, "5701");
}

TEST_F(Keypad, AFifthDigitChangesNothing) {
    addKeypad();
    atTheKeypad();
    // The fifth digit is refused, not scrolled in. Scrolling would have left "2349" in place of
    // "1234".
    pressAll({"One", "Two", "Three", "Four", "Nine"});
    EXPECT_EQ(displayOf().codesequence, "1234");
    EXPECT_EQ(display(), (Glyphs{"d1", "d2", "d3", "d4"}));
}

TEST_F(Keypad, StarClearsWhateverIsHeld) {
    addKeypad();
    atTheKeypad();
    pressAll({"One", "Two", "Three", "Four", "Star"});
    EXPECT_EQ(displayOf().codesequence, "");
    EXPECT_EQ(display(), (Glyphs{B, B, B, B}));
    EXPECT_EQ(logged("Enter"), 1u);
    // Entering the whole code after "Star" shows that the clear freed all four places. Any digit
    // left over would make this check fail.
    pressAll({"Eight", "Zero", "Four", "Six", "Hash"});
    EXPECT_EQ(logged("correct"), 1u) << "after a clear the code is entered afresh";
}

TEST_F(Keypad, HashWithNothingEnteredDoesNothing) {
    addKeypad();
    atTheKeypad();
    // The count before the presses is the baseline, since the ads shown on a loss are how these
    // tests count reported failures.
    const std::size_t ads = momentAds();
    press("Hash");
    // "Star" empties the code again, so this "Hash" finds nothing held, just like the first one.
    pressAll({"Three", "Star", "Hash"});
    letOutcomeShow();
    EXPECT_EQ(momentAds(), ads);
    EXPECT_FALSE(lostPopup());
    EXPECT_EQ(played("alarm"), 0u);
}

TEST_F(Keypad, TheRightCodeWinsTheLevel) {
    addKeypad();
    atTheKeypad();
    pressAll({"Eight", "Zero", "Four", "Six", "Hash"});
    EXPECT_EQ(logged("correct"), 1u);
    // The saved level moves on to 4 with a win. The wrong codes below leave it at 3.
    EXPECT_EQ(savedOpenLevel(), 4);
    letOutcomeShow();
    EXPECT_TRUE(wonPopup());
    EXPECT_EQ(played("alarm"), 0u);
    EXPECT_EQ(display(), (Glyphs{"d8", "d0", "d4", "d6"})) << "the check clears nothing";
}

class WrongCode : public Keypad, public ::testing::WithParamInterface<std::vector<std::string>> {};

// Runs once for each code in the table. The ad count is compared with its value before the
// presses, so exactly one failure must be reported for one check.
TEST_P(WrongCode, SoundsTheAlarmAndLosesTheLevelOnce) {
    addKeypad();
    atTheKeypad();
    const std::size_t ads = momentAds();
    pressAll(GetParam());
    press("Hash");
    EXPECT_EQ(logged("wrong"), 1u);
    EXPECT_EQ(played("alarm"), 1u);
    EXPECT_EQ(momentAds(), ads + 1) << "one failure reported";
    letOutcomeShow();
    EXPECT_TRUE(lostPopup());
    EXPECT_FALSE(wonPopup());
    EXPECT_EQ(savedOpenLevel(), 3);
}

// The codes cover the right digits in a wrong order ("0846", "6408"), a correct beginning that is
// too short ("804", "8") and a single wrong last digit ("8045"). A check that compared only a
// prefix or the set of digits would let some of them through.
INSTANTIATE_TEST_SUITE_P(Table, WrongCode,
                         ::testing::Values(std::vector<std::string>{"Zero", "Eight", "Four", "Six"},
                                           std::vector<std::string>{"Six", "Four", "Zero", "Eight"},
                                           std::vector<std::string>{"Eight", "Zero", "Four"},
                                           std::vector<std::string>{"Eight"},
                                           std::vector<std::string>{"Eight", "Zero", "Four", "Five"}));

TEST_F(Keypad, EachWrongCheckFailsAgain) {
    addKeypad();
    atTheKeypad();
    const std::size_t ads = momentAds();
    // A wrong check leaves the "1" in place, so the second "Hash" checks it again instead of
    // finding an empty code.
    pressAll({"One", "Hash", "Hash"});
    EXPECT_EQ(logged("wrong"), 2u);
    EXPECT_EQ(momentAds(), ads + 2);
}

TEST_F(Keypad, EveryDisplayHearsEveryKey) {
    // Two active panels in one world. Each key raises an event that both displays listen to, so
    // one press on each panel gives "52" on both.
    addCanvas("kp.canvas", "KeypadCanvas", {keypadPanel("Front", true), keypadPanel("Back", true)});
    loadAndStart();
    press("Five", "Front");
    press("Two", "Back");
    EXPECT_EQ(display("Front"), (Glyphs{B, B, "d5", "d2"}));
    EXPECT_EQ(display("Back"), (Glyphs{B, B, "d5", "d2"}));
}

TEST_F(Keypad, ADestroyedDisplayNoLongerListens) {
    addCanvas("kp.canvas", "KeypadCanvas", {keypadPanel("Front", true), keypadPanel("Back", true)});
    loadAndStart();
    KeyPressEvent& event = keypadKeyEventsOf(world).pushButtonPressed;
    EXPECT_EQ(event.listenerCount(), 3u) << "the built-in listener and two displays";
    // The destroyed display must drop its subscription: 3 listeners become 2. The press afterwards
    // raises the event once more, to show that nothing still calls the dead display.
    world.destroy(at("KeypadCanvas/Back"));
    step();
    EXPECT_EQ(event.listenerCount(), 2u);
    press("Seven", "Front");
    EXPECT_EQ(display("Front"), (Glyphs{B, B, B, "d7"}));
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(Keypad, AnotherGameDoesNotHearThisGamesKeys) {
    addKeypad();
    atTheKeypad();
    World other;
    // Each world has its own set of key events. If they were shared, a key raised in one game
    // would show up in the other.
    ASSERT_NE(&keypadKeyEventsOf(other), &keypadKeyEventsOf(world));
    keypadKeyEventsOf(other).pushButtonPressed.raise(other, "Five");
    EXPECT_EQ(display(), (Glyphs{B, B, B, B}));
    press("Five");
    EXPECT_EQ(display(), (Glyphs{B, B, B, "d5"}));
}

TEST_F(Keypad, KeysOfTheDialPadKindReachNoDisplay) {
    addCanvas("kp.canvas", "KeypadCanvas", {keypadPanel("Dialpad", true, "dialpadbuttonvalue")});
    loadAndStart();
    std::vector<std::string> heard;
    // The display component only serves as the owner of this subscription. The handler collects
    // the values in `heard` and doesn't touch the display.
    Component& listener = *at("KeypadCanvas/Dialpad").getComponent<digitaldisplay>();
    keypadKeyEventsOf(world).dialpadButtonPressed.subscribe(listener, [&](const std::string& v) { heard.push_back(v); });
    press("Five");
    press("Hash");
    EXPECT_EQ(heard, (std::vector<std::string>{"Five", "Hash"})) << "the keys raise their own event";
    EXPECT_EQ(display(), (Glyphs{B, B, B, B}));
}

TEST_F(Keypad, AKeyWithoutAnUnderscoreIsInert) {
    addKeypad();
    // Renamed before loading, because the key takes its value from the object's name. Without an
    // underscore there is no value, so the button can be tapped but has no effect on the display.
    Json& eight = object("Dialpad.Eight");
    eight["name"] = "Eight";
    atTheKeypad();
    ASSERT_TRUE(tap("KeypadCanvas/Dialpad/Eight"));
    EXPECT_EQ(display(), (Glyphs{B, B, B, B}));
    EXPECT_EQ(at("KeypadCanvas/Dialpad/Eight").getComponent<pushButtonValue>()->buttonValue, "");
    press("Zero");
    EXPECT_EQ(display(), (Glyphs{B, B, B, "d0"})) << "the other keys work";
}

TEST_F(Keypad, ADisplayWithTooFewPositionsSaysSoAndKeepsTheCode) {
    addKeypad();
    // Leaves three of the four positions. The display can't be drawn, but the entered digits are
    // held apart from it, so the code can still be checked.
    fieldsOf("Dialpad", "digitaldisplay")["characters"].erase(3);
    atTheKeypad();
    pressAll({"Eight", "Zero", "Four", "Six", "Hash"});
    EXPECT_TRUE(world.log().contains("needs 11 digit glyphs and 4 display positions"));
    EXPECT_EQ(logged("correct"), 1u) << "the code is still checked";
}

}  // namespace

namespace {

TEST_F(Keypad, ADisplayWithoutTheLevelsHudStillShowsTheDigits) {
    addKeypad();
    // Without gm there is no HUD to report a win or a loss to. The log says so, and digits still
    // reach the display.
    fieldsOf("Dialpad", "digitaldisplay")["gm"] = nullptr;
    atTheKeypad();
    EXPECT_TRUE(world.log().contains("no HUD_PopupManager on gm"));
    pressAll({"Four", "Two"});
    EXPECT_EQ(display(), (Glyphs{B, B, "d4", "d2"}));
}

}  // namespace
