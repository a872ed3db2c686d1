// The smallest props: bullets, material and sky changes, spinners, the draining bar, the one-time animation
// button, the drunk-view start and the classes levels name that have no behaviour.
#include "props_fixture.h"

#include "platform/render/camera_image_effect.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"
#include "props/progresbar.h"

#include <algorithm>
#include <cmath>

using namespace mg;
using namespace mg::props_test;

namespace {

// Gives each small prop the least level it needs, lets a few frames or a press go by and reads the
// result from the object it acts on. Props with timing are checked against frame counts at 60 a
// second, with room for a few frames of error. Related props share a derived fixture or a
// parameter table, and the bar's drain rule is tested as a plain function too. As the components
// start with the first frames, tests step at least once after loading before they read an effect.
class SmallBehaviours : public PropsLevel {};

TEST_F(SmallBehaviours, ABulletLivesItsLifeTimeUnlessItHitsSomethingFirst) {
    // This bullet hangs high in the air without gravity, so nothing but its one-second life can
    // remove it.
    Json flying = withComponent("b1", "FlyingBullet", "Bullet", {{"lifeTime", 1}});
    flying["position"] = {10, 50, 10};
    flying["components"].push_back(Json{{"type", "Collider"}, {"fields", {{"shape", "Sphere"}, {"radius", 0.1}}}});
    flying["components"].push_back(Json{{"type", "Rigidbody"}, {"fields", {{"useGravity", false}}}});
    addToLevel(flying);
    Json falling = withComponent("b2", "FallingBullet", "Bullet", Json::object());
    // Starts just above the floor with gravity on and no lifeTime given, so it meets the floor
    // well before the check at 40 frames.
    falling["position"] = {12, 0.5, 12};
    falling["components"].push_back(Json{{"type", "Collider"}, {"fields", {{"shape", "Sphere"}, {"radius", 0.1}}}});
    falling["components"].push_back(Json{{"type", "Rigidbody"}});
    addToLevel(falling);
    loadLevel();
    step(40);
    EXPECT_EQ(find("FallingBullet"), nullptr) << "it hit the floor";
    EXPECT_NE(find("FlyingBullet"), nullptr);
    // The first check came at 40 frames, about 0.67 s, inside the flying bullet's life. These 30
    // bring the total to 70, about 1.17 s, past its end.
    step(30);
    EXPECT_EQ(find("FlyingBullet"), nullptr);
}

class MaterialButtons : public SmallBehaviours {
protected:
    void SetUp() override {
        SmallBehaviours::SetUp();
        Json box = plainObject("paintBox", "PaintBox");
        // The renderer starts with a material that is not in the list, so the first change cannot
        // be mistaken for the original state. Index 2 picks "Shiny", the third entry.
        box["components"] = {{{"type", "MeshRenderer"}, {"fields", {{"materials", {"Plain"}}}}},
                             {{"type", "MaterialChange"}, {"fields", {{"mats", {"Custom", "Unlit", "Shiny"}}, {"index", 2}}}}};
        addToLevel(box);
        for (const char* op : {"start", "custom", "unlit"}) addButton(std::string("mc.") + op, std::string("Paint-") + op, "paintBox", "MaterialChange", op);
    }
    std::string material() { return component<Renderer>("PaintBox").material()->name(); }
};

TEST_F(MaterialButtons, EachButtonPutsItsMaterialOnTheRenderer) {
    loadLevel();
    startPlay();
    EXPECT_EQ(material(), "Plain");
    // This operation applies the entry at the authored index; the other two apply "Custom" and
    // "Unlit" whatever the index is.
    ASSERT_TRUE(press("Paint-start"));
    EXPECT_EQ(material(), "Shiny");
    ASSERT_TRUE(press("Paint-custom"));
    EXPECT_EQ(material(), "Custom");
    ASSERT_TRUE(press("Paint-unlit"));
    EXPECT_EQ(material(), "Unlit");
}

TEST_F(MaterialButtons, APressNamingAMaterialTheListDoesNotHaveChangesNothing) {
    // Leaves one entry in the list, so index 5 is out of range and "Unlit" is absent. Both presses
    // must keep the old material without an error, while "Custom" still works.
    for (Json& c : object("paintBox")["components"])
        if (c["type"] == "MaterialChange") c["fields"] = {{"mats", {"Custom"}}, {"index", 5}};
    loadLevel();
    startPlay();
    ASSERT_TRUE(press("Paint-start"));
    EXPECT_EQ(material(), "Plain");
    ASSERT_TRUE(press("Paint-unlit"));
    EXPECT_EQ(material(), "Plain");
    ASSERT_TRUE(press("Paint-custom"));
    EXPECT_EQ(material(), "Custom");
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(SmallBehaviours, TheSkyChangesWhenTheLevelStarts) {
    addToLevel(withComponent("sky", "SkyChange", "changeskybox", {{"secondskybox", "NightSky"}}));
    loadLevel();
    step();
    EXPECT_EQ(skybox(world).name, "NightSky");
}

// One spinning component with its fields and the speed it should reach, in degrees per second.
struct SpinCase {
    const char* name;
    const char* component;
    Json fields;
    float degreesPerSecond;
};

void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }

class Spinners : public SmallBehaviours, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(Spinners, TurnAboutTheirOwnAxisInGameTime) {
    const SpinCase& c = GetParam();
    Json spinner = withComponent("spin", "Spinner", c.component, c.fields);
    // Tilted by 90 degrees, the object's own y axis no longer matches the world's, so a turn about
    // the wrong one would be noticed.
    spinner["rotation"] = {90, 0, 0};
    addToLevel(spinner);
    loadLevel();
    step();
    const Quat before = at("Spinner").rotation();
    step(15);
    // Multiplying by the inverse of the earlier rotation leaves the turn made in between,
    // expressed in the object's own axes.
    const Quat turned = glm::inverse(before) * at("Spinner").rotation();
    const float expected = c.degreesPerSecond * 15 * kFrame;
    // Fifteen frames are a quarter of a second: 90 degrees a second gives 22.5 and 360 gives 90.
    // The remainder keeps the expected angle within one turn should a faster case be added.
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), std::fmod(std::fabs(expected), 360.0f), 0.05f);
    const Vec3 axis = glm::axis(turned);
    // The absolute value accepts either direction of the axis, so the test does not fix which way
    // the object spins.
    EXPECT_NEAR(std::fabs(axis.y), 1.0f, 1e-3f) << "about its own y axis";
}

