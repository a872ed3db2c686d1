/*
 * Runs one play of a level from its activation to a win or loss. onCreated publishes the level,
 * loads the first objective and starts a chain of routines: StartCutscene, if used, leads through
 * EndCutscene to StartLevel, which runs ShowText alongside and ends by showing the start button.
 * From then on update counts ObjectiveTimer down and TaskCompleted moves from one objective to the
 * next. Both ways of ending meet in decideOutcome, whose Outcome value makes later reports and the
 * countdown stand still. The HUD, fader and other managers are looked up at each use and skipped
 * when absent.
 */
#include "mission/level_manager.h"

#include "mission/cut_scene_manager.h"
#include "mission/dialogue_manager.h"
#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_roles.h"
#include "mission/level_start_cutscene.h"
#include "mission/objective_manager.h"
#include "mission/player_enter_exit.h"
#include "mission/progress.h"
#include "mission/start_briefing.h"
#include "platform/core/object_switches.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/packages/minimap.h"
#include "platform/packages/screen_fader.h"
#include "platform/render/camera.h"

namespace mg {

namespace {
// UTF-8 bytes after the first of a character have the form 10xxxxxx. In "é", stored as C3 A9, C3
// starts the character and A9 is a continuation.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

// Minutes are taken modulo 60, so an hour or more wraps: 3725 s gives minute 62 % 60 = 2 and
// second 5, shown as " 02 : 05". A final value just below zero, such as -0.01, truncates to " 00 :
// 00" with no minus sign.
std::string countdownText(float remaining) {
    const int minute = truncToInt(remaining / 60) % 60;
    const int seconds = truncToInt(remaining) % 60;
    return " 0" + std::to_string(minute) + (seconds < 10 ? " : 0" : " : ") + std::to_string(seconds);
}

// Seconds are not padded here: 65 s reads "1 : 5", where countdownText gives " 01 : 05".
std::string initialTimerText(float remaining) {
    const int minute = truncToInt(remaining / 60) % 60;
    const int seconds = truncToInt(remaining) % 60;
    return std::to_string(minute) + " : " + std::to_string(seconds);
}

std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text)
        if (!isContinuationByte(c)) ++count;
    return count;
}

// Stops at the first byte of the character after the wanted ones, so a cut never splits one. For
// "aéb" (four bytes) and 2 characters, "a" and "é" are counted, the continuation byte is skipped,
// and "b" at index 3 ends the search with 3. Asking for more characters than exist gives the full
// byte length.
std::size_t firstCharactersLength(const std::string& text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuationByte(text[i])) continue;
        if (seen == characters) return i;
        ++seen;
    }
    return text.size();
}

std::string firstCharacters(const std::string& text, std::size_t characters) {
    return text.substr(0, firstCharactersLength(text, characters));
}

