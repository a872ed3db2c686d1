// Zones that end the level in failure, and the alarms: who sets them off, and what the player then sees and hears.
#include "props_fixture.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// Sends the player or the car into a zone and checks whether the level is lost, then does the same
// for alarms, counting the sounds played. The failure cases are a table run through one
// parameterised test, each row naming the zone class, who enters and the expected outcome. The
// alarm tests stand apart because each one needs its own sounds or buttons.
enum class Who { Player, Car };

// The name serves both as the test's suffix and as its printed form. The zone class is the
// component's registered name, given as text so that one test body can build any of the zones.
struct FailCase {
    const char* name;
    const char* zoneClass;
    Who who;
    bool fails;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// FailCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class FailZones : public PropsLevel, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailZones, FailTheLevelOnlyForWhatTheyAccept) {
    const FailCase& c = GetParam();
    addToLevel(triggerObject("fz", "FailZone", Vec3(6, 1, 0), c.zoneClass, {{"gm", ref("gmObj")}}));
    loadLevel();
    startPlay();
    if (c.who == Who::Player)
        putPlayer(Vec3(6, 1, 0), 4);
    else
        putCar(Vec3(6, 1, 0), 4);
    // 150 frames are two and a half seconds, time for a popup that comes with a delay. The cases
    // that must not fail need the same wait, or they would pass merely by looking too early.
    step(150);
    EXPECT_EQ(lostPopup(), c.fails);
    EXPECT_FALSE(wonPopup());
}

// Of the three classes only lvfaburn accepts the car as well. GoogleTest requires the generated
// names to be unique and made of letters, digits and underscores, so new rows must keep to that.
INSTANTIATE_TEST_SUITE_P(Props, FailZones,
                         ::testing::Values(FailCase{"PlayerIntoFailtrig", "failtrig", Who::Player, true},
                                           FailCase{"CarIntoFailtrig", "failtrig", Who::Car, false},
                                           FailCase{"PlayerIntoAlertcap", "alertcap", Who::Player, true},
                                           FailCase{"CarIntoAlertcap", "alertcap", Who::Car, false},
                                           FailCase{"PlayerIntoLava", "lvfaburn", Who::Player, true},
                                           FailCase{"CarIntoLava", "lvfaburn", Who::Car, true}),
                         [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

class Alarms : public PropsLevel {};

TEST_F(Alarms, TheThiefDetectorSoundsTheAlarmTakesTheControlsAndFailsTheLevel) {
    addToLevel(sound("alarmSound", "Alarm"));
    addToLevel(triggerObject("td", "Detector", Vec3(6, 1, 0), "thiefdetector", {{"gm", ref("gmObj")}, {"alert", ref("alarmSound")}}));
    loadLevel();
    startPlay();
    // The car's entry is the counter-check: no sound from it means that the one counted later
    // belongs to the player.
    putCar(Vec3(6, 1, 0), 4);
    EXPECT_EQ(played("Alarm"), 0u);
    putCar(Vec3(30, 1, 30), 4);
    putPlayer(Vec3(6, 1, 0), 4);
    EXPECT_EQ(played("Alarm"), 1u);
    EXPECT_FALSE(controlsGiven());
    step(150);
    EXPECT_TRUE(lostPopup());
}

TEST_F(Alarms, TheFireAlarmRingsAtEveryEntryOfThePlayer) {
    addToLevel(sound("fireSound", "FireBell"));
    addToLevel(triggerObject("fa", "FireAlarm", Vec3(6, 1, 0), "firealarm", {{"alrmfire", ref("fireSound")}}));
    loadLevel();
    startPlay();
    // Each round goes in and fully out again, because the bell is tied to entering, not to staying
    // inside.
    for (int i = 0; i < 2; ++i) {
        putPlayer(Vec3(6, 1, 0), 4);
        putPlayer(Vec3(0, 1, 0), 4);
    }
    EXPECT_EQ(played("FireBell"), 2u);
}

TEST_F(Alarms, ThePoliceAlarmButtonsSoundAndPauseTheSiren) {
    addToLevel(sound("siren", "Siren", 30));
    addToLevel(withComponent("pa", "PoliceAlarm", "policealarm", {{"alarm", ref("siren")}}));
    addButton("alarmOn", "AlarmOn", "pa", "policealarm", "enter");
    addButton("alarmOff", "AlarmOff", "pa", "policealarm", "exit");
    loadLevel();
    startPlay();
    ASSERT_TRUE(press("AlarmOn"));
    AudioSource& siren = component<AudioSource>("siren");
    EXPECT_TRUE(siren.isPlaying());
    ASSERT_TRUE(press("AlarmOff"));
    // Paused rather than stopped, and the count below shows that the siren was started just once.
    EXPECT_TRUE(siren.isPaused());
    EXPECT_EQ(played("Siren"), 1u);
}

}  // namespace
