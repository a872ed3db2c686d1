// Clips with curves move what the animator's states say: a door's transform over time, blends while a transition
// runs, the active flag of a child, float fields of components, loops and clamped ends, and the legacy player.
#include "clip_scene_fixture.h"

#include "platform/anim/animation.h"
#include "platform/render/light.h"
#include "platform/ui/graphic.h"

#include <cmath>

using namespace mg;
using namespace mg::test;

namespace {

float y(const GameObject& o) { return o.localPosition().y; }

// The yaw of an object's local rotation, 0..360.
float yaw(const GameObject& o) {
    // Turns +Z by the rotation and reads its heading in the XZ plane, so (1, 0, 0) gives 90. atan2
    // returns -180 to 180, and negatives are shifted up, so -90 becomes 270. The result means
    // little when the turned vector is near vertical.
    const Vec3 f = o.localRotation() * Vec3(0, 0, 1);
    float deg = std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
    return deg < 0 ? deg + 360.0f : deg;
}

// A door at y 1 whose "Open" clip lifts it to y 4 in one second; it closes by blending back over half a second.
class DoorClip : public ClipScene {
protected:
    void SetUp() override {
        // The empty path makes the curve move the animator's own object. Closed has no curves, so
        // leaving Open has to blend back to the authored pose, not to a clip's.
        const Json lift = curve("", "position", {key(0, {0, 1, 0}), key(1, {0, 4, 0})});
        load({{{"name", "Door"},
               {"position", {0, 1, 0}},
               {"components",
                {animatorWith({clipState("Closed", 1), clipState("Open", 1, {lift})},
                              {whenDoorIs("Closed", "Open", 1, 0), whenDoorIs("Open", "Closed", 0, 0.5f)})}}}});
        // Looked up only after load has created the objects; the tests use both pointers without
        // checking them.
        door = &at("Door");
        animator = door->getComponent<Animator>();
    }
    GameObject* door = nullptr;
    Animator* animator = nullptr;
};

TEST_F(DoorClip, OpenClipMovesTheDoorThroughItsPosesFrameByFrame) {
    frames(10);
    EXPECT_FLOAT_EQ(y(*door), 1) << "closed: the state has no curves and the door stays as authored";
    animator->setInteger("door", 1);
    // The transition has no duration, so one frame is enough to enter Open, with the clip still at
    // time 0.
    frames(1);
    EXPECT_EQ(animator->currentState(), "Open");
    EXPECT_NEAR(y(*door), 1, 1e-4f) << "the clip starts at its first key in the frame the transition fires";
    struct Pose {
        int frames;
        float y;
    };
    // After n more frames the clip is n/60 s in: y = 1 + 3 n / 60, held at 4 from its end on.
    for (const Pose p : {Pose{15, 1.75f}, Pose{15, 2.5f}, Pose{30, 4.0f}, Pose{60, 4.0f}}) {
        // The counts add up across rows to 15, 30, 60 and 120 frames, so the last row is a full
        // second past the end and shows that the clip holds its final pose.
        frames(p.frames);
        EXPECT_NEAR(y(*door), p.y, 1e-3f) << "after " << p.frames << " more frames";
    }
    EXPECT_EQ(animator->animatedPropertyCount(), 1u);
}

TEST_F(DoorClip, ClosingBlendsBackToTheAuthoredPoseOverTheTransition) {
    animator->setInteger("door", 1);
    // One frame to fire the transition and 60 to play the clip are over well before 80, so the
    // door rests at its top.
    frames(80);
    ASSERT_NEAR(y(*door), 4, 1e-4f);
    animator->setInteger("door", 0);
    frames(1);
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_NEAR(y(*door), 4, 1e-4f) << "the blend begins at the open pose";
    // The blend lasts 30 frames, so 15 more make it half: midway between 4 and 1 is 2.5.
    frames(15);
    EXPECT_NEAR(y(*door), 2.5f, 1e-3f) << "half-way through half a second: half-way down";
    frames(15);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_EQ(animator->currentState(), "Closed");
    EXPECT_NEAR(y(*door), 1, 1e-4f);
}

TEST_F(DoorClip, NothingMovesWhileTheGameIsPausedOrTheAnimatorDisabled) {
    animator->setInteger("door", 1);
    // One frame fires the transition and 15 play, leaving the door at 1.75 in mid-clip, where any
    // unwanted progress would show.
    frames(16);
    const float before = y(*door);
    world.setTimeScale(0);
    frames(30);
    EXPECT_FLOAT_EQ(y(*door), before);
    world.setTimeScale(1);
    animator->setEnabled(false);
    frames(30);
    EXPECT_FLOAT_EQ(y(*door), before) << "a disabled animator keeps its pose";
    animator->setEnabled(true);
    // A single frame is enough to show that the clip resumes; the strict comparison fails if the
    // pose stays frozen.
    frames(1);
    EXPECT_GT(y(*door), before);
}

TEST_F(DoorClip, SamePlayGivesTheSamePosesEveryRun) {
    auto play = [this] {
        std::vector<float> poses;
        animator->setInteger("door", 1);
        for (int i = 0; i < 50; ++i) {
            frames(1);
            poses.push_back(y(*door));
            // Set after the 31st frame, when the clip is 30 frames in and the door at 2.5, so the
            // recording also covers a transition that interrupts a clip.
            if (i == 30) animator->setInteger("door", 0);
        }
        // Lets the half-second blend finish so that the door is back in Closed at its authored
        // height. Without this the second run would start from another state.
        frames(100);
        return poses;
    };
    const auto first = play();
    const auto second = play();
    // The floats are compared exactly, so even a rounding difference between the runs fails.
    EXPECT_EQ(first, second);
}

class Blends : public ClipScene {};

TEST_F(Blends, CrossFadeMixesTheTwoClipsByItsProgress) {
    // A curve with a single key is a constant pose, so any change seen below comes from the blend
    // alone. Only Right animates rotation.
    const Json left = curve("", "position", {key(0, {-2, 0, 0})});
    const Json right = curve("", "position", {key(0, {2, 0, 0})});
    const Json turned = curve("", "rotation", {key(0, {0, 90, 0})});
    load({{{"name", "Sign"},
           {"components", {animatorWith({clipState("Left", 1, {left}, true), clipState("Right", 1, {right, turned}, true)})}}}});
    GameObject& sign = at("Sign");
    frames(2);
    EXPECT_NEAR(sign.localPosition().x, -2, 1e-4f);
    EXPECT_NEAR(yaw(sign), 0, 1e-2f) << "the rotation no clip of the state animates stays at its rest value";
    sign.getComponent<Animator>()->crossFadeInFixedTime("Right", 1.0f);
    frames(1);
    EXPECT_NEAR(sign.localPosition().x, -2, 1e-4f) << "the blend counts from the frame after the call";
    // 30 of 60 frames is half the blend: x is midway between -2 and 2, and yaw midway between the
    // rest value 0 and 90.
    frames(30);
    EXPECT_NEAR(sign.localPosition().x, 0, 1e-3f);
    EXPECT_NEAR(yaw(sign), 45, 0.1f) << "the rotation blends from its rest value toward the clip's";
    frames(30);
    EXPECT_NEAR(sign.localPosition().x, 2, 1e-4f);
    EXPECT_NEAR(yaw(sign), 90, 0.1f);
}

TEST_F(Blends, ALaterLayerOverridesWhatItAnimates) {
    const Json rise = curve("", "position", {key(0, {0, 5, 0})});
    const Json spin = curve("", "scale", {key(0, {2, 2, 2})});
    Json a = animatorWith({clipState("Base", 1, {rise, spin}, true)});
    // The new layer is appended after the one from animatorWith, and the later layer wins. Both
    // animate position, so y is 9 and not 5, while scale is animated only in the lower one.
    a["fields"]["controller"]["layers"].push_back(
        {{"name", "Top"}, {"states", {clipState("Over", 1, {curve("", "position", {key(0, {0, 9, 0})})}, true)}}});
    load({{{"name", "Box"}, {"components", {a}}}});
    frames(1);
    EXPECT_NEAR(at("Box").localPosition().y, 9, 1e-4f);
    EXPECT_NEAR(at("Box").localScale().x, 2, 1e-4f) << "what the top layer does not animate comes from below";
}

class Curves : public ClipScene {};

TEST_F(Curves, ActiveFlagSwitchesAChildOnAndOffAtItsKeys) {
    const Json blink = curve("Lamp", "active", {key(0, false), key(0.5f, true)});
    load({{{"name", "Sign"},
           {"components", {animatorWith({clipState("Blink", 1, {blink}, true)})}},
           {"children", {{{"name", "Lamp"}, {"active", false}}}}}});
    // Lamp is authored inactive, so the lookup depends on findChild returning inactive children
    // too.
    GameObject& lamp = *at("Sign").findChild("Lamp");
    // 20 frames are 0.33 s, before the key at 0.5 s that switches the lamp on.
    frames(20);
    EXPECT_FALSE(lamp.activeSelf());
    frames(15);  // 35 frames: 0.58 s into the clip
    EXPECT_TRUE(lamp.activeSelf());
    frames(30);  // 65 frames: the loop began again
    EXPECT_FALSE(lamp.activeSelf());
}

TEST_F(Curves, FloatFieldsOfComponentsFollowTheirCurves) {
    const Json fill = curve("Bar", "Image.fillAmount", {key(0, 0), key(1, 1)});
    // Bar has only an Image, so naming Graphic here relies on a component being found by its base
    // type. The last part of the path picks one channel of the colour.
    const Json alpha = curve("Bar", "Graphic.color.a", {key(0, 1), key(1, 0)});
    const Json light = curve("Bulb", "Light.intensity", {key(0, 0), key(1, 1)}, "ease");
    load({{{"name", "Panel"},
           {"components", {animatorWith({clipState("Show", 1, {fill, alpha, light})})}},
           {"children",
            {{{"name", "Bar"}, {"components", {{{"type", "Image"}, {"fields", {{"fillAmount", 0.3}}}}}}},
             {{"name", "Bulb"}, {"components", {{{"type", "Light"}}}}}}}}});
    frames(15);  // the default state plays from the first frame: 0.25 s into the clip
    const Image& bar = *at("Panel/Bar").getComponent<Image>();
    // The curve replaces the authored 0.3 instead of adding to it.
    EXPECT_NEAR(bar.fillAmount(), 0.25f, 1e-3f);
    EXPECT_NEAR(bar.color.a, 0.75f, 1e-3f) << "one channel of a colour";
    EXPECT_NEAR(bar.color.r, 1, 1e-6f) << "the other channels stay";
    // At u = 0.25 the easing gives 3 x 0.0625 - 2 x 0.015625 = 0.15625, well below the linear
    // 0.25.
    EXPECT_NEAR(at("Panel/Bulb").getComponent<Light>()->intensity, 0.15625f, 1e-3f) << "eased: 3u² - 2u³";
    // 75 frames in all go past the one-second end; the state does not loop, so the last keys hold.
    frames(60);
    EXPECT_NEAR(bar.fillAmount(), 1, 1e-6f);
    EXPECT_NEAR(at("Panel/Bulb").getComponent<Light>()->intensity, 1, 1e-6f);
}

TEST_F(Curves, EulerKeysTurnAllTheWayAndStepKeysHold) {
    // 0 and 360 degrees are the same orientation, so blending the two as quaternions would leave
    // the wheel still. Only interpolating the angles gives a full turn.
    const Json spin = curve("", "rotation", {key(0, {0, 0, 0}), key(1, {0, 360, 0})});
    const Json hop = curve("", "position", {key(0, {0, 0, 0}), key(0.5f, {0, 1, 0}), key(1, {0, 2, 0})}, "step");
    load({{{"name", "Wheel"}, {"components", {animatorWith({clipState("Spin", 1, {spin, hop}, true)})}}}});
    GameObject& wheel = at("Wheel");
    frames(15);
    EXPECT_NEAR(yaw(wheel), 90, 0.5f);
    EXPECT_FLOAT_EQ(wheel.localPosition().y, 0);
    // At 0.5 s the second key takes effect and y jumps from 0 to 1 with no values between.
    frames(15);  // 0.5 s
    EXPECT_NEAR(yaw(wheel), 180, 0.5f) << "interpolated angle by angle, not along the shortest arc";
    EXPECT_FLOAT_EQ(wheel.localPosition().y, 1);
    frames(15);
    EXPECT_NEAR(yaw(wheel), 270, 0.5f);
}

TEST_F(Curves, ACurveWhoseTargetIsMissingIsReportedAndTheOthersPlay) {
    const Json lost = curve("Hinge", "position", {key(0, {0, 0, 0})});
    const Json rise = curve("", "position", {key(0, {0, 0, 0}), key(1, {0, 1, 0})});
    // The working curve sits between two that cannot be bound, one lacking its object and one its
    // component, so neither kind of failure may stop the rest.
    const Json noLight = curve("", "Light.intensity", {key(0, 0)});
    load({{{"name", "Gate"}, {"components", {animatorWith({clipState("Open", 1, {lost, rise, noLight})})}}}});
    frames(30);
    EXPECT_NEAR(at("Gate").localPosition().y, 0.5f, 1e-3f);
    // The log is searched for this literal text, so rewording the message breaks the test. A curve
    // is named as path:property, which leaves nothing before the colon for the animator's own
    // object.
    EXPECT_TRUE(world.log().contains("curve Hinge:position: no object \"Hinge\" below Gate; it animates nothing"));
    EXPECT_TRUE(world.log().contains("curve :Light.intensity: Gate has no Light; it animates nothing"));
}

class LegacyClips : public ClipScene {};

TEST_F(LegacyClips, ThePlayingClipMovesItsObjectAndEndsOnItsLastPose) {
    const Json swing = curve("", "position", {key(0, {0, 0, 0}), key(0.5f, {0, 0, 2})});
    load({{{"name", "Barrier"},
           {"components",
            {{{"type", "Animation"},
              {"fields",
               {{"playAutomatically", false},
                {"clips", {{{"name", "Lift"}, {"length", 0.5}, {"curves", {swing}}}}}}}}}}}});
    Animation& a = *at("Barrier").getComponent<Animation>();
    frames(5);
    EXPECT_FLOAT_EQ(at("Barrier").localPosition().z, 0) << "nothing plays: nothing moves";
    // Time counts from the first frame after play, so 15 frames are 0.25 s of the 0.5 s clip and z
    // is half of 2.
    ASSERT_TRUE(a.play("Lift"));
    frames(15);
    EXPECT_NEAR(at("Barrier").localPosition().z, 1, 1e-3f);
    // 35 frames are 0.58 s, past the end: playing stops, but the object keeps the last pose and
    // does not return to its start.
    frames(20);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_NEAR(at("Barrier").localPosition().z, 2, 1e-4f);
}

}  // namespace