// The strings are independent of the C++ identifiers, so renaming a member here does not by itself
// change its reflected name.
void LevelManager::reflect(ClassBuilder<LevelManager>& c) {
    c.field("LevelName", &LevelManager::LevelName)
        .field("LevelNumber", &LevelManager::LevelNumber)
        .field("LevelDescription", &LevelManager::LevelDescription)
        .field("LDTime", &LevelManager::LDTime)
        .field("gameManager", &LevelManager::gameManager)
        .field("objectiveManager", &LevelManager::objectiveManager)
        .field("hudPopupManager", &LevelManager::hudPopupManager)
        .field("cutsceneManager", &LevelManager::cutsceneManager)
        .field("dialogueManager", &LevelManager::dialogueManager)
        .field("AudioManager", &LevelManager::AudioManager)
        .field("Player", &LevelManager::Player)
        .field("Playervehicle", &LevelManager::Playervehicle)
        .field("PlayerStartState", &LevelManager::PlayerStartState)
        .field("PlayerCurrentState", &LevelManager::PlayerCurrentState)
        .field("MovePlayerToTransform", &LevelManager::MovePlayerToTransform)
        .field("PlayerInitialPosition", &LevelManager::PlayerInitialPosition)
        .field("MoveVehicleToTransform", &LevelManager::MoveVehicleToTransform)
        .field("VehicleInitialPosition", &LevelManager::VehicleInitialPosition)
        .field("PlayerAnimator", &LevelManager::PlayerAnimator)
        .field("PlayerCamera", &LevelManager::PlayerCamera)
        .field("VehiclesCamera", &LevelManager::VehiclesCamera)
        .field("EventCamera", &LevelManager::EventCamera)
        .field("LevelStartCutsceneCamera", &LevelManager::LevelStartCutsceneCamera)
        .field("MotionCapturingCamera", &LevelManager::MotionCapturingCamera)
        .field("LevelStartCutSceneTime", &LevelManager::LevelStartCutSceneTime)
        .field("UseLevelStartCutscene", &LevelManager::UseLevelStartCutscene)
        .field("UseTimer", &LevelManager::UseTimer)
        .field("isTimeTrial", &LevelManager::isTimeTrial)
        .field("minute", &LevelManager::minute)
        .field("Seconds", &LevelManager::Seconds)
        .field("ObjectiveCount", &LevelManager::ObjectiveCount)
        .field("CurrentObjectiveCount", &LevelManager::CurrentObjectiveCount)
        .field("ObjectiveCompleted", &LevelManager::ObjectiveCompleted)
        .field("ObjectiveTimer", &LevelManager::ObjectiveTimer)
        .field("ObjectiveName", &LevelManager::ObjectiveName)
        .field("AllDescriptions", &LevelManager::AllDescriptions)
        .field("des", &LevelManager::des)
        .field("playeraforanim", &LevelManager::playeraforanim)
        .field("currentText", &LevelManager::currentText)
        .field("Outcome", &LevelManager::Outcome)
        .op("TaskCompleted", &LevelManager::TaskCompleted)
        .op("Failed", &LevelManager::Failed)
        .op("TaskFailed", &LevelManager::TaskFailed)
        .op("GetObjective", &LevelManager::GetObjective)
        .op("SetPlayerState", &LevelManager::SetPlayerState)
        .op("EndCutscene", &LevelManager::EndCutscene)
        .op("ResumeCheckPoint", &LevelManager::ResumeCheckPoint)
        .op("SetObjectiveList", &LevelManager::SetObjectiveList)
        .op("SetPlayerStartState", &LevelManager::SetPlayerStartState)
        .op("ResetTimer", &LevelManager::ResetTimer)
        .op("StartCutscene", &LevelManager::StartCutscene)
        .op("StartLevel", &LevelManager::StartLevel)
        .op("ShowText", &LevelManager::ShowText);
}

LevelManager* LevelManager::on(const GameObject& object) {
    if (LevelManager* lm = object.getComponentInParent<LevelManager>()) return lm;
    return object.getComponentInChildren<LevelManager>(true);
}

LevelManager* LevelManager::findByTag(const World& world, std::string_view tag) {
    const GameObject* tagged = world.findWithTag(tag);
    return tagged ? on(*tagged) : nullptr;
}

// Null when either the HUD or its fader is gone, so callers test the result before each fade.
ScreenFader* LevelManager::fader() const {
    const HUD_PopupManager* hud = hudPopupManager.get();
    return hud ? hud->fader.get() : nullptr;
}

// The order matters: ObjectiveCount must be known before SetObjectiveList sizes its list,
// CurrentObjectiveCount must leave its default of -1 before GetObjective uses it as an index, and
// GetObjective must fill ObjectiveTimer before ResetTimer displays it.
void LevelManager::onCreated() {
    // Published before the other steps, so code they call can already find this level as the
    // running one.
    publishRole(*this);
    if (GameObject* player = Player.get(); player && !player->activeSelf()) player->setActive(true);
    LevelName = world().activeSceneName();
    LevelNumber = progress::selectedLevel(world());
    if (GameManager* gm = gameManager.get()) gm->levelManager = this;
    CurrentObjectiveCount = 0;
    ObjectiveCompleted = 0;
    const ObjectiveManager* om = objectiveManager.get();
    ObjectiveCount = om ? om->getObjectivesCount() : 0;
    SetObjectiveList();
    SetPlayerStartState();
    GetObjective();
    // The handle is kept only for the cutscene, because EndCutscene has to be able to stop it
    // early.
    if (UseLevelStartCutscene)
        crtn = startRoutine(StartCutscene(LevelStartCutSceneTime));
    else
        startRoutine(StartLevel());
    ResetTimer();
}

