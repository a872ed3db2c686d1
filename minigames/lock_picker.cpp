/*
 * Runs the lock frame by frame: update first places the pick, which settles whether it is in the
 * sweet spot, then turns the cylinder or eases it back and matches the rattle and sound to that.
 * Past rotateToWin, open sets isUnlocked, which ends the work of later updates. The turn is
 * accumulated in turned_ instead of being read back from the cylinder, since a read angle wraps at
 * 360. Activate draws the sweet spot and so has to run before play; start calls it when no
 * activator is set.
 */
#include "minigames/lock_picker.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

constexpr float kSpringBackRate = 10.0f;  // slerp factor per second of frame time

// The angle of a UI object about the screen axis, in [0, 360).
float screenAngleOf(const GameObject& object) { return eulerAngles(object.localRotation()).z; }

}  // namespace

float pickAngleFor(float pointerX, int screenWidth) {
    // The inner max keeps a width of 0 out of the division. A pointer at 480 on a 1920 wide screen
    // gives 0.25 and so 45 degrees; the screen's edges give 1.8 and 178.2, so the pick never lies
    // quite flat.
    const float x = std::clamp(pointerX / static_cast<float>(std::max(screenWidth, 1)), 0.01f, 0.99f);
    return 180.0f * x;
}

// With the spot at 90 and a range of 20, a pick at 109 fits and one at 110 does not.
bool inSweetSpot(float sweetspotAngle, float pickAngle, float range) { return std::fabs(sweetspotAngle - pickAngle) < range; }

void LockPicker::reflect(ClassBuilder<LockPicker>& c) {
    c.sends("activator", &LockPicker::activator, {"Win", "Deactivate"})
        .field("cylinder", &LockPicker::cylinder)
        .field("cylinderSize", &LockPicker::cylinderSize)
        .field("lockpick", &LockPicker::lockpick)
        .field("gm", &LockPicker::gm)
        .field("lockcanvas", &LockPicker::lockcanvas)
        .field("sweetspotRange", &LockPicker::sweetspotRange)
        .field("rotateButton", &LockPicker::rotateButton)
        .field("rotateSpeed", &LockPicker::rotateSpeed)
        .field("rotateToWin", &LockPicker::rotateToWin)
        .field("deactivateDelay", &LockPicker::deactivateDelay)
        .field("rotateSound", &LockPicker::rotateSound)
        .field("clickSound", &LockPicker::clickSound)
        .field("resetSound", &LockPicker::resetSound)
        .field("winSound", &LockPicker::winSound)
        .field("index", &LockPicker::index)
        .field("isRotating", &LockPicker::isRotating)
        .field("inSweetspot", &LockPicker::inSweetspot)
        .field("isUnlocked", &LockPicker::isUnlocked)
        .field("sweetspotAngle", &LockPicker::sweetspotAngle)
        .op("StartRotate", &LockPicker::StartRotate)
        .op("StopRotate", &LockPicker::StopRotate)
        .op("Activate", &LockPicker::Activate)
        .op("Deactivate", &LockPicker::Deactivate);
}

void LockPicker::start() {
    if (!cylinder) log().error(describe() + ": cylinder is not set, the lock cannot turn");
    if (!activator) Activate(nullptr);
}

void LockPicker::Activate(GameObject* activatorSource) {
    // A null source keeps the activator as it is, which lets start arm the lock without one.
    if (activatorSource) activator = activatorSource;
    if (!world().input().touchSupported()) {
        for (const char* helper : {"MobileColorIndicator", "ButtonRotate"})
            if (GameObject* o = world().find(helper)) o->setActive(false);
    }
    // Drawn afresh on each call, so arming the lock again moves the sweet spot.
    sweetspotAngle = static_cast<float>(world().random().range(0, 180));
}

void LockPicker::Deactivate() {
    if (Animator* animator = getComponent<Animator>()) animator->play("Deactivate");
    if (activator) startRoutine(tellActivator("Deactivate"));
}

Routine LockPicker::tellActivator(std::string message) {
    co_await waitSeconds(deactivateDelay);
    // Looked up after the wait, so an activator that is gone by then is simply not told.
    if (GameObject* source = activator.get()) source->sendMessage(message);
}

// Null without a lockpick; update checks for that at each use, so the cylinder still turns, only
// without a rattle.
GameObject* LockPicker::rattlingPart() const {
    GameObject* pick = lockpick ? &lockpick->gameObject() : nullptr;
    return pick ? pick->findChild("Lockpick") : nullptr;
}

