// Every screen of the game as the window shows it, at 1280×720, 1920×1080, 2400×1080 and a size between: each
// screen is reached by playing the bundled content (headless, so only the pictures cost drawing), then shot in a
// window of that size. In each picture every button the player can see lies inside the window and is drawn as a
// button, and every text the UI shows is drawn in its colour.
#include "app/runner/script_player.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_tree.h"
#include "tests/support/scratch_directory.h"
#include "window_test_support.h"

#include <fmt/format.h>
#include <unistd.h>

namespace mg::test {
namespace {

namespace fs = std::filesystem;

struct Screen {
    const char* name;
    const char* script;      // from the splash
    const char* textsUnder;  // only texts under this path are looked at ("" for all): the rest is covered
};

const std::string kToLevelSelect = "until scene Menu 5s\npress MenuCanvas/PlayButton\nuntil scene levelselecion 2s\n";
const std::string kToLevel = kToLevelSelect +
                             "press LevelCanvas/LevelButtons/Level1\nuntil scene characterselection 2s\n"
                             "press CharacterCanvas/MediumButton\nuntil scene 1 5s\nuntil active Level01/PopCanvas/StartOK 15s\n";

const Screen kScreens[] = {
    {"menu", "until scene Menu 5s\nwait 2 frames\n", ""},
    {"settings", "until scene Menu 5s\npress MenuCanvas/SettingsButton\nwait 2 frames\n", "SettingsScreen"},
    {"levelSelect", "", ""},
    {"characterSelect", "", ""},
    {"levelStart", "", "Level01/PopCanvas"},
    {"levelPlay", "", ""},
    {"paused", "", "Level01/PopCanvas"},
    {"levelComplete", "", "Level01/PopCanvas"},
    {"levelFailed", "", "Level01/PopCanvas"},
    {"loading", "", ""},
    {"schoolMenu", "until scene Menu 5s\npress MenuCanvas/SchoolButton\nuntil scene SchoolSceneMenu 2s\nwait 2 frames\n", ""},
    {"mapSelect", "until scene Menu 5s\npress MenuCanvas/MapButton\nuntil scene select_map 2s\nwait 2 frames\n", ""},
};

std::string scriptOf(const std::string& name) {
    if (name == "levelSelect") return kToLevelSelect + "wait 2 frames\n";
    if (name == "characterSelect") return kToLevelSelect + "press LevelCanvas/LevelButtons/Level1\nuntil scene characterselection 2s\n";
    if (name == "levelStart") return kToLevel;
    if (name == "levelPlay") return kToLevel + "press Level01/PopCanvas/StartOK\nwait 10 frames\n";
    if (name == "paused") return kToLevel + "press Level01/PopCanvas/StartOK\nwait 10 frames\npress Level01/HUD/PauseButton\nwait 2 frames\n";
    // Won as a player wins level 1: out of bed, the bath at its three spots, the wardrobe and the alcove.
    if (name == "levelComplete")
        return kToLevel +
               "press Level01/PopCanvas/StartOK\nwalk to Level01/Bedroom/Doorway 10s\nwalk to Level01/Hall/ByBedroomDoor 5s\n"
               "walk to Level01/Hall/ByBathroomDoor 5s\nwalk to Houses/Flat/Furniture/BathMat 5s\n"
               "until active Level01/HUD/BathPanel 1s\npress Level01/HUD/BathPanel/Shampoo\n"
               "walk to Level01/Bathroom/AtTheSink 5s\nuntil active Level01/HUD/BathPanel 1s\npress Level01/HUD/BathPanel/Soap\n"
               "walk to Level01/Bathroom/AtTheRail 5s\nuntil active Level01/HUD/BathPanel 1s\npress Level01/HUD/BathPanel/Towel\n"
               "walk to Level01/Bathroom/DoorwayInside 5s\nstick 1 0\nuntil fader fading 2s\nstick 0 0\nuntil fader clear 4s\n"
               "walk to Level01/Towel/TakeBath 5s\nwalk to Level01/Kitchen/AlcoveApproach 10s\nstick 0 1\n"
               "until active Level01/HUD/WardrobePanel 3s\nstick 0 0\npress Level01/HUD/WardrobePanel/SchoolUniform\n"
               "press Level01/HUD/WardrobePanel/Done\nwalk to Level01/Checkpoints/Alcove 5s\n"
               "until active Level01/PopCanvas/LevelUpPopup 6s\nwait 70 frames\n";
    // Lost as a player loses it: the first objective's 45 seconds run out.
    if (name == "levelFailed")
        return kToLevel + "press Level01/PopCanvas/StartOK\nuntil active Level01/PopCanvas/LevelFailPopup 70s\n";
    if (name == "loading")
        return kToLevelSelect + "press LevelCanvas/LevelButtons/Level1\nuntil scene characterselection 2s\n"
                                "press CharacterCanvas/MediumButton\nuntil scene Loading 2s\nwait 2 frames\n";
    for (const Screen& s : kScreens)
        if (name == s.name) return s.script;
    return {};
}

struct Size {
    int width, height;
};

struct ShotCase {
    std::string screen;
    Size size;
    std::string textsUnder;
};

void PrintTo(const ShotCase& c, std::ostream* out) { *out << c.screen << " at " << c.size.width << "x" << c.size.height; }

class EveryScreen : public ::testing::TestWithParam<ShotCase> {
protected:
    void TearDown() override { session.reset(); }

