// Getting into and out of the car: the get-in button while the player faces the car, the fade and the report a
// second later, the get-out button while the car stands still, the package's enter and exit keys, and levels that
// start in the car.
#include "mission/car_enter_exit.h"
#include "mission/level_roles.h"
#include "mission/player_enter_exit.h"
#include "mission_fixture.h"
#include "platform/packages/minimap.h"
#include "platform/packages/screen_fader.h"
#include "platform/packages/vehicle/car_camera.h"
#include "platform/packages/vehicle/dashboard.h"
#include "platform/packages/vehicle/vehicle_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

using namespace mg;
using namespace mg::mission_test;

namespace {

// The accessors look their target up afresh on each call and dereference the result, so they can
// be used only after loadLevel() has built the scene. StartInCar below reuses them for levels that
// begin with the player already seated.
class VehicleEntry : public MissionLevel {
protected:
    // The step after startPlay() lets one frame of updates run, so the player's probe has already
    // looked for the car and the get-in button is in its proper state when a test begins.
    void play() {
        loadLevel();
        startPlay();
        step();
    }
    CarEnterExit& car() { return *at("Car").getComponent<CarEnterExit>(); }
    VehicleController& controller() { return *at("Car").getComponent<VehicleController>(); }
    Rigidbody& body() { return *at("Car").getComponent<Rigidbody>(); }
    // Taken from the level manager rather than by path: once seated, the player is an inactive
    // child of the car, and the path search sees active objects only.
    GameObject& playerObject() { return *currentLevelManagerOrThrow(world).Player; }
    ScreenFader& fader() { return *currentHudOrThrow(world).fader; }
    Minimap& minimap() { return *at("Minimap").getComponent<Minimap>(); }
    // Gets in through the HUD button and waits until the player sits in the car.
    std::int64_t getInByButton() {
        // Frames are counted from the one after the current, which is the frame of the press.
        // Seating follows 60 frames later: pressed at frame 10, the player sits in the car at
        // frame 70.
        const std::int64_t pressed = world.frameCount() + 1;
        EXPECT_TRUE(tap("HUD/SitInCar"));
        stepTo(pressed + 60);
        return pressed;
    }
};

TEST_F(VehicleEntry, TheGetInButtonShowsWhileThePlayerFacesTheCar) {
    play();
    EXPECT_TRUE(shown("HUD/SitInCar"));
    EXPECT_EQ(at("Player").getComponent<PlayerEnterExit>()->carInSight(), &car());
    // A half turn about the vertical axis points the probe away from the car without moving the
    // player. One step later both the button and the remembered car must be gone.
    playerObject().setEulerAngles(Vec3(0, 180, 0));
    step();
    EXPECT_FALSE(shown("HUD/SitInCar"));
    EXPECT_EQ(at("Player").getComponent<PlayerEnterExit>()->carInSight(), nullptr);
    playerObject().setEulerAngles(Vec3(0, 0, 0));
    playerObject().setPosition(Vec3(0, 1, -5));  // facing the car, but beyond the probe's 2 units
    step();
    EXPECT_FALSE(shown("HUD/SitInCar"));
}

TEST_F(VehicleEntry, TheCarCameraIsOffUntilThePlayerGetsIn) {
    // Play is not started here, so these checks hold for the level as it stands after loading and
    // one frame.
    loadLevel();
    step();
    EXPECT_FALSE(shown("CarCamera"));
    EXPECT_FALSE(shown("Dashboard")) << "hidden at the end of the first frame";
    EXPECT_EQ(car().getOutPosition->name(), "Get Out Position");
    EXPECT_EQ(car().getOutPosition->parent(), find("Car"));
    // The get-out point is a child of the car at a fixed local offset, so it travels and turns
    // with the car. The get-out test below computes the expected landing place from this same
    // offset.
    EXPECT_EQ(car().getOutPosition->localPosition(), Vec3(-1.5f, 0, 0));
    EXPECT_FALSE(controller().canControl) << "nobody sits in the car";
}

TEST_F(VehicleEntry, TheGetInButtonFadesAndSeatsThePlayerASecondLater) {
    play();
    const std::int64_t pressed = world.frameCount() + 1;
    ASSERT_TRUE(tap("HUD/SitInCar"));
    // The on-foot controls go with the press itself, before any further step, although the
    // player's state changes only at the end of the second. Otherwise the player could still be
    // walked about during the fade.
    EXPECT_FALSE(canvasOn("PlayerControls"));
    step();
    EXPECT_GT(fader().coverage(), 0.0f) << "the cover began";
    bool logged = false;
    for (const LogLine& line : world.log().lines()) logged = logged || line.text == "GameManager";
    EXPECT_TRUE(logged) << "the press logs the name of the GameManager's object";
    step(30);
    EXPECT_FALSE(shown("HUD/SitInCar")) << "not shown again while the player is getting in";
    // This is the last frame before the delay ends. With the press at frame N, the state and the
    // objective are still the old ones at N + 59, and the single step below reaches N + 60, where
    // everything changes together.
    stepTo(pressed + 59);
    EXPECT_EQ(level().getPlayerState(), PlayerState::onFoot);
    EXPECT_EQ(level().ObjectiveName, "SitInCar");
    step();  // one second after the press
    EXPECT_EQ(level().getPlayerState(), PlayerState::onRide);
    EXPECT_TRUE(car().isPlayerIn);
    EXPECT_EQ(level().ObjectiveName, "Drive");
    EXPECT_EQ(played("task"), 1u);
    // The player is hung under the car at its local origin and switched off, so it is carried
    // along while driving. The car's own driver figure is shown in its place.
    EXPECT_EQ(playerObject().parent(), find("Car"));
    EXPECT_FALSE(playerObject().activeSelf());
    EXPECT_EQ(playerObject().localPosition(), Vec3(0, 0, 0));
    EXPECT_FALSE(at("Car/Body").activeSelf());
    EXPECT_TRUE(shown("Car/Driver"));
    EXPECT_TRUE(canvasOn("VehicleCanvas"));
    EXPECT_TRUE(shown("CarCamera"));
    EXPECT_EQ(at("CarCamera").getComponent<CarCamera>()->targetObject(), find("Car"));
    EXPECT_EQ(at("CarCamera").getComponent<CarCamera>()->currentView(), CarCameraView::Near) << "reset, then switched";
    EXPECT_TRUE(shown("Dashboard"));
    EXPECT_EQ(at("Dashboard").getComponent<Dashboard>()->currentVehicle(), &controller());
    EXPECT_TRUE(controller().isEngineRunning());
    EXPECT_TRUE(controller().canControl);
    // The minimap holds a camera and a transform separately, and both must move to the vehicle
    // camera. Getting out has to set the same pair back to the player's camera.
    EXPECT_EQ(minimap().playerCamera.get(), at("VehicleCameras/VehicleCamera").getComponent<Camera>());
    EXPECT_EQ(minimap().playerTransform.get(), find("VehicleCameras/VehicleCamera"));
    EXPECT_FALSE(shown("HUD/SitInCar"));
}

// The gameplay scene holds every level root at once, the others inactive, each with its own camera rig and
// dashboard; an earlier level's come first in the scene.
void addEarlierLevelWithItsOwnCarRig(Json& scene) {
    // Inserted at the front, so a search that took the first match in scene order would find this
    // rig instead of the level's own. It edits the scene's JSON and therefore has to be called
    // before loadLevel().
    scene["objects"].insert(scene["objects"].begin(), Json::parse(R"({
        "name": "EarlierLevel", "active": false, "children": [
            {"name": "CarCamera", "components": [{"type": "Camera"}, {"type": "CarCamera"}]},
            {"name": "Dashboard", "components": [{"type": "Dashboard"}]}]})"));
}

// An object of that earlier, inactive level root (the world's path search sees active objects only).
GameObject* inEarlierLevel(const World& world, std::string_view child) {
    for (GameObject* root : world.roots())
        if (root->name() == "EarlierLevel") return root->findChild(child);
    return nullptr;
}

TEST_F(VehicleEntry, GettingInUsesTheLevelsOwnCarCameraAndDashboardWhenOtherLevelsHoldTheirs) {
    addEarlierLevelWithItsOwnCarRig(scene);
    play();
    getInByButton();
    EXPECT_TRUE(shown("CarCamera"));
    EXPECT_EQ(at("CarCamera").getComponent<CarCamera>()->targetObject(), find("Car"));
    EXPECT_EQ(at("Dashboard").getComponent<Dashboard>()->currentVehicle(), &controller());
    GameObject* otherCamera = inEarlierLevel(world, "CarCamera");
    GameObject* otherDashboard = inEarlierLevel(world, "Dashboard");
    ASSERT_NE(otherCamera, nullptr);
    ASSERT_NE(otherDashboard, nullptr);
    EXPECT_EQ(otherCamera->getComponent<CarCamera>()->targetObject(), nullptr) << "the earlier level's rig is left alone";
    EXPECT_EQ(otherDashboard->getComponent<Dashboard>()->currentVehicle(), nullptr);
    // Having the right target is not enough, so the car is sent off at 8 units a second for 30
    // frames, half a second. A camera that follows its target must have left its old position by
    // then.
    const Vec3 before = at("CarCamera").position();
    body().setVelocity(Vec3(0, 0, 8));
    step(30);
    EXPECT_NE(at("CarCamera").position(), before) << "the camera follows the car";
}

TEST_F(VehicleEntry, TheGetOutButtonWaitsOutTheFirstSecondAndNeedsTheCarStill) {
    play();
    const std::int64_t pressed = getInByButton();
    // The wait before getting out counts from the seating, not from the press, so the two seconds
    // add up: with the press at frame N, the button is still hidden at N + 119 and shown by N +
    // 121.
    const std::int64_t seated = pressed + 60;
    EXPECT_FALSE(shown("HUD/GetOutOfCar"));
    stepTo(seated + 59);
    EXPECT_FALSE(shown("HUD/GetOutOfCar")) << "not during waitTime";
    EXPECT_FALSE(tap("HUD/GetOutOfCar"));
    stepTo(seated + 61);
    EXPECT_TRUE(shown("HUD/GetOutOfCar"));
    // A speed of 0.3 hides the button and 0.05 brings it back, so the limit for standing still
    // lies between them. The button follows the current speed and is not lost for good once the
    // car has rolled.
    body().setVelocity(Vec3(0.3f, 0, 0));
    step();
    EXPECT_FALSE(shown("HUD/GetOutOfCar")) << "the car rolls";
    body().setVelocity(Vec3(0.05f, 0, 0));
    step();
    EXPECT_TRUE(shown("HUD/GetOutOfCar"));
}

TEST_F(VehicleEntry, TheGetOutButtonPutsThePlayerOutBehindAFadeAndReportsTheObjective) {
    play();
    getInByButton();
    // Completing the drive by hand makes getting out the current and last objective. The press can
    // then finish the level, which is what the "win" sound below shows.
    level().TaskCompleted("Drive");
    // 70 frames outlast the 60 for which the get-out button stays hidden after seating, so the tap
    // below finds it.
    step(70);
    const std::int64_t pressed = world.frameCount() + 1;
    ASSERT_TRUE(tap("HUD/GetOutOfCar"));
    // The press changes the mode, the canvases, the minimap and the report at once. Only moving
    // the player out of the car waits for the cover, 60 frames later, so for that second the state
    // is on foot while the player is still inside.
    EXPECT_EQ(level().getPlayerState(), PlayerState::onFoot);
    EXPECT_FALSE(canvasOn("VehicleCanvas"));
    EXPECT_TRUE(canvasOn("PlayerControls"));
    EXPECT_TRUE(at("Car/Body").activeSelf());
    GameObject& playerCamera = *level().PlayerCamera;
    EXPECT_EQ(minimap().playerCamera.get(), playerCamera.getComponent<Camera>());
    EXPECT_EQ(minimap().playerTransform.get(), &playerCamera);
    EXPECT_FALSE(car().isOpened());
    EXPECT_EQ(played("win"), 1u) << "the get-out objective was the last one";
    stepTo(pressed + 59);
    EXPECT_TRUE(car().isPlayerIn);
    EXPECT_EQ(playerObject().parent(), find("Car"));
    step();
    EXPECT_FALSE(car().isPlayerIn);
    EXPECT_EQ(playerObject().parent(), nullptr);
    EXPECT_TRUE(playerObject().activeSelf());
    // The expected place is worked out from where the car stands now, not from its start, since
    // the offset is local to the car. The small tolerance allows for rounding in the transforms.
    const Vec3 out = at("Car").transformPoint(Vec3(-1.5f, 0, 0));
    EXPECT_NEAR(distance(playerObject().position(), out), 0.0f, 1e-4f);
    EXPECT_FALSE(at("Car/Driver").activeSelf());
    EXPECT_FALSE(shown("HUD/GetOutOfCar"));
    EXPECT_GT(fader().queueLength(), 0u) << "the reveal of two seconds is still running";
}

TEST_F(VehicleEntry, TheExitKeyLetsThePlayerOutAtOnceWithoutStateOrReport) {
    play();
    getInByButton();
    step(70);
    body().setVelocity(Vec3(0.6f, 0, 0));
    releaseKey("f");
    EXPECT_TRUE(car().isPlayerIn) << "too fast for the exit key";
    // At this speed the get-out button would already be hidden, yet the key still works: the two
    // ways out have different speed limits.
    body().setVelocity(Vec3(0.3f, 0, 0));
    world.input().queueKeyDown("f");
    step();
    EXPECT_FALSE(car().isPlayerIn);
    EXPECT_EQ(playerObject().parent(), nullptr);
    EXPECT_FALSE(car().isOpened());
    EXPECT_EQ(level().getPlayerState(), PlayerState::onRide) << "only the get-out button changes the mode";
    EXPECT_EQ(level().ObjectiveName, "Drive");
    // The one "task" sound comes from getting in. A second one would mean that leaving by the key
    // had also reported an objective.
    EXPECT_EQ(played("task"), 1u);
}

TEST_F(VehicleEntry, TheEnterKeySeatsThePlayerAtOnceWithoutAFade) {
    play();
    ASSERT_TRUE(shown("HUD/SitInCar"));
    // Taken before the key press, so that an unchanged length afterwards shows that no fade was
    // queued. The zero coverage adds that none is under way either.
    const std::size_t queued = fader().queueLength();
    world.input().queueKeyDown("f");
    step();
    EXPECT_TRUE(car().isPlayerIn);
    EXPECT_FALSE(shown("HUD/SitInCar")) << "seated: the get-in button goes";
    EXPECT_EQ(level().getPlayerState(), PlayerState::onRide);
    EXPECT_EQ(level().ObjectiveName, "Drive");
    EXPECT_EQ(fader().queueLength(), queued);
    EXPECT_EQ(fader().coverage(), 0.0f);
}

TEST_F(VehicleEntry, ASecondEnterRequestWhileSeatedOnlyChangesWhoIsRemembered) {
    play();
    world.input().queueKeyDown("f");
    step();
    ASSERT_TRUE(car().isPlayerIn);
    // The message hands the car another object as its occupant. The car notes the crate as the one
    // seated but does not run the seating again: the crate stays active and no second report is
    // made.
    at("Car").sendMessage("Act", Value(ObjectRef(at("Crate"))));
    EXPECT_EQ(car().seatedPlayer(), find("Crate"));
    EXPECT_TRUE(at("Crate").activeSelf()) << "nobody else is seated";
    EXPECT_EQ(played("task"), 1u);
}

TEST_F(VehicleEntry, AGetInHandlerWithoutACarInSightDoesNothing) {
    play();
    playerObject().setEulerAngles(Vec3(0, 180, 0));
    step();
    // Called directly, because the button that normally leads here is hidden when no car is in
    // sight. The 90 frames that follow exceed the 60-frame delay, so a seating that had been
    // scheduled anyway would show up.
    at("Player").getComponent<PlayerEnterExit>()->Sitin();
    step(90);
    EXPECT_FALSE(car().isPlayerIn);
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(VehicleEntry, APlayerWithoutAGetInButtonSaysSo) {
    // The field is taken out of the scene's JSON before loading, so the player comes up without
    // its button. The level must still load and step, and the gap is reported in the log.
    fieldsOf("gmObj", "HUD_PopupManager").erase("SitInCar");
    loadLevel();
    step();
    EXPECT_TRUE(world.log().contains("no button"));
}

// The base SetUp() must run first, since the changes here are made to the level data it prepared,
// and they have to be in place before loadLevel(). There is no sit-in objective: driving comes
// first, then getting out.
class StartInCar : public VehicleEntry {
protected:
    void SetUp() override {
        VehicleEntry::SetUp();
        levelFields()["PlayerStartState"] = "onRide";
        setObjectives(Json::parse(R"([
            {"ObjectiveName": "Drive", "ObjectiveDescription": "Drive to the gate.", "ObjectiveTime": 20},
            {"ObjectiveName": "GetOutofCar", "ObjectiveDescription": "Get out.", "ObjectiveTime": 15}])"));
    }
};

TEST_F(StartInCar, ThePlayerIsSeatedAtCreationBeforeTheFirstObjective) {
    loadLevel();
    // No step has run yet: the car's move, the seating and the choice of the first objective have
    // all happened within loadLevel().
    EXPECT_EQ(at("Car").position(), Vec3(0, 1, 0)) << "the car takes the player's start";
    EXPECT_TRUE(car().isPlayerIn);
    EXPECT_EQ(level().getPlayerState(), PlayerState::onRide);
    EXPECT_EQ(playerObject().parent(), find("Car"));
    EXPECT_EQ(level().ObjectiveCompleted, 0) << "the sit-in report came before any objective was loaded";
    EXPECT_EQ(level().ObjectiveName, "Drive");
    EXPECT_TRUE(canvasOn("VehicleCanvas"));
    // The early sit-in report matched no objective, so it neither advanced the count nor played
    // the sound.
    EXPECT_EQ(played("task"), 0u);
}

TEST_F(StartInCar, TheLevelsOwnCarCameraFollowsFromTheStartWhenOtherLevelsHoldTheirs) {
    addEarlierLevelWithItsOwnCarRig(scene);
    loadLevel();
    startPlay();
    step();
    EXPECT_TRUE(shown("CarCamera"));
    EXPECT_EQ(at("CarCamera").getComponent<CarCamera>()->targetObject(), find("Car"));
    GameObject* otherCamera = inEarlierLevel(world, "CarCamera");
    ASSERT_NE(otherCamera, nullptr);
    EXPECT_EQ(otherCamera->getComponent<CarCamera>()->targetObject(), nullptr);
}

TEST_F(StartInCar, TheStartButtonShowsTheDrivingControls) {
    // The canvas object itself is authored inactive, so starting play has to activate the object
    // as well as turn its canvas on; the two checks below cover one each.
    object("vehicleCanvas")["active"] = false;
    loadLevel();
    startPlay();
    EXPECT_TRUE(shown("VehicleCanvas"));
    EXPECT_TRUE(canvasOn("VehicleCanvas"));
    EXPECT_FALSE(canvasOn("PlayerControls"));
    EXPECT_TRUE(canvasOn("HUD"));
}

TEST_F(StartInCar, GettingOutReportsTheGetOutObjective) {
    loadLevel();
    startPlay();
    step(70);
    // With the drive done, getting out completes the last objective. The level-up popup is up by
    // the time 60 more frames have passed.
    level().TaskCompleted("Drive");
    ASSERT_TRUE(tap("HUD/GetOutOfCar"));
    EXPECT_EQ(level().getPlayerState(), PlayerState::onFoot);
    step(60);
    EXPECT_TRUE(shown("PopCanvas/LevelUpPopup"));
}

}  // namespace
