// Audio sources: the main voice with play / pause / stop, overlapping one-shots, playing on activation, and the
// log of what played.
#include "media_fixture.h"

#include "platform/audio/audio_source.h"

using namespace mg;
using namespace mg::test;

namespace {

// Plays clips on audio sources and checks what sounds, for how long, and what is written to the
// log of starts. Each test gets a source from the fixture, starts it through play, playOneShot or
// its activation, and steps frames to let time pass. A source has one main voice, which isPlaying
// and time report, and any number of one-shots beside it; pause, stop and disabling act on both
// kinds. Lengths come from the clip itself or from the world's declarations. Sound runs on real
// time, so frame counts follow from the length alone.
class Audio : public MediaTest {
protected:
    // A clip without a known length plays for no time, so the lengths are declared before a test
    // creates a source.
    Audio() {
        audioClipsOf(world).declare("Click", 0.25f);
        audioClipsOf(world).declare("Win", 1.0f);
        audioClipsOf(world).declare("door", 1.0f);
    }
    // The fields are set in the callback because playOnAwake takes effect at activation: such a
    // source is already playing when this method returns.
    AudioSource& source(const std::string& name, AudioClip clip, bool loop = false, bool playOnAwake = false) {
        return authored<AudioSource>(name, [&](AudioSource& s) {
            s.clip = std::move(clip);
            s.loop = loop;
            s.playOnAwake = playOnAwake;
        });
    }
    AudioSystem& audio() { return *world.system<AudioSystem>(); }
};

// ---- the main voice ----

TEST_F(Audio, ClipPlaysForItsLength) {
    AudioSource& s = source("Door", AudioClip{"door"});
    s.play();
    frames(59);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 59 * kFrame, 1e-4f);
    frames(1);
    EXPECT_FALSE(s.isPlaying()) << "a 1-second clip is over after 60 frames";
    // At its end the clip goes back to 0 and does not stay at its length.
    EXPECT_FLOAT_EQ(s.time(), 0);
}

TEST_F(Audio, LoopingClipPlaysOnAndItsTimeWraps) {
    AudioSource& s = source("Siren", AudioClip{"door"}, true);
    s.play();
    // Five whole passes of the 1-second clip drop out of the 5.25 s and leave 0.25.
    frames(315);  // 5.25 s
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.25f, 1e-3f);
}

TEST_F(Audio, ClipLengthWrittenWithTheClipWinsOverTheDeclaredOne) {
    // Half a second is written with the clip against one second declared, so it must be over after
    // 30 frames and not 60.
    AudioSource& s = source("Door", AudioClip{"door", 0.5f});
    s.play();
    frames(30);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(Audio, PauseHoldsTheClipAndUnPauseResumesWhereItWas) {
    AudioSource& s = source("Door", AudioClip{"door"});
    s.play();
    frames(24);  // 0.4 s
    s.pause();
    EXPECT_FALSE(s.isPlaying()) << "paused does not count as playing";
    EXPECT_TRUE(s.isPaused());
    // The pause lasts longer than the whole clip, so a clip that ran on unheard would be over by
    // now.
    frames(120);
    EXPECT_NEAR(s.time(), 0.4f, 1e-4f);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    // 24 frames before the pause and 35 after it make 59, one short of the clip's 60.
    frames(35);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying()) << "0.4 s before the pause and 0.6 s after it";
}

TEST_F(Audio, StopSilencesAndPlayRestartsFromTheBeginning) {
    AudioSource& s = source("Door", AudioClip{"door"});
    s.play();
    frames(30);
    // Playing again while the clip sounds takes the main voice back to 0; no stop is needed first.
    s.play();
    EXPECT_FLOAT_EQ(s.time(), 0);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.activeVoices().empty());
    s.unPause();
    EXPECT_FALSE(s.isPlaying()) << "nothing to resume after a stop";
}

TEST_F(Audio, SoundRunsOnRealTimeWhileTheGameIsFrozen) {
    AudioSource& s = source("Door", AudioClip{"door"});
    // A scale of 0 halts animators completely, but the clip still ends after its 60 frames.
    world.setTimeScale(0);
    s.play();
    frames(60);
    EXPECT_FALSE(s.isPlaying()) << "the time scale does not stretch sounds";
}

// ---- one-shots ----

TEST_F(Audio, OneShotsOverlapAndEndOneByOne) {
    // The source has no clip of its own: each one-shot brings the clip it plays.
    AudioSource& s = source("AudioManager", AudioClip{});
    s.playOneShot(AudioClip{"Win"});
    frames(6);
    s.playOneShot(AudioClip{"Click"});
    s.playOneShot(AudioClip{"Click"});
    EXPECT_EQ(s.oneShotCount(), 3u);
    EXPECT_FALSE(s.isPlaying()) << "one-shots are not the main voice";
    frames(15);  // Click, 0.25 s, is over
    ASSERT_EQ(s.activeVoices().size(), 1u);
    EXPECT_EQ(s.activeVoices()[0].clip, "Win");
    EXPECT_NEAR(s.activeVoices()[0].remaining, 1.0 - 21 * kFrame, 1e-4);
    // Win has run 6 + 15 = 21 of its 60 frames, so the remaining 39 end it.
    frames(39);
    EXPECT_EQ(s.oneShotCount(), 0u);
}

