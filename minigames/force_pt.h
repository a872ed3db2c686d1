#pragma once
// forcePT: the recruit drill. Every 6 seconds one of the four prompt buttons, drawn at random, is pressable for
// 2 seconds. An exercise press made while ready plays the exercise on every model and arms a point, which is
// scored in the first frame in which some prompt button is pressable; 100 points win the level.
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

#include <vector>

namespace mg {

class forcePT : public Component {
public:
    static void reflect(ClassBuilder<forcePT>& c);

    void situpss();
    void pushups();
    void circless();
    void bellys();
    // Closes the prompt window early: every prompt button stops being pressable.
    void clickk();

    // One prompt cycle: 4 seconds dark, then button r pressable for 2 seconds.
    Routine btnchk();

    void onCreated() override;
    void update() override;

    std::vector<Ref<Animator>> anim;
    int countt = 0;  // not read
    std::vector<Ref<Button>> btns;
    bool a = true;   // ready: set when a point is scored, cleared by an exercise press
    bool b = false;  // not read
    int scorevalue = 0;
    Ref<Text> score;
    ObjectRef levelsucesss;  // not read
    ObjectRef levelfail;     // not read
    ObjectRef GM;            // carries the level's GameManager
    ObjectRef btnsss;
    ObjectRef controlss;
    float timer = 10;  // not read

private:
    // The common part of an exercise press; `clearAlways`: `a` is cleared also when it was clear.
    void exercise(const char* trigger, bool clearAlways, std::initializer_list<int> subscribeTo);
    void setPromptsClickable(int only);  // -1: none
    void showScore(int value);

    bool IsActiveNot = true;  // no prompt cycle is running
    bool succeeded_ = false;
};

}  // namespace mg
