// The screen service components read: its size and density (fixed headless, settable, bad values refused) and the
// cursor requests, kept when they change the cursor.
#include "platform/core/screen.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

TEST(Screen, HeadlessDefaultsAndRefusedValues) {
    World world;
    ScreenSystem& screen = screenOf(world);
    EXPECT_EQ(&screenOf(world), &screen) << "one screen per world";
    EXPECT_EQ(screen.width(), 1920);
    EXPECT_EQ(screen.height(), 1080);
    EXPECT_FLOAT_EQ(screen.dpi(), 160);
    // Later checks compare against this starting value, so they don't depend on what number a new
    // screen begins with.
    const std::uint64_t revision = screen.sizeRevision();
    screen.setSize(1280, 720);
    EXPECT_EQ(screen.sizeRevision(), revision + 1);
    screen.setSize(1280, 720);
    EXPECT_EQ(screen.sizeRevision(), revision + 1) << "the same size is no change";
    // Checked before the bad values are passed, so the later match must come from them.
    EXPECT_FALSE(world.log().contains("refused"));
    screen.setSize(0, 720);
    // One bad dimension refuses the whole call.
    screen.setSize(1280, -1);
    screen.setDpi(0);
    // NaN compares false with everything, so a plain "dpi <= 0" test would let it through.
    screen.setDpi(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(screen.width(), 1280);
    EXPECT_EQ(screen.height(), 720);
    EXPECT_FLOAT_EQ(screen.dpi(), 160);
    EXPECT_TRUE(world.log().contains("refused"));
    screen.setDpi(420);
    EXPECT_FLOAT_EQ(screen.dpi(), 420);
}

TEST(Screen, CursorRequestsAreKeptWhenTheyChangeTheCursor) {
    World world;
    ScreenSystem& screen = screenOf(world);
    EXPECT_FALSE(screen.cursorLocked());
    EXPECT_TRUE(screen.cursorVisible());
    // These two ask for the state the cursor already has, so they leave no entry.
    screen.lockCursor(false);
    screen.showCursor(true);
    EXPECT_TRUE(screen.cursorChanges().empty());
    world.stepFrames(3, 1.0f / 60);
    screen.lockCursor(true);
    screen.showCursor(false);
    world.stepFrames(1, 1.0f / 60);
    screen.showCursor(true);
    EXPECT_TRUE(screen.cursorLocked());
    EXPECT_TRUE(screen.cursorVisible());
    // Each entry holds the frame, then locked, then visible, as they stand after the request.
    // Three frames had run before the first two requests and a fourth before the last.
    EXPECT_EQ(screen.cursorChanges(), (std::vector<CursorChange>{{3, true, true}, {3, true, false}, {4, true, true}}));
}

}  // namespace
