#include "minigames/typewriter.h"

#include "minigames/typed_letters.h"
#include "platform/ui/graphic.h"

namespace mg {

void typewriter::reflect(ClassBuilder<typewriter>& c) {
    c.field("txt", &typewriter::txt).field("story", &typewriter::story).op("PlayText", &typewriter::PlayText);
}

void typewriter::onCreated() {
    if (!txt.assigned()) txt = getComponent<Text>();
}

void typewriter::onEnable() {
    // A run still going (the component was disabled, not its object) would type into the same label twice.
    stopRoutine(run_);
    story = txt->text();
    txt->setText("");
    run_ = startRoutine("PlayText");
}

Routine typewriter::PlayText() {
    for (const std::string& letter : typedLetters(story)) {
        txt->appendText(letter);
        co_await waitSeconds(kTypewriterPause);
    }
}

}  // namespace mg