INSTANTIATE_TEST_SUITE_P(Props, Spinners,
                         ::testing::Values(SpinCase{"Rotate", "rotate", Json{{"speed", 90}}, 90},
                                           SpinCase{"RotationOnceASecond", "rotation", Json::object(), 360}),
                         [](const ::testing::TestParamInfo<SpinCase>& info) { return std::string(info.param.name); });

TEST_F(SmallBehaviours, TheLoadingRingTurnsItsRectangleTwoHundredDegreesASecond) {
    Json ring = plainObject("ring", "Ring");
    ring["components"] = {{{"type", "UiRect"}}, {{"type", "Image"}}, {{"type", "revolveingg"}}};
    object("hud")["children"].push_back(ring);
    loadLevel();
    step();
    const float before = component<UiRect>("HUD/Ring").rotation();
    step(3);
    // 200 degrees a second over three frames is 200 x 3 / 60 = 10 degrees.
    EXPECT_NEAR(component<UiRect>("HUD/Ring").rotation() - before, 10.0f, 1e-2f);
}

TEST_F(SmallBehaviours, TheDrainingBarStartsAtThreeTenthsAndEmptiesInAboutFourSeconds) {
    Json bar = plainObject("bar", "Bar");
    // The bar is its own mask. Its authored fill of 0.9 differs from the starting value on
    // purpose: the component has to replace it with 0.3, which the check on the highest fill
    // confirms.
    bar["components"] = {{{"type", "Image"}, {"fields", {{"fillAmount", 0.9}}}}, {{"type", "progresbar"}, {"fields", {{"mask", ref("bar")}}}}};
    object("hud")["children"].push_back(bar);
    loadLevel();
    step();
    float highest = 0;
    // -1 means not yet empty, and it also keeps the loop going. If the bar never empties, the loop
    // ends after six seconds and the first bound below fails.
    int emptyAt = -1;
    for (int frame = 1; frame <= 60 * 6 && emptyAt < 0; ++frame) {
        const float fill = component<Image>("HUD/Bar").fillAmount();
        highest = std::max(highest, fill);
        // Comparing with exactly zero works only because the fill stops at 0 instead of dropping
        // below it.
        if (fill == 0.0f) emptyAt = frame;
        step();
    }
    EXPECT_LE(highest, 0.3f);
    // Each frame takes 1/6000 + 0.001, about 0.00117, so 0.3 lasts some 257 frames, or 4.3
    // seconds. The bounds allow 231 to 269.
    EXPECT_GT(emptyAt, 60 * 4 - 10);
    EXPECT_LT(emptyAt, static_cast<int>(60 * 4.5));
}

