#pragma once
// LevelManager: the controller of one play of one level. It reads the objective list, places the player on foot
// or in the car, plays the optional level-start cutscene, reveals the level description and shows the start
// button; then it counts down the current objective and takes the reports of finished objectives by name.
//
// Everything happens from onCreated (when the level root is activated): the start sequence is a chain of timed
// routines, the countdown runs in update.
#include "mission/audio_manager.h"
#include "mission/mission_types.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"

#include <string>
#include <vector>

namespace mg {

class GameManager;
class HUD_PopupManager;
class ObjectiveManager;
class CutSceneManager;
class DialogueManager;
class ScreenFader;

// The countdown text: " 0" + minutes + " : 0" or " : " + seconds (127 s reads " 02 : 07", 605 s " 010 : 05").
std::string countdownText(float remaining);
// The text before the countdown starts, without leading zeros (90 s reads "1 : 30").
std::string initialTimerText(float remaining);
// The first `characters` characters of a UTF-8 text (a character is never cut in half).
std::string firstCharacters(const std::string& text, std::size_t characters);
// The length in bytes of the first `characters` UTF-8 characters of `text`.
std::size_t firstCharactersLength(const std::string& text, std::size_t characters);
std::size_t characterCount(const std::string& text);

class LevelManager : public Component {
public:
    static void reflect(ClassBuilder<LevelManager>& c);

    // The LevelManager a lookup on `object` answers: its own, else the nearest above it, else the first below it.
    // The objects tagged "GameManager" and "LevelManager" both lead to the level's controller this way.
    static LevelManager* on(const GameObject& object);
    // The LevelManager reached from the active object tagged `tag` ("GameManager" or "LevelManager").
    static LevelManager* findByTag(const World& world, std::string_view tag);

    // Reports that the objective `TaskName` is done; only the current objective's name counts.
    void TaskCompleted(const std::string& TaskName);
    // Fails the level at once and plays Lose.
    void Failed();
    void TaskFailed(int FailedTaskNumber);
    void GetObjective();
    // The level is won or lost (the first decision counts): the countdown stops for good in this frame, and
    // objective reports that arrive afterwards change nothing. Every road to an outcome passes here.
    void decideOutcome(LevelOutcome decided);
    // Takes back a loss the player is allowed to resume from (a chaser's catch): the outcome is open again and a
    // timed level's countdown runs on from where it stopped. A win, or no decision yet, stays as it is.
    void resumeAfterLoss();
    LevelOutcome outcome() const { return Outcome; }
    void SetPlayerState(PlayerState ps) { PlayerCurrentState = ps; }
    PlayerState getPlayerState() const { return PlayerCurrentState; }
    int getLevelNumber() const { return LevelNumber; }
    void EndCutscene();
    void ResumeCheckPoint() {}

    void SetObjectiveList();
    void SetPlayerStartState();
    void ResetTimer();
    Routine StartCutscene(float time);
    Routine StartLevel();
    Routine ShowText();

    const std::string& shownDescription() const { return currentText; }

    void onCreated() override;
    void update() override;

    std::string LevelName;
    std::string LevelDescription;
    int LDTime = 0;  // seconds the description stays before the start button shows
    Ref<GameManager> gameManager;
    Ref<ObjectiveManager> objectiveManager;
    Ref<HUD_PopupManager> hudPopupManager;
    Ref<CutSceneManager> cutsceneManager;
    Ref<DialogueManager> dialogueManager;
    Ref<mg::AudioManager> AudioManager;
    ObjectRef Player;
    ObjectRef Playervehicle;
    bool MovePlayerToTransform = false;
    ObjectRef PlayerInitialPosition;
    bool MoveVehicleToTransform = false;
    ObjectRef VehicleInitialPosition;
    Ref<Animator> PlayerAnimator;  // taken from playeraforanim
    ObjectRef PlayerCamera;
    ObjectRef VehiclesCamera;
    ObjectRef EventCamera;  // switched on when the last objective is done
    ObjectRef LevelStartCutsceneCamera;
    std::vector<ObjectRef> MotionCapturingCamera;  // carried; not used
    float LevelStartCutSceneTime = 0;
    bool UseLevelStartCutscene = false;
    bool UseTimer = false;  // the countdown runs while true
    bool isTimeTrial = true;
    int ObjectiveCount = 0;
    int CurrentObjectiveCount = -1;  // index of the next objective to load
    int ObjectiveCompleted = 0;
    float ObjectiveTimer = 0;  // seconds left on the current objective
    std::string ObjectiveName;
    std::vector<std::string> AllDescriptions;
    ObjectRef playeraforanim;

private:
    void startLevel();
    ScreenFader* fader() const;

    int LevelNumber = 0;
    PlayerState PlayerStartState = PlayerState::onFoot;
    PlayerState PlayerCurrentState = PlayerState::onFoot;
    int minute = 0;
    int Seconds = 0;
    std::vector<std::string> des;
    RoutineHandle crtn;
    std::string currentText;
    LevelOutcome Outcome = LevelOutcome::Undecided;
};

}  // namespace mg
