/*
 * Moves the player into and out of a car and switches cameras, canvases, minimap, dashboard and
 * engine to match. Act() is the way in: it calls GetIn(), marks the car as opened and blocks
 * leaving for waitTime seconds. The way out is the exit key, which calls GetOut() directly, or the
 * shared HUD button, which goes through GetOutofCar() and reaches GetOut() a second later. Three
 * flags carry the state: opened allows leaving, temp marks the wait after entry, and isPlayerIn
 * decides whether the vehicle may be driven.
 */
#include "mission/car_enter_exit.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "platform/core/object_switches.h"
#include "platform/core/world.h"
#include "platform/packages/minimap.h"
#include "platform/packages/screen_fader.h"
#include "platform/packages/vehicle/car_camera.h"
#include "platform/packages/vehicle/dashboard.h"
#include "platform/packages/vehicle/vehicle_controller.h"
#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/render/camera.h"

namespace mg {

void CarEnterExit::reflect(ClassBuilder<CarEnterExit>& c) {
    // GetOutofCar() invokes this method later by its name, so the string has to match in both
    // places.
    c.callsLater({"GetOut"});
    c.field("getOutPosition", &CarEnterExit::getOutPosition)
        .field("Driver", &CarEnterExit::Driver)
        .field("isPlayerIn", &CarEnterExit::isPlayerIn)
        .field("waitTime", &CarEnterExit::waitTime)
        .field("sitInObjectiveName", &CarEnterExit::sitInObjectiveName)
        .field("GetOutObjectiveName", &CarEnterExit::GetOutObjectiveName)
        .op("Act", &CarEnterExit::Act)
        .op("GetIn", &CarEnterExit::GetIn)
        .op("GetOutofCar", &CarEnterExit::GetOutofCar)
        .op("GetOut", &CarEnterExit::GetOut);
}

namespace {

// The car's own level first: the gameplay scene holds every level root at once (all but one inactive), each with
// its own camera rig and dashboard, so a search of the whole world would find the first level's.
template <class T>
T* inOwnLevel(GameObject& car, const World& world) {
    if (T* own = car.root().getComponentInChildren<T>(true)) return own;
    return world.findObjectOfType<T>(true);
}

}  // namespace

// Fills only the references that are still empty, so it can run again on each entry and pick up
// objects that were not there at creation.
void CarEnterExit::resolve() {
    if (!controller) controller = getComponent<VehicleController>();
    if (!carCamera) carCamera = inOwnLevel<CarCamera>(gameObject(), world());
    if (!dashboard) dashboard = inOwnLevel<Dashboard>(gameObject(), world());
    if (!gameManager)
        if (const GameObject* tagged = world().findWithTag("GameManager")) gameManager = tagged->getComponent<GameManager>();
    if (!GetOutCar)
        if (const HUD_PopupManager* h = hud()) {
            GetOutCar = h->GetOutOfCar.get();
            // The listener is added in the same step that stores the button, so later calls do not
            // add a second one and a press is not handled twice.
            if (Button* button = GetOutCar.get()) button->onClick.addListener(*this, [this] { GetOutofCar(); });
        }
}

void CarEnterExit::onCreated() {
    resolve();
    if (!getOutPosition) {
        // The default exit spot is a child of the car, 1.5 units along its negative x axis, so it
        // moves and turns with the car.
        GameObject& spot = world().createObject("Get Out Position", &gameObject());
        spot.setLocalPosition(Vec3(-1.5f, 0, 0));
        spot.setLocalRotation(identityRotation());
        getOutPosition = &spot;
    }
}

void CarEnterExit::start() {
    if (!dashboard) return;
    // The reference is a parameter, not a capture: the routine keeps its parameters in its own
    // frame, while the lambda object is gone at the end of this statement. Waiting for the end of
    // the frame leaves the dashboard active for the rest of the current one before it is hidden.
    startRoutine([](Ref<Dashboard> board) -> Routine {
        co_await endOfFrame();
        if (Dashboard* d = board.get()) d->gameObject().setActive(false);
    }(dashboard));
}

LevelManager* CarEnterExit::levelManager() const {
    if (const GameManager* gm = gameManager.get())
        if (LevelManager* lm = gm->levelManager.get()) return lm;
    return currentLevelManager(world());
}

HUD_PopupManager* CarEnterExit::hud() const {
    if (const GameManager* gm = gameManager.get())
        if (HUD_PopupManager* h = gm->hudPopupManager.get()) return h;
    return currentHud(world());
}

float CarEnterExit::speed() const {
    const VehicleController* vc = controller.get();
    // A car without a controller counts as standing still, so it can still be left.
    return vc ? vc->speed() : 0.0f;
}

void CarEnterExit::pointMinimapAt(GameObject* cameraRig, bool followCameraItself) {
    const HUD_PopupManager* h = hud();
    GameObject* mapObject = h ? h->Minimap.get() : nullptr;
    Minimap* map = mapObject ? mapObject->getComponent<Minimap>() : nullptr;
    if (!map || !cameraRig) return;
    Camera* camera = cameraRig->getComponentInChildren<Camera>(true);
    map->playerCamera = camera;
    // The map follows the camera's own object in the car and the rig on foot. A rig without a
    // camera is followed itself in both cases.
    map->playerTransform = followCameraItself && camera ? ObjectRef(camera->gameObject()) : ObjectRef(cameraRig);
}

Routine CarEnterExit::Act(ObjectRef rider) {
    resolve();
    if (rider)
        player = rider;
    else if (const LevelManager* lm = levelManager())
        player = lm->Player;
    if (opened || temp) co_return;
    GetIn();
    // GetIn() does not set these flags, so the exit key and the HUD button work only after an
    // entry through Act(). Both are set before the wait, so another Act() meanwhile returns early.
    opened = true;
    temp = true;
    co_await waitSeconds(waitTime);
    temp = false;
}

void CarEnterExit::GetIn() {
    resolve();
    GameObject& car = gameObject();
    isPlayerIn = true;
    if (CarCamera* camera = carCamera.get()) {
        camera->setTarget(car);
        camera->gameObject().setActive(true);
    }
    LevelManager* lm = levelManager();
    if (lm) lm->SetPlayerState(PlayerState::onRide);
    if (CarCamera* camera = carCamera.get()) {
        camera->resetView();
        camera->switchView();
    }
    // Relies on the order of the car's children: the first one is hidden here and shown again by
    // GetOutofCar().
    if (GameObject* body = car.child(0)) body->setActive(false);
    if (GameObject* rider = player.get()) {
        // Parenting the rider to a car that hangs below it would close a loop in the hierarchy,
        // and switching the rider off would take the car with it.
        if (car.isChildOf(*rider)) {
            debugLog("get in: " + rider->name() + " holds the car and cannot sit in it");
        } else {
            rider->setParent(&car, false);
            rider->setLocalPosition(Vec3(0, 0, 0));
            rider->setLocalRotation(identityRotation());
            rider->setActive(false);
        }
    }
    if (VehicleController* vc = controller.get()) vc->canControl = true;
    setObjectActive(Driver, true);
    if (HUD_PopupManager* h = hud()) setComponentEnabled(h->VehicleCanvas, true);
    if (lm) pointMinimapAt(lm->VehiclesCamera.get(), true);
    if (lm) lm->TaskCompleted(sitInObjectiveName);
    if (Dashboard* d = dashboard.get()) {
        d->gameObject().setActive(true);
        d->setVehicle(controller.get());
    }
    // The engine is started by message name, and only if it is not already running.
    if (VehicleController* vc = controller.get())
        if (!vc->isEngineRunning()) car.sendMessage("StartEngine");
}

// Lets a parked car leave the shared button alone: if car B is opened, car A, which is not, must
// not hide the button B is showing.
bool CarEnterExit::anotherCarIsOpened() const {
    return world().anyObjectOfType<CarEnterExit>(
        [this](const CarEnterExit& other) { return &other != this && other.opened; });
}

void CarEnterExit::update() {
    // The key tolerates more speed than the button: at 0.3 it works while the button stays hidden.
    // It gets out at once, without the fade and the delay.
    if (exitKeyPressed(world()) && opened && !temp && speed() < 0.5f) {
        GetOut();
        opened = false;
        temp = false;
    }
    // Shown only once getting out is possible: past waitTime, standing still. With several cars only the one
    // the player sits in drives the shared button.
    if (Button* button = GetOutCar.get()) {
        // The scan for another opened car is only needed when the button would go out.
        const bool show = opened && !temp && speed() < 0.1f;
        if (button->gameObject().activeSelf() != show && (show || !anotherCarIsOpened())) button->gameObject().setActive(show);
    }
    // Repeated every frame, so an empty car gives up control again even if something else switched
    // it on.
    if (!isPlayerIn)
        if (VehicleController* vc = controller.get()) vc->canControl = false;
}

void CarEnterExit::GetOutofCar() {
    // Every car that found the button listens to it, so a press reaches them all and this check
    // lets only the opened one act. Written as a negated comparison, it also refuses a speed that
    // is not a number.
    if (!opened || temp || !(speed() < 0.1f)) return;
    if (GameObject* body = gameObject().child(0)) body->setActive(true);
    HUD_PopupManager* h = hud();
    ScreenFader* fader = h ? h->fader.get() : nullptr;
    if (fader) fader->cover(1);
    LevelManager* lm = levelManager();
    if (lm) lm->SetPlayerState(PlayerState::onFoot);
    if (h) setComponentEnabled(h->VehicleCanvas, false);
    if (lm) pointMinimapAt(lm->PlayerCamera.get(), false);
    if (fader) fader->reveal(2);
    // The rider stays in the car for this second, and isPlayerIn stays true until GetOut() runs.
    // Clearing opened right away makes a second press during the delay do nothing.
    invoke("GetOut", 1);
    opened = false;
    temp = false;
    if (h) setComponentEnabled(h->PlayerControls, true);
    if (lm) lm->TaskCompleted(GetOutObjectiveName);
}

void CarEnterExit::GetOut() {
    isPlayerIn = false;
    if (GameObject* rider = player.get()) {
        // Detaches the rider first, keeping the world position, so without an exit spot they
        // appear where they sat. The spot's own world position and rotation are applied
        // afterwards.
        rider->setParent(nullptr, true);
        if (const GameObject* spot = getOutPosition.get()) {
            rider->setPosition(spot->position());
            rider->setRotation(spot->rotation());
        }
        // The player walks on from where the car let them out.
        rider->setActive(true);
    }
    setObjectActive(Driver, false);
}

}  // namespace mg
