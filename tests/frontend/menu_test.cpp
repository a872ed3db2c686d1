// The main menu (rate, share, exit popup), the back key on the screens, and the small scene buttons.
#include "front_end_fixture.h"

#include "frontend/menu.h"
#include "frontend/scene_exit.h"
#include "frontend/skipbutton.h"
#include "frontend/store_page.h"

namespace mg::frontend_test {
namespace {

// Exercises the menu as a player reaches it: `SetUp` goes through the splash, which also
// initializes the ads, and steps once so that the menu has started. Taps then go to buttons by
// path, and their effects are read from what the world recorded: opened addresses, shares, ad
// requests, a quit request or the active scene. The back-key tests turn on the difference between
// a key that is held and one newly pressed. `SceneComponents` skips the menu and puts single
// components on bare objects.
class Menu : public FrontEnd {
protected:
    void SetUp() override {
        FrontEnd::SetUp();
        throughSplash();
        step();
    }
};

TEST_F(Menu, RateOpensTheStorePage) {
    ASSERT_TRUE(tap("MenuCanvas/RateButton"));
    ASSERT_EQ(androidOf(world).openedUrls().size(), 1u);
    EXPECT_EQ(androidOf(world).openedUrls()[0], storePageAddress);
    EXPECT_TRUE(isWebAddress(storePageAddress));
    EXPECT_EQ(world.activeSceneName(), "Menu");
}

TEST_F(Menu, ShareStartsASendIntentWithTheSubjectAndTheStorePage) {
    ASSERT_TRUE(tap("MenuCanvas/ShareButton"));
    const auto& shared = androidOf(world).lastShare();
    ASSERT_TRUE(shared.has_value());
    EXPECT_EQ(shared->subject, "Hi Guys Download This Game At");
    EXPECT_EQ(shared->text, storePageAddress);
    EXPECT_EQ(shared->type, "text/plain");
    EXPECT_EQ(androidOf(world).shareCount(), 1u);
    ASSERT_TRUE(tap("MenuCanvas/ShareButton"));
    EXPECT_EQ(androidOf(world).shareCount(), 2u);
}

// Exit itself doesn't quit; it asks for an ad and opens the popup, and the quit request comes from
// Yes.
TEST_F(Menu, ExitShowsAnInterstitialAndThePopupAndYesQuits) {
    EXPECT_FALSE(shown("ExitCanvas/ExitPopup"));
    ASSERT_TRUE(tap("MenuCanvas/ExitButton"));
    EXPECT_EQ(adRequests(AdRequestKind::ShowInterstitial), 1u);
    EXPECT_TRUE(shown("ExitCanvas/ExitPopup"));
    EXPECT_FALSE(quitRequested(world));
    ASSERT_TRUE(tap("ExitCanvas/ExitPopup/YesButton"));
    EXPECT_TRUE(quitRequested(world));
}

// Hiding is delayed by one second, 60 frames. After 58 steps the popup is still up and Yes still
// works; the tap's own frame and one more step complete the second.
TEST_F(Menu, NoHidesThePopupOneSecondLaterAndItStaysUsableMeanwhile) {
    ASSERT_TRUE(tap("MenuCanvas/ExitButton"));
    ASSERT_TRUE(tap("ExitCanvas/ExitPopup/NoButton"));
    step(58);
    EXPECT_TRUE(shown("ExitCanvas/ExitPopup"));
    ASSERT_TRUE(tap("ExitCanvas/ExitPopup/YesButton"));
    EXPECT_TRUE(quitRequested(world));
    step();
    EXPECT_FALSE(shown("ExitCanvas/ExitPopup"));
}

// Opening the popup again does not cancel the pending hide. 30 steps, the second tap and 29 more
// steps reach the 60 frames counted from No, so the popup closes although it was just reopened.
TEST_F(Menu, ExitWithinTheSecondOfNoIsHiddenByTheEarlierNo) {
    ASSERT_TRUE(tap("MenuCanvas/ExitButton"));
    ASSERT_TRUE(tap("ExitCanvas/ExitPopup/NoButton"));
    step(30);
    ASSERT_TRUE(tap("MenuCanvas/ExitButton"));
    EXPECT_TRUE(shown("ExitCanvas/ExitPopup"));
    step(29);
    EXPECT_FALSE(shown("ExitCanvas/ExitPopup"));
}

TEST_F(Menu, HoldingTheBackKeyQuits) {
    holdKey("escape");
    step();
    EXPECT_TRUE(quitRequested(world));
}

TEST_F(Menu, MenuButtonsLoadTheirScenes) {
    ASSERT_TRUE(tap("MenuCanvas/SchoolButton"));
    ASSERT_EQ(world.activeSceneName(), "SchoolSceneMenu");
    // A newly loaded scene needs a frame to start before its text and buttons are used; the same
    // holds after the switches below.
    step();
    EXPECT_EQ(text("SchoolCanvas/Title"), "School");
    ASSERT_TRUE(tap("SchoolCanvas/BackButton"));
    ASSERT_EQ(world.activeSceneName(), "Menu");
    step();
    ASSERT_TRUE(tap("MenuCanvas/MapButton"));
    ASSERT_EQ(world.activeSceneName(), "select_map");
    step();
    ASSERT_TRUE(tap("MapCanvas/BackButton"));
    EXPECT_EQ(world.activeSceneName(), "Menu");
}

// Going back by button and quitting by key are separate: the school screen has a back button, yet
// the key neither quits nor changes the scene there.
TEST_F(Menu, BackButtonsOfOtherScreensDoNotQuitOnTheBackKey) {
    ASSERT_TRUE(tap("MenuCanvas/SchoolButton"));
    step();
    pressKey("escape");
    EXPECT_FALSE(quitRequested(world));
    EXPECT_EQ(world.activeSceneName(), "SchoolSceneMenu");
}

// One press must not act twice. The hold that leaves the level select is still down when the menu
// starts, and if the menu looked at the held state instead of a new press, the game would quit
// right away.
TEST_F(Menu, BackFromTheLevelSelectReturnsToTheMenuWithoutQuitting) {
    ASSERT_TRUE(tap("MenuCanvas/PlayButton"));
    ASSERT_EQ(world.activeSceneName(), "levelselecion");
    step();
    holdKey("escape");
    step();
    ASSERT_EQ(world.activeSceneName(), "Menu");
    // The same hold goes on in the menu: it does not quit the game.
    step(10);
    EXPECT_FALSE(quitRequested(world));
    // A new press in the menu does.
    releaseKey("escape");
    // The release needs a frame of its own, so that the following hold counts as a new press.
    step();
    EXPECT_FALSE(quitRequested(world));
    holdKey("escape");
    step();
    EXPECT_TRUE(quitRequested(world));
}

// The small scene components on a bare object.
class SceneComponents : public FrontEnd {};

// Uses the scene serial because the second load goes from the school menu to itself, where the
// name would not change. Five frames of the old hold leave the serial alone; release and press
// raise it by one.
TEST_F(SceneComponents, SceneExitLoadsTheSchoolMenuOncePerPress) {
    open("select_map");
    world.createObject("Exit").addComponent<SceneExit>();
    // Lets the added component start before the key goes down, so the press falls in a later
    // frame.
    step();
    holdKey("escape");
    step();
    EXPECT_EQ(world.activeSceneName(), "SchoolSceneMenu");
    const std::uint64_t serial = world.sceneSerial();
    // The object went with the old scene; a new one on the school menu sees the hold but no new press.
    world.createObject("Exit").addComponent<SceneExit>();
    step(5);
    EXPECT_EQ(world.sceneSerial(), serial);
    releaseKey("escape");
    step();
    holdKey("escape");
    step();
    EXPECT_EQ(world.sceneSerial(), serial + 1);
}

// Calls the handler directly, without a button or a frame, so the dialogue has to be hidden within
// the call.
TEST_F(SceneComponents, SkipButtonHidesItsDialogue) {
    open("select_map");
    GameObject& dialogue = world.createObject("Dialogue");
    skipbutton& skip = world.createObject("Skip").addComponent<skipbutton>();
    skip.dialogskip = dialogue;
    skip.btnskip();
    EXPECT_FALSE(dialogue.activeSelf());
}

}  // namespace
}  // namespace mg::frontend_test
