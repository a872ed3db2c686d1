// The window's pure parts: key names, event translation, beeps, name colours, meshes, fill and text geometry,
// the scene gathered for drawing, the inspector's lines and the options from the environment.
#include "app/window/clip_tone.h"
#include "app/window/debug_overlay_model.h"
#include "app/window/input_translator.h"
#include "app/window/name_colour.h"
#include "app/window/primitive_meshes.h"
#include "app/window/scene_view.h"
#include "app/window/sprite_shapes.h"
#include "app/window/ui_geometry.h"
#include "app/window/window_options.h"
#include "platform/all/content_assets.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"
#include "platform/render/camera_image_effect.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/store/current_settings.h"
#include "window_test_support.h"
#include "platform/scene/field_json.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>

using namespace mg;
using namespace mg::test;
using ::testing::ElementsAre;

namespace {

// ---- keys and events ----

TEST(KeyNames, GameNamesForTheKeysItReads) {
    // An empty name marks a key that the game is not told about, as in the last two entries. Two
    // keys may share a name: the system's back key arrives as "escape" too.
    const std::pair<SDL_Keycode, const char*> table[] = {
        {SDLK_a, "a"},          {SDLK_w, "w"},           {SDLK_z, "z"},         {SDLK_0, "0"},
        {SDLK_9, "9"},          {SDLK_ESCAPE, "escape"}, {SDLK_AC_BACK, "escape"}, {SDLK_SPACE, "space"},
        {SDLK_RETURN, "return"}, {SDLK_LSHIFT, "left shift"}, {SDLK_UP, "up"},  {SDLK_DOWN, "down"},
        {SDLK_LEFT, "left"},    {SDLK_RIGHT, "right"},   {SDLK_F1, "f1"},       {SDLK_F12, "f12"},
        {SDLK_CAPSLOCK, ""},    {SDLK_PRINTSCREEN, ""},
    };
    for (const auto& [key, name] : table) EXPECT_EQ(keyName(key), name) << SDL_GetKeyName(key);
}

// The event starts zeroed, so fields a test doesn't set have a known value. SDL marks
// auto-repeated key-downs through the repeat field, which the translator is expected to drop.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// SDL_Event is a union, and motion and button events keep their coordinates in different members,
// so the position must be written to the one that matches the type. Button events are made with
// the left button; a test that wants another changes it afterwards.
SDL_Event mouseEvent(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, unlike the
// mouse's window units.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Events are compared as text. The loop takes a copy of each event and stamps it with frame 1,
// which is why the expected strings in these tests all begin with "1".
std::vector<std::string> formatted(const std::vector<InputEvent>& events) {
    std::vector<std::string> out;
    for (InputEvent e : events) {
        e.frame = 1;
        out.push_back(formatInputEvent(e));
    }
    return out;
}

TEST(InputTranslation, MousePositionsBecomeUiPixelsFromTheBottomLeft) {
    InputTranslator t;
    t.setSizes({640, 360}, {640, 360});
    // The pointer is taken at the middle of its window unit: x 10 becomes 10.5, and y 20 becomes
    // 360 - 20.5 = 339.5 because UI pixels count upward. The move comes before the button, so the
    // press lands at the new position.
    EXPECT_THAT(formatted(t.translate(mouseEvent(SDL_MOUSEBUTTONDOWN, 10, 20)).inputs),
                ElementsAre("1 mouse 10.5 339.5", "1 button 0 1"));
    // A high-density screen: twice the pixels of the window's units.
    t.setSizes({640, 360}, {1280, 720});
    // Half a unit is added before scaling by 2: x is 10.5 * 2 = 21 and y is 720 - 20.5 * 2 = 679.
    EXPECT_THAT(formatted(t.translate(mouseEvent(SDL_MOUSEMOTION, 10, 20)).inputs), ElementsAre("1 mouse 21 679"));
}

TEST(InputTranslation, ButtonChangesAreGivenOnceAndOtherButtonsNotAtAll) {
    InputTranslator t;
    t.setSizes({100, 100}, {100, 100});
    EXPECT_EQ(t.translate(mouseEvent(SDL_MOUSEBUTTONDOWN, 1, 1)).inputs.size(), 2u);
    EXPECT_EQ(t.translate(mouseEvent(SDL_MOUSEBUTTONDOWN, 1, 1)).inputs.size(), 1u) << "already held: only the move";
    SDL_Event right = mouseEvent(SDL_MOUSEBUTTONDOWN, 1, 1);
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_TRUE(t.translate(right).inputs.empty());
    // SDL also reports touches as mouse events under this special id. Letting them through would
    // give one finger to the game twice, as a touch and as the mouse.
    EXPECT_TRUE(t.translate(mouseEvent(SDL_MOUSEMOTION, 5, 5, SDL_TOUCH_MOUSEID)).inputs.empty())
        << "mouse events made from touches are not the mouse";
}

// The translator remembers which keys are down. Repeats and releases without a press yield no
// input, so the game sees matched pairs. The function keys in the table become window commands
// instead and give the game nothing, neither on press nor on release.
TEST(InputTranslation, KeysGoToTheGameWithoutRepeatsAndTheWindowKeysDoNot) {
    InputTranslator t;
    EXPECT_THAT(formatted(t.translate(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE)).inputs), ElementsAre("1 key-down escape"));
    EXPECT_TRUE(t.translate(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true)).inputs.empty());
    EXPECT_THAT(formatted(t.translate(keyEvent(SDL_KEYUP, SDLK_ESCAPE)).inputs), ElementsAre("1 key-up escape"));
    EXPECT_TRUE(t.translate(keyEvent(SDL_KEYUP, SDLK_ESCAPE)).inputs.empty()) << "a release of a key not held";
    EXPECT_THAT(formatted(t.translate(keyEvent(SDL_KEYDOWN, SDLK_LSHIFT)).inputs), ElementsAre("1 key-down \"left shift\""));
    const std::pair<SDL_Keycode, WindowCommand> own[] = {{SDLK_F1, WindowCommand::ToggleInspector},
                                                         {SDLK_F2, WindowCommand::ToggleColliders},
                                                         {SDLK_F3, WindowCommand::ToggleFrameTime},
                                                         {SDLK_F11, WindowCommand::ToggleFullscreen}};
    for (const auto& [key, command] : own) {
        const TranslatedEvent down = t.translate(keyEvent(SDL_KEYDOWN, key));
        EXPECT_TRUE(down.inputs.empty());
        EXPECT_EQ(down.command, command);
        EXPECT_EQ(t.translate(keyEvent(SDL_KEYDOWN, key, true)).command, WindowCommand::None) << "held, not toggled again";
        EXPECT_EQ(t.translate(keyEvent(SDL_KEYUP, key)).command, WindowCommand::None);
    }
}