// Relies on ObjectiveCount being set. The same texts go to AllDescriptions, which is rebuilt, and
// to des, which is appended to and handed to the HUD, so one call per play keeps the two equal in
// length.
void LevelManager::SetObjectiveList() {
    const ObjectiveManager* om = objectiveManager.get();
    // A negative count converted to size_t would become a huge size, hence the lower bound of 0.
    AllDescriptions.assign(static_cast<std::size_t>(std::max(ObjectiveCount, 0)), std::string());
    for (int i = 0; i < ObjectiveCount; ++i) {
        const std::string description = om ? om->getObjectiveDescription(i) : std::string();
        AllDescriptions[static_cast<std::size_t>(i)] = description;
        des.push_back(description);
    }
    if (HUD_PopupManager* hud = hudPopupManager.get()) hud->setObjectiveList(des, 0);
}

void LevelManager::SetPlayerStartState() {
    GameObject* player = Player.get();
    GameObject* vehicle = Playervehicle.get();
    // A riding start moves the vehicle, not the player, to PlayerInitialPosition, and does so
    // before startSitIn so that the player gets in where the level begins. MoveVehicleToTransform
    // and VehicleInitialPosition are read only for the other start states.
    if (PlayerStartState == PlayerState::onRide) {
        if (MovePlayerToTransform && vehicle)
            if (const GameObject* start = PlayerInitialPosition.get()) {
                vehicle->setPosition(start->position());
                vehicle->setRotation(start->rotation());
            }
        if (player && vehicle)
            if (PlayerEnterExit* entry = player->getComponent<PlayerEnterExit>()) entry->startSitIn(*vehicle);
        // Leaves before PlayerCurrentState and the minimap are set below, so this method changes
        // neither for a riding start.
        return;
    }
    if (MovePlayerToTransform && player)
        if (const GameObject* start = PlayerInitialPosition.get()) {
            player->setPosition(start->position());
            player->setRotation(start->rotation());
        }
    if (MoveVehicleToTransform && vehicle)
        if (const GameObject* start = VehicleInitialPosition.get()) {
            vehicle->setPosition(start->position());
            vehicle->setRotation(start->rotation());
        }
    PlayerCurrentState = PlayerStartState;
    // The minimap is tied to the PlayerCamera object rather than to Player: its transform is the
    // camera object itself, and its camera is searched for at or below that object.
    const HUD_PopupManager* hud = hudPopupManager.get();
    GameObject* mapObject = hud ? hud->Minimap.get() : nullptr;
    GameObject* camera = PlayerCamera.get();
    if (!mapObject || !camera) return;
    if (Minimap* map = mapObject->getComponent<Minimap>()) {
        map->playerCamera = camera->getComponentInChildren<Camera>(true);
        map->playerTransform = camera;
    }
}

// Loads the objective at CurrentObjectiveCount and then advances the index, so while the first
// objective runs the value is already 1. The new time replaces what was left of the old one;
// nothing carries over. With UseTimer on, an objective time of 0 loses the level at the next
// update.
void LevelManager::GetObjective() {
    const ObjectiveManager* om = objectiveManager.get();
    ObjectiveName = om ? om->getObjectiveName(CurrentObjectiveCount) : std::string();
    ObjectiveTimer = om ? om->getObjectiveTime(CurrentObjectiveCount) : 0.0f;
    ++CurrentObjectiveCount;
}

void LevelManager::ResetTimer() {
    minute = truncToInt(ObjectiveTimer / 60) % 60;
    Seconds = truncToInt(ObjectiveTimer) % 60;
    if (const HUD_PopupManager* hud = hudPopupManager.get())
        if (Text* text = hud->TimeText.get()) text->setText(initialTimerText(ObjectiveTimer));
}

