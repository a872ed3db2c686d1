// The screen as a session plays it: the screen's size and density given as inputs (and kept in the input log),
// several fingers on the touch screen at once, and the cursor requests of the game printed in the play log.
#include "app/runner/game_session.h"
#include "app/runner/play_observer.h"
#include "platform/core/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace mg;
namespace fs = std::filesystem;

namespace {

// Plays the bundled Menu scene through a real GameSession, feeds it input events or cursor
// requests, and reads back what the world, the UI system, the input log and the play log make of
// them. Events passed to give are checked only after stepFrame has run a frame, so a test gives,
// steps, and then looks. The fixture makes a new session with its own scratch data directory for
// each test, so nothing one test leaves in its world reaches the next.
class ScreenInput : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_ = std::make_unique<mg::test_support::ScratchDirectory>("screen-input");
        dir_ = scratch_->path();
        SessionOptions options;
        options.contentDir = fs::path(MG_SOURCE_DIR) / "content";
        options.dataDir = dir_;
        options.firstScene = "Menu";
        std::string error;
        session = GameSession::create(options, error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use session
        // without checking it again.
        ASSERT_NE(session, nullptr) << error;
    }
    void TearDown() override {
        // The session goes first, while the directory object behind its dataDir is still there.
        session.reset();
        scratch_.reset();
    }
    World& world() { return session->world(); }

    std::unique_ptr<mg::test_support::ScratchDirectory> scratch_;
    fs::path dir_;
    std::unique_ptr<GameSession> session;
};

// A hold button that counts the presses and releases it takes.
class Holds : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    void onPointerDown(PointerEvent&) override { ++down; }
    void onPointerUp(PointerEvent&) override { ++up; }
    int down = 0, up = 0;
};

TEST_F(ScreenInput, TheScreensSizeAndDensityAreInputsOfThePlay) {
    session->give({InputEvent::ScreenSize, 0, {}, 2400, 1080});
    session->give({InputEvent::ScreenDpi, 0, {}, 420});
    session->stepFrame();
    const ScreenSystem& screen = screenOf(world());
    EXPECT_EQ(screen.width(), 2400);
    EXPECT_EQ(screen.height(), 1080);
    EXPECT_FLOAT_EQ(screen.dpi(), 420);
    EXPECT_EQ(world().system<UiSystem>()->screenSize(), Vec2(2400, 1080));
    // The size is asserted because the next line indexes the log. Entries keep the order they were
    // given in, so the density is at index 1.
    ASSERT_EQ(session->inputLog().size(), 2u);
    EXPECT_EQ(formatInputEvent(session->inputLog()[1]), "1 dpi 420");
}

TEST_F(ScreenInput, TwoFingersHoldTwoButtonsAtOnce) {
    GameObject& canvas = world().createObject("Pads");
    canvas.addComponent<Canvas>().sortingOrder = 100;
    Holds* pads[2] = {};
    for (int i = 0; i < 2; ++i) {
        GameObject& pad = world().createObject("Pad" + std::to_string(i), &canvas);
        UiRect& rect = pad.addComponent<UiRect>();
        // Both anchors sit at the zero corner, so positions count from there: 200 + 1400 * 0 = 200
        // and 200 + 1400 * 1 = 1600, the two points touched below.
        rect.setAnchors(Vec2(0), Vec2(0));
        rect.setSizeDelta(Vec2(200));
        rect.setAnchoredPosition(Vec2(200 + 1400 * i, 200));
        pad.addComponent<Image>();
        pads[i] = &pad.addComponent<Holds>();
    }
    // The four numbers are the finger, its phase and the position. Phase 0 puts the finger down
    // and phase 3, used further on, lifts it.
    session->give({InputEvent::Touch, 0, {}, 0, 0, 200, 200});
    session->give({InputEvent::Touch, 0, {}, 1, 0, 1600, 200});
    session->stepFrame();
    EXPECT_EQ(world().input().touchCount(), 2);
    EXPECT_EQ(pads[0]->down, 1);
    EXPECT_EQ(pads[1]->down, 1);
    // The first finger lifts while the second still holds.
    session->give({InputEvent::Touch, 0, {}, 0, 3, 200, 200});
    // Neither of these frames brings an event for the second finger, so its hold has to last
    // without one.
    session->stepFrame();
    session->stepFrame();
    EXPECT_EQ(pads[0]->up, 1);
    EXPECT_EQ(pads[1]->up, 0);
    EXPECT_NE(world().system<UiSystem>()->pointer(1), nullptr);
    session->give({InputEvent::Touch, 0, {}, 1, 3, 1600, 200});
    session->stepFrame();
    EXPECT_EQ(pads[1]->up, 1);
}

TEST_F(ScreenInput, CursorRequestsArePrintedInThePlayLogWhenTheyChangeTheCursor) {
    std::vector<std::string> lines;
    PlayObserver observer(*session, [&](const std::string& l) { lines.push_back(l); });
    session->onFrame([&] { observer.afterFrame(); });
    ScreenSystem& screen = screenOf(world());
    // The first two requests each change the cursor within one frame, and both are printed, not
    // just the state the frame ends with.
    screen.lockCursor(true);
    screen.showCursor(false);
    screen.lockCursor(true);  // no change: not printed
    session->stepFrame();
    screen.lockCursor(false);
    session->stepFrame();
    std::vector<std::string> cursor;
    for (const std::string& l : lines)
        if (l.find("cursor ") != std::string::npos) cursor.push_back(l.substr(l.find("cursor ")));
    EXPECT_EQ(cursor, (std::vector<std::string>{"cursor locked, shown", "cursor locked, hidden", "cursor free, hidden"}));
    ASSERT_EQ(screen.cursorChanges().size(), 3u);
    // The unlock was requested before the last stepFrame, so its frame is one less than the count
    // now.
    EXPECT_EQ(screen.cursorChanges()[2].frame, world().frameCount() - 1);
}

}  // namespace
