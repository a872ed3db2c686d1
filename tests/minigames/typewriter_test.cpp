// A label that types itself out: each time its typewriter is enabled, the text it holds then is typed again from
// the start, one character every 0.125 seconds.
#include "panel_fixture.h"
#include "minigames/typewriter.h"

using namespace mg;
using namespace mg::panel_test;

namespace {

// Puts a Text and a typewriter on one label and follows the typing through the text the label
// shows. The label must be added before the level is loaded, and an active one starts typing
// during the load, so its first character is there before any frame runs. From then on the tests
// move time in two ways: world.step takes seconds, while step and stepTo of the fixture count
// frames of 1/60 s. The typewriter's own story field holds the full text of the current run, since
// the label's text is overwritten as it goes.
class TypedLabel : public PanelLevel {
protected:
    void addLabel(const std::string& story, bool active = true) {
        Json label = plainObject("tw.label", "Story", active);
        label["components"] = {{{"type", "Text"}, {"fields", {{"text", story}}}}, {{"type", "typewriter"}}};
        addCanvas("tw.canvas", "StoryCanvas", {label});
    }
    std::string story() { return text("StoryCanvas/Story"); }
    typewriter& writer() { return *at("StoryCanvas/Story").getComponent<typewriter>(); }
};

TEST_F(TypedLabel, TypesOneCharacterEveryEighthOfASecond) {
    addLabel("Hello");
    loadLevel();
    EXPECT_EQ(story(), "H") << "the first character shows at once";
    EXPECT_EQ(writer().story, "Hello");
    // Frames of exactly 0.125 s: one more character each frame.
    const std::vector<std::string> expected = {"He", "Hel", "Hell", "Hello", "Hello", "Hello"};
    // Four pauses complete the word; the two further ones check that nothing changes after the
    // last character.
    for (const std::string& shownText : expected) {
        world.step(kTypewriterPause);
        EXPECT_EQ(story(), shownText);
    }
}

TEST_F(TypedLabel, AtSixtyFramesEachPauseEndsInTheFirstFrameAfterIt) {
    // 0.125 s is 7.5 frames of 1/60 s: every pause ends 8 frames after it began.
    addLabel("abc");
    loadLevel();
    const std::int64_t start = world.frameCount();
    step(7);
    EXPECT_EQ(story(), "a");
    step();
    EXPECT_EQ(story(), "ab");
    // 15 frames are exactly 0.25 s, yet the third character isn't due: the second pause began only
    // at frame 8, so it ends at frame 16. Leftover time isn't carried from one pause to the next.
    stepTo(start + 15);
    EXPECT_EQ(story(), "ab");
    step();
    EXPECT_EQ(story(), "abc");
}

TEST_F(TypedLabel, EnabledAgainItTypesWhatTheLabelHoldsFromTheStart) {
    addLabel("Welcome home");
    loadLevel();
    world.step(kTypewriterPause);
    world.step(kTypewriterPause);
    ASSERT_EQ(story(), "Wel");
    // Switching the object off leaves the half-typed text in the label, and that text is what the
    // next enabling takes as its story.
    at("StoryCanvas/Story").setActive(false);
    world.step(kTypewriterPause);
    EXPECT_EQ(story(), "Wel") << "switched off, the run stops where it was";
    at("StoryCanvas/Story").setActive(true);
    EXPECT_EQ(story(), "W");
    EXPECT_EQ(writer().story, "Wel") << "after an interrupted run only the part typed is typed again";
    for (int i = 0; i < 10; ++i) world.step(kTypewriterPause);
    EXPECT_EQ(story(), "Wel");
}

TEST_F(TypedLabel, ALabelShownLaterTypesWhenItIsShown) {
    addLabel("Later", false);
    loadLevel();
    world.step(1);
    EXPECT_EQ(story(), "Later") << "nothing happens while the label is hidden";
    at("StoryCanvas/Story").setActive(true);
    EXPECT_EQ(story(), "L");
    // Four pauses are enough for five letters, as the first one shows on enabling.
    for (int i = 0; i < 4; ++i) world.step(kTypewriterPause);
    EXPECT_EQ(story(), "Later");
}

TEST_F(TypedLabel, ReEnablingTheComponentDoesNotTypeTwiceIntoTheLabel) {
    addLabel("Twice");
    loadLevel();
    world.step(kTypewriterPause);
    // Here only the component is switched, not its object. The label holds Tw at that moment, so
    // the new run types Tw; ten pauses would be enough for an older run to show itself by typing
    // on toward Twice.
    writer().setEnabled(false);
    writer().setEnabled(true);
    for (int i = 0; i < 10; ++i) world.step(kTypewriterPause);
    EXPECT_EQ(story(), "Tw") << "one run types the text held at the second enabling, once";
}

}  // namespace
