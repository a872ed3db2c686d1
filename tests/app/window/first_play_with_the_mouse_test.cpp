// A new player's first play in a 1280×720 window with the mouse alone: from the splash through the menu, the
// level select, the difficulty, the loading screen and level 1 to its "Level Complete!" popup. Each click is a
// real mouse press and release at the centre of the button as the window shows it; nothing is pressed by name.
#include "mission/progress.h"
#include "platform/store/current_settings.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_tree.h"
#include "tests/support/scratch_directory.h"
#include "window_test_support.h"

#include <unistd.h>

namespace mg::test {
namespace {

namespace fs = std::filesystem;

TEST(FirstPlay, ANewPlayerWinsLevelOneWithTheMouseAloneAt1280x720) {
    MG_REQUIRE_DISPLAY();
    const test_support::ScratchDirectory scratch("first-play");
    const fs::path& dir = scratch.path();
    SessionOptions o;
    o.contentDir = fs::path(MG_SOURCE_DIR) / "content";
    o.dataDir = dir / "data";
    std::string error;
    auto session = GameSession::create(o, error);
    ASSERT_TRUE(session) << error;

    // The buttons a player clicks, in order: each is clicked once it is shown and reachable under the pointer.
    const std::vector<std::string> clicks = {"MenuCanvas/PlayButton",       "LevelCanvas/LevelButtons/Level1",
                                             "CharacterCanvas/MediumButton", "Level01/PopCanvas/StartOK",
                                             "Level01/HUD/Tip/Skip",        "Level01/HUD/WardrobeButton",
                                             "Level01/HUD/Wardrobe/Dress",  "Level01/HUD/Wardrobe/Close",
                                             "Level01/HUD/FrontDoorButton"};
    std::size_t next = 0;
    std::int64_t releaseAt = -1, quietUntil = 0;
    Vec2 pressedAt{0, 0};
    std::vector<std::string> clicked;
    bool won = false;
    World& world = session->world();
    WindowOptions w;
    w.paced = false;
    w.vsync = false;
    w.maxFrames = 3000;
    session->onFrame([&] {
        const std::int64_t frame = world.frameCount();
        UiSystem& ui = *world.system<UiSystem>();
        if (GameObject* popup = world.find("Level01/PopCanvas/LevelUpPopup"); popup && popup->activeInHierarchy()) won = true;
        if (won) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            return;
        }
        if (releaseAt == frame) {
            pushMouseEvent(SDL_MOUSEBUTTONUP, pressedAt, w.height);
            return;
        }
        if (next >= clicks.size() || frame < quietUntil) return;
        GameObject* target = world.find(clicks[next]);
        if (!target || !target->activeInHierarchy() || !ui.pressProblem(*target).empty()) return;
        const auto frameOf = uiFrameOf(*target);
        if (!frameOf) return;
        const Vec2 centre = screenBounds(*frameOf).center();
        GameObject* hit = ui.raycast(centre);
        if (!hit || (hit != target && !hit->isChildOf(*target))) return;  // covered, or still fading in
        pushMouseEvent(SDL_MOUSEMOTION, centre, w.height);
        pushMouseEvent(SDL_MOUSEBUTTONDOWN, centre, w.height);
        pressedAt = centre;
        releaseAt = frame + 2;
        quietUntil = frame + 10;  // let the click take effect before looking for the next button
        clicked.push_back(clicks[next]);
        ++next;
    });
    ASSERT_EQ(runWindow(*session, nullptr, w), 0);
    EXPECT_EQ(clicked, clicks) << "every button was found on the screen and clicked";
    EXPECT_TRUE(won) << "Level Complete! was shown (frame " << world.frameCount() << ", scene " << world.activeSceneName() << ")";
    EXPECT_EQ(settings::getInt(world, store_keys::UnlockedLevel), 2) << "level 2 is open";
    session.reset();
}

}  // namespace
}  // namespace mg::test
