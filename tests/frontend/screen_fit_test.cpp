// Every screen fits every screen size: the menus and each level's HUD and popups, laid out on a 1280×720 window,
// the 1920×1080 they are authored for and a phone's 2400×1080, keep every button, dropdown and slider on the
// screen, and a tap at a button's centre reaches it.
#include "campaign_level_select.h"
#include "front_end_fixture.h"

#include "platform/ui/selectable.h"
#include "platform/ui/ui_tree.h"

#include <filesystem>

namespace mg::frontend_test {
namespace {

struct ScreenSize {
    int width, height;
};

const ScreenSize kSizes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}};

class ScreenFit : public FrontEnd {
protected:
    // The selectables of the scene, shown or not, that lie (partly) outside the screen; "" when all fit.
    std::string outside() {
        const Vec2 screen = ui().screenSize();
        std::string problems;
        int checked = 0;
        for (Selectable* s : world.findObjectsOfType<Selectable>(true)) {
            GameObject& o = s->gameObject();
            const std::optional<UiFrame> frame = uiFrameOf(o);
            if (!frame) continue;
            ++checked;
            const ScreenBounds b = screenBounds(*frame);
            constexpr float kSlack = 0.5f;
            if (b.min.x < -kSlack || b.min.y < -kSlack || b.max.x > screen.x + kSlack || b.max.y > screen.y + kSlack)
                problems += fmt::format("\n  {} at ({:.0f}, {:.0f})..({:.0f}, {:.0f})", o.path(), b.min.x, b.min.y,
                                        b.max.x, b.max.y);
        }
        checked_ += checked;
        return problems;
    }
    // Hit-tests the centre of every shown and reachable button of the scene: a tap there lands on something of the
    // UI (the button itself, or a popup drawn over it).
    std::string unreachable() {
        std::string problems;
        for (Selectable* s : world.findObjectsOfType<Selectable>()) {
            GameObject& o = s->gameObject();
            if (!ui().pressProblem(o).empty() || !s->isActiveAndEnabled()) continue;
            const std::optional<UiFrame> frame = uiFrameOf(o);
            if (!frame) continue;
            const Vec2 centre = screenBounds(*frame).center();
            if (!ui().raycast(centre)) problems += "\n  " + o.path();
        }
        return problems;
    }
    int checked_ = 0;  // selectables looked at so far
};

class MenusFit : public ScreenFit, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(MenusFit, EveryButtonOfEveryMenuSceneIsOnTheScreen) {
    ui().setScreenSize(Vec2(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)));
    settings::setInt(world, "openlevel", 7);
    for (const auto& entry : std::filesystem::directory_iterator(contentDir() / "scenes")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".json" || name == "1" || name == "spine_test_level") continue;
        SCOPED_TRACE(name);
        open(name);
        step(2);
        EXPECT_EQ(outside(), "") << name << " at " << GetParam().width << "x" << GetParam().height;
        EXPECT_EQ(unreachable(), "") << name;
    }
    EXPECT_GT(checked_, 20);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenusFit, ::testing::ValuesIn(kSizes), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

class CampaignLevelSelectFits : public ScreenFit, public ::testing::WithParamInterface<ScreenSize> {};

