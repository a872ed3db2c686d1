// The settings screen as a player uses it: opened from the menu and from a level's pause popup, each change shown
// on its row and kept in the settings store for the next run, and the screen beneath out of reach while it is open.
#include "tests/frontend/front_end_fixture.h"

#include "mission/settings_screen.h"
#include "platform/store/player_preferences.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_tree.h"

namespace mg::frontend_test {
namespace {

class Settings : public FrontEnd {
protected:
    // The screen is found while closed too, since tests ask isOpen() before opening it. It has to
    // exist in the world, as the result is dereferenced at once.
    SettingsScreen& screen() { return *world.findObjectOfType<SettingsScreen>(true); }
    std::vector<std::string> rows() { return screen().rowTexts(); }
    bool tapSetting(const std::string& button) { return tap("SettingsScreen/SettingsCanvas/Settings/Panel/" + button); }
    Vec2 centreOf(const std::string& path) { return screenBounds(*uiFrameOf(at(path))).center(); }
};

TEST_F(Settings, TheMenusSettingsButtonOpensTheScreenWithTheDefaults) {
    throughSplash();
    step();
    EXPECT_FALSE(screen().isOpen());
    ASSERT_TRUE(tap("MenuCanvas/SettingsButton"));
    EXPECT_TRUE(screen().isOpen());
    EXPECT_EQ(rows(), (std::vector<std::string>{"Volume 100%", "Sound on", "Fullscreen off", "Window 1280 \u00d7 720", "Frame time hidden"}));
    ASSERT_TRUE(tapSetting("Back"));
    EXPECT_FALSE(screen().isOpen());
    EXPECT_EQ(world.activeSceneName(), "Menu");
}

// Two taps down take the volume from 100% to 80%, and one tap moves the window from 1280 to 1600
// wide.
TEST_F(Settings, EachChangeShowsOnItsRowAndIsKeptForTheNextRun) {
    throughSplash();
    step();
    ASSERT_TRUE(tap("MenuCanvas/SettingsButton"));
    ASSERT_TRUE(tapSetting("VolumeDown"));
    ASSERT_TRUE(tapSetting("VolumeDown"));
    ASSERT_TRUE(tapSetting("Mute"));
    ASSERT_TRUE(tapSetting("Fullscreen"));
    ASSERT_TRUE(tapSetting("WindowSize"));
    ASSERT_TRUE(tapSetting("FrameTime"));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Volume 80%", "Sound muted", "Fullscreen on", "Window 1600 \u00d7 900", "Frame time shown"}));

    // The next run opens the same file in a world of its own.
    auto reopened = SettingsStore::open(store.file());
    ASSERT_TRUE(reopened.store) << reopened.error;
    // A new world knows none of the changes, so what it loads can come only from the file. It gets
    // a plain pointer to the store, which is owned by reopened; that is declared first and
    // therefore outlives the world.
    World nextRun;
    setCurrentSettings(nextRun, reopened.store.get());
    const PlayerPreferences kept = loadPreferences(nextRun);
    EXPECT_FLOAT_EQ(kept.volume, 0.8f);
    EXPECT_TRUE(kept.muted);
    EXPECT_TRUE(kept.fullscreen);
    EXPECT_EQ(kept.windowWidth, 1600);
    EXPECT_EQ(kept.windowHeight, 900);
    EXPECT_TRUE(kept.frameTime);
}

TEST_F(Settings, TheVolumeStaysWithinNoneAndFull) {
    throughSplash();
    step();
    ASSERT_TRUE(tap("MenuCanvas/SettingsButton"));
    // Tapping Volume at 100% leaves it there. Ten of the twelve taps down reach zero and the last
    // two must change nothing; rounding left over from repeated subtraction would fail the float
    // check.
    ASSERT_TRUE(tapSetting("Volume"));
    EXPECT_EQ(rows().front(), "Volume 100%");
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(tapSetting("VolumeDown"));
    EXPECT_EQ(rows().front(), "Volume 0%");
    EXPECT_FLOAT_EQ(loadPreferences(world).volume, 0.0f);
}

// Three taps go through the other sizes and the fourth returns to the starting 1280 by 720. The
// window size is the fourth row, index 3.
TEST_F(Settings, TheWindowSizesCycleThroughTheOfferedOnes) {
    throughSplash();
    step();
    ASSERT_TRUE(tap("MenuCanvas/SettingsButton"));
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(tapSetting("WindowSize"));
        seen.push_back(rows()[3]);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Window 1600 \u00d7 900", "Window 1920 \u00d7 1080", "Window 2400 \u00d7 1080",
                                              "Window 1280 \u00d7 720"}));
}