void LockPicker::movePick() {
    GameObject& pick = lockpick->gameObject();
    const InputState& input = world().input();
    // Stays empty on a touch screen with no finger down, so the pick keeps its last angle instead
    // of jumping.
    std::optional<float> pointerX;
    if (!input.touchSupported())
        pointerX = input.mousePosition().x;
    else if (input.touchCount() > 0)
        pointerX = input.touches().front().position.x;
    if (pointerX) lockpick->setRotation(pickAngleFor(*pointerX, screenOf(world()).width()));
    // The angle is read back even when no pointer placed the pick, so the sweet spot test uses
    // where it really stands; a pick found at 200 degrees is set to 180.
    const float angle = std::clamp(screenAngleOf(pick), 0.0f, 180.0f);
    if (angle != screenAngleOf(pick)) lockpick->setRotation(angle);
    inSweetspot = inSweetSpot(sweetspotAngle, angle, sweetspotRange);
}

// The cylinder eases back the way it was turned. (Easing its rotation by the shortest way would swing a cylinder
// let go past 180 degrees forward to 360, where the next turn in the sweet spot would open the lock at once.)
void LockPicker::springBack(float dt) {
    // Each call removes a share of what is left: at 0.02 seconds a frame that is 0.2, so 50
    // degrees become 40. The cap at 1 makes a frame longer than 0.1 seconds land on 0 instead of
    // swinging past it.
    turned_ -= turned_ * std::min(kSpringBackRate * dt, 1.0f);
    cylinder->setRotation(turned_);
}

// Called every frame of a turn, so restarting the clip here would keep it from getting past its
// beginning. A change between click and turn sound therefore waits until the running clip ends or
// the button is let go.
void LockPicker::playUnlessPlaying(const AudioClip& clip) {
    AudioSource* source = getComponent<AudioSource>();
    if (!source) throw MissingReference("AudioSource on " + gameObject().name());
    if (source->isPlaying()) return;
    source->clip = clip;
    source->play();
}

void LockPicker::update() {
    if (isUnlocked) return;
    const float dt = world().deltaTime();
    if (lockpick && cylinder) movePick();
    if (!cylinder) return;  // nothing to turn
    // Read once, so a cylinder placed already turned starts from that angle. From then on turned_
    // decides, and a rotation set elsewhere is overwritten on the next frame.
    if (!turnedKnown_) {
        turned_ = screenAngleOf(cylinder->gameObject());
        turnedKnown_ = true;
    }
    // The key state replaces isRotating on every frame here, so StartRotate and StopRotate only
    // have a lasting effect with a touch screen.
    if (!world().input().touchSupported()) isRotating = world().input().getKey(rotateButton);
    GameObject* rattling = rattlingPart();
    // Saved before the first rattle, so that each random offset starts from the same place and the
    // part does not wander off.
    if (rattling && !pickRestKnown_) {
        pickRest_ = rattling->localPosition();
        pickRestKnown_ = true;
    }
    if (!isRotating) {
        springBack(dt);
        if (rattling) rattling->setLocalPosition(pickRest_);
        if (AudioSource* source = getComponent<AudioSource>()) source->stop();
        return;
    }
    turned_ += rotateSpeed * dt;
    cylinder->setRotation(turned_);
    // The turn just added is eased back within the same frame, so the cylinder only quivers: at
    // speed 10 and 0.02 seconds a frame it gains 0.2 degrees, loses a fifth of the total and
    // settles near 0.8.
    if (!inSweetspot) {
        springBack(dt);
        if (rattling) {
            Random& random = world().random();
            const float x = static_cast<float>(random.range(-3, 3));
            const float y = static_cast<float>(random.range(-3, 3));
            rattling->setLocalPosition(pickRest_ + Vec3(x, y, 0.0f));
        }
        playUnlessPlaying(clickSound);
        return;
    }
    playUnlessPlaying(rotateSound);
    // Reached only in the sweet spot. At the default speed of 10, a turn from 0 past 330 degrees
    // takes just over 33 seconds of holding.
    if (turned_ > rotateToWin) open();
}

void LockPicker::open() {
    // Set before anything else, so that update cannot open the lock a second time even if a later
    // step throws.
    isUnlocked = true;
    debugLog("open");
    lockcanvas->setActive(false);
    gameManagerOn(gm).onSuccess();
    if (Animator* animator = getComponent<Animator>()) animator->play("Win");
    if (activator) startRoutine(tellActivator("Win"));
    if (winSound) {
        AudioSource* source = getComponent<AudioSource>();
        if (!source) throw MissingReference("AudioSource on " + gameObject().name());
        // The turn sound may still be running, and playUnlessPlaying would then skip the win clip,
        // so the source is stopped and switched directly.
        source->stop();
        source->clip = winSound;
        source->play();
    }
    if (UiSystem* ui = world().system<UiSystem>()) ui->clearSelection();
}

}  // namespace mg
