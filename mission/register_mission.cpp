#include "mission/register_mission.h"

#include "frontend/levelmanager.h"
#include "mission/audio_manager.h"
#include "mission/car_enter_exit.h"
#include "mission/control_objectives.h"
#include "mission/controls_shift.h"
#include "mission/empty_managers.h"
#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_content_checks.h"
#include "mission/level_manager.h"
#include "mission/level_start_cutscene.h"
#include "mission/mission_types.h"
#include "mission/objective_complete.h"
#include "mission/objective_manager.h"
#include "mission/player_enter_exit.h"
#include "mission/settings_screen.h"
#include "platform/core/registry.h"

namespace mg {

void registerMissionTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    addLevelContentChecks();
    EnumNames<PlayerState>::table() = {{"onFoot", 0}, {"onRide", 1}};
    EnumNames<TriggerType>::table() = {{"Enter", 0}, {"Stay", 1}, {"Exit", 2}};
    EnumNames<Trigger>::table() = {{"Player", 0}, {"Vehicle", 1}};
    EnumNames<LevelOutcome>::table() = {{"Undecided", 0}, {"Won", 1}, {"Lost", 2}};
    EnumNames<CutSceneType>::table() = {{"none", 0},         {"lerpFwd", 1},      {"lerpBwd", 2},
                                        {"slerp", 3},        {"rotateAround", 4}, {"Animated", 5}};
    EnumNames<PlayerEnterExit::PlayerType>::table() = {{"FPS", 0}, {"TPS", 1}};

    Registry& r = Registry::global();
    r.add<levelmanager>("levelmanager");
    r.add<ObjectiveManager>("ObjectiveManager");
    r.add<AudioManager>("AudioManager");
    r.add<CutSceneManager>("CutSceneManager");
    r.add<DialogueManager>("DialogueManager");
    r.add<SettingManager>("SettingManager");
    r.add<HUD_PopupManager>("HUD_PopupManager");
    r.add<GameManager>("GameManager");
    r.add<LevelManager>("LevelManager");
    r.add<LevelStartCutscene>("LevelStartCutscene");
    r.add<ObjectiveComplete>("ObjectiveComplete");
    r.add<levelcomp>("levelcomp");
    r.add<Level1>("Level1");
    r.add<ControlObjectives>("ControlObjectives");
    r.add<ControlsShift>("ControlsShift");
    r.add<PlayerEnterExit>("PlayerEnterExit");
    r.add<CarEnterExit>("CarEnterExit");
    r.add<SettingsScreen>("SettingsScreen");
}

}  // namespace mg
