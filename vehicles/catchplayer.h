#pragma once
// catchplayer (on the chaser): the survival chase. When it is created the pause button goes, the health bar and
// the time text come on and the countdown starts from `timeRemaining`. Every touch of the player (entering the
// chaser's trigger volume or colliding with it) takes 0.2 off the health bar; an empty bar loses the level. Running
// the countdown down to 0 wins it: `moral` and the level's event camera come on, the bar is refilled and the win
// sound plays once. The time text shows the seconds left with two decimals.
//
// The chase has one outcome: once it has been lost (or won) the other outcome is no longer reported, so a player
// caught before the end does not also win when the countdown runs out, nor lose to touches after winning.
#include "mission/audio_manager.h"
#include "platform/core/component.h"
#include "platform/ui/graphic.h"
#include "vehicles/damage_bar.h"

#include <string>

namespace mg {

class Collider;
struct Collision;

// The time text: seconds with exactly two decimals, never below "0.00".
std::string survivalTimeText(float seconds);

class catchplayer : public Component {
public:
    static void reflect(ClassBuilder<catchplayer>& c);

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;
    void update() override;

    bool timerIsRunning = false;
    float timeRemaining = 60;
    Ref<Text> timeText;
    Ref<Image> Mask;  // the player's health
    Ref<mg::AudioManager> AM;
    ObjectRef progresBarr;
    ObjectRef moral;
    ObjectRef timeeText;
    bool d = false;  // the win sound was played

private:
    void touched(const GameObject& other);
    void win();

    Once missingMask_;
    Once outcome_;
};

}  // namespace mg