TEST(DrainingBar, DrainsAHundredthOfTheFrameTimeAndAThousandthEachFrame) {
    EXPECT_NEAR(drainedFill(0.3f, 1.0f / 60), 0.3f - (1.0f / 6000 + 0.001f), 1e-7f);
    // The fixed thousandth goes even when no time passes, so the drain depends on the frame rate:
    // at 30 frames a second the bar would take about 7.5 seconds instead of 4.3.
    EXPECT_NEAR(drainedFill(0.3f, 0), 0.299f, 1e-7f);
}

TEST_F(SmallBehaviours, TheOneTimeAnimationButtonStartsTheAnimationAndStopsReactingASecondLater) {
    Json dancer = plainObject("dancer", "Dancer");
    dancer["components"] = Json::array({animatorWithTriggers({})});
    addToLevel(dancer);
    Json canvas = plainObject("canv", "EpisodeCanvas");
    // The canvas is authored switched off, so finding it on after the start shows that the
    // component enabled it.
    canvas["components"] = {{{"type", "Canvas"}, {"enabled", false}}};
    addToLevel(canvas);
    addToLevel(withComponent("pa", "AnimButton", "play_anim_on_ui_button",
                      {{"Text", ref("danceButton")}, {"ani", ref("dancer")}, {"yourcanvas", ref("canv")}}));
    addButton("danceButton", "Dance", "pa", "play_anim_on_ui_button", "Press");
    loadLevel();
    startPlay();
    // The animation is held by disabling the animator, and the press enables it again.
    EXPECT_FALSE(component<Animator>("Dancer").enabled());
    EXPECT_TRUE(component<Canvas>("EpisodeCanvas").enabled());
    ASSERT_TRUE(press("Dance"));
    EXPECT_TRUE(component<Animator>("Dancer").enabled());
    EXPECT_NE(at("HUD/Dance").getComponent<Button>(), nullptr);
    step(61);
    // The Button component itself is removed, while its object stays on the HUD. Code that keeps a
    // pointer to the component must not use it after this second.
    EXPECT_EQ(at("HUD/Dance").getComponent<Button>(), nullptr) << "the button stops reacting";
    EXPECT_TRUE(component<Canvas>("EpisodeCanvas").enabled());
}

TEST_F(SmallBehaviours, TheFirstLevelsCameraEffectSwitchesItsCameraOffAndTheDrunkViewOn) {
    addToLevel(plainObject("oldCam", "OldCam"));
    addToLevel(withComponent("ce", "CameraEffect", "cameraefectlvl1", {{"cam", ref("oldCam")}}));
    loadLevel();
    // Loading alone does not start the effect; it comes with the first frame.
    EXPECT_FALSE(drunkViewShown(world));
    step();
    EXPECT_FALSE(shown("OldCam"));
    EXPECT_TRUE(drunkViewShown(world));
}

TEST_F(SmallBehaviours, TheSliderCheckHidesTheControlsWhenItStarts) {
    // Added inactive so that its start waits until the test activates it, when the controls are
    // known to be given.
    addToLevel(withComponent("fb", "SliderCheck", "forbtnslidercheck", Json::object(), false));
    loadLevel();
    startPlay();
    ASSERT_TRUE(controlsGiven());
    at("SliderCheck").setActive(true);
    step();
    EXPECT_FALSE(controlsGiven());
}

TEST_F(SmallBehaviours, TheClassesWithoutBehaviourLoadWithTheirAuthoredValuesAndChangeNothing) {
    // The type doubles as the object's name, and the prefix keeps these ids apart from others in
    // the level.
    for (const char* type : {"AnimatorPlayer", "audio", "bath", "checkup", "quizcontrols"}) addToLevel(withComponent(std::string("plain.") + type, type, type, Json::object()));
    addToLevel(withComponent("alpha", "Alpha", "AlphaControll", {{"idleAlpha", 0.25}}));
    addToLevel(withComponent("sight", "Sight", "enemysight", {{"fieldofview", 90}}));
    loadLevel();
    startPlay();
    // One second of play, in which none of these classes may raise an error, take the controls or
    // decide the level.
    step(60);
    EXPECT_EQ(world.errorCount(), 0u);
    EXPECT_TRUE(controlsGiven());
    EXPECT_FALSE(wonPopup());
    EXPECT_FALSE(lostPopup());
}

}  // namespace
