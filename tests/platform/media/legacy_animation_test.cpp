// The simple clip player: plays one clip, stops clips that do not loop at their end, plays on activation.
#include "media_fixture.h"

#include "platform/anim/animation.h"

using namespace mg;
using namespace mg::test;

namespace {

// Drives the clip player through play, stop and activation, and steps the world frame by frame to
// watch its time. The fixture supplies a one-second clip that ends by itself and a half-second
// clip that loops. At most one clip plays at a time, and its time moves with game time.
class LegacyAnimation : public MediaTest {
protected:
    // "Blink" must stay first in the list: no default clip is named here, so a plain play() takes
    // the first.
    Animation& lights(bool playAutomatically) {
        return authored<Animation>("CarLights", [&](Animation& a) {
            a.clips = {AnimationClip{"Blink", 1, false}, AnimationClip{"Glow", 0.5f, true}};
            a.playAutomatically = playAutomatically;
        });
    }
};

TEST_F(LegacyAnimation, ClipThatDoesNotLoopPlaysItsLengthAndStops) {
    Animation& a = lights(false);
    EXPECT_FALSE(a.isPlaying());
    ASSERT_TRUE(a.play());
    EXPECT_TRUE(a.isPlaying("Blink")) << "the first clip is the default one";
    // 59 frames are about 0.983 s, just short of the 1 s length; the next frame reaches it and the
    // clip stops.
    frames(59);
    EXPECT_TRUE(a.isPlaying("Blink"));
    EXPECT_NEAR(a.time(), 59 * kFrame, 1e-4f);
    frames(1);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.playingClip(), "");
}

TEST_F(LegacyAnimation, LoopingClipPlaysUntilStopped) {
    Animation& a = lights(false);
    ASSERT_TRUE(a.play("Glow"));
    // 600 frames are 10 s, twenty rounds of a 0.5 s clip, so the time has to wrap to stay below
    // 0.5.
    frames(600);
    EXPECT_TRUE(a.isPlaying("Glow"));
    EXPECT_LT(a.time(), 0.5f);
    a.stop("Blink");
    EXPECT_TRUE(a.isPlaying("Glow")) << "stopping another clip leaves it";
    a.stop();
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(LegacyAnimation, PlayingAnotherClipReplacesTheFirstAndPlayingTheSameOneGoesOn) {
    Animation& a = lights(false);
    a.play("Glow");
    frames(10);
    // Playing the clip that is already on does not rewind it, while a different clip starts from
    // 0.
    a.play("Glow");
    EXPECT_NEAR(a.time(), 10 * kFrame, 1e-4f);
    a.play("Blink");
    EXPECT_TRUE(a.isPlaying("Blink"));
    EXPECT_FALSE(a.isPlaying("Glow"));
    EXPECT_FLOAT_EQ(a.time(), 0);
}

TEST_F(LegacyAnimation, DefaultClipCanBeNamed) {
    Animation& a = authored<Animation>("Flag", [](Animation& an) {
        an.clips = {AnimationClip{"Rest", 1, true}, AnimationClip{"Wave", 1, true}};
        // The named default takes precedence over the order of the list.
        an.clip = "Wave";
        an.playAutomatically = false;
    });
    a.play();
    EXPECT_TRUE(a.isPlaying("Wave"));
}

TEST_F(LegacyAnimation, UnknownClipOrInactiveObjectIsRefused) {
    Animation& a = lights(false);
    EXPECT_FALSE(a.play("Flash"));
    EXPECT_TRUE(world.log().contains("no clip \"Flash\""));
    a.gameObject().setActive(false);
    // "Blink" exists, so this refusal comes from the inactive object alone.
    EXPECT_FALSE(a.play("Blink"));
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(LegacyAnimation, PlaysAutomaticallyWhenItsObjectIsActivatedAndStopsWhenDeactivated) {
    Animation& a = lights(true);
    a.gameObject().setActive(false);
    EXPECT_FALSE(a.isPlaying());
    frames(5);
    a.gameObject().setActive(true);
    EXPECT_TRUE(a.isPlaying("Blink"));
    frames(30);
    a.gameObject().setActive(false);
    EXPECT_FALSE(a.isPlaying());
    a.gameObject().setActive(true);
    EXPECT_FLOAT_EQ(a.time(), 0) << "activated again, it starts over";
}

TEST_F(LegacyAnimation, FrozenTimeHoldsTheClip) {
    Animation& a = lights(false);
    a.play("Blink");
    world.setTimeScale(0);
    // Two seconds of frames would end "Blink" at normal speed; at time scale 0 it neither advances
    // nor stops.
    frames(120);
    EXPECT_TRUE(a.isPlaying("Blink"));
    EXPECT_FLOAT_EQ(a.time(), 0);
}

}  // namespace
