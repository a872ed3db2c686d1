#include "minigames/newdialogue.h"

#include "minigames/typed_letters.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_links.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/ui/graphic.h"

namespace mg {

void newdialogue::reflect(ClassBuilder<newdialogue>& c) {
    c.field("textDisplay", &newdialogue::textDisplay)
        .field("sentences", &newdialogue::sentences)
        .field("index", &newdialogue::index)
        .field("typespeed", &newdialogue::typespeed)
        .field("continuebutton", &newdialogue::continuebutton)
        .field("exitButton", &newdialogue::exitButton)
        .field("system", &newdialogue::system)
        .field("gm", &newdialogue::gm)
        .field("gm2", &newdialogue::gm2)
        .field("dialobj", &newdialogue::dialobj)
        .field("checkcam", &newdialogue::checkcam)
        .field("count", &newdialogue::count)
        .op("nextsentence", &newdialogue::nextsentence)
        .op("exitdialogue", &newdialogue::exitdialogue)
        .op("charstop", &newdialogue::charstop)
        .op("charresume", &newdialogue::charresume)
        .op("Type", &newdialogue::Type);
}

const std::string* newdialogue::currentSentence() const {
    if (index < 0 || index >= static_cast<int>(sentences.size())) return nullptr;
    return &sentences[static_cast<std::size_t>(index)];
}

void newdialogue::onCreated() {
    count = 1;
    const std::pair<const char*, bool> parts[] = {
        {"textDisplay", textDisplay.alive()}, {"continuebutton", continuebutton.alive()}, {"exitButton", exitButton.alive()}};
    for (const auto& [field, present] : parts)
        if (!present) log().error(describe() + ": " + field + " is not set, the conversation cannot show it");
    checkcam->setActive(true);
}

void newdialogue::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    hudOn(gm).onhideControl();
    checkcam->setActive(true);
    system->setActive(true);
    // Walking in again retypes the current sentence from the start: typed after what is shown already, it would
    // never equal the sentence and the continue button would never come.
    stopRoutine(typing_);
    textDisplay->setText("");
    typing_ = startRoutine(Type());
}

Routine newdialogue::Type() {
    const std::string* sentence = currentSentence();
    if (!sentence) co_return;
    // A copy: the list may be edited while the sentence types.
    for (const std::string& letter : typedLetters(*sentence)) {
        textDisplay->appendText(letter);
        co_await waitSeconds(typespeed);
    }
}

void newdialogue::update() {
    const int total = static_cast<int>(sentences.size());
    debugLog(std::to_string(total));
    debugLog(std::to_string(count));
    // From the last sentence on (and in a conversation without sentences) only exit is offered; a continue
    // pressed past the last sentence does not bring the continue button back.
    // Missing buttons or label are left out here (reported once at creation), so that a broken panel does not log
    // an error every frame.
    if (count >= total) {
        if (GameObject* exit = exitButton.get()) exit->setActive(true);
        if (GameObject* next = continuebutton.get()) next->setActive(false);
        return;
    }
    const std::string* sentence = currentSentence();
    const Text* label = textDisplay.get();
    if (sentence && label && label->text() == *sentence)
        if (GameObject* next = continuebutton.get()) next->setActive(true);
}

void newdialogue::nextsentence() {
    continuebutton->setActive(false);
    if (index < static_cast<int>(sentences.size()) - 1) {
        ++index;
        stopRoutine(typing_);
        textDisplay->setText("");
        typing_ = startRoutine(Type());
    }
    ++count;
}

void newdialogue::exitdialogue() {
    system->setActive(false);
    dialobj->setActive(false);
    checkcam->setActive(false);
}

}  // namespace mg
