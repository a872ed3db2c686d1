#pragma once
// newdialogue: a conversation. When the player walks into the trigger volume the controls are hidden, the dialogue
// panel opens and the sentences are typed out letter by letter, one per press of the continue button. The continue
// button shows once a sentence is fully typed; from the moment the last sentence starts typing only the exit button
// is offered, and exit closes the panel and switches the conversation's object off. A conversation without
// sentences types nothing and offers the exit button at once. Walking in again types the current sentence afresh.
#include "platform/core/component.h"

#include <string>
#include <vector>

namespace mg {

class Collider;
class Text;

class newdialogue : public Component {
public:
    static void reflect(ClassBuilder<newdialogue>& c);

    // Continue: the next sentence, if there is one, starts typing; the continue button hides in every case.
    void nextsentence();
    // Exit: the panel, the conversation's object and its camera switch off (the controls stay hidden).
    void exitdialogue();
    void charstop() {}
    void charresume() {}
    // Types the sentence at `index`, one character per `typespeed` seconds.
    Routine Type();

    void onCreated() override;
    void onTriggerEnter(Collider& other) override;
    void update() override;

    Ref<Text> textDisplay;
    std::vector<std::string> sentences;
    int index = 0;
    float typespeed = 0.05f;
    ObjectRef continuebutton;
    ObjectRef exitButton;
    ObjectRef system;
    ObjectRef gm;
    ObjectRef gm2;  // not read
    ObjectRef dialobj;
    ObjectRef checkcam;
    int count = 1;

private:
    // The sentence being shown, or nullptr when `index` is outside the list (no sentences at all).
    const std::string* currentSentence() const;

    RoutineHandle typing_{};
};

}  // namespace mg