    const test_support::ScratchDirectory scratch{"every-screen"};
    const fs::path& dir = scratch.path();
    std::unique_ptr<GameSession> session;
};

bool insideOf(const ScreenBounds& b, Vec2 screen) {
    constexpr float kSlack = 0.5f;
    return b.min.x >= -kSlack && b.min.y >= -kSlack && b.max.x <= screen.x + kSlack && b.max.y <= screen.y + kSlack;
}

TEST_P(EveryScreen, IsWholeAndDrawn) {
    MG_REQUIRE_DISPLAY();
    const ShotCase& c = GetParam();
    SessionOptions o;
    o.contentDir = fs::path(MG_SOURCE_DIR) / "content";
    o.dataDir = dir / "data";
    std::string error;
    session = GameSession::create(o, error);
    ASSERT_TRUE(session) << error;
    auto parsed = parsePlayScript(scriptOf(c.screen), c.screen + ".play");
    ASSERT_TRUE(parsed.script) << parsed.errors.front();
    const ScriptOutcome outcome = ScriptPlayer(*session).play(*parsed.script);
    ASSERT_TRUE(outcome.ok) << outcome.failure;

    WindowOptions w;
    w.width = c.size.width;
    w.height = c.size.height;
    w.paced = false;
    w.vsync = false;
    auto shot = shootWindow(*session, w, dir, 2, nullptr,
                            fmt::format("{}_{}x{}.png", c.screen, c.size.width, c.size.height));
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), c.size.width);
    ASSERT_EQ(shot->height(), c.size.height);

    World& world = session->world();
    UiSystem& ui = *world.system<UiSystem>();
    const Vec2 screen(static_cast<float>(c.size.width), static_cast<float>(c.size.height));
    ASSERT_EQ(ui.screenSize(), screen);
    int buttons = 0;
    for (Selectable* s : world.findObjectsOfType<Selectable>()) {
        GameObject& o = s->gameObject();
        if (!ui.pressProblem(o).empty()) continue;  // not where the player can press it
        const auto frame = uiFrameOf(o);
        if (!frame) continue;
        const ScreenBounds b = screenBounds(*frame);
        EXPECT_TRUE(insideOf(b, screen)) << o.path() << " at (" << b.min.x << ", " << b.min.y << ")..(" << b.max.x << ", " << b.max.y << ")";
        const Image* image = o.getComponent<Image>();
        if (!image || image->sprite != "button" || !insideOf(b, screen)) continue;
        GameObject* hit = ui.raycast(b.center());
        if (!hit || (hit != &o && !hit->isChildOf(o))) continue;  // under a popup or cover: not the player's to see
        ++buttons;
        // A button is drawn as one: sunflower fills much of it.
        const int yellow = shot->count(b.min, b.max, [](const Rgb& p) { return p.r > 200 && p.g > 150 && p.b < 120; });
        const float area = (b.max.x - b.min.x) * (b.max.y - b.min.y);
        EXPECT_GT(static_cast<float>(yellow), 0.3f * area) << o.path() << " is not drawn as a button";
    }

    // Texts in their colour where they are, unless something drawn later covers them.
    const std::vector<UiDrawItem> items = ui.drawList();
    int texts = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto* text = dynamic_cast<const Text*>(items[i].graphic);
        if (!text || text->plainText().empty() || items[i].color.a < 0.99f) continue;
        if (!c.textsUnder.empty() && items[i].object->path().rfind(c.textsUnder, 0) != 0) continue;
        const auto& k = items[i].corners;
        const Vec2 lo = glm::max(glm::min(k[0], k[2]), Vec2(0)), hi = glm::min(glm::max(k[0], k[2]), screen);
        const Vec2 centre = (lo + hi) / 2.0f;
        bool covered = false;
        for (std::size_t j = i + 1; j < items.size() && !covered; ++j)
            covered = !dynamic_cast<const Text*>(items[j].graphic) && withinCorners(items[j].corners, centre) &&
                      !items[j].object->isChildOf(*items[i].object);
        if (covered) continue;
        ++texts;
        // Readable type: no text smaller than 14 pixels on the smallest window.
        if (c.size.width == 1280) {
            EXPECT_GE(static_cast<float>(text->fontSize) * items[i].scale, 14.0f) << items[i].object->path() << " is too small to read";
        }
        const Rgb ink = rgbOf(items[i].color);
        const int inked = shot->count(lo, hi, [&](const Rgb& p) { return p.near(ink, 40); });
        EXPECT_GT(inked, 10) << items[i].object->path() << " \"" << text->plainText() << "\" is not drawn";
    }
    EXPECT_GT(buttons + texts, 0) << "nothing was looked at";
}

std::vector<ShotCase> cases() {
    std::vector<ShotCase> out;
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}, Size{2400, 1080}, Size{1600, 1000}})
        for (const Screen& s : kScreens) out.push_back({s.name, size, s.textsUnder});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Window, EveryScreen, ::testing::ValuesIn(cases()), [](const auto& info) {
    return fmt::format("{}_{}x{}", info.param.screen, info.param.size.width, info.param.size.height);
});

}  // namespace
}  // namespace mg::test
