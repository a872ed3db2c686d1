// Sounds played after a delay, on entering a zone, and on impact: once, at every entry, or repeating while a
// contact lasts.
#include "props_fixture.h"

#include "platform/audio/audio_system.h"
#include "platform/physics/rigidbody.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// Builds small levels from Json, runs them frame by frame and reads the audio system's log to see
// when and how often a clip started. A test adds its objects with addToLevel() before loadLevel()
// builds the world; stepping, or placing the player or car, then moves time on. The base fixture
// turns log entries into frames since loading, and Impacts adds a box that lands on the floor and
// can be lifted off again. Two parameterized fixtures run tables of cases through one test body
// each.
class SoundPlayers : public PropsLevel {
protected:
    // The frames, counted from the level's creation, in which `clip` started.
    std::vector<std::int64_t> framesOf(const std::string& clip) {
        std::vector<std::int64_t> out;
        // The log holds absolute world frames, so levelFrame() is subtracted here; a test
        // comparing with world.frameCount() has to add it back. Entries keep the log's order.
        for (const PlayedSound& s : world.system<AudioSystem>()->playedLog())
            if (s.clip == clip) out.push_back(s.frame - levelFrame());
        return out;
    }
    Json soundObject(const std::string& id, const std::string& component, const Json& fields, const std::string& clip, float length) {
        Json o = sound(id, clip, length);
        o["components"].push_back(Json{{"type", component}, {"fields", fields}});
        return o;
    }
};

struct DelayCase {
    const char* name;
    const char* component;
    Json fields;
    std::int64_t frame;  // the one frame it plays in, after the level's creation
};

void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class OneShotPlayers : public SoundPlayers, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(OneShotPlayers, PlayOnceAfterTheirDelay) {
    const DelayCase& c = GetParam();
    addToLevel(soundObject("stinger", c.component, c.fields, "Sting", 0.5f));
    loadLevel();
    // 720 frames run far past the latest expected start, 271, so a repeated play would appear as
    // an extra entry in the compared vector.
    step(60 * 12);
    EXPECT_EQ(framesOf("Sting"), (std::vector<std::int64_t>{c.frame}));
}

