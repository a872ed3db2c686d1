#pragma once
// PlayerEnterExit: the player's side of getting into a car. Every frame the player probes ahead with a short ray;
// while it points at a car that nobody sits in, the HUD's get-in button shows. The button fades the screen and
// seats the player a second later; the package's enter key seats at once; a level that starts in the car seats
// the player at creation (startSitIn).
#include "platform/core/component.h"
#include "platform/ui/button.h"

namespace mg {

class CarEnterExit;
class GameManager;
class HUD_PopupManager;

class PlayerEnterExit : public Component {
public:
    enum class PlayerType { FPS = 0, TPS = 1 };

    static void reflect(ClassBuilder<PlayerEnterExit>& c);

    // The get-in button's handler: seats the player in the car the probe last saw, behind a fade.
    void Sitin();
    // Seats the player in `Mycar` now (the enter request to the car's vehicle controller).
    void startSitIn(GameObject& Mycar);
    Routine SitCar(ObjectRef car);

    // The car the probe points at now (null when none).
    CarEnterExit* carInSight() const;

    void start() override;
    void update() override;
    void onDisable() override;

    PlayerType playerType = PlayerType::FPS;
    ObjectRef rootOfPlayer;  // the object that gets into the car; its own root when unset
    float maxRayDistance = 2;
    float rayHeight = 1;  // raise of the probe ray for a TPS player
    ObjectRef TPSCamera;  // carried; not used
    ObjectRef dumdriver;  // carried; not used
    Ref<GameManager> gameManager;

private:
    HUD_PopupManager* hud() const;
    void sendEnterRequest(GameObject& car);
    // What gets into `car`: rootOfPlayer, or the player's own branch when that root also holds the car.
    ObjectRef riderFor(const GameObject& car) const;

    Ref<Button> SitInCar;
    bool showGui = false;  // keyboard hint; nothing sets it
    ObjectRef lastHit_;  // the object of the probe's last hit
    bool gettingIn_ = false;  // between the get-in press and the enter request
};
MG_ENUM_NAMES(PlayerEnterExit::PlayerType,
              {"FPS", PlayerEnterExit::PlayerType::FPS}, {"TPS", PlayerEnterExit::PlayerType::TPS});

}  // namespace mg
