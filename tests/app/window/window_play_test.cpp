// The window against a real display: clicks and keys reach the game through the session, screenshots show the
// sky, the lit scene and the UI where the game put them.
#include "app/runner/script_player.h"
#include "app/window/game_window.h"
#include "app/window/scene_view.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "app/window/debug_overlay_model.h"
#include "platform/store/current_settings.h"
#include "platform/store/store_system.h"
#include "platform/store/player_preferences.h"
#include "window_test_support.h"

#include <sqlite3.h>

#include <gmock/gmock.h>

#include <algorithm>

using namespace mg;
using namespace mg::test;

namespace {

constexpr Rgb kRed{255, 0, 0};

class WindowInput : public WindowTest {};

// One press position and the number of clicks the button's listener must have counted after the
// press and release there.
struct ClickCase {
    const char* name;
    Vec2 at;  // UI pixels
    int clicks;
};
// GoogleTest finds PrintTo by argument lookup and uses it when it prints a parameter, so a failure
// names the case instead of dumping the struct's bytes.
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class ClickOnButton : public WindowTest, public ::testing::WithParamInterface<ClickCase> {};

// The button spans x 200 to 400 and y 100 to 180, with y counted upwards from the bottom of the
// window. The cases probe just inside and just outside that rectangle.
TEST_P(ClickOnButton, ReachesTheButtonOnlyWhenOverIt) {
    MG_REQUIRE_DISPLAY();
    GameObject& hud = canvas();
    Button& b = button(hud, "Play", {200, 100}, {200, 80});
    int clicks = 0;
    b.onClick.addListener(b, [&] { ++clicks; });
    const Vec2 at = GetParam().at;
    // Events pushed in the callback of frame 2 are read by the following step, so the session logs
    // them in frame 3. The motion goes in ahead of the press so that the pointer is already at the
    // spot when the button goes down.
    atFrame(2, [&] {
        pushMouse(SDL_MOUSEMOTION, at);
        pushMouse(SDL_MOUSEBUTTONDOWN, at);
    });
    // The release comes one frame after the press, so down and up fall into separate frames of the
    // log.
    atFrame(3, [&] { pushMouse(SDL_MOUSEBUTTONUP, at); });
    ASSERT_EQ(play(8), 0);
    EXPECT_EQ(clicks, GetParam().clicks);
    // The click went through the session: it is in the input log, pressed in frame 3 and released in frame 4.
    std::vector<std::pair<std::int64_t, float>> buttons;
    // Motion events are in the same log, so they are filtered out here. The field b holds 1 for a
    // press and 0 for a release.
    for (const InputEvent& e : session->inputLog())
        if (e.kind == InputEvent::MouseButton) buttons.emplace_back(e.frame, e.b);
    // ElementsAre also fixes the length, so a doubled or lost event fails. The int64 and float
    // literals match the pair type of the vector.
    EXPECT_THAT(buttons, ::testing::ElementsAre(std::make_pair(std::int64_t{3}, 1.0f), std::make_pair(std::int64_t{4}, 0.0f)));
}

// (205, 105) is 5 pixels inside the lower left corner, (300, 185) is 5 above the top edge at 180,
// and (150, 140) is 50 short of the left edge at 200. The lambda makes the name part of the test's
// name, so it must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Window, ClickOnButton,
                         ::testing::Values(ClickCase{"centre", {300, 140}, 1}, ClickCase{"nearCorner", {205, 105}, 1},
                                           ClickCase{"justAbove", {300, 185}, 0}, ClickCase{"left", {150, 140}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both keys go through the same SDL queue; the test shows which of them is passed on to the game
// and which one the window uses itself.
TEST_F(WindowInput, EscapeIsTheGamesBackKeyAndTheWindowKeysStayWithTheWindow) {
    MG_REQUIRE_DISPLAY();
    atFrame(2, [&] {
        pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
        pushKey(SDL_KEYDOWN, SDLK_F1);
    });
    bool escapeSeen = false;
    // The key was pushed in frame 2, and this callback of frame 3 runs after the input of its
    // frame was taken in, so the press is already readable.
    atFrame(3, [&] { escapeSeen = world().input().getKeyDown("escape"); });
    atFrame(4, [&] {
        pushKey(SDL_KEYUP, SDLK_ESCAPE);
        pushKey(SDL_KEYUP, SDLK_F1);
    });
    auto shot = shoot(8);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(escapeSeen) << "the key pressed in frame 3 reads as pressed in that frame";
    std::vector<std::string> keys;
    for (const InputEvent& e : session->inputLog())
        if (e.kind == InputEvent::KeyDown || e.kind == InputEvent::KeyUp)
            keys.push_back(std::to_string(e.frame) + (e.kind == InputEvent::KeyDown ? " down " : " up ") + e.name);
    // The list is exact, so it also proves that F1 left no trace in the session's log.
    EXPECT_THAT(keys, ::testing::ElementsAre("3 down escape", "5 up escape"));
    // F1 opened the inspector: a dark panel over the left of the sky, which still shows on the right.
    const Rgb sky = rgbOf(kDefaultSky);
    EXPECT_LT(shot->at(100, 40).brightness(), sky.brightness() - 60) << shot->at(100, 40);
    EXPECT_TRUE(shot->at(600, 40).near(sky)) << shot->at(600, 40);
}

TEST_F(WindowInput, InspectorListsTheObjectsAndTheWheelScrollsIt) {
    MG_REQUIRE_DISPLAY();
    GameObject& root = world().createObject("Level");
    // With the root this makes 41 objects, enough lines to fill the panel and leave more to scroll
    // to.
    for (int i = 0; i < 40; ++i) world().createObject("Prop" + std::to_string(i), &root);
    atFrame(1, [&] { pushKey(SDL_KEYDOWN, SDLK_F1); });
    atFrame(2, [&] { pushKey(SDL_KEYUP, SDLK_F1); });
    // The inspector is the window's own: both pictures come from one play, the first read back at frame 4.
    const auto openedFile = dir / "opened.png";
    // The hook runs after a frame is drawn, while its picture can still be read back. Frame 4 lies
    // after the F1 press and before the wheel turn of frame 5, so this is the unscrolled list.
    options.onDrawn = [&](std::int64_t frame) {
        std::string error;
        if (frame == 4) {
            EXPECT_TRUE(writeScreenshot(openedFile.string(), {640, 360}, error)) << error;
        }
    };
    atFrame(5, [&] {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        // A negative y scrolls down. Forty notches in one event are meant to run past the end of
        // the list, so the panel stops at its last lines.
        wheel.wheel.y = -40;
        SDL_PushEvent(&wheel);
    });
    auto scrolled = shoot(8);
    ASSERT_TRUE(scrolled);
    auto opened = Picture::load(openedFile);
    ASSERT_TRUE(opened);
    // The threshold picks out the light glyphs and leaves out the dark panel behind them.
    auto light = [](const Rgb& c) { return c.brightness() > 500; };
    const int textPixels = opened->count({0, 0}, {460, 360}, light);
    EXPECT_GT(textPixels, 1500) << "lines of text in the panel";
    // Scrolled to the end the panel shows fewer lines: the list ends part way down.
    EXPECT_LT(scrolled->count({0, 0}, {460, 360}, light), textPixels / 2);
    // UI y grows upwards, so 300 to 360 is the strip along the top of the 360 pixel high window.
    EXPECT_GT(scrolled->count({0, 300}, {460, 360}, light), 50) << "the last lines show at the top";
}

TEST_F(WindowInput, UiScreenSizeFollowsTheWindow) {
    MG_REQUIRE_DISPLAY();
    options.width = 800;
    options.height = 450;
    Vec2 atStart{}, afterResize{};
    // The window exists just while the play runs, so its size is read and changed from inside a
    // frame. The value taken in frame 1 shows that the UI starts at the asked size.
    atFrame(1, [&] {
        atStart = ui().screenSize();
        // The current GL window is the one the play opened on this thread, which spares the test a
        // handle of its own.
        SDL_Window* w = SDL_GL_GetCurrentWindow();
        SDL_SetWindowSize(w, 500, 400);
    });
    // A window system may carry out a resize some time after the call, so the play goes on for
    // many frames before the new size is checked.
    ASSERT_EQ(play(30), 0);
    afterResize = ui().screenSize();
    EXPECT_EQ(atStart, Vec2(800, 450));
    EXPECT_EQ(afterResize, Vec2(500, 400));
}

// ---- what the screenshots show ----

class WindowPicture : public WindowTest {};

TEST_F(WindowPicture, ImageOfPureRedShowsAtItsRectangle) {
    MG_REQUIRE_DISPLAY();
    GameObject& hud = canvas();
    image(hud, "Red", {40, 30}, {200, 100}, {1, 0, 0, 1});
    auto shot = shoot(3);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 640);
    ASSERT_EQ(shot->height(), 360);
    // The image covers x 40 to 240 and y 30 to 130. The first point is one pixel inside the lower
    // left corner, the last two pixels inside the upper right one.
    for (Vec2 inside : {Vec2(41, 31), Vec2(140, 80), Vec2(238, 128)}) EXPECT_TRUE(shot->at(inside.x, inside.y).near(kRed)) << inside.x << "," << inside.y;
    // Outside, and at the mirrored place (a picture upside down would show it there).
    for (Vec2 outside : {Vec2(38, 80), Vec2(140, 132), Vec2(140, 280), Vec2(400, 80)})
        EXPECT_FALSE(shot->at(outside.x, outside.y).near(kRed)) << outside.x << "," << outside.y;
}

// A canvas authored for 1920×1080 in the 640×360 window is drawn at a third: a 300×100 panel standing 60 in from the
// bottom-right corner shows as 100×33 pixels 20 in from it.
TEST_F(WindowPicture, AScaledCanvasDrawsItsReferenceLayoutAtTheWindowsScale) {
    MG_REQUIRE_DISPLAY();
    GameObject& hud = world().createObject("ScaledHud");
    // No reference size is set here, so the 1920×1080 layout comes from the component's own
    // defaults.
    hud.addComponent<Canvas>();
    GameObject& panel = world().createObject("Corner", &hud);
    UiRect& rect = panel.addComponent<UiRect>();
    // Both anchors and the pivot sit at the bottom-right corner, so the anchored position is the
    // distance between the canvas's corner and the panel's own. Another pivot would shift the
    // panel by part of its size.
    rect.setAnchors(Vec2(1, 0), Vec2(1, 0));
    rect.setPivot(Vec2(1, 0));
    rect.setSizeDelta(Vec2(300, 100));
    rect.setAnchoredPosition(Vec2(-60, 60));
    panel.addComponent<Image>().color = {1, 0, 0, 1};
    auto shot = shoot(3);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 640);
    // At a third, the right edge is 640 - 20 = 620 and the left one 520, while y runs from 20 to
    // about 53.3. The outer two points are 1.5 to 2 pixels inside these edges.
    for (Vec2 inside : {Vec2(521.5f, 21.5f), Vec2(570, 37), Vec2(618.5f, 51.5f)})
        EXPECT_TRUE(shot->at(inside.x, inside.y).near(kRed)) << inside.x << "," << inside.y;
    // Where the unscaled layout would put it, and just outside the scaled rectangle.
    for (Vec2 outside : {Vec2(400, 100), Vec2(510, 37), Vec2(570, 56), Vec2(625, 37)})
        EXPECT_FALSE(shot->at(outside.x, outside.y).near(kRed)) << outside.x << "," << outside.y;
}

// Says whether a skybox material is set and which colour must then fill the window.
struct SkyCase {
    const char* name;
    bool skybox;
    Color expected;
};
void PrintTo(const SkyCase& c, std::ostream* out) { *out << c.name; }

class SkyColour : public WindowTest, public ::testing::WithParamInterface<SkyCase> {};

TEST_P(SkyColour, FillsTheBackground) {
    MG_REQUIRE_DISPLAY();
    Camera& cam = camera({0, 1, -10}, {0, 0, 0});
    // The clear colour is set in both cases, so the skybox case also shows that the skybox
    // material wins over it.
    cam.clearColor = {0.1f, 0.8f, 0.3f, 1};
    if (GetParam().skybox) {
        // The material is defined under its name first, since the skybox refers to it by that
        // name.
        materialsOf(world()).define("TestSky", {0.9f, 0.5f, 0.1f, 1});
        setSkybox(world(), MaterialRef("TestSky"));
    }
    auto shot = shoot(2);
    ASSERT_TRUE(shot);
    const Rgb want = rgbOf(GetParam().expected);
    // The points include both bottom corners, the centre and a spot on the top row, so a
    // background that covers just part of the window fails.
    for (Vec2 p : {Vec2(0, 0), Vec2(639, 0), Vec2(320, 180), Vec2(10, 359), Vec2(500, 300)})
        EXPECT_TRUE(shot->at(p.x, p.y).near(want)) << p.x << "," << p.y << ": " << shot->at(p.x, p.y) << " want " << want;
}

// The expected colours repeat the ones set in the test body, so the two places must change
// together.
INSTANTIATE_TEST_SUITE_P(Window, SkyColour,
                         ::testing::Values(SkyCase{"skyboxMaterial", true, {0.9f, 0.5f, 0.1f, 1}},
                                           SkyCase{"cameraClearColour", false, {0.1f, 0.8f, 0.3f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where a world point lands in the picture (UI pixels), by the camera's own matrices.
Vec2 onScreen(const Camera& cam, Vec3 point, Vec2 screen) {
    const GameObject& o = cam.gameObject();
    // The matrices apply from right to left: world to camera, then camera to clip space. The
    // aspect ratio must be that of the picture, 640 / 360 here, or x lands in the wrong place.
    const Vec4 clip = projectionMatrix(cam, screen.x / screen.y) * viewMatrix(o.position(), o.rotation()) * Vec4(point, 1);
    // The perspective divide needs a point in front of the camera: w is zero in the camera's plane
    // and negative behind it, which would give a meaningless position.
    const Vec2 ndc = Vec2(clip) / clip.w;
    // Maps -1..1 to 0..1 and then to pixels, so (0, 0) lands at (320, 180) in a 640×360 picture.
    // Both spaces have y upwards, so nothing is flipped.
    return (ndc * 0.5f + 0.5f) * screen;
}

struct LightCase {
    const char* name;
    bool sceneLight;  // a directional light pointing straight down, else the window's default light
};
void PrintTo(const LightCase& c, std::ostream* out) { *out << c.name; }

class LitBox : public WindowTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LitBox, WhiteBoxLitFromAboveIsBrighterOnTopThanOnItsSide) {
    MG_REQUIRE_DISPLAY();
    // From above and in front, tilted down by 35 degrees, the camera sees the top and the front
    // face of the box together, so one picture serves for both.
    const Camera& cam = camera({0, 2.5f, -3}, {35, 0, 0});
    mesh("Box", "box", {0, 0, 0}, {1, 1, 1, 1});
    // Both cases must pass the same checks, so the default light has to come from above as well.
    if (GetParam().sceneLight) {
        GameObject& sun = world().createObject("Sun");
        sun.setEulerAngles({90, 0, 0});
        sun.addComponent<Light>();
    }
    auto shot = shoot(2);
    ASSERT_TRUE(shot);
    const Vec2 screen(640, 360);
    // The box reaches 0.5 from its centre: y = 0.5 lies on its top face, z = -0.5 on its front
    // face, and x = 1.5 is a full unit beyond its side.
    const Vec2 top = onScreen(cam, {0, 0.5f, 0.1f}, screen);
    const Vec2 front = onScreen(cam, {0, -0.1f, -0.5f}, screen);
    const Vec2 beside = onScreen(cam, {1.5f, 0, 0}, screen);
    const Rgb t = shot->at(top.x, top.y), f = shot->at(front.x, front.y);
    EXPECT_GT(t.brightness(), f.brightness() + 150) << "top " << t << ", front " << f;
    // Comparing a colour with a grey made of its own red value, within 2, tests for a colour cast
    // without fixing how bright the face is.
    EXPECT_TRUE(t.near({t.r, t.r, t.r}, 2) && f.near({f.r, f.r, f.r}, 2)) << "a white box lit by white light stays grey";
    EXPECT_GT(f.brightness(), 3 * 40) << "the side gets the ambient share, it is not black";
    EXPECT_TRUE(shot->at(beside.x, beside.y).near(rgbOf(kDefaultSky))) << "beside the box the sky shows";
}

INSTANTIATE_TEST_SUITE_P(Window, LitBox, ::testing::Values(LightCase{"defaultLight", false}, LightCase{"sceneLight", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowPicture, OpenGlEsDrawsTheSameSceneAndUi) {
    MG_REQUIRE_DISPLAY();
    // The options are read when the play opens its window, so the dialect must be chosen before
    // shoot.
    options.openGlEs = true;
    const Camera& cam = camera({0, 2.5f, -3}, {35, 0, 0});
    mesh("Box", "box", {0, 0, 0}, {1, 1, 1, 1});
    image(canvas(), "Red", {40, 30}, {100, 50}, {1, 0, 0, 1});
    auto shot = shoot(2);
    ASSERT_TRUE(shot);
    // The picture alone can't tell the two dialects apart, because both should draw the same. The
    // log line proves which context was created.
    EXPECT_TRUE(world().log().contains("window: OpenGL ES 3.0")) << "the phone's dialect was the one used";
    // The image covers x 40 to 140 and y 30 to 80, so this is its centre.
    EXPECT_TRUE(shot->at(90, 55).near(kRed));
    const Vec2 top = onScreen(cam, {0, 0.5f, 0.1f}, {640, 360}), front = onScreen(cam, {0, -0.1f, -0.5f}, {640, 360});
    EXPECT_GT(shot->at(top.x, top.y).brightness(), shot->at(front.x, front.y).brightness() + 150);
}

TEST_F(WindowPicture, ColouredMaterialKeepsItsHueAndTexturedOneShowsTwoColours) {
    MG_REQUIRE_DISPLAY();
    // The camera looks straight down from 6 units up, so it sees the top faces, and world x and z
    // spread over the picture.
    const Camera& cam = camera({0, 6, 0}, {90, 0, 0});
    mesh("Red", "box", {-1.2f, 0, 0}, {1, 0, 0, 1});
    MeshRenderer& floor = mesh("Floor", "plane", {0, -3, 0}, {1, 1, 1, 1});
    floor.gameObject().setLocalScale({3, 1, 3});
    floor.material()->mainTexture = "grass";
    auto shot = shoot(2);
    ASSERT_TRUE(shot);
    // The red box stands left of the centre; its top face at y = 0.5 is what this camera sees.
    const Vec2 red = onScreen(cam, {-1.2f, 0.5f, 0}, {640, 360});
    const Rgb r = shot->at(red.x, red.y);
    EXPECT_GT(r.r, 200);
    EXPECT_LT(r.g, 30);
    EXPECT_LT(r.b, 30);
    // The textured floor is a checker: at least two different colours on its visible part, none of them the sky.
    std::vector<Rgb> seen;
    // Samples one row from x = 400 to 624 in steps of 7, which gives 33 points on the floor and
    // keeps clear of the red box on the left.
    for (float x = 400; x < 630; x += 7) {
        const Rgb c = shot->at(x, 40);
        EXPECT_FALSE(c.near(rgbOf(kDefaultSky))) << x;
        // A colour is kept if it differs by more than the tolerance of 3 from those already kept,
        // so small shading differences don't count as a second colour.
        if (std::none_of(seen.begin(), seen.end(), [&](const Rgb& s) { return s.near(c, 3); })) seen.push_back(c);
    }
    EXPECT_GE(seen.size(), 2u);
}

TEST_F(WindowPicture, F2OutlinesCollidersThatNoRendererShows) {
    MG_REQUIRE_DISPLAY();
    camera({0, 2, -5}, {20, 0, 0});
    // The object has a collider and no renderer, so pixels that differ from the sky must come from
    // the outlines.
    world().createObject("InvisibleWall").addComponent<Collider>().size = {3, 2, 1};
    const Rgb sky = rgbOf(kDefaultSky);
    auto notSky = [&](const Rgb& c) { return !c.near(sky, 3); };
    // The key pushed in frame 2 takes effect in frame 3. The picture read back at frame 2 is
    // therefore still without outlines, and the one after frame 3 has them.
    options.onDrawn = [&](std::int64_t frame) {
        if (frame == 2) {
            std::string error;
            EXPECT_TRUE(writeScreenshot((dir / "before.png").string(), {640, 360}, error)) << error;
        }
    };
    atFrame(2, [&] { pushKey(SDL_KEYDOWN, SDLK_F2); });
    auto after = shoot(3);
    ASSERT_TRUE(after);
    auto before = Picture::load(dir / "before.png");
    ASSERT_TRUE(before);
    EXPECT_EQ(before->count({0, 0}, {640, 330}, notSky), 0) << "no outline until asked";
    EXPECT_GT(after->count({0, 0}, {640, 330}, notSky), 200) << "the wall's twelve edges";
}

// The first bar spans x 100 to 500, and a quarter of its 400 pixels ends at x = 200. The second
// fills from its right end, so half of it covers x 300 to 500. The probes stand two pixels either
// side of these limits.
TEST_F(WindowPicture, HorizontalFillShowsOnlyItsShareFromTheOrigin) {
    MG_REQUIRE_DISPLAY();
    GameObject& hud = canvas();
    Image& bar = image(hud, "Bar", {100, 100}, {400, 40}, {1, 0, 0, 1});
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.setFillAmount(0.25f);
    Image& right = image(hud, "Right", {100, 200}, {400, 40}, {1, 0, 0, 1});
    right.type = ImageType::Filled;
    // Origin 1 is the right end. The fill method is left at its default, which must be horizontal
    // for the checks below to hold.
    right.fillOrigin = 1;
    right.setFillAmount(0.5f);
    auto shot = shoot(2);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->at(150, 120).near(kRed));
    EXPECT_TRUE(shot->at(198, 120).near(kRed));
    EXPECT_FALSE(shot->at(202, 120).near(kRed));
    EXPECT_FALSE(shot->at(450, 120).near(kRed));
    EXPECT_FALSE(shot->at(298, 220).near(kRed));
    EXPECT_TRUE(shot->at(302, 220).near(kRed));
    EXPECT_TRUE(shot->at(495, 220).near(kRed));
}

struct TintCase {
    const char* name;
    bool interactable;
    Color expected;
};
void PrintTo(const TintCase& c, std::ostream* out) { *out << c.name; }

class ButtonLook : public WindowTest, public ::testing::WithParamInterface<TintCase> {};

// The press is never released, so the button is still held when the picture is taken. A disabled
// button gets the same press and must keep its disabled tint.
TEST_P(ButtonLook, HeldOrDisabledButtonShowsItsTint) {
    MG_REQUIRE_DISPLAY();
    GameObject& hud = canvas();
    Button& b = button(hud, "Go", {200, 100}, {200, 80});
    // The two tints are pure green and pure blue, so neither can be taken for the other.
    b.colors.pressedColor = {0, 1, 0, 1};
    b.colors.disabledColor = {0, 0, 1, 1};
    b.setInteractable(GetParam().interactable);
    atFrame(2, [&] {
        pushMouse(SDL_MOUSEMOTION, {300, 140});
        pushMouse(SDL_MOUSEBUTTONDOWN, {300, 140});
    });
    auto shot = shoot(6);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->at(300, 140).near(rgbOf(GetParam().expected))) << shot->at(300, 140);
}

INSTANTIATE_TEST_SUITE_P(Window, ButtonLook,
                         ::testing::Values(TintCase{"pressed", true, {0, 1, 0, 1}}, TintCase{"disabled", false, {0, 0, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AlignCase {
    const char* name;
    TextAnchor alignment;
    bool left;   // the text's pixels lie in the left half of its rectangle (else the right half)
    bool upper;  // in the upper half (else the lower)
};
void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }

class TextPlacement : public WindowTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextPlacement, RealFontInItsColourWhereItsAlignmentPutsIt) {
    MG_REQUIRE_DISPLAY();
    GameObject& hud = canvas();
    // The black panel shares the label's rectangle and is added before it, so the text is drawn
    // over a plain ground instead of the sky.
    image(hud, "Back", {100, 100}, {400, 160}, {0, 0, 0, 1});
    GameObject& label = uiObject(hud, "Label", {100, 100}, {400, 160});
    Text& t = label.addComponent<Text>();
    t.setText("Mission");
    t.fontSize = 40;
    t.color = {1, 1, 0, 1};
    t.alignment = GetParam().alignment;
    auto shot = shoot(2);
    ASSERT_TRUE(shot);
    // Glyph edges blend into the black panel and get darker, so faint edge pixels fall below 180
    // and are not counted.
    auto yellow = [](const Rgb& c) { return c.r > 180 && c.g > 180 && c.b < 80; };
    const int all = shot->count({100, 100}, {500, 260}, yellow);
    EXPECT_GT(all, 200) << "the glyphs cover some hundreds of pixels";
    // The 400×160 rectangle is split at x = 300 and y = 180. This is the lower left corner of the
    // expected 200×80 quarter; for upperRight it is (300, 180).
    const Vec2 min(GetParam().left ? 100 : 300, GetParam().upper ? 180 : 100);
    // The same pixels are counted over the whole rectangle and over the quarter, so equal counts
    // mean that none lies elsewhere in the rectangle.
    EXPECT_EQ(shot->count(min, min + Vec2(200, 80), yellow), all) << "every glyph pixel lies in the expected quarter";
    EXPECT_EQ(shot->count({0, 0}, {640, 100}, yellow), 0);
}

// One case for each quarter, so a swapped axis or a mirrored alignment fails at least one of them.
INSTANTIATE_TEST_SUITE_P(Window, TextPlacement,
                         ::testing::Values(AlignCase{"upperLeft", TextAnchor::UpperLeft, true, true},
                                           AlignCase{"upperRight", TextAnchor::UpperRight, false, true},
                                           AlignCase{"lowerLeft", TextAnchor::LowerLeft, true, false},
                                           AlignCase{"lowerRight", TextAnchor::LowerRight, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes two pictures in one session, with the same scene before and after the key, so the light
// pixels that appear come from the display switched on by F3.
TEST_F(WindowPicture, FrameTimeIsHiddenUntilF3ShowsItInTheTopRightCorner) {
    MG_REQUIRE_DISPLAY();
    auto light = [](const Rgb& c) { return c.brightness() > 600; };
    auto hidden = shoot(5);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->count({0, 0}, {640, 360}, light), 0) << "off by default: nothing covers the game's corner";

    // The world's frame count carries on from the first play, so the frames are given relative to
    // it: after 5 frames the key goes down in 6 and up in 7.
    atFrame(session->world().frameCount() + 1, [&] { pushKey(SDL_KEYDOWN, SDLK_F3); });
    atFrame(session->world().frameCount() + 2, [&] { pushKey(SDL_KEYUP, SDLK_F3); });
    auto shown = shoot(5);
    ASSERT_TRUE(shown);
    EXPECT_GT(shown->count({480, 330}, {640, 360}, light), 20) << "light digits on a dark box";
    EXPECT_EQ(shown->count({0, 0}, {480, 330}, light), 0);
    // The log covers both plays of the session, so the key must be missing from the whole of it.
    for (const InputEvent& e : session->inputLog()) EXPECT_NE(e.name, "f3") << "F3 is the window's own key";
}

TEST_F(WindowPicture, TheFrameTimeOptionShowsItFromTheStart) {
    MG_REQUIRE_DISPLAY();
    options.frameTime = true;
    auto shot = shoot(3);
    ASSERT_TRUE(shot);
    EXPECT_GT(shot->count({480, 330}, {640, 360}, [](const Rgb& c) { return c.brightness() > 600; }), 20);
}

TEST_F(WindowPicture, TheWindowFollowsTheKeptSettingsAsTheyChange) {
    MG_REQUIRE_DISPLAY();
    atFrame(2, [this] {
        // Loading first and changing three fields keeps the other preferences as they were when
        // the set is saved back.
        PlayerPreferences p = loadPreferences(world());
        p.frameTime = true;
        p.windowWidth = 800;
        p.windowHeight = 450;
        // ASSERT_TRUE leaves just the lambda, not the test. It compiles here because the lambda
        // returns nothing.
        ASSERT_TRUE(savePreferences(world(), p));
    });
    // The change is saved in frame 2, and the frames up to 10 give the window time to take its new
    // size.
    auto shot = shoot(10);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 800);
    EXPECT_EQ(shot->height(), 450);
    // The same 160×30 corner as at 640×360, moved to the new size: 800 - 160 = 640 and 450 - 30 =
    // 420.
    EXPECT_GT(shot->count({640, 420}, {800, 450}, [](const Rgb& c) { return c.brightness() > 600; }), 20) << "frame time shown";
}

TEST_F(WindowPicture, F3IsRememberedForTheNextRun) {
    MG_REQUIRE_DISPLAY();
    atFrame(1, [&] { pushKey(SDL_KEYDOWN, SDLK_F3); });
    atFrame(2, [&] { pushKey(SDL_KEYUP, SDLK_F3); });
    ASSERT_EQ(play(4), 0);
    // The preference is read back after the play has ended, so it is the stored value and not the
    // window's own state that is checked.
    EXPECT_TRUE(loadPreferences(world()).frameTime);
}

class WindowKeys : public WindowTest {
protected:
    // Presses and releases `key` in the window and says whether the game saw it as a key.
    bool gameSaw(SDL_Keycode key, const std::string& name) {
        // Frames 2 and 3 are counted from the start of the session, so this helper is meant for
        // one call on a fresh session.
        atFrame(2, [&] { pushKey(SDL_KEYDOWN, key); });
        atFrame(3, [&] { pushKey(SDL_KEYUP, key); });
        // EXPECT rather than ASSERT, because the fatal form returns without a value and can't be
        // used in a function that returns bool.
        EXPECT_EQ(play(6), 0);
        for (const InputEvent& e : session->inputLog())
            if (e.kind == InputEvent::KeyDown && e.name == name) return true;
        return false;
    }
};

TEST_F(WindowKeys, APlayersWindowKeepsTheTestKeysFromTheGame) {
    MG_REQUIRE_DISPLAY();
    // The options stay at their defaults here, so the test also fixes that test keys are off
    // unless asked for.
    EXPECT_FALSE(gameSaw(SDLK_1, "1"));
}

TEST_F(WindowKeys, TheTestKeysOptionLetsThemThrough) {
    MG_REQUIRE_DISPLAY();
    options.testKeys = true;
    EXPECT_TRUE(gameSaw(SDLK_1, "1"));
}

// ---- scripts and screenshots ----

class WindowScript : public WindowTest {};

TEST_F(WindowScript, DrawsEveryFrameWhileTheScriptPlaysThenTheScreenshotFrames) {
    MG_REQUIRE_DISPLAY();
    GameObject& hud = canvas();
    Button& b = button(hud, "Go", {200, 100}, {200, 80});
    Image& flag = image(hud, "Flag", {0, 0}, {50, 50}, {0, 0, 1, 1});
    // The flag starts blue and turns red through the listener, which makes the scripted press
    // visible in the final picture.
    b.onClick.addListener(b, [&] { flag.color = {1, 0, 0, 1}; });
    // The script names the button by its path in the hierarchy, so the object names Canvas and Go
    // are part of the test.
    auto parsed = parsePlayScript("wait 10 frames\npress Canvas/Go\nwait 5 frames\n", "test.play");
    ASSERT_TRUE(parsed.script);
    std::vector<std::int64_t> drawn;
    options.onDrawn = [&](std::int64_t frame) { drawn.push_back(frame); };
    auto shot = shoot(3, &*parsed.script);
    ASSERT_TRUE(shot);
    // 10 + 1 + 5 script frames, then 3 more: every one drawn, in order.
    ASSERT_EQ(drawn.size(), 19u);
    // Frame numbers start at 1, so entry i must hold i + 1. A skipped, repeated or reordered frame
    // breaks the match.
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], static_cast<std::int64_t>(i + 1));
    EXPECT_TRUE(shot->at(25, 25).near(kRed)) << "the scripted press ran the button's listener";
}

TEST_F(WindowScript, FailedScriptIsReportedAndTheScreenshotStillWritten) {
    MG_REQUIRE_DISPLAY();
    // The script parses without trouble and fails when it is played, because no scene of that name
    // is loaded.
    auto parsed = parsePlayScript("expect scene Elsewhere\n", "bad.play");
    ASSERT_TRUE(parsed.script);
    // A failed script gives status 1, while a screenshot that can't be written gives 2, so a
    // caller can tell them apart.
    EXPECT_EQ(play(2, &*parsed.script), 1);
    EXPECT_TRUE(Picture::load(dir / "shot.png"));
}

TEST_F(WindowScript, ScreenshotSettingsComeFromTheEnvironmentWhenNotGiven) {
    MG_REQUIRE_DISPLAY();
    const auto file = dir / "from-env.png";
    ::setenv("MG_SCREENSHOT", file.c_str(), 1);
    ::setenv("MG_SCREENSHOT_FRAMES", "7", 1);
    // Fresh options instead of the fixture's, so that no screenshot file or frame count is set and
    // the environment supplies them.
    WindowOptions small;
    small.width = 320;
    small.height = 180;
    // The status is kept and checked after the variables are removed again, so a failed check
    // can't leave them set for the tests that follow.
    const int status = runWindow(*session, nullptr, small);
    ::unsetenv("MG_SCREENSHOT");
    ::unsetenv("MG_SCREENSHOT_FRAMES");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(world().frameCount(), 7);
    auto shot = Picture::load(file);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 320);
}

TEST_F(WindowScript, UnwritableScreenshotIsAnErrorNotASuccess) {
    MG_REQUIRE_DISPLAY();
    // The parent folder does not exist, so opening the file for writing must fail.
    options.screenshotFile = dir / "no-such-folder" / "shot.png";
    options.screenshotFrames = 2;
    ::testing::internal::CaptureStderr();
    const int status = runWindow(*session, nullptr, options);
    // The captured text is fetched before the checks, which ends the capture and lets their own
    // messages reach stderr again.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_THAT(err, ::testing::HasSubstr("cannot write the screenshot"));
    EXPECT_FALSE(std::filesystem::exists(options.screenshotFile));
}

TEST_F(WindowScript, AFrameCountEndsAWindowPlayAfterTheScript) {
    MG_REQUIRE_DISPLAY();
    options.screenshotFile.clear();
    // The limit starts counting once the script is done: 5 script frames and 12 more make 17.
    options.maxFrames = 12;
    auto parsed = parsePlayScript("wait 5 frames\n", "five.play");
    ASSERT_TRUE(parsed.script);
    EXPECT_EQ(runWindow(*session, &*parsed.script, options), 0);
    EXPECT_EQ(world().frameCount(), 17);
}

TEST_F(WindowScript, TheWindowIsTitledWithTheGamesName) {
    MG_REQUIRE_DISPLAY();
    std::string title;
    atFrame(1, [&] {
        // The title is read while the window is open. Without a current window the string stays
        // empty and the comparison below fails.
        if (SDL_Window* w = SDL_GL_GetCurrentWindow()) title = SDL_GetWindowTitle(w);
    });
    EXPECT_EQ(play(2), 0);
    EXPECT_EQ(title, "Mission Life");
}

TEST_F(WindowScript, ClosingTheWindowEndsThePlay) {
    MG_REQUIRE_DISPLAY();
    // With no screenshot to take and no frame count set here, the quit event is what has to end
    // the play.
    options.screenshotFile.clear();
    atFrame(4, [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_EQ(runWindow(*session, nullptr, options), 0);
    EXPECT_EQ(world().frameCount(), 4) << "the frame whose events closed the window is the last";
}

}  // namespace

namespace {

// Another connection holding the save's write lock, as another program would.
struct HeldSaveLock {
    // BEGIN EXCLUSIVE takes the lock at once instead of at the first write. If the open or the
    // statement fails, holding stays false, so tests must check it before they rely on the lock.
    explicit HeldSaveLock(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db) == SQLITE_OK)
            holding = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // SQLite wants the handle closed even after a failed open and ignores a null one. Closing
    // rolls back a transaction still open, which also frees the lock.
    ~HeldSaveLock() { sqlite3_close_v2(db); }
    sqlite3* db = nullptr;
    bool holding = false;
};

class SaveNotice : public WindowTest {};

// Steps the session directly without a window, so it needs no display.
TEST_F(SaveNotice, AFailingSaveShowsAPersistentNoticeThatGoesWhenARetrySaves) {
    HeldSaveLock lock(dir / "data" / "settings.db");
    ASSERT_TRUE(lock.holding);
    EXPECT_EQ(saveFailureNotice(world()), "") << "no notice while nothing failed";
    settings::setInt(world(), "MoneyAmount", 120);
    // The save is tried during the step, so the notice can be read right after it.
    session->stepFrame();
    const std::string notice = saveFailureNotice(world());
    // rfind with position 0 looks at the very start alone, so a result of 0 means that the notice
    // begins with this text.
    EXPECT_EQ(notice.rfind("Progress is not being saved (retrying): ", 0), 0u) << notice;
    EXPECT_NE(notice.find((dir / "data" / "settings.db").string()), std::string::npos) << notice;
    EXPECT_NE(notice.find("another program holds the file's lock"), std::string::npos) << notice;
    for (int i = 0; i < 40; ++i) session->stepFrame();
    EXPECT_EQ(saveFailureNotice(world()), notice) << "the notice stays while the save keeps failing";

    // Ending the transaction frees the file while the connection stays open, so the next retry can
    // write.
    sqlite3_exec(lock.db, "COMMIT", nullptr, nullptr, nullptr);
    // Retries are spaced out by at most kMaxRetryGapFrames, so stepping one frame more than that
    // must meet one. The loop stops early once the notice is gone.
    for (int i = 0; i <= StoreSystem::kMaxRetryGapFrames && !saveFailureNotice(world()).empty(); ++i) session->stepFrame();
    EXPECT_EQ(saveFailureNotice(world()), "") << "a retry that saved takes the notice away";
}

TEST_F(SaveNotice, IsDrawnInTheBottomLeftCornerOfTheWindow) {
    MG_REQUIRE_DISPLAY();
    HeldSaveLock lock(dir / "data" / "settings.db");
    ASSERT_TRUE(lock.holding);
    // The value changes inside the play, so the save fails while the window is open and the notice
    // has until frame 4 to be drawn.
    atFrame(1, [this] { settings::setInt(world(), "MoneyAmount", 120); });
    auto shot = shoot(4);
    ASSERT_TRUE(shot);
    // (4, 4) is near the bottom left corner, as y counts upwards.
    const Rgb corner = shot->at(4, 4);
    EXPECT_GT(corner.r, 100) << corner;
    EXPECT_LT(corner.g, 60) << corner << ": the notice panel is red";
    const Rgb sky = rgbOf(kDefaultSky);
    EXPECT_TRUE(shot->at(600, 300).near(sky)) << shot->at(600, 300) << ": the rest of the window shows the game";
}

}  // namespace
