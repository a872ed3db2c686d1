// Levels played through checkpoint chains, each level root loaded on the shared ground as the level loader switches
// it on, and played as the player plays it: keys walk the player and drive the car, presses go through the UI. Each
// level is won and lost. The lunch delivery, the car in the garage, the cat on the roof and the lost bag are test
// levels of their own (tests/mission/chain_levels/), built from the bundled level kit.
#include "app/runner/register_game_types.h"
#include "mission/car_enter_exit.h"
#include "mission_fixture.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/raycast.h"
#include "platform/render/camera.h"

#include <fmt/format.h>
#include <functional>

using namespace mg;
using namespace mg::mission_test;

namespace {

// The bundled level kit, and the test levels under the prefab names "chain_levels/<name>".
class ChainLevelPrefabs : public PrefabLibrary {
public:
    std::shared_ptr<const SceneDocument> prefab(std::string_view name) const override {
        return name.starts_with(kFolder) ? fixtures_.prefab(name) : bundled_.prefab(name);
    }
    std::vector<std::string> prefabNames() const override {
        std::vector<std::string> names = bundled_.prefabNames();
        for (std::string& name : fixtures_.prefabNames())
            if (name.starts_with(kFolder)) names.push_back(std::move(name));
        return names;
    }
    static constexpr std::string_view kFolder = "chain_levels/";

private:
    ContentSceneProvider bundled_{std::string(MG_SOURCE_DIR) + "/content"};
    ContentSceneProvider fixtures_{std::string(MG_SOURCE_DIR) + "/tests/mission"};
};

// A test level's prefab name ("chain_levels/garage_drive").
std::string testLevel(const std::string& name) { return std::string(ChainLevelPrefabs::kFolder) + name; }
std::string prefabFile(const std::string& prefab) {
    const std::string folder = prefab.starts_with(ChainLevelPrefabs::kFolder) ? "/tests/mission/" : "/content/";
    return std::string(MG_SOURCE_DIR) + folder + prefab + ".json";
}

class ChainLevel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(store.get(), nullptr);
        store.attach(world);
        installPlatformSystems(world);
        adsOf(world).initialize();
        scenes = std::make_shared<InMemorySceneProvider>();
        for (const char* other : {"Menu", "levelselecion", "characterselection"})
            scenes->add(other, std::string(R"({"scene": ")") + other + R"(", "objects": [{"name": ")" + other + R"(Root"}]})");
        // The level files instance the bundled level kit's prefabs.
        SceneBuildOptions options;
        options.prefabs = &levelPrefabs;
        scenes->setBuildOptions(options);
        world.setSceneProvider(scenes);
    }

    // Loads the level file `prefab`, numbered `number`, as the gameplay scene's loader starts it: its root switched
    // on over the shared ground.
    void load(int number, const std::string& prefab) {
        settings::setInt(world, "openlevel", number);
        settings::setInt(world, "key", number);
        std::ifstream in(prefabFile(prefab));
        ASSERT_TRUE(in) << prefabFile(prefab);
        const Json part = Json::parse(in);
        ASSERT_EQ(part["level"], number);
        rootName = part["root"]["name"];
        harness.setLevelRoot(rootName);
        // The level file is instanced as the gameplay scene instances it, its root switched on.
        const Json level{{"prefab", prefab}, {"id", fmt::format("L{:02d}", number)}, {"active", true}};
        const Json ground{{"name", "Ground"},
                          {"position", {0, -0.5, 0}},
                          {"components", {{{"type", "Collider"}, {"fields", {{"size", {200, 1, 200}}, {"isStatic", true}}}}}}};
        const Json scene{{"scene", "1"}, {"objects", {ground, level}}};
        scenes->add("1", scene.dump());
        ASSERT_TRUE(world.loadSceneNow("1")) << (world.log().lines().empty() ? "" : world.log().lines().back().text);
    }

    void step(int frames = 1) { harness.step(frames); }
    // An object of the level by its path below the level root, shown or not.
    GameObject* find(const std::string& path) { return harness.find(path); }
    GameObject& at(const std::string& path) { return harness.at(path); }
    bool shown(const std::string& path) { return harness.shown(path); }
    std::string caption() { return at("HUD/ObjectiveList/Caption").getComponent<Text>()->text(); }
    bool controlsGiven() { return at("PlayerControls").getComponent<Canvas>()->enabled(); }
    LevelManager& level() { return currentLevelManagerOrThrow(world); }

