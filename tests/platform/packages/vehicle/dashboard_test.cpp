/*
 * Checks the speed and gear texts of a dashboard, first the number formatting alone, then live
 * beside a driven car. The dashboard writes nothing until it is given a vehicle, and then copies
 * that car's state into its texts as frames run.
 */
#include "driving_world.h"
#include "platform/packages/vehicle/dashboard.h"
#include "platform/ui/graphic.h"

using namespace mg;
using namespace mg::test;

namespace {

TEST(DashboardReading, WholeKilometresPerHourOrUnits) {
    const struct {
        float speed;
        bool kmh;
        const char* shown;
    } cases[] = {{0, true, "0"}, {10, true, "36"}, {27.9f, true, "100"}, {-5, true, "18"}, {7.6f, false, "8"}, {NAN, true, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(Dashboard::speedReading(c.speed, c.kmh), c.shown);
    }
}

class DashboardTest : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        car = &makeCar();
        GameObject& panel = world.createObject("Dashboard");
        dashboard = &panel.addComponent<Dashboard>();
        speed = &world.createObject("Speed", &panel).addComponent<Text>();
        gear = &world.createObject("Gear", &panel).addComponent<Text>();
        // The dash is a marker: while it stays, the dashboard has not written to that text.
        speed->setText("-");
        gear->setText("-");
        run(1);  // the car settles on its springs
    }
    VehicleController* car = nullptr;
    Dashboard* dashboard = nullptr;
    Text* speed = nullptr;
    Text* gear = nullptr;
};

TEST_F(DashboardTest, ShowsTheSpeedAndGearOfTheCarItIsGiven) {
    run(0.5f);
    EXPECT_EQ(speed->text(), "-");  // no car yet: nothing written
    dashboard->setVehicle(*car);
    run(0.5f);
    EXPECT_EQ(speed->text(), "0");
    EXPECT_EQ(gear->text(), "N");
    hold("w");
    run(4);
    EXPECT_EQ(speed->text(), Dashboard::speedReading(car->speed(), true));
    EXPECT_GT(std::stoi(speed->text()), 30);
    EXPECT_EQ(gear->text(), car->gearText());
    EXPECT_NE(gear->text(), "N");
    release("w");
    hold("s");
    // Six seconds cover both braking to a stop and backing up.
    run(6);
    EXPECT_EQ(gear->text(), "R");
}

TEST_F(DashboardTest, ReferencedTextsWinOverThePaths) {
    Text& other = world.createObject("Elsewhere").addComponent<Text>();
    dashboard->speedText = other;
    // A path that leads nowhere leaves the gear text alone and logs no problem.
    dashboard->gearTextPath = "Missing";
    dashboard->setVehicle(*car);
    run(0.2f);
    EXPECT_EQ(other.text(), "0");
    EXPECT_EQ(speed->text(), "-");
    EXPECT_EQ(gear->text(), "-");
    EXPECT_EQ(problemLines(), 0u);
}

}  // namespace