// Waits out the cutscene and then ends it through EndCutscene, the same method the skip button
// calls. The skip button is offered only if the camera object carries a LevelStartCutscene marked
// IsSkipAble.
Routine LevelManager::StartCutscene(float time) {
    HUD_PopupManager* hud = hudPopupManager.get();
    GameObject* cutsceneCamera = LevelStartCutsceneCamera.get();
    const LevelStartCutscene* cutscene = cutsceneCamera ? cutsceneCamera->getComponent<LevelStartCutscene>() : nullptr;
    if (hud && cutscene && cutscene->IsSkipAble) {
        setObjectActive(hud->CutSceneSkip, true);
        if (Button* skip = hud->CutSceneSkip.get()) skip->onClick.addListener(*this, [this] { EndCutscene(); });
    }
    debugLog("inCutscene");
    if (hud) {
        hud->onHideHUD();
        // Stays off until StartLevel shows it after the description, so play cannot be started
        // from it during the cutscene.
        setObjectActive(hud->StartOKButton, false);
    }
    setObjectActive(LevelStartCutsceneCamera, true);
    co_await waitSeconds(time);
    // The cover is requested half a second before the player camera goes on, so the switch does
    // not happen on an untouched picture.
    if (ScreenFader* f = fader()) f->cover(1);
    co_await waitSeconds(0.5f);
    setObjectActive(PlayerCamera, true);
    EndCutscene();
}

// Reached from the skip button or from the end of StartCutscene, and hands over to StartLevel in
// both cases.
void LevelManager::EndCutscene() {
    playSound(AudioManager, &mg::AudioManager::Click);
    // After a skip, the waiting StartCutscene would otherwise still reach its own EndCutscene call
    // and start StartLevel a second time.
    stopRoutine(crtn);
    setObjectActive(LevelStartCutsceneCamera, false);
    // A skip arrives here without the cover call in StartCutscene, so it is made here too;
    // StartLevel reveals the picture one second later.
    if (ScreenFader* f = fader()) f->cover(1);
    startRoutine(StartLevel());
    if (const HUD_PopupManager* hud = hudPopupManager.get()) setObjectActive(hud->CutSceneSkip, false);
}

Routine LevelManager::StartLevel() {
    co_await waitSeconds(1);
    if (ScreenFader* f = fader()) f->reveal(1);
    co_await waitSeconds(0.01f);
    startRoutine(ShowText());
    if (const HUD_PopupManager* hud = hudPopupManager.get()) {
        setObjectActive(hud->LD, true);
        setObjectActive(hud->LevelDescptionT, true);
        setComponentEnabled(hud->PopCanvas, true);
    }
    co_await waitSeconds(static_cast<float>(LDTime));
    // Looked up again after the wait, since the HUD may have been destroyed while the routine was
    // suspended.
    if (const HUD_PopupManager* hud = hudPopupManager.get()) {
        setObjectActive(hud->StartOKButton, true);
        if (Button* start = hud->StartOKButton.get()) showStartBriefing(start->gameObject(), LevelDescription);
        setObjectActive(hud->LD, false);
        setObjectActive(hud->LevelDescptionT, false);
    }
}

// Types the description one character per 0.05 s after a 1.5 s pause. A text of 40 characters is
// complete 1.5 + 40 * 0.05 = 3.5 s after the start.
Routine LevelManager::ShowText() {
    // The shown text grows in place: one buffer for the whole description, not a new string per letter, taken
    // as the routine starts rather than in a later frame.
    currentText.reserve(LevelDescription.size());
    if (const HUD_PopupManager* hud = hudPopupManager.get())
        if (Text* text = hud->LevelDescptionT.get()) text->reserveText(LevelDescription.size());
    co_await waitSeconds(1.5f);
    const std::size_t length = characterCount(LevelDescription);
    // The bound is inclusive: pass 0 shows an empty text and pass length shows all of it.
    for (std::size_t i = 0; i <= length; ++i) {
        // Counts characters but copies bytes, so accented letters appear whole. The prefix is
        // never longer than the capacity reserved above.
        currentText.assign(LevelDescription, 0, firstCharactersLength(LevelDescription, i));
        if (const HUD_PopupManager* hud = hudPopupManager.get())
            if (Text* text = hud->LevelDescptionT.get()) {
                text->reserveText(LevelDescription.size());
                text->setText(currentText);
            }
        co_await waitSeconds(0.05f);
    }
}

