/*
 * Checks how a UiRect turns anchors, pivot, size and offset into a rectangle on the screen, and
 * how that rectangle and the object's transform stay in agreement. The tests change one side,
 * through the setters, the transform, the parent or the screen size, and read the other side back
 * at once, with no step between. Positions are in screen units from the bottom-left corner and
 * refer to the pivot. The last tests cover a rect with no canvas above it and one whose fields are
 * written directly, before its object becomes active.
 */
#include "ui_test_support.h"
#include "platform/scene/field_json.h"

#include <gtest/gtest.h>

using namespace mg;
using namespace mg::test;

namespace {

// Allows 0.001 on each axis, since the layout works in floats and rounding may leave a small
// remainder.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

struct AnchorCase {
    const char* name;
    RectLayout layout;
    Vec2 anchoredPosition;
    Vec2 expectedMin;
    Vec2 expectedMax;
};

class Layout : public UiWorld {};

TEST_F(Layout, AnchorsPivotAndSizeDeltaPlaceTheRectangleOnA1920x1080Screen) {
    // The size is the span between the anchors plus sizeDelta, and the pivot sits at its own
    // fraction of that span, shifted by anchoredPosition. For the middle half, the anchors span x
    // 480 to 1440 at y 540, so the size is 960 by 60; the pivot lies at (960, 640), which gives y
    // 610 to 670.
    const AnchorCase cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}}, {0, 0}, {860, 490}, {1060, 590}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {100, 50}}, {10, 20}, {10, 20}, {110, 70}},
        {"top-right corner, inset", {{1, 1}, {1, 1}, {1, 1}, {100, 100}}, {-50, -50}, {1770, 930}, {1870, 1030}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}}, {0, 0}, {10, 20}, {1910, 1060}},
        {"stretched across", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 100}}, {0, 0}, {0, 490}, {1920, 590}},
        {"middle half, moved up", {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 60}}, {0, 100}, {480, 610}, {1440, 670}},
        {"pivot at the top edge", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {300, 80}}, {0, 0}, {810, 1000}, {1110, 1080}},
    };
    GameObject& c = canvas();
    for (const AnchorCase& k : cases) {
        GameObject& o = world.createObject(k.name, &c);
        UiRect& r = o.addComponent<UiRect>();
        r.setAnchors(k.layout.anchorMin, k.layout.anchorMax);
        r.setPivot(k.layout.pivot);
        r.setSizeDelta(k.layout.sizeDelta);
        r.setAnchoredPosition(k.anchoredPosition);
        const auto rect = r.screenRect();
        // Stops the test on an empty result, because the next lines dereference it.
        ASSERT_TRUE(rect) << k.name;
        expectNear(rect->min, k.expectedMin, k.name);
        expectNear(rect->max, k.expectedMax, k.name);
    }
}

TEST_F(Layout, ChildRectanglesFollowTheirParentsRectangle) {
    GameObject& c = canvas();
    GameObject& bar = world.createObject("Bar", &c);
    UiRect& barRect = bar.addComponent<UiRect>();
    barRect.setAnchors({0, 0}, {1, 0});
    barRect.setPivot({0.5f, 0});
    barRect.setSizeDelta({0, 200});  // a strip along the bottom, 200 high
    GameObject& icon = world.createObject("Icon", &bar);
    UiRect& iconRect = icon.addComponent<UiRect>();
    iconRect.setAnchors({1, 0.5f}, {1, 0.5f});
    iconRect.setPivot({1, 0.5f});
    iconRect.setSizeDelta({64, 64});
    // The anchor is the middle of the strip's right edge, (1920, 100). The icon's right edge lies
    // 16 to the left of it, at 1904, and a height of 64 centred on 100 gives y 68 to 132.
    iconRect.setAnchoredPosition({-16, 0});
    const auto rect = iconRect.screenRect();
    ASSERT_TRUE(rect);
    expectNear(rect->min, {1840, 68}, "icon at the strip's right end");
    expectNear(rect->max, {1904, 132}, "icon at the strip's right end");

    barRect.setSizeDelta({-400, 200});  // narrower strip: the right-anchored icon moves in with its edge
    // The strip is now 1520 wide and still centred on 960, so its right edge is at 1720, and 1720
    // - 16 = 1704.
    expectNear(iconRect.screenRect()->max, {1704, 132}, "after the strip shrank");
}

TEST_F(Layout, WorldPositionIsTheScreenPositionOfThePivot) {
    GameObject& c = canvas();
    GameObject& p = panel(c, "Panel", {300, -100}, {400, 400});
    GameObject& item = panel(p, "Item", {50, 60}, {20, 20});
    expectNear(Vec2(p.position()), {1260, 440}, "panel");
    expectNear(Vec2(item.position()), {1310, 500}, "item");
    expectNear(*item.getComponent<UiRect>()->screenPosition(), {1310, 500}, "item pivot");
}

TEST_F(Layout, MovingTheTransformMovesTheRectangleAndItsAnchoredPosition) {
    GameObject& c = canvas();
    GameObject& p = panel(c, "Panel", {300, -100}, {400, 400});
    GameObject& item = panel(p, "Item", {0, 0}, {20, 20});
    UiRect& r = *item.getComponent<UiRect>();

    item.setPosition(Vec3(100, 200, 0));  // as a drag places an item under the finger
    expectNear(*r.screenPosition(), {100, 200}, "pivot after the move");
    // The offset is measured from the panel's centre at (1260, 440), which gives (-1160, -240): a
    // move of the transform is carried back into the layout value.
    expectNear(r.anchoredPosition(), {100 - 1260, 200 - 440}, "anchored position read back");

    r.setAnchoredPosition({10, 0});
    expectNear(Vec2(item.position()), {1270, 440}, "transform after setAnchoredPosition");
}

