// Canvases laid out at a reference resolution and drawn scaled to the screen: the scale of each mode, the layout
// and world positions on a scaled canvas, hit tests on the scaled rectangles, and a new screen size taken up at the
// next frame.
#include "platform/core/screen.h"
#include "ui_test_support.h"

using namespace mg;
using namespace mg::test;

namespace {

TEST(CanvasScale, EachModeOnEachScreen) {
    struct Case {
        const char* what;
        CanvasScaling scaling;
        Vec2 screen;
        float scale;
    };
    CanvasScaling expand;  // the default
    CanvasScaling width{CanvasScaleMode::ScaleWithScreenSize, Vec2(1920, 1080), ScreenMatchMode::MatchWidthOrHeight, 0, 1};
    CanvasScaling height = width;
    height.matchWidthOrHeight = 1;
    CanvasScaling half = width;
    half.matchWidthOrHeight = 0.5f;
    CanvasScaling shrink = width;
    shrink.match = ScreenMatchMode::Shrink;
    CanvasScaling constant{CanvasScaleMode::ConstantPixelSize, Vec2(1920, 1080), ScreenMatchMode::Expand, 0, 2};
    CanvasScaling broken = expand;
    broken.referenceResolution = Vec2(0, 1080);
    const Case cases[] = {
        {"expand, reference size", expand, Vec2(1920, 1080), 1},
        {"expand, smaller window", expand, Vec2(1280, 720), 2.0f / 3},
        {"expand, wide phone: the height rules", expand, Vec2(2400, 1080), 1},
        {"expand, 4:3 tablet: the width rules", expand, Vec2(1024, 768), 1024.0f / 1920},
        {"match width on the phone", width, Vec2(2400, 1080), 1.25f},
        {"match height on the phone", height, Vec2(2400, 1080), 1},
        {"halfway, in log space", half, Vec2(2400, 1080), std::sqrt(1.25f)},
        {"shrink on the phone", shrink, Vec2(2400, 1080), 1.25f},
        {"constant pixel size", constant, Vec2(1280, 720), 2},
        {"a reference of no width", broken, Vec2(1280, 720), 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(canvasScale(c.scaling, c.screen), c.scale, 1e-5) << c.what;
}

class ScaledCanvas : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        ui.setScreenSize(Vec2(1280, 720));
    }
};

TEST_F(ScaledCanvas, ALayoutOfTheReferenceSizeIsDrawnAtTheScreensScale) {
    GameObject& c = canvas();
    // 300 × 100 at the top-right corner, 40 in from both edges, in reference units.
    GameObject& corner = image(c, "Corner", Vec2(-40, -40), Vec2(300, 100));
    UiRect& rect = *corner.getComponent<UiRect>();
    rect.setAnchors(Vec2(1), Vec2(1));
    rect.setPivot(Vec2(1));
    const ScreenBounds b = *rect.screenRect();
    EXPECT_NEAR(b.max.x, 1280 - 40 * 2.0f / 3, 1e-3);
    EXPECT_NEAR(b.max.y, 720 - 40 * 2.0f / 3, 1e-3);
    EXPECT_NEAR(b.size().x, 200, 1e-3);
    EXPECT_NEAR(b.size().y, 100 * 2.0f / 3, 1e-3);
    // The world position of a UI object is still its pivot's screen position, and moving it there keeps it there.
    EXPECT_NEAR(corner.position().x, b.max.x, 1e-3);
    corner.setPosition(Vec3(640, 360, 0));
    EXPECT_NEAR(rect.screenPosition()->x, 640, 1e-3);
    EXPECT_NEAR(rect.screenPosition()->y, 360, 1e-3);
    // Drawn at the same place and size, with its scale for the text sizes.
    const std::vector<UiDrawItem> items = ui.drawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].scale, 2.0f / 3, 1e-5);
    EXPECT_NEAR(items[0].corners[2].x - items[0].corners[0].x, 200, 1e-3);
}

TEST_F(ScaledCanvas, TapsHitTheScaledRectangle) {
    GameObject& c = canvas();
    Button& b = button(c, "Go", Vec2(600, 0));  // 200 × 80, right of the centre: 400 px on this screen
    int clicks = 0;
    b.onClick.addListener(b, [&] { ++clicks; });
    EXPECT_EQ(ui.raycast(Vec2(640 + 400, 360)), &b.gameObject());
    EXPECT_EQ(ui.raycast(Vec2(640 + 400 + 60, 360)), &b.gameObject()) << "inside the scaled half width of 66.7";
    EXPECT_EQ(ui.raycast(Vec2(640 + 400 + 70, 360)), nullptr) << "outside it, though inside the authored 100";
    EXPECT_EQ(ui.raycast(Vec2(640 + 600, 360)), nullptr) << "where it would sit unscaled";
    ui.tapAt(Vec2(640 + 400, 360 + 20));
    step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScaledCanvas, AConstantPixelCanvasKeepsItsPixels) {
    GameObject& c = canvas();
    c.getComponent<Canvas>()->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    GameObject& box = image(c, "Box", Vec2(0), Vec2(300, 100));
    EXPECT_NEAR(box.getComponent<UiRect>()->screenRect()->size().x, 300, 1e-3);
    EXPECT_EQ(c.localScale(), Vec3(1));
}

TEST_F(ScaledCanvas, ANewScreenSizeIsTakenUpByTheNextFrame) {
    GameObject& c = canvas();
    GameObject& box = image(c, "Box", Vec2(300, 0), Vec2(100, 100));
    EXPECT_NEAR(box.position().x, 640 + 200, 1e-3);
    // Set on the screen service itself (as the window or a test would), not through the UI.
    screenOf(world).setSize(2400, 1080);
    step();
    EXPECT_NEAR(box.position().x, 1200 + 300, 1e-3);
    EXPECT_EQ(c.position(), Vec3(1200, 540, 0));
    EXPECT_EQ(ui.screenSize(), Vec2(2400, 1080));
}

}  // namespace