// With test keys off, both the press and the release of 0 and 1 are swallowed, so the game never
// gets half a pair. The setting belongs to one translator, hence the two objects here.
TEST(InputTranslation, TheTestKeysReachTheGameOnlyWhenTurnedOn) {
    InputTranslator player;
    for (SDL_Keycode key : {SDLK_0, SDLK_1}) {
        EXPECT_TRUE(player.translate(keyEvent(SDL_KEYDOWN, key)).inputs.empty()) << "a player's window keeps the give-up and win keys";
        EXPECT_TRUE(player.translate(keyEvent(SDL_KEYUP, key)).inputs.empty());
    }
    EXPECT_THAT(formatted(player.translate(keyEvent(SDL_KEYDOWN, SDLK_2)).inputs), ElementsAre("1 key-down 2")) << "other digits pass";
    InputTranslator tester;
    tester.setTestKeys(true);
    EXPECT_THAT(formatted(tester.translate(keyEvent(SDL_KEYDOWN, SDLK_1)).inputs), ElementsAre("1 key-down 1"));
    EXPECT_THAT(formatted(tester.translate(keyEvent(SDL_KEYUP, SDLK_1)).inputs), ElementsAre("1 key-up 1"));
}

// While another window has the focus, the real releases may never arrive, so the translator makes
// them up itself, keys before the button. It also forgets the key, and a late key-up from SDL then
// adds no second release.
TEST(InputTranslation, LosingTheFocusReleasesWhatIsHeld) {
    InputTranslator t;
    t.translate(keyEvent(SDL_KEYDOWN, SDLK_w));
    t.translate(mouseEvent(SDL_MOUSEBUTTONDOWN, 1, 1));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_THAT(formatted(t.translate(focus).inputs), ElementsAre("1 key-up w", "1 button 0 0"));
    EXPECT_TRUE(t.translate(keyEvent(SDL_KEYUP, SDLK_w)).inputs.empty()) << "already released";
}

// Touch numbers are slots, not SDL's finger ids: 7 and 8 get 0 and 1, and 9 reuses 0 once 7 has
// lifted. In a 200 x 100 window, (0.25, 0.25) becomes x 50 and y 100 - 25 = 75. On release, finger
// 8 comes before finger 9, so the list is not sorted by touch number, and each cancel carries that
// finger's last position.
TEST(InputTranslation, EveryFingerIsItsOwnTouchNumberedFromZero) {
    InputTranslator t;
    t.setSizes({200, 100}, {200, 100});
    EXPECT_THAT(formatted(t.translate(fingerEvent(SDL_FINGERDOWN, 7, 0.25f, 0.25f)).inputs), ElementsAre("1 touch 0 began 50 75"));
    EXPECT_THAT(formatted(t.translate(fingerEvent(SDL_FINGERDOWN, 8, 0.875f, 0.875f)).inputs), ElementsAre("1 touch 1 began 175 12.5"));
    EXPECT_THAT(formatted(t.translate(fingerEvent(SDL_FINGERMOTION, 8, 0.75f, 0.75f)).inputs), ElementsAre("1 touch 1 moved 150 25"));
    EXPECT_THAT(formatted(t.translate(fingerEvent(SDL_FINGERMOTION, 7, 0.5f, 0.5f)).inputs), ElementsAre("1 touch 0 moved 100 50"));
    EXPECT_THAT(formatted(t.translate(fingerEvent(SDL_FINGERUP, 7, 0.5f, 0.5f)).inputs), ElementsAre("1 touch 0 ended 100 50"));
    EXPECT_EQ(t.fingersDown(), 1u);
    // A new finger takes the lowest free number; one the window never saw come down is left out.
    EXPECT_THAT(formatted(t.translate(fingerEvent(SDL_FINGERDOWN, 9, 0.125f, 0.125f)).inputs), ElementsAre("1 touch 0 began 25 87.5"));
    EXPECT_TRUE(t.translate(fingerEvent(SDL_FINGERMOTION, 42, 0.1f, 0.1f)).inputs.empty());
    EXPECT_TRUE(t.translate(fingerEvent(SDL_FINGERUP, 42, 0.1f, 0.1f)).inputs.empty());
    // Losing the focus lifts the fingers still down.
    EXPECT_THAT(formatted(t.releaseAll()), ElementsAre("1 touch 1 canceled 150 25", "1 touch 0 canceled 25 87.5"));
    EXPECT_EQ(t.fingersDown(), 0u);
}

TEST(InputTranslation, ALockedCursorMovesThePointerByTheMotionOnly) {
    InputTranslator t;
    t.setSizes({200, 100}, {400, 200});
    // This unlocked move sets the starting point for the relative moves: at scale 2 it is x 21 and
    // y 200 - 21 = 179.
    ASSERT_FALSE(t.translate(mouseEvent(SDL_MOUSEMOTION, 10, 10)).inputs.empty());
    t.setCursorLocked(true);
    SDL_Event e = mouseEvent(SDL_MOUSEMOTION, 10, 10);
    // Relative motion is scaled and flipped like positions: 5 right and 2 down become +10 and -4,
    // so 21, 179 goes to 31, 175 and then to 41, 171. The event's absolute x and y stay at 10
    // throughout and must have no effect.
    e.motion.xrel = 5;
    e.motion.yrel = 2;
    EXPECT_THAT(formatted(t.translate(e).inputs), ElementsAre("1 mouse 31 175"));
    EXPECT_THAT(formatted(t.translate(e).inputs), ElementsAre("1 mouse 41 171"));
}

