/*
 * Switches the HUD, the two control canvases and the movement stick, and passes text on to the
 * message and the objective list. Whether walking or driving controls appear is read afresh from
 * the level manager, by way of the GameManager on the same object, each time they are shown.
 * Canvases are mostly switched by their enabled flag, the pause button and the message as whole
 * objects. The HUD starts hidden and waits for the first onShowHUD().
 */
#include "mission/hud_popup_manager.h"

#include "mission/game_manager.h"
#include "mission/level_manager.h"
#include "mission/level_roles.h"
#include "platform/core/world.h"
#include "platform/packages/joystick.h"

namespace mg {

void HUD_PopupManager::reflect(ClassBuilder<HUD_PopupManager>& c) {
    // ShowMessage() schedules its hide through invoke() with this name as a string, so the string
    // here, the one there and the registered operation must change together.
    c.callsLater({"HideMessage"});
    c.field("controlss", &HUD_PopupManager::controlss)
        .field("HUD", &HUD_PopupManager::HUD)
        .field("VehicleCanvas", &HUD_PopupManager::VehicleCanvas)
        .field("PlayerControls", &HUD_PopupManager::PlayerControls)
        .field("Minimap", &HUD_PopupManager::Minimap)
        .field("ScoreText", &HUD_PopupManager::ScoreText)
        .field("TimeText", &HUD_PopupManager::TimeText)
        .field("SpecialMessage", &HUD_PopupManager::SpecialMessage)
        .field("PauseButton", &HUD_PopupManager::PauseButton)
        .field("SitInCar", &HUD_PopupManager::SitInCar)
        .field("GetOutOfCar", &HUD_PopupManager::GetOutOfCar)
        .field("ActionButton", &HUD_PopupManager::ActionButton)
        .field("PopCanvas", &HUD_PopupManager::PopCanvas)
        .field("PausePopup", &HUD_PopupManager::PausePopup)
        .field("LevelUpPopup", &HUD_PopupManager::LevelUpPopup)
        .field("LevelFailPopup", &HUD_PopupManager::LevelFailPopup)
        .field("RateUsPopup", &HUD_PopupManager::RateUsPopup)
        .field("StartOKButton", &HUD_PopupManager::StartOKButton)
        .field("LevelDescptionT", &HUD_PopupManager::LevelDescptionT)
        .field("LD", &HUD_PopupManager::LD)
        .field("faderTemplate", &HUD_PopupManager::faderTemplate)
        .field("fader", &HUD_PopupManager::fader)
        .field("AM", &HUD_PopupManager::AM)
        .field("ObjectiveList", &HUD_PopupManager::ObjectiveList)
        .field("ml", &HUD_PopupManager::ml)
        .field("CutSceneSkip", &HUD_PopupManager::CutSceneSkip)
        .op("onShowHUD", &HUD_PopupManager::onShowHUD)
        .op("onHideHUD", &HUD_PopupManager::onHideHUD)
        .op("onhideControl", &HUD_PopupManager::onhideControl)
        .op("onshowcontrol", &HUD_PopupManager::onshowcontrol)
        .op("ShowMessage", static_cast<void (HUD_PopupManager::*)(const std::string&)>(&HUD_PopupManager::ShowMessage))
        .op("HideMessage", &HUD_PopupManager::HideMessage);
}

void HUD_PopupManager::onCreated() {
    publishRole(*this);
    onHideHUD();
    fader = findOrCreateFader(world(), faderTemplate.get());
    if (ScreenFader* f = fader.get()) f->reveal(1);
}

// Falls back to onFoot while there is no GameManager or its levelManager is not set yet, so calls
// made early in a level choose the walking controls.
PlayerState HUD_PopupManager::playerState() const {
    const GameManager* gm = getComponent<GameManager>();
    const LevelManager* lm = gm ? gm->levelManager.get() : nullptr;
    return lm ? lm->getPlayerState() : PlayerState::onFoot;
}

// The stick may sit on the controlss object itself or below it; its own component is tried first.
Joystick* HUD_PopupManager::stick() const {
    GameObject* o = controlss.get();
    if (!o) return nullptr;
    if (Joystick* j = o->getComponent<Joystick>()) return j;
    return o->getComponentInChildren<Joystick>(true);
}

// Enables the canvas of the current mode but does not disable the other one; a caller that changes
// modes has to switch that off itself.
void HUD_PopupManager::onShowHUD() {
    setComponentEnabled(HUD, true);
    if (playerState() == PlayerState::onFoot)
        setComponentEnabled(PlayerControls, true);
    else
        setComponentEnabled(VehicleCanvas, true);
}

void HUD_PopupManager::onHideHUD() { setComponentEnabled(HUD, false); }

// Tests the same parts that onhideControl() changes, so the two must be kept in step. One part
// still in use is enough for false: with both canvases off but the pause button active, the
// controls do not count as hidden.
bool HUD_PopupManager::touchControlsHidden() const {
    const GameObject* pause = PauseButton.get() ? &PauseButton.get()->gameObject() : nullptr;
    const Canvas* controls = PlayerControls.get();
    const Canvas* vehicle = VehicleCanvas.get();
    // A domove of true means the stick is held, the value onhideControl() sets and onshowcontrol()
    // clears.
    const Joystick* j = stick();
    return (!pause || !pause->activeSelf()) && (!controls || !controls->enabled()) && (!vehicle || !vehicle->enabled()) &&
           (!j || j->domove) && world().input().simulateMouseWithTouches;
}

void HUD_PopupManager::onhideControl() {
    setObjectActive(PauseButton, false);
    setComponentEnabled(PlayerControls, false);
    if (Joystick* j = stick()) {
        j->domove = true;
        j->abc();
    }
    setComponentEnabled(VehicleCanvas, false);
    world().input().simulateMouseWithTouches = true;
}

void HUD_PopupManager::onshowcontrol() {
    if (playerState() == PlayerState::onFoot) {
        setObjectActive(PauseButton, true);
        setComponentEnabled(PlayerControls, true);
        world().input().simulateMouseWithTouches = true;
        if (Joystick* j = stick()) j->domove = false;
        // The canvas component was enabled above; its object is activated as well, since an
        // enabled canvas on an inactive object is not drawn.
        setObjectActive(PlayerControls, true);
    } else {
        setComponentEnabled(VehicleCanvas, true);
    }
}

void HUD_PopupManager::ShowMessage(const std::string& Message, float time) {
    ShowMessage(Message);
    setObjectActive(SpecialMessage, true);
    invoke("HideMessage", time);
}

void HUD_PopupManager::ShowMessage(const std::string& Message) {
    if (Text* t = SpecialMessage.get()) t->setText(Message);
}

void HUD_PopupManager::HideMessage() { setObjectActive(SpecialMessage, false); }

void HUD_PopupManager::setObjectiveList(const std::vector<std::string>& l, int Val) {
    Dropdown* list = ObjectiveList.get();
    if (!list) return;
    // The options are replaced before the value is set, because the list clamps its value: entry 4
    // would be cut down if the old list were shorter.
    list->clearOptions();
    list->addOptions(l);
    list->setValue(Val);
}

// A negative step moves back up the list, and the clamping in the list means callers need no end
// checks.
void HUD_PopupManager::moveObjectiveSelection(int step) {
    if (Dropdown* list = ObjectiveList.get()) list->setValue(list->value() + step);
}

}  // namespace mg
