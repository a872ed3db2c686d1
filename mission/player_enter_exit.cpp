/*
 * Each frame update() casts a ray and keeps the object it hits in lastHit_, from which
 * carInSight() finds the car. The enter key then calls sendEnterRequest() at once, while the
 * button's Sitin() starts SitCar(), which fades, waits and then sends the same request.
 * startSitIn() sends it directly for a car the caller names. The request is an "Act" message to
 * the car's vehicle controller, carrying the rider that riderFor() picks.
 */
#include "mission/player_enter_exit.h"

#include "mission/car_enter_exit.h"
#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_roles.h"
#include "platform/core/object_switches.h"
#include "platform/core/world.h"
#include "platform/packages/screen_fader.h"
#include "platform/packages/vehicle/car_camera.h"
#include "platform/packages/vehicle/vehicle_controller.h"
#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/physics/raycast.h"

namespace mg {

namespace {
GameManager* taggedGameManager(const World& world) {
    const GameObject* tagged = world.findWithTag("GameManager");
    return tagged ? tagged->getComponent<GameManager>() : nullptr;
}
}  // namespace

void PlayerEnterExit::reflect(ClassBuilder<PlayerEnterExit>& c) {
    c.field("playerType", &PlayerEnterExit::playerType)
        .field("rootOfPlayer", &PlayerEnterExit::rootOfPlayer)
        .field("maxRayDistance", &PlayerEnterExit::maxRayDistance)
        .field("rayHeight", &PlayerEnterExit::rayHeight)
        .field("TPSCamera", &PlayerEnterExit::TPSCamera)
        .field("dumdriver", &PlayerEnterExit::dumdriver)
        .field("gameManager", &PlayerEnterExit::gameManager)
        .field("SitInCar", &PlayerEnterExit::SitInCar)
        .field("showGui", &PlayerEnterExit::showGui)
        .op("Sitin", &PlayerEnterExit::Sitin)
        .op("startSitIn", &PlayerEnterExit::startSitIn)
        .op("SitCar", &PlayerEnterExit::SitCar);
}

// Prefers the HUD held by the game manager and falls back to the published one; the result can
// still be null.
HUD_PopupManager* PlayerEnterExit::hud() const {
    if (const GameManager* gm = gameManager.get())
        if (HUD_PopupManager* h = gm->hudPopupManager.get()) return h;
    return currentHud(world());
}

void PlayerEnterExit::start() {
    // Resolved first because hud() reads it further down.
    if (!gameManager) gameManager = taggedGameManager(world());
    if (!rootOfPlayer) rootOfPlayer = &gameObject().root();
    // The player's own level's car camera first: other level roots of the gameplay scene hold theirs too.
    CarCamera* camera = rootOfPlayer ? rootOfPlayer->getComponentInChildren<CarCamera>() : nullptr;
    if (!camera) camera = world().findObjectOfType<CarCamera>();
    if (camera) camera->gameObject().setActive(false);
    const HUD_PopupManager* h = hud();
    SitInCar = h ? h->SitInCar.get() : nullptr;
    if (Button* button = SitInCar.get())
        button->onClick.addListener(*this, [this] { Sitin(); });
    else
        debugLog("no button");
}

CarEnterExit* PlayerEnterExit::carInSight() const {
    // The ray may hit a part of the car, so the search goes up from the hit object.
    const GameObject* hit = lastHit_.get();
    return hit ? hit->getComponentInParent<CarEnterExit>() : nullptr;
}

void PlayerEnterExit::update() {
    GameObject& self = gameObject();
    Vec3 origin = self.position();
    if (playerType == PlayerType::TPS) origin += Vec3(0, rayHeight, 0);
    RaycastHit hit;
    // Cleared before the cast, so a miss does not leave the previous frame's car in sight.
    lastHit_.reset();
    if (raycast(world(), origin, self.forward(), maxRayDistance, hit)) lastHit_ = hit.gameObject;
    CarEnterExit* car = carInSight();
    Button* button = SitInCar.get();
    if (!car) {
        if (button && button->gameObject().activeSelf()) button->gameObject().setActive(false);
        // Returning here also means the enter key has an effect only with a car in sight.
        return;
    }
    if (button && !button->gameObject().activeSelf() && !car->isPlayerIn && !gettingIn_) button->gameObject().setActive(true);
    if (enterKeyPressed(world())) sendEnterRequest(car->gameObject());
}

void PlayerEnterExit::Sitin() {
    // The car is taken at the press: the probe may look elsewhere by the time the fade is over.
    if (CarEnterExit* car = carInSight())
        startRoutine(SitCar(ObjectRef(car->gameObject())));
    else
        debugLog("sit in: no car in sight");
    const GameManager* gm = gameManager.get();
    debugLog(gm ? gm->gameObject().name() : std::string("no GameManager"));
}

Routine PlayerEnterExit::SitCar(ObjectRef car) {
    setObjectActive(SitInCar, false);
    // update() keeps running during the wait below and would show the button again while the probe
    // still points at the car.
    gettingIn_ = true;
    HUD_PopupManager* h = hud();
    if (h)
        if (ScreenFader* fader = h->fader.get()) {
            fader->cover(1);
            fader->reveal(2);
        }
    if (h) setComponentEnabled(h->PlayerControls, false);
    co_await waitSeconds(1);
    gettingIn_ = false;
    // The reference is resolved again after the wait; if it yields no object, no request is sent.
    if (GameObject* target = car.get()) sendEnterRequest(*target);
}

void PlayerEnterExit::onDisable() {
    // Seated (or gone): the get-in button must not stay on screen while nobody probes for a car.
    setObjectActive(SitInCar, false);
    // If the wait does not run to its end, a flag left set would keep the button hidden after the
    // component is enabled again.
    gettingIn_ = false;
}

void PlayerEnterExit::startSitIn(GameObject& Mycar) { sendEnterRequest(Mycar); }

void PlayerEnterExit::sendEnterRequest(GameObject& car) {
    VehicleController* controller = car.getComponentInParent<VehicleController>();
    if (!controller) {
        debugLog("sit in: " + car.name() + " has no vehicle controller");
        return;
    }
    // Both the message and the rider choice use the controller's object, which may be a parent of
    // the object passed in.
    controller->gameObject().sendMessage("Act", Value(riderFor(controller->gameObject())));
}

// Suppose rootOfPlayer is Level, which holds Car and Player, and this component sits on Body under
// Player. The climb goes from Body to Player and stops there, because the next parent, Level, also
// holds the car; Player is the rider.
ObjectRef PlayerEnterExit::riderFor(const GameObject& car) const {
    GameObject* rider = rootOfPlayer.get();
    if (!rider) return {};
    if (rider != &car && !car.isChildOf(*rider)) return rootOfPlayer;
    // The player's root also holds the car (a level root holding both): the player's own branch gets in.
    GameObject* branch = &gameObject();
    while (branch->parent() && branch->parent() != &car && !car.isChildOf(*branch->parent())) branch = branch->parent();
    // Empty when this object is the car itself or holds it, since no branch then separates the
    // two.
    if (branch == &car || car.isChildOf(*branch)) return {};
    return ObjectRef(branch);
}

}  // namespace mg