// The wheel is a command for the window, with its sign kept, and produces no game input. Quit is
// likewise reported as a command, leaving the caller to end the play.
TEST(InputTranslation, WheelScrollsAndQuitEndsThePlay) {
    InputTranslator t;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    const TranslatedEvent w = t.translate(wheel);
    EXPECT_EQ(w.command, WindowCommand::Scroll);
    EXPECT_EQ(w.scroll, -2.0f);
    EXPECT_TRUE(w.inputs.empty());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(t.translate(quit).command, WindowCommand::Quit);
}

// ---- beeps and colours from names ----

TEST(ClipTones, PitchAndLengthComeFromTheNameWithinTheirRanges) {
    // The frequency range is half open, 220 up to but not including 880 Hz, while both ends of the
    // length range are allowed. Comparing two separate syntheses shows that the samples depend on
    // nothing but the name and the rate.
    for (const char* clip : {"Click", "door", "coin", "Mission Clear", "", "a"}) {
        const ToneShape t = toneShape(clip);
        EXPECT_GE(t.frequency, 220.0f) << clip;
        EXPECT_LT(t.frequency, 880.0f) << clip;
        EXPECT_GE(t.seconds, 0.1f) << clip;
        EXPECT_LE(t.seconds, 0.3f) << clip;
        EXPECT_EQ(synthesizeTone(clip, 44100), synthesizeTone(clip, 44100)) << "the same beep every time";
    }
    EXPECT_NE(toneShape("Click").frequency, toneShape("door").frequency);
}

TEST(ClipTones, SamplesHaveTheToneLengthAndPitch) {
    const int rate = 48000;
    for (const char* clip : {"Click", "door", "engine"}) {
        const ToneShape t = toneShape(clip);
        const auto s = synthesizeTone(clip, rate);
        EXPECT_EQ(static_cast<long>(s.size()), std::lround(t.seconds * rate)) << clip;
        int crossings = 0;
        float peak = 0;
        // A wave crosses zero twice per cycle, so the pitch is half the crossings divided by the
        // seconds: 176 crossings in 0.2 s make 440 Hz. Crossings are whole numbers, so a short low
        // tone is coarse. At 220 Hz for 0.1 s there are about 44, and missing one shifts the
        // result by 2.3 %, which the 3 % tolerance allows.
        for (std::size_t i = 1; i < s.size(); ++i) {
            if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
            peak = std::max(peak, std::abs(s[i]));
        }
        const float measured = static_cast<float>(crossings) / 2.0f / t.seconds;
        EXPECT_NEAR(measured, t.frequency, t.frequency * 0.03f) << clip;
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.1f);
        EXPECT_NEAR(s.front(), 0.0f, 1e-3f) << "no click at the start";
        EXPECT_NEAR(s.back(), 0.0f, 0.01f) << "nor at the end";
    }
}