    // Steps frame by frame until `condition` holds; false (and a failure naming `what`) after `seconds`.
    bool until(const std::function<bool()>& condition, float seconds, const std::string& what) {
        if (harness.until(condition, seconds)) return true;
        ADD_FAILURE() << "waited " << seconds << " s for " << what;
        return false;
    }
    bool untilShown(const std::string& path, float seconds) { return until([&] { return shown(path); }, seconds, path + " shown"); }
    bool untilCaption(const std::string& text, float seconds) {
        return until([&] { return caption() == text; }, seconds, "the objective \"" + text + "\"");
    }
    void press(const std::string& path) {
        GameObject& target = at(path);
        ASSERT_EQ(world.system<UiSystem>()->pressProblem(target), "") << path;
        world.system<UiSystem>()->press(target);
        step();
    }
    void keyDown(const std::string& key) { world.input().queueKeyDown(key); }
    void keyUp(const std::string& key) {
        world.input().queueKeyUp(key);
        step();
    }
    void start() {
        ASSERT_TRUE(untilShown("PopCanvas/StartOK", 15));
        press("PopCanvas/StartOK");
    }
    void expectWon(int number) {
        ASSERT_TRUE(untilShown("PopCanvas/LevelUpPopup", 5));
        EXPECT_FALSE(shown("PopCanvas/LevelFailPopup"));
        EXPECT_EQ(settings::getInt(world, "openlevel"), number + 1);
        EXPECT_EQ(level().ObjectiveCompleted, level().ObjectiveCount);
        EXPECT_EQ(world.errorCount(), 0u);
    }
    // Waits out the countdown of the first objective without moving.
    void expectLostByDawdling(int number, float firstObjectiveSeconds) {
        start();
        step(static_cast<int>((firstObjectiveSeconds - 1) * 60));
        EXPECT_FALSE(shown("PopCanvas/LevelFailPopup"));
        ASSERT_TRUE(untilShown("PopCanvas/LevelFailPopup", 4));
        EXPECT_FALSE(shown("PopCanvas/LevelUpPopup"));
        EXPECT_EQ(level().ObjectiveCompleted, 0);
        EXPECT_EQ(settings::getInt(world, "openlevel"), number);
        EXPECT_EQ(world.errorCount(), 0u);
    }

    ScratchStore store;
    World world;
    test_support::LevelHarness harness{world};
    ChainLevelPrefabs levelPrefabs;
    std::shared_ptr<InMemorySceneProvider> scenes;
    std::string rootName;
};

// ---- level 4: on foot, a dialogue, a pick-up, a teleport through the garden gate, a delivery ----

TEST_F(ChainLevel, LunchDeliveryIsWonOnFoot) {
    load(4, testLevel("lunch_delivery"));
    start();
    keyDown("d");
    ASSERT_TRUE(untilShown("HUD/DialogueText", 5));
    keyUp("d");
    EXPECT_TRUE(shown("HUD/MumPortrait"));
    EXPECT_FALSE(controlsGiven()) << "the dialogue takes the controls";
    EXPECT_FALSE(shown("HUD/ObjectiveList")) << "and hides the objective bar";
    ASSERT_TRUE(untilCaption("Pick up the lunch basket from the kitchen table.", 8));
    EXPECT_TRUE(controlsGiven());
    keyDown("d");
    ASSERT_TRUE(untilShown("HUD/ActionButton", 5));
    keyUp("d");
    EXPECT_FALSE(controlsGiven()) << "the action button takes the controls";
    press("HUD/ActionButton");
    ASSERT_TRUE(untilShown("Player/Basket", 4));
    EXPECT_FALSE(shown("Street/TableBasket"));
    ASSERT_TRUE(untilCaption("Bring the basket to grandpa on his park bench.", 2));
    keyDown("d");
    ASSERT_TRUE(untilShown("Park", 5));
    EXPECT_FALSE(shown("Street"));
    EXPECT_GT(at("Player").position().x, 39.0f) << "the garden gate took the player to the park";
    ASSERT_TRUE(untilShown("HUD/ActionButton", 10));
    keyUp("d");
    press("HUD/ActionButton");
    expectWon(4);
    EXPECT_TRUE(shown("EventCamera"));
    EXPECT_TRUE(shown("Park/Dog"));
}

