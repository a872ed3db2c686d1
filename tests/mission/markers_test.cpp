// The small level markers, the managers' published instances once their level is gone, and the names under
// which the mission classes are known to scenes and buttons.
#include "app/runner/register_game_types.h"
#include "frontend/level1.h"
#include "mission/audio_manager.h"
#include "mission/car_enter_exit.h"
#include "mission/control_objectives.h"
#include "mission/level_roles.h"
#include "mission/level_start_cutscene.h"
#include "mission/levelcomp.h"
#include "mission/objective_complete.h"
#include "mission/player_enter_exit.h"
#include "mission_fixture.h"

#include <map>

using namespace mg;
using namespace mg::mission_test;

namespace {

// Checks the marker components in a played level, the published managers after that level is gone,
// and the class registry without any level. Markers adds nothing to MissionLevel, which gives each
// test its own world, settings and scene JSON. Tests that need play under way call loadLevel() and
// then startPlay(), which waits for the start button and taps it. The registry tests are plain
// tests, since they need only the global registry and default-constructed components.
class Markers : public MissionLevel {};

TEST_F(Markers, ObjectiveCompleteFindsTheLevelThroughTheGameManagerTagAndCompletesNothing) {
    loadLevel();
    const ObjectiveComplete& marker = *at("CrossingMarkers/Marker1").getComponent<ObjectiveComplete>();
    EXPECT_EQ(marker.levelManager(), &level());
    EXPECT_EQ(marker.ObjectiveName, "Drive");
    EXPECT_EQ(marker.triggerType, TriggerType::Enter);
    startPlay();
    // This makes the marker's own objective the current one, so a report from the marker would
    // show as a change of ObjectiveName within the next second.
    level().TaskCompleted("SitInCar");
    step(60);
    EXPECT_EQ(level().ObjectiveName, "Drive") << "the marker reports nothing by itself";
}

TEST_F(Markers, ActivateNextStepsTheChainOnAndKeepsTheLastLink) {
    loadLevel();
    at("CrossingMarkers/Marker1").getComponent<ObjectiveComplete>()->ActivateNext();
    EXPECT_TRUE(shown("CrossingMarkers/Marker2"));
    // The next link is active as soon as the call returns; the old one is looked up only after a
    // frame has run.
    step();
    EXPECT_EQ(find("CrossingMarkers/Marker1"), nullptr);
    // No link follows Marker2, so this call has nothing to switch on and must leave the marker in
    // place.
    at("CrossingMarkers/Marker2").getComponent<ObjectiveComplete>()->ActivateNext();
    step();
    EXPECT_NE(find("CrossingMarkers/Marker2"), nullptr) << "the last link stays";
}

TEST_F(Markers, SwitchingOnALevelcompWinsTheLevel) {
    loadLevel();
    startPlay();
    at("WinMarker").setActive(true);
    // SetUp() stored 3. The win is recorded inside setActive() itself, before another frame runs,
    // while the popup is given a second to appear.
    EXPECT_EQ(settings::getInt(world, "openlevel"), 4);
    step(60);
    EXPECT_TRUE(shown("PopCanvas/LevelUpPopup"));
}

TEST_F(Markers, Level1LooksUpTheManagersOnTheGameManagerObject) {
    loadLevel();
    // Read without stepping a frame, so the lookup has to be finished when the level's creation
    // is.
    const Level1& lookup = *at("Level1Lookup").getComponent<Level1>();
    EXPECT_EQ(lookup.gameManager(), currentGameManager(world));
    EXPECT_EQ(lookup.hudManager(), currentHud(world));
}

TEST_F(Markers, ThePublishedInstancesReadAsGoneOnceTheLevelIsUnloadedAndCallsThroughThemDoNothing) {
    loadLevel();
    startPlay();
    ASSERT_TRUE(tap("HUD/PauseButton"));
    ASSERT_TRUE(tap("PopCanvas/PausePopup/Home"));
    // The Menu scene that SetUp() registers holds one bare object, so it brings no managers that
    // could take the place of the level's.
    ASSERT_EQ(world.activeSceneName(), "Menu");
    EXPECT_EQ(currentLevelManager(world), nullptr);
    EXPECT_EQ(currentGameManager(world), nullptr);
    EXPECT_EQ(currentHud(world), nullptr);
    EXPECT_EQ(currentAudioManager(world), nullptr);
    EXPECT_EQ(LevelManager::findByTag(world, "GameManager"), nullptr);
    // Earlier taps have already played sounds, so the log is compared with its own size instead of
    // with zero.
    const std::size_t sounds = world.system<AudioSystem>()->playedLog().size();
    // The clip is named by a pointer to member, which a caller can give without holding a manager.
    // With none published the call plays nothing.
    AudioManager::playCurrent(world, &AudioManager::Click);
    EXPECT_EQ(world.system<AudioSystem>()->playedLog().size(), sounds);
    // A marker switched on outside any level finds nothing to win.
    GameObject& stray = world.createObject("Stray");
    // Adding the component to an active object is enough to set it off: the message is in the log
    // before any frame runs.
    stray.addComponent<levelcomp>();
    EXPECT_TRUE(world.log().contains("levelcomp: no level to win"));
    // Two seconds give a delayed win time to show. The scene must stay Menu, openlevel must keep
    // the 3 from SetUp(), and the message must not count as an error.
    step(120);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_EQ(settings::getInt(world, "openlevel"), 3);
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST(MissionRegistry, EveryClassIsKnownByItsNameWithItsFieldsAndOperations) {
    // Each class name leads to its field names first and its operation names second. The check
    // runs one way: a listed name that the registry lacks fails, while a registered name that is
    // not listed passes. The keys are case-sensitive, so LevelManager and levelmanager are two
    // entries.
    const std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> expected = {
        {"LevelManager",
         {{"LevelName", "LevelDescription", "LDTime", "gameManager", "objectiveManager", "hudPopupManager",
           "cutsceneManager", "dialogueManager", "AudioManager", "Player", "Playervehicle", "PlayerStartState",
           "MovePlayerToTransform", "PlayerInitialPosition", "MoveVehicleToTransform", "VehicleInitialPosition",
           "PlayerCamera", "VehiclesCamera", "EventCamera", "LevelStartCutsceneCamera", "MotionCapturingCamera",
           "LevelStartCutSceneTime", "UseLevelStartCutscene", "UseTimer", "isTimeTrial", "ObjectiveTimer",
           "ObjectiveName", "CurrentObjectiveCount", "ObjectiveCompleted", "ObjectiveCount", "playeraforanim"},
          {"TaskCompleted", "Failed", "TaskFailed", "GetObjective", "SetPlayerState", "EndCutscene",
           "ResumeCheckPoint", "SetObjectiveList", "SetPlayerStartState", "ResetTimer", "StartCutscene", "StartLevel",
           "ShowText"}}},
        {"GameManager",
         {{"hudPopupManager", "AudioManager", "levelManager", "carss", "carss2", "star1", "star2", "star3", "vcont"},
          {"onSuccess", "onFail", "StartOK", "OnPause", "OnResume", "onReload", "onHome", "onHomeSuccess",
           "onNextLevel", "onVideoSkip", "ggggg", "onRateUs", "OnRateUsLater", "onHideObjective"}}},
        {"HUD_PopupManager",
         {{"controlss", "HUD", "VehicleCanvas", "PlayerControls", "Minimap", "ScoreText", "TimeText",
           "SpecialMessage", "PauseButton", "SitInCar", "GetOutOfCar", "ActionButton", "PopCanvas", "PausePopup",
           "LevelUpPopup", "LevelFailPopup", "RateUsPopup", "StartOKButton", "LevelDescptionT", "LD",
           "faderTemplate", "fader", "ObjectiveList", "CutSceneSkip"},
          {"onShowHUD", "onHideHUD", "onhideControl", "onshowcontrol", "ShowMessage", "HideMessage"}}},
        {"AudioManager",
         {{"SoundManagerSource", "MusicManagerSource", "Click", "Win", "Lose", "popUpSound", "TaskSound", "correct",
           "wrong"},
          {"PlaySound"}}},
        {"ObjectiveManager", {{"objectives"}, {}}},
        {"LevelStartCutscene",
         {{"cutSceneType", "Target", "Speed", "StopDistance", "UsePlayerTarget", "UseLookAt", "IsSkipAble", "offset"},
          {}}},
        {"ObjectiveComplete", {{"ObjectiveName", "triggerType"}, {"ActivateNext"}}},
        {"levelcomp", {{}, {}}},
        {"Level1", {{"GM", "LM", "hudM"}, {}}},
        {"ControlObjectives", {{"ObjectiveList", "objectivesList", "objectives", "sp"}, {"closeObjectivePopUp"}}},
        {"ControlsShift", {{"SitIn"}, {"ShowButton", "HideButton"}}},
        {"CutSceneManager", {{}, {}}},
        {"DialogueManager", {{}, {}}},
        {"SettingManager", {{}, {}}},
        {"PlayerEnterExit",
         {{"playerType", "rootOfPlayer", "maxRayDistance", "rayHeight", "TPSCamera", "dumdriver", "gameManager"},
          {"Sitin", "startSitIn"}}},
        {"CarEnterExit",
         {{"getOutPosition", "Driver", "isPlayerIn", "waitTime", "sitInObjectiveName", "GetOutObjectiveName"},
          {"Act", "GetIn", "GetOutofCar", "GetOut"}}},
        {"levelmanager", {{}, {}}},
    };
    for (const auto& [name, members] : expected) {
        const ClassInfo* info = Registry::global().find(name);
        // An unknown class ends the test here, because info is dereferenced below. The member
        // checks use EXPECT instead, so one run reports each missing name of a known class.
        ASSERT_NE(info, nullptr) << name;
        for (const std::string& f : members.first) EXPECT_NE(info->field(f), nullptr) << name << "." << f;
        for (const std::string& o : members.second) EXPECT_NE(info->operation(o), nullptr) << name << "." << o << "()";
    }
    // A name alone does not settle how an operation can be called, so its kind and argument are
    // checked too. The result of find() is used directly, since the loop above has already ended
    // the test if the class were unknown.
    const OperationInfo* act = Registry::global().find("CarEnterExit")->operation("Act");
    EXPECT_TRUE(act->isRoutine);
    EXPECT_EQ(act->argument, ValueKind::Object);
    EXPECT_EQ(Registry::global().find("LevelManager")->operation("TaskCompleted")->argument, ValueKind::String);
    EXPECT_EQ(Registry::global().find("AudioManager")->operation("PlaySound")->argument, ValueKind::String);
}

TEST(MissionRegistry, DefaultsAreTheGamesOwn) {
    // Built without a world or a scene, so these are the values before any scene field is applied.
    const LevelManager lm;
    EXPECT_TRUE(lm.isTimeTrial);
    EXPECT_FALSE(lm.UseTimer);
    // Outside the one-based range of a loaded level, where the first objective counts as 1.
    EXPECT_EQ(lm.CurrentObjectiveCount, -1);
    EXPECT_EQ(lm.getPlayerState(), PlayerState::onFoot);
    const CarEnterExit car;
    // The same text as the name of the test level's first objective.
    EXPECT_EQ(car.sitInObjectiveName, "SitInCar");
    EXPECT_EQ(car.GetOutObjectiveName, "GetOutofCar");
    EXPECT_FLOAT_EQ(car.waitTime, 1);
    EXPECT_FALSE(car.isPlayerIn);
    const PlayerEnterExit player;
    EXPECT_EQ(player.playerType, PlayerEnterExit::PlayerType::FPS);
    EXPECT_FLOAT_EQ(player.maxRayDistance, 2);
    EXPECT_FLOAT_EQ(player.rayHeight, 1);
    const LevelStartCutscene cutscene;
    EXPECT_EQ(cutscene.cutSceneType, CutSceneType::none);
    EXPECT_FLOAT_EQ(cutscene.Speed, 1);
    EXPECT_FLOAT_EQ(cutscene.StopDistance, 0);
    // Off unless set, so a scene that wants the skip button has to switch this on itself.
    EXPECT_FALSE(cutscene.IsSkipAble);
}

}  // namespace