TEST_F(Audio, OneShotsPlayBesideTheMainClipAndStopSilencesBoth) {
    AudioSource& s = source("Radio", AudioClip{"door"}, true);
    s.play();
    s.playOneShot(AudioClip{"Click"});
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.activeVoices().size(), 2u);
    s.pause();
    // Click lasts 15 frames, so after 60 it can only still be there because pause holds one-shots
    // too.
    frames(60);
    EXPECT_EQ(s.oneShotCount(), 1u) << "the paused one-shot waits";
    s.stop();
    EXPECT_TRUE(s.activeVoices().empty());
}

TEST_F(Audio, EveryStartIsLoggedWithClipSourceAndFrame) {
    AudioSource& s = source("AudioManager", AudioClip{"door"});
    frames(3);
    s.playOneShot(AudioClip{"Click"});
    frames(2);
    s.play();
    ASSERT_EQ(audio().playedLog().size(), 2u);
    // The number is the count of frames already run when the call is made: 3 here, then 3 + 2 = 5
    // for the next entry.
    EXPECT_EQ(describe(audio().playedLog()[0]), "frame 3: Click (one-shot) from AudioManager");
    EXPECT_EQ(describe(audio().playedLog()[1]), "frame 5: door from AudioManager");
    EXPECT_EQ(audio().countPlayed("Click"), 1u);
}

// ---- activation ----

TEST_F(Audio, SoundObjectPlaysWhenActivatedAndFallsSilentWhenDeactivated) {
    AudioSource& s = source("Sound1", AudioClip{"door"}, true, true);
    EXPECT_TRUE(s.isPlaying()) << "play on awake: playing from its activation";
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.activeVoices().empty());
    // The clip loops, so it would not have ended by itself; the silence comes from the
    // deactivation.
    frames(10);
    s.gameObject().setActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0);
    // Each activation counts as a start of its own, and the second one begins at 0 and does not
    // resume.
    EXPECT_EQ(audio().countPlayed("door"), 2u);
}

TEST_F(Audio, DisablingTheSourceSilencesItAndASilencedSourceCannotPlay) {
    AudioSource& s = source("Radio", AudioClip{"door"}, true, true);
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    // Both calls are refused and logged as a warning. They do not enter the log of starts, nor are
    // they kept for when the source is enabled.
    s.play();
    s.playOneShot(AudioClip{"Click"});
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotCount(), 0u);
    EXPECT_TRUE(world.log().contains("cannot play a disabled audio source"));
    EXPECT_EQ(audio().countPlayed("Click"), 0u);
    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying()) << "enabled again, play on awake starts it";
}

TEST_F(Audio, SourceWithoutPlayOnAwakeStaysQuietOnActivation) {
    AudioSource& s = source("Alarm", AudioClip{"door"}, false, false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(audio().playedLog().empty());
}

// ---- clips ----

TEST_F(Audio, UndeclaredClipPlaysForNoTimeAndIsReportedOnce) {
    AudioSource& s = source("Door", AudioClip{"creak"});
    s.play();
    // The second call adds a start to the log but no second report about the missing length.
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(world.log().count("audio clip \"creak\" has no length"), 1u);
    EXPECT_EQ(audio().countPlayed("creak"), 2u) << "the start is still a start";
}

TEST_F(Audio, ClipDeclarationRefusesLengthsThatAreNotSeconds) {
    EXPECT_FALSE(audioClipsOf(world).declare("door", -1));
    // An infinite length would give a clip that never ends, so it is refused like a negative one.
    EXPECT_FALSE(audioClipsOf(world).declare("door", std::numeric_limits<float>::infinity()));
    // This is the 1 second from the fixture; a refused declaration must not remove or change it.
    EXPECT_EQ(audioClipsOf(world).declaredLength("door"), 1.0f) << "the old declaration stays";
}

TEST_F(Audio, ClipIsWrittenInAScenePlainOrWithItsLength) {
    auto& o = world.createObject("Radio");
    o.setActive(false);
    auto& s = o.addComponent<AudioSource>();
    readFields(s, Json::parse(R"({"clip": "door", "volume": 0.5, "loop": true, "playOnAwake": false})"));
    // A plain name leaves the length at 0, which means that the declared length is used.
    EXPECT_EQ(s.clip, (AudioClip{"door", 0}));
    readFields(s, Json::parse(R"({"clip": {"name": "music", "length": 90}})"));
    EXPECT_EQ(s.clip, (AudioClip{"music", 90}));
    readFields(s, Json::parse(R"({"clip": null})"));
    EXPECT_TRUE(s.clip.empty());
    try {
        // An unknown key has to fail; if it were skipped, the clip would silently fall back to
        // another length. The error path ends in the key as it was written.
        readFields(s, Json::parse(R"({"clip": {"name": "music", "lenght": 90}})"));
        FAIL() << "a misspelt key was accepted";
    } catch (const FieldError& e) {
        EXPECT_EQ(e.path(), "clip.lenght");
    }
    try {
        readFields(s, Json::parse(R"({"clip": {"name": "music", "length": -2}})"));
        FAIL() << "a negative length was accepted";
    } catch (const FieldError& e) {
        EXPECT_EQ(e.path(), "clip.length");
    }
}

}  // namespace
