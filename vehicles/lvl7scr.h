#pragma once
// Lvl7scr: the dance game. From 3 seconds after it is created, every 4 seconds one of the four dance `buttons`
// lights up at random; one press is allowed per prompt. The lit button scores (`correct`), a wrong one or a
// prompt left unpressed costs a life (`wrong`). Ten right presses win the level, losing the three lives loses
// it; the outcome is reported once while the prompts go on. The HUD stays hidden during the dance.
#include "platform/core/component.h"

#include <vector>

namespace mg {

class Animator;
class AudioManager;
class Button;
class Text;

class Lvl7scr : public Component {
public:
    static void reflect(ClassBuilder<Lvl7scr>& c);

    void chooserand();
    void dance0() { dance(0); }
    void dance1() { dance(1); }
    void dance2() { dance(2); }
    void dance3() { dance(3); }

    void onCreated() override;
    void update() override;

    static constexpr int kButtons = 4;
    static constexpr int kLives = 3;
    static constexpr int kWinningScore = 10;
    static constexpr float kFirstPrompt = 3;
    static constexpr float kPromptPeriod = 4;
    static constexpr float kDimmedAlpha = 120.0f / 255.0f;

    ObjectRef gamemanager;  // carries the level's GameManager and HUD_PopupManager
    Ref<AudioManager> AM;
    std::vector<Ref<Button>> buttons;  // entry k is bound to dancek()
    int lives = kLives;
    int score = 0;
    int currentval = 0;
    bool canpress = false;
    bool runonce = false;
    std::vector<Ref<Text>> livesnscore;  // lives, then score
    Ref<Animator> playeranimator;

private:
    void dance(int pressed);
    void dimAll();
    void light(int index);
    void playClip(bool right);
};

}  // namespace mg