TEST_F(ChainLevel, LunchDeliveryIsLostByDawdling) {
    load(4, testLevel("lunch_delivery"));
    expectLostByDawdling(4, 40);
}

// ---- the car in the garage (numbered 5): in the car, through two waypoints and the garage door into the garage ----

TEST_F(ChainLevel, GarageDriveIsWonByCar) {
    load(5, testLevel("garage_drive"));
    start();
    ASSERT_TRUE(untilShown("HUD/SitInCar", 3));
    press("HUD/SitInCar");
    ASSERT_TRUE(untilCaption("Drive into the garage at the end of the road.", 5));
    EXPECT_EQ(level().getPlayerState(), PlayerState::onRide);
    step(70);  // the first second in the car
    keyDown("w");
    ASSERT_TRUE(untilShown("Checkpoints/Waypoint2", 10)) << "the car passed the first waypoint";
    ASSERT_TRUE(untilShown("Checkpoints/GarageBay", 10));
    ASSERT_TRUE(until([&] { return at("GarageDoorZone/Door").getComponent<Animator>()->getInteger("door") == 1; }, 10,
                      "the garage door open"));
    ASSERT_TRUE(untilCaption("Get out of the car.", 10));
    keyUp("w");
    keyDown("space");
    ASSERT_TRUE(untilShown("HUD/GetOutOfCar", 15));
    keyUp("space");
    EXPECT_NE(find("Checkpoints/GarageBay"), nullptr) << "the last checkpoint stays";
    press("HUD/GetOutOfCar");
    expectWon(5);
}

