#pragma once
// LockPicker: the lock-picking panel. The pick follows the pointer across the screen (pointer x over the screen's
// width gives 0..180 degrees); while the rotate button is held the cylinder turns, but it only stays turned while
// the pick sits within `sweetspotRange` degrees of a hidden sweet spot: elsewhere it springs back and the pick
// rattles. Turned past `rotateToWin` degrees the lock opens: the panel hides and the level is won, once. Where there
// is no touch screen the mouse places the pick and the `rotateButton` key turns the cylinder.
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

#include <string>

namespace mg {

class UiRect;

// The pick's angle for a pointer at `pointerX` on a screen `screenWidth` pixels wide: 180 × x, x clamped to
// 0.01..0.99.
float pickAngleFor(float pointerX, int screenWidth);
// Whether a pick at `pickAngle` is within `range` degrees (strictly) of the sweet spot.
bool inSweetSpot(float sweetspotAngle, float pickAngle, float range);

class LockPicker : public Component {
public:
    static void reflect(ClassBuilder<LockPicker>& c);

    void StartRotate() { isRotating = true; }
    void StopRotate() { isRotating = false; }
    // Arms the lock: hides the touch-screen helpers where there is no touch screen, draws the sweet spot.
    void Activate(GameObject* activatorSource);
    void Deactivate();

    void start() override;
    void update() override;

    ObjectRef activator;  // told "Win" (or "Deactivate") `deactivateDelay` seconds later; the levels leave it empty
    Ref<UiRect> cylinder;
    float cylinderSize = 0;  // not used
    Ref<UiRect> lockpick;
    ObjectRef gm;
    ObjectRef lockcanvas;
    float sweetspotRange = 20;
    std::string rotateButton = "a";
    float rotateSpeed = 10;
    float rotateToWin = 330;
    float deactivateDelay = 1;
    AudioClip rotateSound;
    AudioClip clickSound;
    AudioClip resetSound;  // never played
    AudioClip winSound;
    int index = 0;  // not used
    bool isRotating = false;
    bool inSweetspot = false;
    bool isUnlocked = false;
    float sweetspotAngle = 0;

private:
    void movePick();
    void springBack(float dt);
    void open();
    GameObject* rattlingPart() const;
    // Plays `clip` on the panel's source unless the source is playing already.
    void playUnlessPlaying(const AudioClip& clip);
    Routine tellActivator(std::string message);

    float turned_ = 0;  // degrees the cylinder is turned, counter-clockwise
    bool turnedKnown_ = false;
    Vec3 pickRest_{};
    bool pickRestKnown_ = false;
};

}  // namespace mg
