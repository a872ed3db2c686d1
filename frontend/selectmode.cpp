#include "frontend/selectmode.h"

#include "platform/core/world.h"
#include "platform/store/current_settings.h"

namespace mg {

void selectmode::reflect(ClassBuilder<selectmode>& c) {
    c.field("speed", &selectmode::speed)
        .op("easy", &selectmode::easy)
        .op("medium", &selectmode::medium)
        .op("difficult", &selectmode::difficult);
}

void selectmode::start() {
    instance = this;
    speed = settings::getInt("clowns");
}

void selectmode::easy() {
    debugLog("clicked");
    choose(2);
}

void selectmode::medium() { choose(3); }

void selectmode::difficult() { choose(4); }

void selectmode::choose(int difficulty) {
    speed = difficulty;
    settings::setInt("clowns", difficulty);
    world().loadScene("Loading");
}

}  // namespace mg