// At 60 frames a second the expected frame is 1 + 60 * delay: 2 s gives 121 and 1 s gives 61. The
// row with empty fields expects 271, which is a default of 4.5 s.
INSTANTIATE_TEST_SUITE_P(Props, OneShotPlayers,
                         ::testing::Values(DelayCase{"AudioPlayerWithoutDelay", "AudioPlayer", Json{{"delayTime", 0}}, 1},
                                           DelayCase{"AudioPlayerAfterTwoSeconds", "AudioPlayer", Json{{"delayTime", 2}}, 121},
                                           DelayCase{"HorrorStingAfterItsDefault", "HorroaudioTimer", Json::object(), 271},
                                           DelayCase{"HorrorStingAfterOneSecond", "HorroaudioTimer", Json{{"timer", 1}}, 61}),
                         [](const ::testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

TEST_F(SoundPlayers, TheHorrorStingWaitsWhileItsSourceIsAlreadyPlaying) {
    // The timer alone would fire near frame 61, but the awake play of this 3 s clip keeps the
    // source busy for 180 frames, hence the lower bound on the second start.
    Json o = soundObject("stinger", "HorroaudioTimer", {{"timer", 1}}, "Sting", 3);
    o["components"][0]["fields"]["playOnAwake"] = true;
    addToLevel(o);
    loadLevel();
    step(60 * 8);
    const auto frames = framesOf("Sting");
    ASSERT_EQ(frames.size(), 2u) << "the awake play, then the sting once it was quiet";
    EXPECT_GE(frames[1], 180);
}

// The second entry comes 57 + 3 = 60 frames after the first, while the first 120-frame delay is
// still running. Both plays must survive, so an entry may neither cancel nor restart a pending
// one.
TEST_F(SoundPlayers, TwoEntriesOneSecondApartPlayTheDelayedSoundTwiceTwoSecondsAfterEach) {
    addToLevel(sound("bell", "Bell", 0.2f));
    // Here delayTime is an on/off switch and timer holds the seconds, whereas AudioPlayer takes
    // the seconds in delayTime itself.
    addToLevel(triggerObject("sp", "BellZone", Vec3(6, 1, 0), "SoundPlayer", {{"Audio", ref("bell")}, {"delayTime", true}, {"timer", 2}}));
    loadLevel();
    startPlay();
    putPlayer(Vec3(6, 1, 0), 3);
    const std::int64_t first = world.frameCount();
    putPlayer(Vec3(0, 1, 0), 57);
    putPlayer(Vec3(6, 1, 0), 3);
    const std::int64_t second = world.frameCount();
    step(60 * 3);
    const auto frames = framesOf("Bell");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_NEAR(static_cast<double>(frames[0] + levelFrame() - first), 120.0, 3.0);
    EXPECT_NEAR(static_cast<double>(frames[1] + levelFrame() - second), 120.0, 3.0);
    EXPECT_NEAR(static_cast<double>(frames[1] - frames[0]), 60.0, 3.0);
}

TEST_F(SoundPlayers, WithoutTheDelayTheSoundPlaysAtEntry) {
    addToLevel(sound("bell", "Bell", 0.2f));
    addToLevel(triggerObject("sp", "BellZone", Vec3(6, 1, 0), "SoundPlayer", {{"Audio", ref("bell")}}));
    loadLevel();
    startPlay();
    putCar(Vec3(6, 1, 0), 3);
    EXPECT_EQ(played("Bell"), 1u);
}

class Impacts : public SoundPlayers {
protected:
    // A box dropped onto the floor from just above it, with the sounds and `component`.
    void addBox(const std::string& component, const Json& fields) {
        Json box = plainObject("box", "Box");
        box["position"] = {10, 0.6, 10};
        // The tested component must stay third: ImpactSounds edits its fields through index 2.
        box["components"] = {{{"type", "Collider"}, {"fields", {{"size", {1, 1, 1}}}}},
                             {{"type", "Rigidbody"}},
                             {{"type", component}, {"fields", fields}}};
        box["children"] = {sound("crashSound", "Crash", 0.3f), sound("beepSound", "Beep", 0.25f)};
        addToLevel(box);
    }
    void lift() {
        // Ends the contact by moving the box far above the floor. Clearing the velocity makes it
        // start from rest, and the three frames let physics notice the separation before a test
        // counts sounds.
        at("Box").setPosition(Vec3(10, 200, 10));
        component<Rigidbody>("Box").setVelocity(Vec3(0, 0, 0));
        step(3);
    }
};

struct ImpactCase {
    const char* name;
    const char* component;
    float contactSeconds;
    bool crashes;
    bool beeps;
};

void PrintTo(const ImpactCase& c, std::ostream* os) { *os << c.name; }

class ImpactSounds : public Impacts, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(ImpactSounds, CrashAtOnceAndBeepOnlyWhenTheContactLasts) {
    const ImpactCase& c = GetParam();
    addBox(c.component, {{"crash", ref("crashSound")}, {"beep", ref("beepSound")}});
    if (std::string(c.component) == "CollisionStay") object("box")["components"][2]["fields"].erase("crash");
    loadLevel();
    // The time runs from loading and includes the short drop, so the real contact is slightly
    // shorter than contactSeconds.
    step(static_cast<int>(c.contactSeconds * 60));
    lift();
    EXPECT_EQ(played("Crash") > 0, c.crashes);
    EXPECT_EQ(played("Beep") > 0, c.beeps);
    if (c.beeps) {
        EXPECT_GE(played("Beep"), 3u) << "the beep repeats while the contact lasts";
    }
    const std::size_t beeps = played("Beep");
    step(60);
    EXPECT_EQ(played("Beep"), beeps) << "no beep once the contact ended";
}

// The short and long rows bracket the wait before the first beep: 0.9 s of CollisionStay gives
// none, while 3 s must give at least three.
INSTANTIATE_TEST_SUITE_P(Props, ImpactSounds,
                         ::testing::Values(ImpactCase{"ShortCrash", "Collisions", 0.5f, true, false},
                                           ImpactCase{"LongCrash", "Collisions", 3, true, true},
                                           ImpactCase{"ShortStay", "CollisionStay", 0.9f, false, false},
                                           ImpactCase{"LongStay", "CollisionStay", 3, false, true}),
                         [](const ::testing::TestParamInfo<ImpactCase>& info) { return std::string(info.param.name); });

TEST_F(Impacts, ClothRustlesAtAContactUnlessItIsStillRustling) {
    Json box = plainObject("box", "Box");
    box["position"] = {10, 0.6, 10};
    // The source sits on the box itself and does not play on awake, so a logged Rustle comes from
    // a contact. The clip lasts 5 s, 300 frames, and the second landing follows within about 63,
    // while it is still playing.
    box["components"] = {{{"type", "Collider"}, {"fields", {{"size", {1, 1, 1}}}}},
                         {{"type", "Rigidbody"}},
                         {{"type", "AudioSource"}, {"fields", {{"clip", {{"name", "Rustle"}, {"length", 5}}}, {"playOnAwake", false}}}},
                         {{"type", "Cloth"}}};
    addToLevel(box);
    loadLevel();
    step(30);
    EXPECT_EQ(played("Rustle"), 1u);
    lift();
    at("Box").setPosition(Vec3(10, 0.6f, 10));
    step(30);
    EXPECT_EQ(played("Rustle"), 1u) << "still rustling from the first contact";
}

}  // namespace