void LevelManager::update() {
    // Tried again each frame until the animator is found, because playeraforanim may be empty or
    // lack one at first.
    if (!PlayerAnimator)
        if (GameObject* source = playeraforanim.get()) PlayerAnimator = source->getComponent<Animator>();
    // The start sequence in this class does not touch UseTimer, so time runs whenever the flag is
    // set and the outcome is open.
    if (!UseTimer || Outcome != LevelOutcome::Undecided) return;
    ObjectiveTimer -= world().deltaTime();
    minute = truncToInt(ObjectiveTimer / 60) % 60;
    Seconds = truncToInt(ObjectiveTimer) % 60;
    if (const HUD_PopupManager* hud = hudPopupManager.get())
        if (Text* text = hud->TimeText.get()) text->setText(countdownText(ObjectiveTimer));
    // One long frame can take the timer past zero, so the test is not for equality.
    if (ObjectiveTimer <= 0) {
        UseTimer = false;
        TaskFailed(ObjectiveCompleted);
    }
}

// A later, different decision is ignored: once Won is stored, Lost does not replace it. The timer
// flag is cleared in either case.
void LevelManager::decideOutcome(LevelOutcome decided) {
    UseTimer = false;
    if (Outcome == LevelOutcome::Undecided) Outcome = decided;
}

// decideOutcome has cleared UseTimer, so isTimeTrial supplies the value to restore. ObjectiveTimer
// is left as it was, which suits a loss with time remaining; after one by the clock, a time trial
// would lose again at the next update.
void LevelManager::resumeAfterLoss() {
    if (Outcome != LevelOutcome::Lost) return;
    Outcome = LevelOutcome::Undecided;
    UseTimer = isTimeTrial;
}

void LevelManager::TaskCompleted(const std::string& TaskName) {
    // A reporter that keeps reporting after the win (the shop reports every frame) must not load a next objective:
    // that would reset ObjectiveTimer, which the stars are rated from, and play the task sound after the win.
    if (Outcome != LevelOutcome::Undecided) return;
    // This also drops repeated reports: once GetObjective has loaded the next name, the old one no
    // longer matches, unless two successive objectives share a name.
    if (TaskName != ObjectiveName) return;
    ++ObjectiveCompleted;
    if (ObjectiveCompleted == ObjectiveCount) {
        // Decided before onSuccess is called, so code that it reaches already sees the level as
        // won and the countdown stopped. With three objectives this happens on the third accepted
        // report.
        decideOutcome(LevelOutcome::Won);
        setObjectActive(EventCamera, true);
        if (GameManager* gm = gameManager.get()) gm->onSuccess();
        playSound(AudioManager, &mg::AudioManager::Win);
        return;
    }
    GetObjective();
    if (HUD_PopupManager* hud = hudPopupManager.get()) hud->moveObjectiveSelection(1);
    playSound(AudioManager, &mg::AudioManager::TaskSound);
}

// Adds the Lose sound to TaskFailed. The countdown in update calls TaskFailed directly, so it does
// not play the sound from here.
void LevelManager::Failed() {
    UseTimer = false;
    TaskFailed(ObjectiveCompleted);
    playSound(AudioManager, &mg::AudioManager::Lose);
}

// Sets the index back to the objective that was running: with one of three done,
// CurrentObjectiveCount goes from 2 to 1. The outcome is decided before onFail, so the game
// manager is told about a level that is already closed.
void LevelManager::TaskFailed(int FailedTaskNumber) {
    decideOutcome(LevelOutcome::Lost);
    CurrentObjectiveCount = FailedTaskNumber;
    if (GameManager* gm = gameManager.get()) gm->onFail();
}

}  // namespace mg
