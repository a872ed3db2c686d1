#pragma once
// CarEnterExit: the car's side of getting in and out. The enter request ("Act", by name, from the player's
// PlayerEnterExit) seats the player: car camera on, driving controls on, the minimap on the vehicle camera, the
// sit-in objective reported. The HUD's get-out button (shown while the car stands still) puts the player back on
// foot behind a fade and reports the get-out objective; the package's exit key just puts the player out.
#include "platform/core/component.h"
#include "platform/ui/button.h"

#include <string>

namespace mg {

class CarCamera;
class Dashboard;
class GameManager;
class HUD_PopupManager;
class LevelManager;
class VehicleController;

class CarEnterExit : public Component {
public:
    static void reflect(ClassBuilder<CarEnterExit>& c);

    // The enter request: seats `player` (the level's Player when none is given) unless already seated.
    Routine Act(ObjectRef player);
    void GetIn();
    // The get-out button's handler: only while seated, past waitTime, and standing still.
    void GetOutofCar();
    // Puts the player at getOutPosition.
    void GetOut();

    bool isOpened() const { return opened; }
    bool isWaiting() const { return temp; }
    GameObject* seatedPlayer() const { return player.get(); }

    void onCreated() override;
    void start() override;
    void update() override;

    ObjectRef getOutPosition;  // created as the child "Get Out Position" at (-1.5, 0, 0) when missing
    ObjectRef Driver;          // shown while the player drives
    bool isPlayerIn = false;
    float waitTime = 1;  // seconds after getting in during which the player cannot get out
    std::string sitInObjectiveName = "SitInCar";
    std::string GetOutObjectiveName = "GetOutofCar";

private:
    // Takes the references found in the scene; again later for any that were not there yet (a car seated while
    // the level root is still being created).
    void resolve();
    float speed() const;
    LevelManager* levelManager() const;
    HUD_PopupManager* hud() const;
    // The minimap follows the camera below `cameraRig`, moving with that camera or with the rig itself.
    void pointMinimapAt(GameObject* cameraRig, bool followCameraItself);
    bool anotherCarIsOpened() const;

    Ref<VehicleController> controller;
    Ref<CarCamera> carCamera;
    ObjectRef player;
    Ref<Dashboard> dashboard;
    Ref<GameManager> gameManager;
    Ref<Button> GetOutCar;
    bool opened = false;
    bool temp = false;
};

}  // namespace mg
