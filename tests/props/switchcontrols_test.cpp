// The steering choice: the options panel freezes the game and each option sets the car's steering mode.
#include "props_fixture.h"

#include "platform/packages/vehicle/vehicle_settings.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// Opens the steering panel from its HUD button, picks an option and checks the stored vehicle
// settings, what is visible and the time scale. SetUp() wires a switchcontrols component to the
// opening button, the panel and three option buttons; the test body then loads the level and runs
// once for each row of the case table.
struct SteeringCase {
    const char* name;
    const char* operation;
    bool tilt;
    bool wheel;
    SteeringMode mode;
};

void PrintTo(const SteeringCase& c, std::ostream* os) { *os << c.name; }

class SteeringChoice : public PropsLevel, public ::testing::WithParamInterface<SteeringCase> {
protected:
    void SetUp() override {
        PropsLevel::SetUp();
        Json popup = plainObject("controlPopup", "ControlPopup", false);
        popup["children"] = Json::array();
        // The HUD receives a copy of the panel, so later changes must go through
        // object("controlPopup") and not through the local popup.
        object("hud")["children"].push_back(popup);
        addToLevel(withComponent("sc", "Steering", "switchcontrols", {{"btn", ref("steerButton")}, {"controlpopup", ref("controlPopup")}}));
        addButton("steerButton", "SteeringButton", "sc", "switchcontrols", "controls");
        for (const char* op : {"ChangeControl1", "ChangeControl2", "ChangeControl3"}) {
            addButton(std::string("sc.") + op, op, "sc", "switchcontrols", op);
            // addButton() appends to the HUD's children, so the newest button is the last one. It
            // is copied before being erased there and then added to the panel, which gives the
            // path HUD/ControlPopup/ChangeControl1 that the test taps.
            Json b = object("hud")["children"].back();
            object("hud")["children"].erase(object("hud")["children"].size() - 1);
            object("controlPopup")["children"].push_back(b);
        }
    }
};

TEST_P(SteeringChoice, TheOptionSetsTheModeClosesThePanelAndResumes) {
    const SteeringCase& c = GetParam();
    // Start from a mode other than the expected one, so that an option that changes nothing fails:
    // Tilt for the touch and wheel rows, SteeringWheel for the tilt row.
    vehicleSettings(world).setSteeringMode(SteeringMode::Tilt);
    if (c.mode == SteeringMode::Tilt) vehicleSettings(world).setSteeringMode(SteeringMode::SteeringWheel);
    loadLevel();
    startPlay();
    ASSERT_TRUE(press("SteeringButton"));
    EXPECT_TRUE(shown("HUD/ControlPopup"));
    EXPECT_FALSE(shown("HUD/SteeringButton"));
    EXPECT_EQ(world.timeScale(), 0.0f);
    // The option has to respond while the time scale is still 0.
    ASSERT_TRUE(tap(std::string("HUD/ControlPopup/") + c.operation));
    const VehicleSettings& s = currentVehicleSettings(world);
    EXPECT_EQ(s.tiltSteering, c.tilt);
    EXPECT_EQ(s.wheelSteering, c.wheel);
    EXPECT_EQ(s.steeringMode(), c.mode);
    EXPECT_FALSE(shown("HUD/ControlPopup"));
    EXPECT_TRUE(shown("HUD/SteeringButton"));
    EXPECT_EQ(world.timeScale(), 1.0f);
}

// Touch buttons are the mode in which both flags are false; the other two modes set one flag each.
INSTANTIATE_TEST_SUITE_P(Props, SteeringChoice,
                         ::testing::Values(SteeringCase{"TouchButtons", "ChangeControl1", false, false, SteeringMode::TouchButtons},
                                           SteeringCase{"Tilt", "ChangeControl2", true, false, SteeringMode::Tilt},
                                           SteeringCase{"Wheel", "ChangeControl3", false, true, SteeringMode::SteeringWheel}),
                         [](const ::testing::TestParamInfo<SteeringCase>& info) { return std::string(info.param.name); });

}  // namespace