// The garage door is a solid box across the road: it stops the car (and a ray along the road) until the car,
// driven, reaches its volume and the door's clip lifts it; the drawn box goes up with it.
TEST_F(ChainLevel, GarageDriveDoorBlocksTheRoadUntilItOpensForTheCar) {
    load(5, testLevel("garage_drive"));
    start();
    GameObject& door = at("GarageDoorZone/Door");
    auto roadBlocked = [&] {
        RaycastHit hit;
        return raycast(world, Vec3(-50, 2, 0), Vec3(-1, 0, 0), 20, hit) && &hit.collider->gameObject() == &door;
    };
    const float closedY = door.position().y;
    EXPECT_TRUE(roadBlocked()) << "the door is down across the road";
    ASSERT_TRUE(untilShown("HUD/SitInCar", 3));
    press("HUD/SitInCar");
    ASSERT_TRUE(untilCaption("Drive into the garage at the end of the road.", 5));
    step(70);
    keyDown("w");
    GameObject& car = at("Car");
    float highest = closedY, lowestWhileCrossing = 1e9f;
    ASSERT_TRUE(until(
        [&] {
            highest = std::max(highest, door.position().y);
            // The car's body (4 long) overlaps the door's line at x -65.
            if (std::abs(car.position().x + 65) < 2.2f) lowestWhileCrossing = std::min(lowestWhileCrossing, door.position().y);
            return caption() == "Get out of the car.";
        },
        20, "the car in the garage bay"));
    keyUp("w");
    EXPECT_GT(highest, closedY + 3) << "the drawn door went up";
    EXPECT_GT(lowestWhileCrossing, closedY + 2.5f) << "the car crossed the door's line only under a raised door";
    ASSERT_TRUE(until([&] { return door.position().y < closedY + 0.01f; }, 3, "the door down behind the car"));
    EXPECT_TRUE(roadBlocked()) << "closed again behind the car";
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(ChainLevel, GarageDriveToldToGetInWhenWalkingThroughAWaypoint) {
    load(5, testLevel("garage_drive"));
    start();
    at("Player").setPosition(Vec3(-25, 1, 0));
    step(5);
    EXPECT_EQ(at("HUD/Message").getComponent<Text>()->text(), "you need to be in the vehicle");
    EXPECT_TRUE(shown("HUD/Message"));
    EXPECT_NE(find("Checkpoints/Waypoint1"), nullptr);
}

TEST_F(ChainLevel, GarageDriveIsLostByDawdling) {
    load(5, testLevel("garage_drive"));
    expectLostByDawdling(5, 30);
}

// ---- the cat on the roof (numbered 6): a cutscene checkpoint, a pick-up, a climb, an object switch and the report ----

TEST_F(ChainLevel, RoofCatIsWonAfterTheCutscene) {
    load(6, testLevel("roof_cat"));
    start();
    const Camera* roofCam = at("RoofCam").getComponent<Camera>();
    EXPECT_NE(activeCamera(world), roofCam);
    keyDown("s");
    ASSERT_TRUE(untilShown("RoofCam", 5));
    keyUp("s");
    EXPECT_EQ(activeCamera(world), roofCam) << "the cutscene camera shows the cat";
    EXPECT_FALSE(shown("Player/PlayerCamera"));
    EXPECT_FALSE(controlsGiven());
    ASSERT_TRUE(until([&] { return !shown("RoofCam"); }, 5, "the cutscene over"));
    EXPECT_TRUE(shown("Player/PlayerCamera"));
    EXPECT_NE(activeCamera(world), roofCam);
    EXPECT_TRUE(controlsGiven());
    keyDown("d");
    ASSERT_TRUE(untilShown("HUD/ActionButton", 5));
    keyUp("d");
    press("HUD/ActionButton");
    ASSERT_TRUE(untilShown("WallLadder", 4));
    ASSERT_TRUE(untilCaption("Climb the ladder and bring the cat down.", 2));
    keyDown("a");
    keyDown("s");
    ASSERT_TRUE(until([&] { return at("Player/Body").getComponent<Animator>()->getBool("climbing"); }, 5, "the climb"));
    keyUp("a");
    keyUp("s");
    EXPECT_FALSE(controlsGiven());
    expectWon(6);
    EXPECT_FALSE(shown("RoofCat"));
    EXPECT_TRUE(shown("Player/Cat"));
    EXPECT_TRUE(controlsGiven());
}

TEST_F(ChainLevel, RoofCatIsLostByDawdling) {
    load(6, testLevel("roof_cat"));
    expectLostByDawdling(6, 45);
}

// ---- the lost bag (numbered 7): a dialogue by the action button, an Exit checkpoint, a wait, a pick-up and the walk back ----

TEST_F(ChainLevel, LostBagIsWonAfterTheDialogue) {
    load(7, testLevel("lost_bag"));
    start();
    keyDown("s");
    ASSERT_TRUE(untilShown("HUD/ActionButton", 5));
    keyUp("s");
    press("HUD/ActionButton");
    ASSERT_TRUE(untilShown("HUD/DialogueText", 1));
    EXPECT_EQ(at("HUD/DialogueText").getComponent<Text>()->text(), "Lost something?");
    EXPECT_TRUE(shown("HUD/DriverPortrait"));
    EXPECT_FALSE(controlsGiven());
    step(150);
    EXPECT_TRUE(shown("HUD/PlayerPortrait"));
    EXPECT_FALSE(shown("HUD/DriverPortrait"));
    ASSERT_TRUE(until([&] { return !shown("HUD/DialogueBox"); }, 6, "the dialogue over"));
    EXPECT_TRUE(controlsGiven());
    EXPECT_EQ(level().ObjectiveCompleted, 0) << "reported only when the player walks away";
    keyDown("a");
    ASSERT_TRUE(untilCaption("Collect your bag at the lost-and-found counter.", 3));
    ASSERT_TRUE(untilShown("HUD/ActionButton", 8)) << "the clerk looks for the bag, then the counter offers it";
    keyUp("a");
    press("HUD/ActionButton");
    ASSERT_TRUE(untilCaption("Walk back to the bus stop.", 4));
    EXPECT_TRUE(shown("Player/Bag"));
    keyDown("w");
    step(90);
    keyUp("w");
    keyDown("d");
    expectWon(7);
    keyUp("d");
}

TEST_F(ChainLevel, LostBagIsLostByDawdling) {
    load(7, testLevel("lost_bag"));
    expectLostByDawdling(7, 40);
}

}  // namespace