TEST(NameColours, TextureNamesGiveStableDistinctTints) {
    EXPECT_EQ(nameTint("grass"), nameTint("grass"));
    EXPECT_NE(nameTint("grass"), nameTint("brick"));
    for (const char* n : {"grass", "brick", "", "wood_01"}) {
        const Color c = nameTint(n);
        for (float v : {c.r, c.g, c.b}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
        EXPECT_EQ(c.a, 1.0f);
    }
    // Hue runs from 0 to 1 around the colour circle, with green and blue at the thirds. Red can be
    // compared exactly; a third has no exact float value, so the other two need a tolerance.
    const Color red = hsvColour(0, 1, 1), green = hsvColour(1.0f / 3, 1, 1), blue = hsvColour(2.0f / 3, 1, 1);
    EXPECT_EQ(red, (Color{1, 0, 0, 1}));
    EXPECT_NEAR(green.g, 1.0f, 1e-5f);
    EXPECT_NEAR(green.r, 0.0f, 1e-5f);
    EXPECT_NEAR(blue.b, 1.0f, 1e-5f);
    EXPECT_NEAR(blue.g, 0.0f, 1e-5f);
}

// ---- meshes ----

struct MeshCase {
    // The bounds are those of the unscaled mesh around its own origin, and an object's scale
    // multiplies them. Changing them would resize everything that is drawn with that primitive.
    MeshPrimitive primitive;
    Vec3 min, max;
    bool closed;  // normals point away from the centre
};

void PrintTo(const MeshCase& c, std::ostream* out) { *out << "primitive " << static_cast<int>(c.primitive); }

class PrimitiveMeshes : public ::testing::TestWithParam<MeshCase> {};

TEST_P(PrimitiveMeshes, HaveTheEngineSizesAndUnitNormalsFacingOut) {
    const MeshData m = primitiveMesh(GetParam().primitive);
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // The bounds start inside out, so the first vertex replaces both, and a mesh that fell short
    // of its size would show in lo or hi.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        // In a convex shape centred on the origin, an outward normal never points back toward the
        // centre, so its dot product with the position is not negative. A vertex at the origin has
        // no direction to compare with and is skipped.
        if (GetParam().closed && glm::length(v.position) > 1e-3f) {
            EXPECT_GE(dot(v.normal, v.position), -1e-4f);
        }
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
    // An index past the last vertex would make the GPU read outside the vertex buffer.
    for (auto i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(lo[a], GetParam().min[a], 1e-4f) << a;
        EXPECT_NEAR(hi[a], GetParam().max[a], 1e-4f) << a;
    }
}

// Custom, the fallback for mesh names that match no primitive, has the same bounds as the box.
// Capsule and cylinder are 2 high, and the plane is 10 x 10 while the quad is 1 x 1, so the same
// object scale gives different sizes by primitive.
INSTANTIATE_TEST_SUITE_P(
    Window, PrimitiveMeshes,
    ::testing::Values(MeshCase{MeshPrimitive::Box, Vec3(-0.5f), Vec3(0.5f), true},
                      MeshCase{MeshPrimitive::Custom, Vec3(-0.5f), Vec3(0.5f), true},
                      MeshCase{MeshPrimitive::Sphere, Vec3(-0.5f), Vec3(0.5f), true},
                      MeshCase{MeshPrimitive::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                      MeshCase{MeshPrimitive::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, false},
                      MeshCase{MeshPrimitive::Plane, {-5, 0, -5}, {5, 0, 5}, false},
                      MeshCase{MeshPrimitive::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false}));

// Both are flat, so the outward check above says nothing about them. These exact normals fix the
// lit side: up for the plane, toward -Z for the quad.
TEST(PrimitiveMeshFaces, PlaneFacesUpAndQuadFacesBack) {
    for (const MeshVertex& v : primitiveMesh(MeshPrimitive::Plane).vertices) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    for (const MeshVertex& v : primitiveMesh(MeshPrimitive::Quad).vertices) EXPECT_EQ(v.normal, Vec3(0, 0, -1));
}

class ColliderWires : public ::testing::Test {
protected:
    // An offset and an uneven scale make sure that outlines built without the object's full
    // transform miss the expected bounds.
    void SetUp() override {
        object.setPosition({2, 1, -3});
        object.setLocalScale({2, 1, 1});
    }
    // The world has to be declared before the reference, because members are initialised in order
    // and the object is created from the world.
    World world;
    GameObject& object = world.createObject("Crate");
};

TEST_F(ColliderWires, OutlineTheShapeWithinItsWorldBounds) {
    Collider& c = object.addComponent<Collider>();
    // One collider is reshaped on each pass, so the outline must be computed from its present
    // fields. The local centre of 0.5 up puts the world centre at (2, 1.5, -3).
    for (ColliderShape shape : {ColliderShape::Box, ColliderShape::Sphere, ColliderShape::Capsule}) {
        c.shape = shape;
        c.center = {0, 0.5f, 0};
        const auto lines = colliderWireLines(c);
        ASSERT_FALSE(lines.empty());
        // The points are read in pairs, one line segment each, so an odd count would leave a
        // segment without its end.
        ASSERT_EQ(lines.size() % 2, 0u);
        const Collider::Bounds b = c.worldBounds();
        Vec3 lo(1e9f), hi(-1e9f);
        for (const Vec3& p : lines) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        for (int a = 0; a < 3; ++a) {
            // The collider's own bounds are the reference, which ties the picture to what physics
            // uses. The 0.02 leaves room for curves drawn as straight segments.
            EXPECT_NEAR(lo[a], b.min[a], 0.02f) << static_cast<int>(shape) << " axis " << a;
            EXPECT_NEAR(hi[a], b.max[a], 0.02f) << static_cast<int>(shape) << " axis " << a;
        }
    }
    c.shape = ColliderShape::Box;
    EXPECT_EQ(colliderWireLines(c).size(), 24u) << "twelve edges";
}

// ---- UI geometry ----

float area(const std::vector<Vec2>& triangles) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec2 u = triangles[i + 1] - triangles[i], v = triangles[i + 2] - triangles[i];
        a += std::abs(u.x * v.y - u.y * v.x) / 2;
    }
    return a;
}

struct FillCase {
    // A case with area 0 has no covered point and one with area 1 no uncovered point; the test
    // doesn't read that field, and the table leaves it as {}.
    const char* name;
    ImageFill fill;
    float area;
    Vec2 inside, outside;  // points of the unit square covered and not covered
};