// The level select of the whole campaign, page by page: every level button is on the screen, and a tap at its
// centre lands on that very button, on the page that shows it.
TEST_P(CampaignLevelSelectFits, EveryLevelButtonIsOnTheScreenAndTappableOnItsPage) {
    constexpr int kLevels = 45;
    ui().setScreenSize(Vec2(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)));
    settings::setInt(world, "openlevel", kLevels);
    settings::setInt(world, "key", 1);
    replaceScene("levelselecion", assembledLevelSelect(kLevels));
    open("levelselecion");
    step();
    std::vector<bool> reached(kLevels + 1, false);
    for (int page = 0; page < 10; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_EQ(outside(), "");
        EXPECT_EQ(unreachable(), "");
        for (int level = 1; level <= kLevels; ++level) {
            GameObject& button = at("LevelCanvas/LevelButtons/Level" + std::to_string(level));
            if (!button.activeInHierarchy()) continue;
            EXPECT_FALSE(reached[level]) << "level " << level << " is on two pages";
            reached[level] = true;
            const Vec2 centre = screenBounds(*uiFrameOf(button)).center();
            EXPECT_EQ(ui().raycast(centre), &button) << "level " << level;
        }
        if (!shown("LevelCanvas/NextPage")) break;
        GameObject& next = at("LevelCanvas/NextPage");
        EXPECT_EQ(ui().raycast(screenBounds(*uiFrameOf(next)).center()), &next);
        ASSERT_TRUE(tap("LevelCanvas/NextPage"));
    }
    for (int level = 1; level <= kLevels; ++level) EXPECT_TRUE(reached[level]) << "level " << level << " never shown";
}

INSTANTIATE_TEST_SUITE_P(Sizes, CampaignLevelSelectFits, ::testing::ValuesIn(kSizes), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

struct LevelAtSize {
    int level;
    ScreenSize size;
};

class LevelFits : public ScreenFit, public ::testing::WithParamInterface<LevelAtSize> {};

TEST_P(LevelFits, TheHudAndEveryPopupOfTheLevelAreOnTheScreen) {
    const LevelAtSize p = GetParam();
    ui().setScreenSize(Vec2(static_cast<float>(p.size.width), static_cast<float>(p.size.height)));
    settings::setInt(world, "openlevel", 7);
    settings::setInt(world, "key", p.level);
    open("1");
    const std::string root = fmt::format("Level{:02}", p.level);
    for (int i = 0; i < 900 && !shown(root + "/PopCanvas/StartOK"); ++i) step();
    ASSERT_TRUE(shown(root + "/PopCanvas/StartOK"));
    EXPECT_EQ(outside(), "") << "waiting for the start";
    ASSERT_TRUE(tap(root + "/PopCanvas/StartOK"));
    step(5);
    // Every button of the level, the HUD and the popups still hidden included.
    EXPECT_EQ(outside(), "") << root << " at " << p.size.width << "x" << p.size.height;
    EXPECT_EQ(unreachable(), "") << root << " playing";
    EXPECT_GT(checked_, 5);
}

std::vector<LevelAtSize> everyLevelAtEverySize() {
    std::vector<LevelAtSize> out;
    for (int level = 1; level <= 7; ++level)
        for (const ScreenSize& s : kSizes) out.push_back({level, s});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelFits, ::testing::ValuesIn(everyLevelAtEverySize()), [](const auto& info) {
    return fmt::format("Level{}_{}x{}", info.param.level, info.param.size.width, info.param.size.height);
});

// The layouts are authored for 1920×1080 and drawn at the screen's scale: the same button covers the same share of
// a 16:9 screen at any size, and keeps its height on the wider phone.
TEST_F(ScreenFit, AButtonKeepsItsShareOfTheScreen) {
    open("Menu");
    step();
    GameObject& play = at("MenuCanvas/PlayButton");
    const auto boundsAt = [&](int w, int h) {
        ui().setScreenSize(Vec2(static_cast<float>(w), static_cast<float>(h)));
        return screenBounds(*uiFrameOf(play));
    };
    const ScreenBounds full = boundsAt(1920, 1080);
    const ScreenBounds small = boundsAt(1280, 720);
    const ScreenBounds wide = boundsAt(2400, 1080);
    EXPECT_NEAR(small.size().x, full.size().x * 2 / 3, 0.01f);
    EXPECT_NEAR(small.size().y, full.size().y * 2 / 3, 0.01f);
    EXPECT_NEAR(small.center().x / 1280, full.center().x / 1920, 1e-4);
    EXPECT_NEAR(wide.size().y, full.size().y, 0.01f);
    EXPECT_NEAR(wide.size().x, full.size().x, 0.01f);
}

}  // namespace
}  // namespace mg::frontend_test