TEST_F(Layout, ReparentingKeepsTheScreenPlaceAndLocalZeroCentresOnTheNewParent) {
    GameObject& c = canvas();
    GameObject& shelf = panel(c, "Shelf", {-500, 0}, {300, 300});
    GameObject& slot = panel(c, "Slot", {500, 200}, {120, 120});
    GameObject& item = panel(shelf, "Item", {40, 40}, {50, 50});
    const Vec2 before = *item.getComponent<UiRect>()->screenPosition();

    item.setParent(&slot);
    // A change of parent alone leaves the item at (500, 580) on the screen; bringing it to the
    // slot takes the separate call below.
    expectNear(*item.getComponent<UiRect>()->screenPosition(), before, "kept where it was");

    item.setLocalPosition(Vec3(0));
    expectNear(*item.getComponent<UiRect>()->screenPosition(), {1460, 740}, "centred on the slot");
    expectNear(item.getComponent<UiRect>()->anchoredPosition(), {0, 0}, "anchored on the slot's centre");
}

TEST_F(Layout, RotationAndScaleTurnTheRectangleOnScreen) {
    GameObject& c = canvas();
    GameObject& needle = image(c, "Needle", {0, 0}, {200, 20});
    UiRect& r = *needle.getComponent<UiRect>();
    r.setRotation(90);
    EXPECT_NEAR(r.rotation(), 90.0f, 1e-4f);
    // Once turned, the needle covers x 950 to 970 and y 440 to 640.
    EXPECT_TRUE(r.containsScreenPoint({960, 630})) << "90 up along the turned needle";
    EXPECT_FALSE(r.containsScreenPoint({1050, 540})) << "90 right is outside once turned";
    const auto bounds = r.screenRect();
    expectNear(bounds->size(), {20, 200}, "bounds of the turned needle");

    // The scale acts along the needle's own x, which now points up, so the bounds grow in height
    // from 200 to 400.
    needle.setLocalScale(Vec3(2, 1, 1));
    expectNear(r.screenRect()->size(), {20, 400}, "scaled along its own x");
    EXPECT_NEAR(r.size().x, 200.0f, 1e-4f) << "its own size is not scaled";
}

TEST_F(Layout, ScreenSizeChangeMovesAnchoredObjects) {
    GameObject& c = canvas();
    GameObject& corner = world.createObject("Corner", &c);
    UiRect& r = corner.addComponent<UiRect>();
    r.setAnchors({1, 1}, {1, 1});
    r.setPivot({1, 1});
    r.setSizeDelta({100, 100});
    corner.setActive(false);  // inactive objects are laid out too

    ui.setScreenSize({1280, 720});
    EXPECT_EQ(ui.screenSize(), Vec2(1280, 720));
    expectNear(Vec2(corner.position()), {1280, 720}, "top-right corner of the smaller screen");

    // A size with a zero side is refused with a log entry, and the earlier size stays in force.
    ui.setScreenSize({0, 720});
    EXPECT_TRUE(world.log().contains("UI screen size 0x720 refused"));
    EXPECT_EQ(ui.screenSize(), Vec2(1280, 720));
}

TEST_F(Layout, ObjectsOutsideACanvasHaveNoScreenPlace) {
    GameObject& loose = world.createObject("Loose");
    UiRect& r = loose.addComponent<UiRect>();
    EXPECT_FALSE(r.screenRect());
    r.setScreenPosition({10, 10});
    EXPECT_TRUE(world.log().contains("setScreenPosition needs the object below a canvas"));
}

// A component that reads its object's position when it is created, before the UiRect that follows it on the same
// object has run: the canvas lays out the whole tree first.
class RestPosition : public Component {
public:
    // Starts at a value the test does not expect, so a hook that did not run cannot pass.
    Vec3 rest{-1};
    void onCreated() override { rest = gameObject().position(); }
};

// readField takes a context that can look up objects by id; the three fields read below are plain
// number pairs, so the lookups can stay this small.
class TestIds : public FieldContext {
public:
    GameObject* objectById(std::string_view id) override { return id == "knob" ? knob : nullptr; }
    Component* componentById(std::string_view, const ClassInfo&) override { return nullptr; }
    std::string idOf(const GameObject*) override { return {}; }
    std::string idOf(const Component*) override { return {}; }
    GameObject* knob = nullptr;
};

TEST_F(Layout, AuthoredAnchoredPositionIsOnTheTransformBeforeComponentsAreCreated) {
    GameObject& root = world.createObject("Level");
    // Holds back the creation of the components below until their fields are filled in;
    // setActive(true) then sets it off for the whole tree.
    root.setActive(false);
    GameObject& c = world.createObject("HUD", &root);
    c.addComponent<Canvas>();
    GameObject& knob = world.createObject("Knob", &c);
    auto& rest = knob.addComponent<RestPosition>();
    auto& rect = knob.addComponent<UiRect>();
    // As the scene loader writes fields: straight into the component, no setters.
    TestIds ids;
    const ClassInfo& info = rect.classInfo();
    readField(*info.field("anchorMin"), &rect, Json::parse("[0, 0]"), ids);
    readField(*info.field("anchorMax"), &rect, Json::parse("[0, 0]"), ids);
    readField(*info.field("anchoredPosition"), &rect, Json::parse("[250, 200]"), ids);

    root.setActive(true);
    // With both anchors at the bottom-left corner, the anchored position is the screen position
    // itself.
    EXPECT_EQ(Vec2(rest.rest), Vec2(250, 200));
}

}  // namespace
