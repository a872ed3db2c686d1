// A new player's first play in a 1280×720 window with the mouse alone: from the splash through the menu, the
// level select, the difficulty, the loading screen and level 1 to its "Level Complete!" popup. Each click is a
// real mouse press and release at the centre of the button as the window shows it; the walks hold the mouse
// down on the movement stick and drag it toward where the player wants to go, as a finger would. Nothing is
// pressed by name.
#include "mission/progress.h"
#include "platform/packages/joystick.h"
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

// One thing the player does: click a button, or walk to an object with the stick (a walk also ends when
// `until` is shown, for a panel that opens on the way).
struct Move {
    enum Kind { Click, Walk } kind;
    std::string path;
    std::string until;
};

Move click(std::string path) { return {Move::Click, std::move(path), {}}; }
Move walk(std::string path, std::string until = {}) { return {Move::Walk, std::move(path), std::move(until)}; }

Vec3 horizontal(Vec3 v) { return {v.x, 0, v.z}; }

std::string describe(const Move& m) { return (m.kind == Move::Click ? "click " : "walk to ") + m.path; }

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

    // What a player does, in order: each click once its button is shown and reachable under the pointer.
    const std::vector<Move> moves = {
        click("MenuCanvas/PlayButton"), click("LevelCanvas/LevelButtons/Level1"), click("CharacterCanvas/MediumButton"),
        click("Level01/PopCanvas/StartOK"),
        walk("Level01/Bedroom/Doorway"), walk("Level01/Hall/ByBedroomDoor"), walk("Level01/Hall/ByBathroomDoor"),
        walk("Houses/Flat/Furniture/BathMat"), click("Level01/HUD/BathPanel/Shampoo"),
        walk("Level01/Bathroom/AtTheSink"), click("Level01/HUD/BathPanel/Soap"),
        walk("Level01/Bathroom/AtTheRail"), click("Level01/HUD/BathPanel/Towel"),
        walk("Level01/Bathroom/DoorwayInside"), walk("Level01/Towel/TakeBath"),  // the screen fades in the doorway
        walk("Level01/Kitchen/AlcoveApproach"), walk("Level01/Checkpoints/WardrobeWay", "Level01/HUD/WardrobePanel"),
        click("Level01/HUD/WardrobePanel/SchoolUniform"), click("Level01/HUD/WardrobePanel/Done"),
        walk("Level01/Checkpoints/Alcove")};
    std::size_t next = 0;
    std::int64_t releaseAt = -1, quietUntil = 0;
    Vec2 pressedAt{0, 0};
    bool holdingStick = false;
    int wiggle = 1;
    std::vector<std::string> done;
    bool won = false;
    World& world = session->world();
    WindowOptions w;
    w.paced = false;
    w.vsync = false;
    w.maxFrames = 5000;
    auto finishMove = [&](std::int64_t frame) {
        done.push_back(describe(moves[next]));
        ++next;
        quietUntil = frame + 10;  // let it take effect before the next move
    };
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
        if (next >= moves.size() || frame < quietUntil) return;
        const Move& move = moves[next];
        if (move.kind == Move::Walk) {
            GameObject* player = world.find("Level01/Player");
            GameObject* goal = world.find(move.path);
            GameObject* knob = world.find("Level01/PlayerControls/Stick");
            const GameObject* until = move.until.empty() ? nullptr : world.find(move.until);
            const bool panelOpened = until && until->activeInHierarchy();
            const bool arrived = player && goal && glm::length(horizontal(goal->position() - player->position())) <= 0.5f;
            if (arrived || panelOpened || (holdingStick && (!knob || !knob->activeInHierarchy()))) {
                if (holdingStick) pushMouseEvent(SDL_MOUSEBUTTONUP, pressedAt, w.height);
                holdingStick = false;
                if (arrived || panelOpened) finishMove(frame);
                return;
            }
            if (!player || !goal || !knob || !knob->activeInHierarchy()) return;
            const Vec3 to = horizontal(goal->position() - player->position());
            const Vec2 rest = knob->getComponent<Joystick>()->restPosition();
            if (!holdingStick) {
                pushMouseEvent(SDL_MOUSEMOTION, rest, w.height);
                pushMouseEvent(SDL_MOUSEBUTTONDOWN, rest, w.height);
                pressedAt = rest;
                holdingStick = true;
                return;
            }
            // The player walks along the world's axes: right on the stick is +x, up is +z. A finger never holds
            // perfectly still, so the pointer moves a pixel every frame and the stick keeps hearing the drag.
            const Vec3 dir = to / glm::length(to);
            wiggle = -wiggle;
            pressedAt = rest + Vec2(dir.x, dir.z) * 45.0f + Vec2(0, static_cast<float>(wiggle) * 0.5f);
            pushMouseEvent(SDL_MOUSEMOTION, pressedAt, w.height);
            return;
        }
        GameObject* target = world.find(move.path);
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
        finishMove(frame);
    });
    ASSERT_EQ(runWindow(*session, nullptr, w), 0);
    std::vector<std::string> planned;
    for (const Move& m : moves) planned.push_back(describe(m));
    EXPECT_EQ(done, planned) << "every button was found on the screen and clicked, every walk arrived";
    EXPECT_TRUE(won) << "Level Complete! was shown (frame " << world.frameCount() << ", scene " << world.activeSceneName() << ")";
    EXPECT_EQ(settings::getInt(world, store_keys::UnlockedLevel), 2) << "level 2 is open";
    session.reset();
}

}  // namespace
}  // namespace mg::test
