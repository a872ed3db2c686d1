/*
 * Hands the registry one module named "mission", whose callback adds the level content checks and
 * then registers the classes of the level flow, the checkpoint chains and the shop.
 * registerGameTypes calls it before the other groups because checkpoints and the front end refer
 * to classes registered here. Adding a class takes its header above and a line in the callback.
 */
#include "mission/register_mission.h"

#include "mission/audio_manager.h"
#include "mission/car_enter_exit.h"
#include "mission/changehouse.h"
#include "mission/charactercanvon.h"
#include "mission/check_point_system.h"
#include "mission/checkpoint_types.h"
#include "mission/control_objectives.h"
#include "mission/controls_shift.h"
#include "mission/cut_scene_manager.h"
#include "mission/dialogue_manager.h"
#include "mission/event_camera.h"
#include "mission/game_manager.h"
#include "mission/garage_door_controller.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_content_checks.h"
#include "mission/level_manager.h"
#include "mission/level_start_cutscene.h"
#include "mission/levelcomp.h"
#include "mission/lvl.h"
#include "mission/lvl1scr.h"
#include "mission/main_door.h"
#include "mission/mission_types.h"
#include "mission/nm_move_to_des.h"
#include "mission/nm_patrol.h"
#include "mission/objective_complete.h"
#include "mission/objective_manager.h"
#include "mission/player_enter_exit.h"
#include "mission/playertexturechange.h"
#include "mission/setting_manager.h"
#include "mission/settings_screen.h"
#include "mission/shopping.h"
#include "mission/simple_checkpoint.h"
#include "mission/transponder.h"
#include "platform/core/registry.h"

namespace mg {

void registerMissionTypes() {
    // The callback does its work on the registry it is handed. This function keeps no flag of its
    // own, unlike registerCheckpointTypes, and leaves repeated calls to registerModule.
    Registry::global().registerModule("mission", [](Registry& r) {
        addLevelContentChecks();

        // Level flow, outcome and HUD.
        MG_REGISTER(r, ObjectiveManager);
        MG_REGISTER(r, AudioManager);
        MG_REGISTER(r, CutSceneManager);
        MG_REGISTER(r, DialogueManager);
        // Does nothing itself, but level roots carry one, so the class still has to be registered.
        MG_REGISTER(r, SettingManager);
        MG_REGISTER(r, HUD_PopupManager);
        MG_REGISTER(r, GameManager);
        MG_REGISTER(r, LevelManager);
        MG_REGISTER(r, LevelStartCutscene);
        MG_REGISTER(r, ObjectiveComplete);
        MG_REGISTER(r, levelcomp);
        MG_REGISTER(r, ControlObjectives);
        MG_REGISTER(r, ControlsShift);
        MG_REGISTER(r, PlayerEnterExit);
        MG_REGISTER(r, CarEnterExit);
        MG_REGISTER(r, SettingsScreen);
        // Checkpoint chains and the behaviours they drive.
        MG_REGISTER(r, CheckPointSystem);
        // CheckPointSystem and the seven classes from here on are also listed in
        // registerCheckpointTypes, so check a change to one list against the other.
        MG_REGISTER(r, SimpleCheckpoint);
        MG_REGISTER(r, GarageDoorController);
        MG_REGISTER(r, MainDoor);
        MG_REGISTER(r, NM_MoveToDes);
        MG_REGISTER(r, NM_Patrol);
        MG_REGISTER(r, EventCamera);
        MG_REGISTER(r, Transponder);
        // The level loader, level dressing, the shop and the wallet.
        MG_REGISTER(r, lvl);
        MG_REGISTER(r, changehouse);
        MG_REGISTER(r, lvl1scr);
        // The wallet: shopping writes the coins left after a purchase into its moneyAmount as well
        // as into the store.
        MG_REGISTER(r, playertexturechange);
        MG_REGISTER(r, shopping);
        MG_REGISTER(r, charactercanvon);
    });
}

}  // namespace mg
