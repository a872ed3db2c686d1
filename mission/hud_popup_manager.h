#pragma once
// HUD_PopupManager: the level's screen furniture. The in-play HUD (timer, objective list, pause button), the two
// control canvases (on foot, in the car), the one-line message, the popup canvas with its popups, the start and
// cutscene-skip buttons, and the screen fader. Episodes take the player's controls away with onhideControl() and
// give them back with onshowcontrol().
//
// It shares its scene object with GameManager, through which it reads the player's mode.
#include "mission/audio_manager.h"
#include "mission/mission_types.h"
#include "platform/core/component.h"
#include "platform/core/object_switches.h"
#include "platform/packages/screen_fader.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"

#include <string>
#include <vector>

namespace mg {

class Joystick;

class HUD_PopupManager : public Component {
public:
    static void reflect(ClassBuilder<HUD_PopupManager>& c);

    // HUD canvas on, then the control canvas of the player's mode.
    void onShowHUD();
    // HUD canvas off; the control canvases stay as they are.
    void onHideHUD();
    // Takes the controls away: pause button hidden, both control canvases off, stick frozen and centred.
    // Whether onhideControl() would change nothing: the pause button hidden, both control canvases off, the stick
    // held still and touches read as the mouse (missing parts count as hidden).
    bool touchControlsHidden() const;
    void onhideControl();
    // Gives the controls of the player's mode back. In the car only the driving canvas comes back.
    void onshowcontrol();
    // Shows `Message` and hides it `time` seconds later (every call schedules its own hide).
    void ShowMessage(const std::string& Message, float time);
    // Puts `Message` into the message text without showing or hiding it.
    void ShowMessage(const std::string& Message);
    void HideMessage();
    // The objective list shows `l`, entry `Val` selected.
    void setObjectiveList(const std::vector<std::string>& l, int Val);
    // Moves the objective list's selection by `step` entries (clamped by the list).
    void moveObjectiveSelection(int step);

    void onCreated() override;

    ObjectRef controlss;  // carries the movement stick
    Ref<Canvas> HUD;
    Ref<Canvas> VehicleCanvas;
    Ref<Canvas> PlayerControls;
    ObjectRef Minimap;
    Ref<Text> ScoreText;  // not used
    Ref<Text> TimeText;   // its parent is the timer panel
    Ref<Button> PauseButton;
    Ref<Button> SitInCar;
    Ref<Button> GetOutOfCar;
    Ref<Button> ActionButton;
    Ref<Canvas> PopCanvas;
    ObjectRef PausePopup;
    ObjectRef LevelUpPopup;
    ObjectRef LevelFailPopup;
    ObjectRef RateUsPopup;  // not switched by the game
    Ref<Button> StartOKButton;
    Ref<Text> LevelDescptionT;
    ObjectRef LD;
    ObjectRef faderTemplate;  // copied when the scene has no screen fader
    Ref<ScreenFader> fader;
    Ref<Dropdown> ObjectiveList;
    Ref<Button> CutSceneSkip;

private:
    PlayerState playerState() const;
    Joystick* stick() const;

    Ref<Text> SpecialMessage;
    Ref<AudioManager> AM;       // not used
    std::vector<std::string> ml;  // not used
};

}  // namespace mg