// The sign of each side value tells on which side of an edge the point lies. It is in the triangle
// when all three agree, whichever way the triangle winds. Zero counts as agreeing, so points on an
// edge are covered; keep the table's points clear of fill borders.
bool covers(const std::vector<Vec2>& triangles, Vec2 p) {
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        auto side = [](Vec2 a, Vec2 b, Vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
        const float d1 = side(triangles[i], triangles[i + 1], p), d2 = side(triangles[i + 1], triangles[i + 2], p),
                    d3 = side(triangles[i + 2], triangles[i], p);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class ImageFills : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFills, CoverTheirShareFromTheirOrigin) {
    const auto t = fillTriangles(GetParam().fill);
    EXPECT_NEAR(area(t), GetParam().area, 0.01f);
    if (GetParam().area > 0) {
        EXPECT_TRUE(covers(t, GetParam().inside));
    }
    if (GetParam().area < 1) {
        EXPECT_FALSE(covers(t, GetParam().outside));
    }
}

// The amount comes before the direction here, but after it in ImageFill's own field order.
// Swapping them would still compile in many calls, since numbers and bools convert.
constexpr ImageFill filled(FillMethod m, int origin, float amount, bool clockwise = true) {
    return {ImageType::Filled, m, origin, clockwise, amount};
}

// A simple image ignores its amount: 0.3 still covers everything. Origin 0 is left for horizontal
// and bottom for vertical fills, and 1 is the opposite edge. The full circle starts at the bottom,
// so half of it clockwise covers the left side, and counter-clockwise the right. The quarter
// circle turns about the bottom-left corner, and the half circle about the middle of the bottom
// edge.
INSTANTIATE_TEST_SUITE_P(
    Window, ImageFills,
    ::testing::Values(FillCase{"simple", {ImageType::Simple, FillMethod::Horizontal, 0, true, 0.3f}, 1, {0.9f, 0.9f}, {}},
                      FillCase{"leftQuarter", filled(FillMethod::Horizontal, 0, 0.25f), 0.25f, {0.2f, 0.5f}, {0.3f, 0.5f}},
                      FillCase{"fromTheRight", filled(FillMethod::Horizontal, 1, 0.4f), 0.4f, {0.9f, 0.1f}, {0.5f, 0.5f}},
                      FillCase{"empty", filled(FillMethod::Horizontal, 0, 0), 0, {}, {0.01f, 0.5f}},
                      FillCase{"bottomThird", filled(FillMethod::Vertical, 0, 0.33f), 0.33f, {0.5f, 0.3f}, {0.5f, 0.4f}},
                      FillCase{"topHalf", filled(FillMethod::Vertical, 1, 0.5f), 0.5f, {0.5f, 0.6f}, {0.5f, 0.4f}},
                      FillCase{"radialHalf", filled(FillMethod::Radial360, 0, 0.5f), 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
                      FillCase{"radialHalfCcw", filled(FillMethod::Radial360, 0, 0.5f, false), 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
                      FillCase{"radialFull", filled(FillMethod::Radial360, 2, 1), 1, {0.05f, 0.95f}, {}},
                      FillCase{"quarterCorner", filled(FillMethod::Radial90, 0, 0.5f, false), 0.5f, {0.9f, 0.1f}, {0.1f, 0.9f}},
                      FillCase{"halfDisc", filled(FillMethod::Radial180, 0, 0.5f, false), 0.5f, {0.9f, 0.4f}, {0.1f, 0.4f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiRectangles, PointsAndTextBlocksFollowARotatedRectangle) {
    // A 100 x 50 rectangle turned 90 degrees counter-clockwise about its bottom-left corner at (200, 100).
    const Corners rect{Vec2(200, 100), Vec2(150, 100), Vec2(150, 200), Vec2(200, 200)};
    // Corners run bottom-left, top-left, top-right, bottom-right as seen before the turn. Width is
    // therefore the distance from corner 0 to 3, here 100, and height from 0 to 1, here 50, even
    // though the rectangle now stands upright on screen.
    EXPECT_EQ(rectSize(rect), Vec2(100, 50));
    EXPECT_EQ(rectPoint(rect, {1, 0}), Vec2(200, 200));
    EXPECT_EQ(rectPoint(rect, {0, 1}), Vec2(150, 100));
    const Corners block = placeTextBlock(rect, {40, 10}, TextAnchor::LowerLeft);
    EXPECT_EQ(block[0], Vec2(200, 100));
    // The block's 40 pixels of width run along the rectangle's own bottom edge, which now points
    // up the screen: y goes from 100 to 140 and x stays at 200.
    EXPECT_EQ(block[3], Vec2(200, 140));
}

struct AnchorCase {
    TextAnchor anchor;
    Vec2 bottomLeft;
};

void PrintTo(const AnchorCase& c, std::ostream* out) { *out << "anchor " << static_cast<int>(c.anchor); }

class TextBlocks : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(TextBlocks, SitWhereTheAlignmentSaysOnWholePixels) {
    // The rectangle is 200 x 100 and the text 51 x 21. The odd sizes make centring land between
    // pixels: x is 100 + 149 / 2 = 174.5, rounded to 175, and y is 100 + 79 / 2 = 139.5, rounded
    // to 140. Text placed on half pixels would be blurred.
    const Corners rect{Vec2(100, 100), Vec2(100, 200), Vec2(300, 200), Vec2(300, 100)};
    const Corners b = placeTextBlock(rect, {51, 21}, GetParam().anchor);
    EXPECT_EQ(b[0], GetParam().bottomLeft);
    EXPECT_EQ(b[2], GetParam().bottomLeft + Vec2(51, 21));
}

INSTANTIATE_TEST_SUITE_P(Window, TextBlocks,
                         ::testing::Values(AnchorCase{TextAnchor::UpperLeft, {100, 179}}, AnchorCase{TextAnchor::UpperCenter, {175, 179}},
                                           AnchorCase{TextAnchor::UpperRight, {249, 179}}, AnchorCase{TextAnchor::MiddleLeft, {100, 140}},
                                           AnchorCase{TextAnchor::MiddleCenter, {175, 140}}, AnchorCase{TextAnchor::LowerRight, {249, 100}}));

// ---- the scene as drawn ----

class SceneGathering : public ::testing::Test {
protected:
    // "Paint" has a colour and no texture. "Bricks" is white, so that its checker colour shows the
    // texture's tint unchanged.
    void SetUp() override {
        installRender(world);
        materialsOf(world).define("Paint", {0.2f, 0.4f, 0.6f, 1});
        materialsOf(world).define("Bricks", {1, 1, 1, 1}, "brick");
    }
    // An empty material name leaves the renderer without one, a case that must still be drawn. The
    // returned reference lets a test move, hide or disable the object afterwards.
    MeshRenderer& renderer(const std::string& name, const std::string& mesh, const std::string& material) {
        GameObject& o = world.createObject(name);
        MeshRenderer& r = o.addComponent<MeshRenderer>();
        r.mesh = mesh;
        if (!material.empty()) r.setMaterial(MaterialRef(material));
        return r;
    }
    World world;
};

TEST_F(SceneGathering, VisibleRenderersByPrimitiveWithTheirMaterialsAndPoses) {
    MeshRenderer& a = renderer("A", "box", "Paint");
    a.gameObject().setPosition({1, 2, 3});
    renderer("B", "Sphere", "Bricks");
    renderer("C", "car_body", "");
    renderer("Hidden", "box", "Paint").gameObject().setActive(false);
    renderer("Off", "box", "Paint").setEnabled(false);
    // Five renderers go in and three come out: the inactive object and the disabled component are
    // left out. "car_body" names no primitive and lands in the Custom list.
    const SceneFrame f = collectScene(world, {});
    const auto& boxes = f.instances[static_cast<std::size_t>(MeshPrimitive::Box)];
    ASSERT_EQ(boxes.size(), 1u);
    // Column 3 of a model matrix holds the translation, so it must equal the object's position.
    EXPECT_EQ(Vec3(boxes[0].model[3]), Vec3(1, 2, 3));
    EXPECT_EQ(boxes[0].colour, (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(boxes[0].checker, boxes[0].colour) << "no texture: no checker";
    const auto& spheres = f.instances[static_cast<std::size_t>(MeshPrimitive::Sphere)];
    ASSERT_EQ(spheres.size(), 1u);
    EXPECT_EQ(spheres[0].checker, nameTint("brick")) << "white times the texture's tint";
    EXPECT_EQ(f.instances[static_cast<std::size_t>(MeshPrimitive::Custom)].size(), 1u);
    EXPECT_EQ(f.instanceCount(), 3u);
    EXPECT_FALSE(f.camera) << "no camera: only the sky";
    EXPECT_EQ(f.sky, kDefaultSky);
}

TEST_F(SceneGathering, CameraLooksAlongItsForwardWithRightAndUpOnScreen) {
    GameObject& o = world.createObject("Cam");
    o.setPosition({0, 1, -5});
    o.setEulerAngles({0, 90, 0});  // facing +X
    Camera& cam = o.addComponent<Camera>();
    const SceneFrame f = collectScene(world, {2.0f, false});
    ASSERT_TRUE(f.camera);
    // Dividing by w turns clip coordinates into the -1 to 1 range of the screen. This makes sense
    // just for points in front of the camera; the last check therefore looks at w itself.
    auto ndc = [&](Vec3 p) {
        const Vec4 c = f.camera->projection * f.camera->view * Vec4(p, 1);
        return Vec3(c) / c.w;
    };
    // The point lies 10 units straight ahead of a camera that stands at (0, 1, -5) and faces +X,
    // so it must fall on the centre of the screen, between the near and far planes.
    const Vec3 ahead = ndc({10, 1, -5});
    EXPECT_NEAR(ahead.x, 0, 1e-4f);
    EXPECT_NEAR(ahead.y, 0, 1e-4f);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    EXPECT_GT(ndc({10, 1, -8}).x, 0.1f) << "facing +X, -Z lies to the right";
    EXPECT_GT(ndc({10, 3, -5}).y, 0.1f) << "+Y is up on screen";
    EXPECT_NEAR(ndc({cam.nearClip, 1, -5}).z, -1, 1e-3f) << "the near plane maps to -1";
    EXPECT_LT((f.camera->projection * f.camera->view * Vec4(-10, 1, -5, 1)).w, 0) << "behind the camera";
}

TEST_F(SceneGathering, SkyComesFromTheSkyboxElseTheCameraAndLightFromTheSun) {
    GameObject& o = world.createObject("Cam");
    o.addComponent<Camera>().clearColor = {0.5f, 0.1f, 0.1f, 1};
    EXPECT_EQ(collectScene(world, {}).sky, (Color{0.5f, 0.1f, 0.1f, 1}));
    // The material's alpha of 0.2 must not reach the sky: the expected colour has alpha 1. The
    // skybox also wins over the camera's clear colour, which is still set.
    materialsOf(world).define("Dusk", {0.9f, 0.6f, 0.3f, 0.2f});
    setSkybox(world, MaterialRef("Dusk"));
    EXPECT_EQ(collectScene(world, {}).sky, (Color{0.9f, 0.6f, 0.3f, 1}));

    EXPECT_LT(collectScene(world, {}).light.direction.y, -0.8f) << "by default the light comes from above";
    GameObject& sun = world.createObject("Sun");
    sun.setEulerAngles({0, 90, 0});
    Light& l = sun.addComponent<Light>();
    l.color = {1, 0.5f, 0.5f, 1};
    l.intensity = 0.5f;
    // The light shines along its object's forward, +X after a 90 degree turn about Y. The
    // intensity is multiplied into the colour, so 0.5 * (1, 0.5, 0.5) gives (0.5, 0.25, 0.25),
    // while alpha stays 1.
    const SceneLight light = collectScene(world, {}).light;
    EXPECT_NEAR(light.direction.x, 1, 1e-5f);
    EXPECT_EQ(light.colour, (Color{0.5f, 0.25f, 0.25f, 1}));
    l.setEnabled(false);
    EXPECT_LT(collectScene(world, {}).light.direction.y, -0.8f) << "a light switched off gives way to the default";
}

TEST_F(SceneGathering, CharacterBodiesStandOnTheirOriginAsCapsules) {
    GameObject& hero = world.createObject("Hero");
    hero.setPosition({3, 0, 1});
    hero.addComponent<SkinnedMeshRenderer>().setMaterial(MaterialRef("Paint"));
    const SceneFrame f = collectScene(world, {});
    const auto& capsules = f.instances[static_cast<std::size_t>(MeshPrimitive::Capsule)];
    ASSERT_EQ(capsules.size(), 1u);
    // The capsule mesh reaches from -1 to 1, but a character's origin is at its feet. Mapping
    // these ends to 0 and 1.8 takes a scale of 0.9 and a lift of 0.9; without the lift, half the
    // body would sink into the floor.
    const Vec4 feet = capsules[0].model * Vec4(0, -1, 0, 1), head = capsules[0].model * Vec4(0, 1, 0, 1);
    EXPECT_NEAR(feet.y, 0.0f, 1e-5f);
    EXPECT_NEAR(head.y, 1.8f, 1e-5f);
    EXPECT_NEAR(feet.x, 3.0f, 1e-5f);
    EXPECT_EQ(capsules[0].colour, (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(SceneGathering, DrunkViewSwaysTheCameraWhileOn) {
    GameObject& o = world.createObject("Cam");
    o.addComponent<Camera>();
    CameraImageEffect& effect = o.addComponent<CameraImageEffect>();
    // The clock is moved on first. The steady and the swaying view are then gathered in the same
    // frame, so the flag is the one thing that differs between them, and time alone separates the
    // second from the third.
    world.stepFrames(30, 1.0f / 60);
    const Mat4 steady = collectScene(world, {}).camera->view;
    effect.drunkView = true;
    const Mat4 swaying = collectScene(world, {}).camera->view;
    world.stepFrames(30, 1.0f / 60);
    const Mat4 later = collectScene(world, {}).camera->view;
    EXPECT_NE(steady, swaying);
    EXPECT_NE(swaying, later) << "it keeps moving";
    // The inverse of a view matrix is the camera's pose, whose column 3 is its position.
    EXPECT_EQ(Vec3(glm::inverse(swaying)[3]), Vec3(glm::inverse(steady)[3])) << "it turns the view, the camera stays put";
}

TEST_F(SceneGathering, ColliderOutlinesOnlyWhenAskedAndOnlyWithoutRenderer) {
    GameObject& wall = world.createObject("Wall");
    wall.addComponent<Collider>();
    MeshRenderer& seen = renderer("Seen", "box", "Paint");
    seen.gameObject().addComponent<Collider>();
    EXPECT_TRUE(collectScene(world, {}).colliderLines.empty());
    // Two colliders exist, yet the 24 points are those of a single box, twelve edges of two
    // points: the one with a visible renderer adds none.
    EXPECT_EQ(collectScene(world, {1.0f, true}).colliderLines.size(), 24u);
}

// ---- the inspector ----

class Inspector : public WindowTest {};

TEST_F(Inspector, ObjectiveAndCountdownComeFromTheLevelManagerFields) {
    EXPECT_EQ(objectiveSummary(world()), "Objective: (no level running)");
    const ClassInfo* info = Registry::global().find("LevelManager");
    ASSERT_TRUE(info) << "the game registers its level manager";
    GameObject& level = world().createObject("Level");
    Component& manager = level.addComponent(*info);
    // Reading a field needs something to look up references to objects and components. The two
    // fields set below hold a text and a number, so a context that finds nothing is enough.
    struct NoIds : FieldContext {
        GameObject* objectById(std::string_view) override { return nullptr; }
        Component* componentById(std::string_view, const ClassInfo&) override { return nullptr; }
        std::string idOf(const GameObject*) override { return {}; }
        std::string idOf(const Component*) override { return {}; }
    } ids;
    for (const auto& [name, value] : {std::pair<const char*, Json>{"ObjectiveName", "Find the key"}, {"ObjectiveTimer", 12.5}}) {
        const FieldInfo* f = info->field(name);
        ASSERT_TRUE(f) << name;
        // The values go in through the class's registered fields, by name, as loaded content
        // would. ownerOf gives the part of the component that holds the field, which need not be
        // the component's own address. Renaming either field in the game breaks the lookup above.
        readField(*f, f->ownerOf(&manager), value, ids);
    }
    EXPECT_EQ(objectiveSummary(world()), "Objective: Find the key  (12.50 s left)");
    level.setActive(false);
    EXPECT_EQ(objectiveSummary(world()), "Objective: (no level running)") << "an inactive level is not running";
}

TEST_F(Inspector, SettingsShowTheirStoredTypes) {
    settings::setInt(world(), "openlevel", 3);
    settings::setString(world(), "char", "girl");
    settings::setFloat(world(), "MoneyAmount", 2.5f);
    EXPECT_THAT(settingsSummary(world()), ::testing::Contains("openlevel = 3  (not saved yet)")) << "before the frame's commit";
    // Settings written during a frame are pending until the frame ends. Stepping one frame commits
    // them, and the "(not saved yet)" mark goes away.
    session->stepFrame();
    const auto lines = settingsSummary(world());
    EXPECT_THAT(lines, ::testing::Contains("openlevel = 3"));
    EXPECT_THAT(lines, ::testing::Contains("char = \"girl\""));
    EXPECT_THAT(lines, ::testing::Contains("MoneyAmount = 2.5"));
    EXPECT_THAT(lines, ::testing::Contains("newTop = (not saved)"));
    // Keys that were never written, such as "newTop", still get a line, so the number of lines is
    // larger than the three settings made here. It changes when a key is added to the summary.
    EXPECT_EQ(lines.size(), 7u);
}

TEST_F(Inspector, ObjectTreeIsIndentedAndLeavesInactiveBranchesOut) {
    GameObject& root = world().createObject("Root");
    GameObject& child = world().createObject("Child", &root);
    world().createObject("Grandchild", &child).addComponent<Camera>();
    world().createObject("Asleep", &root).setActive(false);
    const auto tree = objectTree(world());
    std::vector<std::string> lines;
    // Depth counts from 0 at the roots, and two spaces are added per level, so the grandchild at
    // depth 2 is indented by four.
    for (const auto& l : tree) lines.push_back(std::string(static_cast<std::size_t>(l.depth) * 2, ' ') + l.text);
    EXPECT_THAT(lines, ElementsAre("Root", "  Child", "    Grandchild  [Camera]"));
    const auto all = inspectorLines(world());
    EXPECT_THAT(all.front().text, ::testing::HasSubstr("Scene \"Blank\""));
}

// ---- options from the environment ----

class WindowEnvironment : public ::testing::Test {
protected:
    // Environment variables belong to the whole process. Left set, they would reach later tests in
    // the same program.
    void TearDown() override {
        ::unsetenv("MG_SCREENSHOT");
        ::unsetenv("MG_SCREENSHOT_FRAMES");
    }
};

TEST_F(WindowEnvironment, FillsTheScreenshotSettingsAndRefusesBadFrames) {
    WindowOptions o;
    std::string error;
    ASSERT_TRUE(applyWindowEnvironment(o, error));
    EXPECT_TRUE(o.screenshotFile.empty());
    EXPECT_TRUE(o.paced);

    ::setenv("MG_SCREENSHOT", "/tmp/x.png", 1);
    ::setenv("MG_SCREENSHOT_FRAMES", "30", 1);
    // Asking for a screenshot also turns pacing off, since nobody is watching and the frames need
    // not wait for the clock.
    ASSERT_TRUE(applyWindowEnvironment(o, error));
    EXPECT_EQ(o.screenshotFile, "/tmp/x.png");
    EXPECT_EQ(o.screenshotFrames, 30);
    EXPECT_FALSE(o.paced);

    // Both variables are still set from the step before, so the environment does offer another
    // file name here and must lose to the caller's.
    WindowOptions given;
    given.screenshotFile = "/tmp/given.png";
    ASSERT_TRUE(applyWindowEnvironment(given, error));
    EXPECT_EQ(given.screenshotFile, "/tmp/given.png") << "what the caller set stays";

    // The whole text must be a number above zero: "5x" is refused although it starts with one.
    for (const char* bad : {"0", "-3", "ten", "5x", ""}) {
        ::setenv("MG_SCREENSHOT_FRAMES", bad, 1);
        // MG_SCREENSHOT still holds a good path, so fresh options show whether the file name was
        // applied before the frame count was refused. Both must be checked before either is
        // stored.
        WindowOptions before;
        error.clear();
        if (*bad == '\0') {
            EXPECT_TRUE(applyWindowEnvironment(before, error)) << "empty is unset";
            continue;
        }
        EXPECT_FALSE(applyWindowEnvironment(before, error)) << bad;
        EXPECT_THAT(error, ::testing::HasSubstr("MG_SCREENSHOT_FRAMES")) << bad;
        EXPECT_TRUE(before.screenshotFile.empty()) << "nothing applied from a bad environment";
    }
}

// ---- the look ----

TEST(Look, ContrastRatioFollowsWcag) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so black and white
    // give 1.05 / 0.05 = 21 and equal colours give 1. The grey has a luminance of about 0.181,
    // hence 1.05 / 0.231 = 4.54. The lighter colour goes on top whichever argument it is.
    EXPECT_NEAR(contrastRatio({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0f, 0.01f);
    EXPECT_NEAR(contrastRatio({1, 1, 1, 1}, {1, 1, 1, 1}), 1.0f, 0.001f);
    EXPECT_NEAR(contrastRatio({0.4627f, 0.4627f, 0.4627f, 1}, {1, 1, 1, 1}), 4.54f, 0.02f) << "#767676 on white, the AA edge";
}

// Every sprite of the bundled content that carries text keeps the game's ink readable on it (WCAG AA, 4.5:1),
// in every state of a button.
TEST(Look, TheInkPassesWcagAaOnEverySurfaceThatCarriesText) {
    const AssetCatalogue catalogue = loadAssetCatalogue(assetCatalogueFile(std::filesystem::path(MG_SOURCE_DIR) / "content"));
    ASSERT_TRUE(catalogue.errors.empty()) << catalogue.errors.front();
    int checked = 0;
    for (const auto& [name, style] : catalogue.spriteStyles) {
        for (SelectionState state : {SelectionState::Normal, SelectionState::Highlighted, SelectionState::Pressed, SelectionState::Disabled}) {
            // No surface means that this style carries no label in this state, so there is nothing
            // to measure.
            const auto surface = labelSurface(style, state);
            if (!surface) continue;
            ++checked;
            EXPECT_GE(contrastRatio(kSpriteInk, *surface), 4.5f) << name << " in state " << static_cast<int>(state);
        }
    }
    // Skipped styles can't fail, so an empty or misread catalogue would pass unnoticed without
    // this count. It counts pairs of style and state: six styles with a label in all four states
    // would make 24.
    EXPECT_GT(checked, 20);
}

TEST(Look, AButtonLooksDifferentInEachState) {
    const SpriteStyle button{SpriteShape::Button, {1, 1, 1, 1}, ""};
    const auto layers = [&](SelectionState s) { return spriteLayers(button, {300, 100}, {1, 1, 1, 1}, s); };
    // The button's body is expected as the third layer, index 2. Adding or reordering layers in
    // the button's drawing means changing this index here and in the comparison at the end.
    auto bodyOf = [](const std::vector<ShapeLayer>& l) { return l.at(2).colour; };
    const Color normal = bodyOf(layers(SelectionState::Normal)), hover = bodyOf(layers(SelectionState::Highlighted)),
                disabled = bodyOf(layers(SelectionState::Disabled));
    EXPECT_GT(hover.r + hover.g + hover.b, normal.r + normal.g + normal.b) << "hover lights it";
    EXPECT_NEAR(disabled.r, disabled.b, 0.01f) << "disabled is grey";
    // Pressed, it sits down on its shadow: the body starts at the bottom edge.
    auto lowest = [](const ShapeLayer& l) {
        // Layer points lie in the unit square with y growing upward, so the search starts from the
        // top edge, 1, and goes down.
        float y = 1;
        for (Vec2 p : l.triangles) y = std::min(y, p.y);
        return y;
    };
    EXPECT_GT(lowest(layers(SelectionState::Normal).at(2)), lowest(layers(SelectionState::Pressed).at(2)));
}

TEST(Look, ShapesStayInsideTheirRectangleAtAnySize) {
    for (SpriteShape shape : {SpriteShape::Panel, SpriteShape::Button, SpriteShape::Star, SpriteShape::Lock, SpriteShape::Tile,
                              SpriteShape::Stick, SpriteShape::Pause, SpriteShape::Play, SpriteShape::Portrait, SpriteShape::Bar,
                              SpriteShape::Backdrop})
        for (Vec2 size : {Vec2(40, 40), Vec2(400, 120), Vec2(80, 300)}) {
            // The size in pixels affects the proportions of a shape, while its points stay
            // fractions of the rectangle. A square, a wide and a tall size are tried because
            // corners or borders measured in pixels take up a different share of each side. The
            // 1e-4 below allows for rounding.
            const auto layers = spriteLayers(SpriteStyle{shape, {1, 1, 1, 1}, ""}, size, {1, 1, 1, 1});
            ASSERT_FALSE(layers.empty());
            for (const ShapeLayer& l : layers) {
                EXPECT_EQ(l.triangles.size() % 3, 0u);
                for (Vec2 p : l.triangles) {
                    EXPECT_GE(p.x, -1e-4f);
                    EXPECT_LE(p.x, 1 + 1e-4f);
                    EXPECT_GE(p.y, -1e-4f);
                    EXPECT_LE(p.y, 1 + 1e-4f);
                }
            }
        }
}

}  // namespace