TEST_F(Settings, WhileOpenTheMenuBeneathCannotBeTapped) {
    throughSplash();
    step();
    // The point is taken while the menu is uncovered, and the first raycast proves that it does
    // hit the play button. With the screen open the same point must hit something under
    // SettingsScreen; rfind with position 0 is a test for that prefix.
    const Vec2 play = centreOf("MenuCanvas/PlayButton");
    ASSERT_EQ(ui().raycast(play), &at("MenuCanvas/PlayButton"));
    ASSERT_TRUE(tap("MenuCanvas/SettingsButton"));
    GameObject* hit = ui().raycast(play);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->path().rfind("SettingsScreen/", 0) == 0) << hit->path();
}

TEST_F(Settings, EveryButtonOfTheScreenIsOnAnySizedScreen) {
    throughSplash();
    step();
    ASSERT_TRUE(tap("MenuCanvas/SettingsButton"));
    // The sizes cover 16:9 in two scales, the wide 20:9 and the taller 16:10. After each change
    // one step runs before the bounds are read, to let the layout follow.
    for (const Vec2 size : {Vec2(1280, 720), Vec2(1920, 1080), Vec2(2400, 1080), Vec2(1600, 1000)}) {
        ui().setScreenSize(size);
        step();
        for (const std::string name : {"VolumeDown", "Volume", "Mute", "Fullscreen", "WindowSize", "FrameTime", "Back"}) {
            const std::string path = "SettingsScreen/SettingsCanvas/Settings/Panel/" + name;
            const ScreenBounds b = screenBounds(*uiFrameOf(at(path)));
            EXPECT_TRUE(b.min.x >= 0 && b.min.y >= 0 && b.max.x <= size.x && b.max.y <= size.y) << path << " at " << size.x << "x" << size.y;
            // Being inside the screen is not enough: another element could lie over the button and
            // take the tap.
            EXPECT_EQ(ui().raycast(b.center()), &at(path)) << path << " is reachable at its centre";
        }
    }
}

TEST_F(Settings, ALevelsPausePopupOffersTheSettings) {
    store.get()->setInt("key", 1);
    open("1");
    // Waits up to 600 frames, ten seconds, for the start button; if it never shows, the next tap
    // fails the test.
    for (int i = 0; i < 600 && !shown("Level01/PopCanvas/StartOK"); ++i) step();
    ASSERT_TRUE(tap("Level01/PopCanvas/StartOK"));
    step(5);
    ASSERT_TRUE(tap("Level01/HUD/PauseButton"));
    step();
    ASSERT_TRUE(shown("Level01/PopCanvas/PausePopup/SettingsButton"));
    ASSERT_TRUE(tap("Level01/PopCanvas/PausePopup/SettingsButton"));
    EXPECT_TRUE(screen().isOpen());
    ASSERT_TRUE(tapSetting("Mute"));
    EXPECT_TRUE(loadPreferences(world).muted);
    ASSERT_TRUE(tapSetting("Back"));
    EXPECT_FALSE(screen().isOpen());
    EXPECT_TRUE(shown("Level01/PopCanvas/PausePopup")) << "back to the pause popup, still paused";
    ASSERT_TRUE(tap("Level01/PopCanvas/PausePopup/Resume"));
    // Pausing again does not add a second button.
    ASSERT_TRUE(tap("Level01/HUD/PauseButton"));
    int buttons = 0;
    // The comparison adds 1 for each child of that name, so a button added on every pause would
    // give 2 here.
    for (GameObject* c : at("Level01/PopCanvas/PausePopup").children()) buttons += c->name() == "SettingsButton";
    EXPECT_EQ(buttons, 1);
}

}  // namespace
}  // namespace mg::frontend_test
