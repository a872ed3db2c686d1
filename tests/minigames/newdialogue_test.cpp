// A conversation as the player has it: walking into the volume opens the panel with the controls taken away, each
// sentence types out letter by letter, continue shows once a sentence is fully typed, exit replaces it from the
// last sentence on, and exit closes the panel. A conversation without sentences offers exit at once.
#include "panel_fixture.h"
#include "minigames/newdialogue.h"

using namespace mg;
using namespace mg::panel_test;

namespace {

// Drives a conversation through its trigger volume, its text line and its two buttons. Each test
// describes the sentences with addConversation before the level loads, puts the player in the
// volume, then steps frames and compares the displayed text with the sentence. Typing runs on game
// time, so frame counts stand for pauses: at the default 0.05 seconds a letter takes 3 frames. The
// continue and exit buttons call back into the component on the volume, which moves to the next
// sentence or closes everything.
const Vec3 kTalkSpot{6, 1, 0};

class Conversation : public PanelLevel {
protected:
    // The conversation `sentences`, typed at `typespeed` seconds a letter, waiting at kTalkSpot.
    void addConversation(const std::vector<std::string>& sentences, float typespeed = 0.05f) {
        // The component sits on the volume but refers to objects elsewhere: the panel and its
        // buttons live on a separate canvas, while dialobj is the parent of both the volume and
        // the camera. Closing the conversation therefore has two things to switch off, the panel
        // and that parent.
        Json fields = {{"textDisplay", {{"ref", "dlg.line"}}},
                       {"sentences", sentences},
                       {"typespeed", typespeed},
                       {"continuebutton", {{"ref", "dlg.continue"}}},
                       {"exitButton", {{"ref", "dlg.exit"}}},
                       {"system", {{"ref", "dlg.system"}}},
                       {"gm", {{"ref", "gmObj"}}},
                       {"dialobj", {{"ref", "dlg.conversation"}}},
                       {"checkcam", {{"ref", "dlg.cam"}}}};
        // Starts switched off, so finding it on after loading shows that the component did it.
        Json cam = plainObject("dlg.cam", "CheckCam", false);
        cam["components"] = {{{"type", "Camera"}}};
        Json conversation = plainObject("dlg.conversation", "Conversation");
        conversation["children"] = {triggerObject("dlg.talk", "Talk", kTalkSpot, "newdialogue", fields), cam};
        addToLevel(conversation);
        Json line = plainObject("dlg.line", "Line");
        line["components"] = {{{"type", "Text"}}};
        // The panel and both buttons start hidden; a button is visible only when it and the panel
        // are both on.
        Json system = plainObject("dlg.system", "System", false);
        system["children"] = {line, buttonObject("dlg.continue", "Continue", false, Json::array({binding("dlg.talk", "nextsentence")})),
                              buttonObject("dlg.exit", "Exit", false, Json::array({binding("dlg.talk", "exitdialogue")}))};
        addCanvas("dlg.canvas", "DialogueCanvas", {system});
    }
    void talk() {
        loadAndStart();
        walkTo(kTalkSpot);
        step();
    }
    std::string line() { return text("DialogueCanvas/System/Line"); }
    bool continueShown() { return shown("DialogueCanvas/System/Continue"); }
    bool exitShown() { return shown("DialogueCanvas/System/Exit"); }
    // Steps until the sentence on the panel reads `sentence` (at most `limit` frames); false when it never does.
    bool typedOut(const std::string& sentence, int limit = 600) {
        // The text is compared before each step, so a sentence already complete costs no frames.
        // The match is exact: letters added to leftover text would never satisfy it.
        for (int i = 0; i < limit && line() != sentence; ++i) step();
        return line() == sentence;
    }
};

TEST_F(Conversation, WalkingInOpensThePanelTakesTheControlsAndTypesTheFirstSentence) {
    addConversation({"Hello there.", "Who are you?"});
    loadAndStart();
    EXPECT_TRUE(shown("Conversation/CheckCam")) << "the conversation's camera is on from the start";
    EXPECT_FALSE(shown("DialogueCanvas/System"));
    EXPECT_TRUE(controlsGiven());
    walkTo(kTalkSpot);
    step();
    EXPECT_TRUE(shown("DialogueCanvas/System"));
    EXPECT_FALSE(controlsGiven());
    EXPECT_FALSE(line().empty());
    // Finding the text at position 0 makes this a prefix check. An empty text would pass it too,
    // which is why the line is first required not to be empty.
    EXPECT_EQ(std::string("Hello there.").rfind(line(), 0), 0u) << "the panel shows the start of the sentence: " << line();
    EXPECT_NE(line(), "Hello there.");
    EXPECT_FALSE(continueShown()) << "continue waits for the sentence to be typed";
    ASSERT_TRUE(typedOut("Hello there."));
    step();
    EXPECT_TRUE(continueShown());
    EXPECT_FALSE(exitShown());
}

TEST_F(Conversation, EachLetterFollowsTheTypingPause) {
    // At 60 frames a second a pause of 0.1 s lasts 6 frames: one letter each 6 frames.
    addConversation({"Hey!", "Bye."}, 0.1f);
    loadAndStart();
    // The player is placed directly instead of walked, so the first letter can be caught in the
    // frame it appears and the later ones counted from there.
    player().setPosition(kTalkSpot);
    const std::vector<std::string> expected = {"H", "He", "Hey", "Hey!"};
    for (int i = 0; i < 60 && line().empty(); ++i) step();
    ASSERT_EQ(line(), "H");
    for (std::size_t letter = 1; letter < expected.size(); ++letter) {
        // Five frames are still inside the pause and the sixth ends it, so a letter that comes one
        // frame early or late fails.
        step(5);
        EXPECT_EQ(line(), expected[letter - 1]) << "one frame before letter " << letter;
        step();
        EXPECT_EQ(line(), expected[letter]);
    }
    step(12);
    EXPECT_EQ(line(), "Hey!") << "nothing types after the sentence";
}

TEST_F(Conversation, ThreeSentencesNeedTwoContinuesAndExitShowsWhileTheThirdTypes) {
    addConversation({"One.", "Two.", "Three, the last."});
    talk();
    ASSERT_TRUE(typedOut("One."));
    // Continue appears in the frame after the last letter, so the tap needs this step.
    step();
    ASSERT_TRUE(tap("DialogueCanvas/System/Continue"));
    EXPECT_FALSE(continueShown());
    EXPECT_NE(line(), "One.") << "the panel was emptied for the next sentence";
    ASSERT_TRUE(typedOut("Two."));
    step();
    ASSERT_TRUE(tap("DialogueCanvas/System/Continue"));
    step();
    EXPECT_NE(line(), "Three, the last.") << "the last sentence is still typing";
    EXPECT_TRUE(exitShown()) << "exit shows as soon as the last sentence starts";
    EXPECT_FALSE(continueShown());
    ASSERT_TRUE(typedOut("Three, the last."));
    step(10);
    EXPECT_FALSE(continueShown()) << "the last sentence never offers continue";
    EXPECT_TRUE(exitShown());
}

TEST_F(Conversation, OneSentenceOffersExitAtOnceAndNeverContinue) {
    addConversation({"Only this."});
    talk();
    EXPECT_TRUE(exitShown());
    // Ten letters at 3 frames each are typed after about 30 frames; the rest of the 120 watch for
    // a continue button that comes late.
    for (int i = 0; i < 120; ++i) {
        step();
        ASSERT_FALSE(continueShown()) << "frame " << i;
    }
    EXPECT_EQ(line(), "Only this.");
}

TEST_F(Conversation, ContinueOnTheLastSentenceOnlyHidesTheButton) {
    addConversation({"First.", "Last."});
    talk();
    ASSERT_TRUE(typedOut("First."));
    step();
    ASSERT_TRUE(tap("DialogueCanvas/System/Continue"));
    ASSERT_TRUE(typedOut("Last."));
    newdialogue& talkComponent = *at("Conversation/Talk").getComponent<newdialogue>();
    // Called directly because the continue button is hidden on the last sentence and cannot be
    // tapped. The index must stay at 1, the last of two, and half a second of steps would reveal
    // any text added after the sentence.
    talkComponent.nextsentence();
    step(30);
    EXPECT_EQ(line(), "Last.");
    EXPECT_EQ(talkComponent.index, 1);
    EXPECT_FALSE(continueShown());
    EXPECT_TRUE(exitShown());
}

TEST_F(Conversation, ExitClosesThePanelAndTheConversationButLeavesTheControlsHidden) {
    addConversation({"Bye."});
    talk();
    ASSERT_TRUE(tap("DialogueCanvas/System/Exit"));
    EXPECT_FALSE(shown("DialogueCanvas/System"));
    EXPECT_FALSE(shown("Conversation"));
    EXPECT_FALSE(shown("Conversation/CheckCam"));
    EXPECT_FALSE(controlsGiven());
}

TEST_F(Conversation, TheCarDrivingInStartsNoConversation) {
    addConversation({"Hello."});
    loadAndStart();
    putCar(kTalkSpot, 5);
    EXPECT_FALSE(shown("DialogueCanvas/System"));
    // The line can be read even while the panel is hidden, so this also rules out typing out of
    // sight.
    EXPECT_TRUE(line().empty());
}

TEST_F(Conversation, WithoutSentencesNothingIsTypedAndExitIsOffered) {
    addConversation({});
    loadAndStart();
    step(5);
    // The button's own state is checked because its panel is still off before the player enters,
    // so it cannot be visible yet.
    EXPECT_TRUE(at("DialogueCanvas/System/Exit").activeSelf()) << "an empty conversation is at its last sentence";
    walkTo(kTalkSpot);
    step(30);
    EXPECT_TRUE(shown("DialogueCanvas/System"));
    EXPECT_TRUE(line().empty());
    EXPECT_FALSE(continueShown());
    EXPECT_EQ(world.errorCount(), 0u) << "no sentence is read from the empty list";
    ASSERT_TRUE(tap("DialogueCanvas/System/Exit"));
    EXPECT_FALSE(shown("DialogueCanvas/System"));
}

TEST_F(Conversation, AMissingExitButtonIsReportedOnceNotEveryFrame) {
    addConversation({"Only this."});
    // The scene data has to be changed before loadAndStart builds the objects from it.
    fieldsOf("dlg.talk", "newdialogue")["exitButton"] = nullptr;
    loadAndStart();
    walkTo(kTalkSpot);
    step(120);
    // One line over 120 frames means the report is not repeated, and the zero error count below
    // means it is not logged as an error.
    EXPECT_EQ(world.log().count("exitButton is not set"), 1u);
    EXPECT_EQ(world.errorCount(), 0u);
    EXPECT_EQ(line(), "Only this.") << "the sentence still types";
}

TEST_F(Conversation, WalkingInAgainTypesTheSentenceAfreshAndContinueStillComes) {
    addConversation({"Hello there.", "Bye."});
    talk();
    walkTo(Vec3(0, 1, 0));
    walkTo(kTalkSpot);
    ASSERT_TRUE(typedOut("Hello there.")) << "the sentence is shown once, not typed after itself: " << line();
    // Another half second gives a typing run left over from the first visit time to add letters,
    // which would spoil the text.
    step(30);
    EXPECT_EQ(line(), "Hello there.");
    EXPECT_TRUE(continueShown());
}

TEST_F(Conversation, LettersOfOtherScriptsTypeWhole) {
    addConversation({"Café ☕", "Ok."});
    loadAndStart();
    player().setPosition(kTalkSpot);
    std::vector<std::string> seen;
    for (int i = 0; i < 120; ++i) {
        // Each distinct text is recorded once, in order. In UTF-8 the é takes two bytes and the
        // cup three, so typing byte by byte would leave broken texts in this list; the space
        // counts as a letter of its own.
        if (!line().empty() && (seen.empty() || seen.back() != line())) seen.push_back(line());
        step();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"C", "Ca", "Caf", "Café", "Café ", "Café ☕"}));
}

}  // namespace
